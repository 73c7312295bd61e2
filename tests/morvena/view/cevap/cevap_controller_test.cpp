/*
 * Drives the answer-key screen and its controller through a real test database, with scripted
 * dialogs and replaceable hooks in place of the user. An edge case stores key rows first, opens
 * the screen, queues the dialog answer and then runs the controller's coroutine, because the
 * screen reads the rows on opening and the dialog must have its answer ready when asked. Results
 * are read back from the database, from the recorded dialog requests and notices, and from the
 * controller's two change flags. Those flags link the edits to the later tests, where closing the
 * screen after a changed key re-scores the stored papers in the background.
 */
#include "cevap_test_ortami.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/ozel_cevap_liste_controller.h"
#include "morvena/view/cevap/ozel_cevap_liste_ekran.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"

#include "destek/kosul_bekle.h"
#include "destek/sinav_fixture.h"

#include <QComboBox>
#include <QToolButton>

#include <cmath>
#include <functional>

namespace {

using CevapOrtam = CevapEkranOrtami;

// An accepted dialog with one picked entry. The index is zero-based and counts the entries shown
// at that moment, so 2 picks the third line, whatever question number or action stands there.
DialogCevap cevapControllerSecim(int i) { return {true, {}, {i}, false, {}, {}}; }

// One edge case of the answer-key screen, run on a fresh exam.
struct CevapDurum {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits, with no spaces or dashes, or googletest refuses the name.
    const char* ad;
    // Returns void because the ASSERT macros leave a function with a plain return. A failed ASSERT
    // ends this lambda, and with it the case.
    std::function<void(CevapOrtam&)> calistir;
};

// A function with a local static, so the table exists whenever googletest asks for its size or
// names while registering tests. Building it runs none of the lambdas, so no database, screen or
// language object is needed at that point.
const std::vector<CevapDurum>& cevapDurumlari()
{
    static const std::vector<CevapDurum> l = {
        {"PickerClosedWithoutChoice",
         [](CevapOrtam& o) {
             // An empty argument makes the controller ask this hook for an exam. The null pointer
             // plays a picker that was closed without a choice.
             CevapController::baglantilar().sinavSec = []() -> QCoro::Task<SinavPtr> { co_return SinavPtr(); };
             CevapEkran* e = o.ac(std::any());
             ASSERT_TRUE(e);
             // The screen object is returned even when opening fails, so the refusal shows in the
             // navigation, where another screen is current. Only the address of e is compared
             // here.
             EXPECT_NE(o.ekranlar.nav.mevcut(), e);
             ASSERT_FALSE(o.ekranlar.bildirimler.empty());
             EXPECT_EQ(o.ekranlar.bildirimler.back().second, DilGenel::inst().itemSecmediniz(Dil::inst().sinav()));
         }},
        {"PickerChoosesTheExam",
         [](CevapOrtam& o) {
             // Copied and captured by value, because the hook is kept outside this case and must
             // not refer to one of its locals.
             SinavPtr s = o.sinav;
             CevapController::baglantilar().sinavSec = [s]() -> QCoro::Task<SinavPtr> { co_return s; };
             CevapEkran* e = o.ac(std::any());
             ASSERT_TRUE(e);
             EXPECT_TRUE(o.ekranAcik(e));
             EXPECT_EQ(e->c()->sinavBaslik(), QStringLiteral("Deneme"));
             EXPECT_EQ(e->c()->_getListe().size(), 20u) << "Fizik comes first by name";
         }},
        {"OpenEndedFormsNeverShowRows",
         [](CevapOrtam& o) {
             for (int64_t id = 100; id <= 104; ++id) {
                 // A new dialog for each id empties the list of recorded requests, so the count of
                 // exactly one below belongs to this round alone.
                 o.ekranlar.yeniDialog();
                 // A copy of the exam, so that changing the form id does not alter the exam shared
                 // by the rest of the environment.
                 auto s = std::make_shared<SinavEntity>(*o.sinav);
                 s->e = id;
                 CevapEkran* e = o.ac(CevapControllerArgument{s, true});
                 ASSERT_TRUE(e);
                 EXPECT_NE(o.ekranlar.nav.mevcut(), e) << id;
                 ASSERT_EQ(o.ekranlar.dialog->istekler().size(), 1u) << id;
                 EXPECT_EQ(o.ekranlar.dialog->istekler()[0].mesaj, Dil::inst().acikUcluSinavCevapGirilemez());
             }
         }},
        {"ReferenceFollowsTheEntriesAfterSetListe",
         [](CevapOrtam& o) {
             // Question 1 of the second booklet is stored with no answer and matched to question
             // 3. This single match is what should switch the reference on when the booklet is
             // selected.
             o.onceKaydet(o.fizikId, 1, 1, 0, 3);
             CevapEkran* e = o.ac();
             CevapController* c = e->c();
             CevapOrtam::dersSec(c, o.fizikId);
             CevapOrtam::kitapcikSec(c, 1);
             EXPECT_EQ(c->cevapServis->secilenReferans.deger.toLongLong(), 0);
             // An invalid QVariant also converts to 0, so it is this flag that tells "matched to
             // booklet A" from "no reference".
             EXPECT_TRUE(c->satirBayraklari().isEslesme);
             CevapOrtam::kitapcikSec(c, 2);
             // With no stored match for the third booklet, the reference falls back to the invalid
             // value. The setting follows the selected booklet's entries and does not carry over
             // from the booklet before.
             EXPECT_FALSE(c->cevapServis->secilenReferans.deger.isValid());
             EXPECT_FALSE(c->satirBayraklari().isEslesme);
         }},
        {"FirstBookletCannotMatchItself",
         [](CevapOrtam& o) {
             CevapEkran* e = o.ac();
             CevapController* c = e->c();
             const size_t once = o.kayitSayisi();
             // Entry 0 of the reference list means no matching and entry 1 is booklet A. Booklet A
             // is also the selected one here, since no other was chosen, so the request has to be
             // refused with a notice and without touching a row.
             CevapOrtam::calistir(c->onReferansDegisti(c->cevapServis->referansListe[1]), c);
             EXPECT_FALSE(c->cevapServis->secilenReferans.deger.isValid());
             ASSERT_FALSE(o.ekranlar.bildirimler.empty());
             EXPECT_EQ(o.ekranlar.bildirimler.back().second, Dil::inst().kitapcikKitapcikEslestirilemez(QStringLiteral("A")));
             EXPECT_EQ(o.kayitSayisi(), once);
             EXPECT_FALSE(c->isCevapDegisti || c->isDataDegisti);
         }},
        {"MatchingOnAsksForThreeAnswers",
         [](CevapOrtam& o) {
             for (int64_t s : {1, 2, 3})
                 o.onceKaydet(o.fizikId, 1, s, 2);
             CevapEkran* e = o.ac();
             CevapController* c = e->c();
             CevapOrtam::dersSec(c, o.fizikId);
             CevapOrtam::kitapcikSec(c, 1);
             // No: nothing changes and the chooser is back on "none".
             o.ekranlar.dialog->reddet();
             // The refusal was queued just before, and the controller's question consumes it. The
             // count in the message is that of the answers that would be lost, three in booklet B.
             CevapOrtam::calistir(c->onReferansDegisti(c->cevapServis->referansListe[1]), c);
             ASSERT_EQ(o.ekranlar.dialog->istekler().size(), 1u);
             EXPECT_EQ(o.ekranlar.dialog->istekler()[0].mesaj,
                       StringExtension::cumleEkle(Dil::inst().kitapcikAdedCevapSilinecek(QStringLiteral("B"), 3),
                                                  DilGenel::inst().devamEtmekIstediginizdenEminMisiniz()));
             EXPECT_FALSE(c->cevapServis->secilenReferans.deger.isValid());
             // After a refusal the stored answer is still there and the chooser has gone back to
             // the invalid value, so the same request can be made again below.
             EXPECT_EQ(o.kayit(o.fizikId, 1, 2)->h, 2);
             EXPECT_FALSE(c->isCevapDegisti);
             // Yes: the three answers are cleared.
             o.ekranlar.dialog->kabulEt();
             CevapOrtam::calistir(c->onReferansDegisti(c->cevapServis->referansListe[1]), c);
             for (int64_t s : {1, 2, 3}) {
                 EXPECT_EQ(o.kayit(o.fizikId, 1, s)->h, 0) << s;
                 // value_or with "x" makes a missing value fail as well: the field has to hold a
                 // text, and that text has to be empty.
                 EXPECT_EQ(o.kayit(o.fizikId, 1, s)->n.value_or(QStringLiteral("x")), QString()) << s;
             }
             EXPECT_EQ(c->cevapServis->secilenReferans.deger.toLongLong(), 0);
             // Clearing answers changes how papers score, so both flags must be set here, unlike
             // after the refusal above.
             EXPECT_TRUE(c->isCevapDegisti && c->isDataDegisti);
         }},
        {"MatchingOffAsksForTwoMatches",
         [](CevapOrtam& o) {
             // Two questions without answers but with matches, to 5 and 7. Selecting the booklet
             // therefore turns matching on without any click on the reference chooser.
             o.onceKaydet(o.fizikId, 1, 1, 0, 5);
             o.onceKaydet(o.fizikId, 1, 2, 0, 7);
             CevapEkran* e = o.ac();
             CevapController* c = e->c();
             CevapOrtam::dersSec(c, o.fizikId);
             CevapOrtam::kitapcikSec(c, 1);
             o.ekranlar.dialog->reddet();
             // Entry 0 turns matching off, which would drop the stored matches, so the controller
             // has to ask first.
             CevapOrtam::calistir(c->onReferansDegisti(c->cevapServis->referansListe[0]), c);
             ASSERT_EQ(o.ekranlar.dialog->istekler().size(), 1u);
             // Only the start is compared, since the controller may add its closing question after
             // the sentence with the count.
             EXPECT_TRUE(o.ekranlar.dialog->istekler()[0].mesaj.startsWith(
                 Dil::inst().kitapcikAdedEslemeSilinecek(QStringLiteral("B"), 2)));
             EXPECT_EQ(c->cevapServis->secilenReferans.deger.toLongLong(), 0) << "matching stays on";
             EXPECT_EQ(o.kayit(o.fizikId, 1, 2)->g, 7);
             o.ekranlar.dialog->kabulEt();
             CevapOrtam::calistir(c->onReferansDegisti(c->cevapServis->referansListe[0]), c);
             // The rows stay in the database with the match set back to 0. They are emptied, not
             // deleted.
             EXPECT_EQ(o.kayit(o.fizikId, 1, 1)->g, 0);
             EXPECT_EQ(o.kayit(o.fizikId, 1, 2)->g, 0);
             EXPECT_FALSE(c->cevapServis->secilenReferans.deger.isValid());
         }},
        {"SwitchingWithNothingToClearAsksNothing",
         [](CevapOrtam& o) {
             CevapEkran* e = o.ac();
             CevapController* c = e->c();
             CevapOrtam::kitapcikSec(c, 1);
             // Booklet B has neither answers nor matches, so switching on and off again loses
             // nothing. A reference by itself is no change of the key: the flags stay down until
             // an entry is written.
             CevapOrtam::calistir(c->onReferansDegisti(c->cevapServis->referansListe[1]), c);
             CevapOrtam::calistir(c->onReferansDegisti(c->cevapServis->referansListe[0]), c);
             EXPECT_TRUE(o.ekranlar.dialog->istekler().empty());
             EXPECT_FALSE(c->isCevapDegisti || c->isDataDegisti);
         }},
        {"OptionCStoresEightThenZero",
         [](CevapOrtam& o) {
             CevapEkran* e = o.ac();
             CevapController* c = e->c();
             CevapOrtam::dersSec(c, o.fizikId);
             // Option indexes start at 0 and an answer is stored as 2 << index, so option C, index
             // 2, gives 2 << 2 = 8. Tapping the same option again takes its bit out and leaves 0.
             CevapOrtam::calistir(c->onCevapTiklandi(CevapOrtam::satir(c, 4), 2), c);
             ASSERT_TRUE(o.kayit(o.fizikId, 0, 4));
             EXPECT_EQ(o.kayit(o.fizikId, 0, 4)->h, 8);
             EXPECT_NE(CevapOrtam::satir(c, 4).birincilAnahtar->a, 0) << "the cached entry took the new id";
             CevapOrtam::calistir(c->onCevapTiklandi(CevapOrtam::satir(c, 4), 2), c);
             EXPECT_EQ(o.kayit(o.fizikId, 0, 4)->h, 0);
             // The second tap has to update the row the first one inserted. Had the cached entry
             // kept its id of 0, a second row for the same question could appear.
             EXPECT_EQ(o.kayitSayisi(), 1u);
         }},
        {"TwoQuickTapsLeaveOneRowWithBoth",
         [](CevapOrtam& o) {
             CevapEkran* e = o.ac();
             CevapController* c = e->c();
             // Taken once, before anything is stored, so both taps start from the same row that
             // has no id yet.
             const CevapAnahtariKume k = CevapOrtam::satir(c, 1);
             // Both coroutines are started before either is waited for. The controller must handle
             // them one after the other: if each worked from the empty row, there would be two
             // inserts or one lost option.
             auto t1 = c->onCevapTiklandi(k, 0);
             auto t2 = c->onCevapTiklandi(k, 1);
             QCoro::waitFor(t1);
             QCoro::waitFor(t2);
             EXPECT_EQ(o.kayitSayisi(), 1u);
             ASSERT_TRUE(o.kayit(c->cevapServis->secilenDersUid(), 0, 1));
             // A is 2 << 0 = 2 and B is 2 << 1 = 4, so both together are 2 | 4 = 6. The course was
             // not chosen in this case, hence the lookup by the selected one.
             EXPECT_EQ(o.kayit(c->cevapServis->secilenDersUid(), 0, 1)->h, 6);
         }},
        {"MatchAndClear",
         [](CevapOrtam& o) {
             o.onceKaydet(o.fizikId, 1, 2, 4);
             CevapEkran* e = o.ac();
             CevapController* c = e->c();
             CevapOrtam::dersSec(c, o.fizikId);
             CevapOrtam::kitapcikSec(c, 1);
             // Sets the reference directly on the service, without the controller's question about
             // clearing answers. The stored answer 4 is therefore still there when the match is
             // picked, and storing the match has to clear it.
             c->cevapServis->secilenReferansIndis(1);
             // Candidates 1..20; the third is question 3.
             o.ekranlar.dialog->cevapEkle(cevapControllerSecim(2));
             CevapOrtam::calistir(c->onOzelTiklandi(CevapOrtam::satir(c, 2), CevapTiklamaType::eslesmeSec), c);
             auto x = o.kayit(o.fizikId, 1, 2);
             ASSERT_TRUE(x);
             EXPECT_EQ(x->g, 3);
             EXPECT_EQ(x->h, 0);
             EXPECT_EQ(x->n.value_or(QStringLiteral("x")), QString());
             CevapOrtam::calistir(c->onOzelTiklandi(CevapOrtam::satir(c, 2), CevapTiklamaType::eslesmeSil), c);
             // Removing the match does not bring the earlier answer back: the question ends with
             // neither a match nor an answer.
             EXPECT_EQ(o.kayit(o.fizikId, 1, 2)->g, 0);
             EXPECT_EQ(o.kayit(o.fizikId, 1, 2)->h, 0);
             EXPECT_TRUE(c->isCevapDegisti && c->isDataDegisti);
         }},
        {"MatchListLeavesOutMatchedQuestions",
         [](CevapOrtam& o) {
             o.onceKaydet(o.fizikId, 1, 1, 0, 5);
             o.onceKaydet(o.fizikId, 1, 2, 0, 7);
             CevapEkran* e = o.ac();
             CevapController* c = e->c();
             CevapOrtam::dersSec(c, o.fizikId);
             CevapOrtam::kitapcikSec(c, 1);
             // The list is dismissed, which still records the request, so its entries can be
             // checked without storing anything.
             o.ekranlar.dialog->reddet();
             CevapOrtam::calistir(c->onOzelTiklandi(CevapOrtam::satir(c, 3), CevapTiklamaType::eslesmeSec), c);
             ASSERT_EQ(o.ekranlar.dialog->istekler().size(), 1u);
             const DialogIstek& i = o.ekranlar.dialog->istekler()[0];
             // Booklet A has 20 questions, and those already matched, 5 and 7, are left out: 20 -
             // 2 = 18. This keeps two questions of a booklet from pointing at the same one in A.
             EXPECT_EQ(i.secenekler.size(), 18);
             EXPECT_FALSE(i.secenekler.contains(QStringLiteral("5")));
             EXPECT_FALSE(i.secenekler.contains(QStringLiteral("7")));
             EXPECT_EQ(i.secenekler.front(), QStringLiteral("1"));
             EXPECT_EQ(i.baslik, Dil::inst().soruKitapciktaKacinciSoru(3, QStringLiteral("A")));
             EXPECT_EQ(o.kayit(o.fizikId, 1, 3), std::nullopt) << "dismissed: nothing stored";
         }},
        {"CancelAndResetSpreadTheTotal",
         [](CevapOrtam& o) {
             // Twenty questions of 5.0 points make a total of 100, which must stay the same
             // through the cancelling and the reset.
             for (int64_t s = 1; s <= 20; ++s)
                 o.onceKaydet(o.fizikId, 0, s, 2, 0, 5.0);
             CevapEkran* e = o.ac();
             CevapController* c = e->c();
             CevapOrtam::dersSec(c, o.fizikId);
             // Rows of the sheet: custom answers, correct for everyone, cancel.
             o.ekranlar.dialog->cevapEkle(cevapControllerSecim(2));
             CevapOrtam::calistir(c->onOzelTiklandi(CevapOrtam::satir(c, 1), CevapTiklamaType::ozel), c);
             CevapOrtam::bekle(c);
             ASSERT_EQ(o.ekranlar.dialog->istekler().size(), 1u);
             EXPECT_EQ(o.ekranlar.dialog->istekler()[0].secenekler.size(), 3);
             // A cancelled question is marked with -1 in place of an option mask and is worth
             // nothing. Its 5 points go to the other 19, which then hold 100 / 19, about 5.26
             // points each.
             EXPECT_EQ(o.kayit(o.fizikId, 0, 1)->h, -1);
             EXPECT_DOUBLE_EQ(o.kayit(o.fizikId, 0, 1)->k, 0.0);
             for (int64_t s = 2; s <= 20; ++s)
                 EXPECT_DOUBLE_EQ(o.kayit(o.fizikId, 0, s)->k, 100.0 / 19.0) << s;
             // Reset: custom answers, reset, correct for everyone.
             o.ekranlar.dialog->cevapEkle(cevapControllerSecim(1));
             // The sheet depends on the question's state. Index 1 means reset here because the
             // question is cancelled; on a question in its normal state the same index means
             // correct for everyone.
             CevapOrtam::calistir(c->onOzelTiklandi(CevapOrtam::satir(c, 1), CevapTiklamaType::ozel), c);
             CevapOrtam::bekle(c);
             EXPECT_EQ(o.ekranlar.dialog->istekler()[1].secenekler.size(), 3);
             // A reset leaves the question without an answer. The option it had before the
             // cancelling, stored as 2, is not restored.
             EXPECT_EQ(o.kayit(o.fizikId, 0, 1)->h, 0);
             for (int64_t s = 1; s <= 20; ++s)
                 EXPECT_NEAR(o.kayit(o.fizikId, 0, s)->k, 5.0, 1e-9) << s;
             EXPECT_TRUE(c->isCevapDegisti && c->isDataDegisti);
         }},
        {"CorrectForEveryoneEvensFourAndSix",
         [](CevapOrtam& o) {
             // Uneven points on purpose, 4 and 6. A special state shares the course total evenly
             // among the questions that count, and a question correct for everyone still counts,
             // so each gets (4 + 6) / 2 = 5.
             o.onceKaydet(o.kimyaId, 0, 1, 2, 0, 4.0);
             o.onceKaydet(o.kimyaId, 0, 2, 4, 0, 6.0);
             CevapEkran* e = o.ac();
             CevapController* c = e->c();
             CevapOrtam::dersSec(c, o.kimyaId);
             o.ekranlar.dialog->cevapEkle(cevapControllerSecim(1));
             CevapOrtam::calistir(c->onOzelTiklandi(CevapOrtam::satir(c, 1), CevapTiklamaType::ozel), c);
             CevapOrtam::bekle(c);
             // Correct for everyone is stored as 1, which no combination of options can produce,
             // since their bits start at 2.
             EXPECT_EQ(o.kayit(o.kimyaId, 0, 1)->h, 1);
             EXPECT_DOUBLE_EQ(o.kayit(o.kimyaId, 0, 1)->k, 5.0);
             EXPECT_DOUBLE_EQ(o.kayit(o.kimyaId, 0, 2)->k, 5.0);
         }},
        {"PointsDialogPrefillAndChecks",
         [](CevapOrtam& o) {
             o.onceKaydet(o.kimyaId, 0, 1, 2, 0, 3.33333);
             CevapEkran* e = o.ac();
             CevapController* c = e->c();
             CevapOrtam::dersSec(c, o.kimyaId);
             DialogIstek gorulen;
             // Answers through a function so that the request can be copied while the dialog is
             // being served. Its text, title and check functions are then examined after the
             // controller has finished.
             o.ekranlar.dialog->cevapUret([&gorulen](const DialogIstek& i) {
                 gorulen = i;
                 return DialogCevap{true, QStringLiteral("2,5"), {}, false, {}, {}};
             });
             CevapOrtam::calistir(c->onOzelTiklandi(CevapOrtam::satir(c, 1), CevapTiklamaType::puan), c);
             // The stored 3.33333 is offered with three decimals. A whole number keeps one
             // decimal, so 5 is shown as 5.0.
             EXPECT_EQ(gorulen.metin, QStringLiteral("3.333"));
             EXPECT_EQ(gorulen.baslik, CevapController::soruBaslik(1));
             // An empty text from the check means the input is valid, otherwise it is the message
             // to show. A comma is taken as the decimal sign, so "2,5" is stored as 2.5, while a
             // second comma is refused.
             EXPECT_EQ(gorulen.dogrula(QStringLiteral("2,5")), QString());
             EXPECT_EQ(gorulen.dogrula(QStringLiteral("2,5,1")), DilGenel::inst().itemKullanmayin(QStringLiteral(",")));
             EXPECT_EQ(gorulen.dogrula(QStringLiteral("abc")), DilGenel::inst().sayisalDegerGiriniz());
             EXPECT_FALSE(gorulen.onayla(QStringLiteral("2,5,1")));
             EXPECT_DOUBLE_EQ(o.kayit(o.kimyaId, 0, 1)->k, 2.5);
             EXPECT_EQ(CevapController::puanMetni(5), QStringLiteral("5.0"));
             EXPECT_TRUE(c->isCevapDegisti && c->isDataDegisti);
             // A refused "2,5,1" then a dismissal changes nothing.
             o.ekranlar.dialog->kabulEt(QStringLiteral("2,5,1"));
             // Needed after the refused text: the dialog does not end on it and takes the next
             // queued answer, which is this dismissal.
             o.ekranlar.dialog->reddet();
             CevapOrtam::calistir(c->onOzelTiklandi(CevapOrtam::satir(c, 1), CevapTiklamaType::puan), c);
             EXPECT_DOUBLE_EQ(o.kayit(o.kimyaId, 0, 1)->k, 2.5);
         }},
        {"DeleteAllWithNothingAnswered",
         [](CevapOrtam& o) {
             CevapEkran* e = o.ac();
             CevapController* c = e->c();
             CevapOrtam::calistir(c->tumCevaplariSil(), c);
             // With nothing to delete there is no point in asking for consent, so the user gets a
             // notice and no dialog.
             EXPECT_TRUE(o.ekranlar.dialog->istekler().empty());
             ASSERT_FALSE(o.ekranlar.bildirimler.empty());
             EXPECT_EQ(o.ekranlar.bildirimler.back().second, DilGenel::inst().itemBulunmuyor(Dil::inst().cevap()));
             EXPECT_FALSE(c->isDataDegisti);
         }},
        {"DeleteAllTwelveAnswers",
         [](CevapOrtam& o) {
             for (int64_t s = 1; s <= 12; ++s)
                 o.onceKaydet(o.fizikId, 0, s, 2);
             CevapEkran* e = o.ac();
             CevapController* c = e->c();
             o.ekranlar.dialog->kabulEt();
             CevapOrtam::calistir(c->tumCevaplariSil(), c);
             ASSERT_EQ(o.ekranlar.dialog->istekler().size(), 1u);
             EXPECT_EQ(o.ekranlar.dialog->istekler()[0].mesaj, DilGenel::inst().adetItemSilinecek(12, Dil::inst().cevap()));
             // Here the rows are removed from the database, whereas clearing matches or answers
             // keeps them with zeros.
             EXPECT_EQ(o.kayitSayisi(), 0u);
             CevapOrtam::dersSec(c, o.fizikId);
             const auto satirlar = c->_getListe();
             // The list still has one row for each of the 20 questions. Their entries must be
             // blank with id 0, or the next tap would try to update a row that has been deleted.
             ASSERT_EQ(satirlar.size(), 20u);
             for (const auto& k : satirlar) {
                 EXPECT_EQ(k->birincilAnahtar->a, 0);
                 EXPECT_EQ(k->birincilAnahtar->h, 0);
             }
             EXPECT_TRUE(c->isCevapDegisti && c->isDataDegisti);
         }},
        {"GeneralFormWithoutQuestionCountAsksForUpdate",
         [](CevapOrtam& o) {
             OptikFormEntity form;
             form.f = 1;
             OptikFormAlanEntity a;
             a.m = 5;
             a.e = 1;
             a.f = 10;
             a.h = QStringLiteral("ABCD");
             form.alanlar.push_back(a);
             // Stored before the exam is set up, because the id that links the two, form.a, is
             // read after the insert.
             Veritabani::inst().optikForm().ekle(form);
             auto s = std::make_shared<SinavEntity>(*o.sinav);
             s->e = form.a;
             // With this form the exam has to supply the number of questions, and 0 means it has
             // none, so the screen cannot build its rows and asks for the exam to be updated.
             s->h = 0;
             QString neden;
             // Plays a user who declines the update and keeps the reason that was passed in.
             CevapServis::baglantilar().sinaviGuncelleyin = [&neden](QString n, SinavPtr) -> QCoro::Task<bool> {
                 neden = n;
                 co_return false;
             };
             CevapEkran* e = o.ac(CevapControllerArgument{s, false});
             // The hook is shared by the whole process and holds a reference to the local neden,
             // so it has to be taken out before this case returns.
             CevapServis::baglantilar().sinaviGuncelleyin = {};
             ASSERT_TRUE(e);
             EXPECT_NE(o.ekranlar.nav.mevcut(), e);
             EXPECT_EQ(neden, Dil::inst().sinavinGuncellenmesiGerekiyor());
         }},
    };
    return l;
}

// The parameter is an index into the table, not the entry itself, which keeps the parameter a
// plain number that googletest can print.
class CevapControllerDurumTest : public ::testing::TestWithParam<size_t> {};

TEST_P(CevapControllerDurumTest, EdgeCase)
{
    // A new environment per case, so rows, queued dialog answers and notices of one case cannot
    // reach the next.
    CevapOrtam o;
    cevapDurumlari()[GetParam()].calistir(o);
}

// The range ends before the table's size, so a case added to the table is run and named without a
// change here.
INSTANTIATE_TEST_SUITE_P(Tablo, CevapControllerDurumTest, ::testing::Range<size_t>(0, cevapDurumlari().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                             return std::string(cevapDurumlari()[i.param].ad);
                         });

// Closing after each kind of change: whether the papers are re-scored and ekranKapatildi raised.
struct CevapKapatmaDurum {
    const char* ad;
    std::function<void(CevapOrtam&, CevapController*)> degistir;
    // Expected value of both change flags and also of the number of notifications at close: one if
    // true, none if false.
    bool isYenidenDegerlendir;
};

class CevapKapatmaTest : public ::testing::TestWithParam<CevapKapatmaDurum> {};

TEST_P(CevapKapatmaTest, ClosingAfterAChange)
{
    CevapOrtam o;
    CevapEkran* e = o.ac();
    ASSERT_TRUE(e);
    CevapController* c = e->c();
    GetParam().degistir(o, c);
    EXPECT_EQ(c->isCevapDegisti, GetParam().isYenidenDegerlendir);
    EXPECT_EQ(c->isDataDegisti, GetParam().isYenidenDegerlendir);
    // Set to zero right before the close, so that notifications raised by the edit itself do not
    // count.
    o.esitlemeSayisi = 0;
    o.ekranlar.nav.pop();
    // Lets the work queued by the close run before the count is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(o.esitlemeSayisi, GetParam().isYenidenDegerlendir ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tablo, CevapKapatmaTest,
    ::testing::Values(
        CevapKapatmaDurum{"ReferenceOnly",
                          [](CevapOrtam&, CevapController* c) {
                              // Booklet B is empty, so turning matching on writes nothing, and
                              // closing afterwards must not start a re-score.
                              CevapOrtam::kitapcikSec(c, 1);
                              CevapOrtam::calistir(c->onReferansDegisti(c->cevapServis->referansListe[1]), c);
                          },
                          false},
        CevapKapatmaDurum{"Points",
                          [](CevapOrtam& o, CevapController* c) {
                              o.ekranlar.dialog->kabulEt(QStringLiteral("3"));
                              CevapOrtam::calistir(c->onOzelTiklandi(CevapOrtam::satir(c, 1), CevapTiklamaType::puan), c);
                          },
                          true},
        CevapKapatmaDurum{"Option",
                          [](CevapOrtam&, CevapController* c) {
                              CevapOrtam::calistir(c->onCevapTiklandi(CevapOrtam::satir(c, 1), 0), c);
                          },
                          true},
        CevapKapatmaDurum{"AndOr",
                          [](CevapOrtam&, CevapController* c) {
                              // Two options are set first, since requiring both or either makes a
                              // difference only with more than one answer.
                              CevapOrtam::calistir(c->onCevapTiklandi(CevapOrtam::satir(c, 1), 0), c);
                              CevapOrtam::calistir(c->onCevapTiklandi(CevapOrtam::satir(c, 1), 1), c);
                              CevapOrtam::calistir(c->onOzelTiklandi(CevapOrtam::satir(c, 1), CevapTiklamaType::veVeyaDegistir), c);
                              EXPECT_EQ(CevapOrtam::satir(c, 1).birincilAnahtar->m, 1);
                          },
                          true},
        CevapKapatmaDurum{"BulkPoints",
                          [](CevapOrtam&, CevapController* c) {
                              // The task is started but not waited for yet, because it ends only
                              // when the bulk screen closes. Waiting here would block, as the pop
                              // that closes the screen comes later in the same thread.
                              auto t = c->onTopluPuanGuncelleEkrani();
                              QCoreApplication::processEvents();
                              // The bulk screen closes with a true result.
                              Navigasyon::instance().pop(true);
                              QCoro::waitFor(t);
                          },
                          true}),
    [](const ::testing::TestParamInfo<CevapKapatmaDurum>& i) { return std::string(i.param.ad); });

// The re-scoring started at close runs on after the screen has gone.
TEST(CevapYenidenDegerlendirmeTest, ClosingAfterAKeyChangeRescoresStoredPapers)
{
    TestAyarOrtami ayarlar;
    EkranTestOrtami ekranlar;
    QTemporaryDir klasor;
    // The database must be open before the fixture writes its exam and papers into it. It is
    // closed again at the end, while the temporary folder still exists.
    testVeritabaniniAc(klasor.path());
    SinavFixture f = SinavFixture::deneme1();
    CevapEkran::kaydet();
    // An empty screen goes underneath first, so that popping the answer screen leaves something to
    // return to.
    ekranlar.bosEkranAc();
    auto* e = qobject_cast<CevapEkran*>(ekranlar.nav.push(CevapEkran::rota, CevapControllerArgument{f.sinav, true}));
    ASSERT_TRUE(e);
    CevapController* c = e->c();
    // The rows are loaded asynchronously, so the course can be selected only after the controller
    // has settled.
    CevapEkranOrtami::bekle(c);
    CevapEkranOrtami::dersSec(c, f.matematikId);
    // Question 1 of Matematik: A becomes B.
    CevapEkranOrtami::calistir(c->onCevapTiklandi(CevapEkranOrtami::satir(c, 1), 0), c);
    // Options are toggled, not replaced. Without the tap on A before it, this one would leave both
    // A and B as answers.
    CevapEkranOrtami::calistir(c->onCevapTiklandi(CevapEkranOrtami::satir(c, 1), 1), c);
    // Turns null when the screen object is destroyed, which lets the wait below notice the end
    // without touching a deleted object.
    QPointer<CevapEkran> ekran(e);
    ekranlar.nav.pop();
    (void)QTest::qWaitFor([&] { return !ekran; }, 10000);
    EXPECT_FALSE(ekran) << "the screen is gone";
    int bulunan = 0;
    for (KagitEntity& k : Veritabani::inst().kagit().listeleFromSinav(f.sinav->a)) {
        if (k.f != QStringLiteral("1204"))
            continue;
        for (const SonucEntity& r : k.sonuclar)
            if (r.e == f.matematikId) {
                ++bulunan;
                EXPECT_EQ(r.g, 4);  // was 5/4/1: question 1 answered A is now wrong
                EXPECT_EQ(r.h, 5);
                EXPECT_EQ(r.k, 1);
            }
    }
    // Guards the checks in the loop: if the paper or its course were not found, they would not run
    // at all and the test would pass without proving anything.
    EXPECT_EQ(bulunan, 1);
    Veritabani::inst().kapat();
}

}  // namespace

