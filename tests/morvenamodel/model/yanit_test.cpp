/*
 * Pins how a student's answers are stored as text, parsed back and scored. SonucEntity turns its
 * text f into a list of YanitData and back, CevapAnahtariEntity judges one such answer against one
 * or more key entries, and KagitEntity and OptikFormEntity gather the results of a paper and
 * decide how many questions each list has. Apart from the test of the answers column, which needs
 * the ModelTest database, these tests run on plain objects.
 */
#include "model_ortami.h"

#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_entity.h"
#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"
#include "morvenamodel/model/sinav/sinav_entity.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_entity.h"
#include "morvenamodel/model/sonuc/sonuc_db_tablo.h"

using Indisler = std::vector<int64_t>;

namespace {

// Parses f the way a caller must: the text stores neither the question count, the numeric mode nor
// the first question number, so all three are passed in. The parsed answers land in yanitlar.
SonucEntity okunmus(const QString& f, int soru, bool sayisal, int ilk = 1)
{
    SonucEntity s;
    s.f = f;
    s.cevaplariListeyeDonustur(soru, sayisal, ilk);
    return s;
}

}  // namespace

// A comma parts questions and a colon parts several marks of one question; -1 alone means no mark.
// The caller's count decides the length: "1,-1" read for 4 questions gains two empty answers, and
// "1,2,3,4" read for 2 loses the last two.
TEST(YanitMetniTest, ReaderTakesTheQuestionCountFromTheCaller)
{
    struct Durum {
        QString f;
        int soru;
        std::vector<Indisler> beklenen;
    };
    // A piece that is no valid number is dropped without shifting its neighbours: "x:1,:,-2" gives
    // {1}, {}, {-2}. Hexadecimal is read with an optional sign in front of the prefix, so -0x1F is
    // -31, but a sign behind it as in 0x+2 is refused. One past INT64_MAX is dropped instead of
    // wrapping, and 4294967297 keeps its full 64-bit value.
    const std::vector<Durum> durumlar = {
        {"1,-1,0:2", 3, {{1}, {}, {0, 2}}},
        {"1,-1", 4, {{1}, {}, {}, {}}},
        {"", 3, {{}, {}, {}}},
        {"x:1,:,-2", 3, {{1}, {}, {-2}}},
        {" 3 :0x2,+1", 2, {{3, 2}, {1}}},
        // Only blanks around a number are allowed, and one prefix with digits after it.
        {"+ 1,- 2,0x 2,0x0x2,0x", 5, {{}, {}, {}, {}, {}}},
        {"1 2,+-1,0x+2,-0x1F, 0XfF ", 5, {{}, {}, {}, {-31}, {255}}},
        {"9223372036854775807:9223372036854775808,-9223372036854775808", 2, {{INT64_MAX}, {INT64_MIN}}},
        {"4294967297", 1, {{4294967297}}},
        {"1,2,3,4", 2, {{1}, {2}}},
        {"0", 0, {}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.f.toStdString());
        // Starting at 21 keeps the question number (21 + i) apart from the position in the list
        // (i), which would be easy to confuse with a start of 0.
        const auto s = okunmus(d.f, d.soru, false, 21);
        // Has to stop the test on a mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(s.yanitlar.size(), d.beklenen.size());
        for (size_t i = 0; i < d.beklenen.size(); ++i) {
            EXPECT_EQ(s.yanitlar[i].yanitIndisleri, d.beklenen[i]);
            EXPECT_EQ(s.yanitlar[i].soruNo, 21 + int(i));
            EXPECT_EQ(s.yanitlar[i].sira, int(i));
            EXPECT_FALSE(s.yanitlar[i].isSayisal);
        }
    }
}

