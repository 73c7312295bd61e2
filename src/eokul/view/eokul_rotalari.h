#pragma once

namespace eokul {

// Registers the e-Okul screens with the navigator.
struct EokulRotalari {
    static void kaydet();
};

} // namespace eokul
