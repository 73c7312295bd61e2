/*
 * Tests the reports about a single student's exams, from the computed figures up to the screens
 * that show them. A fixture initialises a KarsilastirmaServis with exams and a student, and that
 * shared service is handed to the averages data service, the simple and detailed reports or the
 * outcome analysis, whose results are compared with hand-computed numbers. The work runs in
 * coroutines, so tests block on QCoro::waitFor, or poll with qWaitFor where a screen starts the
 * load. The menu tests swap static hooks for canned answers, which must be set before the menu
 * opens and are put back in TearDown.
 */
#include "morvena/view/rapor/ogrenci/kazanim_analiz/kazanim_analiz_rapor.h"
#include "morvena/view/rapor/ogrenci/ogrenci_rapor_ekran.h"
#include "morvena/view/rapor/ogrenci/ortalama/_hesap/ortalama_data_servis.h"
#include "morvena/view/rapor/ogrenci/ortalama/ortalama_rapor.h"
#include "morvena/view/rapor/rapor_liste_controller.h"
#include "morvena/view/rapor/rapor_liste_ekran.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"
#include "morvena/core/dil.h"

#include "destek/ekran_test_ortami.h"
#include "destek/karsilastirma_kazanim_fixture.h"
#include "destek/kosul_bekle.h"
#include "sinav_rapor_test_arac.h"
#include "sinavlar_test_ortami.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Named, so that its using-declarations stay apart from the other report tests' in a unity build.
namespace ogrenci_rapor_test {

using ogrenci::OgrenciRaporController;
using ogrenci::OgrenciRaporEkran;
using ogrenci::ortalama::DersData;
using ogrenci::ortalama::OrtalamaDataServis;
using SinavListe = OgrenciRaporController::SinavListe;

// 202 Elfirun Saremo, Matematik correct/wrong/blank and net over the three exams:
// Deneme 1 0/5/5 -1.25, Deneme 2 2/2/6 1.5, Deneme 3 0/10/0 -2.5; Türkçe 2/0/8 2, 3/3/4 2.25,
// 4/0/6 4 (Deneme 3 has no Türkçe key: maximum 0). Points equal nets, every maximum is 10.
OgrenciEntity ogrenciRaporOgrenci(int64_t numara, const QString& ad)
{
    OgrenciEntity o;
    o.a = numara;
    o.e = numara;
    o.d = ad;
    return o;
}

// Keeps one service loaded with student 202 and the fixture's exams; a test that needs another
// student or fewer exams calls yukle again before it builds a report or reads data.
class OgrenciRaporTest : public KarsilastirmaTest {
protected:
    void SetUp() override
    {
        KarsilastirmaTest::SetUp();
        sinav_rapor_test::turkceYukle();
        yukle(fixture.sinavlar, 202, "Elfirun Saremo");
    }
    void TearDown() override
    {
        GenelAyar::inst().ayarServis().setMetinYonu(0);
        KarsilastirmaTest::TearDown();
    }
    // Replaces the whole service instead of initialising the old one again, so no exam or student
    // of an earlier load can remain. A report built earlier was given the earlier service.
    void yukle(const SinavListe& sinavlar, int64_t numara, const QString& ad)
    {
        ogrenciServis = std::make_shared<KarsilastirmaServis>(gercekKaynaklar());
        QCoro::waitFor(ogrenciServis->init(sinavlar, std::make_shared<OgrenciEntity>(ogrenciRaporOgrenci(numara, ad))));
    }
    // Builds a new data service on each call, so one sort order cannot influence the next. The
    // result is returned by value and outlives the local service. sifirla turns negative nets into
    // 0 before averaging: nets -1.25, 1.5 and -2.5 average -0.75 without it and 0.5 with it.
    std::vector<DersData> veri(bool artan = true, const QString& anahtar = "2", bool sifirla = false)
    {
        OrtalamaDataServis s(ogrenciServis);
        return *QCoro::waitFor(s.getData(artan, anahtar, sifirla));
    }
    // Formats the 10th of the month at 09:00 UTC with the program's own helper, so the expected
    // cell follows its date format; tarih(2) is 10 February 2026.
    static QString tarih(int ay) { return ZamanHelper::getTarihKisa(QDateTime(QDate(2026, ay, 10), QTime(9, 0), Qt::UTC)); }
    static QStringList adlar(const DersData& d)
    {
        QStringList l;
        for (const auto& e : d.siniflar.at(0).ogrenciler.at(0).sinavlar)
            l << e.sinavAd;
        return l;
    }

