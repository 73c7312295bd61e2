#pragma once

#include <QObject>

#include <concepts>
#include <utility>
#include <vector>

// Observable state: a controller keeps its state in these, and a view listens to rebuild itself.

class GozlenebilirTemel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Tells listeners again, for state changed in place.
    void yenile() { emit degisti(); }
signals:
    void degisti();
};

template <class T>
class Gozlenebilir : public GozlenebilirTemel {
public:
    explicit Gozlenebilir(T ilk = T{}, QObject* ebeveyn = nullptr) : GozlenebilirTemel(ebeveyn), _deger(std::move(ilk)) {}

    const T& operator()() const { return _deger; }
    const T& deger() const { return _deger; }

    // Notifies only on a real change where T can be compared.
    void set(T yeni)
    {
        if constexpr (std::equality_comparable<T>) {
            if (_deger == yeni)
                return;
        }
        _deger = std::move(yeni);
        emit degisti();
    }

    // Calls f with the value now and on every change, for as long as `baglam` lives.
    template <class F>
    QMetaObject::Connection bagla(QObject* baglam, F f)
    {
        f(_deger);
        return connect(this, &GozlenebilirTemel::degisti, baglam, [this, f] { f(_deger); });
    }

private:
    T _deger;
};

template <class T>
class GozlenebilirListe : public GozlenebilirTemel {
public:
    using GozlenebilirTemel::GozlenebilirTemel;

    const std::vector<T>& liste() const { return _liste; }
    const T& operator[](size_t i) const { return _liste[i]; }
    size_t size() const { return _liste.size(); }
    bool isEmpty() const { return _liste.empty(); }

    void ekle(T oge) { _liste.push_back(std::move(oge)); emit degisti(); }
    void ekleHepsi(std::vector<T> ogeler)
    {
        for (auto& o : ogeler)
            _liste.push_back(std::move(o));
        emit degisti();
    }
    void ekle(size_t konum, T oge) { _liste.insert(_liste.begin() + konum, std::move(oge)); emit degisti(); }
    void sil(size_t konum) { _liste.erase(_liste.begin() + konum); emit degisti(); }
    void guncelle(size_t konum, T oge) { _liste[konum] = std::move(oge); emit degisti(); }
    void ata(std::vector<T> yeni) { _liste = std::move(yeni); emit degisti(); }
    void temizle() { _liste.clear(); emit degisti(); }

    template <class F>
    QMetaObject::Connection bagla(QObject* baglam, F f)
    {
        f(_liste);
        return connect(this, &GozlenebilirTemel::degisti, baglam, [this, f] { f(_liste); });
    }

private:
    std::vector<T> _liste;
};
