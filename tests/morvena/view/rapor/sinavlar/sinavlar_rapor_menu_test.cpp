/*
 * Drives the exam comparison menu from opening to written files: a menu is pushed onto a test
 * navigator, takes its exams from an argument or a stubbed picker, loads their papers into one
 * shared service, and opens reports built on that service. SinavlarMenuTest swaps process-wide
 * sources and hooks in SetUp and puts them back in TearDown, so the tests don't leak into one
 * another. SinavlarDosyaTest adds Turkish texts and a loaded menu, then compares saved CSV, PDF,
 * text and workbook output with values worked out by hand. The waits spin the Qt event loop,
 * because loading runs in coroutines.
 */
#include "morvena/view/sinav/online_sinav/online_sinav_helper.h"
#include "morvena/view/rapor/sinavlar/gelisim/gelisim_rapor_base.h"
#include "morvena/view/rapor/sinavlar/net/basit_rapor.h"
#include "morvena/view/rapor/sinavlar/net/detayli_rapor.h"
#include "morvena/view/rapor/sinavlar/ogrenci/ogrenci_rapor_base.h"
#include "morvena/view/rapor/sinavlar/sinavlar_rapor_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/base/rapor_servis.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"
#include "morvena/core/dil.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "dokuman_test_arac.h"
#include "sinav_rapor_test_arac.h"
#include "sinavlar_test_ortami.h"

#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace sinavlar_rapor_menu_test {

using sinavlar::SinavlarRaporEkran;
using sinavlar::SinavRaporController;
using SinavListe = SinavRaporController::SinavListe;

// The answer is taken by value, so it lives in the coroutine's own frame and a later change to the
// fixture's field can't alter a reply already given.
QCoro::Task<std::optional<SinavListe>> sinavlarMenuSecim(std::optional<SinavListe> l) { co_return l; }

// Holds the online-exam step until the test lets it go.
QCoro::Task<void> sinavlarMenuBekle(const bool* birak)
{
    // The flag is read again after every 5 ms sleep, and the sleep hands control back to the event
    // loop so the screen can be examined meanwhile. The pointed-to bool must outlive the task.
    while (!*birak) {
        auto t = QCoro::sleepFor(std::chrono::milliseconds(5));
        co_await t;
    }
}

// A paper source that fails as a broken database would.
class SinavlarMenuBozukKaynak : public KarsilastirmaKagitKaynagi {
public:
    QCoro::Task<std::map<int64_t, std::vector<KagitPtr>>> getSinavKagitlari(std::vector<SinavPtr>) override
    {
        // The co_return below is never reached, but it makes the function a coroutine: the
        // exception is then stored in the task and rethrown where the load awaits it, instead of
        // escaping from the call itself.
        throw std::runtime_error("disk I/O error");
        co_return {};
    }
    QCoro::Task<std::map<int64_t, KagitPtr>> getOgrenciKagitlari(QString, std::vector<SinavPtr>) override { co_return {}; }
};

// Leaves an empty screen at the bottom of the navigator, so a depth of 1 means that the menu has
// closed. The picker is replaced by a stub that answers with secimCevabi and records how it was
// asked.
class SinavlarMenuTest : public KarsilastirmaTest {
protected:
    void SetUp() override
    {
        KarsilastirmaTest::SetUp();
        // Both globals are copied before they are overwritten below; taking the copies later would
        // make TearDown restore the test's own values.
        eskiKaynaklar = KarsilastirmaServis::varsayilanKaynaklar();
        eskiBaglantilar = SinavRaporController::baglantilar();
        KarsilastirmaServis::varsayilanKaynaklar() = gercekKaynaklar();
        SinavRaporController::baglantilar().sinavlarSec = [this](std::optional<int> min,
                                                                std::shared_ptr<OgrenciEntity> ogrenci) {
            // Of the student only presence is kept, which is all the tests compare.
            secimIstekleri.push_back({min, ogrenci != nullptr});
            return sinavlarMenuSecim(secimCevabi);
        };
        ortam.kap.resize(900, 700);
        // The host has to be shown: a Qt widget reports isVisible() only when its ancestors are
        // visible too, and the overlay checks rely on that.
        ortam.kap.show();
        SinavlarRaporEkran::kaydet();
        ASSERT_TRUE(ortam.nav.kayitli(SinavlarRaporEkran::rota));
        ASSERT_TRUE(ortam.nav.kayitli(RaporEkran::rota)) << "with the report screen it opens";
        ortam.bosEkranAc();
    }
    void TearDown() override
    {
        // The picker hook captures this fixture, so it has to be out of the global before the
        // fixture is destroyed. GoogleTest runs TearDown even when an ASSERT in SetUp has failed.
        KarsilastirmaServis::varsayilanKaynaklar() = eskiKaynaklar;
        SinavRaporController::baglantilar() = eskiBaglantilar;
        KarsilastirmaTest::TearDown();
    }

