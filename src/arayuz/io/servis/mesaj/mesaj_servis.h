#pragma once

#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/kutu/kutu_kayitlari.h"
#include "arayuz/motor/gozlenebilir.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct MesajEkleCevapDto;

// The handler of attachments that the application itself can import (its own form designs and
// the like). The application registers one through the app-wide settings object.
class MesajOzelDosyaIsleyici {
public:
    virtual ~MesajOzelDosyaIsleyici() = default;
    // Extensions without the dot, such as "mft".
    virtual QStringList ozelDosyaUzantilari() const = 0;
    virtual QCoro::Task<void> isle(DosyaData dosya) = 0;
    // A data file for the maker, or nothing when the user cancelled.
    virtual QCoro::Task<std::optional<DosyaData>> verileriPaylas() = 0;

    // The extension of the last path segment, as written, against "." + each listed extension in
    // lower case: "Form.MFT" is not special for "mft".
    bool isOzelDosya(const QString& yol) const;
};

// Support messages: the box "ms" with attachments in "md", synchronised with page 2 of the
// general service. Calls carry the sign-in token when a user is signed in.
class MesajServis {
public:
    static constexpr int sayfa = 2;
    // The drawing screen that every image passes through before it is sent.
    static constexpr const char* resimCizimRota = "ResimCizimEkran";

    static MesajServis& inst();

    // Incoming messages not read yet; recomputed by esitleVeOkunmamisMesajSayisiniHesapla.
    Gozlenebilir<int> okunmamisMesajSayisi{0};

    QCoro::Task<void> init();
    // True when the reply carried at least one message. The since-time moves on whenever a
    // reply was read, and stays when there was none or it was malformed.
    // `isArkaPlan`: nobody asked for it (the start-up synchronisation): what it shows of a
    // failure is said once per cause while the program runs, behind the user's own notices.
    QCoro::Task<bool> esle(bool isTumMesajlariGetir = false, bool isArkaPlan = false);
    // Stores the message whether or not it reached the service; unsent it keeps id 0. A message
    // already in the box is written back in place, so sending it again keeps one copy. Gives the
    // record held by the box.
    QCoro::Task<std::shared_ptr<Mesaj>> mesajGonder(std::shared_ptr<Mesaj> mesaj);
    // An image first passes through the drawing screen; nothing when the user left it or the
    // upload failed.
    QCoro::Task<std::optional<Mesaj>> dosyaGonder(QString dosyaAdi, QByteArray bayt);
    // Uploads the kept bytes of a stored file message once more, without the drawing screen. When
    // the service gives an id, the stored entry takes it with the reply's time and its bytes move
    // under it. The stored entry; nothing when the bytes are missing or the upload failed.
    QCoro::Task<std::shared_ptr<Mesaj>> dosyaTekrarGonder(std::shared_ptr<Mesaj> mesaj);
    QCoro::Task<void> dosyaIndir(Mesaj mesaj);
    QCoro::Task<void> okundu();
    QCoro::Task<void> esitleVeOkunmamisMesajSayisiniHesapla();
    QCoro::Task<std::optional<MesajDosya>> getMesajDosya(int64_t mesajId);
    QCoro::Task<std::shared_ptr<Mesaj>> _getMesajEntity(int64_t mesajId);

    // Shows the floating message button silently; set by the floating-button service.
    static void setMesajDugmeGoster(std::function<void()> goster);

private:
    MesajServis() = default;
    QCoro::Task<std::optional<std::string>> oturum();
    QCoro::Task<std::optional<MesajEkleCevapDto>> yukle(QString dosyaAdi, QByteArray bayt);
    static int okunmamisSay();
};
