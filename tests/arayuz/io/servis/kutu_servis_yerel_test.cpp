/*
 * Tests the local side that backs the services with the program's own boxes and settings: cipher,
 * device and user records, the sign-out wipe, unsent changes, and the application's number and
 * name. KutuServisYerel::kur() installs it, and the tests call it through ServisYerel::aktif(),
 * then look into GenelHiveServis and AyarServis to see what was really written. Callbacks and
 * application values are set on a shared settings object, so the tests that set them also clear
 * them.
 */
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/io/servis/yerel/kutu_servis_yerel.h"
#include "arayuz/io/sifreleme/sifreleme.h"

#include "destek/test_ayar_ortami.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <stdexcept>

namespace {

class KutuServisYerelTest : public ::testing::Test {
protected:
    void SetUp() override { KutuServisYerel::kur(); }
    // The active local side and the application source are global, so both are reset to keep them
    // from reaching a later test in the same program.
    void TearDown() override
    {
        ServisYerel::setAktif({});
        ServisAyar::setUygulamaKaynagi({}, {});
    }
    ServisYerel& yerel() { return ServisYerel::aktif(); }
    AyarServis& ayar() { return GenelAyar::inst().ayarServis(); }

    TestAyarOrtami ortam;
};

} // namespace

TEST_F(KutuServisYerelTest, TheCipherIsTheRealOne)
{
    const QString s = yerel().sifrele(QStringLiteral("12345678"));
    EXPECT_EQ(s, Sifreleme::sifreleAES(QStringLiteral("12345678")));
    EXPECT_NE(s, QStringLiteral("12345678"));
    EXPECT_EQ(yerel().sifreCoz(s), QStringLiteral("12345678"));
    const QString anahtar(32, u'k');
    // The same key has to be given both ways; the calls above use the form without a key.
    EXPECT_EQ(yerel().sifreCoz(yerel().sifrele(QStringLiteral("x"), anahtar), anahtar), QStringLiteral("x"));
    // Text that was never enciphered throws; it is not handed back unchanged.
    EXPECT_THROW(yerel().sifreCoz(QStringLiteral("düz metin")), std::exception);
}

TEST_F(KutuServisYerelTest, DeviceAndUserRecordsLiveInTheirBoxesAcrossARestart)
{
    EXPECT_FALSE(yerel().cihazKaydi());
    yerel().setCihazKaydi({QStringLiteral("sifre1"), QStringLiteral("uid-1")});
    // The whole record is replaced, not merged: the missing uid also removes uid-1, as the check
    // after the restart shows.
    yerel().setCihazKaydi({QStringLiteral("sifre2"), std::nullopt});  // replaces, never a second record
    const int64_t a = yerel().kullaniciEkle(QStringLiteral("k1"));
    yerel().kullaniciYaz(a, QStringLiteral("k1b"));

    // Everything below is read after the restart, so it comes from what was stored. kur() has to
    // install the local side again for the new run.
    ortam.yenidenBaslat();
    KutuServisYerel::kur();
    EXPECT_EQ(GenelHiveServis::_cihaz().length(), 1);
    const auto c = yerel().cihazKaydi();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->sifreliNumara, QStringLiteral("sifre2"));
    EXPECT_FALSE(c->uid);
    const auto k = yerel().kullaniciKayitlari();
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0], std::make_pair(a, QStringLiteral("k1b")));
    yerel().kullanicilariTemizle();
    EXPECT_TRUE(yerel().kullaniciKayitlari().empty());
}

