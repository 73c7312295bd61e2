#pragma once

// One ready-made row per global setting (group -1). Each reads its setting when it is built,
// offers the choices, writes the pick at once and starts what the setting needs.

#include "arayuz/widget/ayar/ayar_widgetlari.h"

#include <qcoro/qcorotask.h>

class TemaAyarWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    explicit TemaAyarWidget(QWidget* ebeveyn = nullptr);
};

class TemaGorunumAyarWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    explicit TemaGorunumAyarWidget(QWidget* ebeveyn = nullptr);
};

class MetinYonuAyarWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    explicit MetinYonuAyarWidget(QWidget* ebeveyn = nullptr);
};

class MetinOlcekWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    explicit MetinOlcekWidget(QWidget* ebeveyn = nullptr);
};

// The digit-style row; each option carries the sample in its digits and the subtitle shows it.
class SayiSistemiAyarWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    explicit SayiSistemiAyarWidget(QString ornek = QStringLiteral("0-1-2-3-4-5-6-7-8-9"), QWidget* ebeveyn = nullptr);
};

class SesliBildirimAyarWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    explicit SesliBildirimAyarWidget(QWidget* ebeveyn = nullptr);
};

class AsistanAyarWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    explicit AsistanAyarWidget(QWidget* ebeveyn = nullptr);
    // The stand-alone choice of the assistant's own settings entry.
    static QCoro::Task<void> ayarDialog();
    // Disabling asks first; a refusal stores nothing and tells the floating buttons nothing.
    static QCoro::Task<void> asistanDegisti(int deger);
    static MenuElemanListe secenekler();
};

class SistemKaplamaAyarWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    explicit SistemKaplamaAyarWidget(QWidget* ebeveyn = nullptr);
};

class ArkaplanIslemleriWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    explicit ArkaplanIslemleriWidget(QWidget* ebeveyn = nullptr);
};

class EkranAlintisiAyarWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    explicit EkranAlintisiAyarWidget(QWidget* ebeveyn = nullptr);
};

class SmsUlkeKoduWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    explicit SmsUlkeKoduWidget(QWidget* ebeveyn = nullptr);
};

class EsitlemeZamanlamaAyarWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    explicit EsitlemeZamanlamaAyarWidget(QWidget* ebeveyn = nullptr);
};

// The action-button row: value and callback come from the caller's own settings group.
class EylemDugmesiKaydirmaAyarWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    EylemDugmesiKaydirmaAyarWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};

// The exact length every phone number must have (global setting 24).
class TelefonUzunlukAyarWidget : public AyarSatiri {
    Q_OBJECT
public:
    explicit TelefonUzunlukAyarWidget(QWidget* ebeveyn = nullptr);
    QCoro::Task<void> degistir();

protected:
    void satirTiklandi() override;

private:
    void ciz();
};

// The dialling code put before phone numbers (global setting 27, else the locale's country).
class TelefonUlkeKoduAyarWidget : public AyarSatiri {
    Q_OBJECT
public:
    explicit TelefonUlkeKoduAyarWidget(QWidget* ebeveyn = nullptr);
    QCoro::Task<void> degistir();

protected:
    void satirTiklandi() override;

private:
    void ciz();
};

// The text scale factor of the text-size setting (18).
class MetinOlcekType {
public:
    static double getMetinOlcek();
    static bool isOlcekSecildi();
};
