/*
 * Checks how ids are built from a clock and a device number, and how log entries are stored,
 * exported and stripped of secrets. An id is a time part times 100,000,000 plus the device number;
 * the time part counts hundredths of a second from 2024-01-01 UTC. The id tests steer this through
 * two fixture fields that the installed clock and device sources read. The log tests write through
 * LogHelper into a box in a temporary folder and read back the exported file or the entries.
 * Clock, sources and box are process-wide, so the fixtures reset them after a test.
 */
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/motor/dialog_sunucu.h"

#include "destek/qt_yazdir.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

namespace {
QDateTime utc(int yil, int ay, int gun, int saat, int dakika, int saniye, int ms)
{
    return QDateTime(QDate(yil, ay, gun), QTime(saat, dakika, saniye, ms), QTimeZone::utc());
}

class UniqIdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last issued time part outlives a test. Without this reset the ids of an earlier test
        // could push up the first time part expected here.
        UniqIdHelper::sifirla();
        // Both lambdas read the fixture's fields when called, so a test moves the clock or swaps
        // the device number by plain assignment.
        UniqIdHelper::setCihazNoKaynagi([this] { return cihazNo; });
        ZamanHelper::setSaat([this] { return saat; });
        sunucu = std::make_shared<SenaryoDialogSunucu>();
        DialogSunucu::setAktif(sunucu);
        // The refusal text is compared in Turkish, so that language has to be loaded before the
        // test body runs.
        auto g = DilGenel::inst().diliYukleEtiket(QStringLiteral("tr"), false);
        QCoro::waitFor(g);
    }
    void TearDown() override
    {
        // The installed lambdas hold this, so they have to go before the fixture object is
        // destroyed.
        UniqIdHelper::setCihazNoKaynagi({});
        ZamanHelper::setSaat({});
        DialogSunucu::setAktif(nullptr);
        UniqIdHelper::sifirla();
    }

    int64_t cihazNo = 42;
    // 2025-01-01 00:00:00.000 UTC: 3,162,240,000 hundredths after 2024-01-01.
    QDateTime saat = utc(2025, 1, 1, 0, 0, 0, 0);
    std::shared_ptr<SenaryoDialogSunucu> sunucu;
};
}

TEST_F(UniqIdTest, ZamanVeCihazParcasi)
{
    const int64_t id = UniqIdHelper::getUniqueInt();
    EXPECT_EQ(UniqIdHelper::zamanParcasi(id), 3162240000);
    EXPECT_EQ(UniqIdHelper::cihazParcasi(id), 42);
    // The lower eight decimal digits belong to the device, the rest to the time:
    // 316224000000000042.
    EXPECT_EQ(id, 3162240000LL * 100000000 + 42);
    // Within the same hundredth (9 ms later) the next id takes the following time part.
    saat = saat.addMSecs(9);
    const int64_t ikinci = UniqIdHelper::getUniqueInt();
    EXPECT_EQ(UniqIdHelper::zamanParcasi(ikinci), 3162240001);
    EXPECT_EQ(UniqIdHelper::cihazParcasi(ikinci), 42);
}

TEST_F(UniqIdTest, GeriAlinanSaatteIdlerArtmayaDevamEder)
{
    const int64_t ilk = UniqIdHelper::getUniqueInt();
    saat = saat.addSecs(-3600);
    int64_t onceki = ilk;
    for (int i = 0; i < 5; ++i) {
        // The clock now gives 3,161,880,000, below the last issued part, so the ids count on from
        // that part instead: 3162240001 up to 3162240005.
        const int64_t id = UniqIdHelper::getUniqueInt();
        EXPECT_EQ(UniqIdHelper::zamanParcasi(id), UniqIdHelper::zamanParcasi(onceki) + 1);
        onceki = id;
    }
    // Once the clock passes the issued parts again it is followed.
    saat = saat.addSecs(7200);
    EXPECT_EQ(UniqIdHelper::zamanParcasi(UniqIdHelper::getUniqueInt()), 3162240000 + 360000);
}