TEST(YanitMetniTest, WriterAndNumericAnswers)
{
    SonucEntity s;
    s.yanitlar = {YanitData(0, 1, Indisler{1}), YanitData(1, 2, Indisler{}), YanitData(2, 3, Indisler{0, 2})};
    s.cevaplariStringeDonustur(false);
    EXPECT_EQ(s.f, "1,-1,0:2");
    // Answers made without an index list are written like those with an empty one, as -1, so the
    // reader gives both back as an empty list.
    s.yanitlar = {YanitData(0, 1), YanitData(1, 2), YanitData(2, 3)};
    s.cevaplariStringeDonustur(false);
    EXPECT_EQ(s.f, "-1,-1,-1");
    s.yanitlar.clear();
    s.cevaplariStringeDonustur(false);
    EXPECT_EQ(s.f, "");

    // In numeric mode the comma already parts the questions, so a decimal comma is stored as #:
    // "3,5" becomes 3#5. An answer without text leaves an empty piece, which gives the leading
    // comma in ",3#5,12".
    s.yanitlar = {YanitData(0, 1, std::nullopt, QString()), YanitData(1, 2, std::nullopt, QString("3,5")),
                  YanitData(2, 3, std::nullopt, QString("12"))};
    s.cevaplariStringeDonustur(true);
    EXPECT_EQ(s.f, ",3#5,12");
    // Three answers were written but four are asked for; the fourth is filled up with an empty
    // text.
    const auto geri = okunmus(s.f, 4, true);
    ASSERT_EQ(geri.yanitlar.size(), 4u);
    EXPECT_EQ(geri.yanitlar[0].sayisalCevap, "");
    EXPECT_EQ(geri.yanitlar[1].sayisalCevap, "3,5");
    EXPECT_EQ(geri.yanitlar[2].sayisalCevap, "12");
    EXPECT_EQ(geri.yanitlar[3].sayisalCevap, "");
    EXPECT_TRUE(geri.yanitlar[1].isSayisal);
    // The reader swaps # for a comma without checking that the text is a number.
    EXPECT_EQ(okunmus("a#b", 1, true).yanitlar[0].sayisalCevap, "a,b");
}

TEST(YanitMetniTest, AnswerQueries)
{
    // Indexes past the end wrap around the letters: 7 modulo 5 is 2, hence C.
    EXPECT_EQ(YanitData(0, 1, Indisler{0, 7}).getIsaretlenenSecenekAdlari("ABCDE"), "AC");
    // No mark, or no letters to choose from, shows as one blank, whereas a mark of -1 in the list
    // gives an empty text. Code that tests for a blank answer should use isBosBirakildi rather
    // than this text.
    EXPECT_EQ(YanitData(0, 1, Indisler{}).getIsaretlenenSecenekAdlari("ABCDE"), " ");
    EXPECT_EQ(YanitData(0, 1, Indisler{1}).getIsaretlenenSecenekAdlari(""), " ");
    EXPECT_EQ(YanitData(0, 1, Indisler{-1}).getIsaretlenenSecenekAdlari("AB"), "");
    EXPECT_FALSE(YanitData(0, 1, std::nullopt, QString("4")).isBosBirakildi());
    EXPECT_TRUE(YanitData(0, 1, Indisler{-1}).isBosBirakildi());
    // One -1 makes the answer blank even next to a real mark.
    EXPECT_TRUE(YanitData(0, 1, Indisler{2, -1}).isBosBirakildi());
    EXPECT_FALSE(YanitData(0, 1, Indisler{2}).isBosBirakildi());
    // The typed text wins over indexes given together with it.
    EXPECT_TRUE(YanitData(0, 1, Indisler{2}, QString("1")).isSayisal);

    // Numbering from 5 makes these questions 5 and 6. Question 5 is blank, so the mark on 6 alone
    // is enough for isIsaretlemeVar.
    const auto s = okunmus("-1,2", 2, false, 5);
    EXPECT_TRUE(s.isIsaretlemeVar());
    EXPECT_FALSE(okunmus("-1,-1", 2, false).isIsaretlemeVar());
    ASSERT_NE(s.getYanitFromSoruNo(6), nullptr);
    EXPECT_EQ(s.getYanitFromSoruNo(6)->yanitIndisleri, Indisler{2});
    // Question 7 lies past the end and gives a null pointer, which callers have to check for.
    EXPECT_EQ(s.getYanitFromSoruNo(7), nullptr);
}

// The answers column is declared INTEGER: texts that read as numbers come back in SQLite's numeric form.
TEST_F(ModelTest, AnswersColumnDeclaredIntegerGivesTextBack)
{
    // " 3#5" keeps its leading blank, so this column is not trimmed like the student's name and
    // class. "3.5" also counts as a number for SQLite but prints the same again.
    const std::vector<std::pair<QString, QString>> durumlar = {
        {"2", "2"}, {"-1", "-1"}, {"1,-1,0:2", "1,-1,0:2"}, {"3.5", "3.5"}, {"", ""}, {" 3#5", " 3#5"}};
    for (const auto& [yazilan, okunan] : durumlar) {
        SCOPED_TRACE(yazilan.toStdString());
        SonucEntity s;
        s.f = yazilan;
        ASSERT_TRUE(vt.sonuc().ekle(s));
        EXPECT_EQ(vt.sonuc().getirFromPrimaryKey(s.a)->f, okunan);
    }
    // Proves that SQLite really converted the text "2", so reading f must accept an integer cell
    // and turn it back into text.
    EXPECT_EQ(vt.baglanti().sorgula("SELECT typeof(f) AS t FROM s WHERE f=2").front().metinOlarak("t"), "integer");
}

