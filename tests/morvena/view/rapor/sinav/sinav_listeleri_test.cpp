/*
 * Checks four exam reports: absent students, the answer key, its compact card form and the
 * outcomes per question. The absentee rules run first on papers and students built in memory,
 * partly against a deliberately simple second implementation. The later fixtures open a database
 * in a temporary folder, load the sample exam into a KagitServis and hand that to each report,
 * whose setIcerik must finish before its tables or cards are read. The last fixture goes through
 * the real screens and reads the saved files back.
 */
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/cevap_anahtari/cevap_anahtari_rapor.h"
#include "morvena/view/rapor/sinav/girmeyenler/girmeyenler_rapor.h"
#include "morvena/view/rapor/sinav/kazanim/kazanim_rapor.h"
#include "morvena/view/rapor/sinav/mini_cevap_anahtari/mini_cevap_anahtari_rapor.h"
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/kazanim/sinav/kazanim_servis.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/ornek_sinav.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"
#include "dokuman_test_arac.h"
#include "sinav_rapor_test_arac.h"

#include <QGuiApplication>
#include <QLabel>
#include <QRandomGenerator>
#include <QSlider>
#include <QTemporaryDir>

#include <limits>

#include <gtest/gtest.h>

namespace {

namespace gir = sinav::girmeyenler;
namespace ca = sinav::cevap_anahtari;
namespace mca = sinav::mini_cevap_anahtari;
namespace kaz = sinav::kazanim;

// ---- absentees

OgrenciPtr girmeyenOgrenci(int64_t numara, const char* ad, std::optional<QString> sinif)
{
    auto o = std::make_shared<OgrenciEntity>();
    o->e = numara;
    // Names arrive as UTF-8 literals such as "Sıfır", so they are decoded explicitly to keep the
    // Turkish letters intact.
    o->d = QString::fromUtf8(ad);
    o->f = std::move(sinif);
    return o;
}

// Each value in puanlar becomes one result of the paper, so {40.5, 44.25} gives a paper with two
// results, which the report later shows as the sum 84.75. The default leaves the paper without
// results, which is enough for tests that only match numbers.
KagitPtr girmeyenKagit(const QString& numara, std::optional<QString> sinif, std::vector<double> puanlar = {})
{
    auto k = std::make_shared<KagitEntity>();
    k->f = numara;
    k->e = std::move(sinif);
    for (double p : puanlar) {
        SonucEntity s;
        s.m = p;
        k->sonuclar.push_back(s);
    }
    return k;
}

// "[class]" then the listed numbers of each class record.
QStringList girmeyenNumaralar(const std::vector<gir::SinifData>& l)
{
    // Flattens the records so that one string list comparison covers grouping, membership and
    // order together. A record without a class name prints as "[-]", while a record whose class
    // name is empty text prints as "[]"; the two must stay distinguishable because the first means
    // ungrouped output and the second means classless students.
    QStringList n;
    for (const gir::SinifData& s : l) {
        n << "[" + s.sinifAd.value_or("-") + "]";
        for (const gir::GirmeyenData& g : s.ogrenciler)
            n << QString::number(g.ogrenci->e);
    }
    return n;
}

// Needs no database: the tests fill a KagitServis by hand. Turkish is loaded in SetUp because
// headings are compared with the texts of the Dil objects.
class GirmeyenlerTest : public ::testing::Test {
protected:
    void SetUp() override { sinav_rapor_test::turkceYukle(); }
    TestAyarOrtami ayarlar;
};

TEST_F(GirmeyenlerTest, WhoCountsAsAbsent)
{
    const QString a = "8-A", b = "8-B";
    struct Durum {
        const char* ne;
        std::vector<OgrenciPtr> ogrenciler;
        std::vector<KagitPtr> kagitlar;
        QStringList beklenen;
    };
    // A student is a candidate when some paper names the same class, but the paper that clears the
    // student may come from any class. In the third case paper 5 makes 8-A an examined class and
    // paper 12 from 8-B clears student 12, so not even an empty 8-A record remains. A missing
    // class counts as empty text on both sides, hence the "[]" label for Deniz.
    const std::vector<Durum> durumlar = {
        {"a student without a paper", {girmeyenOgrenci(1, "Ali", a), girmeyenOgrenci(2, "Banu", a)},
         {girmeyenKagit("1", a)}, {"[8-A]", "2"}},
        {"012 and blank 12 are not 12", {girmeyenOgrenci(12, "Can", a)}, {girmeyenKagit("012", a), girmeyenKagit(" 12", a)},
         {"[8-A]", "12"}},
        {"12 in another class is 12", {girmeyenOgrenci(12, "Can", a)}, {girmeyenKagit("12", b), girmeyenKagit("5", a)}, {}},
        {"number 0 without a paper 0", {girmeyenOgrenci(0, "Sıfır", a)}, {girmeyenKagit("", a)}, {"[8-A]", "0"}},
        {"number 0 with a paper 0", {girmeyenOgrenci(0, "Sıfır", a)}, {girmeyenKagit("0", a)}, {}},
        {"a class without papers is not examined", {girmeyenOgrenci(7, "Ece", QStringLiteral("8-C"))}, {girmeyenKagit("1", a)},
         {}},
        {"papers without a class make classless students candidates",
         {girmeyenOgrenci(3, "Deniz", std::nullopt), girmeyenOgrenci(4, "Filiz", a)}, {girmeyenKagit("9", std::nullopt)},
         {"[]", "3"}},
        {"no papers, no table", {girmeyenOgrenci(1, "Ali", a)}, {}, {}},
    };
    for (const Durum& d : durumlar) {
        // Names the table row in any failure message, since all cases share the same expectation
        // line.
        SCOPED_TRACE(d.ne);
        auto k = std::make_shared<KagitServis>();
        k->ogrenciler = d.ogrenciler;
        k->kagitlar = d.kagitlar;
        gir::GirmeyenDataServis s(k);
        // The second argument groups by class and the third lists everybody instead of only the
        // absent. The key "2" sorts by number, with true as the first argument meaning ascending.
        EXPECT_EQ(girmeyenNumaralar(QCoro::waitFor(s.getData(true, true, false, "2"))), d.beklenen);
    }
}

// The rules as plain walks: the classes the papers name, and for each candidate the first paper
// whose number text is the student's number written out.
std::vector<gir::SinifData> girmeyenDuzListe(const KagitServis& k, bool isSinifaGore, bool isTumOgrenciler)
{
    std::vector<gir::SinifData> l;
    // May hold the same class several times, which is harmless because it is only asked whether it
    // contains a class. A missing class and an empty one both become empty text here, so a paper
    // with either admits a student with either.
    QStringList siniflar;
    for (const KagitPtr& p : k.kagitlar)
        siniflar << p->e.value_or(QString());
    for (const OgrenciPtr& o : k.ogrenciler) {
        if (!siniflar.contains(o->f.value_or(QString())))
            continue;
        KagitPtr kagit;
        // Searches the papers of all classes and stops at the first hit, so when two papers carry
        // the same number the earlier one is the expected match.
        for (const KagitPtr& p : k.kagitlar)
            if (!p->f.isEmpty() && p->f == QString::number(o->e)) {
                kagit = p;
                break;
            }
        if (kagit && !isTumOgrenciler)
            continue;
        // Ungrouped output gives every student the same missing name, so they all land in one
        // record. Grouped output turns a missing class into empty text, which keeps classless
        // students in a named record of their own.
        const std::optional<QString> ad = isSinifaGore ? std::optional(o->f.value_or(QString())) : std::nullopt;
        auto s = std::find_if(l.begin(), l.end(), [&](const gir::SinifData& x) { return x.sinifAd == ad; });
        if (s == l.end()) {
            l.push_back(gir::SinifData{ad, {}});
            // push_back may move the vector's storage and invalidate s, so the iterator is taken
            // again from the end. New records go to the back, which keeps classes in order of
            // first appearance.
            s = l.end() - 1;
        }
        s->ogrenciler.push_back(gir::GirmeyenData{kagit, o});
    }
    return l;
}

// Number texts that are and are not a number written out (signs, leading zeros, blanks, the
// limits of the number), classes with and without a text, papers sharing a number.
TEST_F(GirmeyenlerTest, MatchesPlainWalks)
{
    // Only text identical to QString::number of the student's number may match. "+12" and "012"
    // would parse to 12 and "-0" to 0, "٣" is a non-ASCII digit three, and "9223372036854775808"
    // is one above the int64_t maximum; none of them may clear a student, while both exact limits
    // must. The draw below uses bounded(15), so its bound has to follow the length of this list.
    const char* metinler[] = {"12", "012", " 12", "+12", "-12", "-0", "0", "", "12a", "٣", "9223372036854775807",
                              "9223372036854775808", "-9223372036854775808", "-9223372036854775809", "99999999999999999999"};
    const int64_t numaralar[] = {12, -12, 0, 3, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
    // Students draw from all five entries, papers only from the first four. No paper therefore
    // names 8-C, and students of that class must never be listed.
    const char* siniflar[] = {"8-A", "8-B", "", nullptr, "8-C"};
    for (unsigned tohum = 1; tohum <= 30; ++tohum) {
        SCOPED_TRACE(tohum);
        // Seeded with the loop counter, so the traced number is enough to rebuild a failing data
        // set.
        QRandomGenerator r(tohum);
        auto k = std::make_shared<KagitServis>();
        for (int i = 0; i < 25; ++i) {
            const char* sinif = siniflar[r.bounded(5)];
            // About two thirds of the students get a number from 0 to 7, the same small range half
            // of the papers use, so matches and duplicate numbers are frequent. The rest draw from
            // the boundary numbers.
            k->ogrenciler.push_back(girmeyenOgrenci(r.bounded(3) ? int64_t(r.bounded(8)) : numaralar[r.bounded(6)], "Ad",
                                                    sinif ? std::optional(QString::fromUtf8(sinif)) : std::nullopt));
        }
        for (int i = 0; i < 20; ++i) {
            const char* sinif = siniflar[r.bounded(4)];
            const QString metin = r.bounded(2) ? QString::number(r.bounded(8)) : QString::fromUtf8(metinler[r.bounded(15)]);
            k->kagitlar.push_back(girmeyenKagit(metin, sinif ? std::optional(QString::fromUtf8(sinif)) : std::nullopt));
        }
        gir::GirmeyenDataServis s(k);
        for (bool sinifaGore : {true, false})
            for (bool tum : {true, false}) {
                const auto beklenen = girmeyenDuzListe(*k, sinifaGore, tum);
                // The plain walk does not sort, so this comparison relies on the key "0" leaving
                // classes and students in order of first appearance.
                const auto bulunan = s.hesapla(true, sinifaGore, tum, "0");
                // A fatal check, because the loops below index both lists by the expected size.
                ASSERT_EQ(bulunan.size(), beklenen.size());
                for (size_t i = 0; i < beklenen.size(); ++i) {
                    EXPECT_EQ(bulunan[i].sinifAd, beklenen[i].sinifAd);
                    ASSERT_EQ(bulunan[i].ogrenciler.size(), beklenen[i].ogrenciler.size());
                    for (size_t j = 0; j < beklenen[i].ogrenciler.size(); ++j) {
                        EXPECT_EQ(bulunan[i].ogrenciler[j].ogrenci, beklenen[i].ogrenciler[j].ogrenci);
                        // Compares the pointers, not the contents: among papers sharing a number
                        // it has to be the very first one, and for an absent student both sides
                        // must be null.
                        EXPECT_EQ(bulunan[i].ogrenciler[j].kagit, beklenen[i].ogrenciler[j].kagit);
                    }
                }
            }
    }
}

TEST_F(GirmeyenlerTest, AllStudentsPointsGroupingAndOrder)
{
    auto k = std::make_shared<KagitServis>();
    // Neither the classes nor the numbers nor the names are in sorted order, so each sort key
    // below produces a visibly different list.
    k->ogrenciler = {girmeyenOgrenci(30, "Zeki", QStringLiteral("8-B")), girmeyenOgrenci(12, "Ayla", QStringLiteral("8-A")),
                     girmeyenOgrenci(4, "Mert", QStringLiteral("8-B")), girmeyenOgrenci(9, "Cem", QStringLiteral("8-A"))};
    k->kagitlar = {girmeyenKagit("12", QStringLiteral("8-A"), {40.5, 44.25}), girmeyenKagit("4", QStringLiteral("8-B"), {10})};
    gir::GirmeyenDataServis s(k);
    EXPECT_EQ(girmeyenNumaralar(s.hesapla(true, true, true, "2")), (QStringList{"[8-A]", "9", "12", "[8-B]", "4", "30"}));
    // The key "1" sorts by name and false reverses it, for the classes as well: 8-B comes before
    // 8-A, Zeki before Mert and Cem before Ayla. Sorting by number would have put 12 before 9 in
    // 8-A.
    EXPECT_EQ(girmeyenNumaralar(s.hesapla(false, true, true, "1")), (QStringList{"[8-B]", "30", "4", "[8-A]", "9", "12"}));
    EXPECT_EQ(girmeyenNumaralar(s.hesapla(true, true, true, "3")), (QStringList{"[8-B]", "30", "4", "[8-A]", "12", "9"}))
        << "an unknown key leaves the order of first appearance";
    EXPECT_EQ(girmeyenNumaralar(s.hesapla(true, false, true, "2")), (QStringList{"[-]", "4", "9", "12", "30"}));
    // Papers 12 and 4 clear Ayla and Mert, which leaves one absent student in each class.
    EXPECT_EQ(girmeyenNumaralar(s.hesapla(true, true, false, "2")), (QStringList{"[8-A]", "9", "[8-B]", "30"}));

    gir::GirmeyenlerRapor r(k);
    EXPECT_EQ(r.ayarGrupId(), 36);
    EXPECT_EQ(r.logDetayliAd(), "sinav_girmeyenler");
    EXPECT_EQ(r.raporAd(), Dil::inst().sinavaGirmeyenler());
    EXPECT_TRUE(r.isSutunlariTabloyaSigdir());
    EXPECT_FALSE(r.isTumOgrenciler());
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 2u);
    const DilGenel& g = DilGenel::inst();
    // Row 0 of satirlar is the heading, so data starts at index 1. The running number in the first
    // column is counted within the table.
    EXPECT_EQ(r.tablolar[0].satirlar,
              (QList<QStringList>{{g.no(), Dil::inst().sinif(), g.ogrenciNumara(), g.adSoyad()}, {"1", "8-A", "9", "Cem"}}));
    EXPECT_EQ(r.tablolar[0].getBaslik(), "8-A");
    // Listing all students adds a points column at the end, so the heading and the alignments grow
    // from four entries to five.
    r.setIsTumOgrenciler(true);
    r.setOndalikliSayiBasamakAded(2);
    QCoro::waitFor(r.setIcerik());
    const TabloData& t = r.tablolar[0];
    EXPECT_EQ(t.satirlar[0].last(), g.puan());
    EXPECT_EQ(t.hizalamalar, (QList<HizalamaType>{HizalamaType::orta, HizalamaType::orta, HizalamaType::orta,
                                                   HizalamaType::sol, HizalamaType::orta}));
    EXPECT_EQ(t.satirlar[1], (QStringList{"1", "8-A", "9", "Cem", "-"}));
    // 40.5 + 44.25 = 84.75 with two decimals allowed. The number of decimals is an upper limit
    // with at least one digit kept: 10 prints as "10.0" here, and with zero decimals 84.75 is
    // rounded to 85 and printed as "85.0".
    EXPECT_EQ(t.satirlar[2], (QStringList{"2", "8-A", "12", "Ayla", "84.75"}));
    EXPECT_EQ(r.tablolar[1].satirlar[1].last(), "10.0");
    r.setOndalikliSayiBasamakAded(0);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar[0].satirlar[2].last(), "85.0");
    r.setGruplandirmaType(0);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 1u);
    EXPECT_TRUE(r.tablolar[0].getBaslik().isEmpty());
    // Four students plus the heading, now in a single table that has no class to use as its title.
    EXPECT_EQ(r.tablolar[0].satirlar.size(), 5);

    AyarWidgetListe w = r.getDataAyarlari(false);
    ASSERT_EQ(w.size(), 5u);
    auto* anahtar = dynamic_cast<SwitchAyarWidget*>(w[3]);
    ASSERT_TRUE(anahtar);
    EXPECT_TRUE(anahtar->deger());
    // The list holds plain pointers, so the test deletes the setting widgets itself.
    qDeleteAll(w);
}

