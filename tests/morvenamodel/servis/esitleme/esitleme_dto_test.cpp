/*
 * Checks the JSON form of the synchronisation request and reply, and how a reply is fitted to the
 * rows already held. The request tests fill table parts, pick the rows to send and inspect the
 * JSON; the reply tests go the other way, through EsitlemeCevapDto. Database letters and wire keys
 * are two different alphabets, so y names one table in the database and another on the wire. The
 * last test uses no JSON and runs verileriRevizeEt() on hand-made rows.
 */
#include "morvenamodel/servis/esitleme/esitleme_cevap_dto.h"
#include "morvenamodel/servis/esitleme/esitleme_tablolari.h"
#include "morvenamodel/servis/esitleme/esitleme_talep_dto.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace esitleme_dto_test {

using Json = nlohmann::ordered_json;

namespace {

constexpr int64_t buyukId = 300000000000000007;  // above 2^53: a double would change it

// Smallest reply that is accepted: each wire key is present with an empty object. A reply lacking
// a key is refused, so tests start from this and fill in just the parts they look at.
Json bosCevap()
{
    Json d = Json::object();
    for (char k : esitlemeJsonSirasi)
        d[std::string(1, k)] = Json::object();
    return d;
}

}  // namespace

TEST(EsitlemeTablolari, DatabaseLettersMapToTheirWireKeys)
{
    const std::string veritabani = "abcxwdeyrfghklmnovupszt";
    const std::string anahtar = "abcwqdefghklmnoprstvyzx";
    ASSERT_EQ(esitlemeTablolari.size(), veritabani.size());
    for (size_t i = 0; i < veritabani.size(); ++i) {
        EXPECT_EQ(esitlemeTablolari[i].veritabani, veritabani[i]) << i;
        EXPECT_EQ(esitlemeTablolari[i].anahtar, anahtar[i]) << i;
    }
    EXPECT_EQ(esitlemeAnahtari('s'), 'y');   // per-course results
    EXPECT_EQ(esitlemeAnahtari('y'), 'f');   // outcome groups
    EXPECT_EQ(esitlemeAnahtari('x'), 'w');
    EXPECT_EQ(esitlemeAnahtari('w'), 'q');
    EXPECT_EQ(esitlemeAnahtari('t'), 'x');
    // i is no table's letter, and q is a wire key only (for table w), so looking either up as a
    // database letter gives no value.
    EXPECT_FALSE(esitlemeAnahtari('i'));
    EXPECT_FALSE(esitlemeAnahtari('q'));
}

TEST(EsitlemeTalepDto, ANewRequestHasEveryKeyInWireOrderWithEmptyLists)
{
    const Json j = EsitlemeTalepDto().toJson();
    std::string sira;
    for (const auto& [k, v] : j.items())
        sira += k + ' ';
    EXPECT_EQ(sira, "1 2 a b c d e f g h k l m n o p r s t v y z x w q ");
    EXPECT_EQ(j["1"], 0);
    EXPECT_EQ(j["2"], 0);
    for (char k : esitlemeJsonSirasi)
        EXPECT_EQ(j[std::string(1, k)].dump(), R"({"a":[],"b":[]})") << k;
}

