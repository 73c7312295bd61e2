#pragma once

namespace eokul {

// The state of an e-Okul controller (never stored).
enum class DurumType {
    oturumKontrolEdiliyor,   // the session has not been tested yet
    girisYapilmadi,          // not signed in; set by sign-out
    baslamadi,               // signed in, page reading not started
    baslatiliyor,            // page reading is being started
    basladi,                 // a request or the page reading runs
    bitti,                   // the operation has finished
    hata,                    // the operation failed; the error text holds the code
    iptalEdildi,             // cancelled
};

} // namespace eokul
