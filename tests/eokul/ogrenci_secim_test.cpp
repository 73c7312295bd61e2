/*
 * Checks how students are grouped by class, ticked and returned, first on OgrenciSecimController
 * alone and then through its tree screen. The argument goes in with baslat, hazirla builds the
 * groups, and onTamam closes with the ticked students. Without a screen, kapatici receives that
 * result; it must be set before the controller starts, because a missing or wrong argument closes
 * it at once. Ticks are stored on the shared OgrenciData objects, so the caller's list, the groups
 * and the tree see the same state.
 */
#include "eokul/view/otomatik/ogrenci_secim_controller.h"
#include "eokul/view/otomatik/ogrenci_secim_ekran.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"

#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace eokul {

namespace {

// Class, section and number may each be absent; the grouping and sorting checks rely on telling
// absent from zero or empty.
OgrenciPtr secimOgrencisi(std::optional<int> sinif, std::optional<QString> sube, std::optional<int> numara, QString ad)
{
    auto o = std::make_shared<OgrenciData>();
    o->sinif = sinif;
    o->sube = std::move(sube);
    o->numara = numara;
    o->ad = std::move(ad);
    return o;
}

class OgrenciSecimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stands in for leaving the screen. Closing is noted apart from the result, since the
        // controller can close with an empty std::any.
        c.kapatici = [this](std::any s) { sonuc = std::move(s); kapandi = true; };
    }
    void ac(std::any arguman)
    {
        c.baslat(std::move(arguman));
        c.hazirla();
    }
    std::vector<OgrenciPtr> donen() const
    {
        const auto* l = std::any_cast<std::vector<OgrenciPtr>>(&sonuc);
        return l ? *l : std::vector<OgrenciPtr>{};
    }
    QStringList gruplar() const
    {
        QStringList l;
        for (const auto& s : c.siniflar)
            l << s->ad;
        return l;
    }

    // Declared before the controller, so the settings environment exists when the controller is
    // built and is destroyed after it.
    TestAyarOrtami ayar;
    OgrenciSecimController c;
    std::any sonuc;
    bool kapandi = false;
};

} // namespace

TEST_F(OgrenciSecimTest, GroupsFollowCodeUnitOrderAndNumbers)
{
    // Two schools with the same class text share one group.
    const auto a = secimOgrencisi(9, QStringLiteral("A"), 12, QStringLiteral("Ayşe"));
    const auto b = secimOgrencisi(9, QStringLiteral("A"), 3, QStringLiteral("Bora"));
    const auto numarasiz = secimOgrencisi(9, QStringLiteral("A"), std::nullopt, QStringLiteral("Cem"));
    const auto on = secimOgrencisi(10, QStringLiteral("A"), 1, QStringLiteral("Deniz"));
    const auto subesiz = secimOgrencisi(std::nullopt, std::nullopt, 5, QStringLiteral("Ece"));
    const auto sadeceSube = secimOgrencisi(std::nullopt, QStringLiteral("B"), 7, QStringLiteral("Fatih"));
    ac(OgrenciSecimControllerArgument{{a, on, b, subesiz, numarasiz, sadeceSube}});
    // Names are the class number followed by the section and compare as text: the empty name
    // first, then "10A" before "9A" because '1' sorts below '9', and "B" after the digits.
    EXPECT_EQ(gruplar(), QStringList({QString(), QStringLiteral("10A"), QStringLiteral("9A"), QStringLiteral("B")}));
    // Index 2 is "9A". The student without a number leads, followed by 3 and 12, although 12 was
    // first in the argument.
    EXPECT_EQ(c.siniflar[2]->ogrenciler, (std::vector<OgrenciPtr>{numarasiz, b, a}));
    EXPECT_FALSE(kapandi);
}

