#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

class QToolButton;

// The usage-guide banner: an orange pill inviting the user to learn the application, shown
// while global setting 25 is on. A tap opens the guide; the close button switches it off for
// good after confirmation.
class KullanimWidget : public QWidget {
    Q_OBJECT
public:
    explicit KullanimWidget(QWidget* ebeveyn = nullptr);

    static bool isGorunur();
    // Asks (ten extra confirmations), switches the banner off, tells where the guide stays and
    // redraws the interface. False when the user did not confirm.
    static QCoro::Task<bool> kapat();
    void ac();
    QToolButton* kapatDugmesi() const { return _kapat; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QToolButton* _kapat;
};
