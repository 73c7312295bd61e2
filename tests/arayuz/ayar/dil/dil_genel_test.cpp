/*
 * Tests the general text catalogue from its key list up to the shipped Turkish and English files.
 * A language tag is turned into candidate file names, the first readable one is parsed to JSON,
 * and that JSON fills the texts which the getters and template methods then return. The catalogue
 * is one instance shared by the tests, so each test that reads texts first loads or fills them
 * itself. Digit formatter, applied language and locale sources are static hooks too, and the tests
 * that set them clear them again. Tests of loading work in a temporary asset folder, those of the
 * shipped files in the real one.
 */
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/dil_ingilizce.h"
#include "dil_test_destek.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <QRegularExpression>
#include <QSet>

using Json = nlohmann::ordered_json;

namespace {
// nlohmann keeps strings as UTF-8, and fromStdString decodes UTF-8, so Turkish letters survive the
// step.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// Every key of the catalogue with the same text.
Json hepsi(const std::string& metin)
{
    Json j = Json::object();
    // ordered_json keeps insertion order, so the object ends up in the order of the catalogue's
    // list, whichever of the two a reader follows. Template keys are filled as well, with a text
    // that may hold no placeholder.
    for (const char* a : DilGenel::anahtarlar)
        j[a] = metin;
    return j;
}
}

// --- key list ---------------------------------------------------------------------------------

TEST(DilGenelAnahtarlar, SayiVeSiraVeriDosyasiylaAyni)
{
    // The helper returns an empty list when the file cannot be opened, so a wrong source path
    // shows up as a size mismatch below.
    const QStringList dosya = anahtarListesiOku(QStringLiteral(MORVENA_KAYNAK "/src/arayuz/ayar/dil/dil_genel_anahtarlar.txt"));
    ASSERT_EQ(DilGenel::anahtarSayisi, 621);
    // Has to stop the test: the loop indexes dosya up to anahtarSayisi and would run past the end
    // of a shorter list.
    ASSERT_EQ(dosya.size(), DilGenel::anahtarSayisi);
    QSet<QString> gorulen;
    // Compares by position, so two swapped keys fail at both places. The set finds a key listed
    // twice, which the comparison alone would miss if both lists repeated it.
    for (int i = 0; i < DilGenel::anahtarSayisi; ++i) {
        EXPECT_EQ(QString::fromLatin1(DilGenel::anahtarlar[i]), dosya[i]) << "at " << i;
        EXPECT_FALSE(gorulen.contains(dosya[i])) << dosya[i].toStdString();
        gorulen.insert(dosya[i]);
    }
    // The loop only compares the two lists with each other. Fixed first and last keys also catch a
    // change made to both at once.
    EXPECT_EQ(dosya.first(), "ekle");
    EXPECT_EQ(dosya.last(), "yazdiginizDegisikliklerKaybolacak");
    EXPECT_EQ(DilGenel::inst().dilType(), DilType::genel);
    EXPECT_EQ(dilTypeMetin(DilType::genel), "DilType.genel");
    EXPECT_EQ(dilTypeKlasor(DilType::genel), "_standart/dil/");
}

// --- finding the shipped file ------------------------------------------------------------------