namespace {

// Choosers show only while their lists hold items; national-exam forms hide per-question points.
TEST(CevapEkranSeciciTest, ChoosersFollowTheFormAndNationalExamFormsHidePoints)
{
    {
        // An exam with five questions and no booklet or reference to choose from. The inner block
        // ends this environment before the next one is set up.
        CevapEkranOrtami o(5, QString());
        CevapEkran* e = o.ac();
        ASSERT_TRUE(e);
        // Looks at the combo box's parent, which is shown or hidden as a whole. isVisibleTo
        // answers for the widget within the screen, so the result does not depend on the window
        // being on display.
        auto gorunur = [e](const char* ad) { return e->findChild<QComboBox*>(QString::fromLatin1(ad))->parentWidget()->isVisibleTo(e); };
        EXPECT_TRUE(gorunur("ders"));
        EXPECT_FALSE(gorunur("kitapcik"));
        EXPECT_FALSE(gorunur("referans"));
        EXPECT_TRUE(e->c()->satirBayraklari().isPuanGoster);
        EXPECT_EQ(e->liste()->satirlar().size(), 5u);
    }
    CevapEkranOrtami o;
    OptikFormEntity form;
    form.f = 1;
    OptikFormAlanEntity a;
    a.m = 5;
    a.e = 1;
    a.f = 4;
    a.h = QStringLiteral("ABCD");
    form.alanlar.push_back(a);
    Veritabani::inst().optikForm().ekle(form);
    auto genel = std::make_shared<SinavEntity>(*o.sinav);
    genel->e = form.a;
    // The exam sets the number of questions for this form: four rows, each worth 100 / 4 = 25
    // points, as checked below.
    genel->h = 4;
    CevapEkran* e = o.ac(CevapControllerArgument{genel, false});
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->findChild<QComboBox*>(QStringLiteral("ders"))->parentWidget()->isVisibleTo(e));
    EXPECT_FALSE(e->findChild<QToolButton*>(QStringLiteral("kamera"))->isVisibleTo(e));
    ASSERT_EQ(e->liste()->satirlar().size(), 4u);
    EXPECT_EQ(CevapEkranOrtami::satir(e->c(), 1).birincilAnahtar->k, 25.0);
    // A course form of a national exam.
    OptikFormEntity lgs = *Veritabani::inst().optikForm().getirFromUid(o.formId, true);
    lgs.g = 1;
    // The changed copy is put only into the service and not into the database. The flags are
    // worked out on each call, so the next one already follows the new form.
    e->c()->cevapServis->optikForm = lgs;
    EXPECT_FALSE(e->c()->satirBayraklari().isPuanGoster);
}

}  // namespace

