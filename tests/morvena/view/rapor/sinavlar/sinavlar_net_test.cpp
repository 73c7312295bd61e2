/*
 * Checks the net reports, which average answers by course, class and exam over a set of compared
 * exams. NetDataServis turns the loaded papers into a tree of courses, classes and exams, and the
 * simple and detailed reports turn that tree into tables, summaries and charts. The first tests
 * read the tree directly; the later ones set options, wait for setIcerik() and read the lists it
 * filled. A table and a chart belong to each class of a course, so the indexes used in the
 * expectations depend on the sort order in force.
 */
#include "morvena/view/rapor/sinavlar/net/_hesap/net_data_servis.h"
#include "morvena/view/rapor/sinavlar/net/basit_rapor.h"
#include "morvena/view/rapor/sinavlar/net/detayli_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "destek/ekran_test_ortami.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"

#include "sinav_rapor_test_arac.h"
#include "sinavlar_test_ortami.h"

#include <QDateTime>
#include <QTest>

#include <gtest/gtest.h>

namespace sinavlar_net_test {

using sinavlar::net::DersData;
using sinavlar::net::NetDataServis;
using sinavlar::net::SinavData;
using sinavlar::net::SinifData;

// Adds a loader and small readers for the course tree to the shared comparison setup. Tests of the
// reports themselves use the derived fixture further down, which also loads the texts.
class SinavlarNetTest : public KarsilastirmaTest {
protected:
    // Returns a copy, because the list belongs to the service and the service is a local here.
    // sifirla turns a negative net into 0 for the single paper, before averaging.
    std::vector<DersData> veri(bool artan = true, bool grupla = true, bool sifirla = true, const QString& anahtar = "2")
    {
        NetDataServis s(servis);
        return *QCoro::waitFor(s.getData(artan, grupla, sifirla, anahtar));
    }
    // Gives null when the course has no such class, otherwise a pointer into the given tree, which
    // has to outlive it.
    static const SinifData* sinif(const DersData& d, const std::optional<QString>& ad)
    {
        for (const SinifData& s : d.siniflar)
            if (s.sinifAd == ad)
                return &s;
        return nullptr;
    }
    static QStringList sinavAdlari(const SinifData& s)
    {
        QStringList l;
        for (const SinavData& e : s.sinavlar)
            l << e.sinavAd;
        return l;
    }
    // "-" stands for a class without a value, as when grouping is off, while an empty class text
    // stays empty.
    static QStringList sinifAdlari(const DersData& d)
    {
        QStringList l;
        for (const SinifData& s : d.siniflar)
            l << s.sinifAd.value_or("-");
        return l;
    }
};

// Every figure below is worked out by hand from the fixture's answer counts.
TEST_F(SinavlarNetTest, TreeOfTheFixture)
{
    const auto d = veri();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].dersAd, QStringLiteral("Matematik"));
    EXPECT_EQ(d[0].dersUid, fixture.matematikId);
    EXPECT_EQ(d[1].dersAd, QStringLiteral("Türkçe"));
    // First appearance; the paper without a class reads back with an empty class text.
    EXPECT_EQ(sinifAdlari(d[0]), (QStringList{"9A", "9B", ""}));
    const SinifData& a9 = d[0].siniflar[0];
    // Exams met in the given order (2, 1, 3) stand in date order with their numbers.
    EXPECT_EQ(sinavAdlari(a9), (QStringList{"Deneme 1", "Deneme 2", "Deneme 3"}));
    // Numbers are given by date within one class. For 9A they match the exam names, but the class
    // of one paper further down numbers its Deneme 3 as 1.
    EXPECT_EQ(a9.sinavlar[0].sinavNo, 1);
    EXPECT_EQ(a9.sinavlar[2].sinavNo, 3);
    EXPECT_EQ(a9.sinavlar[0].sinavUid, fixture.deneme1->a);
    EXPECT_EQ(a9.sinavlar[0].sinavTarih, QDateTime(QDate(2026, 2, 10), QTime(9, 0), Qt::UTC));
    EXPECT_EQ(a9.sinavlar[1].sonucSayisi, 2) << "102 was absent";
    // Three papers with 18 correct answers make 6 of 10, or 60 percent, and a net of 16 out of 30
    // points makes 53.3 percent.
    EXPECT_DOUBLE_EQ(a9.sinavlar[0].dogruToplam, 18);
    EXPECT_DOUBLE_EQ(a9.sinavlar[0].netToplam, 16);
    EXPECT_DOUBLE_EQ(a9.sinavlar[0].dogruYuzde, 60);
    EXPECT_DOUBLE_EQ(a9.sinavlar[0].puanYuzde, 100 * 16.0 / 30);
    EXPECT_DOUBLE_EQ(a9.sinavlar[1].netOrt, 6.625);
    // Each exam weighs the same: the mean of 16/3, 6.625 and 22.25/3.
    EXPECT_NEAR(a9.netOrt, (16.0 / 3 + 6.625 + 22.25 / 3) / 3, 1e-12);
    EXPECT_DOUBLE_EQ(a9.toplamPuanOrt, 10);
    // The number of results is added up over the exams, 3 + 2 + 3, and not averaged like the other
    // figures.
    EXPECT_DOUBLE_EQ(a9.sonucSayisi, 8);
    EXPECT_NEAR(a9.dogruYuzde, 100 * (6 + 7 + 23.0 / 3) / 30, 1e-12);

    const SinifData& b9 = d[0].siniflar[1];
    // 7.5 and -1.25, the negative one zeroed.
    EXPECT_DOUBLE_EQ(b9.sinavlar[0].netOrt, 3.75);
    // The wrong answers stay at 7 although one net was raised to 0: zeroing touches the net and
    // leaves the answer counts alone.
    EXPECT_DOUBLE_EQ(b9.sinavlar[0].yanlisToplam, 7);
    EXPECT_DOUBLE_EQ(b9.sinavlar[2].sonucSayisi, 1);
    // 3.75 + 4 + 7.75 = 15.5, out of three exams of 10 questions.
    EXPECT_NEAR(b9.netYuzde, 100 * 15.5 / 30, 1e-9);

    // The class of one paper: its only exam is its first; the zeroed -2.5 still counts.
    const SinifData& bos = d[0].siniflar[2];
    ASSERT_EQ(bos.sinavlar.size(), 1u);
    EXPECT_EQ(bos.sinavlar[0].sinavAd, "Deneme 3");
    EXPECT_EQ(bos.sinavlar[0].sinavNo, 1);
    EXPECT_DOUBLE_EQ(bos.sinavlar[0].sonucSayisi, 1);
    EXPECT_DOUBLE_EQ(bos.sinavlar[0].netOrt, 0);
    EXPECT_DOUBLE_EQ(bos.sinavlar[0].yanlisOrt, 10);

    EXPECT_DOUBLE_EQ(d[0].toplamPuanOrt, 10);
    // 8 results from 9A, 5 from 9B and 1 from the class of one paper.
    EXPECT_DOUBLE_EQ(d[0].sonucSayisi, 14);
    // 100 x (16.0/3 + 6.625 + 22.25/3 + 3.75 + 4 + 7.75 + 0) / (10 x 3).
    EXPECT_NEAR(d[0].puanYuzde, 116.25, 1e-9);

    // Deneme 3 has no Türkçe key: no maximum, no points percentage, its average points kept.
    const SinifData& tr9 = d[1].siniflar[0];
    ASSERT_EQ(tr9.sinavlar.size(), 3u);
    EXPECT_DOUBLE_EQ(tr9.sinavlar[0].toplamPuan, 10);
    // With a maximum of 0 the points percentage is 0, not the result of a division. The net
    // percentage does not depend on the key and stays 57.5.
    EXPECT_DOUBLE_EQ(tr9.sinavlar[2].toplamPuan, 0);
    EXPECT_DOUBLE_EQ(tr9.sinavlar[2].puanYuzde, 0);
    EXPECT_DOUBLE_EQ(tr9.sinavlar[2].puanOrt, 5.75);
    EXPECT_DOUBLE_EQ(tr9.sinavlar[2].netYuzde, 57.5);
    // The exam without a key still counts as one of three, so the mean maximum falls from 10 to 20
    // / 3. The class then has 5.75 + 6 + 5.75 = 17.5 points against 20, which is 87.5 percent.
    EXPECT_DOUBLE_EQ(tr9.toplamPuanOrt, 20.0 / 3);
    EXPECT_NEAR(tr9.puanYuzde, 87.5, 1e-9);
    EXPECT_DOUBLE_EQ(d[1].toplamPuanOrt, 40.0 / 9);
}

