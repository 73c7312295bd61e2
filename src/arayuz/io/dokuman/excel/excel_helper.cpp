#include "arayuz/io/dokuman/excel/excel_helper.h"

#include "arayuz/io/dokuman/rakam.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <stdexcept>

namespace {
constexpr int kEnFazlaAdUzunluk = 31;
constexpr int kEnFazlaAnlamliBasamak = 15;

bool rakam(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Cuts to at most `n` code points, never inside a surrogate pair.
QString kes(const QString& s, int n)
{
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
    bool basladi = false;
    for (int k = tamBas; k < n; ++k) {
        if (!rakam(yazi[k]))
            continue;
        if (yazi[k] != QLatin1Char('0'))
            basladi = true;
        if (basladi)
            ++anlamli;
    }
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
// East Asian wide and full-width characters, and pictographs, take two character widths.
bool genisKarakter(char32_t u)
{
    return (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3)
        || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60)
        || (u >= 0xFFE0 && u <= 0xFFE6) || (u >= 0x1F300 && u <= 0x1F64F) || (u >= 0x1F900 && u <= 0x1F9FF)
        || (u >= 0x20000 && u <= 0x3FFFD);
}
}

double ExcelHelper::metinGenislik(const QString& yazi, double punto)
{
    double enUzun = 0, satir = 0;
    for (char32_t u : yazi.toUcs4()) {
        if (u == U'\n') {
            enUzun = std::max(enUzun, satir);
            satir = 0;
            continue;
        }
        switch (QChar::category(u)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_Enclosing:
        case QChar::Other_Format:
        case QChar::Other_Control: continue;
        default: satir += genisKarakter(u) ? 2 : 1;
        }
    }
    enUzun = std::max(enUzun, satir);
    return enUzun == 0 ? 0 : enUzun * punto / 11.0 + 2;
}

void ExcelHelper::SutunGenislikleri::ekle(int sutun, const QString& yazi, double punto)
{
    const double g = metinGenislik(yazi, punto);
    if (sutun < 0 || g <= 0)
        return;
    double& enGenis = _enGenis[sutun];
    enGenis = std::max(enGenis, g);
}

QMap<int, double> ExcelHelper::SutunGenislikleri::genislikler() const
{
    QMap<int, double> l;
    for (auto it = _enGenis.cbegin(); it != _enGenis.cend(); ++it)
        l.insert(it.key(), std::clamp(it.value(), kEnDarSutun, kEnGenisSutun));
    return l;
}

void ExcelHelper::SutunGenislikleri::uygula(lxw_worksheet* sayfa) const
{
    const QMap<int, double> l = genislikler();
    for (auto it = l.cbegin(); it != l.cend(); ++it) {
        const lxw_error h = worksheet_set_column(sayfa, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr);
        if (h != LXW_NO_ERROR)
            throw std::runtime_error(lxw_strerror(h));
    }
}
