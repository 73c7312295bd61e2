// A new user's first hour with the real program: the runner's window with the application library,
// the local stand-in of the maker's service, fresh folders, and input on the widgets a person uses.
// Each phase runs in a process of its own, so that a restart is a real one.
#include "gercek_program.h"

#include "destek/gercek_pencere.h"
#include "runner/acilan_dosyalar.h"

#include <QAccessible>
#include <QFrame>
#include <QLibraryInfo>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>

using namespace gercek_program;

namespace {

int& okunanOlay()
{
    static int n = 0;
    return n;
}

// Reads what a screen reader would: every name and state, after every change.
void okuyucuKur()
{
    QAccessible::installUpdateHandler([](QAccessibleEvent* olay) {
        ++okunanOlay();
        if (QAccessibleInterface* i = olay->accessibleInterface()) {
            if (!i->isValid())
                return;
            (void)i->text(QAccessible::Name);
            (void)i->state();
            for (int c = 0; c < i->childCount(); ++c)
                if (QAccessibleInterface* k = i->child(c))
                    (void)k->text(QAccessible::Name);
        }
    });
}

QString cihazNumarasi(QWidget* ana)
{
    auto* l = qobject_cast<QLabel*>(adli(ana, QStringLiteral("surum")));
    if (!l)
        for (QLabel* x : ana->findChildren<QLabel*>(QStringLiteral("surum")))
            l = x;
    return l ? l->text() : QString();
}

const QString eposta = QStringLiteral("ilk.saat@okul.com");
const QString sifre = QStringLiteral("gizli123");

// The side menu's settings row, then the screen it opens.
QWidget* ayarlariAc(Program& p, QWidget* ana)
{
    tikla(adli(ana, QStringLiteral("menuDugmesi")));
    QWidget* satir = nullptr;
    bekle([&] { return (satir = adli(ana, QStringLiteral("ayarlar"))) != nullptr; });
    if (!satir)
        return nullptr;
    satir->setFocus();
    p.tus(Qt::Key_Return);
    QWidget* ayarlar = nullptr;
    bekle([&] { return (ayarlar = ekran(QStringLiteral("AyarlarEkran"))) != nullptr; });
    return ayarlar;
}

} // namespace

// --- the phases, each run in a process of its own by the test below ---

