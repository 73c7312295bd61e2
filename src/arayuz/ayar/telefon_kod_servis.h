#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <span>

// The international dialling code put before the phone numbers of WhatsApp and SMS links.
class TelefonKodServis {
public:
    struct Ulke {
        const char* kod;      // ISO 3166-1 alpha-2, capitals
        const char* telefon;  // "+" and the calling code; NANP members carry 1 and their area code
    };

    // The chosen code (global setting 27) when set; otherwise the code of the app locale's
    // country, digits only; nothing when neither gives one.
    static QCoro::Task<std::optional<QString>> getKod();
    // The same, without waiting: nothing here waits on anything.
    static std::optional<QString> kodBul();

    // The 250 countries and territories in the order of their English names.
    static std::span<const Ulke> ulkeler();
};
