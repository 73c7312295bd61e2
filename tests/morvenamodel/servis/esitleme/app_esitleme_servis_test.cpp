#include "morvenamodel/servis/esitleme/app_esitleme_servis.h"
#include "morvenamodel/servis/esitleme/esitleme_tablo_gezgini.h"
#include "morvenamodel/servis/esitleme/esitleme_tablolari.h"

#include "morvenamodel/esitleme/esitleme_servis.h"
#include "morvenamodel/esitleme/hesap_kapisi.h"
#include "morvenamodel/servis/api_servis.h"
#include "morvenamodel/tablo/veritabani_sema.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/io/servis/servis_bildirim.h"

#include "arayuz/io/servis/http_istemci.h"

#include "destek/dusman_sunucu.h"
#include "destek/kucuk_disk.h"
#include "esitleme_kurulum.h"
#include "esitleme_ornek_kayit.h"
#include "yerel_servis.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimer>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace esitleme_ornek;

class AppEsitlemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ApiServis::inst()._baglantiNoktasiniSifirla();
        ServisAyar::setZamanAsimlari(10000, 10000, 10000);
        anahtar = servis->hesapEkle(QStringLiteral("ogretmen@ornek.com"), QStringLiteral("gizli123"));
        HesapKapisi::setAktif(std::make_unique<AcikHesapKapisi>(anahtar));
        AppEsitlemeServis::kur();
        ServisBildirim::setHedef([this](ServisBildirim::Tur tur, const QString& metin, const QString&) {
            if (tur == ServisBildirim::Tur::uyari)
                uyarilar.push_back(metin);
            else if (tur == ServisBildirim::Tur::hata)
                hatalar.push_back(metin);
            else if (tur == ServisBildirim::Tur::olumlu)
                olumlular.push_back(metin);
        });
        etkin(a);
    }
    void TearDown() override
    {
        Kurulum::kapat();
        HesapKapisi::setAktif(std::make_unique<AcikHesapKapisi>(QString()));
        ServisBildirim::setHedef({});
        ServisAyar::setZamanAsimlari(30000, 600000, 120000);
        CihazData::inst().sifirla();
        UniqIdHelper::sifirla();
    }

    void etkin(Kurulum& k) { k.etkin(); }

    bool esitle(int tur = 1)
    {
        auto t = Veritabani::inst().sunucuIleEsitle(tur, true);
        return QCoro::waitFor(t);
    }

    // Every row of the 23 tables in id order.
    static std::string dokum() { return tabloDokumu(); }
    static int64_t satirSayisi(char harf)
    {
        return Veritabani::inst().baglanti().sorgula(std::string("SELECT COUNT(*) AS n FROM ") + harf).front().tamsayi("n");
    }
    static std::string isaretler()
    {
        std::string s;
        for (const auto& m : EsitlemeServis::inst().tumSilinenler())
            s += m->tablo.toStdString() + ' ' + std::to_string(m->uid) + '\n';
        return s;
    }
    static int64_t sonEsitleme() { return EsitlemeServis::inst().getSonEsitlemeUtc(); }
    std::string sunucuDokumu() { return servis->esitlemeDokumu(anahtar); }

    // Two records in every table: one with an id near 3e17, one with an id of this device.
    void herTabloyaEkle(int tohum)
    {
        int n = 0;
        for (const auto& t : esitlemeTablolari) {
            ekle(t.veritabani, buyukId + tohum * 100 + n++, tohum);
            ekle(t.veritabani, 0, tohum);
        }
    }

    YerelServis servis;
    QString anahtar;
    Kurulum a{11}, b{22};
    std::vector<QString> uyarilar, hatalar, olumlular;
};

class TabloEsitlemeTest : public AppEsitlemeTest, public ::testing::WithParamInterface<EsitlemeTabloHarfi> {};

// Installation a runs with a clock that is off by `kayma` seconds, b with the right one; the service
// answers with or without a Date header.
struct SaatDurumu {
    const char* ad;
    int64_t kayma;
    bool tarihBasligi;
};

