#pragma once

#include <QColor>

// The colour, darkened as little as needed for white on it to keep the contrast of large text
// (3:1): a relative luminance of 0.3 at most.
QColor beyazOkunanZemin(QColor renk);
