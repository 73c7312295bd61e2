#pragma once

#include "arayuz/widget/rapor/tablo/tablo_data.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// Writes report tables as one aligned plain-text file or one ";"-separated CSV file, UTF-8 without
// a byte-order mark. Tables keep their stored column order in both forms.
class TextOlusturucu {
public:
    explicit TextOlusturucu(QList<TabloData> tablolar);

    QByteArray kaydet(bool isCsv = false);

    // Widths count UTF-16 code units, the longest text at each column over every row of every table.
    QMap<int, int> hucreGenislik;

private:
    QString _getTextIcerik(bool isCsv);
    static QString _getAdedBosluk(int adet);
    static QString _csvHucre(const QString& hucre);
    void _hucreGenislikHesapla();

    QList<TabloData> _tablolar;
};