TEST_F(OgrenciSecimTest, EdgeCases)
{
    struct Durum {
        const char* ad;
        std::any arguman;
        // May be empty, for rows where the controller closes by itself before there is anything to
        // tick.
        std::function<void(OgrenciSecimController&)> eylem;
        bool kapanir;
        // Separate from kapanir: confirming with no ticks returns an empty list, while a bad
        // argument closes with no list at all.
        bool sonucVar;
        std::vector<int> beklenen;     // numbers returned, in order
        std::optional<bool> sinifKutusu;   // the first group's own box afterwards
    };
    // Builds new students on each call, as ticks stay on the objects and would leak into other
    // rows. The input runs backwards, 30 in 9B and then 20 and 10 in 9A, so group 0 is 9A with 10
    // and 20.
    auto liste = [] {
        return std::vector<OgrenciPtr>{secimOgrencisi(9, QStringLiteral("B"), 30, QStringLiteral("Ali")),
                                       secimOgrencisi(9, QStringLiteral("A"), 20, QStringLiteral("Veli")),
                                       secimOgrencisi(9, QStringLiteral("A"), 10, QStringLiteral("Can"))};
    };
    auto numarali = [](OgrenciSecimController& k, int numara) -> OgrenciData& {
        for (const auto& s : k.siniflar)
            for (const auto& o : s->ogrenciler)
                if (o->numara == numara)
                    return *o;
        // Throwing makes a wrong number fail the test, where a reference to nothing could not be
        // returned.
        throw std::runtime_error("no such student");
    };
    const Durum durumlar[] = {
        {"confirm without ticks", OgrenciSecimControllerArgument{liste()}, [](OgrenciSecimController& k) { k.onTamam(); },
         true, true, {}, false},
        {"no argument", std::any(), {}, true, false, {}, std::nullopt},
        {"another argument", std::any(42), {}, true, false, {}, std::nullopt},
        {"single ticks leave the class box", OgrenciSecimControllerArgument{liste()},
         [&](OgrenciSecimController& k) {
             // These two are the whole of 9A, yet its box stays false: it is not worked out from
             // the students.
             k.ogrenciSec(numarali(k, 10), true);
             k.ogrenciSec(numarali(k, 20), true);
             k.onTamam();
         },
         true, true, {10, 20}, false},
        {"class box ticked then unticked", OgrenciSecimControllerArgument{liste()},
         [&](OgrenciSecimController& k) {
             k.ogrenciSec(numarali(k, 10), true);
             // Ticking the box selects 10 and 20; unticking clears both, including 10, which had
             // been ticked on its own before.
             k.sinifSec(*k.siniflar[0], true);
             k.sinifSec(*k.siniflar[0], false);
             k.onTamam();
         },
         true, true, {}, false},
        {"a change without a value is false", OgrenciSecimControllerArgument{liste()},
         [&](OgrenciSecimController& k) {
             k.sinifSec(*k.siniflar[0], true);
             // The box has ticked 10 and 20; the empty value unticks 20, leaving {10}, while the
             // box itself stays true.
             k.ogrenciSec(numarali(k, 20), std::nullopt);
             k.onTamam();
         },
         true, true, {10}, true},
        {"returned in group and number order", OgrenciSecimControllerArgument{liste()},
         [&](OgrenciSecimController& k) {
             // Ticked as 30, 20, 10 but returned as 10, 20, 30, so the order of ticking plays no
             // part.
             k.ogrenciSec(numarali(k, 30), true);
             k.ogrenciSec(numarali(k, 20), true);
             k.ogrenciSec(numarali(k, 10), true);
             k.onTamam();
         },
         true, true, {10, 20, 30}, false},
    };
    for (const auto& d : durumlar) {
        OgrenciSecimController k;
        std::any donus;
        bool kapandi = false;
        // Set before baslat and hazirla, because the rows with a bad argument are closed by the
        // time those two return.
        k.kapatici = [&](std::any s) { donus = std::move(s); kapandi = true; };
        k.baslat(d.arguman);
        k.hazirla();
        // Calling an empty std::function would throw std::bad_function_call.
        if (d.eylem)
            d.eylem(k);
        EXPECT_EQ(kapandi, d.kapanir) << d.ad;
        // The pointer form yields null for an empty or different content instead of throwing,
        // which is what sonucVar is compared with.
        const auto* l = std::any_cast<std::vector<OgrenciPtr>>(&donus);
        EXPECT_EQ(l != nullptr, d.sonucVar) << d.ad;
        std::vector<int> numaralar;
        if (l)
            for (const auto& o : *l)
                numaralar.push_back(o->numara.value_or(-1));
        EXPECT_EQ(numaralar, d.beklenen) << d.ad;
        if (d.sinifKutusu) {
            // Ends the whole test before an empty list is indexed.
            ASSERT_FALSE(k.siniflar.empty()) << d.ad;
            EXPECT_EQ(k.siniflar[0]->isTumuSecili, *d.sinifKutusu) << d.ad;
        }
    }
}

TEST_F(OgrenciSecimTest, TheTreeTicksThroughTheController)
{
    EkranTestOrtami ekran;
    ekran.bosEkranAc();
    // The route has to be known before the push below can create the screen by name.
    OgrenciSecimEkran::kaydet();
    const std::vector<OgrenciPtr> liste = {secimOgrencisi(9, QStringLiteral("A"), 2, QStringLiteral("Ayşe")),
                                           secimOgrencisi(9, QStringLiteral("A"), 1, QStringLiteral("Bora")),
                                           secimOgrencisi(10, QStringLiteral("B"), 4, QStringLiteral("Cem"))};
    auto* e = qobject_cast<OgrenciSecimEkran*>(
        ekran.nav.push(QLatin1String(OgrenciSecimEkran::rota), OgrenciSecimControllerArgument{liste}));
    ASSERT_TRUE(e);
    // The tree is read only once the controller reports hazir; until then its groups may not be
    // there.
    kosulGerceklesene([&] { return e->c()->asama() == ControllerBase::Asama::hazir; }, 10000);
    QTreeWidget* agac = e->siniflar()->agac();
    ASSERT_EQ(agac->topLevelItemCount(), 2);
    EXPECT_EQ(agac->topLevelItem(0)->text(0), QStringLiteral("10B   1 Öğrenci"));
    QTreeWidgetItem* dokuzA = agac->topLevelItem(1);
    EXPECT_FALSE(dokuzA->isExpanded());
    ASSERT_EQ(dokuzA->childCount(), 2);
    // Sorted by number within the group, so Bora with 1 comes before Ayşe with 2, the reverse of
    // the argument.
    EXPECT_EQ(dokuzA->child(0)->text(0), QStringLiteral("1 Bora"));

    // A state change on the item is enough: it reaches the controller, which ticks both students
    // of the class, and their rows then show it.
    dokuzA->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(liste[0]->isSecildi && liste[1]->isSecildi);
    EXPECT_EQ(dokuzA->child(1)->checkState(0), Qt::Checked);
    dokuzA->child(0)->setCheckState(0, Qt::Unchecked);
    // Child 0 is Bora, who is index 1 in the original list.
    EXPECT_FALSE(liste[1]->isSecildi);
    EXPECT_EQ(dokuzA->checkState(0), Qt::Checked);   // the class box does not follow
    e->c()->onTamam();
    // Only the empty screen opened at the start is left, so confirming has closed the selection
    // screen.
    EXPECT_EQ(ekran.nav.derinlik(), 1);
}

} // namespace eokul
