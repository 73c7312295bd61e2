/*
 * Exercises a typed key-value store kept in a SQLite file, from the bytes of one record up to the
 * service that opens all the boxes. Adapters turn records into bytes and back; Kutu holds decoded
 * records in memory beside the file, TembelKutu reads the file on get, and KutuDeposu gives access
 * to the raw rows. The cases check that memory and file agree after a success or a refusal, that
 * damaged bytes are rejected and that automatic keys do not land on an existing row. Many reopen
 * the store or write behind the box to tell the two sides apart.
 */
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/kutu/kutu.h"
#include "arayuz/io/kutu/kutu_deposu.h"
#include "arayuz/io/kutu/kutu_kayitlari.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <optional>

namespace {

// Runs SQL on the store file through a second connection, as another program would.
void disaridanCalistir(const QString& yol, const char* sql)
{
    sqlite3* db = nullptr;
    // ASSERT leaves only this helper, so the calling test carries on even when the file could not
    // be opened.
    ASSERT_EQ(sqlite3_open(yol.toUtf8().constData(), &db), SQLITE_OK);
    char* hata = nullptr;
    const int r = sqlite3_exec(db, sql, nullptr, nullptr, &hata);
    EXPECT_EQ(r, SQLITE_OK) << (hata ? hata : "");
    // Freeing null is allowed, so the successful case needs no check of its own.
    sqlite3_free(hata);
    sqlite3_close(db);
}

// Members are destroyed in reverse order: depo closes its file before klasor removes the folder,
// so the two declarations must keep this order.
class KutuTest : public ::testing::Test {
protected:
    QTemporaryDir klasor;
    std::unique_ptr<KutuDeposu> depo = std::make_unique<KutuDeposu>(klasor.path());

    // The new store is built before the assignment destroys the old one, so for a moment both have
    // the same file open.
    void yenidenAc() { depo = std::make_unique<KutuDeposu>(klasor.path()); }
};

}

// --- stored layouts ---

struct GidisDonus {
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters, digits and underscores.
    const char* ad;
    // Expected first byte of the encoded record, by which a decoder recognises its own type.
    int typeId;
    std::function<QByteArray()> yaz;                 // encodes a sample record
    std::function<void(const QByteArray&)> okuKontrol; // decodes and checks every field
};

class KayitGidisDonus : public ::testing::TestWithParam<GidisDonus> {};

TEST_P(KayitGidisDonus, HerAlanGeriOkunur)
{
    const auto& d = GetParam();
    const QByteArray b = d.yaz();
    // Plain char may be signed; the cast keeps a type number above 127 from comparing as negative.
    EXPECT_EQ(uint8_t(b[0]), d.typeId);
    d.okuKontrol(b);
}

template <class T>
QByteArray kodla(const T& k)
{
    return typename T::Adapter().kodla(k);
}

// The downcast is not checked at run time, so it relies on T::Adapter producing a T. The caller
// gets a copy, which belongs to no box.
template <class T>
T coz(const QByteArray& b)
{
    auto p = typename T::Adapter().coz(b);
    return *std::static_pointer_cast<T>(p);
}