// Time stands still unless the test moves it: the service and both computers read one made-up clock.
class SaatFarkiTest : public AppEsitlemeTest, public ::testing::WithParamInterface<SaatDurumu> {
protected:
    void SetUp() override
    {
        AppEsitlemeTest::SetUp();
        servis->setSaat([this] { return gercek; });
        servis->setTarihBasligi(GetParam().tarihBasligi);
        ZamanHelper::setSaat([this] { return QDateTime::fromSecsSinceEpoch(gercek + yerelKayma, Qt::UTC); });
    }
    void TearDown() override
    {
        ZamanHelper::setSaat({});
        servis->setSaat({});
        AppEsitlemeTest::TearDown();
    }
    void gec(Kurulum& k)
    {
        yerelKayma = &k == &a ? GetParam().kayma : 0;
        etkin(k);
    }
    void ileri(int64_t saniye) { gercek += saniye; }
    // Whether the row holds what the seed wrote, its modification time aside.
    static bool surum(char harf, int64_t id, int tohum)
    {
        bool esit = false;
        tabloIle(harf, [&](auto& tablo, auto* tip) {
            const auto kayit = tablo.getirFromPrimaryKey(id, false);
            if (!kayit)
                return;
            Json var = kayit->toJson(), beklenen = ornek<std::remove_pointer_t<decltype(tip)>>(id, tohum).toJson();
            var.erase("b");
            beklenen.erase("b");
            esit = var == beklenen;
        });
        return esit;
    }
    static bool var(char harf, int64_t id)
    {
        bool bulundu = false;
        tabloIle(harf, [&](auto& tablo, auto*) { bulundu = tablo.getirFromPrimaryKey(id, false).has_value(); });
        return bulundu;
    }

    int64_t gercek = QDateTime::currentSecsSinceEpoch();
    int64_t yerelKayma = 0;
};

}  // namespace

