#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/optik_form/disari_aktar/onizleme_controller.h"

#include <QPixmap>

class QLabel;
class QScrollArea;

namespace optik_form {

// The preview screen: close, title, print, save, share and settings over the latest drawing,
// zoomed between one half and four times (Ctrl+wheel, + and -) and panned in a scroll view.
class OnizlemeEkran : public EkranBase {
    Q_OBJECT
public:
    explicit OnizlemeEkran(QWidget* ebeveyn = nullptr);
    OnizlemeController* c() const { return _c; }
    QLabel* resimEtiketi() const { return _resim; }
    double yakinlik() const { return _yakinlik; }
    void setYakinlik(double y);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void ciz();
    OnizlemeController* _c;
    QLabel* _baslik;
    QLabel* _resim;
    QScrollArea* _alan;
    QPixmap _pixmap;
    double _yakinlik = 1.0;
    bool _ortalandi = false;
};

}
