/*
 * Checks the text catalogues Dil and DilGenel against their key list, their shipped Turkish and
 * English files and the grammar applied when a text is shown. Both catalogues are singletons, so a
 * load or a setDilFromJson call stays in force for whatever runs next, and tests that depend on a
 * language load it first. A text takes its raw value from JSON, has placeholders such as _item or
 * _adet filled in, and then goes through a letter rule. The language in force decides that rule:
 * English adds plurals and articles, Turkish leaves nouns as they are.
 */
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "morvena/core/dil.h"
#include "arayuz/ayar/dil/dil_ingilizce.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/dil_test_destek.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <QRegularExpression>
#include <QSet>

#include <functional>

using Json = nlohmann::ordered_json;

TEST(DilAnahtarlar, SayiVeSiraVeriDosyasiylaAyni)
{
    const QStringList dosya = anahtarListesiOku(QStringLiteral(MORVENA_KAYNAK "/src/morvena/core/dil_anahtarlar.txt"));
    ASSERT_EQ(Dil::anahtarSayisi, 369);
    // The two size checks are fatal because the loop below indexes both lists up to anahtarSayisi;
    // a shorter file would otherwise be read past its end.
    ASSERT_EQ(dosya.size(), Dil::anahtarSayisi);
    for (int i = 0; i < Dil::anahtarSayisi; ++i)
        EXPECT_EQ(QString::fromLatin1(Dil::anahtarlar[i]), dosya[i]) << "at " << i;
    EXPECT_EQ(dosya.first(), "uygulamaAd");
    EXPECT_EQ(dosya.last(), "quiloraIlePaylas");
    // Duplicates collapse in a set, so an unchanged size of 369 proves that no key is listed
    // twice. A key added to or removed from the catalogue means changing this number, the data
    // file and the array together, in the same order.
    EXPECT_EQ(QSet<QString>(dosya.begin(), dosya.end()).size(), 369);
    EXPECT_EQ(Dil::inst().dilType(), DilType::uygulama);
}

TEST(DilDoldurma, BosHaritaHerAlaniTanimsizYaparSabitAdKalir)
{
    Dil& d = Dil::inst();
    // The second key belongs to the other catalogue; it is ignored here and does not raise an
    // error.
    d.setDilFromJson(Json{{"ders", "Ders"}, {"ekle", "genel katalog anahtari"}});
    ASSERT_EQ(d.ders(), "Ders");
    // Filling replaces the whole catalogue: a key missing from the new JSON does not keep its
    // former text, so "Ders" is gone afterwards.
    d.setDilFromJson(Json::object());
    EXPECT_EQ(d.ders(), "UNDEFINED");
    EXPECT_EQ(d.uygulamaAd(), "UNDEFINED");
    // Plain texts return the raw UNDEFINED, while templates pass through the letter rule and come
    // out as Undefined. The argument "form" vanishes, because the fallback text has no placeholder
    // to put it in.
    EXPECT_EQ(d.itemAlani("form"), "Undefined");
    EXPECT_EQ(d.quiloraIlePaylas(), "Undefined");
    // The sibling app's name does not come from the JSON, so an empty map cannot remove it.
    EXPECT_EQ(d.kardesUygulamaAd(), "Quilora");
}

TEST(DilDoldurma, DerstekiSayiDoldurmayiDurdurur)
{
    Dil& d = Dil::inst();
    Json eski = Json::object();
    Json yeni = Json::object();
    // Both maps hold the full key list, so any text that stays old after the second fill can be
    // blamed on the stop and not on a missing key.
    for (const char* a : Dil::anahtarlar) {
        eski[a] = "eski";
        yeni[a] = "yeni";
    }
    d.setDilFromJson(eski);
    // Overwrites a key in the middle of the list with a number, which leaves its place in the
    // order unchanged.
    yeni["ders"] = 3;
    EXPECT_THROW(d.setDilFromJson(yeni), DilDegerHatasi);
    // The fill runs in key order and is not undone on failure. Keys before ders already hold the
    // new text, while ders and the keys after it keep the old one, down to the last key of the
    // list. A caller that catches DilDegerHatasi is left with a mix of both.
    EXPECT_EQ(d.uygulamaAd(), "yeni");
    EXPECT_EQ(d.ogrenciTelefon(), "yeni");
    EXPECT_EQ(d.ders(), "eski");
    EXPECT_EQ(d.quiloraIlePaylas(), "Eski");
}

namespace {
// One row for each template: its key, the raw text to load, the call that fills it and the text
// expected on screen.
struct SablonDurum {
    const char* anahtar;
    const char* metin;
    // Takes the catalogue as an argument, so the call runs after the JSON has been loaded and not
    // when the table is built.
    std::function<QString(const Dil&)> cagri;
    const char* beklenen;
};
}