TEST(DilDosyaAdaylari, EtiketinParcaSayisinaGore)
{
    // Candidates run from the most specific to the bare language. The first keeps the case of the
    // tag and only turns "-" into "_"; the shorter ones are normalised, so "zh-hans-cn" gives
    // "zh_hans_cn", then "zh_Hans", then "zh". A tag of four parts gets no shorter candidates.
    const struct {
        const char* etiket;
        QStringList adaylar;
    } durumlar[] = {
        {"tr", {"tr"}},
        {"pt-BR", {"pt_BR", "pt"}},
        {"PT-br", {"PT_br", "pt"}},
        {"zh-Hans-CN", {"zh_Hans_CN", "zh_Hans", "zh"}},
        {"zh-hans-cn", {"zh_hans_cn", "zh_Hans", "zh"}},
        {"sr_Latn", {"sr_Latn", "sr"}},
        {"sr_LATN_rs", {"sr_LATN_rs", "sr_Latn", "sr"}},
        {"a-b-c-d", {"a_b_c_d"}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(DilBase::dosyaAdaylari(d.etiket), d.adaylar) << d.etiket;
}

// Each tag is looked up in the folder of its DilType: "pt-BR" finds no pt_BR.json and takes
// pt.json, from "_standart/dil/" for genel and from "dil/" for uygulama, with different texts. A
// file that does not parse to a JSON object counts as absent, and the search goes on with the next
// candidate.
TEST(DilDosyaIcerik, IlkGecenAdayKazanirBozuklarAtlanir)
{
    // Must outlive the lookups: its destructor puts the real asset root back and the temporary
    // folder goes with it.
    GeciciVarliklar v;
    v.yaz("_standart/dil/pt.json", R"({"ekle":"Adicionar"})");
    v.yaz("_standart/dil/zh_Hans.json", R"(["not", "an", "object"])");
    v.yaz("_standart/dil/zh.json", R"({"ekle":"zh"})");
    v.yaz("_standart/dil/sr_Latn.json", "{ not json");
    v.yaz("_standart/dil/sr.json", R"({"ekle":"sr"})");
    v.yaz("dil/pt.json", R"({"ekle":"uygulama"})");

    // "../dil/pt" would lead from "_standart/dil/" back to the pt.json written above, so its
    // nullptr shows that the tag itself is refused, not that a file is missing.
    const struct {
        const char* etiket;
        DilType tur;
        const char* beklenen;   // nullptr: nothing
    } durumlar[] = {
        {"pt-BR", DilType::genel, "Adicionar"},
        {"pt-BR", DilType::uygulama, "uygulama"},
        {"zh-Hans-CN", DilType::genel, "zh"},   // a JSON list is not a language file
        {"sr-Latn", DilType::genel, "sr"},       // nor is broken JSON
        {"pt-BR-x-y", DilType::genel, nullptr},  // four parts: only the tag itself
        {"de", DilType::genel, nullptr},
        {"pt", DilType::tanitim, nullptr},
        {"../dil/pt", DilType::genel, nullptr},   // no way into another asset folder
        {"..", DilType::genel, nullptr},
    };
    for (const auto& d : durumlar) {
        // waitFor blocks until the coroutine has finished, so the optional can be examined right
        // away.
        const auto harita = QCoro::waitFor(DilBase::getDosyaIcerik(d.etiket, d.tur));
        if (!d.beklenen) {
            EXPECT_FALSE(harita) << d.etiket;
            continue;
        }
        ASSERT_TRUE(harita) << d.etiket;
        // harita is const, and operator[] on a const nlohmann object requires the key to exist.
        // Every file expected to be found here therefore holds "ekle".
        EXPECT_EQ((*harita)["ekle"], d.beklenen) << d.etiket;
    }
}

// --- filling -----------------------------------------------------------------------------------

TEST(DilGenelDoldurma, EksikBosVeNullDegerler)
{
    // The instance still holds whatever an earlier test loaded. The expected "UNDEFINED" texts
    // therefore also show that the fill overwrites keys which the JSON does not name.
    DilGenel& g = DilGenel::inst();
    Json j = Json::object();
    j["ekle"] = "Ekle";
    j["sil"] = nullptr;
    // An empty string is a real value and stays empty, unlike null or an absent key, which both
    // become "UNDEFINED". Blanks and line breaks are kept untrimmed as well.
    j["iptal"] = "";
    j["tamam"] = "  satır\nsonu  ";
    j["bilinmeyenAnahtar"] = 42;   // keys outside the list are ignored, whatever their value
    g.setDilFromJson(j);
    EXPECT_EQ(g.ekle(), "Ekle");
    EXPECT_EQ(g.sil(), "UNDEFINED");
    EXPECT_EQ(g.iptal(), "");
    EXPECT_EQ(g.tamam(), "  satır\nsonu  ");
    EXPECT_EQ(g.guncelle(), "UNDEFINED");   // absent
    // The absent template is stored as "UNDEFINED" like other texts. Sentence case then makes it
    // "Undefined", and with no placeholder in it the argument "ders" disappears.
    EXPECT_EQ(g.itemEklendi("ders"), "Undefined");
}

// A second fill replaces the whole catalogue and does not merge: durum is missing from the new
// JSON and falls to "UNDEFINED" instead of keeping "eski".
TEST(DilGenelDoldurma, YenidenYuklemeHerMetniDegistirir)
{
    DilGenel& g = DilGenel::inst();
    g.setDilFromJson(hepsi("eski"));
    ASSERT_EQ(g.durum(), "eski");
    // nlohmann reads a braced list as an object when every element is a pair that starts with a
    // string, so this is {"ekle":"yeni"} and not a nested array.
    g.setDilFromJson(Json{{"ekle", "yeni"}});
    EXPECT_EQ(g.ekle(), "yeni");
    EXPECT_EQ(g.durum(), "UNDEFINED");
    EXPECT_EQ(g.itemIcinDesteklenmiyor("x"), "Undefined");
}

// A value that is neither a string nor null throws DilDegerHatasi with the name of the key. The
// fill is not rolled back: keys before "hata" have the new text, while "hata" and those after it
// keep the old one.
TEST(DilGenelDoldurma, MetinOlmayanDegerDoldurmayiOAnahtardaDurdurur)
{
    DilGenel& g = DilGenel::inst();
    g.setDilFromJson(hepsi("eski"));
    const Json durumlar[] = {Json(5), Json(true), Json::array({"a"}), Json::object({{"a", "b"}})};
    for (const Json& kotu : durumlar) {
        // Resets the catalogue for each bad value. Otherwise "ekle" and "uyari" would still read
        // "yeni" from the previous pass, and the checks on them would prove nothing.
        g.setDilFromJson(hepsi("eski"));
        Json j = hepsi("yeni");
        // Overwrites an existing key, so "hata" keeps its place among the others and the fill
        // breaks off at the same point in every pass.
        j["hata"] = kotu;
        try {
            g.setDilFromJson(j);
            // Reached only if the fill returns normally; a throw jumps straight to the handler.
            ADD_FAILURE() << "no error for " << kotu.dump();
        } catch (const DilDegerHatasi& e) {
            EXPECT_EQ(e.anahtar, "hata");
        }
        EXPECT_EQ(g.ekle(), "yeni");
        EXPECT_EQ(g.uyari(), "yeni");
        EXPECT_EQ(g.hata(), "eski");
        EXPECT_EQ(g.bilgi(), "eski");
        // Templates are left alone after the break too: the stored text is still "eski", and the
        // getter's sentence case shows it as "Eski".
        EXPECT_EQ(g.itemIcinDesteklenmiyor(""), "Eski");
    }
}

// --- loading -----------------------------------------------------------------------------------

TEST(DilGenelYukleme, MetinOlmayanDegerYuklemeyiBozarIngilizceYuklenir)
{
    GeciciVarliklar v;
    // "ekle" and "sil" are good and come before the number under "hata", so this file leaves the
    // catalogue half filled when it fails.
    v.yaz("_standart/dil/de.json", R"({"ekle":"Hinzufügen","sil":"Löschen","hata":5})");
    v.yaz("_standart/dil/en.json", R"({"ekle":"Add","hata":"Error"})");
    DilGenel& g = DilGenel::inst();
    // _diliYukle tries the given tag without falling back to English. The bad value comes back as
    // false instead of an exception.
    EXPECT_FALSE(QCoro::waitFor(g._diliYukle("de")));
    EXPECT_EQ(g.sil(), "Löschen");   // set before the bad key
    // The same broken file through the entry point with the fallback: German fails, English loads,
    // and the result is true because some language was loaded.
    EXPECT_TRUE(QCoro::waitFor(g.diliYukleEtiket("de", false)));
    EXPECT_EQ(g.ekle(), "Add");
    EXPECT_EQ(g.hata(), "Error");
    EXPECT_EQ(g.sil(), "UNDEFINED");   // English sets every text again
}

// "pt-BR-x-y" has the single candidate "pt_BR_x_y", so pt.json is passed over and English is
// loaded. With "pt-BR" the same folder gives "pt_BR", then "pt", and the Portuguese text.
TEST(DilGenelYukleme, DortParcaliEtiketIngilizceyeDuser)
{
    GeciciVarliklar v;
    v.yaz("_standart/dil/pt.json", R"({"ekle":"Adicionar"})");
    v.yaz("_standart/dil/en.json", R"({"ekle":"Add"})");
    EXPECT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukleEtiket("pt-BR-x-y", false)));
    EXPECT_EQ(DilGenel::inst().ekle(), "Add");
    EXPECT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukleEtiket("pt-BR", false)));
    EXPECT_EQ(DilGenel::inst().ekle(), "Adicionar");
}

