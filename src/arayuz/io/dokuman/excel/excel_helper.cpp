/*
 * Decides how text becomes workbook cells: which texts count as numbers, what a sheet may be
 * called, and how wide and tall its columns and rows must be. SayfaDuzeni first gathers texts
 * through ekle and minimum widths through enAz, then derives the rest on request without caching
 * it. Wrapping depends on the final column width and row height depends on wrapping, so an answer
 * asked for before the last ekle can still change. uygula comes last and passes the results to the
 * writer's sheet.
 */
#include "arayuz/io/dokuman/excel/excel_helper.h"

#include "arayuz/io/dokuman/excel/excel_font.h"
#include "arayuz/io/dokuman/rakam.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {
constexpr int kEnFazlaAdUzunluk = 31;
constexpr int kEnFazlaAnlamliBasamak = 15;

bool rakam(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Cuts to at most `n` code points, never inside a surrogate pair.
QString kes(const QString& s, int n)
{
    // adet counts code points while i walks UTF-16 units, so a surrogate pair moves i by two and
    // adet by one.
    int adet = 0;
    for (int i = 0; i < s.size(); ++i) {
        if (adet == n)
            return s.left(i);
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            ++i;
        ++adet;
    }
    return s;
}
}


std::optional<double> ExcelHelper::sayiDil(const QString& yazi)
{
    const QString s = yazi.trimmed();
    QString latin;
    latin.reserve(s.size());
    int i = 0;
    // The typographic minus U+2212 is accepted too and stored as the plain one.
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QChar(0x2212))) {
        latin += QLatin1Char('-');
        ++i;
    }
    bool ayirac = false;
    int basamak = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        const int d = dokuman::rakamDegeri(c);
        if (d >= 0) {
            latin += QChar(u'0' + d);
            ++basamak;
        } else if ((c == QLatin1Char(',') || c == QLatin1Char('.') || c == QChar(0x066B)) && !ayirac && basamak > 0) {
            latin += QLatin1Char('.');
            ayirac = true;
        } else {
            return std::nullopt;
        }
    }
    if (basamak == 0 || latin.endsWith(QLatin1Char('.')))
        return std::nullopt;
    bool tamam = false;
    const double v = latin.toDouble(&tamam);
    if (!tamam)
        return std::nullopt;
    return v;
}

