/*
 * Checks the per-student question analysis of an exam at three depths: the records that the data
 * service computes, the table cells that the report builds, and the files saved from the report
 * window. The fixture loads one sample exam into a paper service which the data service and the
 * report both take. Tests edit that service's keys or results in place and then call hesapla or
 * setIcerik, so an edit has to come before the run that should show it. The helpers find a
 * student's record or row by course and number and hand back pointers into the run's own results,
 * which must be used before the next run.
 */
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/ogrenci_soru_analiz/ogrenci_soru_analiz_rapor.h"
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/ornek_sinav.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"
#include "dokuman_test_arac.h"
#include "sinav_rapor_test_arac.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace osa = sinav::ogrenci_soru_analiz;

// Looks through the classes of the named course, so it works with grouped and ungrouped results
// alike. The pointer leads into the list passed in and holds only as long as that list is neither
// destroyed nor refilled.
const osa::OgrenciData* ogrenciSoruOgrenci(const std::vector<osa::OgrenciDersData>& l, const QString& ders,
                                           const QString& numara)
{
    for (const osa::OgrenciDersData& d : l)
        if (d.dersAd == ders)
            for (const osa::OgrenciSinifData& s : d.siniflar)
                for (const osa::OgrenciData& o : s.ogrenciler)
                    if (o.kagit->f == numara)
                        return &o;
    return nullptr;
}

// The row of a table whose number column reads `numara`.
QStringList ogrenciSoruSatir(const TabloData& t, const QString& numara)
{
    // Row 0 holds the column titles, so the search starts at 1. value(1) gives an empty string for
    // a row that is too short, where an index would be out of range.
    for (qsizetype r = 1; r < t.satirlar.size(); ++r)
        if (t.satirlar[r].value(1) == numara)
            return t.satirlar[r];
    // With no match the empty list makes the comparisons of whole rows and of mid() slices fail
    // visibly.
    return {};
}

// The title must match exactly. In a grouped report it is course and class joined by a space, as
// in "Türkçe 8-A".
const TabloData* ogrenciSoruTablo(const std::vector<TabloData>& l, const QString& baslik)
{
    for (const TabloData& t : l)
        if (t.getBaslik() == baslik)
            return &t;
    return nullptr;
}

// Gives each test its own temporary database, sample exam and loaded paper service, so edits made
// to keys or results in one test do not reach another.
class OgrenciSoruAnalizTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database has to be open before the sample exam is made and its papers are loaded. If
        // the load fails, the fatal assertion in SetUp keeps the test body from running.
        testVeritabaniniAc(klasor.path());
        ornek = OrnekSinav::olustur();
        ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(ornek.sinav)));
        sinav_rapor_test::turkceYukle();
    }
    // Runs before the members are destroyed, so the database is closed by the time the temporary
    // folder holding it is removed.
    void TearDown() override { Veritabani::inst().kapat(); }

    KagitPtr kagit(const QString& numara) const
    {
        for (const KagitPtr& k : kagitServis->kagitlar)
            if (k->f == numara)
                return k;
        return nullptr;
    }
    // The number must belong to a loaded paper. The result is the entry held by the paper itself,
    // not a copy, so a test that writes through it changes what the next run computes.
    SonucEntity* sonuc(const QString& numara, int64_t ders) const
    {
        const KagitPtr k = kagit(numara);
        for (SonucEntity& s : k->sonuclar)
            if (s.e == ders)
                return &s;
        return nullptr;
    }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    OrnekSinav ornek;
    // Shared with every data service and report the tests build, which is how an edit to a paper
    // or key reaches them.
    std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();
};