// The asset folder is empty, so no file is found for the tag or for English and no fill begins.
// The earlier texts therefore stay whole, unlike after a bad value, which stops halfway.
TEST(DilGenelYukleme, IngilizceDeYoksaSonucFalseMetinlerKalir)
{
    GeciciVarliklar v;
    DilGenel& g = DilGenel::inst();
    g.setDilFromJson(hepsi("önceki"));
    EXPECT_FALSE(QCoro::waitFor(g.diliYukleEtiket("en", false)));
    EXPECT_FALSE(QCoro::waitFor(g.diliYukleEtiket("de", false)));
    EXPECT_EQ(g.ekle(), "önceki");
}

// --- templates ---------------------------------------------------------------------------------

namespace {
using ItemSablon = QString (DilGenel::*)(const QString&) const;
// Ties a JSON key to the method that reads it, so one loop can fill and check many templates.
struct ItemDurum {
    const char* anahtar;
    ItemSablon f;
};
// Takes key and method from one word, so they cannot drift apart: ITEM(itemSec) gives {"itemSec",
// &DilGenel::itemSec}. A method with another signature does not compile here.
#define ITEM(k) ItemDurum{#k, &DilGenel::k}
// Sentence case: the first letter of the result is a capital and the rest is lower-cased, the
// inserted item included.
const ItemDurum cumleItem[] = {
    ITEM(itemSilindi), ITEM(itemZatenMevcut), ITEM(itemBosBirakildi), ITEM(itemBulunamadi),
    ITEM(itemKontrolunuDevreDisiBirakmakIstermisiniz), ITEM(itemSecmediniz), ITEM(itemKullanmayin),
    ITEM(itemEklenemedi), ITEM(itemEklendi), ITEM(itemBulunmuyor), ITEM(itemGuncellendi), ITEM(itemSilinecek),
    ITEM(itemKaydedildi), ITEM(itemIcinDesteklenmiyor), ITEM(itemDegisecek), ITEM(itemGuncellenemedi),
    ITEM(itemSilinemedi), ITEM(itemKontrolEt), ITEM(itemBelirlemediniz), ITEM(itemOlusturuluyor),
    ITEM(itemKaldirilacak), ITEM(itemHafizayaKopyalandi),
};
// Word case: every word starts with a capital and goes on in lower case. A template belongs in the
// table whose rule its method follows.
const ItemDurum kelimeItem[] = {
    ITEM(itemGuncelle), ITEM(itemSayisi), ITEM(toplamItem), ITEM(itemTarihi), ITEM(itemAyarlari), ITEM(itemAd),
    ITEM(yeniItem), ITEM(itemSec), ITEM(itemRaporlari), ITEM(itemEkle), ITEM(itemGecersiz), ITEM(itemUzunluk),
    ITEM(itemGoster), ITEM(secilenItem), ITEM(itemRengi), ITEM(maksimumItem), ITEM(minimumItem), ITEM(itemOlustur),
    ITEM(itemBilgileri), ITEM(itemHatali), ITEM(itemGonder), ITEM(itemDegistir), ITEM(standartItem),
    ITEM(itemIslemleri), ITEM(itemBazli), ITEM(itemKoyulugu), ITEM(itemTuru), ITEM(itemBoyutu), ITEM(itemIceAktar),
    ITEM(itemHarfSayisi),
};
#undef ITEM

// Fixture for the template rules. Both hooks change what a template returns, so they are cleared
// before each test rather than trusted to be empty.
class DilGenelSablon : public ::testing::Test {
protected:
    // The rules of the catalogue's own templates, not those of a shipped English file.
    void SetUp() override
    {
        DilBase::setSayiYazici({});
        // With English applied, word-cased templates come out in sentence case, and the expected
        // "Yeni Ders Notu Kaydi" would fail.
        DilIngilizce::setUygulananDil({});
    }
    void TearDown() override { DilBase::setSayiYazici({}); }
    void yukle(const Json& j) { DilGenel::inst().setDilFromJson(j); }
};
}

