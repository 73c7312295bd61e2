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

// What an answer to one question number of one course and booklet comes to, worked out at its
// first answer in a call: the question that decides it (after the booklet mapping), the number
// of its outcome name (-1 drops the answer), and the verdicts of a single mark 0..63 once judged.
struct KazanimAnalizCevap {
    bool cozuldu = false;
    const KazanimAnalizSoru* soru = nullptr;
    int ad = -1;
    uint64_t bilinen = 0, dogru = 0, yanlis = 0;
};

// The key groups of each course and booklet by question number: a dense table for the usual
// numbers, a map for any other; and what its answers come to, by their own question numbers.
struct KazanimAnalizTablo {
    std::vector<KazanimAnalizSoru> sirali;
    std::unordered_map<int64_t, KazanimAnalizSoru> diger;
    std::vector<KazanimAnalizCevap> cevaplar;
    std::unordered_map<int64_t, KazanimAnalizCevap> digerCevaplar;

    KazanimAnalizCevap& cevap(int64_t soruNo)
    {
        if (soruNo >= 0 && soruNo < int64_t(cevaplar.size()))
            return cevaplar[size_t(soruNo)];
        return digerCevaplar[soruNo];
    }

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

    KazanimAnalizTablo& tablo(int64_t dersId, int64_t kitapcik)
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
        t.cevaplar.resize(t.sirali.size());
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
KazanimAnalizKarar kazanimAnalizKarar(const KazanimAnalizSoru* soru, const YanitData& yanit, bool sayisal);

// The verdict of an answer that is not numeric and marks option i (0..63) alone, judged once.
KazanimAnalizKarar kazanimAnalizTekKarar(KazanimAnalizCevap& c, const YanitData& yanit, int64_t i)
{
    const uint64_t bit = uint64_t(1) << i;
    if (!(c.bilinen & bit)) {
        c.bilinen |= bit;
        switch (kazanimAnalizKarar(c.soru, yanit, false)) {
        case KazanimAnalizKarar::dogru: c.dogru |= bit; break;
        case KazanimAnalizKarar::yanlis: c.yanlis |= bit; break;
        case KazanimAnalizKarar::bos: break;
        }
    }
    return (c.dogru & bit) ? KazanimAnalizKarar::dogru : (c.yanlis & bit) ? KazanimAnalizKarar::yanlis : KazanimAnalizKarar::bos;
}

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
    // Per course: where its record is, whether its answers are numeric, its group records by the
    // call's group number (-1 not yet there) and, per group, the outcome record of each name
    // number (-1 not yet there).
    struct DersDurum {
        size_t indis = 0;
        bool sayisal = false;
        std::vector<int> gruplar;
        std::vector<std::vector<int>> yerler;
    };
    std::unordered_map<int64_t, DersDurum> durumlar;
    // Group keys by a number of this call; 0 is the group without a name.
    std::unordered_map<QString, int> grupNolari;
    KazanimAnalizAnahtarlar anahtarlar{*cevap, {}, {}};

    for (const KagitPtr& kagit : kagitServis->kagitlar) {
        if (!kagit)
            continue;
        int grupNo = 0;
        if (gruplandirma == 1 && kagit->e)
            grupNo = grupNolari.try_emplace(*kagit->e, int(grupNolari.size()) + 1).first->second;
        else if (gruplandirma == 2)
            grupNo = grupNolari.try_emplace(kagit->getSinifNumaraAdSoyad(), int(grupNolari.size()) + 1).first->second;
        for (const SonucEntity& sonuc : kagit->sonuclar) {
            auto di = durumlar.find(sonuc.e);
            if (di == durumlar.end()) {
                DersDurum d;
                d.indis = dersler.size();
                _getDers(sonuc.e);
                const auto alan = alanlar.find(sonuc.e);
                d.sayisal = alan != alanlar.end() && alan->second->s == 1;
                di = durumlar.emplace(sonuc.e, std::move(d)).first;
            }
            DersDurum& durum = di->second;
            DersData& ders = dersler[durum.indis];
            if (size_t(grupNo) >= durum.gruplar.size())
                durum.gruplar.resize(size_t(grupNo) + 1, -1);
            if (durum.gruplar[size_t(grupNo)] < 0) {
                durum.gruplar[size_t(grupNo)] = int(&ders.getSinif(gruplandirma, *kagit) - ders.siniflar.data());
                durum.yerler.resize(ders.siniflar.size());
            }
            const size_t sinifIndis = size_t(durum.gruplar[size_t(grupNo)]);
            SinifData& sinif = ders.siniflar[sinifIndis];
            std::vector<int>& yer = durum.yerler[sinifIndis];
            const bool sayisal = durum.sayisal;
            KazanimAnalizTablo& kendi = anahtarlar.tablo(sonuc.e, kagit->g);
            for (const YanitData& yanit : sonuc.yanitlar) {
                KazanimAnalizCevap& c = kendi.cevap(yanit.soruNo);
                if (!c.cozuldu) {
                    c.cozuldu = true;
                    int64_t soruNo = yanit.soruNo;
                    c.soru = kendi.bul(soruNo);
                    if (c.soru && c.soru->referans >= 1) {
                        soruNo = c.soru->referans;
                        c.soru = anahtarlar.tablo(sonuc.e, 0).bul(soruNo);
                    }
                    c.ad = adBul(sonuc.e, soruNo);
                }
                if (c.ad < 0)
                    continue;
                if (size_t(c.ad) >= yer.size())
                    yer.resize(adlar.size(), -1);
                if (yer[size_t(c.ad)] < 0)
                    yer[size_t(c.ad)] = int(&sinif.getKazanim(adlar[size_t(c.ad)]) - sinif.kazanimlar.data());
                KazanimData& kazanim = sinif.kazanimlar[size_t(yer[size_t(c.ad)])];
                // Nothing marked is blank; a single plain mark is judged once per question.
                KazanimAnalizKarar karar = KazanimAnalizKarar::bos;
                const std::vector<int64_t>& isaretler = yanit.yanitIndisleri;
                if (sayisal || isaretler.size() > 1)
                    karar = kazanimAnalizKarar(c.soru, yanit, sayisal);
                else if (isaretler.size() == 1)
                    karar = isaretler.front() >= 0 && isaretler.front() < 64
                                ? kazanimAnalizTekKarar(c, yanit, isaretler.front())
                                : kazanimAnalizKarar(c.soru, yanit, false);
                switch (karar) {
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