    // With the default empty argument the menu has no exams and turns to the picker. The result is
    // null when the screen on top after the push is not the menu, so callers assert it before use.
    SinavlarRaporEkran* ac(std::any argument = {})
    {
        ortam.nav.push(SinavlarRaporEkran::rota, std::move(argument));
        return qobject_cast<SinavlarRaporEkran*>(ortam.nav.mevcut());
    }
    // Processes events until the load is finished and returns false on Qt's default timeout of
    // five seconds, so a stuck load fails the test instead of hanging it.
    static bool yuklendi(SinavlarRaporEkran* m)
    {
        return QTest::qWaitFor([&] { return m->c()->isYuklendi(); });
    }
    // Buttons are found by object name, "giris_1" to "giris_7". An unknown number gives null,
    // which most callers dereference without a check.
    static QPushButton* giris(SinavlarRaporEkran* m, int no)
    {
        return m->findChild<QPushButton*>(QStringLiteral("giris_%1").arg(no));
    }
    QString sinavSecmediniz() const { return DilGenel::inst().itemSecmediniz(Dil::inst().sinav()); }

    EkranTestOrtami ortam;
    KarsilastirmaServis::Kaynaklar eskiKaynaklar;
    SinavRaporController::Baglantilar eskiBaglantilar;
    // Starts as nullopt, which stands for a picker left without a choice; a test sets it before
    // opening the menu.
    std::optional<SinavListe> secimCevabi;
    // One entry per picker call: the minimum asked for, and whether a student was passed. An empty
    // list therefore proves that the picker was not used.
    std::vector<std::pair<std::optional<int>, bool>> secimIstekleri;
};

TEST_F(SinavlarMenuTest, NothingPickedClosesTheMenu)
{
    // Three different replies that must end alike. The last list has size 1 but holds a null
    // pointer, so checking only for an empty list would let it through.
    const std::pair<const char*, std::optional<SinavListe>> durumlar[] = {
        {"picker left", std::nullopt},
        {"empty choice", SinavListe{}},
        {"only missing exams", SinavListe{nullptr}},
    };
    for (const auto& [ad, cevap] : durumlar) {
        SCOPED_TRACE(ad);
        // Messages and requests are cleared each round, because the checks below expect exactly
        // one of each.
        ortam.bildirimler.clear();
        secimIstekleri.clear();
        secimCevabi = cevap;
        ASSERT_TRUE(ac());
        // The menu closes itself once the picker's answer has been handled, bringing the depth
        // from 2 back to 1.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ortam.nav.derinlik() == 1; }));
        EXPECT_EQ(ortam.metinler(), QStringList{sinavSecmediniz()});
        // Asked with no options: the picker's minimum of two exams, no student.
        ASSERT_EQ(secimIstekleri.size(), 1u);
        EXPECT_EQ(secimIstekleri[0].first, std::nullopt);
        EXPECT_FALSE(secimIstekleri[0].second);
    }
    // Without a picker the menu gives up the same way.
    SinavRaporController::baglantilar().sinavlarSec = {};
    ortam.bildirimler.clear();
    ASSERT_TRUE(ac());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ortam.nav.derinlik() == 1; }));
    EXPECT_EQ(ortam.metinler(), QStringList{sinavSecmediniz()});
}

TEST_F(SinavlarMenuTest, PickedExamsAreLoadedOnce)
{
    secimCevabi = fixture.sinavlar;
    auto* m = ac();
    ASSERT_TRUE(m);
    ASSERT_TRUE(yuklendi(m));
    EXPECT_FALSE(m->c()->yukleniyor());
    EXPECT_EQ(m->c()->baslik(), DilGenel::inst().itemRaporlari(DilGenel::inst().karsilastirma()));
    // One item per exam. The picked order puts Deneme 2 first although Deneme 1 has the earlier
    // date, so index 0 shows that loading doesn't sort. Its four papers are two from 9A and two
    // from 9B.
    const auto& b = m->c()->karsilastirmaServis->sinavBilgileri;
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].sinav->c, "Deneme 2") << "in the order picked";
    EXPECT_EQ(b[0].kagitlar.size(), 4u);
    EXPECT_EQ(m->c()->karsilastirmaServis->ogrenciEntity, nullptr);
    EXPECT_TRUE(ortam.metinler().isEmpty());
}

// A group's list is used as it is: a group of one exam loads without the picker.
TEST_F(SinavlarMenuTest, GroupOfOneExamSkipsThePicker)
{
    // The outer braces build the argument and the inner ones a list with a single exam, below the
    // picker's minimum of two.
    auto* m = ac(SinavlarRaporControllerArgument{{fixture.deneme2}});
    ASSERT_TRUE(m);
    ASSERT_TRUE(yuklendi(m));
    // No request was recorded, so the list came straight from the argument.
    EXPECT_TRUE(secimIstekleri.empty());
    ASSERT_EQ(m->c()->karsilastirmaServis->sinavBilgileri.size(), 1u);
    EXPECT_EQ(m->c()->karsilastirmaServis->sinavBilgileri[0].sinav->a, fixture.deneme2->a);
    EXPECT_TRUE(giris(m, 3)->isEnabled());
    // The back button closes the menu.
    auto* geri = m->findChild<QToolButton*>("geri");
    ASSERT_TRUE(geri);
    EXPECT_EQ(geri->accessibleName(), DilGenel::inst().geri());
    QTest::mouseClick(geri, Qt::LeftButton);
    EXPECT_EQ(ortam.nav.derinlik(), 1);
}

