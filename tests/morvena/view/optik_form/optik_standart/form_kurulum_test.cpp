/*
 * Checks what the installers of built-in forms leave behind: a test scripts the dialog answers,
 * awaits one OptikStandart call and compares ids in the tables with the expected set. Two results
 * are read separately, the mark that a form is installed and its place in a folder, because one
 * can exist without the other. Answers are used in the order they were queued, so a run that asks
 * twice needs both before it starts. Messages and the event counter show what the user and the
 * rest of the program are told.
 */
#include "morvena/view/optik_form/optik_standart/form_klasor_standart.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/tablo/sqlite_baglanti.h"

#include "form_kurulum_ortami.h"

#include <functional>

namespace {

using Tur = EkranTestOrtami::Tur;

const QString deneme = QStringLiteral("Deneme Sınavı");

// Joins ranges and single ids into one expected set; an id given twice counts once.
std::set<int64_t> birlesim(std::initializer_list<std::set<int64_t>> l)
{
    std::set<int64_t> s;
    for (const auto& x : l)
        s.insert(x.begin(), x.end());
    return s;
}

// The numeric answer forms, which come along with whichever option count is ticked.
const std::set<int64_t> sayisalBes{59, 60, 64, 67, 68};

// Stores a form as a user would have it: the content is borrowed from a built-in one, a and h are
// zeroed so it does not pass for that one, and the name is what the tests are about.
void formKaydet(const QString& ad)
{
    auto form = OptikStandart::sA5s5();
    form->a = 0;
    form->h = 0;
    form->c = ad;
    ASSERT_TRUE(Veritabani::inst().optikForm().ekle(*form));
}

void klasorKaydet(const QString& ad)
{
    FormKlasorEntity k;
    k.c = ad;
    ASSERT_TRUE(Veritabani::inst().formKlasor().ekle(k));
}

}

class StandartFormKurulumTest : public FormKurulumTest {};

// Each row is a complete run on a fresh database. The language matters as well as the count: 5
// options bring 19, 22 and 27 in Turkish, 4 options bring 25, and the English run has 28 instead.
// Courses and patterns come in full, 24 and 9, as soon as anything is ticked.
TEST_F(StandartFormKurulumTest, TheOptionCountDecidesWhatIsInstalled)
{
    struct Durum {
        const char* ad;
        const char* dil;
        // A function and not a stored answer, because SetUp() makes a new dialog for each round
        // and the answer must be queued on that one.
        std::function<void(SenaryoDialogSunucu&)> cevap;
        std::set<int64_t> formlar;
        size_t dersSayisi;
        size_t desenSayisi;
    };
    const Durum durumlar[] = {
        {"cancelled", "tr", [](SenaryoDialogSunucu& d) { d.reddet(); }, {}, 0, 0},
        {"nothing ticked", "tr", [](SenaryoDialogSunucu& d) { d.kabulEt({}, {}); }, {}, 0, 0},
        {"3 options", "tr", [](SenaryoDialogSunucu& d) { d.kabulEt({}, {2}); }, birlesim({aralik(13, 18), sayisalBes}), 24, 9},
        {"5 and 4 in English", "en", [](SenaryoDialogSunucu& d) { d.kabulEt({}, {0, 1}); },
         birlesim({aralik(1, 12), {28}, sayisalBes}), 24, 9},
        {"5 in Turkish", "tr", [](SenaryoDialogSunucu& d) { d.kabulEt({}, {0}); },
         birlesim({aralik(1, 6), {19, 22, 27}, sayisalBes}), 24, 9},
        {"4 in Turkish", "tr", [](SenaryoDialogSunucu& d) { d.kabulEt({}, {1}); },
         birlesim({aralik(7, 12), {25}, sayisalBes}), 24, 9},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The framework sets up once per test, so the rows empty the database themselves.
        TearDown();
        SetUp();
        dilSec(d.dil);
        d.cevap(*ortam.dialog);
        // With true the run raises the data-change event; the next test calls it without the
        // argument and expects none.
        bekle(OptikStandart::standartOlustur(true));
        EXPECT_EQ(isaretler(StandartDataServis::formTur), d.formlar);
        EXPECT_EQ(isaretler(StandartDataServis::dersTur).size(), d.dersSayisi);
        EXPECT_EQ(isaretler(StandartDataServis::desenTur).size(), d.desenSayisi);
        const bool kuruldu = !d.formlar.empty();
        // Comparing with kuruldu checks both ways: the message must appear after an installation
        // and stay away otherwise.
        EXPECT_EQ(metinler(Tur::olumlu).contains(Dil::inst().optikFormlarOlusturuldu()), kuruldu);
        EXPECT_EQ(olaySayisi, kuruldu ? 1 : 0);
        ASSERT_EQ(ortam.dialog->istekler().size(), 1u);
        const auto& istek = ortam.dialog->istekler()[0];
        EXPECT_EQ(istek.baslik, Dil::inst().kacSecenekliformlariKullanacaksiniz());
        EXPECT_EQ(istek.tur, DialogIstek::Tur::cokluSecim);
        EXPECT_EQ(istek.secenekAltMetinleri, (QStringList{"ABCDE", "ABCD", "ABC"}));
    }
}

