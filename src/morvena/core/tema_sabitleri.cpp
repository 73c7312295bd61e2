/*
 * Builds each document theme on its first request and returns that same object afterwards, while
 * the two text colours are chosen afresh from the current brightness.
 */
#include "morvena/core/tema_sabitleri.h"

#include "arayuz/ayar/genel_ayar.h"

const DokumanTema& TemaSabitleri::acikTema()
{
    static const DokumanTema tema = DokumanTema::acik();
    return tema;
}

const DokumanTema& TemaSabitleri::koyuTema()
{
    static const DokumanTema tema = DokumanTema::koyu();
    return tema;
}

QColor TemaSabitleri::cNormal()
{
    // The top byte is alpha: 0xDD000000 is black at 221 of 255.
    return QColor::fromRgba(GenelAyar::inst().brightness() == Brightness::dark ? 0xFFFFFFFF : 0xDD000000);
}

QColor TemaSabitleri::cNotr()
{
    return QColor::fromRgba(GenelAyar::inst().brightness() == Brightness::dark ? 0x8AFFFFFF : 0xFF9E9E9E);
}
