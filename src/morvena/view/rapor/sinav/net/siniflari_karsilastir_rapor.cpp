/*
 * Compares the classes of one exam course by course, as tables and as charts. setIcerik hands
 * _icerik to the base class; _icerik waits for the course list from netServis and builds tables
 * and charts from that same list. The data type decides between averages and percentages:
 * sinifDegerleri picks the five figures in one fixed order, on which the table columns and the
 * chart series both rely. A pie is built from the points alone, the other chart types from
 * correct, wrong and blank.
 */
#include "morvena/view/rapor/sinav/net/siniflari_karsilastir_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"
#include "morvena/view/rapor/sinav/net/net_rapor_ortak.h"

#include <cmath>
#include <exception>

namespace sinav::net {

// kagitServis is declared before netServis, so the copy is made first and the parameter can then
// be moved on. With the two declarations swapped, kagitServis could receive an emptied pointer.
SiniflariKarsilastirRapor::SiniflariKarsilastirRapor(std::shared_ptr<KagitServis> servis)
    : kagitServis(servis), netServis(std::move(servis))
{
}

QString SiniflariKarsilastirRapor::raporAd() const { return Dil::inst().siniflariKarsilastir(); }

QString SiniflariKarsilastirRapor::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

AyarWidgetListe SiniflariKarsilastirRapor::getDataAyarlari(bool isDegisinceYenile)
{
    // No student is shown: no grouping and no masking rows.
    return netDataAyarlari(*this, isDegisinceYenile, {false, false, false});
}

QCoro::Task<void> SiniflariKarsilastirRapor::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> SiniflariKarsilastirRapor::_icerik()
{
    // The fixed `true` stands where StandartPuanRapor passes isGruplandir(). That method returns
    // true here as well, and the two must stay in agreement, since the table rows and chart
    // entries are one per class.
    auto g = netServis.getData(isArtan(), true, siralamaTuru());
    const std::vector<DersData>* dersler = co_await g;
    tablolar.ata(_getTablolar(*dersler));
    grafikler.ata(_getGrafikler(*dersler));
}

QString SiniflariKarsilastirRapor::sinifHucre(double sayi) const
{
    // An infinite or undefined figure becomes 0 here, before rounding. The percent sign further
    // down needs both the setting and data type 1; averages go without it.
    const double iki = std::isfinite(sayi) ? MatematikHelper::yuvarla(sayi, 2) : 0.0;
    const QString s = SayiExtension::toStringDilFix(DoubleExtension::toNegatifSifirla(iki, isNegatifPuanSifirla()),
                                                    ondalikliSayiBasamakAded());
    return StringExtension::toYuzdeDil(s, isYuzdeGoster() && dataType() == 1);
}

std::array<double, 5> SiniflariKarsilastirRapor::sinifDegerleri(const SinifData& s) const
{
    // getTablo writes these as columns three to seven and _getGrafikler reads positions 0, 1 and
    // 2, so a change of order here must be followed in both.
    if (dataType() == 1)
        return {s.dogruYuzde, s.yanlisYuzde, s.bosYuzde, s.netYuzde, s.puanYuzde};
    return {s.dogruOrtalama, s.yanlisOrtalama, s.bosOrtalama, s.netOrtalama, s.puanOrtalama};
}

std::vector<TabloData> SiniflariKarsilastirRapor::_getTablolar(const std::vector<DersData>& dersler) const
{
    std::vector<TabloData> t;
    for (const DersData& d : dersler)
        t.push_back(getTablo(d));
    return t;
}

TabloData SiniflariKarsilastirRapor::getTablo(const DersData& ders) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    TabloData t;
    t.baslikEkle(dil.ders(), ders.ad);
    // Seven columns: running number, class and the five figures of sinifDegerleri. The alignments,
    // the header row and the class rows must keep the same count.
    t.hizalamalar = QList<HizalamaType>(7, HizalamaType::orta);
    t.satirlar.append({g.no(), dil.sinif(), dil.dogru().left(1), dil.yanlis().left(1), dil.bos().left(1), g.net(),
                       g.puan()});
    int sira = 0;
    for (const SinifData& s : ders.siniflar) {
        QStringList satir{SayiExtension::toStringDil(++sira), s.ad.value_or(QString())};
        for (double v : sinifDegerleri(s))
            satir << sinifHucre(v);
        t.satirlar.append(satir);
    }
    setTabloOrtalamalar(t, ders);
    return t;
}