TEST(DilSablon, HerSablonYerTutuculariVeHarfKurali)
{
    // Both settings are static and may still hold what an earlier test or load set. Clearing them
    // gives plain digits and the letter rule that applies without a chosen language.
    DilBase::setSayiYazici({});
    DilIngilizce::setUygulananDil({});
    const std::vector<SablonDurum> durumlar = {
        {"quiloraAciklama", "öğrenciler _item ile", [](const Dil& d) { return d.quiloraAciklama(); }, "Öğrenciler Quilora ile"},
        {"quiloraIlePaylas", "_item ile PAYLAŞ", [](const Dil& d) { return d.quiloraIlePaylas(); }, "Quilora ile paylaş"},
        {"quiloraHesapOlusturmaUyarisi", "_item hesabı", [](const Dil& d) { return d.quiloraHesapOlusturmaUyarisi(); }, "Quilora hesabı"},
        {"ogrencilerinQuiloraHesabiOlmali", "x _item", [](const Dil& d) { return d.ogrencilerinQuiloraHesabiOlmali(); }, "X Quilora"},
        {"ogrencilereQuiloraEmailAdresiGirin", "x _item", [](const Dil& d) { return d.ogrencilereQuiloraEmailAdresiGirin(); }, "X Quilora"},
        {"onlineSinavTanimlaQuiloraHesapYokUyari", "x _item", [](const Dil& d) { return d.onlineSinavTanimlaQuiloraHesapYokUyari(); }, "X Quilora"},
        {"onlineSinavAciklama", "x _item", [](const Dil& d) { return d.onlineSinavAciklama(); }, "X Quilora"},
        {"onlineSinavPaylasimAciklama", "x _item", [](const Dil& d) { return d.onlineSinavPaylasimAciklama(); }, "X Quilora"},
        {"itemAlani", "_item   alanı", [](const Dil& d) { return d.itemAlani("ad SOYAD"); }, "Ad Soyad Alanı"},
        {"itemDesen", "_item deseni", [](const Dil& d) { return d.itemDesen("cevap"); }, "Cevap Deseni"},
        {"itemIcinSinavSecmelisiniz", "_item için SEÇ", [](const Dil& d) { return d.itemIcinSinavSecmelisiniz("Rapor"); }, "Rapor için seç"},
        {"itemAlanaSigmiyor", "_item sığmıyor", [](const Dil& d) { return d.itemAlanaSigmiyor("Numara"); }, "Numara sığmıyor"},
        {"sistemItemDegistirilemez", "sistem _item", [](const Dil& d) { return d.sistemItemDegistirilemez("Dersi"); }, "Sistem dersi"},
        {"itemAltindaOgrencilerVar", "_item altında", [](const Dil& d) { return d.itemAltindaOgrencilerVar("Okul"); }, "Okul altında"},
        {"adetSecenek", "_adet seçenek", [](const Dil& d) { return d.adetSecenek(5); }, "5 Seçenek"},
        {"standartAdetSoru", "standart _adet SORU", [](const Dil& d) { return d.standartAdetSoru(40); }, "Standart 40 soru"},
        {"gelismisAdetSoru", "_adet", [](const Dil& d) { return d.gelismisAdetSoru(90); }, "90"},
        {"adetCevapOkundu", "_adet okundu", [](const Dil& d) { return d.adetCevapOkundu(7); }, "7 okundu"},
        {"duzeltmeAdedYanlisDogruyuGotursun", "_adet yanlış", [](const Dil& d) { return d.duzeltmeAdedYanlisDogruyuGotursun(4); }, "4 yanlış"},
        {"adetOgrenciYeniListedeYokSilinsinmi", "_adet öğrenci", [](const Dil& d) { return d.adetOgrenciYeniListedeYokSilinsinmi(2); }, "2 öğrenci"},
        {"grupVeAltindakiAdetSinavSilinecek", "grup _adet", [](const Dil& d) { return d.grupVeAltindakiAdetSinavSilinecek(3); }, "Grup 3"},
        {"ogrenciSonuclariAsagidadir", "_ogrenci SONUÇLARI", [](const Dil& d) { return d.ogrenciSonuclariAsagidadir("[AD SOYAD]"); }, "[ad soyad] sonuçlari"},
        {"kitapcikKitapcikEslestirilemez", "_kitapcik ile _kitapcik", [](const Dil& d) { return d.kitapcikKitapcikEslestirilemez("B"); }, "B ile b"},
        {"kitapcikCevaplariDegisecek", "_kitapcik cevapları", [](const Dil& d) { return d.kitapcikCevaplariDegisecek("C"); }, "C cevapları"},
        {"kitapcikAdedCevapSilinecek", "_kitapcik _adet", [](const Dil& d) { return d.kitapcikAdedCevapSilinecek("A", 6); }, "A 6"},
        {"kitapcikAdedEslemeSilinecek", "_kitapcik _adet", [](const Dil& d) { return d.kitapcikAdedEslemeSilinecek("_adet", 6); }, "6 6"},
        {"soruKitapciktaKacinciSoru", "_soru. soru _kitapcik", [](const Dil& d) { return d.soruKitapciktaKacinciSoru(12, "_soru"); }, "12. soru _soru"},
        {"formEnfazlaAdetSoruyuDestekliyor", "_form _adet", [](const Dil& d) { return d.formEnfazlaAdetSoruyuDestekliyor("LGS", 90); }, "Lgs 90"},
        {"dersListedekiFormlardaKullaniliyor", "formlar: _formAdlari", [](const Dil& d) { return d.dersListedekiFormlardaKullaniliyor({"A", "B"}); }, "Formlar: A,B"},
        {"alan1alan2UstUsteGeldi", "_alan1 ile _alan2", [](const Dil& d) { return d.alan1alan2UstUsteGeldi("Ad", "No"); }, "Ad ile no"},
        {"buIslemIcinAdet1KagitOkunmaliAdet2Okudunuz", "_adet1 gerek, _adet2 var", [](const Dil& d) { return d.buIslemIcinAdet1KagitOkunmaliAdet2Okudunuz(37); }, "100 gerek, 37 var"},
        // Size texts keep their unit letters: these four are placed as written.
        {"yedekArsivBomba", "_arsiv ile _boyut", [](const Dil& d) { return d.yedekArsivBomba("1.0 MB", "1.0 GB"); }, "1.0 MB ile 1.0 GB"},
        {"yedekResimDegilAlinmadi", "alınmadı: _item", [](const Dil& d) { return d.yedekResimDegilAlinmadi("12/5.jpeg"); }, "alınmadı: 12/5.jpeg"},
        {"yedekCokBuyuk", "_boyut, en çok _sinir", [](const Dil& d) { return d.yedekCokBuyuk("9.0 GB", "8.0 GB"); }, "9.0 GB, en çok 8.0 GB"},
        {"yedekBosAlanYetersiz", "gereken _gereken, boş _bos", [](const Dil& d) { return d.yedekBosAlanYetersiz("70.5 MB", "1.0 MB"); }, "gereken 70.5 MB, boş 1.0 MB"},
        {"yedekDiskDolu", "Disk DOLU: _gereken, _bos", [](const Dil& d) { return d.yedekDiskDolu("20.0 MB", "4.0 KB"); }, "Disk DOLU: 20.0 MB, 4.0 KB"},
        // A file's name is shown as it is written.
        {"itemCevapAnahtariDegil", "_item anahtar DEĞİL", [](const Dil& d) { return d.itemCevapAnahtariDegil("Fizik SINAVI.mvca"); }, "Fizik SINAVI.mvca anahtar DEĞİL"},
        {"itemFormTasarimiDegil", "_item tasarım değil", [](const Dil& d) { return d.itemFormTasarimiDegil("lgs.MFT"); }, "lgs.MFT tasarım değil"},
        {"itemTaninmadi", "_item tanınmadı", [](const Dil& d) { return d.itemTaninmadi("Not Defteri.txt"); }, "Not Defteri.txt tanınmadı"},
        {"itemSinavaUymuyor", "_item uymuyor", [](const Dil& d) { return d.itemSinavaUymuyor("B kitapçığı.mvca"); }, "B kitapçığı.mvca uymuyor"},
    };
    // All rows go into a single JSON and a single fill. Two rows with the same key would overwrite
    // each other, so a key may appear once in the table.
    Json j = Json::object();
    for (const auto& d : durumlar)
        j[d.anahtar] = d.metin;
    Dil::inst().setDilFromJson(j);
    for (const auto& d : durumlar)
        EXPECT_EQ(d.cagri(Dil::inst()), QString::fromUtf8(d.beklenen)) << d.anahtar;
    // An empty list fills its placeholder with nothing and leaves the blank after the colon in
    // place.
    EXPECT_EQ(Dil::inst().dersListedekiFormlardaKullaniliyor({}), "Formlar: ");

    // Every template of the list is in the table.
    QStringList sablonlar;
    anahtarListesiOku(QStringLiteral(MORVENA_KAYNAK "/src/morvena/core/dil_anahtarlar.txt"), &sablonlar);
    // Compares the table with the templates marked in the data file, so a new template fails here
    // until it gets a row of its own.
    EXPECT_EQ(static_cast<size_t>(sablonlar.size()), durumlar.size());
}

