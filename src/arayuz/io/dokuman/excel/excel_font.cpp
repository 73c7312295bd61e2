#include "arayuz/io/dokuman/excel/excel_font.h"

#include "arayuz/ayar/font/program_fontlari.h"

#include <QChar>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <mutex>

namespace {

// Sizes are points; widths pixels at 96 dots per inch.
constexpr double kPikselPunto = 96.0 / 72.0;
// A character no face holds is measured as a box this wide (in ems), two for wide characters.
constexpr double kKutuEm = 0.6;
// The line height of a text when not even the workbook font could be read.
constexpr double kYedekSatirEm = 1.25;

// Big-endian reads within the bytes of a font file; a read past its end gives 0 and marks the
// reader as failed, so a cut or hostile file yields no face instead of a read out of bounds.
class Okuyucu {
public:
    explicit Okuyucu(const QByteArray& b) : _b(b) {}
    quint32 u8(quint64 o)
    {
        if (o >= quint64(_b.size())) {
            _tamam = false;
            return 0;
        }
        return quint8(_b[qsizetype(o)]);
    }
    quint32 u16(quint64 o) { return (u8(o) << 8) | u8(o + 1); }
    qint32 s16(quint64 o) { return qint16(quint16(u16(o))); }
    quint32 u32(quint64 o) { return (u16(o) << 16) | u16(o + 2); }
    bool tamam() const { return _tamam; }

private:
    const QByteArray& _b;
    bool _tamam = true;
};

bool genisKarakter(char32_t u)
{
    return (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3)
        || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60)
        || (u >= 0xFFE0 && u <= 0xFFE6) || (u >= 0x1F300 && u <= 0x1F64F) || (u >= 0x1F900 && u <= 0x1F9FF)
        || (u >= 0x20000 && u <= 0x3FFFD);
}

// Marks sit on the character before them, format and control characters are not drawn.
bool genisliksiz(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Other_Control: return true;
    default: return false;
    }
}

bool satirSonu(char32_t c) { return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029; }

// A blank a line may break after; the no-break blanks hold their words together.
bool bosluk(char32_t c)
{
    return c != 0xA0 && c != 0x2007 && c != 0x202F && QChar::category(c) == QChar::Separator_Space;
}

// The code points of a text, a lone surrogate as itself.
template <class F>
void herKarakter(QStringView s, F&& f)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        char32_t c = s[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(s[i].unicode(), s[i + 1].unicode());
            ++i;
        }
        f(c);
    }
}

}

// One face of a TrueType or OpenType file (the first of a collection): the character map, the
// advance widths and the line height, read in place from the file's bytes.
struct ExcelFont::Yuz {
    QByteArray bayt;
    double birim = 0;
    quint64 hmtx = 0;
    quint32 olcuAdet = 0;
    quint64 cmap = 0;
    quint32 cmapBicim = 0;
    double satirEm = 0;

    static std::unique_ptr<Yuz> oku(QByteArray bayt)
    {
        auto y = std::make_unique<Yuz>();
        y->bayt = std::move(bayt);
        Okuyucu o(y->bayt);
        quint64 bas = 0;
        if (o.u32(0) == 0x74746366) // "ttcf"
            bas = o.u32(12);
        quint64 head = 0, hhea = 0, os2 = 0, cmap = 0;
        quint32 os2Boy = 0;
        const quint32 tabloAdet = o.u16(bas + 4);
        for (quint32 i = 0; i < tabloAdet && o.tamam(); ++i) {
            const quint64 k = bas + 12 + 16 * quint64(i);
            const quint32 etiket = o.u32(k);
            const quint64 yer = o.u32(k + 8);
            if (etiket == 0x68656164)
                head = yer;
            else if (etiket == 0x68686561)
                hhea = yer;
            else if (etiket == 0x686D7478)
                y->hmtx = yer;
            else if (etiket == 0x636D6170)
                cmap = yer;
            else if (etiket == 0x4F532F32) {
                os2 = yer;
                os2Boy = o.u32(k + 12);
            }
        }
        if (!head || !hhea || !y->hmtx || !cmap || !o.tamam())
            return nullptr;
        y->birim = o.u16(head + 18);
        y->olcuAdet = o.u16(hhea + 34);
        // Cells are drawn with the system's line metrics: the tallest of the file's own measures.
        double ust = o.s16(hhea + 4), alt = -o.s16(hhea + 6);
        const double aralik = std::max(0, o.s16(hhea + 8));
        if (os2 && os2Boy >= 78) {
            ust = std::max<double>(ust, o.u16(os2 + 74));
            alt = std::max<double>(alt, o.u16(os2 + 76));
            ust = std::max<double>(ust, o.s16(os2 + 68));
            alt = std::max<double>(alt, -o.s16(os2 + 70));
        }
        y->satirEm = y->birim > 0 ? (ust + alt + aralik) / y->birim : 0;

        // The full-range Unicode map first, then the basic-plane one.
        int enIyi = 0;
        const quint32 kayitAdet = o.u16(cmap + 2);
        for (quint32 i = 0; i < kayitAdet && o.tamam(); ++i) {
            const quint64 k = cmap + 4 + 8 * quint64(i);
            const quint32 platform = o.u16(k), kodlama = o.u16(k + 2);
            const quint64 alt = cmap + o.u32(k + 4);
            const quint32 bicim = o.u16(alt);
            const bool unicode = platform == 0 || (platform == 3 && (kodlama == 1 || kodlama == 10));
            if (!unicode || (bicim != 4 && bicim != 12))
                continue;
            const int puan = bicim == 12 ? 2 : 1;
            if (puan > enIyi) {
                enIyi = puan;
                y->cmap = alt;
                y->cmapBicim = bicim;
            }
        }
        if (!enIyi || y->birim <= 0 || y->olcuAdet == 0 || !o.tamam())
            return nullptr;
        return y;
    }

