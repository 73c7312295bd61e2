/*
 * Checks the statistics of exam points, from the calculation up to the opened report. Hand-made
 * point lists test the figures and their texts without a database. A fixture then opens a database
 * in a temporary folder, loads the papers of a sample exam into a KagitServis and runs the data
 * service, the report and the PDF builder over them. An awaited setIcerik fills both istatistikler
 * and the screen widgets of the report. The last test reaches the same report by clicking through
 * the screens.
 */
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/istatistik/hesap/istatistik_data_servis.h"
#include "morvena/view/rapor/sinav/istatistik/istatistik_pdf_olusturucu.h"
#include "morvena/view/rapor/sinav/istatistik/istatistik_rapor.h"
#include "morvena/view/rapor/sinav/sinav_rapor_controller.h"
#include "morvena/view/sinav/sinav_liste_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/dokuman/dokuman_tema.h"
#include "morvena/core/dil.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/io/dokuman/dokuman_test_arac.h"
#include "destek/kosul_bekle.h"
#include "destek/ornek_sinav.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"
#include "sinav_rapor_test_arac.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

namespace ist = sinav::istatistik;

// Runs the calculation on a class record that lives just for the call and returns a copy of its
// figures. The two names are fillers; a test that needs others overwrites dersAd and sinifAd
// afterwards.
ist::IstatistikData istatistikHesapla(std::vector<double> v, int basamak = 1)
{
    ist::SinifData s(QStringLiteral("8-A"));
    s.puanlar = std::move(v);
    s.setIstatistikler(basamak, QStringLiteral("Matematik"));
    return s.istatistik;
}

struct IstatistikVaka {
    const char* ad;
    std::vector<double> degerler;
    double medyan, ortalama, min, max, alt, ust, sapma;
    const char* mod;
};

TEST(IstatistikDataTest, StatisticsOfTheCases)
{
    // Worked example: the sum 305 over 5 gives the mean 61. The quartiles are the medians of the
    // values strictly below and strictly above the median 55, so 40 alone, and 70 with 85, which
    // gives 77.5. The squared distances add up to 1170; divided by n - 1 = 4, the root is 17.10.
    // Values equal to the median stay out of both halves, which is why 62.5 three times leaves the
    // halves empty.
    const std::vector<IstatistikVaka> vakalar = {
        {"worked example", {40, 55, 55, 70, 85}, 55, 61, 40, 85, 40, 77.5, 17.1, "55.0"},
        {"even count", {50, 50, 60, 70}, 55, 57.5, 50, 70, 50, 65, 9.57, "50.0"},
        // An empty half takes the median.
        {"all equal", {62.5, 62.5, 62.5}, 62.5, 62.5, 62.5, 62.5, 62.5, 62.5, 0, "62.5"},
        {"no upper half", {5, 10, 10}, 10, 8.33, 5, 10, 5, 10, 2.89, "10.0"},
        {"single value", {7}, 7, 7, 7, 7, 7, 7, 0, "7.0"},
        // The largest is the true largest, also below 0.
        {"negatives kept", {-3, -1, -2}, -2, -2, -3, -1, -3, -1, 1, "-3.0 , -1.0 , -2.0"},
        {"empty", {}, 0, 0, 0, 0, 0, 0, 0, "-"},
    };
    for (const IstatistikVaka& v : vakalar) {
        SCOPED_TRACE(v.ad);
        const ist::IstatistikData i = istatistikHesapla(v.degerler);
        EXPECT_EQ(i.adet, int64_t(v.degerler.size()));
        EXPECT_DOUBLE_EQ(i.medyan, v.medyan);
        // 8.33 for {5, 10, 10} passes an exact comparison, so the record already holds the mean
        // rounded to two decimals, although basamak is 1 here. The same goes for the deviation.
        EXPECT_DOUBLE_EQ(i.ortalama, v.ortalama);
        EXPECT_DOUBLE_EQ(i.min, v.min);
        EXPECT_DOUBLE_EQ(i.max, v.max);
        EXPECT_DOUBLE_EQ(i.altCeyrek, v.alt);
        EXPECT_DOUBLE_EQ(i.ustCeyrek, v.ust);
        EXPECT_DOUBLE_EQ(i.sapma, v.sapma);
        EXPECT_GE(i.ustCeyrek - i.altCeyrek, 0.0);
        EXPECT_GE(i.max, i.min);
        EXPECT_EQ(i.mod(), QString::fromUtf8(v.mod));
    }
    // The values of the record itself keep their paper order.
    ist::SinifData s(std::nullopt);
    s.puanlar = {3, 1, 2};
    s.setIstatistikler(1, std::nullopt);
    // The median needs sorted values, but the sorting must not reach this list: the mode text
    // names ties in their order of appearance, as in -3, -1, -2.
    EXPECT_EQ(s.puanlar, (std::vector<double>{3, 1, 2}));
}

