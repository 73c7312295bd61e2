/*
 * Drives the exam list screen, its controller and the exam pickers through a navigator against a
 * real database, and checks the rows shown, the rows stored and the notices given. A fixture fills
 * the tables and opens the list, and further fixtures add awaiting pickers and a real window.
 * Dialog answers are queued before the call that asks for them, because waiting on a coroutine
 * leaves no chance to answer in between. Where a call opens another screen, its task is kept in a
 * local variable and the test polls until that screen stands on top, closes it, then polls for the
 * effect.
 */
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/ana/ana_ekran.h"
#include "morvena/view/ana/ana_rotalari.h"
#include "morvena/view/ana/ekran_cercevesi.h"
#include "morvena/view/optik_form/optik_standart/optik_standart.h"
#include "morvena/view/rapor/sinav/sinav_rapor_controller_argument.h"
#include "morvena/view/sinav/sinav_edit_controller.h"
#include "morvena/view/sinav/sinav_liste_ekran.h"
#include "morvena/view/sinav/sinav_rotalari.h"
#include "morvena/view/sinav/sinav_sec_controller.h"
#include "morvena/view/sinav_grup/sinav_grup_liste_ekran.h"
#include "morvena/view/sinav_grup/sinav_grup_rotalari.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_db_tablo.h"

#include "../okul/okul_test_ortami.h"
#include "destek/kosul_bekle.h"

#include <QGuiApplication>
#include <QListView>
#include <QScreen>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <optional>

namespace {

// The vector is taken by value so the coroutine frame owns it while the group picker is open. The
// two raw pointers are not kept alive by the frame, so the caller must hold both until the flag
// turns true.
QCoro::Task<void> sltGruplandir(SinavListeController* c, std::vector<SinavPtr> sinavlar, bool* bitti)
{
    // The answer of the call is dropped; the flag says just that the coroutine ran to its end, not
    // that the exams were moved.
    co_await c->gruplandirmaDegistir(std::move(sinavlar));
    *bitti = true;
}

// The optional separates "still waiting for the editor" (empty) from "finished with false", which
// a plain bool could not do.
QCoro::Task<void> sltGuncelleyin(SinavPtr sinav, std::optional<bool>* sonuc)
{
    *sonuc = co_await SinavSecController::sinaviGuncelleyin(QStringLiteral("x"), sinav);
}

// A screen standing in for one the list opens; the test closes it with the result it wants.
class SahteEkran : public EkranBase {
public:
    // Gives the screen a bare controller, since tests read the argument a route was opened with
    // through controller()->argument().
    SahteEkran() { controllerAta(std::make_unique<ControllerBase>()); }
};

// The exam list over a real database: a school, a form, two coloured groups and exams in and
// out of them, with the exam editor and the paper list replaced by screens the test closes.
class SinavListeTest : public OkulTestOrtami {
protected:
    // The base fixture goes first because the database and the navigator used below come from it.
    // The routes must be registered before a test pushes one.
    void SetUp() override
    {
        OkulTestOrtami::SetUp();
        SinavRotalari::kaydet();
        SinavGrupRotalari::kaydet();
        // The open-ended exam form is looked up through a replaceable function. It is process-wide
        // state, so TearDown empties it again.
        StandartDataServis::kataloglar().acikUcluSinavFormu = [](int64_t id) { return OptikStandart::acikUcluSinavFormu(id); };
        // The hooks and the "notice already shown" flag are static and outlive a test. Without
        // this reset the outcome would depend on which test ran before.
        SinavListeController::baglantilar() = {};
        SinavListeController::acikUcluUyariGosterildi() = false;
        // One bar at a time: short bars let every notice of a step reach the record.
        BildirimKuyrugu::inst().setSureMs(1);
        // The school and the form are inserted before any exam, because sinavEkle copies values
        // from both.
        okul = okulEkle(QStringLiteral("Atatürk Lisesi"));
        OptikFormEntity f;
        f.c = QStringLiteral("Yirmi Soru");
        f.f = 1;
        ASSERT_TRUE(vt().optikForm().ekle(f));
        // Copied after the insert, so the member holds the entity as the table left it. A failed
        // ASSERT above leaves SetUp before this line.
        form = f;
    }
    // Undoes the process-wide changes of SetUp, the bar duration included, and lets the base
    // fixture finish last.
    void TearDown() override
    {
        SinavListeController::baglantilar() = {};
        StandartDataServis::kataloglar() = {};
        BildirimKuyrugu::inst().setSureMs(3000);
        OkulTestOrtami::TearDown();
    }

    // An invalid colour, the default, leaves the group without one. The returned entity carries
    // the same time as the stored row.
    SinavGrupEntity grupEkle(const QString& ad, int64_t b, QColor renk = {})
    {
        SinavGrupEntity g;
        g.c = ad;
        if (renk.isValid())
            g.setRenk(renk);
        EXPECT_TRUE(vt().sinavGrup().ekle(g));
        // The time is written by SQL after the insert, so the row ends with the chosen number
        // whatever the insert put there. The line below repeats it in the returned copy.
        vt().baglanti().sorgula("UPDATE n SET b=? WHERE a=?", {SqlDeger(b), SqlDeger(g.a)});
        g.b = b;
        return g;
    }
    // A group of 0 means ungrouped and an archive value of 0 means not archived. The group number
    // is not checked here, which lets ornekVeri store an exam of a group that does not exist.
    SinavEntity sinavEkle(const QString& ad, int64_t tarih, int64_t grup = 0, int64_t arsiv = 0)
    {
        SinavEntity s;
        s.c = ad;
        s.d = okul.a;
        s.e = form.a;
        s.f = grup;
        s.h = 20;
        s.k = arsiv;
        s.l = tarih;
        EXPECT_TRUE(vt().sinav().ekle(s));
        return s;
    }
    // Stores a paper and then forces its time by SQL, as grupEkle does, so that sorting by paper
    // time has fixed numbers to work on.
    void kagitEkle(int64_t sinav, const QString& numara, int64_t b)
    {
        KagitEntity k;
        k.c = sinav;
        k.f = numara;
        EXPECT_TRUE(vt().kagit().ekle(k));
        vt().baglanti().sorgula("UPDATE d SET b=? WHERE a=?", {SqlDeger(b), SqlDeger(k.a)});
    }
    // Ungrouped "Sınav 2" and "Sınav 10", "Kayıp" of a group that does not exist, "B1" and "B2"
    // in Beta (modified at 2000), "A1" in Alfa (1000).
    void ornekVeri()
    {
        // Beta is inserted before Alfa, so insertion order differs from both name order and time
        // order, and a list that merely kept the stored order would be noticed.
        beta = grupEkle(QStringLiteral("Beta"), 2000, QColor(0x42, 0xA5, 0xF5));
        alfa = grupEkle(QStringLiteral("Alfa"), 1000);
        // The dates run against the names: "Sınav 2" has 300 and "Sınav 10" has 100, so sorting by
        // name and sorting by date give opposite results.
        s2 = sinavEkle(QStringLiteral("Sınav 2"), 300);
        s10 = sinavEkle(QStringLiteral("Sınav 10"), 100);
        kayip = sinavEkle(QStringLiteral("Kayıp"), 200, 999);
        b1 = sinavEkle(QStringLiteral("B1"), 50, beta.a);
        b2 = sinavEkle(QStringLiteral("B2"), 400, beta.a);
        a1 = sinavEkle(QStringLiteral("A1"), 500, alfa.a);
        // Paper times are 10 for "Sınav 2", 20 for "Sınav 10", and 30 and 35 for B1. The other
        // exams have no papers, and B2 therefore counts as time 0 against B1's 30.
        kagitEkle(s2.a, QStringLiteral("1"), 10);
        kagitEkle(s10.a, QStringLiteral("1"), 20);
        kagitEkle(b1.a, QStringLiteral("1"), 30);
        kagitEkle(b1.a, QStringLiteral("2"), 35);
    }

