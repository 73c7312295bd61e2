#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/button_style.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/ayar/sistem_helper.h"
#include "arayuz/ayar/telefon_kod_servis.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "destek/test_ayar_ortami.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace {

class SistemTest : public ::testing::Test {
protected:
    TestAyarOrtami ortam;
    GenelAyar& g = GenelAyar::inst();
};

std::optional<QString> kod() { return QCoro::waitFor(TelefonKodServis::getKod()); }

}

TEST(TelefonKodTablosu, UlkelerTekVeBicimliDir)
{
    const auto ulkeler = TelefonKodServis::ulkeler();
    ASSERT_EQ(ulkeler.size(), 250u);
    std::set<std::string> kodlar;
    for (const auto& u : ulkeler) {
        // insert() reports false for a code already in the set, so a country listed twice fails
        // under its own code.
        EXPECT_TRUE(kodlar.insert(u.kod).second) << u.kod;
        EXPECT_EQ(u.telefon[0], '+') << u.kod;
    }
    EXPECT_STREQ(ulkeler.front().kod, "AF");
    EXPECT_STREQ(ulkeler.back().telefon, "+263");
}

TEST_F(SistemTest, UlkeKoduLocaleVeAyardanGelir)
{
    // A saved record hides the system locale completely: "tr" without a country gives no code even
    // though the system says TR. Codes come back without the plus sign that the table stores, so
    // TR gives "90". A country absent from the table, such as 150, gives nothing.
    struct {
        const char* ad;
        std::optional<Locale> sistem;
        std::optional<DilAyar> kayitli;
        std::optional<QString> beklenen;
    } const durumlar[] = {
        {"TR", Locale("tr", "", "TR"), std::nullopt, QStringLiteral("90")},
        {"AS", Locale("en", "", "AS"), std::nullopt, QStringLiteral("1684")},
        {"KY", Locale("en", "", "KY"), std::nullopt, QStringLiteral("345")},
        {"HM", Locale("en", "", "HM"), std::nullopt, QStringLiteral("0")},
        {"ZR eski kod", Locale("fr", "", "ZR"), std::nullopt, QStringLiteral("243")},
        {"kucuk harf", Locale("de", "", "de"), std::nullopt, QStringLiteral("49")},
        {"ulkesiz", Locale("tr"), std::nullopt, std::nullopt},
        {"locale yok", std::nullopt, std::nullopt, std::nullopt},
        {"tabloda yok", Locale("en", "", "150"), std::nullopt, std::nullopt},
        {"kayit ulkesiz", Locale("tr", "", "TR"), DilAyar("tr"), std::nullopt},
        {"kayit once gelir", Locale("tr", "", "TR"), DilAyar("de", std::nullopt, QStringLiteral("AT")),
         QStringLiteral("43")},
    };
    for (const auto& d : durumlar) {
        // Records pile up and the first one counts, so each row starts from an empty box.
        GenelHiveServis::_dilAyar().clear();
        g.sistemLocale = d.sistem;
        if (d.kayitli)
            GenelHiveServis::_dilAyar().add(*d.kayitli);
        EXPECT_EQ(kod(), d.beklenen) << d.ad;
    }
    g.ayarServis().setTelefonUlkeKodu("994");
    EXPECT_EQ(kod(), QStringLiteral("994")) << "the chosen code wins whatever the locale";
}

namespace {
class KayitliArayuz : public SistemArayuzu {
public:
    QStringList cagrilar;
    bool hata = false;
    QCoro::Task<void> immersiveMod() override
    {
        // Logged before the throw, so a refused call still appears in the list. The exception
        // leaves through the returned task and surfaces where that task is awaited.
        cagrilar << "gizle";
        if (hata)
            throw std::runtime_error("reddedildi");
        co_return;
    }
    QCoro::Task<void> manuelMod(bool ust, bool alt) override
    {
        cagrilar << QStringLiteral("goster %1 %2").arg(ust).arg(alt);
        if (hata)
            throw std::runtime_error("reddedildi");
        co_return;
    }
};
}

TEST_F(SistemTest, KaplamalarTamEkranAyarinaUyar)
{
    auto a = std::make_shared<KayitliArayuz>();
    SistemHelper::setArayuz(a);
    QStringList hatalar;
    GenelAyar::servisler().hataBildir = [&](const QString& m, const QString& k) { hatalar << k + ": " + m; };

    QCoro::waitFor(SistemHelper::kaplamalariSifirla());  // setting 21 unwritten: 1, off
    g.ayarServis().setTamEkran(0);
    QCoro::waitFor(SistemHelper::kaplamalariSifirla());
    EXPECT_EQ(a->cagrilar, QStringList({"goster 1 1", "gizle"}));

    // From here both calls throw. kaplamalariSifirla() must swallow the error and pass it to the
    // hook, naming the step that failed: hiding while the setting is 0, showing once it is 1.
    a->hata = true;
    EXPECT_NO_THROW(QCoro::waitFor(SistemHelper::kaplamalariSifirla()));
    g.ayarServis().setTamEkran(1);
    EXPECT_NO_THROW(QCoro::waitFor(SistemHelper::kaplamalariSifirla()));
    EXPECT_EQ(hatalar, QStringList({"SistemHelper->kaplamalariKaldir: reddedildi",
                                    "SistemHelper->kaplamalariGoster: reddedildi"}));

    SistemHelper::setArayuz(nullptr);
    // The hook holds a reference to the local hatalar and must not outlive it.
    GenelAyar::servisler().hataBildir = {};
}

TEST(ButtonStyle, TurlerinRenkleri)
{
    struct {
        ButtonStyleType tur;
        QRgb arkaPlan;
        QRgb yazi;
        const char* ad;
    } const durumlar[] = {
        {ButtonStyleType::olumluDolu, 0xFF4C9602, 0xFFFFFFFF, "ButtonStyleType.olumluDolu"},
        {ButtonStyleType::olumluBos, 0xFFFFFFFF, 0xFF4C9602, "ButtonStyleType.olumluBos"},
        {ButtonStyleType::olumsuzBos, 0xFFFFFFFF, 0xFFFF0000, "ButtonStyleType.olumsuzBos"},
        {ButtonStyleType::uyariBos, 0xFFFFFFFF, 0xFFF5820C, "ButtonStyleType.uyariBos"},
    };
    // The border takes the text colour, so the filled style has a white border on its green
    // ground.
    for (const auto& d : durumlar) {
        const ButtonStyle s = getButtonStyle(d.tur);
        EXPECT_EQ(s.arkaPlan.rgba(), d.arkaPlan) << d.ad;
        EXPECT_EQ(s.yazi.rgba(), d.yazi) << d.ad;
        EXPECT_EQ(s.kenar(), s.yazi) << d.ad;
        EXPECT_EQ(s.btnPadding, 15);
        EXPECT_EQ(s.koseYaricapi, 21);
        EXPECT_EQ(buttonStyleTypeMetin(d.tur), d.ad);
    }
    // The second argument replaces the default padding of 15 and has to reach the generated style
    // sheet too.
    EXPECT_EQ(getButtonStyle(ButtonStyleType::olumsuzBos, 4).btnPadding, 4);
    EXPECT_TRUE(getButtonStyle(ButtonStyleType::uyariBos, 4).styleSheet().contains("padding: 4px"));
}
