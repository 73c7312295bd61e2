#pragma once

#include "eokul/data/okul_type.h"
#include "eokul/web_parser.h"

#include <QList>
#include <QString>

#include <optional>

namespace eokul {

// What is known about the signed-in session; handed to the opener when a sign-in screen closes.
struct GirisBilgileri {
    std::optional<QString> kurumAd;
    SiraliHarita liseTurleri;            // option value → text of the high-school kind select
    std::optional<OkulType> okulType;    // the kind the page reader works on
    QList<OkulType> okulTypeListe;       // the kinds the session serves, each once, in the order found

    bool operator==(const GirisBilgileri&) const = default;
};

} // namespace eokul
