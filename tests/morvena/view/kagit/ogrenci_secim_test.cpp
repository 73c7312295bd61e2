/*
 * Checks the screen that offers the students of an exam who have no paper yet, grouped by class,
 * and answers with the ticked ones. The fixture stores students and two papers, loads them into a
 * KagitServis and hands that service to the screen as its argument. The tests then drive the
 * widgets or the controller and watch three outcomes: the answer delivered on closing, the
 * notifications, and the screen on top of the navigation. The screen's route has to be registered
 * with kaydet before it is pushed, which each test does first.
 */
#include "kagit_test_ortami.h"

#include "arayuz/ayar/dil/dil_genel.h"

#include "morvena/core/dil.h"
#include "morvena/view/kagit/ogrenci_secim_ekran.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class OgrenciSecimTest : public KagitTestOrtami {
protected:
    void SetUp() override
    {
        KagitTestOrtami::SetUp();
        const int64_t okul = okulEkle(QStringLiteral("Okul"));
        const int64_t ders = dersEkle(QStringLiteral("Matematik"));
        sinav = sinavEkle(okul, formEkle({ders}));
        ogrenciEkle(okul, QStringLiteral("Yedi"), 7, QStringLiteral("10-A"));
        ogrenciEkle(okul, QStringLiteral("Sekiz"), 8, QStringLiteral("9-B"));
        ogrenciEkle(okul, QStringLiteral("Dokuz"), 9, QStringLiteral("9-A"));
        ogrenciEkle(okul, QStringLiteral("Bir"), 1, QStringLiteral("9-A"));
        ogrenciEkle(okul, QStringLiteral("Sınıfsız"), 4);
        ogrenciEkle(okul, QStringLiteral("Yazılı"), 5, Dil::inst().sinif());
        // The two papers differ in how they name a student: "5" equals the number of student 5,
        // while "007" has the value of student 7 but not the same text.
        kagitEkle(sinav, QStringLiteral("007"), ders);
        kagitEkle(sinav, QStringLiteral("5"), ders);
        kagitServis = std::make_shared<KagitServis>();
        // The exam is set after the students and papers are stored and the load is awaited, so the
        // screen finds a filled service.
        EXPECT_TRUE(QCoro::waitFor(kagitServis->setSinav(sinav)));
        ekran.bosEkranAc();
    }
    kagit::OgrenciSecimEkran* ac()
    {
        // The cast gives null when another screen comes back; the failure is recorded and the
        // caller has to check the pointer itself.
        auto* e = qobject_cast<kagit::OgrenciSecimEkran*>(
            ekran.nav.push(kagit::OgrenciSecimEkran::rota, kagit::OgrenciSecimControllerArgument{kagitServis}));
        EXPECT_TRUE(e);
        return e;
    }
    static QStringList siniflar(const kagit::OgrenciSecimController& c)
    {
        // Writes each class as "9-A:1,9", so one list comparison covers the grouping, the order of
        // the classes and the order of the students inside them.
        QStringList l;
        for (const auto& s : c.siniflar.liste()) {
            QStringList o;
            for (const auto& x : s->ogrenciler)
                o << QString::number(x->e);
            l << s->sinifAd + ":" + o.join(',');
        }
        return l;
    }

    EkranTestOrtami ekran;
    SinavPtr sinav;
    std::shared_ptr<KagitServis> kagitServis;
};

