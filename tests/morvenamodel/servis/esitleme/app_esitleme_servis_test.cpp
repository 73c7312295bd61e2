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
#include <QLocale>
#include <QTimer>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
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
    // The data of the last request that was not one that only asks the service's time.
    Json sonTalep()
    {
        for (auto it = servis->talepler().rbegin(); it != servis->talepler().rend(); ++it) {
            Json d = Json::parse(it->ham.toStdString())["d"];
            if (d["2"].get<int64_t>() != AppEsitlemeServis::yoklamaSinceUtc)
                return d;
        }
        return Json();
    }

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
    const Json d = sonTalep();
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
    // Besides the requests that only ask the service's time, which carry nothing.
    std::vector<Json> talepler;
    for (const auto& t : servis->talepler()) {
        Json d = Json::parse(t.ham.toStdString())["d"];
        if (d["2"].get<int64_t>() == AppEsitlemeServis::yoklamaSinceUtc) {
            for (char k : esitlemeJsonSirasi)
                EXPECT_EQ(d[std::string(1, k)].dump(), R"({"a":[],"b":[]})") << k;
        } else {
            talepler.push_back(std::move(d));
        }
    }
    ASSERT_EQ(talepler.size(), 1u);
    ASSERT_LT(talepler.size(), servis->talepler().size());
    const Json& d = talepler.front();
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
    const Json d = sonTalep();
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

namespace {

// The service and both computers read one made-up clock that stands still unless the test moves
// it; each computer's own clock is that plus its offset, which a test may change between runs
// (with a restart of the program) or while the program runs.
class SaatliTest : public AppEsitlemeTest {
protected:
    void SetUp() override
    {
        AppEsitlemeTest::SetUp();
        servis->setSaat([this] { return gercek; });
        ZamanHelper::setSaat([this] { return QDateTime::fromSecsSinceEpoch(gercek + *kayma, Qt::UTC); });
    }
    void TearDown() override
    {
        ZamanHelper::setSaat({});
        servis->setSaat({});
        AppEsitlemeTest::TearDown();
    }
    // Starts the program on computer k.
    void gec(Kurulum& k)
    {
        kayma = &k == &a ? &aKayma : &bKayma;
        etkin(k);
    }
    void ileri(int64_t saniye) { gercek += saniye; }
    static bool surumu(char harf, int64_t id, int tohum)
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
    static int64_t damgasi(char harf, int64_t id)
    {
        const auto s = Veritabani::inst().baglanti().sorgula(std::string("SELECT b FROM ") + harf + " WHERE a = ?",
                                                             {SqlDeger(id)});
        return s.empty() ? -1 : s.front().tamsayi("b");
    }
    static int64_t enBuyukDamga()
    {
        int64_t enBuyuk = 0;
        for (char harf : VeritabaniSema::tabloSirasi) {
            const auto s = Veritabani::inst().baglanti().sorgula(std::string("SELECT max(b) AS b FROM ") + harf);
            if (!s.empty())
                enBuyuk = std::max(enBuyuk, s.front().tamsayiYaDaNull("b").value_or(0));
        }
        return enBuyuk;
    }
    static bool gonderilmemisVar() { return Veritabani::inst().gonderilmemisVar(); }

    int64_t gercek = QDateTime::currentSecsSinceEpoch();
    int64_t aKayma = 0, bKayma = 0;
    int64_t* kayma = &aKayma;
};

// How computer A's clock moves after a synchronisation, and when: between runs with a restart of
// the program, while it runs, or while a run waits for the service.
enum class Ne { yenidenBaslat, calisirken, esitlemeSirasinda };

struct SaatKaymasi {
    const char* ad;
    int64_t kayma;
    Ne ne;
    bool tarihBasligi;
};

class SaatKaymasiTest : public SaatliTest, public ::testing::WithParamInterface<SaatKaymasi> {};

}  // namespace

