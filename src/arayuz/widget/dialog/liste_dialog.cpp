/*
 * Shows a list of choices and translates between items and row numbers: preselected items become
 * indices in the request, and the indices in the answer become items again. radioDialog is
 * getSecilenler held to one choice, with a null pointer for both a cancel and a confirmation
 * without a choice.
 */
#include "arayuz/widget/dialog/liste_dialog.h"

#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"

namespace {
// Gives the first index when an element is listed twice, and -1 when it is absent.
int konumBul(const MenuElemanListe& items, const MenuElemanPtr& aranan)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i] == aranan)
            return i;
    return -1;
}
}

QCoro::Task<std::optional<MenuElemanListe>> ListeDialog::getSecilenler(QString baslik, MenuElemanListe items,
                                                                        QString onayText, Secenek secenek)
{
    Navigasyon::instance().baglam();
    DialogIstek istek;
    istek.tur = secenek.isTopluSecim ? DialogIstek::Tur::cokluSecim : DialogIstek::Tur::tekSecim;
    istek.baslik = baslik;
    // A null item still gets an empty row, so that a row number is also an index into items.
    for (const MenuElemanPtr& item : items) {
        istek.secenekler << (item ? item->baslik : QString());
        istek.secenekAltMetinleri << (item ? item->altBaslik : QString());
    }
    // By identity: an equal copy of a listed item marks nothing.
    for (const MenuElemanPtr& s : secenek.secilmisler) {
        const int konum = konumBul(items, s);
        if (konum >= 0 && !istek.secililer.contains(konum))
            istek.secililer << konum;
    }
    istek.onayMetni = onayText;
    istek.iptalMetni = secenek.iptalText;
    istek.sadeceVerilenDugmeler = true;
    // With no button there is nothing to confirm with, so a choice has to close the dialog.
    const bool dugmeYok = onayText.isEmpty() && secenek.iptalText.isEmpty();
    istek.secinceKapat = secenek.isSecimYapilincaKapat || dugmeYok;
    auto gorev = DialogSunucu::aktif().goster(std::move(istek));
    const DialogCevap cevap = co_await gorev;
    // A cancel gives nullopt, while a confirmation with nothing ticked gives an empty list.
    if (!cevap.kabul)
        co_return std::nullopt;
    MenuElemanListe secilenler;
    // Indices out of range and repeats are dropped; the order of the answer is kept, so 2, 0, 2
    // gives items 2 and 0.
    for (int konum : cevap.secimler)
        if (konum >= 0 && konum < items.size() && !secilenler.contains(items[konum]))
            secilenler << items[konum];
    if (!secenek.isTopluSecim && secilenler.size() > 1)
        secilenler = {secilenler.first()};
    co_return secilenler;
}

QCoro::Task<MenuElemanPtr> ListeDialog::radioDialog(QString baslik, MenuElemanListe items, RadioSecenek secenek)
{
    Secenek liste;
    liste.iptalText = secenek.iptalText;
    liste.isSecimYapilincaKapat = secenek.isSecimYapilincaKapat;
    if (secenek.secilmis)
        liste.secilmisler = {secenek.secilmis};
    auto gorev = getSecilenler(std::move(baslik), std::move(items), secenek.tamamText, std::move(liste));
    const std::optional<MenuElemanListe> cevap = co_await gorev;
    if (!cevap || cevap->isEmpty())
        co_return MenuElemanPtr();
    co_return cevap->first();
}
