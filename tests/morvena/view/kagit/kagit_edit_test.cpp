/*
 * Opens the paper editor through the navigator, acts on it as a user or its controller would, and
 * checks the page, the paper object and the database afterwards. A test builds papers with the
 * inherited helpers, passes them to ac(), which returns once the editor has loaded, and then waits
 * for a coroutine or a condition before it compares anything. The exam service ks, the navigator,
 * the dialog answers and the recorded notifications are shared through the base fixture, so a test
 * that adds students or another exam reloads ks before it opens an editor. The second fixture
 * places the same navigator in a real window over a four-course form, because focus, visibility
 * and painting can only be checked there.
 */
#include "kagit_kaydet_ortami.h"

#include "destek/kucuk_disk.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_widget.h"
#include "morvena/view/kagit/edit/kagit_edit_ekran.h"
#include "morvena/view/ogrenci/ogrenci_widget.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "arayuz/widget/resim_gosterici.h"

#include "destek/basliktan_jpeg.h"
#include "destek/gercek_pencere.h"
#include "destek/kosul_bekle.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>

// The paper editor on a real database: the course exam of the save tests, the real editor on its
// route.
class KagitEditTest : public KagitKaydetOrtami {
protected:
    void SetUp() override
    {
        KagitKaydetOrtami::SetUp();
        // Registers the editor's route, which must be done before a test pushes it, since ac()
        // reaches the editor only by the route name.
        KagitEditEkran::kaydet();
    }

    // Opens the editor with the argument and waits until it has loaded.
    KagitEditEkran* ac(KagitEditControllerArgument a)
    {
        // Falls back to ks as it is at this moment, so a test that has just reloaded it for
        // another exam gets that exam without naming it. A service given in the argument is kept.
        if (!a.kagitServis)
            a.kagitServis = ks;
        // The stored copy shares the kaydedilen holder with the editor's argument, so after a save
        // the test can read the saved paper through argumanlar.back().
        argumanlar.push_back(a);
        // The cast gives null if the route produces anything other than this editor.
        auto* e = qobject_cast<KagitEditEkran*>(ekran.nav.push(QLatin1String(KagitEditEkran::rota), a));
        EXPECT_TRUE(e);
        // EXPECT does not stop, and ASSERT cannot be used in a function that returns a value, so
        // null is handed back and the caller's ASSERT_TRUE(e) ends the test.
        if (!e)
            return nullptr;
        // The editor may be deleted while the wait runs. The guarded pointer then turns null,
        // which ends the wait at once and returns null instead of a dangling pointer.
        QPointer<KagitEditEkran> p(e);
        // Loaded means that there is both a current paper and a list of working copies; tests read
        // both right after ac(). The 30000 is only the upper limit of the wait.
        EXPECT_TRUE(kosulGerceklesene([&] { return !p || (p->c()->kagit() && !p->c()->kopyalar.isEmpty()); }, 30000));
        return p;
    }
    // Shorthand for the usual cases. An empty vector leaves a.kagitlar at its default, which opens
    // a new paper; otherwise the editor gets the given papers in their order.
    KagitEditEkran* ac(std::vector<KagitPtr> kagitlar, bool isYeniIleDevamEt = true, bool icerik = true)
    {
        KagitEditControllerArgument a;
        if (!kagitlar.empty())
            a.kagitlar = std::move(kagitlar);
        // With true the editor goes on after a save; with false a saved paper leaves the list, as
        // CikarmaModu checks. The next flag chooses the form fields (true) or the picture page
        // (false).
        a.isYeniIleDevamEt = isYeniIleDevamEt;
        a.isIcerikEkrani = icerik;
        return ac(std::move(a));
    }
    // A stored paper of the exam, loaded as the paper list holds it.
    KagitPtr kayitli(const QString& numara, const QString& ad)
    {
        KagitPtr k = kaydet(sayfa(numara, ad), KagitIslemType::eklemeEkrani);
        EXPECT_TRUE(k);
        return k;
    }
    void bekle(KagitEditController* c, const std::function<bool()>& kosul)
    {
        // A deleted controller also ends the wait. The order inside the condition matters: kosul
        // usually reads through the same controller, so it must not be evaluated once p is null.
        QPointer<KagitEditController> p(c);
        EXPECT_TRUE(kosulGerceklesene([&] { return !p || kosul(); }, 30000));
    }
    void kaydetVeBekle(KagitEditController* c)
    {
        // Returns when the save coroutine ends, also when validation or the database refused the
        // paper. Callers therefore check row counts or notifications to learn the outcome.
        QCoro::waitFor(c->onKaydet());
    }
    void doldur(KagitEditController* c, const QString& numara, const QString& ad, const QString& sinif = {})
    {
        // Goes through the controller's change handlers and sets no line edit itself, so tests
        // that compare field texts set those too. An empty sinif leaves the paper's class as it
        // was.
        c->numaraDegisti(numara);
        c->adSoyadDegisti(ad);
        if (!sinif.isEmpty())
            c->sinifDegisti(sinif);
    }
    bool bildirimVar(EkranTestOrtami::Tur t, const QString& m) const
    {
        // Both the kind and the whole text must match. The search covers the notifications
        // recorded so far, so it tells that a message appeared, not when or how often.
        for (const auto& b : ekran.bildirimler)
            if (b.first == t && b.second == m)
                return true;
        return false;
    }
    // The arguments given to ac(), oldest first, with the service already filled in. An editor
    // pushed without ac() is not recorded here.
    std::vector<KagitEditControllerArgument> argumanlar;
};

TEST_F(KagitEditTest, BasliklarVeSayfalar)
{
    // No paper: a new empty paper titled "new paper".
    {
        // The vector type is written out because bare braces would fit either overload of ac().
        KagitEditEkran* e = ac(std::vector<KagitPtr>{});
        ASSERT_TRUE(e);
        EXPECT_EQ(e->c()->baslik(), DilGenel::inst().yeniItem(Dil::inst().kagit()));
        EXPECT_EQ(e->c()->kopyalar.size(), 1u);
        EXPECT_EQ(e->c()->kagit()->sonuclar.size(), 2u) << "one result per course area";
        EXPECT_FALSE(e->c()->isKayitli());
        // The header label must show the same text the controller works out.
        EXPECT_EQ(e->baslik()->text(), e->c()->baslik());
        ekran.nav.pop();
    }
    // One stored paper: its name.
    KagitPtr a = kayitli(QStringLiteral("12"), QStringLiteral("Mehmet"));
    {
        // The stored paper a is used again further down as the first of three, so this block only
        // looks at it and saves nothing.
        KagitEditEkran* e = ac({a});
        ASSERT_TRUE(e);
        EXPECT_EQ(e->c()->baslik(), QStringLiteral("Mehmet"));
        EXPECT_TRUE(e->c()->isKayitli());
        EXPECT_EQ(e->c()->numara(), QStringLiteral("12"));
        EXPECT_NE(e->c()->kagit().get(), a.get()) << "edits go to a copy";
        ekran.nav.pop();
    }
    // Three papers: 1 / 3, then 2 / 3; the index is clamped.
    KagitEditEkran* e = ac({a, sayfa("1", "X"), sayfa("2", "Y")});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->c()->baslik(), QStringLiteral("1 / 3"));
    // On the first of several papers there is nothing to go back to.
    EXPECT_FALSE(e->onceki()->isEnabled());
    e->sonraki()->click();
    // The click only starts the change of paper, so the title is compared after the index has
    // moved.
    bekle(e->c(), [&] { return e->c()->indis == 1; });
    EXPECT_EQ(e->c()->baslik(), QStringLiteral("2 / 3"));
    EXPECT_EQ(e->c()->adSoyad(), QStringLiteral("X"));
    // Three papers have the indexes 0 to 2, so 9 is clamped to 2 and shows 3 / 3; below, -4 is
    // clamped to 0.
    QCoro::waitFor(e->c()->setSiradakiKagit(9));
    EXPECT_EQ(e->c()->baslik(), QStringLiteral("3 / 3"));
    QCoro::waitFor(e->c()->setSiradakiKagit(-4));
    EXPECT_EQ(e->c()->indis, 0);
}

