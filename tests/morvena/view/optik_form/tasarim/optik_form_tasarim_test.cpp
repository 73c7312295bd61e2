/*
 * Exercises saving a form design to an encrypted file and bringing one back in, from a form
 * object, a file, the file picker, application start and the chat. Most tests alter a copy of a
 * built-in form, turn it into a file with the fixture's helper, import it and then look at the
 * database and the messages shown. An import is expected to validate first, then store the form
 * under new ids together with any missing courses, or leave nothing behind. The design object
 * holds the known courses in memory, so it has to be initialised after the database is ready and
 * again when courses are added behind its back.
 */
#include "morvena/view/optik_form/tasarim/optik_form_tasarim.h"
#include "arayuz/ayar/dil/yazilan_ad.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/sifreleme/sifreleme.h"
#include "arayuz/motor/kanal_adlari.h"
#include "morvena/view/ana/ozel_dosya/mesaj_ozel_dosya_isleyici_morvena.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/tablo/sqlite_baglanti.h"

#include "../optik_standart/form_kurulum_ortami.h"
#include "destek/test_kanal_tasiyici.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <functional>

namespace {

using Tur = EkranTestOrtami::Tur;
using Json = nlohmann::ordered_json;

// A small single-course form with two notices, under a name no built-in form has.
OptikFormEntity kucukForm()
{
    // Copies the built-in form, so the edits here and in the tests stay with this value.
    OptikFormEntity f = *OptikStandart::sA5s5();
    f.c = QStringLiteral("Benim Formum");
    OptikFormUyariEntity u1;
    u1.a = 9001;
    u1.d = QStringLiteral("Kurşun kalem kullanınız");
    u1.e = 0;
    u1.f = 0;
    u1.g = 3;
    u1.h = 1;
    u1.k = 1;
    // Differs from the first notice in id, text and e only, so a swapped order is noticed and the
    // two do not share one position.
    OptikFormUyariEntity u2 = u1;
    u2.a = 9002;
    u2.d = QStringLiteral("İkinci");
    u2.e = 1;
    f.uyarilar = {u1, u2};
    return f;
}

// Adds a loaded design object to the form set-up. The base SetUp must run first, because
// tasarim.init() reads the installed courses.
class OptikFormTasarimTest : public FormKurulumTest {
protected:
    void SetUp() override
    {
        FormKurulumTest::SetUp();
        bekle(tasarim.init());
    }
    // Saves f and hands back the file. Saving does not validate, which lets tests write files that
    // the import must refuse. EXPECT is used because ASSERT cannot appear in a function that
    // returns a value; a failed save yields an empty file.
    DosyaData dosya(const OptikFormEntity& f)
    {
        auto d = tasarim.kaydet(f);
        EXPECT_TRUE(d);
        return d.value_or(DosyaData());
    }
    // Counts the forms stored as designs; installed built-in forms do not appear in this table.
    // Passing false suffices for counting, while tests that look at fields or notices pass true.
    static size_t formSayisi() { return Veritabani::inst().optikForm().listele(false).size(); }
    // Reads the table directly, so rows left over without a form are counted too. The name is
    // joined into the SQL text, so pass only fixed table names.
    static size_t satirSayisi(const char* tablo)
    {
        return Veritabani::inst().baglanti().sorgula(std::string("SELECT a FROM ") + tablo, {}).size();
    }
    OptikFormTasarim tasarim;
};

}

