/*
 * Computes the exam analysis per class: it takes the maximum of each question from the key,
 * collects each paper's total and question points, and lets each class work out its figures.
 * hesapla drives this in a fixed order, with maxima first, then papers, class figures and sorting,
 * because each step reads what the one before it left. The result stays in the member siniflar,
 * which the next run clears.
 */
#include "morvena/view/rapor/sinav/sinav_analiz/_hesap/sinav_analiz_servis.h"

#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"

#include <algorithm>
#include <cmath>

namespace sinav::sinav_analiz {

SinavAnalizServis::SinavAnalizServis(std::shared_ptr<KagitServis> servis) : kagitServis(std::move(servis)) {}

SinavAnalizMaksimumlar SinavAnalizServis::getMaksimumlar() const
{
    SinavAnalizMaksimumlar m;
    if (!kagitServis || !kagitServis->cevapServis)
        return m;
    const CevapServis& cevap = *kagitServis->cevapServis;
    for (const CevapAnahtariKume& kume : CevapServis::getAnahtarKumeListe(cevap.getCevapAnahtari(0, 0)).liste) {
        double enBuyuk = 0;
        bool var = false;
        for (const auto& x : kume.anahtarlar) {
            // The cache's default primary entry is no part of the key the teacher entered.
            if (!x || (x->l != 1 && x->a <= 0))
                continue;
            // The first entry is taken as it is, so a set whose only value is -1 keeps -1 and is
            // not lifted to the starting 0.
            enBuyuk = var ? std::max(enBuyuk, x->k) : x->k;
            var = true;
        }
        // A set whose entries were all skipped still enters the map, with 0, so its question keeps
        // a place in the class figures.
        m[kume.soruNo] = std::isfinite(enBuyuk) ? enBuyuk : 0.0;
    }
    return m;
}

// The total is the sum of the given maxima, so maxima of 10, 10 and 5 make 25. Only an empty map
// falls back to the total of the answer service.
double SinavAnalizServis::getSinavToplam(const SinavAnalizMaksimumlar& m) const
{
    if (m.empty())
        return kagitServis && kagitServis->cevapServis ? kagitServis->cevapServis->getSinavToplamPuan() : 0.0;
    double t = 0;
    for (const auto& [soru, maks] : m)
        t += maks;
    return t;
}

// The reference holds until the next new class is added, since that may move the list; hesapla
// asks again for each paper.
SinavAnalizSinifData& SinavAnalizServis::_getSinifData(const std::optional<QString>& ad)
{
    for (SinavAnalizSinifData& s : siniflar)
        if (s.sinifAd == ad)
            return s;
    SinavAnalizSinifData yeni;
    yeni.sinifAd = ad;
    siniflar.push_back(std::move(yeni));
    return siniflar.back();
}

std::vector<SinavAnalizSinifData>& SinavAnalizServis::hesapla(bool isArtan, bool isSinifaGore,
                                                               const QString& siralamaTuru)
{
    siniflar.clear();
    if (!kagitServis || !kagitServis->cevapServis)
        return siniflar;
    const CevapServis& cevap = *kagitServis->cevapServis;
    const SinavAnalizMaksimumlar m = getMaksimumlar();
    for (const KagitPtr& kagit : kagitServis->kagitlar) {
        // Checked before the class is looked up, so a paper without results does not create an
        // empty class.
        if (!kagit || kagit->sonuclar.empty())
            continue;
        SinavAnalizSinifData& sinif = _getSinifData(isSinifaGore ? kagit->e : std::nullopt);
        SinavAnalizOgrenciData o;
        o.numara = kagit->f;
        o.adSoyad = kagit->d;
        // The total covers all results of the paper, whereas the question points below come from
        // the first one only.
        for (const SonucEntity& s : kagit->sonuclar)
            o.puan += s.m;
        const SonucEntity& ilk = kagit->sonuclar.front();
        const OptikFormAlanEntity* alan = cevap.optikForm.getAlanFromDersUid(ilk.e);
        const bool sayisal = alan && alan->s == 1;
        for (const YanitData& yanit : ilk.yanitlar) {
            if (!m.contains(yanit.soruNo))
                continue;
            double kazanilan = 0;
            // Looked up with the paper's own booklet, unlike the maxima, which come from the key
            // read with 0 and 0.
            const CevapAnahtariKumeListe kumeler =
                CevapServis::getAnahtarKumeListe(cevap.getCevapAnahtariEntity(yanit.soruNo, ilk.e, kagit->g));
            for (const CevapAnahtariKume& kume : kumeler.liste) {
                // The first set with the right number decides; if there is none, the question
                // earns 0.
                if (kume.soruNo != yanit.soruNo)
                    continue;
                const DegerlendirmeSonucData r = CevapAnahtariEntity::degerlendir(&yanit, kume.girdiler(), sayisal);
                // Points count only for a correct answer, so whatever value comes with a wrong one
                // is replaced by 0.
                kazanilan = r.isDogru && std::isfinite(r.puan) ? r.puan : 0.0;
                break;
            }
            // Stored even when 0, so getSoruPuan can tell a question without points from one the
            // student does not have.
            o.setSoruPuan(yanit.soruNo, kazanilan);
        }
        sinif.ogrenciler.push_back(std::move(o));
    }
    const double toplam = getSinavToplam(m);
    for (SinavAnalizSinifData& s : siniflar) {
        for (const auto& [soru, maks] : m) {
            s.soruOrtalamalari[soru] = 0;
            s.soruYuzdeleri[soru] = 0;
        }
        s.hesapla(m, toplam);
    }
    // Has to follow the class figures, because keys "3" and "4" sort by basariYuzdesi.
    _sirala(siralamaTuru, isArtan);
    return siniflar;
}

QCoro::Task<std::vector<SinavAnalizSinifData>*> SinavAnalizServis::getData(bool isArtan, bool isSinifaGore,
                                                                          QString siralamaTuru)
{
    co_return &hesapla(isArtan, isSinifaGore, siralamaTuru);
}

// Keys "1" and "2" sort classes by name and students by name or number; "3" and "4" both sort by
// success. Any other key leaves classes and students in paper order.
void SinavAnalizServis::_sirala(const QString& anahtar, bool isArtan)
{
    using S = SinavAnalizSinifData;
    using O = SinavAnalizOgrenciData;
    auto sinifAd = [](const S& a, const S& b) { return a.sinifAd.value_or(QString()).compare(b.sinifAd.value_or(QString())); };
    if (anahtar == QLatin1String("1") || anahtar == QLatin1String("2")) {
        ListeExtension::sirala(siniflar, sinifAd, isArtan);
        for (S& s : siniflar) {
            if (anahtar == QLatin1String("1"))
                ListeExtension::sirala(s.ogrenciler, [](const O& a, const O& b) { return a.adSoyad.compare(b.adSoyad); }, isArtan);
            else
                ListeExtension::sirala(s.ogrenciler, [](const O& a, const O& b) {
                    return SiralamaHelper::compareTo(a.numara, b.numara);
                }, isArtan);
        }
    } else if (anahtar == QLatin1String("3") || anahtar == QLatin1String("4")) {
        // Classes compare the opposite way to students: 80 percent against 60 gives -1 here, while
        // 80 points against 60 gives 1 below. The percentages are already rounded, so 66.4 and
        // 66.0 count as equal.
        ListeExtension::sirala(siniflar, [](const S& a, const S& b) {
            return b.basariYuzdesi < a.basariYuzdesi ? -1 : b.basariYuzdesi > a.basariYuzdesi ? 1 : 0;
        }, isArtan);
        for (S& s : siniflar)
            ListeExtension::sirala(s.ogrenciler, [](const O& a, const O& b) {
                return a.puan < b.puan ? -1 : a.puan > b.puan ? 1 : 0;
            }, isArtan);
    }
}

}