// The title changes when the exams are known; cancel hides the overlay at once, loading goes on
// and the entries wait for it.
TEST_F(SinavlarMenuTest, TitleCancelAndEntriesWhileLoading)
{
    // The hook below holds references to these two locals, so a round must let the load finish
    // before it ends.
    bool birak = false;
    int cagri = 0;
    SinavRaporController::baglantilar().sinavPuanlariniHesapla = [&birak, &cagri](SinavListe l) {
        // Counts exams, not calls: two rounds over three exams add up to the 6 checked at the end.
        cagri += int(l.size());
        return sinavlarMenuBekle(&birak);
    };
    for (bool iptal : {false, true}) {
        SCOPED_TRACE(iptal ? "cancelled" : "waited");
        birak = false;
        auto* m = ac(SinavlarRaporControllerArgument{fixture.sinavlar});
        ASSERT_TRUE(m);
        // The load is now held in the stub, which keeps the state between "exams known" and
        // "loaded" stable enough to inspect.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m->c()->yukleniyor(); }));
        kosulGerceklesene([&] { return m->c()->baslik() == DilGenel::inst().itemSec(DilGenel::inst().rapor()); }, 10000);
        EXPECT_EQ(m->c()->baslik(), DilGenel::inst().itemSec(DilGenel::inst().rapor()));
        EXPECT_EQ(m->findChild<QLabel*>("baslik")->text(), m->c()->baslik());
        EXPECT_TRUE(m->loader()->isVisible());
        EXPECT_FALSE(giris(m, 3)->isEnabled());
        // Cancelling affects the overlay alone. The load is still waiting on the flag, so the
        // entries must stay disabled even though nothing covers them any more.
        if (iptal) {
            QTest::mouseClick(qobject_cast<QPushButton*>(m->loader()->iptalDugmesi()), Qt::LeftButton);
            EXPECT_FALSE(m->c()->yukleniyor());
            EXPECT_FALSE(m->loader()->isVisible());
            // A tap on an entry does nothing yet.
            m->c()->ac(SinavRaporController::girisler()[2]);
            EXPECT_EQ(ortam.nav.mevcut(), m);
            EXPECT_FALSE(giris(m, 3)->isEnabled());
        }
        // Must come before the wait: until the flag is set the load can't finish and yuklendi
        // would run into its timeout.
        birak = true;
        ASSERT_TRUE(yuklendi(m));
        EXPECT_EQ(m->c()->baslik(), DilGenel::inst().itemRaporlari(DilGenel::inst().karsilastirma()));
        EXPECT_EQ(m->findChild<QLabel*>("baslik")->text(), m->c()->baslik());
        EXPECT_FALSE(m->c()->yukleniyor());
        EXPECT_TRUE(giris(m, 3)->isEnabled());
        EXPECT_TRUE(giris(m, 4)->isEnabled());
        // Takes the loaded menu away so that the second round starts from the empty screen again.
        ortam.nav.pop();
    }
    EXPECT_EQ(cagri, 6);
}

TEST_F(SinavlarMenuTest, FailedLoadClosesTheMenu)
{
    // Log entries are kept apart from the messages meant for the user, because one failure is
    // expected to produce one of each.
    std::vector<QString> yerler;
    ServisBildirim::setHedef([&](ServisBildirim::Tur t, const QString& metin, const QString& yer) {
        if (t == ServisBildirim::Tur::log)
            yerler.push_back(yer);
        else
            ortam.bildirimler.push_back({t, metin});
    });
    // Replaced before the menu is opened, so that its load meets the failing source. TearDown
    // restores the whole set of sources.
    KarsilastirmaServis::varsayilanKaynaklar().kagit = std::make_shared<SinavlarMenuBozukKaynak>();
    ASSERT_TRUE(ac(SinavlarRaporControllerArgument{fixture.sinavlar}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ortam.nav.derinlik() == 1; }));
    // The user gets one general error without the exception's text, while the log entry names the
    // place that failed.
    ASSERT_EQ(ortam.bildirimler.size(), 1u);
    EXPECT_EQ(ortam.bildirimler[0].first, ServisBildirim::Tur::hata);
    EXPECT_EQ(ortam.bildirimler[0].second, DilGenel::inst().islemGerceklestirilemedi());
    EXPECT_EQ(yerler, std::vector<QString>{"SinavRaporController->yuklendi"});
}

