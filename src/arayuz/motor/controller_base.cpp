/*
 * Moves a controller through its stages, advancing the stage before each hook runs so that
 * repeated or re-entrant calls return early.
 */
#include "arayuz/motor/controller_base.h"

void ControllerBase::baslat(std::any argument)
{
    if (_asama != Asama::olusturuldu)
        return;
    _argument = std::move(argument);
    _asama = Asama::baslatildi;
    onInit();
}

void ControllerBase::hazirla()
{
    if (_asama != Asama::baslatildi)
        return;
    _asama = Asama::hazir;
    onReady();
}

void ControllerBase::kapat()
{
    if (_asama == Asama::kapandi)
        return;
    const bool baslamisti = _asama != Asama::olusturuldu;
    _asama = Asama::kapandi;
    // Closed before baslat: neither onClose nor the signal runs, and a later baslat is ignored.
    if (!baslamisti)
        return;
    onClose();
    emit kapandi();
}
