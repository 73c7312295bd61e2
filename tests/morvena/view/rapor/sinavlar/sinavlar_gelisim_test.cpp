/*
 * Checks the reports that follow students and classes over a series of exams, from the computed
 * means to the written PDF files. Tests may change the loaded papers in memory; they then build
 * the tree of classes and students with veri() or run a whole report on the same service. The tree
 * feeds the document builders, whose tables, charts and part lists are compared as plain data,
 * while a few tests read finished PDFs back. Changes to papers have to come before the tree is
 * built or the report is filled, because figures already taken do not follow them.
 */
#include "morvena/view/rapor/sinavlar/gelisim/_hesap/gelisim_data_servis.h"
#include "morvena/view/rapor/sinavlar/gelisim/gelisim_rapor_base.h"
#include "morvena/view/rapor/sinavlar/gelisim/helper/ogrenci_gelisim_pdf_olusturucu.h"
#include "morvena/view/rapor/sinavlar/gelisim/helper/sinif_gelisim_pdf_olusturucu.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/motor/varlik_paketi.h"
#include "morvena/core/dil.h"

#include "dokuman_test_arac.h"
#include "sinav_rapor_test_arac.h"
#include "sinavlar_test_ortami.h"

#include <QImage>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

namespace sinavlar_gelisim_test {

using sinavlar::gelisim::GelisimDataServis;
using sinavlar::gelisim::GelisimGrafikData;
using sinavlar::gelisim::GelisimPdfAyarlari;
using sinavlar::gelisim::GelisimPdfParca;
using sinavlar::gelisim::OgrenciData;
using sinavlar::gelisim::OgrenciGelisimPdfOlusturucu;
using sinavlar::gelisim::OgrenciGelisimRapor;
using sinavlar::gelisim::SinifData;
using sinavlar::gelisim::SinifGelisimPdfOlusturucu;
using sinavlar::gelisim::SinifGelisimRapor;
using Hucre = PdfBlok::HucreTablo::Hucre;

// Nets of the fixture worked out by hand (wrong answers count a quarter), exam totals of 20
// questions: 101 13.5 / 15.75 / 17.5, 102 10.0 / - / 12.25, 103 9.75 / 9.5 / 9.75,
// 201 10.5 / 11.0 / 14.5, 202 0.75 / 3.75 in 9B and 1.5 in Deneme 3 without a class.
class SinavlarGelisimTest : public KarsilastirmaTest {
protected:
    // The Turkish texts are loaded after the base setup because several tests compare literal
    // labels such as "Mat" and "Sınıf Gelişimi", which would not match in another language.
    void SetUp() override
    {
        KarsilastirmaTest::SetUp();
        sinav_rapor_test::turkceYukle();
    }
    // GenelAyar is one instance for the whole process, so the text direction goes back to 0 here
    // and no test leaves its choice to the next one.
    void TearDown() override
    {
        GenelAyar::inst().ayarServis().setMetinYonu(0);
        KarsilastirmaTest::TearDown();
    }
    // Runs a fresh data service over the shared exams and returns the tree by value, so it
    // outlives the local service. A call made after a paper was changed sees the change. The
    // defaults are ascending, grouped by class and sort key "2".
    std::vector<SinifData> veri(bool artan = true, bool grupla = true, const QString& anahtar = "2")
    {
        GelisimDataServis s(servis);
        return *QCoro::waitFor(s.getData(artan, grupla, anahtar));
    }
    // Returns a pointer into the caller's list, which must outlive it, or null when no group
    // matches. Optionals are compared, so a group without a class value and a group with an empty
    // class text are different keys.
    static const SinifData* sinif(const std::vector<SinifData>& l, const std::optional<QString>& ad)
    {
        for (const SinifData& s : l)
            if (s.sinifAd == ad)
                return &s;
        return nullptr;
    }
    // Searches one group only, since a number can occur in several: 202 stands in 9B and also in
    // the group without a class. Null means the student has no paper in this group.
    static const OgrenciData* ogrenci(const SinifData& s, int64_t no)
    {
        for (const OgrenciData& o : s.ogrenciler)
            if (o.numara == no)
                return &o;
        return nullptr;
    }
    // "-" marks a group without a class value, as when grouping is off, and keeps it apart from a
    // group whose class text is empty.
    static QStringList siniflar(const std::vector<SinifData>& l)
    {
        QStringList r;
        for (const SinifData& s : l)
            r << s.sinifAd.value_or("-");
        return r;
    }
    // Keeps the order of the group, so a comparison covers the sorting as well as the membership.
    static QList<int64_t> numaralar(const SinifData& s)
    {
        QList<int64_t> r;
        for (const OgrenciData& o : s.ogrenciler)
            r << o.numara;
        return r;
    }
    // The loaded papers of one exam, to change in memory.
    std::vector<KagitPtr>& kagitlar(const SinavPtr& sinav)
    {
        // The reference leads into the service's own list, so papers added or erased through it
        // are what the next veri() or setIcerik() works on. An unknown exam throws, which stops
        // the test during preparation instead of letting it compare unchanged data.
        for (SinavBilgi& b : servis->sinavBilgileri)
            if (b.sinav == sinav)
                return b.kagitlar;
        throw std::runtime_error("exam");
    }
    // Takes the first paper whose number text equals the given one exactly. Once a test rewrites
    // that text the paper is no longer found under the old number, so lookups by the old number
    // have to come first.
    KagitPtr kagit(const SinavPtr& sinav, const QString& numara)
    {
        for (const KagitPtr& k : kagitlar(sinav))
            if (k->f == numara)
                return k;
        throw std::runtime_error("paper");
    }
    // Gives a reference into the paper, for changing a result in place. The pointer from kagit()
    // is only a temporary, but the service's list keeps the paper alive, so the reference stays
    // valid. A result that is given another course id is lost to later lookups by the old id.
    SonucEntity& sonuc(const SinavPtr& sinav, const QString& numara, int64_t ders)
    {
        for (SonucEntity& s : kagit(sinav, numara)->sonuclar)
            if (s.e == ders)
                return s;
        throw std::runtime_error("result");
    }
    // Loads the real arrow images because yon() recognises a trend by comparing image bytes. The
    // argument places the exam names: 0 leaves them out, 1 puts them after each group or student,
    // 2 puts them once at the end.
    static GelisimPdfAyarlari ayarlar(int sinavAdi = 2)
    {
        GelisimPdfAyarlari a;
        a.yukariOk = VarlikPaketi::bayt("_standart/images/yukari_ok.png").value_or(QByteArray());
        a.asagiOk = VarlikPaketi::bayt("_standart/images/asagi_ok.png").value_or(QByteArray());
        a.sinavAdiGorunum = sinavAdi;
        return a;
    }
    // The trend of a value cell by the image in its slot.
    static int yon(const Hucre& h, const GelisimPdfAyarlari& a)
    {
        // No image gives 0, up gives 1 and down gives -1. An image that is neither arrow gives 99,
        // a value no expected list contains, so a wrong picture cannot pass as a missing trend in
        // a list comparison.
        if (h.resim.isEmpty())
            return 0;
        return h.resim == a.yukariOk ? 1 : (h.resim == a.asagiOk ? -1 : 99);
    }
    // Empty cells are kept, so an index in the result is the column index and lines up with
    // yonler().
    static QStringList yazilar(const PdfBlok::HucreTablo::Satir& s)
    {
        QStringList l;
        for (const Hucre& h : s.hucreler)
            l << h.yazi;
        return l;
    }
    static QList<int> yonler(const PdfBlok::HucreTablo::Satir& s, const GelisimPdfAyarlari& a)
    {
        QList<int> l;
        for (const Hucre& h : s.hucreler)
            l << yon(h, a);
        return l;
    }
    // Reduces a document to the sequence of its part kinds, which is enough to check layout and
    // page breaks without drawing anything.
    static QList<GelisimPdfParca::Tur> turler(const QList<GelisimPdfParca>& l)
    {
        QList<GelisimPdfParca::Tur> r;
        for (const GelisimPdfParca& p : l)
            r << p.tur;
        return r;
    }
    // Pixels of the line colour in the chart drawn below its legend.
    static int cizgiPikselleri(const GelisimGrafikData& g)
    {
        // The chart comes as a recorded picture and is replayed on a white image of the same size,
        // so no window is needed to look at its pixels.
        const QPicture p = g.ciz(QSizeF(400, 150), QStringLiteral("Roboto"), false);
        QImage resim(400, 150, QImage::Format_ARGB32);
        resim.fill(Qt::white);
        QPainter boya(&resim);
        boya.drawPicture(0, 0, p);
        boya.end();
        const QColor c = QColor::fromRgba(GelisimGrafikData::kCizgiRenk);
        int n = 0;
        // Counting starts at row 40 to leave the legend out, as anything there in the line colour
        // would be taken for the line. The tolerance of 30 in each channel still accepts edge
        // pixels that are slightly blended with the background.
        for (int y = 40; y < resim.height(); ++y)
            for (int x = 0; x < resim.width(); ++x) {
                const QColor r = resim.pixelColor(x, y);
                if (std::abs(r.red() - c.red()) < 30 && std::abs(r.green() - c.green()) < 30 && std::abs(r.blue() - c.blue()) < 30)
                    ++n;
            }
        return n;
    }
};

// Three kinds of mean meet here: a student's mean divides by the exams sat, a class's exam mean
// divides by the students present, and the class mean is the mean of its students' means.
TEST_F(SinavlarGelisimTest, TreeRanksAndMeans)
{
    const auto l = veri();
    // Sorted by class name: the paper without a class stands in a group of its own.
    ASSERT_EQ(siniflar(l), (QStringList{"", "9A", "9B"}));
    const SinifData& a = l[1];
    ASSERT_EQ(a.sinavlar.size(), 3u);
    EXPECT_EQ(a.sinavlar[0], fixture.deneme1) << "every group holds all exams by date";
    EXPECT_EQ(numaralar(a), (QList<int64_t>{101, 102, 103}));
    struct Beklenen {
        int64_t no;
        const char* sira;
        double ortalama;
        int sinavAdet;
    };
    // 101 has 13.5 + 15.75 + 17.5 = 46.75 over three exams, 102 has 22.25 over two, which is
    // 11.125. Dividing 102's total by three would give 7.42 and drop it behind 103's 9.67, so the
    // rank also shows that a missed exam does not count as zero.
    for (const Beklenen& b : {Beklenen{101, "1/3", 46.75 / 3, 3}, Beklenen{102, "2/3", 11.125, 2},
                              Beklenen{103, "3/3", 29.0 / 3, 3}}) {
        SCOPED_TRACE(b.no);
        const OgrenciData* o = ogrenci(a, b.no);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->siraYazi, b.sira);
        EXPECT_NEAR(o->ortalamaNet, b.ortalama, 1e-9);
        EXPECT_DOUBLE_EQ(o->ortalamaSoru, 20);
        EXPECT_EQ(int(o->sinavlar.size()), b.sinavAdet);
        EXPECT_EQ(o->sinif, "9A");
    }
    // 102 missed Deneme 2, so the second entry is Deneme 3, and it keeps the exam's number 3
    // instead of its position in the student's list.
    EXPECT_EQ(ogrenci(a, 102)->sinavlar[1].sinavNo, 3);
    EXPECT_EQ(ogrenci(a, 102)->sinavlar[1].sinavAd, "Deneme 3");
    // (15.583 + 11.125 + 9.667) / 3 = 12.125, and 12.125 of 20 questions is 60.625 percent.
    EXPECT_NEAR(a.ortalamaNet, 12.125, 1e-9);
    EXPECT_NEAR(a.netYuzde(), 60.625, 1e-9);
    struct Ortalama {
        const SinifData* s;
        int no;
        bool yuzde;
        std::optional<double> deger;
    };
    const SinifData* bos = sinif(l, QString());
    // Deneme 1 is (13.5 + 10.0 + 9.75) / 3, but Deneme 2 is (15.75 + 9.5) / 2 as 102 was away. The
    // group without a class has no paper in Deneme 1 and yields no value there, so an exam nobody
    // sat can be told from a mean of zero.
    for (const Ortalama& o : {Ortalama{&a, 1, false, 33.25 / 3}, Ortalama{&a, 2, false, 12.625},
                              // The mean of the percentages 78.75 and 47.5.
                              Ortalama{&a, 2, true, 63.125}, Ortalama{&l[2], 3, false, 14.5},
                              Ortalama{bos, 1, false, std::nullopt}, Ortalama{bos, 3, true, 7.5}}) {
        SCOPED_TRACE(o.no);
        const std::optional<double> d = o.s->getSinavOrtalama(o.no, o.yuzde);
        ASSERT_EQ(d.has_value(), o.deger.has_value());
        if (d) {
            EXPECT_NEAR(*d, *o.deger, 1e-9);
        }
    }
    // Grouping off: 202 merges over classes and keeps the class of the first paper.
    const auto tek = veri(true, false);
    // The grouped tree has six student entries, one, three and two per group. Here 202's papers
    // from 9B and from no class join into one student with three exams, which leaves five.
    ASSERT_EQ(tek.size(), 1u);
    EXPECT_FALSE(tek[0].sinifAd);
    const OgrenciData* e = ogrenci(tek[0], 202);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->sinif, "9B");
    EXPECT_EQ(e->sinavlar.size(), 3u);
    EXPECT_EQ(tek[0].ogrenciler.size(), 5u);
}

