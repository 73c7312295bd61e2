#pragma once

#include "morvena/eklenti/optikokuyucu/optik_okuma_sonuc.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QProgressBar;
class ResimGorunum;

namespace kamera {

// The photo of one sheet the reader could not read: a spinner until its path is known, then the
// image in a zoomable viewer.
class KagitMiniResimWidget : public QWidget {
    Q_OBJECT
public:
    explicit KagitMiniResimWidget(OptikOkumaSonuc sonuc, QWidget* ebeveyn = nullptr);

    // The temporary sheet photo of the result's paper; empty without a paper or a photo.
    QCoro::Task<QString> resimYol();
    bool isYuklendi() const { return _yuklendi; }
    ResimGorunum* gorunum() const { return _gorunum; }

signals:
    void yuklendi();

private:
    QCoro::Task<void> yukle();
    OptikOkumaSonuc _sonuc;
    QProgressBar* _donen;
    ResimGorunum* _gorunum;
    bool _yuklendi = false;
};

}
