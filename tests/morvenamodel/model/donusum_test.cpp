/*
 * Checks that the model's records survive both of their stored forms: the database row written by
 * the table objects, and the ordered JSON map made by toJson and read by fromJson. gidisDonus does
 * the common round trip, and the later tests pin what a round trip cannot show, such as columns
 * whose letters differ from the members', trimming, NULL columns and refused JSON values. The
 * database tests work on the open vt of the ModelTest fixture; the pure JSON test needs no
 * database.
 */
#include "model_ortami.h"

#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/form_klasor/form_klasor_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/mesaj_sablon/mesaj_sablon_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_db_tablo.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_db_tablo.h"
#include "morvenamodel/model/sinav_ogrenci/sinav_ogrenci_db_tablo.h"
#include "morvenamodel/model/sms_api/sms_api_db_tablo.h"
#include "morvenamodel/model/sms_gonderim/sms_gonderim_db_tablo.h"
#include "morvenamodel/model/sonuc/sonuc_db_tablo.h"
#include "morvenamodel/model/standart_data/standart_data_db_tablo.h"
#include "morvenamodel/model/tyt_net/tyt_net_db_tablo.h"

#include "arayuz/io/servis/json_alan.h"

#include <nlohmann/json.hpp>

#include <functional>

using Json = nlohmann::ordered_json;

namespace {

// Stores the record, reads it back and compares the synchronisation maps; then the map's own round trip.
template <class Tablo, class X>
void gidisDonus(Tablo& tablo, X x)
{
    // x is the function's own copy, and its key a is read after this insert because ekle gives the
    // record its id. A failed assert leaves just this function, so the caller goes on with its
    // remaining cases.
    ASSERT_TRUE(tablo.ekle(x, false));
    auto okunan = tablo.getirFromPrimaryKey(x.a, false);
    ASSERT_TRUE(okunan.has_value());
    // ordered_json keeps the insertion order and dump prints a whole double as 5.0 but an integer
    // as 5, so comparing the texts also catches a changed key order or a number that came back as
    // another kind.
    EXPECT_EQ(okunan->toJson().dump(), x.toJson().dump());
    EXPECT_EQ(X::fromJson(Json::parse(x.toJson().dump())).toJson().dump(), x.toJson().dump());
}

}  // namespace