namespace {

// A paper of the exam in the given booklet with its two results' stored answers.
int64_t cevapKagitEkle(CevapEkranOrtami& o, int64_t kitapcik, const QString& fizik, const QString& kimya)
{
    // Counts on through the whole process, so each paper gets a number of its own, also across
    // tests.
    static int numara = 0;
    KagitEntity k;
    k.c = o.sinav->a;
    k.d = QStringLiteral("Öğrenci");
    k.f = QString::number(++numara);
    k.g = kitapcik;
    for (const auto& [ders, f] : {std::pair{o.fizikId, fizik}, std::pair{o.kimyaId, kimya}}) {
        SonucEntity s;
        s.c = o.sinav->a;
        s.e = ders;
        s.f = f;
        k.sonuclar.push_back(s);
    }
    EXPECT_TRUE(Veritabani::inst().kagit().ekle(k));
    return k.a;
}

// Every stored result against a fresh scoring of the stored key; the number of results compared.
int cevapTazePuanlamaylaKarsilastir(const SinavPtr& sinav)
{
    // A new service reads the key from the database, so nothing cached by the screen under test
    // can hide a stale result.
    auto taze = std::make_shared<CevapServis>();
    EXPECT_TRUE(QCoro::waitFor(taze->setSinav(sinav, true)));
    int adet = 0;
    for (const KagitEntity& kayitli : Veritabani::inst().kagit().listeleFromSinav(sinav->a)) {
        // Scored on a copy, so the stored figures stay in kayitli for the comparison. The answer
        // details are emptied first to make the scoring build them anew.
        KagitEntity k = kayitli;
        for (SonucEntity& r : k.sonuclar)
            r.yanitlar.clear();
        QCoro::waitFor(taze->degerlendir(k));
        for (size_t i = 0; i < k.sonuclar.size(); ++i) {
            const SonucEntity& a = kayitli.sonuclar[i];
            const SonucEntity& b = k.sonuclar[i];
            SCOPED_TRACE(::testing::Message() << "paper " << kayitli.a << ", course " << a.e);
            EXPECT_EQ(a.g, b.g);
            EXPECT_EQ(a.h, b.h);
            EXPECT_EQ(a.k, b.k);
            EXPECT_DOUBLE_EQ(a.l, b.l);
            EXPECT_DOUBLE_EQ(a.m, b.m);
            ++adet;
        }
    }
    // Callers compare this with the number they expect, so an empty list of papers cannot pass as
    // a match.
    return adet;
}

// The pointer leads into the given list, so the caller must keep that list alive while using it.
// It is null if the paper or the course is not there.
const SonucEntity* cevapSonuc(const std::vector<KagitEntity>& kagitlar, int64_t kagit, int64_t ders)
{
    for (const KagitEntity& k : kagitlar)
        if (k.a == kagit)
            for (const SonucEntity& r : k.sonuclar)
                if (r.e == ders)
                    return &r;
    return nullptr;
}

}  // namespace

