#pragma once

#include <QToolButton>

// The back control of a pushed screen: an arrow named `geri` (its tooltip too), shown while the
// screen that holds it is the one shown and has one under it; a press (Enter and Space too) goes
// back. App bars without a leading control of their own carry one.
class GeriDugmesi : public QToolButton {
    Q_OBJECT
public:
    explicit GeriDugmesi(QWidget* ebeveyn);

protected:
    void changeEvent(QEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void guncelle();
};
