/*
 * Turns each group of students into an optional title, a table and a chart for a PDF, with a page
 * break between groups. The table has a row per student and a closing row of class means; the
 * chart plots those same means, which both take from getSinavOrtalama with the percentage setting.
 * Exams are addressed by number from 1 to the count of the group's exams, and this ties headings,
 * cells and chart labels together.
 */
#include "morvena/view/rapor/sinavlar/gelisim/helper/sinif_gelisim_pdf_olusturucu.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "morvena/core/dil.h"

#include <cmath>

namespace sinavlar::gelisim {

SinifGelisimPdfOlusturucu::SinifGelisimPdfOlusturucu(std::vector<SinifData> siniflar, GelisimPdfAyarlari ayarlar,
                                                     int fontSizeType, int dokumanYonType,
                                                     std::optional<QByteArray> fontData, int marginType, DokumanTema tema)
    : GelisimPdfOlusturucuBase(std::move(siniflar), std::move(ayarlar), fontSizeType, dokumanYonType,
                               std::move(fontData), marginType, tema, Dil::inst().sinifGelisim(),
                               DilGenel::inst().itemRaporlari(DilGenel::inst().karsilastirma()))
{
}

QList<GelisimPdfParca> SinifGelisimPdfOlusturucu::parcalar() const
{
    QList<GelisimPdfParca> l;
    for (size_t i = 0; i < siniflar.size(); ++i) {
        const SinifData& s = siniflar[i];
        // A group without a name starts straight with its table, with neither title nor gap before
        // it.
        if (s.sinifAd) {
            GelisimPdfParca p;
            p.tur = GelisimPdfParca::Tur::baslik;
            p.yazi = *s.sinifAd;
            l << p;
            _bosluk(l, 6);
        }
        _tabloVeGrafik(l, getDersTablo(s), getGrafik(s), s.sinavlar);
        if (i + 1 < siniflar.size())
            _sayfaSonu(l);
    }
    _sondaSinavAdlari(l);
    return l;
}

PdfBlok::HucreTablo SinifGelisimPdfOlusturucu::getDersTablo(const SinifData& sinif) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    const int n = int(sinif.sinavlar.size());
    const bool yuzde = ayarlar.isYuzde;
    const Qt::Alignment orta = Qt::AlignCenter;
    const Qt::Alignment sol = Qt::AlignLeft | Qt::AlignVCenter;
    PdfBlok::HucreTablo t;
    PdfBlok::HucreTablo::Satir baslik;
    baslik.arkaPlan = dokumanTema.baslikSatiriArkaPlan;
    baslik.hucreler << getBaslik(g.sira()) << getBaslik(u.sinif()) << getBaslik(g.adSoyad());
    // A column stands for an exam number, not for a place in a student's list. The rows below look
    // results up by the same number, so the exams have to be numbered from 1 without gaps.
    for (int k = 1; k <= n; ++k)
        baslik.hucreler << getBaslik(SayiExtension::toStringDil(k), orta);
    baslik.hucreler << getBaslik(g.ortalama());
    t.satirlar << baslik;

    int govde = 0;
    for (const OgrenciData& o : sinif.ogrenciler) {
        PdfBlok::HucreTablo::Satir satir;
        satir.arkaPlan = satirRenk(govde);
        satir.hucreler << getIcerik(SayiExtension::toStringDil(govde + 1), 0, sol) << getIcerik(o.sinif, 0, sol)
                       << getIcerik(StringExtension::toGizle(o.ad, ayarlar.gizlemeType), 0, sol);
        for (int k = 1; k <= n; ++k) {
            const SinavData* s = o.getSinavFromNo(k);
            // A student who has no result for this exam gets a blank cell, which keeps the
            // following columns in place.
            if (!s) {
                satir.hucreler << getIcerik(QString(), 0, orta);
                continue;
            }
            int y = 0;
            // The trend is taken against the nearest earlier exam the student has: with results in
            // 1 and 4 only, exam 4 is compared with 1.
            for (int j = k - 1; j >= 1; --j)
                if (const SinavData* once = o.getSinavFromNo(j)) {
                    y = yon(once->yuzde(), s->yuzde());
                    break;
                }
            satir.hucreler << getIcerik(degerYazi(s->netToplam, s->soruToplam), y, orta);
        }
        // As a percentage, a mean net of 12 over a mean of 20 questions gives 60; a mean of 0
        // questions gives 0 instead of a division by zero.
        const double ortalama = yuzde ? (o.ortalamaSoru == 0 ? 0.0 : 100.0 * o.ortalamaNet / o.ortalamaSoru)
                                      : o.ortalamaNet;
        satir.hucreler << getIcerik(degerYazi(ortalama), 0, orta);
        t.satirlar << satir;
        ++govde;
    }

    PdfBlok::HucreTablo::Satir son;
    // After the loop the counter equals the number of students, so the row colours carry on into
    // this closing row.
    son.arkaPlan = satirRenk(govde);
    // Two blank cells stand under the order and class columns, so that the label falls under the
    // names.
    son.hucreler << getIcerik(QString(), 0, sol) << getIcerik(QString(), 0, sol)
                 << getIcerik(g.toplamItem(g.net()), 0, sol);
    for (int k = 1; k <= n; ++k) {
        const std::optional<double> ort = sinif.getSinavOrtalama(k, yuzde);
        if (!ort) {
            son.hucreler << getIcerik(QString(), 0, orta);
            continue;
        }
        int y = 0;
        // Unlike a student's row, this looks at the directly preceding exam alone: if exam 2 has
        // no mean, exam 3 keeps 0 even when exam 1 has one.
        if (k >= 2)
            if (const std::optional<double> once = sinif.getSinavOrtalama(k - 1, yuzde))
                y = yon(*once, *ort);
        son.hucreler << getIcerik(SayiExtension::toStringDilFix(std::isfinite(*ort) ? *ort : 0.0, ayarlar.ondalik), y, orta);
    }
    const double genel = yuzde ? sinif.netYuzde() : sinif.ortalamaNet;
    son.hucreler << getIcerik(SayiExtension::toStringDil(grafikDeger(genel)), 0, orta);
    t.satirlar << son;
    return t;
}

GelisimGrafikData SinifGelisimPdfOlusturucu::getGrafik(const SinifData& sinif) const
{
    GelisimGrafikData g;
    const double m = ayarlar.isYuzde ? 100.0 : sinif.ortalamaSoru;
    g.eksenDegerleri = eksen(m);
    g.maxY = m;
    for (size_t k = 1; k <= sinif.sinavlar.size(); ++k) {
        g.altEtiketler << QString::number(k);
        const std::optional<double> ort = sinif.getSinavOrtalama(int(k), ayarlar.isYuzde);
        // An exam without a mean is plotted as 0, while the table leaves it blank; skipping it
        // would shift the later points against their labels.
        g.degerler << grafikDeger(ort.value_or(0.0));
    }
    g.seriAd = (sinif.sinifAd ? *sinif.sinifAd + QStringLiteral(" - ") : QString()) + QLatin1Char(' ') + DilGenel::inst().net();
    return g;
}

}
