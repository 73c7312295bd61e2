#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvena/view/optik_form/ayar/optik_form_ayar.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace optik_form {

struct AyarControllerArgument {
    // Copies, order of students and one image per student; absent counts as false.
    std::optional<bool> isOgrenciAyarlariniGoster;
    // The file section (PDF, PNG, single images, ZIP), checked on confirm.
    bool isDosyaTurleriniGoster = false;
};

// The print settings: every row stores its value at once; confirm only checks that some kind
// of file will be made and closes with true, which callers take as the go-ahead.
class AyarController : public ControllerBase {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("AyarEkran");

    Ayar ayar;
    // Raised to rebuild the three sections from the stored values.
    Gozlenebilir<int> ayarlar{0};
    Gozlenebilir<bool> isOgrenciAyarlariniGoster{false};
    Gozlenebilir<bool> isDosyaTurleriniGoster{false};

    QCoro::Task<void> yuklendi();
    // The confirm step: warns and stays when no kind of file would be made, else closes with true.
    QCoro::Task<void> onKapat();
    bool isDosyaSecildi() const;
    // Leaves without a result; the changes made stay stored.
    void kapat();
    void ayarlariYenile() { ayarlar.set(ayarlar() + 1); }

    // The rows of each section, made afresh from the stored values; empty when not shown.
    QList<QWidget*> dosyaSatirlari();
    QList<QWidget*> gorunumSatirlari();
    QList<QWidget*> birlestirmeSatirlari();

protected:
    void onReady() override;
};

}