TEST(IstatistikDataTest, ModeTexts)
{
    struct Vaka {
        std::vector<double> degerler;
        int basamak;
        const char* beklenen;
    };
    // Ties are listed in order of first appearance, not by size: 9 and 4 both occur twice, so 9
    // comes first and the single 1 drops out. Halves round away from zero, so -1.5 gives -2 with
    // no decimals.
    const std::vector<Vaka> vakalar = {
        {{55, 40, 55}, 0, "55"},
        {{62.45}, 1, "62.5"},
        {{-1.5}, 0, "-2"},
        {{3, 1, 2}, 1, "3.0 , 1.0 , 2.0"},
        {{9, 4, 9, 4, 1}, 2, "9.00 , 4.00"},
    };
    for (const Vaka& v : vakalar) {
        ist::IstatistikData i;
        i.basamakAded = v.basamak;
        i.modlar = ist::IstatistikData::modlariBul(v.degerler);
        EXPECT_EQ(i.mod(), QString::fromUtf8(v.beklenen)) << v.beklenen;
    }
    ist::IstatistikData bos;
    EXPECT_EQ(bos.mod(), "-");
    EXPECT_EQ(bos.basamakAded, 1);
}

// File name and PDF title, and the screen title, of each course and class.
TEST(IstatistikDataTest, FileNames)
{
    // A null QString counts as a missing course just like nullopt: the class alone remains,
    // without a leading space or brackets.
    const struct {
        std::optional<QString> ders, sinif;
        const char* dosya;
        const char* ekran;
    } durumlar[] = {
        {std::nullopt, std::nullopt, "", ""},
        {QString("Matematik"), std::nullopt, "Matematik", "Matematik"},
        {QString("Matematik"), QString("8-A"), "Matematik 8-A", "Matematik (8-A)"},
        {QString(), QString("8-A"), "8-A", "8-A"},
        {std::nullopt, QString("5A"), "5A", "5A"},
    };
    for (const auto& d : durumlar) {
        ist::IstatistikData i;
        i.dersAd = d.ders;
        i.sinifAd = d.sinif;
        EXPECT_EQ(i.getDosyaAd(), d.dosya) << d.ekran;
        EXPECT_EQ(ist::IstatistikRapor::ekranBaslik(i), d.ekran) << d.dosya;
    }
    EXPECT_EQ(ist::IstatistikPdfOlusturucu::sayiYaz(45), "45.0");
    EXPECT_EQ(ist::IstatistikPdfOlusturucu::sayiYaz(77.5), "77.5");
    EXPECT_EQ(ist::IstatistikPdfOlusturucu::sayiYaz(-5), "-5.0");
    EXPECT_EQ(ist::IstatistikPdfOlusturucu::sayiYaz(17.1), "17.1");
}