// Each paper's answers judged by hand against its own booklet's key (Turkish mark letters:
// D correct, Y wrong, B blank).
TEST_F(OgrenciSoruAnalizTest, AnswersJudgedPerBooklet)
{
    // getData hands out the service's own list, as the address check below confirms, so l is
    // usable only while s lives.
    osa::OgrenciSoruAnalizDataServis s(kagitServis);
    const auto& l = *QCoro::waitFor(s.getData(true, true, "2"));
    EXPECT_EQ(&l, &s.dersler);
    // soru counts from 1. In the texts a blank mark is one space, while a question whose key was
    // never entered has an empty key text; the two must not be mixed up.
    struct Durum {
        const char* ne;
        const char* ders;
        const char* numara;
        int soru;
        const char* cevap;
        const char* isaretlenen;
        const char* durum;
    };
    // The case of a mark carries part of the verdict: a wrong one comes back in lower case. For
    // example, key "CD" in question 9 needs both options, so "CD" gives D but C alone gives "c"
    // and Y, while key "AB" in question 8 accepts A alone.
    const Durum durumlar[] = {
        {"single key, correct", "Türkçe", "101", 1, "A", "A", "D"},
        {"cancelled, marked: wrong in lower case", "Türkçe", "101", 4, ".", "d", "Y"},
        {"correct for everyone, marked", "Türkçe", "101", 5, "+", "A", "D"},
        {"correct for everyone, blank", "Türkçe", "102", 5, "+", " ", "B"},
        {"the additional answer is accepted, the key shows the primary", "Türkçe", "101", 6, "A", "E", "D"},
        {"another option against key and additional", "Türkçe", "102", 6, "A", "c", "Y"},
        {"a wrong-answer points entry leaves the key", "Türkçe", "101", 7, "B", "B", "D"},
        {"any-of, one option", "Türkçe", "101", 8, "AB", "A", "D"},
        {"all-of, both options", "Türkçe", "101", 9, "CD", "CD", "D"},
        {"all-of, one option", "Türkçe", "102", 9, "CD", "c", "Y"},
        {"never entered, blank", "Türkçe", "101", 10, "", " ", "B"},
        {"booklet B takes A's 3 for its 1", "Türkçe", "103", 1, "C", "C", "D"},
        {"booklet B takes A's 2 for its 3", "Türkçe", "103", 3, "B", "a", "Y"},
        {"booklet A, Matematik", "Matematik", "101", 1, "A", "A", "D"},
        {"booklet B, Matematik's own key", "Matematik", "103", 1, "B", "B", "D"},
        {"booklet B, Matematik, wrong", "Matematik", "202", 1, "B", "a", "Y"},
        {"booklet B, Matematik, blank", "Matematik", "103", 8, "B", " ", "B"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ne);
        const osa::OgrenciData* o = ogrenciSoruOgrenci(l, QString::fromUtf8(d.ders), d.numara);
        ASSERT_TRUE(o);
        // Stops before the subscripts below if the lists do not cover all ten questions; question
        // 10 is read at index 9.
        ASSERT_EQ(o->soruNolar.size(), 10u);
        const int i = d.soru - 1;
        EXPECT_EQ(o->soruNolar[size_t(i)], d.soru);
        EXPECT_EQ(o->cevaplar[i], QString::fromUtf8(d.cevap));
        EXPECT_EQ(o->isaretlenenler[i], QString::fromUtf8(d.isaretlenen));
        EXPECT_EQ(o->durumlar[i], QString::fromUtf8(d.durum));
    }
    // Every course result of every paper has its row; courses in the order first met.
    size_t satir = 0;
    for (const osa::OgrenciDersData& d : l)
        for (const osa::OgrenciSinifData& c : d.siniflar)
            satir += c.ogrenciler.size();
    // Comparing the total with the papers' own result count shows that grouping into courses and
    // classes neither drops nor repeats a result.
    size_t sonucSayisi = 0;
    for (const KagitPtr& k : kagitServis->kagitlar)
        sonucSayisi += k->sonuclar.size();
    EXPECT_EQ(satir, sonucSayisi);
    // The working set's answer lists stay as they were loaded.
    EXPECT_EQ(sonuc("101", ornek.turkceId)->yanitlar.size(), 10u);
}

// A question without key entries: empty key text and the blank letter, marks in upper case.
TEST_F(OgrenciSoruAnalizTest, NoKeyGivesBlankLetter)
{
    // A reference to the service's live key list, so the erase below takes the entry away for the
    // run that follows.
    auto& l = kagitServis->cevapServis->cevapAnahtarlari;
    l.erase(std::remove_if(l.begin(), l.end(),
                           [&](const CevapServis::AnahtarPtr& x) { return x->d == ornek.turkceId && x->e == 1 && x->f == 10; }),
            l.end());
    osa::OgrenciSoruAnalizDataServis s(kagitServis);
    const osa::OgrenciData* o = ogrenciSoruOgrenci(s.hesapla(true, true, "2"), "Türkçe", "202");
    ASSERT_TRUE(o);
    // Index 9 is question 10. The student did mark A, and it stays in upper case because without a
    // key it is not judged wrong.
    EXPECT_EQ(o->cevaplar[9], "");
    EXPECT_EQ(o->isaretlenenler[9], "A");
    EXPECT_EQ(o->durumlar[9], "B");
}