// The entities share no type here, so each case wraps its typed call in a std::function<void()> to
// fit into one table. Differing values within a record let a case notice two members mixed up on
// one side of the trip.
TEST_F(ModelTest, EveryEntityRoundTripsThroughItsRowAndItsMap)
{
    const std::vector<std::pair<const char*, std::function<void()>>> durumlar = {
        {"kagit", [&] {
             KagitEntity x;
             x.c = 5, x.d = "Ali Veli", x.e = QString("9-A"), x.f = "0012", x.g = 1, x.h = 3, x.k = 44, x.l = 77;
             gidisDonus(vt.kagit(), x);
         }},
        {"sonuc", [&] {
             SonucEntity x;
             // The whole m of 5.0 tests that a real stays a real: an integer coming back would be
             // dumped as 5 and differ.
             x.c = 1, x.d = 2, x.e = 3, x.f = "1,-1,0:2", x.g = 4, x.h = 5, x.k = 6, x.l = 2.75, x.m = 5.0;
             gidisDonus(vt.sonuc(), x);
         }},
        {"cevapAnahtari", [&] {
             CevapAnahtariEntity x;
             // An h of 20 is 4 + 16, the bits of options 1 and 3, since option i owns bit i + 1.
             x.c = 1, x.d = 2, x.e = 1, x.f = 4, x.g = 5, x.h = 20, x.k = 2.5, x.l = 1, x.m = 1, x.n = QString("[1,5]");
             gidisDonus(vt.cevapAnahtari(), x);
         }},
        {"sinav", [&] {
             SinavEntity x;
             x.c = "Deneme 1", x.d = 2, x.e = 3, x.f = 4, x.g = 4, x.h = 40, x.k = 1, x.l = 1700000000, x.m = 2,
             x.n = 10, x.o = 20, x.p = QString("http://x/q"), x.r = 90, x.s = 1, x.t = QString("http://x/c");
             gidisDonus(vt.sinav(), x);
         }},
        {"sinavGrup", [&] {
             SinavGrupEntity x;
             x.c = "Grup", x.d = 1, x.e = 10, x.f = 20, x.g = 30, x.h = 1;
             gidisDonus(vt.sinavGrup(), x);
         }},
        {"sinavKazanim", [&] {
             SinavKazanimEntity x;
             x.c = 1, x.d = 2, x.e = 3, x.f = 4;
             gidisDonus(vt.sinavKazanim(), x);
         }},
        {"sinavOgrenci", [&] {
             SinavOgrenciEntity x;
             // With equal values here, exchanging c and d in just the write or just the read would
             // go unseen.
             x.c = 900, x.d = 800;
             gidisDonus(vt.sinavOgrenci(), x);
         }},
        {"ogrenci", [&] {
             OgrenciEntity x;
             // resim is left unset, since toJson does not carry it and gidisDonus could not see it
             // get lost.
             x.c = 1, x.d = "Ayşe", x.e = 312, x.f = QString("10-B"), x.g = QString("5551"), x.h = QString("5552"),
             x.k = QString("5553"), x.l = QString("a@b.c"), x.m = 99, x.n = 3;
             gidisDonus(vt.ogrenci(), x);
         }},
        {"okul", [&] {
             OkulEntity x;
             x.c = "Okul";
             gidisDonus(vt.okul(), x);
         }},
        {"optikForm", [&] {
             OptikFormEntity x;
             x.c = "Form", x.d = 4, x.e = 2, x.f = 2, x.g = 2, x.h = 1;
             gidisDonus(vt.optikForm(), x);
         }},
        {"optikFormAlan", [&] {
             auto x = OptikFormAlanEntity::olustur(2, 20, "ABCDE", "Türkçe", 5, 3, 4, 2);
             // olustur leaves s empty, and fromJson turns a missing or null s into 0, so s gets a
             // value before the trip through the map.
             x.c = 9, x.s = 1;
             gidisDonus(vt.optikFormAlan(), x);
         }},
        {"optikFormUyari", [&] {
             OptikFormUyariEntity x;
             x.c = 9, x.d = "Kurşun kalem", x.e = 1, x.f = 2, x.g = 3, x.h = 4, x.k = 1;
             gidisDonus(vt.optikFormUyari(), x);
         }},
        {"formKlasor", [&] {
             FormKlasorEntity x;
             x.c = "Klasör", x.d = 255, x.e = 128, x.f = 0, x.g = 1;
             gidisDonus(vt.formKlasor(), x);
         }},
        {"formKlasorItem", [&] {
             FormKlasorItemEntity x;
             x.c = 1, x.d = 2;
             gidisDonus(vt.formKlasorItem(), x);
         }},
        {"ders", [&] {
             DersEntity x;
             x.c = "Matematik", x.d = 1;
             gidisDonus(vt.ders(), x);
         }},
        {"desen", [&] {
             DesenEntity x;
             x.c = "ABCDE", x.d = 0;
             gidisDonus(vt.desen(), x);
         }},
        {"kazanim", [&] {
             KazanimEntity x;
             x.c = "Kesirler", x.d = 3;
             gidisDonus(vt.kazanim(), x);
         }},
        {"kazanimGrup", [&] {
             KazanimGrupEntity x;
             x.c = "Sayılar";
             gidisDonus(vt.kazanimGrup(), x);
         }},
        {"mesajSablon", [&] {
             MesajSablonEntity x;
             x.c = "Şablon", x.d = "_ad _net", x.e = 1;
             gidisDonus(vt.mesajSablon(), x);
         }},
        {"smsApi", [&] {
             SmsApiEntity x;
             // The blanks and the newline around the text must come back just as x holds them
             // after the insert; trimming on one side alone would fail the first comparison.
             x.c = "Hesap", x.d = 2, x.e = " U2FsdGVk+/= \n";
             gidisDonus(vt.smsApi(), x);
         }},
        {"smsGonderim", [&] {
             SmsGonderimEntity x;
             x.c = 1, x.d = "5551234567", x.e = 2, x.f = 1700000000;
             gidisDonus(vt.smsGonderim(), x);
         }},
        {"standartData", [&] {
             StandartDataEntity x;
             x.c = 2, x.d = 17;
             gidisDonus(vt.standartData(), x);
         }},
        {"tytNet", [&] {
             TytNetEntity x;
             x.c = 1, x.d = 85.5, x.e = 12.75, x.f = 30.0, x.g = 7.25, x.h = 10.0;
             gidisDonus(vt.tytNet(), x);
         }},
    };
    for (const auto& [ad, durum] : durumlar) {
        // Names the entity in a failure message; the assertions sit in the shared gidisDonus, so
        // their position does not tell which case failed.
        SCOPED_TRACE(ad);
        durum();
    }
}