// The changes fall on different papers or courses, so a single tree can show all their effects
// without one hiding another.
TEST_F(SinavlarGelisimTest, PapersMergeAndOddResults)
{
    // A second paper of 101 in Deneme 1, two papers without a whole number in 9A, an unknown
    // course and a result without questions.
    auto ikinci = std::make_shared<KagitEntity>(kagit(fixture.deneme1, "101")->getKopya());
    kagitlar(fixture.deneme1).push_back(ikinci);
    // Neither text is a whole number, and " 9x " shows that its digit is not picked out as 9. Both
    // papers fall to number 0 and become one student, because papers are joined by number within a
    // group.
    kagit(fixture.deneme2, "103")->f = "";
    kagit(fixture.deneme2, "101")->f = " 9x ";
    sonuc(fixture.deneme3, "201", fixture.turkceId).e = 987654321;
    // Only the counts are cleared. The percentage then has nothing to divide by and must come out
    // as 0, while the plain table further down still shows the net of 7.75.
    SonucEntity& bos = sonuc(fixture.deneme3, "201", fixture.matematikId);
    bos.g = bos.h = bos.k = 0;
    const auto l = veri();
    const SinifData* a = sinif(l, QString("9A"));
    ASSERT_TRUE(a);
    const OgrenciData* o = ogrenci(*a, 101);
    ASSERT_TRUE(o);
    // Two papers in one exam are joined without merging equal courses: two courses from each make
    // four entries, the net doubles from 13.5 to 27 and the questions from 20 to 40.
    ASSERT_EQ(o->sinavlar[0].dersler.size(), 4u) << "both papers' courses in one exam";
    EXPECT_DOUBLE_EQ(o->sinavlar[0].netToplam, 27);
    EXPECT_DOUBLE_EQ(o->sinavlar[0].soruToplam, 40);
    const OgrenciData* sifir = ogrenci(*a, 0);
    ASSERT_TRUE(sifir) << "unnumbered papers fall to number 0";
    EXPECT_EQ(sifir->ad, "Arvenk Tolusu") << "named after the first of them (101 is read first)";
    EXPECT_DOUBLE_EQ(sifir->sinavlar[0].netToplam, 15.75 + 9.5);
    const OgrenciData* d = ogrenci(*sinif(l, QString("9B")), 201);
    // Row 0 is the header and column 0 the course, so t[3][3] is the unknown course in Deneme 3.
    // It holds what was Türkçe there: 14.5 - 7.75 = 6.75 of 10 questions, or 67.5 percent. That
    // course has no result in Deneme 1, so its cell is an invalid QVariant and not 0.
    const QList<QList<QVariant>> t = d->getDersTablo(true);
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[0], (QList<QVariant>{Dil::inst().dersler(), "1", "2", "3"}));
    EXPECT_EQ(t[3][0].toString(), Dil::inst().ders()) << "the unknown course";
    EXPECT_FALSE(t[3][1].isValid());
    EXPECT_DOUBLE_EQ(t[3][3].toDouble(), 67.5);
    EXPECT_DOUBLE_EQ(t[1][3].toDouble(), 0) << "no questions count 0";
    EXPECT_DOUBLE_EQ(t[1][1].toDouble(), 75);
    EXPECT_DOUBLE_EQ(d->getDersTablo(false)[1][3].toDouble(), 7.75);
}

