/*
 * Gathers, for a set of exams, the papers and the maximum points per course that comparison
 * reports read. init loads the courses, then the papers in one request, then walks the exams and
 * has _setDersPuanlari fill each entry from a fresh answer-key source. The getters read what init
 * left behind, so they return nothing useful before it has finished.
 */
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"

#include "morvena/servis/standart_data_servis.h"

#include <algorithm>
#include <stdexcept>

KarsilastirmaServis::Kaynaklar& KarsilastirmaServis::varsayilanKaynaklar()
{
    // Returned by reference so that it can be filled in place; each service copies it when
    // constructed and does not see later changes.
    static Kaynaklar k;
    return k;
}

KarsilastirmaServis::KarsilastirmaServis() : KarsilastirmaServis(varsayilanKaynaklar()) {}

KarsilastirmaServis::KarsilastirmaServis(Kaynaklar kaynaklar) : _kaynaklar(std::move(kaynaklar))
{
    if (!_kaynaklar.tumDersler)
        _kaynaklar.tumDersler = [] { return StandartDataServis::tumDersler(); };
}

QCoro::Task<void> KarsilastirmaServis::init(std::vector<SinavPtr> sinavlar, std::shared_ptr<OgrenciEntity> ogrenci)
{
    ogrenciEntity = std::move(ogrenci);
    // Cleared before the source check, so a failed call does not leave the previous exams behind.
    sinavBilgileri.clear();
    dersler.clear();
    if (!_kaynaklar.kagit || !_kaynaklar.cevapServis)
        throw std::logic_error("KarsilastirmaServis->init: no paper or answer-key service");
    // Null exams go first, because the loops below dereference each one.
    sinavlar.erase(std::remove(sinavlar.begin(), sinavlar.end(), nullptr), sinavlar.end());

    auto derslerGorev = _kaynaklar.tumDersler();
    dersler = co_await derslerGorev;

    if (!ogrenciEntity) {
        auto kagitGorev = _kaynaklar.kagit->getSinavKagitlari(sinavlar);
        const std::map<int64_t, std::vector<KagitPtr>> kagitlar = co_await kagitGorev;
        for (const SinavPtr& sinav : sinavlar) {
            SinavBilgi bilgi{sinav, {}, {}};
            auto puanGorev = _setDersPuanlari(bilgi);
            co_await puanGorev;
            // An exam without papers is still kept, with an empty list.
            if (const auto it = kagitlar.find(sinav->a); it != kagitlar.end())
                for (const KagitPtr& k : it->second)
                    if (k)
                        bilgi.kagitlar.push_back(k);
            sinavBilgileri.push_back(std::move(bilgi));
        }
        co_return;
    }

    auto kagitGorev = _kaynaklar.kagit->getOgrenciKagitlari(QString::number(ogrenciEntity->e), sinavlar);
    const std::map<int64_t, KagitPtr> kagitlar = co_await kagitGorev;
    for (const SinavPtr& sinav : sinavlar) {
        const auto it = kagitlar.find(sinav->a);
        // Skipped before the answer key is loaded, so exams the student did not take cost no load.
        if (it == kagitlar.end() || !it->second)
            continue;
        SinavBilgi bilgi{sinav, {}, {}};
        auto puanGorev = _setDersPuanlari(bilgi);
        co_await puanGorev;
        bilgi.kagitlar.push_back(it->second);
        sinavBilgileri.push_back(std::move(bilgi));
    }
}

QCoro::Task<void> KarsilastirmaServis::_setDersPuanlari(SinavBilgi& bilgi)
{
    std::unique_ptr<KarsilastirmaCevapKaynagi> cevap = _kaynaklar.cevapServis();
    if (!cevap) {
        // Course 0 stands for the whole exam when there is no course division.
        bilgi.dersPuanlari[0] = 0.0;
        co_return;
    }
    auto yukle = cevap->setSinav(bilgi.sinav);
    // A failed load (school or form gone) was told to the user; the service goes on, and the
    // key then holds nothing, so the lone course 0 gets maximum 0.
    co_await yukle;
    const std::vector<AdDeger> liste = cevap->dersListe();
    if (liste.empty()) {
        bilgi.dersPuanlari[0] = cevap->getToplamPuan(0);
        co_return;
    }
    for (const AdDeger& ders : liste) {
        const int64_t id = ders.deger.toLongLong();
        double toplam = 0.0;
        // Sums the entries of booklet 0: 2.5, 2.5 and 5 give 10. A course without entries gets 0.
        for (const auto& giris : cevap->getCevapAnahtari(id, 0))
            if (giris)
                toplam += giris->k;
        bilgi.dersPuanlari[id] = toplam;
    }
}

std::vector<SinavPtr> KarsilastirmaServis::getSinavlarSirali() const
{
    std::vector<SinavPtr> l;
    l.reserve(sinavBilgileri.size());
    for (const SinavBilgi& b : sinavBilgileri)
        l.push_back(b.sinav);
    // Sorts a copy, leaving sinavBilgileri in its given order; exams with equal l keep that order.
    std::stable_sort(l.begin(), l.end(), [](const SinavPtr& x, const SinavPtr& y) { return x->l < y->l; });
    return l;
}

DersPtr KarsilastirmaServis::getDersEntity(int64_t id) const
{
    for (const DersPtr& d : dersler)
        if (d && d->a == id)
            return d;
    return nullptr;
}
