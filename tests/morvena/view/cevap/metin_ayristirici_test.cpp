/*
 * Checks how free text becomes answers for a key, first in the parser alone, then in the flow
 * around it, then in the image reply that feeds it. ayristir turns a text and a question range
 * into answers plus the numbers that came twice. metinCevaplari runs on the same kind of text and
 * adds the user's part: a dialog when numbers repeat, a notice when there is nothing to use. The
 * last test covers cevapOku, which reads a recogniser's JSON, and gozlemMetni, which joins its
 * observations into one such text.
 */
#include "apple_vision_bridge/apple_vision_bridge.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/metin_ayristirici.h"

#include "destek/ekran_test_ortami.h"
#include "destek/test_ayar_ortami.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <optional>

// Failure messages show an answer as "12C".
inline void PrintTo(const MetinCevapData& c, std::ostream* o) { *o << c.soruNo << char('A' + c.secenekIndis); }

namespace {
using MetinCevaplar = std::vector<MetinCevapData>;
}  // namespace

TEST(MetinAyristiriciTest, ParsesTheKeyText)
{
    struct Durum {
        const char* metin;
        // The accepted numbers run from ilk to ilk + adet - 1: with 20 and 21 that is 21 to 40, so
        // 20A and 41D are dropped while 21B and 40C stay.
        int64_t adet, ilk;
        MetinCevaplar beklenen;
        // Numbers that came more than once, each listed a single time however often it repeats;
        // the first answer is the one kept.
        std::vector<int64_t> tekrar;
    };
    // Digits gather until an option letter closes them, so "1 2 A" is 12A, and the F in "12F A"
    // neither closes nor clears the number. A letter with no digits before it is ignored. The
    // 25-digit number must not wrap into a valid one, nor spoil the 3B after it. In the last row
    // the literal is split because a hex escape would otherwise take the following A as one more
    // digit.
    const std::vector<Durum> durumlar = {
        {"1A 2b 3 C 4-D", 10, 1, {{1, 0}, {2, 1}, {3, 2}, {4, 3}}, {}},
        {"1 2 A", 20, 1, {{12, 0}}, {}},
        {"12F A", 20, 1, {{12, 0}}, {}},
        {"A1B", 20, 1, {{1, 1}}, {}},
        {"1A 1C", 20, 1, {{1, 0}}, {1}},
        {"1A 1C 1D 2B 2E", 20, 1, {{1, 0}, {2, 1}}, {1, 2}},
        {"20A 21B 40C 41D", 20, 21, {{21, 1}, {40, 2}}, {}},
        {"1A 2B", 1, 1, {{1, 0}}, {}},
        {"", 20, 1, {}, {}},
        {"1234567890123456789012345A 3B", 20, 1, {{3, 1}}, {}},
        {"5e 6\xC3\xA7 7a", 20, 1, {{5, 4}}, {}},  // "67" is out of range
        {"1\xD9\xA2" "A", 20, 1, {{1, 0}}, {}},  // a digit of another script is skipped
    };
    for (const Durum& d : durumlar) {
        // Names the row's text in a failure, as every row shares the same two checks.
        SCOPED_TRACE(d.metin);
        const MetinAyristirici::Ayristirma a = MetinAyristirici::ayristir(QString::fromUtf8(d.metin), d.adet, d.ilk);
        EXPECT_EQ(a.cevaplar, d.beklenen);
        EXPECT_EQ(a.tekrarlananlar, d.tekrar);
    }
}

class MetinAyristiriciDialogTest : public ::testing::Test {
protected:
    // Declared before ekran, so it is constructed first and destroyed last.
    TestAyarOrtami ayarlar;
    EkranTestOrtami ekran;
};