// Each entry becomes a separate test. The samples include negative numbers, absent optionals, an
// empty byte array and one of 70000 bytes, more than a 16-bit length (at most 65535) could count.
INSTANTIATE_TEST_SUITE_P(
    HerTur, KayitGidisDonus,
    ::testing::Values(
        GidisDonus{"AyarInt", 0, [] { return kodla(Ayar(-1, 7, 1700000000, int64_t(-5))); },
                   [](const QByteArray& b) {
                       auto a = coz<Ayar>(b);
                       EXPECT_EQ(a.grupId, -1);
                       EXPECT_EQ(a.id, 7);
                       EXPECT_EQ(a.degisimUtc, 1700000000);
                       // std::get throws if the variant holds another alternative, so this checks
                       // that the value came back as an integer as well as its amount.
                       EXPECT_EQ(std::get<int64_t>(a.deger), -5);
                   }},
        GidisDonus{"AyarMetin", 0, [] { return kodla(Ayar(3, -2, 0, QStringLiteral("ğüşİ 994"))); },
                   [](const QByteArray& b) {
                       // Some of these letters do not exist in Latin-1, so an encoding limited to
                       // it would lose them.
                       EXPECT_EQ(std::get<QString>(coz<Ayar>(b).deger), QStringLiteral("ğüşİ 994"));
                   }},
        GidisDonus{"Log", 1,
                   [] {
                       return kodla(Log(QDateTime(QDate(2025, 3, 5), QTime(9, 7, 2, 15)), "hata", "A->b",
                                        QStringLiteral("#0 main")));
                   },
                   [](const QByteArray& b) {
                       auto l = coz<Log>(b);
                       EXPECT_EQ(l.zaman, QDateTime(QDate(2025, 3, 5), QTime(9, 7, 2, 15)));
                       // QDateTime equality compares the moment only. The time spec is checked
                       // separately: local time must return as local and, in the next case, UTC as
                       // UTC.
                       EXPECT_EQ(l.zaman.timeSpec(), Qt::LocalTime);
                       EXPECT_EQ(l.konum, "A->b");
                       EXPECT_EQ(l.yiginIzi, QStringLiteral("#0 main"));
                   }},
        GidisDonus{"LogIzsiz", 1, [] { return kodla(Log(QDateTime::fromSecsSinceEpoch(5, Qt::UTC), "m", "k")); },
                   [](const QByteArray& b) {
                       auto l = coz<Log>(b);
                       EXPECT_FALSE(l.yiginIzi.has_value());
                       EXPECT_EQ(l.zaman.timeSpec(), Qt::UTC);
                   }},
        GidisDonus{"Mesaj", 2,
                   [] {
                       Mesaj m(-42, "metin", QStringLiteral("ikinci"), std::nullopt, 100, 0, 1);
                       m.isTarih = true;
                       return kodla(m);
                   },
                   [](const QByteArray& b) {
                       auto m = coz<Mesaj>(b);
                       EXPECT_EQ(m.id, -42);
                       EXPECT_EQ(m.ikinciMetin, QStringLiteral("ikinci"));
                       // An absent optional must come back absent, not as an empty text.
                       EXPECT_FALSE(m.dosyaAd.has_value());
                       EXPECT_EQ(m.zamanUtc, 100);
                       EXPECT_EQ(m.yon, 1);
                       EXPECT_FALSE(m.isTarih) << "flags are not stored";
                   }},
        GidisDonus{"Silinen", 3, [] { return kodla(Silinen(123456789012345, "a", 99)); },
                   [](const QByteArray& b) {
                       auto s = coz<Silinen>(b);
                       // The number needs more than 32 bits, so narrowing it on the way in or out
                       // would show.
                       EXPECT_EQ(s.uid, 123456789012345);
                       EXPECT_EQ(s.tablo, "a");
                       EXPECT_EQ(s.zamanUtc, 99);
                   }},
        GidisDonus{"Cihaz", 4, [] { return kodla(Cihaz("xyz=", QStringLiteral("uid-1"))); },
                   [](const QByteArray& b) {
                       auto c = coz<Cihaz>(b);
                       EXPECT_EQ(c.sifreliCihazNo, "xyz=");
                       EXPECT_EQ(c.cihazUid, QStringLiteral("uid-1"));
                   }},
        GidisDonus{"CihazWeb", 5, [] { return kodla(CihazWeb("w")); },
                   [](const QByteArray& b) { EXPECT_EQ(coz<CihazWeb>(b).deger, "w"); }},
        GidisDonus{"Kullanici", 6, [] { return kodla(Kullanici("json")); },
                   [](const QByteArray& b) { EXPECT_EQ(coz<Kullanici>(b).sifreliJson, "json"); }},
        GidisDonus{"DilAyar", 7, [] { return kodla(DilAyar("sr", QStringLiteral("Cyrl"), std::nullopt, true)); },
                   [](const QByteArray& b) {
                       auto d = coz<DilAyar>(b);
                       EXPECT_EQ(d.languageCode, "sr");
                       EXPECT_EQ(d.scriptCode, QStringLiteral("Cyrl"));
                       EXPECT_FALSE(d.countryCode.has_value());
                       EXPECT_EQ(d.isDuzenlenmis, true);
                   }},
        GidisDonus{"Gosterim", 8, [] { return kodla(Gosterim("ogretici_1", 77)); },
                   [](const QByteArray& b) {
                       auto g = coz<Gosterim>(b);
                       EXPECT_EQ(g.anahtar, "ogretici_1");
                       EXPECT_EQ(g.zamanUtc, 77);
                   }},
        GidisDonus{"RaporFont", 9, [] { return kodla(RaporFont("Roboto", QByteArray("\0\1\2", 3))); },
                   [](const QByteArray& b) {
                       auto r = coz<RaporFont>(b);
                       EXPECT_EQ(r.ad, "Roboto");
                       // The explicit length is needed because the data starts with a zero byte;
                       // taken as a C string it would be empty.
                       EXPECT_EQ(r.dosya, QByteArray("\0\1\2", 3));
                   }},
        GidisDonus{"MesajDosya", 11, [] { return kodla(MesajDosya(QByteArray(70000, 'x'))); },
                   [](const QByteArray& b) { EXPECT_EQ(coz<MesajDosya>(b).dosya.size(), 70000); }},
        GidisDonus{"OgreticiResim", 12, [] { return kodla(OgreticiResim(QByteArray())); },
                   [](const QByteArray& b) { EXPECT_TRUE(coz<OgreticiResim>(b).resim.isEmpty()); }}),
    [](const auto& info) { return std::string(info.param.ad); });

