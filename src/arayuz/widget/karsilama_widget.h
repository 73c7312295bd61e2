#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// The loading view: the whole area in the primary colour with a white double ring turning
// in its centre (80 px across, line width 7, one turn per 1,200 ms). It takes no input.
class KarsilamaWidget : public QWidget {
    Q_OBJECT
public:
    explicit KarsilamaWidget(QColor anaRenk, QWidget* ebeveyn = nullptr);

    qreal aci() const { return _aci; }

protected:
    void paintEvent(QPaintEvent* olay) override;

private:
    QColor _anaRenk;
    qreal _aci = 0;
    QVariantAnimation* _donus;
};