// In 9A the names, numbers and ranks run the same way, so keys "1" and "2" cannot be told apart by
// these rows; key "3" is the one that puts the lowest mean first when ascending.
TEST_F(SinavlarGelisimTest, SortKeys)
{
    struct Durum {
        const char* anahtar;
        bool artan;
        QStringList gruplar;
        QList<int64_t> a9;
    };
    // For key "3", 9B's mean of 7.125 comes from 201's 12.0 and 202's 2.25, where 202 counts only
    // the two papers written in that class.
    const Durum durumlar[] = {
        {"1", true, {"", "9A", "9B"}, {101, 102, 103}},
        {"1", false, {"9B", "9A", ""}, {103, 102, 101}},
        {"2", true, {"", "9A", "9B"}, {101, 102, 103}},
        {"2", false, {"9B", "9A", ""}, {103, 102, 101}},
        // Group means 1.5, 12.125, 7.125.
        {"3", true, {"", "9B", "9A"}, {103, 102, 101}},
        {"3", false, {"9A", "9B", ""}, {101, 102, 103}},
        // First-met groups, students in rank order whatever the direction.
        {"4", false, {"9A", "9B", ""}, {101, 102, 103}},
        {"5", true, {"9A", "9B", ""}, {101, 102, 103}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.anahtar) + (d.artan ? " up" : " down"));
        const auto l = veri(d.artan, true, d.anahtar);
        EXPECT_EQ(siniflar(l), d.gruplar);
        EXPECT_EQ(numaralar(*sinif(l, QString("9A"))), d.a9);
    }
}