// Builds a paper in memory. Each pair is a course id and the point reached in it. An absent class
// and an empty one are passed on as they are, since the grouping keeps them apart.
KagitPtr istatistikKagit(std::optional<QString> sinif, std::vector<std::pair<int64_t, double>> sonuclar)
{
    auto k = std::make_shared<KagitEntity>();
    k->e = std::move(sinif);
    for (const auto& [ders, puan] : sonuclar) {
        SonucEntity s;
        s.e = ders;
        s.m = puan;
        k->sonuclar.push_back(s);
    }
    return k;
}

TEST(IstatistikDataServisTest, GroupingClassesAndNegatives)
{
    auto k = std::make_shared<KagitServis>();
    // Course 7 comes before 3 because the first paper lists it first. The last paper has no
    // results and so adds nothing.
    k->kagitlar = {
        istatistikKagit(std::nullopt, {{7, 10}, {3, -4}}),
        istatistikKagit(QString(), {{7, 20}}),
        istatistikKagit(QStringLiteral("8-A"), {{3, 30}, {7, 40}}),
        istatistikKagit(std::nullopt, {}),
    };
    ist::IstatistikDataServis s(k);
    // Without papers the result is a valid pointer to an empty list, not null. The service is a
    // temporary that lives until this check has been evaluated, so the pointer may be read here
    // but not kept.
    EXPECT_TRUE(QCoro::waitFor(ist::IstatistikDataServis(std::make_shared<KagitServis>()).getData(true, 1))->empty());
    const std::vector<ist::DersData>* g = QCoro::waitFor(s.getData(true, 1));
    EXPECT_EQ(g, &s.dersler);
    ASSERT_EQ(g->size(), 2u);
    // Courses in order of their first result; a course the key cache does not hold is unnamed.
    EXPECT_EQ((*g)[0].dersUid, 7);
    EXPECT_EQ((*g)[0].dersAd, "");
    EXPECT_EQ((*g)[1].dersUid, 3);
    // An absent class and an empty-text class are two records.
    const auto& siniflar = (*g)[0].siniflar;
    ASSERT_EQ(siniflar.size(), 3u);
    EXPECT_EQ(siniflar[0].ad, std::nullopt);
    EXPECT_EQ(siniflar[1].ad, std::optional<QString>(QString()));
    EXPECT_EQ(siniflar[2].ad, std::optional<QString>("8-A"));
    // Course 3 has -4 in the paper without a class. By default a negative point enters the list as
    // 0, so the maximum is 0 too.
    EXPECT_EQ((*g)[1].siniflar[0].puanlar, (std::vector<double>{0}));
    EXPECT_EQ((*g)[1].siniflar[0].istatistik.max, 0);

    // With false as the third argument the -4 stays. The maximum would come out as 0 if the search
    // for it started from 0 instead of the first value.
    const auto& kept = s.hesapla(true, 1, false);
    EXPECT_EQ(kept[1].siniflar[0].istatistik.max, -4);
    EXPECT_EQ(kept[1].siniflar[0].istatistik.min, -4);

    // Without grouping the three classes of course 7 fall into one record with no class name, its
    // points in paper order. Each point occurs once, so the mode lists all three.
    const auto& duz = s.hesapla(false, 0);
    ASSERT_EQ(duz.size(), 2u);
    ASSERT_EQ(duz[0].siniflar.size(), 1u);
    EXPECT_EQ(duz[0].siniflar[0].ad, std::nullopt);
    EXPECT_EQ(duz[0].siniflar[0].puanlar, (std::vector<double>{10, 20, 40}));
    EXPECT_EQ(duz[0].siniflar[0].istatistik.adet, 3);
    EXPECT_EQ(duz[0].siniflar[0].istatistik.basamakAded, 0);
    EXPECT_EQ(duz[0].siniflar[0].istatistik.mod(), "10 , 20 , 40");
}

class IstatistikRaporTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        ornek = OrnekSinav::olustur();
        // The papers can be loaded only after the exam exists in the open database. If loading
        // fails, the fatal check in SetUp keeps the test body from running on an empty list.
        ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(ornek.sinav)));
        sinav_rapor_test::turkceYukle();
    }
    // Closes the database before the members are destroyed, as klasor then deletes the folder that
    // holds its files.
    void TearDown() override { Veritabani::inst().kapat(); }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    OrnekSinav ornek;
    std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();
};

// The fixture's points per course and class, worked out here from the papers.
TEST_F(IstatistikRaporTest, FixtureByHand)
{
    // Keyed by course id and class. Points below 0 are raised to 0, to match what hesapla does
    // when its third argument is left out.
    std::map<std::pair<int64_t, QString>, std::vector<double>> beklenen;
    for (const KagitPtr& k : kagitServis->kagitlar)
        for (const SonucEntity& s : k->sonuclar)
            beklenen[{s.e, k->e.value_or("?")}].push_back(std::max(0.0, s.m));
    ist::IstatistikDataServis s(kagitServis);
    const auto& l = s.hesapla(true, 1);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].dersAd, "Türkçe");
    EXPECT_EQ(l[1].dersAd, "Matematik");
    size_t toplam = 0;
    for (const ist::DersData& d : l) {
        ASSERT_EQ(d.siniflar.size(), 2u);
        EXPECT_EQ(d.siniflar[0].ad, std::optional<QString>("8-A"));
        EXPECT_EQ(d.siniflar[1].ad, std::optional<QString>("8-B"));
        for (const ist::SinifData& c : d.siniflar) {
            ++toplam;
            const std::vector<double> v = beklenen[{d.dersUid, *c.ad}];
            ASSERT_FALSE(v.empty());
            double t = 0;
            for (double x : v)
                t += x;
            const double ort = t / double(v.size());
            double kare = 0;
            for (double x : v)
                kare += (x - ort) * (x - ort);
            std::vector<double> sr = v;
            std::sort(sr.begin(), sr.end());
            // Three papers per class: the middle one; each half holds one value.
            ASSERT_EQ(sr.size(), 3u) << c.ad->toStdString();
            const ist::IstatistikData& i = c.istatistik;
            EXPECT_EQ(i.adet, 3);
            EXPECT_NEAR(i.ortalama, ort, 0.005);
            // Sample deviation: with three values n - 1 is 2. The tolerance of 0.005 allows for
            // the two decimals kept in the record.
            EXPECT_NEAR(i.sapma, std::sqrt(kare / 2), 0.005);
            EXPECT_NEAR(i.medyan, sr[1], 0.005);
            // If the smallest value equals the middle one, nothing lies strictly below the median
            // and the quartile takes the median itself. In the same way 5, 10, 10 has nothing
            // above 10, so its upper quartile is 10.
            EXPECT_NEAR(i.altCeyrek, sr[1] > sr[0] ? sr[0] : sr[1], 0.005);
            EXPECT_NEAR(i.ustCeyrek, sr[2] > sr[1] ? sr[2] : sr[1], 0.005);
            EXPECT_EQ(i.dersAd, d.dersAd);
        }
    }
    EXPECT_EQ(toplam, 4u);
}