TEST_F(KagitEditTest, YeniIleDevamKaydi)
{
    KagitEditEkran* e = ac(std::vector<KagitPtr>{});
    ASSERT_TRUE(e);
    KagitEditController* c = e->c();
    // Row counts before any save. Comparing the whole struct later shows that a refused save added
    // nothing to any counted table, not just to the papers.
    const SatirSayilari once = sayilar();
    // The empty form fails its validation.
    kaydetVeBekle(c);
    EXPECT_EQ(sayilar(), once);
    EXPECT_TRUE(bildirimVar(EkranTestOrtami::Tur::uyari, DilGenel::inst().gerekliAlanlariDoldurunuz()));
    // setText does not emit textEdited, which Qt sends only for typing. The signal is emitted by
    // hand so that the value reaches the controller as a typed one would.
    e->sayfa()->numara()->setText(QStringLiteral("12"));
    emit e->sayfa()->numara()->textEdited(QStringLiteral("12"));
    e->sayfa()->adSoyad()->setText(QStringLiteral("Mehmet"));
    emit e->sayfa()->adSoyad()->textEdited(QStringLiteral("Mehmet"));
    EXPECT_EQ(c->kagit()->f, QStringLiteral("12"));
    kaydetVeBekle(c);
    EXPECT_EQ(sayilar().kagit, once.kagit + 1);
    EXPECT_TRUE(bildirimVar(EkranTestOrtami::Tur::olumlu, DilGenel::inst().itemEklendi(Dil::inst().kagit())));
    // The holder is read from the recorded argument, which is how the code that opened the editor
    // learns what was saved.
    ASSERT_TRUE(*argumanlar.back().kaydedilen) << "the saved paper goes to the holder";
    EXPECT_GT((*argumanlar.back().kaydedilen)->a, 0);
    // A fresh empty paper stands in its place.
    ASSERT_EQ(c->kopyalar.size(), 1u);
    // The save replaces the paper itself, not only the field texts; otherwise the next save would
    // write over the paper just added.
    EXPECT_EQ(c->kagit()->a, 0);
    EXPECT_TRUE(c->kagit()->f.isEmpty());
    EXPECT_EQ(c->baslik(), DilGenel::inst().yeniItem(Dil::inst().kagit()));
    EXPECT_TRUE(e->sayfa()->numara()->text().isEmpty());
    // Stays true although the paper now on screen is an unsaved one: it tells that this editor has
    // saved something.
    EXPECT_TRUE(c->isKaydedildi);
    EXPECT_GE(olaySayisi, 1);
}

// Escape on a paper with typed changes asks first; "keep editing" leaves every typed value and the
// marked answer; a saved paper, or one left as it came, closes at once.
TEST_F(KagitEditTest, KaydedilmemisDegisiklikKapatmadanSorulur)
{
    // Shown: the back keys are shortcuts of the window.
    ekran.kap.show();
    ekran.kap.activateWindow();
    // Shortcuts fire only in the active window, so without activation the Escape below would do
    // nothing and the checks would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ekran.kap));
    KagitEditEkran* e = ac({sayfa("12", "A")});
    ASSERT_TRUE(e);
    // The last Escape closes the editor and may delete the controller, so the final wait needs a
    // pointer that turns null.
    QPointer<KagitEditController> c = e->c();
    EXPECT_FALSE(c->degisiklikVar());
    doldur(c, QStringLiteral("13"), QStringLiteral("Mehmet"), QStringLiteral("9-A"));
    // doldur() wrote to the paper; the fields are set as well because both sides are compared
    // after the question.
    e->sayfa()->numara()->setText(QStringLiteral("13"));
    e->sayfa()->adSoyad()->setText(QStringLiteral("Mehmet"));
    ASSERT_FALSE(c->kumeler.isEmpty());
    QCoro::waitFor(c->onCevapTiklandi(c->kumeler[0], 1));
    // Taken from the paper after the click instead of written out, so the later comparison proves
    // only that the question and its answer left the marks alone.
    const std::vector<int64_t> isaretli = c->kagit()->sonuclar[0].yanitlar[0].yanitIndisleri;
    EXPECT_TRUE(c->degisiklikVar());

    // The answer is given to the dialog before the key is pressed, so that it is ready when Escape
    // raises the question.
    ekran.dialog->olumsuzBas();
    QTest::keyClick(e->sayfa()->adSoyad(), Qt::Key_Escape);
    ASSERT_EQ(ekran.dialog->istekler().size(), 1u);
    const DialogIstek& soru = ekran.dialog->istekler()[0];
    EXPECT_EQ(soru.onayMetni, DilGenel::inst().degisiklikleriAt());
    EXPECT_EQ(soru.iptalMetni, DilGenel::inst().duzenlemeyeDevamEt());
    EXPECT_TRUE(soru.guvenliVarsayilan);
    // The negative answer must leave this same editor on top, not a newly opened one.
    ASSERT_EQ(ekran.nav.mevcut(), e);
    EXPECT_EQ(e->sayfa()->numara()->text(), QStringLiteral("13"));
    EXPECT_EQ(e->sayfa()->adSoyad()->text(), QStringLiteral("Mehmet"));
    EXPECT_EQ(c->kagit()->f, QStringLiteral("13"));
    EXPECT_EQ(c->kagit()->d, QStringLiteral("Mehmet"));
    EXPECT_EQ(c->kagit()->e, QStringLiteral("9-A"));
    EXPECT_EQ(c->kagit()->sonuclar[0].yanitlar[0].yanitIndisleri, isaretli);
    EXPECT_TRUE(c->degisiklikVar());

    // Saved, the paper closes without a question.
    kaydetVeBekle(c);
    EXPECT_FALSE(c->degisiklikVar());
    QTest::keyClick(e->sayfa()->adSoyad(), Qt::Key_Escape);
    // Still the one question from before the save, so this Escape asked nothing.
    EXPECT_EQ(ekran.dialog->istekler().size(), 1u);
    // Closing may finish after the key event, hence the wait. If the controller is already gone
    // the condition holds at once; e is only compared as an address, never followed.
    EXPECT_TRUE(kosulGerceklesene([&] { return !c || ekran.nav.mevcut() != e; }, 3000));
}

TEST_F(KagitEditTest, GuncellemeVerilenKagidiDegistirir)
{
    // This object is shared with the test the way a paper list would share it, so changes to it
    // show what the list would see.
    KagitPtr a = kayitli(QStringLiteral("12"), QStringLiteral("Mehmet"));
    KagitEditEkran* e = ac({a});
    ASSERT_TRUE(e);
    e->c()->adSoyadDegisti(QStringLiteral("Mehmet Can"));
    EXPECT_EQ(a->d, QStringLiteral("Mehmet")) << "the given paper waits for the save";
    kaydetVeBekle(e->c());
    // The save carries the edited values back into the given object, so its holder sees them
    // without loading the paper again. The next line reads the row itself, to show that the
    // database changed too.
    EXPECT_EQ(a->d, QStringLiteral("Mehmet Can"));
    EXPECT_EQ(Veritabani::inst().kagit().getirFromUid(a->a)->d, QStringLiteral("Mehmet Can"));
    EXPECT_TRUE(bildirimVar(EkranTestOrtami::Tur::olumlu, DilGenel::inst().itemGuncellendi(Dil::inst().kagit())));
    EXPECT_EQ(e->c()->kopyalar.size(), 1u);
}