    quint32 glif(char32_t c) const
    {
        Okuyucu o(bayt);
        if (cmapBicim == 12) {
            quint64 alt = 0, ust = o.u32(cmap + 12);
            while (alt < ust && o.tamam()) {
                const quint64 orta = (alt + ust) / 2;
                const quint64 g = cmap + 16 + 12 * orta;
                if (c < o.u32(g))
                    ust = orta;
                else if (c > o.u32(g + 4))
                    alt = orta + 1;
                else
                    return o.u32(g + 8) + (c - o.u32(g));
            }
            return 0;
        }
        if (c > 0xFFFF)
            return 0;
        const quint32 segIki = o.u16(cmap + 6);
        const quint64 sonlar = cmap + 14, baslar = sonlar + segIki + 2, farklar = baslar + segIki,
                      kaymalar = farklar + segIki;
        quint64 alt = 0, ust = segIki / 2;
        while (alt < ust && o.tamam()) {
            const quint64 orta = (alt + ust) / 2;
            if (o.u16(sonlar + 2 * orta) < c)
                alt = orta + 1;
            else
                ust = orta;
        }
        if (alt >= segIki / 2 || !o.tamam())
            return 0;
        const quint32 bas = o.u16(baslar + 2 * alt);
        if (c < bas)
            return 0;
        const quint32 fark = o.u16(farklar + 2 * alt);
        const quint32 kayma = o.u16(kaymalar + 2 * alt);
        if (kayma == 0)
            return (c + fark) & 0xFFFF;
        const quint32 g = o.u16(kaymalar + 2 * alt + kayma + 2 * (c - bas));
        return g == 0 || !o.tamam() ? 0 : (g + fark) & 0xFFFF;
    }

    // In ems.
    double ilerleme(quint32 g) const
    {
        Okuyucu o(bayt);
        const quint32 i = std::min(g, olcuAdet - 1);
        return o.u16(hmtx + 4 * quint64(i)) / birim;
    }
};

// A face read on first need: most workbooks never leave the workbook font.
struct ExcelFont::Yedek {
    QString yol;
    std::once_flag bayrak;
    std::unique_ptr<Yuz> yuz;

    const Yuz* al()
    {
        std::call_once(bayrak, [this] {
            QFile f(yol);
            if (f.open(QIODevice::ReadOnly))
                yuz = Yuz::oku(f.readAll());
        });
        return yuz.get();
    }
};

ExcelFont::ExcelFont(const QByteArray& normal, const QByteArray& kalin, const QStringList& yedekler)
    : _normal(Yuz::oku(normal)), _kalin(Yuz::oku(kalin))
{
    for (const QString& yol : yedekler) {
        auto y = std::make_unique<Yedek>();
        y->yol = yol;
        _yedekler.push_back(std::move(y));
    }
}

ExcelFont::~ExcelFont() = default;

