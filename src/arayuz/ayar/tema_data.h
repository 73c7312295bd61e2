#pragma once

#include <QColor>

// The colours of one theme. The second is the fill of filled input fields and similar panels.
struct TemaData {
    QColor renk;
    QColor dolguRenk;

    static TemaData acik() { return {QColor(Qt::white), QColor::fromRgba(0xFFF6F6F6)}; }
    // Black at 12 percent opacity.
    static TemaData koyu() { return {QColor(Qt::white), QColor::fromRgba(0x1F000000)}; }
};
