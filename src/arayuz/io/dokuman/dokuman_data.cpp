/*
 * Builds the settings of one document run. The constructor taking the catalogue only reads its
 * page word and passes everything on to the other, which fills the fields, so no reference to the
 * catalogue is kept.
 */
#include "arayuz/io/dokuman/dokuman_data.h"

#include "arayuz/ayar/dil/dil_genel.h"

DokumanData::DokumanData(const DilGenel& dilGenel, int fontSizeType_, int dokumanYonType_, std::optional<QByteArray> fontData_,
                         bool isRtl_, int marginType_, DokumanTema dokumanTema_, Secenekler s)
    : DokumanData(dilGenel.sayfa(), fontSizeType_, dokumanYonType_, std::move(fontData_), isRtl_, marginType_, dokumanTema_, std::move(s))
{
}

DokumanData::DokumanData(QString sayfaYazi_, int fontSizeType_, int dokumanYonType_, std::optional<QByteArray> fontData_,
                         bool isRtl_, int marginType_, DokumanTema dokumanTema_, Secenekler s)
    : fontData(std::move(fontData_)), sayfaYazi(std::move(sayfaYazi_)), isRtl(isRtl_), dokumanTema(dokumanTema_),
      dokumanYonType(dokumanYonType_), marginType(marginType_), fontSizeType(fontSizeType_),
      headerSol(std::move(s.headerSol)), headerSag(std::move(s.headerSag))
{
    // Only the headers were moved out of `s`, so its tables are still intact here. Without tables
    // the field stays unset, which differs from an empty list.
    if (s.tablolar)
        tablolar = TabloData::getKopya(*s.tablolar);
}