// ---- the exam-based lists

class SinavListeTest : public ::testing::Test {
protected:
    // The database has to be open before the sample exam is written, and the exam has to exist
    // before setSinav loads it. A fatal failure here makes the test framework skip the test body.
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        ornek = OrnekSinav::olustur();
        ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(ornek.sinav)));
        sinav_rapor_test::turkceYukle();
    }
    // Runs before the fixture's members are destroyed, so the database is closed before
    // QTemporaryDir removes the folder that holds it.
    void TearDown() override { Veritabani::inst().kapat(); }

    // The sample exam's cache with that form's areas changed before the key is read again.
    void formuDegistir(const std::function<void(OptikFormEntity&)>& degistir)
    {
        // Edits a copy, stores it and then replaces kagitServis with a new object that loads the
        // exam again. A report created earlier would keep the old one, so call this before
        // constructing the report and before changing the cache by hand.
        OptikFormEntity form = kagitServis->cevapServis->optikForm;
        degistir(form);
        ASSERT_TRUE(Veritabani::inst().optikForm().guncelle(form));
        kagitServis = std::make_shared<KagitServis>();
        ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(ornek.sinav)));
    }
    // The sample exam on a single-course form: Türkçe's area alone, bound to no course.
    void tekDersliYap()
    {
        // The exam row is stored first because formuDegistir reloads the exam at its end, and both
        // changes have to be in place by then. The booklet area is not removed, so single-course
        // tests still see booklets A and B.
        ornek.sinav->h = 10;
        ASSERT_TRUE(Veritabani::inst().sinav().guncelle(*ornek.sinav));
        formuDegistir([&](OptikFormEntity& form) {
            form.f = 1;
            form.alanlar.erase(std::remove_if(form.alanlar.begin(), form.alanlar.end(),
                                              [&](const OptikFormAlanEntity& a) { return a.d == ornek.matematikId; }),
                               form.alanlar.end());
            for (OptikFormAlanEntity& a : form.alanlar)
                a.d = 0;
        });
    }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    OrnekSinav ornek;
    std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();
};

