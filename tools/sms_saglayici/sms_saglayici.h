#pragma once

#include "http_sunucu.h"

#include <QObject>
#include <QString>

#include <optional>

// A local fake of an SMS provider's bulk endpoint on 127.0.0.1: it records every request and
// answers scripted replies first; otherwise it reads the "data=" document and answers as a
// provider does, "1:<id>:Gönderildi:<SMS>:<cost>" or "2:<reason>".
class SmsSaglayiciSahte : public QObject {
    Q_OBJECT
public:
    static inline const QByteArray yol = "/panel/smsgonderNNpost.php";

    explicit SmsSaglayiciSahte(QObject* ebeveyn = nullptr);

    // HTTPS with the PEM certificate and key; plain HTTP when both are empty. False with hata().
    bool baslat(quint16 port, const QString& sertifikaYolu, const QString& anahtarYolu);
    quint16 port() const { return _sunucu.port(); }
    QString hata() const { return _hata; }
    // The endpoint's full address.
    QString adres() const;

    IstekKaydedici& kaydedici() { return _kaydedici; }
    // Only this account is accepted once set; any account before.
    void setHesap(const QString& kno, const QString& kulad, const QString& sifre);

private:
    void isle(const SunucuIstek& istek, const std::shared_ptr<SunucuCevaplayici>& cevaplayici);

    HttpSunucu _sunucu;
    IstekKaydedici _kaydedici;
    QString _hata;
    bool _https = false;
    struct Hesap {
        QString kno, kulad, sifre;
    };
    std::optional<Hesap> _hesap;
    int _sonId = 0;
};