// Every entry is there; those of the net section build a new report over the menu's one
// service each time, the others open nothing yet.
TEST_F(SinavlarMenuTest, EntriesOpenReportsOverTheMenuService)
{
    auto* m = ac(SinavlarRaporControllerArgument{fixture.sinavlar});
    ASSERT_TRUE(m);
    ASSERT_TRUE(yuklendi(m));
    for (int no = 1; no <= 7; ++no) {
        QPushButton* d = giris(m, no);
        ASSERT_TRUE(d) << no;
        EXPECT_FALSE(d->accessibleName().isEmpty());
        EXPECT_EQ(d->focusPolicy(), Qt::StrongFocus);
        EXPECT_TRUE(d->isEnabled()) << no;
    }
    EXPECT_EQ(giris(m, 3)->text(), DilGenel::inst().basit());
    EXPECT_TRUE(giris(m, 3)->accessibleName().startsWith(DilGenel::inst().itemRaporlari(Dil::inst().sinav())));
    EXPECT_EQ(giris(m, 1)->text(), Dil::inst().sinifGelisim());
    EXPECT_EQ(giris(m, 7)->text(), DilGenel::inst().ortalamalar());
    std::shared_ptr<RaporBase> onceki;
    // Entry 3 is opened twice in a row to show that the same entry doesn't hand back its earlier
    // report; 4 then switches to the detailed kind.
    for (int no : {3, 3, 4}) {
        SCOPED_TRACE(no);
        QTest::mouseClick(giris(m, no), Qt::LeftButton);
        auto* e = qobject_cast<RaporEkran*>(ortam.nav.mevcut());
        ASSERT_TRUE(e);
        // Six tables: two courses, each for 9A, 9B and the papers without a class.
        ASSERT_TRUE(QTest::qWaitFor([&] { return e->c()->rapor && e->c()->rapor->tablolar.size() == 6; }));
        auto* net = dynamic_cast<sinavlar::net::NetRaporBase*>(e->c()->rapor.get());
        ASSERT_TRUE(net);
        EXPECT_EQ(net->isDetayli(), no == 4);
        EXPECT_EQ(net->karsilastirmaServis, m->c()->karsilastirmaServis) << "the menu's one service";
        EXPECT_NE(e->c()->rapor, onceki) << "a new report for each tap";
        EXPECT_EQ(e->c()->baslik(), no == 3 ? DilGenel::inst().basit() : DilGenel::inst().detayli());
        EXPECT_EQ(e->c()->gorunumType(), GorunumType::tabloVeGrafik);
        // Holding the old report keeps it alive, so its address can't be reused and the comparison
        // in the next round is a true test of identity.
        onceki = e->c()->rapor;
        ortam.nav.pop();
        ASSERT_EQ(ortam.nav.mevcut(), m);
    }
}

// Online exams with an unscored paper are scored again; other exams are left alone.
TEST_F(SinavlarMenuTest, OnlineExamsScoredAgain)
{
    Veritabani& db = Veritabani::inst();
    // Clears the results of the exam's first paper and stores it, which makes that paper look
    // unscored. The ASSERT leaves the lambda only, not the test; it compiles here because the
    // lambda returns nothing.
    auto sifirla = [&](const SinavPtr& s) {
        std::vector<KagitEntity> l = db.kagit().listeleFromSinav(s->a);
        for (SonucEntity& r : l[0].sonuclar)
            r.g = r.h = r.k = 0;
        ASSERT_TRUE(db.kagit().guncelle(l[0]));
    };
    sifirla(fixture.deneme1);
    sifirla(fixture.deneme2);
    fixture.deneme1->m = 1;
    ASSERT_TRUE(db.sinav().guncelle(*fixture.deneme1));
    // Both exams have a cleared paper, so any difference afterwards comes from the exams
    // themselves. The null entry checks that gaps in the list are skipped.
    QCoro::waitFor(OnlineSinavHelper::sinavPuanlariniHesapla({fixture.deneme2, fixture.deneme1, nullptr}));
    // The papers are read from the database again, so the check covers what was stored. The total
    // of 20 is ten questions in each of the two courses.
    EXPECT_EQ(db.kagit().listeleFromSinav(fixture.deneme1->a)[0].getToplamSoru(), 20) << "online: scored again";
    EXPECT_EQ(db.kagit().listeleFromSinav(fixture.deneme1->a)[0].getToplamDogru(), 14);
    EXPECT_EQ(db.kagit().listeleFromSinav(fixture.deneme2->a)[0].getToplamSoru(), 0) << "not online";
}

}

