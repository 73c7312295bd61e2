#pragma once

#include "arayuz/motor/platform_kanal.h"

#include <QString>

// What the user meets when a platform channel refuses: the plugin's own text is for the log (it
// names a method or a path, in the developer's words); the user is told that the operation could
// not be done.
class PlatformKanalHelper {
public:
    static void hataBildir(const KanalCevap& cevap, const QString& konum);
    // The same for a text the plugin put into a successful answer.
    static void hataBildir(const QString& ayrinti, const QString& konum);
};