TEST_F(IstatistikRaporTest, MembersScreenValuesAndOrder)
{
    ist::IstatistikRapor r(kagitServis);
    EXPECT_EQ(r.ayarGrupId(), 34);
    EXPECT_EQ(r.logDetayliAd(), "sinav_basarili_istatistik");
    EXPECT_EQ(r.raporAd(), DilGenel::inst().istatistik());
    EXPECT_EQ(r.getRaporlananAd(), QStringLiteral("Örnek Deneme"));
    EXPECT_EQ(r.gorunumType(), GorunumType::ozel);
    EXPECT_FALSE(r.isExcelDestekli());
    EXPECT_FALSE(r.isTemaAyariDestekli());
    AyarWidgetListe w = r.getDataAyarlari(true);
    EXPECT_EQ(w.size(), 6u);
    qDeleteAll(w);

    // Fills istatistikler and one widget per entry in the same order, so the titles below can be
    // read from the widgets.
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.istatistikler.size(), 4u);
    ASSERT_EQ(r.ozelWidgetlar.liste().size(), 4u);
    QStringList basliklar;
    for (const auto& p : r.ozelWidgetlar.liste())
        basliklar << qobject_cast<ist::IstatistikWidget*>(p.data())->baslik;
    EXPECT_EQ(basliklar, (QStringList{"Türkçe (8-A)", "Türkçe (8-B)", "Matematik (8-A)", "Matematik (8-B)"}));

    // Decimals and the negative rule of the screen values.
    r.setOndalikliSayiBasamakAded(3);
    // ekranDeger reads the settings at the time of the call, so no setIcerik is needed between
    // these checks. Under the starting negative rule -5 shows as 0; rule 0 lets it through.
    EXPECT_EQ(r.ekranDeger(4.5), "4.500");
    EXPECT_EQ(r.ekranDeger(-5), "0.000");
    r.setNegatifPuanType(0);
    r.setOndalikliSayiBasamakAded(0);
    EXPECT_EQ(r.ekranDeger(-5), "-5");
    EXPECT_EQ(r.ekranDeger(74.5), "75");
    r.setNegatifPuanType(1);
    r.setOndalikliSayiBasamakAded(1);

    // Sort controls: "1" by course and class name, "4" by mean, in the direction.
    auto sira = [&] {
        // A changed sort setting reaches istatistikler through another setIcerik, so each check
        // reloads before it reads the titles.
        QCoro::waitFor(r.setIcerik());
        QStringList l;
        for (const ist::IstatistikData& i : r.istatistikler)
            l << ist::IstatistikRapor::ekranBaslik(i);
        return l;
    };
    r.setSiralamaTuru("1");
    r.setSiralamaYonType(0);
    EXPECT_EQ(sira(), (QStringList{"Matematik (8-A)", "Matematik (8-B)", "Türkçe (8-A)", "Türkçe (8-B)"}));
    r.setSiralamaYonType(1);
    EXPECT_EQ(sira(), (QStringList{"Türkçe (8-B)", "Türkçe (8-A)", "Matematik (8-B)", "Matematik (8-A)"}));
    r.setSiralamaTuru("4");
    sira();
    // Compares neighbours instead of a fixed list of titles, since equal means leave the order
    // open. Direction 1 is descending, 0 ascending.
    for (size_t i = 1; i < r.istatistikler.size(); ++i)
        EXPECT_GE(r.istatistikler[i - 1].ortalama, r.istatistikler[i].ortalama);
    r.setSiralamaYonType(0);
    sira();
    for (size_t i = 1; i < r.istatistikler.size(); ++i)
        EXPECT_LE(r.istatistikler[i - 1].ortalama, r.istatistikler[i].ortalama);
    r.setSiralamaTuru("2");
    EXPECT_EQ(sira(), (QStringList{"Türkçe (8-A)", "Türkçe (8-B)", "Matematik (8-A)", "Matematik (8-B)"}));

    // Without grouping one block per course, titled with the course alone.
    r.setGruplandirmaType(0);
    EXPECT_EQ(sira(), (QStringList{"Türkçe", "Matematik"}));
}