// Covers the key's states in one table. Options sit in h from bit 1 up, so A is 2, B is 4, C is 8,
// D is 16, and 20 means B and D. The value 1 accepts anything, even a blank, -1 is a cancelled
// question and 0 a missing key; the last two are never correct here.
TEST(CevapAnahtariPuanlamaTest, ChoiceNumericAndSpecialStates)
{
    // m changes meaning with the kind of question. For several options, 0 accepts any of them and
    // 1 demands them all; for a numeric interval, 1 accepts a value inside it and 0 just the
    // interval itself.
    auto giris = [](int64_t h, int64_t m = 0, double k = 1.0, int64_t l = 0, std::optional<QString> n = {}) {
        CevapAnahtariEntity x;
        x.h = h, x.m = m, x.k = k, x.l = l, x.n = n;
        return x;
    };
    struct Durum {
        const char* ad;
        CevapAnahtariEntity anahtar;
        YanitData yanit;
        bool sayisal;
        bool dogru;
    };
    // In the mode that accepts either option, an extra mark outside the key still spoils the
    // answer: B and C fails against B or D. When both are needed, the order of marks does not
    // matter, and an interval matches despite the blank in "[1, 5]".
    const std::vector<Durum> durumlar = {
        {"A only, A marked", giris(2), YanitData(0, 1, Indisler{0}), false, true},
        {"A only, B marked", giris(2), YanitData(0, 1, Indisler{1}), false, false},
        {"A only, A and B marked", giris(2), YanitData(0, 1, Indisler{0, 1}), false, false},
        {"B or D, B marked", giris(20, 0), YanitData(0, 1, Indisler{1}), false, true},
        {"B or D, D marked", giris(20, 0), YanitData(0, 1, Indisler{3}), false, true},
        {"B or D, B and D marked", giris(20, 0), YanitData(0, 1, Indisler{1, 3}), false, true},
        {"B or D, B and C marked", giris(20, 0), YanitData(0, 1, Indisler{1, 2}), false, false},
        {"B and D both needed, B marked", giris(20, 1), YanitData(0, 1, Indisler{1}), false, false},
        {"B and D both needed, both marked", giris(20, 1), YanitData(0, 1, Indisler{3, 1}), false, true},
        {"everything correct, blank", giris(1), YanitData(0, 1), false, true},
        {"cancelled", giris(-1), YanitData(0, 1, Indisler{0}), false, false},
        {"no key", giris(0), YanitData(0, 1, Indisler{0}), false, false},
        {"numeric equal", giris(0, 0, 1, 0, QString("12")), YanitData(0, 1, std::nullopt, QString("12")), true, true},
        {"numeric other", giris(0, 0, 1, 0, QString("12")), YanitData(0, 1, std::nullopt, QString("13")), true, false},
        {"numeric empty", giris(0, 0, 1, 0, QString("12")), YanitData(0, 1, std::nullopt, QString()), true, false},
        {"interval, value inside accepted", giris(0, 1, 1, 0, QString("[1,5]")), YanitData(0, 1, std::nullopt, QString("3")), true, true},
        {"interval, value inside not accepted", giris(0, 0, 1, 0, QString("[1,5]")), YanitData(0, 1, std::nullopt, QString("3")), true, false},
        {"interval, same interval", giris(0, 0, 1, 0, QString("[1,5]")), YanitData(0, 1, std::nullopt, QString("[1, 5]")), true, true},
        {"interval, value outside", giris(0, 1, 1, 0, QString("[1,5]")), YanitData(0, 1, std::nullopt, QString("6")), true, false},
        {"numeric everything correct", giris(1, 0, 1, 0, QString("12")), YanitData(0, 1, std::nullopt, QString()), true, true},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        EXPECT_EQ(d.anahtar.isDogru(d.yanit, d.sayisal), d.dogru);
    }
}

