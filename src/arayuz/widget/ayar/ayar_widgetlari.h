#pragma once

// The generic settings rows. Each shows a value handed in by its caller, copies it once when
// created and hands every change at once to the caller's callback, which stores it in the
// caller's settings group: the rows never touch the settings store.

#include "arayuz/core/ad_deger.h"
#include "arayuz/widget/ayar/ayar_satiri.h"
#include "arayuz/widget/dialog/menu_eleman.h"

#include <QAbstractButton>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

class QCheckBox;

// The on/off switch drawn at the end of a switch row.
class AnahtarDugme : public QAbstractButton {
    Q_OBJECT
public:
    explicit AnahtarDugme(QWidget* ebeveyn = nullptr);
    QSize sizeHint() const override { return {46, 26}; }

protected:
    void paintEvent(QPaintEvent*) override;
};

struct SwitchAyarSecenek {
    QString altBaslik{};
    QIcon icon{};
    DialogKontrol leading{};
    // Asked with the requested state before it is applied; false keeps the row as it is.
    std::function<QCoro::Task<bool>(bool)> kontrol{};
};

class SwitchAyarWidget : public AyarSatiri {
    Q_OBJECT
public:
    using Secenek = SwitchAyarSecenek;
    SwitchAyarWidget(bool deger, QString baslik, std::function<void(bool)> onChanged, Secenek secenek = {},
                     QWidget* ebeveyn = nullptr);

    bool deger() const { return _deger; }
    // The switch change: asks for state `yeni`.
    QCoro::Task<void> degistir(bool yeni);

protected:
    void satirTiklandi() override;

private:
    bool _deger;
    std::function<void(bool)> _onChanged;
    std::function<QCoro::Task<bool>(bool)> _kontrol;
    AnahtarDugme* _anahtar;
};

class CheckboxAyarWidget : public AyarSatiri {
    Q_OBJECT
public:
    CheckboxAyarWidget(bool deger, QString baslik, std::function<void(bool)> onChanged, QString altBaslik = {},
                       QWidget* ebeveyn = nullptr);

    bool deger() const { return _deger; }
    void degistir(bool yeni);

protected:
    void satirTiklandi() override;

private:
    bool _deger;
    std::function<void(bool)> _onChanged;
    QCheckBox* _kutu;
};

class CheckboxListAyarWidget : public AyarSatiri {
    Q_OBJECT
public:
    // `secilenler`: the selected options' values in their text form, joined by ",".
    CheckboxListAyarWidget(QString secilenler, std::vector<AdDeger> secenekler, QString baslik,
                           std::function<void(QString)> onChanged, QWidget* ebeveyn = nullptr);

    QString secilenler() const { return _secili.join(QLatin1Char(',')); }
    // The multiple-choice change.
    QCoro::Task<void> degistir();

protected:
    void satirTiklandi() override;

private:
    void ciz();
    QStringList _secili;
    std::vector<AdDeger> _secenekler;
    std::function<void(QString)> _onChanged;
};

struct RadioListAyarSecenek {
    QIcon icon{};
    DialogKontrol leading{};
    // The subtitle shows the chosen option's secondary text instead of its title.
    bool altMetinGoster = false;
    // Asked with the shown value before the choice dialog opens; false stops.
    std::function<QCoro::Task<bool>(int)> kontrol{};
};

class RadioListAyarWidget : public AyarSatiri {
    Q_OBJECT
public:
    using Secenek = RadioListAyarSecenek;
    RadioListAyarWidget(int deger, QString baslik, MenuElemanListe secenekler, std::function<void(int)> onChanged,
                        Secenek secenek = {}, QWidget* ebeveyn = nullptr);

    int deger() const { return _deger; }
    // The first option whose integer value equals the shown value, or nullptr.
    MenuElemanPtr eslesen() const;
    // The single-choice change.
    QCoro::Task<void> degistir();

protected:
    void satirTiklandi() override;

private:
    void ciz();
    int _deger;
    QString _baslikMetni;
    MenuElemanListe _secenekler;
    std::function<void(int)> _onChanged;
    bool _altMetinGoster;
    std::function<QCoro::Task<bool>(int)> _kontrol;
};

class RadioStringListAyarWidget : public AyarSatiri {
    Q_OBJECT
public:
    RadioStringListAyarWidget(QString deger, QString baslik, MenuElemanListe secenekler,
                              std::function<void(QString)> onChanged, QIcon icon = {}, QWidget* ebeveyn = nullptr);

    QString deger() const { return _deger; }
    MenuElemanPtr eslesen() const;
    QCoro::Task<void> degistir();

protected:
    void satirTiklandi() override;

private:
    void ciz();
    QString _deger;
    QString _baslikMetni;
    MenuElemanListe _secenekler;
    std::function<void(QString)> _onChanged;
};
