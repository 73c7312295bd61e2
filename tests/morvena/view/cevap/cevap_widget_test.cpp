/*
 * Checks how an answer-key row is broken into drawable parts and how the live row widget reacts to
 * input. A table of row states goes through the static CevapWidget::gorunum, whose result is plain
 * data, and each state brings its own lambda to inspect the parts. Other tests show a real
 * CevapWidget to cover typing, symbol insertion, redraws and right-to-left drawing, while the
 * symbol bar's insertion function has a small table of its own. Texts and colours are compared
 * with the application's own sources, Dil, DilGenel and CevapRenkleri, so a change of wording
 * there does not break the tests.
 */
#include "morvena/view/cevap/cevap_widget.h"

#include "arayuz/core/yon_helper.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/ayar/ayar_servis.h"
#include "morvena/core/dil.h"

#include "destek/test_ayar_ortami.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using CevapParcaTur = CevapParca::Tur;

// Handed to gorunum as its last two arguments, the neutral bubble fill and the normal text colour.
// Seeing one of them in a result means that no state colour was applied.
const QColor cevapWidgetDolgu(0xEE, 0xEE, 0xEE);
const QColor cevapWidgetNormal(0x11, 0x11, 0x11);

// A row of one primary entry (stored when `id` is above 0).
CevapAnahtariKume cevapWidgetKume(int64_t h, int64_t m = 0, std::optional<QString> n = std::nullopt, int64_t g = 0,
                                  int64_t e = 0, double k = 1.0, int64_t id = 1)
{
    // The one entity is shared by anahtarlar and birincilAnahtar, so both lead to the same object.
    // In h, option number i, counted from 0, is bit i + 1: 2 is A alone and 10 = 2 + 8 is A with
    // C. The values 1 and -1 stand for correct for everyone and cancelled.
    auto a = std::make_shared<CevapAnahtariEntity>();
    a->a = id;
    a->f = 3;
    a->h = h;
    a->m = m;
    a->n = std::move(n);
    a->g = g;
    a->e = e;
    a->k = k;
    CevapAnahtariKume kume;
    kume.soruNo = 3;
    kume.anahtarlar = {a};
    kume.birincilAnahtar = a;
    return kume;
}

// Finds the first part of the kind, or null when the row has none. The pointer leads into
// g.parcalar and is good only as long as g lives.
const CevapParca* cevapWidgetParca(const CevapSatirGorunum& g, CevapParcaTur t)
{
    auto it = std::find_if(g.parcalar.begin(), g.parcalar.end(), [t](const CevapParca& p) { return p.tur == t; });
    return it == g.parcalar.end() ? nullptr : &*it;
}

int cevapWidgetSay(const CevapSatirGorunum& g, CevapParcaTur t)
{
    return int(std::count_if(g.parcalar.begin(), g.parcalar.end(), [t](const CevapParca& p) { return p.tur == t; }));
}

// One table row: the input for gorunum and the check of its result. The field ad becomes part of
// the gtest name, so it must be unique and hold only letters, digits and underscores. An empty
// yanit reaches gorunum as a null pointer.
struct CevapSatirDurum {
    const char* ad;
    CevapAnahtariKume kume;
    int secenekSayisi;
    CevapWidgetBayraklar bayraklar;
    std::optional<YanitData> yanit;
    std::function<void(const CevapSatirGorunum&)> kontrol;
};

// Flags for the key entry view; isCevapAnahtariGirisi keeps its default here, whereas
// cevapWidgetKagit turns it off to get a student's paper.
CevapWidgetBayraklar cevapWidgetGiris(bool eslesme = false, bool sayisal = false)
{
    CevapWidgetBayraklar b;
    b.isEslesme = eslesme;
    b.isSayisal = sayisal;
    return b;
}

CevapWidgetBayraklar cevapWidgetKagit(bool sayisal = false)
{
    CevapWidgetBayraklar b;
    b.isCevapAnahtariGirisi = false;
    b.isSayisal = sayisal;
    return b;
}