    // Opens the list and returns once it can be examined: the screen is ready, the controller is
    // no longer busy, and the list state has settled.
    SinavListeEkran* listeAc(std::any arg = {}, const QString& rota = SinavListeController::rota)
    {
        auto* e = qobject_cast<SinavListeEkran*>(ekran->nav.push(rota, std::move(arg)));
        hazirBekle(e);
        EXPECT_TRUE(kosulGerceklesene([e] { return !e->c()->mesgul(); }, 30000));
        bekle(e->liste()->state(), 30);
        return e;
    }
    // The shown rows, top first: an exam's name, or a group's name with its exams.
    static QStringList gorunen(SinavListeController* c)
    {
        // Flattens the rows to text so a whole list can be compared at once, for example
        // "Beta[B1,B2]" for a group row. A row without an exam is taken to be a group row.
        QStringList s;
        for (const auto& satir : c->liste()) {
            if (satir->sinav) {
                s << satir->sinav->c;
                continue;
            }
            QStringList icindekiler;
            for (const auto& x : satir->grup->sinavlar)
                icindekiler << x->c;
            s << satir->grup->grup->c + QStringLiteral("[") + icindekiler.join(QLatin1Char(',')) + QStringLiteral("]");
        }
        return s;
    }
    static SinavPtr bul(SinavListeController* c, const QString& ad)
    {
        // Searches the controller's current exams rather than its rows, so an exam inside a closed
        // group is found as well. The result is the very object the list holds, so later changes
        // show through it.
        for (const SinavPtr& s : c->mevcutSinavlar)
            if (s->c == ad)
                return s;
        return nullptr;
    }
    static SinavListeController::Oge grupSatiri(SinavListeController* c, const QString& ad)
    {
        // Returns null when the group has no row, which the tests use as the sign that the row has
        // gone.
        for (const auto& satir : c->liste())
            if (satir->grup && satir->grup->grup->c == ad)
                return satir;
        return nullptr;
    }
    // Waits until a screen other than `alt` stands on top.
    EkranBase* ustEkranBekle(EkranBase* alt)
    {
        // The result of the wait is ignored on purpose: after a timeout the returned screen is
        // still `alt`, and the cast check in the calling test fails.
        kosulGerceklesene([&] { return ekran->nav.mevcut() != alt; }, 2000);
        return ekran->nav.mevcut();
    }
    bool bildirildi(const QString& mesaj)
    {
        // The record keeps notices from earlier steps. A test that expects the same text a second
        // time has to clear it first, or the old entry would satisfy the check.
        return kosulGerceklesene([&] { return kuyruk.contains(mesaj); }, 2000);
    }
    void sahteRota(const QString& rota) { ekran->nav.kaydet(rota, [] { return new SahteEkran; }); }