// Crosses the two switches and follows Matematik's Deneme 1 in the first class and the last exam
// of the last class through them.
TEST_F(SinavlarNetTest, GroupingAndZeroing)
{
    struct Durum {
        const char* ad;
        bool grupla, sifirla;
        QStringList siniflar;  // of Matematik; "-" for none
        double ilkNetOrt;      // first class, Deneme 1
        double sonSinifNetOrt; // last class, its last exam
        double ilkSonuc;       // first class, Deneme 1
    };
    // Together, Deneme 1 has five papers: 16 from 9A plus 7.5 and -1.25 make 23.5 when zeroed and
    // 22.25 when kept. Deneme 3 gives 22.25 + 7.75 = 30, or 27.5 with the -2.5. 9A has no negative
    // net, so 16 / 3 is the same in both grouped rows.
    const Durum durumlar[] = {
        {"grouped, zeroed", true, true, {"9A", "9B", ""}, 16.0 / 3, 0, 3},
        {"grouped, kept", true, false, {"9A", "9B", ""}, 16.0 / 3, -2.5, 3},
        {"together, zeroed", false, true, {"-"}, 23.5 / 5, 30.0 / 5, 5},
        {"together, kept", false, false, {"-"}, 22.25 / 5, 27.5 / 5, 5},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        const auto d = veri(true, c.grupla, c.sifirla);
        EXPECT_EQ(sinifAdlari(d[0]), c.siniflar);
        EXPECT_DOUBLE_EQ(d[0].siniflar.front().sinavlar.front().netOrt, c.ilkNetOrt);
        EXPECT_DOUBLE_EQ(d[0].siniflar.back().sinavlar.back().netOrt, c.sonSinifNetOrt);
        EXPECT_DOUBLE_EQ(d[0].siniflar.front().sinavlar.front().sonucSayisi, c.ilkSonuc);
    }
    // Without grouping the one class has no value at all, rather than an empty text, and still
    // holds all 14 results.
    const auto birlikte = veri(true, false, true);
    EXPECT_FALSE(birlikte[0].siniflar[0].sinifAd.has_value());
    EXPECT_DOUBLE_EQ(birlikte[0].sonucSayisi, 14);
    // 9B in Deneme 1 without zeroing: (7.5 - 1.25) / 2.
    EXPECT_DOUBLE_EQ(veri(true, true, false)[0].siniflar[1].sinavlar[0].netOrt, 3.125);
}