// With 5 and 4 options ticked, ids 1 to 12 split in two: 1-4 and 7-10 go to the standard folder,
// 5, 6, 11 and 12 to the advanced one.
TEST_F(StandartFormKurulumTest, FormsAreFiledInTheStandardFolders)
{
    dilSec("en");
    ortam.dialog->kabulEt({}, {0, 1});
    bekle(OptikStandart::standartOlustur());
    const DilGenel& genel = DilGenel::inst();
    EXPECT_EQ(klasordekiler(genel.standart()), birlesim({aralik(1, 4), aralik(7, 10)}));
    EXPECT_EQ(klasordekiler(genel.gelismis()), (std::set<int64_t>{5, 6, 11, 12}));
    EXPECT_EQ(klasordekiler(Dil::inst().sayisalCevap()), sayisalBes);
    EXPECT_EQ(klasordekiler(Dil::inst().denemeSinavi()), (std::set<int64_t>{28}));
    EXPECT_EQ(Veritabani::inst().formKlasorItem().listeleFromOptikForm(28).size(), 1u);
    // The first run does not raise the data-change event.
    EXPECT_EQ(olaySayisi, 0);
    for (const auto& k : Veritabani::inst().formKlasor().listele(false)) {
        // Folders made for the standard names carry g = 1; a folder with a name of the user's own
        // gets 0, as the filing test below shows.
        EXPECT_EQ(k.g, 1) << k.c.toStdString();
        if (k.c == genel.standart()) {
            EXPECT_EQ(k.getRenk()->rgb(), QColor(255, 152, 0).rgb());
        }
    }
}

// A user's form already has the name of form 19, so 19 is not marked as installed, while 22 from
// the same choice is. Filing does not depend on that mark, and 19 still gets its folder entry.
TEST_F(StandartFormKurulumTest, AStoredNameKeepsTheFormOutButItIsStillFiled)
{
    const QString tytAdi = OptikStandart::tyt()->c;
    formKaydet(tytAdi);
    ortam.dialog->kabulEt({}, {0});
    bekle(OptikStandart::standartOlustur());
    EXPECT_FALSE(isaretler(StandartDataServis::formTur).contains(19));
    EXPECT_TRUE(isaretler(StandartDataServis::formTur).contains(22));
    EXPECT_TRUE(klasordekiler(deneme).contains(19));
}

// The folder name is compared without regard to case, so the existing lower-case folder is used
// and no second one is made.
TEST_F(StandartFormKurulumTest, AFolderOfTheSameNameInOtherCaseTakesTheForms)
{
    klasorKaydet(QStringLiteral("deneme sınavı"));
    ortam.dialog->kabulEt({}, {0});
    bekle(OptikStandart::standartOlustur());
    EXPECT_EQ(klasorSayisi(QStringLiteral("deneme sınavı")), 1);
    // Looked up by the exact lower-case name, which also shows that the stored name was left as it
    // was.
    EXPECT_EQ(klasordekiler(QStringLiteral("deneme sınavı")), (std::set<int64_t>{19, 22, 27}));
}

