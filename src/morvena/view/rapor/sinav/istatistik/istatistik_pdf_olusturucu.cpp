/*
 * Lays out statistics records as PDF blocks: a title, a full-width count box and five rows of
 * paired boxes for each record. icerik walks the records in the order given to the constructor and
 * builds each box through _aded, with most values written by sayiYaz. Sorting and computing must
 * be done beforehand, as nothing here reorders or recalculates the stored figures beyond two
 * differences, the range and the quartile span.
 */
#include "morvena/view/rapor/sinav/istatistik/istatistik_pdf_olusturucu.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/dil_ingilizce.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "morvena/core/dil.h"

#include <charconv>

namespace sinav::istatistik {

namespace {
PdfOlusturucuSecenekler istatistikPdfSecenekler(const QString& sag, const QString& sol)
{
    PdfOlusturucuSecenekler s;
    s.headerSag = sag;
    s.headerSol = sol;
    return s;
}
}

IstatistikPdfOlusturucu::IstatistikPdfOlusturucu(DokumanTema tema, int yon, std::optional<QByteArray> font,
                                                 int fontSize, const QString& headerSag, const QString& headerSol,
                                                 std::vector<IstatistikData> liste, int margin)
    : PdfOlusturucuBase(fontSize, yon, std::move(font), false, margin, tema, istatistikPdfSecenekler(headerSag, headerSol)),
      dilGenel(DilGenel::inst()), dil(Dil::inst()), istatistikler(std::move(liste))
{
}

QString IstatistikPdfOlusturucu::sayiYaz(double v)
{
    char tampon[64];
    // Without a format argument to_chars writes the shortest text that reads back as the same
    // double, which fits easily in 64 characters.
    const auto r = std::to_chars(tampon, tampon + sizeof(tampon), v);
    QString s = QString::fromLatin1(tampon, int(r.ptr - tampon));
    // A whole number comes out without a point, so 45 becomes 45.0 while 72.35 stays. Text with an
    // exponent, such as 1e+20, and infinity or NaN must not get the suffix.
    if (std::isfinite(v) && !s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
        s += QStringLiteral(".0");
    return GenelAyar::inst().toStringDil(s);
}

QString IstatistikPdfOlusturucu::baslik(const IstatistikData& i)
{
    return i.getDosyaAd();
}

double IstatistikPdfOlusturucu::degerBoyut() const
{
    switch (fontSizeType) {
    case 0: return 20;
    case 1: return 16;
    case 2: return 24;
    case 3: return 14;
    case 4: return 28;
    default: return 24;
    }
}

// The value style is a copy of the label style, so both lines share weight and colour and differ
// only in size: with font-size type 0 the label has 10 and the value 20.
PdfBlok IstatistikPdfOlusturucu::_aded(const QString& etiket, const QString& deger, uint32_t renk) const
{
    PdfYaziStili e;
    e.boyut = etiketBoyut();
    e.kalin = true;
    e.renk = dokumanTema.baslikSatiriYazi;
    PdfYaziStili d = e;
    d.boyut = degerBoyut();
    return PdfBlok::kutu({PdfBlok::metin(etiket, e, Qt::AlignHCenter), PdfBlok::metin(deger, d, Qt::AlignHCenter)},
                         PdfBosluk::yatayDikey(6, 6), renk, 1, 0xFF000000);
}

QList<PdfBlok> IstatistikPdfOlusturucu::icerik()
{
    QList<PdfBlok> bloklar;
    const uint32_t dolgu = dokumanTema.kutuArkaPlan;
    PdfYaziStili baslikStil;
    baslikStil.boyut = degerBoyut();
    baslikStil.kalin = true;
    const double aralik = 8;
    for (size_t k = 0; k < istatistikler.size(); ++k) {
        const IstatistikData& i = istatistikler[k];
        auto ikili = [&](const QString& e1, const QString& d1, const QString& e2, const QString& d2) {
            QList<PdfBlok> sol{_aded(e1, d1, dolgu)};
            QList<PdfBlok> sag{_aded(e2, d2, dolgu)};
            // Swaps the two columns for right-to-left languages, so that the lower value of a pair
            // such as minimum and maximum still comes first in reading order.
            if (isRtl)
                std::swap(sol, sag);
            return PdfBlok::satir({sol, sag}, {1, 1}, aralik);
        };
        bloklar << PdfBlok::metin(baslik(i), baslikStil, Qt::AlignHCenter) << PdfBlok::bosluk(aralik);
        bloklar << _aded(adetEtiketi(), SayiExtension::toStringDil(i.adet), dolgu)
                << PdfBlok::bosluk(aralik);
        bloklar << ikili(dilGenel.enDusukPuan(), sayiYaz(i.min), dilGenel.enYuksekPuan(), sayiYaz(i.max))
                << PdfBlok::bosluk(aralik);
        bloklar << ikili(dilGenel.altCeyrek(), sayiYaz(i.altCeyrek), dilGenel.ustCeyrek(), sayiYaz(i.ustCeyrek))
                << PdfBlok::bosluk(aralik);
        // The modes are the only real values here that follow the decimals setting, through mod().
        // The range is not stored but taken from the rounded extremes: 90.5 and 45.25 give 45.25.
        bloklar << ikili(dilGenel.mod(), i.mod(), dilGenel.ranj(), sayiYaz(i.max - i.min)) << PdfBlok::bosluk(aralik);
        bloklar << ikili(dilGenel.medyan(), sayiYaz(i.medyan), dilGenel.ceyreklerAcikligi(),
                         sayiYaz(i.ustCeyrek - i.altCeyrek))
                << PdfBlok::bosluk(aralik);
        bloklar << ikili(dilGenel.aritmetikOrtalama(), sayiYaz(i.ortalama), dilGenel.standartSapma(),
                         sayiYaz(i.sapma));
        // Breaks only between records; one after the last would ask for a page with nothing on it.
        if (k + 1 < istatistikler.size())
            bloklar << PdfBlok::sayfaSonu();
    }
    return bloklar;
}

// The screen view uses this label too, so a change here shows in both places. The English label is
// returned as it is and only other languages go through kelimeBaslari.
QString IstatistikPdfOlusturucu::adetEtiketi()
{
    // English labels read in sentence form, as "Number of students" does everywhere.
    const QString etiket = DilGenel::inst().itemSayisi(Dil::inst().kagit());
    return DilIngilizce::isIngilizce() ? etiket : DilIngilizce::kelimeBaslari(etiket);
}

}
