#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/kagit/kagit_ayar_widgetlari.h"
#include "morvena/view/kamera/kagit_widget.h"
#include "morvena/view/kamera/kamera_controller.h"
#include "morvena/view/kamera/kamera_widget.h"
#include "morvena/view/kamera/mesaj_widget.h"

#include <QPointer>

class QLabel;
class QToolButton;
class QWidget;

namespace kamera {

// The camera reading screen. While a camera streams it stacks the camera view, the read-paper
// panel, the exam name, the top bar and the message bar; without one (this desktop) the busy
// overlay with the restart button under the top bar, and it reads nothing.
class KameraEkran : public EkranBase {
    Q_OBJECT
public:
    explicit KameraEkran(QWidget* ebeveyn = nullptr);
    ~KameraEkran() override;
    KameraController* c() const { return _c; }
    static void kaydet();

    void onGeri();
    QCoro::Task<void> onAyarlar();
    void onYardim();
    QCoro::Task<void> kagitlariGoster();
    void formuOnizle();

    // Present only while the camera streams.
    KameraWidget* kameraWidget() const { return _kameraWidget; }
    KagitWidget* kagitWidget() const { return _kagitWidget; }
    MesajWidget* mesajWidget() const { return _mesajWidget; }

protected:
    void paintEvent(QPaintEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    void ustCubukKur(QWidget* cubuk);
    void icerigiGuncelle();
    // The form's name in the top bar and the exam's over the view.
    void adlariGuncelle();
    void kameraGorunumunuKur();
    void kameraGorunumunuKaldir();
    void yerlestir();
    // An open panel closes first; else back.
    void geriTusu();

    KameraController* _c;
    QWidget* _cubuk = nullptr;
    QWidget* _yukleniyor = nullptr;
    QWidget* _kameraIcerik = nullptr;
    QToolButton* _formAd = nullptr;
    QPointer<KameraWidget> _kameraWidget;
    QPointer<KagitWidget> _kagitWidget;
    QPointer<kagit::kamera::SinavBilgiWidget> _sinavBilgi;
    QPointer<MesajWidget> _mesajWidget;
};

}
