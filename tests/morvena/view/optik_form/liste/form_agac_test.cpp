// The form and folder tree over a real database: building, the several-folders repair, sorting,
// the selection walk and the moves into and out of folders.
#include "form_liste_ortami.h"

namespace {

// Checks the tree that OptikFormListeController builds from stored forms, folders and membership
// records, and how search, sorting and moves change it. A test stores its rows first and then
// calls kur(), which reads them into c->ustSeviye: loose forms and folders at the top, a folder's
// forms in its formlar. Moves run through klasoreEkle() and klasordenKaldir(), with
// secilecekKlasor set beforehand as the folder the picker answers. Results are compared in the
// tree and, for repairs and moves, in the membership table; olaySayisi is read before and after
// where the number of events matters.
class FormAgacTest : public FormListeTest {};

TEST_F(FormAgacTest, FormsShowAtTheTopOrUnderTheirFolderOnly)
{
    formEkle(QStringLiteral("Serbest"));
    auto icerde = formEkle(QStringLiteral("Icerde"));
    const auto k = klasorEkle(QStringLiteral("Klasor"));
    uyelikEkle(k, *icerde);
    // No membership names this folder, so it gets no row and is missing from both expected lists
    // below.
    klasorEkle(QStringLiteral("Bos Klasor"));
    kur();
    EXPECT_EQ(ustAdlar(), (QStringList{"Serbest", "Klasor"}));
    const auto kd = dugum(QStringLiteral("Klasor"));
    ASSERT_TRUE(kd && kd->isKlasor());
    EXPECT_EQ(adlar(kd->formlar), QStringList{"Icerde"});
    EXPECT_FALSE(kd->isAcik);
    // The form refers back to its folder through a weak pointer, so the two nodes do not keep each
    // other alive; lock() has to give the very same node.
    EXPECT_EQ(kd->formlar[0]->klasorItem.lock(), kd);
    EXPECT_EQ(kd->formlar[0]->formKlasorItem->c, k.a);
    EXPECT_EQ(gosterilenAdlar(), (QStringList{"Serbest", "Klasor"}));
}

TEST_F(FormAgacTest, AFormInTwoFoldersStaysInTheOlderOneAndTheNewerRecordGoes)
{
    auto f = formEkle(QStringLiteral("Form"));
    const auto eski = klasorEkle(QStringLiteral("Eski"));
    const auto yeni = klasorEkle(QStringLiteral("Yeni"));
    // The newer record is read first: the change time decides, not the table order.
    const auto yeniKayit = uyelikEkle(yeni, *f, 2000);
    const auto eskiKayit = uyelikEkle(eski, *f, 1000);
    const int once = olaySayisi;
    kur();
    EXPECT_EQ(ustAdlar(), QStringList{"Eski"});
    const auto l = uyelikler();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].a, eskiKayit.a);
    // Dropping the surplus record while the tree is built counts as one event, and the
    // controller's own klasorItemlar must have lost it as well as the table.
    EXPECT_EQ(olaySayisi - once, 1);
    EXPECT_EQ(c->klasorItemlar.size(), 1u);
    Q_UNUSED(yeniKayit);
}

TEST_F(FormAgacTest, AFolderWithoutAListedFormHasNoRowAlsoAfterASearch)
{
    formEkle(QStringLiteral("Matematik"));
    auto f = formEkle(QStringLiteral("Fizik"));
    uyelikEkle(klasorEkle(QStringLiteral("Fen")), *f);
    kur();
    EXPECT_EQ(ustAdlar(), (QStringList{"Matematik", "Fen"}));
    // "mat" matches nothing inside Fen, so the folder loses its row along with its form.
    bekle(c->onTextDegisti(QStringLiteral("mat")));
    EXPECT_EQ(ustAdlar(), QStringList{"Matematik"});
    // The folder is shown for the form inside it, as its own name does not contain the text.
    // Lowering "FIZ" by Turkish rules alone would give a dotless i and miss "Fizik", so the
    // comparison has to bridge that too.
    bekle(c->onTextDegisti(QStringLiteral("FIZ")));
    EXPECT_EQ(ustAdlar(), QStringList{"Fen"});
    bekle(c->onTextDegisti(QString()));
    EXPECT_EQ(ustAdlar(), (QStringList{"Matematik", "Fen"}));
}

