/*
 * Checks the desktop update check: it fetches a small JSON document, compares the offered version
 * with the running one, asks the user and opens the download page. A local service supplies the
 * document and counts requests, a scripted dialog gives the answers and a test channel records the
 * opened addresses. The time of the last check is stored and limits requests to one a day, so
 * tests that check repeatedly either move the clock or set the stamp back to 0. Answers have to be
 * queued before kontrol, which blocks until the check is over.
 */
#include "morvena/view/ana/guncelleme/masaustu_guncelleme.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/navigasyon.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"
#include "destek/yerel_servis.h"

#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// Start of the test clock, in seconds since the epoch; the expected stamps are given relative to
// it.
constexpr int64_t t0 = 1'700'000'000;

class GuncellemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kanal = TestKanalTasiyici::kur();
        kanal->adresAcmayiKabulEt();
        // The clock reads saat on each call, so a test moves time by assigning to it. The lambda
        // points into the fixture, which is why TearDown removes it.
        ZamanHelper::setSaat([this] { return QDateTime::fromSecsSinceEpoch(saat, Qt::UTC); });
        // The running version that the offered versions are measured against.
        CihazData::inst().surum = QStringLiteral("6.1.8");
        ortam.bosEkranAc();
    }
    void TearDown() override
    {
        ortam.nav.temizle();
        ZamanHelper::setSaat({});
    }

    void belge(const QByteArray& govde, const QByteArray& tip = "application/json", int http = 200)
    {
        servis->setGuncellemeDurumu(govde, tip, http);
    }
    void kontrol()
    {
        auto t = MasaustuGuncelleme::kontrolEt();
        QCoro::waitFor(t);
    }
    // Counts the requests for the status path alone, so other traffic to the local service does
    // not disturb the limit checks.
    int istekSayisi()
    {
        int n = 0;
        for (const auto& t : servis->talepler())
            n += t.yol == MasaustuGuncelleme::durumYolu;
        return n;
    }
    static QString gunluk()
    {
        return QString::fromUtf8(LogHelper::inst().getLoglar().bytes.value_or(QByteArray()));
    }
    static int64_t sonKontrol() { return GenelAyar::inst().ayarServis().guncellemeDialogSonUtc(); }

    TestAyarOrtami ayar;
    YerelServis servis;
    std::shared_ptr<TestKanalTasiyici> kanal;
    int64_t saat = t0;
    EkranTestOrtami ortam;
};