TEST_F(SinavListeTest, AbsenteesOfTheSampleExam)
{
    gir::GirmeyenlerRapor r(kagitServis);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 1u);
    // mid(1) drops the heading row. Only one student of the sample exam has no paper, so there is
    // one table with one row.
    EXPECT_EQ(r.tablolar[0].satirlar.mid(1), (QList<QStringList>{{"1", "8-B", "204", "Gül Su"}}));
}

TEST_F(SinavListeTest, AnswerKeyTables)
{
    ca::CevapAnahtariRapor r(kagitServis);
    EXPECT_EQ(r.ayarGrupId(), 39);
    EXPECT_EQ(r.logDetayliAd(), "sinav_cevap_anahtari");
    EXPECT_TRUE(r.isSutunlariTabloyaSigdir());
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 2u);
    // The table is looked up by its title so that the test does not depend on the order of the
    // courses.
    const TabloData* turkce = nullptr;
    for (const TabloData& t : r.tablolar.liste())
        if (t.getBaslik().contains("Türkçe"))
            turkce = &t;
    ASSERT_TRUE(turkce);
    EXPECT_EQ(turkce->satirlar[0], (QStringList{Dil::inst().soru(), "A", "B"}));
    EXPECT_EQ(turkce->hizalamalar.size(), 3);
    // Booklet B's entries carry booklet A's answers of their reference questions. Question 6's
    // additional E and question 7's wrong-answer entry leave the primary answer.
    EXPECT_EQ(turkce->satirlar.mid(1), (QList<QStringList>{{"1", "A", "C"},
                                                            {"2", "B", "A"},
                                                            {"3", "C", "B"},
                                                            {"4", ".", "."},
                                                            {"5", "+", "+"},
                                                            {"6", "A", "A"},
                                                            {"7", "B", "B"},
                                                            {"8", "AB", "AB"},
                                                            {"9", "CD", "CD"},
                                                            {"10", "", ""}}));
    r.setSiralamaYonType(1);
    QCoro::waitFor(r.setIcerik());
    // Direction 1 is descending: question 10 moves directly below the heading and question 1 to
    // the end.
    EXPECT_EQ(r.tablolar[0].satirlar[1][0], "10");
    EXPECT_EQ(r.tablolar[0].satirlar.last()[0], "1");
}

