#pragma once

#include <QByteArray>
#include <QFont>
#include <QPaintDevice>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <atomic>
#include <cstdint>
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
// Coordinates are those of a QPainter on an image: pixels, y down. Only solid pens and
// brushes are drawn (any other brush is drawn in its colour); composition modes are ignored.

// What the pages of one document share: glyph outlines, laid-out texts and alpha states.
// Every drawing of the document adds to it, from any thread.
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
    // its advance and height as QFontMetricsF measures them, and the line's ascent.
    struct Yazi {
        std::vector<Glif> glifler;
        double genislik = 0;
        double yukseklik = 0;
        double ascent = 0;
    };
    // Shaped once per document; Qt's font engines answer one thread at a time, so pages drawn
    // side by side take their texts from here.
    std::shared_ptr<const Yazi> yazi(const QFont& font, const QString& metin, bool rtl);
    // The number of the graphics state with these fill and stroke alphas (0–255).
    int alfa(int dolgu, int cizgi);
    int yeniResimNo() { return _resimNo.fetch_add(1); }

    struct GlifTanimi {
        QByteArray yol;  // path operators, filled with the current colour
        QRectF sinir;
    };
    std::vector<GlifTanimi> glifler() const;
    std::vector<std::pair<int, int>> alfalar() const;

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
    std::vector<std::pair<int, int>> _alfalar;
    std::atomic<int> _resimNo{0};
    uint64_t _belge;  // this document among all of the process, for the threads' own caches
};

// An image ready for the file: its dictionary entries and compressed samples, and the soft
// mask of its alpha when it has one.
struct PdfResimNesnesi {
    int no = 0;
    QByteArray sozluk;
    QByteArray veri;
    std::optional<QByteArray> maskeSozluk;
    QByteArray maskeVeri;
};

// One content stream, compressed, with the images it draws.
struct PdfIcerik {
    QSizeF boyut;
    QByteArray akis;
    std::vector<PdfResimNesnesi> resimler;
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
    void _resimleriYaz(std::vector<PdfResimNesnesi>& resimler);

    QIODevice& _cihaz;
    bool _isYatay;
    QString _baslik;
    PdfCizimKaynaklari _kaynaklar;
    qint64 _konum = 0;
    bool _hata = false;
    std::vector<qint64> _konumlar;  // offset of object n + 1
    std::vector<int> _sayfalar;
    std::vector<std::pair<int, int>> _cizimler;  // drawing number, object
    std::vector<std::pair<int, int>> _resimNesneleri;
    int _cizimNo = 0;
};
