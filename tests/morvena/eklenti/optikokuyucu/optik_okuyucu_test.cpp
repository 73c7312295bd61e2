/*
 * Covers the sheet reader's starting result and a reader that gives no answer. The text of the
 * empty result comes from the language table, so the test loads that one entry before it asks for
 * the result.
 */
#include "morvena/eklenti/optikokuyucu/isolate_okuyucu.h"

#include "morvena/core/dil.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

TEST(OptikOkumaSonuc, TheEmptyResultWaitsForASheet)
{
    Dil::inst().setDilFromJson(nlohmann::ordered_json{{"kamerayiOptikFormaTutun", "Kamerayı forma tutun"}});
    const OptikOkumaSonuc s = OptikOkumaSonuc::bos();
    EXPECT_EQ(s.durum, OkunmaDurumType::bekleniyor);
    EXPECT_EQ(s.mesaj, QStringLiteral("Kamerayı forma tutun"));
    EXPECT_EQ(s.kagit, nullptr);
    EXPECT_EQ(s.disDortgen, DataDortgen{});
    EXPECT_TRUE(s.koseSembolleri.empty());
    EXPECT_TRUE(s.ortaSembolleri.empty());
    for (bool b : s.bayraklar)
        EXPECT_FALSE(b);
}

TEST(IsolateOkuyucu, TheReaderAnswersNothing)
{
    IsolateOkuyucu okuyucu;
    auto hazirla = okuyucu.hazirla();
    QCoro::waitFor(hazirla);
    auto ayar = okuyucu.ayarlariGuncelle(OkuyucuAyarlari{});
    QCoro::waitFor(ayar);

    // With no image the camera read gives an empty optional, while the file read gives an empty
    // list, even for a path that was passed in.
    auto kamera = okuyucu.okuCameraImage();
    EXPECT_FALSE(QCoro::waitFor(kamera).has_value());
    auto resimler = okuyucu.okuResimlerden({QStringLiteral("/yok/kagit.jpg")});
    EXPECT_TRUE(QCoro::waitFor(resimler).empty());
}