    OkulEntity okul;
    OptikFormEntity form;
    SinavGrupEntity alfa, beta;
    SinavEntity s2, s10, kayip, b1, b2, a1;
};

// Each case sets a sort type and a direction, lists again and compares all rows, both the order of
// the groups and the order inside them.
TEST_F(SinavListeTest, OrderOfRowsBySortTypeAndDirection)
{
    ornekVeri();
    struct Durum {
        int tur;
        int yon;
        QStringList beklenen;
    };
    // Type 0 sorts by name with numbers read as numbers, so 2 comes before 10. Type 1 sorts by
    // date and type 2 by paper time. "Kayıp" stands with the group rows, ahead of them in
    // direction 0 and behind them in direction 1, while the ungrouped exams come last in both.
    const Durum durumlar[] = {
        {0, 0, {"Kayıp", "Alfa[A1]", "Beta[B1,B2]", "Sınav 2", "Sınav 10"}},
        {0, 1, {"Beta[B2,B1]", "Alfa[A1]", "Kayıp", "Sınav 10", "Sınav 2"}},
        {1, 0, {"Kayıp", "Alfa[A1]", "Beta[B1,B2]", "Sınav 10", "Sınav 2"}},
        {1, 1, {"Beta[B2,B1]", "Alfa[A1]", "Kayıp", "Sınav 2", "Sınav 10"}},
        {2, 0, {"Kayıp", "Alfa[A1]", "Beta[B2,B1]", "Sınav 2", "Sınav 10"}},
        {2, 1, {"Beta[B1,B2]", "Alfa[A1]", "Kayıp", "Sınav 10", "Sınav 2"}},
    };
    auto* e = listeAc();
    for (const Durum& d : durumlar) {
        sinav::Ayar().setDeger(sinav::Ayar::siralamaTypeId, d.tur);
        sinav::Ayar().setDeger(sinav::Ayar::siralamaYonTypeId, d.yon);
        // Setting a value through a separate Ayar object only stores it, so the test asks for the
        // new listing itself.
        QCoro::waitFor(e->c()->sinavlariListele());
        EXPECT_EQ(gorunen(e->c()), d.beklenen) << d.tur << "/" << d.yon;
    }
    // Paper counts and the earliest paper time come with the exams.
    EXPECT_EQ(bul(e->c(), "B1")->kagitSayisi, 2);
    // B1's papers have the times 30 and 35, and the smaller one is expected in spite of the
    // field's name.
    EXPECT_EQ(bul(e->c(), "B1")->sonKagitZamani, 30);
    EXPECT_EQ(bul(e->c(), "B2")->kagitSayisi, 0);

    // Any other sort type keeps the stored order: ungrouped rows first in it, shown newest first.
    sinav::Ayar().setDeger(sinav::Ayar::siralamaTypeId, 7);
    QCoro::waitFor(e->c()->sinavlariListele());
    // The expected order is taken from the table rather than written out. Prepending reverses it,
    // and the filter leaves out "Kayıp", whose group number is 999.
    QStringList saklanan;
    for (const SinavEntity& s : vt().sinav().listele(false))
        if (s.f == 0)
            saklanan.prepend(s.c);
    // The first three rows are the two groups and "Kayıp", so the ungrouped exams start at index
    // 3.
    EXPECT_EQ(gorunen(e->c()).mid(3), saklanan);
    // Six exams give five rows: two groups, "Kayıp" and the two ungrouped ones. Exams inside a
    // group are not counted separately.
    EXPECT_EQ(e->c()->kayitSayisi(), 5);

    // Paper information off: no counts, every paper date 0.
    sinav::Ayar().setDeger(sinav::Ayar::kagitBilgileriniGosterId, 1);
    // The value 1 hides the paper information, although the setting's name speaks of showing it.
    QCoro::waitFor(e->c()->sinavlariListele());
    EXPECT_EQ(bul(e->c(), "B1")->kagitSayisi, 0);
    EXPECT_EQ(bul(e->c(), "B1")->sonKagitZamani, 0);
}

TEST_F(SinavListeTest, SearchIgnoresCaseAndDropsEmptyGroups)
{
    ornekVeri();
    auto* e = listeAc();
    // Just B1 and B2 contain a "b" in either case, so Alfa loses its single exam and its row goes
    // too.
    QCoro::waitFor(e->c()->onTextDegisti(QStringLiteral("b")));
    EXPECT_EQ(gorunen(e->c()), QStringList{"Beta[B1,B2]"});
    QCoro::waitFor(e->c()->onTextDegisti(QStringLiteral("sınav")));
    // With the default settings the order is by date, rising: "Sınav 10" with 100 comes before
    // "Sınav 2" with 300.
    EXPECT_EQ(gorunen(e->c()), (QStringList{"Sınav 10", "Sınav 2"}));
    QCoro::waitFor(e->c()->onTextDegisti(QString()));
    EXPECT_EQ(e->c()->kayitSayisi(), 5);
}

TEST_F(SinavListeTest, AGroupRowGoesWithItsLastShownExam)
{
    ornekVeri();
    auto* e = listeAc();
    SinavListeController* c = e->c();
    // Moving: A1 is in a group, so it leaves it without a question.
    ASSERT_TRUE(QCoro::waitFor(c->gruplandirmaDegistir({bul(c, "A1")})));
    EXPECT_EQ(grupSatiri(c, "Alfa"), nullptr);
    // The freed exam is put at the top of the list instead of being sorted in, so it stands before
    // "Kayıp" and Beta.
    EXPECT_EQ(gorunen(c).front(), "A1");
    EXPECT_EQ(vt().sinav().getirFromUid(a1.a)->f, 0);
    // Archiving both exams of Beta.
    ASSERT_TRUE(QCoro::waitFor(c->arsivDegistir({bul(c, "B1"), bul(c, "B2")})));
    EXPECT_EQ(grupSatiri(c, "Beta"), nullptr);
    EXPECT_EQ(vt().sinav().getirFromUid(b1.a)->k, 1);
    // Deleting the last exam of a group.
    dialog().kabulEt();
    // "Kayıp" has a group number without a group behind it, so it stands as an exam row of its
    // own. The pointer is fetched before the deletion because bul would not find it afterwards.
    SinavPtr x = bul(c, "Kayıp");
    QCoro::waitFor(c->onSil(x));
    EXPECT_FALSE(gorunen(c).contains("Kayıp"));
    EXPECT_FALSE(vt().sinav().getirFromUid(kayip.a));
    EXPECT_TRUE(bildirildi(dil().silindi()));
    EXPECT_TRUE(c->veriDegisti);
}

TEST_F(SinavListeTest, MixedSelectionAsksForAGroup)
{
    ornekVeri();
    auto* e = listeAc();
    SinavListeController* c = e->c();
    bool bitti = false;
    // The call is started without waiting for it. It stops at the group picker, which this same
    // test has to operate, so waiting here would never end.
    auto t = sltGruplandir(c, {bul(c, "Sınav 2"), bul(c, "A1")}, &bitti);
    auto* secici = qobject_cast<SinavGrupListeEkran*>(ustEkranBekle(e));
    ASSERT_TRUE(secici);
    hazirBekle(secici);
    bekle(secici->liste()->state(), 50);
    std::shared_ptr<SinavGrupEntity> hedef;
    // The target is taken from the picker's own list, because a tap needs the object shown there
    // and not the fixture's copy.
    for (const auto& g : secici->c()->liste())
        if (g->c == "Beta")
            hedef = g;
    ASSERT_TRUE(hedef);
    QCoro::waitFor(secici->c()->onItemTiklandi(hedef));
    // The flag is set after the move has been written and shown, so the checks below do not run
    // too early.
    ASSERT_TRUE(kosulGerceklesene([&] { return bitti; }, 30000));
    // The two exams are appended in the order of the selection: "Sınav 2", dated 300, lands behind
    // B2, dated 400. Alfa has no row any more, as A1 was its one exam.
    EXPECT_EQ(gorunen(c), (QStringList{"Kayıp", "Beta[B1,B2,Sınav 2,A1]", "Sınav 10"}));
    EXPECT_EQ(vt().sinav().getirFromUid(a1.a)->f, beta.a);
    EXPECT_EQ(vt().sinav().getirFromUid(s2.a)->f, beta.a);
}

TEST_F(SinavListeTest, GroupDeleteTakesOnlyItsShownExamsAfterFourConfirmations)
{
    ornekVeri();
    // Has to be stored before the list opens. It belongs to Beta but is archived, so the list does
    // not show it among the group's exams.
    const SinavEntity arsivde = sinavEkle(QStringLiteral("B eski"), 10, beta.a, 1);
    auto* e = listeAc();
    SinavListeController* c = e->c();
    // Three yes and a no: nothing goes.
    for (int i = 0; i < 3; ++i)
        dialog().kabulEt();
    dialog().reddet();
    QCoro::waitFor(c->onSilGrup(grupSatiri(c, "Beta")));
    // The refused question counts as well, which proves the deletion stops at the fourth question
    // and not earlier.
    EXPECT_EQ(dialog().istekler().size(), 4u);
    EXPECT_TRUE(vt().sinavGrup().getirFromUid(beta.a));
    for (int i = 0; i < 4; ++i)
        dialog().kabulEt();
    QCoro::waitFor(c->onSilGrup(grupSatiri(c, "Beta")));
    // Requests 0 to 3 belong to the refused round, so index 4 is the first question of the second.
    // The number in it is 2, for B1 and B2, without the archived exam.
    EXPECT_EQ(dialog().istekler()[4].mesaj.left(20), Dil::inst().grupVeAltindakiAdetSinavSilinecek(2).left(20));
    EXPECT_FALSE(vt().sinavGrup().getirFromUid(beta.a));
    EXPECT_FALSE(vt().sinav().getirFromUid(b1.a));
    EXPECT_FALSE(vt().sinav().getirFromUid(b2.a));
    // The archived exam of the group stays, now shown without a group.
    EXPECT_TRUE(vt().sinav().getirFromUid(arsivde.a));
    EXPECT_EQ(grupSatiri(c, "Beta"), nullptr);
    EXPECT_TRUE(c->veriDegisti);
}

TEST_F(SinavListeTest, ForcedTableFailuresLeaveStateAndWarn)
{
    ornekVeri();
    auto* e = listeAc();
    SinavListeController* c = e->c();
    // From here an UPDATE on this table fails, which is the write that archiving depends on.
    yazmaHatasi("m", "UPDATE");
    SinavPtr x = bul(c, "Sınav 2");
    EXPECT_FALSE(QCoro::waitFor(c->arsivDegistir({x})));
    // The object in memory must keep its old state too, or the list would show an exam as archived
    // that the table does not.
    EXPECT_EQ(x->k, 0);
    EXPECT_TRUE(gorunen(c).contains("Sınav 2"));
    EXPECT_TRUE(bildirildi(dil().islemGerceklestirilemedi()));
    EXPECT_FALSE(c->veriDegisti);
    EXPECT_FALSE(c->arsivDugmeGorunum());

    yazmaHatasi("m", "DELETE");
    // Clears the notice of the failed archiving, so the checks below see what the deletion alone
    // reported.
    kuyruk.clear();
    dialog().kabulEt();
    QCoro::waitFor(c->onSil(x));
    EXPECT_TRUE(gorunen(c).contains("Sınav 2"));
    EXPECT_TRUE(bildirildi(dil().silinemedi()));
    // Meaningful because the line above has already waited for the failure notice; a success
    // notice next to it would be a contradiction.
    EXPECT_FALSE(kuyruk.contains(dil().silindi()));

    // The group and its exams go together: a failing exam delete keeps the group too.
    kuyruk.clear();
    // The failing DELETE set up above is still in force. All four questions get a yes, so it is
    // the write that stops the deletion and not an answer.
    for (int i = 0; i < 4; ++i)
        dialog().kabulEt();
    QCoro::waitFor(c->onSilGrup(grupSatiri(c, "Beta")));
    EXPECT_TRUE(vt().sinavGrup().getirFromUid(beta.a));
    EXPECT_TRUE(vt().sinav().getirFromUid(b1.a));
    EXPECT_NE(grupSatiri(c, "Beta"), nullptr);
    EXPECT_TRUE(bildirildi(dil().silinemedi()));
}

TEST_F(SinavListeTest, ArchiveEntryAndArchiveView)
{
    ornekVeri();
    auto* e = listeAc();
    SinavListeController* c = e->c();
    EXPECT_FALSE(c->arsivDugmeGorunum());
    ASSERT_TRUE(QCoro::waitFor(c->arsivDegistir({bul(c, "Sınav 10")})));
    // The entry to the archive appears as soon as one exam has been archived, without opening the
    // list again.
    EXPECT_TRUE(c->arsivDugmeGorunum());
    EXPECT_TRUE(e->arsivKarti()->isVisibleTo(e));
    // Scrolling hides the entry and scrolling back shows it: it is hidden at 25 and visible again
    // at 19.
    c->kaydirmaDegisti(25);
    EXPECT_FALSE(c->arsivDugmeGorunum());
    c->kaydirmaDegisti(19);
    EXPECT_TRUE(c->arsivDugmeGorunum());
    // The same call enters and leaves the archive view. Inside the view the entry is hidden,
    // because the list already shows the archive.
    QCoro::waitFor(c->arsivModunuDegistir());
    EXPECT_FALSE(c->arsivDugmeGorunum());
    EXPECT_EQ(gorunen(c), QStringList{"Sınav 10"});
    EXPECT_EQ(c->ekranBasligi(), dil().arsivlenmis() + " (1)");
    // Entry 15 offers the opposite of the present state: taking out of the archive here, archiving
    // for a normal exam.
    EXPECT_EQ(c->itemDialogMetinleri(*bul(c, "Sınav 10")).at(15), dil().arsivdenCikart());
    // Back leaves the archive view, not the screen.
    QCoro::waitFor(c->geri());
    EXPECT_EQ(ekran->nav.mevcut(), e);
    EXPECT_FALSE(c->arsivModu());
    // Un-archived again, the entry stays until the list is opened anew.
    QCoro::waitFor(c->arsivModunuDegistir());
    // The call that archived the exam earlier now takes it out again, so no separate call is
    // needed for the way back.
    ASSERT_TRUE(QCoro::waitFor(c->arsivDegistir({bul(c, "Sınav 10")})));
    QCoro::waitFor(c->arsivModunuDegistir());
    EXPECT_TRUE(c->arsivDugmeGorunum());
}

TEST_F(SinavListeTest, ItemMenuEntriesFollowTheExam)
{
    ornekVeri();
    auto* e = listeAc();
    SinavListeController* c = e->c();
    // A copy that is changed in memory alone, so neither the table nor the object in the list is
    // touched.
    SinavEntity acik = b1;
    acik.e = 100;
    const QStringList normal = c->itemDialogMetinleri(*bul(c, "Sınav 2"));
    const QStringList acikUclu = c->itemDialogMetinleri(acik);
    // Stops the test on a wrong size, because the checks below read fixed positions.
    ASSERT_EQ(normal.size(), 19);
    EXPECT_EQ(normal[5], dil().raporlar());
    EXPECT_EQ(acikUclu[5], Dil::inst().acikUcluSinavAnaliz());
    // Position 5 differs because one exam is open-ended, and position 16 because B1 is in a group
    // and "Sınav 2" is not. The remaining 17 entries have to be equal.
    for (int i = 0; i < normal.size(); ++i)
        if (i != 5 && i != 16) {
            EXPECT_EQ(normal[i], acikUclu[i]) << i;
        }
    EXPECT_EQ(normal[15], dil().arsivle());
    EXPECT_EQ(normal[16], dil().klasoreAktar());
    EXPECT_EQ(acikUclu[16], dil().klasordenCikart());

    // The sheet the list shows holds those entries; the reports entry opens the report menu.
    sahteRota(QStringLiteral("SinavRaporEkran"));
    // The queued answer picks an entry by its position, so 5 is the reports entry checked above.
    // Inserting a menu entry before it would shift these numbers.
    dialog().kabulEt({}, {5});
    QCoro::waitFor(c->itemDialog(bul(c, "Sınav 2")));
    EXPECT_EQ(dialog().istekler().back().secenekler, normal);
    EXPECT_EQ(dialog().istekler().back().baslik, "Sınav 2");
    auto* rapor = dynamic_cast<SahteEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(rapor);
    // The pointer form of any_cast gives null for another type instead of throwing. The result
    // points into the screen's controller, so it must be used before the screen is closed.
    const auto* arg = std::any_cast<SinavRaporControllerArgument>(&rapor->controller()->argument());
    ASSERT_TRUE(arg);
    EXPECT_EQ(arg->sinav->a, s2.a);
    ekran->nav.pop();

    // Hooks that nobody set warn and say where.
    kuyruk.clear();
    // Entry 12 relies on a hook, and SetUp has emptied the hooks, so the controller has nothing to
    // call.
    dialog().kabulEt({}, {12});
    QCoro::waitFor(c->itemDialog(bul(c, "Sınav 2")));
    EXPECT_TRUE(bildirildi(dil().islemGerceklestirilemedi()));
    EXPECT_EQ(ekran->nav.mevcut(), e);
}

TEST_F(SinavListeTest, PaperCountIsReadAgainAfterThePaperList)
{
    ornekVeri();
    sahteRota(QStringLiteral("KagitListeEkran"));
    auto* e = listeAc();
    SinavListeController* c = e->c();
    SinavPtr x = bul(c, "B1");
    ASSERT_EQ(x->kagitSayisi, 2);
    dialog().kabulEt({}, {4});
    auto t = c->itemDialog(x);
    EkranBase* kagitlar = ustEkranBekle(e);
    ASSERT_TRUE(dynamic_cast<SahteEkran*>(kagitlar));
    for (const KagitEntity& k : vt().kagit().listeleFromSinav(b1.a))
        ASSERT_TRUE(vt().kagit().sil(k));
    ekran->nav.pop();
    // The same exam object is watched throughout, so the new count has to be written into it and
    // not into a replacement.
    EXPECT_TRUE(kosulGerceklesene([&] { return x->kagitSayisi == 0; }, 30000));
}

TEST_F(SinavListeTest, EditorResultsAndTheOpenEndedNotice)
{
    ornekVeri();
    sahteRota(SinavEditController::rota);
    auto* e = listeAc();
    SinavListeController* c = e->c();
    const QString uyari = Dil::inst().acikUcluSinavAciklama();
    // The first round closes the editor without a result and the second with one. Both ask for an
    // open-ended exam, which is what the notice count at the end needs.
    for (int tur = 0; tur < 2; ++tur) {
        dialog().kabulEt();
        auto t = c->onEkleEkrani(true);
        ASSERT_TRUE(dynamic_cast<SahteEkran*>(ustEkranBekle(e)));
        const auto* arg = std::any_cast<SinavEditControllerArgument>(&ekran->nav.mevcut()->controller()->argument());
        ASSERT_TRUE(arg);
        EXPECT_TRUE(arg->isAcikUcluSinav);
        if (tur == 0) {
            // Closed without a result: the whole list is read again.
            sinavEkle(QStringLiteral("Yeni Kayıt"), 1);
            // The new exam is in the table by now, and nothing has told the list about it, so it
            // can appear through a fresh reading alone.
            ekran->nav.pop();
            EXPECT_TRUE(kosulGerceklesene([&] { return gorunen(c).contains("Yeni Kayıt"); }, 30000));
        } else {
            // With a result: its exams come in at once, ungrouped on top, grouped at their group's end.
            SinavEditSonuc sonuc;
            SinavEntity yeni;
            // These exams are never stored. If they show up, they came from the editor's result
            // and not from the database.
            yeni.a = 424242;
            yeni.c = QStringLiteral("Eklenen");
            SinavEntity grupta = yeni;
            grupta.a = 434343;
            grupta.c = QStringLiteral("Gruba Eklenen");
            grupta.f = alfa.a;
            sonuc.eklenenSinavlar = {yeni, grupta};
            ekran->nav.pop(sonuc);
            // value(0) yields an empty text for an empty list, where an index would be out of
            // range while the list is still changing.
            EXPECT_TRUE(kosulGerceklesene([&] { return gorunen(c).value(0) == "Eklenen"; }, 30000));
            EXPECT_TRUE(gorunen(c).contains("Alfa[A1,Gruba Eklenen]"));
            EXPECT_TRUE(bul(c, "Eklenen"));
        }
    }
    // The notice came before the first open-ended exam of the run only.
    int gosterilen = 0;
    for (const DialogIstek& i : dialog().istekler())
        gosterilen += i.mesaj.startsWith(uyari) ? 1 : 0;
    // Two open-ended exams were started and one notice is expected. This needs the static flag
    // that SetUp clears.
    EXPECT_EQ(gosterilen, 1);
}

TEST_F(SinavListeTest, TurkishOnlyEntries)
{
    ornekVeri();
    auto* e = listeAc();
    SinavListeController* c = e->c();
    // The refusal closes the menu straight away, and its entries are read from the recorded
    // request. The controller is captured by reference, so after `c` is reassigned below the
    // lambda works on the new list.
    auto paylasimMenusu = [&] {
        dialog().reddet();
        QCoro::waitFor(c->itemDialogSonuclariPaylas(bul(c, "Sınav 2")));
        return dialog().istekler().back().secenekler;
    };
    EXPECT_TRUE(paylasimMenusu().contains("Toplu Sms Gönder"));
    const auto menuMetinleri = [](SinavListeEkran* ekran) {
        QStringList s;
        auto* menu = ekran->findChild<QToolButton*>(QStringLiteral("menu"))->menu();
        for (QAction* a : menu->actions())
            s << a->text();
        return s;
    };
    EXPECT_TRUE(menuMetinleri(e).contains("Puanları E-Okula Aktar"));
    // The score upload is a phone feature: the desktop warns and stays on the list.
    for (QAction* a : e->findChild<QToolButton*>(QStringLiteral("menu"))->menu()->actions())
        if (a->text() == QStringLiteral("Puanları E-Okula Aktar"))
            a->trigger();
    EXPECT_TRUE(bildirildi(DilGenel::inst().buIslemiMobildeYapabilirsiniz()));
    EXPECT_EQ(ekran->nav.mevcut(), e);
    // The list is closed and opened again later, so the checks in the other language run on a
    // screen built after the change.
    ekran->nav.pop();

    // The stored language is replaced before the translations are loaded, so setting and texts
    // agree when the list opens again.
    GenelHiveServis::_dilAyar().clear();
    GenelHiveServis::_dilAyar().add(DilAyar(QStringLiteral("en")));
    QCoro::waitFor(GenelAyar::inst().dilCevirileriniYukle(DilAyar(QStringLiteral("en")), false));
    e = listeAc();
    // The earlier controller belonged to the closed screen, so the pointer has to be fetched anew.
    c = e->c();
    EXPECT_FALSE(paylasimMenusu().contains("Toplu Sms Gönder"));
    EXPECT_FALSE(menuMetinleri(e).contains("Puanları E-Okula Aktar"));
    EXPECT_EQ(menuMetinleri(e).size(), 5);
}

TEST_F(SinavListeTest, SettingsDefaultsAndWhatListsAnew)
{
    const sinav::Ayar a;
    const int beklenen[] = {0, 1, 0, 1, 0, 0, 0, 0};
    // Setting numbers start at 1 and the array at 0, hence the minus one.
    for (int id = 1; id <= 8; ++id)
        EXPECT_EQ(a.deger(id), beklenen[id - 1]) << id;

    ornekVeri();
    auto* e = listeAc();
    SinavListeController* c = e->c();
    struct Durum {
        int64_t id;
        int deger;
        bool yenidenListele;
    };
    // Each value is the opposite of the default checked above, so every step is a real change.
    // Setting 4 goes to 0 here so that it can be switched back to 1 further down.
    const Durum durumlar[] = {{1, 1, false}, {2, 0, true}, {3, 1, true}, {8, 1, false},
                              {4, 0, false}, {5, 1, false}, {6, 1, true}, {7, 1, true}};
    for (const Durum& d : durumlar) {
        // Rows are compared by identity and not by content: a new listing builds new row objects
        // even when the order stays the same.
        const auto onceki = c->liste().front();
        c->ayarDegistir(d.id, d.deger);
        bekle(e->liste()->state(), 20);
        EXPECT_EQ(sinav::Ayar().deger(d.id), d.deger);
        EXPECT_EQ(c->liste().front() != onceki, d.yenidenListele) << d.id;
    }
    EXPECT_EQ(c->ekranBasligi(), Dil::inst().sinavlar());
    // Choosing "open and close" tells that a long press opens the menu.
    const size_t istek = dialog().istekler().size();
    c->ayarDegistir(4, 1);
    // Exactly one dialog more, so the hint is given once for the change.
    ASSERT_EQ(dialog().istekler().size(), istek + 1);
    EXPECT_EQ(dialog().istekler().back().mesaj, dil().uzunBasarakMenuyuAcabilirsiniz());
    // A tap opens and closes a group row; a long press opens its menu.
    auto g = grupSatiri(c, "Beta");
    QCoro::waitFor(c->onItemTiklandiGrup(g));
    EXPECT_TRUE(g->grup->isGenisletildi);
    dialog().reddet();
    // The menu opens while the row stays open, so a long press does not also act as a tap.
    QCoro::waitFor(c->onItemTiklandiGrup(g, true));
    EXPECT_EQ(dialog().istekler().back().baslik, "Beta");
    EXPECT_TRUE(g->grup->isGenisletildi);
}

// --- pickers ---

class SinavSecTest : public SinavListeTest {
protected:
    // Holds the outcome of a waiting picker. The separate flag is needed because an empty result
    // is a valid outcome too, namely a picker closed without a choice. It must outlive the task
    // that writes to it, so the tests declare it before the task.
    template <class T>
    struct Bekleyen {
        bool bitti = false;
        T sonuc{};
    };
    // Waits for the picker and then for its list, and gives null if no exam list is on top, so the
    // caller can stop with an ASSERT. Its working screen type is returned as the plain list
    // screen.
    SinavListeEkran* seciciBekle()
    {
        kosulGerceklesene([&] { return qobject_cast<SinavSecimEkran*>(ekran->nav.mevcut()) != nullptr; }, 2000);
        auto* e = qobject_cast<SinavListeEkran*>(ekran->nav.mevcut());
        if (!e)
            return nullptr;
        hazirBekle(e);
        kosulGerceklesene([e] { return !e->c()->mesgul(); }, 3000);
        bekle(e->liste()->state(), 30);
        return e;
    }
    // The result is stored before the flag is raised, so a test that sees the flag can read it. An
    // empty outer optional means the picker was closed; a missing minimum leaves the limit to the
    // controller.
    static QCoro::Task<void> coklu(Bekleyen<std::optional<std::vector<SinavPtr>>>* b, std::optional<int> min,
                                   std::shared_ptr<OgrenciEntity> ogrenci)
    {
        b->sonuc = co_await SinavSecController::sinavlarSec(min, ogrenci);
        b->bitti = true;
    }
    static QCoro::Task<void> tekli(Bekleyen<SinavPtr>* b)
    {
        b->sonuc = co_await SinavSecController::sinavSec();
        b->bitti = true;
    }
};

TEST_F(SinavSecTest, SinglePickByTapAndLongPress)
{
    ornekVeri();
    // With a single pick a long press chooses just as a tap does, since there is no selection mode
    // it could start.
    for (bool uzun : {false, true}) {
        Bekleyen<SinavPtr> b;
        auto t = tekli(&b);
        auto* e = seciciBekle();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->c()->ekranBasligi(), "Sınav Seç");
        EXPECT_FALSE(e->c()->secimModu());
        SinavPtr x = bul(e->c(), "B2");
        QCoro::waitFor(uzun ? e->c()->onItemUzunTiklandi(x) : e->c()->onItemTiklandi(x));
        ASSERT_TRUE(kosulGerceklesene([&] { return b.bitti; }, 30000));
        ASSERT_TRUE(b.sonuc);
        EXPECT_EQ(b.sonuc->a, b2.a);
    }
    // Closed: none.
    Bekleyen<SinavPtr> b;
    auto t = tekli(&b);
    auto* e = seciciBekle();
    ASSERT_TRUE(e);
    // Going back ends the waiting call with a null exam instead of leaving it suspended.
    QCoro::waitFor(e->c()->geri());
    ASSERT_TRUE(kosulGerceklesene([&] { return b.bitti; }, 30000));
    EXPECT_FALSE(b.sonuc);
}