TEST(EsitlemeTalepDto, IdsAndRecordsGoUnderTheirTablesKeyExactly)
{
    EsitlemeTalepDto talep;
    talep.cihazNo = 4242;
    talep.sinceUtc = 1760000000;
    talep.sonuc.silinenIdler = {buyukId, 5};
    SonucEntity s;
    s.a = buyukId + 2;
    s.b = 1760000001;
    talep.sonuc.setTumLocalKayitlar({s});
    talep.sonuc.setSunucuyaGidecekKayitlar(1760000001);   // equal time is sent
    talep.tytNet.silinenIdler = {buyukId + 1};
    // Goes through text to check the digits themselves. Doubles near 3e17 are 64 apart, so the ids
    // ending in 7, 8 and 9 would all come back as 300000000000000000 if a double were used on the
    // way.
    const Json j = Json::parse(talep.toJsonMetni());
    EXPECT_EQ(j["1"].get<int64_t>(), 4242);
    EXPECT_EQ(j["2"].get<int64_t>(), 1760000000);
    EXPECT_EQ(j["y"]["a"][0].get<int64_t>(), buyukId);
    EXPECT_EQ(j["y"]["b"][0]["a"].get<int64_t>(), buyukId + 2);
    EXPECT_EQ(j["x"]["a"][0].get<int64_t>(), buyukId + 1);
    EXPECT_EQ(j["s"]["a"].size(), 0u);   // "s" is the online-exam links
    EXPECT_EQ(j, talep.toJson());
}

TEST(EsitlemeDurumDto, PicksRowsChangedAtOrAfterTheSinceTime)
{
    DersDurumDto d;
    std::vector<DersEntity> satirlar(3);
    satirlar[0].a = 1, satirlar[0].b = 99;
    satirlar[1].a = 2, satirlar[1].b = 100;
    satirlar[2].a = 3, satirlar[2].b = 101;
    d.setTumLocalKayitlar(satirlar);
    d.setSunucuyaGidecekKayitlar(100);
    ASSERT_EQ(d.gidecekKayitlar.size(), 2u);
    EXPECT_EQ(d.gidecekKayitlar[0].a, 2);
    EXPECT_EQ(d.gidecekKayitlar[1].a, 3);
    EXPECT_EQ(d.getListe(0).size(), 3u);
}

TEST(EsitlemeCevapDto, ReadsEveryPartWithExactIds)
{
    Json d = bosCevap();
    d["y"]["a"] = Json::array({Json{{"a", buyukId}, {"b", 7}}});
    d["f"]["b"] = Json::array({Json{{"a", buyukId + 1}, {"b", 8}}});
    d["x"]["c"] = Json::array({buyukId + 2});
    d["fazla"] = 1;
    const EsitlemeCevapDto c = EsitlemeCevapDto::fromJson(d);
    ASSERT_EQ(c.sonuc.eklenecekler.size(), 1u);
    EXPECT_EQ(c.sonuc.eklenecekler[0].a, buyukId);
    ASSERT_EQ(c.kazanimGrup.guncellenecekler.size(), 1u);
    EXPECT_EQ(c.kazanimGrup.guncellenecekler[0].a, buyukId + 1);
    ASSERT_EQ(c.tytNet.silinecekIdler.size(), 1u);
    EXPECT_EQ(c.tytNet.silinecekIdler[0], buyukId + 2);
    EXPECT_TRUE(c.sinavOgrenci.eklenecekler.empty());
}

TEST(EsitlemeCevapDto, MissingNullOrNonListEntriesCountAsEmpty)
{
    Json d = bosCevap();
    // One wrong kind per list: null, text and an object. These are read as empty lists, whereas a
    // table that is itself not an object makes the whole reply fail.
    d["a"] = Json{{"a", nullptr}, {"b", "metin"}, {"c", Json::object()}};
    const EsitlemeCevapDto c = EsitlemeCevapDto::fromJson(d);
    EXPECT_TRUE(c.cevapAnahtari.eklenecekler.empty());
    EXPECT_TRUE(c.cevapAnahtari.guncellenecekler.empty());
    EXPECT_TRUE(c.cevapAnahtari.silinecekIdler.empty());
}

struct BozukCevap {
    // Becomes part of the test's name, so GoogleTest needs it unique and made of letters, digits
    // or underscores.
    const char* ad;
    const char* metin;   // the reply's "d"; "{}" parts are filled in for the keys it lacks unless eksik
    bool eksik = false;
};

class BozukCevapTest : public ::testing::TestWithParam<BozukCevap> {};