TEST_F(MetinAyristiriciDialogTest, RepeatsAskAndAnEmptyTextWarns)
{
    // Parses to 1A and 2B with question 1 repeated, which is why keeping the answers gives 2 and
    // not 3.
    const QString metin = QStringLiteral("1A 1C 2B");
    // Cancel drops every answer; continue and a dismissal keep them.
    struct Durum {
        // Sets the reply before the question is asked; waitFor below would otherwise have nobody
        // to press a button.
        std::function<void(SenaryoDialogSunucu&)> cevap;
        size_t adet;
    };
    for (const Durum& d : {Durum{[](SenaryoDialogSunucu& s) { s.olumsuzBas(); }, 0},
                           Durum{[](SenaryoDialogSunucu& s) { s.kabulEt(); }, 2},
                           Durum{[](SenaryoDialogSunucu& s) { s.reddet(); }, 2}}) {
        // A fresh dialog for each case keeps the count of requests at one.
        ekran.yeniDialog();
        d.cevap(*ekran.dialog);
        const MetinCevaplar l = QCoro::waitFor(MetinAyristirici::metinCevaplari(metin, 20, 1));
        EXPECT_EQ(l.size(), d.adet);
        ASSERT_EQ(ekran.dialog->istekler().size(), 1u);
        const DialogIstek& i = ekran.dialog->istekler()[0];
        EXPECT_EQ(i.baslik, DilGenel::inst().uyari());
        // Only the repeated number is named; question 2 came once and stays out of the message.
        EXPECT_TRUE(i.mesaj.startsWith(Dil::inst().soru() + QStringLiteral(": 1\n\n")));
        EXPECT_TRUE(i.mesaj.endsWith(QStringLiteral(". ") + DilGenel::inst().devamEtmekIstediginizdenEminMisiniz()));
        EXPECT_EQ(i.iptalMetni, DilGenel::inst().iptal());
        EXPECT_EQ(i.onayMetni, DilGenel::inst().devamEt());
    }
    // With no text there is nothing to confirm, so a notice appears and the dialog is never asked.
    ekran.yeniDialog();
    ekran.bildirimler.clear();
    EXPECT_TRUE(QCoro::waitFor(MetinAyristirici::metinCevaplari(QString(), 20, 1)).empty());
    EXPECT_TRUE(ekran.dialog->istekler().empty());
    EXPECT_EQ(ekran.metinler(), QStringList{DilGenel::inst().itemBulunmuyor(Dil::inst().cevap())});
    // No recogniser on this desktop: an image reads as an empty text.
    ekran.bildirimler.clear();
    EXPECT_TRUE(QCoro::waitFor(MetinAyristirici::_getMetinCevapData(QStringLiteral("/yok.png"), 20, 1)).empty());
    EXPECT_EQ(ekran.metinler(), QStringList{DilGenel::inst().itemBulunmuyor(Dil::inst().cevap())});
}

TEST(AppleVisionBridgeTest, CannedReplies)
{
    using J = nlohmann::ordered_json;
    // The second rectangle goes beyond 1, and its observation is still read like the first.
    const J iyi = J::parse(R"([{"rect":[0.1,0.2,0.3,0.4],"textOptions":["1A 2B","1A 28"]},
                              {"rect":[1,2,3,4],"textOptions":["3C"]}])");
    const RecognizeResult r = AppleVisionBridge::cevapOku(iyi);
    ASSERT_EQ(r.observations.size(), 2u);
    EXPECT_EQ(r.observations[0].textOptions, QStringList({"1A 2B", "1A 28"}));
    // Takes the first text of each observation and joins them with a space; the other candidate,
    // "1A 28", plays no part.
    EXPECT_EQ(MetinAyristirici::gozlemMetni(r), QStringLiteral("1A 2B 3C"));
    EXPECT_TRUE(AppleVisionBridge::cevapOku(J::parse(R"({"textOptions":["1A"]})")).observations.empty())
        << "a reply that is not a list";
    // A null reply counts as no observations, like the object above; only a list with bad entries
    // throws.
    EXPECT_TRUE(AppleVisionBridge::cevapOku(J()).observations.empty());
    // In order: an entry without textOptions, a rectangle holding text, an entry that is no
    // object, and a text option that is a number.
    for (const char* bozuk : {R"([{"rect":[1,2]}])", R"([{"rect":["x"],"textOptions":["1A"]}])", R"([3])",
                              R"([{"textOptions":[1]}])"}) {
        SCOPED_TRACE(bozuk);
        EXPECT_THROW(AppleVisionBridge::cevapOku(J::parse(bozuk)), std::exception);
    }
    RecognizeResult bos;
    bos.observations.push_back({});
    EXPECT_THROW(MetinAyristirici::gozlemMetni(bos), std::runtime_error) << "an observation without text";
    // Nothing answers the channel here: an empty result.
    EXPECT_TRUE(QCoro::waitFor(AppleVisionBridge::recognizeText(QByteArrayLiteral("png"))).observations.empty());
}
