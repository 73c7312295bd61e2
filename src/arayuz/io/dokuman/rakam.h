#pragma once

#include <QChar>

namespace dokuman {
// The digit's value in one of the program's digit systems (Latin, Arabic-Indic, Persian, Tamil),
// else -1.
inline int rakamDegeri(QChar c)
{
    const char16_t u = c.unicode();
    for (char16_t sifir : {u'0', u'\u0660', u'\u06F0', u'\u0BE6'})
        if (u >= sifir && u <= sifir + 9)
            return int(u - sifir);
    return -1;
}
}
