#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace kamera {

// One label-and-value row of the read-paper card: label, " : ", value in the widths 3 : 1 : 5,
// in white; no value shows as an empty text.
class SatirWidget : public QWidget {
    Q_OBJECT
public:
    SatirWidget(const QString& etiket, const std::optional<QString>& deger, QWidget* ebeveyn = nullptr);

    QString etiket() const;
    QString deger() const;

private:
    QLabel* _etiket;
    QLabel* _deger;
};

}
