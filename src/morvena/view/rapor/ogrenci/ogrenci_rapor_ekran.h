#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/rapor/ogrenci/ogrenci_rapor_controller.h"

class Loader;

namespace ogrenci {

// The per-student report menu: two titled sections of report entries under the busy overlay.
class OgrenciRaporEkran : public EkranBase {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("OgrenciRaporEkran");
    // Registers this screen and the report screen it opens.
    static void kaydet();

    explicit OgrenciRaporEkran(QWidget* ebeveyn = nullptr);
    OgrenciRaporController* c() const { return _c; }
    Loader* loader() const { return _loader; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    OgrenciRaporController* _c;
    Loader* _loader = nullptr;
};

}