TEST_F(OgrenciSecimTest, ClassesTicksAndAnswer)
{
    kagit::OgrenciSecimEkran::kaydet();
    std::any sonuc;
    bool kapandi = false;
    auto bekle = ekran.nav.pushBekle(kagit::OgrenciSecimEkran::rota, kagit::OgrenciSecimControllerArgument{kagitServis});
    // The answer arrives through a callback that refers to locals of this test, so the test waits
    // for kapandi before it reads sonuc.
    QCoro::connect(std::move(bekle), &ekran.kap, [&](std::any s) {
        sonuc = std::move(s);
        kapandi = true;
    });
    kagit::OgrenciSecimEkran* e = nullptr;
    // The lookup is repeated in the condition, because the screen need not be on top yet when
    // pushBekle returns.
    kosulGerceklesene([&] { return (e = qobject_cast<kagit::OgrenciSecimEkran*>(ekran.nav.mevcut())) != nullptr; }, 10000);
    ASSERT_TRUE(e);
    const QString sinif = Dil::inst().sinif();
    kosulGerceklesene([&] { return e->sinifSatirlari().size() == 4u; }, 30000);
    // 007 does not hide 7, 5 hides 5; a class named like the catalogue text shares its row.
    EXPECT_EQ(siniflar(*e->c()), QStringList({"9-A:1,9", "9-B:8", "10-A:7", sinif + ":4"}));

    auto satirlar = e->sinifSatirlari();
    ASSERT_EQ(satirlar.size(), 4u);
    EXPECT_FALSE(satirlar[0]->isAcik());
    EXPECT_FALSE(satirlar[0]->ogrenciKutulari()[0]->isVisible());

    // Nothing ticked warns and stays.
    e->findChild<QPushButton*>("tamam")->click();
    EXPECT_TRUE(ekran.metinler().contains(DilGenel::inst().itemSecmediniz(DilGenel::inst().ogrenci())));
    EXPECT_FALSE(kapandi);

    // Tick 9-A, untick its first student, tick 10-A's student by the keyboard.
    satirlar[0]->sinifKutusu()->click();
    satirlar[0]->setAcik(true);
    EXPECT_TRUE(satirlar[0]->ogrenciKutulari()[1]->isChecked());
    satirlar[0]->ogrenciKutulari()[0]->click();
    EXPECT_TRUE(satirlar[0]->sinifKutusu()->isChecked()) << "the class tick keeps its value";
    satirlar[2]->setAcik(true);
    satirlar[2]->ogrenciKutulari()[0]->setFocus();
    // A Qt check box reacts to Space by itself, so Return needs support from the screen; student 7
    // in the answer proves that it ticked the box.
    QTest::keyClick(satirlar[2]->ogrenciKutulari()[0], Qt::Key_Return);
    EXPECT_EQ(satirlar[2]->ogrenciKutulari()[0]->accessibleName(), QStringLiteral("7 Yedi"));

    e->findChild<QPushButton*>("tamam")->click();
    kosulGerceklesene([&] { return kapandi; }, 10000);
    ASSERT_TRUE(kapandi);
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // answer type fails the next assertion.
    const auto* l = std::any_cast<std::vector<OgrenciPtr>>(&sonuc);
    ASSERT_TRUE(l);
    ASSERT_EQ(l->size(), 2u);
    EXPECT_EQ((*l)[0]->e, 9);
    EXPECT_EQ((*l)[1]->e, 7);
}

TEST_F(OgrenciSecimTest, CloseAnswersNothingAndEverybodyHasAPaper)
{
    kagit::OgrenciSecimEkran::kaydet();
    auto* e = ac();
    ASSERT_TRUE(e);
    kosulGerceklesene([&] { return e->controller()->asama() == ControllerBase::Asama::hazir; }, 30000);
    kuyrukBosalana();
    e->c()->sinifSec(e->c()->siniflar[0], true);
    // Starts with a value, so that an empty sonuc later proves the closing handler ran and
    // replaced it.
    std::any sonuc = 1;
    QObject::connect(e, &EkranBase::ekranKapandi, [&] { sonuc = e->sonuc(); });
    e->findChild<QToolButton*>("kapat")->click();
    kosulGerceklesene([&] { return !sonuc.has_value(); }, 10000);
    EXPECT_FALSE(sonuc.has_value()) << "closing answers nothing";

    // Every student has a paper: no rows, and confirming warns.
    for (const auto& o : kagitServis->ogrenciler) {
        auto k = std::make_shared<KagitEntity>();
        k->f = QString::number(o->e);
        kagitServis->kagitlar.push_back(k);
    }
    e = ac();
    kosulGerceklesene([&] { return e->controller()->asama() == ControllerBase::Asama::hazir; }, 30000);
    kuyrukBosalana();
    EXPECT_TRUE(e->sinifSatirlari().empty());
    // Drops earlier notifications, so the one counted below comes from onTamam.
    ekran.bildirimler.clear();
    e->c()->onTamam();
    EXPECT_EQ(ekran.bildirimler.size(), 1u);
    EXPECT_EQ(ekran.nav.mevcut(), e);
}

TEST_F(OgrenciSecimTest, WrongArgumentCloses)
{
    kagit::OgrenciSecimEkran::kaydet();
    // Taken before the push: a screen given a QString instead of its argument struct has to leave
    // the navigation as deep as it was.
    const int derinlik = ekran.nav.derinlik();
    ekran.nav.push(kagit::OgrenciSecimEkran::rota, QStringLiteral("yanlış"));
    kosulGerceklesene([&] { return ekran.nav.derinlik() == derinlik; }, 10000);
    EXPECT_EQ(ekran.nav.derinlik(), derinlik);
}

}  // namespace