    std::shared_ptr<KarsilastirmaServis> ogrenciServis;
};

TEST_F(OgrenciRaporTest, TreeOfOneStudent)
{
    const std::vector<DersData> d = veri();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].dersAd, "Matematik");
    EXPECT_EQ(d[1].dersAd, "Türkçe");
    for (const DersData& ders : d) {
        ASSERT_EQ(ders.siniflar.size(), 1u);
        EXPECT_EQ(ders.siniflar[0].sinifAd, std::nullopt) << "never grouped by class";
        ASSERT_EQ(ders.siniflar[0].ogrenciler.size(), 1u);
    }
    const auto& mat = d[0].siniflar[0].ogrenciler[0];
    EXPECT_EQ(mat.ad, "Elfirun Saremo");
    ASSERT_EQ(mat.sinavlar.size(), 3u);
    // Picked out of order, listed by date and numbered so.
    EXPECT_EQ(adlar(d[0]), (QStringList{"Deneme 1", "Deneme 2", "Deneme 3"}));
    EXPECT_EQ(mat.sinavlar[0].sinavNo, 1);
    EXPECT_EQ(mat.sinavlar[2].sinavNo, 3);
    EXPECT_DOUBLE_EQ(mat.sinavlar[0].net, -1.25);
    EXPECT_DOUBLE_EQ(mat.sinavlar[1].netYuzde, 15.0);
    EXPECT_DOUBLE_EQ(mat.netOrt, (-1.25 + 1.5 - 2.5) / 3);
    // Zeroed: -1.25 and -2.5 count as 0.
    const std::vector<DersData> z = veri(true, "2", true);
    EXPECT_DOUBLE_EQ(z[0].siniflar[0].ogrenciler[0].sinavlar[0].net, 0.0);
    EXPECT_DOUBLE_EQ(z[0].siniflar[0].ogrenciler[0].netOrt, 0.5);
    // No Türkçe key in Deneme 3: maximum 0, score % 0.
    const auto& tr = d[1].siniflar[0].ogrenciler[0];
    EXPECT_DOUBLE_EQ(tr.sinavlar[2].toplamPuan, 0.0);
    EXPECT_DOUBLE_EQ(tr.sinavlar[2].puanYuzde, 0.0);
    EXPECT_DOUBLE_EQ(tr.sinavlar[1].puanYuzde, 22.5);
}

TEST_F(OgrenciRaporTest, PositionsCountOnlyTheExamsSat)
{
    // 102 missed Deneme 2: Deneme 1 and Deneme 3 are his first and second.
    yukle(fixture.sinavlar, 102, "Belsura Kanvip");
    const std::vector<DersData> d = veri();
    ASSERT_FALSE(d.empty());
    const auto& o = d[0].siniflar[0].ogrenciler[0];
    EXPECT_EQ(adlar(d[0]), (QStringList{"Deneme 1", "Deneme 3"}));
    // Deneme 3 is third by date but carries number 2, as the numbering runs over the exams left
    // once the missed one is dropped.
    EXPECT_EQ(o.sinavlar[1].sinavNo, 2);
}