const ExcelFont& ExcelFont::inst()
{
    static const ExcelFont f = [] {
        // The faces of the program's scripts first, then the wide Chinese, Japanese and Korean
        // face, then the default family for symbols.
        QStringList noto, digerleri;
        for (const QString& yol : ProgramFontlari::dosyalar()) {
            const QString ad = QFileInfo(yol).fileName();
            if (ad.startsWith(QLatin1String("Noto")))
                noto << yol;
            else if (ad.startsWith(QLatin1String("wqy")))
                digerleri.prepend(yol);
            else if (ad == QLatin1String("DejaVuSans.ttf"))
                digerleri.append(yol);
        }
        const QByteArray normal = ProgramFontlari::tabloFontu(false).value_or(QByteArray());
        const QByteArray kalin = ProgramFontlari::tabloFontu(true).value_or(QByteArray());
        if (normal.isEmpty())
            qWarning().noquote() << "ExcelFont->inst: the workbook font is missing from" << ProgramFontlari::klasor()
                                 << "- column widths are estimated";
        return ExcelFont(normal, kalin, noto + digerleri);
    }();
    return f;
}

bool ExcelFont::gecerli() const { return _normal != nullptr; }

const ExcelFont::Yuz* ExcelFont::_yuz(char32_t c, bool kalin) const
{
    if (kalin && _kalin && _kalin->glif(c))
        return _kalin.get();
    if (_normal && _normal->glif(c))
        return _normal.get();
    for (const auto& y : _yedekler)
        if (const Yuz* yuz = y->al(); yuz && yuz->glif(c))
            return yuz;
    return nullptr;
}

double ExcelFont::_karakter(char32_t c, double px, bool kalin) const
{
    if (genisliksiz(c))
        return 0;
    if (const Yuz* y = _yuz(c, kalin))
        return y->ilerleme(y->glif(c)) * px;
    return (genisKarakter(c) ? 2 * kKutuEm : kKutuEm) * px;
}

double ExcelFont::genislik(QStringView yazi, double punto, bool kalin) const
{
    const double px = punto * kPikselPunto;
    double enGenis = 0, satir = 0;
    herKarakter(yazi, [&](char32_t c) {
        if (satirSonu(c)) {
            enGenis = std::max(enGenis, satir);
            satir = 0;
            return;
        }
        satir += _karakter(c, px, kalin);
    });
    return std::max(enGenis, satir);
}

int ExcelFont::satirAdet(QStringView yazi, double punto, double genislik, bool kalin) const
{
    const double px = punto * kPikselPunto;
    int adet = 1;
    // x: the end of the line's last word; bekleyen: the blanks after it; kelime: the word being read.
    double x = 0, bekleyen = 0, kelime = 0;
    bool kelimeVar = false;
    auto yeniSatir = [&] {
        ++adet;
        x = 0;
        bekleyen = 0;
    };
    // A word goes onto the line when it fits, else onto the next one; a word wider than a whole
    // line breaks between its characters (counted as it is read).
    auto kelimeBitti = [&] {
        if (!kelimeVar)
            return;
        if (x > 0 && x + bekleyen + kelime > genislik)
            yeniSatir();
        x += (x > 0 ? bekleyen : 0) + kelime;
        bekleyen = 0;
        kelime = 0;
        kelimeVar = false;
    };
    herKarakter(yazi, [&](char32_t c) {
        if (satirSonu(c)) {
            kelimeBitti();
            yeniSatir();
            return;
        }
        const double w = _karakter(c, px, kalin);
        if (bosluk(c)) {
            kelimeBitti();
            bekleyen += w;
            return;
        }
        if (kelime + w > genislik && kelime > 0) {
            // The word so far fills lines of its own; its rest starts the next one.
            if (x > 0)
                yeniSatir();
            yeniSatir();
            kelime = 0;
        }
        kelime += w;
        kelimeVar = true;
    });
    kelimeBitti();
    return adet;
}

double ExcelFont::satirYukseklik(QStringView yazi, double punto, bool kalin) const
{
    const double px = punto * kPikselPunto;
    const Yuz* temel = kalin && _kalin ? _kalin.get() : _normal.get();
    double em = temel ? temel->satirEm : kYedekSatirEm;
    herKarakter(yazi, [&](char32_t c) {
        if (satirSonu(c) || genisliksiz(c))
            return;
        if (const Yuz* y = _yuz(c, kalin))
            em = std::max(em, y->satirEm);
    });
    return em * px;
}
