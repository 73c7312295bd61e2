#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/rapor/rapor_liste_controller.h"

// The report list: one framed section of the three report families.
class RaporListeEkran : public EkranBase {
    Q_OBJECT
public:
    // The reports tile's route.
    static inline const QString rota = QStringLiteral("RaporListeEkran");
    static void kaydet();

    explicit RaporListeEkran(QWidget* ebeveyn = nullptr);
    RaporListeController* c() const { return _c; }

private:
    RaporListeController* _c;
};
