#pragma once

#include "sahte_drive.h"
#include "yedek_ortami.h"

#include "morvena/view/ana/data_islemleri/data_islemleri_rotalari.h"
#include "morvena/view/ana/data_islemleri/google_drive_morvena.h"

#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/kutu/tercih_deposu.h"
#include "arayuz/io/servis/kullanici/oturum_deposu.h"
#include "arayuz/io/zip/zip_arsiv.h"
#include "arayuz/view/yardim/yedekleme/google_drive_api.h"
#include "arayuz/view/yardim/yedekleme/google_oturum.h"

#include <nlohmann/json.hpp>

#include <set>

// The drive backup's test room: the drive stand-in, a scripted Google sign-in, the encrypted
// key-value storage answered from a map, and the screen the dialogs open over.

class TestOturum : public GoogleOturum {
public:
    // Returned by every sign-in as it stands at that moment; left unset, the sign-in yields no
    // account.
    std::optional<GoogleHesap> cevap;
    int acma = 0;
    int kapatma = 0;
    QCoro::Task<std::optional<GoogleHesap>> oturumAc() override
    {
        ++acma;
        co_return cevap;
    }
    void oturumKapat() override { ++kapatma; }
};

// Being a set, the result ignores entry order and merges repeated names, so it can't show that an
// archive holds a name twice.
inline std::set<QString> girdiAdlari(const QByteArray& arsiv)
{
    std::set<QString> adlar;
    for (const auto& g : ZipArsiv::oku(arsiv))
        adlar.insert(g.ad);
    return adlar;
}

class GoogleDriveTest : public YedekOrtami {
protected:
    void SetUp() override
    {
        YedekOrtami::SetUp();
        ASSERT_TRUE(sirlar.isValid());
        // The folder is set before the reset, so that the reset works on this test's temporary
        // folder.
        OturumDeposu::inst().setKlasor(sirlar.path());
        OturumDeposu::inst().sifirla();
        GoogleDriveApi::setSunucu(drive.adres());
        auto o = std::make_unique<TestOturum>();
        // The plain pointer is taken before the move, which leaves the unique_ptr null. The
        // fixture doesn't own the object, so it must not be used once TearDown has replaced it.
        oturum = o.get();
        GoogleOturum::setAktif(std::move(o));
        // Looks in the map at call time, so a test may change entries after SetUp. An absent key
        // answers JSON null, a stored empty value an empty string.
        kanal->cevapla("morvena/guvenli_depo", "oku", [this](const nlohmann::ordered_json& a) {
            const QString k = QString::fromStdString(a.value("anahtar", std::string()));
            return depo.contains(k) ? nlohmann::ordered_json(depo.value(k).toStdString()) : nlohmann::ordered_json(nullptr);
        });
        kanal->cevapla("morvena/guvenli_depo", "yaz", [this](const nlohmann::ordered_json& a) {
            depo[QString::fromStdString(a.value("anahtar", std::string()))] = QString::fromStdString(a.value("deger", std::string()));
            return nlohmann::ordered_json(true);
        });
        kanal->cevapla("morvena/guvenli_depo", "sil", [this](const nlohmann::ordered_json& a) {
            depo.remove(QString::fromStdString(a.value("anahtar", std::string())));
            return nlohmann::ordered_json(true);
        });
        kanal->cevapla("morvena/yerel_bildirim", "baslat", [](const nlohmann::ordered_json&) { return nlohmann::ordered_json(true); });
        kanal->cevapla("morvena/yerel_bildirim", "goster", [this](const nlohmann::ordered_json& a) {
            yerelBildirimler << QString::fromStdString(a.dump());
            return nlohmann::ordered_json(true);
        });
        // The screen the dialogs open over.
        ASSERT_NE(Navigasyon::instance().push(DataIslemleriRotalari::dataIslemleri), nullptr);
    }
    void TearDown() override
    {
        GoogleOturum::setAktif(nullptr);
        GoogleDriveApi::setSunucu(QString());
        // Reset while the temporary folder is still set; only then is the folder cleared.
        OturumDeposu::inst().sifirla();
        OturumDeposu::inst().setKlasor(QString());
        YedekOrtami::TearDown();
    }
    // Writes straight into the map, not through the channel. Without a third argument, an earlier
    // "Morvena_Yenileme" entry stays.
    void girisKaydet(const QString& yetki = QStringLiteral("Bearer iyi"), const QString& yenileme = {})
    {
        depo[QStringLiteral("Morvena_Authorization")] = yetki;
        depo[QStringLiteral("Morvena_Email")] = QStringLiteral("ogretmen@example.com");
        if (!yenileme.isEmpty())
            depo[QStringLiteral("Morvena_Yenileme")] = yenileme;
    }
    // The program's client id, and the stand-in as the token host.
    void jetonSunucusunuKur()
    {
        TercihDeposu::setString("google_oauth_istemci", "istemci-1");
        TercihDeposu::setString("google_oauth_jeton_sunucusu", drive.adres());
    }
    QString arsivYaz(const QByteArray& bayt)
    {
        // Counts up first: a1.myd, then a2.myd, so a later archive doesn't overwrite an earlier
        // one.
        const QString yol = dosyalar.filePath(QStringLiteral("a%1.myd").arg(++arsivNo));
        yaz(yol, bayt);
        return yol;
    }
    QString loglar() const { return QString::fromUtf8(LogHelper::inst().getLoglar().bytes.value_or(QByteArray())); }

    SahteDrive drive;
    QTemporaryDir sirlar;
    TestOturum* oturum = nullptr;
    QHash<QString, QString> depo;
    QStringList yerelBildirimler;
    int arsivNo = 0;
};