// A single-course exam: one table without a course name, every question of the form's area.
TEST_F(SinavListeTest, AnswerKeyOfASingleCourseExam)
{
    tekDersliYap();
    ca::CevapAnahtariRapor r(kagitServis);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 1u);
    EXPECT_TRUE(r.tablolar[0].getBaslik().isEmpty());
    EXPECT_EQ(r.tablolar[0].satirlar[0], (QStringList{Dil::inst().soru(), "A", "B"}));
    // The heading and ten questions; question 10 keeps its row although it has no answer.
    EXPECT_EQ(r.tablolar[0].satirlar.size(), 11);
}

TEST_F(SinavListeTest, AnswerKeyWithoutBookletsAndExtraQuestions)
{
    formuDegistir([](OptikFormEntity& form) {
        // Relies on the sample form's order: the booklet area comes first, and after it is erased
        // index 0 is Türkçe. Swapping the two statements would change the booklet area instead and
        // then delete it.
        form.alanlar.erase(form.alanlar.begin());
        form.alanlar[0].f = 12;  // Türkçe: 12 questions, 10 of them keyed
    });
    ca::CevapAnahtariRapor r(kagitServis);
    QCoro::waitFor(r.setIcerik());
    const TabloData* turkce = nullptr;
    for (const TabloData& t : r.tablolar.liste())
        if (t.getBaslik().contains("Türkçe"))
            turkce = &t;
    ASSERT_TRUE(turkce);
    EXPECT_EQ(turkce->satirlar[0], (QStringList{Dil::inst().soru(), Dil::inst().cevap()}));
    // The heading plus the form's 12 questions. The row count follows the form and not the key, so
    // questions 11 and 12 appear with an empty answer.
    ASSERT_EQ(turkce->satirlar.size(), 13);
    EXPECT_EQ(turkce->satirlar[1], (QStringList{"1", "A"}));
    EXPECT_EQ(turkce->satirlar[12], (QStringList{"12", ""}));
}

