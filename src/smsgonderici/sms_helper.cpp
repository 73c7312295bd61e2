/*
 * Shows the two providers in a radio dialog and waits for the choice. A row's value is the
 * provider kind, which also selects its settings in SmsAyar and is what the caller gets back.
 */
#include "smsgonderici/sms_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/dialog/liste_dialog.h"
#include "smsgonderici/data/saglayici_type.h"
#include "smsgonderici/sms_ayar.h"
#include "smsgonderici/sms_metinleri.h"

namespace smsgonderici {

QCoro::Task<int> SmsHelper::getSaglayiciType()
{
    // A provider this installation has no endpoint for says so in place of its web site.
    const auto altBaslik = [](int tur) {
        return SmsAyar::isKullanilabilir(tur) ? SmsAyar::webSitesi(tur) : metin::kurulumdaYok;
    };
    MenuElemanListe satirlar{
        MenuEleman::yeni(SaglayiciType::guvenSms, metin::guvenSms, altBaslik(SaglayiciType::guvenSms)),
        MenuEleman::yeni(SaglayiciType::vatanSms, metin::vatanSms, altBaslik(SaglayiciType::vatanSms)),
    };
    ListeDialog::RadioSecenek s;
    s.iptalText = DilGenel::inst().iptal();
    s.tamamText = DilGenel::inst().tamam();
    auto t = ListeDialog::radioDialog(metin::firmaSec, satirlar, s);
    const MenuElemanPtr secilen = co_await t;
    // A null pointer means that nothing was chosen; the resulting 0 is a kind for which
    // SmsGonderici::getGonderici makes no client.
    co_return secilen ? secilen->deger.toInt() : SaglayiciType::secilmedi;
}

}
