#pragma once

#include "morvena/view/rapor/sinav/sinav_rapor_controller.h"
#include "morvena/view/rapor/sinavlar/menu/rapor_menu_ekran_base.h"

// The per-exam report menu: titled frames of report entries under the busy overlay.
class SinavRaporEkran : public RaporMenuEkranBase {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("SinavRaporEkran");
    // Registers this screen and the report screen it opens.
    static void kaydet();

    explicit SinavRaporEkran(QWidget* ebeveyn = nullptr);
    SinavRaporController* c() const { return _c; }

private:
    SinavRaporController* _c;
};
