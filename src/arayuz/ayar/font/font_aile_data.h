#pragma once

#include <QString>
#include <QStringList>

// One downloadable family of the font catalogue; never changes once built.
struct FontAileData {
    FontAileData(QString ad, QStringList subsetler, QString yol)
        : ad(std::move(ad)), subsetler(std::move(subsetler)), yol(std::move(yol))
    {
    }

    // The name as the web-font service spells it ("Noto Sans JP").
    const QString ad;
    // The subset keys the family covers, in alphabetical order.
    const QStringList subsetler;
    // The path on the font server: "/s/<folder>/v<version>/<file>.<ttf|otf>", or only "/s/<folder>/"
    // while the catalogue does not know the file.
    const QString yol;

    // The font file's full address on the font server; empty while the file is not known.
    QString url() const;
    bool isIndirilebilir() const { return !url().isEmpty(); }

    // The folder of a family on the font server: the name in lower case, only a-z and 0-9 kept.
    static QString klasorAdi(const QString& ad);
};
