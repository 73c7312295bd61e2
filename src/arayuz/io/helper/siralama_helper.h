#pragma once

#include <QString>

#include <optional>

// Natural order of names that hold numbers, and membership in comma-separated lists.
class SiralamaHelper {
public:
    // Negative, 0 or positive. A strict weak ordering (safe for std::sort), by in turn:
    //  - absent texts last;
    //  - the leading run of non-digit characters, by UTF-16 code units (a run that begins the
    //    other comes first);
    //  - the first number of each text, an optional "-" and digits, by value, any length
    //    (a text without a number after one with a number);
    //  - the whole text.
    // So "Sınıf 2" < "Sınıf 9" < "Sınıf 10", "5A" < "5B", "A-2" < "A-1", "9-A" < "10-A".
    static int compareTo(const std::optional<QString>& a, const std::optional<QString>& b);
    static bool kucuktur(const QString& a, const QString& b) { return compareTo(a, b) < 0; }

    // Whether one of the pieces of the list split at "," equals the item exactly (no trimming).
    static bool isListedeVar(const QString& liste, const QString& item);
};
