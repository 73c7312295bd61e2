#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPicture>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

// A page-description layer of our own over QPdfWriter. Builders lay content out into pages of
// plain draw commands on the calling thread (text is measured and broken into lines there);
// the finished document is a value that a worker thread renders and serialises. Lengths are
// points (1/72 inch); colours 0xAARRGGBB.

struct PdfYaziStili {
    double boyut = 12;
    bool kalin = false;
    bool italik = false;
    uint32_t renk = 0xFF000000;
};

// Inner spacing of a cell or box.
struct PdfBosluk {
    double sol = 0, ust = 0, sag = 0, alt = 0;
    static PdfBosluk yatayDikey(double yatay, double dikey) { return {yatay, dikey, yatay, dikey}; }
};

// One laid-out drawing step, positioned on its page.
struct PdfKomut {
    enum class Tur { yazi, dolgu, cizgi, cerceve, resim, cizim };
    Tur tur = Tur::yazi;
    QRectF kutu;
    QString yazi;
    QString aile;
    PdfYaziStili stil;
    // Physical alignment of the text inside `kutu`.
    Qt::Alignment hiza = Qt::AlignLeft;
    bool rtl = false;
    uint32_t renk = 0xFF000000;
    double kalinlik = 1;
    QPointF p1, p2;
    // Encoded image, decoded by the renderer; turned counter-clockwise by a quarter when `dondur`.
    QByteArray resim;
    bool dondur = false;
    // Held by pointer: every command would otherwise carry an empty picture of its own.
    std::shared_ptr<const QPicture> cizim;
};

// Its members hold no pointers into themselves: lists of commands grow by moving memory.
Q_DECLARE_TYPEINFO(PdfKomut, Q_RELOCATABLE_TYPE);

struct PdfSayfa {
    QList<PdfKomut> komutlar;
};

class PdfSayfaAkisi;

// The laid-out document: page size and pages. Copying shares its data and is safe across threads.
class PdfDokuman {
public:
    // The portrait size; landscape pages lie on their long side.
    QSizeF sayfaBoyut;
    bool isYatay = false;
    QString baslik;
    QList<PdfSayfa> sayfalar;
    // Set when laying out failed: such a document yields no file.
    std::optional<QString> hata;

    bool isGecerli() const { return !hata.has_value(); }
    // Renders every page into PDF bytes; none when the document is invalid or writing fails.
    std::optional<QByteArray> kaydet() const;
    // Renders the pages of `akis` in place of `sayfalar` as they arrive, while they are still being
    // laid out elsewhere; none when the stream brings no page or ends with a failure.
    std::optional<QByteArray> kaydet(PdfSayfaAkisi& akis) const;
    // The PDF writer takes and frees two 10 MB buffers for every page it closes; with the C
    // library's sliding limits that memory goes back to the system and is faulted in again page
    // after page. Raises both limits once for the process (heap blocks up to 32 MB, up to 64 MB
    // of freed heap kept); `kaydet` calls it, and a caller may call it before its first document.
    static void yaziciBellegiAyarla();
    // Ends such a run of documents: the limits go back to the library's own and every heap,
    // also those of threads that have ended, hands its freed memory back to the system. The next
    // document raises the limits again.
    static void bellegiGeriVer();
};

// Pages handed over one by one from the thread that lays them out to the one that renders them.
class PdfSayfaAkisi {
public:
    void ekle(PdfSayfa sayfa);
    // No more pages; with `hata` the layout failed and the document yields no file.
    void bitir(std::optional<QString> hata = std::nullopt);
    // The next page, waiting for it; none once the stream is finished and drained.
    std::optional<PdfSayfa> al();
    // The renderer has stopped: later pages are dropped.
    void birak();
    std::optional<QString> hata() const;

private:
    mutable std::mutex _kilit;
    std::condition_variable _sinyal;
    std::deque<PdfSayfa> _sayfalar;
    bool _bitti = false;
    bool _birakildi = false;
    std::optional<QString> _hata;
};

class PdfYerlesim;

// One block of page content. Blocks are immutable and cheap to copy.
class PdfBlok {
public:
    class Temel;

