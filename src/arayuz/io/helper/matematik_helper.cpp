#include "arayuz/io/helper/matematik_helper.h"

#include "arayuz/io/helper/log_helper.h"

#include <QRegularExpression>

#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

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

void azalanSirala(std::vector<double>& liste)
{
    std::sort(liste.begin(), liste.end(), std::greater<double>());
}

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
        if (t.size() < 5 || !t.contains(',') || !(t.startsWith('(') || t.startsWith('['))
            || !(t.endsWith(')') || t.endsWith(']')))
            return std::nullopt;
        AralikData a;
        a.altAcik = t.startsWith('(');
        a.ustAcik = t.endsWith(')');
        const QStringList p = t.mid(1, t.size() - 2).split(',');
        QString altMetin;
        QString ustMetin;
        switch (p.size()) {
        case 2: altMetin = p[0]; ustMetin = p[1]; break;
        case 3: altMetin = p[0]; ustMetin = p[1] + '.' + p[2]; break;
        case 4: altMetin = p[0] + '.' + p[1]; ustMetin = p[2] + '.' + p[3]; break;
        default: return std::nullopt;
        }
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
    if (!altSonsuz && (x < alt || (x == alt && altAcik)))
        return false;
    if (ustSonsuz)
        return true;
    return !(x > ust || (x == ust && ustAcik));
}

bool AralikData::isEsit(const AralikData& d) const
{
    return alt == d.alt && ust == d.ust && altAcik == d.altAcik && ustAcik == d.ustAcik
        && altSonsuz == d.altSonsuz && ustSonsuz == d.ustSonsuz;
}

// --- MatematikIfadesi ---

MatematikIfadesi MatematikIfadesi::ayristir(const QString& metin)
{
    MatematikIfadesi m;
    try {
        if (auto a = AralikData::getAralik(metin)) {
            m.aralik = a;
            return m;
        }
        const QString t = metin.trimmed();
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
    t.replace(',', '.');
    try {
        // A parser of its own per call: no variables are defined, so a name in the text fails.
        mu::Parser p;
        p.SetExpr(t.toStdString());
        const double d = p.Eval();
        if (std::isnan(d))
            throw std::runtime_error("not a number");
        return d;
    } catch (const mu::Parser::exception_type& e) {
        LogHelper::inst().ekle(QString::fromStdString(e.GetMsg()), QStringLiteral("MatematikIfadesi->getSayi text:") + metin);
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
    return std::round(*sayi * f) / f;
}

std::optional<double> MatematikHelper::toDouble(const QString& metin)
{
    QString t = metin;
    t.replace(',', '.');
    return ondalikOku(t);
}

std::optional<int64_t> MatematikHelper::getMetinIcindekiSayi(const QString& metin)
{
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
        const MatematikIfadesi a = MatematikIfadesi::ayristir(anahtar);
        const MatematikIfadesi c = MatematikIfadesi::ayristir(cevap);
        QString aBosluksuz = anahtar;
        QString cBosluksuz = cevap;
        aBosluksuz.remove(QRegularExpression(QStringLiteral("\\s")));
        cBosluksuz.remove(QRegularExpression(QStringLiteral("\\s")));
        if (aBosluksuz == cBosluksuz)
            return true;
        if (!a.aralik)
            return MatematikIfadesi::isSayilarEsit(a.sayi, c.sayi);
        if (isAralik)
            return c.aralik && a.aralik->isEsit(*c.aralik);
        return c.sayi && a.aralik->isAralikta(*c.sayi);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()),
                               QStringLiteral("AralikData->getAralik \n cevap:") + cevap + QStringLiteral(" \n anahtar:")
                                   + anahtar + QStringLiteral(" \n isAralik:")
                                   + (isAralik ? QStringLiteral("true") : QStringLiteral("false")));
        return false;
    }
}