TEST_F(SinavSecTest, MultiPickMinimumAndSortedResult)
{
    ornekVeri();
    struct Durum {
        std::optional<int> min;
        int secilen;
        bool kabul;
    };
    // A missing minimum counts as 2: one chosen exam is refused and two are accepted. With a
    // minimum of 1, none is refused and one is enough.
    const Durum durumlar[] = {{1, 0, false}, {1, 1, true}, {std::nullopt, 1, false}, {std::nullopt, 2, true}};
    for (const Durum& d : durumlar) {
        Bekleyen<std::optional<std::vector<SinavPtr>>> b;
        auto t = coklu(&b, d.min, nullptr);
        auto* e = seciciBekle();
        ASSERT_TRUE(e);
        SinavListeController* c = e->c();
        EXPECT_EQ(c->cokluSecimMin(), d.min.value_or(2));
        const QStringList sira{"A1", "Sınav 2"};
        // The taps run backwards through the expected order: for two exams "Sınav 2" is tapped
        // before A1, yet the result must start with A1.
        for (int i = d.secilen - 1; i >= 0; --i)
            QCoro::waitFor(c->onItemTiklandi(bul(c, sira[i])));
        kuyruk.clear();
        QCoro::waitFor(c->onTopluSecimTamam());
        if (!d.kabul) {
            EXPECT_TRUE(bildirildi(dil().enAzAdetItemSecmelisiniz(d.min.value_or(2), Dil::inst().sinav())));
            // Too few exams do not end the picker. It stays open for more taps, and only going
            // back finishes the call, with no result.
            EXPECT_EQ(ekran->nav.mevcut(), e);
            QCoro::waitFor(c->geri());
            ASSERT_TRUE(kosulGerceklesene([&] { return b.bitti; }, 30000));
            EXPECT_FALSE(b.sonuc);
            continue;
        }
        ASSERT_TRUE(kosulGerceklesene([&] { return b.bitti; }, 30000));
        ASSERT_TRUE(b.sonuc);
        QStringList adlar;
        for (const SinavPtr& s : *b.sonuc)
            adlar << s->c;
        // In the order of the sorted current exams (group rows' exams before the ungrouped ones), not of the taps.
        EXPECT_EQ(adlar, sira.mid(0, d.secilen));
    }
}

