#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// What the service clients need of the local side: the text cipher, the connectivity check, the
// device and user boxes, and the wipe of a sign-out. The application's start-up installs the one
// built on the settings store, the record boxes and the core helpers; until then, and in tests,
// an in-memory one serves.
class ServisYerel {
public:
    struct CihazKaydi {
        QString sifreliNumara;         // the device number, enciphered
        std::optional<QString> uid;    // plain
    };

    virtual ~ServisYerel() = default;

    // The text cipher under its default key, or under a 32-character key of the caller's.
    virtual QString sifrele(const QString& metin, const QString& anahtar = {}) = 0;
    // Throws when the text does not decipher.
    virtual QString sifreCoz(const QString& metin, const QString& anahtar = {}) = 0;

    virtual QCoro::Task<bool> internetVar(bool uyariGoster) = 0;

    // Box "ch": its first record.
    virtual std::optional<CihazKaydi> cihazKaydi() = 0;
    virtual void setCihazKaydi(const CihazKaydi& kayit) = 0;

    // Box "kl": records as (key, enciphered text) in key order.
    virtual std::vector<std::pair<int64_t, QString>> kullaniciKayitlari() = 0;
    virtual int64_t kullaniciEkle(const QString& sifreli) = 0;
    virtual void kullaniciYaz(int64_t anahtar, const QString& sifreli) = 0;
    virtual void kullanicilariTemizle() = 0;

    // The sign-out wipe: the time of the last synchronisation, the main database's rows, and the
    // boxes "ch", "chw", "lg", "ms", "sl" and "md" (with the application's own boxes).
    virtual void setSonEsitlemeUtc(int64_t utc) = 0;
    // The main database's rows: true once they are gone, false while the database is not open
    // (the wipe then waits for the opening). Throws when the wipe failed.
    virtual QCoro::Task<bool> tumVerileriSil() = 0;
    virtual void hesapKutulariniTemizle() = 0;
    // Set by a sign-out before anything goes, cleared once the database wipe is done: while it is
    // set the local rows may still be the previous account's. Kept across restarts.
    virtual bool isSilmeBekliyor() = 0;
    virtual void setSilmeBekliyor(bool bekliyor) = 0;

    // Whether local changes wait for the synchronisation; signing out asks before losing them.
    virtual bool esitlenmemisDegisiklikVar() = 0;
    // Runs one synchronisation of the local changes; true when it went through.
    virtual QCoro::Task<bool> esitle() = 0;

    // The interface locale as language "_" country, or empty to use the system's.
    virtual QString arayuzLocale() { return {}; }
    // Replaces the screen stack with the welcome screen; forces every screen to be built again.
    virtual void karsilamaEkraninaGit() = 0;
    virtual void arayuzuYenidenCiz() = 0;

    static ServisYerel& aktif();
    static void setAktif(std::shared_ptr<ServisYerel> yerel);
};

// Everything in memory; the cipher is a reversible marking, not a cipher. For tests and for the
// time before the application installs its own.
class BellekServisYerel : public ServisYerel {
public:
    QString sifrele(const QString& metin, const QString& anahtar = {}) override;
    QString sifreCoz(const QString& metin, const QString& anahtar = {}) override;
    QCoro::Task<bool> internetVar(bool uyariGoster) override;
    std::optional<CihazKaydi> cihazKaydi() override { return cihaz; }
    void setCihazKaydi(const CihazKaydi& kayit) override { cihaz = kayit; }
    std::vector<std::pair<int64_t, QString>> kullaniciKayitlari() override { return kullanicilar; }
    int64_t kullaniciEkle(const QString& sifreli) override;
    void kullaniciYaz(int64_t anahtar, const QString& sifreli) override;
    void kullanicilariTemizle() override { kullanicilar.clear(); }
    void setSonEsitlemeUtc(int64_t utc) override { sonEsitlemeUtc = utc; }
    QCoro::Task<bool> tumVerileriSil() override;
    void hesapKutulariniTemizle() override;
    bool isSilmeBekliyor() override { return silmeBekliyor; }
    void setSilmeBekliyor(bool bekliyor) override { silmeBekliyor = bekliyor; }
    bool esitlenmemisDegisiklikVar() override { return bekleyenDegisiklik; }
    QCoro::Task<bool> esitle() override;
    QString arayuzLocale() override { return locale; }
    void karsilamaEkraninaGit() override { ++karsilama; }
    void arayuzuYenidenCiz() override { ++yenidenCizim; }

    QString locale;
    int karsilama = 0;
    int yenidenCizim = 0;
    bool cevrimici = true;
    int internetUyarisi = 0;
    std::optional<CihazKaydi> cihaz;
    std::vector<std::pair<int64_t, QString>> kullanicilar;
    int64_t sonrakiAnahtar = 0;
    int64_t sonEsitlemeUtc = -1;
    int veriSilme = 0;
    bool silmeBekliyor = false;
    bool silmeHatasi = false;         // the wipe throws
    bool veritabaniKapali = false;    // the wipe waits for the database
    int kutuTemizleme = 0;
    bool bekleyenDegisiklik = false;
    bool esitlemeBasarili = true;
    int esitlemeSayisi = 0;
};