TEST_F(DilGenelSablon, TekItemliCumleVeKelimeKurali)
{
    Json j = Json::object();
    for (const auto& d : cumleItem)
        j[d.anahtar] = "_item ve _item KAYDI";
    // The runs of blanks are deliberate: the word rule joins words with a single blank, so "yeni
    // _item  KAYDI" becomes "Yeni Ders Notu Kaydi".
    for (const auto& d : kelimeItem)
        j[d.anahtar] = "yeni   _item  KAYDI";
    // Both tables go into one object because a second fill would set the keys of the first to
    // "UNDEFINED".
    yukle(j);
    const DilGenel& g = DilGenel::inst();
    // The neutral mapping lower-cases "I" to "i", also in a Turkish word.
    for (const auto& d : cumleItem) {
        // Both placeholders are replaced before the case is changed: "Ders NOTU ve Ders NOTU
        // KAYDI" becomes "Ders notu ve ders notu kaydi".
        EXPECT_EQ((g.*d.f)("Ders NOTU"), "Ders notu ve ders notu kaydi") << d.anahtar;
        // The field keeps its template.
        EXPECT_EQ((g.*d.f)("x"), "X ve x kaydi") << d.anahtar;
    }
    for (const auto& d : kelimeItem)
        EXPECT_EQ((g.*d.f)("ders NOTU"), "Yeni Ders Notu Kaydi") << d.anahtar;
}

