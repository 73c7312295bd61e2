/*
 * Tests the settings service from its calls down to the stored records. A setting is addressed by
 * an id and a group, and a read that finds no record returns the caller's default. The cases cover
 * persistence over a restart, type checks, the general settings with their stored numbers, changes
 * made directly in the box, and writes the database refuses. The fixture supplies a test
 * environment, which the last test leaves out on purpose.
 */
#include "arayuz/ayar/ayar_base.h"
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/kutu/kutu_deposu.h"
#include "destek/test_ayar_ortami.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace {

// Fixes the clock for one scope, so that stored times can be compared exactly. The destructor
// installs an empty function, which keeps the fixed time from leaking into later tests.
struct SaatSabitle {
    explicit SaatSabitle(int64_t utc) { ayarla(utc); }
    void ayarla(int64_t utc) { ZamanHelper::setSaat([utc] { return QDateTime::fromSecsSinceEpoch(utc, Qt::UTC); }); }
    ~SaatSabitle() { ZamanHelper::setSaat({}); }
};

// servis() and kutu() look their object up on each call, so the tests hold no reference across
// ortam.yenidenBaslat().
class AyarServisTest : public ::testing::Test {
protected:
    TestAyarOrtami ortam;
    AyarServis& servis() { return GenelAyar::inst().ayarServis(); }
    Kutu<Ayar>& kutu() { return GenelHiveServis::_ayar(); }
};

// The smallest AyarBase: group 19 is all it adds.
class KagitAyarOrnek : public AyarBase {
public:
    int64_t ayarGrupId() const override { return 19; }
};

}

TEST_F(AyarServisTest, YazilmamisAyarVarsayilaniOkurVeHicbirSeySaklamaz)
{
    EXPECT_EQ(servis().getAyarInt(5, 3, 42), 42);
    EXPECT_EQ(servis().getAyarString(5, 3, "v"), "v");
    EXPECT_TRUE(servis().getAyarBool(5, 3, true));
    // getAyar shows a missing record as null, where the typed getters hide it behind the default.
    EXPECT_EQ(servis().getAyar(5, 3), nullptr);
    EXPECT_TRUE(kutu().isEmpty());
}

TEST_F(AyarServisTest, YazilanHemenOkunurVeYenidenBaslatmadaKalir)
{
    ASSERT_TRUE(servis().setDeger(1, int64_t(7), 3));
    EXPECT_EQ(servis().getAyarInt(1, 3, 0), 7);
    ASSERT_TRUE(servis().setDeger(2, QStringLiteral("metin"), 3));
    // The reads after this come from what was saved, not from the values just set.
    ortam.yenidenBaslat();
    EXPECT_EQ(servis().getAyarInt(1, 3, 0), 7);
    EXPECT_EQ(servis().getAyarString(2, 3, ""), "metin");
}

// Arguments run id, value, group. The four writes touch three pairs, (3, 10), (3, 11) and (3, -1),
// so three records remain.
TEST_F(AyarServisTest, GruplarBagimsizdirVeCiftBasinaTekKayitVar)
{
    SaatSabitle saat(1000);
    servis().setDeger(3, int64_t(1), 10);
    servis().setDeger(3, int64_t(2), 11);
    servis().setDeger(3, int64_t(-4), -1);
    saat.ayarla(2000);
    servis().setDeger(3, int64_t(5), 10);
    EXPECT_EQ(servis().getAyarInt(3, 10, 0), 5);
    EXPECT_EQ(servis().getAyarInt(3, 11, 0), 2);
    EXPECT_EQ(servis().getAyarInt(3, -1, 0), -4);
    EXPECT_EQ(kutu().length(), 3);
    // Only the rewritten pair gets the new time; its neighbour with the same id keeps 1000.
    EXPECT_EQ(servis().getAyar(3, 10)->degisimUtc, 2000);
    EXPECT_EQ(servis().getAyar(3, 11)->degisimUtc, 1000);
    ortam.yenidenBaslat();
    EXPECT_EQ(kutu().length(), 3) << "the update replaced the record on disk too";
    EXPECT_EQ(servis().getAyarInt(3, 10, 0), 5);
}

