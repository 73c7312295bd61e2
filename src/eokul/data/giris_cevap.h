#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace eokul {

// The reply of the sign-in and ministry-key page methods: a JSON object whose first member holds
// a list whose first element is the result object.
class GirisCevap {
public:
    bool success = false;
    bool error = false;
    QString message;
    bool mebanahtar = false;   // the ministry key is asked next

    // None for a reply of another shape or with a member of another type (a missing or null
    // boolean or "errorcode" counts as one); the failure is logged without the reply.
    static std::optional<GirisCevap> getCevapFromJson(const QByteArray& govde);
};

} // namespace eokul
