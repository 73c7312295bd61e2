#pragma once

#include "arayuz/io/dokuman/dokuman_tema.h"

#include <QColor>

// The two document colour themes of the report writers: a report takes the light one when its
// theme setting is non-zero and the dark one otherwise.
class TemaSabitleri {
public:
    static const DokumanTema& acikTema();
    static const DokumanTema& koyuTema();
    // Text colours that follow the interface's brightness, read at every call: the normal text,
    // and the neutral one (blank counts).
    static QColor cNormal();
    static QColor cNotr();
};