// The 3 matches the question number set in cevapWidgetKume. Marks are option positions from 0,
// unlike the bits of h: {0} is A and {1} is B.
YanitData cevapWidgetYanit(std::vector<int64_t> isaretler) { return YanitData(0, 3, std::move(isaretler)); }

// Built anew on every call: for the range's size, for each test name and in each test body, so the
// order must not vary between calls. The first calls come while tests are being registered, before
// a fixture exists; the language lookups therefore sit inside the lambdas, which run only in a
// test.
std::vector<CevapSatirDurum> cevapSatirDurumlari()
{
    return {
        {"EightOptionsScroll", cevapWidgetKume(2), 8, cevapWidgetGiris(), std::nullopt,
         [](const CevapSatirGorunum& g) {
             // Eight options make the row scroll, and the points then follow the bubbles instead
             // of being pushed to the end; the five-option case below expects the opposite of
             // both.
             EXPECT_TRUE(g.isKaydirmali);
             EXPECT_EQ(cevapWidgetSay(g, CevapParcaTur::secenek), 8);
             EXPECT_FALSE(cevapWidgetParca(g, CevapParcaTur::puan)->sonaYasla);
         }},
        {"FiveOptionsOneRowPointsAtTheEnd", cevapWidgetKume(2), 5, cevapWidgetGiris(), std::nullopt,
         [](const CevapSatirGorunum& g) {
             EXPECT_FALSE(g.isKaydirmali);
             // An ASSERT leaves only this lambda, which is possible because it returns void. Here
             // it guards the checks on back(), which make sense only for the points part.
             ASSERT_EQ(g.parcalar.back().tur, CevapParcaTur::puan);
             EXPECT_TRUE(g.parcalar.back().sonaYasla);
             EXPECT_EQ(g.parcalar.back().metin, QStringLiteral("1.0"));
             // The number is part 0, so option i sits at i + 1: parcalar[1] is A and parcalar[2]
             // is B.
             EXPECT_EQ(g.parcalar.front().metin, QStringLiteral("3)"));
             // Only A is in the key: green fill and a thick green ring.
             const CevapParca& a = g.parcalar[1];
             EXPECT_EQ(a.dolgu, CevapRenkleri::yesil());
             EXPECT_EQ(a.halkaKalinlik, 3);
             EXPECT_EQ(g.parcalar[2].dolgu, cevapWidgetDolgu);
             EXPECT_EQ(g.parcalar[2].halkaKalinlik, 1);
         }},
        {"CorrectForEveryoneShowsNoBubbles", cevapWidgetKume(1), 5, cevapWidgetGiris(), std::nullopt,
         [](const CevapSatirGorunum& g) {
             EXPECT_EQ(cevapWidgetSay(g, CevapParcaTur::secenek), 0);
             EXPECT_EQ(cevapWidgetParca(g, CevapParcaTur::ozelDurum)->metin, Dil::inst().dogruSayilacak());
             EXPECT_EQ(cevapWidgetParca(g, CevapParcaTur::ozelDurum)->renk, CevapRenkleri::yesil());
         }},
        {"CancelledShowsRed", cevapWidgetKume(-1), 5, cevapWidgetGiris(), std::nullopt,
         [](const CevapSatirGorunum& g) {
             EXPECT_EQ(cevapWidgetSay(g, CevapParcaTur::secenek), 0);
             EXPECT_EQ(cevapWidgetParca(g, CevapParcaTur::ozelDurum)->metin, DilGenel::inst().iptalEdildi());
             EXPECT_EQ(cevapWidgetParca(g, CevapParcaTur::ozelDurum)->renk, CevapRenkleri::kirmizi());
         }},
        {"AandCInOrMode", cevapWidgetKume(10, 0), 5, cevapWidgetGiris(), std::nullopt,
         [](const CevapSatirGorunum& g) {
             // Two options in the key bring up the and/or part. With m = 0 it reads veya and with
             // m = 1, in the next case, ve; a key of A alone has no such part.
             ASSERT_TRUE(cevapWidgetParca(g, CevapParcaTur::veVeya));
             EXPECT_EQ(cevapWidgetParca(g, CevapParcaTur::veVeya)->metin, DilGenel::inst().veya());
             EXPECT_EQ(cevapWidgetParca(g, CevapParcaTur::veVeya)->tiklama, CevapTiklamaType::veVeyaDegistir);
         }},
        {"AandCInAndMode", cevapWidgetKume(10, 1), 5, cevapWidgetGiris(), std::nullopt,
         [](const CevapSatirGorunum& g) { EXPECT_EQ(cevapWidgetParca(g, CevapParcaTur::veVeya)->metin, DilGenel::inst().ve()); }},
        {"OnlyAHasNoAndOr", cevapWidgetKume(2), 5, cevapWidgetGiris(), std::nullopt,
         [](const CevapSatirGorunum& g) { EXPECT_FALSE(cevapWidgetParca(g, CevapParcaTur::veVeya)); }},
        {"MatchingUnmatchedShowsChoose", cevapWidgetKume(0, 0, std::nullopt, 0, 1), 5, cevapWidgetGiris(true),
         std::nullopt,
         [](const CevapSatirGorunum& g) {
             // With g = 0 no partner is chosen yet, so the extra text is the prompt to choose and
             // there is nothing to clear. Matching rows show no option bubbles.
             const CevapParca* e = cevapWidgetParca(g, CevapParcaTur::eslesme);
             ASSERT_TRUE(e);
             EXPECT_EQ(e->metin, Dil::inst().eslestigiSoru() + QStringLiteral(" : "));
             EXPECT_EQ(e->ekMetin, DilGenel::inst().sec());
             EXPECT_EQ(e->ekRenk, CevapRenkleri::yesil());
             EXPECT_FALSE(cevapWidgetParca(g, CevapParcaTur::eslesmeSil));
             EXPECT_EQ(cevapWidgetSay(g, CevapParcaTur::secenek), 0);
         }},
        {"MatchingMatchedShowsNumberAndClear", cevapWidgetKume(0, 0, std::nullopt, 7, 1), 5, cevapWidgetGiris(true),
         std::nullopt,
         [](const CevapSatirGorunum& g) {
             // Here g = 7 replaces the prompt with the number itself and adds the red clear part.
             EXPECT_EQ(cevapWidgetParca(g, CevapParcaTur::eslesme)->ekMetin, QStringLiteral("7"));
             ASSERT_TRUE(cevapWidgetParca(g, CevapParcaTur::eslesmeSil));
             EXPECT_EQ(cevapWidgetParca(g, CevapParcaTur::eslesmeSil)->renk, CevapRenkleri::kirmizi());
         }},
        {"PaperCorrectIsGreen", cevapWidgetKume(2), 5, cevapWidgetKagit(), cevapWidgetYanit({0}),
         [](const CevapSatirGorunum& g) {
             // Mark 0 and h = 2 both mean A, hence green; mark 1 in the next case is B and turns
             // the row red. An empty mark list keeps the normal colour. An entry with id 0 counts
             // as not stored, so its row is blue-grey even though mark 0 would fit the key.
             EXPECT_EQ(g.satirRengi, CevapRenkleri::yesil());
             EXPECT_EQ(g.parcalar[1].dolgu, CevapRenkleri::yesil()) << "the marked option takes the row colour";
             EXPECT_EQ(g.parcalar[2].dolgu, cevapWidgetDolgu);
             EXPECT_FALSE(cevapWidgetParca(g, CevapParcaTur::ozelDurum));
         }},
        {"PaperWrongIsRed", cevapWidgetKume(2), 5, cevapWidgetKagit(), cevapWidgetYanit({1}),
         [](const CevapSatirGorunum& g) {
             EXPECT_EQ(g.satirRengi, CevapRenkleri::kirmizi());
             EXPECT_EQ(g.parcalar.front().renk, CevapRenkleri::kirmizi());
         }},
        {"PaperBlankIsNormal", cevapWidgetKume(2), 5, cevapWidgetKagit(), cevapWidgetYanit({}),
         [](const CevapSatirGorunum& g) { EXPECT_EQ(g.satirRengi, cevapWidgetNormal); }},
        {"PaperWithoutKeyIsBlueGrey", cevapWidgetKume(2, 0, std::nullopt, 0, 0, 1.0, 0), 5, cevapWidgetKagit(),
         cevapWidgetYanit({0}), [](const CevapSatirGorunum& g) { EXPECT_EQ(g.satirRengi, CevapRenkleri::griMavi()); }},
        {"PaperCancelledIsGreen", cevapWidgetKume(-1), 5, cevapWidgetKagit(), cevapWidgetYanit({}),
         [](const CevapSatirGorunum& g) {
             // A cancelled question is green on paper even when left blank. The five bubbles stay,
             // whereas the key entry view of the same key shows none.
             EXPECT_EQ(g.satirRengi, CevapRenkleri::yesil());
             EXPECT_EQ(cevapWidgetSay(g, CevapParcaTur::secenek), 5);
         }},
        {"IntervalKeyShowsIntervalControl", cevapWidgetKume(0, 0, QStringLiteral("[3,7]")), 0,
         cevapWidgetGiris(false, true), std::nullopt,
         [](const CevapSatirGorunum& g) {
             // An interval in n brings up the aralik part: "[3,7]" with m = 0 reads
             // matematikselAralik, "(3,7)" with m = 1 reads deger, and the plain "5" further down
             // gets no such part.
             ASSERT_TRUE(cevapWidgetParca(g, CevapParcaTur::aralik));
             EXPECT_EQ(cevapWidgetParca(g, CevapParcaTur::aralik)->metin, DilGenel::inst().matematikselAralik());
             EXPECT_EQ(cevapWidgetParca(g, CevapParcaTur::sayisalAlan)->metin, QStringLiteral("[3,7]"));
         }},
        {"OpenIntervalAcceptingValues", cevapWidgetKume(0, 1, QStringLiteral("(3,7)")), 0,
         cevapWidgetGiris(false, true), std::nullopt,
         [](const CevapSatirGorunum& g) { EXPECT_EQ(cevapWidgetParca(g, CevapParcaTur::aralik)->metin, DilGenel::inst().deger()); }},
        {"PlainNumberHasNoIntervalControl", cevapWidgetKume(0, 0, QStringLiteral("5")), 0, cevapWidgetGiris(false, true),
         std::nullopt, [](const CevapSatirGorunum& g) { EXPECT_FALSE(cevapWidgetParca(g, CevapParcaTur::aralik)); }},
        {"NumericCorrectForEveryoneHidesTheField", cevapWidgetKume(1, 0, QStringLiteral("5")), 0,
         cevapWidgetGiris(false, true), std::nullopt,
         [](const CevapSatirGorunum& g) {
             // The value 1 in h wins over the number in n: the field gives way to the special
             // state text although "5" is stored.
             EXPECT_FALSE(cevapWidgetParca(g, CevapParcaTur::sayisalAlan));
             EXPECT_TRUE(cevapWidgetParca(g, CevapParcaTur::ozelDurum));
         }},
        {"PaperNumericShowsTheKeyText", cevapWidgetKume(0, 0, QStringLiteral("5")), 0, cevapWidgetKagit(true),
         YanitData(0, 3, std::nullopt, QStringLiteral("4")),
         [](const CevapSatirGorunum& g) {
             // On paper the two texts are separate parts: the key's 5 in anahtarMetni and the
             // student's 4 in the field. They differ, so the row is red.
             EXPECT_EQ(cevapWidgetParca(g, CevapParcaTur::anahtarMetni)->metin, QStringLiteral("5"));
             EXPECT_EQ(cevapWidgetParca(g, CevapParcaTur::sayisalAlan)->metin, QStringLiteral("4"));
             EXPECT_EQ(g.satirRengi, CevapRenkleri::kirmizi());
         }},
    };
}

