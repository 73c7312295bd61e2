#include "morvena/view/sinav/sinav_sec_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/widget/dialog/liste_dialog.h"
#include "morvena/core/dil.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QDateTime>

#include <algorithm>

QCoro::Task<SinavPtr> SinavSecController::sinavSec()
{
    std::vector<SinavEntity> sinavlar = Veritabani::inst().sinav().listele(false);
    if (sinavlar.empty()) {
        ServisBildirim::uyari(DilGenel::inst().itemBulunmuyor(Dil::inst().sinav()));
        co_return SinavPtr();
    }
    std::stable_sort(sinavlar.begin(), sinavlar.end(), [](const SinavEntity& a, const SinavEntity& b) {
        if ((a.k == 1) != (b.k == 1))
            return b.k == 1;
        return a.l > b.l;
    });
    MenuElemanListe secenekler;
    for (size_t i = 0; i < sinavlar.size(); ++i) {
        const SinavEntity& s = sinavlar[i];
        const QString tarih = s.l > 0 ? QDateTime::fromSecsSinceEpoch(s.l).date().toString(QStringLiteral("dd.MM.yyyy"))
                                      : QString();
        secenekler << MenuEleman::yeni(QVariant::fromValue<qulonglong>(i), s.c, tarih);
    }
    ListeDialog::RadioSecenek secenek;
    secenek.iptalText = DilGenel::inst().iptal();
    secenek.isSecimYapilincaKapat = true;
    auto t = ListeDialog::radioDialog(DilGenel::inst().itemSec(Dil::inst().sinav()), secenekler, secenek);
    const MenuElemanPtr secilen = co_await t;
    if (!secilen)
        co_return SinavPtr();
    co_return std::make_shared<SinavEntity>(sinavlar[size_t(secilen->deger.toULongLong())]);
}
