#pragma once

#include "morvena/view/kamera/kagit_panel_controller.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace kamera {

// One row of the papers sheet; Enter, Space or a click runs its action.
class KagitlarModalSatir : public QWidget {
    Q_OBJECT
public:
    KagitlarModalSatir(const KagitEntity& kagit, std::function<void()> eylem, QWidget* ebeveyn = nullptr);

protected:
    void keyPressEvent(QKeyEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;

private:
    std::function<void()> _eylem;
};

// The papers sheet of the camera screen: "Kağıtlar (n)", one row per paper of the working set
// by student number (number and name, the points at the end); a row closes the sheet and opens
// the editor on its paper.
class KagitlarModal {
public:
    // Shows the sheet through the dialog presenter; completes when it closes.
    static QCoro::Task<void> goster(KameraController* c);
};

}
