#pragma once

#include "arayuz/io/servis/servis_yerel.h"

#include <functional>

// The program's local side of the service clients: the record boxes "ch" and "kl", the text
// cipher, the network state, and the app-wide settings object's wipe, synchronisation and
// welcome-screen callbacks.
class KutuServisYerel : public ServisYerel {
public:
    QString sifrele(const QString& metin, const QString& anahtar = {}) override;
    QString sifreCoz(const QString& metin, const QString& anahtar = {}) override;
    QCoro::Task<bool> internetVar(bool uyariGoster) override;
    std::optional<CihazKaydi> cihazKaydi() override;
    void setCihazKaydi(const CihazKaydi& kayit) override;
    std::vector<std::pair<int64_t, QString>> kullaniciKayitlari() override;
    int64_t kullaniciEkle(const QString& sifreli) override;
    void kullaniciYaz(int64_t anahtar, const QString& sifreli) override;
    void kullanicilariTemizle() override;
    void setSonEsitlemeUtc(int64_t utc) override;
    // Runs the app-wide settings object's wipe callback; without one there is nothing to wipe.
    QCoro::Task<bool> tumVerileriSil() override;
    void hesapKutulariniTemizle() override;
    // The preference "cikis_silme_bekliyor".
    bool isSilmeBekliyor() override;
    void setSilmeBekliyor(bool bekliyor) override;
    // A deletion not sent yet, or a row the database records as not yet sent (asked through the
    // query that the database's owner installs; unknown counts as unsent).
    bool esitlenmemisDegisiklikVar() override;
    static void setGonderilmemisSorgusu(std::function<bool()> sorgu);
    QCoro::Task<bool> esitle() override;
    QString arayuzLocale() override;
    void karsilamaEkraninaGit() override;
    void arayuzuYenidenCiz() override;

    // Installs it, and points the service settings' application number and name at the app-wide
    // settings object.
    static void kur();
};
