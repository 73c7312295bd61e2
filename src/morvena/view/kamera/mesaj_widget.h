#pragma once

#include "morvena/eklenti/optikokuyucu/okunma_durum_type.h"
#include "morvena/view/kamera/kamera_controller.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kamera {

// The message bar at the bottom of the camera view: the papers link (when setting 38 allows it)
// over the shown result's message. It follows the shown result and the settings only.
class MesajWidget : public QWidget {
    Q_OBJECT
public:
    explicit MesajWidget(KameraController* c, QWidget* ebeveyn = nullptr);

    // White text on red for an unreadable sheet, on green for a read one, on blue otherwise.
    static QColor arkaPlan(OkunmaDurumType durum);

    QLabel* kutu() const { return _kutu; }
    QPushButton* kagitlarDugme() const { return _kagitlar; }

signals:
    void kagitlarIstendi();
    // The message or the link changed: the bar may need another height.
    void boyutDegisti();

private:
    void guncelle();
    QPointer<KameraController> _c;
    QPushButton* _kagitlar;
    QLabel* _kutu;
};

}