TEST_P(BozukCevapTest, IsRefusedWhole)
{
    const BozukCevap& b = GetParam();
    Json d = Json::parse(b.metin, nullptr, false);
    // Filling in the lacking keys leaves the case's own fault as the only reason for a refusal;
    // without this, each object case would fail for its missing tables.
    if (d.is_object() && !b.eksik) {
        for (char k : esitlemeJsonSirasi)
            if (!d.contains(std::string(1, k)))
                d[std::string(1, k)] = Json::object();
    }
    // Text that did not parse cannot be dumped back, so it is passed as written. The expected type
    // matters too: nlohmann's own exceptions do not derive from std::runtime_error, so one
    // escaping from fromJsonMetni() would fail the test.
    EXPECT_THROW(EsitlemeCevapDto::fromJsonMetni(d.is_discarded() ? std::string(b.metin) : d.dump()), std::runtime_error);
}

// Ids must be integers that fit int64_t: text, a real such as 3e17 even though it is whole, and
// 18446744073709551615 (2^64 - 1) are refused rather than converted.
INSTANTIATE_TEST_SUITE_P(
    Hepsi, BozukCevapTest,
    ::testing::Values(BozukCevap{"notJson", "{\"a\":"}, BozukCevap{"array", "[]"}, BozukCevap{"nullData", "null"},
                      BozukCevap{"missingTable", R"({"a":{}})", true},
                      BozukCevap{"tableNotObject", R"({"q":[]})"},
                      BozukCevap{"recordNotObject", R"({"b":{"a":[5]}})"},
                      BozukCevap{"updateNotObject", R"({"b":{"b":["x"]}})"},
                      BozukCevap{"idAsText", R"({"x":{"c":["300000000000000007"]}})"},
                      BozukCevap{"idAsReal", R"({"x":{"c":[3e17]}})"},
                      BozukCevap{"idTooLarge", R"({"x":{"c":[18446744073709551615]}})"},
                      BozukCevap{"fieldOfWrongType", R"({"y":{"a":[{"a":1,"b":"dün"}]}})"},
                      BozukCevap{"recordIdAsReal", R"({"y":{"a":[{"a":3.0e17,"b":1}]}})"},
                      BozukCevap{"recordWithoutId", R"({"y":{"a":[{"b":1}]}})"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

TEST(EsitlemeSonucDto, AdjustsTheReplyToTheRowsHeldHere)
{
    auto kayit = [](int64_t id, int64_t b) {
        OkulEntity o;
        o.a = id;
        o.b = b;
        return o;
    };
    OkulDurumDto durum;
    durum.setTumLocalKayitlar({kayit(1, 0), kayit(2, 0), kayit(3, 0)});
    OkulSonucDto sonuc;
    // Id 9 comes both as an addition and as an update; the differing b values, 1 and 2, show which
    // copy is kept.
    sonuc.eklenecekler = {kayit(1, 1), kayit(9, 1), kayit(2, 1)};
    sonuc.guncellenecekler = {kayit(3, 1), kayit(8, 1), kayit(9, 2)};
    sonuc.silinecekIdler = {7};
    sonuc.verileriRevizeEt(durum);

    auto idler = [](const std::vector<OkulEntity>& v) {
        std::vector<std::pair<int64_t, int64_t>> s;
        for (const auto& o : v)
            s.emplace_back(o.a, o.b);
        return s;
    };
    // Present here: updates, the moved additions after the received updates.
    EXPECT_EQ(idler(sonuc.guncellenecekler), (std::vector<std::pair<int64_t, int64_t>>{{3, 1}, {1, 1}, {2, 1}}));
    // Absent here: additions, the moved updates after; id 9's later update replaces its addition.
    EXPECT_EQ(idler(sonuc.eklenecekler), (std::vector<std::pair<int64_t, int64_t>>{{8, 1}, {9, 2}}));
    // Id 7 is not held here, yet its deletion stays in the list.
    EXPECT_EQ(sonuc.silinecekIdler, std::vector<int64_t>{7});
}

}  // namespace esitleme_dto_test
