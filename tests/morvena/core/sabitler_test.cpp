/*
 * Pins down the fixed option lists and the theme colours that the screens read. The list test
 * reduces a list to its numbers with degerler, so order and content are compared in one step, and
 * also asks that no entry comes preselected. The colour test switches the stored theme through the
 * settings service and reads the colours again after each switch.
 */
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "morvena/core/data_sabitleri.h"
#include "morvena/core/tema_sabitleri.h"

#include "destek/test_ayar_ortami.h"

#include <gtest/gtest.h>

namespace {

std::vector<int> degerler(const DataSabitleri::Liste& l)
{
    std::vector<int> v;
    for (const AdDeger& a : l)
        v.push_back(a.deger.toInt());
    return v;
}

}

TEST(DataSabitleri, ListsHoldTheirValuesInDisplayOrder)
{
    struct Durum {
        const char* ad;
        const DataSabitleri::Liste& liste;
        std::vector<int> beklenen;
    };
    const Durum durumlar[] = {
        {"wrong-answer rule", DataSabitleri::duzeltmeTypeListe(), {0, 1, 2, 3, 4}},
        {"orientation", DataSabitleri::yonTypeListe(), {1, 2}},
        {"notice kind", DataSabitleri::formUyariTypeListe(), {1, 2, 3}},
        {"field kind", DataSabitleri::formAlanTypeListe(), {5, 2, 4, 1, 3}},
        {"paper", DataSabitleri::kagitTypeListe(), {4, 3, 2, 1}},
        {"exam kind", DataSabitleri::sinavTypeListe(), {1, 2}},
        {"national exam", DataSabitleri::denemeTypeListe(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 11}},
        {"answering time", DataSabitleri::onlineSinavCevaplamaSureTypeListe(), {2, 3, 4}},
        {"exam state", DataSabitleri::sinavDurumTypeListe(), {0, 1, 2}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        EXPECT_EQ(degerler(d.liste), d.beklenen);
        for (const AdDeger& a : d.liste)
            EXPECT_FALSE(a.isSecildi);
    }
    // Index 9 holds value 10, not 9: in display order 10 stands before 9, as the table above
    // shows.
    EXPECT_EQ(DataSabitleri::denemeTypeListe()[9].ad, QStringLiteral("KPSS-ÖABT"));
}

TEST(DataSabitleri, GetValFindsTheEntryOrNothing)
{
    const auto a5 = DataSabitleri::getVal(3, DataSabitleri::kagitTypeListe());
    ASSERT_TRUE(a5);
    EXPECT_EQ(a5->ad, QStringLiteral("A5"));
    EXPECT_FALSE(DataSabitleri::getVal(5, DataSabitleri::kagitTypeListe()));
    // This list starts at 2, so 1 finds nothing.
    EXPECT_FALSE(DataSabitleri::getVal(1, DataSabitleri::onlineSinavCevaplamaSureTypeListe()));
}

TEST(TemaSabitleri, TextColoursFollowTheBrightnessAtEveryCall)
{
    TestAyarOrtami ayar;
    // Taken before a theme is set and compared again under theme 2: the light palette must not
    // follow the setting, unlike cNormal and cNotr.
    const uint32_t acikKutu = TemaSabitleri::acikTema().kutuArkaPlan;
    ASSERT_TRUE(GenelAyar::inst().ayarServis().setTema(1));
    EXPECT_EQ(TemaSabitleri::cNormal().rgba(), 0xDD000000u);
    EXPECT_EQ(TemaSabitleri::cNotr().rgba(), 0xFF9E9E9Eu);
    ASSERT_TRUE(GenelAyar::inst().ayarServis().setTema(2));
    EXPECT_EQ(TemaSabitleri::cNormal().rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(TemaSabitleri::cNotr().rgba(), 0x8AFFFFFFu);
    EXPECT_EQ(TemaSabitleri::acikTema().kutuArkaPlan, acikKutu);
}