TEST_F(OgrenciRaporTest, SortKeys)
{
    // Each row gives a key, a direction and the expected order of Matematik's exams and of the
    // courses. Keys 1 and 2 descending reverse both lists, while key 4 leaves both in their
    // ascending order although artan is false. With key 3 the zeroed nets are 0, 1.5 and 0, so
    // Deneme 2 comes first and the tied Deneme 1 and Deneme 3 keep their date order.
    const struct {
        const char* anahtar;
        bool artan;
        QStringList sinavlar;
        QStringList dersler;
    } durumlar[] = {
        {"2", true, {"Deneme 1", "Deneme 2", "Deneme 3"}, {"Matematik", "Türkçe"}},
        {"5", true, {"Deneme 1", "Deneme 2", "Deneme 3"}, {"Matematik", "Türkçe"}},
        {"2", false, {"Deneme 3", "Deneme 2", "Deneme 1"}, {"Türkçe", "Matematik"}},
        {"1", false, {"Deneme 3", "Deneme 2", "Deneme 1"}, {"Türkçe", "Matematik"}},
        // Score %: Matematik 0.5/10 under Türkçe's.
        {"3", false, {"Deneme 2", "Deneme 1", "Deneme 3"}, {"Türkçe", "Matematik"}},
        {"4", false, {"Deneme 1", "Deneme 2", "Deneme 3"}, {"Matematik", "Türkçe"}},
    };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(std::string(c.anahtar) + (c.artan ? " up" : " down"));
        const std::vector<DersData> d = veri(c.artan, c.anahtar, true);
        QStringList dersler;
        for (const DersData& x : d)
            dersler << x.dersAd.value_or(QString());
        EXPECT_EQ(dersler, c.dersler);
        // The courses change places between cases, so Matematik is looked up by name.
        const DersData& mat = d[0].dersAd == "Matematik" ? d[0] : d[1];
        EXPECT_EQ(adlar(mat), c.sinavlar);
    }
}

TEST_F(OgrenciRaporTest, SimpleAndDetailedTables)
{
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    // Deneme 1 and 2: nets -1.25 and 1.5.
    yukle({fixture.deneme2, fixture.deneme1}, 202, "Elfirun Saremo");
    ogrenci::ortalama::BasitRapor b(ogrenciServis);
    EXPECT_EQ(b.ayarGrupId(), 49);
    EXPECT_EQ(b.logDetayliAd(), "ogrenci_ortalama_basit");
    EXPECT_EQ(b.raporAd(), g.basit());
    EXPECT_EQ(b.getRaporlananAd(), g.itemRaporlari(g.ogrenci()));
    EXPECT_TRUE(b.isGrafikDestekli());
    QCoro::waitFor(b.setIcerik());
    // setIcerik fills both lists, with one table and one chart for each of the two courses.
    ASSERT_EQ(b.tablolar.size(), 2u);
    ASSERT_EQ(b.grafikler.size(), 2u);
    const TabloData t = b.tablolar.liste()[0];
    EXPECT_EQ(t.basliklar[0], std::make_pair(u.ders(), std::optional<QString>("Matematik")));
    EXPECT_EQ(t.basliklar[1], std::make_pair(g.ogrenci(), std::optional<QString>("Elfirun Saremo")));
    // Row 0 of satirlar is the header, so the exams start at index 1. Deneme 1's net of -1.25
    // already appears as 0.0.
    EXPECT_EQ(t.satirlar, (QList<QStringList>{{g.no(), g.tarih(), u.sinav(), g.net(), g.puan()},
                                              {"1", tarih(2), "Deneme 1", "0.0", "0.0"},
                                              {"2", tarih(3), "Deneme 2", "1.5", "1.5"}}));
    // Zeroed in the data: (0 + 1.5) / 2 = 0.75, rounded away from zero.
    EXPECT_EQ(t.ozetSatirlar, (QList<QStringList>{{"", g.net(), g.puan()},
                                                  {g.ortalama(), "0.8", "0.8"},
                                                  {g.yuzde(), "%7.5", "%7.5"}}));

    ogrenci::ortalama::DetayliRapor d(ogrenciServis);
    EXPECT_EQ(d.ayarGrupId(), 49);
    EXPECT_EQ(d.logDetayliAd(), "ogrenci_ortalama_detayli");
    QCoro::waitFor(d.setIcerik());
    const TabloData e = d.tablolar.liste()[0];
    EXPECT_EQ(e.satirlar[0], (QStringList{g.no(), g.tarih(), u.sinav(), u.dogru(), u.yanlis(), u.bos(), g.net(), g.puan()}));
    // The cell shows 0.0 for a net of -1.25, although the average below still counts the negative
    // value; the summary cannot be recomputed from the printed cells.
    EXPECT_EQ(e.satirlar[1], (QStringList{"1", tarih(2), "Deneme 1", "0.0", "5.0", "5.0", "0.0", "0.0"}));
    // Negatives kept in the data: (-1.25 + 1.5) / 2 = 0.125.
    EXPECT_EQ(e.ozetSatirlar[1], (QStringList{g.ortalama(), "1.0", "3.5", "5.5", "0.1", "0.1"}));
}

