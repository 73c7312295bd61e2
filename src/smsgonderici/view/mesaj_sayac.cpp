/*
 * Works out both counter texts from the length SmsGonderici reports.
 */
#include "smsgonderici/view/mesaj_sayac.h"

#include "smsgonderici/sms_gonderici.h"

namespace smsgonderici {

MesajSayac mesajSayaci(const QString& metin, int kontorLimiti)
{
    const int n = SmsGonderici::getKarakterSayisi(metin);
    const int k = SmsGonderici::kontorSayisi(n);
    // With n = 160 and k = 2 this is 147 + 155 - 160 = 142, shown as 142/147.
    const int kalan = n <= 155 ? 155 - n : 147 * (k - 1) + 155 - n;
    const int kapasite = n <= 155 ? 155 : 147;
    return {QStringLiteral("Kalan : %1/%2").arg(kalan).arg(kapasite),
            QStringLiteral("Kontör : %1/%2").arg(k).arg(kontorLimiti)};
}

}
