/*
 * Builds the backup period row as a radio list whose four choices carry their period number as the
 * value.
 */
#include "arayuz/view/yardim/yedekleme/yedekleme_peryot_widget.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/ikonlar.h"

#include <QStyle>

MenuElemanListe YedeklemePeryotWidget::secenekler()
{
    const DilGenel& dil = DilGenel::inst();
    return {MenuEleman::yeni(0, dil.manuel()), MenuEleman::yeni(1, dil.gunluk()), MenuEleman::yeni(2, dil.haftalik()),
            MenuEleman::yeni(3, dil.aylik())};
}

YedeklemePeryotWidget::YedeklemePeryotWidget(int peryot, std::function<void(int)> degistiginde, QWidget* ebeveyn)
    : RadioListAyarWidget(peryot, DilGenel::inst().yedeklemePeriyodu(), secenekler(), std::move(degistiginde),
                          [] {
                              // The lambda fills Secenek in place, so only the icon differs from
                              // its defaults and the result can go straight into the base
                              // constructor call.
                              RadioListAyarWidget::Secenek s;
                              s.icon = Ikonlar::gecmis();
                              return s;
                          }(),
                          ebeveyn)
{
}