TEST_F(SinavListeTest, CompactKeyCards)
{
    mca::MiniCevapAnahtariRapor r(kagitServis);
    EXPECT_EQ(r.ayarGrupId(), 40);
    EXPECT_EQ(r.logDetayliAd(), "sinav_mini_cevap_anahtari");
    EXPECT_EQ(r.kopyaSayisi(), 5);
    EXPECT_FALSE(r.isExcelDestekli() || r.isTextDestekli() || r.isCsvDestekli() || r.isGruplarIcinFarkliDosyaDestekli());
    const auto l = r.dataServis.hesapla();
    // The data holds one record per booklet; copies are multiplied only when the cards are built.
    // Two booklets with five copies give the 10 cards checked below, and two copies give 4.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].kitapcikAd, "A");
    EXPECT_EQ(l[1].kitapcikIndis, 1);
    // Booklet A: both courses; question 6 twice (its additional E), question 7 once (the
    // wrong-answer entry prints nothing), question 10 never entered.
    ASSERT_EQ(l[0].dersler.size(), 2u);
    EXPECT_EQ(l[0].dersler[0].dersAd, "Türkçe");
    EXPECT_EQ(l[0].dersler[0].maddeler,
              (QStringList{"1-A", "2-B", "3-C", "4-.", "5-+", "6-A", "6-E", "7-B", "8-AB", "9-CD"}));
    EXPECT_EQ(l[0].dersler[1].maddeler.count("4-."), 1);
    EXPECT_TRUE(l[0].dersler[1].maddeler.contains("4-D"));
    // Booklet B: Türkçe's entries take booklet A's answers of their references; question 10
    // has no answer to print.
    ASSERT_EQ(l[1].dersler.size(), 2u);
    // Booklet A prints both 6-A and 6-E, booklet B only 6-A: the additional answer is not carried
    // over through the reference question.
    EXPECT_EQ(l[1].dersler[0].maddeler, (QStringList{"1-C", "2-A", "3-B", "4-.", "5-+", "6-A", "7-B", "8-AB", "9-CD"}));
    EXPECT_EQ(l[1].dersler[1].dersAd, "Matematik");
    EXPECT_EQ(l[1].dersler[1].maddeler.size(), 10);

    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.ozelWidgetlar.size(), 10u);
    QStringList rozetler;
    for (const QPointer<QWidget>& w : r.ozelWidgetlar.liste()) {
        auto* kart = qobject_cast<mca::MiniCevapAnahtariWidget*>(w.data());
        ASSERT_TRUE(kart);
        // With booklets the badge is the first text of a card and the exam name the second.
        // Collecting the badges also proves that all copies of A come before those of B.
        rozetler << kart->metinler[0];
        EXPECT_EQ(kart->metinler[1], "Örnek Deneme");
    }
    EXPECT_EQ(rozetler, (QStringList{"A", "A", "A", "A", "A", "B", "B", "B", "B", "B"}));
    r.setKopyaSayisi(2);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.ozelWidgetlar.size(), 4u);
    // These cards were never placed on a screen, so the test deletes them. A QPointer whose widget
    // is already gone yields null, and deleting null does nothing.
    for (const QPointer<QWidget>& w : r.ozelWidgetlar.liste())
        delete w.data();

    // The slider runs from 1 to 20 and stores the number it shows.
    AyarWidgetListe ayar = r.getDataAyarlari(false);
    ASSERT_EQ(ayar.size(), 3u);
    auto* adet = dynamic_cast<AdetWidget*>(ayar[0]);
    ASSERT_TRUE(adet);
    // Steps count from 0 while copies count from 1, so the first step stores 1 and a card count of
    // zero cannot be chosen at this end.
    adet->adimaGit(0);
    EXPECT_EQ(r.kopyaSayisi(), 1);
    adet->adimaGit(adet->kaydirici()->maximum());
    EXPECT_EQ(r.kopyaSayisi(), 20);
    EXPECT_EQ(adet->degerMetni().trimmed(), "20");
    qDeleteAll(ayar);
}