TEST_F(IstatistikRaporTest, PdfBlocksAndFiles)
{
    ist::IstatistikRapor r(kagitServis);
    r.setIsPdf(true);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.istatistikler.size(), 4u);
    EXPECT_TRUE(QCoro::waitFor(r.getStandartDosya(RaporDosyaType::excel)).isEmpty());

    QList<DosyaData> tek = QCoro::waitFor(r.getStandartDosya(RaporDosyaType::pdf));
    ASSERT_EQ(tek.size(), 1);
    EXPECT_EQ(tek[0].ad, DilGenel::inst().istatistik());
    ASSERT_TRUE(tek[0].bytes);
    // One file holds one page per course and class, 2 times 2. Page 3 is therefore the first class
    // of the second course, pages being counted from 1.
    EXPECT_EQ(pdfSayfaAdet(*tek[0].bytes), 4);
    const QString s1 = pdfMetin(*tek[0].bytes, 3).simplified();
    sinav_rapor_test::sirayla(s1, {"Örnek Deneme", "Matematik 8-A", DilGenel::inst().itemSayisi(Dil::inst().kagit()), "3",
                                   DilGenel::inst().enDusukPuan(), DilGenel::inst().enYuksekPuan(),
                                   DilGenel::inst().altCeyrek(), DilGenel::inst().ustCeyrek(), DilGenel::inst().mod(),
                                   DilGenel::inst().ranj(), DilGenel::inst().medyan(),
                                   DilGenel::inst().ceyreklerAcikligi(), DilGenel::inst().aritmetikOrtalama(),
                                   DilGenel::inst().standartSapma()});

    // The split applies to the next getStandartDosya call without another setIcerik here. Each
    // block becomes a file of one page, named after the report, the course and the class.
    r.setIsGruplarIcinFarkliDosya(true);
    QList<DosyaData> ayri = QCoro::waitFor(r.getStandartDosya(RaporDosyaType::pdf));
    QStringList adlar;
    for (const DosyaData& d : ayri)
        adlar << d.ad.value_or(QString());
    const QString t = DilGenel::inst().istatistik() + " ";
    EXPECT_EQ(adlar, (QStringList{t + "Türkçe 8-A", t + "Türkçe 8-B", t + "Matematik 8-A", t + "Matematik 8-B"}));
    for (const DosyaData& d : ayri)
        EXPECT_EQ(pdfSayfaAdet(*d.bytes), 1);
    r.setIsDosyaAdiniDetaylandir(true);
    ayri = QCoro::waitFor(r.getStandartDosya(RaporDosyaType::pdf));
    ASSERT_EQ(ayri.size(), 4);
    EXPECT_EQ(ayri[0].ad, "Örnek Deneme " + t + "Türkçe 8-A");
}

// 5, 10, 10: the interquartile range is 5.0 in the PDF and on screen.
TEST_F(IstatistikRaporTest, InterquartileRangeInPdfAndOnScreen)
{
    ist::IstatistikData i = istatistikHesapla({5, 10, 10});
    i.dersAd = "Fen";
    i.sinifAd = std::nullopt;
    ist::IstatistikPdfOlusturucu o(DokumanTema::acik(), 0, std::nullopt, 0, "istatistik", "Deneme", {i, i}, 1);
    EXPECT_DOUBLE_EQ(o.degerBoyut(), 20);
    const PdfDokuman d = o.getDokuman();
    const std::optional<QByteArray> bayt = d.kaydet();
    ASSERT_TRUE(bayt);
    EXPECT_EQ(pdfSayfaAdet(*bayt), 2);
    const QString m = pdfMetin(*bayt, 1).simplified();
    // The values run lowest, highest, lower and upper quartile, mode, range, median, interquartile
    // range, mean and deviation. Range and interquartile range are both 10 - 5; the mean and the
    // deviation keep two decimals.
    sinav_rapor_test::sirayla(m, {"Fen", DilGenel::inst().enDusukPuan(), "5.0", "10.0", "5.0", "10.0", "10.0", "5.0",
                                  "10.0", "5.0", "8.33", "2.89"});
    // The fourth constructor argument picks the size of the values. 9 has no size of its own and
    // gets 24, not the 20 of type 0.
    for (auto [tur, boyut] : std::vector<std::pair<int, double>>{{0, 20}, {1, 16}, {2, 24}, {3, 14}, {4, 28}, {9, 24}}) {
        ist::IstatistikPdfOlusturucu b(DokumanTema::acik(), 0, std::nullopt, tur, "", "", {}, 1);
        EXPECT_DOUBLE_EQ(b.degerBoyut(), boyut) << tur;
    }
    ist::IstatistikRapor r(kagitServis);
    ist::IstatistikWidget w("Fen", i, r);
    QStringList degerler;
    // The boxes are read in the order in which the widget holds its children, so another order of
    // creation breaks the comparison. The count 3 comes first. The screen uses the report's one
    // decimal, so 8.33 and 2.89 read 8.3 and 2.9.
    for (auto* k : w.findChildren<ist::PuanKutuWidget*>())
        degerler << k->deger;
    EXPECT_EQ(degerler, (QStringList{"3", "5.0", "10.0", "5.0", "10.0", "10.0", "5.0", "10.0", "5.0", "8.3", "2.9"}));
}

