/*
 * Lays a builder's blocks out on A4 pages and supplies the measures, header, footer and table
 * blocks that builders share. getDokuman and yerlestir both run _yerlestir, which takes blocks
 * from icerikParcalari, turns them into units and feeds the pager; finished pages go to a list or
 * a stream. Header and footer heights are taken off the page first, computed with the sizes and
 * half-width wrapping that later draw them. Orientation, margin and font size are read from the
 * fields at each call, so they must be settled before layout starts.
 */
#include "arayuz/io/dokuman/pdf/pdf_olusturucu_base.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/dokuman/pdf/pdf_font.h"
#include "arayuz/io/dokuman/pdf/pdf_yerlesim.h"

#include <QDebug>

#include <exception>

namespace {
// A4 in points, 72 to the inch: 210 mm / 25.4 * 72 = 595.28 and 297 mm / 25.4 * 72 = 841.89.
constexpr double kA4Genislik = 595.275590551181;
constexpr double kA4Yukseklik = 841.8897637795275;
}

// Direction and page word fall back to the program's settings as they are at construction; a later
// change of those settings does not reach this builder.
PdfOlusturucuBase::PdfOlusturucuBase(int fontSizeType_, int dokumanYonType_, std::optional<QByteArray> fontData_,
                                     bool isFooter_, int marginType_, DokumanTema dokumanTema_, Secenekler s)
    : dokumanYonType(dokumanYonType_), marginType(marginType_), fontSizeType(fontSizeType_), dokumanTema(dokumanTema_),
      fontData(std::move(fontData_)), headerSol(std::move(s.headerSol)), headerSag(std::move(s.headerSag)),
      isFooter(isFooter_), isRtl(s.isRtl ? *s.isRtl : GenelAyar::inst().isRtl()),
      sayfaYazi(s.sayfaYazi ? *s.sayfaYazi : DilGenel::inst().sayfa())
{
}

// Normal is 2 cm, or 56.69 points, which leaves 595.28 - 113.39 = 481.89 points of portrait width.
PdfSayfaFormat PdfOlusturucuBase::getPdfPageFormat(int marginType)
{
    double kenar = 2 * kCm;
    if (marginType == 0)
        kenar = 1.27 * kCm;
    else if (marginType == 2)
        kenar = 2.66 * kCm;
    return {kA4Genislik, kA4Yukseklik, kenar};
}

double PdfOlusturucuBase::buyukBoyut() const
{
    switch (fontSizeType) {
    case 0: return 12;
    case 1: return 10;
    case 2: return 14;
    case 3: return 8;
    case 4: return 16;
    default: return 12;
    }
}

// Body text, footer and table rows use this size, header rows and page headers buyukBoyut. An
// unlisted type gives 12 for both.
double PdfOlusturucuBase::kucukBoyut() const
{
    switch (fontSizeType) {
    case 0: return 10;
    case 1: return 8;
    case 2: return 12;
    case 3: return 7;
    case 4: return 14;
    default: return 12;
    }
}

PdfBosluk PdfOlusturucuBase::hucreBosluk() const
{
    switch (fontSizeType) {
    case 0: return PdfBosluk::yatayDikey(3, 3);
    case 1: return PdfBosluk::yatayDikey(3, 2);
    case 2: return PdfBosluk::yatayDikey(4, 4);
    case 3: return PdfBosluk::yatayDikey(2, 1);
    case 4: return PdfBosluk::yatayDikey(5, 5);
    default: return PdfBosluk::yatayDikey(3, 4);
    }
}

// The format is always portrait, so landscape takes the page height as its width: 728.50 points
// instead of 481.89 with normal margins.
double PdfOlusturucuBase::yazilabilirGenislik() const
{
    const auto f = getPdfPageFormat(marginType);
    return (dokumanYonType != 0 ? f.yukseklik : f.genislik) - 2 * f.kenar;
}

// The family is looked up once and kept; changing fontData after the first call has no effect.
QString PdfOlusturucuBase::fontAilesi()
{
    if (!_aile)
        _aile = PdfFont::aile(fontData);
    return *_aile;
}

// Room for the taller of the two header texts, each wrapped in half the width, with 1 cm above and
// 0.2 cm below. With one line on the left and two on the right, two line heights are reserved. The
// wrapping must stay the same as in _yerlestir, or the header would run into the content.
double PdfOlusturucuBase::_headerYukseklik()
{
    if (!headerSol && !headerSag)
        return 0;
    PdfYerlesim y(fontAilesi(), isRtl);
    const PdfYaziStili stil{buyukBoyut(), false, false, kUstAltBilgiRenk};
    const double yarim = yazilabilirGenislik() / 2;
    const auto sol = y.bol(headerSol.value_or(QString()), stil, yarim, isRtl).size();
    const auto sag = y.bol(headerSag.value_or(QString()), stil, yarim, isRtl).size();
    return kCm + y.satirYukseklik(stil) * double(std::max(sol, sag)) + 0.2 * kCm;
}