namespace sinavlar_rapor_menu_test {

// The route the exam groups' sheet takes, in a window: the menu over a group's exams, both net
// reports, and their files written through the settings screen.
class SinavlarDosyaTest : public SinavlarMenuTest {
protected:
    // The Turkish texts are loaded before the menu opens, since the expected files contain Turkish
    // headings and report names. An ASSERT failing here makes GoogleTest skip the test body, so
    // the tests can use menu unchecked.
    void SetUp() override
    {
        SinavlarMenuTest::SetUp();
        sinav_rapor_test::turkceYukle();
        menu = ac(SinavlarRaporControllerArgument{fixture.sinavlar});
        ASSERT_TRUE(menu);
        ASSERT_TRUE(yuklendi(menu));
    }
    // Clicks an entry and waits until its report exists, is no longer loading and has tables. A
    // wrong screen or a timeout gives null, so callers must assert the result.
    RaporEkran* girisAc(int no)
    {
        QTest::mouseClick(giris(menu, no), Qt::LeftButton);
        auto* e = qobject_cast<RaporEkran*>(ortam.nav.mevcut());
        // The order of the conditions matters: rapor is tested first because it may still be null
        // while the screen is loading.
        if (!e || !QTest::qWaitFor([&] { return e->c()->rapor && !e->c()->yukleniyor() && !e->c()->rapor->tablolar.liste().empty(); }))
            return nullptr;
        return e;
    }
    // Stays beneath the reports during a test; the loops pop back to it and check that it is on
    // top before the next entry.
    SinavlarRaporEkran* menu = nullptr;
};

// Hand-written bytes: each list's title, header and exam rows in the CSV; the PDF shows the
// header texts, every list with its summary, in order; the workbook reads back as the tables.
TEST_F(SinavlarDosyaTest, FilesOfBothReports)
{
    // Rows run by exam date although the fixture lists Deneme 2 first, and numbering restarts in
    // each list. The list with an empty class holds the one Deneme 3 paper that has no class.
    const char* basitCsv =
        "Matematik ;9A \n"
        "No;Tarih;Öğrenci Sayısı;Sınav;Net;Puan\n"
        "1;10.02.2026;3;Deneme 1;5.3;5.3\n"
        "2;10.03.2026;2;Deneme 2;6.6;6.6\n"
        "3;10.04.2026;3;Deneme 3;7.4;7.4\n\n\n\n"
        "Matematik ;9B \n"
        "No;Tarih;Öğrenci Sayısı;Sınav;Net;Puan\n"
        "1;10.02.2026;2;Deneme 1;3.8;3.8\n"
        "2;10.03.2026;2;Deneme 2;4.0;4.0\n"
        "3;10.04.2026;1;Deneme 3;7.8;7.8\n\n\n\n"
        "Matematik ; \n"
        "No;Tarih;Öğrenci Sayısı;Sınav;Net;Puan\n"
        "1;10.04.2026;1;Deneme 3;0.0;0.0\n\n\n\n"
        "Türkçe ;9A \n"
        "No;Tarih;Öğrenci Sayısı;Sınav;Net;Puan\n"
        "1;10.02.2026;3;Deneme 1;5.8;5.8\n"
        "2;10.03.2026;2;Deneme 2;6.0;6.0\n"
        "3;10.04.2026;3;Deneme 3;5.8;5.8\n\n\n\n"
        "Türkçe ;9B \n"
        "No;Tarih;Öğrenci Sayısı;Sınav;Net;Puan\n"
        "1;10.02.2026;2;Deneme 1;2.5;2.5\n"
        "2;10.03.2026;2;Deneme 2;3.4;3.4\n"
        "3;10.04.2026;1;Deneme 3;6.8;6.8\n\n\n\n"
        "Türkçe ; \n"
        "No;Tarih;Öğrenci Sayısı;Sınav;Net;Puan\n"
        "1;10.04.2026;1;Deneme 3;4.0;4.0\n\n\n\n";
    // The summary averages the exam rows before rounding: for 9A, 5.33, 6.63 and 7.42 give 6.46,
    // shown as 6.5 and, out of ten questions, as %64.6.
    const QStringList basitPdf = {
        "Karşılaştırma Raporları Basit Matematik 9A No Tarih Öğrenci Sayısı Sınav Net Puan",
        "1 10.02.2026 3 Deneme 1 5.3 5.3", "9A Net Puan Ortalama 6.5 6.5 Yüzde %64.6 %64.6",
        "Matematik 9B", "1 10.02.2026 2 Deneme 1 3.8 3.8", "Ortalama 5.2 5.2 Yüzde %51.7 %51.7",
        // The exam without a Türkçe key: its points percentage is 0.
        "Türkçe No Tarih Öğrenci Sayısı Sınav Net Puan 1 10.04.2026 1 Deneme 3 4.0 4.0",
        "Ortalama 4.0 4.0 Yüzde %40.0 %0.0", "Sayfa 6 / 6"};
    // A quarter point is taken off per wrong answer: 7.0 - 1.5 / 4 = 6.625, shown as 6.6. A
    // paper's net stops at zero, which is why 9B's 4.0 correct and 3.5 wrong average 3.8 and not
    // 3.1.
    const char* detayliCsvBas =
        "Matematik ;9A \n"
        "No;Tarih;Öğrenci Sayısı;Sınav;Doğru;Yanlış;Boş;Net;Puan\n"
        "1;10.02.2026;3;Deneme 1;6.0;2.7;1.3;5.3;5.3\n"
        "2;10.03.2026;2;Deneme 2;7.0;1.5;1.5;6.6;6.6\n"
        "3;10.04.2026;3;Deneme 3;7.7;1.0;1.3;7.4;7.4\n\n\n\n"
        "Matematik ;9B \n"
        "No;Tarih;Öğrenci Sayısı;Sınav;Doğru;Yanlış;Boş;Net;Puan\n"
        "1;10.02.2026;2;Deneme 1;4.0;3.5;2.5;3.8;3.8\n";
    // Correct, wrong and blank shares add up to 100: 68.9 + 17.2 + 13.9. The row with ten wrong
    // answers has net 0.0, not -2.5.
    const QStringList detayliPdf = {
        "Karşılaştırma Raporları Detaylı Matematik 9A", "Doğru Yanlış Boş Net Puan",
        "9A Doğru Yanlış Boş Net Puan Ortalama 6.9 1.7 1.4 6.5 6.5 Yüzde %68.9 %17.2 %13.9 %64.6 %64.6",
        "1 10.04.2026 1 Deneme 3 0.0 10.0 0.0 0.0 0.0", "Yüzde %0.0 %100.0 %0.0 %0.0 %0.0", "Sayfa 6 / 6"};
    for (int no : {3, 4}) {
        SCOPED_TRACE(no);
        RaporEkran* e = girisAc(no);
        ASSERT_TRUE(e);
        // Copied before the settings screen is used, so the workbook is compared with the tables
        // as they stood before saving.
        const std::vector<TabloData> tablolar = e->c()->rapor->tablolar.liste();
        const QList<DosyaData> dosyalar = sinav_rapor_test::ayarEkranindanKaydet(ortam, e);
        const QByteArray csv = sinav_rapor_test::dosya(dosyalar, "csv");
        // Collapsing whitespace keeps the comparison independent of where the PDF breaks its
        // lines.
        const QString pdf = pdfMetin(sinav_rapor_test::dosya(dosyalar, "pdf")).simplified();
        if (no == 3) {
            // The simple report is compared byte for byte; the detailed one below only by its
            // beginning, as its expected text stops after the first row of 9B.
            EXPECT_EQ(csv, QByteArray(basitCsv));
            sinav_rapor_test::sirayla(pdf, basitPdf);
        } else {
            EXPECT_TRUE(csv.startsWith(detayliCsvBas)) << csv.toStdString();
            sinav_rapor_test::sirayla(pdf, detayliPdf);
        }
        sinav_rapor_test::kitapTablolaraEsit(sinav_rapor_test::dosya(dosyalar, "xlsx"), tablolar);
        sinav_rapor_test::sirayla(QString::fromUtf8(sinav_rapor_test::dosya(dosyalar, "txt")).simplified(),
                                  {"Matematik 9A", "Deneme 1", "Matematik 9B", "Türkçe 9A", "Deneme 3"});
        // The file names end in the report's name.
        for (const DosyaData& d : dosyalar)
            EXPECT_TRUE(d.ad.value_or("").endsWith(e->c()->rapor->raporAd())) << d.ad.value_or("").toStdString();
        // Two screens lie above the menu after saving, the settings screen and the report, hence
        // two pops.
        ortam.nav.pop();
        ortam.nav.pop();
        ASSERT_EQ(ortam.nav.mevcut(), menu);
    }
}

// Both reports offer the chart document: one page per class and course.
TEST_F(SinavlarDosyaTest, ChartDocument)
{
    for (int no : {3, 4}) {
        SCOPED_TRACE(no);
        RaporEkran* e = girisAc(no);
        ASSERT_TRUE(e);
        RaporBase& r = *e->c()->rapor;
        // With PDF and workbook off and the chart on, the service is expected to produce exactly
        // one file, itself a PDF.
        r.setIsPdf(false);
        r.setIsExcel(false);
        r.setIsGrafik(true);
        Gozlenebilir<bool> yukleniyor{false};
        RaporServis servis(yukleniyor, r);
        const QList<DosyaData> dosyalar = QCoro::waitFor(servis._dosyalariOlustur());
        ASSERT_EQ(dosyalar.size(), 1);
        EXPECT_EQ(dosyalar[0].uzanti, QStringLiteral("pdf"));
        ASSERT_TRUE(dosyalar[0].bytes);
        // Two courses times three class groups (9A, 9B and no class) make six pages.
        EXPECT_EQ(pdfSayfaAdet(*dosyalar[0].bytes), 6);
        // One pop is enough here: the files come straight from the service, so no settings screen
        // was opened.
        ortam.nav.pop();
    }
}

}

