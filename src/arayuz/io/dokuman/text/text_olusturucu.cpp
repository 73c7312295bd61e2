#include "arayuz/io/dokuman/text/text_olusturucu.h"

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

// A cell a spreadsheet would run as a formula gets a leading apostrophe: one starting with "=",
// "+", "@", a tab or a carriage return, or with "-" unless it is a number or a lone "-". A cell
// holding the separator, a quote or a line break is quoted, its quotes doubled, so that it stays
// one column when the file is read back. Every other cell is written as it is.
QString TextOlusturucu::_csvHucre(const QString& hucreGelen)
{
    QString hucre = hucreGelen;
    if (!hucre.isEmpty()) {
        const QChar ilk = hucre.front();
        bool formul = ilk == QLatin1Char('=') || ilk == QLatin1Char('+') || ilk == QLatin1Char('@')
                      || ilk == QLatin1Char('\t') || ilk == QLatin1Char('\r');
        if (ilk == QLatin1Char('-') && hucre.size() > 1) {
            bool sayi = false;
            hucre.toDouble(&sayi);
            formul = !sayi;
        }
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