TEST_F(OptikFormTasarimTest, RoundTripKeepsFieldsAndNoticesInOrder)
{
    struct Durum {
        const char* ad;
        bool alanli;
        bool uyarili;
    };
    // All four combinations of filled and empty lists, since an empty list is written as an empty
    // text and not as an array, and must still read back as an empty list.
    for (const Durum d : {Durum{"both", true, true}, Durum{"no notices", true, false}, Durum{"no fields", false, true},
                          Durum{"neither", false, false}}) {
        SCOPED_TRACE(d.ad);
        OptikFormEntity f = kucukForm();
        if (!d.alanli)
            f.alanlar.clear();
        if (!d.uyarili)
            f.uyarilar.clear();
        const DosyaData dd = dosya(f);
        EXPECT_EQ(dd.ad, QStringLiteral("Benim Formum"));
        EXPECT_EQ(dd.uzanti, QStringLiteral("mft"));
        const auto okunan = OptikFormTasarim::optikFormFromSifreliIcerik(QString::fromLatin1(*dd.bytes));
        ASSERT_TRUE(okunan);
        // The form's own JSON holds neither fields nor notices, which is why both lists are
        // compared separately below.
        EXPECT_EQ(okunan->toJson(), f.toJson());
        // Stops here on a different length, because the loop indexes both lists with the same i.
        ASSERT_EQ(okunan->alanlar.size(), f.alanlar.size());
        for (size_t i = 0; i < f.alanlar.size(); ++i) {
            // An empty answer type reads back as 0, as every record map does.
            OptikFormAlanEntity beklenen = f.alanlar[i];
            beklenen.s = beklenen.s.value_or(0);
            beklenen.t = beklenen.t.value_or(0);
            EXPECT_EQ(okunan->alanlar[i].toJson(), beklenen.toJson());
        }
        ASSERT_EQ(okunan->uyarilar.size(), f.uyarilar.size());
        for (size_t i = 0; i < f.uyarilar.size(); ++i)
            EXPECT_EQ(okunan->uyarilar[i].toJson(), f.uyarilar[i].toJson());
    }
}

// Pins the exact text inside the file, key order included, because files written earlier or
// elsewhere have to stay readable.
TEST_F(OptikFormTasarimTest, TheFileIsTheCipherTextOfTheThreeTexts)
{
    OptikFormEntity f;
    f.a = 12;
    f.b = 1700000000;
    f.c = QStringLiteral("Küçük");
    f.d = 3;
    f.e = 2;
    f.f = 1;
    OptikFormAlanEntity a = OptikFormAlanEntity::olustur(1, 10, "ABCDE", "Cevap", 5, 0, 0, 2);
    a.a = 13;
    a.c = 12;
    a.d = 1;
    f.alanlar = {a};
    // Course names come from the courses known when the design object was loaded.
    bekle(DersStandart::standartOlustur());
    // SetUp had already loaded the object before the standard courses were created, so the list is
    // emptied and loaded again. Only then can course id 1 be written out as a name.
    tasarim.dersler.clear();
    bekle(tasarim.init());
    const DosyaData dd = dosya(f);
    const QString duz = Sifreleme::sifreCozAES(QString::fromLatin1(*dd.bytes), Sifreleme::varsayilanAnahtar());
    // The field as it must appear: an unset s is written as null, and the name of course 1 is
    // added at the end as dersAd.
    const std::string alan = R"({"a":13,"b":0,"c":12,"d":1,"e":1,"f":10,"g":0,"h":"ABCDE","k":"Cevap","l":0,"m":5,)"
                             R"("n":1,"o":0,"p":0,"r":2,"s":null,"t":1,"dersAd":")" + Dil::inst().matematikDers().toStdString() + "\"}";
    // JSON nested in JSON: each outer value is itself a text, and the field list is an array of
    // texts, each holding one field. With no notices the value is an empty text, not "[]".
    const Json beklenen{{"formJson", R"({"a":12,"b":1700000000,"c":"Küçük","d":3,"e":2,"f":1,"g":0,"h":0})"},
                        {"formAlanlarJson", Json::array({alan}).dump()},
                        {"formUyarilarJson", ""}};
    // Both sides are compared as dumped text and ordered_json keeps insertion order, so moving a
    // key fails the test.
    EXPECT_EQ(duz.toStdString(), beklenen.dump());
    // Plain Base64 characters, one byte each.
    EXPECT_FALSE(dd.bytes->contains('\n'));
    // With this option a single invalid character makes the result empty, so a non-empty result
    // means the whole text decoded.
    EXPECT_EQ(QByteArray::fromBase64(*dd.bytes, QByteArray::AbortOnBase64DecodingErrors).isEmpty(), false);
}

