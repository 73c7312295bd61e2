#pragma once

// The choice rows of the paper settings. Each shows the value it is given and hands the chosen
// stored value to its callback; the screen's callback writes the setting.

#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"
#include "morvena/view/kagit/kagit_ayar.h"

#include <QLabel>

#include <functional>

namespace kagit {

class SiralamaWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    SiralamaWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};

class CiftIsaretliWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    CiftIsaretliWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};

class CiftKayitWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    CiftKayitWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};

class EksikBilgilerWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    EksikBilgilerWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};

class KameraCozunurlukWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    KameraCozunurlukWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};

class SinavBilgiWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    SinavBilgiWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};

class GoruntuOdaklamaWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    GoruntuOdaklamaWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};

class CevaplanmamisSoruWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    CevaplanmamisSoruWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};

class DoluKabulEdilmeSiniriWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    DoluKabulEdilmeSiniriWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};

class CevapAnahtariYoksaWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    CevapAnahtariYoksaWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};


namespace kamera {

// The exam name over the camera view: white at 70 % opacity, 14 points, semi-bold; hidden for
// setting 8 = 0, at the top centre for 1, at the bottom centre for any other value. It follows
// the observable settings and lies over its parent, which the camera screen gives it.
class SinavBilgiWidget : public QWidget {
    Q_OBJECT
public:
    SinavBilgiWidget(QString sinavAd, Gozlenebilir<kagit::Ayar>& ayar, QWidget* ebeveyn = nullptr);

    QLabel* yazi() const { return _yazi; }
    // 0 hidden, 1 top, 2 bottom.
    int konum() const { return _konum; }

private:
    void ciz(const kagit::Ayar& ayar);
    QLabel* _yazi;
    int _konum = 2;
};

}

}