// One line of text and 1 cm of air between it and the content; the line itself sits on the bottom
// margin.
double PdfOlusturucuBase::_footerYukseklik()
{
    if (!isFooter)
        return 0;
    PdfYerlesim y(fontAilesi(), isRtl);
    return kCm + y.satirYukseklik({kucukBoyut(), false, false, kUstAltBilgiRenk});
}

double PdfOlusturucuBase::icerikYukseklik()
{
    const auto f = getPdfPageFormat(marginType);
    const double sayfa = dokumanYonType != 0 ? f.genislik : f.yukseklik;
    return sayfa - 2 * f.kenar - _headerYukseklik() - _footerYukseklik();
}

QString PdfOlusturucuBase::_footerTarihYazi() const
{
    if (footerTarih)
        return *footerTarih;
    return ZamanHelper::getTarihKisa(ZamanHelper::simdi().toLocalTime());
}

// The size stays portrait even for landscape, with the turn told only by isYatay. The title is the
// right header text, then the left one, then empty.
PdfDokuman PdfOlusturucuBase::dokumanBasi() const
{
    PdfDokuman d;
    const auto f = getPdfPageFormat(marginType);
    d.sayfaBoyut = QSizeF(f.genislik, f.yukseklik);
    d.isYatay = dokumanYonType != 0;
    d.baslik = headerSag.value_or(headerSol.value_or(QString()));
    return d;
}

// A failure is caught here and put into hata, with no pages left beside it, so the caller gets a
// document in both cases.
PdfDokuman PdfOlusturucuBase::getDokuman()
{
    PdfDokuman d = dokumanBasi();
    try {
        d.sayfalar = _yerlestir(nullptr);
    } catch (const std::exception& e) {
        qWarning() << "PdfOlusturucuBase->getDokuman:" << e.what();
        d.sayfalar.clear();
        d.hata = QString::fromUtf8(e.what());
    }
    return d;
}

void PdfOlusturucuBase::yerlestir(PdfSayfaAkisi& akis)
{
    // The stream is closed on every way out, so the renderer never waits for pages that will not come.
    struct Kapat {
        PdfSayfaAkisi& a;
        // The message stands until another outcome replaces it, so leaving by something that is no
        // std::exception still ends the stream with a failure.
        std::optional<QString> hata = QStringLiteral("layout stopped");
        ~Kapat() { a.bitir(hata); }
    } kapat{akis};
    // kapat lives outside the try block, so its destructor runs after the catch has set the
    // message, and the stream receives the final outcome.
    try {
        _yerlestir(&akis);
        // Reached only when the whole layout went through; an absent failure tells the stream that
        // the pages are complete.
        kapat.hata.reset();
    } catch (const std::exception& e) {
        qWarning() << "PdfOlusturucuBase->yerlestir:" << e.what();
        kapat.hata = QString::fromUtf8(e.what());
    }
}

