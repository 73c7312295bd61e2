// The form list controller: single pick, taps and selection, search, the editors it opens and
// what their answers do, built-in forms, cloning and deleting.
#include "form_liste_ortami.h"
#include "arayuz/io/helper/cumle_extension.h"

#include "morvena/view/optik_form/disari_aktar/ogrencileri_yaz_controller.h"
#include "morvena/view/optik_form/disari_aktar/onizleme_controller.h"
#include "morvena/view/optik_form/edit/gelismis_edit_controller.h"
#include "morvena/view/optik_form/edit/hizli_edit_controller.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"
#include "morvena/view/optik_form/liste/optik_form_liste_ekran.h"
#include "morvenamodel/model/form_klasor/form_klasor_db_tablo.h"

#include "destek/kosul_bekle.h"

namespace {

// Most tests work on the controller c without its real screen. Routes of the editors and export
// screens are replaced by SahteEkran, so a test can read the argument the controller passed and
// choose the answer by what it pops.
class OptikFormListeTest : public FormListeTest {
protected:
    // Stores the catalogue form if it is not there yet, then returns the object held in
    // StandartDataServis::formlar() and not the one just built, so tests work on the service's own
    // instance. It gives null when the id is absent. EXPECT is used because ASSERT cannot stand in
    // a function that returns a value.
    std::shared_ptr<OptikFormEntity> sistemFormu(int64_t id = 1)
    {
        auto f = OptikStandart::getir(id);
        EXPECT_TRUE(bekle(StandartDataServis::formYoksaEkle(f)));
        for (const auto& k : StandartDataServis::formlar())
            if (k->a == id)
                return k;
        return nullptr;
    }
    // The argument belongs to the controller of the screen on top, so it has to be read before
    // that screen is popped. The result is null when the top screen is no SahteEkran, and callers
    // assert it.
    template <class A>
    const A* arguman()
    {
        auto* e = ustte<SahteEkran>();
        return e ? e->controller()->argumentAs<A>() : nullptr;
    }
    // Used for the negative checks: dynamic_cast gives null for another kind of screen and for no
    // screen at all.
    bool ustteSahteVar() const { return dynamic_cast<SahteEkran*>(Navigasyon::instance().mevcut()) != nullptr; }
};

// tekilSec() opens the list and its task ends when a row is picked. Both rounds use the same
// stored form and differ just in the gesture, which in this mode must not start a selection.
TEST_F(OptikFormListeTest, SinglePickAnswersTheFormOnTapAndOnLongPress)
{
    OptikFormListeEkran::kaydet();
    formEkle(QStringLiteral("Secilen"));
    for (const bool uzun : {false, true}) {
        // The task is held, not awaited, since it cannot finish until the row is tapped below.
        auto t = OptikFormListeController::tekilSec();
        auto* e = ustte<OptikFormListeEkran>();
        ASSERT_TRUE(e);
        // ustSeviye[0] is read further down, so the list must have loaded first.
        ASSERT_TRUE(kosulGerceklesene([e] { return !e->c()->ustSeviye.empty(); }, 30000));
        EXPECT_TRUE(e->c()->isTekilSec());
        EXPECT_EQ(e->c()->ekranBasligi(),
                  StringExtension::kelimelerinIlkHarfiniBuyut(DilGenel::inst().itemSec(Dil::inst().optikForm())));
        auto dugum = e->c()->ustSeviye[0];
        auto islem = uzun ? e->c()->onItemUzunTiklandi(dugum) : e->c()->onItemTiklandi(dugum);
        const auto form = bekle(std::move(t));
        ASSERT_TRUE(form) << uzun;
        EXPECT_EQ(form->c, QStringLiteral("Secilen"));
        // The answer is an object of its own, so a caller that changes it leaves the list's node
        // alone.
        EXPECT_NE(form, dugum->optikForm);
    }
    // Left by its close button: no form.
    auto t = OptikFormListeController::tekilSec();
    auto* e = ustte<OptikFormListeEkran>();
    ASSERT_TRUE(e);
    e->c()->geri();
    EXPECT_FALSE(bekle(std::move(t)));
}

// One database serves all the cases in order: Silinen and Kalan share a folder, Icinde sits in a
// folder that is deleted later, and one form is built in. Each dialog answer is scripted before
// the call that asks for it.
TEST_F(OptikFormListeTest, DeletingStoredBuiltInAndFolderRows)
{
    auto silinen = formEkle(QStringLiteral("Silinen"));
    OptikFormUyariEntity u;
    u.c = silinen->a;
    u.k = 1;
    u.d = QStringLiteral("not");
    silinen->uyarilar.push_back(u);
    // Saves the notice with the form, so that the deletion below has a notice row to take along.
    ASSERT_TRUE(vt().optikForm().guncelle(*silinen));
    auto kalan = formEkle(QStringLiteral("Kalan"));
    const auto k = klasorEkle(QStringLiteral("Klasor"));
    uyelikEkle(k, *silinen);
    uyelikEkle(k, *kalan);
    auto icinde = formEkle(QStringLiteral("Icinde"));
    const auto k2 = klasorEkle(QStringLiteral("Giden Klasor"));
    uyelikEkle(k2, *icinde);
    auto sistem = sistemFormu(1);
    ASSERT_TRUE(sistem);
    // The controller is set up after the data is stored, so its first listing already has the
    // rows.
    kur();
    ASSERT_TRUE(dugum(sistem->c));

    // A stored form goes with its fields, notices and memberships; its folder row stays.
    ortam.dialog->kabulEt();
    // Events are compared as a difference, which keeps those raised earlier in the test out of the
    // count.
    int once = olaySayisi;
    bekle(c->onSil(dugum(QStringLiteral("Silinen"))));
    EXPECT_EQ(ortam.dialog->istekler().back().mesaj, StringExtension::cumleEkle(DilGenel::inst().itemSilinecek(Dil::inst().optikForm()),
                                                                                DilGenel::inst().devamEtmekIstediginizdenEminMisiniz()));
    EXPECT_FALSE(vt().optikForm().getirFromUid(silinen->a));
    // The DELETE serves as a count: 0 means that no row for this form was left to remove.
    EXPECT_EQ(vt().baglanti().calistir("DELETE FROM k WHERE c=" + std::to_string(silinen->a)), 0);
    EXPECT_EQ(vt().baglanti().calistir("DELETE FROM l WHERE c=" + std::to_string(silinen->a)), 0);
    EXPECT_TRUE(vt().formKlasorItem().listeleFromOptikForm(silinen->a).empty());
    EXPECT_EQ(adlar(dugum(QStringLiteral("Klasor"))->formlar), QStringList{"Kalan"});
    EXPECT_FALSE(dugum(QStringLiteral("Silinen")));
    EXPECT_EQ(cubuklar(Bildirim::Ikon::olumlu).value(0), DilGenel::inst().silindi());
    EXPECT_EQ(olaySayisi - once, 1);

    // A built-in form goes through the standard data, not the form table.
    ortam.dialog->kabulEt();
    const QString sistemAd = sistem->c;
    bekle(c->onSil(dugum(sistemAd)));
    // The row must leave the list, and id 1 must also leave the service's own list of forms.
    EXPECT_FALSE(dugum(sistemAd));
    EXPECT_TRUE(std::none_of(StandartDataServis::formlar().begin(), StandartDataServis::formlar().end(),
                             [](const auto& f) { return f->a == 1; }));

    // A folder goes, its form comes back at the top.
    ortam.dialog->kabulEt();
    bekle(c->onSil(dugum(QStringLiteral("Giden Klasor"))));
    EXPECT_TRUE(ortam.dialog->istekler().back().mesaj.startsWith(DilGenel::inst().itemSilinecek(Dil::inst().formKlasor())));
    EXPECT_FALSE(vt().formKlasor().getirFromUid(k2.a));
    // dugum() finds nodes inside folders too, so finding Icinde by name would prove nothing.
    // Looking for the node in ustSeviye itself shows that it moved up.
    EXPECT_TRUE(c->ustSeviye.end() != std::find(c->ustSeviye.begin(), c->ustSeviye.end(), dugum(QStringLiteral("Icinde"))));
    EXPECT_TRUE(vt().optikForm().getirFromUid(icinde->a));

    // One refused row: the warning alone, the others still go, the refused one stays.
    formEkle(QStringLiteral("Kilitli"));
    formEkle(QStringLiteral("Ucuncu"));
    // The two forms were stored behind the controller's back, so it has to load and list again
    // before dugum() can find them.
    bekle(c->init());
    bekle(c->formlariListele());
    // SQLite aborts the delete of this one row and lets the others through, which gives a batch
    // that fails in part.
    sql("CREATE TRIGGER kilit BEFORE DELETE ON h WHEN old.c = 'Kilitli' BEGIN SELECT RAISE(ABORT, 'k'); END");
    // Earlier deletions left success messages, and the checks below compare the complete lists.
    cubuklariTemizle();
    ortam.dialog->kabulEt();
    once = olaySayisi;
    // Both names go in one batch: the question speaks of 2 items, a single warning stands for the
    // failure, and the batch raises one event, not one per row.
    bekle(c->onSilToplu({dugum(QStringLiteral("Kilitli")), dugum(QStringLiteral("Ucuncu"))}));
    EXPECT_TRUE(ortam.dialog->istekler().back().mesaj.startsWith(
        DilGenel::inst().adetItemSilinecek(2, Dil::inst().optikForm())));
    EXPECT_EQ(cubuklar(Bildirim::Ikon::uyari), QStringList{DilGenel::inst().silinemedi()});
    EXPECT_TRUE(cubuklar(Bildirim::Ikon::olumlu).isEmpty());
    EXPECT_TRUE(dugum(QStringLiteral("Kilitli")));
    EXPECT_FALSE(dugum(QStringLiteral("Ucuncu")));
    EXPECT_EQ(olaySayisi - once, 1);

    // Declined or empty: nothing.
    ortam.dialog->reddet();
    bekle(c->onSil(dugum(QStringLiteral("Kalan"))));
    EXPECT_TRUE(dugum(QStringLiteral("Kalan")));
    const size_t sorulan = ortam.dialog->istekler().size();
    // An empty batch returns without asking, so the number of recorded dialogs stays the same.
    bekle(c->onSilToplu({}));
    EXPECT_EQ(ortam.dialog->istekler().size(), sorulan);
}

// Select-all works on the top level, while a long press can mark a form inside a folder. Leaving
// the mode therefore has to clear more than select-all sets.
TEST_F(OptikFormListeTest, SelectAllTakesRowsAndLeavingSelectionClearsFormsInsideFolders)
{
    formEkle(QStringLiteral("A"));
    const auto k = klasorEkle(QStringLiteral("K"));
    uyelikEkle(k, *formEkle(QStringLiteral("B")));
    kur();
    c->secimDegistir(true);
    EXPECT_TRUE(c->secimModu());
    // B is inside K, so the chosen rows are A and K and B keeps its mark off.
    EXPECT_EQ(adlar(c->secilenler()), (QStringList{"A", "K"}));
    EXPECT_FALSE(dugum(QStringLiteral("B"))->isSecildi);
    c->secimModunuDegistir();

    // A long press both enters the mode and marks the row, here one that is not at the top level;
    // the title then shows the count 1.
    bekle(c->onItemUzunTiklandi(dugum(QStringLiteral("B"))));
    EXPECT_TRUE(c->secimModu());
    EXPECT_EQ(c->secilenSayisi(), 1);
    EXPECT_EQ(c->ekranBasligi(), QStringLiteral("1"));
    c->secimModunuDegistir();
    // If the clearing stopped at the top level, B would stay marked and be counted in the next
    // selection.
    EXPECT_FALSE(dugum(QStringLiteral("B"))->isSecildi);
    EXPECT_FALSE(c->secimModu());
    EXPECT_EQ(c->secilenSayisi(), 0);
    bekle(c->onItemUzunTiklandi(dugum(QStringLiteral("A"))));
    EXPECT_EQ(c->secilenSayisi(), 1);
    // A tap in selection mode flips the row.
    bekle(c->onItemTiklandi(dugum(QStringLiteral("A"))));
    EXPECT_EQ(c->secilenSayisi(), 0);
}

// By default a tap on a folder flips isAcik. With the folder tap type at 0 it opens the folder's
// dialog instead.
TEST_F(OptikFormListeTest, FolderTapsFollowSetting22)
{
    const auto k = klasorEkle(QStringLiteral("K"));
    uyelikEkle(k, *formEkle(QStringLiteral("B")));
    kur();
    auto kd = dugum(QStringLiteral("K"));
    bekle(c->onItemTiklandi(kd));
    EXPECT_TRUE(kd->isAcik);
    bekle(c->onItemTiklandi(kd));
    EXPECT_FALSE(kd->isAcik);
    optik_form::Ayar().setKlasorTiklamaType(0);
    const size_t sorulan = ortam.dialog->istekler().size();
    bekle(c->onItemTiklandi(kd));
    ASSERT_EQ(ortam.dialog->istekler().size(), sorulan + 1);
    EXPECT_EQ(ortam.dialog->istekler().back().secenekler,
              (QStringList{DilGenel::inst().guncelle(), DilGenel::inst().sil()}));
    // The second tap had closed the folder, so a value still false shows that the dialog tap did
    // not flip it as well.
    EXPECT_FALSE(kd->isAcik);
}

// Matching does not follow Turkish letter rules: FIZ finds fizik, and FİZ with the dotted capital
// finds nothing. Under Turkish rules it would be the other way round.
TEST_F(OptikFormListeTest, SearchIgnoresLetterCaseAndTheEmptyTextListsAll)
{
    formEkle(QStringLiteral("Türkçe Deneme"));
    formEkle(QStringLiteral("fizik"));
    kur();
    bekle(c->onTextDegisti(QStringLiteral("FİZ")));
    EXPECT_TRUE(ustAdlar().isEmpty());
    bekle(c->onTextDegisti(QStringLiteral("FIZ")));
    EXPECT_EQ(ustAdlar(), QStringList{"fizik"});
    bekle(c->onTextDegisti(QStringLiteral("deneme")));
    EXPECT_EQ(ustAdlar(), QStringList{"Türkçe Deneme"});
    // A null text lifts the filter, which brings both forms back.
    bekle(c->onTextDegisti(QString()));
    EXPECT_EQ(ustAdlar().size(), 2);
}

// The answer popped by the editor decides what happens: no answer makes the list load again from
// the database, a list of forms is added to what is shown. The stored and unstored forms below are
// chosen so that the two can be told apart.
TEST_F(OptikFormListeTest, AnEditorClosedWithNothingReloadsAndAListAppends)
{
    sahteRota(GelismisEditController::rota);
    sahteRota(HizliEditController::rota);
    formEkle(QStringLiteral("Ilk"));
    kur();
    // The second list holds the positions picked in the dialog, so 1 takes the second option, the
    // advanced editor.
    ortam.dialog->kabulEt({}, {1});
    auto t = c->ekleDialog();
    ASSERT_TRUE(ustte<SahteEkran>());
    EXPECT_EQ(ortam.dialog->istekler().back().secenekler,
              (QStringList{Dil::inst().hizliEkle(), Dil::inst().gelismisEkle()}));
    // Stored while the editor is open and without telling the controller, so it can show up just
    // through a reload.
    formEkle(QStringLiteral("Baska Yerden"));
    ortam.nav.pop();
    ASSERT_TRUE(kosulGerceklesene([this] { return ustAdlar().size() == 2; }, 30000));

    ortam.dialog->kabulEt({}, {1});
    t = c->ekleDialog();
    ASSERT_TRUE(ustte<SahteEkran>());
    // This form is not written to the database; it can reach the list through the popped answer
    // alone, giving 3 rows.
    OptikFormEntity eklenen;
    eklenen.c = QStringLiteral("Eklenen");
    ortam.nav.pop(std::vector<OptikFormEntity>{eklenen});
    ASSERT_TRUE(kosulGerceklesene([this] { return ustAdlar().size() == 3; }, 30000));
    EXPECT_TRUE(ustAdlar().contains(QStringLiteral("Eklenen")));

    // The quick editor comes after its hint; declining the hint opens nothing.
    ortam.dialog->kabulEt({}, {0});
    ortam.dialog->olumsuzBas();
    t = c->ekleDialog();
    // Queued work runs first, so a screen opened late would be caught by the next line.
    kuyrukBosalana();
    EXPECT_FALSE(ustteSahteVar());
    EXPECT_TRUE(ortam.dialog->istekler().back().mesaj.startsWith(Dil::inst().hizliFormUyari()));
    EXPECT_EQ(ortam.dialog->istekler().back().onayMetni, DilGenel::inst().devamEt());
    ortam.dialog->kabulEt({}, {0});
    ortam.dialog->kabulEt();
    t = c->ekleDialog();
    EXPECT_TRUE(ustte<SahteEkran>());
    // A new form starts the quick editor with no argument at all.
    EXPECT_FALSE(Navigasyon::instance().mevcut()->controller()->argument().has_value());
    ortam.nav.pop(std::vector<OptikFormEntity>{});
    kosulGerceklesene([&] { return ustAdlar().size() == 3; }, 5000);
    // An empty list is still an answer and adds nothing. A reload would drop the unstored Eklenen
    // and leave 2 rows, so 3 shows that none took place.
    EXPECT_EQ(ustAdlar().size(), 3);
}


// Both update paths give the same warning for a built-in form. Declining opens no editor, and
// accepting on the advanced path opens that editor with a nameless copy.
TEST_F(OptikFormListeTest, EditingABuiltInFormWarnsAndOffersOnlyAClone)
{
    sahteRota(GelismisEditController::rota);
    sahteRota(HizliEditController::rota);
    auto sistem = sistemFormu(1);
    kur();
    const QString uyari = StringExtension::cumleEkle(Dil::inst().sistemItemDegistirilemez(Dil::inst().optikForm()),
                                                     Dil::inst().optikKlonlamakIstermisiniz());
    for (const bool hizli : {false, true}) {
        ortam.dialog->olumsuzBas();
        // The call can be awaited because a declined warning ends it; once a clone is accepted,
        // below, the task stays open until the editor closes.
        bekle(hizli ? c->onHizliGuncelleEkran(sistem) : c->onGelismisGuncelleEkran(sistem));
        EXPECT_EQ(ortam.dialog->istekler().back().mesaj, uyari);
        EXPECT_EQ(ortam.dialog->istekler().back().onayMetni, DilGenel::inst().klonla());
        EXPECT_FALSE(ustteSahteVar());
    }
    const auto once = ustAdlar();
    ortam.dialog->kabulEt();
    auto t = c->onGelismisGuncelleEkran(sistem);
    const auto* arg = arguman<GelismisEditControllerArgument>();
    ASSERT_TRUE(arg);
    // isKopya marks the argument as a copy. The name is blank, h is 0, and a and c are 0 on each
    // field, so nothing in the copy refers back to the stored built-in form.
    EXPECT_TRUE(arg->isKopya);
    EXPECT_EQ(arg->optikForm->c, QString());
    EXPECT_EQ(arg->optikForm->h, 0);
    EXPECT_EQ(arg->optikForm->alanlar.size(), sistem->alanlar.size());
    for (const auto& a : arg->optikForm->alanlar) {
        EXPECT_EQ(a.a, 0);
        EXPECT_EQ(a.c, 0);
    }
    // The built-in object is shared with the service, so blanking the copy's name must not reach
    // it.
    EXPECT_NE(sistem->c, QString());
    ortam.nav.pop();
    kuyrukBosalana();
    EXPECT_EQ(ustAdlar(), once);
}

// A notice's picture is stored apart from the form and found through the notice. When the clone's
// notice gets a new id, the picture has to be copied under it, or the clone would lose its
// picture.
TEST_F(OptikFormListeTest, ACloneKeepsItsPictureNoticeUnderTheNewId)
{
    sahteRota(GelismisEditController::rota);
    auto f = formEkle(QStringLiteral("Resimli"));
    OptikFormUyariEntity u;
    u.c = f->a;
    u.k = 3;
    f->uyarilar.push_back(u);
    ASSERT_TRUE(vt().optikForm().guncelle(*f));
    // Read back so that the notice carries the id the database gave it; the picture is saved under
    // that id.
    auto kayitli = vt().optikForm().getirFromUid(f->a);
    ASSERT_TRUE(kayitli && kayitli->uyarilar.size() == 1);
    const OptikFormUyariEntity eski = kayitli->uyarilar[0];
    const QByteArray resim("resim-baytlari");
    ASSERT_TRUE(ResimOlusturucu::setOptikFormUyariEntityImage(eski, resim));
    kur();
    auto t = c->klonla(std::make_shared<OptikFormEntity>(*kayitli));
    const auto* arg = arguman<GelismisEditControllerArgument>();
    ASSERT_TRUE(arg);
    ASSERT_EQ(arg->optikForm->uyarilar.size(), 1u);
    const auto& yeni = arg->optikForm->uyarilar[0];
    // The new id is there as soon as the editor opens, before anything is saved, while c stays 0
    // because the clone has no stored form yet.
    EXPECT_NE(yeni.a, eski.a);
    EXPECT_EQ(yeni.c, 0);
    // Both lookups must give the bytes: the picture is copied, not moved away from the original.
    EXPECT_EQ(ResimOlusturucu::getOptikFormUyariEntityImage(yeni), resim);
    EXPECT_EQ(ResimOlusturucu::getOptikFormUyariEntityImage(eski), resim);
    // Cancelling the editor leaves the list as it was.
    ortam.nav.pop();
    kuyrukBosalana();
    EXPECT_EQ(ustAdlar(), QStringList{"Resimli"});
}

// The scripted answer is a position in the option list, and the empty entry at position 5 takes a
// place too. Export is therefore 6 and writing the students 7.
TEST_F(OptikFormListeTest, TheItemDialogOpensThePreviewAndThePrintStudentsScreen)
{
    sahteRota(optik_form::OnizlemeController::rota);
    sahteRota(optik_form::OgrencileriYazController::rota);
    const auto k = klasorEkle(QStringLiteral("K"));
    auto f = formEkle(QStringLiteral("Form"));
    uyelikEkle(k, *f);
    kur();
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    ortam.dialog->kabulEt({}, {6});
    auto t = c->itemDialog(dugum(QStringLiteral("Form")));
    EXPECT_EQ(ortam.dialog->istekler().back().baslik, QStringLiteral("Form"));
    EXPECT_EQ(ortam.dialog->istekler().back().secenekler,
              (QStringList{d.hizliGuncelle(), d.gelismisGuncelle(), g.sil(), g.klonla(), g.klasordenCikart(), QString(),
                           g.disariAktar(), d.ogrencileriOptikFormaYaz(), d.tasarimiPaylas()}));
    const auto* onizleme = arguman<optik_form::OnizlemeControllerArgument>();
    ASSERT_TRUE(onizleme);
    EXPECT_EQ(onizleme->optikForm.a, f->a);
    // The fake screen is closed before the next dialog, so that arguman() reads the argument of
    // the screen opened next.
    ortam.nav.pop();
    ortam.dialog->kabulEt({}, {7});
    t = c->itemDialog(dugum(QStringLiteral("Form")));
    const auto* yaz = arguman<optik_form::OgrencileriYazControllerArgument>();
    ASSERT_TRUE(yaz);
    EXPECT_EQ(yaz->optikForm.c, QStringLiteral("Form"));
    ortam.nav.pop();
    // A form at the top offers the move into a folder instead.
    ortam.dialog->kabulEt({}, {4});
    // With no folder set to be picked, choosing the move into a folder leaves the form where it
    // is.
    secilecekKlasor.reset();
    bekle(c->klasordenKaldir(dugum(QStringLiteral("Form"))));
    t = c->itemDialog(dugum(QStringLiteral("Form")));
    // Position 4 is shared: it takes the form out while it is in a folder and moves it into one
    // when it is at the top.
    EXPECT_EQ(ortam.dialog->istekler().back().secenekler.value(4), g.klasoreAktar());
}


// Ticking just the first option count installs a set whose standard folder holds 4 forms. The
// second half deletes one of them and installs the same set again.
TEST_F(OptikFormListeTest, CreatingTheBuiltInFormsRebuildsTheTreeWithTheirFolders)
{
    dilSec("en");
    kur();
    EXPECT_TRUE(ustAdlar().isEmpty());
    ortam.dialog->kabulEt({}, {0});
    bekle(c->standartFormlariOlustur());
    EXPECT_FALSE(c->mesgul());
    const auto standart = dugum(DilGenel::inst().standart());
    ASSERT_TRUE(standart && standart->isKlasor());
    EXPECT_EQ(standart->formlar.size(), 4u);
    // The controller must note that data changed, besides rebuilding its tree.
    EXPECT_TRUE(c->veriDegisti);
    // A built-in form deleted comes back when its set is made again.
    const QString ad = standart->formlar[0]->ad();
    ortam.dialog->kabulEt();
    bekle(c->onSil(standart->formlar[0]));
    EXPECT_FALSE(dugum(ad));
    ortam.dialog->kabulEt({}, {0});
    bekle(c->standartFormlariOlustur());
    EXPECT_TRUE(dugum(ad));
    // Still 4: the missing form is added back, and the three that stayed are not filed twice.
    EXPECT_EQ(dugum(DilGenel::inst().standart())->formlar.size(), 4u);
}

}
