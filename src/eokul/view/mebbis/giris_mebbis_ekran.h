#pragma once

#include "arayuz/motor/ekran_base.h"

namespace eokul {

// The argument of the MEBBIS sign-in; the page reader passes 0.
struct GirisMebbisControllerArgument {
    int islemType = 0;
};

// The MEBBIS sign-in screen, offered only where the platform is not the desktop. Should one be
// built, it leaves a session that passes the signed-in test, and when MEBBIS stops at the
// verification page it keeps that page's state in the MEBBIS cache.
class GirisMebbisEkran : public EkranBase {
public:
    static constexpr const char* rota = "GirisMebbisEkran";
    using EkranBase::EkranBase;
};

} // namespace eokul