    // A paragraph, broken into lines that may flow over pages. `rtl` absent: the document's direction.
    static PdfBlok metin(QString yazi, PdfYaziStili stil = {}, Qt::Alignment hiza = Qt::AlignLeft,
                         std::optional<bool> rtl = std::nullopt);
    static PdfBlok bosluk(double yukseklik);
    static PdfBlok sayfaSonu();
    // A horizontal rule across the width.
    static PdfBlok cizgi(double kalinlik, uint32_t renk);
    // An image scaled to fit `kutu` keeping its proportions, placed by `hiza` in the width;
    // `dondur` turns it a quarter counter-clockwise first. Undecodable bytes fail the layout.
    static PdfBlok resim(QByteArray bayt, QSizeF kutu, bool dondur = false, Qt::Alignment hiza = Qt::AlignHCenter);
    // Recorded drawing of the given size (charts), placed by `hiza`.
    static PdfBlok cizim(QPicture resim, QSizeF boyut, Qt::Alignment hiza = Qt::AlignHCenter);
    // Blocks side by side; each column's width is its share of `oranlar`. Kept on one page.
    // Right to left the columns run from the right unless `rtl` says otherwise.
    static PdfBlok satir(QList<QList<PdfBlok>> sutunlar, QList<double> oranlar = {}, double aralik = 0,
                         std::optional<bool> rtl = std::nullopt);
    // Blocks stacked inside a box with padding, optional background and border. Kept on one page.
    static PdfBlok kutu(QList<PdfBlok> icerik, PdfBosluk ic = {}, std::optional<uint32_t> arkaPlan = std::nullopt,
                        double cerceve = 0, uint32_t cerceveRenk = 0xFF000000);
    // Items that flow onto new lines, `aralik` between items and `satirAralik` between lines.
    static PdfBlok sarma(QList<std::pair<QString, PdfYaziStili>> ogeler, double aralik, double satirAralik);
    // Blocks that flow side by side from the start edge and onto new lines the same way, each as
    // wide as given (at most the whole width) and kept whole; the lines stand top-aligned.
    static PdfBlok akis(QList<std::pair<PdfBlok, double>> ogeler, double aralik, double satirAralik);

    struct Tablo {
        QList<QStringList> satirlar;
        // Physical alignment per column; a column without one: header centred, body top left.
        QMap<int, Qt::Alignment> hizalamalar;
        PdfBosluk hucreBosluk = PdfBosluk::yatayDikey(3, 3);
        PdfYaziStili baslikStil;
        PdfYaziStili govdeStil;
        std::optional<uint32_t> baslikArkaPlan;
        // Body bands alternate these two backgrounds (absent: no fill).
        std::optional<uint32_t> satirArkaPlan;
        std::optional<uint32_t> tekSatirArkaPlan;
        // body row -> columns: cell (r, c) is filled when the list of r holds c - 1.
        QMap<int, QList<int>> vurgu;
        uint32_t vurguArkaPlan = 0xFFA8E6C7;
        // Grid lines; 0 for none.
        double cerceve = 1;
        uint32_t cerceveRenk = 0xFF000000;
        // A rule under every row; 0 for none.
        double altCizgi = 0;
        uint32_t altCizgiRenk = 0xFF000000;
        // Repeats row 0 at the top of every page the table continues on.
        bool baslikTekrar = true;
        // Full width with columns shared by their widest content, or only as wide as the content.
        bool tamGenislik = true;
        // Fixed shares of the width per column (1 : 8); empty: shared by their widest content.
        QList<double> sutunOranlari;
        // A table wider than its width never breaks a number or a short word: its text shrinks
        // (header and body alike) until every cell fits on one line, the body down to this size;
        // below it only the words of text columns move onto further lines.
        double enKucukBoyut = 6;
        // Where a narrower table stands.
        Qt::Alignment konum = Qt::AlignRight;
        std::optional<bool> rtl;
    };
    static PdfBlok tablo(Tablo tablo);

    // A table whose every cell has its own text style, placement and optional image slot: a
    // square after the text holding the image fitted, or left empty. Columns share the width by
    // their widest content; rows are kept whole and row 0 repeats on every page it continues on.
    struct HucreTablo {
        struct Hucre {
            QString yazi{};
            PdfYaziStili stil{};
            // Physical placement of the content (the text, or the text with its slot).
            Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter;
            // Side of the square slot; 0 for none.
            double resimYeri = 0;
            QByteArray resim{};
            // Least height of the cell, padding included.
            double minYukseklik = 0;
            std::optional<bool> rtl{};
        };
        struct Satir {
            QList<Hucre> hucreler;
            std::optional<uint32_t> arkaPlan;
        };
        QList<Satir> satirlar;
        double hucreBosluk = 4;
        double cerceve = 1;
        uint32_t cerceveRenk = 0xFF000000;
        bool baslikTekrar = true;
    };
    static PdfBlok hucreTablo(HucreTablo tablo);

    const Temel* temel() const { return _p.get(); }

private:
    explicit PdfBlok(std::shared_ptr<const Temel> p) : _p(std::move(p)) {}
    std::shared_ptr<const Temel> _p;
};
