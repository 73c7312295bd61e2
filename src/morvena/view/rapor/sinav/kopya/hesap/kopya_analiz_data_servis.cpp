#include "morvena/view/rapor/sinav/kopya/hesap/kopya_analiz_data_servis.h"

#include "arayuz/io/helper/extension.h"
#include "morvena/view/cevap/cevap_anahtari_kume.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"

#include <QHash>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace sinav::kopya {

namespace {

QString kopyaIcerik(const YanitData& y, bool sayisal)
{
    if (sayisal)
        return y.sayisalCevap.trimmed().isEmpty() ? QString() : QStringLiteral("#") + y.sayisalCevap;
    if (y.yanitIndisleri.empty())
        return QString();
    QStringList l;
    for (int64_t i : y.yanitIndisleri)
        l << QString::number(i);
    return l.join(QLatin1Char(':'));
}

struct KopyaCiftHash {
    size_t operator()(const std::pair<int64_t, int64_t>& p) const noexcept
    {
        return std::hash<int64_t>()(p.first) * 1000003u ^ std::hash<int64_t>()(p.second);
    }
};

}

KopyaAnalizDataServis::KopyaAnalizDataServis(std::shared_ptr<KagitServis> servis) : kagitServis(std::move(servis)) {}

DersData& KopyaAnalizDataServis::_getDers(int64_t dersId)
{
    for (DersData& d : dersler)
        if (d.id == dersId)
            return d;
    std::optional<QString> ad;
    int64_t soruSayisi = 0;
    int64_t ilk = 1;
    if (kagitServis && kagitServis->cevapServis) {
        const CevapServis& c = *kagitServis->cevapServis;
        if (const DersPtr ders = c.getDersEntity(dersId))
            ad = ders->c;
        soruSayisi = c.getAlanSoruSayisi(dersId);
        if (const OptikFormAlanEntity* alan = c.optikForm.getCevapAlani(dersId))
            ilk = alan->n;
    }
    return dersler.emplace_back(dersId, ad, soruSayisi, ilk);
}

std::vector<KopyaGirdi> KopyaAnalizDataServis::girdileriOlustur() const
{
    std::vector<KopyaGirdi> l;
    if (!kagitServis || !kagitServis->cevapServis)
        return l;
    const CevapServis& cevap = *kagitServis->cevapServis;
    // The question sets of each course and booklet, built once.
    std::map<std::pair<int64_t, int64_t>, CevapAnahtariKumeListe> kumeler;
    std::unordered_map<int64_t, bool> sayisallar;
    for (const KagitPtr& kagit : kagitServis->kagitlar) {
        if (!kagit)
            continue;
        for (const SonucEntity& sonuc : kagit->sonuclar) {
            auto s = sayisallar.find(sonuc.e);
            if (s == sayisallar.end()) {
                const OptikFormAlanEntity* alan = cevap.optikForm.getAlanFromDersUid(sonuc.e);
                s = sayisallar.emplace(sonuc.e, alan && alan->s == 1).first;
            }
            const bool sayisal = s->second;
            const std::pair anahtar{sonuc.e, kagit->g};
            auto k = kumeler.find(anahtar);
            if (k == kumeler.end())
                k = kumeler
                        .emplace(anahtar, CevapServis::getAnahtarKumeListe(cevap.getCevapAnahtari(sonuc.e, kagit->g)))
                        .first;
            std::unordered_map<int, const YanitData*> yanitlar;
            for (const YanitData& y : sonuc.yanitlar)
                yanitlar.emplace(y.soruNo, &y);
            KopyaGirdi g{kagit.get(), sonuc.e, {}};
            std::unordered_set<int64_t> gorulen;
            for (const CevapAnahtariKume& kume : k->second.liste) {
                // One position per stored set of a question number.
                if (!gorulen.insert(kume.soruNo).second)
                    continue;
                if (std::none_of(kume.anahtarlar.begin(), kume.anahtarlar.end(),
                                 [](const auto& a) { return a && a->a > 0; }))
                    continue;
                const CevapAnahtariEntity* p = kume.birincilAnahtar.get();
                const int64_t soru = p && p->g >= 1 ? p->g : kume.soruNo;
                const auto y = yanitlar.find(int(kume.soruNo));
                const YanitData bos(0, int(kume.soruNo));
                const YanitData& yanit = y == yanitlar.end() ? bos : *y->second;
                const bool dogru = CevapAnahtariEntity::degerlendir(&yanit, kume.girdiler(), sayisal).isDogru;
                g.konumlar.push_back({soru, kopyaIcerik(yanit, sayisal), dogru});
            }
            std::stable_sort(g.konumlar.begin(), g.konumlar.end(),
                             [](const KopyaKonum& a, const KopyaKonum& b) { return a.soru < b.soru; });
            l.push_back(std::move(g));
        }
    }
    return l;
}

