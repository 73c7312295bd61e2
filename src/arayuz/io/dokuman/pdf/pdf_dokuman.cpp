#include "arayuz/io/dokuman/pdf/pdf_dokuman.h"

#include "arayuz/io/dokuman/pdf/pdf_font.h"

#include "arayuz/core/yon_helper.h"

#include <QBuffer>
#include <QHashFunctions>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <functional>
#include <mutex>
#include <unordered_map>

#ifdef __GLIBC__
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <malloc.h>
#include <thread>
#include <vector>
#endif

namespace {
QFont fontOf(const PdfKomut& k)
{
    QFont f;
    f.setFamilies(PdfFont::aileler(k.aile));
    f.setPointSizeF(k.stil.boyut);
    f.setBold(k.stil.kalin);
    f.setItalic(k.stil.italik);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

// The decode buffer shared by a document's pictures: a sheet of the same size and format is
// read into the memory of the one before, not into fresh pages each time; the same bytes drawn
// again (a table's arrows) are not decoded again, so the writer embeds the image once.
struct PdfResimTampon {
    QImage resim;
    QByteArray bayt;
};

// Draws text commands as QPainter::drawText draws one unwrapped line at the top of its box
// (placed by the physical alignment, clipped only when it overflows the box), with two savings:
// each text of a style and direction is shaped once (a document repeats the same short texts
// thousands of times), and the glyphs of texts that follow one another are drawn together, one
// run per font and colour, so the page holds one text object for them instead of one per text.
class PdfYaziCizici {
public:
    explicit PdfYaziCizici(QPaintDevice* cihaz) : _cihaz(cihaz) {}

    void ciz(QPainter& p, const PdfKomut& k)
    {
        if (_tekSatirDegil(k.yazi)) {
            bosalt(p);
            _kalem(p, k.stil.renk);
            p.setFont(fontOf(k));
            QTextOption o(k.hiza | Qt::AlignAbsolute | Qt::AlignTop);
            o.setWrapMode(QTextOption::NoWrap);
            o.setTextDirection(k.rtl ? Qt::RightToLeft : Qt::LeftToRight);
            p.drawText(k.kutu, YonHelper::cizim(k.yazi, k.rtl), o);
            return;
        }
        const Duzen& d = _duzen(k);
        const QRectF& r = k.kutu;
        double x = 0, sinirX = 0;
        if (k.hiza & Qt::AlignRight) {
            x = r.width() - d.ilerleme;
            sinirX = r.width() - d.genislik;
        } else if (k.hiza & Qt::AlignHCenter) {
            x = (r.width() - d.ilerleme) / 2;
            sinirX = (r.width() - d.genislik) / 2;
        }
        const QPointF konum(r.x() + x, r.y());
        if (r.contains(QRectF(r.x() + sinirX, r.y(), d.genislik, d.yukseklik))) {
            if (d.parcalar.size() == 1) {
                _ekle(d.parcalar.first(), k.stil.renk, konum);
                return;
            }
            // Runs of several fonts are drawn in their own order, not with the other texts' runs
            // of their font, so that the text layer keeps them in reading order.
            bosalt(p);
            for (const Parca& parca : d.parcalar) {
                _ekle(parca, k.stil.renk, konum);
                bosalt(p);
            }
            return;
        }
        // Overflowing: drawn alone under the box's clip.
        bosalt(p);
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        for (const Parca& parca : d.parcalar) {
            _ekle(parca, k.stil.renk, konum);
            bosalt(p);
        }
        p.restore();
        _renk.reset();
    }

    // Draws the glyphs gathered so far; called before anything else is drawn and at page ends.
    void bosalt(QPainter& p)
    {
        for (Toplu& t : _bekleyen) {
            _kalem(p, t.renk);
            QGlyphRun run;
            run.setRawFont(t.font);
            run.setGlyphIndexes(t.gliflar);
            run.setPositions(t.konumlar);
            p.drawGlyphRun(QPointF(0, 0), run);
        }
        _bekleyen.clear();
    }

    // Another command changed the pen.
    void kalemDegisti() { _renk.reset(); }

private:
    // The glyphs of one font in a laid-out text, positioned from its top-left corner.
    struct Parca {
        QRawFont font;
        QList<quint32> gliflar;
        QList<QPointF> konumlar;
    };
    struct Duzen {
        QList<Parca> parcalar;
        double genislik = 0;
        double ilerleme = 0;
        double yukseklik = 0;
    };
    struct Toplu {
        QRawFont font;
        uint32_t renk;
        QList<quint32> gliflar;
        QList<QPointF> konumlar;
    };
    struct Anahtar {
        QString aile;
        QString yazi;
        double boyut;
        int bayrak;
        bool operator==(const Anahtar& o) const
        {
            return boyut == o.boyut && bayrak == o.bayrak && yazi == o.yazi && aile == o.aile;
        }
    };
    struct AnahtarHash {
        size_t operator()(const Anahtar& a) const noexcept { return qHashMulti(0, a.yazi, a.aile, a.boyut, a.bayrak); }
    };
    // Beyond this many texts the cache starts again, so memory stays bounded.
    static constexpr size_t kEnFazla = 20000;

    // Texts that QPainter::drawText would break or expand take its own path.
    static bool _tekSatirDegil(const QString& s)
    {
        for (QChar c : s) {
            const char16_t u = c.unicode();
            if (u == u'\n' || u == u'\r' || u == u'\t' || u == QChar::LineSeparator || u == QChar::ParagraphSeparator)
                return true;
        }
        return false;
    }

    void _kalem(QPainter& p, uint32_t renk)
    {
        if (!_renk || *_renk != renk) {
            p.setPen(QColor::fromRgba(renk));
            _renk = renk;
        }
    }

    void _ekle(const Parca& parca, uint32_t renk, QPointF konum)
    {
        Toplu* t = nullptr;
        for (Toplu& b : _bekleyen)
            if (b.renk == renk && b.font == parca.font) {
                t = &b;
                break;
            }
        if (!t) {
            _bekleyen.append(Toplu{parca.font, renk, {}, {}});
            t = &_bekleyen.last();
        }
        t->gliflar += parca.gliflar;
        // Grown by append's doubling: reserving the exact size would copy the run again for every text.
        const qsizetype bas = t->konumlar.size();
        t->konumlar += parca.konumlar;
        QPointF* p = t->konumlar.data() + bas;
        for (qsizetype i = 0; i < parca.konumlar.size(); ++i)
            p[i] += konum;
    }

    const Duzen& _duzen(const PdfKomut& k)
    {
        Anahtar a{k.aile, k.yazi, k.stil.boyut, (k.stil.kalin ? 1 : 0) | (k.stil.italik ? 2 : 0) | (k.rtl ? 4 : 0)};
        auto it = _duzenler.find(a);
        if (it != _duzenler.end())
            return it->second;
        if (_duzenler.size() >= kEnFazla)
            _duzenler.clear();
        QTextLayout duzen(YonHelper::cizim(k.yazi, k.rtl), fontOf(k), _cihaz);
        QTextOption o(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
        o.setWrapMode(QTextOption::NoWrap);
        o.setTextDirection(k.rtl ? Qt::RightToLeft : Qt::LeftToRight);
        o.setFlags(QTextOption::IncludeTrailingSpaces);
        duzen.setTextOption(o);
        duzen.setCacheEnabled(true);
        duzen.beginLayout();
        QTextLine satir = duzen.createLine();
        if (satir.isValid()) {
            satir.setLineWidth(0x01000000);
            satir.setPosition(QPointF(0, 0));
        }
        duzen.endLayout();
        Duzen d;
        if (duzen.lineCount() > 0) {
            const QTextLine l = duzen.lineAt(0);
            d.genislik = l.naturalTextWidth();
            d.ilerleme = l.horizontalAdvance();
            d.yukseklik = l.ascent() + l.descent();
            d.parcalar = _parcalar(l, duzen.text().size());
        }
        return _duzenler.emplace(std::move(a), std::move(d)).first->second;
    }

    // The line's glyphs as runs of one font and direction in reading order, each run's glyphs in
    // the order they are read, so that the text layer (which follows the order glyphs are drawn
    // in) reads as the page does. The layout's own list merges all glyphs of a font into one run
    // whatever their place in the text, through a hash of font engine addresses, an order that
    // changes from process to process.
    static QList<Parca> _parcalar(const QTextLine& l, qsizetype uzunluk)
    {
        QList<Parca> parcalar;
        const QList<QGlyphRun> hepsi = l.glyphRuns();
        if (hepsi.size() == 1 && !hepsi.first().isRightToLeft()) {
            if (!hepsi.first().isEmpty())
                parcalar.append(Parca{hepsi.first().rawFont(), hepsi.first().glyphIndexes(), hepsi.first().positions()});
            return parcalar;
        }
        // Characters of one font and direction that follow one another make one run.
        auto ekle = [&](qsizetype bas, qsizetype adet) {
            for (const QGlyphRun& run : l.glyphRuns(int(bas), int(adet))) {
                if (run.isEmpty())
                    continue;
                Parca p{run.rawFont(), run.glyphIndexes(), run.positions()};
                if (run.isRightToLeft()) {
                    std::reverse(p.gliflar.begin(), p.gliflar.end());
                    std::reverse(p.konumlar.begin(), p.konumlar.end());
                }
                parcalar.append(std::move(p));
            }
        };
        qsizetype bas = 0;
        std::optional<std::pair<QRawFont, bool>> tur;
        for (qsizetype i = 0; i < uzunluk; ++i) {
            const QList<QGlyphRun> r = l.glyphRuns(int(i), 1);
            if (r.isEmpty() || r.first().isEmpty())
                continue;
            const std::pair<QRawFont, bool> t{r.first().rawFont(), r.first().isRightToLeft()};
            if (tur && !(tur->first == t.first && tur->second == t.second)) {
                ekle(bas, i - bas);
                bas = i;
            }
            tur = t;
        }
        if (tur)
            ekle(bas, uzunluk - bas);
        return parcalar;
    }

    QPaintDevice* _cihaz;
    std::optional<uint32_t> _renk;
    QList<Toplu> _bekleyen;
    std::unordered_map<Anahtar, Duzen, AnahtarHash> _duzenler;
};

bool ciz(QPainter& p, const PdfKomut& k, PdfResimTampon& tampon, PdfYaziCizici& yazici)
{
    QImage& resim = tampon.resim;
    if (k.tur != PdfKomut::Tur::yazi) {
        yazici.bosalt(p);
        if (k.tur != PdfKomut::Tur::dolgu && k.tur != PdfKomut::Tur::resim)
            yazici.kalemDegisti();
    }
    switch (k.tur) {
    case PdfKomut::Tur::yazi: {
        if (k.yazi.isEmpty())
            return true;
        yazici.ciz(p, k);
        return true;
    }
    case PdfKomut::Tur::dolgu:
        p.fillRect(k.kutu, QColor::fromRgba(k.renk));
        return true;
    case PdfKomut::Tur::cizgi:
        p.setPen(QPen(QColor::fromRgba(k.renk), k.kalinlik, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(k.p1, k.p2);
        return true;
    case PdfKomut::Tur::cerceve:
        p.setPen(QPen(QColor::fromRgba(k.renk), k.kalinlik, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(k.kutu);
        return true;
    case PdfKomut::Tur::resim: {
        if (resim.isNull() || k.resim != tampon.bayt) {
            tampon.bayt.clear();
            QBuffer b;
            b.setData(k.resim);
            b.open(QIODevice::ReadOnly);
            QImageReader okuyucu(&b);
            okuyucu.setAutoTransform(true);
            if (!okuyucu.read(&resim) || resim.isNull())
                return false;
            tampon.bayt = k.resim;
        }
        if (!k.dondur) {
            p.drawImage(k.kutu, resim);
            return true;
        }
        // Turned a quarter counter-clockwise about the box centre: the image's width runs up the box.
        p.save();
        p.translate(k.kutu.center());
        p.rotate(-90);
        p.drawImage(QRectF(-k.kutu.height() / 2, -k.kutu.width() / 2, k.kutu.height(), k.kutu.width()), resim);
        p.restore();
        return true;
    }
    case PdfKomut::Tur::cizim: {
        if (!k.cizim)
            return true;
        const QRect kaynak = k.cizim->boundingRect();
        p.save();
        p.translate(k.kutu.topLeft());
        if (kaynak.width() > 0 && kaynak.height() > 0)
            p.scale(k.kutu.width() / kaynak.width(), k.kutu.height() / kaynak.height());
        p.translate(-kaynak.topLeft());
        // Replaying scales a picture by the device's resolution over the default one (a new
        // image's); undone, so that its units stay points.
        static const QSizeF varsayilanDpi = [] {
            const QImage varsayilan(1, 1, QImage::Format_ARGB32);
            return QSizeF(varsayilan.logicalDpiX(), varsayilan.logicalDpiY());
        }();
        p.scale(varsayilanDpi.width() / p.device()->logicalDpiX(), varsayilanDpi.height() / p.device()->logicalDpiY());
        p.drawPicture(0, 0, *k.cizim);
        p.restore();
        return true;
    }
    }
    return false;
}
}

namespace {
#ifdef __GLIBC__
std::atomic<bool> yaziciBellegiAyarli{false};

// The C library's heaps (arenas), the main one among them, as its own report counts them.
int heapSayisi()
{
    char* metin = nullptr;
    size_t uzunluk = 0;
    FILE* f = open_memstream(&metin, &uzunluk);
    if (!f)
        return 0;
    malloc_info(0, f);
    std::fclose(f);
    int n = 0;
    for (const char* p = metin; p && (p = std::strstr(p, "<heap nr=")); ++p)
        ++n;
    std::free(metin);
    return n;
}
#endif
}

void PdfDokuman::yaziciBellegiAyarla()
{
#ifdef __GLIBC__
    if (yaziciBellegiAyarli.exchange(true))
        return;
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

void PdfDokuman::bellegiGeriVer()
{
#ifdef __GLIBC__
    yaziciBellegiAyarli = false;
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    // The library hands back the free top of a thread's heap only when a block is freed into
    // that heap, and the threads that drew the pages are gone. A heap no thread holds goes to
    // the next new thread: as many threads as there are heaps, all alive at once, each take one
    // and free a block into it, which gives its top back under the low limit.
    const int adet = heapSayisi() - 1;
    if (adet > 0) {
        std::latch hepsi(adet);
        std::vector<std::thread> iplikler;
        iplikler.reserve(size_t(adet));
        for (int i = 0; i < adet; ++i)
            iplikler.emplace_back([&hepsi] {
                // Above the size whose free trims the heap, below the one served outside it.
                void* blok = std::malloc(96 * 1024);
                hepsi.arrive_and_wait();
                std::free(blok);
            });
        for (std::thread& t : iplikler)
            t.join();
    }
    // Free pages inside the heaps, and the main heap's top.
    malloc_trim(0);
#endif
}

void PdfSayfaAkisi::ekle(PdfSayfa sayfa)
{
    {
        std::lock_guard l(_kilit);
        if (_birakildi || _bitti)
            return;
        _sayfalar.push_back(std::move(sayfa));
    }
    _sinyal.notify_one();
}

void PdfSayfaAkisi::bitir(std::optional<QString> hata)
{
    {
        std::lock_guard l(_kilit);
        if (_bitti)
            return;
        _bitti = true;
        _hata = std::move(hata);
    }
    _sinyal.notify_all();
}

std::optional<PdfSayfa> PdfSayfaAkisi::al()
{
    std::unique_lock l(_kilit);
    _sinyal.wait(l, [this] { return !_sayfalar.empty() || _bitti; });
    if (_sayfalar.empty())
        return std::nullopt;
    PdfSayfa s = std::move(_sayfalar.front());
    _sayfalar.pop_front();
    return s;
}

void PdfSayfaAkisi::birak()
{
    std::lock_guard l(_kilit);
    _birakildi = true;
    _sayfalar.clear();
}

std::optional<QString> PdfSayfaAkisi::hata() const
{
    std::lock_guard l(_kilit);
    return _hata;
}

namespace {
// The PDF engine keeps its fonts in a hash and writes them in the hash's order, which follows the
// process's random hash seed: while any document is written the seed is the fixed one, so that a
// document written twice, in any process, is the same file but for its creation time.
class SabitSiraliHash {
public:
    SabitSiraliHash()
    {
        std::lock_guard l(kilit());
        if (adet()++ == 0)
            QHashSeed::setDeterministicGlobalSeed();
    }
    ~SabitSiraliHash()
    {
        std::lock_guard l(kilit());
        if (--adet() == 0)
            QHashSeed::resetRandomGlobalSeed();
    }
    SabitSiraliHash(const SabitSiraliHash&) = delete;
    SabitSiraliHash& operator=(const SabitSiraliHash&) = delete;

private:
    static std::mutex& kilit()
    {
        static std::mutex m;
        return m;
    }
    static int& adet()
    {
        static int a = 0;
        return a;
    }
};

// Renders the pages `sonraki` yields, the first one already taken.
std::optional<QByteArray> pdfYaz(const PdfDokuman& d, PdfSayfa ilk, const std::function<std::optional<PdfSayfa>()>& sonraki)
{
    PdfDokuman::yaziciBellegiAyarla();
    const SabitSiraliHash sabitSira;
    QByteArray bayt;
    {
        QBuffer tampon(&bayt);
        tampon.open(QIODevice::WriteOnly);
        QPdfWriter yazici(&tampon);
        yazici.setResolution(72);
        yazici.setCreator(QStringLiteral("Morvena"));
        yazici.setTitle(d.baslik);
        const QPageSize boyut(d.sayfaBoyut, QPageSize::Point, QString(), QPageSize::ExactMatch);
        if (!yazici.setPageLayout(QPageLayout(boyut, d.isYatay ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF())))
            return std::nullopt;
        QPainter p;
        if (!p.begin(&yazici))
            return std::nullopt;
        p.setRenderHint(QPainter::Antialiasing);
        PdfResimTampon resim;
        PdfYaziCizici yaziCizici(&yazici);
        std::optional<PdfSayfa> sayfa = std::move(ilk);
        for (bool ilkSayfa = true; sayfa; sayfa = sonraki(), ilkSayfa = false) {
            if (!ilkSayfa && !yazici.newPage()) {
                p.end();
                return std::nullopt;
            }
            for (const auto& k : sayfa->komutlar) {
                if (!ciz(p, k, resim, yaziCizici)) {
                    p.end();
                    return std::nullopt;
                }
            }
            yaziCizici.bosalt(p);
        }
        if (!p.end())
            return std::nullopt;
    }
    if (bayt.isEmpty())
        return std::nullopt;
    return bayt;
}
}

std::optional<QByteArray> PdfDokuman::kaydet() const
{
    if (hata || sayfalar.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    return pdfYaz(*this, sayfalar.first(), [this, &i]() -> std::optional<PdfSayfa> {
        if (++i >= sayfalar.size())
            return std::nullopt;
        return sayfalar[i];
    });
}

std::optional<QByteArray> PdfDokuman::kaydet(PdfSayfaAkisi& akis) const
{
    // Whatever happens here, the side laying out stops handing over pages once this returns.
    struct Birak {
        PdfSayfaAkisi& a;
        ~Birak() { a.birak(); }
    } birak{akis};
    if (hata)
        return std::nullopt;
    std::optional<PdfSayfa> ilk = akis.al();
    if (!ilk)
        return std::nullopt;
    std::optional<QByteArray> bayt = pdfYaz(*this, std::move(*ilk), [&akis] { return akis.al(); });
    // A layout that failed after its first pages yields no file either.
    if (akis.hata())
        return std::nullopt;
    return bayt;
}