TEST_F(OptikFormTasarimTest, AnImportIsStoredUnderNewIdsWithItsCourses)
{
    // A trial form whose two answer fields name one course that does not exist here.
    OptikFormEntity f = *OptikStandart::tyt();
    f.c = QStringLiteral("Gezegenler");
    int cevaplar = 0;
    // cevaplar++ is reached only for answers fields, so the first two of them get the unknown
    // course and the remaining ones the Turkish course; header fields match neither branch.
    for (auto& a : f.alanlar)
        if (a.m == 5 && cevaplar++ < 2)
            a.dersAd = QStringLiteral("Astronomi");
        else if (a.m == 5)
            a.dersAd = DersStandart::turkce()->c;
    const auto okunan = OptikFormTasarim::optikFormFromSifreliIcerik(QString::fromLatin1(*dosya(f).bytes));
    ASSERT_TRUE(okunan);
    // The trial form's course names come from the courses of the exporting installation.
    OptikFormEntity gelen = *okunan;
    // Names are assigned again on the form that was read back, since saving wrote the names of the
    // courses known here.
    cevaplar = 0;
    for (auto& a : gelen.alanlar)
        if (a.m == 5 && cevaplar++ < 2)
            a.dersAd = QStringLiteral("Astronomi");
        else if (a.m == 5)
            a.dersAd = QStringLiteral("Türkçe");
    const size_t dersOnce = Veritabani::inst().ders().listele(false).size();
    ASSERT_TRUE(bekle(tasarim.ekleFromForm(gelen)));
    const auto dersler = Veritabani::inst().ders().listele(false);
    // "Astronomi" once; "Türkçe" is new here too, since no course of that name is installed.
    ASSERT_EQ(dersler.size(), dersOnce + 2);
    const auto formlar = Veritabani::inst().optikForm().listele(true);
    ASSERT_EQ(formlar.size(), 1u);
    const auto& s = formlar[0];
    // 1000 lies above the built-in ids, 1 to 71 and 100 to 104, so an imported form or field
    // cannot be mistaken for one of them.
    EXPECT_GT(s.a, 1000);
    EXPECT_EQ(s.h, 0);
    EXPECT_EQ(s.alanlar.size(), f.alanlar.size());
    int astronomi = 0;
    for (const auto& a : s.alanlar) {
        EXPECT_GT(a.a, 1000);
        // Fields must point to the new id of their form, not to the one they had in the file.
        EXPECT_EQ(a.c, s.a);
        for (const auto& d : dersler)
            if (d.c == QStringLiteral("Astronomi") && a.d == d.a)
                ++astronomi;
    }
    // Both fields refer to the same single course row; creating one course per field would also
    // have broken the count above.
    EXPECT_EQ(astronomi, 2);
}

TEST_F(OptikFormTasarimTest, AFileClaimingABuiltInIdLeavesThatFormAlone)
{
    OptikFormEntity f = kucukForm();
    // The file claims built-in id 5 and, through h, built-in standing. The import must drop both:
    // a new id and h = 0.
    f.a = 5;
    f.h = 1;
    for (auto& a : f.alanlar)
        a.c = 5;
    ASSERT_TRUE(bekle(tasarim.ekleDosyadan(dosya(f))));
    const auto formlar = Veritabani::inst().optikForm().listele(true);
    ASSERT_EQ(formlar.size(), 1u);
    EXPECT_NE(formlar[0].a, 5);
    EXPECT_EQ(formlar[0].h, 0);
    EXPECT_EQ(formlar[0].uyarilar.size(), 2u);
    EXPECT_EQ(formlar[0].uyarilar[0].d, QStringLiteral("Kurşun kalem kullanınız"));
    // Nothing may be stored under the claimed id, and the catalogue must still give its own form
    // for it.
    EXPECT_FALSE(Veritabani::inst().optikForm().getirFromUid(5));
    EXPECT_EQ(OptikStandart::getir(5)->c, OptikStandart::gA5s5()->c);
}

