#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

// The signed-in user of this installation. Valid when both the token and the e-mail are set.
struct KullaniciData {
    int64_t a = 0;     // user id from the service
    QString b;         // sign-in token
    QString c;         // phone
    QString d;         // e-mail
    QString e;         // full name
    int64_t f = 0;     // account flag

    // The key of its stored record, once stored.
    std::optional<int64_t> kayitAnahtari;

    bool isGecerli() const { return !b.isEmpty() && !d.isEmpty(); }

    // Keys a..f in order.
    std::string getJson() const;
    // Throws when the text is not a record of this form.
    static KullaniciData getFromJson(const std::string& metin);
};