// Numeric areas: the typed text stands for the marks, judged as a number; no text is blank.
TEST_F(OgrenciSoruAnalizTest, NumericAnswers)
{
    CevapServis& c = *kagitServis->cevapServis;
    for (OptikFormAlanEntity& a : c.optikForm.alanlar)
        if (a.d == ornek.matematikId)
            a.s = 1;
    // The loop variable is a pointer to the service's own key entry, so writing through it changes
    // the key. Question 1 gets 12 and all the others 3,5.
    for (const CevapServis::AnahtarPtr& x : c.getCevapAnahtari(ornek.matematikId, 0)) {
        x->h = 0;
        x->n = x->f == 1 ? QStringLiteral("12") : QStringLiteral("3,5");
    }
    SonucEntity* r = sonuc("101", ornek.matematikId);
    // Commas separate the questions and # stands for the decimal comma inside a number. The text
    // splits into 12, 3#5, nothing and 7, read as "12", "3,5", blank and "7"; against the keys 12,
    // 3,5, 3,5, 3,5 that gives D, D, B, Y.
    r->f = QStringLiteral("12,3#5,,7");
    osa::OgrenciSoruAnalizDataServis s(kagitServis);
    const osa::OgrenciData* o = ogrenciSoruOgrenci(s.hesapla(true, true, "2"), "Matematik", "101");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->cevaplar.mid(0, 4), (QStringList{"12", "3,5", "3,5", "3,5"}));
    EXPECT_EQ(o->isaretlenenler.mid(0, 4), (QStringList{"12", "3,5", " ", "7"}));
    EXPECT_EQ(o->durumlar.mid(0, 4), (QStringList{"D", "D", "B", "Y"}));
}