TEST(KutuKaydiCozme, KisaKalanHerKayitReddedilir)
{
    const QByteArray tam = kodla(Mesaj(1, "merhaba", QStringLiteral("x"), QStringLiteral("a.png"), 5, 6, 0));
    // n goes from 0 to size - 1, so the record is cut at every possible place: in the header,
    // inside a value and also between two fields, where what remains looks well formed. The full
    // record is decoded afterwards to show that the cuts alone cause the failures.
    for (qsizetype n = 0; n < tam.size(); ++n)
        EXPECT_THROW(coz<Mesaj>(tam.left(n)), KutuHatasi) << n;
    EXPECT_NO_THROW(coz<Mesaj>(tam));
}

TEST(KutuKaydiCozme, BozukVeYabanciKayitlarReddedilir)
{
    const QByteArray ayar = kodla(Ayar(1, 2, 3, int64_t(4)));
    struct Durum {
        const char* ad;
        QByteArray veri;
    };
    // All fields are intact here; the single byte left over after the last one is enough for
    // rejection.
    QByteArray fazla = ayar + 'x';
    QByteArray bilinmeyenEtiket = ayar;
    bilinmeyenEtiket[3] = char(99); // tag of field 0
    QByteArray buyukUzunluk;
    {
        // The bytes are type, field count, field number, tag, then a four-byte length with the
        // high byte first. For "ab" the length at positions 4 to 7 is 00 00 00 02, and the three
        // writes below turn it into FF FF FF 02.
        KutuYazici y;
        y.alan(0, QStringLiteral("ab"));
        buyukUzunluk = y.bayt(5);
        buyukUzunluk[4] = char(0xFF); // length 0xFFFFFF02: far beyond the record
        buyukUzunluk[5] = char(0xFF);
        buyukUzunluk[6] = char(0xFF);
    }
    // Two of the four fields are present. Ayar has no defaults to fall back on, in contrast to
    // Silinen in the next test.
    KutuYazici eksik;
    eksik.alan(0, int64_t(1));
    eksik.alan(1, int64_t(2));
    // Field 0 is a number in Ayar, but here it carries text. The other three fields are valid, so
    // only the kind of field 0 can cause the rejection.
    KutuYazici yanlisTur;
    yanlisTur.alan(0, QStringLiteral("bir"));
    yanlisTur.alan(1, int64_t(2));
    yanlisTur.alan(2, int64_t(3));
    yanlisTur.alan(3, int64_t(4));
    // The value may be an integer or a text, as the samples above show. A boolean is something the
    // writer can encode but this field refuses.
    KutuYazici boolDeger;
    boolDeger.alan(0, int64_t(1));
    boolDeger.alan(1, int64_t(2));
    boolDeger.alan(2, int64_t(3));
    boolDeger.alan(3, true);
    // Built by hand: type 0, a count of 2, then twice field number 0 with tag 1 and eight value
    // bytes. The count matches what follows, so the record is well formed apart from the repeated
    // number.
    QByteArray tekrar;
    tekrar.append(char(0)).append(char(2));
    tekrar.append(char(0)).append(char(1)).append(QByteArray(8, 0));
    tekrar.append(char(0)).append(char(1)).append(QByteArray(8, 0));

    const Durum durumlar[] = {
        {"bos", QByteArray()},
        {"yabanci tur", kodla(Gosterim("a", 1))},
        {"sonda fazla bayt", fazla},
        {"bilinmeyen etiket", bilinmeyenEtiket},
        {"eksik alan", eksik.bayt(0)},
        {"yanlis turde alan", yanlisTur.bayt(0)},
        {"deger mantiksal", boolDeger.bayt(0)},
        {"tekrarlanan alan", tekrar},
    };
    for (const auto& d : durumlar)
        EXPECT_THROW(coz<Ayar>(d.veri), KutuHatasi) << d.ad;
    // CihazWeb has type 5, the number given to bayt above, so the header is accepted and the
    // oversized length is what must fail.
    EXPECT_THROW(coz<CihazWeb>(buyukUzunluk), KutuHatasi);
}