TEST_F(KutuServisYerelTest, SignOutWipesTheAccountBoxesAndRunsTheWipeCallback)
{
    // One record goes into each of five boxes before the wipe, so that finding them empty
    // afterwards means something.
    yerel().setCihazKaydi({QStringLiteral("s"), std::nullopt});
    GenelHiveServis::_mesaj().add(Mesaj::mesajOlustur(QStringLiteral("m")));
    GenelHiveServis::_mesajDosya().put(int64_t(5), MesajDosya("x"));
    GenelHiveServis::_silinen().add(Silinen(1, QStringLiteral("t"), 2));
    GenelHiveServis::_cihazWeb().add(CihazWeb(QStringLiteral("w")));
    ayar().setMesajSonEsitlemeUtc(9);
    int silme = 0;
    GenelAyar::inst().tumVerileriSilFonksiyonu = [&silme]() -> QCoro::Task<bool> {
        ++silme;
        co_return true;
    };
    auto t = yerel().tumVerileriSil();
    EXPECT_TRUE(QCoro::waitFor(t));
    yerel().hesapKutulariniTemizle();
    GenelAyar::inst().tumVerileriSilFonksiyonu = {};
    EXPECT_EQ(silme, 1);
    // The boxes hold different record types; pointers to their common base let one loop check them
    // all and name the one that fails.
    for (KutuBase* k : std::initializer_list<KutuBase*>{&GenelHiveServis::_cihaz(), &GenelHiveServis::_mesaj(),
                                                       &GenelHiveServis::_mesajDosya(), &GenelHiveServis::_silinen(),
                                                       &GenelHiveServis::_cihazWeb(), &GenelHiveServis::_log()})
        EXPECT_TRUE(k->isEmpty()) << k->name().toStdString();
    EXPECT_EQ(ayar().mesajSonEsitlemeUtc(), 9);  // settings are not part of the wipe

    yerel().setSonEsitlemeUtc(0);
    EXPECT_EQ(ayar().esitlemeSonKontrolUtc(), 0);
}

// What the database records as unsent, or a pending deletion, not what the change times say; a
// record that cannot be asked counts as unsent.
TEST_F(KutuServisYerelTest, UnsynchronisedChangesAreUnsentRowsOrPendingDeletions)
{
    bool kayitli = false, bozuk = false;
    // The query reads both flags by reference at each call, so the test changes the answer by
    // setting a flag. It has to be removed before the flags go out of scope.
    KutuServisYerel::setGonderilmemisSorgusu([&] {
        if (bozuk)
            throw std::runtime_error("database is locked");
        return kayitli;
    });
    // Going by times, a change at 101 after a check at 100 would count as unsent, yet no row is
    // unsent and the answer is false. With 90 the times say the opposite, and the unsent row makes
    // it true.
    ayar().setEsitlemeSonKontrolUtc(100);
    ayar().setEsitlemeSonKayitUtc(101);
    EXPECT_FALSE(yerel().esitlenmemisDegisiklikVar());
    kayitli = true;
    ayar().setEsitlemeSonKayitUtc(90);
    EXPECT_TRUE(yerel().esitlenmemisDegisiklikVar());
    kayitli = false;
    bozuk = true;
    EXPECT_TRUE(yerel().esitlenmemisDegisiklikVar());
    bozuk = false;
    // Both flags are false again here, so the pending deletion alone makes the answer true.
    GenelHiveServis::_silinen().add(Silinen(1, QStringLiteral("t"), 2));
    EXPECT_TRUE(yerel().esitlenmemisDegisiklikVar());
    KutuServisYerel::setGonderilmemisSorgusu({});

    int tur = 0;
    // The callback returns false so that a result passed through can be told from a fixed true;
    // the type it receives must be 1.
    GenelAyar::inst().esitlemeFonksiyonu = [&tur](int t, bool) -> QCoro::Task<bool> {
        tur = t;
        co_return false;
    };
    auto e = yerel().esitle();
    EXPECT_FALSE(QCoro::waitFor(e));
    EXPECT_EQ(tur, 1);
    GenelAyar::inst().esitlemeFonksiyonu = {};
}

TEST_F(KutuServisYerelTest, TheApplicationNumberAndNameComeFromTheSettingsObject)
{
    // Zero and an empty name count as not set and give the defaults. The values set afterwards
    // show without another kur(), so they are read at each call.
    GenelAyar::inst().uygulamaId = 0;
    GenelAyar::inst().uygulamaAdi.clear();
    EXPECT_EQ(ServisAyar::uygulamaTuru(), 1);
    EXPECT_EQ(ServisAyar::uygulamaAdi(), QStringLiteral("Morvena"));
    GenelAyar::inst().uygulamaId = 3;
    GenelAyar::inst().uygulamaAdi = QStringLiteral("Başka");
    EXPECT_EQ(ServisAyar::uygulamaTuru(), 3);
    EXPECT_EQ(ServisAyar::uygulamaAdi(), QStringLiteral("Başka"));
    GenelAyar::inst().uygulamaId = 0;
    GenelAyar::inst().uygulamaAdi.clear();
}