// A file's name stays as it is written, in English too, and so does the text around it.
TEST_F(DilGenelSablon, DosyaAdiYazildigiGibiKalir)
{
    using DosyaSablon = QString (DilGenel::*)(const QString&) const;
    const std::pair<const char*, DosyaSablon> durumlar[] = {
        {"itemDosyaDegil", &DilGenel::itemDosyaDegil},
        {"itemDosyasiBos", &DilGenel::itemDosyasiBos},
        {"itemDosyasiCokBuyuk", &DilGenel::itemDosyasiCokBuyuk},
        {"itemDosyasiOkunamadi", &DilGenel::itemDosyasiOkunamadi},
    };
    Json j = Json::object();
    for (const auto& [anahtar, f] : durumlar)
        j[anahtar] = "_item: BOŞ";
    yukle(j);
    for (const char* dil : {"tr", "en"}) {
        DilIngilizce::setUygulananDil(QString::fromLatin1(dil));
        for (const auto& [anahtar, f] : durumlar) {
            // Name and template both carry capitals in places where sentence or word case would
            // lower them, so either rule would show here.
            EXPECT_EQ((DilGenel::inst().*f)(QStringLiteral("Fizik SINAVI.MVCA")), QStringLiteral("Fizik SINAVI.MVCA: BOŞ"))
                << dil << " " << anahtar;
        }
    }
    // TearDown clears only the digit formatter, so the applied language is put back here.
    DilIngilizce::setUygulananDil({});
}

TEST_F(DilGenelSablon, YerTutucuYoksaDegerGorunmez)
{
    // The case rule still applies when nothing is inserted: "kayıt eklendi" gets its capital and
    // "Öğrenci" is dropped.
    yukle(Json{{"itemEklendi", "kayıt eklendi"}});
    EXPECT_EQ(DilGenel::inst().itemEklendi("Öğrenci"), "Kayıt eklendi");
}

TEST_F(DilGenelSablon, DilBagimsizBuyukKucukHarf)
{
    // Sentence case lower-cases the rest with the neutral mapping: I → i, never ı.
    yukle(Json{{"itemEklendi", "_item"}, {"itemSec", "_item"}, {"itemSilindi", ""}});
    const DilGenel& g = DilGenel::inst();
    // Capitals use the neutral mapping as well: both "i" and "ı" become "I". In "IĞDIR ili" the
    // second "I" turns into "i", giving "Iğdir ili", and the word rule also raises the second
    // word. An empty item gives an empty result.
    const struct {
        const char* item;
        const char* cumle;
        const char* kelimeler;
    } durumlar[] = {
        {"iyi", "Iyi", "Iyi"},
        {"ışık", "Işık", "Işık"},
        {"IĞDIR ili", "Iğdir ili", "Iğdir Ili"},
        {"çAY", "Çay", "Çay"},
        {"", "", ""},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(g.itemEklendi(QString::fromUtf8(d.item)), QString::fromUtf8(d.cumle)) << d.item;
        EXPECT_EQ(g.itemSec(QString::fromUtf8(d.item)), QString::fromUtf8(d.kelimeler)) << d.item;
    }
    // A dotted capital stays first; lower-cased it keeps its dot as a combining mark.
    EXPECT_EQ(g.itemEklendi(QString::fromUtf8("İZMİR")), QString::fromUtf8("İzmi\u0307r"));
    // An empty template stays empty; neither the item nor a capital is added to it.
    EXPECT_EQ(g.itemSilindi("x"), "");
}