TEST(CevapAnahtariPuanlamaTest, OptionBitsAndFlags)
{
    CevapAnahtariEntity x;
    // Toggles the option's bit: option 1 adds 4 and option 3 adds 16, giving 20. The second call
    // for option 3 further down takes the 16 away again and leaves 4.
    x.secenekIsaretlemeGuncelle(1);
    x.secenekIsaretlemeGuncelle(3);
    EXPECT_EQ(x.h, 20);
    EXPECT_TRUE(x.isSecenekIsaretli(1));
    EXPECT_FALSE(x.isSecenekIsaretli(2));
    EXPECT_TRUE(x.isCokluCevapVeya());
    // The overload with an argument is the setter, and its flag is inverted in storage: false is
    // kept as m = 1.
    x.isCokluCevapVeya(false);
    EXPECT_EQ(x.m, 1);
    EXPECT_FALSE(x.isCokluCevapVeya());
    x.secenekIsaretlemeGuncelle(3);
    EXPECT_EQ(x.h, 4);
    x.m = 0;
    EXPECT_FALSE(x.isCokluCevapVeya());  // a single option
    // 10 is 8 + 2, the bits of options 2 and 0, so option 1 with its bit 4 is not in it.
    EXPECT_TRUE(CevapAnahtariEntity::isDogruCevapIsaretli(2, 10));
    EXPECT_FALSE(CevapAnahtariEntity::isDogruCevapIsaretli(1, 10));
    x.h = 1;
    // Bit 0 belongs to the state that accepts anything, not to an option; option 0 looks at bit 1.
    EXPECT_FALSE(x.isSecenekIsaretli(0));
    EXPECT_TRUE(x.isOzelCevapli());
    x.h = -2;
    EXPECT_FALSE(x.isOzelCevapli());
    x.h = 0;
    EXPECT_FALSE(x.isOzelCevapli());
    x.h = 8;
    x.n = QString("5");
    // Called with a value this is a setter, and it resets the choice bits and the numeric text
    // together, leaving an empty text instead of a null one.
    x.isBos(false);
    EXPECT_EQ(x.h, 0);
    EXPECT_EQ(x.n, QString(""));
}

// A mark beyond the word's bits is no option: 2^32 + 1 is not option 1 cut to 32 bits.
TEST(CevapAnahtariPuanlamaTest, MarksBeyondTheOptionsAreWrong)
{
    for (const int64_t veya : {0, 1}) {
        CevapAnahtariEntity b;
        b.h = 4 + 8 * veya;  // B, or B and C in OR mode
        // Cut to 32 bits, 4294967297 would become 1 and match B. Mark 62 would need bit 63, the
        // sign bit, and INT64_MAX would overflow when 1 is added to find its bit.
        for (const int64_t isaret : {int64_t(4294967297), int64_t(1) << 40, int64_t(62), int64_t(-5), INT64_MAX}) {
            EXPECT_FALSE(b.isDogruCoktanSecmeli({isaret})) << isaret;
            // An impossible mark is not ignored: it makes the answer wrong even beside the correct
            // B.
            EXPECT_FALSE(b.isDogruCoktanSecmeli({1, isaret})) << isaret;
            // A key of -1 has every bit set, so nothing but a range check on the mark can return
            // false here.
            EXPECT_FALSE(CevapAnahtariEntity::isDogruCevapIsaretli(isaret, -1)) << isaret;
        }
        EXPECT_TRUE(b.isDogruCoktanSecmeli({1}));
    }
}

