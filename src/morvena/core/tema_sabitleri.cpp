#include "morvena/core/tema_sabitleri.h"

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