// A paper without a class and one with an empty class text are two classes.
TEST_F(SinavlarNetTest, AbsentClassAndEmptyClassAreTwoNodes)
{
    // The exams are loaded in the order 2, 1, 3, so index 2 is Deneme 3. 201 is the only 9B paper
    // of that exam, so taking its class away costs 9B the whole exam.
    for (const KagitPtr& k : servis->sinavBilgileri[2].kagitlar)
        if (k->f == "201")
            k->e = std::nullopt;
    const auto d = veri();
    ASSERT_EQ(d[0].siniflar.size(), 4u);
    // Classes stand in the order they are first met, and 201's paper comes before the one with the
    // empty class text.
    EXPECT_EQ(d[0].siniflar[2].sinifAd, std::nullopt);
    EXPECT_EQ(d[0].siniflar[3].sinifAd, QString(""));
    EXPECT_EQ(d[0].siniflar[2].sinavlar[0].netOrt, 7.75);
    EXPECT_EQ(d[0].siniflar[1].sinavlar.size(), 2u) << "9B keeps its two other exams";
}

// Key "2" ignores the direction, while the other keys turn courses, classes and exams around
// together. Keys "1" and "5" give equal rows because the exam names rise with the dates.
TEST_F(SinavlarNetTest, SortKeys)
{
    struct Durum {
        QString anahtar;
        bool artan;
        QStringList dersler;
        QStringList siniflar;  // of Türkçe
        QStringList sinavlar;  // of Türkçe 9A
        std::vector<int> numaralar;
    };
    const QStringList tarih{"Deneme 1", "Deneme 2", "Deneme 3"};
    const QStringList ters{"Deneme 3", "Deneme 2", "Deneme 1"};
    // Sorting by points goes by the percentage and not by the average: 9A's Deneme 1 and Deneme 3
    // both average 5.75, yet the keyless Deneme 3 counts as 0 and comes first when ascending.
    const Durum durumlar[] = {
        {"2", true, {"Matematik", "Türkçe"}, {"9A", "9B", ""}, tarih, {1, 2, 3}},
        {"2", false, {"Matematik", "Türkçe"}, {"9A", "9B", ""}, tarih, {1, 2, 3}},
        {"1", true, {"Matematik", "Türkçe"}, {"", "9A", "9B"}, tarih, {1, 2, 3}},
        {"1", false, {"Türkçe", "Matematik"}, {"9B", "9A", ""}, ters, {3, 2, 1}},
        {"5", true, {"Matematik", "Türkçe"}, {"", "9A", "9B"}, tarih, {1, 2, 3}},
        {"5", false, {"Türkçe", "Matematik"}, {"9B", "9A", ""}, ters, {3, 2, 1}},
        // Course points ratios 116.25 and 255.94; Türkçe classes 0, 63.1, 87.5; 9A's exams
        // 57.5, 60 and 0 (no key).
        {"3", true, {"Matematik", "Türkçe"}, {"", "9B", "9A"}, {"Deneme 3", "Deneme 1", "Deneme 2"}, {3, 1, 2}},
        {"3", false, {"Türkçe", "Matematik"}, {"9A", "9B", ""}, {"Deneme 2", "Deneme 1", "Deneme 3"}, {2, 1, 3}},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.anahtar.toStdString() + (c.artan ? " ascending" : " descending"));
        const auto d = veri(c.artan, true, true, c.anahtar);
        QStringList dersler;
        for (const DersData& x : d)
            dersler << x.dersAd.value_or("");
        EXPECT_EQ(dersler, c.dersler);
        // The expected classes and exams are those of Türkçe, whose position changes with the
        // sort, so the course is looked up by name.
        const DersData& tr = d[dersler.indexOf("Türkçe")];
        EXPECT_EQ(sinifAdlari(tr), c.siniflar);
        const SinifData* a9 = sinif(tr, QStringLiteral("9A"));
        ASSERT_TRUE(a9);
        EXPECT_EQ(sinavAdlari(*a9), c.sinavlar);
        std::vector<int> no;
        for (const SinavData& e : a9->sinavlar)
            no.push_back(e.sinavNo);
        EXPECT_EQ(no, c.numaralar) << "numbers stay chronological";
    }
}