TEST(KutuKaydiCozme, SilinenEksikAlanlariVarsayilanlaOkur)
{
    // Only field 0 is written. The other two read as empty text and 0, so a Silinen with fewer
    // fields still opens.
    KutuYazici y;
    y.alan(0, int64_t(9));
    const Silinen s = coz<Silinen>(y.bayt(3));
    EXPECT_EQ(s.uid, 9);
    EXPECT_EQ(s.tablo, "");
    EXPECT_EQ(s.zamanUtc, 0);
}

TEST(KutuAdapter, AyniSinifEsitHashTurNumarasi)
{
    EXPECT_TRUE(AyarAdapter() == AyarAdapter());
    EXPECT_FALSE(AyarAdapter() == LogAdapter());
    EXPECT_EQ(OgreticiResimAdapter().hash(), std::hash<int>{}(12));
    EXPECT_EQ(MesajDosyaAdapter().typeId(), 11);
}

// --- boxes ---

TEST_F(KutuTest, AnahtarlarSiraliVeKaliciKalir)
{
    {
        Kutu<Gosterim> k(*depo, "gs");
        // Automatic keys are integers counted from 0 in an empty box.
        EXPECT_EQ(*k.add(Gosterim("a", 1))->key(), KutuAnahtar(int64_t(0)));
        EXPECT_EQ(*k.add(Gosterim("b", 2))->key(), KutuAnahtar(int64_t(1)));
        // A text key takes no part in the numbering, while the integer key 10 does even after its
        // deletion: the next add gets 11, not 2.
        k.put(QStringLiteral("metin"), Gosterim("t", 3));
        k.put(int64_t(10), Gosterim("on", 4));
        k.deleteKey(int64_t(10));
        // The next automatic key stays above every key used so far in this session.
        EXPECT_EQ(*k.add(Gosterim("c", 5))->key(), KutuAnahtar(int64_t(11)));
    }
    yenidenAc();
    Kutu<Gosterim> k(*depo, "gs");
    QStringList sira;
    for (const auto& g : k.values())
        sira << g->anahtar;
    // Integer keys come first in ascending order (0, 1, 11), then text keys, so "t" is last
    // although it was stored before "c".
    EXPECT_EQ(sira, QStringList({"a", "b", "c", "t"}));
    // After reopening, numbering continues from the highest integer key in the file: 11 gives 12.
    EXPECT_EQ(*k.add(Gosterim("d", 6))->key(), KutuAnahtar(int64_t(12)));
}

TEST_F(KutuTest, YerindeKaydetmeVeSilmeDosyayaYansir)
{
    {
        Kutu<Silinen> k(*depo, "sl");
        auto s = k.add(Silinen(1, "a", 10));
        k.add(Silinen(2, "b", 20));
        // Changing a field touches only the object in memory; save writes it under the key the
        // record already has.
        s->zamanUtc = 11;
        s->save();
        // The record deletes itself: it knows its box and key, so key 1 disappears from both
        // memory and file.
        k.values()[1]->sil();
        EXPECT_FALSE(k.containsKey(int64_t(1)));
        EXPECT_EQ(k.length(), 1);
    }
    yenidenAc();
    Kutu<Silinen> k(*depo, "sl");
    ASSERT_EQ(k.length(), 1);
    EXPECT_EQ(k.get(int64_t(0))->zamanUtc, 11);
    k.clear();
    yenidenAc();
    EXPECT_TRUE(Kutu<Silinen>(*depo, "sl").isEmpty());
}

