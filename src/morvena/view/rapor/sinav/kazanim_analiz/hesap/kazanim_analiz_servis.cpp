#include "morvena/view/rapor/sinav/kazanim_analiz/hesap/kazanim_analiz_servis.h"

#include "arayuz/io/helper/extension.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/kazanim/sinav/kazanim_servis.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace sinav::kazanim_analiz {

namespace {

// One question of one course and booklet as the verdict needs it, worked out once per call.
struct KazanimAnalizSoru {
    const CevapAnahtariKume* kume = nullptr;
    std::vector<const CevapAnahtariEntity*> girdiler;
    bool kayitli = false;   // some entry was stored
    bool iptal = false;     // the primary entry cancels the question
    int64_t referans = 0;   // the first booklet's question standing for it, 0 for none
};

// The key groups of each course and booklet by question number: a dense table for the usual
// numbers, a map for any other.
struct KazanimAnalizTablo {
    std::vector<KazanimAnalizSoru> sirali;
    std::unordered_map<int64_t, KazanimAnalizSoru> diger;

    const KazanimAnalizSoru* bul(int64_t soruNo) const
    {
        if (soruNo >= 0 && size_t(soruNo) < sirali.size())
            return sirali[size_t(soruNo)].kume ? &sirali[size_t(soruNo)] : nullptr;
        const auto it = diger.find(soruNo);
        return it == diger.end() ? nullptr : &it->second;
    }
};

struct KazanimAnalizAnahtarlar {
    static constexpr int64_t siraliSinir = 10000;
    const CevapServis& cevap;
    std::map<std::pair<int64_t, int64_t>, CevapAnahtariKumeListe> listeler;
    std::map<std::pair<int64_t, int64_t>, KazanimAnalizTablo> tablolar;

    const KazanimAnalizTablo& tablo(int64_t dersId, int64_t kitapcik)
    {
        const std::pair anahtar{dersId, kitapcik};
        auto it = tablolar.find(anahtar);
        if (it != tablolar.end())
            return it->second;
        const CevapAnahtariKumeListe& l =
            listeler.emplace(anahtar, CevapServis::getAnahtarKumeListe(cevap.getCevapAnahtari(dersId, kitapcik)))
                .first->second;
        KazanimAnalizTablo t;
        for (const CevapAnahtariKume& x : l.liste) {
            KazanimAnalizSoru* soru = nullptr;
            if (x.soruNo >= 0 && x.soruNo < siraliSinir) {
                if (size_t(x.soruNo) >= t.sirali.size())
                    t.sirali.resize(size_t(x.soruNo) + 1);
                soru = &t.sirali[size_t(x.soruNo)];
            } else {
                soru = &t.diger[x.soruNo];
            }
            // The first group of a number, as a walk over the list finds it.
            if (soru->kume)
                continue;
            soru->kume = &x;
            soru->girdiler = x.girdiler();
            soru->kayitli =
                std::any_of(x.anahtarlar.begin(), x.anahtarlar.end(), [](const auto& a) { return a && a->a > 0; });
            const CevapAnahtariEntity* p = x.birincilAnahtar.get();
            soru->iptal = p && p->h == -1;
            soru->referans = p && p->g >= 1 && p->e >= 1 ? p->g : 0;
        }
        return tablolar.emplace(anahtar, std::move(t)).first->second;
    }
};

struct KazanimAnalizCiftHash {
    size_t operator()(const std::pair<int64_t, int64_t>& p) const noexcept
    {
        return std::hash<int64_t>()(p.first) * 1000003u ^ std::hash<int64_t>()(p.second);
    }
};

enum class KazanimAnalizKarar { dogru, yanlis, bos };

// The verdict of one answer: blank without a stored key entry or without an answer; a cancelled
// question is blank unless an additional entry accepts the answer, as scoring counts it.
KazanimAnalizKarar kazanimAnalizKarar(const KazanimAnalizSoru* soru, const YanitData& yanit, bool sayisal)
{
    if (!soru || !soru->kayitli)
        return KazanimAnalizKarar::bos;
    bool cevaplandi = false;
    if (sayisal)
        cevaplandi = !yanit.sayisalCevap.trimmed().isEmpty();
    else
        cevaplandi = std::any_of(yanit.yanitIndisleri.begin(), yanit.yanitIndisleri.end(),
                                 [](int64_t i) { return i >= 0; });
    if (!cevaplandi)
        return KazanimAnalizKarar::bos;
    if (CevapAnahtariEntity::degerlendir(&yanit, soru->girdiler, sayisal).isDogru)
        return KazanimAnalizKarar::dogru;
    return soru->iptal ? KazanimAnalizKarar::bos : KazanimAnalizKarar::yanlis;
}
}

