#pragma once

#include "arayuz/io/dokuman/dokuman_tema.h"

// The two document colour themes of the report writers: a report takes the light one when its
// theme setting is non-zero and the dark one otherwise.
class TemaSabitleri {
public:
    static const DokumanTema& acikTema();
    static const DokumanTema& koyuTema();
};
