#include "morvena/view/rapor/sinav/kazanim_analiz/hesap/kazanim_analiz_servis.h"

#include "arayuz/io/helper/extension.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/kazanim/sinav/kazanim_servis.h"

#include <map>
#include <unordered_map>

namespace sinav::kazanim_analiz {

namespace {

// The key groups of one course and booklet by question number.
using KazanimAnalizKumeler = std::unordered_map<int64_t, const CevapAnahtariKume*>;

struct KazanimAnalizAnahtarlar {
    const CevapServis& cevap;
    std::map<std::pair<int64_t, int64_t>, CevapAnahtariKumeListe> listeler;
    std::map<std::pair<int64_t, int64_t>, KazanimAnalizKumeler> indisler;

    const CevapAnahtariKume* kume(int64_t dersId, int64_t kitapcik, int64_t soruNo)
    {
        const std::pair anahtar{dersId, kitapcik};
        auto it = indisler.find(anahtar);
        if (it == indisler.end()) {
            const CevapAnahtariKumeListe& l =
                listeler.emplace(anahtar, CevapServis::getAnahtarKumeListe(cevap.getCevapAnahtari(dersId, kitapcik)))
                    .first->second;
            KazanimAnalizKumeler k;
            for (const CevapAnahtariKume& x : l.liste)
                k.emplace(x.soruNo, &x);
            it = indisler.emplace(anahtar, std::move(k)).first;
        }
        const auto bulunan = it->second.find(soruNo);
        return bulunan == it->second.end() ? nullptr : bulunan->second;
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
KazanimAnalizKarar kazanimAnalizKarar(const CevapAnahtariKume* kume, const YanitData& yanit, bool sayisal)
{
    if (!kume)
        return KazanimAnalizKarar::bos;
    const bool kayitli = std::any_of(kume->anahtarlar.begin(), kume->anahtarlar.end(),
                                     [](const auto& x) { return x && x->a > 0; });
    if (!kayitli)
        return KazanimAnalizKarar::bos;
    bool cevaplandi = false;
    if (sayisal)
        cevaplandi = !yanit.sayisalCevap.trimmed().isEmpty();
    else
        cevaplandi = std::any_of(yanit.yanitIndisleri.begin(), yanit.yanitIndisleri.end(),
                                 [](int64_t i) { return i >= 0; });
    if (!cevaplandi)
        return KazanimAnalizKarar::bos;
    if (CevapAnahtariEntity::degerlendir(&yanit, kume->girdiler(), sayisal).isDogru)
        return KazanimAnalizKarar::dogru;
    if (kume->birincilAnahtar && kume->birincilAnahtar->h == -1)
        return KazanimAnalizKarar::bos;
    return KazanimAnalizKarar::yanlis;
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
    std::unordered_map<int64_t, size_t> dersIndis;
    KazanimAnalizAnahtarlar anahtarlar{*cevap, {}, {}};

    for (const KagitPtr& kagit : kagitServis->kagitlar) {
        if (!kagit)
            continue;
        for (const SonucEntity& sonuc : kagit->sonuclar) {
            auto [di, yeniDers] = dersIndis.emplace(sonuc.e, dersler.size());
            DersData& ders = yeniDers ? _getDers(sonuc.e) : dersler[di->second];
            SinifData& sinif = ders.getSinif(gruplandirma, *kagit);
            const auto alan = alanlar.find(sonuc.e);
            const bool sayisal = alan != alanlar.end() && alan->second->s == 1;
            for (const YanitData& yanit : sonuc.yanitlar) {
                int64_t soru = yanit.soruNo;
                const CevapAnahtariKume* kume = anahtarlar.kume(sonuc.e, kagit->g, soru);
                if (kume && kume->birincilAnahtar && kume->birincilAnahtar->g >= 1 && kume->birincilAnahtar->e >= 1) {
                    soru = kume->birincilAnahtar->g;
                    kume = anahtarlar.kume(sonuc.e, 0, soru);
                }
                const auto bag = baglar.find({sonuc.e, soru});
                QString ad;
                if (bag != baglar.end()) {
                    if (bag->second->e == 0)
                        continue;
                    const auto k = kazanimlar.find(bag->second->e);
                    if (k != kazanimlar.end())
                        ad = k->second->c;
                }
                KazanimData& kazanim = sinif.getKazanim(ad);
                switch (kazanimAnalizKarar(kume, yanit, sayisal)) {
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
