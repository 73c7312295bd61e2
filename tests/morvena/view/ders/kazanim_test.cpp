/*
 * Tests the learning outcomes and the groups they may belong to, through the list and editor
 * controllers of both. An outcome refers to its group by id only, so a group can disappear while
 * its outcomes stay. Several tests open an editor from a list, save more than once, close it and
 * then await the task that opened it. Only after that does the list show the new rows.
 */
#include "morvena/view/kazanim/kazanim_liste_controller.h"
#include "morvena/view/kazanim_grup/kazanim_grup_liste_controller.h"

#include "ad_liste_test_ortami.h"

#include <QListView>

namespace {

class KazanimTest : public AdListeTestOrtami {};

// --- outcome groups ---

TEST_F(KazanimTest, GroupListStartsEmptyAndTakesTwoAddsOnTop)
{
    grupEkle(QStringLiteral("Eski"));
    // Leaves the group table empty after it has been used, so the list is tested on no rows at
    // all.
    vt().kazanimGrup().silToplu(vt().kazanimGrup().listele());
    auto c = liste<KazanimGrupListeController>();
    EXPECT_EQ(c->kayitSayisi(), 0);
    grupEkle(QStringLiteral("Var"));
    // The row was written past the controller, so the list learns of it only through a reload.
    auto y = c->yuklendi();
    QCoro::waitFor(y);
    bekle(durum.get());

    auto t = c->onEkleEkrani();
    auto* e = ekran->nav.mevcut();
    hazirBekle(e);
    auto* ec = static_cast<KazanimGrupEditController*>(e->controller());
    // The editor stays open after a save, so the same controller can store several groups in a
    // row.
    for (const QString& ad : {QStringLiteral("Sayılar"), QStringLiteral("var")}) {
        ec->onAdDegisti(ad);
        auto k = ec->kaydet();
        QCoro::waitFor(k);
    }
    ec->onKapat();
    QCoro::waitFor(t);
    bekle(durum.get());
    // A name that differs only in case is another group.
    EXPECT_EQ(adlar(*c), (QStringList{QStringLiteral("Sayılar"), QStringLiteral("var"), QStringLiteral("Var")}));
}

TEST_F(KazanimTest, DeletingAGroupInUseKeepsItsOutcomes)
{
    const KazanimGrupEntity g = grupEkle(QStringLiteral("Geometri"));
    kazanimEkle(QStringLiteral("Açılar"), g.a);
    auto c = liste<KazanimGrupListeController>();
    dialog().kabulEt();
    auto t = c->onSil(bul(*c, QStringLiteral("Geometri")));
    QCoro::waitFor(t);
    bekle(durum.get());
    EXPECT_EQ(vt().kazanimGrup().kayitSayisi(), 0);
    const auto k = vt().kazanim().listele();
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].c, QStringLiteral("Açılar"));
    // The outcome keeps the id of the deleted group, so the screens have to cope with an id that
    // matches nothing.
    EXPECT_EQ(k[0].d, g.a);

    // The outcome list then shows no group, and the editor offers no choice.
    auto kl = liste<KazanimListeController>();
    // An unknown group id is shown just like having no group, and in the editor it matches no
    // entry, which gives index -1.
    EXPECT_EQ(kl->altBaslik(*kl->liste()[0]), dil().grupYok());
    auto e = editor<KazanimEditController>(KazanimEditControllerArgument{{}, kl->liste()[0]});
    EXPECT_EQ(e->seciliGrupIndeks(), -1);
}

// --- outcomes ---

TEST_F(KazanimTest, SortsByCodeUnitsAndTitlesWithTheCount)
{
    for (const QString& m : {QStringLiteral("Çarpma"), QStringLiteral("ana"), QStringLiteral("Zaman"),
                             QStringLiteral("Bölme"), QStringLiteral("toplama")})
        kazanimEkle(m);
    auto c = liste<KazanimListeController>();
    const QStringList l = adlar(*c);
    // Code units decide the order: Z is U+005A, a is U+0061 and Ç is U+00C7, so capitals come
    // before small letters and Ç after both.
    EXPECT_LT(l.indexOf(QStringLiteral("Zaman")), l.indexOf(QStringLiteral("ana")));
    EXPECT_LT(l.indexOf(QStringLiteral("ana")), l.indexOf(QStringLiteral("Çarpma")));
    EXPECT_EQ(c->ekranBasligi(), Dil::inst().kazanimlar() + QStringLiteral(" (5)"));

    // A sort change drops the search.
    auto a = c->onTextDegisti(QStringLiteral("zam"));
    QCoro::waitFor(a);
    bekle(durum.get());
    EXPECT_EQ(c->kayitSayisi(), 1);
    AdListeAyar(22).setSiralamaYonType(1);
    auto s = c->sirala();
    QCoro::waitFor(s);
    bekle(durum.get());
    // The search had left one row, and all five are back after sorting. With the direction
    // reversed Çarpma, last by code units, comes first.
    EXPECT_EQ(c->kayitSayisi(), 5);
    EXPECT_EQ(adlar(*c).front(), QStringLiteral("Çarpma"));
}

