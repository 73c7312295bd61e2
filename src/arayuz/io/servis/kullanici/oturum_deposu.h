#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// Where the sign-in token lives: the system's encrypted key-value storage, or, where no keyring
// runs, a file readable only by the user (0600) enciphered under a random per-installation key
// kept in a second such file. The log says once which one is used; the token itself is never logged.
class OturumDeposu {
public:
    static OturumDeposu& inst();

    QCoro::Task<QString> oku();
    QCoro::Task<bool> yaz(QString token);
    QCoro::Task<void> sil();

    // Any other secret under its own key, kept the same way (its own 0600 file in the fallback).
    QCoro::Task<QString> okuAnahtar(QString anahtar);
    QCoro::Task<bool> yazAnahtar(QString anahtar, QString deger);
    QCoro::Task<void> silAnahtar(QString anahtar);

    // The folder of the fallback files; defaults to the application's data folder.
    void setKlasor(const QString& klasor) { _klasor = klasor; }
    QString klasor() const;
    bool isDosyaKullaniliyor() const { return _dosya; }
    // Tests: back to trying the keyring first.
    void sifirla() { _dosya = false; _bildirildi = false; }

private:
    OturumDeposu() = default;
    void dosyayaGec(const QString& neden);
    static QString dosyaAdi(const QString& anahtar);
    QString dosyaAnahtari(bool olustur);
    QString _klasor;
    bool _dosya = false;
    bool _bildirildi = false;
};
