/*
 * Defines the radio list controls for ranking logic, message order and template list order. They
 * pass the current value, the options and the change callback to their base class; reading and
 * storing the setting is left to the creator.
 */
#include "morvena/view/mesaj_sablon/mesaj_sablon_ayar.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/ikonlar.h"
#include "morvena/core/dil.h"

// The option values 1 and 0 are the ones MesajGonderimServis tests: anything but 0 gives
// student-based ranks.
SiralamaMantikWidget::SiralamaMantikWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn)
    : RadioListAyarWidget(deger, DilGenel::inst().siralamaMantigi(),
                          MenuElemanListe{MenuEleman::yeni(1, DilGenel::inst().itemBazli(DilGenel::inst().ogrenci()),
                                                           Dil::inst().mesajSablonOgrenciBazliAciklama()),
                                          MenuEleman::yeni(0, DilGenel::inst().itemBazli(DilGenel::inst().puan()),
                                                           Dil::inst().mesajSablonPuanBazliAciklama())},
                          std::move(onChanged), {.icon = Ikonlar::sembol(QStringLiteral("◔"))}, ebeveyn)
{
}

GonderimSiralamaTypeWidget::GonderimSiralamaTypeWidget(QString deger, std::function<void(QString)> onChanged,
                                                       const QStringList& adlar, QWidget* ebeveyn)
    : RadioStringListAyarWidget(std::move(deger), DilGenel::inst().siralamaTuru(), getMenuList(adlar),
                                std::move(onChanged), Ikonlar::harfSiralama(), ebeveyn)
{
}

// The name serves as both value and label, so the chosen text itself is what sirala later compares
// with the catalogue texts. Being static, it can run in the constructor's initializer list before
// the base exists.
MenuElemanListe GonderimSiralamaTypeWidget::getMenuList(const QStringList& adlar)
{
    MenuElemanListe liste;
    for (const QString& ad : adlar)
        liste << MenuEleman::yeni(ad, ad);
    return liste;
}

mesaj_sablon::SiralamaWidget::SiralamaWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn)
    : RadioListAyarWidget(deger, DilGenel::inst().siralamaTuru(),
                          menuSecenekleri({{0, DilGenel::inst().ad()}, {1, DilGenel::inst().tarih()}}),
                          std::move(onChanged), {.icon = Ikonlar::harfSiralama()}, ebeveyn)
{
}