namespace sinavlar_rapor_menu_test {

// The student entries in a window: each opens its report over the menu's service, writes its
// files, and with masking on its PDF names no student in the clear.
// Hand-worked: 101 nets 8, 8.75, 10; 102 absent from Deneme 2; 9A's mean of means 6.3.
const char* ogrenciBasitCsv =
    "Matematik ;9A (101) Arvenk Tolusu \n"
    "No;Tarih;Sınav;Net;Puan\n"
    "1;10.02.2026;Deneme 1;8.0;8.0\n"
    "2;10.03.2026;Deneme 2;8.8;8.8\n"
    "3;10.04.2026;Deneme 3;10.0;10.0\n\n\n\n"
    "Matematik ;9A (102) Belsura Kanvip \n"
    "No;Tarih;Sınav;Net;Puan\n"
    "1;10.02.2026;Deneme 1;5.0;5.0\n"
    "2;10.04.2026;Deneme 3;6.3;6.3\n\n\n\n";
// In the second row 9 correct and 1 wrong give 9 - 0.25 = 8.75, printed as 8.8.
const char* ogrenciDetayliCsv =
    "Matematik ;9A (101) Arvenk Tolusu \n"
    "No;Tarih;Sınav;Doğru;Yanlış;Boş;Net;Puan\n"
    "1;10.02.2026;Deneme 1;8.0;0.0;2.0;8.0;8.0\n"
    "2;10.03.2026;Deneme 2;9.0;1.0;0.0;8.8;8.8\n"
    "3;10.04.2026;Deneme 3;10.0;0.0;0.0;10.0;10.0\n\n\n\n";
// Averages divide by the exams a student sat: 102 has (5 + 6.25) / 2 = 5.625, shown as 5.6.
// Student 202 appears twice because papers are grouped by the class on the paper: two exams under
// 9B, one under no class.
const char* ogrenciOrtalamaCsv =
    "Matematik ;9A \n"
    "No;Sınıf;Öğrenci Numarası;Ad Soyad;Sınav Sayısı;Net;Puan\n"
    "1;9A;101;Arvenk Tolusu;3;8.9;8.9\n"
    "2;9A;102;Belsura Kanvip;2;5.6;5.6\n"
    "3;9A;103;Cemrok Dalvizi;3;4.5;4.5\n\n\n\n"
    "Matematik ;9B \n"
    "No;Sınıf;Öğrenci Numarası;Ad Soyad;Sınav Sayısı;Net;Puan\n"
    "1;9B;201;Dorvane Enkiş;3;7.3;7.3\n"
    "2;9B;202;Elfirun Saremo;2;0.8;0.8\n\n\n\n"
    "Matematik ; \n"
    "No;Sınıf;Öğrenci Numarası;Ad Soyad;Sınav Sayısı;Net;Puan\n"
    "1;;202;Elfirun Saremo;1;0.0;0.0\n\n\n\n";
const QStringList ogrenciBasitPdf = {
    "Karşılaştırma Raporları Basit Matematik 9A (101) Arvenk Tolusu No Tarih Sınav Net Puan",
    "3 10.04.2026 Deneme 3 10.0 10.0 Net Puan Ortalama 8.9 8.9 Yüzde %89.2 %89.2",
    "Matematik 9A (102) Belsura Kanvip", "Ortalama 5.6 5.6 Yüzde %56.3 %56.3", "Sayfa 12 / 12"};
const QStringList ogrenciDetayliPdf = {
    "Karşılaştırma Raporları Detaylı Matematik 9A (101) Arvenk Tolusu No Tarih Sınav Doğru Yanlış Boş Net Puan",
    "Ortalama 9.0 0.3 0.7 8.9 8.9 Yüzde %90.0 %3.3 %6.7 %89.2 %89.2", "Sayfa 12 / 12"};
// Here 9A averages its students' means: (8.92 + 5.63 + 4.5) / 3 = 6.35, shown as 6.3 and %63.5.
// The net reports average the exams instead and reach 6.5 for the same class.
const QStringList ogrenciOrtalamaPdf = {
    "Karşılaştırma Raporları Ortalamalar Matematik 9A No Sınıf Öğrenci Numarası Ad Soyad Sınav Sayısı Net Puan",
    "2 9A 102 Belsura Kanvip 2 5.6 5.6", "9A Net Puan Ortalama 6.3 6.3 Yüzde %63.5 %63.5",
    "9B Net Puan Ortalama 4.0 4.0 Yüzde %40.0 %40.0", "Sayfa 6 / 6"};

TEST_F(SinavlarDosyaTest, StudentReportsFiles)
{
    for (int no : {5, 6, 7}) {
        SCOPED_TRACE(no);
        RaporEkran* e = girisAc(no);
        ASSERT_TRUE(e);
        auto* r = dynamic_cast<sinavlar::ogrenci::OgrenciRaporBase*>(e->c()->rapor.get());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->karsilastirmaServis, menu->c()->karsilastirmaServis);
        EXPECT_EQ(e->c()->gorunumType(), GorunumType::tabloVeGrafik);
        const std::vector<TabloData> tablolar = r->tablolar.liste();
        // Entry 7 has one table per course and class, while 5 and 6 have one per student within
        // these.
        EXPECT_EQ(tablolar.size(), no == 7 ? 6u : 12u);
        const QList<DosyaData> dosyalar = sinav_rapor_test::ayarEkranindanKaydet(ortam, e);
        const QByteArray csv = sinav_rapor_test::dosya(dosyalar, "csv");
        const QString pdf = pdfMetin(sinav_rapor_test::dosya(dosyalar, "pdf")).simplified();
        const QByteArray csvBas = no == 5 ? QByteArray(ogrenciBasitCsv) : no == 6 ? QByteArray(ogrenciDetayliCsv) : QByteArray(ogrenciOrtalamaCsv);
        EXPECT_TRUE(csv.startsWith(csvBas)) << csv.left(400).toStdString();
        // Shows that the name is readable with masking left alone, which gives the masked test its
        // contrast.
        EXPECT_TRUE(pdf.contains("Belsura Kanvip"));
        sinav_rapor_test::sirayla(pdf, no == 7 ? ogrenciOrtalamaPdf : no == 6 ? ogrenciDetayliPdf : ogrenciBasitPdf);
        sinav_rapor_test::kitapTablolaraEsit(sinav_rapor_test::dosya(dosyalar, "xlsx"), tablolar);
        ortam.nav.pop();
        ortam.nav.pop();
        ASSERT_EQ(ortam.nav.mevcut(), menu);
    }
}

