#pragma once

#include <QLayout>

#include <vector>

// Lays its items out from the start edge in rows, wrapping onto a new row where one is full.
class CipAkisi : public QLayout {
public:
    explicit CipAkisi(QWidget* ebeveyn = nullptr, int bosluk = 6);
    ~CipAkisi() override;
    void addItem(QLayoutItem* oge) override;
    int count() const override { return int(_ogeler.size()); }
    QLayoutItem* itemAt(int i) const override;
    QLayoutItem* takeAt(int i) override;
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override { return yerlestir(QRect(0, 0, genislik, 0), false); }
    void setGeometry(const QRect& alan) override;

private:
    int yerlestir(const QRect& alan, bool uygula) const;
    std::vector<QLayoutItem*> _ogeler;
    int _bosluk;
};
