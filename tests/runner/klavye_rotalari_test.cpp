// Every route the navigation knows, walked by keys on a real X server under openbox, group by
// group, in English and in Turkish; and a check that no route is left out of the groups.
#include "klavye_rotalari.h"

#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"

#include <QDirIterator>
#include <QLoggingCategory>

using namespace gercek_program;
using namespace ana_yol;
using namespace klavye_rotalari;

void klavye_rotalari::grubuGez(const QString& ad)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AdimBitisi(QStringLiteral("KlavyeRotaAdim")));
    const RotaGrubu* g = grup(ad);
    ASSERT_TRUE(g) << "no group " << qPrintable(ad);
    // The set is written into the account's database (made by the sign-up phase) before the
    // program starts again on it.
    QString dosya;
    for (QDirIterator it(QDir::homePath(), {QLatin1String(Veritabani::dosyaAdi)}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        dosya = it.next();
    ASSERT_FALSE(dosya.isEmpty()) << "no database under " << qPrintable(QDir::homePath());
    Veri v;
    {
        // This process's own settings and tables (the program's are in its library).
        TestAyarOrtami ayarlar;
        testVeritabaniniAc(QFileInfo(dosya).absolutePath());
        v.sinav = OrnekSinav::olustur();
        if (g->hazirla)
            g->hazirla(v);
        Veritabani::inst().kapat();
    }
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    Program& p = *new Program;
    ASSERT_TRUE(p.acildi);
    Surucu s(p, Yol::xKlavye);
    ASSERT_TRUE(s.x->hazir()) << "no X server with the test extension";
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("AnaEkran"), 30000)) << qPrintable(s.ekranlar());
    bekle([&] { return adli(p.w(), QStringLiteral("atla")) != nullptr || acikDialog() != nullptr; }, 3000);
    s.turuAtla();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ekBilinenler() = g->bilinenler;
    for (const RotaGirdisi& r : g->girdiler) {
        if (!r.ac) {
            std::printf("route: %s not opened: %s\n", r.rota, r.neden ? r.neden : "(no reason given)");
            EXPECT_TRUE(r.neden && *r.neden) << r.rota << " is neither opened nor given a reason";
            continue;
        }
        SCOPED_TRACE(r.rota);
        anaEkranaKadar(s);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        r.ac(s, v);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ekraniSina(s, QLatin1String(r.rota));
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        std::printf("route: %s walked\n", r.rota);
        std::fflush(stdout);
    }
    anaEkranaKadar(s);
    EXPECT_TRUE(s.x->fare.isEmpty()) << "mouse events reached the program: " << qPrintable(s.x->fare.join(QStringLiteral(", ")));
}

// Sign-up by keys on a fresh home; the group's phase then starts signed in.
TEST(KlavyeRotaAdim, DISABLED_Hesap)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AdimBitisi(QStringLiteral("KlavyeRotaAdim")));
    Program& p = *new Program;
    ASSERT_TRUE(p.acildi);
    Surucu s(p, Yol::xKlavye);
    ASSERT_TRUE(s.x->hazir()) << "no X server with the test extension";
    hesapAc(s, qEnvironmentVariable("KLAVYE_GUNU_EPOSTA"), gunu());
}

// The routes the program registers, as its navigation tells them on its debug output.
QStringList &kayitliRotalar()
{
    static QStringList l;
    return l;
}

// Every registered route is in one group, and every group's route is registered.
TEST(KlavyeRotaAdim, DISABLED_Kapsam)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AdimBitisi(QStringLiteral("KlavyeRotaAdim")));
    QLoggingCategory::setFilterRules(QStringLiteral("morvena.navigasyon.debug=true"));
    static QtMessageHandler onceki = nullptr;
    onceki = qInstallMessageHandler([](QtMsgType t, const QMessageLogContext& c, const QString& m) {
        static const QString onEk = QStringLiteral("route registered: ");
        if (m.startsWith(onEk))
            kayitliRotalar() << m.mid(onEk.size());
        else if (onceki)
            onceki(t, c, m);
    });
    Program& p = *new Program;
    ASSERT_TRUE(p.acildi);
    ASSERT_TRUE(bekle([] { return kayitliRotalar().contains(QStringLiteral("AnaEkran")); }, 30000));
    // The registrations run in one go at start: the first screen comes after all of them.
    ASSERT_TRUE(bekle([] { return !tumu().isEmpty() && ekran(QStringLiteral("KullaniciWebOturumAcmaEkran")); }, 30000));
    const QStringList kayitli = kayitliRotalar();
    std::map<QString, QStringList> gruptaki;
    for (const RotaGrubu& g : gruplar())
        for (const RotaGirdisi& r : g.girdiler)
            gruptaki[QLatin1String(r.rota)] << QLatin1String(g.ad);
    QStringList eksik, fazla, iki;
    for (const QString& r : kayitli)
        if (!gruptaki.count(r) && !eksik.contains(r))
            eksik << r;
    for (const auto& [r, g] : gruptaki) {
        if (!kayitli.contains(r))
            fazla << r;
        if (g.size() > 1)
            iki << r + QStringLiteral(" (") + g.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    std::printf("routes: %d registered: %s\n", int(kayitli.size()), qPrintable(kayitli.join(QLatin1Char(' '))));
    EXPECT_TRUE(eksik.isEmpty()) << "routes in no group: " << qPrintable(eksik.join(QStringLiteral(", ")));
    EXPECT_TRUE(fazla.isEmpty()) << "groups name routes that are not registered: " << qPrintable(fazla.join(QStringLiteral(", ")));
    EXPECT_TRUE(iki.isEmpty()) << "routes in two groups: " << qPrintable(iki.join(QStringLiteral(", ")));
}

// No route is left out: run offscreen, the program only started.
TEST(KlavyeRotalari, Kapsam)
{
    Ortam o{QStringLiteral("KlavyeRotaAdim")};
    ASSERT_TRUE(o.baslat(false));
    o.ekOrtam[QStringLiteral("QT_QPA_PLATFORM")] = QStringLiteral("offscreen");
    QString cikti;
    EXPECT_EQ(o.calistir("Kapsam", QStringLiteral("ev"), &cikti, 120000), 0) << qPrintable(cikti);
}

namespace {

// The groups to walk: those named in KLAVYE_ROTA_GRUPLARI (comma-separated), else all.
QStringList yurunecek()
{
    const QString secili = qEnvironmentVariable("KLAVYE_ROTA_GRUPLARI");
    if (!secili.isEmpty())
        return secili.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList l;
    for (const RotaGrubu& g : gruplar())
        l << QLatin1String(g.ad);
    return l;
}

void gez(const char* dil)
{
    for (const QString& g : yurunecek()) {
        SCOPED_TRACE(qPrintable(g));
        const QByteArray adim = g.toLatin1();
        const QByteArray eposta = QStringLiteral("rota.%1.%2@okul.com").arg(g, QLatin1String(dil)).toLatin1();
        gunuGecir(dil, eposta.constData(), adim.constData(), "KlavyeRotaAdim", "Hesap");
    }
}

} // namespace

TEST(KlavyeRotalari, Ingilizce)
{
    gez("en");
}

TEST(KlavyeRotalari, Turkce)
{
    gez("tr");
}