KazanimAnalizServis::KazanimAnalizServis(std::shared_ptr<KagitServis> servis)
    : kagitServis(std::move(servis)), kazanimServis(std::make_shared<KazanimServis>())
{
}

QCoro::Task<void> KazanimAnalizServis::initKazanimServis()
{
    if (isYuklendi)
        co_return;
    // Over the working set's cache as it is loaded: nothing is read or written for the key.
    auto kazanim = kazanimServis;
    auto kagit = kagitServis;
    auto t = kazanim->setSinav(kagit->sinav, kagit->cevapServis);
    co_await t;
    isYuklendi = true;
}

QCoro::Task<std::vector<DersData>*> KazanimAnalizServis::getData(int gruplandirma, bool isArtan, QString siralamaTuru)
{
    auto t = initKazanimServis();
    co_await t;
    co_return &hesapla(gruplandirma, isArtan, siralamaTuru);
}

DersData& KazanimAnalizServis::_getDers(int64_t dersId)
{
    for (DersData& d : dersler)
        if (d.id == dersId)
            return d;
    std::optional<QString> ad;
    if (kagitServis->cevapServis)
        if (const DersPtr ders = kagitServis->cevapServis->getDersEntity(dersId))
            ad = ders->c;
    return dersler.emplace_back(dersId, ad);
}