// Two computers on one account, one with a clock ten minutes off: every change of either side reaches
// the other within two runs, and of two edits of one row the later one stays, whatever the clocks say.
TEST_P(SaatFarkiTest, EveryChangeArrivesAndTheLaterEditWins)
{
    // Each signs in first, which brings the account's (still empty) data.
    gec(b);
    ASSERT_TRUE(esitle());
    ileri(60);
    gec(a);
    ASSERT_TRUE(esitle());
    ileri(60);
    const int64_t x = ekle('f', 0, 1), y = ekle('f', 0, 2), z = ekle('f', 0, 3), w = ekle('f', 0, 4);
    ASSERT_TRUE(esitle());
    ileri(60);
    gec(b);
    ASSERT_TRUE(esitle());
    ASSERT_EQ(satirSayisi('f'), 4);

    // B renames two students, adds one and deletes one.
    ileri(60);
    guncelle('f', x, 11);
    guncelle('f', y, 12);
    const int64_t bninki = ekle('f', 0, 13);
    sil('f', w);
    ASSERT_TRUE(esitle());

    // A, a minute later, edits one of B's two and another student and adds a course.
    ileri(60);
    gec(a);
    guncelle('f', y, 22);
    guncelle('f', z, 21);
    const int64_t aninki = ekle('b', 0, 23);
    ASSERT_TRUE(esitle());

    // B, a minute after that, edits A's student again.
    ileri(60);
    gec(b);
    guncelle('f', z, 31);
    ASSERT_TRUE(esitle());

    ileri(60);
    gec(a);
    ASSERT_TRUE(esitle());
    const std::string aDokumu = dokum();
    ileri(60);
    gec(b);
    ASSERT_TRUE(esitle());
    EXPECT_EQ(dokum(), aDokumu);

    for (Kurulum* k : {&a, &b}) {
        gec(*k);
        const char* hangi = k == &a ? "on a" : "on b";
        EXPECT_TRUE(var('f', bninki)) << hangi;
        EXPECT_TRUE(var('b', aninki)) << hangi;
        // Without the service's time, which of two versions of a row stays (B's edit of A's row, B's
        // deletion of it, the two edits of y and z) rests on the two clocks as they are.
        if (GetParam().tarihBasligi) {
            EXPECT_TRUE(surum('f', x, 11)) << hangi;
            EXPECT_FALSE(var('f', w)) << hangi;
            EXPECT_TRUE(surum('f', y, 22)) << hangi;
            EXPECT_TRUE(surum('f', z, 31)) << hangi;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Saatler, SaatFarkiTest,
                         ::testing::Values(SaatDurumu{"ahead", 600, true}, SaatDurumu{"behind", -600, true},
                                           SaatDurumu{"ahead_no_date", 600, false},
                                           SaatDurumu{"behind_no_date", -600, false}),
                         [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// One table at a time, so a table travelling under the wrong key, or landing in the wrong table on the
// other side, shows by name.
TEST_P(TabloEsitlemeTest, ChangesOfEitherSideArriveOnTheOther)
{
    const EsitlemeTabloHarfi t = GetParam();
    const int64_t ozel = buyukId + 7 + t.veritabani;
    ekle(t.veritabani, ozel, 1);
    const int64_t yerel = ekle(t.veritabani, 0, 1);
    ASSERT_TRUE(esitle());
    // On the wire under its own key, ids exact.
    const std::string sunucu = sunucuDokumu();
    EXPECT_NE(sunucu.find(std::string(1, t.anahtar) + ' ' + std::to_string(ozel) + " 0 "), std::string::npos) << sunucu;
    EXPECT_NE(sunucu.find(std::string(1, t.anahtar) + ' ' + std::to_string(yerel) + " 0 "), std::string::npos) << sunucu;
    const std::string ilk = dokum();

    etkin(b);
    ASSERT_TRUE(esitle());
    EXPECT_EQ(dokum(), ilk);
    EXPECT_EQ(satirSayisi(t.veritabani), 2);

    guncelle(t.veritabani, ozel, 2);
    sil(t.veritabani, yerel);
    const int64_t yeni = ekle(t.veritabani, 0, 3);
    ASSERT_TRUE(esitle());
    EXPECT_EQ(isaretler(), "");
    const std::string ikinci = dokum();
    EXPECT_NE(ikinci, ilk);

    etkin(a);
    ASSERT_TRUE(esitle());
    EXPECT_EQ(dokum(), ikinci);
    tabloIle(t.veritabani, [&](auto& tablo, auto*) {
        EXPECT_FALSE(tablo.getirFromPrimaryKey(yerel, false));
        EXPECT_TRUE(tablo.getirFromPrimaryKey(yeni, false));
        auto guncel = tablo.getirFromPrimaryKey(ozel, false);
        ASSERT_TRUE(guncel);
        EXPECT_EQ(guncel->a, ozel);
    });
}

INSTANTIATE_TEST_SUITE_P(Tablolar, TabloEsitlemeTest, ::testing::ValuesIn(esitlemeTablolari),
                         [](const auto& bilgi) {
                             return std::string("db_") + bilgi.param.veritabani + "_wire_" + bilgi.param.anahtar;
                         });

TEST_F(AppEsitlemeTest, FullUploadAndWipeAndDownloadGiveIdenticalDatabases)
{
    herTabloyaEkle(1);
    ASSERT_TRUE(esitle(2));
    const std::string kaynak = dokum();

    etkin(b);
    herTabloyaEkle(5);
    ekle('b', 0, 6);
    sil('b', ekle('b', 0, 7));
    ASSERT_FALSE(isaretler().empty());
    servis->talepleriTemizle();
    olumlular.clear();
    ASSERT_TRUE(esitle(3));
    EXPECT_EQ(dokum(), kaynak);
    EXPECT_EQ(isaretler(), "");
    EXPECT_EQ(olumlular, std::vector<QString>{DilGenel::inst().verilerEsitlendi()});
    // Kind 3 sends nothing of its own.
    const Json d = Json::parse(servis->talepler().back().ham.toStdString())["d"];
    EXPECT_EQ(d["2"], 0);
    for (char k : esitlemeJsonSirasi)
        EXPECT_EQ(d[std::string(1, k)].dump(), R"({"a":[],"b":[]})") << k;
    // Sent nothing: the service's copy is still the first device's.
    etkin(a);
    ASSERT_TRUE(esitle(1));
    EXPECT_EQ(dokum(), kaynak);
}

TEST_F(AppEsitlemeTest, KindOneSendsOnlyWhatChangedSinceTheLastRun)
{
    // Rows from before the run's start second.
    ZamanHelper::setSaat([] { return QDateTime::currentDateTimeUtc().addSecs(-5); });
    herTabloyaEkle(1);
    ZamanHelper::setSaat({});
    ASSERT_TRUE(esitle());
    const int64_t since = sonEsitleme();
    EXPECT_GT(since, 0);
    servis->talepleriTemizle();
    const int64_t id = ekle('g', 0, 9);
    guncelle('g', id, 10);
    ASSERT_TRUE(esitle());
    ASSERT_EQ(servis->talepler().size(), 1u);
    const Json d = Json::parse(servis->talepler().front().ham.toStdString())["d"];
    // Less the margin for what the service's Date header cannot tell.
    EXPECT_EQ(d["2"].get<int64_t>(), since - EsitlemeServis::olculenPayi);
    EXPECT_EQ(d["1"].get<int64_t>(), 11);
    ASSERT_EQ(d["k"]["b"].size(), 1u);
    EXPECT_EQ(d["k"]["b"][0]["a"].get<int64_t>(), id);
    EXPECT_EQ(d["b"]["b"].size(), 0u);
}

struct BozukYanit {
    const char* ad;
    int http = 200;
    const char* govde = nullptr;   // the whole body; none: the normal answer
    bool kesik = false;
    bool isleSonra = false;         // the service applies the request before the reply goes wrong
    bool hataBildirimi = false;     // shown as an error (a bad reply) rather than a warning (no reply)
};

class BozukYanitTest : public AppEsitlemeTest, public ::testing::WithParamInterface<BozukYanit> {};

TEST_P(BozukYanitTest, LeavesBothSidesAsTheyWereAndTheNextRunCompletes)
{
    const BozukYanit& y = GetParam();
    herTabloyaEkle(1);
    ASSERT_TRUE(esitle());
    const int64_t yeni = ekle('f', 0, 4);
    guncelle('a', buyukId + 100, 5);
    sil('y', buyukId + 107);

    const std::string yerelOnce = dokum(), isaretOnce = isaretler(), sunucuOnce = sunucuDokumu();
    const int64_t zamanOnce = sonEsitleme();
    SahteKural k;
    k.yolSonu = "/esitle";
    k.httpDurum = y.http;
    if (y.govde)
        k.govde = QByteArray(y.govde);
    k.kesik = y.kesik;
    k.isleSonra = y.isleSonra;
    servis->kuralEkle(k);
    uyarilar.clear();
    hatalar.clear();

    EXPECT_FALSE(esitle());
    EXPECT_EQ(dokum(), yerelOnce);
    EXPECT_EQ(isaretler(), isaretOnce);
    EXPECT_EQ(sonEsitleme(), zamanOnce);
    if (!y.isleSonra) {
        EXPECT_EQ(sunucuDokumu(), sunucuOnce);
    }
    EXPECT_FALSE(EsitlemeCalisma::isDevamEdiyor());
    // The warning may go on to say why.
    const QString beklenen = DilGenel::inst().verilerEsitlenemedi();
    EXPECT_EQ(std::count_if(y.hataBildirimi ? hatalar.begin() : uyarilar.begin(),
                            y.hataBildirimi ? hatalar.end() : uyarilar.end(),
                            [&beklenen](const QString& m) { return m.startsWith(beklenen); }),
              1);

    ASSERT_TRUE(esitle());
    EXPECT_EQ(dokum(), yerelOnce);
    EXPECT_EQ(isaretler(), "");
    etkin(b);
    ASSERT_TRUE(esitle());
    EXPECT_EQ(dokum(), yerelOnce);
    tabloIle('f', [&](auto& tablo, auto*) { EXPECT_TRUE(tablo.getirFromPrimaryKey(yeni, false)); });
    EXPECT_EQ(satirSayisi('y'), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Hepsi, BozukYanitTest,
    ::testing::Values(
        BozukYanit{"droppedMidReply", 200, R"({"m":1,"d":{"a":{"a":[],"b":[],"c":[]},"b":{}}})", true},
        BozukYanit{"droppedAfterTheServiceApplied", 200, nullptr, true, true},
        BozukYanit{"status500", 500, ""},
        BozukYanit{"malformedJson", 200, R"({"m":1,"d":{"a":)"},
        BozukYanit{"codeAsText", 200, R"({"m":"1","d":{}})"},
        BozukYanit{"serverErrorCode", 200, R"({"m":2,"d":"hata"})"},
        BozukYanit{"dataNotAnObject", 200, R"({"m":1,"d":[]})", false, false, true},
        BozukYanit{"tableMissing", 200, R"({"m":1,"d":{"a":{}}})", false, false, true},
        BozukYanit{"idAsText", 200,
                   R"({"m":1,"d":{"a":{},"b":{},"c":{},"d":{},"e":{},"f":{},"g":{},"h":{},"k":{},"l":{},"m":{},"n":{},"o":{},"p":{},"r":{},"s":{},"t":{},"v":{},"y":{},"z":{},"x":{"c":["1"]},"w":{},"q":{}}})",
                   false, false, true},
        BozukYanit{"fieldOfWrongType", 200,
                   R"({"m":1,"d":{"a":{},"b":{"a":[{"a":5,"b":1,"c":17}]},"c":{},"d":{},"e":{},"f":{},"g":{},"h":{},"k":{},"l":{},"m":{},"n":{},"o":{},"p":{},"r":{},"s":{},"t":{},"v":{},"y":{},"z":{},"x":{},"w":{},"q":{}}})",
                   false, false, true}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// A run the service did not take says why, and changes nothing here.
TEST_F(AppEsitlemeTest, AFailedRunSaysWhatHappened)
{
    herTabloyaEkle(1);
    ASSERT_TRUE(esitle());
    sil('b', ekle('b', 0, 3));
    const std::string once = dokum(), isaretOnce = isaretler();
    DusmanSunucu dusman;
    const QString kapaliHost = DusmanSunucu::kapaliHost();
    const DilGenel& dil = DilGenel::inst();
    const auto neden = [&dil](const QString& m) { return dil.verilerEsitlenemedi() + QLatin1Char(' ') + m; };
    SahteKural red;
    red.yolSonu = "/esitle";
    red.govde = QByteArray(R"({"m":2,"d":null})");
    SahteKural oturum;
    oturum.yolSonu = "/esitle";
    oturum.govde = QByteArray(R"({"m":14,"d":null})");
    struct Durum {
        const char* ad;
        QString host;
        std::optional<DusmanSunucu::Tur> tur;
        bool guvenme;
        std::optional<SahteKural> kural;
        QString uyari;
    };
    const std::vector<Durum> durumlar{
        {"no service in this installation", QString(), {}, false, {}, neden(dil.buKurulumdaKullanilamiyor())},
        {"unreachable", kapaliHost, {}, false, {}, neden(dil.sunucuyaUlasilamiyor())},
        {"untrusted certificate", servis.host(), {}, true, {}, neden(dil.sunucuSertifikasiGuvenilmiyor())},
        {"refused", servis.host(), {}, false, red, neden(dil.sunucuIstegiReddetti())},
        {"sign-in no longer taken", servis.host(), {}, false, oturum, neden(dil.oturumAcmanizGerekiyor())},
        {"1.5 GB answer", dusman.host(), DusmanSunucu::Tur::cokBuyuk, false, {}, neden(dil.sunucuCevabiCokBuyuk())},
        {"endless answer", dusman.host(), DusmanSunucu::Tur::sonsuz, false, {}, neden(dil.sunucuCevabiCokBuyuk())},
        {"slow answer", dusman.host(), DusmanSunucu::Tur::yavas, false, {}, neden(dil.sunucuZamanindaCevapVermedi())},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        if (d.tur)
            dusman.setTur(*d.tur);
        if (d.kural)
            servis->kuralEkle(*d.kural);
        // Only the slow server meets the time-out; the others end long before it.
        const int sure = d.tur == DusmanSunucu::Tur::yavas ? 1500 : 60000;
        ServisAyar::setZamanAsimlari(sure, sure, sure);
        ServisAyar::setHost(d.host);
        ServisAyar::setEkSertifikaYolu(d.guvenme ? QString() : QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
        HttpIstemci::inst().sifirla();
        ApiServis::inst()._baglantiNoktasiniSifirla();
        uyarilar.clear();
        EXPECT_FALSE(esitle());
        EXPECT_EQ(uyarilar, std::vector<QString>{d.uyari});
        EXPECT_EQ(dokum(), once);
        EXPECT_EQ(isaretler(), isaretOnce);
    }
    ServisAyar::setHost(servis.host());
    ServisAyar::setEkSertifikaYolu(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
    HttpIstemci::inst().sifirla();
    ApiServis::inst()._baglantiNoktasiniSifirla();
    EXPECT_TRUE(esitle());
    EXPECT_LT(tepeBellekMb(), 300.0);
}

TEST_F(AppEsitlemeTest, AFailedWriteOfAWipeAndDownloadKeepsTheLocalData)
{
    herTabloyaEkle(1);
    ASSERT_TRUE(esitle());
    const std::string kaynak = dokum();

    etkin(b);
    herTabloyaEkle(2);
    sil('b', ekle('b', 0, 3));
    const std::string once = dokum(), isaretOnce = isaretler();
    // A table that refuses inserts, as a full disk would.
    Veritabani::inst().baglanti().calistir("CREATE TRIGGER bozuk BEFORE INSERT ON m BEGIN SELECT RAISE(ABORT, 'dolu'); END");
    EXPECT_FALSE(esitle(3));
    EXPECT_EQ(dokum(), once);
    EXPECT_EQ(isaretler(), isaretOnce);
    Veritabani::inst().baglanti().calistir("DROP TRIGGER bozuk");
    ASSERT_TRUE(esitle(3));
    EXPECT_EQ(dokum(), kaynak);
    EXPECT_EQ(isaretler(), "");
}

TEST_F(AppEsitlemeTest, AnUpdateOfARowNotHeldHereIsInserted)
{
    Json d = Json::object();
    for (char k : esitlemeJsonSirasi)
        d[std::string(1, k)] = Json::object();
    Json kayit = ornek<SonucEntity>(buyukId + 3, 1).toJson();
    kayit["b"] = 1760000000;
    d["y"]["b"] = Json::array({kayit});
    SahteKural k;
    k.yolSonu = "/esitle";
    k.govde = QByteArray::fromStdString(Json{{"m", 1}, {"d", d}}.dump());
    servis->kuralEkle(k);
    ASSERT_TRUE(esitle());
    auto satir = Veritabani::inst().baglanti().sorgula("SELECT a, b FROM s");
    ASSERT_EQ(satir.size(), 1u);
    EXPECT_EQ(satir.front().tamsayi("a"), buyukId + 3);
    EXPECT_EQ(satir.front().tamsayi("b"), 1760000000);
}

TEST_F(AppEsitlemeTest, ReceivedRowsLeaveNoBookkeepingAndRaiseTheIdCounter)
{
    // An id from a device whose clock runs far ahead.
    const int64_t ileri = (UniqIdHelper::zamanParcasi(UniqIdHelper::getUniqueInt()) + 100000) * UniqIdHelper::cihazCarpani + 55;
    ekle('g', ileri, 1);
    ASSERT_TRUE(esitle());

    etkin(b);
    const int64_t degisimOnce = GenelAyar::inst().ayarServis().esitlemeSonKayitUtc();
    ASSERT_TRUE(esitle());
    EXPECT_EQ(satirSayisi('g'), 1);
    EXPECT_EQ(isaretler(), "");
    EXPECT_EQ(GenelAyar::inst().ayarServis().esitlemeSonKayitUtc(), degisimOnce);
    EXPECT_GT(UniqIdHelper::getUniqueInt(), ileri);
}

TEST_F(AppEsitlemeTest, MarkersOfNoSynchronisedTableAreDroppedUnsent)
{
    EsitlemeServis::inst().silinenEkle(QStringLiteral("i"), 5);
    const int64_t id = ekle('h', 0, 1);
    sil('h', id);
    ASSERT_TRUE(esitle());
    EXPECT_EQ(isaretler(), "");
    const Json d = Json::parse(servis->talepler().back().ham.toStdString())["d"];
    EXPECT_EQ(d["l"]["a"], Json::array({id}));
}

TEST_F(AppEsitlemeTest, ADeletionOnOneDeviceRemovesTheRowEverywhere)
{
    const int64_t id = ekle('f', 0, 1);
    ASSERT_TRUE(esitle());
    etkin(b);
    ASSERT_TRUE(esitle());
    ASSERT_EQ(satirSayisi('f'), 1);
    etkin(a);
    sil('f', id);
    ASSERT_TRUE(esitle());
    // The other side's older copy, uploaded in full, does not bring it back: it is deleted there too.
    etkin(b);
    ASSERT_TRUE(esitle(2));
    EXPECT_EQ(satirSayisi('f'), 0);
    etkin(a);
    ASSERT_TRUE(esitle());
    EXPECT_EQ(satirSayisi('f'), 0);
}

TEST_F(AppEsitlemeTest, ChangesMadeWhileARunWaitsAreSentByTheNextRun)
{
    herTabloyaEkle(1);
    ASSERT_TRUE(esitle());
    int64_t arada = 0;
    int64_t silinen = buyukId + 105;   // a paper ('d' is sixth in the table order)
    // While the run waits for the service.
    QTimer::singleShot(0, [&] {
        arada = ekle('g', 0, 8);
        sil('d', silinen);
    });
    ASSERT_TRUE(esitle());
    ASSERT_NE(arada, 0);
    EXPECT_EQ(isaretler(), "d " + std::to_string(silinen) + "\n");
    ASSERT_TRUE(esitle());
    EXPECT_EQ(isaretler(), "");
    const std::string yerel = dokum();
    etkin(b);
    ASSERT_TRUE(esitle());
    EXPECT_EQ(dokum(), yerel);
    tabloIle('g', [&](auto& tablo, auto*) { EXPECT_TRUE(tablo.getirFromPrimaryKey(arada, false)); });
    tabloIle('d', [&](auto& tablo, auto*) { EXPECT_FALSE(tablo.getirFromPrimaryKey(silinen, false)); });
}

TEST_F(AppEsitlemeTest, AReplyThatArrivesAfterASignOutWritesNothing)
{
    herTabloyaEkle(1);
    ASSERT_TRUE(esitle());
    etkin(b);
    const std::string bos = dokum();
    auto kapi = std::make_unique<AcikHesapKapisi>(anahtar);
    AcikHesapKapisi* k = kapi.get();
    HesapKapisi::setAktif(std::move(kapi));
    // Signed out while the run waits for the service: the account's rows must not land here.
    QTimer::singleShot(0, [k] { k->setAnahtar(QString()); });
    EXPECT_FALSE(esitle());
    EXPECT_EQ(dokum(), bos);
    EXPECT_EQ(sonEsitleme(), 0);
    // Signed in again, the same run brings them.
    k->setAnahtar(anahtar);
    ASSERT_TRUE(esitle());
    EXPECT_NE(dokum(), bos);
}

TEST_F(AppEsitlemeTest, ADownloadOntoAFullDiskSaysSoAndLeavesTheDatabaseClean)
{
    KucukDisk disk(4 << 20);
    KUCUK_DISK_YOKSA_ATLA(disk);
    herTabloyaEkle(1);
    ASSERT_TRUE(esitle());
    const std::string kaynak = dokum();

    // The second computer keeps its database on a disk that is full by the time the rows arrive.
    etkin(b);
    Veritabani::inst().kapat();
    Veritabani::setVeritabaniKlasoru(disk.yol());
    Veritabani::inst().init();
    const std::string once = dokum();
    disk.doldur();
    const QString dbYolu = Veritabani::getSqlliteVeritabaniYol();
    const QString gunluk = dbYolu + QStringLiteral("-journal");
    const DilGenel& dil = DilGenel::inst();
    const QString ornek = dil.diskteYerYokAdetMbGerekiyor(7);
    const QString diskDolu = ornek.left(ornek.indexOf(QLatin1Char('7')));
    ASSERT_FALSE(diskDolu.isEmpty());
    // With notices and without: a disk that refused the rows is said either way.
    for (const bool bildirim : {true, false}) {
        SCOPED_TRACE(bildirim ? "notices on" : "notices off");
        uyarilar.clear();
        olumlular.clear();
        auto t = Veritabani::inst().sunucuIleEsitle(3, bildirim);
        EXPECT_FALSE(QCoro::waitFor(t));
        ASSERT_EQ(uyarilar.size(), 1u);
        EXPECT_TRUE(uyarilar[0].startsWith(dil.verilerEsitlenemedi() + QLatin1Char(' '))) << uyarilar[0].toStdString();
        EXPECT_TRUE(uyarilar[0].contains(diskDolu)) << uyarilar[0].toStdString();
        EXPECT_TRUE(olumlular.empty());
        EXPECT_EQ(dokum(), once);
        EXPECT_FALSE(QFileInfo::exists(gunluk));
    }
    // Nothing is left for the next start to roll back.
    Veritabani::inst().kapat();
    EXPECT_FALSE(QFileInfo::exists(gunluk));
    disk.bosalt();
    Veritabani::inst().init();
    EXPECT_EQ(dokum(), once);
    ASSERT_TRUE(esitle(3));
    EXPECT_EQ(dokum(), kaynak);
    Veritabani::inst().kapat();
}
