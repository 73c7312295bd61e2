#pragma once

#include "arayuz/ayar/dil/dil_base.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

// The user's own translations of both catalogues: two JSON files per language, named by the
// language's locale text, in "ozel_dil" (application texts) and "ozel_dil/genel" (general texts)
// under the documents folder.
class DilDuzenlemeServis {
public:
    // The shared instance that serves the catalogue loader.
    static DilDuzenlemeServis& inst();

    // The edited texts of a tag for one catalogue, or nothing. Never fails outward.
    QCoro::Task<std::optional<DilHaritasi>> getDilMapDuzenlenmisFromDilKod(QString etiket, bool isGenel);

    // The edited file names tried for a tag, in order: the shorter forms first, the whole tag last
    // ("sr-Latn" → sr, sr_Latn).
    static QStringList duzenlenmisAdaylari(const QString& etiket);

    QCoro::Task<QString> _getDuzenlenmisKlasorYol(bool isGenel);
    QCoro::Task<QString> _getDuzenlenmisDildosyaYol(QString localeMetin, bool isGenel);
};