TEST(DilSablon, Adet1Adet2HepLatinRakamDigerleriKullaniciRakami)
{
    // Writes numbers with Tamil digits, whose zero is U+0BE6, so that a converted number cannot be
    // mistaken for a Latin one: 5 becomes U+0BEB and 1 becomes U+0BE7.
    DilBase::setSayiYazici([](qint64 n) {
        QString s = QString::number(n);
        for (QChar& c : s)
            c = QChar(0x0BE6 + c.digitValue());
        return s;
    });
    Dil::inst().setDilFromJson(Json{{"buIslemIcinAdet1KagitOkunmaliAdet2Okudunuz", "_adet1/_adet2"}, {"adetCevapOkundu", "_adet"}, {"soruKitapciktaKacinciSoru", "_soru"}});
    // These two placeholders bypass the number writer, and the first is a fixed 100 that no caller
    // passes in. The counts below do go through the writer.
    EXPECT_EQ(Dil::inst().buIslemIcinAdet1KagitOkunmaliAdet2Okudunuz(5), "100/5");
    EXPECT_EQ(Dil::inst().adetCevapOkundu(5), QString(QChar(0x0BEB)));
    EXPECT_EQ(Dil::inst().soruKitapciktaKacinciSoru(1, "A"), QString(QChar(0x0BE7)));
    // The writer is static; left in place, it would change the digits in the tests that follow.
    DilBase::setSayiYazici({});
}