TEST_F(OgrenciSoruAnalizTest, TableCellsAndColumns)
{
    osa::OgrenciSoruAnalizRapor r(kagitServis);
    EXPECT_EQ(r.ayarGrupId(), 31);
    EXPECT_EQ(r.logDetayliAd(), "sinav_ogrenci_soru_analiz");
    EXPECT_EQ(r.raporAd(), Dil::inst().ogrenciSoruAnaliz());
    EXPECT_EQ(r.getRaporlananAd(), "Örnek Deneme");
    EXPECT_FALSE(r.isSutunlariTabloyaSigdir());
    SonucEntity* a = sonuc("101", ornek.turkceId);
    // The counts add up to ten questions, which makes the percentages further down easy to follow.
    // 5.25 has no column of its own in the table; the row reads 6.0, 3.0, 1.0, 52.5.
    a->g = 6, a->h = 3, a->k = 1, a->l = 5.25, a->m = 52.5;
    SonucEntity* z = sonuc("102", ornek.turkceId);
    // All counts at zero and negative points: the first tests a percentage with nothing to divide
    // by, the second the setting for negative points.
    z->g = z->h = z->k = 0, z->l = 0, z->m = -2;

    QCoro::waitFor(r.setIcerik());
    // Two courses times two classes, one table for each pair.
    ASSERT_EQ(r.tablolar.size(), 4u);
    const TabloData* t = ogrenciSoruTablo(r.tablolar.liste(), "Türkçe 8-A");
    ASSERT_TRUE(t);
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    EXPECT_EQ(t->satirlar[0], (QStringList{g.no(), g.ogrenciNumara(), d.sinif(), g.adSoyad(), d.dogru(), d.yanlis(),
                                           d.bos(), g.puan(), "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // Eight fixed columns and one for each of the ten questions. Only the name column is expected
    // on the left; the first stands for the centred ones.
    EXPECT_EQ(t->hizalamalar.size(), 18);
    EXPECT_EQ(t->hizalamalar[3], HizalamaType::sol);
    EXPECT_EQ(t->hizalamalar[0], HizalamaType::orta);
    // Detailed cells: key, "-", marks; counts and points with the one decimal of -18.
    EXPECT_EQ(ogrenciSoruSatir(*t, "101"), (QStringList{"1", "101", "8-A", "Ada Yılmaz", "6.0", "3.0", "1.0", "52.5", "A-A",
                                                         "B-B", "C-C", ".-d", "+-A", "A-E", "B-B", "AB-A", "CD-CD", "- "}));
    EXPECT_EQ(ogrenciSoruSatir(*t, "102").mid(4, 6), (QStringList{"0.0", "0.0", "0.0", "0.0", "A-b", "B- "}))
        << "negative points shown as 0";
    EXPECT_TRUE(t->ozetSatirlar.isEmpty());
    EXPECT_TRUE(t->vurguIndisleri.isEmpty());

    // Simple cells, percentages with their sign, negatives kept, two decimals.
    r.setRaporGorunumType(0);
    // The settings change nothing in tables already built; they show after the next setIcerik.
    // They also stay on r, so the later steps of this test keep the simple cells and the two
    // decimals.
    r.setDataType(1);
    r.setNegatifPuanType(0);
    r.setOndalikliSayiBasamakAded(2);
    QCoro::waitFor(r.setIcerik());
    // Looked up again after each run, because t points into the table list that setIcerik fills
    // anew.
    t = ogrenciSoruTablo(r.tablolar.liste(), "Türkçe 8-A");
    ASSERT_TRUE(t);
    // Out of ten questions 6, 3 and 1 give 60, 30 and 10 percent. The simple cells hold the
    // verdict letter alone, so question 4 reads Y where the detailed view had ".-d".
    EXPECT_EQ(ogrenciSoruSatir(*t, "101").mid(4), (QStringList{"%60.00", "%30.00", "%10.00", "%52.50", "D", "D", "D", "Y",
                                                                "D", "D", "D", "D", "D", "B"}));
    // A zero total gives 0 rather than a failed division. The -2 does not show up in percentages;
    // it appears as -2.00 once plain values are back.
    EXPECT_EQ(ogrenciSoruSatir(*t, "102").mid(4, 4), (QStringList{"%0.00", "%0.00", "%0.00", "%0.00"}))
        << "a result without counted questions";
    // Drops only the percent sign; the number and its decimals stay the same.
    r.setYuzdeGorunumType(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(ogrenciSoruSatir(*ogrenciSoruTablo(r.tablolar.liste(), "Türkçe 8-A"), "101")[4], "60.00");

    // Counts hidden: only the points column between the name and the questions.
    r.setDogruYanlisBosGoster(1);
    // Back to plain values, so the points column shows 52.50 without a sign and the negative
    // points can be seen.
    r.setDataType(0);
    QCoro::waitFor(r.setIcerik());
    t = ogrenciSoruTablo(r.tablolar.liste(), "Türkçe 8-A");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->satirlar[0].mid(3, 3), (QStringList{g.adSoyad(), g.puan(), "1"}));
    EXPECT_EQ(ogrenciSoruSatir(*t, "101").mid(4, 2), (QStringList{"52.50", "D"}));
    EXPECT_EQ(ogrenciSoruSatir(*t, "102")[4], "-2.00");
}

TEST_F(OgrenciSoruAnalizTest, GroupingAndOrder)
{
    osa::OgrenciSoruAnalizDataServis s(kagitServis);
    // Flattens a result into one list in which markers show the nesting, such as "[Türkçe]",
    // "(8-A)", "101". A missing course or class name becomes "-". The texts are copies, so they
    // outlast the next hesapla on the same service.
    auto numaralar = [](const std::vector<osa::OgrenciDersData>& l) {
        QStringList n;
        for (const osa::OgrenciDersData& d : l) {
            n << "[" + d.dersAd.value_or("-") + "]";
            for (const osa::OgrenciSinifData& c : d.siniflar) {
                n << "(" + c.sinifAd.value_or("-") + ")";
                for (const osa::OgrenciData& o : c.ogrenciler)
                    n << o.kagit->f;
            }
        }
        return n;
    };
    const QStringList artan = numaralar(s.hesapla(true, true, "2"));
    ASSERT_GE(artan.size(), 2);
    EXPECT_TRUE(artan.contains("(8-A)"));
    // Descending: classes and students by number, both reversed.
    const QStringList azalan = numaralar(s.hesapla(false, true, "2"));
    // Takes the class marker and the three students after it, from the first course in which the
    // class occurs.
    EXPECT_EQ(azalan.mid(azalan.indexOf("(8-B)"), 4), (QStringList{"(8-B)", "203", "202", "201"}));
    EXPECT_EQ(azalan.mid(azalan.indexOf("(8-A)"), 4), (QStringList{"(8-A)", "103", "102", "101"}));
    // By name, ascending.
    const QStringList ad = numaralar(s.hesapla(true, true, "1"));
    EXPECT_EQ(ad.mid(ad.indexOf("(8-A)"), 4), (QStringList{"(8-A)", "101", "102", "103"}));
    // Without grouping one class record per course; the table's class column still names it.
    const auto& tek = s.hesapla(true, false, "2");
    for (const osa::OgrenciDersData& d : tek) {
        ASSERT_EQ(d.siniflar.size(), 1u);
        EXPECT_EQ(d.siniflar[0].sinifAd, std::nullopt);
        // Every paper has a result in each course, so the single class record must hold as many
        // students as there are papers.
        EXPECT_EQ(d.siniflar[0].ogrenciler.size(), kagitServis->kagitlar.size());
    }
    osa::OgrenciSoruAnalizRapor r(kagitServis);
    r.setGruplandirmaType(0);
    QCoro::waitFor(r.setIcerik());
    // Without grouping by class there is one table per course. Column 2 still gives each student's
    // own class.
    ASSERT_EQ(r.tablolar.size(), 2u);
    EXPECT_EQ(ogrenciSoruSatir(r.tablolar[0], "202")[2], "8-B");
    // An unknown key keeps paper order.
    const QStringList sirasiz = numaralar(s.hesapla(true, false, "9"));
    QStringList kagitSirasi;
    for (const KagitPtr& k : kagitServis->kagitlar)
        kagitSirasi << k->f;
    // The first two entries are the course marker and the "(-)" of the nameless class, so the
    // students begin at index 2.
    EXPECT_EQ(sirasiz.mid(2, kagitSirasi.size()), kagitSirasi);
}

// A run after others (grouped or not, other courses' lengths) gives the cells a fresh service
// gives: the records lent by an earlier run keep nothing of it.
TEST_F(OgrenciSoruAnalizTest, RepeatedRunsMatchAFreshService)
{
    // Turns each student into one line of text with everything a run computed, for example "Türkçe
    // - 101 1:A-A/D ..." for an ungrouped run. Being copies, the lines can be compared after the
    // service has reused its records.
    auto hucreler = [](const std::vector<osa::OgrenciDersData>& l) {
        QStringList n;
        for (const osa::OgrenciDersData& d : l)
            for (const osa::OgrenciSinifData& c : d.siniflar)
                for (const osa::OgrenciData& o : c.ogrenciler) {
                    QStringList satir{d.dersAd.value_or("-"), c.sinifAd.value_or("-"), o.kagit->f};
                    for (qsizetype i = 0; i < o.durumlar.size(); ++i)
                        satir << QString::number(o.soruNolar[size_t(i)]) + ":" + o.cevaplar[i] + "-" +
                                     o.isaretlenenler[i] + "/" + o.durumlar[i];
                    n << satir.join(' ');
                }
        return n;
    };
    // A numeric text and a multi-mark in the later runs only, so their texts are new to them.
    SonucEntity* s101 = sonuc("101", ornek.turkceId);
    osa::OgrenciSoruAnalizDataServis s(kagitServis);
    // Taken before the result is edited, to prove later that the edit really reached the cells.
    const QStringList ilk = hucreler(s.hesapla(true, false, "1"));
    // Commas separate the ten questions, a colon joins several marks in one question, numbers
    // count options from 0 for A, and -1 is blank. Question 1 thus holds 0, 1 and 2, which come
    // out as "abc" and are wrong against key A.
    s101->f = QStringLiteral("0:1:2,1,2,-1,0,4,1,0,2:3,-1");
    // The answers already split from the old text have to go, so that the next run reads the new
    // text instead of them.
    s101->yanitlar.clear();
    // The cells are not needed here. The run only leaves the service with grouped, descending
    // records before the comparisons start.
    hucreler(s.hesapla(false, true, "3"));
    const struct {
        bool artan;
        bool sinifaGore;
        const char* anahtar;
    } durumlar[] = {{true, true, "2"}, {false, false, "1"}, {true, true, "9"}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.anahtar);
        // A service without earlier runs gives the expected cells for the same arguments; s, which
        // has several runs behind it, must match them.
        osa::OgrenciSoruAnalizDataServis taze(kagitServis);
        const QStringList beklenen = hucreler(taze.hesapla(d.artan, d.sinifaGore, d.anahtar));
        EXPECT_EQ(hucreler(s.hesapla(d.artan, d.sinifaGore, d.anahtar)), beklenen);
        // Keeps the equality above from passing on results that never picked up the edited
        // answers.
        EXPECT_NE(beklenen, ilk);
    }
    const osa::OgrenciData* o = ogrenciSoruOgrenci(s.hesapla(true, true, "2"), "Türkçe", "101");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->isaretlenenler[0], "abc");
    EXPECT_EQ(o->durumlar[0], "Y");
}

// No unmasked name or number reaches a cell, whatever level and fields.
TEST_F(OgrenciSoruAnalizTest, MaskingTable)
{
    struct Durum {
        int seviye;
        const char* alanlar;
        bool ad, numara;
    };
    const Durum durumlar[] = {
        {-1, "1", false, false}, {-1, "2", false, false}, {-1, "1,2", false, false},
        {2, "1", true, false},   {2, "2", false, true},   {2, "1,2", true, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::to_string(d.seviye) + " " + d.alanlar);
        // Settings outlive the report object that wrote them, so each case sets both the level and
        // the field list instead of relying on a new report to start from defaults.
        osa::OgrenciSoruAnalizRapor r(kagitServis);
        r.setGizlemeType(d.seviye);
        r.setGizlenecekListe(d.alanlar);
        QCoro::waitFor(r.setIcerik());
        bool adVar = false, numaraVar = false, gizliAd = false, gizliNumara = false;
        // Goes through every cell of every table, titles included, since one unmasked cell
        // anywhere is enough to fail.
        for (const TabloData& t : r.tablolar.liste())
            for (const QStringList& satir : t.satirlar)
                for (const QString& h : satir) {
                    adVar |= h == "Ada Yılmaz";
                    numaraVar |= h == "1234" || h == "101";
                    // Level 2 keeps the first two characters of each word and puts *** for the
                    // rest: "Ada Yılmaz" becomes "Ad*** Yı***" and 101 becomes "10***".
                    gizliAd |= h == "Ad*** Yı***";
                    gizliNumara |= h == "10***";
                }
        EXPECT_EQ(adVar, !d.ad);
        // The masked form must be present exactly when its field is masked. Checking only that the
        // plain text is absent would also pass for an empty report.
        EXPECT_EQ(gizliAd, d.ad);
        EXPECT_EQ(numaraVar, !d.numara);
        EXPECT_EQ(gizliNumara, d.numara);
    }
}

TEST_F(OgrenciSoruAnalizTest, DataSettings)
{
    osa::OgrenciSoruAnalizRapor r(kagitServis);
    AyarWidgetListe w = r.getDataAyarlari(false);
    // Asserted first because the checks below index by position. A dynamic_cast to the wrong
    // widget type gives null, so they pin the order of the settings as well as their number.
    ASSERT_EQ(w.size(), 11u);
    EXPECT_TRUE(dynamic_cast<NegatifPuanWidget*>(w[0]));
    EXPECT_TRUE(dynamic_cast<SiralamaYonTypeWidget*>(w[2]));
    EXPECT_TRUE(dynamic_cast<RaporGorunumTypeWidget*>(w[4]));
    EXPECT_TRUE(dynamic_cast<GorunurlukTypeWidget*>(w[5]));
    EXPECT_TRUE(dynamic_cast<DataTypeWidget*>(w[6]));
    EXPECT_TRUE(dynamic_cast<GizlenecekAlanlarWidget*>(w[10]));
    // Nothing has been set in this test, so these are the defaults: sorting by number, detailed
    // cells with one decimal, and masking off through level -1 even though both fields are listed.
    EXPECT_EQ(r.siralamaTuru(), "2");
    EXPECT_EQ(r.raporGorunumType(), 1);
    EXPECT_EQ(r.ondalikliSayiBasamakAded(), 1);
    EXPECT_EQ(r.gizlemeType(), -1);
    EXPECT_EQ(r.gizlenecekListe(), "1,2");
    // The caller owns the widgets in the list and has to delete them.
    qDeleteAll(w);
}

// Adds a visible window to the base fixture and opens the exam's report menu in it, so that tests
// can start from a loaded menu.
class OgrenciSoruAnalizDosyaTest : public OgrenciSoruAnalizTest {
protected:
    void SetUp() override
    {
        // The base part comes first, because the screens opened below need the open database and
        // the sample exam.
        OgrenciSoruAnalizTest::SetUp();
        ortam.kap.resize(900, 700);
        ortam.kap.show();
        // Both routes are registered before anything is pushed, since the navigation finds a
        // screen by its route.
        SinavRaporEkran::kaydet();
        RaporAyarEkran::rotaKaydet();
        ortam.bosEkranAc();
        ortam.nav.push(SinavRaporEkran::rota, SinavRaporControllerArgument{ornek.sinav});
        auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
        ASSERT_TRUE(menu);
        // The screen loads its papers in the background. Both conditions are needed: before
        // loading starts the busy flag alone would already look finished, and papers may be
        // present while loading still goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->c()->kagitServis->kagitlar.empty() && !menu->c()->yukleniyor(); }));
    }
    EkranTestOrtami ortam;
};

// Entry 12 in a window with names and numbers masked: the files hold the masked texts only.
TEST_F(OgrenciSoruAnalizDosyaTest, MenuEntryAndFiles)
{
    {
        // This short-lived report only stores the masking level. The window creates its own report
        // afterwards and finds the level in the settings, so the write has to come before the menu
        // entry is opened.
        osa::OgrenciSoruAnalizRapor ayar(kagitServis);
        ayar.setGizlemeType(2);
    }
    RaporEkran* e = sinav_rapor_test::girisAc(ortam, 12);
    ASSERT_TRUE(e);
    EXPECT_TRUE(dynamic_cast<osa::OgrenciSoruAnalizRapor*>(e->c()->rapor.get()));
    kuyrukBosalana();
    const QString ekranKlasoru = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
    const QImage resim = ortam.kap.grab().toImage();
    EXPECT_FALSE(resim.isNull());
    // The screenshot is written only when the variable names a folder. The platform name in the
    // file name keeps runs on different platforms from overwriting each other's image.
    if (!ekranKlasoru.isEmpty()) {
        EXPECT_TRUE(resim.save(ekranKlasoru + "/ogrenci_soru_analiz_" + QGuiApplication::platformName() + ".png"));
    }
    // A copy by value, so the comparison below uses the tables as shown on screen whatever saving
    // through the settings screen does to the report.
    const std::vector<TabloData> tablolar = e->c()->rapor->tablolar.liste();
    ASSERT_EQ(tablolar.size(), 4u);
    const QList<DosyaData> dosyalar = sinav_rapor_test::ayarEkranindanKaydet(ortam, e);
    sinav_rapor_test::kitapTablolaraEsit(sinav_rapor_test::dosya(dosyalar, "xlsx"), tablolar);
    // simplified() folds line breaks and repeated spaces into one space, so the search does not
    // depend on the page layout. The two halves of the masked name are searched separately, with
    // the number expected between them.
    const QString pdf = pdfMetin(sinav_rapor_test::dosya(dosyalar, "pdf")).simplified();
    sinav_rapor_test::sirayla(pdf, {"Türkçe 8-A", "Ad***", "10***", "Yı***", "Matematik 8-B"});
    const QString csv = QString::fromUtf8(sinav_rapor_test::dosya(dosyalar, "csv"));
    // Number, class and name stand side by side in one record, which ties the masked name to the
    // masked number of the same student.
    EXPECT_TRUE(csv.contains("10***;8-A;Ad*** Yı***")) << csv.toStdString();
    for (const DosyaData& d : dosyalar) {
        const QString metin = d.uzanti == "pdf" ? pdfMetin(*d.bytes) : QString::fromUtf8(*d.bytes);
        EXPECT_FALSE(metin.contains("Ada Yılmaz")) << d.uzanti.value_or("").toStdString();
        // The suggested file name is checked too, since a name could show there even when the
        // contents are masked.
        EXPECT_FALSE(d.ad.value_or("").contains("Ada")) << d.ad.value_or("").toStdString();
    }
}

}