TEST(IlkSaatAdim, DISABLED_IlkAcilis)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AdimBitisi(QStringLiteral("IlkSaatAdim")));
    // The program is started with a key file that is removed as it starts.
    QTemporaryDir dosyalar;
    const QString silinen = QStringLiteral("anahtar_silinecek.mvca");
    {
        QFile f(dosyalar.filePath(silinen));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    AcilanDosyalar::inst().ekle({dosyalar.filePath(silinen)});
    Program& p = *new Program;
    ASSERT_TRUE(p.acildi);
    ASSERT_TRUE(QFile::remove(dosyalar.filePath(silinen)));
    okuyucuKur();
    // The accessibility layer is on, as on a desktop with a screen reader: the reader above hears
    // every change while a person works.
    ASSERT_TRUE(bekle([] { return QAccessible::isActive(); }, 30000));

    // Fresh folders: the sign-in gate, its controls named.
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KullaniciWebOturumAcmaEkran")) != nullptr; }));
    QWidget* kapi = ekran(QStringLiteral("KullaniciWebOturumAcmaEkran"));
    EXPECT_EQ(isimsizler(kapi), QStringList{});
    EXPECT_FALSE(adli(kapi, QStringLiteral("geriDugmesi")));

    // An unknown account says so.
    tikla(adli(kapi, QStringLiteral("girisLinki")));
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KullaniciGirisEkran")) != nullptr; }));
    QWidget* giris = ekran(QStringLiteral("KullaniciGirisEkran"));
    EXPECT_EQ(isimsizler(giris), QStringList{});
    yaz(giris, metin("email"), QStringLiteral("kimse@okul.com"));
    yaz(giris, metin("sifre"), sifre);
    tikla(dugme(giris, metin("girisYap")));
    const QString bulunamadi = metin("itemBulunamadi").replace(QLatin1String("_item"), metin("hesap"));
    EXPECT_TRUE(bekle([&] { return gorunuyor(bulunamadi); })) << qPrintable(bulunamadi);

    // Create account: the user is signed in, and the main screen comes without a restart.
    tikla(dugme(giris, metin("itemOlustur").replace(QLatin1String("_item"), metin("hesap"))));
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KullaniciHesapOlusturEkran")) != nullptr; }));
    QWidget* olustur = ekran(QStringLiteral("KullaniciHesapOlusturEkran"));
    EXPECT_EQ(isimsizler(olustur), QStringList{});
    // The name comes from an input tool: the form must read it, not report the field as empty.
    erisimleYaz(olustur, metin("adSoyad"), QStringLiteral("Ayse Ogretmen"));
    yaz(olustur, metin("email"), eposta);
    yaz(olustur, metin("sifre"), sifre);
    yaz(olustur, metin("sifreTekrar"), sifre);
    tikla(dugme(olustur, metin("olustur")));

    // The main screen comes with the first start's questions over it; the file gone is told on
    // screen within 5 s, its name as it is spelled.
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("AnaEkran")) || ekran(QStringLiteral("KurulumEkran")); }, 20000));
    const QString gitti = metin("itemBulunamadi").replace(QLatin1String("_item"), silinen);
    // In a window of its own of the kind kept above the program's dialogs.
    QWidget* cubuk = nullptr;
    EXPECT_TRUE(bekle([&] {
        for (QWidget* w : tumu()) {
            if (auto* l = qobject_cast<QLabel*>(w); l && l->isVisible() && l->text().contains(gitti))
                cubuk = l->window();
        }
        return cubuk != nullptr;
    }, 5000)) << qPrintable(gitti);
    EXPECT_TRUE(cubuk && cubuk->windowType() == Qt::ToolTip);

    // The first start asks the role, with its back button; the teacher's card goes on after its note.
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KurulumEkran")) != nullptr; }, 20000));
    QWidget* rol = ekran(QStringLiteral("KurulumEkran"));
    EXPECT_TRUE(adli(rol, QStringLiteral("geriDugmesi")));
    EXPECT_EQ(isimsizler(rol), QStringList{});
    tikla(bul<QFrame>(rol, [](QFrame* f) { return f->accessibleName() == metin("benBirOgretmenim"); }));
    ASSERT_TRUE(bekle([] { return acikDialog() != nullptr && gorunuyor(metin("ogretmenDegilsenizAppSilin")); }));
    tikla(dugme(acikDialog(), metin("tamam")));

    // The usage-guide question over the main screen; the window stays closable under it.
    ASSERT_TRUE(bekle([] { return acikDialog() != nullptr && gorunuyor(metin("nasilKullanilir")); }, 20000));
    EXPECT_EQ(ekran(QStringLiteral("KurulumEkran")), nullptr);
    ASSERT_TRUE(ekran(QStringLiteral("AnaEkran")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(gorunuyor(metin("nasilKullanilir")));
    tikla(dugme(acikDialog(), metin("evet")));

    // The guide, and back from it with Escape: the question is answered for good.
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KullanimEkran")) != nullptr; }));
    QWidget* rehber = ekran(QStringLiteral("KullanimEkran"));
    EXPECT_TRUE(adli(rehber, QStringLiteral("geriDugmesi")));
    EXPECT_EQ(isimsizler(rehber), QStringList{});
    // This installation's deployment gives no basic video: the guide offers none.
    EXPECT_EQ(rehber->findChild<QWidget*>(QStringLiteral("temelVideo")), nullptr);
    // The stand-in's guide entry, once the list is in, opens its picture tutorial.
    const auto adim = [rehber] {
        return bul<QWidget>(rehber, [](QWidget* w) { return w->objectName().startsWith(QLatin1String("adim")); });
    };
    ASSERT_TRUE(bekle([&] { return adim() != nullptr; }));
    tikla(adim());
    QRadioButton* resimli = nullptr;
    EXPECT_TRUE(bekle([&] {
        QDialog* d = acikDialog();
        return d && (resimli = bul<QRadioButton>(d, [](QRadioButton* r) { return r->text() == metin("resimliOgreticiIle"); }));
    }));
    if (resimli) {
        tikla(resimli);
        EXPECT_TRUE(bekle([] { return ekran(QStringLiteral("OgreticiDetayEkran")) != nullptr; }));
        EXPECT_TRUE(p.geri(QStringLiteral("OgreticiDetayEkran")));
    }
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KullanimEkran")) != nullptr && acikDialog() == nullptr; }));
    ASSERT_TRUE(p.geri(QStringLiteral("KullanimEkran")));
    QWidget* ana = ekran(QStringLiteral("AnaEkran"));
    ASSERT_TRUE(ana);
    EXPECT_EQ(isimsizler(ana), QStringList{});

    // The device is registered and its number shows in the side menu's foot.
    tikla(adli(ana, QStringLiteral("menuDugmesi")));
    EXPECT_TRUE(bekle([&] { return cihazNumarasi(ana).contains(QRegularExpression(QStringLiteral("№ [0-9]+"))); }))
        << qPrintable(cihazNumarasi(ana));
    EXPECT_EQ(isimsizler(ana), QStringList{});

    // Settings, language, data operations and manual backup: each named, each left with Escape.
    QWidget* ayarlar = ayarlariAc(p, ana);
    ASSERT_TRUE(ayarlar);
    EXPECT_EQ(isimsizler(ayarlar), QStringList{});
    tikla(adli(ayarlar, QStringLiteral("dataIslemleri")));
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("DataIslemleriEkran")) != nullptr; }));
    QWidget* veri = ekran(QStringLiteral("DataIslemleriEkran"));
    EXPECT_EQ(isimsizler(veri), QStringList{});
    // Row 1 explains the drive backup before any has run.
    EXPECT_TRUE(gorunuyor(metin("googleDriveYedeklemeAciklama")));
    tikla(adli(veri, QStringLiteral("manuelYedekleme")));
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("ManuelYedeklemeEkran")) != nullptr; }));
    EXPECT_EQ(isimsizler(ekran(QStringLiteral("ManuelYedeklemeEkran"))), QStringList{});
    ASSERT_TRUE(p.geri(QStringLiteral("ManuelYedeklemeEkran")));
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("DataIslemleriEkran")) != nullptr; }));
    ASSERT_TRUE(p.geri(QStringLiteral("DataIslemleriEkran"), Qt::Key_Left, Qt::AltModifier));
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("AyarlarEkran")) != nullptr; }));

    // The language list, opened and closed many times while a reader walks it.
    for (int i = 0; i < 50; ++i) {
        QWidget* a = ekran(QStringLiteral("AyarlarEkran"));
        ASSERT_TRUE(a) << i;
        QWidget* dilSatiri = adli(a, QStringLiteral("dilAyar"));
        ASSERT_TRUE(dilSatiri) << i;
        tikla(dilSatiri);
        ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("DilAyarEkrani")) != nullptr; })) << i;
        QWidget* dil = ekran(QStringLiteral("DilAyarEkrani"));
        if (i == 0) {
            EXPECT_TRUE(adli(dil, QStringLiteral("geriDugmesi")));
            EXPECT_EQ(isimsizler(dil), QStringList{});
        } else {
            isimsizler(dil);
        }
        ASSERT_TRUE(p.geri(QStringLiteral("DilAyarEkrani"))) << i;
    }

    // A language switch changes the visible texts at once.
    tikla(adli(ekran(QStringLiteral("AyarlarEkran")), QStringLiteral("dilAyar")));
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("DilAyarEkrani")) != nullptr; }));
    // The list fills once the screen is on show.
    QListWidget* liste = nullptr;
    const auto listeDolu = [&liste] {
        QWidget* d = ekran(QStringLiteral("DilAyarEkrani"));
        liste = d ? bul<QListWidget>(d, [](QListWidget* l) { return l->count() > 50; }) : nullptr;
        return liste != nullptr;
    };
    ASSERT_TRUE(bekle(listeDolu));
    QListWidgetItem* turkce = nullptr;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->text().startsWith(QString::fromUtf8("Türkçe")))
            turkce = liste->item(i);
    ASSERT_TRUE(turkce);
    liste->scrollToItem(turkce);
    // Pressed where a person sees it: once the list has laid out and scrolled to it.
    ASSERT_TRUE(bekle([&] { return liste->viewport()->rect().contains(liste->visualItemRect(turkce).center()); }));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(turkce).center());
    const QString trBaslik = metin("dilAyarlari", "/_standart/dil/tr.json");
    EXPECT_TRUE(bekle([&] {
        QWidget* d = ekran(QStringLiteral("DilAyarEkrani"));
        return d && bul<QLabel>(d, [&](QLabel* l) { return l->text() == trBaslik; });
    })) << qPrintable(trBaslik);
    EXPECT_TRUE(p.geri(QStringLiteral("DilAyarEkrani")));
    EXPECT_TRUE(bekle([] {
        QWidget* a = ekran(QStringLiteral("AyarlarEkran"));
        return a && bul<QLabel>(a, [](QLabel* l) { return l->text() == metin("ayarlar", "/_standart/dil/tr.json"); });
    }));
    // Back to English for the next phase's texts.
    QWidget* dilSatiri = adli(ekran(QStringLiteral("AyarlarEkran")), QStringLiteral("dilAyar"));
    ASSERT_TRUE(dilSatiri);
    // The row reads the Turkish title now.
    QAccessibleInterface* dilErisim = QAccessible::queryAccessibleInterface(dilSatiri);
    ASSERT_TRUE(dilErisim);
    EXPECT_TRUE(dilErisim->text(QAccessible::Name).startsWith(metin("dil", "/_standart/dil/tr.json")));
    tikla(dilSatiri);
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("DilAyarEkrani")) != nullptr; }));
    ASSERT_TRUE(bekle(listeDolu));
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->text().startsWith(QLatin1String("English"))) {
            liste->scrollToItem(liste->item(i));
            ASSERT_TRUE(bekle([&] { return liste->viewport()->rect().contains(liste->visualItemRect(liste->item(i)).center()); }));
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(i)).center());
            break;
        }
    EXPECT_TRUE(bekle([] {
        QWidget* d = ekran(QStringLiteral("DilAyarEkrani"));
        return d && bul<QLabel>(d, [](QLabel* l) { return l->text() == metin("dilAyarlari"); });
    }));
    EXPECT_GT(okunanOlay(), 0);
    // Nothing is checked after it: the last screen's own timers run out before the program goes.
    QTest::qWait(300);
}

