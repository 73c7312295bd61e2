#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

// The colour grid of the colour dialog: twenty colours of the palette, the current one marked.
class RenkIzgara : public QWidget {
    Q_OBJECT
public:
    explicit RenkIzgara(QColor secili, QWidget* ebeveyn = nullptr);
    static const QList<QColor>& renkler();
    QColor secili() const { return _secili; }
    // The marked cell, -1 when the current colour is not in the palette.
    int seciliKonum() const;
    void tikla(int konum);

signals:
    void renkSecildi(QColor renk);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* olay) override;
    QSize sizeHint() const override;

private:
    QRect hucre(int konum) const;
    QColor _secili;
};

class RenkDialog {
public:
    // The tapped colour, or nothing when the dialog was closed without one.
    static QCoro::Task<std::optional<QColor>> getColor(std::optional<QColor> renk = std::nullopt);
};
