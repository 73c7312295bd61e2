#pragma once

#include "eokul/data/post_json.h"

#include <QString>

namespace eokul {

// The filter body of the high-school list query: eleven search fields, empty texts and "-1" or
// "0" in the selects; only the high-school kind is set by the caller. Every value stays a text.
class GetListeJson {
public:
    GetListeJson() = default;

    QString okulAltTur;

    nlohmann::ordered_json toJson() const;
    QByteArray toMetin() const { return QByteArray::fromStdString(toJson().dump()); }
};

} // namespace eokul