TEST(IlkSaatAdim, DISABLED_YenidenAcilis)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AdimBitisi(QStringLiteral("IlkSaatAdim")));
    Program& p = *new Program;
    ASSERT_TRUE(p.acildi);
    // Signed in: straight to the main screen, with no usage-guide question this time.
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("AnaEkran")) || ekran(QStringLiteral("KurulumEkran")); }, 20000));
    QWidget* ana = ekran(QStringLiteral("AnaEkran"));
    // The question would come within the start-up's first second; none comes.
    QTest::qWait(1500);
    EXPECT_EQ(acikDialog(), nullptr);
    tikla(adli(ana, QStringLiteral("menuDugmesi")));
    EXPECT_TRUE(bekle([&] { return cihazNumarasi(ana).contains(QRegularExpression(QStringLiteral("№ [0-9]+"))); }))
        << qPrintable(cihazNumarasi(ana));
}

TEST(IlkSaatAdim, DISABLED_BaskaCihaz)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AdimBitisi(QStringLiteral("IlkSaatAdim")));
    Program& p = *new Program;
    ASSERT_TRUE(p.acildi);
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KullaniciWebOturumAcmaEkran")) != nullptr; }));
    tikla(adli(ekran(QStringLiteral("KullaniciWebOturumAcmaEkran")), QStringLiteral("girisLinki")));
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KullaniciGirisEkran")) != nullptr; }));
    QWidget* giris = ekran(QStringLiteral("KullaniciGirisEkran"));

    // A wrong password says so, as a person writes it.
    yaz(giris, metin("email"), eposta);
    yaz(giris, metin("sifre"), QStringLiteral("yanlis99"));
    tikla(dugme(giris, metin("girisYap")));
    QString hatali = metin("itemHatali").replace(QLatin1String("_item"), metin("sifre").toLower());
    EXPECT_TRUE(bekle([&] { return gorunuyor(hatali); })) << qPrintable(hatali);

    // Back to the gate with Escape, then in again with the right password.
    ASSERT_TRUE(p.geri(QStringLiteral("KullaniciGirisEkran")));
    tikla(adli(ekran(QStringLiteral("KullaniciWebOturumAcmaEkran")), QStringLiteral("girisLinki")));
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KullaniciGirisEkran")) != nullptr; }));
    giris = ekran(QStringLiteral("KullaniciGirisEkran"));
    yaz(giris, metin("email"), eposta);
    yaz(giris, metin("sifre"), sifre);
    tikla(dugme(giris, metin("girisYap")));
    EXPECT_TRUE(bekle([] { return ekran(QStringLiteral("AnaEkran")) != nullptr || acikDialog() != nullptr; }, 20000));
}

