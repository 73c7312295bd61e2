/*
 * Builds the sort-key radio row; its option numbers 0 and 1 must stay the values siralamaType()
 * reads back, or a stored choice would change meaning.
 */
#include "morvena/view/sms_api/ayar/sms_api_ayar.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/ikonlar.h"

SmsApiSiralamaWidget::SmsApiSiralamaWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn)
    : RadioListAyarWidget(deger, DilGenel::inst().siralamaTuru(),
                          menuSecenekleri({{0, DilGenel::inst().ad()}, {1, DilGenel::inst().tarih()}}),
                          std::move(onChanged), {.icon = Ikonlar::harfSiralama()}, ebeveyn)
{
}