TEST_F(OgrenciRaporTest, DirectionPercentAndSharedSettings)
{
    ogrenci::ortalama::BasitRapor b(ogrenciServis);
    ogrenci::ortalama::DetayliRapor d(ogrenciServis);
    // One settings group: set in one, seen by the other.
    b.setSiralamaYonType(1);
    EXPECT_EQ(d.siralamaYonType(), 1);
    QCoro::waitFor(d.setIcerik());
    const TabloData t = d.tablolar.liste()[1];
    EXPECT_EQ(t.basliklar[0].second, "Matematik") << "courses descending too";
    QStringList no, ad;
    for (qsizetype i = 1; i < t.satirlar.size(); ++i) {
        no << t.satirlar[i][0];
        ad << t.satirlar[i][2];
    }
    // Numbers stay with their exams: reversing the rows gives 3, 2, 1 and does not renumber them.
    EXPECT_EQ(no, (QStringList{"3", "2", "1"}));
    EXPECT_EQ(ad, (QStringList{"Deneme 3", "Deneme 2", "Deneme 1"}));

    // Ascending order is restored first, so that table 0 is Matematik again and its row 2 is
    // Deneme 2.
    b.setSiralamaYonType(0);
    b.setDataType(1);
    QCoro::waitFor(b.setIcerik());
    const TabloData y = b.tablolar.liste()[0];
    // mid(3) skips number, date and exam name and leaves net and score: 1.5 of 10 is %15.0.
    EXPECT_EQ(y.satirlar[2].mid(3), (QStringList{"%15.0", "%15.0"}));
    b.setYuzdeGorunumType(1);
    QCoro::waitFor(b.setIcerik());
    EXPECT_EQ(b.tablolar.liste()[0].satirlar[2].mid(3), (QStringList{"15.0", "15.0"}));
    // The average of the zeroed nets is (0 + 1.5 + 0) / 3 = 0.5, which is 5 % of 10.
    EXPECT_EQ(b.tablolar.liste()[0].ozetSatirlar[2].mid(1), (QStringList{"5.0", "5.0"}));
}

