/*
 * Reads typed numbers, expressions and intervals, compares an answer with its key, and computes
 * the statistics of number lists. isDogru first compares the bare texts, then has
 * MatematikIfadesi::ayristir take both apart: an interval goes to AralikData, anything without an
 * infinity sign to getSayi. getSayi tries the plain number reader, then the small evaluator for
 * the four operations, and leaves only the rest to muParser. The statistics methods stand apart
 * from this; the median and quartile ones sort the caller's list.
 */
#include "arayuz/io/helper/matematik_helper.h"

#include "arayuz/io/helper/log_helper.h"


#include <muParser.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <functional>
#include <string>

namespace {
const QString matematikSonsuzIsareti = QStringLiteral("∞");
const QString eksiSonsuzMetni = QStringLiteral("-∞");

std::optional<double> ondalikOku(const QString& metin)
{
    const QString t = metin.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

// A plain decimal number ("12", "-3.5", "+007"), read without the expression parser; nothing
// for any other text. The value is the one the parser gives the same text.
std::optional<double> duzSayi(const QString& metin)
{
    // The sign is taken off by hand because from_chars accepts no leading "+". A point must stand
    // between digits here, so ".5" and "5." give nothing and are read by BasitIfade instead.
    const QString t = metin.trimmed();
    std::string s;
    s.reserve(size_t(t.size()));
    qsizetype i = 0;
    bool eksi = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        eksi = t[i] == '-';
        ++i;
    }
    const qsizetype bas = i;
    bool nokta = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= '0' && c <= '9') {
            s += char(c.unicode());
        } else if (c == '.' && !nokta && i > bas && i + 1 < t.size()) {
            nokta = true;
            s += '.';
        } else {
            return std::nullopt;
        }
    }
    if (s.empty())
        return std::nullopt;
    double d = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    // A number too large for a double is refused as well.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        return std::nullopt;
    return eksi ? -d : d;
}

// The four operations, parentheses and signs over decimal numbers ("3/4", "-(2+1)*2"), worked out
// as the expression parser works them out: the same operations in the same order. Texts holding
// anything else go to the parser.
class BasitIfade {
public:
    // Whether the text is made of numbers, + - * /, parentheses and blanks only.
    static bool isBasit(const QString& t)
    {
        for (QChar c : t) {
            const char16_t u = c.unicode();
            if (!((u >= '0' && u <= '9') || u == '.' || u == '+' || u == '-' || u == '*' || u == '/' || u == '('
                  || u == ')' || (u > 0 && u <= 0x20)))
                return false;
        }
        return true;
    }
    // The value, or nothing when the text is no expression (the parser would refuse it too); a
    // nesting deeper than the evaluator's own limit is left to the parser.
    static std::optional<std::optional<double>> degerlendir(const QString& t)
    {
        // The outer optional says whether this evaluator could decide, the inner one whether there
        // is a value. _derin is tested before _hata because too deep a nesting sets both, and only
        // _derin may pass the text on to the parser. The position must have reached the end: "1 2"
        // stops at the 2 and gives no value.
        BasitIfade b(t);
        const double d = b.toplam();
        b.bosluk();
        if (b._derin)
            return std::nullopt;
        if (b._hata || b._i != b._t.size())
            return std::optional<double>();
        return std::optional<double>(d);
    }

private:
    explicit BasitIfade(const QString& t) : _t(t) {}

