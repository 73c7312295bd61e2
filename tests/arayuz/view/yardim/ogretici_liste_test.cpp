#include "ogretici_test_ortami.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/view/yardim/ogretici/grup_ogreticileri_controller.h"
#include "arayuz/view/yardim/ogretici/ogretici_ekranlari.h"
#include "arayuz/view/yardim/ogretici/ogreticiler_controller.h"
#include "arayuz/view/yardim/ogretici/yenilikler_controller.h"
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/view/yardim/yardim_sol_menu.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

namespace {

// The list's controller without a window.
class ListeTest : public OgreticiTestOrtami {
protected:
    // Only baslat() is run, so the tests that use this controller call listele() themselves
    // whenever they want a fresh result.
    std::unique_ptr<OgreticilerController> denetci()
    {
        auto c = std::make_unique<OgreticilerController>();
        c->baslat();
        return c;
    }
    // The list of the catalogue's tutorials in the active window, the keys in its search.
    OgreticilerEkran* penceredeAc()
    {
        katalog();
        if (!yukle())
            return nullptr;
        pencere.show();
        pencere.activateWindow();
        // Qt gives keyboard focus only inside the active window, so without this wait the typed
        // keys and the Tab tour would have no field to start from.
        if (!QTest::qWaitForWindowActive(&pencere))
            return nullptr;
        auto* e = ac<OgreticilerEkran>(YardimRota::ogreticiler);
        // The search field takes the focus some time after the screen opens. A field that does not
        // get it gives null, so callers stop before typing.
        return e && kosulBekle([e] { return e->aramaAlani()->hasFocus(); }) ? e : nullptr;
    }
};

QStringList adlar(const std::vector<OgreticiGrupEntity>& l)
{
    QStringList s;
    for (const auto& g : l)
        s << g.c;
    return s;
}

TEST_F(ListeTest, VersionsKindsAndTitleOrder)
{
    katalog();
    ASSERT_TRUE(yukle());
    auto c = denetci();
    c->listele();
    // 6.10.0 and 6.2 are newer than 6.1.8; a text without digits is no version. Code units put
    // Z before a and Ç after both.
    EXPECT_EQ(basliklar(c->tum), (QStringList{"Boş alan", "Eski", "Zebra", "avcı", "Çizim"}));
    // Kinds 3 and 4 come first, then kind 1, and kind 2 is left out, which is why Boş alan is
    // missing. Inside both parts the titles follow code units: Zebra before Çizim, Eski before
    // avcı.
    EXPECT_EQ(basliklar(c->populer), (QStringList{"Zebra", "Çizim", "Eski", "avcı"}));
    // Groups follow their order numbers, which katalog() hands out backwards: Ders notu has 1 and
    // Işık has 5.
    EXPECT_EQ(adlar(c->gruplar), (QStringList{"Ders notu", "Okul", "Kısa", "ilk", "Işık"}));

    // A running version without digits cannot be compared, so nothing counts as newer and all
    // seven tutorials are listed, 6.10.0 and 6.2 among them. The version is read while listing,
    // hence the second listele().
    CihazData::inst().surum = QStringLiteral("geliştirme");
    c->listele();
    EXPECT_EQ(c->tum.size(), 7u);
}

TEST_F(ListeTest, VersionRuleTable)
{
    // gizli is true when the tutorial needs a newer application and must be left out of the lists.
    struct Durum {
        const char* uygulama;
        const char* ogretici;
        bool gizli;
    };
    // Places are compared as numbers: 6.10.0 is newer than 6.1.8 because 10 is greater than 1 in
    // the second place, and 6.2 as the application is ahead of 6.1.10. A missing place does not
    // make a version older, so 6.1 still shows 6.1.0. If either side has no digits, the tutorial
    // stays visible.
    const Durum durumlar[] = {
        {"6.1.8", "6.10.0", true}, {"6.1.8", "6.2", true},     {"6.1.8", "7.0", true},  {"6.1.8", "6.1.0", false},
        {"6.1.8", "6.1.8", false}, {"6.1.8", "beta", false},   {"6.1.8", "", false},    {"dev", "6.10.0", false},
        {"6.2", "6.1.10", false},  {"6.1", "6.1.0", false},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(OgreticiListeleme::isUygulamadanYeni(d.uygulama, d.ogretici), d.gizli) << d.uygulama << " " << d.ogretici;
}

TEST_F(ListeTest, CaseMappingOfTutorialsAndGroupsDiffers)
{
    katalog();
    ASSERT_TRUE(yukle());
    auto c = denetci();
    // Zebra has no i in its title, so it is matched beyond the title; its description Izgara turns
    // into izgara, which also explains why a search for ı does not find it. The single space is
    // searched as typed and not trimmed, so it finds Boş alan and Ders notu. An empty search
    // filters nothing.
    struct Durum {
        QString arama;
        QStringList ogreticiler;
        QStringList gruplar;
    };
    // Tutorials are lower-cased (I becomes i, never ı); groups upper-cased (ı, i and I all become I).
    const Durum durumlar[] = {
        {"ı", {"avcı"}, {"Kısa", "ilk", "Işık"}},
        {"I", {"Eski", "Zebra", "Çizim"}, {"Kısa", "ilk", "Işık"}},
        {"i", {"Eski", "Zebra", "Çizim"}, {"Kısa", "ilk", "Işık"}},
        {" ", {"Boş alan"}, {"Ders notu"}},
        {"", {"Boş alan", "Eski", "Zebra", "avcı", "Çizim"}, {"Ders notu", "Okul", "Kısa", "ilk", "Işık"}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.arama.toStdString());
        c->arama.set(d.arama);
        c->listele();
        EXPECT_EQ(basliklar(c->tum), d.ogreticiler);
        EXPECT_EQ(adlar(c->gruplar), d.gruplar);
    }
}

// A keystroke that arrives while the records are read.
class YazilanController : public OgreticilerController {
public:
    QString yazilacak;

protected:
    // std::exchange empties yazilacak before the search text is set, so the text is changed once.
    // Otherwise each repeated listing would change it again and the listing would not settle.
    OgreticiListesi oku(const QString& s) override
    {
        OgreticiListesi l = OgreticilerController::oku(s);
        if (!yazilacak.isEmpty())
            arama.set(std::exchange(yazilacak, QString()));
        return l;
    }
};

TEST_F(ListeTest, TypingDuringAListingEndsWithTheFinalTextListed)
{
    katalog();
    ASSERT_TRUE(yukle());
    YazilanController c;
    c.baslat();
    // After yuklendi(), setting the search text lists by itself, so this test never calls
    // listele().
    c.yuklendi();
    c.yazilacak = QStringLiteral("avc");
    // The listing for e is under way when the text becomes avc. The controller has to list again
    // after the first read ends; otherwise tum would still hold matches for e, such as Zebra.
    c.arama.set(QStringLiteral("e"));
    EXPECT_FALSE(c.isListeleniyor());
    EXPECT_EQ(c.arama(), QStringLiteral("avc"));
    EXPECT_EQ(basliklar(c.tum), QStringList{"avcı"});
}

TEST_F(ListeTest, AFailingReadListsNothingAndReleasesTheGuard)
{
    katalog();
    ASSERT_TRUE(yukle());
    auto c = denetci();
    c->listele();
    ASSERT_FALSE(c->tum.empty());
    // With the database closed the read inside listele() fails. The old five entries must go,
    // since leaving them would show results that belong to no search.
    VeritabaniSistem::inst().kapat();
    c->listele();
    EXPECT_TRUE(c->tum.empty());
    EXPECT_TRUE(c->gruplar.empty());
    // If the failure left the guard set, later listings would be taken for repeats of a running
    // one, and the listing after the database is reopened would not happen.
    EXPECT_FALSE(c->isListeleniyor());
    bool loglandi = false;
    // The failure goes to the log under the method's name, which is where a maintainer should look
    // for it.
    for (const auto& k : kayit.kayitlar)
        loglandi |= k.tur == ServisBildirim::Tur::log && k.konum == QStringLiteral("OgreticilerController->listele");
    EXPECT_TRUE(loglandi);
    // Reopening is enough to get the five tutorials back without another fetch, because the
    // records were kept in the database folder.
    VeritabaniSistem::inst().init();
    c->listele();
    EXPECT_EQ(c->tum.size(), 5u);
}

TEST_F(ListeTest, TheScreenShowsTopicsAndAllAlsoWhenEmpty)
{
    auto* e = ac<OgreticilerEkran>(YardimRota::ogreticiler);
    ASSERT_TRUE(e);
    EXPECT_TRUE(YuzenDugmeServis::inst().ogreticiListe);
    EXPECT_TRUE(e->findChild<QWidget*>("konular"));
    // Without data the topics and the full list keep their sections, while the popular section is
    // not built at all.
    EXPECT_FALSE(e->findChild<QWidget*>("populer"));
    EXPECT_TRUE(e->findChild<QWidget*>("tum"));
    nav.pop();
    EXPECT_FALSE(YuzenDugmeServis::inst().ogreticiListe);
}

TEST_F(ListeTest, TheFullFetchTellsDoneOnlyWhenItWentThrough)
{
    katalog();
    auto* e = ac<OgreticilerEkran>(YardimRota::ogreticiler);
    ASSERT_TRUE(e);
    OgreticilerController* c = e->kontrol();
    EXPECT_TRUE(c->tum.empty());
    const QString tamam = DilGenel::inst().islemTamamlandi();

    QCoro::waitFor(c->tumOgreticileriGetir());
    EXPECT_EQ(c->tum.size(), 5u);
    EXPECT_EQ(kayit.metinler(ServisBildirim::Tur::olumlu), QStringList{tamam});
    EXPECT_EQ(servis->talepler(OgreticiKontrolServis::sayfa, 1).size(), 1u);

    kayit.temizle();
    // Offline, the controller warns and sends no request, so the request count stays at 1. It
    // still lists again, which brings up whatever is already stored.
    yerel->cevrimici = false;
    const int once = c->listelemeSayisi();
    QCoro::waitFor(c->tumOgreticileriGetir());
    EXPECT_EQ(kayit.uyarilar(), QStringList{DilGenel::inst().internetBaglantisiYok()});
    EXPECT_TRUE(kayit.metinler(ServisBildirim::Tur::olumlu).isEmpty());
    EXPECT_EQ(c->listelemeSayisi(), once + 1);
    EXPECT_EQ(servis->talepler(OgreticiKontrolServis::sayfa, 1).size(), 1u);

    kayit.temizle();
    yerel->cevrimici = true;
    // This time the service answers but refuses, with its reason in d. That text is shown
    // unchanged as an error, no completion message follows, and the five stored tutorials stay
    // listed.
    SahteKural red;
    red.sayfa = OgreticiKontrolServis::sayfa;
    red.islem = 1;
    red.m = 2;
    red.d = "bakımda";
    servis->kuralEkle(red);
    QCoro::waitFor(c->tumOgreticileriGetir());
    EXPECT_EQ(kayit.hatalar(), QStringList{"bakımda"});
    EXPECT_TRUE(kayit.metinler(ServisBildirim::Tur::olumlu).isEmpty());
    EXPECT_EQ(c->tum.size(), 5u);
}

TEST_F(ListeTest, TypingAndTheClearButtonList)
{
    auto* e = penceredeAc();
    ASSERT_TRUE(e);
    // No wait follows the keys: each change of the field lists at once, so the result belongs to
    // the whole text.
    QTest::keyClicks(e->aramaAlani(), "avc");
    EXPECT_EQ(basliklar(e->kontrol()->tum), QStringList{"avcı"});
    auto* temizle = e->findChild<QToolButton*>("aramaTemizle");
    ASSERT_TRUE(temizle);
    temizle->click();
    EXPECT_TRUE(e->aramaAlani()->text().isEmpty());
    EXPECT_EQ(e->kontrol()->tum.size(), 5u);
    // Escape goes back.
    QTest::keyClick(e->aramaAlani(), Qt::Key_Escape);
    EXPECT_EQ(nav.derinlik(), 1);
}

// The object names Tab goes through from the control with the keys until it comes back to it.
QStringList sekmeTuru(int en = 40)
{
    // The tour ends when this same widget has the focus again, so the caller must have put the
    // focus on the control to start from.
    QWidget* bas = QApplication::focusWidget();
    QStringList l;
    // The step limit ends the tour when Tab gets caught in a loop that does not include the
    // starting widget.
    for (int i = 0; i < en && QApplication::focusWidget(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        if (f == bas)
            return l;
        l << (f ? QString::fromLatin1(f->metaObject()->className()) + QLatin1Char(':') + f->objectName() : QStringLiteral("-"));
    }
    // Marks a tour that ran out of steps or lost the focus, so that callers can tell it from a
    // completed round.
    l << QStringLiteral("(never back)");
    return l;
}

TEST_F(ListeTest, TabFromTheSearchGoesRoundTheBarsButtonsAndBack)
{
    ASSERT_TRUE(penceredeAc());
    const QStringList tur = sekmeTuru();
    // The clear button has to be reachable even though the search field is empty at this point.
    for (const char* ad : {"QToolButton:geri", "QPushButton:mesajYazin", "QToolButton:menu", "QToolButton:aramaTemizle"})
        EXPECT_TRUE(tur.contains(QLatin1String(ad))) << ad << " not reached: " << qPrintable(tur.join(QStringLiteral(" > ")));
    EXPECT_FALSE(tur.contains(QStringLiteral("(never back)"))) << qPrintable(tur.join(QStringLiteral(" > ")));
    // A scroll area that accepted the focus would add a stop where the user sees nothing to
    // operate.
    EXPECT_FALSE(tur.join(QLatin1Char(' ')).contains(QLatin1String("QScrollArea"))) << qPrintable(tur.join(QStringLiteral(" > ")));
}

TEST_F(ListeTest, TheGroupScreenNeedsItsArgument)
{
    auto* e = ac<GrupOgreticileriEkran>(YardimRota::grupOgreticileri);
    ASSERT_TRUE(e);
    // The screen leaves the stack by the time its start step is over, so the wait inside ac() is
    // enough here.
    EXPECT_EQ(nav.derinlik(), 1);
    EXPECT_EQ(kayit.hatalar(), QStringList{"GrupOgreticileriControllerArgument null"});
}

TEST_F(ListeTest, TheGroupScreenListsItsGroupAndKeepsItsTitle)
{
    katalog();
    ASSERT_TRUE(yukle());
    OgreticiGrupEntity grup;
    grup.a = 1;
    grup.c = QStringLiteral("Işık");
    auto* e = ac<GrupOgreticileriEkran>(YardimRota::grupOgreticileri, GrupOgreticileriControllerArgument{grup});
    ASSERT_TRUE(e);
    EXPECT_TRUE(YuzenDugmeServis::inst().ogreticiGrup);
    GrupOgreticileriController* c = e->kontrol();
    // Group 1 holds tutorials 10, 12 and 14, and 14 is left out because 6.10.0 is newer than the
    // running version. The other two are of kinds 3 and 4, so they fill the popular list as well.
    EXPECT_EQ(basliklar(c->tum), (QStringList{"Zebra", "Çizim"}));
    EXPECT_EQ(basliklar(c->populer), (QStringList{"Zebra", "Çizim"}));
    // Matches only in other groups: both sections empty, the title stays.
    c->arama.set(QStringLiteral("avc"));
    EXPECT_TRUE(c->tum.empty());
    // Lets the screen carry out updates it has queued before its widgets are examined.
    QCoreApplication::processEvents();
    EXPECT_EQ(e->baslik(), QStringLiteral("Işık"));
    EXPECT_TRUE(e->findChild<QWidget*>("tum"));
    // The popular section may be absent or merely hidden when it is empty, and both are accepted;
    // what counts is that none is on view.
    bool populerGorunur = false;
    for (auto* w : e->findChildren<QWidget*>("populer"))
        populerGorunur |= !w->isHidden();
    EXPECT_FALSE(populerGorunur);
}

TEST_F(ListeTest, WhatsNewGroupsByExactVersionNewestFirst)
{
    // Builds a record with just the two fields that grupla() needs here, the title in d and the
    // version in f.
    auto ogretici = [](const char* baslik, const char* surum) {
        OgreticiEntity o;
        o.d = QString::fromUtf8(baslik);
        o.f = QString::fromUtf8(surum);
        return o;
    };
    // grupla() works on the given list and version alone, so this test needs no database. Dropping
    // the dots would turn 61.0 into 610, below 618, and let it in wrongly; comparing 61 with 6 in
    // the first place keeps it out.
    const auto s = YeniliklerController::grupla({ogretici("Zeytin", "6.1.8"), ogretici("Eski", "5.9"),
                                                 ogretici("Çay", "6.1.8"), ogretici("Gelecek", "6.10.0"),
                                                 ogretici("Orta", "6.1.0"), ogretici("armut", "6.1.8"),
                                                 ogretici("Rakamsız", ""), ogretici("Başka", "61.0")},
                                                QStringLiteral("6.1.8"));
    QStringList surumler;
    for (const auto& g : s)
        surumler << g.surum;
    // 61.0 is newer than 6.1.8 place by place and is left out; the text without digits comes last.
    EXPECT_EQ(surumler, (QStringList{"6.1.8", "6.1.0", "5.9", ""}));
    // Inside a version the titles run in descending code units: Ç is 0xC7, a is 0x61 and Z is
    // 0x5A.
    EXPECT_EQ(basliklar(s[0].ogreticiler), (QStringList{"Çay", "armut", "Zeytin"}));
}

TEST_F(ListeTest, OpeningWhatsNewMarksItSeenAlsoWhenEmpty)
{
    OgreticiKontrolServis::inst().yeniOgeSayisi.set(3);
    auto* e = ac<YeniliklerEkran>(YardimRota::yenilikler);
    ASSERT_TRUE(e);
    // Opening the screen stores the running version as the last one seen and clears the counter,
    // so the three new items set above stop being announced. That must not depend on there being a
    // section to show.
    EXPECT_EQ(TercihBaglantisi::oku(OgreticiKontrolServis::yenilikGorulenSurumAnahtari)->toString(),
              QStringLiteral("6.1.8"));
    EXPECT_EQ(OgreticiKontrolServis::inst().yeniOgeSayisi(), 0);
    EXPECT_TRUE(e->kontrol()->surumler.empty());
}

TEST_F(ListeTest, WhatsNewShowsASectionPerVersion)
{
    katalog();
    ASSERT_TRUE(yukle());
    auto* e = ac<YeniliklerEkran>(YardimRota::yenilikler);
    ASSERT_TRUE(e);
    QStringList surumler;
    for (const auto& g : e->kontrol()->surumler)
        surumler << g.surum;
    // Just the first three are compared, since the tutorials whose version has no digits follow
    // after them.
    EXPECT_EQ(surumler.mid(0, 3), (QStringList{"6.1.8", "6.1.0", "5.9"}));
    EXPECT_EQ(e->findChildren<QWidget*>("surum").size(), e->kontrol()->surumler.size());

    // Under Arabic digits the section titles write the version as the side menu's footer does.
    GenelAyar& g = GenelAyar::inst();
    g.ayarServis().setSayiSistemi(2);
    // The flag derived from the number system has to be refreshed after each change, or the titles
    // would still be written in Latin digits.
    g.isLatinRakamGuncelle();
    // GenelAyar is a singleton, so the setting would leak into later tests. The guard restores it
    // even when an ASSERT leaves the test early.
    const QScopeGuard geri([&g] {
        g.ayarServis().setSayiSistemi(0);
        g.isLatinRakamGuncelle();
    });
    // A second screen is opened because the first one wrote its titles under the old setting.
    auto* arapca = ac<YeniliklerEkran>(YardimRota::yenilikler);
    ASSERT_TRUE(arapca);
    const QList<QWidget*> bolumler = arapca->findChildren<QWidget*>("surum");
    ASSERT_FALSE(bolumler.isEmpty());
    QStringList basliklar;
    for (QLabel* l : bolumler.front()->findChildren<QLabel*>())
        basliklar << l->text();
    const QString beklenen = StringExtension::toStringDil(std::optional<QString>(QStringLiteral("6.1.8")));
    // Makes sure the conversion really changes the text; if both were equal, the two checks below
    // could not tell the digits apart.
    ASSERT_NE(beklenen, QStringLiteral("6.1.8"));
    EXPECT_TRUE(basliklar.contains(beklenen)) << basliklar.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(basliklar.contains(QStringLiteral("6.1.8")));
}

TEST_F(ListeTest, TheSideMenuOpensTheTutorialsAndWhatsNew)
{
    YardimSolMenuWidget yardim;
    HakkindaSolMenuWidget hakkinda(QString{});
    // By place: the catalogue texts are not loaded here. Help: write a message, tutorials; about:
    // what's new first.
    ASSERT_GE(yardim.satirlar().size(), 2);
    // Rows are taken by position, so adding or moving an entry in either menu means adjusting
    // these indexes.
    yardim.satirlar()[1]->tikla();
    ASSERT_TRUE(nav.mevcut());
    EXPECT_EQ(nav.mevcut()->objectName(), YardimRota::ogreticiler);
    ASSERT_FALSE(hakkinda.satirlar().isEmpty());
    hakkinda.satirlar()[0]->tikla();
    EXPECT_EQ(nav.mevcut()->objectName(), YardimRota::yenilikler);
}

} // namespace