// The parameter is an index into cevapSatirDurumlari(), not the state itself. Each test gets its
// own ayarlar, which lives through both gorunum and the check.
class CevapSatirTest : public ::testing::TestWithParam<size_t> {
protected:
    TestAyarOrtami ayarlar;
};

TEST_P(CevapSatirTest, PartsOfTheRow)
{
    // Must be a copy: the vector is a temporary that is gone after this statement, and a reference
    // into it would dangle.
    const CevapSatirDurum d = cevapSatirDurumlari()[GetParam()];
    QStringList harfler;
    // Five options give A to E; the numeric states ask for 0 and get an empty list.
    for (int i = 0; i < d.secenekSayisi; ++i)
        harfler << QString(QChar('A' + i));
    const CevapSatirGorunum g = CevapWidget::gorunum(d.kume, harfler, d.bayraklar, d.yanit ? &*d.yanit : nullptr, false,
                                                     cevapWidgetDolgu, cevapWidgetNormal);
    d.kontrol(g);
}

// The end of Range is exclusive, so the indexes run from 0 to size - 1 and a state added to the
// table is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Tablo, CevapSatirTest, ::testing::Range<size_t>(0, cevapSatirDurumlari().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                             return std::string(cevapSatirDurumlari()[i.param].ad);
                         });