    // Skips the same blanks that isBasit lets through, the codes 1 to 0x20.
    void bosluk()
    {
        while (_i < _t.size() && _t[_i].unicode() > 0 && _t[_i].unicode() <= 0x20)
            ++_i;
    }
    bool al(char c)
    {
        bosluk();
        if (_i < _t.size() && _t[_i] == QLatin1Char(c)) {
            ++_i;
            return true;
        }
        return false;
    }
    // toplam, carpim, tekil and birincil call one another from the weakest binding to the
    // strongest, and the loops work from left to right. For "2*(3+1)", carpim reads 2, birincil
    // enters the parenthesis and toplam gives 4, so the result is 8; "8/4/2" gives 1. Once _hata
    // is set the loops stop, and the returned value no longer counts.
    double toplam()
    {
        double d = carpim();
        while (!_hata) {
            if (al('+'))
                d = d + carpim();
            else if (al('-'))
                d = d - carpim();
            else
                break;
        }
        return d;
    }
    double carpim()
    {
        double d = tekil();
        while (!_hata) {
            if (al('*'))
                d = d * tekil();
            else if (al('/'))
                d = d / tekil();
            else
                break;
        }
        return d;
    }
    // One sign at most before a number or a parenthesis, as the parser allows ("2*-3", not "--2").
    double tekil()
    {
        // The sign belongs to the next number or parenthesis alone. In "--2" the second minus
        // reaches sayi, which finds no digit and sets _hata.
        if (al('-'))
            return -birincil();
        if (al('+'))
            return birincil();
        return birincil();
    }
    double birincil()
    {
        if (!al('('))
            return sayi();
        // Limits the recursion: 200 open parentheses are evaluated, the next one gives up. _hata
        // is set too, so that the loops of the callers end.
        if (++_derinlik > 200) {
            _derin = _hata = true;
            return 0;
        }
        const double d = toplam();
        if (!al(')'))
            _hata = true;
        --_derinlik;
        return d;
    }
    double sayi()
    {
        // Takes digits and at most one point, no exponent. "1.2.3" is read as 1.2 and the rest
        // ".3" makes degerlendir refuse the text. A value beyond the range of a double sets _hata.
        bosluk();
        std::string s;
        bool rakam = false;
        bool nokta = false;
        for (; _i < _t.size(); ++_i) {
            const char16_t u = _t[_i].unicode();
            if (u >= '0' && u <= '9') {
                rakam = true;
            } else if (u == '.' && !nokta) {
                nokta = true;
            } else {
                break;
            }
            s += char(u);
        }
        double d = 0;
        if (!rakam || std::from_chars(s.data(), s.data() + s.size(), d).ec != std::errc())
            _hata = true;
        return d;
    }

    // A reference, so the text must outlive the object; degerlendir uses the object only within
    // its own call.
    const QString& _t;
    qsizetype _i = 0;
    int _derinlik = 0;
    bool _hata = false;
    bool _derin = false;
};

// Whether every name in the text is a function or constant of the parser; a text naming
// anything else ("abc", "x") is no expression. Letters right after a digit or a point may be
// part of a number ("1e3") and are left to the parser.
bool adlarTanimli(const QString& t, const mu::Parser& p)
{
    const auto& fonksiyonlar = p.GetFunDef();
    const auto& sabitler = p.GetConst();
    for (qsizetype i = 0; i < t.size();) {
        const QChar c = t[i];
        const bool harf = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!harf) {
            ++i;
            continue;
        }
        // In "1e3" the letter follows a digit, so "e3" is skipped whole and the parser decides;
        // "sin(1)" passes because "sin" is a parser function, while "x" ends the check with false.
        const bool sayiIcinde = i > 0 && ((t[i - 1] >= '0' && t[i - 1] <= '9') || t[i - 1] == '.');
        qsizetype j = i;
        std::string ad;
        while (j < t.size() && ((t[j] >= 'a' && t[j] <= 'z') || (t[j] >= 'A' && t[j] <= 'Z') || t[j] == '_'
                                || (t[j] >= '0' && t[j] <= '9'))) {
            ad += char(t[j].unicode());
            ++j;
        }
        if (!sayiIcinde && !fonksiyonlar.count(ad) && !sabitler.count(ad))
            return false;
        i = j;
    }
    return true;
}

// The text without its ASCII blanks (space, tab, line breaks, vertical tab, form feed).
QString bosluksuz(const QString& metin)
{
    QString s;
    s.reserve(metin.size());
    for (QChar c : metin)
        if (c != ' ' && (c < '\t' || c > '\r'))
            s += c;
    return s;
}