// The tables are read only after setIcerik() has finished, and it is run again after a setting or
// a paper has changed.
TEST_F(SinavlarGelisimTest, ClassAndStudentTables)
{
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    SinifGelisimRapor s(servis);
    EXPECT_EQ(s.ayarGrupId(), 47);
    EXPECT_EQ(s.logDetayliAd(), "sinavlar_gelisim_sinif");
    EXPECT_EQ(s.raporAd(), u.sinifGelisim());
    EXPECT_EQ(s.gorunumType(), GorunumType::tablo);
    // The rows come as raw widget pointers that the caller has to delete, which is done before the
    // variable takes the second report's list.
    AyarWidgetListe w = s.getDataAyarlari();
    EXPECT_EQ(w.size(), 10u);
    qDeleteAll(w);
    QCoro::waitFor(s.setIcerik());
    ASSERT_EQ(s.tablolar.size(), 3u);
    // A copy, because the class report is filled again at the end of the test and its new rows are
    // compared with these.
    const TabloData a = s.tablolar.liste()[1];
    EXPECT_EQ(a.basliklar[0], std::make_pair(u.sinif(), std::optional<QString>("9A")));
    // Halves round up here, as 12.25 reads 12.3 and 15.75 reads 15.8. Although 102's missed exam
    // shows 0.0, the mean stays 11.1 from two exams; with the zero counted it would be 7.4.
    EXPECT_EQ(a.satirlar, (QList<QStringList>{{g.adSoyad(), u.sinif(), "1", "2", "3", g.ortalama()},
                                              {"Arvenk Tolusu", "9A", "13.5", "15.8", "17.5", "15.6"},
                                              // The missed exam reads 0.
                                              {"Belsura Kanvip", "9A", "10.0", "0.0", "12.3", "11.1"},
                                              {"Cemrok Dalvizi", "9A", "9.8", "9.5", "9.8", "9.7"}}));
    EXPECT_EQ(a.hizalamalar.mid(2), (QList<HizalamaType>{HizalamaType::orta, HizalamaType::orta, HizalamaType::orta}));
    // The group without papers in the first two exams still has their columns.
    EXPECT_EQ(s.tablolar.liste()[0].satirlar[1], (QStringList{"Elfirun Saremo", "", "0.0", "0.0", "1.5", "1.5"}));

    OgrenciGelisimRapor o(servis);
    EXPECT_EQ(o.ayarGrupId(), 48);
    EXPECT_EQ(o.raporAd(), u.ogrenciGelisim());
    w = o.getDataAyarlari();
    EXPECT_EQ(w.size(), 11u);
    qDeleteAll(w);
    o.setDataType(1);
    // Gives the result an id of neither known course. 102's Deneme 3 result thereby leaves the
    // Türkçe row and gets a row of its own, titled with the general word cut to three letters,
    // "Der".
    sonuc(fixture.deneme3, "102", fixture.turkceId).e = fixture.matematikId + fixture.turkceId + 1000;
    QCoro::waitFor(o.setIcerik());
    // "" 202, 9A 101 102 103, 9B 201 202.
    ASSERT_EQ(o.tablolar.size(), 6u);
    const TabloData b = o.tablolar.liste()[2];
    EXPECT_EQ(b.basliklar[0], std::make_pair(g.ogrenci(), std::optional<QString>("Belsura Kanvip")));
    // Columns only for the exams sat; the course missing from Deneme 3 leaves its cell empty.
    EXPECT_EQ(b.satirlar, (QList<QStringList>{{u.dersler(), "1", "3"},
                                              {"Mat", "%50.0", "%62.5"},
                                              {"Tür", "%50.0", ""},
                                              {"Der", "", "%60.0"}}));
    EXPECT_EQ(b.hizalamalar, (QList<HizalamaType>{HizalamaType::sol, HizalamaType::orta, HizalamaType::orta}));
    EXPECT_EQ(o.tablolar.liste()[3].satirlar[1][2], "%45.0") << "103 Matematik in Deneme 2";
    // Value 1 drops the percent sign but keeps the percentages, and -1 letters turns the
    // shortening off, so "Mat" with "%45.0" becomes "Matematik" with "45.0".
    o.setYuzdeGorunumType(1);
    o.setHarfSayisi(-1);
    QCoro::waitFor(o.setIcerik());
    EXPECT_EQ(o.tablolar.liste()[3].satirlar[1], (QStringList{"Matematik", "30.0", "45.0", "60.0"}));
    // Setting 1 changes nothing in the class report.
    s.setHarfSayisi(1);
    // The rows stay equal even though one of 102's results has had its course id changed since,
    // because the class table shows exam totals and that result still adds its net.
    QCoro::waitFor(s.setIcerik());
    EXPECT_EQ(s.tablolar.liste()[1].satirlar, a.satirlar);
}