TEST_F(SinavListeTest, CompactKeySizes)
{
    struct Durum {
        int tur;
        double ekran, pdf;
    };
    // Types 3 and 4 pin the size 16 on both screen and paper, unlike the first three, where the
    // PDF size is larger.
    for (const Durum& d : {Durum{0, 14, 24}, Durum{1, 10, 16}, Durum{2, 18, 28}, Durum{3, 16, 16}, Durum{4, 16, 16}}) {
        EXPECT_EQ(mca::miniCevapAnahtariEkranFontSize(d.tur), d.ekran) << d.tur;
        EXPECT_EQ(mca::miniCevapAnahtariPdfFontSize(d.tur), d.pdf) << d.tur;
    }
}

// No booklet area: one card without a badge; a course without a record: items without a name;
// an unkeyed course prints nothing.
TEST_F(SinavListeTest, CompactKeyWithoutBookletsOrRecords)
{
    formuDegistir([&](OptikFormEntity& form) { form.alanlar.erase(form.alanlar.begin()); });
    // These edits touch only the loaded cache, so they must follow formuDegistir, which would
    // otherwise replace the cache and lose them. Matematik loses its course record but keeps its
    // answers, while Türkçe loses its answers but keeps its record.
    kagitServis->cevapServis->dersler.erase(
        std::remove_if(kagitServis->cevapServis->dersler.begin(), kagitServis->cevapServis->dersler.end(),
                       [&](const DersPtr& d) { return d->a == ornek.matematikId; }),
        kagitServis->cevapServis->dersler.end());
    auto& anahtar = kagitServis->cevapServis->cevapAnahtarlari;
    anahtar.erase(std::remove_if(anahtar.begin(), anahtar.end(),
                                 [&](const CevapServis::AnahtarPtr& x) { return x->d == ornek.turkceId; }),
                  anahtar.end());
    mca::MiniCevapAnahtariRapor r(kagitServis);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.kitapciklar.size(), 1u);
    EXPECT_EQ(r.kitapciklar[0].kitapcikAd, "");
    ASSERT_EQ(r.kitapciklar[0].dersler.size(), 1u) << "Türkçe has no key left";
    EXPECT_EQ(r.kitapciklar[0].dersler[0].dersAd, "");
    ASSERT_EQ(r.ozelWidgetlar.size(), 5u);
    auto* kart = qobject_cast<mca::MiniCevapAnahtariWidget*>(r.ozelWidgetlar[0].data());
    ASSERT_TRUE(kart);
    // Without a badge the texts move up by one: the exam name is first and the first answer
    // follows it directly.
    EXPECT_EQ(kart->metinler.mid(0, 2), (QStringList{"Örnek Deneme", "1-A"}));
    for (const QPointer<QWidget>& w : r.ozelWidgetlar.liste())
        delete w.data();
}

