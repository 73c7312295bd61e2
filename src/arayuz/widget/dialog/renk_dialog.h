#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

// The colour grid of the colour dialog: the colours of a palette (by default the dialog's twenty),
// the current one marked. Arrow keys move the mark, Enter and Space choose the marked colour.
class RenkIzgara : public QWidget {
    Q_OBJECT
public:
    explicit RenkIzgara(QColor secili, QWidget* ebeveyn = nullptr);
    RenkIzgara(QColor secili, QList<QColor> palet, QWidget* ebeveyn = nullptr);
    static const QList<QColor>& renkler();
    const QList<QColor>& palet() const { return _palet; }
    QColor secili() const { return _secili; }
    // The marked cell, -1 when the current colour is not in the palette.
    int seciliKonum() const;
    void tikla(int konum);

signals:
    void renkSecildi(QColor renk);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
    QSize sizeHint() const override;

private:
    QRect hucre(int konum) const;
    QList<QColor> _palet;
    QColor _secili;
    // The cell the keyboard stands on.
    int _odak = 0;
};

class RenkDialog {
public:
    // The tapped colour, or nothing when the dialog was closed without one. An empty palette
    // offers the dialog's own twenty colours.
    static QCoro::Task<std::optional<QColor>> getColor(std::optional<QColor> renk = std::nullopt,
                                                       QList<QColor> palet = {});
};
