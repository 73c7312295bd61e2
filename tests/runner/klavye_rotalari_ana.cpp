// The main screen and what its side menu and the settings open: data operations and backups,
// help, tutorials, messages, about, languages and the report fonts; the start-up screens named.
#include "klavye_rotalari.h"

#include <QStandardPaths>

using namespace klavye_rotalari;

namespace {

QWidget* anaEkran()
{
    return ekran(QStringLiteral("AnaEkran"));
}

// The side menu's row a screen reader names `ad`, shown.
QWidget* menuSatiri(const QString& ad)
{
    for (QWidget* w : tumu())
        if (w->inherits("SolMenuSatiri") && w->isVisible() && adi(w) == ad)
            return w;
    return nullptr;
}

// Opens the side menu from the main screen's menu button.
void menuyuAc(Surucu& s)
{
    QWidget* ana = anaEkran();
    ASSERT_TRUE(ana);
    if (!adli(s.p.w(), QStringLiteral("solMenu")))
        s.bas(adli(ana, QStringLiteral("menuDugmesi")));
    ASSERT_TRUE(bekle([&] { return adli(s.p.w(), QStringLiteral("solMenu")) != nullptr && menuSatiri(metin("ayarlar")); }))
        << qPrintable(dokum(s.p.w()));
}

// The side menu's entry `ad` of the block titled `bolum` (opened first when closed), pressed.
void menudenAc(Surucu& s, const QString& bolum, const QString& ad)
{
    menuyuAc(s);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    if (!bolum.isEmpty() && !menuSatiri(ad)) {
        QWidget* baslik = menuSatiri(bolum);
        ASSERT_TRUE(baslik) << qPrintable(bolum) << "\n" << qPrintable(dokum(s.p.w()));
        s.bas(baslik);
        ASSERT_TRUE(bekle([&] { return menuSatiri(ad) != nullptr; })) << qPrintable(ad) << " not under " << qPrintable(bolum);
    }
    QWidget* satir = menuSatiri(ad);
    ASSERT_TRUE(satir) << qPrintable(ad) << "\n" << qPrintable(dokum(s.p.w()));
    s.bas(satir);
}

QWidget* ayarlaraGit(Surucu& s)
{
    menudenAc(s, {}, metin("ayarlar"));
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    QWidget* ayarlar = s.bekleEkran(QStringLiteral("AyarlarEkran"));
    EXPECT_TRUE(ayarlar) << qPrintable(s.ekranlar());
    return ayarlar;
}

QWidget* dataIslemlerineGit(Surucu& s)
{
    QWidget* ayarlar = ayarlaraGit(s);
    if (!ayarlar)
        return nullptr;
    s.bas(adli(ayarlar, QStringLiteral("dataIslemleri")));
    QWidget* veri = s.bekleEkran(QStringLiteral("DataIslemleriEkran"));
    EXPECT_TRUE(veri) << qPrintable(s.ekranlar());
    return veri;
}

QWidget* ekranaKadar(Surucu& s, const char* rota)
{
    QWidget* e = s.bekleEkran(QLatin1String(rota), 30000);
    EXPECT_TRUE(e) << rota << " did not open: " << qPrintable(s.ekranlar());
    if (e)
        s.turuAtla();
    return e;
}

// The dialog on show, checked as a panel that holds Tab (opened on `guvenli`, its safe answer,
// when given), closed by Escape with nothing done.
void acikDialoguSina(Surucu& s, const QString& ad, const QString& guvenli = {})
{
    QDialog* d = nullptr;
    ASSERT_TRUE(bekle([&] { return (d = acikDialog()) != nullptr; }, 10000)) << "no dialog for " << qPrintable(ad);
    if (!guvenli.isEmpty()) {
        EXPECT_TRUE(bekle([&] { return QApplication::focusWidget() && adi(QApplication::focusWidget()) == guvenli; }, 5000))
            << qPrintable(ad) << " opens on " << qPrintable(tanim(QApplication::focusWidget())) << ", not on " << qPrintable(guvenli);
    }
    sekmeleriSina(s, d, ad, true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.tus(nullptr, Qt::Key_Escape);
    ASSERT_TRUE(bekle([] { return acikDialog() == nullptr; }, 10000)) << "Escape did not close " << qPrintable(ad);
}

// The dialog the control raises, pressed by keys and checked; once it is closed the keys are back
// on the control.
void dialoguSina(Surucu& s, QWidget* kontrol, const QString& ad, const QString& guvenli = {})
{
    ASSERT_TRUE(kontrol) << qPrintable(ad);
    s.bas(kontrol);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    acikDialoguSina(s, ad, guvenli);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(bekle([&] { return QApplication::focusWidget() == kontrol; }, 2000) || bilinen(ad, "back on its row"))
        << "after " << qPrintable(ad) << " the keys are on " << qPrintable(tanim(QApplication::focusWidget()));
}

// The language settings, from the settings' language row.
QWidget* dillereGit(Surucu& s)
{
    QWidget* ayarlar = ayarlaraGit(s);
    if (!ayarlar)
        return nullptr;
    s.bas(adli(ayarlar, QStringLiteral("dilAyar")));
    return ekranaKadar(s, "DilAyarEkrani");
}

// A backup screen from Data Operations' row `satir` (Data Operations opened first unless on show):
// `once` checks its dialogs (the keys are not back on their controls after them), then the screen
// is left and opened afresh for its own checks.
void yedeklemeyeGit(Surucu& s, const char* satir, const char* rota, const std::function<void(QWidget*)>& once)
{
    QWidget* veri = ekran(QStringLiteral("DataIslemleriEkran"));
    if (!veri)
        veri = dataIslemlerineGit(s);
    ASSERT_TRUE(veri);
    s.bas(adli(veri, QLatin1String(satir)));
    QWidget* e = ekranaKadar(s, rota);
    ASSERT_TRUE(e);
    once(e);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.geri(QLatin1String(rota));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("DataIslemleriEkran"))) << qPrintable(s.ekranlar());
    s.bas(adli(veri, QLatin1String(satir)));
}

