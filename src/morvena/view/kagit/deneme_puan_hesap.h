#pragma once

#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"
#include "morvenamodel/model/tyt_net/tyt_net_entity.h"

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class KagitServis;

// The national-exam point figures of the scored papers of one working set, written into each
// paper's two in-memory lists (the exam's own figures, and those with the diploma bonus). Nothing
// is stored, nothing is clamped or rounded; each run rebuilds the lists.
class DenemePuanHesap {
public:
    // Builds the nominal question counts and the course ratios from the first paper.
    explicit DenemePuanHesap(KagitServis& servis);

    QCoro::Task<void> setPuanlar();
    const TytNetEntity* getTytNetEntity(int64_t ogrenciUid) const;

    double _getLgsPuan(const KagitEntity& kagit) const;
    double _getTytPuan(const KagitEntity& kagit) const;
    double _getAytSayPuan(const KagitEntity& kagit, const OgrenciEntity& ogrenci) const;
    double _getAytEAPuan(const KagitEntity& kagit, const OgrenciEntity& ogrenci) const;
    double _getAytSozPuan(const KagitEntity& kagit, const OgrenciEntity& ogrenci) const;
    double _getAytDilPuan(const KagitEntity& kagit, const OgrenciEntity& ogrenci) const;
    double _getAlesSayisalPuan(const KagitEntity& kagit) const;
    double _getAlesSozelPuan(const KagitEntity& kagit) const;
    double _getAlesEaPuan(const KagitEntity& kagit) const;
    double _getDgsSayisalPuan(const KagitEntity& kagit) const;
    double _getDgsSozelPuan(const KagitEntity& kagit) const;
    double _getDgsEaPuan(const KagitEntity& kagit) const;
    double _getKpssP3Puan(const KagitEntity& kagit) const;
    double _getBurslulukPuan(const KagitEntity& kagit) const;
    void _initDersSoruSayilari();

    std::map<int64_t, double> dersOranlari;
    std::map<int64_t, int64_t> dersSoruSayilari;
    std::vector<TytNetEntity> tytNetler;

    struct Katsayi {
        const char16_t* ad;
        double deger;
    };

private:
    int64_t sinavTuru() const;
    double agirlikliToplam(const KagitEntity& kagit, double taban, std::initializer_list<Katsayi> katsayilar) const;
    double aytTaban(const OgrenciEntity& ogrenci) const;

    KagitServis& _servis;
    // A run outlives no caller: the working set stays while the calculator works on it.
    std::shared_ptr<KagitServis> _tut;
};
