// A Turkish teacher's desktop off the main road, in the real program, by keyboard: the system
// language is Turkish from the first start. Every screen on the way is scanned for controls
// without a name in words.
#include "ana_yol_surucu.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace gercek_program;
using namespace ana_yol;

namespace {

// A picture of the window and of the dialog over it, for a person to look at (when asked).
void resim(Program& p, const QString& ad)
{
    const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_GORUNTUSU");
    if (klasor.isEmpty())
        return;
    QTest::qWait(100);
    p.w()->window()->grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png"));
    if (QDialog* d = acikDialog())
        d->grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral("_dialog.png"));
}

} // namespace

TEST(AnaYolTurkceAdim, DISABLED_Hazirlik)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AdimBitisi(QStringLiteral("AnaYolTurkceAdim")));
    Program& p = *new Program;
    ASSERT_TRUE(p.acildi);
    hesapAc(p, qEnvironmentVariable("ANA_YOL_EPOSTA"));
}

TEST(AnaYolTurkceAdim, DISABLED_Yol)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AdimBitisi(QStringLiteral("AnaYolTurkceAdim")));
    Program& p = *new Program;
    ASSERT_TRUE(p.acildi);
    Surucu s(p, Yol::klavye);
    s.tarama.renkler = true;
    QWidget* ana = s.bekleEkran(QStringLiteral("AnaEkran"), 20000);
    ASSERT_TRUE(ana);
    QTest::qWait(1500);
    s.turuAtla();
    ASSERT_EQ(acikDialog(), nullptr);
    resim(p, QStringLiteral("01_ana"));

    // Settings, from the side menu.
    s.bas(adli(ana, QStringLiteral("menuDugmesi")));
    QWidget* satir = nullptr;
    ASSERT_TRUE(bekle([&] { return (satir = adli(ana, QStringLiteral("ayarlar"))) != nullptr; }));
    resim(p, QStringLiteral("02_solmenu"));
    s.bas(satir);
    QWidget* ayarlar = s.bekleEkran(QStringLiteral("AyarlarEkran"));
    ASSERT_TRUE(ayarlar) << qPrintable(dokum(p.w()));
    resim(p, QStringLiteral("03_ayarlar"));
    ASSERT_TRUE(s.odakla(adli(ayarlar, QStringLiteral("dataIslemleri"))));
    resim(p, QStringLiteral("04_ayarlar_son"));
    s.bas(adli(ayarlar, QStringLiteral("geri")));
    s.bas(adli(ana, QStringLiteral("OgrenciListeEkran")));
    QWidget* ogrenciler = s.bekleEkran(QStringLiteral("OgrenciListeEkran"));
    ASSERT_TRUE(ogrenciler) << qPrintable(dokum(p.w()));
    s.turuAtla();
    resim(p, QStringLiteral("05_ogrenciler"));
    s.bas(adli(ogrenciler, QStringLiteral("ekle")));
    QWidget* edit = s.bekleEkran(QStringLiteral("OgrenciEditEkran"));
    ASSERT_TRUE(edit) << qPrintable(dokum(p.w()));
    s.turuAtla();
    resim(p, QStringLiteral("06_ogrenci_edit"));
    EXPECT_TRUE(s.tarama.hepsi().isEmpty()) << qPrintable(s.tarama.hepsi().join(QLatin1Char('\n')));
    EXPECT_TRUE(s.tarama.okunmayanlar().isEmpty()) << qPrintable(s.tarama.okunmayanlar().join(QLatin1Char('\n')));
}

TEST(AnaYolTurkce, KlavyeIleYolDisinda)
{
    sistemDili() = QStringLiteral("tr");
    Ortam o(QStringLiteral("AnaYolTurkceAdim"));
    ASSERT_TRUE(o.baslat(false));
    QString cikti;
    qputenv("ANA_YOL_EPOSTA", "turkce@okul.com");
    ASSERT_EQ(o.calistir("Hazirlik", QStringLiteral("ev"), &cikti), 0) << qPrintable(cikti);
    EXPECT_EQ(o.calistir("Yol", QStringLiteral("ev"), &cikti, 240000), 0) << qPrintable(cikti);
}
