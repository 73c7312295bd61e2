#pragma once

#include "arayuz/io/dokuman/dokuman_tema.h"
#include "arayuz/widget/rapor/tablo/tablo_data.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class DilGenel;

// Everything a page or sheet writer needs for one run of file generation. Copies are cheap:
// the tables, images and font bytes are implicitly shared and safe to hand to a worker thread.
class DokumanData {
public:
    struct Secenekler {
        std::optional<QList<TabloData>> tablolar;
        std::optional<QString> headerSol;
        std::optional<QString> headerSag;
    };

    // `sayfaYazi` is the general catalogue's word for page (`sayfa`), which names untitled sheets.
    // Given tables are stored as TabloData::getKopya, so writers never change the report's own.
    DokumanData(const DilGenel& dilGenel, int fontSizeType, int dokumanYonType, std::optional<QByteArray> fontData,
                bool isRtl, int marginType, DokumanTema dokumanTema, Secenekler secenekler = {});
    DokumanData(QString sayfaYazi, int fontSizeType, int dokumanYonType, std::optional<QByteArray> fontData, bool isRtl,
                int marginType, DokumanTema dokumanTema, Secenekler secenekler = {});

    std::optional<QList<TabloData>> tablolar;
    std::optional<QList<QByteArray>> grafikResimleri;
    std::optional<QByteArray> fontData;
    QString sayfaYazi;
    bool isRtl;
    DokumanTema dokumanTema;
    // 0 portrait, any other value landscape.
    int dokumanYonType;
    // 0 narrow, 1 normal, 2 wide.
    int marginType;
    // 0 normal, 1 small, 2 large, 3 very small, 4 very large.
    int fontSizeType;
    std::optional<QString> headerSol;
    std::optional<QString> headerSag;

    // The same settings with the same table and image lists, for replacing them per output file.
    DokumanData getKopya() const { return *this; }
};