// Remove mode: the saved paper leaves the list; the editor shows the paper now at its place.
TEST_F(KagitEditTest, CikarmaModu)
{
    // One round: the index of the paper to save, then the title and the name expected once it has
    // left the list.
    struct Durum {
        int kaydedilen;
        QString baslik;
        QString gosterilen;
    };
    // Of A, B and C, saving index 0 removes A and B moves to index 0, so 1 / 2. Saving index 2
    // removes C, no paper is left at that index, and the editor steps back to B at index 1, so 2 /
    // 2.
    for (const Durum& d : {Durum{0, "1 / 2", "B"}, Durum{2, "2 / 2", "B"}}) {
        SCOPED_TRACE(d.kaydedilen);
        // The numbers are 200 to 202 in the first round and 220 to 222 in the second, so no paper
        // of the second round shares a number with the one already stored.
        KagitEditEkran* e = ac({sayfa(QString::number(200 + d.kaydedilen * 10), "A"), sayfa(QString::number(201 + d.kaydedilen * 10), "B"),
                             sayfa(QString::number(202 + d.kaydedilen * 10), "C")},
                            false);
        ASSERT_TRUE(e);
        QCoro::waitFor(e->c()->setSiradakiKagit(d.kaydedilen));
        // In content mode the page's form validates; the fields hold the paper.
        kaydetVeBekle(e->c());
        // The working copies and the given papers are parallel lists; both must lose the same
        // entry or the indexes would no longer match.
        EXPECT_EQ(e->c()->kopyalar.size(), 2u);
        EXPECT_EQ(e->c()->kagitlar.size(), 2u);
        EXPECT_EQ(e->c()->baslik(), d.baslik);
        EXPECT_EQ(e->c()->kagit()->d, d.gosterilen);
        ekran.nav.pop();
    }
    // A single paper: a successful save closes the editor with true.
    KagitEditControllerArgument a;
    // The argument is built by hand because ac() does not return the route's result; the service
    // it would have filled in is set here.
    a.kagitServis = ks;
    a.kagitlar = std::vector<KagitPtr>{sayfa("301", "Tek")};
    a.isYeniIleDevamEt = false;
    auto bekleyen = ekran.nav.pushBekle(QLatin1String(KagitEditEkran::rota), a);
    auto* e = qobject_cast<KagitEditEkran*>(ekran.nav.mevcut());
    ASSERT_TRUE(e);
    // Saving needs a loaded paper, a wait that ac() does for the other tests.
    bekle(e->c(), [&] { return bool(e->c()->kagit()); });
    // Started but not waited for: the test waits for the route's result, which arrives when the
    // successful save closes the editor.
    auto t = e->c()->onKaydet();
    const std::any sonuc = QCoro::waitFor(bekleyen);
    // The pointer form of any_cast gives null on a wrong type, so a result that is not a bool
    // fails here instead of throwing on the next line.
    ASSERT_TRUE(std::any_cast<bool>(&sonuc));
    EXPECT_TRUE(std::any_cast<bool>(sonuc));
}

TEST_F(KagitEditTest, AyniSecenekIkiKezPuanlariGeriGetirir)
{
    KagitEditEkran* e = ac({sayfa("12", "A")});
    ASSERT_TRUE(e);
    KagitEditController* c = e->c();
    ASSERT_FALSE(c->kumeler.isEmpty());
    // A copy, since the controller's own result is recalculated with each mark.
    const SonucEntity once = c->sonuc();
    const CevapAnahtariKume kume = c->kumeler[0];
    QCoro::waitFor(c->onCevapTiklandi(kume, 1));
    const SonucEntity arada = c->sonuc();
    EXPECT_NE(std::tie(arada.g, arada.h, arada.k), std::tie(once.g, once.h, once.k)) << "a second mark changes the result";
    // A click toggles a single option, so the second one takes back exactly what the first added.
    QCoro::waitFor(c->onCevapTiklandi(kume, 1));
    EXPECT_EQ(std::tie(c->sonuc().g, c->sonuc().h, c->sonuc().k), std::tie(once.g, once.h, once.k));
    EXPECT_DOUBLE_EQ(c->sonuc().l, once.l);
    EXPECT_DOUBLE_EQ(c->sonuc().m, once.m);
    // The mark on option 0 survives both clicks: toggling one option does not clear the others of
    // the same question.
    EXPECT_EQ(c->kagit()->sonuclar[0].yanitlar[0].yanitIndisleri, (std::vector<int64_t>{0}));
    // The rows on the page follow the result.
    EXPECT_EQ(e->sayfa()->satirlar().size(), c->kumeler.size());
}

TEST_F(KagitEditTest, DersDegisimiVeKitapcik)
{
    KagitEditEkran* e = ac({sayfa("12", "A")});
    ASSERT_TRUE(e);
    KagitEditController* c = e->c();
    ASSERT_EQ(c->cevapServis()->dersSecenekleri.size(), 2u);
    EXPECT_EQ(c->sonuc().e, turkce);
    const auto& dl = c->cevapServis()->dersSecenekleri;
    // Finds the place of the mathematics course without assuming an order: 0 if it comes first,
    // otherwise 1. This holds only because the list was just checked to have two courses.
    const size_t mat = dl[0].deger.toLongLong() == matematik ? 0 : 1;
    QCoro::waitFor(c->onDersDegisti(dl[mat]));
    EXPECT_EQ(c->sonuc().e, matematik);
    EXPECT_EQ(c->cevapServis()->secilenDersUid(), matematik);
    // The combo box lists the courses in the order of the options, so the same index fits both.
    EXPECT_EQ(e->sayfa()->ders()->currentIndex(), static_cast<int>(mat));
    // A course that is not on the paper keeps the current result.
    QCoro::waitFor(c->onDersDegisti(AdDeger(QStringLiteral("yok"), QVariant::fromValue<qint64>(999))));
    EXPECT_EQ(c->sonuc().e, matematik);
}

TEST_F(KagitEditTest, ResimModundaDogrulamaSinifZorunlu)
{
    for (bool zorunlu : {true, false}) {
        SCOPED_TRACE(zorunlu);
        // Written before the editor opens, so that the editor works under this round's value from
        // the start.
        kagit::Ayar().setAyarBool(12, zorunlu);
        KagitPtr p = sayfa("12", "Mehmet");
        p->e.reset();
        KagitEditEkran* e = ac({p}, true, false);
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->c()->isIcerikEkrani());
        // The class was removed from the paper, so the first round is invalid and the second
        // valid; nothing else differs between them.
        EXPECT_EQ(e->c()->_isGecerli(), !zorunlu);
        // The value is set on the paper directly: on the picture page validity is judged from the
        // paper, not from form fields.
        e->c()->kagit()->e = QStringLiteral("9-A");
        EXPECT_TRUE(e->c()->_isGecerli());
        // A name is required in both rounds, whatever the setting says about the class.
        e->c()->kagit()->d.clear();
        EXPECT_FALSE(e->c()->_isGecerli());
        ekran.nav.pop();
    }
    // The value outlives the Ayar object it was written through, so it is put back for the tests
    // that follow.
    kagit::Ayar().setAyarBool(12, false);
}