TEST(CevapSatirPuanTest, HiddenPointsAndTapKinds)
{
    TestAyarOrtami ayarlar;
    CevapWidgetBayraklar b;
    // The entry still carries its 1.0 points, so the missing part is due to the flag alone.
    b.isPuanGoster = false;
    const CevapSatirGorunum g = CevapWidget::gorunum(cevapWidgetKume(2), {QStringLiteral("A")}, b, nullptr, false,
                                                     cevapWidgetDolgu, cevapWidgetNormal);
    EXPECT_FALSE(cevapWidgetParca(g, CevapParcaTur::puan));
    EXPECT_EQ(toString(CevapTiklamaType::aralikDegerDegistir), QStringLiteral("CevapTiklamaType.aralikDegerDegistir"));
    EXPECT_EQ(toString(CevapTiklamaType::ozel), QStringLiteral("CevapTiklamaType.ozel"));
}

// Typing in a row's numeric field and using the symbol bar report the text with decimal commas.
TEST(CevapSatirSayisalTest, TypedTextAndSymbols)
{
    TestAyarOrtami ayarlar;
    QStringList bildirilen;
    // The last argument is the text callback; each report is appended, so back() is the newest
    // one.
    CevapWidget w(cevapWidgetKume(0, 0, QString()), {}, cevapWidgetGiris(false, true), {}, {},
                  [&](const CevapAnahtariKume&, const QString& m) { bildirilen << m; });
    w.show();
    SayisalCevapWidget* alan = w.sayisalAlan();
    ASSERT_TRUE(alan);
    MatematikSembolBarWidget* bar = w.sembolBar();
    ASSERT_TRUE(bar);
    alan->setFocus();
    // Delivers the pending show and focus events before the keys are sent.
    QApplication::processEvents();
    QTest::keyClicks(alan, QStringLiteral("2.5"));
    ASSERT_FALSE(bildirilen.isEmpty());
    // The typed dot has become a comma both in the report and in the field. Only the last report
    // is compared because earlier keys may have sent partial text.
    EXPECT_EQ(bildirilen.back(), QStringLiteral("2,5"));
    EXPECT_EQ(alan->text(), QStringLiteral("2,5"));
    // A symbol goes in at the cursor, which then stands after it.
    alan->setCursorPosition(1);
    bar->setKarakter(QStringLiteral("/"));
    // Position 1 lies between the 2 and the comma, so "2,5" becomes "2/,5". The symbol goes in as
    // it is, even where the result is no valid number.
    EXPECT_EQ(bildirilen.back(), QStringLiteral("2/,5"));
    EXPECT_EQ(alan->cursorPosition(), 2);
    // A redraw of the same entry keeps the field and its text.
    w.yenile(w.kume(), {}, cevapWidgetGiris(false, true));
    // The same pointer shows that yenile kept the existing field instead of building a new one in
    // its place.
    EXPECT_EQ(w.sayisalAlan(), alan);
    EXPECT_EQ(alan->text(), QStringLiteral("2/,5"));
}

