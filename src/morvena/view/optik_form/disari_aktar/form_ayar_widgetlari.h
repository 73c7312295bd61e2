#pragma once

// The setting rows of optical forms: each shows one integer setting handed in by its caller and
// passes a pick to the caller's callback. Three ask before their list opens.

#include "arayuz/widget/ayar/ayar_satiri.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"

#include <QColor>

#include <qcoro/qcorotask.h>

#include <functional>

namespace optik_form {

// Help pages the warnings link to.
QString formIsaretlemeYardimAdresi();
QString kagitOkumaYardimAdresi();

class BoyutWidget : public RadioListAyarWidget {
public:
    BoyutWidget(int deger, std::function<void(int)> onChanged);
};
class FormDisBoslukWidget : public RadioListAyarWidget {
public:
    FormDisBoslukWidget(int deger, std::function<void(int)> onChanged);
};
class FormKonumWidget : public RadioListAyarWidget {
public:
    FormKonumWidget(int deger, std::function<void(int)> onChanged);
};
// Leaving normal darkness asks ten extra times first.
class KoyulukWidget : public RadioListAyarWidget {
public:
    KoyulukWidget(int deger, std::function<void(int)> onChanged);
    static QCoro::Task<bool> kontrol(int deger);
};
class OgrenciSiralamaWidget : public RadioListAyarWidget {
public:
    OgrenciSiralamaWidget(int deger, std::function<void(int)> onChanged);
};
// Leaving high reading performance asks ten extra times first.
class OkumaPerformansiWidget : public RadioListAyarWidget {
public:
    OkumaPerformansiWidget(int deger, std::function<void(int)> onChanged);
    static QCoro::Task<bool> kontrol(int deger);
};
class SiralamaWidget : public RadioListAyarWidget {
public:
    SiralamaWidget(int deger, std::function<void(int)> onChanged);
};
class UyariWidget : public RadioListAyarWidget {
public:
    UyariWidget(int deger, std::function<void(int)> onChanged);
};
class YerlesimWidget : public RadioListAyarWidget {
public:
    YerlesimWidget(int deger, std::function<void(int)> onChanged);
};
// Under high reading performance the bands are not drawn: a notice says so before the list.
class ZebraDeseniWidget : public RadioListAyarWidget {
public:
    ZebraDeseniWidget(int deger, std::function<void(int)> onChanged);
    static QCoro::Task<bool> kontrol(int deger);
};

// The form colour: a warning with ten extra confirmations, then the colour picker.
class RenkWidget : public AyarSatiri {
    Q_OBJECT
public:
    RenkWidget(QColor renk, std::function<void(QColor)> onChanged, QWidget* ebeveyn = nullptr);
    QColor renk() const { return _renk; }
    QCoro::Task<void> degistir();

protected:
    void satirTiklandi() override;
    void keyPressEvent(QKeyEvent* olay) override;

private:
    void ciz();
    QColor _verilen;
    QColor _renk;
    std::function<void(QColor)> _onChanged;
};

}
