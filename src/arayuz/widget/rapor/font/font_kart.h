#pragma once

#include <QAbstractButton>

#include <functional>

class QLabel;

// One card of the font screens: a heading in the secondary colour over a sample sentence at size
// 30 in the application's text font. Takes focus and activates with a click, Enter or Space; a
// disabled card is drawn dimmed.
class FontKart : public QAbstractButton {
    Q_OBJECT
public:
    FontKart(const QString& baslik, const QString& ornek, QWidget* ebeveyn = nullptr);

    QString baslik() const;
    QString ornek() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* olay) override;
    void changeEvent(QEvent* olay) override;

private:
    void renkleriAyarla();
    QLabel* _baslik;
    QLabel* _ornek;
};

// The font screens' title bar: the leading control, the title and the preview button.
QWidget* fontEkranBasligi(QWidget* leading, QWidget* ebeveyn);
// Escape and Alt+Left run the back action while the screen is the navigator's top screen.
void geriKisayollariKur(QWidget* ekran, std::function<void()> geri);