// One insertion and its expected outcome. An empty imlec means that no cursor position is known,
// and the symbol is then appended.
struct SembolDurum {
    const char* metin;
    std::optional<int> imlec;
    const char* sembol;
    const char* beklenen;
    int beklenenImlec;
};

class SembolBarTest : public ::testing::TestWithParam<SembolDurum> {};

TEST_P(SembolBarTest, InsertsAtTheCursor)
{
    const SembolDurum& d = GetParam();
    // The sign ∞ takes several bytes in the char literal but is one QChar after fromUtf8, which is
    // why its expected cursor is 1.
    const auto s = MatematikSembolBarWidget::ekle(QString::fromUtf8(d.metin), d.imlec, QString::fromUtf8(d.sembol));
    EXPECT_EQ(s.metin, QString::fromUtf8(d.beklenen));
    EXPECT_EQ(s.imlec, d.beklenenImlec);
}

// At position 1, "12" and "/" give "1/2" with the cursor at 2. Without a position the comma lands
// at the end, "12,". Position 99 is past the end of "3,7" and is pulled back to 3, giving "3,7]"
// and cursor 4.
INSTANTIATE_TEST_SUITE_P(Tablo, SembolBarTest,
                         ::testing::Values(SembolDurum{"", std::nullopt, "-", "-", 1},
                                           SembolDurum{"", 0, "∞", "∞", 1},
                                           SembolDurum{"12", 1, "/", "1/2", 2},
                                           SembolDurum{"12", 0, "(", "(12", 1},
                                           SembolDurum{"12", std::nullopt, ",", "12,", 3},
                                           SembolDurum{"3,7", 99, "]", "3,7]", 4}));