// Booklet B matched to A on the screen (set, changed and cleared) and an A answer changed in the
// same visit: after the close every stored result is a fresh scoring of the stored key.
TEST(CevapYenidenDegerlendirmeTest, MatchingEditsThenCloseLeaveNoStaleResult)
{
    CevapEkranOrtami o;
    // Fizik in booklet A: A B C D E on questions 1 to 5; booklet B with its own answers.
    for (int64_t s = 1; s <= 5; ++s) {
        // Gives 2, 4, 8, 16, 32 for questions 1 to 5, the bits of A to E. Booklet B runs the other
        // way: 64 >> s gives 32, 16, 8, 4, 2, so E to A.
        o.onceKaydet(o.fizikId, 0, s, int64_t(2) << (s - 1));
        o.onceKaydet(o.fizikId, 1, s, int64_t(64) >> s);
    }
    // Three answers and 17 blanks fill the 20 questions of the course.
    const QString bos17 = QStringLiteral(",-1").repeated(17);
    const int64_t b1 = cevapKagitEkle(o, 1, QStringLiteral("3,3,0") + bos17, QStringLiteral("0,1"));
    const int64_t b2 = cevapKagitEkle(o, 1, QStringLiteral("2,0,2") + bos17, QStringLiteral("-1,-1"));
    const int64_t a1 = cevapKagitEkle(o, 0, QStringLiteral("0,1,3") + bos17, QStringLiteral("0,0"));
    {
        // A first scoring with the old key, so the papers have results that could go stale.
        auto ilk = std::make_shared<CevapServis>();
        ASSERT_TRUE(QCoro::waitFor(ilk->setSinav(o.sinav, true)));
        ASSERT_TRUE(QCoro::waitFor(ilk->kagitlariDegerlendir()));
    }
    CevapEkran* e = o.ac();
    ASSERT_TRUE(e);
    CevapController* c = e->c();
    CevapOrtam::dersSec(c, o.fizikId);
    CevapOrtam::kitapcikSec(c, 1);
    // Matching on clears booklet B's five answers.
    o.ekranlar.dialog->kabulEt();
    CevapOrtam::calistir(c->onReferansDegisti(c->cevapServis->referansListe[1]), c);
    ASSERT_EQ(o.kayit(o.fizikId, 1, 1)->h, 0);
    // The second number is a position in the list of questions still free in booklet A, not a
    // question number, so its meaning shifts with the matches made before.
    auto eslestir = [&](int64_t soru, int secim) {
        o.ekranlar.dialog->cevapEkle(cevapControllerSecim(secim));
        CevapOrtam::calistir(c->onOzelTiklandi(CevapOrtam::satir(c, soru), CevapTiklamaType::eslesmeSec), c);
    };
    eslestir(1, 2);  // B1 -> A3
    eslestir(2, 0);  // B2 -> A1
    // A3 is taken and the question's own current match, A1, is left out as well, so the list
    // begins 2, 4, 5 and index 1 is question 4.
    eslestir(2, 1);  // changed: B2 -> A4 (A1 and A3 are left out)
    // A1 is free again after the move, so the list begins 1, 2, 5 and index 2 is question 5.
    eslestir(4, 2);  // B4 -> A5 (A3 and A4 are left out) ...
    CevapOrtam::calistir(c->onOzelTiklandi(CevapOrtam::satir(c, 4), CevapTiklamaType::eslesmeSil), c);  // ... cleared
    EXPECT_EQ(o.kayit(o.fizikId, 1, 1)->g, 3);
    EXPECT_EQ(o.kayit(o.fizikId, 1, 2)->g, 4);
    EXPECT_EQ(o.kayit(o.fizikId, 1, 4)->g, 0);
    // Booklet A's question 3 becomes D in the same visit.
    CevapOrtam::kitapcikSec(c, 0);
    // Question 3 holds C, stored as 8. The first tap removes it and the second sets D, which is 2
    // << 3 = 16. Questions matched to A3 have to follow this change.
    CevapOrtam::calistir(c->onCevapTiklandi(CevapOrtam::satir(c, 3), 2), c);
    CevapOrtam::calistir(c->onCevapTiklandi(CevapOrtam::satir(c, 3), 3), c);
    ASSERT_EQ(o.kayit(o.fizikId, 0, 3)->h, 16);

    // The re-score runs on after the pop, hence the polling below. Under the old key this paper
    // had one correct answer, D on question 2, so waiting for two cannot be satisfied by the old
    // result.
    o.ekranlar.nav.pop();
    // B1 answered D on questions 1 and 2: both correct now (A3 and A4 are D).
    ASSERT_TRUE(kosulGerceklesene(
        [&] {
            const auto l = Veritabani::inst().kagit().listeleFromSinav(o.sinav->a);
            const SonucEntity* r = cevapSonuc(l, b1, o.fizikId);
            return r && r->g == 2;
        },
        3000));
    const auto kagitlar = Veritabani::inst().kagit().listeleFromSinav(o.sinav->a);
    const SonucEntity* rb1 = cevapSonuc(kagitlar, b1, o.fizikId);
    ASSERT_TRUE(rb1);
    EXPECT_EQ(rb1->h, 0);
    // Of 20 questions, two are matched and answered. The answer to the third does not count,
    // because its match is missing and its own key was cleared: 20 - 2 = 18.
    EXPECT_EQ(rb1->k, 18) << "questions without a key count as blank";
    const SonucEntity* rb2 = cevapSonuc(kagitlar, b2, o.fizikId);
    // C on question 1 now meets A3, which became D, and A on question 2 meets A4, also D. Both are
    // wrong, and question 3 has no key.
    EXPECT_EQ(rb2->g, 0) << "C on B1 was A3's old answer";
    EXPECT_EQ(rb2->h, 2);
    EXPECT_EQ(cevapSonuc(kagitlar, a1, o.fizikId)->g, 3);
    // Three papers with two courses each.
    EXPECT_EQ(cevapTazePuanlamaylaKarsilastir(o.sinav), 6);
    EXPECT_TRUE(o.ekranlar.bildirimler.empty());
}

