/*
 * Builds the unread result, fetching its prompt text at each call.
 */
#include "morvena/eklenti/optikokuyucu/optik_okuma_sonuc.h"

#include "morvena/core/dil.h"

OptikOkumaSonuc OptikOkumaSonuc::bos()
{
    OptikOkumaSonuc s;
    s.mesaj = Dil::inst().kamerayiOptikFormaTutun();
    return s;
}