TEST(DilDosyalari, TrVeEnHerAnahtaraVeHerYerTutucuyaSahip)
{
    QStringList sablonlar;
    const QStringList anahtarlar = anahtarListesiOku(QStringLiteral(MORVENA_KAYNAK "/src/morvena/core/dil_anahtarlar.txt"), &sablonlar);
    ASSERT_EQ(anahtarlar.size(), 369);
    ASSERT_EQ(sablonlar.size(), 40);
    // The lookahead makes a match cover the whole placeholder name: _adet is not found inside
    // _adet1, nor _form inside _formAdlari. Without it, two different placeholders could pass as
    // the same one. A new placeholder name has to be added to this list, or the comparison below
    // does not see it.
    static const QRegularExpression yerTutucu(QStringLiteral("_(item|adet1|adet2|adet|kitapcik|soru|ogrenci|formAdlari|form|alan1|alan2|arsiv|boyut|sinir|gereken|bos)(?![A-Za-z0-9])"));
    const auto tr = QCoro::waitFor(DilBase::getDosyaIcerik("tr", DilType::uygulama));
    const auto en = QCoro::waitFor(DilBase::getDosyaIcerik("en", DilType::uygulama));
    ASSERT_TRUE(tr && en);
    EXPECT_EQ(tr->size(), 369u);
    EXPECT_EQ(en->size(), 369u);
    // Collects placeholders as a set, so the two languages may place them in a different order or
    // repeat them, as their grammar needs. An absent key counts as an empty text.
    auto yerler = [&](const Json& j, const QString& a) {
        QSet<QString> s;
        const QString metin = QString::fromStdString(j.value(a.toStdString(), std::string()));
        for (auto it = yerTutucu.globalMatch(metin); it.hasNext();)
            s.insert(it.next().captured(0));
        return s;
    };
    for (const QString& a : anahtarlar) {
        const std::string k = a.toStdString();
        // Fatal on purpose: the reads below convert the value to a string, and the JSON library
        // throws if it is something else.
        ASSERT_TRUE(tr->contains(k) && (*tr)[k].is_string()) << k;
        ASSERT_TRUE(en->contains(k) && (*en)[k].is_string()) << k;
        EXPECT_FALSE(QString::fromStdString((*tr)[k]).trimmed().isEmpty()) << k;
        EXPECT_FALSE(QString::fromStdString((*en)[k]).trimmed().isEmpty()) << k;
        // A placeholder present in one language but not in the other would drop a name or a count
        // from the sentence, or show the raw placeholder to the user.
        EXPECT_EQ(yerler(*tr, a), yerler(*en, a)) << k;
        // Holds in both directions: a text marked as a template needs a placeholder, and a text
        // with a placeholder must be marked as a template.
        EXPECT_EQ(!yerler(*tr, a).isEmpty(), sablonlar.contains(a)) << k;
    }
    ASSERT_TRUE(QCoro::waitFor(Dil::inst().diliYukleEtiket("tr", false)));
    EXPECT_EQ(Dil::inst().kagit(), QString::fromUtf8("Kâğıt"));
    EXPECT_EQ(Dil::inst().quiloraIlePaylas(), "Quilora ile paylaş");
}