std::optional<double> ExcelHelper::sayi(const QString& yazi)
{
    int i = 0;
    const int n = int(yazi.size());
    if (i < n && yazi[i] == QLatin1Char('-'))
        ++i;
    const int tamBas = i;
    while (i < n && rakam(yazi[i]))
        ++i;
    const int tamAdet = i - tamBas;
    // A single zero before the point is fine ("0.5"); a zero before further digits is not
    // ("0042"), since a number cell would lose it.
    if (tamAdet == 0 || (tamAdet > 1 && yazi[tamBas] == QLatin1Char('0')))
        return std::nullopt;
    int kesirAdet = 0;
    if (i < n && yazi[i] == QLatin1Char('.')) {
        ++i;
        const int kesirBas = i;
        while (i < n && rakam(yazi[i]))
            ++i;
        kesirAdet = i - kesirBas;
        if (kesirAdet == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    // Significant digits: leading zeros of "0.005" do not count.
    int anlamli = 0;
    // Once a nonzero digit has been met, later zeros count as well: "3.50" has three significant
    // digits, "0.005" has one.
    bool basladi = false;
    for (int k = tamBas; k < n; ++k) {
        if (!rakam(yazi[k]))
            continue;
        if (yazi[k] != QLatin1Char('0'))
            basladi = true;
        if (basladi)
            ++anlamli;
    }
    // A double keeps 15 decimal digits intact; a 16-digit code could come back changed, so it
    // stays text.
    if (anlamli > kEnFazlaAnlamliBasamak)
        return std::nullopt;
    bool ok = false;
    const double d = yazi.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

QString ExcelHelper::sayfaAdi(const QString& istenen, const QStringList& kullanilanlar)
{
    QString ad;
    ad.reserve(istenen.size());
    for (QChar c : istenen) {
        switch (c.unicode()) {
        case '[': case ']': case ':': case '*': case '?': case '/': case '\\':
            ad += QLatin1Char('_');
            break;
        default:
            // Control characters cannot be stored in the sheet list.
            ad += c.unicode() < 0x20 ? QChar(QLatin1Char(' ')) : c;
        }
    }
    while (ad.startsWith(QLatin1Char('\'')))
        ad.remove(0, 1);
    while (ad.endsWith(QLatin1Char('\'')))
        ad.chop(1);
    ad = ad.trimmed();
    // A name made only of blanks is empty by now, and the format needs at least one character.
    if (ad.isEmpty())
        ad = QStringLiteral("_");
    ad = kes(ad, kEnFazlaAdUzunluk);

    auto kullanildi = [&](const QString& aday) {
        // Excel keeps this name for itself.
        if (aday.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
            return true;
        for (const auto& k : kullanilanlar)
            if (k.compare(aday, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (!kullanildi(ad))
        return ad;
    // The suffix counts towards the 31: " (2)" takes 4 characters and leaves 27 for the name, "
    // (10)" leaves 26. Each round tries a new number against a finite list, so the loop ends.
    for (int sira = 2;; ++sira) {
        const QString ek = QStringLiteral(" (%1)").arg(sira);
        QString aday = kes(ad, kEnFazlaAdUzunluk - int(ek.size()));
        while (aday.endsWith(QLatin1Char('\'')) || aday.endsWith(QLatin1Char(' ')))
            aday.chop(1);
        aday += ek;
        if (!kullanildi(aday))
            return aday;
    }
}

namespace {
// Pixels of a width unit, and what the unit counts: the text area of a column of width w is
// w × 7 pixels (the format adds the cell's margins on top).
constexpr double kBirimPiksel = 7;
// Spreadsheet programs round each glyph's width to their screen's pixels: a text is given 3 % and
// one unit more than its exact width.
constexpr double kYuvarlamaOrani = 1.03;
// In width units, not pixels: a text of 70 pixels needs 70 × 1.03 / 7 + 1 = 11.3 units, and
// metinAlani turns 11.3 units back into 70 pixels.
constexpr double kYuvarlamaPayi = 1;
// Above and below the lines of a wrapped cell, in pixels.
constexpr double kSatirPayi = 4;
// Points per pixel: 72 / 96.
constexpr double kPunto = 0.75;

// The text area that a column of width `birim` leaves for wrapping, the same allowance taken off.
double metinAlani(double birim) { return std::max(1.0, (birim - kYuvarlamaPayi) * kBirimPiksel / kYuvarlamaOrani); }

bool cokSatirli(const QString& s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')) || s.contains(QChar(0x2028))
        || s.contains(QChar(0x2029));
}
}

double ExcelHelper::metinGenislik(const QString& yazi, double punto, bool kalin)
{
    const double px = ExcelFont::inst().genislik(yazi, punto, kalin);
    // A text whose characters take no width gets 0 without the allowance, so ekle does not let it
    // set a column's width.
    return px <= 0 ? 0 : px * kYuvarlamaOrani / kBirimPiksel + kYuvarlamaPayi;
}

void ExcelHelper::SayfaDuzeni::ekle(int satir, int sutun, const QString& yazi, double punto)
{
    if (satir < 0 || sutun < 0 || yazi.isEmpty())
        return;
    const double g = metinGenislik(yazi, punto);
    // The cell is kept even when it has no width, since its line breaks alone can make its row
    // wrap.
    _hucreler.insert(_anahtar(satir, sutun), Hucre{yazi, punto, sayi(yazi).has_value(), g});
    if (g <= 0)
        return;
    double& enGenis = _enGenis[sutun];
    enGenis = std::max(enGenis, g);
}

void ExcelHelper::SayfaDuzeni::enAz(int sutun, double birim)
{
    if (sutun < 0)
        return;
    // A column not seen before starts at 0, and repeated calls keep the largest width.
    double& g = _enAz[sutun];
    g = std::max(g, birim);
}

double ExcelHelper::SayfaDuzeni::genislik(int sutun) const
{
    const auto metin = _enGenis.constFind(sutun);
    const auto az = _enAz.constFind(sutun);
    if (metin == _enGenis.cend() && az == _enAz.cend())
        return kVarsayilanSutun;
    // The bounds apply to the texts alone: 3 units become 6 and 72 become 60, but a width from
    // enAz can lift the result past 60. A column known only through enAz still gets at least 6.
    const double g = metin == _enGenis.cend() ? kEnDarSutun : std::clamp(*metin, kEnDarSutun, kEnGenisSutun);
    return az == _enAz.cend() ? g : std::max(g, *az);
}

QMap<int, double> ExcelHelper::SayfaDuzeni::genislikler() const
{
    QMap<int, double> l;
    // A column may stand in only one of the two maps, so both are walked; one found in both is set
    // twice to the same value.
    for (auto it = _enGenis.cbegin(); it != _enGenis.cend(); ++it)
        l.insert(it.key(), genislik(it.key()));
    for (auto it = _enAz.cbegin(); it != _enAz.cend(); ++it)
        l.insert(it.key(), genislik(it.key()));
    return l;
}

bool ExcelHelper::SayfaDuzeni::kaydir(int satir, int sutun) const
{
    const auto it = _hucreler.constFind(_anahtar(satir, sutun));
    if (it == _hucreler.cend() || it->sayi)
        return false;
    if (cokSatirli(it->yazi))
        return true;
    // The column is already as wide as its widest text up to the bound, so a single line wraps
    // only when it needs more than 60 units and enAz has not made room for it.
    return it->genislik > genislik(sutun);
}

QMap<int, double> ExcelHelper::SayfaDuzeni::yukseklikler() const
{
    // First the rows that wrap, then every text of those rows: the row is as tall as its tallest cell.
    QMap<int, double> l;
    // The key holds the row in its upper 32 bits and the column in its lower 32. The 0 only marks
    // the row as wrapping; the second loop replaces it.
    for (auto it = _hucreler.cbegin(); it != _hucreler.cend(); ++it) {
        const int satir = int(it.key() >> 32), sutun = int(it.key() & 0xFFFFFFFFu);
        if (kaydir(satir, sutun))
            l.insert(satir, 0);
    }
    if (l.isEmpty())
        return l;
    const ExcelFont& f = ExcelFont::inst();
    for (auto it = _hucreler.cbegin(); it != _hucreler.cend(); ++it) {
        const int satir = int(it.key() >> 32), sutun = int(it.key() & 0xFFFFFFFFu);
        auto r = l.find(satir);
        if (r == l.end())
            continue;
        const Hucre& h = it.value();
        // A text that does not wrap still counts one line, as a larger font there can set the
        // row's height. With lines of 18 pixels, two lines give (2 × 18 + 4) × 0.75 = 30 points.
        const int adet = kaydir(satir, sutun) ? f.satirAdet(h.yazi, h.punto, metinAlani(genislik(sutun))) : 1;
        // Lines stand on whole pixels.
        const double pt = (adet * std::ceil(f.satirYukseklik(h.yazi, h.punto)) + kSatirPayi) * kPunto;
        *r = std::min(kEnYuksekSatir, std::max(*r, pt));
    }
    return l;
}

int ExcelHelper::SayfaDuzeni::genislikPx() const
{
    int son = -1;
    for (auto it = _hucreler.cbegin(); it != _hucreler.cend(); ++it)
        son = std::max(son, int(quint32(it.key())));
    if (!_enAz.isEmpty())
        son = std::max(son, _enAz.lastKey());
    qint64 px = 0;
    // Empty columns in between count at the default width: int(8.43 × 7 + 0.5) + 5 = 64 pixels.
    // The sum is 64-bit and is cut to the int range at the end.
    for (int c = 0; c <= son; ++c)
        px += qint64(genislik(c) * 7 + 0.5) + 5;
    return int(std::min<qint64>(px, std::numeric_limits<int>::max()));
}

void ExcelHelper::SayfaDuzeni::uygula(lxw_worksheet* sayfa, std::optional<int> baslikSatiri) const
{
    const QMap<int, double> l = genislikler();
    for (auto it = l.cbegin(); it != l.cend(); ++it) {
        const lxw_error h = worksheet_set_column(sayfa, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr);
        if (h != LXW_NO_ERROR)
            throw std::runtime_error(lxw_strerror(h));
    }
    const QMap<int, double> y = yukseklikler();
    for (auto it = y.cbegin(); it != y.cend(); ++it) {
        const lxw_error h = worksheet_set_row(sayfa, lxw_row_t(it.key()), it.value(), nullptr);
        if (h != LXW_NO_ERROR)
            throw std::runtime_error(lxw_strerror(h));
    }
    // The A4 paper code of the format.
    worksheet_set_paper(sayfa, 9);
    const int px = genislikPx();
    // The portrait limit is 659 × 0.95, about 626 pixels: nine default columns (576) stay upright,
    // ten (640) turn the page. The landscape limit is 987 × 0.95, about 937, so fifteen (960) are
    // also scaled down.
    if (px > kDikeyA4Px * kSigmaPayi)
        worksheet_set_landscape(sayfa);
    if (px > kYatayA4Px * kSigmaPayi)
        worksheet_fit_to_pages(sayfa, 1, 0);
    if (baslikSatiri && *baslikSatiri >= 0) {
        const lxw_error h = worksheet_repeat_rows(sayfa, lxw_row_t(*baslikSatiri), lxw_row_t(*baslikSatiri));
        if (h != LXW_NO_ERROR)
            throw std::runtime_error(lxw_strerror(h));
    }
}