TEST(SembolBarListeTest, EightSymbolsInOrder)
{
    // Compares the whole list, so an added, missing or moved symbol fails.
    EXPECT_EQ(MatematikSembolBarWidget::semboller(),
              (QStringList{QStringLiteral("-"), QStringLiteral(","), QStringLiteral("/"), QStringLiteral("("),
                           QStringLiteral(")"), QStringLiteral("["), QStringLiteral("]"), QStringLiteral("∞")}));
}

}  // namespace

// Under right to left the question's number reads as the usage guide's step numbers do: the
// number first and its bracket at the end edge, drawn as "(3" is drawn left to right.
TEST(CevapSatirYonTest, QuestionNumberReadsRightToLeft)
{
    TestAyarOrtami ayarlar;
    // Both the setting and the application's direction are global and must be set before the
    // widget is built.
    GenelAyar::inst().ayarServis().setMetinYonu(2);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    CevapWidget w(cevapWidgetKume(2), {QStringLiteral("A"), QStringLiteral("B")}, cevapWidgetGiris(), {}, {}, {});
    w.show();
    QLabel* no = nullptr;
    // Matches on the ending because a direction mark may stand in front of the number.
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->text().endsWith(QStringLiteral("3)")))
            no = l;
    // Both are put back before the first ASSERT; a failing one returns at once and would leave
    // later tests running right to left.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    GenelAyar::inst().ayarServis().setMetinYonu(0);
    ASSERT_TRUE(no);
    EXPECT_EQ(no->text(), YonHelper::siraNumarasi(QStringLiteral("3)"), true)) << "the usage guide's form";
    // Size, alignment and font are the same for every picture, so two images differ only through
    // the text and its direction.
    auto cizim = [](const QString& metin, Qt::LayoutDirection yon, const QFont& font) {
        QLabel l(metin);
        l.setFont(font);
        l.setLayoutDirection(yon);
        l.setAlignment(Qt::AlignCenter);
        l.setFixedSize(60, 30);
        return l.grab().toImage();
    };
    // Compares pixels, since the two strings differ and only their drawn form should agree. The
    // second check is the counterpart: a bare "3)" in a right-to-left label must look different,
    // which proves that the comparison can fail and that the label's direction alone is not
    // enough.
    EXPECT_EQ(cizim(no->text(), Qt::RightToLeft, no->font()), cizim(QStringLiteral("(3"), Qt::LeftToRight, no->font()));
    EXPECT_NE(cizim(QStringLiteral("3)"), Qt::RightToLeft, no->font()), cizim(QStringLiteral("(3"), Qt::LeftToRight, no->font()))
        << "without the mark the number keeps the left-to-right form";
}