TEST_F(SinavlarNetTest, EmptyAndUnknown)
{
    // Nothing loaded, and exams without papers: no course at all.
    EXPECT_TRUE(QCoro::waitFor(NetDataServis(std::make_shared<KarsilastirmaServis>(gercekKaynaklar()))
                                   .getData(true, true, true, "2"))
                    ->empty());
    // Keeps the exams and their course points but no papers, so an empty tree comes from the
    // missing papers and not from missing exams.
    auto bos = std::make_shared<KarsilastirmaServis>(gercekKaynaklar());
    for (const SinavBilgi& b : servis->sinavBilgileri)
        bos->sinavBilgileri.push_back({b.sinav, b.dersPuanlari, {}});
    EXPECT_TRUE(QCoro::waitFor(NetDataServis(bos).getData(true, true, true, "2"))->empty());
    // A null comparison service has to give an empty list as well.
    EXPECT_TRUE(QCoro::waitFor(NetDataServis(nullptr).getData(true, true, true, "2"))->empty());

    // A course id nobody knows: a course without a name, first by name.
    auto kagit = std::make_shared<KagitEntity>();
    kagit->e = QStringLiteral("9A");
    SonucEntity s;
    s.e = 987654;
    s.g = 3;
    s.l = 3;
    kagit->sonuclar = {s};
    servis->sinavBilgileri[0].kagitlar.push_back(kagit);
    NetDataServis ns(servis);
    // Held by reference, unlike the copy from veri(), so that the ownership can be checked.
    // Whatever is expected of d has to be read before the second getData() call, which changes the
    // list it refers to.
    const auto& d = *QCoro::waitFor(ns.getData(true, true, true, "1"));
    ASSERT_EQ(d.size(), 3u);
    EXPECT_FALSE(d[0].dersAd.has_value());
    EXPECT_EQ(d[0].dersUid, 987654);
    EXPECT_DOUBLE_EQ(d[0].siniflar[0].sinavlar[0].toplamPuan, 0) << "no key for it";
    // The service hands out its own list, replaced by the next call.
    EXPECT_EQ(&d, &ns.dersler);
    QCoro::waitFor(ns.getData(true, true, true, "2"));
    EXPECT_EQ(ns.dersler.front().dersAd, QStringLiteral("Matematik"));
}

// Used by the tests that run whole reports, whose tables and charts carry translated labels.
class SinavlarNetRaporTest : public SinavlarNetTest {
protected:
    void SetUp() override
    {
        SinavlarNetTest::SetUp();
        // The texts a teacher reads; labels must differ for the title parts.
        sinav_rapor_test::turkceYukle();
    }
    // ValueRuleAcrossSettings changes the text direction in the process-wide settings, and the
    // percent sign moves with it, so 0 is put back for the next test.
    void TearDown() override
    {
        GenelAyar::inst().ayarServis().setMetinYonu(0);
        SinavlarNetTest::TearDown();
    }
    // The expected dates pass through ZamanHelper, so they follow its format instead of a fixed
    // text. The three exams fall on the tenth of February, March and April, so the month alone
    // picks one.
    static QString tarih(int ay) { return ZamanHelper::getTarihKisa(QDateTime(QDate(2026, ay, 10), QTime(9, 0), Qt::UTC)); }
};