TEST_F(OgrenciRaporTest, Charts)
{
    const DilGenel& g = DilGenel::inst();
    ogrenci::ortalama::BasitRapor b(ogrenciServis);
    QCoro::waitFor(b.setIcerik());
    const GrupData c = b.grafikler.liste()[0];
    EXPECT_EQ(c.baslik, "Matematik (" + g.adet() + ")");
    EXPECT_EQ(c.altEtiketler, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(c.maxY, 10.0);
    EXPECT_EQ(c.pastaMax, 10.0);
    ASSERT_EQ(c.seriler.size(), 1);
    EXPECT_EQ(c.seriler[0].degerler, (QList<double>{0.0, 1.5, 0.0}));

    ogrenci::ortalama::DetayliRapor d(ogrenciServis);
    // Type 4 is the pie, which takes the averaged score alone; type 1 further down gives three
    // series.
    d.setGrafikType(4);
    QCoro::waitFor(d.setIcerik());
    const GrupData p = d.grafikler.liste()[0];
    ASSERT_EQ(p.seriler.size(), 1);
    EXPECT_EQ(p.seriler[0].ad, g.puan());
    // The pie's one value is the unrounded average of the kept negatives.
    ASSERT_EQ(p.seriler[0].degerler.size(), 1);
    EXPECT_DOUBLE_EQ(p.seriler[0].degerler[0], (-1.25 + 1.5 - 2.5) / 3);
    d.setGrafikType(1);
    d.setDataType(1);
    QCoro::waitFor(d.setIcerik());
    const GrupData y = d.grafikler.liste()[0];
    EXPECT_EQ(y.baslik, "Matematik (" + g.yuzde() + ")");
    EXPECT_EQ(y.maxY, 100.0);
    ASSERT_EQ(y.seriler.size(), 3);
    // Wrong answers out of the 10 questions of each exam: 5, 2 and 10 become 50, 20 and 100.
    EXPECT_EQ(y.seriler[1].degerler, (QList<double>{50.0, 20.0, 100.0}));
}

// Parameters are taken by value, so the coroutine frame owns its copy and the task remains usable
// after the hook that made it has returned. A lambda that was itself a coroutine would reach its
// captures through the lambda object, which may be gone on resumption.
QCoro::Task<std::shared_ptr<OgrenciEntity>> ogrenciRaporOgrenciCevap(std::shared_ptr<OgrenciEntity> o) { co_return o; }
QCoro::Task<std::optional<SinavListe>> ogrenciRaporSinavCevap(std::optional<SinavListe> l) { co_return l; }

// Opens the menu over an empty screen with both pickers replaced by canned answers. A test sets
// ogrenciCevabi and secimCevabi, calls ac, and can then read from ogrenciIstekleri and
// secimIstekleri what the menu asked for.
class OgrenciRaporMenuTest : public OgrenciRaporTest {
protected:
    void SetUp() override
    {
        OgrenciRaporTest::SetUp();
        // The hooks and default sources are static state that outlives a test, so the current
        // values are saved before they are overwritten.
        eskiKaynaklar = KarsilastirmaServis::varsayilanKaynaklar();
        eskiBaglantilar = OgrenciRaporController::baglantilar();
        KarsilastirmaServis::varsayilanKaynaklar() = gercekKaynaklar();
        // The hook captures this, so it may not outlive the fixture; TearDown puts the earlier one
        // back.
        OgrenciRaporController::baglantilar().ogrenciSec = [this] {
            ++ogrenciIstekleri;
            return ogrenciRaporOgrenciCevap(ogrenciCevabi);
        };
        OgrenciRaporController::baglantilar().sinavlarSec = [this](std::optional<int> min,
                                                                  std::shared_ptr<OgrenciEntity> o) {
            // Records the requested minimum and the student's number; 0 stands for a request
            // without a student.
            secimIstekleri.push_back({min, o ? o->e : 0});
            return ogrenciRaporSinavCevap(secimCevabi);
        };
        OgrenciRaporController::baglantilar().sinavPuanlariniHesapla = {};
        ortam.kap.resize(900, 700);
        ortam.kap.show();
        OgrenciRaporEkran::kaydet();
        RaporListeEkran::kaydet();
        ortam.bosEkranAc();
        // This empty screen stands at depth 1 and must be the current one again whenever a menu
        // has closed.
        ana = ortam.nav.mevcut();
    }
    void TearDown() override
    {
        KarsilastirmaServis::varsayilanKaynaklar() = eskiKaynaklar;
        OgrenciRaporController::baglantilar() = eskiBaglantilar;
        OgrenciRaporTest::TearDown();
    }
    // Without an argument the menu has to ask ogrenciSec for the student; with one it goes
    // straight on to the exams. Returns null if the screen on top is not this menu.
    OgrenciRaporEkran* ac(std::any argument = {})
    {
        ortam.nav.push(OgrenciRaporEkran::rota, std::move(argument));
        return qobject_cast<OgrenciRaporEkran*>(ortam.nav.mevcut());
    }

    EkranTestOrtami ortam;
    EkranBase* ana = nullptr;
    KarsilastirmaServis::Kaynaklar eskiKaynaklar;
    OgrenciRaporController::Baglantilar eskiBaglantilar;
    int ogrenciIstekleri = 0;
    std::shared_ptr<OgrenciEntity> ogrenciCevabi;
    // nullopt plays a picker that was left, while an empty list plays one confirmed with nothing
    // chosen; the menu answers both with the same message.
    std::optional<SinavListe> secimCevabi;
    std::vector<std::pair<std::optional<int>, int64_t>> secimIstekleri;
};

TEST_F(OgrenciRaporMenuTest, FromTheSheetStraightToTheExamPicker)
{
    secimCevabi = fixture.sinavlar;
    OgrenciRaporEkran* m = ac(OgrenciRaporControllerArgument{ogrenciRaporOgrenci(202, "Elfirun Saremo")});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->findChild<QLabel*>("baslik")->text(), DilGenel::inst().itemSec(DilGenel::inst().rapor()));
    // Loading continues in the event loop after the push, so the title is still the general prompt
    // above and is expected to be the student's name only once isYuklendi holds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->c()->isYuklendi(); }));
    EXPECT_EQ(ogrenciIstekleri, 0) << "the sheet's student is used";
    ASSERT_EQ(secimIstekleri.size(), 1u);
    EXPECT_EQ(secimIstekleri[0], (std::pair<std::optional<int>, int64_t>{1, 202}));
    EXPECT_EQ(m->findChild<QLabel*>("baslik")->text(), "Elfirun Saremo");
    EXPECT_EQ(m->c()->karsilastirmaServis->sinavBilgileri.size(), 3u);
    // Every entry opens the report screen over the menu.
    for (int no = 1; no <= 3; ++no) {
        SCOPED_TRACE(no);
        auto* giris = m->findChild<QPushButton*>(QStringLiteral("giris_%1").arg(no));
        ASSERT_TRUE(giris);
        EXPECT_TRUE(giris->isEnabled());
        QTest::mouseClick(giris, Qt::LeftButton);
        ASSERT_TRUE(qobject_cast<RaporEkran*>(ortam.nav.mevcut()));
        ortam.nav.pop();
        EXPECT_EQ(ortam.nav.mevcut(), m);
    }
}