TEST(DilIngilizce, TheShippedEnglishReadsAsEnglish)
{
    // Both catalogues are needed, since many sentences take their frame from one and their noun
    // from the other, as in itemSayisi(kagit()).
    ASSERT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukleEtiket("en", false)));
    ASSERT_TRUE(QCoro::waitFor(Dil::inst().diliYukleEtiket("en", false)));
    // The references stay valid through later loads, because a load refills the singleton instead
    // of creating a new one.
    const Dil& d = Dil::inst();
    const DilGenel& g = DilGenel::inst();
    // Every sentence starts with a capital; what the file writes in capitals stays.
    EXPECT_EQ(d.adetOgrenciYeniListedeYokSilinsinmi(5), QStringLiteral("5 students are not in the new list. Should they be deleted?"));
    EXPECT_EQ(g.itemSayisi(d.kagit()), QStringLiteral("Number of papers"));
    // The noun is itself a filled template. The plural falls on the last word of the phrase and
    // its capitals are dropped inside the sentence, so a title such as "Answer Field" ends up as
    // "answer fields".
    EXPECT_EQ(g.adetItemEklendi(28, d.itemAlani(d.cevap())), QStringLiteral("28 answer fields added."));
    EXPECT_EQ(g.adetItemSilinecek(2, d.optikForm()), QStringLiteral("2 optical forms will be deleted"));
    EXPECT_EQ(g.adetItemSilinecek(1, d.optikForm()), QStringLiteral("1 optical form will be deleted"));
    EXPECT_TRUE(d.quiloraIlePaylas().contains(QStringLiteral("Quilora"))) << d.quiloraIlePaylas().toStdString();
    // A count before a word: plural but for one, lower case, acronyms kept.
    EXPECT_EQ(DilIngilizce::adetliItem(27, g.ogrenci()), QStringLiteral("students"));
    EXPECT_EQ(DilIngilizce::adetliItem(1, g.ogrenci()), QStringLiteral("student"));
    // Zero takes the plural, as English does; 1 is the exception.
    EXPECT_EQ(DilIngilizce::adetliItem(0, d.optikForm()), QStringLiteral("optical forms"));
    // Covers the spelling rules: es after s or x, y to ies after a consonant, but a plain s after
    // a vowel and y. In "Answer Key" the last word alone changes, and an acronym keeps its
    // capitals before the ending.
    const struct {
        const char* tekil;
        const char* cogul;
    } cogullar[] = {{"Class", "Classes"}, {"Category", "Categories"}, {"Answer Key", "Answer Keys"}, {"Box", "Boxes"},
                    {"Day", "Days"}, {"SMS", "SMSes"}};
    for (const auto& c : cogullar)
        EXPECT_EQ(DilIngilizce::cogul(QString::fromLatin1(c.tekil)), QString::fromLatin1(c.cogul)) << c.tekil;
    // Both spellings must give the same sentence: the ordinary word is lower-cased inside it,
    // while SMS stays in capitals.
    EXPECT_EQ(g.itemSecmediniz(QStringLiteral("SMS Account")), g.itemSecmediniz(QStringLiteral("SMS account")));

    // Turkish keeps the rules of its texts.
    ASSERT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukleEtiket("tr", false)));
    ASSERT_TRUE(QCoro::waitFor(Dil::inst().diliYukleEtiket("tr", false)));
    // A Turkish noun stays singular after a number, so the word comes back unchanged.
    EXPECT_EQ(DilIngilizce::adetliItem(27, DilGenel::inst().ogrenci()), DilGenel::inst().ogrenci());
    // Swapping the digit in the text for 1 must give the text for 2, which shows that nothing else
    // in the Turkish sentence depends on the count.
    EXPECT_EQ(DilGenel::inst().adetItemSilinecek(2, QStringLiteral("Form")),
              DilGenel::inst().adetItemSilinecek(1, QStringLiteral("Form")).replace(QLatin1Char('1'), QLatin1Char('2')));
}