TEST_F(FormAgacTest, SortKindsAndDirections)
{
    struct Durum {
        int tur;
        int yon;
        QStringList ust;
        // Expected order of the two forms inside folder "Z".
        QStringList klasorA;
    };
    auto f10 = formEkle(QStringLiteral("Form 10"), 30, 4);
    auto f9 = formEkle(QStringLiteral("Form 9"), 20, 3);
    auto a1 = formEkle(QStringLiteral("B ic"), 5, 4);
    auto a2 = formEkle(QStringLiteral("A ic"), 50, 2);
    auto b1 = formEkle(QStringLiteral("Tek"), 1, 1);
    // formEkle() takes no time, so b is written by hand, and before kur(), which reads the rows.
    // The times 300, 100, 50 and 60 differ from the order of adding, so kind 1 cannot pass by
    // accident.
    sql("UPDATE h SET b=300 WHERE a=" + std::to_string(f10->a));
    sql("UPDATE h SET b=100 WHERE a=" + std::to_string(f9->a));
    sql("UPDATE h SET b=50 WHERE a=" + std::to_string(a1->a));
    sql("UPDATE h SET b=60 WHERE a=" + std::to_string(a2->a));
    // Folder "Z" is the older one.
    const auto ka = klasorEkle(QStringLiteral("Z"), 10);
    const auto kb = klasorEkle(QStringLiteral("A"), 20);
    uyelikEkle(ka, *a1);
    uyelikEkle(ka, *a2);
    uyelikEkle(kb, *b1);
    // Kind 0 sorts by name with numbers read as numbers (9 before 10), 1 by b, 2 by question
    // count, 3 by the paper value given to formEkle(). Inside "Z", "B ic" has 5 questions and
    // paper 4, "A ic" has 50 and 2, so kinds 2 and 3 give opposite orders. Direction 1 turns the
    // whole top level round, which puts folders before loose forms.
    const Durum durumlar[] = {
        {0, 0, {"Form 9", "Form 10", "A", "Z"}, {"A ic", "B ic"}},
        {0, 1, {"Z", "A", "Form 10", "Form 9"}, {"B ic", "A ic"}},
        {1, 0, {"Form 9", "Form 10", "Z", "A"}, {"B ic", "A ic"}},
        {1, 1, {"A", "Z", "Form 10", "Form 9"}, {"A ic", "B ic"}},
        {2, 0, {"Form 9", "Form 10", "A", "Z"}, {"B ic", "A ic"}},
        {3, 0, {"Form 9", "Form 10", "A", "Z"}, {"A ic", "B ic"}},
    };
    kur();
    for (const Durum& d : durumlar) {
        optik_form::Ayar().setSiralamaType(d.tur);
        optik_form::Ayar().setSiralamaYonType(d.yon);
        // The same controller sorts its existing tree again, so each pass starts from the order
        // the last one left.
        bekle(c->sirala());
        EXPECT_EQ(ustAdlar(), d.ust) << d.tur << "/" << d.yon;
        EXPECT_EQ(adlar(dugum(QStringLiteral("Z"))->formlar), d.klasorA) << d.tur << "/" << d.yon;
    }
}

TEST_F(FormAgacTest, ASingleFolderNodeStillHasItsFormsSorted)
{
    const auto k = klasorEkle(QStringLiteral("Klasor"));
    uyelikEkle(k, *formEkle(QStringLiteral("Form 10")));
    uyelikEkle(k, *formEkle(QStringLiteral("Form 9")));
    kur();
    // With one node at the top there is nothing to order on that level, yet the sort must still go
    // down into it. The forms went in as 10, 9 and come out as 9, 10.
    ASSERT_EQ(ustAdlar(), QStringList{"Klasor"});
    EXPECT_EQ(adlar(c->ustSeviye[0]->formlar), (QStringList{"Form 9", "Form 10"}));
}

TEST_F(FormAgacTest, AppendingAnEmptyListChangesNothing)
{
    formEkle(QStringLiteral("Bir"));
    kur();
    // Copies the shared pointers, so the comparison below asks for the same nodes and not merely
    // equal names.
    const auto once = c->ustSeviye;
    bekle(c->formlariListele(FormKlasorController::FormListe{}, true));
    EXPECT_EQ(c->ustSeviye, once);
    // Appending adds to what is there.
    auto yeni = std::make_shared<OptikFormEntity>();
    // This form is not in the database; the tree takes it from the list passed in.
    yeni->c = QStringLiteral("Iki");
    bekle(c->formlariListele(FormKlasorController::FormListe{yeni}, true));
    EXPECT_EQ(ustAdlar(), (QStringList{"Bir", "Iki"}));
}

TEST_F(FormAgacTest, AMembershipOfAnUnstoredFolderLeavesTheFormAtTheTopAndTheRecordKept)
{
    auto f = formEkle(QStringLiteral("Form"));
    FormKlasorEntity hayali;
    // No stored folder has this uid. The membership must not be mistaken for a surplus one and
    // deleted.
    hayali.a = 424242;
    uyelikEkle(hayali, *f);
    kur();
    EXPECT_EQ(ustAdlar(), QStringList{"Form"});
    EXPECT_EQ(uyelikler().size(), 1u);
}

