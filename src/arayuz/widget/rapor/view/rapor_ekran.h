#pragma once

#include "arayuz/motor/ekran_base.h"

class Loader;
class RaporController;

// The screen every report is shown on: the page of the report's view kind under the busy
// overlay. Opened by navigation with a RaporControllerArgument.
class RaporEkran : public EkranBase {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("RaporEkran");
    // Registers this screen, and the file list it saves to when that is not yet registered.
    static void rotalariKaydet();

    explicit RaporEkran(QWidget* ebeveyn = nullptr);
    RaporController* c() const { return _c; }
    QWidget* sayfa() const { return _sayfa; }
    Loader* loader() const { return _loader; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void focusInEvent(QFocusEvent*) override;

private:
    // The keys on the screen itself go on to its first control.
    void ilkKontroleGec();

    RaporController* _c;
    QWidget* _sayfa = nullptr;
    Loader* _loader = nullptr;
};
