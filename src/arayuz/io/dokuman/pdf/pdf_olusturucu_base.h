#pragma once

#include "arayuz/io/dokuman/dokuman_tema.h"
#include "arayuz/io/dokuman/pdf/pdf_dokuman.h"
#include "arayuz/widget/rapor/tablo/tablo_data.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

// A4 page with the same margin on all four sides, portrait.
struct PdfSayfaFormat {
    double genislik;
    double yukseklik;
    double kenar;
};

// Base of every PDF builder: the page (A4, margins, orientation), the report font, the page header
// and footer, and the blocks that turn report tables, summaries and images into page content.
// A builder supplies `icerik`; `getDokuman` lays it out on the calling thread.
struct PdfOlusturucuSecenekler {
    std::optional<QString> headerSol;
    std::optional<QString> headerSag;
    // Absent: the interface direction (GenelAyar) and the general catalogue's word for page.
    std::optional<bool> isRtl;
    std::optional<QString> sayfaYazi;
};

class PdfOlusturucuBase {
public:
    using Secenekler = PdfOlusturucuSecenekler;

    // fontSizeType: 0 normal, 1 small, 2 large, 3 very small, 4 very large; dokumanYonType: 0
    // portrait, other landscape; marginType: 0 narrow, 1 normal, 2 wide, other normal. Without font
    // bytes the built-in font is used.
    PdfOlusturucuBase(int fontSizeType, int dokumanYonType, std::optional<QByteArray> fontData, bool isFooter,
                      int marginType, DokumanTema dokumanTema, Secenekler secenekler = {});
    virtual ~PdfOlusturucuBase() = default;

    virtual QList<PdfBlok> icerik() = 0;
    // The content in parts, each laid out as soon as it is built, so that a long document need
    // not be built whole first; by default `icerik` as one part.
    virtual void icerikParcalari(const std::function<void(const QList<PdfBlok>&)>& ver) { ver(icerik()); }

    // The laid-out document; when laying out fails it carries the failure and yields no file.
    PdfDokuman getDokuman();
    // The document's page size, orientation and title, without pages.
    PdfDokuman dokumanBasi() const;
    // Lays the document out into `akis` for a renderer on another thread: each page as soon as it
    // is full, or all at the end when a footer counts them; the stream is finished either way,
    // with the failure when laying out fails.
    void yerlestir(PdfSayfaAkisi& akis);

    static PdfSayfaFormat getPdfPageFormat(int marginType);

    PdfBlok getTablo(const QList<QStringList>& satirlar, const QMap<int, Qt::Alignment>& hizalamalar,
                     std::optional<PdfBosluk> cellPadding = std::nullopt,
                     const QMap<int, QList<int>>& icerikVurguIndisleri = {}) const;
    PdfBlok getTabloOzet(const QList<QStringList>& satirlar, const QMap<int, Qt::Alignment>& hizalamalar) const;
    // Title, table, a 30-pt gap and the summary of one report table, mirrored for right-to-left.
    QList<PdfBlok> getTabloFromTabloData(TabloData tablo) const;
    // The image centred in 85 % of the portrait printable area, turned a quarter in landscape.
    PdfBlok getResim(const QByteArray& bayt) const;
    // For builders whose pages may turn: a portrait document turns to landscape when one of its
    // tables (rows of texts, the header first, as `getTablo` sets them) needs more than the
    // portrait width. Called before the content is built, which then sees the landscape width.
    void genisTablodaYatayaDon(const QList<QList<QStringList>>& tablolar);

    Qt::Alignment getHizalama(HizalamaType h) const;
    QMap<int, Qt::Alignment> hizalamaDonustur(const QList<HizalamaType>& liste) const;

    // Text sizes and cell spacing of the font-size type.
    double buyukBoyut() const;
    double kucukBoyut() const;
    PdfBosluk hucreBosluk() const;
    // The printable area of the page in its orientation, and the height left for content.
    double yazilabilirGenislik() const;
    double icerikYukseklik();
    // The start edge of a line in the document's direction.
    Qt::Alignment basHiza() const { return isRtl ? Qt::AlignRight : Qt::AlignLeft; }

    int dokumanYonType;
    int marginType;
    int fontSizeType;
    DokumanTema dokumanTema;
    std::optional<QByteArray> fontData;
    std::optional<QString> headerSol;
    std::optional<QString> headerSag;
    bool isFooter;
    bool isRtl;
    QString sayfaYazi;
    // Footer date; today's short date when absent.
    std::optional<QString> footerTarih;

    static constexpr uint32_t kUstAltBilgiRenk = 0xFF303D5C;
    static constexpr uint32_t kTabloBaslikRenk = 0xFF0B1B40;
    static constexpr uint32_t kVurguRenk = 0xFFA8E6C7;
    static constexpr double kCm = 72.0 / 2.54;

protected:
    // The family every text of the document is set in (registered on first use).
    QString fontAilesi();

private:
    // Pages laid out, with header and footer; handed to `akis` instead when given.
    QList<PdfSayfa> _yerlestir(PdfSayfaAkisi* akis);
    double _headerYukseklik();
    double _footerYukseklik();
    QString _footerTarihYazi() const;

    std::optional<QString> _aile;
};