// Pins where a member and its column have different letters. In table f the picture takes column
// l, which moves the members l, m and n to the columns m, n and o; in table v the members c and d
// are exchanged. The JSON map keeps the member letters in both.
TEST_F(ModelTest, SwappedLettersOfStudentAndOnlineLinkRows)
{
    OgrenciEntity o;
    // The byte 0x89 cannot begin a UTF-8 character, so the picture would be damaged if it were
    // ever handled as text instead of a blob.
    o.d = "Can", o.e = 15, o.l = QString("c@d.e"), o.m = 4242, o.n = 8, o.resim = QByteArray("\x89PNG", 4);
    ASSERT_TRUE(vt.ogrenci().ekle(o));
    const auto satir = vt.baglanti().sorgula("SELECT l, m, n, o FROM f").front();
    EXPECT_EQ(satir.baytYaDaNull("l").value(), QByteArray("\x89PNG", 4));
    EXPECT_EQ(satir.metinOlarak("m"), "c@d.e");
    EXPECT_EQ(satir.tamsayi("n"), 4242);
    EXPECT_EQ(satir.tamsayi("o"), 8);
    const Json j = o.toJson();
    EXPECT_EQ(j["l"], "c@d.e");
    EXPECT_EQ(j["m"], 4242);
    EXPECT_EQ(j["n"], 8);
    EXPECT_FALSE(j.contains("resim"));
    // With the picture absent from the map, the row is where it has to be read back from.
    EXPECT_EQ(vt.ogrenci().getirFromPrimaryKey(o.a)->resim, o.resim);

    SinavOgrenciEntity b;
    b.c = 900;  // account
    b.d = 800;  // exam
    ASSERT_TRUE(vt.sinavOgrenci().ekle(b));
    const auto v = vt.baglanti().sorgula("SELECT c, d FROM v").front();
    // Column c holds the exam, member d (800), and column d the account, member c (900). Raw SQL
    // on this table must use the column letters.
    EXPECT_EQ(v.tamsayi("c"), 800);
    EXPECT_EQ(v.tamsayi("d"), 900);
    EXPECT_EQ(b.toJson()["c"], 900);
    ASSERT_EQ(vt.sinavOgrenci().listeleFromSinav(800).size(), 1u);

    // isEsit leaves the key out: the twin has another a but the same account and exam, and still
    // counts as equal.
    SinavOgrenciEntity ikiz = b;
    ikiz.a = b.a + 1;
    EXPECT_TRUE(ikiz.isEsit(b));
}

TEST_F(ModelTest, RowsAreWrittenTrimmedAndNullsReadAsTheirDefaults)
{
    OgrenciEntity o;
    o.d = "  Deniz  ";
    o.f = QString(" 5-C ");
    ASSERT_TRUE(vt.ogrenci().ekle(o));
    auto okunan = vt.ogrenci().getirFromPrimaryKey(o.a).value();
    EXPECT_EQ(okunan.d, "Deniz");
    EXPECT_EQ(okunan.f, QString("5-C"));
    EXPECT_EQ(okunan.l, QString(""));  // a null e-mail is written as the empty text
    // An unset g stays empty through the row, unlike the e-mail above, so the two optional texts
    // are written by different rules.
    EXPECT_FALSE(okunan.g.has_value());

    SmsApiEntity hesap;
    hesap.c = " Hesap ";
    ASSERT_TRUE(vt.smsApi().ekle(hesap));
    // The stored name was trimmed, but the search text is compared as given, so a caller has to
    // pass the trimmed name.
    EXPECT_TRUE(vt.smsApi().getirFromAd("Hesap").has_value());
    EXPECT_FALSE(vt.smsApi().getirFromAd(" Hesap ").has_value());

    // Columns an older program version left NULL.
    auto& db = vt.baglanti();
    // Plain SQL goes around ekle, which would have filled in its own values, and so puts real
    // NULLs into p, s and t.
    db.calistir("INSERT INTO m (a, b, c, d, e, f, g, h, k, l, p, s, t) VALUES (1, 1, 'S', 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL)");
    const auto sinav = vt.sinav().getirFromPrimaryKey(1).value();
    // A NULL address is read as an empty text, whereas a newly made SinavEntity has a null p in
    // its map.
    EXPECT_EQ(sinav.p, QString(""));
    EXPECT_EQ(sinav.t, QString(""));
    EXPECT_EQ(sinav.s, 0);
    db.calistir("INSERT INTO b (a, b, c, d) VALUES (1, 1, 'Eski', NULL)");
    EXPECT_EQ(vt.ders().getirFromPrimaryKey(1)->d, 0);
    db.calistir("INSERT INTO r (a, b, c, d, e) VALUES (1, 1, 'x', 'y', NULL)");
    EXPECT_EQ(vt.mesajSablon().getirFromPrimaryKey(1)->e, 0);
    db.calistir("INSERT INTO k (a, b, c, d, e, f, g, h, k, l, m, n, o, p, r, s, t) "
                "VALUES (1, 1, 1, 0, 1, 1, 0, 'A', 'K', 0, 5, 1, 0, 0, 1, NULL, NULL)");
    const auto alan = vt.optikFormAlan().getirFromPrimaryKey(1).value();
    // Here NULL stays an empty optional, while fromJson reads the same missing members as 0; the
    // row and the map do not follow one rule.
    EXPECT_FALSE(alan.s.has_value());
    EXPECT_FALSE(alan.t.has_value());
    // Whole numbers written as integers into the REAL columns read back as reals.
    db.calistir("INSERT INTO t (a, b, c, d, e, f, g, h) VALUES (1, 1, 1, 12, 13, 14, 15, 16)");
    EXPECT_EQ(vt.tytNet().getirFromPrimaryKey(1)->toJson().dump(),
              R"({"a":1,"b":1,"c":1,"d":12.0,"e":13.0,"f":14.0,"g":15.0,"h":16.0})");
    // A row with an id that is not an integer cannot be read.
    db.calistir("INSERT INTO g (a, b, c) VALUES (1, 'x', 'Okul')");
    // SQLite lets the text 'x' into the column, so the mismatch shows when reading. One such row
    // makes the entire listing throw instead of being skipped.
    EXPECT_THROW(vt.okul().listele(), VeritabaniHatasi);
}