// A settings write replaces a record under the key it reads from that record: the replacement
// keeps the key, although the record it came from leaves the box.
TEST_F(KutuTest, YerineKonanKayitEskisininAnahtariniAlir)
{
    Kutu<Gosterim> k(*depo, "gs");
    auto eski = k.add(Gosterim("a", 1));
    auto yeni = k.put(*eski->key(), Gosterim("b", 2));
    EXPECT_FALSE(eski->isInBox());
    ASSERT_TRUE(yeni->isInBox() && yeni->key());
    EXPECT_EQ(*yeni->key(), KutuAnahtar(int64_t(0)));
    auto ucuncu = k.put(*yeni->key(), Gosterim("c", 3));
    EXPECT_EQ(*ucuncu->key(), KutuAnahtar(int64_t(0)));
    EXPECT_EQ(k.length(), 1);
    EXPECT_EQ(k.get(int64_t(0))->anahtar, "c");
}

// A cache over a box knows it is current by the box's address and version. A box opened where a
// closed one lived, after as many changes, must not show the version the cache saw on the closed one.
TEST_F(KutuTest, AyniAdresteAcilanKutuEskisininSurumunuGostermez)
{
    // std::optional stores its object inside itself, so emplace after reset builds the second box
    // at the address of the first. The later ASSERT_EQ confirms this, since the comparison of
    // versions would mean little otherwise.
    std::optional<Kutu<Gosterim>> k;
    k.emplace(*depo, "gs");
    k->add(Gosterim("a", 1));
    const KutuBase* adres = &*k;
    const uint64_t gorulen = k->surum();
    k.reset();
    QTemporaryDir baska;
    KutuDeposu baskaDepo(baska.path());
    k.emplace(baskaDepo, "gs");
    k->add(Gosterim("b", 2));
    ASSERT_EQ(&*k, adres);
    // Both boxes were opened and changed once. A counter starting afresh in each box would give
    // the same version twice.
    EXPECT_NE(k->surum(), gorulen);
}

TEST_F(KutuTest, KopyaKutudanBagimsizdir)
{
    Kutu<Gosterim> k(*depo, "gs");
    auto g = k.add(Gosterim("a", 1));
    // Copying takes the fields but not the tie to the box, so the copy has nowhere to save itself
    // and save throws.
    Gosterim kopya(*g);
    EXPECT_FALSE(kopya.isInBox());
    EXPECT_THROW(kopya.save(), KutuHatasi);
    EXPECT_TRUE(g->isInBox());
    k.clear();
    EXPECT_FALSE(g->isInBox()) << "a cleared record leaves its box";
    EXPECT_EQ(g->anahtar, "a") << "and stays readable";
}

TEST_F(KutuTest, KayitBaskaAnahtardaSaklanamaz)
{
    // The derived struct makes koyKayit callable from the test. It takes an existing record
    // object, whereas put is given a value.
    struct Erisim : Kutu<Gosterim> {
        using Kutu<Gosterim>::Kutu;
        using KutuBase::koyKayit;
    } k(*depo, "gs");
    auto g = k.add(Gosterim("a", 1));
    // g already lives under key 0; storing the same object under 5 as well would leave one record
    // with two keys. Storing it again under its own key is allowed.
    EXPECT_THROW(k.koyKayit(int64_t(5), g), KutuHatasi);
    EXPECT_NO_THROW(k.koyKayit(int64_t(0), g));
    EXPECT_EQ(k.length(), 1);
}