TEST_F(SinavSecTest, AStudentsExamsOnlyAndEachOnce)
{
    ornekVeri();
    // The papers name students by number, so the student with number 1 matches papers stored under
    // "1". Number 77 has none.
    auto ogrenci = std::make_shared<OgrenciEntity>(ogrenciEkle(okul.a, 1, QStringLiteral("Bir")));
    auto yok = std::make_shared<OgrenciEntity>(ogrenciEkle(okul.a, 77, QStringLiteral("Yok")));
    // Number 1 has papers in Sınav 2, Sınav 10 and B1; a second paper in B1 too.
    kagitEkle(b1.a, QStringLiteral("1"), 40);
    {
        Bekleyen<std::optional<std::vector<SinavPtr>>> b;
        auto t = coklu(&b, 1, ogrenci);
        auto* e = seciciBekle();
        ASSERT_TRUE(e);
        SinavListeController* c = e->c();
        EXPECT_TRUE(c->kisitliListe());
        // Four papers carry number 1, two of them for B1, so three different exams are offered.
        EXPECT_EQ(c->mevcutSinavlar.size(), 3u);
        EXPECT_FALSE(e->ekleDugmesi()->isVisibleTo(e));
        // Settings changes and the search stay within the offered exams.
        c->ayarDegistir(sinav::Ayar::siralamaTypeId, 0);
        bekle(e->liste()->state(), 400);
        EXPECT_EQ(c->mevcutSinavlar.size(), 3u);
        QCoro::waitFor(c->onTextDegisti(QString()));
        EXPECT_EQ(gorunen(c), (QStringList{"Beta[B1]", "Sınav 2", "Sınav 10"}));
        QCoro::waitFor(c->onItemUzunTiklandi(bul(c, "B1")));
        EXPECT_TRUE(c->secimModu());
        // The long press both started the selection mode and chose B1, so the minimum of 1 is met
        // without another tap.
        QCoro::waitFor(c->onTopluSecimTamam());
        ASSERT_TRUE(kosulGerceklesene([&] { return b.bitti; }, 30000));
        ASSERT_TRUE(b.sonuc);
        ASSERT_EQ(b.sonuc->size(), 1u);
        EXPECT_EQ(b.sonuc->front()->a, b1.a);
    }
    {
        Bekleyen<std::optional<std::vector<SinavPtr>>> b;
        // A student without papers still gets a picker, with its empty view, and the call ends
        // when that is closed.
        auto t = coklu(&b, std::nullopt, yok);
        auto* e = seciciBekle();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->c()->kayitSayisi(), 0);
        EXPECT_TRUE(e->liste()->bosGorunum()->isVisibleTo(e->liste()));
        EXPECT_FALSE(e->c()->arsivDugmeGorunum());
        QCoro::waitFor(e->c()->geri());
        ASSERT_TRUE(kosulGerceklesene([&] { return b.bitti; }, 30000));
        EXPECT_FALSE(b.sonuc);
    }
}