KopyaData KopyaAnalizDataServis::_kiyasla(const KopyaGirdi& a, const KopyaGirdi& b)
{
    KopyaData k;
    k.birinciId = a.kagit->a;
    k.ikinciId = b.kagit->a;
    k.birinciSinif = a.kagit->e;
    k.birinciNumara = a.kagit->f;
    k.birinciAd = a.kagit->d;
    k.birinciPuan = a.kagit->getToplamPuan();
    k.ikinciSinif = b.kagit->e;
    k.ikinciNumara = b.kagit->f;
    k.ikinciAd = b.kagit->d;
    k.ikinciPuan = b.kagit->getToplamPuan();
    // A merge over the two question-ordered lists: a question in both is one position.
    size_t i = 0, j = 0;
    const auto& x = a.konumlar;
    const auto& y = b.konumlar;
    while (i < x.size() && j < y.size()) {
        if (x[i].soru < y[j].soru) {
            ++i;
            continue;
        }
        if (y[j].soru < x[i].soru) {
            ++j;
            continue;
        }
        const KopyaKonum& p = x[i++];
        const KopyaKonum& q = y[j++];
        if (p.dogru && q.dogru)
            ++k.dogru;
        else if (!p.icerik.isEmpty() || !q.icerik.isEmpty())
            ++(p.icerik == q.icerik ? k.yanlis : k.farkli);
        else
            ++k.bos;
    }
    return k;
}

std::vector<DersData>& KopyaAnalizDataServis::hesapla(const std::vector<KopyaGirdi>& girdiler, bool isArtan,
                                                      bool isSinifaGore, int esik, const QString& siralamaTuru)
{
    dersler.clear();
    // Courses and groups in order of first appearance; each input's bucket is its group.
    std::unordered_map<int64_t, size_t> dersIndis;
    std::vector<std::pair<size_t, size_t>> kova(girdiler.size());
    for (size_t n = 0; n < girdiler.size(); ++n) {
        const KopyaGirdi& g = girdiler[n];
        auto [it, yeni] = dersIndis.emplace(g.dersId, dersler.size());
        if (yeni)
            _getDers(g.dersId);
        DersData& ders = dersler[it->second];
        const std::optional<QString> ad = isSinifaGore ? g.kagit->e : std::nullopt;
        SinifData& sinif = ders.getSinifData(ad);
        kova[n] = {it->second, size_t(&sinif - ders.siniflar.data())};
    }
    std::map<std::pair<size_t, size_t>, std::vector<size_t>> kovalar;
    for (size_t n = 0; n < girdiler.size(); ++n)
        kovalar[kova[n]].push_back(n);
    for (const auto& [yer, uyeler] : kovalar) {
        SinifData& sinif = dersler[yer.first].siniflar[yer.second];
        std::unordered_set<std::pair<int64_t, int64_t>, KopyaCiftHash> tutulan;
        for (size_t u = 0; u < uyeler.size(); ++u) {
            const KopyaGirdi& a = girdiler[uyeler[u]];
            for (size_t v = u + 1; v < uyeler.size(); ++v) {
                const KopyaGirdi& b = girdiler[uyeler[v]];
                if (a.kagit == b.kagit || a.kagit->a == b.kagit->a)
                    continue;
                const std::pair cift{std::min(a.kagit->a, b.kagit->a), std::max(a.kagit->a, b.kagit->a)};
                if (tutulan.count(cift))
                    continue;
                KopyaData k = _kiyasla(a, b);
                k.hesapla();
                if (k.yanlisYuzde >= double(esik)) {
                    tutulan.insert(cift);
                    sinif.kopyalar.push_back(std::move(k));
                }
            }
        }
    }
    std::erase_if(dersler, [](DersData& d) {
        const bool bos = d.isBos();
        d.boslariKaldir();
        return bos;
    });
    _sirala(dersler, isArtan, siralamaTuru);
    return dersler;
}

QCoro::Task<std::vector<DersData>*> KopyaAnalizDataServis::getData(bool isArtan, bool isSinifaGore, int esik,
                                                                  QString siralamaTuru)
{
    if (isIlk) {
        isIlk = false;
        if (kagitServis && kagitServis->cevapServis) {
            const CevapServis& c = *kagitServis->cevapServis;
            for (const KagitPtr& kagit : kagitServis->kagitlar) {
                if (!kagit)
                    continue;
                for (SonucEntity& sonuc : kagit->sonuclar) {
                    const DersData& ders = _getDers(sonuc.e);
                    const OptikFormAlanEntity* alan = c.optikForm.getAlanFromDersUid(sonuc.e);
                    sonuc.cevaplariListeyeDonustur(int(ders.soruSayisi), alan && alan->s == 1, int(ders.ilkSoruNo));
                }
            }
        }
    }
    dersler.clear();
    co_return &hesapla(girdileriOlustur(), isArtan, isSinifaGore, esik, siralamaTuru);
}

void KopyaAnalizDataServis::_sirala(std::vector<DersData>& liste, bool isArtan, const QString& siralamaTuru)
{
    ListeExtension::sirala(
        liste,
        [](const DersData& a, const DersData& b) { return a.ad.value_or(QString()).compare(b.ad.value_or(QString())); },
        isArtan);
    for (DersData& d : liste)
        d.sirala(isArtan, siralamaTuru);
}

}