TEST_F(KutuTest, YaziReddedilinceDosyaVeBellekAyniKalir)
{
    Kutu<Gosterim> k(*depo, "gs");
    k.add(Gosterim("a", 1));
    // The triggers make SQLite itself refuse every insert and update on the table, named k_ plus
    // the box name. The error therefore comes from the write, and the box must not have changed
    // its memory by then, or must undo it.
    disaridanCalistir(depo->dosyaYolu(),
                      "CREATE TRIGGER ret BEFORE INSERT ON k_gs BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"
                      "CREATE TRIGGER ret2 BEFORE UPDATE ON k_gs BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;");
    EXPECT_THROW(k.add(Gosterim("b", 2)), KutuHatasi);
    EXPECT_THROW(k.put(int64_t(0), Gosterim("degisti", 3)), KutuHatasi);
    EXPECT_THROW(k.addAll({Gosterim("c", 4), Gosterim("d", 5)}), KutuHatasi);
    ASSERT_EQ(k.length(), 1);
    EXPECT_EQ(k.values()[0]->anahtar, "a");
    disaridanCalistir(depo->dosyaYolu(), "DROP TRIGGER ret; DROP TRIGGER ret2;");
    yenidenAc();
    Kutu<Gosterim> k2(*depo, "gs");
    ASSERT_EQ(k2.length(), 1);
    EXPECT_EQ(k2.values()[0]->anahtar, "a");
    EXPECT_EQ(*k2.add(Gosterim("e", 6))->key(), KutuAnahtar(int64_t(1))) << "refused keys are not used up";
}

TEST_F(KutuTest, TopluEklemeYaHepYaHicYazar)
{
    Kutu<Gosterim> k(*depo, "gs");
    // The second row of the batch is refused: the first must not stay behind.
    disaridanCalistir(depo->dosyaYolu(),
                      "CREATE TRIGGER ret BEFORE INSERT ON k_gs WHEN NEW.anahtar = 1 "
                      "BEGIN SELECT RAISE(ABORT, 'ret'); END;");
    // The two records are due for keys 0 and 1. Row 0 passes the trigger and row 1 is refused, so
    // the row already written has to be rolled back with it.
    EXPECT_THROW(k.addAll({Gosterim("a", 1), Gosterim("b", 2)}), KutuHatasi);
    EXPECT_EQ(depo->sayi("gs"), 0);
    EXPECT_TRUE(k.isEmpty());
}

TEST_F(KutuTest, OkunamayanKayitAtlanirAmaDosyadaKalir)
{
    {
        Kutu<Gosterim> k(*depo, "gs");
        k.add(Gosterim("a", 1));
        k.add(Gosterim("b", 2));
    }
    // Writing through depo bypasses the box. The three bytes are type 8, a count of two fields and
    // field number 0; the tag and value that should follow are absent.
    depo->yaz("gs", int64_t(1), QByteArray("\x08\x02\x00", 3));       // truncated
    depo->yaz("gs", int64_t(2), kodla(Ayar(1, 1, 1, int64_t(1))));  // a record of another box
    Kutu<Gosterim> k(*depo, "gs");
    EXPECT_EQ(k.length(), 1);
    // Opening skips the two rows it cannot decode and counts them, but does not delete them: one
    // record in memory, three rows in the file.
    EXPECT_EQ(k.okunamayanKayitSayisi(), 2);
    EXPECT_EQ(depo->sayi("gs"), 3);
    EXPECT_EQ(*k.add(Gosterim("c", 3))->key(), KutuAnahtar(int64_t(3))) << "never over an unreadable row";
}

TEST_F(KutuTest, TembelKutuHerOkumadaDosyadanOkur)
{
    TembelKutu<MesajDosya> k(*depo, "md");
    k.put(int64_t(500), MesajDosya("bir"));
    auto a = k.get(int64_t(500));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->dosya, "bir");
    // The row changes behind the box. A lazy box that remembered its last answer would still
    // return "bir" on the next line.
    depo->yaz("md", int64_t(500), kodla(MesajDosya("iki")));
    EXPECT_EQ(k.get(int64_t(500))->dosya, "iki");
    EXPECT_EQ(k.get(int64_t(7)), nullptr);
    EXPECT_TRUE(k.containsKey(int64_t(500)));
    // The single byte is the right type number, 11, with nothing after it. A lazy box decodes only
    // on get, so the damage surfaces there as an exception, while a missing key gives null.
    depo->yaz("md", QStringLiteral("bozuk"), QByteArray("\x0B", 1));
    EXPECT_THROW(k.get(QStringLiteral("bozuk")), KutuHatasi);
    // Counts rows without decoding them: 500 and the unreadable "bozuk", which was written past
    // the box.
    EXPECT_EQ(k.length(), 2);
    // add returns the key here, not a record as in Kutu. The text key is ignored in the numbering,
    // so 500 is followed by 501.
    EXPECT_EQ(k.add(MesajDosya("uc")), KutuAnahtar(int64_t(501)));
}