TEST_F(SinavSecTest, AskingToUpdateAnExamOpensTheEditor)
{
    ornekVeri();
    sahteRota(SinavEditController::rota);
    auto sinav = std::make_shared<SinavEntity>(s2);
    dialog().reddet();
    // A refusal gives false at once, and waiting is possible here because no editor opens. The
    // reason stands first in the message, followed by a blank line and the request.
    EXPECT_FALSE(QCoro::waitFor(SinavSecController::sinaviGuncelleyin(QStringLiteral("Okul silindi"), sinav)));
    EXPECT_EQ(dialog().istekler().back().mesaj, "Okul silindi\n\n" + Dil::inst().sinavinGuncellenmesiGerekiyor());
    for (bool sonuclu : {false, true}) {
        dialog().kabulEt();
        std::optional<bool> sonuc;
        auto t = sltGuncelleyin(sinav, &sonuc);
        // Read without polling: the task runs up to the opened editor before the call returns.
        auto* editor = ekran->nav.mevcut();
        ASSERT_TRUE(dynamic_cast<SahteEkran*>(editor));
        if (sonuclu)
            ekran->nav.pop(SinavEditSonuc{});
        else
            ekran->nav.pop();
        ASSERT_TRUE(kosulGerceklesene([&] { return sonuc.has_value(); }, 30000));
        EXPECT_EQ(*sonuc, sonuclu);
    }
}