TEST_F(SinavlarNetRaporTest, SimpleTableOfTheFixture)
{
    sinavlar::net::BasitRapor r(servis);
    EXPECT_EQ(r.ayarGrupId(), 42);
    EXPECT_EQ(r.raporAd(), DilGenel::inst().basit());
    EXPECT_EQ(r.getRaporlananAd(), DilGenel::inst().itemRaporlari(DilGenel::inst().karsilastirma()));
    EXPECT_EQ(r.headerSol(), r.getRaporlananAd());
    EXPECT_EQ(r.headerSag(), r.raporAd());
    EXPECT_EQ(r.getStandartDosyaTuruSecilenAded(), 2) << "PDF and Excel by default";
    r.setIsGrafik(true);
    EXPECT_EQ(r.getStandartDosyaTuruSecilenAded(), 3) << "chart images are offered";
    // Two courses with three classes each give six tables, with the charts at the same indexes: 0
    // to 2 are Matematik for 9A, 9B and the empty class text, 3 to 5 are Türkçe.
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 6u);
    ASSERT_EQ(r.grafikler.size(), 6u);
    const TabloData t = r.tablolar[1];
    const DilGenel& g = DilGenel::inst();
    ASSERT_EQ(t.basliklar.size(), 2);
    EXPECT_EQ(t.basliklar[0], std::make_pair(Dil::inst().ders(), std::optional<QString>("Matematik")));
    EXPECT_EQ(t.basliklar[1], std::make_pair(Dil::inst().sinif(), std::optional<QString>("9B")));
    ASSERT_EQ(t.satirlar.size(), 4);
    EXPECT_EQ(t.satirlar[0], (QStringList{g.no(), g.tarih(), g.itemSayisi(g.ogrenci()), Dil::inst().sinav(), g.net(), g.puan()}));
    EXPECT_EQ(t.satirlar[1], (QStringList{"1", tarih(2), "2", "Deneme 1", "3.8", "3.8"}));
    EXPECT_EQ(t.satirlar[2], (QStringList{"2", tarih(3), "2", "Deneme 2", "4.0", "4.0"}));
    EXPECT_EQ(t.satirlar[3], (QStringList{"3", tarih(4), "1", "Deneme 3", "7.8", "7.8"}));
    EXPECT_EQ(t.hizalamalar, (QList<HizalamaType>{HizalamaType::orta, HizalamaType::orta, HizalamaType::orta,
                                                  HizalamaType::sol, HizalamaType::orta, HizalamaType::orta}));
    // (3.75 + 4 + 7.75) / 3 = 5.17, which is 51.7 percent of 10. The summary is worked out from
    // unrounded means; the printed 3.8, 4.0 and 7.8 would give 52.0 percent.
    EXPECT_EQ(t.ozetSatirlar, (QList<QStringList>{{"9B", g.net(), g.puan()},
                                                  {g.ortalama(), "5.2", "5.2"},
                                                  {g.yuzde(), "%51.7", "%51.7"}}));
    EXPECT_EQ(t.ozetHizalamalar, (QList<HizalamaType>{HizalamaType::sol, HizalamaType::sag, HizalamaType::sag}));
    // The Türkçe row of the exam without a key.
    EXPECT_EQ(r.tablolar[3].satirlar[3], (QStringList{"3", tarih(4), "3", "Deneme 3", "5.8", "5.8"}));
    // As a percentage the exam without a key shows 0 in the points column, where the plain view
    // above showed its average of 5.8.
    r.setDataType(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar[3].satirlar[3].last(), "%0.0");
}

// The detailed report puts correct, wrong and blank answers between the exam name and the net,
// which widens the rows to nine columns and the summary to six.
TEST_F(SinavlarNetRaporTest, DetailedTableOfTheFixture)
{
    sinavlar::net::DetayliRapor r(servis);
    EXPECT_EQ(r.ayarGrupId(), 43);
    EXPECT_EQ(r.raporAd(), DilGenel::inst().detayli());
    EXPECT_EQ(r.logDetayliAd(), "sinavlar_net_detayli");
    QCoro::waitFor(r.setIcerik());
    const TabloData t = r.tablolar[1];
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    EXPECT_EQ(t.satirlar[0], (QStringList{g.no(), g.tarih(), g.itemSayisi(g.ogrenci()), u.sinav(), u.dogru(), u.yanlis(),
                                          u.bos(), g.net(), g.puan()}));
    // Correct, wrong and blank add up to the 10 questions. The net cannot be worked out from this
    // row: 4.0 - 3.5 / 4 is 3.125, while 3.75 is shown because the negative paper was zeroed
    // before averaging.
    EXPECT_EQ(t.satirlar[1], (QStringList{"1", tarih(2), "2", "Deneme 1", "4.0", "3.5", "2.5", "3.8", "3.8"}));
    EXPECT_EQ(t.hizalamalar.size(), 9);
    // The correct answers average (4 + 4.5 + 8) / 3 = 5.5, and the first three percentages share
    // out the 100.
    EXPECT_EQ(t.ozetSatirlar, (QList<QStringList>{{"9B", u.dogru(), u.yanlis(), u.bos(), g.net(), g.puan()},
                                                  {g.ortalama(), "5.5", "2.2", "2.3", "5.2", "5.2"},
                                                  {g.yuzde(), "%55.0", "%21.7", "%23.3", "%51.7", "%51.7"}}));
    EXPECT_EQ(t.ozetHizalamalar.size(), 6);
}

