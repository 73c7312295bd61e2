#pragma once

#include <QString>

namespace StringExtension {
// Two sentences in a row: ". " between them, or only a blank when the first already ends in a
// stop of its own (".", "!", "?", ":", "…"); trailing blanks of the first are dropped. With an
// empty second sentence: the first, ending in a stop.
QString cumleEkle(const QString& ilk, const QString& ikinci);
}
