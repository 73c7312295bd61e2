/*
 * Checks how OnBellekHelper writes a page's state, form values and cookies as one JSON text and
 * reads them back. The fixture fixes the clock and installs a fake cookie store before each test,
 * and TearDown hands both back empty, because they are set through static calls. Tests either
 * write through kaydet and look at the raw text in the depot, or put raw text there and read it
 * through getir.
 */
#include "eokul/eokul_ayar.h"
#include "eokul/onbellek/onbellek_helper.h"

#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"

#include "eokul_test_ortami.h"

#include <QNetworkCookie>

#include <gtest/gtest.h>

using namespace eokul;

namespace {

constexpr int64_t kayitAni = 1'750'000'000;

// Cookies of the verification site as a web view would hold them.
class SahteCerezDeposu : public WebCerezDeposu {
public:
    QCoro::Task<QList<QNetworkCookie>> getCerezler(QUrl adres) override
    {
        // Records each address asked for, so a test can check which site's cookies the helper
        // wanted.
        sorulanlar << adres;
        QNetworkCookie oturum("ASP.NET_SessionId", "m1");
        oturum.setDomain(QStringLiteral("mebbisyd.meb.gov.tr"));
        oturum.setPath(QStringLiteral("/"));
        oturum.setHttpOnly(true);
        oturum.setSecure(true);
        // Domain, path, flags and security are left unset here, while the first cookie has no
        // expiry; together they show how missing parts are stored.
        QNetworkCookie sureli("TS01", "v2");
        sureli.setExpirationDate(QDateTime(QDate(2025, 3, 5), QTime(9, 7, 2), Qt::UTC));
        co_return QList<QNetworkCookie>{oturum, sureli};
    }
    QList<QUrl> sorulanlar;
};

class OnBellekTest : public EokulTestOrtami {
protected:
    void SetUp() override
    {
        EokulTestOrtami::SetUp();
        saatAyarla(kayitAni);
        cerezler = std::make_shared<SahteCerezDeposu>();
        WebCerezDeposu::setAktif(cerezler);
    }
    void TearDown() override
    {
        WebCerezDeposu::setAktif({});
        ZamanHelper::setSaat({});
    }
    static void saatAyarla(int64_t saniye)
    {
        // Captures the second by value, because the clock is called long after this function has
        // returned.
        ZamanHelper::setSaat([saniye] { return QDateTime::fromSecsSinceEpoch(saniye, Qt::UTC); });
    }
    void kaydet(int tur, const QString& adres, std::vector<StateData> stateler = {})
    {
        auto t = OnBellekHelper::onBellekKaydet(tur, std::move(stateler), adres);
        bekle(t);
    }
    std::optional<OnBellekData> getir()
    {
        auto t = OnBellekHelper::onBellekGetir();
        return bekle(t);
    }

    std::shared_ptr<SahteCerezDeposu> cerezler;
};

} // namespace

TEST_F(OnBellekTest, StoresTheRecordInItsFormat)
{
    kaydet(1, QStringLiteral("https://mebbisyd.meb.gov.tr/redirect.aspx"),
           {StateData(QStringLiteral("__VIEWSTATE"), QStringLiteral("/wE=")), StateData(QStringLiteral("txtCode"), {})});
    // A missing domain, path or expiry is stored as an empty text, and an expiry as zero-padded
    // UTC with milliseconds. The null value of txtCode also becomes "", which still equals
    // QString() when read back, since Qt compares null and empty strings as equal.
    EXPECT_EQ(depoda(OnBellekHelper::anahtar),
              R"({"a":1,"b":[{"a":"mebbisyd.meb.gov.tr","b":"","c":true,"d":"ASP.NET_SessionId","e":"/","f":true,"g":"m1"},)"
              R"({"a":"","b":"2025-03-05 09:07:02.000Z","c":false,"d":"TS01","e":"","f":false,"g":"v2"}],)"
              R"("c":1750000000,"d":[{"a":"__VIEWSTATE","b":"/wE="},{"a":"txtCode","b":""}],"e":1})");
    ASSERT_EQ(cerezler->sorulanlar.size(), 1);
    EXPECT_TRUE(EokulAyar::isSite(cerezler->sorulanlar[0], EokulAyar::Site::mebbisDogrulama));
    const auto kayit = getir();
    ASSERT_TRUE(kayit);
    EXPECT_EQ(kayit->cookieler.size(), 2u);
    EXPECT_EQ(kayit->cookieler[0].value, QStringLiteral("m1"));
    EXPECT_EQ(kayit->stateler[1], StateData(QStringLiteral("txtCode"), QString()));
}

