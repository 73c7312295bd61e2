/*
 * Lists the students who pass or fail a percentage limit of an exam and lays them out as tables.
 * The data service turns each paper into one student record, filters it by the limit, puts it in a
 * class group or a common one, and sorts groups and students. The report reads its settings,
 * passes them to that service and converts each resulting group into one table. The groups live
 * inside the service and are rebuilt on each calculation, so references to them do not outlast the
 * next run.
 */
#include "morvena/view/rapor/sinav/basarili_ogrenciler/basarili_ogrenciler_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/rapor_ayar_satirlari.h"

#include <algorithm>
#include <cmath>

namespace sinav::basarili_ogrenciler {

// The average covers the students left after the filter, not the whole class; 60 and 80 give 70.
// An empty group gives 0 instead of dividing by zero.
double SinifData::puanOrt() const
{
    if (ogrenciler.empty())
        return 0;
    double t = 0;
    for (const OgrenciData& o : ogrenciler)
        t += o.puan;
    return t / double(ogrenciler.size());
}

BasariliOgrencilerDataServis::BasariliOgrencilerDataServis(std::shared_ptr<KagitServis> servis)
    : kagitServis(std::move(servis))
{
}

QCoro::Task<std::vector<SinifData>*> BasariliOgrencilerDataServis::getData(int basariSiniri, int secim, bool isArtan,
                                                                          bool isSinifaGore, QString siralamaTuru)
{
    hesapla(basariSiniri, secim, isArtan, isSinifaGore, siralamaTuru);
    // Points at the service's own vector, so the result is valid until the next calculation clears
    // it.
    co_return &siniflar;
}

// Finds or creates the group for a class. No class and an empty class name are different keys. The
// reference is good until another group is added, since growing the vector may move its elements.
SinifData& BasariliOgrencilerDataServis::_getSinif(const std::optional<QString>& sinif)
{
    for (SinifData& s : siniflar)
        if (s.sinif == sinif)
            return s;
    return siniflar.emplace_back(SinifData{sinif, {}});
}

// Starts from an empty list on each run, so repeated calls do not pile up students. A missing
// paper service leaves it empty, and null papers are skipped.
std::vector<SinifData>& BasariliOgrencilerDataServis::hesapla(int basariSiniri, int secim, bool isArtan,
                                                             bool isSinifaGore, const QString& siralamaTuru)
{
    siniflar.clear();
    if (!kagitServis)
        return siniflar;
    // Without an answer service the total is 0, and each percentage below then becomes 0 as well.
    const double toplam = kagitServis->cevapServis ? kagitServis->cevapServis->getSinavToplamPuan() : 0.0;
    const DilGenel& g = DilGenel::inst();
    for (const KagitPtr& k : kagitServis->kagitlar) {
        if (!k)
            continue;
        OgrenciData o;
        o.numara = k->f;
        o.adSoyad = k->d;
        o.sinif = k->e.value_or(QString());
        for (const SonucEntity& s : k->sonuclar) {
            o.net += s.l;
            o.puan += s.m;
        }
        o.yuzde = toplam != 0 ? 100.0 * o.puan / toplam : 0.0;
        // The limit is inclusive and is compared with the unrounded percentage: with a limit of
        // 50, 45 of 90 points pass, while 49.96 percent fails even if it is displayed as 50.0.
        const bool gecti = o.yuzde >= double(basariSiniri);
        o.durum = gecti ? g.basarili() : g.basarisiz();
        // Any other choice value keeps both passing and failing students.
        if ((secim == 0 && !gecti) || (secim == 1 && gecti))
            continue;
        // Ungrouped papers share the one group without a class, while the student's own class was
        // already copied into the record for the table.
        _getSinif(isSinifaGore ? k->e : std::nullopt).ogrenciler.push_back(std::move(o));
    }
    // Descending order swaps the operands instead of negating the result. Negation would make
    // equal values count as smaller than each other, which the sort does not allow. Equal entries
    // therefore keep their previous order in both directions.
    auto yon = [isArtan](auto a, auto b) { return isArtan ? a < b : b < a; };
    auto sinifAd = [](const SinifData& s) { return s.sinif.value_or(QString()); };
    // Groups are ordered by class name for both codes. Numbers are compared as text, so "10" comes
    // before "9" when ascending.
    if (siralamaTuru == QLatin1String("1") || siralamaTuru == QLatin1String("2")) {
        std::stable_sort(siniflar.begin(), siniflar.end(),
                         [&](const SinifData& a, const SinifData& b) { return yon(sinifAd(a), sinifAd(b)); });
        const bool ad = siralamaTuru == QLatin1String("1");
        for (SinifData& s : siniflar)
            std::stable_sort(s.ogrenciler.begin(), s.ogrenciler.end(), [&](const OgrenciData& a, const OgrenciData& b) {
                return ad ? yon(a.adSoyad, b.adSoyad) : yon(a.numara, b.numara);
            });
    } else if (siralamaTuru == QLatin1String("3")) {
        // Groups are ordered by the average points of their listed students, then the students by
        // their own points. A code other than these three leaves the order of the papers.
        std::stable_sort(siniflar.begin(), siniflar.end(),
                         [&](const SinifData& a, const SinifData& b) { return yon(a.puanOrt(), b.puanOrt()); });
        for (SinifData& s : siniflar)
            std::stable_sort(s.ogrenciler.begin(), s.ogrenciler.end(),
                             [&](const OgrenciData& a, const OgrenciData& b) { return yon(a.puan, b.puan); });
    }
    return siniflar;
}

BasariliOgrencilerRapor::BasariliOgrencilerRapor(std::shared_ptr<KagitServis> servis)
    : kagitServis(servis), dataServis(std::move(servis))
{
}

QString BasariliOgrencilerRapor::raporAd() const { return Dil::inst().basariliOgrenciler(); }

// Gives an empty name when there is no paper service or it has no exam.
QString BasariliOgrencilerRapor::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

AyarWidgetListe BasariliOgrencilerRapor::getDataAyarlari(bool isDegisinceYenile)
{
    const RaporAyarSatirlari a(*this, isDegisinceYenile);
    // 0 to 100 percent in whole steps: the stored whole number is the number shown.
    auto* sinir = new AdetWidget(double(basariSiniri()), DilGenel::inst().basariSiniri(), QString(),
                                 a.sonra<double>([this](double v) { setBasariSiniri(int(v)); }), 0, 100, 100);
    return {
        sinir,
        new BasariliGorunumTypeWidget(basariliGorunumType(), a.tam([this](int v) { setBasariliGorunumType(v); })),
        a.siralamaAdNumaraPuan(),
        a.siralamaYon(),
        a.gruplandirma(),
        a.ondalikBasamak(),
    };
}

QCoro::Task<void> BasariliOgrencilerRapor::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> BasariliOgrencilerRapor::_icerik()
{
    // The settings are read at this point, so each run uses their current values. Grouping by
    // class is on when the grouping type is 1.
    auto g = dataServis.getData(basariSiniri(), basariliGorunumType(), isArtan(), gruplandirmaType() == 1,
                                siralamaTuru());
    const std::vector<SinifData>* siniflar = co_await g;
    tablolar.ata(getTablolar(*siniflar));
}

// One table per group in the sorted order; with no listed students there are no groups and so no
// tables.
std::vector<TabloData> BasariliOgrencilerRapor::getTablolar(const std::vector<SinifData>& siniflar) const
{
    std::vector<TabloData> l;
    for (const SinifData& s : siniflar)
        l.push_back(getTablo(s));
    return l;
}

TabloData BasariliOgrencilerRapor::getTablo(const SinifData& s) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    const int d = ondalikliSayiBasamakAded();
    // Rounds and formats to the same number of decimals, showing a value that is not finite as 0.
    auto sayi = [d](double v) {
        return SayiExtension::toStringDilFix(std::isfinite(v) ? MatematikHelper::yuvarla(v, d) : 0.0, d);
    };
    TabloData t;
    t.baslikEkle(dil.sinif(), s.sinif);
    // The eight alignments, the eight headings and the eight cells of each row match by position,
    // so a column must be added or moved in all three.
    t.hizalamalar = {HizalamaType::orta, HizalamaType::orta, HizalamaType::orta, HizalamaType::sol,
                     HizalamaType::orta, HizalamaType::orta, HizalamaType::orta, HizalamaType::sol};
    t.satirlar.append(QStringList{g.no(), dil.sinif(), g.ogrenciNumara(), g.adSoyad(), g.net(), g.puan(), g.yuzde(),
                                  g.durum()});
    // The running number restarts in each table and begins at 1, as it is raised before use.
    int sira = 0;
    for (const OgrenciData& o : s.ogrenciler)
        t.satirlar.append(QStringList{SayiExtension::toStringDil(++sira), o.sinif, GenelAyar::inst().toStringDil(o.numara),
                                      o.adSoyad, sayi(o.net), sayi(o.puan), sayi(o.yuzde), o.durum});
    return t;
}

}