TEST_F(KagitEditTest, AyarSecimleriYerindeYenidenCizer)
{
    KagitEditEkran* e = ac({sayfa("1", "A"), sayfa("2", "B"), sayfa("3", "C")});
    ASSERT_TRUE(e);
    // The middle paper is chosen so that a redraw that fell back to the first one, or lost the
    // list, would show in the index and the title.
    QCoro::waitFor(e->c()->setSiradakiKagit(1));
    QCoro::waitFor(e->c()->setCevapAnahtariniIsaretle(false));
    EXPECT_EQ(e->c()->indis, 1);
    EXPECT_FALSE(kagit::Ayar().isCevapAnahtariniIsaretle());
    // The rows are read after the setting has changed, so this looks at what the page shows now.
    for (CevapWidget* w : e->sayfa()->satirlar())
        EXPECT_FALSE(w->bayraklar().isAnahtarGoster);
    QCoro::waitFor(e->c()->setFormOnizlemeModu(true));
    EXPECT_EQ(e->c()->indis, 1);
    EXPECT_EQ(e->c()->baslik(), QStringLiteral("2 / 3"));
    EXPECT_TRUE(kagit::Ayar().isFormOnizlemeModu());
    // With an argument these functions write the setting, without one they read it. Both are
    // returned to the values the test changed them from.
    kagit::Ayar().isCevapAnahtariniIsaretle(true);
    kagit::Ayar().isFormOnizlemeModu(false);
}

TEST_F(KagitEditTest, CiftBasmaTekKagitKaydeder)
{
    KagitEditEkran* e = ac(std::vector<KagitPtr>{});
    ASSERT_TRUE(e);
    doldur(e->c(), QStringLiteral("12"), QStringLiteral("Mehmet"));
    e->sayfa()->numara()->setText(QStringLiteral("12"));
    e->sayfa()->adSoyad()->setText(QStringLiteral("Mehmet"));
    const SatirSayilari once = sayilar();
    // Both saves are started before either is waited for, like two quick presses. The second has
    // to notice the first, since two full saves would add two papers.
    auto birinci = e->c()->onKaydet();
    auto ikinci = e->c()->onKaydet();
    QCoro::waitFor(birinci);
    QCoro::waitFor(ikinci);
    EXPECT_EQ(sayilar().kagit, once.kagit + 1);
    // After both calls end the button must be usable again; one left disabled would block the next
    // paper.
    EXPECT_TRUE(e->kaydetDugme()->isEnabled());
}

TEST_F(KagitEditTest, OgrenciOnerisiKagidaGecer)
{
    KagitEditEkran* e = ac(std::vector<KagitPtr>{});
    ASSERT_TRUE(e);
    QLineEdit* ad = e->sayfa()->adSoyad();
    ad->setText(QStringLiteral("Meh"));
    emit ad->textEdited(QStringLiteral("Meh"));
    QListWidget* l = e->sayfa()->oneriler();
    // The search text is only a part of the name, and one student of the fixture matches it.
    ASSERT_EQ(l->count(), 1);
    // The signal a view sends for Return or a double click. One choice fills name, number and
    // class together, on the paper and in the fields.
    emit l->itemActivated(l->item(0));
    EXPECT_EQ(e->c()->kagit()->d, QStringLiteral("Mehmet"));
    EXPECT_EQ(e->c()->kagit()->f, QStringLiteral("12"));
    EXPECT_EQ(e->c()->kagit()->e, QStringLiteral("9-A"));
    EXPECT_EQ(e->sayfa()->numara()->text(), QStringLiteral("12"));
    EXPECT_EQ(e->sayfa()->sinif()->text(), QStringLiteral("9-A"));
    // A single click on a suggestion chooses it, as in a drop-down.
    ad->setText(QStringLiteral("Zzz"));
    emit ad->textEdited(QStringLiteral("Zzz"));
    // An empty student clears what the first choice wrote; otherwise the checks after the single
    // click would pass on the old values.
    e->c()->setEslesenOgrenci(OgrenciEntity{});
    ASSERT_EQ(e->c()->kagit()->d, QString());
    ad->setText(QStringLiteral("Meh"));
    emit ad->textEdited(QStringLiteral("Meh"));
    ASSERT_EQ(l->count(), 1);
    emit l->itemClicked(l->item(0));
    EXPECT_EQ(e->c()->kagit()->d, QStringLiteral("Mehmet"));
    EXPECT_EQ(e->sayfa()->adSoyad()->text(), QStringLiteral("Mehmet"));
    EXPECT_TRUE(l->isHidden());
    ad->setText(QStringLiteral("Zzz"));
    emit ad->textEdited(QStringLiteral("Zzz"));
    // One row here is not a match: when nobody is found the list holds a single row that says so,
    // which is why its text is checked.
    ASSERT_EQ(l->count(), 1);
    EXPECT_EQ(l->item(0)->text(), DilGenel::inst().itemBulunmuyor(DilGenel::inst().ogrenci()));
}

// The suggestions show up to five students before they scroll: five numbered 10x all in sight
// with nothing to scroll, two more behind the scroll bar.
TEST_F(KagitEditTest, SuggestionListShowsFiveRowsBeforeItScrolls)
{
    // Adds the numbers 101 to 107: the first five students are in class 10-B, the last two in
    // 10-C.
    for (int i = 1; i <= 7; ++i)
        ogrenciEkle(okul, QStringLiteral("Öğrenci %1").arg(i), 100 + i, i <= 5 ? QStringLiteral("10-B") : QStringLiteral("10-C"));
    // The service is loaded again so that its student search knows the students just added.
    ks = yukle(sinav);
    ekran.kap.resize(900, 800);
    ekran.kap.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ekran.kap));
    KagitEditEkran* e = ac(std::vector<KagitPtr>{});
    ASSERT_TRUE(e);
    QListWidget* l = e->sayfa()->oneriler();
    // Counts only rows that lie wholly inside the viewport; a row cut off at the bottom does not
    // count as shown.
    const auto gorunenler = [l] {
        int n = 0;
        for (int i = 0; i < l->count(); ++i)
            n += l->viewport()->rect().contains(l->visualItemRect(l->item(i))) ? 1 : 0;
        return n;
    };
    // The field typed into, the search text, how many students it finds and whether the list has
    // to scroll.
    struct Durum {
        QLineEdit* alan;
        QString aranan;
        int bulunan;
        bool kayar;
    };
    // 10-B finds the five students of that class and fits. The number 10 is part of 101 to 107, so
    // seven are found and two need scrolling. 107 finds one student.
    for (const Durum& d : {Durum{e->sayfa()->sinif(), QStringLiteral("10-B"), 5, false},
                           Durum{e->sayfa()->numara(), QStringLiteral("10"), 7, true},
                           Durum{e->sayfa()->numara(), QStringLiteral("107"), 1, false}}) {
        SCOPED_TRACE(d.aranan.toStdString());
        d.alan->setText(d.aranan);
        emit d.alan->textEdited(d.aranan);
        kuyrukBosalana();
        // Row positions mean something only after layout. The list has settled once it is visible
        // and as tall as the minimum height set for it.
        ASSERT_TRUE(kosulGerceklesene([&] { return l->isVisible() && l->height() == l->minimumHeight(); }, 5000));
        kuyrukBosalana();
        ASSERT_EQ(l->count(), d.bulunan);
        EXPECT_EQ(gorunenler(), std::min(5, d.bulunan));
        EXPECT_EQ(l->verticalScrollBar()->maximum() > 0, d.kayar);
        d.alan->clear();
        // clear() does not emit textEdited either, so the empty search is sent by hand before the
        // next round starts.
        emit d.alan->textEdited(QString());
    }
}