// A synchronised, then its clock moved; right after, the teacher renamed a student B had renamed
// before (so what she edited was B's version), deleted another and edited a third, which B edits
// again a minute later. After two runs on each side every edit and the deletion are on both, the
// two databases are equal, and with the service's time known the later edit of the third stays.
TEST_P(SaatKaymasiTest, EditsAndDeletionsAfterTheMoveReachBothAndTheDatabasesAgree)
{
    const SaatKaymasi& p = GetParam();
    servis->setTarihBasligi(p.tarihBasligi);
    gec(b);
    ASSERT_TRUE(esitle());
    ileri(60);
    gec(a);
    const int64_t x = ekle('f', 0, 1), y = ekle('f', 0, 2), z = ekle('f', 0, 3), ders = ekle('b', 0, 4);
    ASSERT_TRUE(esitle());
    ileri(60);
    gec(b);
    ASSERT_TRUE(esitle());
    ASSERT_EQ(satirSayisi('f'), 3);
    guncelle('f', x, 11);
    ASSERT_TRUE(esitle());
    ileri(60);
    gec(a);
    ASSERT_TRUE(esitle());
    ASSERT_TRUE(surumu('f', x, 11));

    const auto degistir = [&] {
        guncelle('f', x, 21);
        sil('f', y);
        guncelle('f', z, 22);
        guncelle('b', ders, 23);
    };
    ileri(30);
    if (p.ne == Ne::yenidenBaslat) {
        gec(b);
        aKayma = p.kayma;
        gec(a);
        degistir();
        ASSERT_TRUE(esitle());
    } else if (p.ne == Ne::calisirken) {
        aKayma = p.kayma;
        degistir();
        ASSERT_TRUE(esitle());
    } else {
        QTimer::singleShot(0, [&] {
            aKayma = p.kayma;
            degistir();
        });
        ASSERT_TRUE(esitle());
        EXPECT_TRUE(gonderilmemisVar());
        ASSERT_TRUE(esitle());
    }
    EXPECT_FALSE(gonderilmemisVar());

    // The later edit on the other computer.
    ileri(60);
    gec(b);
    ASSERT_TRUE(esitle());
    guncelle('f', z, 31);
    ASSERT_TRUE(esitle());

    for (int tur = 0; tur < 2; ++tur) {
        ileri(60);
        gec(a);
        ASSERT_TRUE(esitle());
        ileri(60);
        gec(b);
        ASSERT_TRUE(esitle());
    }
    const std::string bDokumu = dokum();
    gec(a);
    EXPECT_EQ(dokum(), bDokumu);
    for (Kurulum* k : {&a, &b}) {
        gec(*k);
        const char* hangi = k == &a ? "on a" : "on b";
        EXPECT_TRUE(surumu('f', x, 21)) << hangi;
        EXPECT_EQ(damgasi('f', y), -1) << hangi;
        EXPECT_TRUE(surumu('b', ders, 23)) << hangi;
        if (p.tarihBasligi) {
            EXPECT_TRUE(surumu('f', z, 31)) << hangi;
            // Nothing is stamped ahead of the service's time once it was measured.
            EXPECT_LE(enBuyukDamga(), gercek + AppEsitlemeServis::damgaPayi) << hangi;
        } else {
            EXPECT_TRUE(surumu('f', z, 31) || surumu('f', z, 22)) << hangi;
        }
        EXPECT_FALSE(gonderilmemisVar()) << hangi;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kaymalar, SaatKaymasiTest,
    ::testing::Values(SaatKaymasi{"back_1_min_restart", -60, Ne::yenidenBaslat, true},
                      SaatKaymasi{"back_1_h_restart", -3600, Ne::yenidenBaslat, true},
                      SaatKaymasi{"forward_1_h_restart", 3600, Ne::yenidenBaslat, true},
                      SaatKaymasi{"back_1_min_running", -60, Ne::calisirken, true},
                      SaatKaymasi{"back_1_h_running", -3600, Ne::calisirken, true},
                      SaatKaymasi{"forward_1_h_running", 3600, Ne::calisirken, true},
                      SaatKaymasi{"back_1_h_during_a_run", -3600, Ne::esitlemeSirasinda, true},
                      SaatKaymasi{"forward_1_h_during_a_run", 3600, Ne::esitlemeSirasinda, true},
                      SaatKaymasi{"back_1_min_restart_no_date", -60, Ne::yenidenBaslat, false},
                      SaatKaymasi{"back_1_h_restart_no_date", -3600, Ne::yenidenBaslat, false},
                      SaatKaymasi{"forward_1_h_restart_no_date", 3600, Ne::yenidenBaslat, false},
                      SaatKaymasi{"back_1_min_running_no_date", -60, Ne::calisirken, false},
                      SaatKaymasi{"back_1_h_running_no_date", -3600, Ne::calisirken, false},
                      SaatKaymasi{"forward_1_h_running_no_date", 3600, Ne::calisirken, false},
                      SaatKaymasi{"back_1_h_during_a_run_no_date", -3600, Ne::esitlemeSirasinda, false}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// Without a Date header, with A's clock 20 minutes ahead and B's 20 minutes behind: each side's
// additions, edits and deletions reach the other, and the databases agree.
TEST_F(SaatliTest, ClocksFortyMinutesApartWithoutADateMissNothing)
{
    servis->setTarihBasligi(false);
    aKayma = 20 * 60;
    bKayma = -20 * 60;
    gec(b);
    ASSERT_TRUE(esitle());
    gec(a);
    ASSERT_TRUE(esitle());
    std::vector<int64_t> aninkiler, bninkiler;
    for (int adim = 0; adim < 4; ++adim) {
        ileri(60);
        gec(a);
        ASSERT_TRUE(esitle());
        aninkiler.push_back(ekle('f', 0, 100 + adim));
        if (adim > 0)
            guncelle('f', bninkiler[size_t(adim - 1)], 200 + adim);
        ASSERT_TRUE(esitle());
        ileri(60);
        gec(b);
        ASSERT_TRUE(esitle());
        bninkiler.push_back(ekle('f', 0, 300 + adim));
        guncelle('f', aninkiler.back(), 400 + adim);
        if (adim == 3)
            sil('f', aninkiler.front());
        ASSERT_TRUE(esitle());
    }
    for (int tur = 0; tur < 2; ++tur) {
        ileri(60);
        gec(a);
        ASSERT_TRUE(esitle());
        ileri(60);
        gec(b);
        ASSERT_TRUE(esitle());
    }
    const std::string bDokumu = dokum();
    gec(a);
    EXPECT_EQ(dokum(), bDokumu);
    EXPECT_EQ(satirSayisi('f'), 7);
    for (Kurulum* k : {&a, &b}) {
        gec(*k);
        EXPECT_EQ(damgasi('f', aninkiler.front()), -1);
        for (size_t i = 1; i < 4; ++i)
            EXPECT_TRUE(surumu('f', aninkiler[i], 400 + int(i))) << i;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_TRUE(surumu('f', bninkiler[i], 200 + int(i) + 1)) << i;
    }
}

namespace {

// One reply whose Date cannot be true, in a run that sends an edit (the first reply is then the
// time request) or in one that sends nothing.
struct BozukTarih {
    const char* ad;
    std::function<std::vector<QByteArray>(int64_t gercek)> basliklar;
    bool gonderen;
};

QByteArray tarihMetni(int64_t utc)
{
    return QLocale::c().toString(QDateTime::fromSecsSinceEpoch(utc, Qt::UTC), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() +
           " GMT";
}

const int64_t yirmiYil = int64_t(20) * 365 * 24 * 3600;

std::vector<BozukTarih> bozukTarihler()
{
    std::vector<BozukTarih> l;
    for (bool gonderen : {true, false}) {
        l.push_back({"twenty_years_ahead", [](int64_t g) { return std::vector<QByteArray>{tarihMetni(g + yirmiYil)}; }, gonderen});
        l.push_back({"in_1970", [](int64_t) { return std::vector<QByteArray>{tarihMetni(3600)}; }, gonderen});
        l.push_back({"garbage", [](int64_t) { return std::vector<QByteArray>{"yarın öğleden sonra"}; }, gonderen});
        l.push_back({"two_headers", [](int64_t g) { return std::vector<QByteArray>{tarihMetni(g), tarihMetni(g + 7200)}; },
                     gonderen});
        l.push_back({"an_hour_behind_the_last", [](int64_t g) { return std::vector<QByteArray>{tarihMetni(g - 3600)}; },
                     gonderen});
    }
    return l;
}

class BozukTarihTest : public SaatliTest, public ::testing::WithParamInterface<BozukTarih> {};

}  // namespace

TEST_P(BozukTarihTest, NoRowIsStampedByItAndALaterEditSticks)
{
    const BozukTarih& p = GetParam();
    gec(b);
    ASSERT_TRUE(esitle());
    gec(a);
    const int64_t kagit = ekle('d', 0, 1), ogrenci = ekle('f', 0, 2);
    ASSERT_TRUE(esitle());
    ASSERT_TRUE(EsitlemeServis::inst().getSaatFarkiMs());
    ileri(60);
    if (p.gonderen)
        guncelle('f', ogrenci, 3);
    servis->tarihBasliklariEkle(p.basliklar(gercek));
    ASSERT_TRUE(esitle());
    // What the run keeps is no difference or a true one, never the bad reply's.
    const std::optional<int64_t> fark = EsitlemeServis::inst().getSaatFarkiMs();
    EXPECT_TRUE(!fark || std::llabs(*fark) <= SaatOlcumu::uyumMs) << *fark;
    EXPECT_LE(enBuyukDamga(), gercek + AppEsitlemeServis::damgaPayi);
    ileri(60);
    const int64_t yeni = ekle('d', 0, 4);
    EXPECT_LE(std::llabs(damgasi('d', yeni) - gercek), 1);
    ASSERT_TRUE(esitle());

    // B's later edit of the paper and A's later edit of the student both stay, on both sides.
    ileri(60);
    gec(b);
    ASSERT_TRUE(esitle());
    guncelle('d', kagit, 5);
    guncelle('d', yeni, 6);
    ASSERT_TRUE(esitle());
    ileri(60);
    gec(a);
    ASSERT_TRUE(esitle());
    guncelle('f', ogrenci, 7);
    ASSERT_TRUE(esitle());
    ileri(60);
    gec(b);
    ASSERT_TRUE(esitle());
    const std::string bDokumu = dokum();
    gec(a);
    ASSERT_TRUE(esitle());
    EXPECT_EQ(dokum(), bDokumu);
    EXPECT_TRUE(surumu('d', kagit, 5));
    EXPECT_TRUE(surumu('d', yeni, 6));
    EXPECT_TRUE(surumu('f', ogrenci, 7));
}

INSTANTIATE_TEST_SUITE_P(Tarihler, BozukTarihTest, ::testing::ValuesIn(bozukTarihler()), [](const auto& bilgi) {
    return std::string(bilgi.param.ad) + (bilgi.param.gonderen ? "_sending" : "_sending_nothing");
});

// A row is sent because it is recorded as unsent, not because of its stamp: the record outlives a
// failed run and a restart, a run clears only what it carried, and a row written again while the
// run waited stays unsent and goes with the next run.
TEST_F(SaatliTest, TheRecordOfUnsentRowsDecidesWhatIsSent)
{
    gec(a);
    const int64_t x = ekle('f', 0, 1);
    ASSERT_TRUE(esitle());
    EXPECT_FALSE(gonderilmemisVar());

    // An edit stamped a day before the last run's start.
    aKayma = -24 * 3600;
    guncelle('f', x, 2);
    EXPECT_GT(damgasi('f', x), 0);
    EXPECT_TRUE(gonderilmemisVar());
    SahteKural red;
    red.yolSonu = "/esitle";
    red.httpDurum = 500;
    servis->kuralEkle(red);
    EXPECT_FALSE(esitle());
    gec(b);
    gec(a);
    EXPECT_TRUE(gonderilmemisVar());
    servis->talepleriTemizle();
    ASSERT_TRUE(esitle());
    EXPECT_FALSE(gonderilmemisVar());
    const Json d = sonTalep();
    ASSERT_EQ(d["h"]["b"].size(), 1u);
    EXPECT_EQ(d["h"]["b"][0]["a"].get<int64_t>(), x);

    // Written again while the run that carries it waits.
    guncelle('f', x, 3);
    QTimer::singleShot(0, [&] { guncelle('f', x, 4); });
    ASSERT_TRUE(esitle());
    EXPECT_TRUE(gonderilmemisVar());
    EXPECT_TRUE(surumu('f', x, 4));
    ASSERT_TRUE(esitle());
    EXPECT_FALSE(gonderilmemisVar());
    gec(b);
    ASSERT_TRUE(esitle());
    EXPECT_TRUE(surumu('f', x, 4));
}

// An edit's stamp is later than the one it replaced whatever the clock says; a row written here
// with a stamp ahead of the service's time goes up, and stays here, at the service's time (within
// the Date's precision).
TEST_F(SaatliTest, AnEditIsNeverOlderThanWhatItReplacedNorAheadOfTheService)
{
    gec(a);
    const int64_t x = ekle('f', 0, 1);
    const int64_t ilk = damgasi('f', x);
    aKayma = -3600;
    guncelle('f', x, 2);
    EXPECT_EQ(damgasi('f', x), ilk + 1);
    aKayma = 0;
    ASSERT_TRUE(esitle());
    aKayma = 3600;
    guncelle('f', x, 3);
    EXPECT_EQ(damgasi('f', x), gercek + 3600);
    ASSERT_TRUE(esitle());
    const int64_t sinir = gercek + AppEsitlemeServis::damgaPayi;
    EXPECT_EQ(damgasi('f', x), sinir);
    EXPECT_NE(sunucuDokumu().find(" " + std::to_string(x) + " 0 " + std::to_string(sinir) + " "), std::string::npos)
        << sunucuDokumu();
    EXPECT_TRUE(surumu('f', x, 3));
}

// A database from before the record: the rows the old rule would have sent (modified at or after
// the last run's start) are the unsent ones.
TEST_F(SaatliTest, ADatabaseFromBeforeTheRecordSendsWhatTheOldRuleWould)
{
    gec(a);
    ekle('f', 0, 1);
    ileri(10);
    ASSERT_TRUE(esitle());
    ileri(60);
    const int64_t yeni = ekle('f', 0, 2);
    Veritabani::inst().baglanti().calistir("DROP TABLE esitlenmemis");
    gec(b);
    gec(a);
    EXPECT_TRUE(gonderilmemisVar());
    servis->talepleriTemizle();
    ASSERT_TRUE(esitle());
    const Json d = sonTalep();
    ASSERT_EQ(d["h"]["b"].size(), 1u);
    EXPECT_EQ(d["h"]["b"][0]["a"].get<int64_t>(), yeni);
    EXPECT_FALSE(gonderilmemisVar());
    gec(b);
    ASSERT_TRUE(esitle());
    EXPECT_EQ(satirSayisi('f'), 2);
}
