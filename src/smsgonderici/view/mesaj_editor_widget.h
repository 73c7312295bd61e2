#pragma once

#include "arayuz/motor/gozlenebilir.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace smsgonderici {

class SmsGonderici;

// The message editor of the bulk SMS editor: the text of the owner's observable text, its
// placeholders ("#" words) in blue, and the counters, worked out from the first change on.
class MesajEditorWidget : public QWidget {
    Q_OBJECT
public:
    MesajEditorWidget(Gozlenebilir<QString>& metin, const SmsGonderici* gonderici, QWidget* ebeveyn = nullptr);

    QPlainTextEdit* alan() const { return _alan; }
    QLabel* kalanYazisi() const { return _kalan; }
    QLabel* kontorYazisi() const { return _kontor; }

private:
    void sayaclariYaz(const QString& metin);

    Gozlenebilir<QString>& _metin;
    QPlainTextEdit* _alan;
    QLabel* _kalan;
    QLabel* _kontor;
    bool _yaziliyor = false;
};

// One finished message of the preview: editable, with its counters from the start; every edit
// goes to the owner.
class MesajTextWidget : public QWidget {
    Q_OBJECT
public:
    MesajTextWidget(QString etiket, QString mesaj, std::function<void(QString)> onChanged, QWidget* ebeveyn = nullptr);

    QPlainTextEdit* alan() const { return _alan; }
    QLabel* etiket() const { return _etiket; }
    QLabel* kalanYazisi() const { return _kalan; }
    QLabel* kontorYazisi() const { return _kontor; }

private:
    void sayaclariYaz();

    std::function<void(QString)> _onChanged;
    QLabel* _etiket;
    QPlainTextEdit* _alan;
    QLabel* _kalan;
    QLabel* _kontor;
};

}