void azalanSirala(std::vector<double>& liste)
{
    std::sort(liste.begin(), liste.end(), std::greater<double>());
}

// The list must already be sorted, in either direction: 9, 5, 3, 1 gives (5 + 3) / 2 = 4. An empty
// list gives 0.
double siraliMedyan(const std::vector<double>& liste)
{
    const size_t n = liste.size();
    if (n == 0)
        return 0;
    if (n % 2 == 1)
        return liste[(n - 1) / 2];
    return (liste[n / 2 - 1] + liste[n / 2]) / 2;
}
}

// --- AralikData ---

std::optional<AralikData> AralikData::getAralik(const QString& metin)
{
    try {
        const QString t = metin.trimmed();
        // Five characters is the shortest interval, as in "[1,5]".
        if (t.size() < 5 || !t.contains(',') || !(t.startsWith('(') || t.startsWith('['))
            || !(t.endsWith(')') || t.endsWith(']')))
            return std::nullopt;
        AralikData a;
        a.altAcik = t.startsWith('(');
        a.ustAcik = t.endsWith(')');
        const QStringList p = t.mid(1, t.size() - 2).split(',');
        QString altMetin;
        QString ustMetin;
        // The comma separates the ends and is the decimal sign too, so the number of pieces
        // decides. "[1,5,2,5]" gives 1.5 to 2.5. With three pieces the last always belongs to the
        // upper end: "[1,2,5]" is 1 to 2.5. A lower end with decimals therefore needs four pieces,
        // "[0,5,2,0]", or a point, "[0.5,2]".
        switch (p.size()) {
        case 2: altMetin = p[0]; ustMetin = p[1]; break;
        case 3: altMetin = p[0]; ustMetin = p[1] + '.' + p[2]; break;
        case 4: altMetin = p[0] + '.' + p[1]; ustMetin = p[2] + '.' + p[3]; break;
        default: return std::nullopt;
        }
        // The sign before "∞" is not looked at; its place as lower or upper end decides. alt stays
        // 0, which lets isEsit compare two unbounded ends as equal. Ends are plain numbers:
        // "[1/2,3]" is no interval.
        if (altMetin.contains(matematikSonsuzIsareti)) {
            a.altSonsuz = true;
        } else {
            const auto d = ondalikOku(altMetin);
            if (!d)
                return std::nullopt;
            a.alt = *d;
        }
        if (ustMetin.contains(matematikSonsuzIsareti)) {
            a.ustSonsuz = true;
            return a;
        }
        const auto d = ondalikOku(ustMetin);
        if (!d)
            return std::nullopt;
        a.ust = *d;
        return a;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("AralikData->getAralik text:") + metin);
        return std::nullopt;
    }
}

bool AralikData::isAralikta(double x) const
{
    // For "(0,5]" 0 is outside and 5 inside. x must not be NaN: its comparisons are false, so it
    // would count as inside; getSayi never returns one. An interval with its ends reversed, such
    // as "[5,1]", holds no value.
    if (!altSonsuz && (x < alt || (x == alt && altAcik)))
        return false;
    if (ustSonsuz)
        return true;
    return !(x > ust || (x == ust && ustAcik));
}

bool AralikData::isEsit(const AralikData& d) const
{
    // Exact comparison without tolerance, the brackets included: "(-∞,5]" and "[-∞,5]" differ.
    return alt == d.alt && ust == d.ust && altAcik == d.altAcik && ustAcik == d.ustAcik
        && altSonsuz == d.altSonsuz && ustSonsuz == d.ustSonsuz;
}

// --- MatematikIfadesi ---

