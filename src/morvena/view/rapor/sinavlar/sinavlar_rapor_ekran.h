#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/rapor/sinavlar/sinavlar_rapor_controller.h"

class Loader;

namespace sinavlar {

// The multi-exam report menu: three titled sections of report entries under the busy overlay.
class SinavlarRaporEkran : public EkranBase {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("SinavlarRaporEkran");
    // Registers this screen and the report screen it opens.
    static void kaydet();

    explicit SinavlarRaporEkran(QWidget* ebeveyn = nullptr);
    SinavRaporController* c() const { return _c; }
    Loader* loader() const { return _loader; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    SinavRaporController* _c;
    Loader* _loader = nullptr;
};

}
