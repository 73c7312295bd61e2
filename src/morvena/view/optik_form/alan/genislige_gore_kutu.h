#pragma once

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

// A container whose height follows its width, for a frame that lays its content out by size
// hints only: a picture scaled to the width then gets the height it needs. The height for the
// current width becomes the container's minimum height.
class GenisligeGoreKutu : public QWidget {
public:
    using QWidget::QWidget;

protected:
    bool event(QEvent* olay) override
    {
        const bool sonuc = QWidget::event(olay);
        if (olay->type() == QEvent::LayoutRequest)
            yukseklikAyarla();
        return sonuc;
    }
    void resizeEvent(QResizeEvent* olay) override
    {
        QWidget::resizeEvent(olay);
        if (olay->oldSize().width() != olay->size().width())
            yukseklikAyarla();
    }

private:
    void yukseklikAyarla()
    {
        const int h = hasHeightForWidth() && width() > 0 ? heightForWidth(width()) : 0;
        if (h > 0 && h != minimumHeight())
            setMinimumHeight(h);
    }
};