TEST_F(KutuTest, MetinVeTamsayiAnahtarKarismaz)
{
    TembelKutu<OgreticiResim> k(*depo, "ogr");
    k.put(QStringLiteral("1"), OgreticiResim("metin"));
    k.put(int64_t(1), OgreticiResim("sayi"));
    EXPECT_EQ(k.get(QStringLiteral("1"))->resim, "metin");
    EXPECT_EQ(k.get(int64_t(1))->resim, "sayi");
}

TEST(KutuDeposu, KutuAdiSQLeKarismaz)
{
    QTemporaryDir d;
    KutuDeposu depo(d.path());
    // The box name becomes part of a table name, which SQL cannot take as a bound parameter, so
    // unsuitable names are refused outright. Upper case matters too: SQLite ignores case in table
    // names, and "AY" would share a table with "ay".
    EXPECT_THROW(depo.kutuAc("ay\"; DROP TABLE x; --"), KutuHatasi);
    EXPECT_THROW(depo.kutuAc(""), KutuHatasi);
    EXPECT_THROW(depo.kutuAc("AY"), KutuHatasi);
}

// --- the box service ---

class GenelHiveServisTest : public ::testing::Test {
protected:
    QTemporaryDir klasor;
    void SetUp() override { GenelHiveServis::setKlasor(klasor.path()); }
    void TearDown() override
    {
        // The service is static and outlives a test. It has to be closed while klasor still
        // exists, and the folder is cleared so that the next test does not inherit it.
        GenelHiveServis::kapat();
        GenelHiveServis::setKlasor(QString());
    }
};

TEST_F(GenelHiveServisTest, KutularSiraylaBirKezAcilir)
{
    EXPECT_THROW(GenelHiveServis::_ayar(), KutuHatasi);
    EXPECT_THROW(GenelHiveServis::_ogreticiResim(), KutuHatasi);
    GenelHiveServis::init();
    const QStringList sira = {"ay", "lg", "sl", "ch", "chw", "kl", "dl", "gs", "ms", "rf", "md", "ogr"};
    EXPECT_EQ(GenelHiveServis::depo()->acilanKutular(), sira);
    KutuDeposu* ilk = GenelHiveServis::depo();
    // This record is the witness for the second init: were the boxes reopened elsewhere or
    // emptied, the length below would not be 1.
    GenelHiveServis::_ayar().add(Ayar(-1, 1, 0, int64_t(2)));
    GenelHiveServis::init();
    EXPECT_EQ(GenelHiveServis::depo(), ilk);
    EXPECT_EQ(GenelHiveServis::depo()->acilanKutular(), sira) << "the second init opens nothing";
    EXPECT_EQ(GenelHiveServis::_ayar().length(), 1);
    EXPECT_TRUE(GenelHiveServis::_mesajDosya().isLazy());
    EXPECT_FALSE(GenelHiveServis::_raporFont().isLazy());
    EXPECT_TRUE(QFile::exists(QDir(klasor.path()).filePath("kutular.db")));
}

TEST_F(GenelHiveServisTest, AcilamayanDepoHataVerirVeTekrarDenenebilir)
{
    QFile engel(QDir(klasor.path()).filePath("dosya"));
    ASSERT_TRUE(engel.open(QIODevice::WriteOnly));
    engel.close();
    // A regular file cannot contain a folder, so this path cannot be created whatever the user's
    // rights.
    GenelHiveServis::setKlasor(engel.fileName() + "/alt");  // a folder under a file
    EXPECT_THROW(GenelHiveServis::init(), KutuHatasi);
    // A failed init must leave the service fully closed; a half-open state would make the retry
    // below return without opening the boxes.
    EXPECT_FALSE(GenelHiveServis::isAcik());
    GenelHiveServis::setKlasor(klasor.path());
    EXPECT_NO_THROW(GenelHiveServis::init());
    EXPECT_TRUE(GenelHiveServis::isAcik());
}

// --- record operations ---

