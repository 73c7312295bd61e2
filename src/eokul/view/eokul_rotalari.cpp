/*
 * Has five screens register themselves, as GirisEkrani does with its route and factory;
 * manuelAlRota and the e-Devlet screen are not registered here.
 */
#include "eokul/view/eokul_rotalari.h"

#include "eokul/view/bilgisayardan/bilgisayardan_ekran.h"
#include "eokul/view/giris/giris_ekrani.h"
#include "eokul/view/otomatik/bilgi_alici_ekran.h"
#include "eokul/view/otomatik/ogrenci_secim_ekran.h"
#include "eokul/view/qr/qr_kod_ekran.h"

namespace eokul {

void EokulRotalari::kaydet()
{
    GirisEkrani::kaydet();
    BilgisayardanEkran::kaydet();
    QrKodEkran::kaydet();
    OgrenciSecimEkran::kaydet();
    BilgiAliciEkran::kaydet();
}

} // namespace eokul