void SiniflariKarsilastirRapor::setTabloOrtalamalar(TabloData& t, const DersData& d) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    // The summary has six columns of its own, a label and five figures. It shows averages and
    // percentages in two rows whatever the data type is, and takes them from the course, not from
    // the class rows above.
    t.ozetHizalamalar = {HizalamaType::sol, HizalamaType::sag, HizalamaType::sag,
                         HizalamaType::sag, HizalamaType::sag, HizalamaType::sag};
    t.ozetSatirlar.append({QString(), dil.dogru(), dil.yanlis(), dil.bos(), g.net(), g.puan()});
    auto o = [this](double v) { return RaporHucreHelper::ozet(*this, v); };
    auto y = [this](double v) { return RaporHucreHelper::ozetYuzde(*this, v); };
    t.ozetSatirlar.append({g.ortalama(), o(d.dogruOrtalama), o(d.yanlisOrtalama), o(d.bosOrtalama), o(d.netOrtalama),
                           o(d.puanOrtalama)});
    t.ozetSatirlar.append(
        {g.yuzde(), y(d.dogruYuzde), y(d.yanlisYuzde), y(d.bosYuzde), y(d.netYuzde), y(d.puanYuzde)});
}

SeriData SiniflariKarsilastirRapor::_pastaSerisi(const SinifData& s, const RenkGrup& renk) const
{
    const double deger = dataType() == 1 ? s.puanYuzde : s.puanOrtalama;
    return {s.ad.value_or(QString()), true, {RaporHucreHelper::yuvarlak(*this, deger)}, renk};
}

std::vector<GrupData> SiniflariKarsilastirRapor::_getGrafikler(const std::vector<DersData>& dersler) const
{
    std::vector<GrupData> l;
    const bool yuzde = dataType() == 1;
    const int tur = grafikType();
    const Dil& dil = Dil::inst();
    const QList<RenkGrup>& palet = RenkGrup::renkGrupListe();
    for (const DersData& d : dersler) {
        QString baslik = d.ad.value_or(QString());
        // Unlike netGrafikBaslik, which writes empty parentheses for a data type without a label,
        // this title leaves them out.
        if (const auto etiket = DataType::getAd(dataType()))
            baslik += QStringLiteral(" (") + *etiket + QLatin1Char(')');
        QStringList etiketler;
        for (const SinifData& s : d.siniflar)
            etiketler << s.ad.value_or(QString());
        // In average mode the limit is the course's average correct, wrong and blank counts
        // together: 12.5 + 4.5 + 3 gives 20.
        const double maxY = yuzde ? 100.0 : d.dogruOrtalama + d.yanlisOrtalama + d.bosOrtalama;
        GrupData grup(baslik, tur, dokumanTemaType() == 0, 0, {etiketler, maxY, yuzde ? 100.0 : d.puanMax});
        if (tur == 4) {
            // A class whose series fails is left out; the next one takes its colour.
            int renk = 0;
            for (const SinifData& s : d.siniflar) {
                try {
                    // `renk` rises after the append has succeeded. Past the end of the palette the
                    // colours start again: with 8 colours the ninth series has renk 8, and 8 % 8 =
                    // 0 is the first colour. The palette must hold at least one colour.
                    grup.seriler.append(_pastaSerisi(s, palet[renk % palet.size()]));
                    ++renk;
                } catch (const std::exception& e) {
                    Bildirim::hata(QString::fromUtf8(e.what()));
                }
            }
        } else {
            SeriData dogru{dil.dogru(), true, {}, RenkGrup::yesil()};
            SeriData yanlis{dil.yanlis(), true, {}, RenkGrup::kirmizi()};
            SeriData bos{dil.bos(), true, {}, RenkGrup::mavi()};
            // The three series grow in step, one value per class in the order of `etiketler`.
            // Leaving a class out here would shift the later values under the wrong label.
            for (const SinifData& s : d.siniflar) {
                const auto v = sinifDegerleri(s);
                dogru.degerler.append(RaporHucreHelper::deger(*this, v[0]));
                yanlis.degerler.append(RaporHucreHelper::deger(*this, v[1]));
                bos.degerler.append(RaporHucreHelper::deger(*this, v[2]));
            }
            grup.seriler = {dogru, yanlis, bos};
        }
        l.push_back(std::move(grup));
    }
    return l;
}

}