TEST_F(SinavlarDosyaTest, StudentReportsMaskedPdf)
{
    for (int no : {5, 7}) {
        SCOPED_TRACE(no);
        RaporEkran* e = girisAc(no);
        ASSERT_TRUE(e);
        RaporBase& r = *e->c()->rapor;
        r.setGizlemeType(1);
        // The tables were already built when the report opened, so the content has to be built
        // again after the masking type changes and before the files are saved.
        QCoro::waitFor(r.setIcerik());
        const QList<DosyaData> dosyalar = sinav_rapor_test::ayarEkranindanKaydet(ortam, e);
        const QString pdf = pdfMetin(sinav_rapor_test::dosya(dosyalar, "pdf")).simplified();
        // First names and surnames are searched separately, so a name masked only in part would
        // still be caught.
        for (const char* ad : {"Arvenk", "Belsura", "Kanvip", "Cemrok", "Dorvane", "Elfirun"})
            EXPECT_FALSE(pdf.contains(QString::fromUtf8(ad))) << ad;
        // Each word keeps its first letter followed by three stars, whatever its length. Finding
        // this also proves that the names were masked and not simply left out of the PDF.
        EXPECT_TRUE(pdf.contains("B*** K***"));
        ortam.nav.pop();
        ortam.nav.pop();
        ASSERT_EQ(ortam.nav.mevcut(), menu);
    }
}

