#pragma once

#include "arayuz/ayar/ayar_base.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"

#include <QStringList>

#include <functional>

namespace mesaj_sablon {

// Settings of the template list and the result messages (group 20).
class Ayar : public AyarBase {
public:
    int64_t ayarGrupId() const override { return 20; }

    int kayitSayisiniGoster() const { return int(getAyarInt(1, 0)); }
    bool isKayitSayisiniGoster() const { return kayitSayisiniGoster() == 0; }
    int siralamaType() const { return int(getAyarInt(2, 0)); }
    int siralamaYonType() const { return int(getAyarInt(3, 0)); }
    bool isArtan() const { return siralamaYonType() == 0; }
    // 1 student-based, 0 score-based ranks.
    int siralamaMantikType() const { return int(getAyarInt(4, 0)); }
    // The net label, the score label or the name of a trial-exam score; a catalogue text.
    QString gonderimSiralamaType() const { return getAyarString(5, QString()); }
    int gonderimGruplandirmaType() const { return int(getAyarInt(6, 0)); }
    bool isGonderimGruplandir() const { return gonderimGruplandirmaType() == 1; }
    bool isSinavGrubunuGoster() const { return getAyarBool(7, true); }

    void setKayitSayisiniGoster(int v) { setAyarInt(1, v); }
    void setSiralamaType(int v) { setAyarInt(2, v); }
    void setSiralamaYonType(int v) { setAyarInt(3, v); }
    void setSiralamaMantikType(int v) { setAyarInt(4, v); }
    void setGonderimSiralamaType(const QString& v) { setAyarString(5, v); }
    void setGonderimGruplandirmaType(int v) { setAyarInt(6, v); }
    void setSinavGrubunuGoster(bool v) { setAyarBool(7, v); }
};

}

// Ranking logic: student-based (1) or score-based (0).
class SiralamaMantikWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    SiralamaMantikWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};

// Order of the result messages, one option per given name.
class GonderimSiralamaTypeWidget : public RadioStringListAyarWidget {
    Q_OBJECT
public:
    GonderimSiralamaTypeWidget(QString deger, std::function<void(QString)> onChanged, const QStringList& adlar,
                               QWidget* ebeveyn = nullptr);
    static MenuElemanListe getMenuList(const QStringList& adlar);
};

namespace mesaj_sablon {

// Template list order: by name (0) or by date (1). In the feature's namespace: the reports have a
// sort control of the same name.
class SiralamaWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    SiralamaWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};

}