// A form that is already in a folder is not filed again, even when another folder is named: the
// second call returns true yet adds neither an entry nor a folder. True therefore means that
// nothing failed, not that a row was written.
TEST_F(StandartFormKurulumTest, FilingChecksTheItemAndColoursOnlyStandardNames)
{
    FormKlasorStandart k;
    // Loads the stored folders and entries that the later checks compare with, so it has to come
    // before the first filing.
    bekle(k.init());
    const auto form = OptikStandart::getir(47);
    ASSERT_TRUE(form);
    EXPECT_TRUE(bekle(k.formKlasorYoksaEkle(*form, QStringLiteral("Sınavlarım"))));
    EXPECT_TRUE(bekle(k.formKlasorYoksaEkle(*form, DilGenel::inst().ozel())));
    EXPECT_EQ(Veritabani::inst().formKlasorItem().listeleFromOptikForm(47).size(), 1u);
    EXPECT_EQ(Veritabani::inst().formKlasor().listele(false).size(), 1u);
    EXPECT_EQ(Veritabani::inst().formKlasor().listele(false)[0].g, 0);

    // A new run loads what the last one stored.
    FormKlasorStandart yeni;
    bekle(yeni.init());
    EXPECT_TRUE(bekle(yeni.formKlasorYoksaEkle(*form, DilGenel::inst().ozel())));
    EXPECT_EQ(Veritabani::inst().formKlasor().listele(false).size(), 1u);
}

// The ids run from 1 to 71 without a gap, and those just outside give null. An id added to the
// catalogue needs its getter and a new upper bound here.
TEST_F(StandartFormKurulumTest, EveryCatalogueIdHasItsGetter)
{
    for (int64_t id = 1; id <= 71; ++id) {
        const auto f = OptikStandart::getir(id);
        ASSERT_TRUE(f) << id;
        EXPECT_EQ(f->a, id);
    }
    EXPECT_FALSE(OptikStandart::getir(0));
    EXPECT_FALSE(OptikStandart::getir(72));
}

TEST_F(StandartFormKurulumTest, QuestionCountAndScholarshipForms)
{
    ortam.dialog->kabulEt({}, {1});
    // The second choice for 26 questions installs form 47 alone, with no courses.
    EXPECT_TRUE(bekle(OptikStandart::ozelSorulu(26)));
    EXPECT_EQ(isaretler(StandartDataServis::formTur), (std::set<int64_t>{47}));
    EXPECT_EQ(klasordekiler(DilGenel::inst().ozel()), (std::set<int64_t>{47}));
    EXPECT_TRUE(isaretler(StandartDataServis::dersTur).empty());

    ortam.dialog->reddet();
    EXPECT_FALSE(bekle(OptikStandart::ozelSorulu(10)));
    EXPECT_FALSE(bekle(OptikStandart::burslulukFormlariniOlustur()));

    // Ticked out of order on purpose of the set comparison: positions 3 and 0 give forms 39 and 36
    // in either order.
    ortam.dialog->kabulEt({}, {3, 0});
    EXPECT_TRUE(bekle(OptikStandart::burslulukFormlariniOlustur()));
    EXPECT_EQ(klasordekiler(QStringLiteral("Bursluluk")), (std::set<int64_t>{36, 39}));
    // These installers report through their return value. No success message and no event may have
    // come from any call in this test.
    EXPECT_TRUE(metinler(Tur::olumlu).isEmpty());
    EXPECT_EQ(olaySayisi, 0);
}