// The report fonts' groups, from the print settings of the blank form's export: the form list's
// first form, its export, Save and the settings' font row.
void fontlaraGit(Surucu& s)
{
    QWidget* ana = anaEkran();
    ASSERT_TRUE(ana);
    s.bas(adli(ana, QStringLiteral("OptikFormListeEkran")));
    QWidget* formListe = ekranaKadar(s, "OptikFormListeEkran");
    ASSERT_TRUE(formListe);
    const auto formSatiri = [&]() -> QWidget* {
        for (QWidget* w : formListe->findChildren<QWidget*>(QStringLiteral("formSatiri")))
            if (w->isVisible())
                return w;
        return nullptr;
    };
    if (!formSatiri()) {
        QWidget* standart = nullptr;
        ASSERT_TRUE(bekle([&] {
            standart = bul<QWidget>(formListe, [](QWidget* w) {
                return w->objectName() == QLatin1String("klasorSatiri") && w->accessibleName() == metin("standart");
            });
            return standart != nullptr;
        })) << qPrintable(yazilar(formListe));
        s.bas(adli(standart, QStringLiteral("ac")));
    }
    QWidget* form = nullptr;
    ASSERT_TRUE(bekle([&] { return (form = formSatiri()) != nullptr; })) << qPrintable(dokum(formListe));
    s.bas(form);
    s.sayfadaSec(metin("disariAktar"));
    QWidget* onizleme = ekranaKadar(s, "OnizlemeEkran");
    ASSERT_TRUE(onizleme);
    s.bas(adli(onizleme, QStringLiteral("kaydet")));
    // What to mind when printing, taken as read.
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("AyarEkran")) || acikDialog(); }, 30000)) << qPrintable(s.ekranlar());
    if (acikDialog())
        s.dialogda(metin("tamam"));
    QWidget* ayar = s.bekleEkran(QStringLiteral("AyarEkran"), 30000);
    ASSERT_TRUE(ayar) << qPrintable(s.ekranlar());
    s.bas(bul<QWidget>(ayar, [](QWidget* w) { return w->inherits("FontAyarWidget") && w->isVisible(); }));
}