QList<PdfSayfa> PdfOlusturucuBase::_yerlestir(PdfSayfaAkisi* akis)
{
    const auto f = getPdfPageFormat(marginType);
    PdfYerlesim y(fontAilesi(), isRtl);
    const double genislik = yazilabilirGenislik();
    const double headerH = _headerYukseklik();
    const double footerH = _footerYukseklik();
    const double yukseklik = icerikYukseklik();
    // Height of the page as it is held, needed to place the footer from the bottom edge.
    const double sayfaH = dokumanYonType != 0 ? f.genislik : f.yukseklik;
    const QString tarih = footerH > 0 ? _footerTarihYazi() : QString();
    const PdfYaziStili ustStil{buyukBoyut(), false, false, kUstAltBilgiRenk};
    const PdfYaziStili altStil{kucukBoyut(), false, false, kUstAltBilgiRenk};
    const double yarim = genislik / 2;
    // The header and footer of page i of `adet`.
    auto ustAlt = [&](QList<PdfKomut>& komutlar, int i, int adet) {
        if (headerH > 0) {
            // The left end holds headerSol in left-to-right documents and headerSag otherwise.
            const QString sol = isRtl ? headerSag.value_or(QString()) : headerSol.value_or(QString());
            const QString sag = isRtl ? headerSol.value_or(QString()) : headerSag.value_or(QString());
            const double satirH = y.satirYukseklik(ustStil);
            // The same 1 cm that _headerYukseklik counts above the text.
            const double ust = f.kenar + kCm;
            const auto solSatirlar = y.bol(sol, ustStil, yarim, isRtl);
            // An empty line draws nothing but still takes its place, because the position comes
            // from the index s.
            for (int s = 0; s < solSatirlar.size(); ++s)
                if (!solSatirlar[s].yazi.isEmpty())
                    komutlar.append(y.yazi(solSatirlar[s].yazi, ustStil, QRectF(f.kenar, ust + s * satirH, yarim, satirH), Qt::AlignLeft, isRtl));
            const auto sagSatirlar = y.bol(sag, ustStil, yarim, isRtl);
            for (int s = 0; s < sagSatirlar.size(); ++s)
                if (!sagSatirlar[s].yazi.isEmpty())
                    komutlar.append(y.yazi(sagSatirlar[s].yazi, ustStil, QRectF(f.kenar + yarim, ust + s * satirH, yarim, satirH), Qt::AlignRight, isRtl));
        }
        if (footerH > 0) {
            // The page before the count in every language; a right-to-left paragraph reads it from the right.
            const QString sayfaNo = QStringLiteral("%1 %2 / %3").arg(sayfaYazi).arg(i + 1).arg(adet);
            const double satirH = y.satirYukseklik(altStil);
            const QRectF solKutu(f.kenar, sayfaH - f.kenar - satirH, yarim, satirH);
            const QRectF sagKutu(f.kenar + yarim, sayfaH - f.kenar - satirH, yarim, satirH);
            // In right-to-left documents the page number moves to the left end and the date to the
            // right.
            komutlar.append(y.yazi(isRtl ? sayfaNo : tarih, altStil, solKutu, Qt::AlignLeft, isRtl));
            komutlar.append(y.yazi(isRtl ? tarih : sayfaNo, altStil, sagKutu, Qt::AlignRight, isRtl));
        }
    };

    // Without a footer (which counts the pages) a stream gets each page as soon as it is full.
    const bool akarak = akis && footerH <= 0;
    // Stays empty while streaming; otherwise it collects the pages until their number is known.
    QList<PdfSayfa> sayfalar;
    int siradaki = 0;
    // Each block is paged as soon as it is laid out, while its commands are still in the cache.
    PdfSayfalayici sayfalayici(yukseklik, QPointF(f.kenar, f.kenar + headerH), [&](PdfSayfa&& s) {
        if (akarak) {
            // The count 0 is never printed: pages are streamed this way only without a footer, and
            // just the footer shows the count.
            ustAlt(s.komutlar, siradaki++, 0);
            akis->ekle(std::move(s));
        } else {
            sayfalar.append(std::move(s));
        }
    });
    QList<PdfBirim> birimler;
    icerikParcalari([&](const QList<PdfBlok>& bloklar) {
        for (const PdfBlok& b : bloklar) {
            // A block without a body adds nothing to the page.
            if (!b.temel())
                continue;
            b.temel()->yerlestir(y, genislik, birimler);
            sayfalayici.ekle(std::move(birimler));
            // The list was moved from; it starts empty again so that no unit of this block is
            // paged twice.
            birimler = {};
        }
    });
    // The pager keeps the last page until now, so the pages may be counted only after this call.
    sayfalayici.bitir();
    if (akarak)
        return {};
    // The first moment the total is known; "page 1 / 3" could not have been written on page 1
    // earlier.
    const int adet = int(sayfalar.size());
    for (int i = 0; i < adet; ++i)
        ustAlt(sayfalar[i].komutlar, i, adet);
    if (akis)
        for (PdfSayfa& s : sayfalar)
            akis->ekle(std::move(s));
    return akis ? QList<PdfSayfa>{} : sayfalar;
}