// Every count text of both catalogues agrees with its noun: the singular for 1, else the plural.
TEST(DilIngilizce, CountTextsAgreeWithTheirNoun)
{
    ASSERT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukleEtiket("en", false)));
    ASSERT_TRUE(QCoro::waitFor(Dil::inst().diliYukleEtiket("en", false)));
    const Dil& d = Dil::inst();
    const DilGenel& g = DilGenel::inst();
    // Each row holds a call that takes the count and the two full sentences it may give. Whole
    // sentences are compared because more than the noun can change: one wrong answer "cancels" but
    // two "cancel", and "it" becomes "them". Where nothing changes, as in "%1 done.", both columns
    // hold the same text.
    const struct {
        const char* anahtar;
        std::function<QString(qint64)> metin;
        const char* tekil;  // %1 is the count
        const char* cogul;
    } durumlar[] = {
        {"adetItemEklendi", [&](qint64 n) { return g.adetItemEklendi(n, g.ogrenci()); }, "%1 student added.", "%1 students added."},
        {"adetItemGuncellendi", [&](qint64 n) { return g.adetItemGuncellendi(n, g.ogrenci()); }, "%1 student updated.",
         "%1 students updated."},
        {"adetItemSilinecek", [&](qint64 n) { return g.adetItemSilinecek(n, d.optikForm()); }, "%1 optical form will be deleted",
         "%1 optical forms will be deleted"},
        {"enAzAdetItemSecmelisiniz", [&](qint64 n) { return g.enAzAdetItemSecmelisiniz(n, g.ogrenci()); },
         "You must select at least %1 student.", "You must select at least %1 students."},
        {"adetItemYeniListedeBulunmuyorSilmekIstermisiniz",
         [&](qint64 n) { return g.adetItemYeniListedeBulunmuyorSilmekIstermisiniz(n, g.ogrenci()); },
         "%1 student is not in the new list. Would you like to delete it?",
         "%1 students are not in the new list. Would you like to delete them?"},
        {"itemAdetKarakterdenOlusmalidir", [&](qint64 n) { return g.itemAdetKarakterdenOlusmalidir(QStringLiteral("Code"), n); },
         "Code must have %1 character.", "Code must have %1 characters."},
        {"adetOgrencininNumarasiYok", [&](qint64 n) { return g.adetOgrencininNumarasiYok(n); }, "%1 student has no number.",
         "%1 students have no number."},
        {"adetKezDahaOnaylamalisiniz", [&](qint64 n) { return g.adetKezDahaOnaylamalisiniz(n); }, "You must confirm %1 more time.",
         "You must confirm %1 more times."},
        {"enFazlaAdetKarakterOlabilir", [&](qint64 n) { return g.enFazlaAdetKarakterOlabilir(n); },
         "At most %1 character is allowed.", "At most %1 characters are allowed."},
        {"adetYapidi", [&](qint64 n) { return g.adetYapidi(n); }, "%1 done.", "%1 done."},
        {"adetSecenek", [&](qint64 n) { return d.adetSecenek(n); }, "%1 option", "%1 options"},
        {"standartAdetSoru", [&](qint64 n) { return d.standartAdetSoru(n); }, "Standard, %1 question", "Standard, %1 questions"},
        {"gelismisAdetSoru", [&](qint64 n) { return d.gelismisAdetSoru(n); }, "Advanced, %1 question", "Advanced, %1 questions"},
        {"adetCevapOkundu", [&](qint64 n) { return d.adetCevapOkundu(n); }, "%1 answer read.", "%1 answers read."},
        {"duzeltmeAdedYanlisDogruyuGotursun", [&](qint64 n) { return d.duzeltmeAdedYanlisDogruyuGotursun(n); },
         "%1 wrong answer cancels one correct answer", "%1 wrong answers cancel one correct answer"},
        {"adetOgrenciYeniListedeYokSilinsinmi", [&](qint64 n) { return d.adetOgrenciYeniListedeYokSilinsinmi(n); },
         "%1 student is not in the new list. Should it be deleted?",
         "%1 students are not in the new list. Should they be deleted?"},
        {"grupVeAltindakiAdetSinavSilinecek", [&](qint64 n) { return d.grupVeAltindakiAdetSinavSilinecek(n); },
         "The group and its %1 exam will be deleted.", "The group and its %1 exams will be deleted."},
        {"kitapcikAdedCevapSilinecek", [&](qint64 n) { return d.kitapcikAdedCevapSilinecek(QStringLiteral("A"), n); },
         "%1 answer of booklet A will be deleted.", "%1 answers of booklet A will be deleted."},
        {"kitapcikAdedEslemeSilinecek", [&](qint64 n) { return d.kitapcikAdedEslemeSilinecek(QStringLiteral("A"), n); },
         "%1 mapping of booklet A will be deleted.", "%1 mappings of booklet A will be deleted."},
        {"formEnfazlaAdetSoruyuDestekliyor", [&](qint64 n) { return d.formEnfazlaAdetSoruyuDestekliyor(QStringLiteral("Form 20"), n); },
         "Form 20 supports at most %1 question.", "Form 20 supports at most %1 questions."},
    };
    // Of the four counts only 1 uses the singular column; 0 checks that nothing treats zero as
    // one.
    for (const auto& c : durumlar)
        for (qint64 n : {0, 1, 2, 28})
            EXPECT_EQ(c.metin(n), QString::fromLatin1(n == 1 ? c.tekil : c.cogul).arg(n)) << c.anahtar << " " << n;
    // A count beside a word, as lists and the class rows show it.
    EXPECT_EQ(QStringLiteral("28 ") + DilIngilizce::adetliItem(28, g.ogrenci()), QStringLiteral("28 students"));
    EXPECT_EQ(QStringLiteral("1 ") + DilIngilizce::adetliItem(1, g.ogrenci()), QStringLiteral("1 student"));

    EXPECT_EQ(g.itemSayisi(d.kagit()), QStringLiteral("Number of papers"));
    EXPECT_EQ(g.adetItemEklendi(28, d.itemAlani(d.cevap())), QStringLiteral("28 answer fields added."));

    // The article before a word, none before a name.
    EXPECT_EQ(g.itemSecmediniz(d.sinif()), QStringLiteral("You have not selected a class."));
    EXPECT_EQ(g.itemSecmediniz(d.sinav()), QStringLiteral("You have not selected an exam."));
    EXPECT_EQ(g.itemSecmediniz(yazilanAd(QStringLiteral("Excel"))), QStringLiteral("You have not selected Excel."));
    EXPECT_EQ(g.itemBelirlemediniz(g.yon()), QStringLiteral("You have not set a direction."));
    // A typed name stays as typed, in English and in Turkish.
    EXPECT_EQ(g.itemZatenMevcut(yazilanAd(QStringLiteral("Atatürk Ortaokulu"))), QStringLiteral("Atatürk Ortaokulu already exists."));
    // Neither a capital at the start of the sentence nor lower case inside it is forced on a typed
    // name.
    EXPECT_EQ(g.itemZatenMevcut(yazilanAd(QStringLiteral("ahmet KAYA lisesi"))), QStringLiteral("ahmet KAYA lisesi already exists."));
    // Typed names in every kind of notice: quoted, in a list, inside another template's text (marked
    // twice), and a right-to-left one kept apart from the sentence.
    const QString fsi(QChar(0x2068)), pdi(QChar(0x2069));
    // A function and not a list, because the same calls are made again after the language changes
    // and must then give the Turkish sentences.
    const auto adlar = [&] {
        return QStringList{
            g.itemZatenMevcut(QStringLiteral("\"") + yazilanAd(QStringLiteral("Yatay A4")) + QStringLiteral("\"")),
            d.dersListedekiFormlardaKullaniliyor({QStringLiteral("LGS Deneme"), QStringLiteral("form B")}),
            g.itemZatenMevcut(d.itemAlani(yazilanAd(yazilanAd(QStringLiteral("Fen Bilimleri"))))),
            g.itemOlusturuluyor(yazilanAd(QStringLiteral("5A"))),
            d.formEnfazlaAdetSoruyuDestekliyor(yazilanAd(QStringLiteral("Deneme KPSS")), 2),
            g.itemZatenMevcut(yazilanAd(QString::fromUtf8("מורה"))),
            g.itemBulunamadi(fsi + QString::fromUtf8("ملف.mvca") + pdi),
        };
    };
    // No mark of yazilanAd may remain in the result, even where a name was marked twice. The
    // Hebrew name gains one pair of isolates, the Arabic file name that arrives with a pair does
    // not get a second, and left-to-right names get none.
    EXPECT_EQ(adlar(), (QStringList{
                           QStringLiteral("\"Yatay A4\" already exists."),
                           QStringLiteral("The course is used in these forms: LGS Deneme,form B"),
                           QStringLiteral("Fen Bilimleri field already exists."),
                           QStringLiteral("Creating 5A..."),
                           QStringLiteral("Deneme KPSS supports at most 2 questions."),
                           fsi + QString::fromUtf8("מורה") + pdi + QStringLiteral(" already exists."),
                           fsi + QString::fromUtf8("ملف.mvca") + pdi + QStringLiteral(" not found."),
                       }));
    // The calls stay the same, but the sentences around the names must now be Turkish, with the
    // names still letter for letter as typed.
    ASSERT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukleEtiket("tr", false)));
    ASSERT_TRUE(QCoro::waitFor(Dil::inst().diliYukleEtiket("tr", false)));
    EXPECT_EQ(g.itemZatenMevcut(yazilanAd(QStringLiteral("Atatürk Ortaokulu"))), QStringLiteral("Atatürk Ortaokulu zaten mevcut."));
    EXPECT_EQ(adlar(), (QStringList{
                           QStringLiteral("\"Yatay A4\" zaten mevcut."),
                           QString::fromUtf8("Ders şu formlarda kullanılıyor: LGS Deneme,form B"),
                           QString::fromUtf8("Fen Bilimleri alanı zaten mevcut."),
                           QString::fromUtf8("5A oluşturuluyor..."),
                           QStringLiteral("Deneme KPSS en fazla 2 soruyu destekliyor."),
                           fsi + QString::fromUtf8("מורה") + pdi + QStringLiteral(" zaten mevcut."),
                           fsi + QString::fromUtf8("ملف.mvca") + pdi + QString::fromUtf8(" bulunamadı."),
                       }));
    EXPECT_EQ(g.adetKezDahaOnaylamalisiniz(1), QStringLiteral("1 kez daha onaylamalısınız."));
}