TEST_F(KazanimTest, ThreeAddsReturnInOrderAndGoOnTopUnsorted)
{
    kazanimEkle(QStringLiteral("Eski"));
    const KazanimGrupEntity g = grupEkle(QStringLiteral("Sayılar"));
    auto c = liste<KazanimListeController>();
    auto t = c->onEkleEkrani();
    auto* e = ekran->nav.mevcut();
    hazirBekle(e);
    auto* ec = static_cast<KazanimEditController*>(e->controller());
    ASSERT_EQ(ec->gruplar.size(), 2u);
    EXPECT_EQ(ec->gruplar[0].c, dil().grupYok());
    // Index 0 is the "no group" entry, so 1 selects the only stored group. It is chosen once and
    // must hold for all three saves, which the check on the third outcome confirms.
    ec->onGrupSecildi(1);
    for (const QString& m : {QStringLiteral("Zeta"), QStringLiteral("Alfa"), QStringLiteral("Mu")}) {
        ec->onAdDegisti(m);
        auto k = ec->kaydet();
        QCoro::waitFor(k);
    }
    // The result is read while the editor is still open. any_cast throws if the editor hands back
    // another type.
    const auto sonuc = std::any_cast<KazanimEditSonuc>(ec->sonuc());
    ASSERT_EQ(sonuc.kazanimlar.size(), 3u);
    EXPECT_EQ(sonuc.kazanimlar[0].c, QStringLiteral("Zeta"));
    // The next outcome goes into the chosen group.
    EXPECT_EQ(sonuc.kazanimlar[2].d, g.a);
    ec->onKapat();
    QCoro::waitFor(t);
    bekle(durum.get());
    // New outcomes keep the order in which they were saved, Zeta before Alfa, and stand above the
    // old row without being sorted.
    EXPECT_EQ(adlar(*c),
              (QStringList{QStringLiteral("Zeta"), QStringLiteral("Alfa"), QStringLiteral("Mu"), QStringLiteral("Eski")}));
    EXPECT_EQ(c->altBaslik(*c->liste()[0]), QStringLiteral("Sayılar"));
}

TEST_F(KazanimTest, TextLengthAndUniqueness)
{
    const KazanimEntity var = kazanimEkle(QStringLiteral("Toplama yapar"));
    struct Durum {
        const char* ad;
        QString metin;
        bool kabul;
    } const durumlar[] = {
        {"255", QString(255, QLatin1Char('x')), true},
        {"256", QString(256, QLatin1Char('y')), false},
        {"same text", QStringLiteral("Toplama yapar"), false},
        {"same text with a blank", QStringLiteral("Toplama yapar "), false},
    };
    // 255 characters is the limit. A trailing blank does not make the text a different one, so
    // "Toplama yapar " is refused as a duplicate.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto e = editor<KazanimEditController>();
        e->onAdDegisti(d.metin);
        auto t = e->kaydet();
        QCoro::waitFor(t);
        EXPECT_EQ(e->eklenenler.size(), d.kabul ? 1u : 0u);
    }
    // When a stored outcome is edited, its own unchanged text does not count as a duplicate.
    auto e = editor<KazanimEditController>(KazanimEditControllerArgument{{}, std::make_shared<KazanimEntity>(var)});
    auto t = e->kaydet();
    QCoro::waitFor(t);
    EXPECT_TRUE(e->guncellendi);
}

TEST_F(KazanimTest, AGroupAddedFromTheEditorIsOfferedAtOnce)
{
    auto e = editor<KazanimEditController>();
    ekran->nav.push(QStringLiteral("bos"));
    // This task ends only when the group editor closes, so that editor is filled, saved and closed
    // before the task is awaited.
    auto t = e->onKazanimGrupEkle();
    auto* ge = ekran->nav.mevcut();
    hazirBekle(ge);
    auto* gc = static_cast<KazanimGrupEditController*>(ge->controller());
    gc->onAdDegisti(QStringLiteral("Olasılık"));
    auto k = gc->kaydet();
    QCoro::waitFor(k);
    gc->onKapat();
    QCoro::waitFor(t);
    // The "no group" entry and the new group make two choices without reopening the editor. The
    // result carries the group as well, so the caller can learn of it even though no outcome was
    // saved.
    ASSERT_EQ(e->gruplar.size(), 2u);
    EXPECT_EQ(e->gruplar[1].c, QStringLiteral("Olasılık"));
    EXPECT_EQ(std::any_cast<KazanimEditSonuc>(e->sonuc()).gruplar.size(), 1u);
}

}