// Field limits: 11 digits, 50 class characters and 100 name characters pass; one more fails.
TEST_F(KagitEditTest, AlanSinirlari)
{
    KagitEditEkran* e = ac({sayfa("12", "A")});
    ASSERT_TRUE(e);
    KagitItemWidget* s = e->sayfa();
    struct Durum {
        QLineEdit* alan;
        QChar harf;
        int sinir;
    };
    for (const Durum& d : {Durum{s->numara(), '7', 11}, Durum{s->sinif(), 'c', 50}, Durum{s->adSoyad(), 'a', 100}}) {
        SCOPED_TRACE(d.sinir);
        // Exactly at the limit, for example eleven sevens in the number field; one more character
        // below must fail with a message that names the limit.
        d.alan->setText(QString(d.sinir, d.harf));
        EXPECT_TRUE(s->dogrula());
        d.alan->setText(QString(d.sinir + 1, d.harf));
        EXPECT_FALSE(s->dogrula());
        EXPECT_EQ(s->mesaj(d.alan)->text(), DilGenel::inst().enFazlaAdetKarakterOlabilir(d.sinir));
        // Leaves the field valid so that the next round can fail only through its own field. The
        // class may be empty, while number and name need some text.
        d.alan->setText(d.alan == s->sinif() ? QString() : QStringLiteral("1"));
    }
    s->adSoyad()->clear();
    EXPECT_FALSE(s->dogrula());
    EXPECT_EQ(s->mesaj(s->adSoyad())->text(), DilGenel::inst().bosBirakmayiniz());
}

TEST_F(KagitEditTest, SonucsuzKagitSatirGostermez)
{
    // Built directly, so its list of results stays empty.
    auto p = std::make_shared<KagitEntity>();
    p->d = QStringLiteral("Boş");
    p->f = QStringLiteral("3");
    KagitEditEkran* e = ac({p});
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->sayfa()->satirlar().empty());
    // Without results there are no answer rows, but the counts line is still there, with its five
    // texts.
    ASSERT_TRUE(e->sayfa()->sayilar());
    EXPECT_EQ(e->sayfa()->sayilar()->metinler().size(), 5);
    EXPECT_TRUE(e->sayfa()->sayilar()->metinler()[0].endsWith(QStringLiteral("0")));
}

TEST_F(KagitEditTest, DenemeFormundaPuanGizlenir)
{
    const int64_t f = formEkle({turkce, matematik}, 5, 1);
    SinavPtr s = sinavEkle(okul, f, QStringLiteral("TYT"));
    // ac() picks up this service, so the editor opens on the practice exam instead of the
    // fixture's own.
    ks = yukle(s);
    KagitEditEkran* e = ac(std::vector<KagitPtr>{});
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->c()->isPuanGoster());
    // The total keeps its points label but leaves it empty, and the net score beside it is still
    // filled.
    EXPECT_TRUE(e->sayfa()->toplam()->puan()->text().isEmpty());
    EXPECT_FALSE(e->sayfa()->toplam()->net()->text().isEmpty());
    EXPECT_EQ(e->sayfa()->sayilar()->metinler().size(), 4) << "no points in the counts line";
    for (CevapWidget* w : e->sayfa()->satirlar())
        EXPECT_FALSE(w->bayraklar().isPuanGoster);
}

TEST_F(KagitEditTest, SonuclarTablosuDersSutunu)
{
    KagitPtr p = sayfa("12", "A");
    p->sonuclar[0].g = 3;
    p->sonuclar[0].l = 2.666;
    // Names only one of the two courses, so the second row shows what happens to an unknown
    // course: an empty cell.
    const std::map<int64_t, QString> adlar{{turkce, QStringLiteral("Türkçe")}};
    // With 2 the table has a course column and seven columns in all; with 1 it has six.
    for (int64_t mod : {2, 1}) {
        SCOPED_TRACE(mod);
        OptikFormEntity form;
        form.f = mod;
        // The widget is tested on its own, without an editor; the table belongs to it and lasts
        // only for this round.
        KagitSonuclarWidget w(form, *p, adlar);
        QTableWidget* t = w.tablo();
        ASSERT_EQ(t->rowCount(), 2);
        EXPECT_EQ(t->columnCount(), mod == 2 ? 7 : 6);
        if (mod == 2) {
            EXPECT_EQ(t->horizontalHeaderItem(1)->text(), Dil::inst().ders());
            EXPECT_EQ(t->item(0, 1)->text(), QStringLiteral("Türkçe"));
            EXPECT_EQ(t->item(1, 1)->text(), QString()) << "a course missing from the map";
        }
        // The course column pushes the later ones one place right: the 3 is in column 2 or 1, and
        // 2.666, rounded to 2.67, in column 5 or 4.
        const int off = mod == 2 ? 1 : 0;
        EXPECT_EQ(t->item(0, 0)->text(), QStringLiteral("1"));
        EXPECT_EQ(t->item(0, 1 + off)->text(), QStringLiteral("3"));
        EXPECT_EQ(t->item(0, 4 + off)->text(), QStringLiteral("2.67"));
    }
}

TEST_F(KagitEditTest, ResimModuFotografsizOnizlemeCizer)
{
    KagitEditEkran* e = ac({sayfa("12", "A")}, true, false);
    ASSERT_TRUE(e);
    KagitResimWidget* r = e->sayfa()->resim();
    ASSERT_TRUE(r);
    // Loading also finishes when the paper has no photo; the page then shows a text where the
    // picture would be.
    ASSERT_TRUE(kosulGerceklesene([&] { return r->isYuklendi(); }, 30000));
    EXPECT_EQ(r->resim()->text(), DilGenel::inst().itemBulunmuyor(DilGenel::inst().resim()));
    EXPECT_FALSE(r->resim()->isHidden());
    EXPECT_FALSE(r->gorunum()->resimVar());
    ASSERT_TRUE(r->onizleme());
    r->onizleme()->click();
    EXPECT_TRUE(kagit::Ayar().isFormOnizlemeModu()) << "the preview button writes the setting";
    // isYuklendi alone is not enough, because it was already true for the page without a picture.
    // Only both together mean that the sheet has been drawn.
    ASSERT_TRUE(kosulGerceklesene([&] { return r->isYuklendi() && r->gorunum()->resimVar(); }, 30000));
    EXPECT_TRUE(r->resim()->isHidden());
    r->fotograf()->click();
    EXPECT_FALSE(kagit::Ayar().isFormOnizlemeModu());
    ASSERT_TRUE(kosulGerceklesene([&] { return r->isYuklendi(); }, 30000));
    EXPECT_FALSE(r->gorunum()->resimVar());
    // A second switch to the preview shows that the sheet is drawn again after the photo view had
    // removed it.
    r->onizleme()->click();
    ASSERT_TRUE(kosulGerceklesene([&] { return r->isYuklendi() && r->gorunum()->resimVar(); }, 30000));
    // Back to content mode through the header, which is not the report settings' title row.
    EXPECT_FALSE(qobject_cast<::BaslikWidget*>(static_cast<QWidget*>(e->sayfa()->baslik())));
    e->sayfa()->baslik()->icerik()->click();
    EXPECT_TRUE(e->c()->isIcerikEkrani());
    EXPECT_TRUE(e->sayfa()->numara());
}

