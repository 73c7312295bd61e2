/*
 * Checks that three report menus built on one shared base class draw their rows in their own way:
 * count, style sheet, icon size, bottom margin and whether the rows are enabled. One parameterised
 * test runs over a table of expectations and only constructs the screens, so it sees them before a
 * load has ended.
 */
#include "arayuz/widget/menu_satir_dugmesi.h"
#include "morvena/view/rapor/ogrenci/ogrenci_rapor_ekran.h"
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"
#include "morvena/view/rapor/sinavlar/sinavlar_rapor_ekran.h"

#include "destek/test_ayar_ortami.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace rapor_menu_ekran_test {

// What each report menu draws differently on the one shared page.
struct RaporMenuDurum {
    // Becomes the suffix of the test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* ad;
    std::function<RaporMenuEkranBase*(QWidget*)> olustur;
    int satirSayisi;
    int bolumAltBosluk;
    bool ikonBoyuVar;
    QString satirStili;
    // Before the load ends.
    bool satirlarEtkin;
};

class RaporMenuEkranTest : public ::testing::TestWithParam<RaporMenuDurum> {
protected:
    TestAyarOrtami ayarlar;
};

TEST_P(RaporMenuEkranTest, SatirlarMenununStiliyle)
{
    const RaporMenuDurum& d = GetParam();
    // Parent of the screen, which is therefore deleted with it when the test ends.
    QWidget kap;
    RaporMenuEkranBase* ekran = d.olustur(&kap);
    const QList<QPushButton*> satirlar = ekran->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^giris_")));
    ASSERT_EQ(satirlar.size(), d.satirSayisi);
    // The default icon size depends on the widget style, so it is measured on a plain button
    // rather than written as a number.
    const QSize varsayilan = QPushButton().iconSize();
    for (QPushButton* s : satirlar) {
        SCOPED_TRACE(s->objectName().toStdString());
        EXPECT_EQ(s->styleSheet(), d.satirStili);
        auto* m = qobject_cast<MenuSatirDugmesi*>(s);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->ikonEtiketi()->size(), d.ikonBoyuVar ? QSize(24, 24) : varsayilan);
        EXPECT_EQ(s->isEnabled(), d.satirlarEtkin);
        // Both pointers are followed next, so the test has to stop here if either is null.
        ASSERT_TRUE(s->parentWidget() && s->parentWidget()->layout());
        EXPECT_EQ(s->parentWidget()->layout()->contentsMargins(), QMargins(0, 0, 0, d.bolumAltBosluk));
    }
    EXPECT_NE(ekran->loader(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Menuler, RaporMenuEkranTest,
    ::testing::Values(
        RaporMenuDurum{"sinav", [](QWidget* e) { return new SinavRaporEkran(e); }, 22, 0, false,
                       QString(), true},
        RaporMenuDurum{"sinavlar", [](QWidget* e) { return new sinavlar::SinavlarRaporEkran(e); }, 7, 9, true,
                       QStringLiteral("font-size: 18pt;"), false},
        RaporMenuDurum{"ogrenci", [](QWidget* e) { return new ogrenci::OgrenciRaporEkran(e); }, 3, 9, true,
                       QStringLiteral("font-size: 18pt;"), false}),
    [](const ::testing::TestParamInfo<RaporMenuDurum>& i) { return std::string(i.param.ad); });

}