TEST_F(OptikFormTasarimTest, ANameTakenByABuiltInFormAsksAndStoresNothing)
{
    bekle(OptikStandart::init());
    // Answers yes to each dialog, so the refusal below cannot come from a declined question.
    ortam.dialog->cevapUret([](const DialogIstek&) { return DialogCevap{true}; });
    // Installs built-in form 3, which makes its name taken. It does not count as a stored design,
    // hence the 0 expected further down.
    ASSERT_TRUE(bekle(StandartDataServis::formYoksaEkle(OptikStandart::getir(3))));
    OptikFormEntity f = kucukForm();
    f.c = OptikStandart::getir(3)->c;
    EXPECT_FALSE(bekle(tasarim.ekleDosyadan(dosya(f))));
    EXPECT_EQ(formSayisi(), 0u);
    ASSERT_EQ(ortam.dialog->istekler().size(), 1u);
    EXPECT_EQ(ortam.dialog->istekler()[0].baslik, DilGenel::inst().uyari());
    EXPECT_EQ(ortam.dialog->istekler()[0].mesaj, DilGenel::inst().itemZatenMevcut("\"" + yazilanAd(f.c) + "\""));
}

TEST_F(OptikFormTasarimTest, BadFilesStoreNothing)
{
    const QByteArray iyi = *dosya(kucukForm()).bytes;
    QByteArray bozuk = iyi;
    // Changes one character to a different Base64 letter. Length and alphabet stay valid, so the
    // damage lies in the encrypted content alone.
    bozuk[bozuk.size() / 2] = bozuk[bozuk.size() / 2] == 'A' ? 'B' : 'A';
    const QString utf16 = QString::fromLatin1(iyi);
    // The same characters with two bytes each, as happens when the text is saved again as UTF-16.
    const QByteArray yeniden(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2);
    struct Durum {
        const char* ad;
        QByteArray bayt;
        QString uzanti;
    };
    // The two extension rows carry good bytes, so only the extension can be the reason; the
    // comparison is case-sensitive. Padded Base64 has a length divisible by four, which cutting 7
    // characters breaks. The last row is one byte over the limit.
    const Durum durumlar[] = {
        {"tampered", bozuk, "mft"},
        {"truncated", iyi.left(iyi.size() - 7), "mft"},
        {"re-encoded", yeniden, "mft"},
        {"not a cipher text", "merhaba dünya", "mft"},
        {"capital extension", iyi, "MFT"},
        {"old extension", iyi, "mvft"},
        {"too large", QByteArray(OptikFormTasarim::enBuyukDosya + 1, 'A'), "mft"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        EXPECT_FALSE(bekle(tasarim.ekleDosyadan(DosyaData::fromByteArray("x", d.bayt, d.uzanti))));
        EXPECT_EQ(formSayisi(), 0u);
    }
    // Checked once after all cases: no field or notice row may remain from a half-finished import.
    EXPECT_EQ(satirSayisi("k"), 0u);
    EXPECT_EQ(satirSayisi("l"), 0u);
}

TEST_F(OptikFormTasarimTest, CraftedFormsAreRefusedAndOddPaperIsLaidOutAsA4)
{
    struct Durum {
        const char* ad;
        // Applied to a fresh kucukForm, so a row spoils one thing only and its refusal can be tied
        // to it.
        std::function<void(OptikFormEntity&)> degistir;
        bool kabul;
    };
    // The trial form row fails because f = 2 requires course names, which the fields of this
    // single-course form lack. The overlap row appends the last field again, so two fields have
    // the same place.
    const Durum durumlar[] = {
        {"as made", [](OptikFormEntity&) {}, true},
        {"10,000 blocks", [](OptikFormEntity& f) { f.alanlar.back().e = 10000; }, false},
        {"negative position", [](OptikFormEntity& f) { f.alanlar.back().o = -3; }, false},
        {"field kind 9", [](OptikFormEntity& f) { f.alanlar.back().m = 9; }, false},
        {"paper 7", [](OptikFormEntity& f) { f.d = 7; }, false},
        {"exam type 3", [](OptikFormEntity& f) { f.f = 3; }, false},
        {"empty name", [](OptikFormEntity& f) { f.c.clear(); }, false},
        {"101-character name", [](OptikFormEntity& f) { f.c = QString(101, 'x'); }, false},
        {"61 options", [](OptikFormEntity& f) { f.alanlar.back().h = QString(61, 'A'); }, false},
        {"notice outside", [](OptikFormEntity& f) { f.uyarilar.back().e = 10000; }, false},
        {"notice kind 4", [](OptikFormEntity& f) { f.uyarilar.back().k = 4; }, false},
        {"overlapping fields", [](OptikFormEntity& f) { f.alanlar.push_back(f.alanlar.back()); }, false},
        {"trial form without course names", [](OptikFormEntity& f) { f.f = 2; }, false},
        {"direction 0", [](OptikFormEntity& f) { f.alanlar.back().r = 0; }, false},
        {"direction 3", [](OptikFormEntity& f) { f.alanlar.back().r = 3; }, false},
        {"direction -1", [](OptikFormEntity& f) { f.alanlar.front().r = -1; }, false},
        {"direction 10^9", [](OptikFormEntity& f) { f.alanlar.back().r = 1'000'000'000; }, false},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Messages from the previous row would otherwise satisfy the check for an error message.
        ortam.bildirimler.clear();
        OptikFormEntity f = kucukForm();
        d.degistir(f);
        // dogrula returns nothing for a good form and the reason otherwise; the reason is printed
        // if the result is not the expected one.
        EXPECT_EQ(OptikFormTasarim::dogrula(f) == std::nullopt, d.kabul) << OptikFormTasarim::dogrula(f).value_or("").toStdString();
        const size_t once = formSayisi();
        // Importing must reach the same verdict as dogrula by itself, without the caller having
        // validated first.
        EXPECT_EQ(bekle(tasarim.ekleFromForm(f)), d.kabul);
        EXPECT_EQ(formSayisi(), once + (d.kabul ? 1 : 0));
        if (!d.kabul) {
            EXPECT_TRUE(metinler(Tur::hata).contains(DilGenel::inst().itemGecersiz(DilGenel::inst().tasarim())));
            // The same form as a file.
            EXPECT_FALSE(bekle(tasarim.ekleDosyadan(dosya(f))));
            EXPECT_EQ(formSayisi(), once);
        }
        // A stored design must also be found by name through the service. After a refused row the
        // table is empty and the loop does nothing.
        for (const auto& s : Veritabani::inst().optikForm().listele(false))
            ASSERT_TRUE(bekle(StandartDataServis::getForm(s.c)));
        // Names must stay free for the next case.
        for (auto s : Veritabani::inst().optikForm().listele(true))
            Veritabani::inst().optikForm().sil(s);
    }

    OptikFormEntity f = kucukForm();
    // Values 0 for d and 3 for e are accepted, unlike 7 for d above, and must give the same
    // marking area as 4 and 1.
    f.d = 0;
    f.e = 3;
    f.uyarilar.clear();
    EXPECT_EQ(OptikFormTasarim::dogrula(f), std::nullopt);
    const auto k0 = KoordinatForm::getInstance(f);
    OptikFormEntity a4 = f;
    a4.d = 4;
    a4.e = 1;
    const auto k4 = KoordinatForm::getInstance(a4);
    EXPECT_EQ(k0->isaretleme.w, k4->isaretleme.w);
    EXPECT_EQ(k0->isaretleme.h, k4->isaretleme.h);
    // The area is wider than it is high, so the match above is with a sheet lying on its side.
    EXPECT_GT(k0->isaretleme.w, k0->isaretleme.h);
    EXPECT_TRUE(bekle(tasarim.ekleFromForm(f)));
}

// The import takes only the two directions: every built-in form, as written out, has no other.
TEST_F(OptikFormTasarimTest, EveryBuiltInFieldRunsInOneOfTheTwoDirections)
{
    // A built-in form using some other value could be saved but not imported again, as the refused
    // direction rows above show.
    for (const auto& f : OptikStandart::liste())
        for (const auto& a : f->alanlar)
            EXPECT_TRUE(a.r == 1 || a.r == 2) << f->c.toStdString() << " field " << a.k.toStdString() << ": " << a.r;
}

TEST_F(OptikFormTasarimTest, AFailureAfterTheFormRowLeavesNoRow)
{
    // Makes every insert into l fail. In SQLite, ABORT undoes only the failing statement and
    // leaves the transaction open, so removing the rows written before it is up to the import
    // itself.
    Veritabani::inst().baglanti().calistirBetik(
        "CREATE TRIGGER dur BEFORE INSERT ON l BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    OptikFormEntity f = *OptikStandart::tyt();
    f.c = QStringLiteral("Yeni Deneme");
    for (auto& a : f.alanlar)
        if (a.m == 5)
            a.dersAd = QStringLiteral("Astronomi");
    // Built-in forms have no notices, so some are added; the import then has both fields and
    // notices to write.
    f.uyarilar = kucukForm().uyarilar;
    const size_t dersOnce = Veritabani::inst().ders().listele(false).size();
    const size_t bellekOnce = tasarim.dersler.size();
    EXPECT_FALSE(bekle(tasarim.ekleFromForm(f)));
    EXPECT_EQ(formSayisi(), 0u);
    EXPECT_EQ(satirSayisi("k"), 0u);
    EXPECT_EQ(Veritabani::inst().ders().listele(false).size(), dersOnce);
    // The new course must go from memory as well. If it stayed, a later import would take
    // "Astronomi" as known and point to a row that is not in the database.
    EXPECT_EQ(tasarim.dersler.size(), bellekOnce);
    EXPECT_FALSE(metinler(Tur::hata).isEmpty());
}

TEST_F(OptikFormTasarimTest, PickingFilesChecksEachExtension)
{
    auto kanal = TestKanalTasiyici::kur();
    // The permission channel answers "granted" both to the check and to the request, so the picker
    // can be reached.
    kanal->cevapla(KanalAdlari::izinler, "kontrol", [](const Json&) { return Json{{"durum", "verildi"}}; });
    kanal->cevapla(KanalAdlari::izinler, "iste", [](const Json&) { return Json{{"durum", "verildi"}}; });
    QTemporaryDir dizin;
    // Returns the full path. The QFile closes when the lambda returns, so the content is on disk
    // before an import reads it.
    auto yaz = [&](const QString& ad, const QByteArray& bayt) {
        const QString yol = dizin.filePath(ad);
        QFile f(yol);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bayt);
        return yol.toStdString();
    };
    OptikFormEntity ikinci = kucukForm();
    ikinci.c = QStringLiteral("İkinci Form");
    const std::string bir = yaz("Benim Formum.mft", *dosya(kucukForm()).bytes);
    const std::string iki = yaz("ikinci.mft", *dosya(ikinci).bytes);
    const std::string eski = yaz("eski.mvft", *dosya(ikinci).bytes);
    const std::string metin = yaz("not.txt", "merhaba");
    // Sets what the picker returns next. The paths are captured by value because the reply is made
    // later, after this call has ended.
    auto secilir = [&](std::vector<std::string> yollar) {
        kanal->cevapla(KanalAdlari::dosyaSecici, "dosyaAc", [yollar](const Json&) { return Json(yollar); });
    };

    // "mvft" passes the picker and is refused alone.
    secilir({eski});
    EXPECT_FALSE(bekle(tasarim.ekle()));
    EXPECT_TRUE(metinler(Tur::uyari).contains(DilGenel::inst().itemSecmediniz(DilGenel::inst().tasarim())));
    EXPECT_EQ(formSayisi(), 0u);

    // A text file stops the loop where it stands, whatever came before.
    secilir({bir, metin, iki});
    EXPECT_FALSE(bekle(tasarim.ekle()));
    // Only the first file was stored: the import stopped at the text file, kept what it had, and
    // never reached the third.
    EXPECT_EQ(formSayisi(), 1u);
    EXPECT_TRUE(metinler(Tur::uyari).contains(DilGenel::inst().itemSecmediniz("\".mft\"")));

    secilir({iki});
    // Succeeds because the name was still free, which also confirms that the earlier round had not
    // stored this file.
    EXPECT_TRUE(bekle(tasarim.ekle()));
    EXPECT_EQ(formSayisi(), 2u);
    EXPECT_TRUE(metinler(Tur::olumlu).contains(DilGenel::inst().islemTamamlandi()));
    TestKanalTasiyici::kur();
}

TEST_F(OptikFormTasarimTest, FilesOpenedWithTheApplicationAndFromTheChat)
{
    QTemporaryDir dizin;
    // The extension is deliberately not "mft": a file opened with the application has to be
    // recognised by its content.
    const QString yol = dizin.filePath("tasarim.bin");
    {
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(*dosya(kucukForm()).bytes);
    }
    // On the program's road: told apart, then stored in turn.
    AcilanDosyaIsleyici::baglantilar().formTasarimi = &OptikFormTasarim::ekleAcilistaGelenDosyadan;
    // The missing file comes first, so the second one being stored shows that it causes a warning
    // without ending the run.
    bekle(AcilanDosyaIsleyici::isle({dizin.filePath("yok.mft"), yol}));
    AcilanDosyaIsleyici::baglantilar() = {};
    EXPECT_EQ(formSayisi(), 1u);
    EXPECT_TRUE(metinler(Tur::uyari).contains(DilGenel::inst().itemBulunamadi(yazilanAd(QStringLiteral("yok.mft")))));
    EXPECT_TRUE(metinler(Tur::olumlu).contains(DilGenel::inst().itemEklendi(Dil::inst().optikForm())));

    // The chat's file handler, wired as the program wires it.
    MesajOzelDosyaIsleyiciMorvena::baglantilar().formTasarimiEkle = [](DosyaData d) -> QCoro::Task<bool> {
        // Loads the courses before importing, as SetUp does. The object and both tasks are locals
        // of the coroutine and stay alive until the last co_await is done; the lambda captures
        // nothing that could expire meanwhile.
        OptikFormTasarim t;
        auto i = t.init();
        co_await i;
        auto e = t.ekleDosyadan(std::move(d));
        co_return co_await e;
    };
    OptikFormEntity ikinci = kucukForm();
    // The first form is already stored, so this one needs a name that is still free.
    ikinci.c = QStringLiteral("Sohbetten Gelen");
    MesajOzelDosyaIsleyiciMorvena isleyici;
    bekle(isleyici.isle(dosya(ikinci)));
    // The handlers are static and would otherwise remain set for later tests.
    MesajOzelDosyaIsleyiciMorvena::baglantilar().formTasarimiEkle = {};
    EXPECT_EQ(formSayisi(), 2u);
    EXPECT_TRUE(bekle(StandartDataServis::getForm(QStringLiteral("Sohbetten Gelen"))));
}