// The editor in a real window on a four-course exam, opened through its route: a paper typed by
// hand and saved is found in the database with its scores. With MORVENA_EKRAN_GORUNTUSU naming a
// folder, the content page and the drawn sheet are captured there.
// A paper saved onto a full disk: the editor says the disk is full, keeps what was typed and saves
// it once there is room; the database holds nothing half-written.
TEST_F(KagitEditTest, APaperSavedOntoAFullDiskSaysSoAndKeepsTheTypedPaper)
{
    // 8 << 20 is 8,388,608: small enough to fill quickly, with room for a copy of the database.
    KucukDisk disk(8 << 20);
    KUCUK_DISK_YOKSA_ATLA(disk);
    const QString yol = Veritabani::getSqlliteVeritabaniYol();
    // Closed before the copy so that the file is complete by itself, with nothing left in an open
    // connection.
    Veritabani::inst().kapat();
    ASSERT_TRUE(QFile::copy(yol, disk.yol() + QLatin1Char('/') + QLatin1String(Veritabani::dosyaAdi)));
    // The folder has to be set before init(), which opens the database there. The copy holds the
    // same rows, so the ids in ks, loaded from the first database, still fit.
    Veritabani::setVeritabaniKlasoru(disk.yol());
    Veritabani::inst().init();
    {
        KagitEditEkran* e = ac(std::vector<KagitPtr>{});
        ASSERT_TRUE(e);
        KagitEditController* c = e->c();
        const SatirSayilari once = sayilar();
        // Filled only after the editor has loaded and the rows are counted, so the save is the
        // step that runs out of room.
        disk.doldur();
        doldur(c, QStringLiteral("12"), QStringLiteral("Mehmet"));
        kaydetVeBekle(c);
        EXPECT_EQ(sayilar(), once);
        // One notification joins two sentences with a space: the paper was not added, and the disk
        // needs 1 MB.
        EXPECT_TRUE(bildirimVar(EkranTestOrtami::Tur::uyari, DilGenel::inst().itemEklenemedi(Dil::inst().kagit()) +
                                                                 QLatin1Char(' ') +
                                                                 DilGenel::inst().diskteYerYokAdetMbGerekiyor(1)));
        EXPECT_EQ(c->numara(), QStringLiteral("12"));
        EXPECT_EQ(c->adSoyad(), QStringLiteral("Mehmet"));
        disk.bosalt();
        // The same editor saves again without retyping, which works only if the failed save left
        // both the paper and the editor usable.
        kaydetVeBekle(c);
        EXPECT_EQ(sayilar().kagit, once.kagit + 1);
        EXPECT_TRUE(bildirimVar(EkranTestOrtami::Tur::olumlu, DilGenel::inst().itemEklendi(Dil::inst().kagit())));
        ekran.nav.pop();
    }
    // The editor was popped in the block above, so nothing on screen uses the database when it
    // closes.
    Veritabani::inst().kapat();
    // SQLite keeps its rollback journal beside the database during a transaction; a file left
    // after closing would mean one that never finished.
    EXPECT_FALSE(QFileInfo::exists(disk.yol() + QLatin1Char('/') + QLatin1String(Veritabani::dosyaAdi) + "-journal"));
    // yol is the path of the file, so its folder is taken. The base fixture's clean-up then finds
    // the first folder again, not the small disk.
    Veritabani::setVeritabaniKlasoru(QFileInfo(yol).absolutePath());
}

// Tests that need a window: an exam of four courses with five questions each, and the navigator
// inside kok at 900 x 800, so that keys, clicks and painting behave as on a desktop.
class KagitEditPencereTest : public KagitEditTest {
protected:
    void SetUp() override
    {
        KagitEditTest::SetUp();
        fen = dersEkle(QStringLiteral("Fen"));
        sosyal = dersEkle(QStringLiteral("Sosyal"));
        dersler = {turkce, matematik, fen, sosyal};
        OptikFormEntity f;
        f.c = QStringLiteral("Dört ders");
        f.d = 4;
        f.e = 1;
        f.f = 2;
        f.alanlar.push_back(OptikFormAlanEntity::olustur(1, 4, QStringLiteral("0123456789"), QStringLiteral("Numara"), 2, 0, 0, 1));
        f.alanlar.push_back(OptikFormAlanEntity::olustur(1, 1, QStringLiteral("AB"), QStringLiteral("Kitapçık"), 4, 0, 13, 2));
        for (size_t i = 0; i < dersler.size(); ++i) {
            // For the four courses 6 + 7 * i gives 6, 13, 20 and 27, which keeps the fields apart
            // on the sheet, and 1 + 5 * i gives 1, 6, 11 and 16, a step of the five questions each
            // course has.
            OptikFormAlanEntity a = OptikFormAlanEntity::olustur(1, 5, QStringLiteral("ABCDE"), QStringLiteral("Ders"), 5,
                                                                 int64_t(6 + 7 * i), 0, 2);
            a.d = dersler[i];
            a.n = int64_t(1 + 5 * i);
            f.alanlar.push_back(a);
        }
        // Storing the form gives it the id that the exam on the next line refers to.
        ASSERT_TRUE(Veritabani::inst().optikForm().ekle(f));
        dortDers = sinavEkle(okul, f.a, QStringLiteral("Dört ders"));
        anahtarGir(dortDers, dersler, 0);
        // Loaded after the key is entered, so that the service can score papers of this exam. In
        // the tests A then counts as right and B as wrong.
        ks = yukle(dortDers);
        EXPECT_TRUE(pencereyeAl(ekran, kok, QSize(900, 800)));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the screens leave the window before the base fixture takes down
        // what they use.
        penceredenCik(ekran);
        KagitEditTest::TearDown();
    }
    void goruntu(const QString& ad)
    {
        // Does nothing unless the variable is set. The folder must already exist, since saving
        // does not create it and a failed save fails the test.
        const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_GORUNTUSU");
        if (!klasor.isEmpty()) {
            EXPECT_TRUE(kok.grab().save(klasor + QStringLiteral("/") + ad + QStringLiteral(".png")));
        }
    }
    // Clicks option `harf` of the row at `satir`, then waits for the rebuilt rows.
    void isaretle(KagitEditEkran* e, size_t satir, const QString& harf)
    {
        // Read anew on each call, because a mark rebuilds the rows and older pointers would no
        // longer be valid.
        const std::vector<CevapWidget*> l = e->sayfa()->satirlar();
        // An ASSERT in a helper returns only from the helper; the test itself goes on to its next
        // check.
        ASSERT_LT(satir, l.size());
        QAbstractButton* d = nullptr;
        for (QAbstractButton* b : l[satir]->findChildren<QAbstractButton*>())
            if (b->text() == harf)
                d = b;
        ASSERT_TRUE(d);
        QTest::mouseClick(d, Qt::LeftButton);
        // The rebuild comes through the event queue, so it is emptied before the next call looks
        // for its row.
        kuyrukBosalana();
    }

    int64_t fen = 0, sosyal = 0;
    // The courses in the order of their fields on the form; tests walk through them by index.
    std::vector<int64_t> dersler;
    SinavPtr dortDers;
    // Root widget that holds the navigator during a test. TearDown takes the screens out of it
    // before this member is destroyed.
    UygulamaKoku kok;
};