// Rule V on the cells and the summaries: cells of Matematik 9B's Deneme 1 (nets 7.5 and
// -1.25), of the one-paper class's Deneme 3 (-2.5) and of Türkçe 9B's Deneme 1 (2.5).
TEST_F(SinavlarNetRaporTest, ValueRuleAcrossSettings)
{
    // The numbers and rtl are the settings of one run. The texts are the expected net cells of
    // three tables, followed by the mean and the percentage in the summary of Matematik 9B.
    struct Durum {
        const char* ad;
        int negatif, dataType, yuzdeGizle, basamak;
        bool rtl;
        QString b9Net, bosNet, trNet, ozetOrt, ozetYuzde;
    };
    // Halves round away from zero, so -2.5 reads -3 and 2.5 reads 3. Rounding comes last: with
    // negatives kept, (3.125 + 4 + 7.75) / 3 = 4.96 reads 5.0. The mean row of the summary stays a
    // net even when the cells show percentages.
    const Durum durumlar[] = {
        {"defaults", 1, 0, 0, 1, false, "3.8", "0.0", "2.5", "5.2", "%51.7"},
        {"negatives kept", 0, 0, 0, 1, false, "3.1", "-2.5", "2.5", "5.0", "%49.6"},
        {"no decimals", 0, 0, 0, 0, false, "3", "-3", "3", "5", "%50"},
        {"no decimals, zeroed", 1, 0, 0, 0, false, "4", "0", "3", "5", "%52"},
        {"percent", 1, 1, 0, 1, false, "%37.5", "%0.0", "%25.0", "5.2", "%51.7"},
        {"percent, sign hidden", 1, 1, 1, 2, false, "37.50", "0.00", "25.00", "5.17", "51.67"},
        {"averages chosen", 1, 2, 0, 1, false, "3.8", "0.0", "2.5", "5.2", "%51.7"},
        {"percent right to left", 1, 1, 0, 1, true, "37.5%", "0.0%", "25.0%", "5.2", "51.7%"},
    };
    sinavlar::net::BasitRapor r(servis);
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        // One report object serves all rows, so the settings are written anew each time and none
        // carries over from the row before. They have to be in place before setIcerik(), which
        // produces the finished texts.
        GenelAyar::inst().ayarServis().setMetinYonu(c.rtl ? 2 : 1);
        r.setNegatifPuanType(c.negatif);
        r.setDataType(c.dataType);
        r.setYuzdeGorunumType(c.yuzdeGizle);
        r.setOndalikliSayiBasamakAded(c.basamak);
        QCoro::waitFor(r.setIcerik());
        ASSERT_EQ(r.tablolar.size(), 6u);
        EXPECT_EQ(r.tablolar[1].satirlar[1][4], c.b9Net);
        EXPECT_EQ(r.tablolar[2].satirlar[1][4], c.bosNet);
        EXPECT_EQ(r.tablolar[4].satirlar[1][4], c.trNet);
        EXPECT_EQ(r.tablolar[1].ozetSatirlar[1][1], c.ozetOrt);
        EXPECT_EQ(r.tablolar[1].ozetSatirlar[2][1], c.ozetYuzde);
    }
}