TEST_F(UniqIdTest, SaklananEnBuyukIddenSifirlama)
{
    // A stored id of another device from a later moment: t = 123,456,789 is before our clock,
    // so the clock wins; t far ahead of the clock is followed.
    UniqIdHelper::sonZamanIddenAyarla(12345678900000042LL);
    // Dividing by 100,000,000 drops the device digits 00000042 and leaves 123456789.
    EXPECT_EQ(UniqIdHelper::sonZaman(), 123456789);
    saat = utc(2024, 1, 1, 0, 0, 0, 0);  // clock at t = 0, earlier than the stored part
    // The clock gives 0 here, so the stored part wins and the id takes 123456789 + 1.
    EXPECT_EQ(UniqIdHelper::zamanParcasi(UniqIdHelper::getUniqueInt()), 123456790);

    // Empty tables give 0, which never takes the time part back.
    UniqIdHelper::sonZamanIddenAyarla(0);
    EXPECT_EQ(UniqIdHelper::sonZaman(), 123456790);
    UniqIdHelper::sifirla();
    UniqIdHelper::sonZamanIddenAyarla(0);
    saat = utc(2025, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(UniqIdHelper::zamanParcasi(UniqIdHelper::getUniqueInt()), 3162240000);
}

TEST_F(UniqIdTest, CihazNumarasiYokkenBirKezUyarirVeHerSeferindeReddeder)
{
    cihazNo = 0;
    try {
        UniqIdHelper::getUniqueInt();
        FAIL() << "an id without a device number";
    } catch (const UniqIdHatasi& e) {
        EXPECT_EQ(QString::fromStdString(e.what()), "İnternet bağlantınızı açıp uygulamayı yeniden başlatın.");
    }
    ASSERT_EQ(sunucu->istekler().size(), 1u);
    EXPECT_EQ(sunucu->istekler()[0].baslik, "Uyarı");
    EXPECT_EQ(sunucu->istekler()[0].mesaj, "İnternet bağlantınızı açıp uygulamayı yeniden başlatın.");
    EXPECT_EQ(sunucu->istekler()[0].onayMetni, "Tamam");
    EXPECT_TRUE(sunucu->istekler()[0].iptalMetni.isEmpty());

    // The second refusal still throws, but the dialog count stays at one: the user is warned once,
    // while callers get the error again.
    EXPECT_THROW(UniqIdHelper::getUniqueInt(), UniqIdHatasi);
    EXPECT_EQ(sunucu->istekler().size(), 1u);
    EXPECT_EQ(UniqIdHelper::sonZaman(), 0) << "a refused call issues no time part";

    // Numbers that would spill into the time part are refused as well.
    for (int64_t yanlis : {int64_t(-3), int64_t(100000000)}) {
        // 100,000,000 is the first number with nine digits: added to an id it would raise the time
        // part by one, and a negative number would lower it.
        cihazNo = yanlis;
        EXPECT_THROW(UniqIdHelper::getUniqueInt(), UniqIdHatasi) << yanlis;
    }

    cihazNo = 7;
    const int64_t id = UniqIdHelper::getUniqueInt();
    EXPECT_EQ(id % 100000000, 7);
    // The device number fills eight digits with leading zeros, so 7 ends the id as 00000007.
    EXPECT_TRUE(QString::number(id).endsWith("00000007"));
}

TEST_F(UniqIdTest, AralikSonundaIdUretilmez)
{
    // With the last part already at the upper bound the next id would need a part beyond it, so
    // the call throws.
    UniqIdHelper::setSonZaman(UniqIdHelper::enBuyukZaman);
    EXPECT_THROW(UniqIdHelper::getUniqueInt(), UniqIdHatasi);
}

namespace {
class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder has to be set before init, so that the box is opened in the temporary folder.
        GenelHiveServis::setKlasor(klasor.path());
        GenelHiveServis::init();
    }
    void TearDown() override
    {
        ZamanHelper::setSaat({});
        // TearDown runs before the fixture's members are destroyed, so the box is closed while its
        // temporary folder still exists.
        GenelHiveServis::kapat();
        GenelHiveServis::setKlasor(QString());
    }
    QString disaAktarilan() const
    {
        const DosyaData d = LogHelper::inst().getLoglar();
        return QString::fromUtf8(d.bytes.value_or(QByteArray()));
    }
    QTemporaryDir klasor;
};
}

TEST_F(LogTest, BosLogSifirBaytlikDosya)
{
    const DosyaData d = LogHelper::inst().getLoglar();
    EXPECT_EQ(d.tamAd(), "Günlükler.log");
    // The fallback has one byte, so a file without any bytes object gives 1 and fails, while a
    // present but empty one gives 0.
    EXPECT_EQ(d.bytes.value_or("x").size(), 0);
    EXPECT_EQ(d.boyut, "0 B");
}