TEST_F(GenelHiveServisTest, MesajIslemleri)
{
    GenelHiveServis::init();
    // An empty file name counts as no file, just like an absent one. The extension is matched
    // without regard to case, and "png" without a dot is a file but not an image.
    struct {
        std::optional<QString> dosya;
        bool isDosya;
        bool isResim;
    } const durumlar[] = {
        {std::nullopt, false, false}, {QString(), false, false},   {QStringLiteral("a.PNG"), true, true},
        {QStringLiteral("b.jpeg"), true, true}, {QStringLiteral("c.bmp"), true, true},
        {QStringLiteral("d.pdf"), true, false}, {QStringLiteral("png"), true, false},
    };
    for (const auto& d : durumlar) {
        Mesaj m(1, "x", std::nullopt, d.dosya, 0, 0, 0);
        EXPECT_EQ(m.isDosya(), d.isDosya) << d.dosya.value_or("<yok>").toStdString();
        EXPECT_EQ(m.isResim(), d.isResim) << d.dosya.value_or("<yok>").toStdString();
    }

    // With the clock fixed, the creation time can be compared exactly. The replacement is removed
    // right after use because it is shared by the whole program.
    ZamanHelper::setSaat([] { return QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC); });
    Mesaj yeni = Mesaj::mesajOlustur("selam");
    ZamanHelper::setSaat({});
    EXPECT_EQ(yeni.id, 0);
    EXPECT_EQ(yeni.zamanUtc, 1700000000);
    // The optional holds an empty text here, which differs from nullopt: comparing an absent
    // optional with QString() would fail.
    EXPECT_EQ(yeni.dosyaAd, QString());
    EXPECT_FALSE(yeni.ikinciMetin.has_value());
    EXPECT_EQ(Mesaj::bos().mesaj, QString());

    Mesaj hedef(5, "eski", std::nullopt, std::nullopt, 1, 2, 0);
    hedef.isGonderiliyor = true;
    hedef.guncelle(Mesaj(6, "yeni", QStringLiteral("2"), QStringLiteral("f.txt"), 3, 4, 1));
    EXPECT_EQ(hedef.id, 6);
    EXPECT_EQ(hedef.dosyaAd, QStringLiteral("f.txt"));
    EXPECT_EQ(hedef.yon, 1);
    EXPECT_TRUE(hedef.isGonderiliyor) << "flags stay";

    EXPECT_FALSE(hedef.isDosyaMevcut());
    // The file is looked up under the message's id, which is 6 since guncelle; a file stored under
    // the former 5 would not be found.
    GenelHiveServis::_mesajDosya().put(int64_t(6), MesajDosya("veri"));
    EXPECT_TRUE(hedef.isDosyaMevcut());
}

TEST(DilAyar, LocaleDonusumleri)
{
    const Locale bos = DilAyar("").getLocale();
    EXPECT_EQ(bos.toString(), "en");
    EXPECT_TRUE(bos.scriptCode().isEmpty());
    EXPECT_EQ(DilAyar("sr", QStringLiteral("Cyrl"), QString()).getLocale().toString(), "sr_Cyrl");
    EXPECT_EQ(DilAyar("fr", std::nullopt, QStringLiteral("CA")).getLocale().toLanguageTag(), "fr-CA");

    // The source is static, so it is emptied here and at the end. Without a source,
    // getFromLocale() falls back to "en".
    DilAyar::setArayuzLocaleKaynagi({});
    // Withdrawn codes are replaced by current ones, iw by he and DD by DE, and the empty script
    // becomes an absent one.
    const DilAyar iw = DilAyar::getFromLocale(Locale("iw", "", "DD"));
    EXPECT_EQ(iw.languageCode, "he");
    EXPECT_EQ(iw.countryCode, QStringLiteral("DE"));
    EXPECT_FALSE(iw.scriptCode.has_value());
    EXPECT_FALSE(iw.isDuzenlenmis.has_value());
    EXPECT_EQ(DilAyar::getFromLocale().languageCode, "en");
    DilAyar::setArayuzLocaleKaynagi([] { return std::optional<Locale>(Locale("pt", "", "BR")); });
    const DilAyar arayuz = DilAyar::getFromLocale();
    EXPECT_EQ(arayuz.languageCode, "pt");
    EXPECT_EQ(arayuz.countryCode, QStringLiteral("BR"));
    DilAyar::setArayuzLocaleKaynagi({});
}

TEST(OgreticiResim, HivAnahtari)
{
    EXPECT_EQ(OgreticiResim::getHivId("tr", 12), "12tr");
    EXPECT_EQ(OgreticiResim::getHivId("pt_BR", 3), "3pt_BR");
}