// The tutorials' entry `ad` (a group or a tutorial of those the service hands out), pressed.
void ogreticideAc(Surucu& s, const QString& ad)
{
    menudenAc(s, metin("yardim"), metin("ogreticiler"));
    QWidget* liste = ekranaKadar(s, "OgreticilerEkran");
    ASSERT_TRUE(liste);
    QWidget* satir = nullptr;
    ASSERT_TRUE(bekle([&] {
        satir = bul<QWidget>(liste, [&](QWidget* w) { return w->isVisible() && adi(w) == ad; });
        return satir != nullptr;
    })) << qPrintable(ad) << "\n" << qPrintable(dokum(liste));
    s.bas(satir);
}

// The documents folder of the program's home.
QString belgelerKlasoru()
{
    const QString b = qEnvironmentVariable("XDG_DOCUMENTS_DIR");
    return b.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : b;
}

// A picture for the support chat, in the documents folder.
QString resimYolu()
{
    return belgelerKlasoru() + QStringLiteral("/cizim.png");
}

// An edited language: the English catalogues copied under German's name, as adding one does.
void duzenlenmisDilYaz()
{
    const QString belgeler = belgelerKlasoru();
    const QString assets = qEnvironmentVariable("MORVENA_ASSETS");
    for (const auto& [kaynak, hedef] : {std::pair{QStringLiteral("/_standart/dil/en.json"), QStringLiteral("/ozel_dil/genel/de.json")},
                                        std::pair{QStringLiteral("/dil/en.json"), QStringLiteral("/ozel_dil/de.json")}}) {
        const QString yol = belgeler + hedef;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(yol).absolutePath())) << qPrintable(yol);
        QFile::remove(yol);
        ASSERT_TRUE(QFile::copy(assets + kaynak, yol)) << qPrintable(assets + kaynak) << " -> " << qPrintable(yol);
    }
}

