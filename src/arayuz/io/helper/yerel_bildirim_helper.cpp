/*
 * Checks over platform channels whether notifications are allowed, and shows them. init sets the
 * accent colour and then runs izinKontrol, which reads the state through izinDurumu, may open a
 * dialog, and shows a help notification with goster before it requests the permission. goster
 * takes its colour from g_renk and its id from the channel list, both shared by the whole process
 * until sifirla resets them.
 */
#include "arayuz/io/helper/yerel_bildirim_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/tercih_baglantisi.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/platform_kanal.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {
// A channel's position here gives its notification id, so removing or reordering entries would
// change ids already in use.
QStringList g_kanallar;
// Invalid until init sets it; goster then uses the same colour value as a fallback.
QColor g_renk;

// "verildi", "reddedildi", "kaliciReddedildi" as the permission channel reports them.
QCoro::Task<QString> izinDurumu()
{
    auto gorev = PlatformKanal::cagir(KanalAdlari::izinler, "kontrol", {{"izin", "bildirim"}});
    const KanalCevap c = co_await gorev;
    if (!c.basarili)
        throw std::runtime_error(c.hata.isEmpty() ? "permission state unknown" : c.hata.toStdString());
    const auto d = c.json();
    // contains must come before the lookup: operator[] with a missing key is undefined on a const
    // json object.
    if (!d.is_object() || !d.contains("durum") || !d["durum"].is_string())
        throw std::runtime_error("permission state unreadable");
    co_return QString::fromStdString(d["durum"].get<std::string>());
}

bool verildi(const QString& d)
{
    return d == QLatin1String("verildi");
}
}

QCoro::Task<void> YerelBildirimHelper::init()
{
    g_renk = QColor::fromRgba(0xFF295ACD);
    auto gorev = izinKontrol();
    co_await gorev;
}

// Reads the state up to three times (at the start, after the dialog, after the help notification)
// and stops as soon as one reading says granted.
QCoro::Task<void> YerelBildirimHelper::izinKontrol(bool isReddedilmisDialogGoster)
{
    try {
        auto d1 = izinDurumu();
        const QString durum = co_await d1;
        if (verildi(durum))
            co_return;
        // A plain denial opens the dialog only when the caller asked for it; a permanent one does
        // so in either case.
        const bool kalici = durum == QLatin1String("kaliciReddedildi");
        if (kalici || isReddedilmisDialogGoster) {
            // A stored true ends the whole check, so neither the help notification nor the request
            // follows.
            const auto sorma = TercihBaglantisi::oku(izinSormaTercihi);
            if (sorma && sorma->toBool())
                co_return;
            DialogIstek istek;
            istek.tur = DialogIstek::Tur::onay;
            istek.baslik = DilGenel::inst().uyari();
            istek.mesaj = DilGenel::inst().bildirimIzinleriniCihazdanVerUyari();
            istek.iptalMetni = DilGenel::inst().iptal();
            istek.onayMetni = DilGenel::inst().birdahaGosterme();
            auto dialog = DialogSunucu::aktif().goster(istek);
            const DialogCevap cevap = co_await dialog;
            // The accept button carries the "do not show again" text, so accepting stores the
            // preference, while cancelling goes on to the next reading.
            if (cevap.kabul) {
                TercihBaglantisi::yaz(izinSormaTercihi, true);
                co_return;
            }
        }
        auto d2 = izinDurumu();
        if (verildi(co_await d2))
            co_return;
        // If this cannot be shown, the exception goes to the catch below and the request is not
        // reached.
        auto bildirim = goster(DilGenel::inst().yardim(), QStringLiteral("izin"), DilGenel::inst().yardimMenusuOgretici());
        co_await bildirim;
        auto d3 = izinDurumu();
        if (verildi(co_await d3))
            co_return;
        // Only phones have a request of their own; the desktop ends here.
        if (Applikasyon::isMobil()) {
            auto iste = PlatformKanal::cagir(KanalAdlari::izinler, "iste", {{"izin", "bildirim"}});
            co_await iste;
        }
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromStdString(e.what()), QStringLiteral("YerelBildirimHelper->_izinIslemleri"));
    }
}

QCoro::Task<void> YerelBildirimHelper::goster(QString baslik, QString kanalAdi, QString metin)
{
    const int id = kanalId(kanalAdi);
    nlohmann::ordered_json a = {
        {"id", id},
        {"baslik", baslik.toStdString()},
        {"metin", metin.toStdString()},
        {"kanalId", kanalAdi.toStdString()},
        {"kanalAd", kanalAdi.toStdString()},
        {"onem", "max"},
        {"oncelik", "high"},
        {"buyukMetin", true},
        {"renk", g_renk.isValid() ? g_renk.rgba() : 0xFF295ACDu},
    };
    // Sent before every notification; a failure here throws before anything is shown.
    auto baslat = PlatformKanal::cagir(kanal, "baslat");
    const KanalCevap b = co_await baslat;
    if (!b.basarili)
        throw std::runtime_error(("YerelBildirimHelper->goster: " + b.hata).toStdString());
    auto gorev = PlatformKanal::cagir(kanal, "goster", a);
    const KanalCevap c = co_await gorev;
    if (!c.basarili)
        throw std::runtime_error(("YerelBildirimHelper->goster: " + c.hata).toStdString());
}

// Registers an unknown name at the end of the list, so the first channel gets 0 + 3 = 3 and the
// second 4; asking again for the first still gives 3.
int YerelBildirimHelper::kanalId(const QString& kanalAdi)
{
    if (!g_kanallar.contains(kanalAdi))
        g_kanallar << kanalAdi;
    return int(g_kanallar.indexOf(kanalAdi)) + 3;
}

const QStringList& YerelBildirimHelper::kanallar()
{
    return g_kanallar;
}

QColor YerelBildirimHelper::renk()
{
    return g_renk;
}

// Ids start again at 3 and the colour is invalid until the next init.
void YerelBildirimHelper::sifirla()
{
    g_kanallar.clear();
    g_renk = QColor();
}
