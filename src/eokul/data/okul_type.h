#pragma once

namespace eokul {

// The school kind of an e-Okul session.
enum class OkulType {
    ilkOgretim,   // primary and lower-secondary schools, pages under "/ilkOgretim/"
    lise,         // high schools, pages under "/OrtaOgretim/"
};

} // namespace eokul