namespace {
// Every text of the shipped Turkish and English files of both catalogues.
void herMetin(const std::function<void(const char* dil, const std::string& anahtar, const QString& metin)>& f)
{
    for (const char* dil : {"tr", "en"})
        for (DilType tur : {DilType::genel, DilType::uygulama}) {
            const auto harita = QCoro::waitFor(DilBase::getDosyaIcerik(dil, tur));
            ASSERT_TRUE(harita);
            // The texts come straight from the files, with placeholders unfilled and no letter
            // rule applied. A value that is not a string makes the conversion throw.
            for (const auto& [anahtar, deger] : harita->items())
                f(dil, anahtar, QString::fromStdString(deger.get<std::string>()));
        }
}
}

TEST(DilIngilizce, TheShippedTextsHaveNoDoubledStopAndNoBlankBeforeAComma)
{
    // Matches exactly two stops: "a.." is caught, while the three dots of "a..." pass because the
    // lookarounds refuse a stop on either side.
    static const QRegularExpression ikiNokta(QStringLiteral("(?<!\\.)\\.\\.(?!\\.)"));
    herMetin([](const char* dil, const std::string& anahtar, const QString& metin) {
        EXPECT_FALSE(ikiNokta.match(metin).hasMatch()) << dil << " " << anahtar;
        EXPECT_FALSE(metin.contains(QStringLiteral(" ,"))) << dil << " " << anahtar;
    });
}