TEST_F(KagitEditPencereTest, TypedPaperOnAFourCourseExam)
{
    KagitEditEkran* e = ac(std::vector<KagitPtr>{});
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->isVisible());
    KagitEditController* c = e->c();
    ASSERT_EQ(c->kagit()->sonuclar.size(), 4u);
    // Real key events make the field emit textEdited by itself, so no signal is sent by hand here.
    QTest::keyClicks(e->sayfa()->numara(), QStringLiteral("12"));
    QTest::keyClicks(e->sayfa()->adSoyad(), QStringLiteral("Mehmet"));
    // Course by course: three correct marks, one wrong, one left blank.
    for (size_t d = 0; d < dersler.size(); ++d) {
        SCOPED_TRACE(d);
        QComboBox* ders = e->sayfa()->ders();
        ASSERT_TRUE(ders);
        const int i = ders->findData(QVariant::fromValue<qint64>(dersler[d]));
        ASSERT_GE(i, 0);
        ders->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so it is sent by hand.
        emit ders->activated(i);
        // Waits for the controller and the page together: the result must belong to the new course
        // and its five rows must be on screen, or the marks would land on the previous course.
        ASSERT_TRUE(kosulGerceklesene([&] { return c->sonuc().e == dersler[d] && e->sayfa()->satirlar().size() == 5; }, 30000));
        for (size_t q = 0; q < 3; ++q)
            isaretle(e, q, QStringLiteral("A"));
        isaretle(e, 3, QStringLiteral("B"));
        // Questions 1 to 3 are right, question 4 is wrong and question 5 was never touched: 3, 1
        // and 1. Checked per course, so a mark that went to another course shows at once.
        EXPECT_EQ(c->sonuc().g, 3);
        EXPECT_EQ(c->sonuc().h, 1);
        EXPECT_EQ(c->sonuc().k, 1);
    }
    goruntu(QStringLiteral("kagit_edit_icerik"));
    // Every control of the page has a name in words.
    EXPECT_EQ(isimsizler(e), QStringList{});
    QTest::mouseClick(e->kaydetDugme(), Qt::LeftButton);
    // The click starts the save without waiting for it, so the row count is polled.
    ASSERT_TRUE(kosulGerceklesene([&] { return sayilar().kagit == 1; }, 30000));
    const std::vector<KagitEntity> kayitlar = Veritabani::inst().kagit().listeleFromSinav(dortDers->a);
    ASSERT_EQ(kayitlar.size(), 1u);
    const KagitEntity& k = kayitlar.front();
    EXPECT_EQ(k.f, QStringLiteral("12"));
    EXPECT_EQ(k.d, QStringLiteral("Mehmet"));
    ASSERT_EQ(k.sonuclar.size(), 4u);
    for (const SonucEntity& s : k.sonuclar) {
        SCOPED_TRACE(s.e);
        // make_tuple needs the int64_t casts so that its element types match the members tied on
        // the left.
        EXPECT_EQ(std::tie(s.g, s.h, s.k), std::make_tuple(int64_t(3), int64_t(1), int64_t(1)));
        EXPECT_DOUBLE_EQ(s.m, 15.0);
    }

    // The saved paper again, on its drawn sheet.
    KagitPtr kayitli = std::make_shared<KagitEntity>(k);
    // The paper came straight from the table; the service turns its stored answers into lists
    // before the editor gets it.
    ks->sonucCevaplariListeyeDonustur(*kayitli);
    ekran.nav.pop();
    // Lets the first editor be fully removed before the second opens; e and c must not be used
    // from here on.
    kuyrukBosalana();
    KagitEditEkran* e2 = ac({kayitli}, true, false);
    ASSERT_TRUE(e2);
    KagitResimWidget* r = e2->sayfa()->resim();
    ASSERT_TRUE(r);
    r->onizleme()->click();
    ASSERT_TRUE(kosulGerceklesene([&] { return r->isYuklendi() && r->gorunum()->resimVar(); }, 10000));
    kuyrukBosalana();
    goruntu(QStringLiteral("kagit_edit_resim"));
    EXPECT_EQ(isimsizler(e2), QStringList{});
}

// A paper's photo in the image mode of the editor, in a window: a 7,000 x 7,000 photo is shown, a
// 176-byte JPEG that claims 5,000 x 5,000 is an even grey box, on the photo as it was read and
// with its marks painted; no picture is decoded or painted larger than the box it is shown in.
TEST_F(KagitEditPencereTest, BuyukFotografKutusununBoyundaCozulur)
{
    QTemporaryDir klasor;
    const QString buyukYol = klasor.filePath(QStringLiteral("buyuk.jpg"));
    {
        // White with a black left half.
        QImage buyuk(7000, 7000, QImage::Format_Grayscale8);
        // One byte a pixel keeps the picture at 49 million bytes; four bytes a pixel would make it
        // 196 million.
        buyuk.fill(255);
        QPainter p(&buyuk);
        p.fillRect(0, 0, 3500, 7000, Qt::black);
        // The painter has to let go of the image before it is saved. The block also frees the
        // large image before any editor is opened.
        p.end();
        ASSERT_TRUE(buyuk.save(buyukYol, "JPEG", 80));
    }
    const QString sahteYol = klasor.filePath(QStringLiteral("sahte.jpg"));
    {
        // Leaving the block closes the file, so its 176 bytes are on disk before it is copied for
        // a paper.
        QFile f(sahteYol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(basliktanJpeg(5000, 5000)), 176);
    }
    const int64_t formId = ks->cevapServis->optikForm.a;
    struct Durum {
        const char* ad;
        QString yol;
        int64_t form;    // 0: the photo as it was read, without marks
        bool desenli;    // the photo's black and white halves show
    };
    const Durum durumlar[] = {
        {"7,000 x 7,000 photo", buyukYol, 0, true},
        {"7,000 x 7,000 photo, painted", buyukYol, formId, true},
        {"176-byte header", sahteYol, 0, false},
        {"176-byte header, painted", sahteYol, formId, false},
    };
    // Raised before each use, so the papers are numbered 21 to 24 and no two rounds share a paper
    // or a photo.
    int numara = 20;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A stored paper with its photo where the program keeps it.
        KagitPtr k = kayitli(QString::number(++numara), QStringLiteral("A"));
        ASSERT_TRUE(k);
        // The place of the photo is worked out from the stored paper, so the paper is saved first
        // and the photo put there afterwards.
        const std::optional<QString> yer = KagitServis::getKagitKaliciOrijinalResimYol(*k);
        ASSERT_TRUE(yer);
        // QFile::copy does not overwrite, so a file already there is removed. There may be none,
        // which is why the result is not checked.
        QFile::remove(*yer);
        ASSERT_TRUE(QFile::copy(d.yol, *yer));
        ks->sonucCevaplariListeyeDonustur(*k);
        // Set on the object after it was stored, so it affects only the paper handed to the
        // editor, not the saved row.
        k->k = d.form;
        KagitEditEkran* e = ac({k}, true, false);
        ASSERT_TRUE(e);
        // The page on screen, its picture loaded.
        KagitResimWidget* r = nullptr;
        // The widget is looked up on each poll, since the page may not exist yet or may be
        // replaced while loading; r ends up as the one that met the condition.
        ASSERT_TRUE(kosulGerceklesene([&] {
            r = e->sayfa() ? e->sayfa()->resim() : nullptr;
            return r && r->isVisible() && r->isYuklendi();
        }, 20000));
        ASSERT_TRUE(r->gorunum()->resimVar());
        EXPECT_TRUE(r->gorunum()->isVisible());
        EXPECT_TRUE(r->resim()->isHidden());
        const QSize kutu = r->gorunum()->kutu();
        const QSize boy = r->gorunum()->resimBoyu();
        EXPECT_LE(boy.width(), kutu.width());
        EXPECT_LE(boy.height(), kutu.height());
        EXPECT_GT(boy.width(), kutu.width() / 2) << "fitted to the box, not shrunk past it";
        // What is on screen where the picture is drawn: black and white halves, or grey.
        const QImage ekranda = r->gorunum()->grab().toImage();
        // Works out where the picture lies in the grabbed image: scaled to fit with its shape
        // kept, then centred. A square picture in a grab of 600 x 400 becomes 400 x 400 at x =
        // 100, y = 0.
        const QSize gosterilen = boy.scaled(ekranda.size(), Qt::KeepAspectRatio);
        const QRect alan(QPoint((ekranda.width() - gosterilen.width()) / 2, (ekranda.height() - gosterilen.height()) / 2),
                         gosterilen);
        int siyah = 0, beyaz = 0;
        // Looks at every fourth pixel in both directions and stays about two pixels inside the
        // edge, where the picture blends with the background.
        for (int y = alan.top() + 2; y < alan.bottom() - 2; y += 4)
            for (int x = alan.left() + 2; x < alan.right() - 2; x += 4) {
                const QColor c = ekranda.pixelColor(x, y);
                // Black means that even the brightest channel is below 40, white that even the
                // darkest is above 215. Mid grey and strongly coloured marks count as neither.
                siyah += std::max({c.red(), c.green(), c.blue()}) < 40;
                beyaz += std::min({c.red(), c.green(), c.blue()}) > 215;
            }
        if (d.desenli) {
            // Far above what stray pixels could give, so both halves of the photo must really be
            // visible.
            EXPECT_GT(siyah, 100);
            EXPECT_GT(beyaz, 100);
        } else {
            EXPECT_EQ(siyah, 0) << "a grey box";
            EXPECT_EQ(beyaz, 0) << "a grey box";
        }
        ekran.nav.pop();
        kuyrukBosalana();
    }
}

