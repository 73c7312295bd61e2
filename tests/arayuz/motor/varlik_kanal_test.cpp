/*
 * Exercises the two ways the interface reaches outside itself: reading packaged assets below a
 * root folder, and sending messages to the platform through a replaceable carrier. Asset root and
 * carrier are process-wide, so a test that changes them puts back the former one or clears the
 * carrier before it ends. A call travels from PlatformKanal through the carrier, and its reply
 * text comes back through cevapOku, which turns what it can't read into a failed KanalCevap.
 */
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/motor_baglantisi.h"
#include "arayuz/motor/platform_kanal.h"
#include "arayuz/motor/varlik_paketi.h"
#include "destek/test_kanal_tasiyici.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using nlohmann::ordered_json;

TEST(VarlikPaketi, KlasorDisinaCikamaz)
{
    QTemporaryDir kok;
    QDir(kok.path()).mkpath("ic/dil");
    QFile f(kok.filePath("ic/dil/tr.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"a\":\"ğüşİ\"}");
    f.close();
    QFile dis(kok.filePath("gizli.txt"));
    ASSERT_TRUE(dis.open(QIODevice::WriteOnly));
    dis.close();

    const QString eski = VarlikPaketi::kok();
    VarlikPaketi::setKok(kok.filePath("ic"));
    EXPECT_EQ(VarlikPaketi::metin("dil/tr.json").value(), QString::fromUtf8("{\"a\":\"ğüşİ\"}"));
    EXPECT_TRUE(VarlikPaketi::var("dil/tr.json"));
    // The root is "ic", one level below the temporary folder, so gizli.txt exists but lies
    // outside: it is refused for its place, not because it is absent. The empty name is refused
    // too.
    for (const char* kotu : {"../gizli.txt", "dil/../../gizli.txt", "", "/etc/passwd"}) {
        EXPECT_FALSE(VarlikPaketi::bayt(kotu).has_value()) << kotu;
        EXPECT_FALSE(VarlikPaketi::var(kotu)) << kotu;
    }
    EXPECT_FALSE(VarlikPaketi::bayt("dil/yok.json").has_value());
    VarlikPaketi::setKok(eski);
}

TEST(PlatformKanal, MesajGidipCevapGelir)
{
    for (bool gecikmeli : {false, true}) {
        auto t = TestKanalTasiyici::kur();
        t->setGecikmeli(gecikmeli);
        t->cevapla(KanalAdlari::izinler, "kontrol", [](const ordered_json& a) {
            return ordered_json{{"durum", "verildi"}, {"sorulan", a["izin"]}};
        });
        const KanalCevap c = QCoro::waitFor(PlatformKanal::cagir(KanalAdlari::izinler, "kontrol", {{"izin", "kamera"}}));
        EXPECT_TRUE(c.basarili);
        EXPECT_EQ(c.json()["sorulan"], "kamera");
        ASSERT_EQ(t->mesajlar().size(), 1u);
        EXPECT_EQ(t->mesajlar()[0].metot, "kontrol");

        // No reply was registered for this channel and method, so the call has to end as a failure
        // with null data instead of waiting on.
        const KanalCevap yok = QCoro::waitFor(PlatformKanal::cagir(KanalAdlari::url, "ac"));
        EXPECT_FALSE(yok.basarili);
        EXPECT_TRUE(yok.json().is_null());
    }
    PlatformKanal::setTasiyici(nullptr);
}

TEST(PlatformKanal, TasiyiciYokkenBasarisiz)
{
    PlatformKanal::setTasiyici(nullptr);
    const KanalCevap c = QCoro::waitFor(PlatformKanal::cagir(KanalAdlari::ses, "cal"));
    EXPECT_FALSE(c.basarili);
    EXPECT_FALSE(c.hata.isEmpty());
}

TEST(PlatformKanal, BozukCevapOkunmaz)
{
    // The last three parse as JSON and still fail: an array, an "ok" that is a number and not a
    // boolean, and an object without "ok".
    for (const char* bozuk : {"", "{", "[]", "{\"ok\":1}", "{\"d\":3}"})
        EXPECT_FALSE(PlatformKanal::cevapOku(bozuk).basarili) << bozuk;
    const KanalCevap c = PlatformKanal::cevapOku("{\"ok\":true}");
    EXPECT_TRUE(c.basarili);
    EXPECT_TRUE(c.json().is_null());
}

namespace {
int motoraGiden = 0;
// Answers before it returns. The reply text is a local string, so its pointer is valid just for
// the duration of the cevap call.
void sayanGonder(void*, const char*, const char*, size_t, LumenoCevapFn cevap, void* baglam)
{
    ++motoraGiden;
    const std::string c = PlatformKanal::cevapYaz(true, ordered_json::object());
    cevap(baglam, c.data(), c.size());
}
}

// The engine goes right after the view it handed over: a message sent later (a notice's sound, a
// retry's check) is refused on the application's side and never reaches the freed engine.
TEST(MotorBaglantisi, GorunumGidinceKanallarMotoraUlasmaz)
{
    auto eski = PlatformKanal::tasiyici();
    auto* gorunum = new QWidget;
    int motor = 0;
    LumenoMotorArayuz a{};
    a.surum = LUMENO_ABI_SURUM;
    a.motor = &motor;
    a.gorunum = gorunum;
    a.kanalGonder = &sayanGonder;
    MotorBaglantisi::kur(&a);
    motoraGiden = 0;
    EXPECT_TRUE(QCoro::waitFor(PlatformKanal::cagir(KanalAdlari::ses, "cal")).basarili);
    EXPECT_EQ(motoraGiden, 1);
    // A carrier held by a call that started before the view went is guarded too.
    auto tutulan = PlatformKanal::tasiyici();
    delete gorunum;
    EXPECT_EQ(MotorBaglantisi::gorunum(), nullptr);
    EXPECT_FALSE(QCoro::waitFor(PlatformKanal::cagir(KanalAdlari::ses, "cal")).basarili);
    std::string cevap;
    // Goes to the held carrier directly, past PlatformKanal's current one, so the refusal has to
    // come from the carrier itself.
    tutulan->gonder(KanalAdlari::ses, PlatformKanal::mesajYaz("cal", ordered_json::object()), [&](std::string c) { cevap = c; });
    EXPECT_FALSE(PlatformKanal::cevapOku(cevap).basarili);
    EXPECT_EQ(motoraGiden, 1);
    PlatformKanal::setTasiyici(eski);
}