TEST_F(DilGenelSablon, AdetVeDigerYerTutucular)
{
    // The stray capitals show which methods change case: most results below are lowered after the
    // first letter, while enFazlaAdetKarakterOlabilir returns "En FAZLA 160" as written.
    yukle(Json{
        {"adetItemEklendi", "_adet _item EKLENDİ"},
        {"adetItemGuncellendi", "_adet _item"},
        {"adetItemSilinecek", "_adet _item"},
        {"enAzAdetItemSecmelisiniz", "en az _adet _item"},
        {"adetItemYeniListedeBulunmuyorSilmekIstermisiniz", "_adet _item YOK"},
        {"itemAdetKarakterdenOlusmalidir", "_item _adet"},
        {"adetOgrencininNumarasiYok", "_adet öğrenci"},
        {"adetKezDahaOnaylamalisiniz", "_adet KEZ"},
        {"adetYapidi", "_adet YAPILDI"},
        {"enFazlaAdetKarakterOlabilir", "En FAZLA _adet"},
        {"itemEnAzMiktarOlabilir", "_item EN AZ _miktar"},
        {"itemEnFazlaMiktarOlabilir", "_item en fazla _miktar"},
        {"taradiginizKodUygulamayaAitDegil", "kod _uygulama DEĞİL"},
        {"uygulamaWebArayuzuneGitmekIstermisiniz", "_uygulama web"},
        {"itemDosyasindanOku", "_item dosyasından oku"},
    });
    const DilGenel& g = DilGenel::inst();
    // The result starts with a digit, so no letter gets a capital: "3 Ders EKLENDİ" becomes "3
    // ders eklendi", with the dot of "İ" left as U+0307 after the "i".
    EXPECT_EQ(g.adetItemEklendi(3, "Ders"), QString::fromUtf8("3 ders eklendi\u0307"));
    EXPECT_EQ(g.adetItemGuncellendi(4, "Sınav"), QString::fromUtf8("4 sınav"));
    EXPECT_EQ(g.adetItemSilinecek(5, "Form"), "5 form");
    EXPECT_EQ(g.enAzAdetItemSecmelisiniz(2, "Sınav"), QString::fromUtf8("En az 2 sınav"));
    EXPECT_EQ(g.adetItemYeniListedeBulunmuyorSilmekIstermisiniz(7, "Öğrenci"), QString::fromUtf8("7 öğrenci yok"));
    EXPECT_EQ(g.adetOgrencininNumarasiYok(12), QString::fromUtf8("12 öğrenci"));
    EXPECT_EQ(g.adetKezDahaOnaylamalisiniz(10), "10 kez");
    EXPECT_EQ(g.adetYapidi(1), "1 yapildi");
    EXPECT_EQ(g.enFazlaAdetKarakterOlabilir(160), "En FAZLA 160");
    // The amount is passed as text and inserted as it stands, so the decimal comma is the caller's
    // choice.
    EXPECT_EQ(g.itemEnAzMiktarOlabilir("Puan", "0,5"), "Puan en az 0,5");
    EXPECT_EQ(g.itemEnFazlaMiktarOlabilir("Puan", "100"), "Puan en fazla 100");
    EXPECT_EQ(g.taradiginizKodUygulamayaAitDegil("Morvena"), QString::fromUtf8("Kod morvena deği\u0307l"));
    EXPECT_EQ(g.uygulamaWebArayuzuneGitmekIstermisiniz("Morvena"), "Morvena web");
    // Takes no argument: the method supplies the value for "_item" itself, and the word rule
    // shapes the result.
    EXPECT_EQ(g.itemDosyasindanOku(), QString::fromUtf8("Sbsd Dosyasından Oku"));

    // "_item" before "_adet" only in itemAdetKarakterdenOlusmalidir: an item holding "_adet" gets the count.
    EXPECT_EQ(g.itemAdetKarakterdenOlusmalidir("tel _adet", 10), "Tel 10 10");
    // Here the count is inserted first: "_adet _item" becomes "10 _item", then "10 tel _adet", and
    // the "_adet" brought in by the item is left alone. In the other order "tel _adet _adet" would
    // have both replaced.
    EXPECT_EQ(g.adetItemSilinecek(10, "tel _adet"), "10 tel _adet");
}