TEST_F(OnBellekTest, StateFollowsThePageAddress)
{
    // The first address holds both page names and must give 1, so redirect.aspx has to win over
    // index.aspx. An address with neither gives 0.
    const std::pair<const char*, int> durumlar[] = {
        {"https://x/redirect.aspx?geri=index.aspx", 1}, {"https://x/index.aspx", 2}, {"https://x/Default.aspx", 0},
    };
    for (const auto& [adres, durum] : durumlar) {
        kaydet(0, QString::fromUtf8(adres));
        const auto kayit = getir();
        ASSERT_TRUE(kayit) << adres;
        EXPECT_EQ(kayit->durum, durum) << adres;
    }
}

TEST_F(OnBellekTest, FreshForSixHundredSecondsAndGoneWhenCleared)
{
    kaydet(1, QStringLiteral("https://x/redirect.aspx"));
    // The limit is exclusive: an age of 599 seconds still reads, an age of exactly 600 does not.
    saatAyarla(kayitAni + 599);
    EXPECT_TRUE(getir().has_value());
    saatAyarla(kayitAni + 600);
    EXPECT_FALSE(getir().has_value());

    saatAyarla(kayitAni);
    kaydet(1, QStringLiteral("https://x/redirect.aspx"));
    auto t = OnBellekHelper::onBellekTemizle();
    bekle(t);
    EXPECT_FALSE(getir().has_value());
    // Clearing writes an empty record instead of removing the key. Its time of 0 makes it far too
    // old to be returned.
    EXPECT_EQ(depoda(OnBellekHelper::anahtar), R"({"a":0,"b":[],"c":0,"d":[],"e":0})");
}

TEST_F(OnBellekTest, StoredTextsThatDoNotFitReadLeniently)
{
    const std::string zaman = std::to_string(kayitAni);
    // The time must be current, or the record would be refused for its age before the lenient
    // reading showed. A cookie part that is not a list reads as no cookies and leaves the other
    // parts intact.
    depo[OnBellekHelper::anahtar] = R"({"a":1,"b":"liste degil","c":)" + zaman + R"(,"d":[{"a":"txtCode","b":"7"}],"e":1})";
    auto kayit = getir();
    ASSERT_TRUE(kayit);
    EXPECT_TRUE(kayit->cookieler.empty());
    EXPECT_EQ(kayit->durum, 1);
    EXPECT_EQ(kayit->eokulIslemType, 1);
    ASSERT_EQ(kayit->stateler.size(), 1u);

    depo[OnBellekHelper::anahtar] = R"({"b":[],"c":)" + zaman + "}";
    kayit = getir();
    ASSERT_TRUE(kayit);
    EXPECT_EQ(kayit->durum, 0);
    EXPECT_EQ(kayit->eokulIslemType, 0);
}

TEST_F(OnBellekTest, UnreadableTextsGiveNothingAndOneLogRecord)
{
    // In order: not JSON, not an object, a text where the state number belongs, and a number as a
    // cookie's value. The last two also carry an old time, so the log record is what tells a
    // failed read from an expired one.
    const std::string durumlar[] = {"{bozuk ASP.NET_SessionId=gizli", "[1,2]", R"({"a":"bir","c":1})",
                                    R"({"a":1,"b":[{"g":5}],"c":1})"};
    for (const std::string& metin : durumlar) {
        GenelHiveServis::_log().clear();
        depo[OnBellekHelper::anahtar] = metin;
        EXPECT_FALSE(getir().has_value()) << metin;
        const auto loglar = GenelHiveServis::_log().values();
        ASSERT_EQ(loglar.size(), 1u) << metin;
        EXPECT_EQ(loglar[0]->konum, QStringLiteral("OnBellekHelper->_getir"));
        // The log must not repeat the stored text, which can hold session cookies.
        EXPECT_FALSE(loglar[0]->mesaj.contains(QStringLiteral("gizli")));
    }
}