// Several entries can score one question. The main one has l = 0, while l = 1 marks the additional
// ones: an alternative answer with its own points, or an h of -2 carrying the points for a wrong
// answer.
TEST(CevapAnahtariPuanlamaTest, AdditionalEntriesAndWrongAnswerPoints)
{
    CevapAnahtariEntity ana;
    ana.h = 2, ana.k = 4.0;
    CevapAnahtariEntity alternatif;
    alternatif.h = 4, alternatif.k = 2.0, alternatif.l = 1;
    CevapAnahtariEntity yanlis;
    yanlis.h = -2, yanlis.k = -1.0, yanlis.l = 1;
    // The main entry comes last, so the results below cannot depend on it being first. The list
    // holds plain pointers, and the entries must outlive it.
    const std::vector<const CevapAnahtariEntity*> girdiler = {&yanlis, &alternatif, &ana};

    struct Durum {
        const char* ad;
        std::optional<YanitData> yanit;
        bool dogru;
        double puan;
        std::optional<double> yanlisPuan;
    };
    // A correct answer earns the points of the entry it matched. A wrong or blank one still
    // reports the main entry's 4.0 as puan, so isDogru must be checked before adding it up, and
    // the penalty comes separately in yanlisPuan for a wrong answer but not for a blank one.
    const std::vector<Durum> durumlar = {
        {"main answer", YanitData(0, 1, Indisler{0}), true, 4.0, std::nullopt},
        {"alternative answer", YanitData(0, 1, Indisler{1}), true, 2.0, std::nullopt},
        {"wrong answer", YanitData(0, 1, Indisler{2}), false, 4.0, -1.0},
        {"blank answer", YanitData(0, 1, Indisler{}), false, 4.0, std::nullopt},
        {"no answer", std::nullopt, false, 0.0, std::nullopt},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A missing answer is passed as a null pointer, which differs from a blank one: its puan
        // is 0.0, not 4.0.
        const auto s = CevapAnahtariEntity::degerlendir(d.yanit ? &*d.yanit : nullptr, girdiler, false);
        EXPECT_EQ(s.isDogru, d.dogru);
        EXPECT_DOUBLE_EQ(s.puan, d.puan);
        EXPECT_EQ(s.yanlisPuan, d.yanlisPuan);
    }
    // Without a main entry a wrong answer gets no points but the wrong-answer entry's.
    const YanitData c(0, 1, Indisler{2});
    const auto s = CevapAnahtariEntity::degerlendir(&c, {&yanlis}, false);
    EXPECT_FALSE(s.isDogru);
    EXPECT_DOUBLE_EQ(s.puan, 0.0);
    EXPECT_EQ(s.yanlisPuan, -1.0);
}

TEST(KagitEntityTest, TextsNumbersAndTotals)
{
    KagitEntity p;
    p.d = "Ali Veli", p.f = " 0x1F ";
    // An unset class prints as the word null, and the number keeps its blanks.
    EXPECT_EQ(p.toString(), "Ali Veli,null, 0x1F ");
    // getNumara ignores the outer blanks and reads hexadecimal, so 0x1F is 31; leading zeros do
    // not mean octal, and "-0012" is -12.
    EXPECT_EQ(p.getNumara(), 31);
    p.f = "12a";
    EXPECT_FALSE(p.getNumara().has_value());
    p.f = "-0012";
    EXPECT_EQ(p.getNumara(), -12);
    EXPECT_TRUE(p.isKullaniciBilgileriTamam(true));  // a null class is not missing
    // An empty class text counts as missing where a null one does not. Passing false leaves the
    // class out of the check.
    p.e = QString();
    EXPECT_FALSE(p.isKullaniciBilgileriTamam(true));
    EXPECT_TRUE(p.isKullaniciBilgileriTamam(false));
    p.e = QString("9-A");
    // The search ignores case and also finds part of a name.
    EXPECT_TRUE(p.isEslesiyor("9-a"));
    EXPECT_TRUE(p.isEslesiyor("VEL"));
    EXPECT_EQ(p.getSinifNumaraAdSoyad(), "9-A -0012 Ali Veli");

    SonucEntity s1, s2;
    s1.e = 5, s1.g = 3, s1.h = 1, s1.k = 2, s1.l = 2.5, s1.m = 10.0;
    s2.e = 7, s2.g = 1, s2.h = 0, s2.k = 4, s2.l = 1.0, s2.m = 2.5;
    p.sonuclar = {s1, s2};
    // Adds g, h and k over both results: 3 + 1 + 2 and 1 + 0 + 4 make 11.
    EXPECT_EQ(p.getToplamSoru(), 11);
    EXPECT_DOUBLE_EQ(p.getToplamNet(), 3.5);
    EXPECT_DOUBLE_EQ(p.getToplamPuan(), 12.5);
    // Id 0 yields the first result although none has e = 0; another unknown id such as 9 yields
    // null.
    EXPECT_EQ(p.getSonucFromDersId(0)->e, 5);
    EXPECT_EQ(p.getSonucFromDersId(7)->e, 7);
    EXPECT_EQ(p.getSonucFromDersId(9), nullptr);

    p.denemePuanlari = {DenemePuanData("TYT", 500, 321.5)};
    p.yerlestirmePuanlari = {DenemePuanData("Y-TYT", 560, 340)};
    p.geciciResimYol = QString("/tmp/x.png");
    // The lookup by name also reaches the placement scores, not just the trial scores.
    EXPECT_DOUBLE_EQ(p.getDenemePuanData("Y-TYT")->max(), 560);
    // The copy keeps the results but drops the trial scores and the temporary picture path.
    const KagitEntity kopya = p.getKopya();
    EXPECT_EQ(kopya.sonuclar.size(), 2u);
    EXPECT_TRUE(kopya.denemePuanlari.empty());
    EXPECT_FALSE(kopya.geciciResimYol.has_value());
    KagitEntity hedef;
    hedef.denemePuanlari = {DenemePuanData("LGS", 500, 400)};
    // Copying into an existing paper replaces its name and results but leaves its own trial
    // scores, here LGS, in place.
    hedef.setKopya(p);
    EXPECT_EQ(hedef.d, p.d);
    EXPECT_EQ(hedef.sonuclar.size(), 2u);
    EXPECT_EQ(hedef.denemePuanlari.front().ad, "LGS");
    EXPECT_FALSE(hedef.geciciResimYol.has_value());
}