TEST_F(SinavListeTest, OutcomesPerQuestion)
{
    kaz::KazanimRapor r(kagitServis);
    EXPECT_EQ(r.ayarGrupId(), 41);
    EXPECT_EQ(r.logDetayliAd(), "sinav_basarili_kazanim");
    EXPECT_EQ(r.raporAd(), Dil::inst().kazanim());
    EXPECT_FALSE(r.isSutunlariTabloyaSigdir());
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 2u);
    const TabloData& t = r.tablolar[0];
    EXPECT_EQ(t.getBaslik(), "Türkçe");
    EXPECT_EQ(t.satirlar[0], (QStringList{Dil::inst().soru(), Dil::inst().kazanim()}));
    EXPECT_EQ(t.hizalamalar, (QList<HizalamaType>{HizalamaType::orta, HizalamaType::sol}));
    // 6's outcome was deleted, 7 links outcome 0, 8 has no link: empty cells.
    EXPECT_EQ(t.satirlar.mid(1), (QList<QStringList>{{"1", "Sözcükte anlam"},
                                                      {"2", "Sözcükte anlam"},
                                                      {"3", "Cümlede anlam"},
                                                      {"4", "Paragraf"},
                                                      {"5", "Cümlede anlam"},
                                                      {"6", ""},
                                                      {"7", ""},
                                                      {"8", ""},
                                                      {"9", "Paragraf"},
                                                      {"10", "Paragraf"}}));
    r.setSiralamaTuru("1");
    QCoro::waitFor(r.setIcerik());
    // Sort type "1" orders by the outcome text, which brings the empty cells of questions 6, 7 and
    // 8 to the top.
    EXPECT_EQ(r.tablolar[0].satirlar[1][1], "") << "empty outcomes first";
    EXPECT_EQ(r.tablolar[0].satirlar.last()[1], "Sözcükte anlam");
    r.setSiralamaTuru("2");
    r.setSiralamaYonType(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar[0].satirlar[1][0], "10");
    // A question without any booklet-A entry is not listed, linked or not.
    auto& anahtar = kagitServis->cevapServis->cevapAnahtarlari;
    anahtar.erase(std::remove_if(anahtar.begin(), anahtar.end(),
                                 [&](const CevapServis::AnahtarPtr& x) { return x->d == ornek.turkceId && x->e == 0 && x->f == 1; }),
                  anahtar.end());
    QCoro::waitFor(r.setIcerik());
    // The heading and nine questions. The order is still descending from the step before, so with
    // question 1 gone the last row is question 2.
    EXPECT_EQ(r.tablolar[0].satirlar.size(), 10);
    EXPECT_EQ(r.tablolar[0].satirlar.last()[0], "2");
}

// A load that fails keeps the tables shown; the next run loads again.
TEST_F(SinavListeTest, OutcomesLoadFailureKeepsTables)
{
    kaz::KazanimRapor r(kagitServis);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 2u);
    kaz::KazanimRapor yeni(kagitServis);
    // Gives the new report tables to lose without letting it load anything, so its first load is
    // the one that meets the closed database.
    yeni.tablolar.ata(r.tablolar.liste());
    Veritabani::inst().kapat();
    QCoro::waitFor(yeni.setIcerik());
    EXPECT_FALSE(yeni.dataServis.isYuklendi);
    EXPECT_EQ(yeni.tablolar.size(), 2u);
    // Opens the same folder again, so the sample exam is still there. Because isYuklendi stayed
    // false, the next setIcerik repeats the load instead of treating the empty result as final.
    testVeritabaniniAc(klasor.path());
    QCoro::waitFor(yeni.setIcerik());
    EXPECT_TRUE(yeni.dataServis.isYuklendi);
    EXPECT_EQ(yeni.tablolar.size(), 2u);
}

TEST_F(SinavListeTest, OutcomesOfASingleCourseExam)
{
    tekDersliYap();
    kaz::KazanimRapor r(kagitServis);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.dataServis.dersler.size(), 1u);
    const kaz::KazanimDersData& d = r.dataServis.dersler[0];
    // A single-course exam has no course name at all, which differs from the empty name the
    // compact key uses for a course without a record. The table title ends up empty.
    EXPECT_EQ(d.dersAd, std::nullopt);
    ASSERT_EQ(d.kazanimlar.size(), 10u);
    for (const KazanimDataPtr& x : d.kazanimlar)
        EXPECT_EQ(x->sinavKazanim->d, 0);
    EXPECT_TRUE(r.tablolar[0].getBaslik().isEmpty());
}


// Adds a visible window with real navigation to the sample exam. The base SetUp must run first to
// provide the database and the exam, and the routes must be registered before the push. The route
// argument carries only the exam, so the screen loads its own papers; SetUp waits for them because
// the loading is asynchronous.
class SinavListeDosyaTest : public SinavListeTest {
protected:
    void SetUp() override
    {
        SinavListeTest::SetUp();
        ortam.kap.resize(900, 700);
        ortam.kap.show();
        SinavRaporEkran::kaydet();
        RaporAyarEkran::rotaKaydet();
        ortam.bosEkranAc();
        ortam.nav.push(SinavRaporEkran::rota, SinavRaporControllerArgument{ornek.sinav});
        auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
        ASSERT_TRUE(menu);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->c()->kagitServis->kagitlar.empty() && !menu->c()->yukleniyor(); }));
    }
    // The window is always rendered and checked, but a picture is written only when
    // MORVENA_EKRAN_KLASORU is set. The platform name in the file name keeps runs on different Qt
    // platforms from overwriting each other. The local klasor hides the fixture's temporary folder
    // of the same name.
    void resimKaydet(const QString& ad)
    {
        kuyrukBosalana();
        const QImage resim = ortam.kap.grab().toImage();
        EXPECT_FALSE(resim.isNull());
        const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
        if (!klasor.isEmpty()) {
            EXPECT_TRUE(resim.save(klasor + "/" + ad + "_" + QGuiApplication::platformName() + ".png"));
        }
    }
    // The entry's tables, then its four files read back: the workbook equals the tables and
    // the PDF's text holds the texts in order.
    void tablolarVeDosyalar(int no, const QStringList& pdfde)
    {
        RaporEkran* e = sinav_rapor_test::girisAc(ortam, no);
        ASSERT_TRUE(e);
        resimKaydet(QStringLiteral("sinav_listesi_%1").arg(no));
        // Copied before the settings screen is opened and the files are saved, so the workbook is
        // compared with what was on screen at this point.
        const std::vector<TabloData> tablolar = e->c()->rapor->tablolar.liste();
        const QList<DosyaData> dosyalar = sinav_rapor_test::ayarEkranindanKaydet(ortam, e);
        sinav_rapor_test::kitapTablolaraEsit(sinav_rapor_test::dosya(dosyalar, "xlsx"), tablolar);
        // simplified() folds line breaks and repeated blanks, so the order check does not depend
        // on how the PDF text is laid out.
        sinav_rapor_test::sirayla(pdfMetin(sinav_rapor_test::dosya(dosyalar, "pdf")).simplified(), pdfde);
        csv = QString::fromUtf8(sinav_rapor_test::dosya(dosyalar, "csv"));
    }
    EkranTestOrtami ortam;
    QString csv;
};

