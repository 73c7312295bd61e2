/*
 * Three radio-list setting rows that differ in their title, options and icon. Each constructor
 * hands the starting value, a translated title, the value and label pairs and the change callback
 * to RadioListAyarWidget and adds no behaviour of its own. The integers paired with the labels are
 * what callers pass as deger, so renumbering an option changes which one an existing value
 * selects.
 */
#include "morvena/view/sinav/ayar/sinav_ayar_widgetlari.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/dialog/menu_eleman.h"
#include "arayuz/widget/ikonlar.h"
#include "morvena/core/dil.h"

namespace sinav {

// This row passes an icon to the base, while the other two pass empty options.
SiralamaTypeWidget::SiralamaTypeWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn)
    : RadioListAyarWidget(deger, DilGenel::inst().siralamaTuru(),
                          menuSecenekleri({{0, DilGenel::inst().ad()},
                                           {1, DilGenel::inst().tarih()},
                                           {2, Dil::inst().kagitOkumaTarihi()}}),
                          std::move(onChanged), RadioListAyarSecenek{.icon = Ikonlar::harfSiralama()}, ebeveyn)
{
}

}

KlasorTiklamaWidget::KlasorTiklamaWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn)
    : RadioListAyarWidget(deger, Dil::inst().grubaTiklayinca(),
                          menuSecenekleri({{0, DilGenel::inst().menuyuAc()}, {1, DilGenel::inst().genislet()}}),
                          std::move(onChanged), {}, ebeveyn)
{
}

ListeGorunumWidget::ListeGorunumWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn)
    : RadioListAyarWidget(deger, DilGenel::inst().listeGorunum(),
                          menuSecenekleri({{0, DilGenel::inst().standart()}, {1, DilGenel::inst().basit()}}),
                          std::move(onChanged), {}, ebeveyn)
{
}