// --- the driver: the stand-in, fresh folders, and the phases in order ---

TEST(IlkSaat, YeniKullaniciIlkSaatindeTakilmaz)
{
    Ortam o;
    ASSERT_TRUE(o.baslat());
    QString cikti;
    EXPECT_EQ(o.calistir("IlkAcilis", QStringLiteral("ev"), &cikti), 0) << qPrintable(cikti);
    EXPECT_EQ(o.calistir("YenidenAcilis", QStringLiteral("ev"), &cikti), 0) << qPrintable(cikti);
    EXPECT_EQ(o.calistir("BaskaCihaz", QStringLiteral("baska"), &cikti), 0) << qPrintable(cikti);
}

// Without a TLS backend nothing could reach the service: the program says so and does not start.
TEST(IlkSaat, TlsArkaUcuYokkenProgramAcilmazVeSoyler)
{
    QTemporaryDir klasor;
    const QString program = klasor.filePath(QStringLiteral("morvena"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MORVENA_PROGRAMI), program));
    // Qt looks for its plugins, the TLS backends among them, only in this empty folder.
    QDir(klasor.path()).mkpath(QStringLiteral("eklentisiz"));
    QFile conf(klasor.filePath(QStringLiteral("qt.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[Paths]\nPlugins = " + klasor.filePath(QStringLiteral("eklentisiz")).toUtf8() + "\n");
    conf.close();

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_PLUGIN_PATH"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH"),
               QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    env.insert(QStringLiteral("HOME"), klasor.path());
    p.setProcessEnvironment(env);
    p.start(program, {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().contains("No TLS backend is available")) << qPrintable(p.readAllStandardOutput());
}
