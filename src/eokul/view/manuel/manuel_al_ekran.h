#pragma once

#include "arayuz/motor/ekran_base.h"
#include "eokul/view/eokul_helper.h"

namespace eokul {

// The manual import screen, offered only where the platform is not the desktop. Should one be
// built, it fills the ManuelAlControllerArgument's result with schools and students before it
// closes; the import counts as received when that result holds a student.
class ManuelAlEkran : public EkranBase {
public:
    static constexpr const char* rota = EokulHelper::manuelAlRota;
    using EkranBase::EkranBase;
};

} // namespace eokul