// With every output kind off, confirming the settings warns and writes nothing.
TEST_F(SinavlarDosyaTest, StudentReportNoOutputKind)
{
    RaporEkran* e = girisAc(7);
    ASSERT_TRUE(e);
    RaporBase& r = *e->c()->rapor;
    QTest::mouseClick(e->findChild<QToolButton*>(QStringLiteral("kaydet")), Qt::LeftButton);
    RaporAyarEkran* a = nullptr;
    // The switches are cleared only after the settings screen has loaded, so its loading can't
    // come after the change.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        a = qobject_cast<RaporAyarEkran*>(ortam.nav.mevcut());
        return a && a->c()->isYuklendi();
    }));
    r.setIsPdf(false);
    r.setIsExcel(false);
    r.setIsText(false);
    r.setIsCsv(false);
    r.setIsGrafik(false);
    // Emptied so that the message read below can only come from this confirmation.
    BildirimKuyrugu::inst().temizle();
    QCoro::waitFor(a->c()->onTamam());
    const auto& g = BildirimKuyrugu::inst().gosterilen();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->mesaj, DilGenel::inst().itemSecmediniz(DilGenel::inst().dokumanTuru()));
    // The settings screen is still on top, so the user can pick a kind and confirm again.
    EXPECT_EQ(ortam.nav.mevcut(), a) << "nothing written";
}

}

namespace sinavlar_rapor_menu_test {

// The progress entries in a window: each opens its tables; saving writes its own document
// (trend rows, exam names) beside the files made from the tables.
TEST_F(SinavlarDosyaTest, ProgressReportsFiles)
{
    for (int no : {1, 2}) {
        SCOPED_TRACE(no);
        RaporEkran* e = girisAc(no);
        ASSERT_TRUE(e);
        auto* r = dynamic_cast<sinavlar::gelisim::GelisimRaporBase*>(e->c()->rapor.get());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->karsilastirmaServis, menu->c()->karsilastirmaServis);
        // The progress reports show tables without charts, unlike the net and student reports.
        EXPECT_EQ(e->c()->gorunumType(), GorunumType::tablo);
        // One table per class group for entry 1, and one per student in a class for entry 2: three
        // in 9A, two in 9B and one without a class.
        EXPECT_EQ(r->tablolar.size(), no == 1 ? 3u : 6u);
        const std::vector<TabloData> tablolar = r->tablolar.liste();
        const QList<DosyaData> dosyalar = sinav_rapor_test::ayarEkranindanKaydet(ortam, e);
        const QByteArray pdfBayt = sinav_rapor_test::dosya(dosyalar, "pdf");
        const QString pdf = pdfMetin(pdfBayt).simplified();
        // One page more than there are tables; the exam names come last in the order checked
        // below.
        EXPECT_EQ(pdfSayfaAdet(pdfBayt), no == 1 ? 4 : 7);
        // These nets add both courses: the 9A total of 11.1 for the first exam is 5.3 in Matematik
        // plus 5.8 in Türkçe. The exams are numbered in the column heads, and the list of exam
        // names explains the numbers.
        if (no == 1)
            sinav_rapor_test::sirayla(pdf, {"Sınıf Gelişimi", "9A", "Sıra Sınıf Ad Soyad 1 2 3 Ortalama",
                                            "1 9A Arvenk Tolusu 13.5 15.8 17.5 15.6", "Toplam Net 11.1 12.6 13.2 12.1",
                                            "Sınav Adları", "1 : Deneme 1"});
        else
            sinav_rapor_test::sirayla(pdf, {"Öğrenci Gelişimi", "Ad Soyad Sınıf Öğrenci Numarası", "Arvenk Tolusu 9A 101",
                                            "Ortalama Sıralama 15.6 1/3", "Dersler 1 2 3", "Mat 8.0 8.8 10.0",
                                            "Sınav Adları"});
        const QByteArray csv = sinav_rapor_test::dosya(dosyalar, "csv");
        // Student 102 missed the second exam: it prints as 0.0 but stays out of the average, (10.0
        // + 12.25) / 2 = 11.1. In the other report the list without a class has just column 3, so
        // an exam keeps its number even when it stands alone.
        if (no == 1)
            EXPECT_TRUE(csv.contains("9A \nAd Soyad;Sınıf;1;2;3;Ortalama\nArvenk Tolusu;9A;13.5;15.8;17.5;15.6\n"
                                     "Belsura Kanvip;9A;10.0;0.0;12.3;11.1\n"))
                << csv.left(300).toStdString();
        else
            EXPECT_TRUE(csv.startsWith("Elfirun Saremo \nDersler;3\nMat;0.0\nTür;4.0\n")) << csv.left(300).toStdString();
        sinav_rapor_test::kitapTablolaraEsit(sinav_rapor_test::dosya(dosyalar, "xlsx"), tablolar);
        ortam.nav.pop();
        ortam.nav.pop();
        ASSERT_EQ(ortam.nav.mevcut(), menu);
    }
}

}
