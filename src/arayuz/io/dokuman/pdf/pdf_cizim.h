#pragma once

#include <QByteArray>
#include <QFont>
#include <QPaintDevice>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

class QIODevice;
class PdfCizimMotoru;

// A vector PDF written page by page: what a QPainter draws on a `PdfCizim` becomes PDF
// operators (paths, fills, strokes; texts as glyph outlines, each glyph defined once; images
// embedded in the fewest bits that hold them). A drawing can be written once as a reusable
// form and placed on any number of pages. Pages are drawn on any thread and written in order
// by one `PdfAkisYazici`, which keeps nothing of a page once it is written.
//
// The same drawing gives the same file, on every machine and in every run: each page and drawing
// names the glyphs, states and images it uses in the order it first uses them, and the writer
// numbers the objects in the order the pages come. Glyph outlines are read unhinted from the
// font files the program ships and texts are laid out by the fonts' own advances, so neither
// depends on the machine's font configuration.
//
// Coordinates are those of a QPainter on an image: pixels, y down. Only solid pens and
// brushes are drawn (any other brush is drawn in its colour); composition modes are ignored.

// What the pages of one document share: glyph outlines and laid-out texts. Every drawing of the
// document adds to it, from any thread.
class PdfCizimKaynaklari {
public:
    PdfCizimKaynaklari();
    PdfCizimKaynaklari(const PdfCizimKaynaklari&) = delete;
    PdfCizimKaynaklari& operator=(const PdfCizimKaynaklari&) = delete;

    // A glyph of a laid-out line: its outline's number and its place from the line's baseline origin.
    struct Glif {
        int no;
        QPointF konum;
    };
    // One line of text as QPainter shapes it (font fallback and direction included): its glyphs,
    // its advance and height, and the line's ascent.
    struct Yazi {
        std::vector<Glif> glifler;
        double genislik = 0;
        double yukseklik = 0;
        double ascent = 0;
    };
    // Shaped once per document; Qt's font engines answer one thread at a time, so pages drawn
    // side by side take their texts from here.
    std::shared_ptr<const Yazi> yazi(const QFont& font, const QString& metin, bool rtl);

    struct GlifTanimi {
        QByteArray yol;  // path operators, filled with the current colour
        QRectF sinir;
    };
    // The outline of glyph `no` (a number `yazi` gave).
    GlifTanimi glif(int no) const;

private:
    struct YaziAnahtari {
        QString font;
        QString metin;
        bool rtl;
        bool operator==(const YaziAnahtari&) const = default;
    };
    struct YaziHash {
        size_t operator()(const YaziAnahtari& a) const noexcept;
    };
    int _glifNo(const QString& fontAnahtari, const class QRawFont& font, quint32 glif);
    // The outline drawn for a glyph of no usable font, at the size of `font`.
    int _kutuNo(const QFont& font);

    mutable std::mutex _kilit;
    std::unordered_map<YaziAnahtari, std::shared_ptr<const Yazi>, YaziHash> _yazilar;
    std::unordered_map<QString, int> _fontlar;
    std::unordered_map<uint64_t, int> _glifNolari;
    std::vector<GlifTanimi> _glifler;
    uint64_t _belge;  // this document among all of the process, for the threads' own caches
};

// An image ready for the file: its dictionary entries and compressed samples, and the soft
// mask of its alpha when it has one. `no` is its name within the content that draws it.
struct PdfResimNesnesi {
    int no = 0;
    QByteArray sozluk;
    QByteArray veri;
    std::optional<QByteArray> maskeSozluk;
    QByteArray maskeVeri;
};

// One content stream, compressed, with what it names: glyph n is "/Gn", alpha state n "/An",
// image n "/In"; a reusable drawing keeps the number the writer gave it ("/Fn").
struct PdfIcerik {
    QSizeF boyut;
    QByteArray akis;
    std::vector<PdfResimNesnesi> resimler;
    std::vector<int> glifler;                    // the document's glyph numbers, by name
    std::vector<std::pair<int, int>> alfalar;    // fill and stroke alpha (0–255), by name
    std::vector<int> cizimler;                   // the drawings placed, each once
};

