// Serviços globais com nome (Config, Api, ...): criados antes da primeira cena por quem os possui,
// achados pelo nome, podem faltar (nullptr) e são substituíveis nos testes. O registro não possui os
// objetos. É o único estado global permitido além dos campos estáticos do jogo.
// Depende só da biblioteca padrão e de registro.hpp (aviso de tipo trocado).
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace motor {

class Servicos {
  public:
    // O tipo é explícito (definir<Api>("api", &falso)): obter<T> só acha o serviço pelo mesmo T,
    // o que mantém um substituto de teste (derivado) achável pelo tipo da interface.
    template <class T>
    static void definir(std::string_view nome, std::type_identity_t<T>* servico) {
        _definir(nome, static_cast<void*>(servico), typeid(T));
    }

    // nullptr quando falta ou quando foi registrado com outro tipo (neste caso avisa).
    template <class T>
    static T* obter(std::string_view nome) {
        return static_cast<T*>(_obter(nome, typeid(T)));
    }

    static bool existe(std::string_view nome);
    static void remover(std::string_view nome);
    static void limpar();

  private:
    static void _definir(std::string_view nome, void* p, const std::type_info& tipo);
    static void* _obter(std::string_view nome, const std::type_info& tipo);
    template <class T>
    friend class SubstituirServico;
    static bool _bruto(std::string_view nome, void** p, const std::type_info** tipo);
    static void _restaurar(std::string_view nome, void* p, const std::type_info* tipo);
};

// Troca um serviço enquanto existir e restaura o anterior (ou a ausência) ao sair de escopo.
template <class T>
class SubstituirServico {
  public:
    SubstituirServico(std::string nome, std::type_identity_t<T>* servico) : _nome(std::move(nome)) {
        _tinha = Servicos::_bruto(_nome, &_anterior, &_tipo_anterior);
        Servicos::definir<T>(_nome, servico);
    }
    ~SubstituirServico() {
        if (_tinha)
            Servicos::_restaurar(_nome, _anterior, _tipo_anterior);
        else
            Servicos::remover(_nome);
    }
    SubstituirServico(const SubstituirServico&) = delete;
    SubstituirServico& operator=(const SubstituirServico&) = delete;

  private:
    std::string _nome;
    bool _tinha = false;
    void* _anterior = nullptr;
    const std::type_info* _tipo_anterior = nullptr;
};

}  // namespace motor