MatematikIfadesi MatematikIfadesi::ayristir(const QString& metin)
{
    MatematikIfadesi m;
    try {
        // The interval comes first, because "(0,∞)" also contains the infinity sign and "(1,5)"
        // would otherwise be read as 1.5 in parentheses.
        if (auto a = AralikData::getAralik(metin)) {
            m.aralik = a;
            return m;
        }
        const QString t = metin.trimmed();
        // Tested before "∞", which "-∞" contains.
        if (t.contains(eksiSonsuzMetni))
            m.eksiSonsuz = true;
        else if (t.contains(matematikSonsuzIsareti))
            m.artiSonsuz = true;
        else
            m.sayi = getSayi(t);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("MatematikIfadesi->ayristir text:") + metin);
    }
    return m;
}

std::optional<double> MatematikIfadesi::getSayi(const QString& metin)
{
    QString t = metin;
    // Every comma is a decimal point here, so it cannot separate the arguments of a function.
    t.replace(',', '.');
    if (const auto d = duzSayi(t))
        return *d;
    // Falls through to the parser only when the nesting was too deep. "0/0" is NaN and gives
    // nothing, while "1/0" gives infinity as its value.
    if (BasitIfade::isBasit(t))
        if (const auto d = BasitIfade::degerlendir(t))
            return *d && !std::isnan(**d) ? *d : std::nullopt;
    // Only ASCII can make an expression; anything else is an ordinary typed text, not a number.
    for (QChar c : t)
        if (c.unicode() > 0x7e)
            return std::nullopt;
    try {
        // One parser per thread, given a new expression each time; no variables are defined, so
        // a name in the text fails.
        thread_local mu::Parser p;
        if (!adlarTanimli(t, p))
            return std::nullopt;
        p.SetExpr(t.toStdString());
        const double d = p.Eval();
        if (std::isnan(d))
            return std::nullopt;
        return d;
    } catch (const mu::Parser::exception_type&) {
        // A text that is no expression is a normal answer: nothing to log.
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("MatematikIfadesi->getSayi text:") + metin);
    }
    return std::nullopt;
}

bool MatematikIfadesi::isSayilarEsit(std::optional<double> a, std::optional<double> b)
{
    if (!a || !b)
        return false;
    if ((*a < 0 && *b > 0) || (*a > 0 && *b < 0))
        return false;
    // 1/3 and 0.33333 are about 0.0000033 apart and match; 0.3333 is about 0.000033 away and does
    // not. Two infinities never match, as their difference is NaN.
    return std::fabs(*a - *b) < 0.00001;
}

// --- MatematikHelper ---

double MatematikHelper::aritmetikOrtalama(const std::vector<double>& liste)
{
    if (liste.empty())
        return 0;
    double toplam = 0;
    for (double d : liste)
        toplam += d;
    return toplam / double(liste.size());
}

double MatematikHelper::ortalama(double toplam, int64_t adet)
{
    return adet == 0 ? 0 : toplam / double(adet);
}

double MatematikHelper::standartSapma(const std::vector<double>& liste)
{
    if (liste.size() < 2)
        return 0;
    // For 2, 4, 4, 6 the mean is 4, the squares add up to 8, and the root of 8 / 3 is about 1.63.
    const double m = aritmetikOrtalama(liste);
    double kare = 0;
    for (double d : liste)
        kare += (d - m) * (d - m);
    return std::sqrt(kare / double(liste.size() - 1));
}

double MatematikHelper::getMedyan(std::vector<double>& liste)
{
    azalanSirala(liste);
    return siraliMedyan(liste);
}

std::vector<double> MatematikHelper::getCeyrekler(std::vector<double>& liste)
{
    if (liste.empty())
        return {0, 0};
    azalanSirala(liste);
    const double m = siraliMedyan(liste);
    std::vector<double> alt;
    std::vector<double> ust;
    // Copying in order keeps both halves sorted, as siraliMedyan needs. For 7, 5, 3, 1 the median
    // is 4, the halves are 3, 1 and 7, 5, and the result is 2 and 6. Values equal to the median
    // join neither half, so a list of equal values gives 0 and 0.
    for (double d : liste) {
        if (d < m)
            alt.push_back(d);
        else if (d > m)
            ust.push_back(d);
    }
    return {siraliMedyan(alt), siraliMedyan(ust)};
}

