#pragma once

#include "morvena/view/kamera/kagit_panel_controller.h"

#include <QByteArray>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QProgressBar;
class QPropertyAnimation;
class QPushButton;
class QVBoxLayout;

namespace kamera {

class SatirWidget;

// The read-paper panel over the camera view: the painted photo, a dimmed backdrop that closes it
// on a press, and the card with the paper's rows, the countdown and delete and edit. It listens
// to the screen's read events for as long as it exists; gone while open, it resumes reading.
class KagitWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int animasyonMs = 500;

    explicit KagitWidget(KameraController* c, QWidget* ebeveyn = nullptr);

    KagitPanelController* panel() const { return _panel; }
    bool isGorunur() const { return _panel->isGorunur(); }
    // The card's place: 70 % of the width, centred, 100 pixels from the top while visible;
    // no width, below the bottom edge while hidden.
    static QRect kartAlani(bool gorunur, QSize alan, int kartYukseklik);

    QFrame* kart() const { return _kart; }
    QLabel* resim() const { return _resim; }
    QProgressBar* ilerleme() const { return _ilerleme; }
    QPushButton* silDugme() const { return _sil; }
    QPushButton* duzenleDugme() const { return _duzenle; }
    QList<SatirWidget*> satirlar() const;

protected:
    void paintEvent(QPaintEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    void gorunurDegisti(bool gorunur);
    void satirlariKur();
    void resimGeldi(const std::optional<QByteArray>& png);
    void yerlestir(bool animasyonlu);

    QPointer<KameraController> _c;
    KagitPanelController* _panel;
    QLabel* _resim;
    QFrame* _kart;
    QWidget* _satirKutusu;
    QVBoxLayout* _satirDuzen;
    QProgressBar* _ilerleme;
    QPushButton* _sil;
    QPushButton* _duzenle;
    QPropertyAnimation* _animasyon;
    QPixmap _resimPixmap;
};

}
