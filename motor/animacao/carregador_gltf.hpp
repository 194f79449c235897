// Carregador glTF 2.0 (.glb, e também .gltf com recursos embutidos ou na mesma pasta) pelo tinygltf.
// Um arquivo vira uma subárvore de nós: a raiz (No3D) com os nós da cena; malhas em InstanciaMalha
// (com pele: InstanciaMalhaPele ligada ao esqueleto), materiais em MaterialPadrao, juntas em ossos de um
// Esqueleto (um por grupo de peles que compartilham juntas; na ordem das juntas da pele), nós pendurados
// em juntas sob um AnexoOsso, e um TocadorAnimacao ("TocadorAnimacao", raiz "..") com um clipe por
// animação na biblioteca "" (degrau, linear e spline cúbica como no arquivo; sem laço: quem usa liga).
// Caminhos das trilhas: a partir da raiz, "No/Filho" para nós e "No/Esqueleto:osso" para ossos.
// ModeloGltf guarda o arquivo convertido: instanciar() cria cópias que compartilham malhas, materiais,
// texturas, peles e clipes. Imagens: PNG e WebP pelo motor_imagem (outras viram aviso). Recursos
// externos só da pasta do arquivo (nunca fora dela; nenhum ao ler da memória).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "motor/animacao/biblioteca.hpp"
#include "motor/animacao/clipe.hpp"
#include "motor/animacao/esqueleto.hpp"
#include "motor/render/malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/no3d.hpp"

namespace motor {

struct OpcoesGltf {
    // Nome da raiz (vazio: o nome do arquivo sem extensão; da memória, "Modelo").
    std::string nome_raiz;
    // Cria o TocadorAnimacao quando o arquivo tem animações.
    bool criar_tocador = true;
    // Maior arquivo aceito.
    size_t bytes_maximos = size_t(256) * 1024 * 1024;
};

class ModeloGltf {
  public:
    // nullptr em falha, com o motivo em `erro` quando dado.
    static std::shared_ptr<ModeloGltf> carregar(const std::string& caminho, std::string* erro = nullptr,
                                                const OpcoesGltf& opcoes = {});
    static std::shared_ptr<ModeloGltf> de_memoria(std::span<const uint8_t> bytes, std::string* erro = nullptr,
                                                  const OpcoesGltf& opcoes = {});

    ~ModeloGltf();
    ModeloGltf(const ModeloGltf&) = delete;
    ModeloGltf& operator=(const ModeloGltf&) = delete;

    // Uma subárvore nova; os recursos são os mesmos em todas as instâncias.
    std::unique_ptr<No3D> instanciar() const;

    const std::vector<std::shared_ptr<Malha>>& malhas() const;
    const std::vector<std::shared_ptr<MaterialPadrao>>& materiais() const;
    // Clipes na ordem das animações do arquivo (a mesma biblioteca vai para os tocadores).
    std::shared_ptr<BibliotecaAnimacao> biblioteca() const;
    const std::vector<std::shared_ptr<const Pele>>& peles() const;
    // O que foi ignorado ou adaptado na conversão (cada texto uma vez).
    const std::vector<std::string>& avisos() const;

    // Conteúdo convertido (definido e usado só no carregador).
    struct Dados;

  private:
    explicit ModeloGltf(std::unique_ptr<Dados> d);
    std::unique_ptr<Dados> _d;
};

// Carga e instância numa chamada (nullptr em falha).
std::unique_ptr<No3D> carregar_glb(const std::string& caminho, std::string* erro = nullptr,
                                   const OpcoesGltf& opcoes = {});
std::unique_ptr<No3D> carregar_glb(std::span<const uint8_t> bytes, std::string* erro = nullptr,
                                   const OpcoesGltf& opcoes = {});

// Só as animações de um arquivo (um arquivo de animação à parte), com os caminhos que carregar_glb
// daria ao mesmo arquivo. nullopt se não carrega ou não tem animação.
std::optional<std::vector<std::shared_ptr<Clipe>>> carregar_clipes_glb(const std::string& caminho,
                                                                       std::string* erro = nullptr);

}  // namespace motor
