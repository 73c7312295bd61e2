#include "morvena/view/optik_form/ayar/optik_form_ayar.h"

namespace optik_form {

int64_t Ayar::okumaPerformansi() const
{
    return getAyarInt(20, 0);
}

bool Ayar::setOkumaPerformansi(int64_t deger)
{
    return setAyarInt(20, deger);
}

}