// One key to the focused control, as the keyboard sends it.
static void kagitEditTus(int tus, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    // Asked for at each key, because a key may move the focus and the next one has to go where the
    // user's would.
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(f);
    QTest::keyClick(f, Qt::Key(tus), m);
}

TEST_F(KagitEditPencereTest, APaperTypedByKeysAlone)
{
    // Students whose numbers hold 11: the one numbered 11 is listed first.
    ogrenciEkle(okul, QStringLiteral("Yüz Sekiz"), 118);
    // The number 11 is added last, after 118 and 111, so its first place in the list comes from
    // the search and not from the order of adding.
    ogrenciEkle(okul, QStringLiteral("Yüz On Bir"), 111);
    ogrenciEkle(okul, QStringLiteral("On Bir"), 11);
    ks = yukle(dortDers);
    KagitEditEkran* e = ac(std::vector<KagitPtr>{});
    ASSERT_TRUE(e);
    KagitEditController* c = e->c();
    KagitItemWidget* s = e->sayfa();
    QListWidget* l = s->oneriler();
    // The editor opens on the student's number.
    EXPECT_TRUE(kosulGerceklesene([&] { return s->numara()->hasFocus(); }, 3000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none") << " "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    // Sets the focus explicitly, so that the rest of the test still runs from the number field if
    // the check above failed.
    s->numara()->setFocus();
    ASSERT_TRUE(kosulGerceklesene([&] { return s->numara()->hasFocus(); }, 3000));
    int basilan = 0;
    // Counts the key, sends it to the focused control and lets queued work run, so that rows
    // rebuilt by one key are in place for the next.
    auto tus = [&](int t, Qt::KeyboardModifiers m = Qt::NoModifier) {
        ++basilan;
        kagitEditTus(t, m);
        QCoreApplication::processEvents();
    };
    tus(Qt::Key_1);
    tus(Qt::Key_1);
    ASSERT_TRUE(l->isVisible());
    ASSERT_EQ(l->count(), 3);
    // The row's accessible text must equal the heading of the first student found, which ties the
    // order on screen to the order of the search.
    EXPECT_EQ(l->item(0)->data(Qt::AccessibleTextRole).toString(),
              OgrenciWidget::baslikMetni(*ks->ogrenciAra(OgrenciAramaType::numara, QStringLiteral("11")).front()));
    EXPECT_EQ(ks->ogrenciAra(OgrenciAramaType::numara, QStringLiteral("11")).front()->e, 11);
    // The list is no Tab stop; Escape closes it and leaves the editor open.
    EXPECT_FALSE(l->focusPolicy() & Qt::TabFocus);
    tus(Qt::Key_Escape);
    EXPECT_TRUE(l->isHidden());
    EXPECT_EQ(ekran.nav.mevcut(), e);
    EXPECT_TRUE(s->numara()->hasFocus());
    // Typed again: Down enters the list on its first row, Down and Up move, Return takes the row.
    tus(Qt::Key_Backspace);
    // Backspace left a single 1, so this key makes 11 again and brings back the list that Escape
    // had closed.
    tus(Qt::Key_1);
    ASSERT_TRUE(l->isVisible());
    tus(Qt::Key_Down);
    EXPECT_TRUE(l->hasFocus());
    EXPECT_EQ(l->currentRow(), 0);
    tus(Qt::Key_Down);
    EXPECT_EQ(l->currentRow(), 1);
    // Back to row 0, so Return takes the student numbered 11.
    tus(Qt::Key_Up);
    tus(Qt::Key_Return);
    EXPECT_TRUE(l->isHidden());
    EXPECT_EQ(c->kagit()->d, QStringLiteral("On Bir"));
    EXPECT_EQ(c->kagit()->f, QStringLiteral("11"));
    // The list had the focus while a row was being chosen; closing it gives the focus back to the
    // field it served.
    EXPECT_TRUE(s->numara()->hasFocus());
    // With the list open, Tab leaves the field for the next one.
    tus(Qt::Key_Backspace);
    ASSERT_TRUE(l->isVisible());
    tus(Qt::Key_Tab);
    EXPECT_TRUE(l->isHidden());
    EXPECT_TRUE(s->sinif()->hasFocus());

    // The first course's five questions, one letter each from question 1.
    std::vector<CevapWidget*> satirlar = s->satirlar();
    ASSERT_EQ(satirlar.size(), 5u);
    satirlar[0]->odakla(0);
    // Starts the count again, so that only the answer keys are measured: five letters, against a
    // limit of 3 * 4 + 1 = 13.
    basilan = 0;
    const int harfler[] = {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D, Qt::Key_E};
    // Each letter marks its option and moves on to the next question, so no arrow key is needed
    // between them.
    for (int h : harfler)
        tus(h);
    EXPECT_LE(basilan, 3 * 4 + 1);
    const SonucEntity* sonuc = c->kagit()->getSonucFromDersId(c->sonuc().e);
    ASSERT_TRUE(sonuc);
    // Question q got the letter at index q, so A gives 0 on the first question and E gives 4 on
    // the fifth.
    for (size_t q = 0; q < 5; ++q)
        EXPECT_EQ(sonuc->yanitlar[q].yanitIndisleri, (std::vector<int64_t>{int64_t(q)})) << q;
    // The focus stays on the last question; on a key of one answer a question Space on another
    // option replaces the mark, Shift+Space adds, Delete clears.
    auto odak = [&] {
        // Looks through the current rows for the one with the focus and returns its index and
        // focused part, or -1 and -1 if there is none. The rows are read anew because marks
        // rebuild them.
        const std::vector<CevapWidget*> l2 = s->satirlar();
        for (size_t i = 0; i < l2.size(); ++i)
            if (const int p = l2[i]->odakParca(); p >= 0)
                return std::make_pair(int(i), p);
        return std::make_pair(-1, -1);
    };
    EXPECT_EQ(odak().first, 4);
    // Reads the answers from the paper on each call, so it never shows a state from before the
    // last key.
    auto yanit = [&](size_t q) { return c->kagit()->getSonucFromDersId(c->sonuc().e)->yanitlar[q].yanitIndisleri; };
    tus(Qt::Key_Up);
    EXPECT_EQ(odak(), std::make_pair(3, 0));
    tus(Qt::Key_Space);
    // D had left option 3 marked on this question; Space on option 0 replaces it, so only 0
    // remains.
    EXPECT_EQ(yanit(3), (std::vector<int64_t>{0}));
    EXPECT_EQ(odak(), std::make_pair(3, 0));
    tus(Qt::Key_Right);
    tus(Qt::Key_Space, Qt::ShiftModifier);
    // Right moved the focus to option 1, and with Shift the earlier mark on 0 is kept beside the
    // new one.
    EXPECT_EQ(yanit(3), (std::vector<int64_t>{0, 1}));
    tus(Qt::Key_Delete);
    EXPECT_TRUE(yanit(3).empty());
    // Clearing rebuilds the row, yet the focus must stay on the same option, or keyboard work
    // would lose its place.
    EXPECT_EQ(odak(), std::make_pair(3, 1));
    // Ctrl+S saves as Save does.
    tus(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(kosulGerceklesene([&] { return sayilar().kagit == 1; }, 5000));
}
