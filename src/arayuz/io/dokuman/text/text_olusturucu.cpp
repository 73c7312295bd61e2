#include "arayuz/io/dokuman/text/text_olusturucu.h"

#include "arayuz/io/dokuman/rakam.h"

#include <algorithm>

TextOlusturucu::TextOlusturucu(QList<TabloData> tablolar) : _tablolar(std::move(tablolar)) {}

QByteArray TextOlusturucu::kaydet(bool isCsv)
{
    return _getTextIcerik(isCsv).toUtf8();
}

QString TextOlusturucu::_getAdedBosluk(int adet)
{
    return adet > 0 ? QString(adet, QLatin1Char(' ')) : QString();
}

namespace {
using dokuman::rakamDegeri;

bool yuzdeIsareti(QChar c) { return c == QLatin1Char('%') || c == QChar(0x066A); }

// Wholly a number as the program writes one: a sign, digits of any of its systems with one
// decimal separator, a Latin exponent, one percent sign before the sign, after it ("-%12,5") or
// after the number.
bool sayiMi(QStringView s)
{
    bool yuzde = false;
    if (!s.isEmpty() && yuzdeIsareti(s.front())) {
        s = s.mid(1);
        yuzde = true;
    } else if (!s.isEmpty() && yuzdeIsareti(s.back())) {
        s = s.chopped(1);
        yuzde = true;
    }
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+') || s[i] == QChar(0x2212)))
        ++i;
    if (!yuzde && i > 0 && i < s.size() && yuzdeIsareti(s[i]))
        ++i;
    int basamak = 0;
    bool ayirac = false;
    for (; i < s.size(); ++i) {
        if (rakamDegeri(s[i]) >= 0)
            ++basamak;
        else if (!ayirac && basamak > 0 && (s[i] == QLatin1Char('.') || s[i] == QLatin1Char(',') || s[i] == QChar(0x066B)))
            ayirac = true;
        else
            break;
    }
    if (basamak == 0 || rakamDegeri(s[i - 1]) < 0)
        return false;
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
            ++i;
        const qsizetype us = i;
        while (i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'))
            ++i;
        if (i == us)
            return false;
    }
    return i == s.size();
}

// Wholly a phone number: a leading plus sign and a digit or an opening bracket, then digits,
// blanks, brackets and hyphens only.
bool telefonMu(QStringView s)
{
    if (s.size() < 2 || s.front() != QLatin1Char('+') || (rakamDegeri(s[1]) < 0 && s[1] != QLatin1Char('(')))
        return false;
    bool rakam = false;
    for (QChar c : s.mid(1)) {
        if (rakamDegeri(c) >= 0)
            rakam = true;
        else if (c != QLatin1Char(' ') && c != QLatin1Char('(') && c != QLatin1Char(')') && c != QLatin1Char('-'))
            return false;
    }
    return rakam;
}
}

// A cell a spreadsheet would run as a formula gets a leading apostrophe: one starting with "=",
// "+", "-", "@", a tab or a carriage return, unless it is wholly a number in one of the program's
// digit systems, wholly a phone number or a lone "-". A cell holding the separator, a quote or a
// line break is quoted, its quotes doubled, so that it stays one column when the file is read back.
// Every other cell is written as it is.
QString TextOlusturucu::_csvHucre(const QString& hucreGelen)
{
    QString hucre = hucreGelen;
    if (!hucre.isEmpty()) {
        const QChar ilk = hucre.front();
        bool formul = ilk == QLatin1Char('=') || ilk == QLatin1Char('@') || ilk == QLatin1Char('\t')
                      || ilk == QLatin1Char('\r');
        if (ilk == QLatin1Char('+'))
            formul = !sayiMi(hucre) && !telefonMu(hucre);
        else if (ilk == QLatin1Char('-') && hucre.size() > 1)
            formul = !sayiMi(hucre);
        if (formul)
            hucre.prepend(QLatin1Char('\''));
    }
    if (!hucre.contains(QLatin1Char(';')) && !hucre.contains(QLatin1Char('"')) && !hucre.contains(QLatin1Char('\n'))
        && !hucre.contains(QLatin1Char('\r')))
        return hucre;
    QString q = hucre;
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

void TextOlusturucu::_hucreGenislikHesapla()
{
    hucreGenislik.clear();
    for (const auto& t : _tablolar) {
        for (const auto& satir : t.satirlar) {
            for (int j = 0; j < satir.size(); ++j) {
                const int uzunluk = int(satir[j].size());
                auto it = hucreGenislik.find(j);
                if (it == hucreGenislik.end())
                    hucreGenislik.insert(j, uzunluk);
                else if (*it < uzunluk)
                    *it = uzunluk;
            }
        }
    }
}

QString TextOlusturucu::_getTextIcerik(bool isCsv)
{
    if (!isCsv)
        _hucreGenislikHesapla();
    QString icerik;
    for (const auto& t : _tablolar) {
        for (int i = 0; i < t.basliklar.size(); ++i) {
            const auto& deger = t.basliklar[i].second;
            if (!deger)
                continue;
            icerik += isCsv ? _csvHucre(*deger) : *deger;
            icerik += QLatin1Char(' ');
            if (isCsv && i != t.basliklar.size() - 1)
                icerik += QLatin1Char(';');
        }
        icerik += QLatin1Char('\n');
        for (const auto& satir : t.satirlar) {
            for (int j = 0; j < satir.size(); ++j) {
                if (isCsv) {
                    icerik += _csvHucre(satir[j]);
                    if (j != satir.size() - 1)
                        icerik += QLatin1Char(';');
                } else {
                    icerik += satir[j];
                    // Padding and the separating blank in place, without a text per cell.
                    const int bosluk = std::max(0, hucreGenislik.value(j) - int(satir[j].size()));
                    icerik.resize(icerik.size() + bosluk + 1, QLatin1Char(' '));
                }
            }
            icerik += QLatin1Char('\n');
        }
        icerik += QLatin1String("\n\n\n");
    }
    return icerik;
}