TEST_F(FormAgacTest, MovingIntoAFolderWithoutARowMakesAClosedRowAndTheLastFormOutRemovesIt)
{
    auto f = formEkle(QStringLiteral("Form"));
    formEkle(QStringLiteral("Diger"));
    const auto k = klasorEkle(QStringLiteral("Klasor"));
    kur();
    // The picker set up by the fixture answers with this folder; it has no row yet because it is
    // empty.
    secilecekKlasor = std::make_shared<FormKlasorEntity>(k);
    const int once = olaySayisi;
    bekle(c->klasoreEkle(dugum(QStringLiteral("Form"))));
    gosterildi();
    EXPECT_EQ(ustAdlar(), (QStringList{"Diger", "Klasor"}));
    const auto kd = dugum(QStringLiteral("Klasor"));
    ASSERT_TRUE(kd);
    EXPECT_FALSE(kd->isAcik);
    EXPECT_EQ(adlar(kd->formlar), QStringList{"Form"});
    ASSERT_EQ(uyelikler().size(), 1u);
    EXPECT_EQ(uyelikler()[0].c, k.a);
    EXPECT_EQ(uyelikler()[0].d, f->a);
    EXPECT_EQ(olaySayisi - once, 1);
    EXPECT_EQ(gosterilenAdlar(), (QStringList{"Diger", "Klasor"}));

    // dugum() now finds the form inside the folder, since it also looks one level down.
    bekle(c->klasordenKaldir(dugum(QStringLiteral("Form"))));
    gosterildi();
    EXPECT_EQ(ustAdlar(), (QStringList{"Diger", "Form"}));
    EXPECT_TRUE(uyelikler().empty());
    // The node drops its link to the deleted record, so it no longer counts as a folder's form.
    EXPECT_FALSE(dugum(QStringLiteral("Form"))->formKlasorItem);
}

TEST_F(FormAgacTest, AFormTakenOutAndMovedIntoAnotherFolderShowsOnceThere)
{
    auto f = formEkle(QStringLiteral("Form"));
    const auto k1 = klasorEkle(QStringLiteral("Bir"));
    const auto k2 = klasorEkle(QStringLiteral("Iki"));
    uyelikEkle(k1, *f);
    kur();
    bekle(c->klasordenKaldir(dugum(QStringLiteral("Form"))));
    secilecekKlasor = std::make_shared<FormKlasorEntity>(k2);
    bekle(c->klasoreEkle(dugum(QStringLiteral("Form"))));
    EXPECT_EQ(ustAdlar(), QStringList{"Iki"});
    EXPECT_EQ(adlar(dugum(QStringLiteral("Iki"))->formlar), QStringList{"Form"});
    // Moving straight from one folder into another takes the old row away too.
    secilecekKlasor = std::make_shared<FormKlasorEntity>(k1);
    bekle(c->klasoreEkle(dugum(QStringLiteral("Form"))));
    EXPECT_EQ(ustAdlar(), QStringList{"Bir"});
    // One record with the new folder's uid shows that the old membership was deleted and not just
    // hidden.
    ASSERT_EQ(uyelikler().size(), 1u);
    EXPECT_EQ(uyelikler()[0].c, k1.a);
}

TEST_F(FormAgacTest, AFailedInsertKeepsTheOldMembershipStoredAndShown)
{
    auto f = formEkle(QStringLiteral("Form"));
    const auto k1 = klasorEkle(QStringLiteral("Bir"));
    const auto k2 = klasorEkle(QStringLiteral("Iki"));
    const auto eski = uyelikEkle(k1, *f);
    kur();
    // Set after the first membership is stored, the trigger stops inserts into w but not deletes.
    // A move that deleted the old record and kept that change would lose the membership here.
    sql("CREATE TRIGGER bozuk BEFORE INSERT ON w BEGIN SELECT RAISE(ABORT, 'injected'); END");
    secilecekKlasor = std::make_shared<FormKlasorEntity>(k2);
    const int once = olaySayisi;
    bekle(c->klasoreEkle(dugum(QStringLiteral("Form"))));
    EXPECT_TRUE(cubuklar(Bildirim::Ikon::uyari).contains(DilGenel::inst().islemGerceklestirilemedi()));
    ASSERT_EQ(uyelikler().size(), 1u);
    EXPECT_EQ(uyelikler()[0].a, eski.a);
    EXPECT_EQ(ustAdlar(), QStringList{"Bir"});
    EXPECT_EQ(adlar(dugum(QStringLiteral("Bir"))->formlar), QStringList{"Form"});
    // Nothing changed in the end, so no event may be sent.
    EXPECT_EQ(olaySayisi, once);
}

TEST_F(FormAgacTest, TheSelectionWalkTakesSelectedFormsInsideFolders)
{
    formEkle(QStringLiteral("A"));
    const auto k = klasorEkle(QStringLiteral("K"));
    uyelikEkle(k, *formEkle(QStringLiteral("B")));
    uyelikEkle(k, *formEkle(QStringLiteral("C")));
    kur();
    // B stays unselected: choosing folder K does not bring in its forms. The result lists a folder
    // ahead of the forms inside it, whatever the order of selecting.
    dugum(QStringLiteral("C"))->isSecildi = true;
    dugum(QStringLiteral("K"))->isSecildi = true;
    EXPECT_EQ(adlar(c->secilenler()), (QStringList{"K", "C"}));
    // Without a shown list there is no selection.
    OptikFormListeController bos;
    EXPECT_TRUE(bos.secilenler().empty());
}

}