// Opened from the exam's report menu and from the exam list's entry, in a window.
TEST_F(IstatistikRaporTest, MenuOpensStatisticsInAWindow)
{
    EkranTestOrtami ortam;
    ortam.kap.resize(900, 900);
    ortam.kap.show();
    SinavRaporEkran::kaydet();
    ortam.bosEkranAc();
    ortam.nav.push(SinavRaporEkran::rota, SinavRaporControllerArgument{ornek.sinav});
    auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(menu);
    // Loading goes on after push has returned, so the test waits until the papers are there and
    // the screen is idle before it clicks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->c()->kagitServis->kagitlar.empty() && !menu->c()->yukleniyor(); }));
    auto* d = menu->findChild<QPushButton*>(QStringLiteral("giris_15"));
    ASSERT_TRUE(d);
    QTest::mouseClick(d, Qt::LeftButton);
    auto* e = qobject_cast<RaporEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(e);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->c()->rapor && e->c()->rapor->ozelWidgetlar.liste().size() == 4; }));
    auto* r = dynamic_cast<ist::IstatistikRapor*>(e->c()->rapor.get());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kagitServis, menu->c()->kagitServis);
    // The report's own widget list can be full before the screen has taken the widgets in as
    // children, and findChildren sees just those already placed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->findChildren<ist::IstatistikWidget*>().size() == 4; }));
    kuyrukBosalana();
    const QImage resim = e->findChildren<ist::IstatistikWidget*>()[0]->grab().toImage();
    ASSERT_FALSE(resim.isNull());
    resim.save(klasor.filePath("istatistik.png"));
    // The boxes are drawn: the window holds more than one colour.
    QSet<QRgb> renkler;
    for (int y = 0; y < resim.height(); y += 7)
        for (int x = 0; x < resim.width(); x += 7)
            renkler.insert(resim.pixel(x, y));
    EXPECT_GT(renkler.size(), 3);
    ortam.nav.pop();
    EXPECT_EQ(ortam.nav.mevcut(), menu);

    // The exam list's entry builds the report over a working set of its own.
    SinavListeController::baglantilar().istatistik = SinavRaporController::giris(15)->olustur;
    SinavListeController liste;
    // The dialog's answer is set beforehand: waitFor returns only when itemDialog has finished, so
    // nothing in this test could answer in between.
    ortam.dialog->kabulEt({}, {12});
    QCoro::waitFor(liste.itemDialog(ornek.sinav));
    ist::IstatistikRapor* r2 = nullptr;
    // While the new screen or its report is not there yet, r2 is null and the wait goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* e2 = qobject_cast<RaporEkran*>(ortam.nav.mevcut());
        r2 = e2 ? dynamic_cast<ist::IstatistikRapor*>(e2->c()->rapor.get()) : nullptr;
        return r2 != nullptr;
    }));
    EXPECT_NE(r2->kagitServis, menu->c()->kagitServis);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r2->ozelWidgetlar.liste().size() == 4; }));
    EXPECT_FALSE(liste.mesgul());
    // The hook is reached without an object and outlives this test, so it is emptied again for the
    // tests that follow.
    SinavListeController::baglantilar().istatistik = {};
}

}
