/*
 * Opens screens by their registered name above the main screen and registers the two screens whose
 * classes are known here. The navigator gets a factory for each name, so a screen is built by the
 * factory and not at registration.
 */
#include "morvena/view/ana/ana_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "morvena/view/ana/ana_ekran.h"
#include "morvena/view/ana/ayarlar_ekran.h"

#include <QDebug>

namespace AnaRotalari {

bool ekranAc(const QString& rota)
{
    Navigasyon& nav = Navigasyon::instance();
    nav.overlaylariKapat();
    // The main screen stays: only a screen above it is popped.
    if (nav.derinlik() > 1 && !qobject_cast<AnaEkran*>(nav.mevcut()))
        nav.pop();
    if (!nav.kayitli(rota)) {
        qDebug() << "AnaRotalari: no screen registered for" << rota;
        return false;
    }
    return nav.push(rota) != nullptr;
}

void kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(ana, [] { return new AnaEkran; });
    nav.kaydet(ayarlar, [] { return new AyarlarEkran; });
}

}