TEST_F(SinavlarNetRaporTest, Charts)
{
    sinavlar::net::BasitRapor basit(servis);
    sinavlar::net::DetayliRapor detayli(servis);
    EXPECT_TRUE(basit.isGrafikDestekli());
    QCoro::waitFor(basit.setIcerik());
    QCoro::waitFor(detayli.setIcerik());
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    {
        const GrupData c = basit.grafikler[1];
        EXPECT_EQ(c.baslik, "Matematik 9B (" + g.adet() + ")");
        EXPECT_EQ(c.grafikTuru, 1);
        EXPECT_TRUE(c.isKoyu);
        EXPECT_EQ(c.minY, 0);
        EXPECT_EQ(c.altEtiketler, (QStringList{"1", "2", "3"}));
        // 5.5 + 2.17 + 2.33 = 10, so the axis reaches the full number of questions.
        EXPECT_NEAR(*c.maxY, 10, 1e-9) << "the class's correct, wrong and blank means";
        EXPECT_DOUBLE_EQ(*c.pastaMax, 10);
        ASSERT_EQ(c.seriler.size(), 1);
        EXPECT_EQ(c.seriler[0].ad, g.puan());
        EXPECT_TRUE(c.seriler[0].isAlan);
        EXPECT_EQ(c.seriler[0].renkGrup, RenkGrup::yesil());
        // In this chart type the values are rounded like the table cells, unlike the pie slice
        // checked further down.
        EXPECT_EQ(c.seriler[0].degerler, (QList<double>{3.8, 4.0, 7.8}));
        // The blank before the class is kept for an empty text, which leaves two spaces in the
        // title; without grouping there is only one.
        EXPECT_EQ(basit.grafikler[2].baslik, "Matematik  (" + g.adet() + ")") << "the empty class text";
        EXPECT_EQ(basit.grafikler[2].seriler[0].degerler, QList<double>{0}) << "-2.5 zeroed";
    }
    {
        const GrupData c = detayli.grafikler[1];
        ASSERT_EQ(c.seriler.size(), 3);
        EXPECT_EQ(c.seriler[0].ad, u.dogru());
        EXPECT_EQ(c.seriler[1].ad, u.yanlis());
        EXPECT_EQ(c.seriler[2].ad, u.bos());
        EXPECT_EQ(c.seriler[0].renkGrup, RenkGrup::yesil());
        EXPECT_EQ(c.seriler[1].renkGrup, RenkGrup::kirmizi());
        EXPECT_EQ(c.seriler[2].renkGrup, RenkGrup::mavi());
        // The three series add up to 10 at each exam, for example 4.5 + 2 + 3.5 in Deneme 2.
        EXPECT_EQ(c.seriler[0].degerler, (QList<double>{4, 4.5, 8}));
        EXPECT_EQ(c.seriler[1].degerler, (QList<double>{3.5, 2, 1}));
        EXPECT_EQ(c.seriler[2].degerler, (QList<double>{2.5, 3.5, 1}));
    }
    // Percentages, the light theme, a pie: one unrounded slice against 100 or the course's mean
    // maximum, Türkçe's being (20/3 + 20/3 + 0) / 3.
    struct Durum {
        int dataType;
        QString etiket;
        double maxY, pastaMax, dilim;
    };
    // The slice is (5.75 + 6 + 5.75) / 3 = 5.83 points, or the class's 87.5 percent when
    // percentages are chosen. Both reports must give this one slice, so the detailed one does not
    // show its three answer series in a pie.
    const Durum durumlar[] = {
        {0, g.adet(), 10, 40.0 / 9, (5.75 + 6 + 5.75) / 3},
        {1, g.yuzde(), 100, 100, 87.5},
        {2, g.ortalama(), 10, 40.0 / 9, (5.75 + 6 + 5.75) / 3},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.dataType);
        // The options are set through the common base class, so both reports go through the same
        // steps and expectations.
        for (MorvenaRaporBase* r : std::initializer_list<MorvenaRaporBase*>{&basit, &detayli}) {
            r->setDataType(c.dataType);
            r->setGrafikType(4);
            r->setDokumanTemaType(1);
            QCoro::waitFor(r->setIcerik());
            const GrupData p = r->grafikler[3];
            EXPECT_EQ(p.baslik, "Türkçe 9A (" + c.etiket + ")");
            EXPECT_EQ(p.grafikTuru, 4);
            EXPECT_FALSE(p.isKoyu);
            EXPECT_NEAR(*p.maxY, c.maxY, 1e-12);
            EXPECT_NEAR(*p.pastaMax, c.pastaMax, 1e-12);
            ASSERT_EQ(p.seriler.size(), 1);
            EXPECT_EQ(p.seriler[0].ad, g.puan());
            EXPECT_EQ(p.seriler[0].renkGrup, RenkGrup::yesil());
            ASSERT_EQ(p.seriler[0].degerler.size(), 1);
            EXPECT_NEAR(p.seriler[0].degerler[0], c.dilim, 1e-12);
        }
    }
    // A data type without a label gives no suffix.
    basit.setDataType(7);
    QCoro::waitFor(basit.setIcerik());
    EXPECT_EQ(basit.grafikler[0].baslik, "Matematik 9A");
}

TEST_F(SinavlarNetRaporTest, UngroupedAndSortedByNameDescending)
{
    sinavlar::net::DetayliRapor r(servis);
    // Grouping 0 is off, key "1" sorts by name and direction 1 is descending. One table per course
    // remains, with Türkçe first.
    r.setGruplandirmaType(0);
    r.setSiralamaTuru("1");
    r.setSiralamaYonType(1);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 2u);
    const TabloData t = r.tablolar[0];
    EXPECT_EQ(t.basliklar[0].second, QStringLiteral("Türkçe"));
    EXPECT_EQ(t.basliklar[1].second, std::nullopt);
    EXPECT_EQ(t.ozetSatirlar[0][0], "") << "no class name";
    QStringList no, ad;
    // Starts at 1 to pass the header row. Column 0 keeps the number by date, so it runs 3, 2, 1
    // when the exams are listed backwards, and the chart labels below repeat it.
    for (int i = 1; i < t.satirlar.size(); ++i) {
        no << t.satirlar[i][0];
        ad << t.satirlar[i][3];
    }
    EXPECT_EQ(ad, (QStringList{"Deneme 3", "Deneme 2", "Deneme 1"}));
    EXPECT_EQ(no, (QStringList{"3", "2", "1"}));
    EXPECT_EQ(r.grafikler[0].baslik, "Türkçe (" + DilGenel::inst().adet() + ")");
    EXPECT_EQ(r.grafikler[0].altEtiketler, (QStringList{"3", "2", "1"}));
}

