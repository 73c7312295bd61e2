// The drive client against a hostile server: a download is streamed to its file, never longer
// than the listing said, and every bad answer fails with nothing left on the disk.
#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/view/yardim/yedekleme/google_drive_api.h"

#include "destek/dusman_sunucu.h"
#include "destek/gorev_bekle.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

TEST(GoogleDriveApiDusman, ABadDownloadFailsAndLeavesNoFile)
{
    DusmanSunucu dusman;
    QTemporaryDir klasor;
    const QString hedef = klasor.filePath(QStringLiteral("MorvenaYedek.myd"));
    struct Durum {
        const char* ad;
        DusmanSunucu::Tur tur;
        bool guvenme;
        const char* metin;
    };
    const Durum durumlar[] = {
        {"1.5 GB for a 1 MB backup", DusmanSunucu::Tur::cokBuyuk, false, "reply body over"},
        {"endless for a 1 MB backup", DusmanSunucu::Tur::sonsuz, false, "reply body over"},
        {"slow", DusmanSunucu::Tur::yavas, false, "time-out"},
        {"untrusted certificate", DusmanSunucu::Tur::cokBuyuk, true, "download failed"},
    };
    for (const Durum& d : durumlar) {
        dusman.setTur(d.tur);
        // Only the slow server meets the time-out; the others end long before it.
        const int sure = d.tur == DusmanSunucu::Tur::yavas ? 1500 : 60000;
        GoogleDriveApi::setZamanAsimlari(sure, sure);
        ServisAyar::setEkSertifikaYolu(d.guvenme ? QString() : QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
        HttpIstemci::inst().sifirla();
        GoogleDriveApi api(QUrl(dusman.adres(QString())), GoogleAuthClient({{"Authorization", "Bearer x"}}));
        auto t = api.indir(QStringLiteral("id1"), hedef, 1024 * 1024);
        const std::optional<std::string> hata = hataBekle(t);
        ASSERT_TRUE(hata) << d.ad << ": no failure";
        EXPECT_NE(hata->find(d.metin), std::string::npos) << d.ad << ": " << *hata;
        EXPECT_FALSE(QFile::exists(hedef)) << d.ad;
    }
    ServisAyar::setEkSertifikaYolu({});
    HttpIstemci::inst().sifirla();
    GoogleDriveApi::setZamanAsimlari(30000, 30 * 60 * 1000);
    EXPECT_LT(tepeBellekMb(), 300.0);
}