TEST(OptikFormEntityTest, BlankPaperAndAnswerListsFollowTheFormType)
{
    OptikFormEntity form;
    // With f = 1 each answer field gets as many questions as the exam has (h = 40) and no course
    // id, even the field with dersUid 9. The name field gets no result.
    form.f = 1;
    form.alanlar = {OptikFormAlanEntity::olustur(1, 10, "", "Ad", 1, 0, 0, 1),
                    OptikFormAlanEntity::olustur(4, 10, "ABCD", "Cevap", 5, 8, 0, 2),
                    OptikFormAlanEntity::olustur(2, 5, "ABCD", "Cevap", 5, 0, 3, 2, {.dersUid = 9, .ilkSoruNumarasi = 0})};
    SinavEntity sinav;
    sinav.a = 77, sinav.h = 40;
    const KagitEntity bos = form.getBosKagit(sinav);
    ASSERT_EQ(bos.sonuclar.size(), 2u);
    for (const auto& s : bos.sonuclar) {
        EXPECT_EQ(s.e, 0);
        EXPECT_EQ(s.c, 77);
        ASSERT_EQ(s.yanitlar.size(), 40u);
        EXPECT_EQ(s.yanitlar.front().soruNo, 1);
        EXPECT_TRUE(s.yanitlar.front().isBosBirakildi());
    }
    EXPECT_TRUE(form.isGelismisForm());
    // Counts the answer fields by their own size, 4 * 10 + 2 * 5 = 50, without the name field and
    // regardless of the exam's 40.
    EXPECT_EQ(form.getToplamSoruSayisi(), 50);
    const auto sirali = form.getDersAdlariSirali();
    ASSERT_EQ(sirali.size(), 2u);
    EXPECT_EQ(sirali[0]->o, 0);

    // With f = 2 the list length comes from the field whose course matches the result: course 9
    // has 2 * 5 = 10 questions, so the stored "1,2" is filled up with eight blanks.
    form.f = 2;
    KagitEntity kagit;
    SonucEntity s;
    s.e = 9, s.f = "1,2";
    kagit.sonuclar = {s};
    form.setKagitYanitlari(kagit, sinav);
    ASSERT_EQ(kagit.sonuclar[0].yanitlar.size(), 10u);
    EXPECT_EQ(kagit.sonuclar[0].yanitlar[0].soruNo, 0);  // the raw first number, not getIlkSoruNo
    EXPECT_EQ(form.alanlar[2].getIlkSoruNo(), 1);
    kagit.sonuclar[0].e = 5;  // a course without a field
    form.setKagitYanitlari(kagit, sinav);
    // The ten answers parsed before are cleared, not kept, when no field fits the course.
    EXPECT_TRUE(kagit.sonuclar[0].yanitlar.empty());

    const auto yeni = OptikFormAlanEntity::olustur(1, 1, "A", "K", 4, 0, 0, 1);
    EXPECT_EQ(yeni.n, 1);
    EXPECT_EQ(yeni.t, 1);
    EXPECT_FALSE(yeni.s.has_value());
    EXPECT_EQ(yeni.d, 0);
}

TEST(RenkTest, GroupAndFolderColoursKeepRgbAndShowWithFixedAlpha)
{
    SinavGrupEntity g;
    // The given alpha of 200 is not kept; getRenk returns 90 whatever was set.
    g.setRenk(QColor(10, 20, 30, 200));
    EXPECT_EQ(g.getRenk().value(), QColor(10, 20, 30, 90));
    g.setRenk(std::nullopt);
    EXPECT_FALSE(g.getRenk().has_value());
    EXPECT_EQ(g.e + g.f + g.g + g.h, 0);
    // h = 1 is enough to make the colour count as set. The red value 261 is cut to its low eight
    // bits, 261 - 256 = 5.
    g.h = 1, g.e = 256 + 5;
    EXPECT_EQ(g.getRenk()->red(), 5);
}
