#include "arayuz/motor/kanal_adlari.h"
#include "runner/acilan_dosyalar.h"
#include "runner/eklenti/eklentiler.h"
#include "kayitci_cift.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>

using nlohmann::ordered_json;

TEST(Eklentiler, KayitSirasi)
{
    KayitciCift k;
    eklentileriKaydet(k);
    const std::vector<std::string> kanallar = {
        KanalAdlari::ses, KanalAdlari::baglanti, KanalAdlari::diskler, KanalAdlari::dosyaSecici,
        KanalAdlari::firebaseCore, KanalAdlari::guvenliDepo, KanalAdlari::konusma, KanalAdlari::izinler,
        KanalAdlari::yazdirma, KanalAdlari::paylas, KanalAdlari::url, KanalAdlari::acilanDosyalar,
    };
    EXPECT_EQ(k.kanallar, kanallar);
    ASSERT_EQ(k.eklentiler.size(), 12u);
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(k.eklentiler[i], eklentiTablosu()[i].ad);
}

TEST(Eklentiler, HerKanalBilinmeyenMetodaBirKezHataVerir)
{
    KayitciCift k;
    eklentileriKaydet(k);
    for (const auto& kanal : k.kanallar) {
        const auto c = k.cagir(kanal, "boyle_bir_metot_yok");
        EXPECT_EQ(c.sayi, 1) << kanal;
        EXPECT_FALSE(c.basarili) << kanal;
        EXPECT_FALSE(c.hata.empty()) << kanal;
    }
}

TEST(Eklentiler, MasaustuCevaplari)
{
    KayitciCift k;
    eklentileriKaydet(k);
    auto izin = k.cagir(KanalAdlari::izinler, "kontrol", {{"izin", "kamera"}});
    EXPECT_TRUE(izin.basarili);
    EXPECT_EQ(izin.veri["durum"], "verildi");

    auto firebase = k.cagir(KanalAdlari::firebaseCore, "baslat");
    EXPECT_TRUE(firebase.basarili);

    auto baglanti = k.cagir(KanalAdlari::baglanti, "durum");
    EXPECT_TRUE(baglanti.basarili);
    EXPECT_TRUE(baglanti.veri["cevrimici"].is_boolean());

    auto diskler = k.cagir(KanalAdlari::diskler, "liste");
    EXPECT_TRUE(diskler.basarili);
    EXPECT_TRUE(diskler.veri.is_array());

    auto acilabilir = k.cagir(KanalAdlari::url, "acilabilir", {{"adres", "https://example.org/"}});
    EXPECT_TRUE(acilabilir.veri.get<bool>());
    auto bos = k.cagir(KanalAdlari::url, "ac", {{"adres", ""}});
    EXPECT_TRUE(bos.basarili);
    EXPECT_FALSE(bos.veri.get<bool>());

    auto anahtarsiz = k.cagir(KanalAdlari::guvenliDepo, "oku");
    EXPECT_FALSE(anahtarsiz.basarili);
    auto sessiz = k.cagir(KanalAdlari::ses, "cal");
    EXPECT_FALSE(sessiz.basarili);
}

TEST(Eklentiler, BaglantiTuruCevrimiciDurumuylaUyusur)
{
    KayitciCift k;
    eklentileriKaydet(k);
    auto c = k.cagir(KanalAdlari::baglanti, "durum");
    ASSERT_TRUE(c.veri["tur"].is_string());
    EXPECT_EQ(c.veri["tur"] == "yok", !c.veri["cevrimici"].get<bool>());
}

TEST(Eklentiler, AcmaVeYazdirmaGecersizIstegiReddeder)
{
    KayitciCift k;
    eklentileriKaydet(k);
    struct Durum {
        const char* kanal;
        const char* metot;
        ordered_json arg;
    };
    const Durum durumlar[] = {
        {KanalAdlari::url, "dosyaAc", {{"yol", ""}}},
        {KanalAdlari::url, "dosyaAc", {{"yol", "/olmayan/klasor/dosya.pdf"}}},
        {KanalAdlari::url, "dosyaAc", {{"yol", "/"}}},        // a folder is no file
        {KanalAdlari::url, "klasorAc", {{"yol", "/olmayan/klasor"}}},
        {KanalAdlari::yazdirma, "yazdir", ordered_json::object()},
        {KanalAdlari::yazdirma, "yazdir", {{"pdf", "%%% base64 değil"}}},
        {KanalAdlari::yazdirma, "yazdir", {{"pdf", "SGVsbG8="}}},   // decodes, but is no PDF
    };
    for (const Durum& d : durumlar) {
        auto c = k.cagir(d.kanal, d.metot, d.arg);
        EXPECT_EQ(c.sayi, 1) << d.metot << " " << d.arg.dump();
        EXPECT_FALSE(c.basarili) << d.metot << " " << d.arg.dump();
        EXPECT_FALSE(c.hata.empty()) << d.metot << " " << d.arg.dump();
    }
}

TEST(Eklentiler, OpenedFilesAreHandedToTheOneWaitingInOrder)
{
    KayitciCift k;
    eklentileriKaydet(k);
    AcilanDosyalar& dosyalar = AcilanDosyalar::inst();
    dosyalar.al();
    struct Cevap {
        int sayi = 0;
        ordered_json veri;
    };
    auto bekle = [&](std::shared_ptr<Cevap> c) {
        k.isleyiciler.at(KanalAdlari::acilanDosyalar)("bekle", ordered_json::object(),
                                                      [c](bool basarili, const ordered_json& v, const std::string&) {
                                                          ++c->sayi;
                                                          c->veri = basarili ? v : ordered_json();
                                                      });
    };
    // What already waits (the command line's files) is answered at once.
    dosyalar.ekle({"/a/anahtar.mvca", "/a/form.mft"});
    auto ilk = std::make_shared<Cevap>();
    bekle(ilk);
    EXPECT_EQ(ilk->sayi, 1);
    EXPECT_EQ(ilk->veri, (ordered_json{{"yollar", {"/a/anahtar.mvca", "/a/form.mft"}}}));

    // Otherwise the wait is answered when files come (a later start handed them over).
    auto ikinci = std::make_shared<Cevap>();
    bekle(ikinci);
    EXPECT_EQ(ikinci->sayi, 0);
    // A new wait ends the one before with nothing.
    auto ucuncu = std::make_shared<Cevap>();
    bekle(ucuncu);
    EXPECT_EQ(ikinci->sayi, 1);
    EXPECT_EQ(ikinci->veri, (ordered_json{{"yollar", ordered_json::array()}}));
    dosyalar.ekle({"/b/yeni.mvca"});
    EXPECT_EQ(ucuncu->sayi, 1);
    EXPECT_EQ(ucuncu->veri, (ordered_json{{"yollar", {"/b/yeni.mvca"}}}));
    EXPECT_FALSE(dosyalar.bekleyenVar());
    dosyalar.ekle({"/c/x.mvca"});
    EXPECT_EQ(ucuncu->sayi, 1);  // answered once only
    EXPECT_EQ(dosyalar.al(), QStringList{"/c/x.mvca"});
}
