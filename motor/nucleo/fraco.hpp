// Alças fracas: "ainda existe?" depois de um await ou de um quadro.
// Um objeto que deriva de AlvoFraco pode ser apontado por Fraco<T>; quando ele morre, obter() dá nullptr.
// Depende só da biblioteca padrão. Um só fio: nada aqui é atômico além do contador do shared_ptr.
#pragma once

#include <memory>
#include <type_traits>

namespace motor {

namespace detalhe {
// Marca de vida compartilhada entre o alvo e suas alças.
struct Vida {
    bool viva = true;
};
}  // namespace detalhe

// Base de quem pode ser apontado fracamente. A marca só é alocada na primeira alça pedida.
class AlvoFraco {
  public:
    AlvoFraco() = default;
    // Copiar um objeto não copia sua identidade: a cópia tem alças próprias.
    AlvoFraco(const AlvoFraco&) {}
    AlvoFraco& operator=(const AlvoFraco&) { return *this; }
    ~AlvoFraco() { invalidar_fracos(); }

    // A marca de vida (criada sob demanda). Usada por Fraco<T>.
    const std::shared_ptr<detalhe::Vida>& vida() const {
        if (!_vida) _vida = std::make_shared<detalhe::Vida>();
        return _vida;
    }

  protected:
    // Antecipa a morte para as alças (a árvore chama antes de destruir uma subárvore,
    // para que nenhum destrutor de classe derivada ache "vivo" um nó já meio destruído).
    void invalidar_fracos() {
        if (_vida) {
            _vida->viva = false;
            _vida.reset();
        }
    }

  private:
    mutable std::shared_ptr<detalhe::Vida> _vida;
};

// Alça fraca: não mantém o alvo vivo; obter() dá nullptr depois que ele morreu.
template <class T>
class Fraco {
  public:
    Fraco() = default;
    Fraco(T* alvo) { definir(alvo); }  // NOLINT: conversão implícita de propósito
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Fraco(const Fraco<U>& outro) : _vida(outro._vida), _ptr(outro._ptr) {}

    Fraco& operator=(T* alvo) {
        definir(alvo);
        return *this;
    }

    T* obter() const { return (_vida && _vida->viva) ? _ptr : nullptr; }
    T* operator->() const { return obter(); }
    explicit operator bool() const { return obter() != nullptr; }
    void limpar() {
        _vida.reset();
        _ptr = nullptr;
    }
    // Compara com o alvo atual (um alvo morto não é igual a nada além de nullptr).
    bool operator==(const T* p) const { return obter() == p; }

  private:
    template <class U>
    friend class Fraco;

    void definir(T* alvo) {
        if (alvo) {
            _vida = static_cast<const AlvoFraco*>(alvo)->vida();
            _ptr = alvo;
        } else {
            limpar();
        }
    }

    std::shared_ptr<detalhe::Vida> _vida;
    T* _ptr = nullptr;
};

}  // namespace motor
