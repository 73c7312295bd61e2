#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// One symbol tile of the numeric-answer choice: a 33 by 33 square that flips its state when
// tapped (or on Enter and Space), filled in the highlight colour when on, and tells the callback.
class MathWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int boyut = 33;

    MathWidget(QString sembol, bool secili, std::function<void(bool)> degisti, QWidget* ebeveyn = nullptr);

    bool isSecili() const { return _secili; }
    const QString& sembol() const { return _sembol; }
    void degistir();
    // Shows a state set from outside, without the callback.
    void setSecili(bool secili)
    {
        if (_secili != secili) {
            _secili = secili;
            update();
        }
    }

    QSize sizeHint() const override { return QSize(boyut, boyut); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;

private:
    QString _sembol;
    bool _secili;
    std::function<void(bool)> _degisti;
};
