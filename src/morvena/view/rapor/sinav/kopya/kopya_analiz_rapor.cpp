/*
 * Shows the pairs of papers that the data service finds for one exam, as one table and one chart
 * for each group of each course. Content is built by _icerik, which reads the sorting, grouping
 * and threshold settings, awaits getData and passes the same result list first to the table
 * builder and then to the chart builder. Display settings such as data type and decimal places are
 * read later, while cells and series are being made, so they play no part in choosing the pairs.
 */
#include "morvena/view/rapor/sinav/kopya/kopya_analiz_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/rapor_ayar_satirlari.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_grafik.h"

#include <cmath>

namespace sinav::kopya {

namespace {

// NaN and infinity, as from a share with nothing to divide by, become 0 so that a cell never has
// to print them. Other values go to two places, for example 33.3333 to 33.33.
double kopyaYuvarla2(double v)
{
    return std::isfinite(v) ? std::round(v * 100.0) / 100.0 : 0.0;
}

}

// Members are initialised in declaration order, kagitServis before dataServis, so the pointer is
// copied first and moved last. Declaring them the other way round would leave kagitServis empty.
KopyaAnalizRapor::KopyaAnalizRapor(std::shared_ptr<KagitServis> servis)
    : kagitServis(servis), dataServis(std::move(servis))
{
}

QString KopyaAnalizRapor::raporAd() const { return Dil::inst().kopyaAnaliz(); }

QString KopyaAnalizRapor::getRaporlananAd() const
{
    // Without a service or a loaded exam the name is an empty string.
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

int KopyaAnalizRapor::minYanlisBenzerlikYuzde() const { return int(getAyarInt(1, 30)); }
// Clamping keeps the stored threshold a percentage: 130 is stored as 100 and -5 as 0.
void KopyaAnalizRapor::setMinYanlisBenzerlikYuzde(int v) { setAyarInt(1, std::clamp(v, 0, 100)); }

AyarWidgetListe KopyaAnalizRapor::getDataAyarlari(bool isDegisinceYenile)
{
    // The row builder is a local, so the callback below captures it by copy and can still use it
    // after this function has returned.
    const RaporAyarSatirlari a(*this, isDegisinceYenile);
    return {
        new AdetWidget(double(minYanlisBenzerlikYuzde()), Dil::inst().minYanlisCevapBenzerlik(), QStringLiteral("%"),
                       [this, a](double v) {
                           // The widget delivers a double while the setting is whole: 29.6 becomes
                           // 30. If that equals the stored value, nothing is written and no
                           // refresh is asked for.
                           const int yeni = int(std::lround(v));
                           if (yeni == minYanlisBenzerlikYuzde())
                               return;
                           // The value must be stored before yenile(), so that content rebuilt by
                           // it reads the new threshold.
                           setMinYanlisBenzerlikYuzde(yeni);
                           a.yenile();
                       },
                       0, 100, 100),
        a.negatifPuan(),
        a.siralama({{SiralamaTuru::ad, false},
                    {SiralamaTuru::numara, false},
                    {SiralamaTuru::puan, false},
                    {SiralamaTuru::ortalama, false},
                    {SiralamaTuru::tarih, false},
                    {SiralamaTuru::net, false}},
                   SinifData::getSiralamaEkListe()),
        a.siralamaYon(),
        a.gruplandirma(),
        a.dataType(),
        a.yuzdeGorunum(),
        a.ondalikBasamak(),
    };
}

QCoro::Task<void> KopyaAnalizRapor::setIcerik()
{
    // The coroutine is passed as a callable, not as a started task, so its settings are read only
    // when _siraylaOlustur calls it.
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> KopyaAnalizRapor::_icerik()
{
    // These four values are taken before the wait, so a setting changed meanwhile cannot mix with
    // them in this calculation.
    const QString anahtar = siralamaTuru();
    const bool artan = isArtan();
    const bool grupla = isGruplandir();
    const int esik = minYanlisBenzerlikYuzde();
    auto g = dataServis.getData(artan, grupla, esik, anahtar);
    // The result is a pointer to a list, not a copy. Tables and charts are both built from it with
    // no further wait in between, so they describe the same pairs.
    const std::vector<DersData>* dersler = co_await g;
    tablolar.ata(getTablolar(*dersler));
    grafikler.ata(getGrafikler(*dersler));
}

QString KopyaAnalizRapor::puanHucre(double puan) const
{
    // Rounding to two places comes first and the configured decimals are applied to that result,
    // so a third decimal adds no precision. With the zeroing setting on, -3.5 is shown as 0.
    double v = kopyaYuvarla2(puan);
    if (isNegatifPuanSifirla() && v < 0)
        v = 0;
    return SayiExtension::toStringDilFix(v, ondalikliSayiBasamakAded());
}

QString KopyaAnalizRapor::degerHucre(int64_t sayi, double yuzde) const
{
    // With 7 answers making up 35.456 percent, data type 1 gives 35.46 before the configured
    // decimals are applied, and the other types give 7 without decimals. The percent sign needs
    // both data type 1 and its own setting.
    const bool isYuzde = dataType() == 1;
    double v = kopyaYuvarla2(isYuzde ? yuzde : double(sayi));
    if (isNegatifPuanSifirla() && v < 0)
        v = 0;
    const QString s = SayiExtension::toStringDilFix(v, isYuzde ? ondalikliSayiBasamakAded() : 0);
    return StringExtension::toYuzdeDil(s, isYuzde && isYuzdeGoster());
}

std::vector<TabloData> KopyaAnalizRapor::getTablolar(const std::vector<DersData>& dersler) const
{
    // getGrafikler walks courses and groups in this same order, so the table and chart at one
    // index belong to the same group. Keep the two loops alike.
    std::vector<TabloData> l;
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar)
            l.push_back(getTablo(d, s));
    return l;
}

TabloData KopyaAnalizRapor::getTablo(const DersData& ders, const SinifData& sinif) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    TabloData t;
    t.baslikEkle(dil.ders(), ders.ad);
    t.baslikEkle(dil.sinif(), sinif.ad);
    const auto o = HizalamaType::orta;
    const auto s = HizalamaType::sol;
    // Thirteen columns: this list, the header and each row below must keep the same length and
    // order. Only the two name columns, the fourth and the eighth, are aligned left.
    t.hizalamalar = {o, o, o, s, o, o, o, s, o, o, o, o, o};
    t.satirlar.append(QStringList{g.no(), SayiExtension::toInciDil(1, g.ogrenciNumara()),
                                  SayiExtension::toInciDil(1, dil.sinif()), SayiExtension::toInciDil(1, g.adSoyad()),
                                  SayiExtension::toInciDil(1, g.puan()), SayiExtension::toInciDil(2, g.numara()),
                                  SayiExtension::toInciDil(2, dil.sinif()), SayiExtension::toInciDil(2, g.adSoyad()),
                                  SayiExtension::toInciDil(2, g.puan()), dil.bos(), dil.dogru(), dil.yanlis(),
                                  g.farkli()});
    // Numbering restarts in each table, and the increment before use makes the first pair 1.
    int sira = 0;
    for (const KopyaData& k : sinif.kopyalar)
        t.satirlar.append(QStringList{SayiExtension::toStringDil(++sira), StringExtension::toStringDil(k.birinciNumara),
                                      k.birinciSinif.value_or(QString()), k.birinciAd.value_or(QString()),
                                      puanHucre(k.birinciPuan), StringExtension::toStringDil(k.ikinciNumara),
                                      k.ikinciSinif.value_or(QString()), k.ikinciAd.value_or(QString()),
                                      puanHucre(k.ikinciPuan), degerHucre(k.bos, k.bosYuzde),
                                      degerHucre(k.dogru, k.dogruYuzde), degerHucre(k.yanlis, k.yanlisYuzde),
                                      degerHucre(k.farkli, k.farkliYuzde)});
    return t;
}

std::vector<GrupData> KopyaAnalizRapor::getGrafikler(const std::vector<DersData>& dersler) const
{
    std::vector<GrupData> l;
    const bool isYuzde = dataType() == 1;
    const int tur = grafikType();
    const int d = ondalikliSayiBasamakAded();
    // The chart counterpart of degerHucre: it returns a number instead of text and rounds straight
    // to the configured decimals. Non-finite values become 0 so that they cannot reach a series.
    auto deger = [&](int64_t sayi, double yuzde) {
        double v = MatematikHelper::yuvarla(isYuzde ? yuzde : double(sayi), d);
        if (!std::isfinite(v))
            v = 0;
        if (isNegatifPuanSifirla() && v < 0)
            v = 0;
        return v;
    };
    for (const DersData& ders : dersler) {
        // The top of the scale follows the unit: 100 for percentages, otherwise the number of
        // questions in the course, which a pair's count is measured against.
        const double max = isYuzde ? 100.0 : double(ders.soruSayisi);
        for (const SinifData& s : ders.siniflar) {
            const QString baslik = SinavRaporGrafik::baslik(ders.ad.value_or(QString()), s.ad, dataType());
            GrupData grup = SinavRaporGrafik::grup(*this, baslik, max);
            if (tur == 4) {
                SeriData seri{DilGenel::inst().puan(), true, {}, RenkGrup::yesil()};
                double toplam = 0;
                for (const KopyaData& k : s.kopyalar)
                    toplam += k.yanlisYuzde;
                // One value stands for the whole group, the mean over its pairs: 40 and 60 give
                // 50. A group without pairs gives 0 instead of dividing by zero.
                seri.degerler.append(s.kopyalar.empty() ? 0.0 : toplam / double(s.kopyalar.size()));
                grup.seriler.append(seri);
            } else {
                SinavRaporGrafik::DogruYanlisBos dyb;
                // Each pair adds one point to all three series, in table order, so a point's
                // position matches the row number less one. Differing answers appear only in the
                // table.
                for (const KopyaData& k : s.kopyalar)
                    dyb.ekle(deger(k.dogru, k.dogruYuzde), deger(k.yanlis, k.yanlisYuzde), deger(k.bos, k.bosYuzde));
                // Wrong answers first: alike wrong answers are what the analysis is about.
                grup.seriler << dyb.yanlis << dyb.dogru << dyb.bos;
            }
            l.push_back(std::move(grup));
        }
    }
    return l;
}

}