const GrupKaydi kayit{{"ana",
    {
        {"AnaEkran", nullptr,
         "the root, which Escape does not leave: walked with the data set (its tiles and the side menu) on the way to "
         "AyarlarEkran below, and on a fresh account by the screens' walk (KlavyeEkranlari)"},
        {"AyarlarEkran",
         [](Surucu& s, Veri&) {
             QWidget* ana = anaEkran();
             ASSERT_TRUE(ana);
             sekmeleriSina(s, ana, QStringLiteral("AnaEkran"), false);
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             menuyuAc(s);
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             sekmeleriSina(s, adli(s.p.w(), QStringLiteral("solMenu")), QStringLiteral("the side menu"), true);
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             s.bas(menuSatiri(metin("ayarlar")));
         }},
        {"DataIslemleriEkran", [](Surucu& s, Veri&) { dataIslemlerineGit(s); }},
        {"ManuelYedeklemeEkran",
         [](Surucu& s, Veri&) {
             // On the way, Data Operations' delete-everything question: it opens on its safe answer
             // and Escape leaves the data as it is. Then the restore's first question.
             QWidget* veri = dataIslemlerineGit(s);
             ASSERT_TRUE(veri);
             dialoguSina(s, adli(veri, QStringLiteral("tumVerileriSil")), QStringLiteral("DataIslemleriEkran's delete question"),
                         metin("iptal"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             yedeklemeyeGit(s, "manuelYedekleme", "ManuelYedeklemeEkran", [&](QWidget* manuel) {
                 dialoguSina(s, adli(manuel, QStringLiteral("yedegiGeriYukle")),
                             QStringLiteral("ManuelYedeklemeEkran's restore question"), metin("iptal"));
             });
         }},
        {"GoogleDriveYedeklemeEkran",
         [](Surucu& s, Veri&) {
             yedeklemeyeGit(s, "googleDriveYedekleme", "GoogleDriveYedeklemeEkran", [&](QWidget* drive) {
                 dialoguSina(s, bul<QWidget>(drive, [](QWidget* w) { return w->inherits("YedeklemePeryotWidget") && w->isVisible(); }),
                             QStringLiteral("GoogleDriveYedeklemeEkran's frequency chooser"));
             });
         }},
        {"KullanimEkran", [](Surucu& s, Veri&) { menudenAc(s, metin("yardim"), metin("simdiOgren")); }},
        {"OgreticilerEkran", [](Surucu& s, Veri&) { menudenAc(s, metin("yardim"), metin("ogreticiler")); }},
        {"GrupOgreticileriEkran", [](Surucu& s, Veri&) { ogreticideAc(s, QStringLiteral("Başlarken")); }},
        {"OgreticiDetayEkran", [](Surucu& s, Veri&) { ogreticideAc(s, QStringLiteral("İlk sınav")); }},
        {"YeniliklerEkran", [](Surucu& s, Veri&) { menudenAc(s, metin("hakkinda"), metin("yenilikler")); }},
        {"MesajEkran", [](Surucu& s, Veri&) { menudenAc(s, metin("yardim"), metin("mesajYazin")); }},
        {"ResimCizimEkran",
         [](Surucu& s, Veri&) {
             // A picture sent in the support chat is drawn on first: the chat's file button, the
             // picture typed into the file dialog.
             menudenAc(s, metin("yardim"), metin("mesajYazin"));
             QWidget* mesaj = ekranaKadar(s, "MesajEkran");
             ASSERT_TRUE(mesaj);
             s.bas(adli(mesaj, QStringLiteral("atac")));
             dosyaDialogundaSec(s, resimYolu());
         }},
        {"HakkindaEkran", [](Surucu& s, Veri&) { menudenAc(s, metin("hakkinda"), metin("kullanimKosullari")); }},
        {"DigerUygulamalarEkran",
         [](Surucu& s, Veri&) {
             // On the way, the side menu's follow-us sheet (the menu closes as it opens).
             menudenAc(s, {}, metin("biziTakipEdin"));
             acikDialoguSina(s, QStringLiteral("the follow-us sheet"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             menudenAc(s, {}, metin("digerUygulamalar"));
         }},
        {"GrupEkran", [](Surucu& s, Veri&) { fontlaraGit(s); }},
        {"DetayEkran",
         [](Surucu& s, Veri&) {
             fontlaraGit(s);
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             QWidget* gruplar = ekranaKadar(s, "GrupEkran");
             ASSERT_TRUE(gruplar);
             // A group of twenty families: the walk goes round all of them.
             QWidget* grup = nullptr;
             ASSERT_TRUE(bekle([&] { return (grup = adli(gruplar, QStringLiteral("grup_hebrew"))) != nullptr; }))
                 << qPrintable(dokum(gruplar));
             s.bas(grup);
         }},
        {"DilAyarEkrani", [](Surucu& s, Veri&) { dillereGit(s); }},
        {"DilSecimEkran",
         [](Surucu& s, Veri&) {
             QWidget* diller = dillereGit(s);
             ASSERT_TRUE(diller);
             s.bas(dugme(diller, metin("ekle")));
         }},
        {"DilDuzenleEkran",
         [](Surucu& s, Veri&) {
             // The edited language (German, written before the start): its delete question, then
             // its editor.
             QWidget* diller = dillereGit(s);
             ASSERT_TRUE(diller);
             ASSERT_TRUE(bekle([&] { return dugme(diller, metin("sil")) != nullptr; })) << qPrintable(dokum(diller));
             dialoguSina(s, dugme(diller, metin("sil")), QStringLiteral("DilAyarEkrani's delete question"), metin("iptal"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             s.bas(dugme(diller, metin("duzenle")));
         }},
        {"KurulumEkran", nullptr,
         "shown once, on the first start before a role is chosen (nothing in the settings or the side menu opens it "
         "again); the sign-up phase passes it by keys"},
        {"BaslatmaHataEkrani", nullptr, "shown only when the start fails (a database that cannot be opened)"},
        {"KarsilamaEkrani", nullptr, "the start's splash, replaced by the first screen before any key can reach it"},
    },
    [](Veri&) {
        duzenlenmisDilYaz();
        QImage resim(320, 200, QImage::Format_RGB32);
        resim.fill(Qt::white);
        ASSERT_TRUE(QDir().mkpath(belgelerKlasoru()));
        ASSERT_TRUE(resim.save(resimYolu()));
    }}};

} // namespace

TEST(KlavyeRotaAdim, DISABLED_ana) { grubuGez(QStringLiteral("ana")); }