TEST_F(SinavlarNetRaporTest, NoPaperNoTableNoChart)
{
    // The exams are known but have no papers. The report has to finish normally and leave both
    // lists empty, not add tables that hold only a header.
    auto bos = std::make_shared<KarsilastirmaServis>(gercekKaynaklar());
    for (const SinavBilgi& b : servis->sinavBilgileri)
        bos->sinavBilgileri.push_back({b.sinav, b.dersPuanlari, {}});
    sinavlar::net::BasitRapor r(bos);
    QCoro::waitFor(r.setIcerik());
    EXPECT_TRUE(r.tablolar.liste().empty());
    EXPECT_TRUE(r.grafikler.liste().empty());
}

// Runs started together end with the lists of one run.
TEST_F(SinavlarNetRaporTest, OverlappingRunsDoNotMix)
{
    sinavlar::net::BasitRapor r(servis);
    // Grouped data would give six tables, and the second run starts after grouping was switched
    // off, which gives two. Had both runs added to the same lists, there would be more than two.
    // Both tasks are awaited before the report goes out of scope.
    auto a = r.setIcerik();
    r.setGruplandirmaType(0);
    auto b = r.setIcerik();
    QCoro::waitFor(a);
    QCoro::waitFor(b);
    EXPECT_EQ(r.tablolar.size(), 2u);
    EXPECT_EQ(r.grafikler.size(), 2u);
}

// Seven rows in order; the stored defaults "2" and 0 are not among the sort keys and data types
// offered; a choice is stored and, asked so, refills the report at once.
TEST_F(SinavlarNetRaporTest, DataSettingsRows)
{
    // The dialog server answers from a script, so the choices offered by the rows can be made
    // without a user.
    EkranTestOrtami ortam;
    ortam.bosEkranAc();
    const std::shared_ptr<SenaryoDialogSunucu> sunucu = ortam.dialog;
    sinavlar::net::BasitRapor r(servis);
    QCoro::waitFor(r.setIcerik());
    // getDataAyarlari() returns raw pointers, which the unique pointers take over. Being declared
    // after the report, they are destroyed before it, so no row outlives the report it belongs to.
    std::vector<std::unique_ptr<QWidget>> satirlar;
    for (QWidget* w : r.getDataAyarlari(true))
        satirlar.emplace_back(w);
    ASSERT_EQ(satirlar.size(), 7u);
    EXPECT_TRUE(dynamic_cast<NegatifPuanWidget*>(satirlar[0].get()));
    auto* siralama = dynamic_cast<SiralamaWidget*>(satirlar[1].get());
    ASSERT_TRUE(siralama);
    EXPECT_TRUE(dynamic_cast<SiralamaYonTypeWidget*>(satirlar[2].get()));
    EXPECT_TRUE(dynamic_cast<GruplandirmaTypeWidget*>(satirlar[3].get()));
    auto* dataType = dynamic_cast<DataTypeWidget*>(satirlar[4].get());
    ASSERT_TRUE(dataType);
    EXPECT_TRUE(dynamic_cast<YuzdeGorunumTypeWidget*>(satirlar[5].get()));
    EXPECT_TRUE(dynamic_cast<OndalikliSayiBasamakAdedWidget*>(satirlar[6].get()));
    // Null means that none of the offered options equals the stored value.
    EXPECT_EQ(siralama->eslesen(), nullptr);
    EXPECT_EQ(dataType->eslesen(), nullptr);

    const DilGenel& g = DilGenel::inst();
    // The answer is queued before the dialog opens. It picks index 2 of name, points and date,
    // which is stored as key "5".
    sunucu->kabulEt({}, {2});
    QCoro::waitFor(siralama->degistir());
    EXPECT_EQ(sunucu->istekler().back().secenekler, (QStringList{g.ad(), g.puan(), g.tarih()}));
    EXPECT_EQ(r.siralamaTuru(), "5");
    // Index 0 is the percentage, stored as data type 1, so the position in the list and the stored
    // value are different numbers.
    sunucu->kabulEt({}, {0});
    QCoro::waitFor(dataType->degistir());
    EXPECT_EQ(sunucu->istekler().back().secenekler, (QStringList{g.yuzde(), g.ortalama()}));
    EXPECT_EQ(r.dataType(), 1);
    // Sorted by date, the classes by name: Matematik's third list is 9B.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.tablolar[2].satirlar[1][4] == "%37.5"; }));
    EXPECT_EQ(r.tablolar[2].basliklar[1].second, QStringLiteral("9B"));
}

}
