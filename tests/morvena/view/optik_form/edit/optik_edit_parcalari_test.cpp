/*
 * Checks the row building blocks of the form editors on plain Qt widgets that are never shown.
 * SatirMesajlari keeps one row per enum value and is given messages for the rows, but a text
 * appears only once its row has been touched or all rows have been told to show theirs. The tests
 * change that state, write the messages again and read the label back. A separate test covers the
 * free function kutu(), which lays out a control with its label, message line and optional
 * trailing button.
 */
#include "morvena/view/optik_form/alan/optik_edit_parcalari.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

enum class OptikEditTestSatir { ad, sayi, resim };

// Three rows of an editor: a named box, a box without a label line, a picture row without messages.
class SatirMesajlariTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rows are made in two ways: kutu() builds a row around a control, while yerlestir()
        // registers an existing widget as the row itself.
        adKutusu = new QLineEdit(form.get());
        sayiKutusu = new QLineEdit(form.get());
        satirlar.kutu(OptikEditTestSatir::ad, form.get(), QStringLiteral("Ad"), adKutusu);
        satirlar.kutu(OptikEditTestSatir::sayi, form.get(), QString(), sayiKutusu);
        resim = new QWidget(form.get());
        satirlar.yerlestir(OptikEditTestSatir::resim, resim);
    }
    void yaz()
    {
        satirlar.yaz({{OptikEditTestSatir::ad, QStringLiteral("ad hatası")},
                      {OptikEditTestSatir::sayi, QStringLiteral("sayı hatası")}});
    }
    QString mesaj(OptikEditTestSatir s) const
    {
        // The message line is the last label of the row.
        const auto etiketler = satirlar.satir(s)->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        // The marker tells a row that has no label at all from a row whose message is empty.
        return etiketler.isEmpty() ? QStringLiteral("<none>") : etiketler.last()->text();
    }

    // Parent of the widgets created in SetUp, so the raw pointers below own nothing. Being
    // declared before satirlar, it is destroyed after it.
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    optik_edit_parcalari::SatirMesajlari<OptikEditTestSatir> satirlar;
    QLineEdit* adKutusu = nullptr;
    QLineEdit* sayiKutusu = nullptr;
    QWidget* resim = nullptr;
};

TEST_F(SatirMesajlariTest, AMessageShowsOnlyForATouchedRowUntilASaveShowsThemAll)
{
    // Both errors are handed over here, yet the labels stay empty because no row has been touched.
    // Each later change of state is followed by another yaz() before the labels are read.
    yaz();
    EXPECT_EQ(mesaj(OptikEditTestSatir::ad), QString());
    EXPECT_EQ(mesaj(OptikEditTestSatir::sayi), QString());

    satirlar.dokun(OptikEditTestSatir::sayi);
    yaz();
    EXPECT_EQ(mesaj(OptikEditTestSatir::ad), QString());
    EXPECT_EQ(mesaj(OptikEditTestSatir::sayi), QStringLiteral("sayı hatası"));

    satirlar.hepsiniGoster(true);
    yaz();
    EXPECT_EQ(mesaj(OptikEditTestSatir::ad), QStringLiteral("ad hatası"));
    EXPECT_EQ(mesaj(OptikEditTestSatir::sayi), QStringLiteral("sayı hatası"));

    // A reset forgets the touches as well as the save.
    satirlar.sifirla();
    yaz();
    EXPECT_EQ(mesaj(OptikEditTestSatir::ad), QString());
    EXPECT_EQ(mesaj(OptikEditTestSatir::sayi), QString());

    // A fine input clears its message even when shown.
    satirlar.dokun(OptikEditTestSatir::ad);
    // Only this row is given, with an empty text, which stands for an input without an error.
    satirlar.yaz({{OptikEditTestSatir::ad, QString()}});
    EXPECT_EQ(mesaj(OptikEditTestSatir::ad), QString());
}

TEST_F(SatirMesajlariTest, RowsHoldTheirControlWithItsLabelAndName)
{
    QWidget* ad = satirlar.satir(OptikEditTestSatir::ad);
    EXPECT_EQ(adKutusu->parentWidget(), ad);
    EXPECT_EQ(adKutusu->accessibleName(), QStringLiteral("Ad"));
    EXPECT_EQ(adKutusu->toolTip(), QStringLiteral("Ad"));
    const auto etiketler = ad->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    // The two labels are the caption and the message line. The ASSERT also protects first(), which
    // needs a list that is not empty.
    ASSERT_EQ(etiketler.size(), 2);
    EXPECT_EQ(etiketler.first()->text(), QStringLiteral("Ad"));
    EXPECT_EQ(etiketler.first()->buddy(), adKutusu);

    // Without a label only the message line is there.
    EXPECT_EQ(satirlar.satir(OptikEditTestSatir::sayi)->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(satirlar.satir(OptikEditTestSatir::resim), resim);
}

TEST(OptikEditParcalariTest, ATrailingButtonSitsBesideTheControlAndAToolTipStays)
{
    QWidget form;
    auto* kutu = new QLineEdit(&form);
    kutu->setToolTip(QStringLiteral("kendi ipucu"));
    auto* ekle = new QToolButton(&form);
    const optik_edit_parcalari::Kutu k = optik_edit_parcalari::kutu(&form, QStringLiteral("Desen"), kutu, ekle);
    // A tooltip set beforehand wins over the caption. Without one, the caption becomes the
    // tooltip, as the test above expects. The accessible name is the caption in both cases.
    EXPECT_EQ(kutu->toolTip(), QStringLiteral("kendi ipucu"));
    EXPECT_EQ(kutu->accessibleName(), QStringLiteral("Desen"));
    EXPECT_EQ(ekle->parentWidget(), k.kutu);
    // A widget that is never shown gets no layout pass of its own. It needs a size and an explicit
    // activate() before the positions of its children mean anything.
    k.kutu->resize(400, 100);
    k.kutu->layout()->activate();
    EXPECT_EQ(ekle->geometry().top(), kutu->geometry().top());
    EXPECT_GT(ekle->geometry().left(), kutu->geometry().left());
    EXPECT_GT(k.mesaj->geometry().top(), kutu->geometry().top());
}

}
