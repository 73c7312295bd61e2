#pragma once

// Setting rows that recur across screens with a fixed meaning: 0 is ascending, shown and
// active; 1 descending, hidden and passive. Like every row they only call the caller's callback.

#include "arayuz/core/ad_deger.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"

#include <QIcon>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QSlider;
class QLabel;

class SiralamaYonTypeWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    SiralamaYonTypeWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};

class GorunurlukTypeWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    GorunurlukTypeWidget(QString baslik, int deger, std::function<void(int)> onChanged, QIcon icon = {},
                         QWidget* ebeveyn = nullptr);
};

class AktifPasifTypeWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    AktifPasifTypeWidget(QString baslik, int deger, std::function<void(int)> onChanged, QIcon icon = {},
                         QWidget* ebeveyn = nullptr);
};

// Seven steps of image quality, 1 to 7; a stored 0 shows no subtitle.
class GoruntuKaliteWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    GoruntuKaliteWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};

// A number picked with a slider; every movement hands the (unrounded) value to the callback.
class AdetWidget : public QWidget {
    Q_OBJECT
public:
    AdetWidget(double deger, QString baslik, QString birim, std::function<void(double)> onChanged, double minimum,
               double maksimum, int bolum, DialogKontrol leading = {}, QWidget* ebeveyn = nullptr);

    double deger() const { return _deger; }
    // The value line: the rounded value in the user's digits, then the unit.
    QString degerMetni() const;
    // The slider label while dragging: the rounded value in plain digits.
    QString suruklemeMetni() const;
    // One slider step: the value at step `adim` of the divisions.
    void adimaGit(int adim);
    QSlider* kaydirici() const { return _kaydirici; }

private:
    void ciz();
    double _deger;
    QString _birim;
    std::function<void(double)> _onChanged;
    double _min;
    double _max;
    int _bolum;
    QSlider* _kaydirici;
    QLabel* _degerYazisi;
};

// Who receives a student's result message.
class MesajAliciType {
public:
    // The seven kinds as name and value pairs, 1 to 7, made on first use.
    static const std::vector<AdDeger>& mesajAliciTypeListe();
    // The picked kind, or nothing when the dialog is closed without one.
    static QCoro::Task<std::optional<int>> aliciTypeSecDialog();
    // The numbers that receive the message; each is used only when its length equals the
    // phone-length setting. Numbers are kept as they are and equal ones are not merged.
    static QStringList getAlicilar(const std::optional<QString>& anne, const std::optional<QString>& baba, int tur,
                                   const std::optional<QString>& ogrenci);
};
