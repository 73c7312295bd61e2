#pragma once

#include "arayuz/ayar/font/fontlar.h"
#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <qcoro/qcorotask.h>

namespace rapor_font {

// The script groups of the font catalogue. A family chosen on a group's family screen closes
// this screen too and is handed to whoever opened it.
class GrupController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    GozlenebilirListe<Fontlar::Grup> liste;

    // The ready step: all groups of a new catalogue.
    void yuklendi();
    // Opens the family screen of the group and waits for it.
    QCoro::Task<void> fontSec(Fontlar::Grup grup);
    // The web-font service's catalogue site in the browser.
    static QCoro::Task<bool> onizleme();

protected:
    void onReady() override { yuklendi(); }
};

}