// Reads the class builder's tables, charts and part order straight from its methods, without
// writing a PDF. Its siniflar list follows the order veri() gave: no class, 9A, 9B.
TEST_F(SinavlarGelisimTest, ClassDocumentAsData)
{
    // 103 misses Deneme 2 and 9A keeps no paper of it at all.
    std::vector<KagitPtr>& ikinci = kagitlar(fixture.deneme2);
    std::erase_if(ikinci, [](const KagitPtr& k) { return k->e == QStringLiteral("9A"); });
    const GelisimPdfAyarlari a = ayarlar(1);
    // With empty images yon() would return 0 for such cells, and the expectations of no arrow
    // would hold for the wrong reason.
    ASSERT_FALSE(a.yukariOk.isEmpty());
    SinifGelisimPdfOlusturucu o(veri(), a, 0, 0, std::nullopt, 0, DokumanTema::koyu());
    const SinifData& s = o.siniflar[1];
    const PdfBlok::HucreTablo t = o.getDersTablo(s);
    ASSERT_EQ(t.satirlar.size(), 5);
    EXPECT_EQ(yazilar(t.satirlar[0]), (QStringList{DilGenel::inst().sira(), Dil::inst().sinif(),
                                                   DilGenel::inst().adSoyad(), "1", "2", "3", DilGenel::inst().ortalama()}));
    EXPECT_EQ(t.satirlar[0].arkaPlan, DokumanTema::koyu().baslikSatiriArkaPlan);
    EXPECT_TRUE(t.satirlar[0].hucreler[0].stil.kalin);
    // Colours alternate from the first student row on, so with three students the means row is the
    // fourth and takes the same colour as the second.
    EXPECT_EQ(t.satirlar[1].arkaPlan, DokumanTema::koyu().tekSatirArkaPlan);
    EXPECT_EQ(t.satirlar[2].arkaPlan, DokumanTema::koyu().satirArkaPlan);
    // 101: exam 3 against exam 1; 102 sat 1 and 3: up; 103: 9.75 twice, no arrow.
    EXPECT_EQ(yazilar(t.satirlar[1]).mid(3), (QStringList{"13.5", "", "17.5", "15.5"}));
    // A student's value is compared with the last exam actually sat, so the gap at exam 2 is
    // skipped and 17.5 against 13.5 gets an up arrow. The first value has nothing before it, and
    // the mean column carries no trend.
    EXPECT_EQ(yonler(t.satirlar[1], a).mid(3), (QList<int>{0, 0, 1, 0}));
    EXPECT_EQ(yonler(t.satirlar[2], a).mid(3), (QList<int>{0, 0, 1, 0}));
    EXPECT_EQ(yazilar(t.satirlar[3]).mid(3), (QStringList{"9.8", "", "9.8", "9.8"}));
    EXPECT_EQ(yonler(t.satirlar[3], a).mid(3), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(t.satirlar[1].hucreler[3].hiza, Qt::AlignCenter);
    // This cell has no arrow but still reserves the image slot, so numbers with and without an
    // arrow stay in line within the column.
    EXPECT_EQ(t.satirlar[1].hucreler[3].resimYeri, 16);
    EXPECT_EQ(t.satirlar[1].hucreler[3].minYukseklik, 24);
    // Means row: empty for the exam nobody sat, exam 3 compared with exam 2 only.
    const PdfBlok::HucreTablo::Satir& son = t.satirlar[4];
    EXPECT_EQ(son.arkaPlan, DokumanTema::koyu().satirArkaPlan) << "the next of the alternation";
    // The means are (13.5 + 10.0 + 9.75) / 3 = 11.08 and (17.5 + 12.25 + 9.75) / 3 = 13.17. Unlike
    // a student row, this row does not look past the empty exam, so the rise gets no arrow. The
    // last cell is the mean of 15.5, 11.125 and 9.75.
    EXPECT_EQ(yazilar(son), (QStringList{"", "", DilGenel::inst().toplamItem(DilGenel::inst().net()), "11.1", "",
                                         "13.2", "12.1"}));
    EXPECT_EQ(yonler(son, a), (QList<int>{0, 0, 0, 0, 0, 0, 0}));

    // 9B means 5.625, 7.375, 14.5: up, up; the overall value in its shortest form.
    GelisimPdfAyarlari sifir = a;
    sifir.ondalik = 0;
    // With no decimals 5.625 reads 6, 7.375 reads 7 and 14.5 reads 15. The overall 7.125 is
    // rounded to 7 as well, but is written as 7.0.
    SinifGelisimPdfOlusturucu o0({o.siniflar[2]}, sifir, 0, 0, std::nullopt, 0, DokumanTema::koyu());
    const PdfBlok::HucreTablo t0 = o0.getDersTablo(o0.siniflar[0]);
    EXPECT_EQ(yazilar(t0.satirlar.last()).mid(3), (QStringList{"6", "7", "15", "7.0"}));
    EXPECT_EQ(yonler(t0.satirlar.last(), a).mid(3), (QList<int>{0, 1, 1, 0}));

    // Setting 1: the exam names after each group, before its page break.
    using T = GelisimPdfParca::Tur;
    const QList<T> grup{T::baslik, T::bosluk, T::tablo, T::bosluk, T::grafik, T::sinavAdlari};
    // The page break stands between groups and not after the last one, where it would open a page
    // with nothing on it.
    EXPECT_EQ(turler(o.parcalar()), grup + QList<T>{T::sayfaSonu} + grup + QList<T>{T::sayfaSonu} + grup);
    const GelisimPdfParca adlar = o.parcalar().last();
    EXPECT_EQ(adlar.satirlar, (QStringList{Dil::inst().sinavAdlari(), "1 : Deneme 1", "2 : Deneme 2", "3 : Deneme 3"}));
    const GelisimGrafikData gr = o.getGrafik(o.siniflar[2]);
    // The exams have 20 questions, so the axis climbs to 20 in four steps of 5.
    EXPECT_EQ(gr.eksenDegerleri, (QList<int>{0, 5, 10, 15, 20}));
    EXPECT_EQ(gr.altEtiketler, (QStringList{"1", "2", "3"}));
    // Chart values are rounded to the decimals in use, 5.625 to 5.6 and 7.375 to 7.4, so they
    // agree with the table.
    EXPECT_EQ(gr.degerler, (QList<double>{5.6, 7.4, 14.5}));
    EXPECT_EQ(gr.seriAd, "9B -  " + DilGenel::inst().net());
    EXPECT_EQ(o.getGrafik(o.siniflar[1]).degerler, (QList<double>{11.1, 0, 13.2})) << "a missing mean draws 0";
    // Only a lower bound, since the exact count depends on how the line is rasterised. It also
    // proves that the pixel counter can find a line, which the tests expecting 0 rely on.
    EXPECT_GT(cizgiPikselleri(gr), 50);

    // Setting 2: once on a last page of its own; grouping off: no title, a nameless series.
    SinifGelisimPdfOlusturucu tek(veri(true, false), ayarlar(2), 0, 0, std::nullopt, 0, DokumanTema::acik());
    // The single group has neither a title nor the gap after it, and one page break sets the exam
    // names apart.
    EXPECT_EQ(turler(tek.parcalar()), (QList<T>{T::tablo, T::bosluk, T::grafik, T::sayfaSonu, T::sinavAdlari}));
    EXPECT_EQ(tek.getGrafik(tek.siniflar[0]).seriAd, " " + DilGenel::inst().net());
    EXPECT_EQ(tek.getDersTablo(tek.siniflar[0]).satirlar[0].arkaPlan, DokumanTema::acik().baslikSatiriArkaPlan);
    SinifGelisimPdfOlusturucu yok(veri(), ayarlar(0), 0, 0, std::nullopt, 0, DokumanTema::koyu());
    EXPECT_FALSE(turler(yok.parcalar()).contains(T::sinavAdlari));
}

// With one exam there is nothing to compare or to connect. init() leaves Deneme 2 as the only
// loaded exam and has to finish before veri() is called for the two builders.
TEST_F(SinavlarGelisimTest, SingleExamHasNoArrowsAndNoLine)
{
    QCoro::waitFor(servis->init({fixture.deneme2}));
    const GelisimPdfAyarlari a = ayarlar();
    SinifGelisimPdfOlusturucu s(veri(), a, 0, 0, std::nullopt, 0, DokumanTema::koyu());
    OgrenciGelisimPdfOlusturucu o(veri(), a, 0, 0, std::nullopt, 0, DokumanTema::koyu());
    for (const SinifData& g : s.siniflar) {
        for (const auto& satir : s.getDersTablo(g).satirlar)
            EXPECT_FALSE(yonler(satir, a).contains(1) || yonler(satir, a).contains(-1));
        EXPECT_EQ(cizgiPikselleri(s.getGrafik(g)), 0);
        for (const OgrenciData& d : g.ogrenciler) {
            // One cell for the course and one for the exam: unlike the class table, the student
            // table has no mean column.
            EXPECT_EQ(o.getDersTablo(d).satirlar[0].hucreler.size(), 2);
            EXPECT_EQ(cizgiPikselleri(o.getGrafik(d)), 0);
        }
    }
    // No questions at all: the axis of a 0 top, no division.
    GelisimGrafikData bos;
    // Values above a top of 0 could only be scaled by dividing by zero, so the drawing has to
    // leave the line out.
    bos.eksenDegerleri = sinavlar::gelisim::GelisimPdfOlusturucuBase::eksen(0);
    bos.degerler = {1, 2};
    bos.altEtiketler = {"1", "2"};
    EXPECT_EQ(bos.eksenDegerleri, (QList<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(cizgiPikselleri(bos), 0);
}

// The data is arranged so that one trend has to reach over a gap and the arrows both fall and
// rise.
TEST_F(SinavlarGelisimTest, StudentDocumentAsData)
{
    // 201: Matematik of Deneme 1 raised to 9.0 and missing from Deneme 2, so Deneme 3's 7.75
    // falls against 9.0; 102 sat exams 1 and 3.
    sonuc(fixture.deneme1, "201", fixture.matematikId).l = 9.0;
    std::erase_if(kagit(fixture.deneme2, "201")->sonuclar, [&](const SonucEntity& s) { return s.e == fixture.matematikId; });
    // Has to come after the change to the same paper above, because sonuc() looks it up by "201".
    // The leading zero does not make another student: the text reads as number 201, so the paper
    // still joins the other two.
    kagit(fixture.deneme1, "201")->f = "0201";
    GelisimPdfAyarlari a = ayarlar(1);
    // List "1" hides the name alone, which is why 201 stays readable below. Type 1 leaves one
    // letter of each word, as in "D*** E***".
    a.gizlemeType = 1;
    a.gizlenecekListe = "1";
    OgrenciGelisimPdfOlusturucu o(veri(), a, 0, 0, std::nullopt, 0, DokumanTema::koyu());
    const SinifData& b9 = o.siniflar[2];
    const OgrenciData& d = b9.ogrenciler[0];
    ASSERT_EQ(d.numara, 201);
    EXPECT_EQ(o.getBilgiSatir1Baslik(), (QStringList{DilGenel::inst().adSoyad(), Dil::inst().sinif(),
                                                     DilGenel::inst().ogrenciNumara()}));
    EXPECT_EQ(o.getBilgiSatir1Bilgi(d), (QStringList{"D*** E***", "9B", "201"}));
    // The mean of 12.0, 4.5 and 14.5 is 10.33, and the student is first of the two in 9B.
    EXPECT_EQ(o.getBilgiSatir2Bilgi(d), (QStringList{"10.3", "1/2", ""}));
    const PdfBlok::HucreTablo t = o.getDersTablo(d);
    ASSERT_EQ(t.satirlar.size(), 4);
    EXPECT_EQ(yazilar(t.satirlar[0]), (QStringList{Dil::inst().dersler(), "1", "2", "3"}));
    // Deneme 2 was sat without a Matematik result, so its column stays with an empty cell, and
    // 7.75 is compared with the 9.0 two columns back.
    EXPECT_EQ(yazilar(t.satirlar[1]), (QStringList{"Mat", "9.0", "", "7.8"}));
    EXPECT_EQ(yonler(t.satirlar[1], a), (QList<int>{0, 0, 0, -1})) << "against its last earlier result";
    EXPECT_EQ(t.satirlar[1].hucreler[2].hiza, Qt::AlignLeft | Qt::AlignVCenter);
    // Türkçe is what remains of the totals without Matematik, 3.0, 4.5 and 6.75, so it rises
    // twice.
    EXPECT_EQ(yonler(t.satirlar[2], a), (QList<int>{0, 0, 1, 1}));
    // Totals 12.0, 4.5, 14.5.
    EXPECT_EQ(yazilar(t.satirlar[3]), (QStringList{DilGenel::inst().toplamItem(DilGenel::inst().net()), "12.0", "4.5", "14.5"}));
    EXPECT_EQ(yonler(t.satirlar[3], a), (QList<int>{0, 0, -1, 1}));
    EXPECT_EQ(t.satirlar[3].arkaPlan, DokumanTema::koyu().tekSatirArkaPlan);
    const GelisimGrafikData g = o.getGrafik(d);
    EXPECT_EQ(g.seriAd, "D*** E*** -  " + DilGenel::inst().net()) << "never the clear name";
    EXPECT_EQ(g.degerler, (QList<double>{12.0, 4.5, 14.5}));
    // 20, 10 and 20 questions.
    EXPECT_EQ(g.eksenDegerleri, (QList<int>{0, 4, 8, 12, 16}));
    const OgrenciData& e = *ogrenci(o.siniflar[1], 102);
    EXPECT_EQ(yazilar(o.getDersTablo(e).satirlar[0]).mid(1), (QStringList{"1", "3"}));
    // The totals 10.0 and 12.25 stand in neighbouring columns here, as the exam 102 missed has
    // none.
    EXPECT_EQ(yonler(o.getDersTablo(e).satirlar.last(), a), (QList<int>{0, 0, 1}));
    using T = GelisimPdfParca::Tur;
    const QList<T> blok{T::bilgi, T::bosluk, T::tablo, T::bosluk, T::grafik, T::sinavAdlari};
    QList<T> beklenen;
    // Six blocks: one student without a class, three in 9A and two in 9B. 202 appears twice
    // because the blocks follow the class groups.
    for (int i = 0; i < 6; ++i)
        beklenen += (i ? QList<T>{T::sayfaSonu} : QList<T>{}) + blok;
    EXPECT_EQ(turler(o.parcalar()), beklenen) << "the last block ends with the list and no break";
}

// Under Arabic and right-to-left text the chart's legend reads its class code and the series
// word in their own order on the page, as the tables do.
TEST_F(SinavlarGelisimTest, LegendKeepsTheClassCodeInOrderRightToLeft)
{
    // The number system is set on the process-wide settings, and isLatinRakamGuncelle() follows
    // each change of it. It goes back to 0 at the end of this test because TearDown() restores
    // only the text direction.
    GenelAyar& g = GenelAyar::inst();
    g.ayarServis().setSayiSistemi(2);
    g.isLatinRakamGuncelle();
    for (const bool rtl : {true, false}) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        SinifGelisimPdfOlusturucu o(veri(), ayarlar(0), 0, 0, std::nullopt, 0, DokumanTema::koyu());
        o.isRtl = rtl;
        ASSERT_FALSE(o.siniflar.empty());
        // One group leaves a single chart, so the text searched below cannot come from another
        // class. The code "9-A" mixes a digit, a hyphen and a letter, which right-to-left layout
        // could pull apart.
        o.siniflar.resize(1);
        o.siniflar[0].sinifAd = QStringLiteral("9-A");
        const GelisimGrafikData gr = o.getGrafik(o.siniflar[0]);
        ASSERT_EQ(gr.seriAd, "9-A -  " + DilGenel::inst().net());
        const QString metin = pdfCizimSirasi(o.getDokuman().kaydet().value_or(QByteArray()));
        // The series name has two spaces after the dash, while the text read from the page has
        // one. The second check names the reordered form, with the 9 moved to the far end.
        EXPECT_TRUE(metin.contains("9-A - " + DilGenel::inst().net())) << metin.toStdString();
        EXPECT_FALSE(metin.contains("A - " + DilGenel::inst().net() + "-9")) << metin.toStdString();
    }
    g.ayarServis().setSayiSistemi(0);
    g.isLatinRakamGuncelle();
}

// The documents written: pages, texts, theme colours, one file per class.
TEST_F(SinavlarGelisimTest, Files)
{
    // Gives one of 201's papers the number 42. The student report below then has seven students
    // instead of six, as 201 keeps the other two papers; the class report still has three groups.
    kagit(fixture.deneme1, "201")->f = "0042";
    SinifGelisimRapor s(servis);
    QCoro::waitFor(s.setIcerik());
    const QList<DosyaData> d = QCoro::waitFor(s.getStandartDosya(RaporDosyaType::pdf));
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0].ad, Dil::inst().sinifGelisim());
    ASSERT_TRUE(d[0].bytes);
    EXPECT_EQ(pdfSayfaAdet(*d[0].bytes), 4) << "three groups and the exam names";
    // simplified() turns line breaks and runs of blanks into single spaces, so a phrase wrapped on
    // the page is still found.
    sinav_rapor_test::sirayla(pdfMetin(*d[0].bytes).simplified(),
                              {"Karşılaştırma Raporları", "Sınıf Gelişimi", "Saremo", "9A", "Arvenk Tolusu",
                               "13.5", "Toplam Net", "9B", "Sınav Adları", "1 : Deneme 1", "3 : Deneme 3"});
    EXPECT_TRUE(QCoro::waitFor(s.getStandartDosya(RaporDosyaType::excel)).isEmpty());

    OgrenciGelisimRapor o(servis);
    o.setGizlemeType(2);
    QCoro::waitFor(o.setIcerik());
    const QList<DosyaData> od = QCoro::waitFor(o.getStandartDosya(RaporDosyaType::pdf));
    ASSERT_EQ(od.size(), 1);
    // 0042 is a student of its own beside 201.
    EXPECT_EQ(pdfSayfaAdet(*od[0].bytes), 8) << "seven students and the exam names";
    // The plain name must not occur anywhere in the written text. Type 2 leaves two letters of
    // each word, where type 1 leaves one.
    const QString m = pdfMetin(*od[0].bytes).simplified();
    EXPECT_FALSE(m.contains("Dorvane")) << m.toStdString();
    sinav_rapor_test::sirayla(m, {"Do*** En***", "9B"});
    // The number is hidden too by default ("1,2"); shown when only the name is hidden.
    o.setGizlenecekListe("1");
    const QString m2 = pdfMetin(*QCoro::waitFor(o.getStandartDosya(RaporDosyaType::pdf))[0].bytes).simplified();
    sinav_rapor_test::sirayla(m2, {"Do*** En***", "9B", "42", "Dersler", "Mat"});

    // The header fill of each theme on the first page.
    for (int tema : {0, 1}) {
        SCOPED_TRACE(tema);
        s.setDokumanTemaType(tema);
        const QList<DosyaData> t = QCoro::waitFor(s.getStandartDosya(RaporDosyaType::pdf));
        const QImage sayfa = pdfSayfaResmi(*t[0].bytes, 1, 72);
        ASSERT_FALSE(sayfa.isNull());
        // Theme 0 is the dark one and 1 the light one. The page is drawn and pixels near the
        // header colour are counted, since the text of a PDF tells nothing about fills.
        const QColor c = QColor::fromRgba(tema == 0 ? DokumanTema::koyu().baslikSatiriArkaPlan
                                                    : DokumanTema::acik().baslikSatiriArkaPlan);
        int n = 0;
        for (int y = 0; y < sayfa.height(); ++y)
            for (int x = 0; x < sayfa.width(); ++x) {
                const QColor p = sayfa.pixelColor(x, y);
                if (std::abs(p.red() - c.red()) < 8 && std::abs(p.green() - c.green()) < 8 && std::abs(p.blue() - c.blue()) < 8)
                    ++n;
            }
        EXPECT_GT(n, 200);
    }

    // -5: one file per class, safe and distinct names, none ending in a blank.
    kagit(fixture.deneme1, "102")->e = "9/A";
    // 102's Deneme 1 paper now stands in class "9/A", which makes four groups. Without its slash
    // the name equals the existing "9A", so the second file gets "(2)" and the two stay distinct.
    // The report is filled again so that it picks up the new class before the files are made.
    s.setIsGruplarIcinFarkliDosya(true);
    QCoro::waitFor(s.setIcerik());
    const QList<DosyaData> ayri = QCoro::waitFor(s.getStandartDosya(RaporDosyaType::pdf));
    QStringList adlar;
    for (const DosyaData& f : ayri)
        adlar << f.ad.value_or("");
    const QString taban = Dil::inst().sinifGelisim();
    // "9/A" sorts before "9A" and loses its slash.
    EXPECT_EQ(adlar, (QStringList{taban, taban + " 9A", taban + " 9A (2)", taban + " 9B"}));
    // The first file holds the group without a class, whose name adds nothing to the report name:
    // one page for the group and one for the exam names.
    EXPECT_EQ(pdfSayfaAdet(*ayri[0].bytes), 2);
}