TEST_F(SinavListeDosyaTest, AbsenteesFiles)
{
    {
        // The choice is made on a separate report object that is gone before the screen opens. It
        // reaches the screen's report through the stored settings, not through this object.
        gir::GirmeyenlerRapor ayar(kagitServis);
        ayar.setIsTumOgrenciler(true);
    }
    tablolarVeDosyalar(17, {"8-A", "Ada Yılmaz", "8-B", "Gül Su"});
    // The dash of a student without a paper stays a plain text.
    EXPECT_TRUE(csv.contains("4;8-B;204;Gül Su;-")) << csv.toStdString();
}

TEST_F(SinavListeDosyaTest, AnswerKeyFiles)
{
    // Here Matematik comes before Türkçe, while the outcomes file below starts with Türkçe; the
    // text order is part of what is checked.
    tablolarVeDosyalar(20, {"Matematik", "Türkçe", "AB", "CD"});
    // The line break after C proves that booklet B is the last column.
    EXPECT_TRUE(csv.contains("1;A;C\n")) << csv.toStdString();
}

TEST_F(SinavListeDosyaTest, OutcomesFiles)
{
    tablolarVeDosyalar(22, {"Türkçe", "Sözcükte anlam", "Matematik", "Sayılar", "Geometri"});
}

// Five cards per booklet on screen; in the PDF booklet B starts on a page of its own.
TEST_F(SinavListeDosyaTest, CompactKeyScreenAndPdf)
{
    auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(menu);
    QTest::mouseClick(menu->findChild<QPushButton*>("giris_21"), Qt::LeftButton);
    auto* e = qobject_cast<RaporEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(e);
    // The cards are filled in asynchronously after the click, and the report itself may not exist
    // yet, so both are polled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->c()->rapor && e->c()->rapor->ozelWidgetlar.size() == 10; }));
    resimKaydet("mini_cevap_anahtari");
    int gorunen = 0;
    for (const QPointer<QWidget>& w : e->c()->rapor->ozelWidgetlar.liste())
        gorunen += w && w->isVisible();
    EXPECT_EQ(gorunen, 10);
    auto* r = dynamic_cast<mca::MiniCevapAnahtariRapor*>(e->c()->rapor.get());
    ASSERT_TRUE(r);
    // This report offers no workbook, and asking for one yields an empty list instead of a file.
    EXPECT_TRUE(QCoro::waitFor(r->getStandartDosya(RaporDosyaType::excel)).isEmpty());
    const QList<DosyaData> l = QCoro::waitFor(r->getStandartDosya(RaporDosyaType::pdf));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].ad, Dil::inst().miniCevapAnahtari());
    const QByteArray pdf = *l[0].bytes;
    const int sayfa = pdfSayfaAdet(pdf);
    ASSERT_GE(sayfa, 2);
    // sonA ends as the last page with "1-A", which only A cards print, and ilkB as the first page
    // with "1-C" from the B cards. A strictly greater ilkB means the booklets share no page; if no
    // B card were found, ilkB would stay 0 and the check would fail.
    int sonA = 0, ilkB = 0;
    for (int i = 1; i <= sayfa; ++i) {
        const QString m = pdfMetin(pdf, i);
        if (m.contains("1-A"))
            sonA = i;
        if (!ilkB && m.contains("1-C"))
            ilkB = i;
    }
    EXPECT_GT(ilkB, sonA);
    // Türkçe's and Matematik's "1-A" on every A card, Türkçe's "1-C" on every B card.
    EXPECT_EQ(pdfMetin(pdf).count("1-A"), 10);
    EXPECT_EQ(pdfMetin(pdf).count("1-C"), 5);
    // The page must open with the badge and exam name of a B card. Both sides are cut to 12
    // characters, so "B Örnek Dene" is what gets compared.
    EXPECT_EQ(pdfMetin(pdf, ilkB).simplified().left(12), QString("B Örnek Deneme").left(12));
    r->setIsDosyaAdiniDetaylandir(true);
    EXPECT_EQ(QCoro::waitFor(r->getStandartDosya(RaporDosyaType::pdf))[0].ad,
              "Örnek Deneme " + Dil::inst().miniCevapAnahtari());
}

}