TEST_F(DilGenelSablon, SayilarKullanicininRakamlariyla)
{
    // Maps each decimal digit onto the block starting at U+06F0, so 12 becomes U+06F1 U+06F2. This
    // holds for non-negative numbers, as used here; a minus sign has no digit value.
    DilBase::setSayiYazici([](qint64 n) {
        QString s = QString::number(n);
        for (QChar& c : s)
            c = QChar(0x06F0 + c.digitValue());
        return s;
    });
    yukle(Json{{"adetItemEklendi", "_adet _item"}, {"enFazlaAdetKarakterOlabilir", "_adet"}});
    EXPECT_EQ(DilGenel::inst().adetItemEklendi(12, "x"), QString::fromUtf8("\u06F1\u06F2 x"));
    EXPECT_EQ(DilGenel::inst().enFazlaAdetKarakterOlabilir(3), QString::fromUtf8("\u06F3"));
}

// --- the shipped files -------------------------------------------------------------------------

TEST(DilGenelDosyalari, TrVeEnHerAnahtaraVeHerYerTutucuyaSahip)
{
    QStringList sablonlar;
    const QStringList anahtarlar = anahtarListesiOku(QStringLiteral(MORVENA_KAYNAK "/src/arayuz/ayar/dil/dil_genel_anahtarlar.txt"), &sablonlar);
    ASSERT_EQ(anahtarlar.size(), 621);
    ASSERT_EQ(sablonlar.size(), 76);
    // The closing \b makes the name end there, so "_items" does not count as "_item".
    static const QRegularExpression yerTutucu(QStringLiteral("_(item|adet|miktar|uygulama)\\b"));
    std::map<std::string, Json> dosyalar;
    for (const char* dil : {"tr", "en"}) {
        // No temporary folder is set up in this test, so the lookup reads the real assets.
        const auto harita = QCoro::waitFor(DilBase::getDosyaIcerik(dil, DilType::genel));
        ASSERT_TRUE(harita) << dil;
        dosyalar[dil] = *harita;
    }
    for (const QString& a : anahtarlar) {
        QSet<QString> ilk;
        bool ilkVar = false;
        for (auto& [dil, j] : dosyalar) {
            const std::string k = a.toStdString();
            // contains comes first because operator[] on a non-const object inserts a missing key
            // as null, which would also upset the size check at the end.
            ASSERT_TRUE(j.contains(k) && j[k].is_string()) << dil << " " << k;
            const QString metin = qs(j[k]);
            EXPECT_FALSE(metin.trimmed().isEmpty()) << dil << " " << k;
            // A set, because a translation may repeat a placeholder or place it elsewhere; only
            // which ones occur has to agree.
            QSet<QString> yerler;
            for (auto it = yerTutucu.globalMatch(metin); it.hasNext();)
                yerler.insert(it.next().captured(0));
            // Works both ways: a key marked "sablon" must hold a placeholder, and an unmarked key
            // must hold none.
            EXPECT_EQ(!yerler.isEmpty(), sablonlar.contains(a)) << dil << " " << k;
            // The flag is needed because an empty set is a valid first result. The map is sorted,
            // so "en" is read first and "tr" is compared with it.
            if (ilkVar) {
                EXPECT_EQ(yerler, ilk) << k;
            }
            ilk = yerler;
            ilkVar = true;
        }
    }
    // Every listed key was found above, so an equal size means that the file has no key outside
    // the list.
    EXPECT_EQ(dosyalar["tr"].size(), 621u);
    EXPECT_EQ(dosyalar["en"].size(), 621u);
    EXPECT_EQ(qs(dosyalar["tr"]["iptal"]), QString::fromUtf8("İptal"));
    EXPECT_TRUE(anahtarlar.contains("tamamlanmamisIslemlerBulunuyor"));
}