// --- in a real window ---

class SinavListePencereTest : public SinavListeTest {
protected:
    // Moves the navigator into a real window. The window has to be shown and active before a test
    // starts, because the keyboard steps depend on focus.
    void SetUp() override
    {
        SinavListeTest::SetUp();
        ServisYerel::setAktif(std::make_shared<BellekServisYerel>());
        AnaRotalari::kaydet();
        ekran->nav.setKap(kok.kap());
        kok.resize(1000, 700);
        kok.show();
        kok.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kok));
    }
    // The scripted dialogs come back first, as a test may stop while the real ones are set. The
    // screens are then cleared before the navigator returns to its own container, because the
    // window they stood in goes with this fixture.
    void TearDown() override
    {
        DialogSunucu::setAktif(ekran->dialog);
        ekran->nav.temizle();
        ekran->nav.setKap(&ekran->kap);
        ServisYerel::setAktif({});
        SinavListeTest::TearDown();
    }
    // With `ekran` the whole screen, so dialogs in windows of their own show too.
    void resim(const QString& ad, bool ekranin = false)
    {
        // The picture is for the eye only and nothing checks it: a moment for the drawing.
        QTest::qWait(ekranin ? 600 : 120);
        // Without this variable nothing is written, so ordinary runs leave no pictures behind.
        const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
        if (klasor.isEmpty())
            return;
        const QPixmap p = ekranin && QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->grabWindow(0)
                                                                      : kok.grab();
        EXPECT_TRUE(p.save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png")));
    }
    UygulamaKoku kok;
};