TEST_F(AyarServisTest, MantiksalAyarYalnizca1IseDogrudur)
{
    servis().setAyarBool(25, true, -1);
    EXPECT_EQ(std::get<int64_t>(servis().getAyar(25, -1)->deger), 1);
    servis().setAyarBool(26, false, -1);
    EXPECT_EQ(std::get<int64_t>(servis().getAyar(26, -1)->deger), 0);
    // The number 2 and the text "1" both read as false. The default passed is true, so the result
    // must come from the stored value.
    servis().setDeger(27, int64_t(2), 5);
    EXPECT_FALSE(servis().getAyarBool(27, 5, true));
    servis().setDeger(28, QStringLiteral("1"), 5);
    EXPECT_FALSE(servis().getAyarBool(28, 5, true));
}

// A stored value of another type is an error: the default does not step in, and text is not
// converted to a number or back.
TEST_F(AyarServisTest, BaskaTurdenOkumaHataVerir)
{
    servis().setDeger(1, QStringLiteral("metin"), 2);
    servis().setDeger(2, int64_t(3), 2);
    EXPECT_THROW(servis().getAyarInt(1, 2, 0), AyarTurHatasi);
    EXPECT_THROW(servis().getAyarString(2, 2, ""), AyarTurHatasi);
}

TEST_F(AyarServisTest, GenelAyarlarVarsayilanlariniOkur)
{
    AyarServis& s = servis();
    // The readers return int64_t, so one table holds numbers and booleans, with true compared as
    // 1. The name in each row tells which setting failed.
    struct {
        const char* ad;
        std::function<int64_t()> oku;
        int64_t beklenen;
    } const durumlar[] = {
        {"metinYonu", [&] { return s.metinYonu(); }, 0},
        {"sayiSistemi", [&] { return s.sayiSistemi(); }, 0},
        {"sesliBildirim", [&] { return s.sesliBildirim(); }, 0},
        {"tema", [&] { return s.tema(); }, 0},
        {"ekranAlintisi", [&] { return s.ekranAlintisi(); }, 0},
        {"esitlemeZamanlamaType", [&] { return s.esitlemeZamanlamaType(); }, 3},
        {"esitlemeSonKontrolUtc", [&] { return s.esitlemeSonKontrolUtc(); }, 0},
        {"guncellemeDialogSonUtc", [&] { return s.guncellemeDialogSonUtc(); }, 0},
        {"uygulamaPaylasimSoruldu", [&] { return s.uygulamaPaylasimSoruldu(); }, 0},
        {"isArkaplanIslemleriAktif", [&] { return s.isArkaplanIslemleriAktif(); }, 1},
        {"tamEkran", [&] { return s.tamEkran(); }, 1},
        {"isTamEkranAktif", [&] { return s.isTamEkranAktif(); }, 0},
        {"temaGorunum", [&] { return s.temaGorunum(); }, 1},
        {"isModernTema", [&] { return s.isModernTema(); }, 1},
        {"telefonUzunluk", [&] { return s.telefonUzunluk(); }, 10},
        {"isNasilKullanilirGoster", [&] { return s.isNasilKullanilirGoster(); }, 1},
        {"isDigerUygulamalariInceleSoruldu", [&] { return s.isDigerUygulamalariInceleSoruldu(); }, 0},
        {"isSmslereUlkeKodunuEkleAktif", [&] { return s.isSmslereUlkeKodunuEkleAktif(); }, 1},
        {"isHedefKitleDisindanKullanici", [&] { return s.isHedefKitleDisindanKullanici(); }, 0},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(d.oku(), d.beklenen) << d.ad;
    EXPECT_EQ(s.telefonUlkeKodu(), "");
    // Reading the defaults has left no record behind.
    EXPECT_TRUE(kutu().isEmpty());
}

TEST_F(AyarServisTest, GenelAyarYazicilariGrupEksiBireYazar)
{
    AyarServis& s = servis();
    // Pins the id and the raw number each setter stores in group -1. The number can be the reverse
    // of the argument: setUygulamaPaylasimSoruldu(false) stores 1 and
    // setIsNasilKullanilirGoster(true) stores 0.
    struct {
        const char* ad;
        std::function<void()> yaz;
        int64_t id;
        int64_t saklanan;
    } const durumlar[] = {
        {"esitlemeZamanlamaType", [&] { s.setEsitlemeZamanlamaType(0); }, 7, 0},
        {"esitlemeSonKayitUtc", [&] { s.setEsitlemeSonKayitUtc(123); }, 9, 123},
        {"uygulamayaPuanlamaDialogGosterimUtc", [&] { s.setUygulamayaPuanlamaDialogGosterimUtc(9); }, 16, 9},
        {"uygulamaPaylasimSoruldu", [&] { s.setUygulamaPaylasimSoruldu(false); }, 17, 1},
        {"tamEkran", [&] { s.setTamEkran(0); }, 21, 0},
        {"isNasilKullanilirGoster", [&] { s.setIsNasilKullanilirGoster(true); }, 25, 0},
        {"isDigerUygulamalariInceleSoruldu", [&] { s.setIsDigerUygulamalariInceleSoruldu(false); }, 26, 1},
        {"isDilDosyasiDuzenlemeSoruldu", [&] { s.setIsDilDosyasiDuzenlemeSoruldu(); }, 28, 1},
        {"kurulumTarihi", [&] { s.setKurulumTarihi(1700000000); }, 29, 1700000000},
        {"isHedefKitleDisindanKullanici", [&] { s.setIsHedefKitleDisindanKullanici(); }, 31, 1},
    };
    for (const auto& d : durumlar) {
        d.yaz();
        const auto a = s.getAyar(d.id, -1);
        // ASSERT ends the test here, because the next line would dereference a null record.
        ASSERT_NE(a, nullptr) << d.ad;
        EXPECT_EQ(std::get<int64_t>(a->deger), d.saklanan) << d.ad;
    }
    s.setTelefonUlkeKodu("994");
    EXPECT_EQ(std::get<QString>(s.getAyar(27, -1)->deger), "994");
    // The tamEkran value 0 written above counts as active, while its default of 1 reads as
    // inactive in the previous test.
    EXPECT_TRUE(s.isTamEkranAktif());
    EXPECT_TRUE(s.uygulamaPaylasimSoruldu());
    EXPECT_FALSE(s.isNasilKullanilirGoster());
}

TEST_F(AyarServisTest, DizinKutuArkadanDegisinceGuncellenir)
{
    servis().setDeger(1, int64_t(1), 4);
    // This read comes before the box is changed directly, so the service has already looked a
    // record up when the new ones appear.
    EXPECT_EQ(servis().getAyarInt(1, 4, 0), 1);
    // Another owner of the box writes around the store.
    kutu().add(Ayar(4, 2, 0, int64_t(22)));
    // Index 0 is the record setDeger wrote first, id 1 in group 4. Its value goes from 1 to 11
    // without passing through the service.
    kutu().values()[0]->deger = int64_t(11);
    kutu().values()[0]->save();
    EXPECT_EQ(servis().getAyarInt(2, 4, 0), 22);
    EXPECT_EQ(servis().getAyarInt(1, 4, 0), 11);
}

TEST_F(AyarServisTest, IlkKayitKazanir)
{
    // Two records of one pair (written by an older program): reads and writes use the first.
    kutu().add(Ayar(4, 1, 0, int64_t(1)));
    // The Ayar constructor takes the group first and then the id, the reverse of the getters:
    // Ayar(4, 1, ...) is read by getAyarInt(1, 4, ...).
    kutu().add(Ayar(4, 1, 0, int64_t(2)));
    EXPECT_EQ(servis().getAyarInt(1, 4, 0), 1);
    servis().setDeger(1, int64_t(3), 4);
    EXPECT_EQ(servis().getAyarInt(1, 4, 0), 3);
    EXPECT_EQ(std::get<int64_t>(kutu().values()[0]->deger), 3);
    // The write changed the first record from 1 to 3 and left the second at 2, so duplicates are
    // neither merged nor removed.
    EXPECT_EQ(std::get<int64_t>(kutu().values()[1]->deger), 2);
}

// Triggers make SQLite abort both updates and inserts on the table, so the two kinds of failed
// write can be tested on a real file.
TEST_F(AyarServisTest, ReddedilenYaziEskiDegeriKorurVeBildirilir)
{
    servis().setDeger(1, int64_t(1), 4);
    sqlite3* db = nullptr;
    // A second connection to the same file. Triggers belong to the database schema, so they stay
    // in force after this connection closes.
    ASSERT_EQ(sqlite3_open(GenelHiveServis::depo()->dosyaYolu().toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER r1 BEFORE UPDATE ON k_ay BEGIN SELECT RAISE(ABORT, 'x'); END;"
                           "CREATE TRIGGER r2 BEFORE INSERT ON k_ay BEGIN SELECT RAISE(ABORT, 'x'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The first write would update an existing record and the second would insert a new one; both
    // must report false.
    EXPECT_FALSE(servis().setDeger(1, int64_t(2), 4));
    EXPECT_FALSE(servis().setDeger(2, int64_t(2), 4));
    EXPECT_EQ(servis().getAyarInt(1, 4, 0), 1);
    // The default of -1 comes back, so the refused insert left no value of 2 in memory either.
    EXPECT_EQ(servis().getAyarInt(2, 4, -1), -1);
}

TEST_F(AyarServisTest, GosterimIsaretiGuncellenirEklenmez)
{
    SaatSabitle saat(100);
    EXPECT_EQ(servis().getGosterim("rehber"), nullptr);
    ASSERT_TRUE(servis().gosterimKaydet("rehber"));
    saat.ayarla(200);
    ASSERT_TRUE(servis().gosterimKaydet("rehber"));
    servis().gosterimKaydet("diger");
    // Three saves under two names leave two records; the second save of "rehber" only moved its
    // time from 100 to 200.
    EXPECT_EQ(GenelHiveServis::_gosterim().length(), 2);
    EXPECT_EQ(servis().getGosterim("rehber")->zamanUtc, 200);
}

TEST_F(AyarServisTest, AyarBaseKendiGrubunuKullanir)
{
    KagitAyarOrnek a;
    a.setAyarInt(1, 9);
    a.setAyarBool(2, true);
    a.setAyarString(3, "x");
    // Read through the service with group 19 spelled out, which shows where AyarBase put the
    // value.
    EXPECT_EQ(servis().getAyarInt(1, 19, 0), 9);
    EXPECT_EQ(a.getAyarInt(1, 0), 9);
    EXPECT_TRUE(a.getAyarBool(2, false));
    EXPECT_EQ(a.getAyarString(3, ""), "x");
    EXPECT_EQ(a.getAyarInt(1 + 100, 8), 8);
    // The same id in the general group is untouched and still gives the default.
    EXPECT_EQ(servis().getAyarInt(1, -1, 0), 0);
}

// A plain TEST without the fixture, so no boxes are open. A service made by hand fails on its
// first read, and GenelAyar refuses to hand one out.
TEST(AyarServisBaslangic, KutularAcilmadanKullanimHataVerir)
{
    AyarServis s;
    EXPECT_THROW(s.getAyarInt(1, -1, 0), KutuHatasi);
    EXPECT_THROW(GenelAyar::inst().ayarServis(), std::logic_error);
}
