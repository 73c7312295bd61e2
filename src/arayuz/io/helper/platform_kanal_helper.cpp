/*
 * Logs a refusal's own text, or a fixed sentence when that text is empty, and shows the user only
 * the general failure warning.
 */
#include "arayuz/io/helper/platform_kanal_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/servis_bildirim.h"

void PlatformKanalHelper::hataBildir(const KanalCevap& cevap, const QString& konum)
{
    hataBildir(cevap.hata, konum);
}

void PlatformKanalHelper::hataBildir(const QString& ayrinti, const QString& konum)
{
    ServisBildirim::log(ayrinti.isEmpty() ? QStringLiteral("the platform channel refused") : ayrinti, konum);
    ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
}