// Missing or null keys are tolerated, but a value of the wrong JSON kind is not converted. The id
// 9007199254740993 is 2^53 + 1, which a double would round to 9007199254740992, so it shows that
// ids do not pass through floating point.
TEST(KayitJsonTest, MissingKeysReadAsDefaultsAndValuesOfAnotherKindAreRefused)
{
    const Json bos = Json::object();
    EXPECT_EQ(KagitEntity::fromJson(bos).toJson().dump(),
              R"({"a":0,"b":0,"c":0,"d":"","e":"","f":"","g":0,"h":0,"k":0,"l":0})");
    EXPECT_EQ(SonucEntity::fromJson(bos).toJson().dump(),
              R"({"a":0,"b":0,"c":0,"d":0,"e":0,"f":"","g":0,"h":0,"k":0,"l":0.0,"m":0.0})");
    const auto alan = OptikFormAlanEntity::fromJson(Json::parse(R"({"a":3,"s":null})"));
    // An explicit null (s) and an absent key (t) end in the same 0.
    EXPECT_EQ(alan.s, 0);
    EXPECT_EQ(alan.t, 0);
    EXPECT_EQ(SinavEntity().toJson()["p"], nullptr);
    EXPECT_EQ(SinavEntity().toJson()["s"], 0);
    // Ids keep all 64 bits.
    EXPECT_EQ(SonucEntity::fromJson(Json::parse(R"({"a":9007199254740993})")).a, 9007199254740993LL);

    // Number kinds are strict both ways: a real member refuses 5 and wants 5.0, as toJson writes
    // it, and a count refuses 1.5 instead of cutting it to 1.
    const std::vector<std::pair<const char*, std::function<void()>>> hatalilar = {
        {"integer net", [] { SonucEntity::fromJson(Json::parse(R"({"l":5})")); }},
        {"integer points", [] { CevapAnahtariEntity::fromJson(Json::parse(R"({"k":2})")); }},
        {"integer national net", [] { TytNetEntity::fromJson(Json::parse(R"({"e":12})")); }},
        {"number as name", [] { KagitEntity::fromJson(Json::parse(R"({"d":12})")); }},
        {"text as id", [] { SinavEntity::fromJson(Json::parse(R"({"a":"12"})")); }},
        {"real as count", [] { SonucEntity::fromJson(Json::parse(R"({"g":1.5})")); }},
        {"list as text", [] { OgrenciEntity::fromJson(Json::parse(R"({"l":[1]})")); }},
        {"not an object", [] { OkulEntity::fromJson(Json::parse("[1,2]")); }},
    };
    for (const auto& [ad, oku] : hatalilar) {
        SCOPED_TRACE(ad);
        // The texts are valid JSON, so Json::parse succeeds and the exception has to come from
        // fromJson itself.
        EXPECT_THROW(oku(), json_alan::HataliKayit);
    }
}

// The table accessors hand out one lasting object while the database is open, throw after kapat(),
// and work again once init() has run.
TEST_F(ModelTest, TableObjectsNeedAnOpenDatabaseAndOutliveReopening)
{
    KagitDbTablo& tablo = vt.kagit();
    EXPECT_EQ(&tablo, &vt.kagit());
    vt.kapat();
    EXPECT_THROW(vt.kagit(), VeritabaniHatasi);
    EXPECT_THROW(vt.tytNet(), VeritabaniHatasi);
    vt.init();
    KagitEntity p;
    p.d = "Ali";
    EXPECT_TRUE(vt.kagit().ekle(p));
    // A count of 1 shows that the insert reached the reopened database.
    EXPECT_EQ(vt.kagit().kayitSayisi(), 1);
}