// A re-score at close that cannot store keeps every earlier score and says so.
TEST(CevapYenidenDegerlendirmeTest, FailedRescoreAtCloseKeepsTheScoresAndWarns)
{
    CevapEkranOrtami o;
    o.onceKaydet(o.fizikId, 0, 1, 2);
    cevapKagitEkle(o, 0, QStringLiteral("0"), QStringLiteral("0,0"));
    cevapKagitEkle(o, 0, QStringLiteral("1"), QStringLiteral("0,0"));
    {
        auto ilk = std::make_shared<CevapServis>();
        ASSERT_TRUE(QCoro::waitFor(ilk->setSinav(o.sinav, true)));
        ASSERT_TRUE(QCoro::waitFor(ilk->kagitlariDegerlendir()));
    }
    // One line of text for each stored result with its figures. Sorted, so that the order of
    // reading does not matter when two snapshots are compared.
    auto puanlar = [&] {
        QStringList l;
        for (const KagitEntity& k : Veritabani::inst().kagit().listeleFromSinav(o.sinav->a))
            for (const SonucEntity& r : k.sonuclar)
                l << QStringLiteral("%1:%2/%3/%4/%5/%6").arg(r.a).arg(r.g).arg(r.h).arg(r.k).arg(r.l).arg(r.m);
        l.sort();
        return l;
    };
    const QStringList once = puanlar();
    CevapEkran* e = o.ac();
    CevapController* c = e->c();
    CevapOrtam::dersSec(c, o.fizikId);
    // Adds option B to A on question 1, which marks the key as changed and so makes the close
    // start a re-score.
    CevapOrtam::calistir(c->onCevapTiklandi(CevapOrtam::satir(c, 1), 1), c);
    // The second paper's result cannot be stored.
    Veritabani::inst().baglanti().calistir(
        "CREATE TEMP TRIGGER engel BEFORE UPDATE ON s WHEN old.f = 1 BEGIN SELECT RAISE(ABORT, 'engel'); END");
    // Earlier notices are dropped, so the warning found below must come from the close.
    o.ekranlar.bildirimler.clear();
    o.ekranlar.nav.pop();
    const QString uyari = DilGenel::inst().itemGuncellenemedi(Dil::inst().kagitlar());
    // The warning comes after the failed attempt, so once it is there the scores can be compared.
    EXPECT_TRUE(kosulGerceklesene([&] { return o.ekranlar.metinler().contains(uyari); }, 30000));
    // In SQLite, ABORT undoes only the failing statement. Results written before it in the same
    // run would stay, so this holds only if the re-score stores its papers together or not at all.
    EXPECT_EQ(puanlar(), once);
    // The trigger lasts as long as the connection and would block later updates of that row.
    Veritabani::inst().baglanti().calistir("DROP TRIGGER engel");
}

