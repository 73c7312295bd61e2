#pragma once

#include "morvena/view/rapor/ogrenci/ogrenci_rapor_controller.h"
#include "morvena/view/rapor/sinavlar/menu/rapor_menu_ekran_base.h"

namespace ogrenci {

// The per-student report menu: two titled sections of report entries under the busy overlay.
class OgrenciRaporEkran : public RaporMenuEkranBase {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("OgrenciRaporEkran");
    // Registers this screen and the report screen it opens.
    static void kaydet();

    explicit OgrenciRaporEkran(QWidget* ebeveyn = nullptr);
    OgrenciRaporController* c() const { return _c; }

private:
    OgrenciRaporController* _c;
};

}
