#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/rapor/sinav/sinav_rapor_controller.h"

class Loader;

// The per-exam report menu: titled frames of report entries under the busy overlay.
class SinavRaporEkran : public EkranBase {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("SinavRaporEkran");
    // Registers this screen and the report screen it opens.
    static void kaydet();

    explicit SinavRaporEkran(QWidget* ebeveyn = nullptr);
    SinavRaporController* c() const { return _c; }
    Loader* loader() const { return _loader; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    SinavRaporController* _c;
    Loader* _loader = nullptr;
};