TEST_F(OgrenciRaporMenuTest, NothingPickedClosesTheMenu)
{
    const QString ogrenciYok = DilGenel::inst().itemSecmediniz(DilGenel::inst().ogrenci());
    const QString sinavYok = DilGenel::inst().itemSecmediniz(Dil::inst().sinav());
    // Each case breaks one step only: the first leaves a usable exam answer in place, so its
    // message can come only from the missing student.
    const struct {
        const char* ad;
        std::shared_ptr<OgrenciEntity> ogrenci;
        std::optional<SinavListe> sinavlar;
        QString uyari;
    } durumlar[] = {
        {"no student", nullptr, fixture.sinavlar, ogrenciYok},
        {"picker left", std::make_shared<OgrenciEntity>(ogrenciRaporOgrenci(202, "E")), std::nullopt, sinavYok},
        {"empty choice", std::make_shared<OgrenciEntity>(ogrenciRaporOgrenci(202, "E")), SinavListe{}, sinavYok},
    };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.ad);
        // The environment is shared by the three rounds; without clearing, the check for a single
        // message would also see those of the earlier ones.
        ortam.bildirimler.clear();
        ogrenciCevabi = c.ogrenci;
        secimCevabi = c.sinavlar;
        ASSERT_TRUE(ac());
        // The menu closes itself later, from the event loop, which is why ac can still return it
        // above.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ortam.nav.derinlik() == 1; }));
        EXPECT_EQ(ortam.nav.mevcut(), ana);
        EXPECT_EQ(ortam.metinler(), QStringList{c.uyari});
    }
}

// The report list's third entry opens this menu in place of the list.
TEST_F(OgrenciRaporMenuTest, OpenedFromTheReportList)
{
    ogrenciCevabi = std::make_shared<OgrenciEntity>(ogrenciRaporOgrenci(202, "Elfirun Saremo"));
    secimCevabi = fixture.sinavlar;
    ortam.nav.push(RaporListeEkran::rota);
    auto* giris = ortam.nav.mevcut()->findChild<QPushButton*>("giris_3");
    ASSERT_TRUE(giris);
    ASSERT_TRUE(giris->isEnabled());
    QTest::mouseClick(giris, Qt::LeftButton);
    auto* m = qobject_cast<OgrenciRaporEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(m);
    // Depth 2 is the empty screen plus the menu; 3 would mean that the list was still below it.
    EXPECT_EQ(ortam.nav.derinlik(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->c()->isYuklendi(); }));
    EXPECT_EQ(ogrenciIstekleri, 1);
    ortam.nav.pop();
    EXPECT_EQ(ortam.nav.mevcut(), ana);
}

// --- the outcome analysis over one student's exams ---

class OgrenciKazanimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        fixture = KarsilastirmaKazanimFixture::kazanimli();
        sinav_rapor_test::turkceYukle();
        servis = std::make_shared<KarsilastirmaServis>(KarsilastirmaTest_kaynaklar());
        QCoro::waitFor(servis->init(fixture.temel.sinavlar,
                                    std::make_shared<OgrenciEntity>(ogrenciRaporOgrenci(202, "Elfirun Saremo"))));
    }
    void TearDown() override
    {
        GenelAyar::inst().ayarServis().setMetinYonu(0);
        // Closed before klasor is destroyed, since QTemporaryDir deletes its folder, and with it
        // the database, on destruction.
        Veritabani::inst().kapat();
    }
    static KarsilastirmaServis::Kaynaklar KarsilastirmaTest_kaynaklar()
    {
        // The papers come from one shared service, while the answer-key source is a factory that
        // makes a new CevapServis on each call. The third source stays empty.
        return {std::make_shared<KagitServis>(), [] { return std::make_unique<CevapServis>(); }, {}};
    }
    static QStringList satirAdlari(const ogrenci::kazanim_analiz::DersData& d)
    {
        QStringList l;
        for (const auto& k : d.kazanimlar)
            l << k.kazanimAd;
        return l;
    }

    // Members are destroyed in reverse order, so servis and fixture go before the folder and the
    // settings go last.
    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    KarsilastirmaKazanimFixture fixture;
    std::shared_ptr<KarsilastirmaServis> servis;
};

TEST_F(OgrenciKazanimTest, CountsOverTheExams)
{
    ogrenci::kazanim_analiz::KazanimAnalizServis s(servis);
    // d is a raw pointer to a result kept elsewhere, and the references below point into it, so
    // each result is read completely before getData is called again.
    const auto* d = QCoro::waitFor(s.getData(true, "2"));
    // Deneme 2 is read first: its links order courses and rows. Deneme 3 cannot load its key
    // and is skipped; the deleted outcome's and Fen's links count nothing.
    ASSERT_EQ(d->size(), 2u);
    EXPECT_EQ((*d)[0].dersAd, "Matematik");
    EXPECT_EQ(satirAdlari((*d)[0]), (QStringList{"Sayılar", "Denklemler"}));
    const auto& sayilar = (*d)[0].kazanimlar[0];
    EXPECT_EQ(std::make_tuple(sayilar.dogru, sayilar.yanlis, sayilar.bos), std::make_tuple(2, 2, 0)) << "both exams summed";
    const auto& denklem = (*d)[0].kazanimlar[1];
    EXPECT_EQ(std::make_tuple(denklem.dogru, denklem.yanlis, denklem.bos), std::make_tuple(0, 1, 2));
    // Course totals are the sums of the rows: 2 + 0 correct, 2 + 1 wrong and 0 + 2 blank.
    EXPECT_EQ(std::make_tuple((*d)[0].dogru, (*d)[0].yanlis, (*d)[0].bos), std::make_tuple(2, 3, 2));
    EXPECT_EQ((*d)[1].dersAd, "Türkçe");
    EXPECT_EQ(satirAdlari((*d)[1]), QStringList{"Okuma"});
    EXPECT_DOUBLE_EQ((*d)[1].dogruYuzde(), 75.0);
    // The menu's papers were not unpacked.
    EXPECT_EQ(servis->sinavBilgileri.size(), 3u);

    // Score sort orders the courses and the rows.
    d = QCoro::waitFor(s.getData(true, "3"));
    EXPECT_EQ((*d)[0].dersAd, "Matematik");
    // Denklemler has 0 of 3 correct and Sayılar 2 of 4, so ascending by score puts Denklemler
    // first; among the courses, Matematik's 2 of 7 lies under Türkçe's 75 %.
    EXPECT_EQ(satirAdlari((*d)[0]), (QStringList{"Denklemler", "Sayılar"}));
    d = QCoro::waitFor(s.getData(false, "3"));
    EXPECT_EQ((*d)[0].dersAd, "Türkçe");
    EXPECT_EQ(satirAdlari((*d)[1]), (QStringList{"Sayılar", "Denklemler"}));
    d = QCoro::waitFor(s.getData(false, "1"));
    EXPECT_EQ((*d)[0].dersAd, "Türkçe");
    EXPECT_EQ(satirAdlari((*d)[1]), (QStringList{"Sayılar", "Denklemler"}));
}

