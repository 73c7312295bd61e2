#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The names a font file gives its faces, rewritten in memory so that the faces are registered
// under a family no font of the machine has.
namespace font_adi {

// The bytes of a TrueType or OpenType file, or of a collection of them, with `onek` put before
// every family, full and unique name of every face ("Noto Sans Arabic" becomes
// "<onek>Noto Sans Arabic"), and before the PostScript name without its blanks; the outlines and
// every other table are left as they are. None when the bytes are no such file.
std::optional<QByteArray> onekle(const QByteArray& bayt, const QString& onek);

}
