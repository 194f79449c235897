// Ligações do app entre os serviços globais e o motor que a lógica não liga (plataforma, imagem,
// render, áudio): a PlataformaConfig tirada do Sistema, o abridor de URL do Sistema, o decodificador
// de imagens do servidor para o Api e os barramentos do misturador para a Config. Só o app inclui;
// jogo_config e jogo_autoload seguem sem esses módulos.
#pragma once

#include "src/autoload/api.hpp"
#include "src/autoload/config.hpp"

#include "motor/audio/misturador.hpp"
#include "motor/imagem/carregar.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/plataforma/sistema.hpp"
#include "motor/render/textura.hpp"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ididu {

inline PlataformaConfig plataforma_do_sistema(const motor::Sistema& sistema) {
    PlataformaConfig p;
    p.nome_so = motor::Sistema::nome_so();
    p.dispositivo_movel = sistema.e_movel();
    p.web = sistema.e_web();
    p.web_android = sistema.tem_recurso("web_android");
    p.web_ios = sistema.tem_recurso("web_ios");
    p.argumentos = sistema.argumentos();
    return p;
}

// Abre pelo Sistema (posix_spawnp, sem shell); uma falha vira aviso no console.
inline std::function<void(const std::string&)> abridor_do_sistema(motor::Sistema& sistema) {
    return [&sistema](const std::string& url) {
        motor::ResultadoAbertura r = sistema.abrir_url(url);
        if (!r.ok) motor::avisar("Não foi possível abrir o navegador: " + r.erro);
    };
}

// PNG ou WebP do servidor -> textura (os decodificadores do motor recusam lados acima de 4096).
inline Api::DecodificadorTextura decodificador_de_texturas() {
    return [](const std::vector<uint8_t>& bytes, bool png) -> std::shared_ptr<motor::Textura> {
        std::span<const uint8_t> dados(bytes.data(), bytes.size());
        std::optional<motor::Imagem> imagem =
            png ? motor::decodificar_png(dados) : motor::decodificar_webp(dados);
        if (!imagem) return nullptr;
        return motor::Textura::de_imagem(std::move(*imagem));
    };
}

// Ilustrações locais (retratos, lugares): arquivo PNG/WebP -> textura; falta de arquivo dá nada.
inline std::function<std::shared_ptr<motor::Textura>(const std::string&)> carregador_de_ilustracoes() {
    return [](const std::string& caminho) -> std::shared_ptr<motor::Textura> {
        std::optional<motor::Imagem> imagem = motor::carregar_imagem(caminho);
        if (!imagem) return nullptr;
        return motor::Textura::de_imagem(std::move(*imagem));
    };
}

// Os barramentos da Config sobre o misturador do motor.
class BarramentosMisturador : public BarramentosAudio {
  public:
    explicit BarramentosMisturador(motor::Misturador& misturador) : _m(misturador) {}
    int indice(std::string_view nome) const override { return _m.indice_barramento(nome); }
    int adicionar(std::string_view nome, std::string_view destino) override {
        int i = _m.adicionar_barramento(std::string(nome));
        _m.definir_envio(i, std::string(destino));
        return i;
    }
    void definir_volume_db(int indice, double db) override {
        _m.definir_volume_db(indice, static_cast<float>(db));
    }
    void definir_mudo(int indice, bool mudo) override { _m.definir_mudo(indice, mudo); }

  private:
    motor::Misturador& _m;
};

}  // namespace ididu