// A document the worker gives no bytes for adds no file; the others are still made.
class SinavlarGelisimBozukRapor : public SinifGelisimRapor {
public:
    using SinifGelisimRapor::SinifGelisimRapor;
    // Builds the normal document and then marks it as failed if it covers 9A alone, which is the
    // case when each class gets its own file. The list is passed on as a copy because it is still
    // read after the call; the other two arguments can be moved.
    PdfDokuman getPdfDokuman(std::vector<SinifData> l, GelisimPdfAyarlari a, std::optional<QByteArray> f) const override
    {
        PdfDokuman d = SinifGelisimRapor::getPdfDokuman(l, std::move(a), std::move(f));
        if (l.size() == 1 && l[0].sinifAd == QStringLiteral("9A"))
            d.hata = QStringLiteral("broken");
        return d;
    }
};

TEST_F(SinavlarGelisimTest, WorkerFailureDropsOnlyItsDocument)
{
    SinavlarGelisimBozukRapor r(servis);
    r.setIsGruplarIcinFarkliDosya(true);
    QCoro::waitFor(r.setIcerik());
    const QList<DosyaData> d = QCoro::waitFor(r.getStandartDosya(RaporDosyaType::pdf));
    // Three groups ask for three documents. 9A's is left out, and 9B's moves up to index 1 with
    // its name unchanged.
    ASSERT_EQ(d.size(), 2);
    EXPECT_EQ(d[1].ad, Dil::inst().sinifGelisim() + " 9B");
}

}
