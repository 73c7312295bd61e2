/*
 * Opens a tutorial file from a chat message and checks that its detail screen comes up without a
 * choice sheet.
 */
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/view/yardim/mesaj/mesaj_controller.h"
#include "arayuz/view/yardim/mesaj/mesaj_ekran.h"
#include "arayuz/view/yardim/yardim.h"

#include "ogretici_test_ortami.h"

class MesajOgreticiTest : public OgreticiTestOrtami {};

TEST_F(MesajOgreticiTest, ATutorialFileInTheChatOpensItsTutorial)
{
    katalog();
    ASSERT_TRUE(yukle());
    auto m = GenelHiveServis::_mesaj().add(
        Mesaj(900, QStringLiteral("Zebra.ogrt"), std::nullopt, QStringLiteral("Zebra.ogrt"), 1, 0, 1));
    // The bytes are stored under the message's own id, 900.
    GenelHiveServis::_mesajDosya().put(int64_t(900), MesajDosya(R"({"a":10,"b":0})"));
    MesajController c;
    auto t = MesajWidget::itemDialog(&c, m);
    // The task stays pending while the detail screen is checked, and is waited for after the pop.
    ASSERT_TRUE(kosulBekle([this] { return nav.derinlik() == 2; }));
    EXPECT_EQ(nav.mevcut()->objectName(), YardimRota::ogreticiDetay);
    EXPECT_TRUE(dialoglar->istekler().empty());  // no sheet
    nav.pop();
    QCoro::waitFor(t);
}
