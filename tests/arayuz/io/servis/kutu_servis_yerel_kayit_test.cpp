/*
 * Registers a device through the box-backed local side, then checks that the number is stored
 * enciphered next to the uid and can be read back after a restart.
 */
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/cihaz/cihaz_servis.h"
#include "arayuz/io/servis/yerel/kutu_servis_yerel.h"
#include "arayuz/io/sifreleme/sifreleme.h"

#include "servis_test_ortami.h"
#include "test_ayar_ortami.h"

// Registration against the stand-in with the program's own local side.
class KutuServisYerelKayitTest : public ServisTestOrtami {
protected:
    void SetUp() override
    {
        ServisTestOrtami::SetUp();
        KutuServisYerel::kur();
        CihazData& c = CihazData::inst();
        c.uygulamaId = 1;
        c.cihazType = 5;
        c.cihazUid = c.getCihazId();
        c.surum = QStringLiteral("6.1.8");
    }
    TestAyarOrtami ortam;
};

TEST_F(KutuServisYerelKayitTest, TheDeviceNumberIsStoredEncipheredWithItsUidAndReadAfterARestart)
{
    auto k = CihazServis::inst().kontrolEt();
    ASSERT_TRUE(QCoro::waitFor(k));
    const int64_t numara = CihazData::inst().id;
    ASSERT_GT(numara, 0);
    const auto kayit = GenelHiveServis::_cihaz().getAt(0);
    ASSERT_TRUE(kayit);
    EXPECT_EQ(Sifreleme::sifreCozAES(kayit->sifreliCihazNo), QString::number(numara));
    EXPECT_EQ(kayit->cihazUid, CihazData::inst().cihazUid);

    ortam.yenidenBaslat();
    KutuServisYerel::kur();
    // Clearing the number in memory leaves the box as the source of the value compared below.
    // kur() is called again first, since the restart stands for a new run of the program.
    CihazData::inst().id = 0;
    EXPECT_EQ(CihazServis::inst()._getLocaldeKayitliCihazId(), numara);
}
