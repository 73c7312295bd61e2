#pragma once

#include "arayuz/widget/dialog/liste_dialog.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <memory>
#include <vector>

// An exam picker for tests of the screens that pick through a hook: the stored exams in a list
// dialog (archived last, newest first), answered by the scripted presenter; none when it is dismissed.
inline QCoro::Task<SinavPtr> listedenSinavSec()
{
    std::vector<SinavEntity> sinavlar = Veritabani::inst().sinav().listele(false);
    std::stable_sort(sinavlar.begin(), sinavlar.end(), [](const SinavEntity& a, const SinavEntity& b) {
        if ((a.k == 1) != (b.k == 1))
            return b.k == 1;
        return a.l > b.l;
    });
    MenuElemanListe secenekler;
    for (size_t i = 0; i < sinavlar.size(); ++i)
        secenekler << MenuEleman::yeni(QVariant::fromValue<qulonglong>(i), sinavlar[i].c, QString());
    ListeDialog::RadioSecenek secenek;
    secenek.isSecimYapilincaKapat = true;
    const MenuElemanPtr secilen = co_await ListeDialog::radioDialog(QStringLiteral("Sınav"), secenekler, secenek);
    if (!secilen)
        co_return SinavPtr();
    co_return std::make_shared<SinavEntity>(sinavlar[size_t(secilen->deger.toULongLong())]);
}