// The paint device whose painters write one content stream: a page, or a reusable drawing.
// Several painters may draw on it one after another; `cizimKoy` places a reusable drawing
// between them.
class PdfCizim : public QPaintDevice {
public:
    // A page whose content, `boyut` pixels, is centred and scaled to fit an A4 sheet with 1-pt
    // margins, lying on its long side when `isYatay`.
    static std::unique_ptr<PdfCizim> sayfa(PdfCizimKaynaklari& kaynaklar, QSizeF boyut, bool isYatay);
    // A drawing of `boyut` pixels to be written with `PdfAkisYazici::cizimYaz`.
    static std::unique_ptr<PdfCizim> cizim(PdfCizimKaynaklari& kaynaklar, QSizeF boyut);
    ~PdfCizim() override;

    QPaintEngine* paintEngine() const override;
    // Places reusable drawing `no`, its pixels mapped by `t` into this content; no painter may be active.
    void cizimKoy(int no, const QTransform& t);
    // A laid-out line in one colour, its baseline origin at `taban` in the coordinates `t` maps
    // into this content, outside any clip. For a painter on this device that has no clip: it
    // draws nothing else meanwhile.
    void yaziKoy(const PdfCizimKaynaklari::Yazi& yazi, QPointF taban, QColor renk, const QTransform& t);
    PdfCizimKaynaklari& kaynaklar() const { return _kaynaklar; }
    // The finished, compressed content; the device is empty afterwards.
    PdfIcerik bitir();

    // Sheet size and margin of every page, in points.
    static constexpr double a4Genislik = 595.275590551181;
    static constexpr double a4Yukseklik = 841.8897637795275;
    static constexpr double kenar = 1;
    // Where content of `boyut` lands on the sheet: scale and top-left corner in points from the top left.
    static QTransform sayfaYerlesimi(QSizeF boyut, bool isYatay);

protected:
    int metric(PaintDeviceMetric metrik) const override;

private:
    PdfCizim(PdfCizimKaynaklari& kaynaklar, QSizeF boyut);
    friend class PdfCizimMotoru;

    PdfCizimKaynaklari& _kaynaklar;
    QSizeF _boyut;
    bool _sayfa = false;
    QByteArray _akis;
    std::vector<PdfResimNesnesi> _resimler;
    // What the content names, in the order of first use (PdfIcerik).
    std::vector<int> _glifler;
    std::unordered_map<int, int> _glifAdlari;
    std::vector<std::pair<int, int>> _alfalar;
    std::vector<int> _cizimler;
    std::unique_ptr<PdfCizimMotoru> _motor;
};

// Writes a PDF to a device as its pages come: the header at once, each page and its images
// when handed over, the shared glyphs, states, page tree and cross-reference table at the end.
// Without `bitir` the device holds no complete file. A write failure fails every later step.
class PdfAkisYazici {
public:
    PdfAkisYazici(QIODevice& cihaz, bool isYatay, QString baslik = {});

    PdfCizimKaynaklari& kaynaklar() { return _kaynaklar; }
    bool isYatay() const { return _isYatay; }
    // Writes a reusable drawing; the number `PdfCizim::cizimKoy` takes. -1 after a failure.
    int cizimYaz(PdfIcerik cizim);
    bool sayfaYaz(PdfIcerik sayfa);
    // Finishes the file; false when any write failed.
    bool bitir();
    int sayfaSayisi() const { return static_cast<int>(_sayfalar.size()); }
    bool isHata() const { return _hata; }

private:
    int _nesneBaslat();
    void _yaz(const QByteArray& b);
    int _akisYaz(const QByteArray& sozluk, const QByteArray& veri);
    // The resource dictionary of one content, writing first what it names and no earlier
    // content wrote: images, glyph outlines, alpha states.
    QByteArray _kaynaklariYaz(PdfIcerik& icerik);

    QIODevice& _cihaz;
    bool _isYatay;
    QString _baslik;
    PdfCizimKaynaklari _kaynaklar;
    qint64 _konum = 0;
    bool _hata = false;
    std::vector<qint64> _konumlar;  // offset of object n + 1
    std::vector<int> _sayfalar;
    std::vector<int> _cizimler;                              // object of drawing n
    std::unordered_map<int, int> _glifNesneleri;             // glyph number, object
    std::map<std::pair<int, int>, int> _alfaNesneleri;       // fill and stroke alpha, object
};
