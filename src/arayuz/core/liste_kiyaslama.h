#pragma once

#include "arayuz/core/esitlenebilir.h"

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

// Compares an existing list with a new one into the items to add, to delete and to update.
// The result lists point at the caller's objects; they stay valid while those objects live.
//
// The first match wins: an existing item with several matching new items updates from the first;
// a new item that several existing items match is listed once for each of them in guncellenecekler.
// Cost is proportional to the product of the two lengths.
template <class T>
    requires std::derived_from<T, Esitlenebilir<T>>
class ListeKiyaslama {
public:
    using Alternatif = std::function<bool(const T&, const T&)>;

    template <class R1, class R2>
    ListeKiyaslama(R1& mevcutlar, R2& yeniler, Alternatif isEsitAltarnatif = {})
        : _isEsitAltarnatif(std::move(isEsitAltarnatif))
    {
        for (auto& e : mevcutlar)
            _mevcutlar.push_back(adres(e));
        for (auto& n : yeniler)
            _yeniler.push_back(adres(n));
        hesapla();
    }

    std::vector<T*> eklenecekler;
    std::vector<T*> silinecekler;
    std::vector<T*> guncellenecekler;

private:
    static T* adres(T& x) { return &x; }
    static T* adres(T* x) { return x; }
    static T* adres(const std::unique_ptr<T>& x) { return x.get(); }
    static T* adres(const std::shared_ptr<T>& x) { return x.get(); }

    bool esit(const T& x, const T& y) const
    {
        return x.isEsit(y) || (_isEsitAltarnatif && _isEsitAltarnatif(x, y));
    }

    void hesapla()
    {
        for (T* e : _mevcutlar) {
            T* eslesen = nullptr;
            for (T* n : _yeniler)
                if (esit(*n, *e)) {
                    eslesen = n;
                    break;
                }
            (eslesen ? guncellenecekler : silinecekler).push_back(eslesen ? eslesen : e);
        }
        for (T* n : _yeniler) {
            bool var = false;
            for (T* e : _mevcutlar)
                if (esit(*e, *n)) {
                    var = true;
                    break;
                }
            if (!var)
                eklenecekler.push_back(n);
        }
    }

    std::vector<T*> _mevcutlar;
    std::vector<T*> _yeniler;
    Alternatif _isEsitAltarnatif;
};