// The sentence rule over every shipped text of two sentences, in Turkish and English: the first
// sentence starts with a capital, the sentences after it keep the letters the file gives them.
TEST(DilCumle, LaterSentencesKeepTheirLetters)
{
    // A later sentence: a stop, a blank and a capital (not "3. soru").
    static const QRegularExpression ikinci(QStringLiteral("(?<!\\d)[.!?\u2026]\\s+(?=\\p{Lu})"));
    // Counts the texts that were really compared. Without the check after the loop, the test would
    // pass even if the pattern matched nothing.
    int adet = 0;
    herMetin([&](const char* dil, const std::string& anahtar, const QString& metin) {
        // Finds the first break between sentences; texts without one are skipped.
        const QRegularExpressionMatch m = ikinci.match(metin);
        if (!m.hasMatch())
            return;
        ++adet;
        const bool en = qstrcmp(dil, "en") == 0;
        const QString kural = en ? DilIngilizce::cumle(metin) : DilBase::cumle(metin);
        // The match covers the stop and the blanks but not the capital, so this is where the
        // second sentence starts. For "Hesap yok. Önce oluşturun." it is 11, the index of the Ö.
        const qsizetype son = m.capturedEnd();
        // The same offset is used on the raw and on the treated text, so this also requires the
        // rule to keep the length of the first sentence.
        EXPECT_EQ(kural.mid(son), metin.mid(son)) << dil << " " << anahtar;
        // A text may start with a placeholder or a sign, which has no capital form, so the check
        // is limited to letters.
        EXPECT_TRUE(!kural[0].isLetter() || kural[0].isUpper()) << dil << " " << anahtar;
        // Turkish writes the first sentence in sentence case, English keeps its letters.
        EXPECT_EQ(kural.left(son).mid(1), en ? metin.left(son).mid(1) : metin.left(son).mid(1).toLower())
            << dil << " " << anahtar;
    });
    EXPECT_GT(adet, 0);

    // As the teacher reads them: counts, the sibling app's name and a later sentence in place.
    ASSERT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukleEtiket("tr", false)));
    ASSERT_TRUE(QCoro::waitFor(Dil::inst().diliYukleEtiket("tr", false)));
    const Dil& d = Dil::inst();
    const DilGenel& g = DilGenel::inst();
    // Filled from the shipped file, the count opens the sentence and "Silinsin" keeps its capital
    // after the stop. Lower-casing the whole text would lose it.
    EXPECT_EQ(d.adetOgrenciYeniListedeYokSilinsinmi(3), QString::fromUtf8("3 öğrenci yeni listede yok. Silinsin mi?"));
    EXPECT_EQ(g.adetItemYeniListedeBulunmuyorSilmekIstermisiniz(2, g.ogrenci()),
              QString::fromUtf8("2 öğrenci yeni listede bulunmuyor. Silmek ister misiniz?"));
    EXPECT_EQ(d.onlineSinavTanimlaQuiloraHesapYokUyari(), QString::fromUtf8("Öğrencilerin Quilora hesabı yok. Önce hesap oluşturun."));
    EXPECT_EQ(d.ogrencilerinQuiloraHesabiOlmali(), QString::fromUtf8("Öğrencilerin Quilora hesabı olmalıdır."));
    // Switches both catalogues to show that the sibling app's name and the second sentence's
    // capital survive in English as well.
    ASSERT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukleEtiket("en", false)));
    ASSERT_TRUE(QCoro::waitFor(Dil::inst().diliYukleEtiket("en", false)));
    EXPECT_EQ(d.onlineSinavTanimlaQuiloraHesapYokUyari(), QStringLiteral("The students have no Quilora account. Create the accounts first."));
    // Ends with Turkish loaded, since the singletons keep their language after the test.
    ASSERT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukleEtiket("tr", false)));
    ASSERT_TRUE(QCoro::waitFor(Dil::inst().diliYukleEtiket("tr", false)));
}
