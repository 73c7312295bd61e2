#pragma once

#include "morvena/view/rapor/sinavlar/sinavlar_rapor_controller.h"
#include "morvena/view/rapor/sinavlar/menu/rapor_menu_ekran_base.h"

namespace sinavlar {

// The multi-exam report menu: three titled sections of report entries under the busy overlay.
class SinavlarRaporEkran : public RaporMenuEkranBase {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("SinavlarRaporEkran");
    // Registers this screen and the report screen it opens.
    static void kaydet();

    explicit SinavlarRaporEkran(QWidget* ebeveyn = nullptr);
    SinavRaporController* c() const { return _c; }

private:
    SinavRaporController* _c;
};

}
