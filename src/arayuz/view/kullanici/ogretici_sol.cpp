/*
 * Defines a one-step tour over the drawer's help block: initTargets builds the target, and onBitti
 * hands back the callback that closes the drawer.
 */
#include "arayuz/view/kullanici/ogretici_sol.h"

#include "arayuz/ayar/dil/dil_genel.h"

OgreticiSol::OgreticiSol() : OgreticiBase(Qt::black) {}

QCoro::Task<void> OgreticiSol::initTargets()
{
    // Without this a second call would add the target twice.
    hedefler.clear();
    const DilGenel& dil = DilGenel::inst();
    // The title stands on the first line, the explanation under it.
    hedefler.push_back({.kimlik = QStringLiteral("yardim"),
                        .kontrol = yardimAnahtari,
                        .metin = dil.yardim() + QStringLiteral("\n") + dil.yardimMenusuOgretici(),
                        .altta = true,
                        .sekil = OgreticiHedef::Sekil::dikdortgen,
                        .koseYaricapi = 5});
    co_return;
}

std::function<void()> OgreticiSol::onBitti() const
{
    // Both are copied, so the callback does not depend on this object.
    QPointer<QWidget> cerceve = cerceveAnahtari;
    auto kapat = cekmeceyiKapat;
    return [cerceve, kapat] {
        if (cerceve && kapat)
            kapat(cerceve);
    };
}