TEST_F(SinavListePencereTest, TheExamsTileOpensTheListWithGroupsArchiveAndItemMenu)
{
    ornekVeri();
    // An archived exam makes the archive card visible. It adds no row, so the count stays at five.
    sinavEkle(QStringLiteral("Eski Deneme"), 5, 0, 1);
    // The main screen's coach marks were seen before.
    GenelAyar::inst().ayarServis().gosterimKaydet(QStringLiteral("ogretici_ana"));
    GenelAyar::inst().ayarServis().gosterimKaydet(QStringLiteral("yenilikler_6.1.0"));
    GenelAyar::inst().ayarServis().gosterimKaydet(QStringLiteral("ogretici_sol"));
    ekran->nav.hepsiniDegistir(AnaRotalari::ana);
    auto* ana = qobject_cast<AnaEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(ana);
    DekoratifDugme* tile = nullptr;
    // The tile is searched for repeatedly, as it may not be there yet when the main screen has
    // just opened. The condition stores the find in `tile` as it goes.
    kosulGerceklesene([&] { return (tile = ana->cerceve()->govde()->findChild<DekoratifDugme*>(AnaRotalari::sinavListe)) != nullptr; }, 5000);
    ASSERT_TRUE(tile);
    tile->tikla();
    auto* e = qobject_cast<SinavListeEkran*>(ustEkranBekle(ana));
    ASSERT_TRUE(e);
    hazirBekle(e);
    ASSERT_TRUE(kosulGerceklesene([e] { return !e->c()->mesgul(); }, 30000));
    bekle(e->liste()->state());
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->window(), kok.window());
    EXPECT_TRUE(e->arsivKarti()->isVisible());
    EXPECT_EQ(e->c()->kayitSayisi(), 5);
    // The group row opens by a tap on its header; a tap on an exam inside it opens that exam's menu.
    QListView* gorunum = e->liste()->gorunum();
    auto g = grupSatiri(e->c(), "Beta");
    ASSERT_TRUE(g);
    // With the default order the rows are "Kayıp", Alfa, Beta, so Beta has index 2; the next line
    // makes sure of it before anything is clicked.
    const QModelIndex i = e->liste()->state()->index(2);
    ASSERT_EQ(e->liste()->state()->ogeAt(2), g);
    const QPoint baslik = gorunum->visualRect(i).topLeft() + QPoint(40, 30);
    QTest::mouseClick(gorunum->viewport(), Qt::LeftButton, {}, baslik);
    EXPECT_TRUE(kosulGerceklesene([&] { return g->grup->isGenisletildi; }, 30000));
    // The open flag can be set before the row has been laid out anew, so the height gets a wait of
    // its own. A closed row is 72 high.
    kosulGerceklesene([&] { return gorunum->visualRect(i).height() > 72; }, 5000);
    EXPECT_GT(gorunum->visualRect(i).height(), 72);
    resim(QStringLiteral("sinav_liste"));
    // 72 for the header, 56 for the first exam and 20 more reach 148, which is inside the second
    // exam, index 1.
    const QPoint ikinci = gorunum->visualRect(i).topLeft() + QPoint(60, 72 + 56 + 20);
    EXPECT_EQ(e->hedef(ikinci).sinav, g->grup->sinavlar.at(1));
    dialog().reddet();
    QTest::mouseClick(gorunum->viewport(), Qt::LeftButton, {}, ikinci);
    EXPECT_TRUE(kosulGerceklesene([&] { return !dialog().istekler().empty(); }, 30000));
    EXPECT_EQ(dialog().istekler().back().baslik, g->grup->sinavlar.at(1)->c);
    // The item menu as the user sees it.
    DialogSunucu::setAktif(std::make_shared<QtDialogSunucu>());
    // Not waited for, because the real dialog stays open until it is closed below. The scripted
    // dialogs return only after that.
    auto t = e->c()->itemDialog(g->grup->sinavlar.at(0));
    kosulGerceklesene([&] { return ekran->nav.overlaySayisi() > 0; }, 10000);
    resim(QStringLiteral("sinav_liste_menu"), true);
    ekran->nav.overlaylariKapat();
    kuyrukBosalana();
    DialogSunucu::setAktif(ekran->dialog);
    // By keyboard: Enter on a group header closes it, Down goes into an open row, Enter opens
    // the menu of the exam it stands on.
    gorunum->setFocus();
    gorunum->setCurrentIndex(i);
    QTest::keyClick(gorunum, Qt::Key_Return);
    EXPECT_FALSE(g->grup->isGenisletildi);
    QTest::keyClick(gorunum, Qt::Key_Space);
    EXPECT_TRUE(g->grup->isGenisletildi);
    // The first Down goes from the header to the first exam and the second Down to the second. The
    // view's current index does not move, since both exams lie inside the same row.
    QTest::keyClick(gorunum, Qt::Key_Down);
    QTest::keyClick(gorunum, Qt::Key_Down);
    EXPECT_EQ(gorunum->currentIndex(), i);
    dialog().reddet();
    QTest::keyClick(gorunum, Qt::Key_Return);
    EXPECT_TRUE(kosulGerceklesene([&] { return dialog().istekler().back().baslik == g->grup->sinavlar.at(1)->c; }, 30000));
    // Past the last exam of the row the next row comes.
    QTest::keyClick(gorunum, Qt::Key_Down);
    EXPECT_EQ(gorunum->currentIndex().row(), i.row() + 1);
    // Escape closes the list.
    QTest::keyClick(gorunum, Qt::Key_Escape);
    EXPECT_TRUE(kosulGerceklesene([&] { return ekran->nav.mevcut() == ana; }, 30000));
}

}
