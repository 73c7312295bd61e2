#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/view/optik_form/alan/form_gorsel_duzenleme_widget.h"
#include "morvena/view/optik_form/edit/hizli_edit_ekran.h"
#include "morvena/view/optik_form/edit/optik_form_edit_rotalari.h"

#include "optik_form_edit_ortami.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The quick editor by its route and the placement editor fed with a stored form, in real
// top-level windows. Saves screenshots when MORVENA_EKRAN_KLASORU names a folder.
class OptikFormPencereTest : public OptikFormEditOrtami {
protected:
    void SetUp() override
    {
        OptikFormEditOrtami::SetUp();
        ServisYerel::setAktif(std::make_shared<BellekServisYerel>());
        OptikFormEditRotalari::kaydet();
        ekran->nav.setKap(kok.kap());
        kok.resize(1000, 700);
        kok.show();
        kok.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kok));
        ekran->bosEkranAc();
    }
    void TearDown() override
    {
        ekran->nav.temizle();
        ekran->nav.setKap(&ekran->kap);
        ServisYerel::setAktif({});
        OptikFormEditOrtami::TearDown();
    }
    static void resim(QWidget* w, const QString& ad)
    {
        QTest::qWait(80);
        const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
        if (!klasor.isEmpty())
            EXPECT_TRUE(w->grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png")));
    }
    static void sec(QComboBox* s, const QString& metin)
    {
        const int i = s->findText(metin);
        ASSERT_GE(i, 0) << metin.toStdString();
        s->setFocus();
        s->setCurrentIndex(i);
        emit s->activated(i);
    }
    UygulamaKoku kok;
};

TEST_F(OptikFormPencereTest, QuickEditorOpensByRouteAndAddsAFormFromTheKeyboard)
{
    auto* e = qobject_cast<HizliEditEkran*>(ekran->nav.push(HizliEditController::rota));
    ASSERT_TRUE(e);
    hazirBekle(e);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->window(), kok.window());
    EXPECT_EQ(QApplication::focusWidget(), e->adAlani());
    EXPECT_TRUE(e->kitapcikAnahtari()->isChecked());
    EXPECT_GT(e->cevapSecici()->count(), 0);
    resim(&kok, QStringLiteral("hizli_edit_bos"));

    // Save with nothing filled: every input shows its message.
    e->findChild<QToolButton*>(QStringLiteral("kaydet"))->click();
    QTest::qWait(20);
    EXPECT_EQ(uyarilar().value(0), dil().gerekliAlanlariDoldurunuz());
    EXPECT_FALSE(e->findChildren<QLabel*>().isEmpty());

    QTest::keyClicks(e->adAlani(), QStringLiteral("Sinav Formu"));
    QTest::keyClick(e->kitapcikAnahtari(), Qt::Key_Space);
    EXPECT_FALSE(e->c()->isKitapcik());
    EXPECT_FALSE(e->kitapcikSecici()->isVisible());
    QTest::keyClicks(e->numaraAlani(), QStringLiteral("6x"));
    EXPECT_EQ(e->numaraAlani()->text(), QStringLiteral("6"));
    sec(e->numaraSecici(), QStringLiteral("0123456789"));
    QTest::keyClicks(e->soruAlani(), QStringLiteral("20"));
    sec(e->cevapSecici(), QStringLiteral("ABCDE"));
    resim(&kok, QStringLiteral("hizli_edit_dolu"));
    ekran->bildirimler.clear();
    QTest::keyClick(e->soruAlani(), Qt::Key_Return);
    for (int i = 0; i < 100 && vt().optikForm().listele(false).empty(); ++i)
        QTest::qWait(10);
    const auto l = vt().optikForm().listele(true);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].c, QStringLiteral("Sinav Formu"));
    EXPECT_EQ(l[0].d, 2);
    EXPECT_EQ(e->adAlani()->text(), QString());
    EXPECT_EQ(e->cevapSecici()->currentIndex(), -1);

    // Escape closes with the added forms.
    QTest::keyClick(e->adAlani(), Qt::Key_Escape);
    QTest::qWait(30);
    EXPECT_NE(ekran->nav.mevcut(), e);
}

TEST_F(OptikFormPencereTest, PlacementEditorShowsAStoredForm)
{
    auto c = std::make_unique<HizliEditController>();
    c->baslat();
    c->ad.set(QStringLiteral("Görsel Form"));
    c->isKitapcik.set(true);
    c->kitapcikDesen.set(QStringLiteral("AB"));
    c->numaraUzunluk.set(QStringLiteral("6"));
    c->numaraDesen.set(QStringLiteral("0123456789"));
    c->soruSayisi.set(QStringLiteral("60"));
    c->cevapDesen.set(QStringLiteral("ABCDE"));
    auto t = c->onEkle();
    QCoro::waitFor(t);
    auto form = std::make_shared<OptikFormEntity>(vt().optikForm().listele(true).at(0));

    QWidget pencere;
    auto* sutun = new QVBoxLayout(&pencere);
    FormGorselAkis akis;
    OptikFormAlanEntity* tiklanan = nullptr;
    auto* g = new FormGorselDuzenlemeWidget(&akis, [&](OptikFormAlanEntity& a) { tiklanan = &a; }, {}, &pencere);
    sutun->addWidget(g);
    pencere.resize(900, 600);
    pencere.show();
    pencere.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&pencere));
    akis.gonder(form);
    for (int i = 0; i < 200 && g->alanlar().size() < form->alanlar.size(); ++i)
        QTest::qWait(5);
    ASSERT_EQ(g->alanlar().size(), 3u);
    resim(&pencere, QStringLiteral("gorsel_duzenleme"));
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Tab);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(tiklanan, g->alanlar()[0].alan);
    const int64_t once = g->alanlar()[0].alan->p;
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->alanlar()[0].alan->p, once + 1);
}

}
