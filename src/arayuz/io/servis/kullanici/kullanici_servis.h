#pragma once

#include "arayuz/io/servis/kullanici/kullanici_data.h"
#include "arayuz/io/servis/rest_api_base.h"
#include "arayuz/io/servis/talep.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

// The signed-in user and every account operation of the general service. Exactly one user
// record is kept, enciphered; the token itself lives in OturumDeposu, never in that record.
// Each operation shows its own refusals and gives its caller only success or failure.
class KullaniciServis {
public:
    static KullaniciServis& inst();

    QCoro::Task<bool> ekle(QString adSoyad, QString email, QString sifre, QString telefon);
    QCoro::Task<bool> girisYap(QString email, QString sifre);
    QCoro::Task<bool> bilgiGuncelle(QString adSoyad, QString email, QString telefon);
    QCoro::Task<bool> sifreGuncelle(QString sifre);
    QCoro::Task<bool> sifreSifirlamaKoduGonder(QString email);
    QCoro::Task<bool> sifreSifirla(QString email, QString kod, QString sifre);
    // The long wait of the QR sign-in; cancelled when `sahip` (its screen) goes. Without an
    // answer, hata says why.
    QCoro::Task<std::optional<Cevap>> webArayuzuQrKodAl(QString kod, QPointer<QObject> sahip = {},
                                                        ServisHatasi* hata = nullptr);
    QCoro::Task<bool> webArayuzunuAc(QString kod);
    QCoro::Task<bool> hesabimiSil();
    QCoro::Task<bool> webUzaktanCikis();
    // False only when the user chose to keep unsynchronised changes and stay signed in.
    QCoro::Task<bool> cikisYap(bool isVerileriSunucuyaAktar = true);

    QCoro::Task<KullaniciData> getKullaniciData();
    QCoro::Task<bool> setKullaniciData(KullaniciData kullanici);
    QCoro::Task<bool> isGirisYapilmis();
    std::vector<KullaniciData> getKullanicilar();
    std::optional<KullaniciData> getKullaniciFromEmail(const QString& email);

    // Tests: forget the cached user, as a restarted program would.
    void _bellegiSifirla() { _kullanici.reset(); }

private:
    KullaniciServis() = default;
    QCoro::Task<std::optional<Cevap>> gonder(int islem, std::string data, bool token, ServisHatasi* hata = nullptr);
    QCoro::Task<bool> zorunluCikis();
    std::optional<KullaniciData> _kullanici;
};