TEST_F(LogTest, KayitlarSirasiylaZamanKonumMesaj)
{
    // The clock hands out UTC, but the export writes local time. Building the moment in local time
    // makes 09:07:02.123 the right text in whatever zone the test runs.
    const QDateTime an = QDateTime(QDate(2025, 3, 5), QTime(9, 7, 2, 123), Qt::LocalTime);
    ZamanHelper::setSaat([an] { return an.toUTC(); });
    LogHelper::inst().ekle(QStringLiteral("ılık şğİ hatası"), QStringLiteral("SistemHelper->kaplamalariGoster"));
    LogHelper::inst().ekle(QStringLiteral("ikinci"));
    // An entry without a place keeps both separators, hence the two spaces before "ikinci". Each
    // entry ends with a blank line.
    EXPECT_EQ(disaAktarilan(), QStringLiteral("2025-03-05 09:07:02.123 SistemHelper->kaplamalariGoster ılık şğİ hatası\n\n"
                                              "2025-03-05 09:07:02.123  ikinci\n\n"));
    const auto kayitlar = GenelHiveServis::_log().values();
    ASSERT_EQ(kayitlar.size(), 2u);
    ASSERT_TRUE(kayitlar[0]->yiginIzi);
    EXPECT_FALSE(kayitlar[0]->yiginIzi->isEmpty());
    // The stored bytes are UTF-8 of the Turkish letters.
    EXPECT_TRUE(LogHelper::inst().getLoglar().bytes->contains(QStringLiteral("ı").toUtf8()));
}

TEST_F(LogTest, KapaliKutudaEkleSessizKalir)
{
    GenelHiveServis::kapat();
    // TearDown closes the box a second time after this test, so kapat has to bear being called
    // twice.
    EXPECT_NO_THROW(LogHelper::inst().ekle("kutu yok", "X->y"));
}

TEST_F(LogTest, EnEskiKayitlarAtilir)
{
    // Entries 0 to the limit + 4 are written; the five oldest, 0 to 4, fall out, so the box begins
    // with "5".
    for (int i = 0; i < LogHelper::enBuyukKayitSayisi + 5; ++i)
        LogHelper::inst().ekle(QString::number(i));
    const auto kayitlar = GenelHiveServis::_log().values();
    ASSERT_EQ(kayitlar.size(), size_t(LogHelper::enBuyukKayitSayisi));
    EXPECT_EQ(kayitlar.front()->mesaj, "5");
    EXPECT_EQ(kayitlar.back()->mesaj, QString::number(LogHelper::enBuyukKayitSayisi + 4));
}

TEST(LogTemizle, GizliDegerlerVeGovdelerKalmaz)
{
    struct Durum { const char* girdi; const char* beklenen; };
    // A secret's value ends at "&" or a space, but a cookie or authorization header is masked to
    // the end of its line. JSON bodies shrink to {…} or […], even when cut off before the closing
    // brace, while plain sets such as {1,2} and [1,5] stay readable.
    const Durum durumlar[] = {
        {"Bağlantı koptu", "Bağlantı koptu"},
        {"AralikData->getAralik \n cevap:5 \n anahtar:[1,5] \n isAralik:true",
         "AralikData->getAralik \n cevap:5 \n anahtar:[1,5] \n isAralik:true"},
        {"sifre=gizli123&ad=ali", "sifre=***&ad=ali"},
        {"password: hunter2 sonra", "password: *** sonra"},
        {"Cookie: ASP.NET_SessionId=abc; x=y\nsonraki satir", "Cookie: ***\nsonraki satir"},
        {"Authorization: Bearer eyJhbGciOi.x.y", "Authorization: ***"},
        {"istek gövdesi {\"s\":1,\"i\":2,\"d\":\"{\\\"a\\\":1}\",\"o\":\"tok3n\"} reddedildi", "istek gövdesi {…} reddedildi"},
        {"liste [{\"a\":1},{\"a\":2}] bitti", "liste […] bitti"},
        {"yarım gövde {\"o\":\"tok", "yarım gövde {…}"},
        {"kume {1,2} ve [1,5]", "kume {1,2} ve [1,5]"},
        {"sign-in token=abc.def oldu", "sign-in token=*** oldu"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(LogHelper::temizle(QString::fromUtf8(d.girdi)), QString::fromUtf8(d.beklenen)) << d.girdi;
    // A text of twice the limit comes out as the limit plus one character.
    const QString uzun(LogHelper::enBuyukMetinUzunlugu * 2, 'x');
    EXPECT_EQ(LogHelper::temizle(uzun).size(), LogHelper::enBuyukMetinUzunlugu + 1);
}