std::vector<DersData>& KazanimAnalizServis::hesapla(int gruplandirma, bool isArtan, const QString& siralamaTuru)
{
    dersler.clear();
    const std::shared_ptr<CevapServis> cevap = kagitServis->cevapServis;
    if (!cevap)
        return dersler;

    // Lookups built once per call; each answers as the first match of a walk over its list would.
    std::unordered_map<int64_t, const OptikFormAlanEntity*> alanlar;
    for (const OptikFormAlanEntity& a : cevap->optikForm.alanlar)
        if (a.m == 5)
            alanlar.emplace(a.d, &a);
    std::unordered_map<std::pair<int64_t, int64_t>, const SinavKazanimEntity*, KazanimAnalizCiftHash> baglar;
    for (const auto& b : kazanimServis->sinavKazanimListe)
        if (b)
            baglar.emplace(std::pair{b->d, b->f}, b.get());
    std::unordered_map<int64_t, const KazanimEntity*> kazanimlar;
    for (const auto& k : kazanimServis->kazanimListe)
        if (k)
            kazanimlar.emplace(k->a, k.get());
    // The outcome name of each (course, question) as a number into `adlar`; -1 drops the answer.
    std::vector<QString> adlar;
    QHash<QString, int> adNo;
    std::unordered_map<std::pair<int64_t, int64_t>, int, KazanimAnalizCiftHash> soruAdi;
    auto adBul = [&](int64_t dersId, int64_t soru) {
        const auto [it, yeni] = soruAdi.emplace(std::pair{dersId, soru}, -1);
        if (!yeni)
            return it->second;
        QString ad;
        const auto bag = baglar.find({dersId, soru});
        if (bag != baglar.end()) {
            if (bag->second->e == 0)
                return it->second;
            const auto k = kazanimlar.find(bag->second->e);
            if (k != kazanimlar.end())
                ad = k->second->c;
        }
        auto no = adNo.find(ad);
        if (no == adNo.end()) {
            no = adNo.insert(ad, int(adlar.size()));
            adlar.push_back(ad);
        }
        it->second = *no;
        return it->second;
    };
    std::unordered_map<int64_t, size_t> dersIndis;
    // Per course and group, the outcome record of each name number (-1 not yet there).
    std::vector<std::vector<std::vector<int>>> yerler;
    KazanimAnalizAnahtarlar anahtarlar{*cevap, {}, {}};

    for (const KagitPtr& kagit : kagitServis->kagitlar) {
        if (!kagit)
            continue;
        for (const SonucEntity& sonuc : kagit->sonuclar) {
            auto [di, yeniDers] = dersIndis.emplace(sonuc.e, dersler.size());
            DersData& ders = yeniDers ? _getDers(sonuc.e) : dersler[di->second];
            if (yeniDers)
                yerler.emplace_back();
            SinifData& sinif = ders.getSinif(gruplandirma, *kagit);
            std::vector<std::vector<int>>& dersYerleri = yerler[di->second];
            const size_t sinifIndis = size_t(&sinif - ders.siniflar.data());
            if (sinifIndis >= dersYerleri.size())
                dersYerleri.resize(sinifIndis + 1);
            std::vector<int>& yer = dersYerleri[sinifIndis];
            const auto alan = alanlar.find(sonuc.e);
            const bool sayisal = alan != alanlar.end() && alan->second->s == 1;
            const KazanimAnalizTablo& kendi = anahtarlar.tablo(sonuc.e, kagit->g);
            const KazanimAnalizTablo* ilk = nullptr;
            for (const YanitData& yanit : sonuc.yanitlar) {
                int64_t soruNo = yanit.soruNo;
                const KazanimAnalizSoru* soru = kendi.bul(soruNo);
                if (soru && soru->referans >= 1) {
                    soruNo = soru->referans;
                    if (!ilk)
                        ilk = &anahtarlar.tablo(sonuc.e, 0);
                    soru = ilk->bul(soruNo);
                }
                const int ad = adBul(sonuc.e, soruNo);
                if (ad < 0)
                    continue;
                if (size_t(ad) >= yer.size())
                    yer.resize(adlar.size(), -1);
                if (yer[size_t(ad)] < 0)
                    yer[size_t(ad)] = int(&sinif.getKazanim(adlar[size_t(ad)]) - sinif.kazanimlar.data());
                KazanimData& kazanim = sinif.kazanimlar[size_t(yer[size_t(ad)])];
                switch (kazanimAnalizKarar(soru, yanit, sayisal)) {
                case KazanimAnalizKarar::dogru: ++kazanim.dogru; break;
                case KazanimAnalizKarar::yanlis: ++kazanim.yanlis; break;
                case KazanimAnalizKarar::bos: ++kazanim.bos; break;
                }
            }
        }
    }
    _siralama(dersler, isArtan, siralamaTuru);
    return dersler;
}

void KazanimAnalizServis::_siralama(std::vector<DersData>& liste, bool isArtan, const QString& siralamaTuru)
{
    for (DersData& d : liste)
        d.hesapla();
    if (siralamaTuru == QLatin1String("1"))
        ListeExtension::sirala(
            liste,
            [](const DersData& a, const DersData& b) { return a.ad.value_or(QString()).compare(b.ad.value_or(QString())); },
            isArtan);
    else if (siralamaTuru == QLatin1String("3"))
        ListeExtension::sirala(
            liste,
            [](const DersData& a, const DersData& b) {
                const double x = a.dogruYuzde(), y = b.dogruYuzde();
                return x < y ? -1 : (y < x ? 1 : 0);
            },
            isArtan);
    else
        return;
    for (DersData& d : liste)
        d.siralama(isArtan, siralamaTuru);
}

}