TEST_F(GuncellemeTest, NewerVersionIsOfferedPlaceByPlace)
{
    const std::pair<const char*, bool> durumlar[] = {
        {"6.1.10", true}, {"6.2", true}, {"7", true}, {"6.1.8.1", true},
        {"6.1.8", false}, {"6.0.9", false}, {"6.1", false}, {"", false},
    };
    for (const auto& [son, yeni] : durumlar) {
        SCOPED_TRACE(son);
        // The clock stands still at t0, so without this the stamp of the first row would suppress
        // the check in all later rows.
        ASSERT_TRUE(GenelAyar::inst().ayarServis().setGuncellemeDialogSonUtc(0));
        belge(QByteArray(R"({"a":")") + son + R"(","b":"https://www.morvena.app/indir"})");
        // A new dialog server for each row, so that the number of requests below belongs to this
        // version alone.
        ortam.yeniDialog();
        ortam.dialog->reddet();
        kontrol();
        // Stops the test on a mismatch, since back() below must not be called on an empty list.
        ASSERT_EQ(ortam.dialog->istekler().size(), yeni ? 1u : 0u);
        if (yeni) {
            const DilGenel& dil = DilGenel::inst();
            const DialogIstek& d = ortam.dialog->istekler().back();
            EXPECT_EQ(d.baslik, dil.guncellemeBulunuyor());
            EXPECT_EQ(d.mesaj, dil.uygulamayiGuncellemekIstermisiniz() + "\n\n" + dil.mevcutSurum() + " : 6.1.8\n"
                                   + dil.yeniSurum() + " : " + son);
            EXPECT_EQ(d.onayMetni, dil.guncelle());
            EXPECT_EQ(d.iptalMetni, dil.iptal());
        }
    }
    EXPECT_TRUE(kanal->acilanAdresler().empty());
}

TEST_F(GuncellemeTest, AtMostOneRequestPerDayByTheStoredTime)
{
    belge(R"({"a":"6.1.8"})");
    kontrol();
    EXPECT_EQ(istekSayisi(), 1);
    EXPECT_EQ(sonKontrol(), t0);

    struct Adim {
        int64_t saat;
        int istekler;
    };
    // The stamp is t0 after the first check. At +86399 one second is missing, at +86400 the second
    // request goes out and moves the stamp, and ten seconds later the new stamp blocks again.
    const Adim adimlar[] = {
        {t0 + 1, 1},
        {t0 + 86399, 1},
        {t0 - 5000, 1},       // a clock set back makes no request either
        {t0 + 86400, 2},      // a full day after the stamp
        {t0 + 86400 + 10, 2},
    };
    for (const Adim& a : adimlar) {
        saat = a.saat;
        kontrol();
        EXPECT_EQ(istekSayisi(), a.istekler) << a.saat - t0;
    }
    // The stamp follows the request that was made, not the later call that was turned away.
    EXPECT_EQ(sonKontrol(), t0 + 86400);
}

TEST_F(GuncellemeTest, AFailedCheckAlsoWaitsADay)
{
    belge("sunucu hatasi", "text/plain", 500);
    kontrol();
    // The time is stored even though the server answered 500, so a broken service is not asked
    // again at every start.
    EXPECT_EQ(sonKontrol(), t0);
    EXPECT_TRUE(gunluk().contains("MasaustuGuncelleme->kontrolEt"));
    belge(R"({"a":"9.0"})");
    // One hour later a newer version is on offer, yet neither a request nor a dialog may follow.
    saat = t0 + 3600;
    kontrol();
    EXPECT_EQ(istekSayisi(), 1);
    EXPECT_TRUE(ortam.dialog->istekler().empty());
    EXPECT_TRUE(ortam.metinler().isEmpty());
}

TEST_F(GuncellemeTest, OnlyAnHttpsDownloadPageIsOpened)
{
    struct Durum {
        const char* b;
        bool acilir;
    };
    const Durum durumlar[] = {
        {R"("https://www.morvena.app/indir")", true},
        {R"("http://www.morvena.app/indir")", false},
        {"\"javascript:alert(1)\"", false},
        {R"("file:///C:/Windows/system32/cmd.exe")", false},
        {R"("https://")", false},
        {R"("")", false},
        {nullptr, false},  // no "b" at all
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.b ? d.b : "(missing)");
        ASSERT_TRUE(GenelAyar::inst().ayarServis().setGuncellemeDialogSonUtc(0));
        QByteArray govde = R"({"a":"6.2.0")";
        if (d.b)
            govde += QByteArray(R"(,"b":)") + d.b;
        belge(govde + "}");
        ortam.bildirimler.clear();
        // The channel keeps its addresses from row to row, so a row is judged by the growth and
        // not by the total.
        const size_t acilanOnce = kanal->acilanAdresler().size();
        ortam.dialog->kabulEt();
        kontrol();
        // The opener is started without waiting: either it opens or the failure shows.
        kosulGerceklesene([&] { return kanal->acilanAdresler().size() > acilanOnce || !ortam.metinler().isEmpty(); }, 5000);
        if (d.acilir) {
            ASSERT_EQ(kanal->acilanAdresler().size(), acilanOnce + 1);
            EXPECT_EQ(kanal->acilanAdresler().back(), "https://www.morvena.app/indir");
            EXPECT_TRUE(ortam.metinler().isEmpty());
        } else {
            EXPECT_EQ(kanal->acilanAdresler().size(), acilanOnce);
            // A refused address is not passed over in silence: having accepted the update, the
            // user gets exactly one message.
            EXPECT_EQ(ortam.metinler(), QStringList{DilGenel::inst().islemGerceklestirilemedi()});
        }
    }
}

TEST_F(GuncellemeTest, DecliningOpensNothing)
{
    belge(R"({"a":"7.0","b":"https://www.morvena.app/indir"})");
    ortam.dialog->reddet();
    kontrol();
    EXPECT_EQ(ortam.dialog->istekler().size(), 1u);
    // The opener runs without being waited for, so pending events are worked off first; otherwise
    // an address opened late would go unnoticed.
    kuyrukBosalana();
    EXPECT_TRUE(kanal->acilanAdresler().empty());
    EXPECT_TRUE(ortam.metinler().isEmpty());
}

TEST_F(GuncellemeTest, MalformedDocumentsShowNothing)
{
    struct Durum {
        const char* ad;
        QByteArray govde;
        int http;
        bool loglanir;
    };
    // Text that does not parse to a JSON object is dropped without a log entry. An object with a
    // wrongly typed value, null included, and an HTTP error are logged. So the empty body is
    // silent with 200 but logged with 404.
    const Durum durumlar[] = {
        {"plain text", "yeni surum 9.0", 200, false},
        {"json array", R"(["9.0"])", 200, false},
        {"truncated", R"({"a":"9.0","b":"https://x)", 200, false},
        {"empty body", "", 200, false},
        {"a is a number", R"({"a":9,"b":"https://www.morvena.app"})", 200, true},
        {"b is an object", R"({"a":"9.0","b":{"u":"https://x"}})", 200, true},
        {"a is null", R"({"a":null})", 200, true},
        {"not found", "", 404, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(GenelAyar::inst().ayarServis().setGuncellemeDialogSonUtc(0));
        // The log grows over the rows, so the entries are counted before and after the check.
        const int logOnce = gunluk().count("MasaustuGuncelleme->kontrolEt");
        belge(d.govde, "application/json", d.http);
        kontrol();
        EXPECT_TRUE(ortam.dialog->istekler().empty());
        EXPECT_TRUE(ortam.metinler().isEmpty());
        EXPECT_EQ(gunluk().count("MasaustuGuncelleme->kontrolEt") - logOnce, d.loglanir ? 1 : 0);
        // The stamp was 0 before the check, so t0 shows that unusable documents use up the day as
        // well.
        EXPECT_EQ(sonKontrol(), t0);
    }
}

TEST_F(GuncellemeTest, NoServiceIsLoggedAndStillStamped)
{
    ServisAyar::setSiteHost(QStringLiteral("127.0.0.1:1"));
    kontrol();
    // The host is a process-wide setting and is put back before the results are examined.
    ServisAyar::setSiteHost({});
    EXPECT_EQ(sonKontrol(), t0);
    EXPECT_TRUE(gunluk().contains("MasaustuGuncelleme->kontrolEt"));
    EXPECT_TRUE(ortam.dialog->istekler().empty());
}

TEST(GuncellemeDurumDto, KeysAndTypes)
{
    using J = nlohmann::ordered_json;
    // The unknown key "c" is ignored, even though its value is a number.
    const auto d = MasaustuGuncellemeDurumDto::fromJson(J{{"a", "6.2"}, {"b", "https://x"}, {"c", 5}});
    EXPECT_EQ(d.a, "6.2");
    EXPECT_EQ(d.b, "https://x");
    EXPECT_TRUE(MasaustuGuncellemeDurumDto::fromJson(J::object()).a.isEmpty());
    // A missing "a" gives an empty string, but one of the wrong type throws, as does a document
    // that is not an object.
    EXPECT_THROW(MasaustuGuncellemeDurumDto::fromJson(J{{"a", 6.2}}), std::invalid_argument);
    EXPECT_THROW(MasaustuGuncellemeDurumDto::fromJson(J::array()), std::invalid_argument);
}

TEST(GuncellemeSurum, BuildPartIsDropped)
{
    // The part from the plus sign on does not belong to the version: 6.1.8+188 is reported as
    // 6.1.8.
    CihazData::inst().surum = QStringLiteral("6.1.8+188");
    EXPECT_EQ(MasaustuGuncelleme::mevcutSurum(), "6.1.8");
}

}