TEST_F(OgrenciKazanimTest, ReportTables)
{
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    ogrenci::kazanim_analiz::KazanimAnalizRapor r(servis);
    EXPECT_EQ(r.ayarGrupId(), 51);
    EXPECT_EQ(r.logDetayliAd(), "ogrenci_kazanim_analiz");
    EXPECT_EQ(r.raporAd(), u.kazanimAnaliz());
    EXPECT_FALSE(r.isGrafikDestekli());
    EXPECT_EQ(r.gorunumType(), GorunumType::tablo);
    EXPECT_EQ(r.getRaporlananAd(), servis->ogrenciEntity->numaraAdSoyad());
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 2u);
    EXPECT_TRUE(r.grafikler.liste().empty());
    const TabloData t = r.tablolar.liste()[1];
    EXPECT_EQ(t.basliklar[0], std::make_pair(u.ders(), std::optional<QString>("Türkçe")));
    EXPECT_EQ(t.satirlar, (QList<QStringList>{{g.no(), g.ad(), u.dogru(), u.yanlis(), u.bos()},
                                              {"1", "Okuma", "3.0", "1.0", "0.0"}}));
    EXPECT_EQ(t.ozetSatirlar, (QList<QStringList>{{"", u.dogru(), u.yanlis(), u.bos()},
                                                  {g.ortalama(), "3", "1", "0"},
                                                  {g.yuzde(), "%75.0", "%25.0", "%0.0"}}));
    // Percentages: each row of its own total, the summary of the course's.
    r.setDataType(1);
    QCoro::waitFor(r.setIcerik());
    const TabloData m = r.tablolar.liste()[0];
    EXPECT_EQ(m.satirlar[1], (QStringList{"1", "Sayılar", "%50.0", "%50.0", "%0.0"}));
    // Matematik has 7 answers in all: 2 / 7 = 28.6, 3 / 7 = 42.9 and 2 / 7 = 28.6, which add up to
    // 100.1 through rounding.
    EXPECT_EQ(m.ozetSatirlar[2], (QStringList{g.yuzde(), "%28.6", "%42.9", "%28.6"}));
}

TEST_F(OgrenciKazanimTest, NoLinksNoTable)
{
    // Deneme 3 alone: its key cannot be loaded, so nothing is counted.
    auto yalniz = std::make_shared<KarsilastirmaServis>(KarsilastirmaTest_kaynaklar());
    QCoro::waitFor(yalniz->init({fixture.temel.deneme3},
                                std::make_shared<OgrenciEntity>(ogrenciRaporOgrenci(202, "Elfirun Saremo"))));
    ogrenci::kazanim_analiz::KazanimAnalizRapor r(yalniz);
    QCoro::waitFor(r.setIcerik());
    // With nothing counted there is no table at all, not a table holding just a header.
    EXPECT_EQ(r.tablolar.size(), 0u);
}

// As in the program, a failed load of the answer-key service would go back; the outcome report
// loads quietly, so its screen stays open over the exam whose form was deleted.
TEST_F(OgrenciKazanimTest, ReportScreenStaysOpenOverAMissingForm)
{
    const auto eski = CevapServis::baglantilar();
    // A load that goes the ordinary failing way pops the screen, so the depth check below would
    // find 1 instead of 2.
    CevapServis::baglantilar().geriDon = [] { Navigasyon::instance().pop(); };
    EkranTestOrtami ortam;
    ortam.kap.resize(900, 700);
    ortam.kap.show();
    RaporEkran::rotalariKaydet();
    ortam.bosEkranAc();
    auto r = std::make_shared<ogrenci::kazanim_analiz::KazanimAnalizRapor>(servis);
    ortam.nav.push(RaporEkran::rota, RaporControllerArgument{r});
    auto* ekran = qobject_cast<RaporEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(ekran);
    // The test never calls setIcerik: the screen starts the load, and the wait ends once both
    // course tables exist.
    EXPECT_TRUE(QTest::qWaitFor([&] { return r->tablolar.size() == 2; }));
    // Lets queued events run out, so that a pop posted late would already have happened when the
    // screen is checked.
    kuyrukBosalana();
    EXPECT_EQ(ortam.nav.mevcut(), ekran);
    EXPECT_EQ(ortam.nav.derinlik(), 2);
    ortam.nav.pop();
    CevapServis::baglantilar() = eski;
}

}