// Points set per question stay when the special-state sheet or the custom-answer list is only
// looked at; a custom answer stored there re-scores without spreading the points.
TEST(CevapPuanKorumaTest, PerQuestionPointsSurviveTheSheetAndTheList)
{
    CevapEkranOrtami o;
    // Points of 4 and 6 make an unwanted spread visible, since it would turn them into 5 and 5.
    o.onceKaydet(o.kimyaId, 0, 1, 2, 0, 4.0);
    o.onceKaydet(o.kimyaId, 0, 2, 4, 0, 6.0);
    CevapEkran* e = o.ac();
    CevapController* c = e->c();
    CevapOrtam::dersSec(c, o.kimyaId);
    auto puanlar = [&] { return std::pair{o.kayit(o.kimyaId, 0, 1)->k, o.kayit(o.kimyaId, 0, 2)->k}; };
    // The sheet opened and dismissed.
    o.ekranlar.dialog->reddet();
    CevapOrtam::calistir(c->onOzelTiklandi(CevapOrtam::satir(c, 1), CevapTiklamaType::ozel), c);
    EXPECT_EQ(puanlar(), std::pair(4.0, 6.0));
    // The custom-answer list opened and closed without a change.
    o.ekranlar.dialog->cevapEkle(cevapControllerSecim(0));
    // Index 0 of the sheet opens the custom-answer list. The task is kept without waiting, because
    // it continues only after the list has been popped.
    auto t = c->onOzelTiklandi(CevapOrtam::satir(c, 1), CevapTiklamaType::ozel);
    ASSERT_TRUE(kosulGerceklesene([&] { return qobject_cast<OzelCevapListeEkran*>(o.ekranlar.nav.mevcut()); }, 30000));
    o.ekranlar.nav.pop();
    // The task can be moved but not copied, so it is handed over to be run to its end. The checks
    // that follow need the controller to have finished its work after the list closed.
    CevapOrtam::calistir(std::move(t), c);
    EXPECT_EQ(puanlar(), std::pair(4.0, 6.0));
    EXPECT_FALSE(c->isCevapDegisti || c->isDataDegisti);
    // A custom answer stored in the list: the key changed, the points did not.
    o.ekranlar.dialog->cevapEkle(cevapControllerSecim(0));
    auto t2 = c->onOzelTiklandi(CevapOrtam::satir(c, 2), CevapTiklamaType::ozel);
    OzelCevapListeEkran* liste = nullptr;
    // The condition also stores the screen pointer. It is used only until the pop below.
    ASSERT_TRUE(kosulGerceklesene([&] { return (liste = qobject_cast<OzelCevapListeEkran*>(o.ekranlar.nav.mevcut())); }, 30000));
    auto ek = std::make_shared<CevapAnahtariEntity>();
    ek->c = o.sinav->a, ek->d = o.kimyaId, ek->f = 2, ek->h = 8, ek->k = 3.0, ek->l = 1;
    // Saves the entry directly, in place of a user's input in the list. It is then added to the
    // set in memory too, so that the screen and the database agree when the list closes.
    ASSERT_TRUE(Veritabani::inst().cevapAnahtari().ekle(*ek));
    liste->c()->kume()->anahtarlar.push_back(ek);
    o.ekranlar.nav.pop();
    CevapOrtam::calistir(std::move(t2), c);
    EXPECT_EQ(puanlar(), std::pair(4.0, 6.0));
    EXPECT_TRUE(c->isCevapDegisti && c->isDataDegisti);
    // A special state changed: the total is spread again, as before.
    o.ekranlar.dialog->cevapEkle(cevapControllerSecim(1));
    CevapOrtam::calistir(c->onOzelTiklandi(CevapOrtam::satir(c, 1), CevapTiklamaType::ozel), c);
    CevapOrtam::bekle(c);
    // Choosing correct for everyone changes a special state, which does spread the total: 4 + 6 =
    // 10 over two questions.
    EXPECT_EQ(puanlar(), std::pair(5.0, 5.0));
}
