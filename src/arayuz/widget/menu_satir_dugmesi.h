#pragma once

#include <QIcon>
#include <QPushButton>
#include <QSize>
#include <QString>

#include <optional>

class QLabel;

// A flat menu button laid out as a row of its screen: the icon at the start edge and the title,
// with its description under it, beside the icon; both sides swap under right to left. The
// button takes every click and the focus and keeps the title as its text; its labels draw it.
class MenuSatirDugmesi : public QPushButton {
    Q_OBJECT
public:
    MenuSatirDugmesi(const QIcon& ikon, std::optional<QSize> ikonBoyu, const QString& baslik, const QString& aciklama = {},
                     QWidget* ebeveyn = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QLabel* ikonEtiketi() const { return _ikon; }
    QLabel* baslikEtiketi() const { return _baslik; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* olay) override;

private:
    void yaziRenginiKoru();

    QLabel* _ikon;
    QLabel* _baslik;
};
