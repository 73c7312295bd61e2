#pragma once

#include <QString>

// Version numbers compared place by place: 6.10.0 is newer than 6.2.0.
class SurumData {
public:
    // True when `sonSurum` is newer than `mevcutSurum`. A place that is not a whole number, or
    // that one side lacks, counts as 0 on that side, so 6.1 and 6.1.0 are equal.
    static bool isYeniSurumVar(const QString& mevcutSurum, const QString& sonSurum);
    // -1, 0 or 1 as a is older than, equal to or newer than b, by the same rule.
    static int karsilastir(const QString& a, const QString& b);
};
