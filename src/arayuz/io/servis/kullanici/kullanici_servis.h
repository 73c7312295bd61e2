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
    // False only when the user chose to keep unsynchronised changes and stay signed in. On the
    // desktop the database wipe is owed from the first step until it is done: a wipe that fails
    // (told to the user) or that waits for the database to open keeps every sign-in closed.
    QCoro::Task<bool> cikisYap(bool isVerileriSunucuyaAktar = true);
    // Finishes what a sign-out still owes (the user record of one cut short, the database wipe);
    // true when nothing is owed any more. The start runs it as soon as the database is open.
    QCoro::Task<bool> bekleyenSilmeyiTamamla();
    // Whether a sign-in may go ahead; while the previous account's rows are not wiped it may not,
    // and the user is told why. Every sign-in asks it first.
    QCoro::Task<bool> girisAcikMi();
    // Whether the account of `id` (0 when not known yet) and `email` may become this
    // installation's user: the account already here may, another only once that one is signed
    // out and its data wiped (its rows would go up to the new account). Tells the user why not.
    QCoro::Task<bool> hesapAlinabilirMi(int64_t id, QString email);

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
    // The sign-out's first steps: the last synchronisation time 0, an empty user saved, box "kl" emptied.
    QCoro::Task<void> kullaniciyiSil();
    std::optional<KullaniciData> _kullanici;
};
