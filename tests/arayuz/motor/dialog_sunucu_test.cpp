#include "arayuz/motor/dialog_sunucu.h"

#include <gtest/gtest.h>

namespace {
QCoro::Task<QString> adSor()
{
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::metinGiris;
    istek.baslik = "Ad";
    const DialogCevap c = co_await DialogSunucu::aktif().goster(istek);
    co_return c.kabul ? c.metin : QStringLiteral("iptal");
}
}

TEST(SenaryoDialogSunucu, CevaplarSiraylaVerilirIsteklerKaydedilir)
{
    auto sunucu = std::make_shared<SenaryoDialogSunucu>();
    DialogSunucu::setAktif(sunucu);
    sunucu->kabulEt("Ayşe");
    sunucu->reddet();
    EXPECT_EQ(QCoro::waitFor(adSor()), "Ayşe");
    EXPECT_EQ(QCoro::waitFor(adSor()), "iptal");
    // With the script used up every dialog is dismissed.
    EXPECT_EQ(QCoro::waitFor(adSor()), "iptal");
    ASSERT_EQ(sunucu->istekler().size(), 3u);
    EXPECT_EQ(sunucu->istekler()[0].baslik, "Ad");
    EXPECT_EQ(sunucu->istekler()[0].tur, DialogIstek::Tur::metinGiris);
    DialogSunucu::setAktif(nullptr);
}

TEST(SenaryoDialogSunucu, CokluSecimCevabi)
{
    auto sunucu = std::make_shared<SenaryoDialogSunucu>();
    DialogSunucu::setAktif(sunucu);
    sunucu->kabulEt({}, {0, 2});
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::cokluSecim;
    istek.secenekler = {"a", "b", "c"};
    const DialogCevap c = QCoro::waitFor(DialogSunucu::aktif().goster(istek));
    EXPECT_TRUE(c.kabul);
    EXPECT_EQ(c.secimler, (QList<int>{0, 2}));
    DialogSunucu::setAktif(nullptr);
}
