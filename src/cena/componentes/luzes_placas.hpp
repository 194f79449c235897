// Luzes, chamas e placas do kit de construção: luz pontual que os construtores de cena podem fazer
// tremular, chama de dois cones brilhantes (ou, no modo marcador, só um nó lembrado para virar uma malha
// instanciada depois), braseiro, a placa com o nome de um lugar (letra com tamanho mínimo, quebra em
// duas linhas quando não cabe) e a plaquinha do atendente. As letras são sem luz e contornadas.
// Os materiais de chama, a fonte das placas e o atlas das letras ficam no próprio kit: toda operação
// recebe só o kit.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "motor/matematica/cor.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/material.hpp"
#include "motor/render/no3d.hpp"
#include "motor/render/texto3d.hpp"
#include "motor/texto/fonte.hpp"
#include "src/cena/componentes/construtor.hpp"

namespace ididu {

inline constexpr std::string_view SHADER_CHAMA = "assets/shaders/chama";
inline constexpr float LETRA_PLACA_EM = 0.5f;
// Menor letra a que uma placa estreita encolhe.
inline constexpr float LETRA_PLACA_MINIMA = 0.05f;
inline constexpr float ATENUACAO_LUZ = 1.3f;
inline constexpr int PIXELS_PLACA = 128;
inline constexpr int PIXELS_ATENDENTE = 96;
inline constexpr float CONTORNO_PLACA = 18.0f;
inline constexpr float CONTORNO_ATENDENTE = 14.0f;
inline constexpr float EM_ATENDENTE = 0.2f;
inline constexpr int PESO_PLACA = 700;

// Chave do cache de materiais de chama.
std::string chave_chama(const motor::Cor& cor, float energia);

// Fonte das placas (peso 700), carregada uma vez; avisa "Fonte ausente: " quando o arquivo falta.
const motor::Fonte& fonte_placa(Construtor& k);

// Divide no espaço mais perto do meio (contado em caracteres; no empate o primeiro). Sem espaço: uma linha.
std::vector<std::string> dividir_em_duas(std::string_view texto);

// Luz omni sem sombra, atenuação 1.3; com `tremula`, registrada em `luzes_tremulas` com a energia de base.
motor::LuzOmni* luz(Construtor& k, motor::No& pai, const motor::Vetor3& pos, const motor::Cor& cor,
                    float energia, float alcance, bool tremula = true);

// Material de chama compartilhado pelo par (cor, energia).
std::shared_ptr<motor::MaterialShader> material_chama(Construtor& k, const motor::Cor& cor, float energia);

// Chama de dois cones, lembrada em `k.chamas`, ou marcador "ChamaN" sem geometria com `k.chama_marcador`.
motor::No3D* chama(Construtor& k, motor::No& pai, const motor::Vetor3& pos, float tamanho = 1.0f);

// Bacia de bronze sobre pé de pedra, chama na borda e colisor na camada de objetos. Sem luz.
void braseiro(Construtor& k, motor::No& pai, const motor::Vetor3& pos, float tamanho = 1.0f,
              bool colisao = true);

// Placa com o nome de um lugar; estilo "madeira" ou outro (pedra). Registra "placa" em `medidas`.
motor::No3D* placa(Construtor& k, motor::No3D& pai, std::string_view texto, const motor::Vetor3& pos,
                   float largura_max, std::string_view estilo = "madeira", float altura = 0.95f,
                   float rot_y = 0.0f);

// Plaquinha do atendente: nome e, se houver, o papel na segunda linha; a largura segue o texto.
motor::No3D* placa_atendente(Construtor& k, motor::No3D& pai, std::string_view nome, std::string_view papel,
                             const motor::Vetor3& pos, float rot_y = 0.0f);

// --- compatibilidade ---
// Para quem ainda guarda um objeto de recursos à parte: chamas, placas e atlas vivem no kit e estas formas
// só repassam a ele; a fonte avulsa (pedida sem kit) fica no objeto.
struct RecursosLuzesPlacas {
    std::string caminho_fonte = std::string(Construtor::FONTE_PLACA);
    std::optional<motor::Fonte> fonte;
};
const motor::Fonte& fonte_placa(RecursosLuzesPlacas& r);
inline std::shared_ptr<motor::MaterialShader> material_chama(Construtor& k, RecursosLuzesPlacas&,
                                                             const motor::Cor& cor, float energia) {
    return material_chama(k, cor, energia);
}
inline motor::No3D* chama(Construtor& k, RecursosLuzesPlacas&, motor::No& pai, const motor::Vetor3& pos,
                          float tamanho = 1.0f) {
    return chama(k, pai, pos, tamanho);
}
inline void braseiro(Construtor& k, RecursosLuzesPlacas&, motor::No& pai, const motor::Vetor3& pos,
                     float tamanho = 1.0f, bool colisao = true) {
    braseiro(k, pai, pos, tamanho, colisao);
}
inline motor::No3D* placa(Construtor& k, RecursosLuzesPlacas&, motor::No3D& pai, std::string_view texto,
                          const motor::Vetor3& pos, float largura_max, std::string_view estilo = "madeira",
                          float altura = 0.95f, float rot_y = 0.0f) {
    return placa(k, pai, texto, pos, largura_max, estilo, altura, rot_y);
}
inline motor::No3D* placa_atendente(Construtor& k, RecursosLuzesPlacas&, motor::No3D& pai,
                                    std::string_view nome, std::string_view papel, const motor::Vetor3& pos,
                                    float rot_y = 0.0f) {
    return placa_atendente(k, pai, nome, papel, pos, rot_y);
}

}  // namespace ididu