// Two dialogs are asked, first the layout and then the option count. Dismissing the first does not
// end the run but stands for the joined layout, giving 59 and 67, while choosing position 1 gives
// 55 and 63.
TEST_F(StandartFormKurulumTest, NumericFormsDismissedLayoutMeansJoined)
{
    struct Durum {
        bool layoutCevap;  // false: dismissed
        // Read just when the layout is answered; in the dismissed round it has no effect.
        int secim;
        std::set<int64_t> formlar;
    };
    for (const Durum& d : {Durum{false, 0, {59, 67}}, Durum{true, 1, {55, 63}}}) {
        TearDown();
        SetUp();
        if (d.layoutCevap)
            ortam.dialog->kabulEt({}, {d.secim});
        else
            ortam.dialog->reddet();
        ortam.dialog->kabulEt({}, {0});
        bekle(OptikStandart::sayisalOlustur());
        EXPECT_EQ(isaretler(StandartDataServis::formTur), d.formlar);
        EXPECT_EQ(klasordekiler(Dil::inst().sayisalCevap()), d.formlar);
        EXPECT_EQ(isaretler(StandartDataServis::dersTur).size(), 24u);
        EXPECT_EQ(olaySayisi, 1);
        ASSERT_EQ(ortam.dialog->istekler().size(), 2u);
        EXPECT_EQ(ortam.dialog->istekler()[1].secenekler.size(), 4);
    }
}

// Four exams are chosen and installed one after another. The first two, 25 and 19, are complete
// when the third fails; the run stops there, so the fourth is not installed although nothing
// blocks it.
TEST_F(StandartFormKurulumTest, ANationalRowThatFailsKeepsTheRowsBefore)
{
    // The third row's course pack (KPSS general: courses 20 and 21) cannot be stored.
    Veritabani::inst().baglanti().calistirBetik(
        "CREATE TRIGGER dur BEFORE INSERT ON z WHEN NEW.c = 2 AND NEW.d = 20 "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    // LGS, TYT, KPSS GENEL, ALES in that order.
    ortam.dialog->kabulEt({}, {0, 2, 11, 13});
    bekle(OptikStandart::osymformlariOlustur());
    const auto formlar = isaretler(StandartDataServis::formTur);
    EXPECT_EQ(formlar, (std::set<int64_t>{25, 19}));
    EXPECT_EQ(klasordekiler(deneme), (std::set<int64_t>{25, 19}));
    // One error is shown, and the success message and the event still come, because two forms did
    // get stored.
    EXPECT_EQ(metinler(Tur::hata).size(), 1);
    EXPECT_TRUE(metinler(Tur::olumlu).contains(Dil::inst().optikFormlarOlusturuldu()));
    EXPECT_EQ(olaySayisi, 1);
    EXPECT_EQ(ortam.dialog->istekler()[0].baslik, QStringLiteral("ÖSYM Sınavları"));
    EXPECT_EQ(ortam.dialog->istekler()[0].secenekler.size(), 17);
}

// The start-up step asks just when the database has no form. One form of the user's own is enough
// to skip both the dialog and the installation.
TEST_F(StandartFormKurulumTest, TheFirstRunAsksOnlyWithoutAnyForm)
{
    ortam.dialog->kabulEt({}, {2});
    bekle(OptikStandart::ilkYuklemeFormlariniOlustur());
    EXPECT_EQ(ortam.dialog->istekler().size(), 1u);
    EXPECT_EQ(isaretler(StandartDataServis::formTur), birlesim({aralik(13, 18), sayisalBes}));

    TearDown();
    SetUp();
    formKaydet(QStringLiteral("Benim formum"));
    bekle(OptikStandart::ilkYuklemeFormlariniOlustur());
    EXPECT_TRUE(ortam.dialog->istekler().empty());
    EXPECT_TRUE(isaretler(StandartDataServis::formTur).empty());

    // Through the default-data hook the start-up calls.
    TearDown();
    SetUp();
    VarsayilanVeriler::ilkYuklemeFormlariniOlustur = &OptikStandart::ilkYuklemeFormlariniOlustur;
    ortam.dialog->reddet();
    bekle(VarsayilanVeriler::verileriOlustur());
    // The hook is static and would stay set for the tests that follow.
    VarsayilanVeriler::ilkYuklemeFormlariniOlustur = {};
    // The answer was a refusal, so the recorded dialog is the sign that the hook reached the
    // installer.
    EXPECT_EQ(ortam.dialog->istekler().size(), 1u);
}