// The types mean start and end of the line, not fixed sides: sag is right in left-to-right
// documents and left in right-to-left ones. Each result is bottom-aligned, so cells of unequal
// line counts share their last line.
Qt::Alignment PdfOlusturucuBase::getHizalama(HizalamaType h) const
{
    switch (h) {
    case HizalamaType::sol: return (isRtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom;
    case HizalamaType::sag: return (isRtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignBottom;
    case HizalamaType::orta: break;
    }
    return Qt::AlignHCenter | Qt::AlignBottom;
}

// Keyed by column index. A column past the end of the list gets no entry, and the table block then
// applies its own default.
QMap<int, Qt::Alignment> PdfOlusturucuBase::hizalamaDonustur(const QList<HizalamaType>& liste) const
{
    QMap<int, Qt::Alignment> harita;
    for (int i = 0; i < liste.size(); ++i)
        harita.insert(i, getHizalama(liste[i]));
    return harita;
}

// Row 0 is the header in bold large type, the rest body rows in small type. The keys of vurgu
// count body rows from 0, below the header.
PdfBlok PdfOlusturucuBase::getTablo(const QList<QStringList>& satirlar, const QMap<int, Qt::Alignment>& hizalamalar,
                                    std::optional<PdfBosluk> cellPadding, const QMap<int, QList<int>>& vurgu) const
{
    PdfBlok::Tablo t;
    t.satirlar = satirlar;
    t.hizalamalar = hizalamalar;
    t.hucreBosluk = cellPadding.value_or(hucreBosluk());
    t.baslikStil = {buyukBoyut(), true, false, dokumanTema.baslikSatiriYazi};
    t.govdeStil = {kucukBoyut(), false, false, 0xFF000000};
    t.baslikArkaPlan = dokumanTema.baslikSatiriArkaPlan;
    t.satirArkaPlan = dokumanTema.satirArkaPlan;
    t.tekSatirArkaPlan = dokumanTema.tekSatirArkaPlan;
    t.vurgu = vurgu;
    t.vurguArkaPlan = kVurguRenk;
    t.rtl = isRtl;
    return PdfBlok::tablo(std::move(t));
}

// Text stays at 12 points whatever the font-size type. Instead of cell frames there is a rule
// under each row, and with tamGenislik off the table takes its natural width at the right edge.
PdfBlok PdfOlusturucuBase::getTabloOzet(const QList<QStringList>& satirlar, const QMap<int, Qt::Alignment>& hizalamalar) const
{
    PdfBlok::Tablo t;
    t.satirlar = satirlar;
    t.hizalamalar = hizalamalar;
    t.hucreBosluk = PdfBosluk::yatayDikey(10, 5);
    t.baslikStil = {12, true, false, 0xFF000000};
    t.govdeStil = {12, false, false, 0xFF000000};
    t.cerceve = 0;
    t.altCizgi = 0.5;
    t.altCizgiRenk = dokumanTema.baslikSatiriArkaPlan;
    t.baslikTekrar = false;
    t.tamGenislik = false;
    t.konum = Qt::AlignRight;
    t.rtl = isRtl;
    return PdfBlok::tablo(std::move(t));
}

QList<PdfBlok> PdfOlusturucuBase::getTabloFromTabloData(TabloData tablo) const
{
    // Works on the by-value parameter and comes first, because the title, alignments, highlights
    // and summary below are read from the adjusted table.
    TabloData::dileGoreDuzenle(isRtl, tablo);
    QList<PdfBlok> bloklar;
    const QString baslik = tablo.getBaslik();
    if (!baslik.isEmpty()) {
        bloklar.append(PdfBlok::metin(baslik, {buyukBoyut(), false, false, kTabloBaslikRenk}, basHiza(), isRtl));
        bloklar.append(PdfBlok::bosluk(6));
    }
    bloklar.append(getTablo(tablo.satirlar, hizalamaDonustur(tablo.hizalamalar), hucreBosluk(), tablo.vurguIndisleri));
    bloklar.append(PdfBlok::bosluk(30));
    if (!tablo.ozetSatirlar.isEmpty())
        bloklar.append(getTabloOzet(tablo.ozetSatirlar, hizalamaDonustur(tablo.ozetHizalamalar)));
    return bloklar;
}

// Turns the page at most once and never back; a document already in landscape is left alone. Only
// text sizes and cell spacing decide the width, so these must match getTablo, while the colours do
// not matter.
void PdfOlusturucuBase::genisTablodaYatayaDon(const QList<QList<QStringList>>& tablolar)
{
    if (dokumanYonType != 0)
        return;
    PdfYerlesim y(fontAilesi(), isRtl);
    const double genislik = yazilabilirGenislik();
    for (const QList<QStringList>& satirlar : tablolar) {
        PdfBlok::Tablo t;
        t.satirlar = satirlar;
        t.hucreBosluk = hucreBosluk();
        t.baslikStil = {buyukBoyut(), true, false, 0xFF000000};
        t.govdeStil = {kucukBoyut(), false, false, 0xFF000000};
        // One table is enough. With normal margins a table that needs 500 points exceeds 481.89,
        // and the document then has 728.50.
        if (pdfTabloDogalGenislik(y, t) > genislik) {
            dokumanYonType = 1;
            return;
        }
    }
}

PdfBlok PdfOlusturucuBase::getResim(const QByteArray& bayt) const
{
    const auto f = getPdfPageFormat(marginType);
    // With normal margins 409.6 x 619.2 points; in landscape the height drops to 409.6 as well.
    QSizeF kutu((f.genislik - 2 * f.kenar) * 0.85, (f.yukseklik - 2 * f.kenar) * 0.85);
    const bool yatay = dokumanYonType != 0;
    if (yatay) {
        // The portrait box would run off a landscape page: keep it within the page's height.
        kutu.setHeight(std::min(kutu.height(), (f.genislik - 2 * f.kenar) * 0.85));
    }
    return PdfBlok::resim(bayt, kutu, yatay, Qt::AlignHCenter);
}