std::vector<double> MatematikHelper::getMod(const std::vector<double>& liste)
{
    // A vector of pairs keeps the order of first occurrence, at the cost of a search for each
    // value. 3, 1, 3, 1, 2 gives 3 and 1; if no value repeats, the whole list comes back.
    std::vector<std::pair<double, int>> sayac;
    for (double d : liste) {
        auto it = std::find_if(sayac.begin(), sayac.end(), [d](const auto& s) { return s.first == d; });
        if (it == sayac.end())
            sayac.emplace_back(d, 1);
        else
            ++it->second;
    }
    int enCok = 0;
    for (const auto& s : sayac)
        enCok = std::max(enCok, s.second);
    std::vector<double> sonuc;
    for (const auto& s : sayac)
        if (s.second == enCok)
            sonuc.push_back(s.first);
    return sonuc;
}

double MatematikHelper::getMinItem(const std::vector<double>& liste)
{
    if (liste.empty())
        return 0;
    double m = liste.front();
    for (double d : liste)
        if (d <= m)
            m = d;
    return m;
}

double MatematikHelper::getMaxItem(const std::vector<double>& liste)
{
    double m = 0;
    for (double d : liste)
        if (d >= m)
            m = d;
    return m;
}

double MatematikHelper::yuzde(double parca, double butun)
{
    return butun == 0 ? 0 : 100 * parca / butun;
}

double MatematikHelper::yuvarla(std::optional<double> sayi, int basamakAded)
{
    if (!sayi || std::isnan(*sayi))
        return 0;
    if (std::isinf(*sayi))
        return *sayi;
    const double f = std::pow(10.0, basamakAded);
    // With two places 0.125 becomes 12.5, then 13, then 0.13; -0.125 gives -0.13.
    return std::round(*sayi * f) / f;
}

std::optional<double> MatematikHelper::toDouble(const QString& metin)
{
    QString t = metin;
    t.replace(',', '.');
    // Reads numbers only: "1/4", which getSayi works out, gives nothing here.
    return ondalikOku(t);
}

std::optional<int64_t> MatematikHelper::getMetinIcindekiSayi(const QString& metin)
{
    // Signs and separators are dropped, so "-1,5" gives 15.
    QString rakamlar;
    for (QChar c : metin)
        if (c >= '0' && c <= '9')
            rakamlar += c;
    if (rakamlar.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = rakamlar.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QString MatematikHelper::basinaSifirKoyarakBasamagaTamamla(int64_t sayi)
{
    return QString::number(sayi).rightJustified(2, '0');
}

bool MatematikHelper::isDogru(const QString& anahtar, const QString& cevap, bool isAralik)
{
    try {
        // The same text once blanks are removed needs no reading.
        if (bosluksuz(anahtar) == bosluksuz(cevap))
            return true;
        const MatematikIfadesi a = MatematikIfadesi::ayristir(anahtar);
        const MatematikIfadesi c = MatematikIfadesi::ayristir(cevap);
        // isAralik plays no part when the key is no interval.
        if (!a.aralik)
            return MatematikIfadesi::isSayilarEsit(a.sayi, c.sayi);
        if (isAralik)
            return c.aralik && a.aralik->isEsit(*c.aralik);
        // For the key "[1,5]" the answers "3" and "9/2" are inside; an answer that is itself an
        // interval has no number and fails.
        return c.sayi && a.aralik->isAralikta(*c.sayi);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()),
                               QStringLiteral("AralikData->getAralik \n cevap:") + cevap + QStringLiteral(" \n anahtar:")
                                   + anahtar + QStringLiteral(" \n isAralik:")
                                   + (isAralik ? QStringLiteral("true") : QStringLiteral("false")));
        return false;
    }
}