// Runs the whole path on the real Turkish file. The template decides where the item stands:
// itemHatali puts "ders" last, and the word rule makes it "Hatalı Ders".
TEST(DilGenelDosyalari, TurkceYukleninceSablonlarDoluGelir)
{
    ASSERT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukleEtiket("tr", false)));
    const DilGenel& g = DilGenel::inst();
    EXPECT_EQ(g.bilgi(), "Bilgi");
    EXPECT_EQ(g.itemSilindi(QString::fromUtf8("Öğrenci")), QString::fromUtf8("Öğrenci silindi."));
    EXPECT_EQ(g.adetKezDahaOnaylamalisiniz(3), QString::fromUtf8("3 kez daha onaylamalısınız."));
    EXPECT_EQ(g.itemSec("dil"), QString::fromUtf8("Dil Seç"));
    EXPECT_EQ(g.itemHatali("ders"), QString::fromUtf8("Hatalı Ders"));
}

// English headings read in sentence case (the words rule of the English texts): "Wrong password",
// as every other words-cased template, with a heading's stored capitals put to lower case.
TEST(DilGenelDosyalari, IngilizceHataliBaslikKurali)
{
    ASSERT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukleEtiket("en", false)));
    DilGenel& g = DilGenel::inst();
    EXPECT_EQ(g.itemHatali(g.sifre()), "Wrong password");
    EXPECT_EQ(g.itemHatali("Exam file"), "Wrong exam file");
    // Filling directly does not change the applied language, so the English rule from the load
    // above still holds and "Select Key _item" gives "Select key file", not "Select Key File".
    g.setDilFromJson(Json{{"itemHatali", "Wrong Key _item"}, {"itemSec", "Select Key _item"}});
    EXPECT_EQ(g.itemSec("File"), "Select key file");
    EXPECT_EQ(g.itemHatali("File"), "Wrong key file");
    DilIngilizce::setUygulananDil({});
}

// --- choosing the tag --------------------------------------------------------------------------

TEST(DilEtiketSecimi, KayitArayuzLocaleSistemDiliVeIngilizce)
{
    std::optional<Locale> arayuz;
    QString sistem;
    // The lambdas hold references to the two locals, so changing a local changes the answer of the
    // source. Both sources must be cleared before the test ends, or they would refer to dead
    // variables.
    DilBase::setArayuzLocaleKaynagi([&] { return arayuz; });
    DilBase::setSistemDilKoduKaynagi([&] { return sistem; });

    const DilAyar ptBr("pt", std::nullopt, QStringLiteral("BR"));
    const DilAyar zhHans("zh", QStringLiteral("Hans"), std::nullopt);
    // Script and region are present but empty, and so is the language. Such a record yields "en"
    // without asking the other sources.
    const DilAyar bos("", QStringLiteral(""), QStringLiteral(""));
    EXPECT_EQ(DilBase::etiketSec(&ptBr), "pt-BR");
    EXPECT_EQ(DilBase::etiketSec(&zhHans), "zh-Hans");
    EXPECT_EQ(DilBase::etiketSec(&bos), "en");

    // Without a record: only the language of the interface locale, read with current codes.
    arayuz = Locale("iw", "", "IL");
    // The old code "iw" becomes "he", and the region "IL" is dropped, unlike the region of a
    // stored record.
    EXPECT_EQ(DilBase::etiketSec(nullptr), "he");
    // Sources are emptied one at a time to show the order: interface locale, then system language,
    // then "en".
    arayuz.reset();
    sistem = "de";
    EXPECT_EQ(DilBase::etiketSec(nullptr), "de");
    sistem.clear();
    EXPECT_EQ(DilBase::etiketSec(nullptr), "en");

    DilBase::setArayuzLocaleKaynagi({});
    DilBase::setSistemDilKoduKaynagi({});
}

// With no record, the system language "de" picks the German file. A record for "fr" is not
// replaced by the system language when its file is missing: the load goes straight to English.
TEST(DilEtiketSecimi, KayitsizYuklemeSistemDilindenIngilizceye)
{
    GeciciVarliklar v;
    v.yaz("_standart/dil/de.json", R"({"ekle":"Hinzufügen"})");
    v.yaz("_standart/dil/en.json", R"({"ekle":"Add"})");
    DilBase::setSistemDilKoduKaynagi([] { return QStringLiteral("de"); });
    EXPECT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukle(std::nullopt)));
    EXPECT_EQ(DilGenel::inst().ekle(), QString::fromUtf8("Hinzufügen"));
    const DilAyar fr("fr");
    EXPECT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukle(fr)));
    EXPECT_EQ(DilGenel::inst().ekle(), "Add");
    DilBase::setSistemDilKoduKaynagi({});
}
