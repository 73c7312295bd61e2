/*
 * Exercises the runner's plugins through a recording registrar: eklentileriKaydet registers them
 * with a KayitciCift, and cagir then sends a method and its JSON arguments to a channel and hands
 * back the number of answers, the success flag, the data and the error text. Each test fills a
 * recorder of its own, while AcilanDosyalar is reached through inst() and may hold files from
 * before. Answers that depend on the machine are checked by type or by agreement between fields.
 * The sound cases play WAVE files built byte by byte in a temporary folder.
 */
#include "arayuz/motor/kanal_adlari.h"
#include "runner/acilan_dosyalar.h"
#include "runner/eklenti/eklentiler.h"
#include "kayitci_cift.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
    // A wrong count ends the test here, because the loop below indexes the recorded names up to
    // 11.
    ASSERT_EQ(k.eklentiler.size(), 12u);
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(k.eklentiler[i], eklentiTablosu()[i].ad);
}

TEST(Eklentiler, HerKanalBilinmeyenMetodaBirKezHataVerir)
{
    KayitciCift k;
    eklentileriKaydet(k);
    // The channels are taken from the recorder, so a newly registered plugin is covered as well. A
    // count of 1 rules out both a call left unanswered and one answered twice.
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
    // The value depends on the machine's network, so only its type is fixed.
    EXPECT_TRUE(baglanti.veri["cevrimici"].is_boolean());

    auto diskler = k.cagir(KanalAdlari::diskler, "liste");
    EXPECT_TRUE(diskler.basarili);
    EXPECT_TRUE(diskler.veri.is_array());

    auto acilabilir = k.cagir(KanalAdlari::url, "acilabilir", {{"adres", "https://example.org/"}});
    EXPECT_TRUE(acilabilir.veri.get<bool>());
    // An empty address is a successful call whose data is false, whereas guvenliDepo's "oku"
    // without arguments below fails as a call.
    auto bos = k.cagir(KanalAdlari::url, "ac", {{"adres", ""}});
    EXPECT_TRUE(bos.basarili);
    EXPECT_FALSE(bos.veri.get<bool>());

    auto anahtarsiz = k.cagir(KanalAdlari::guvenliDepo, "oku");
    EXPECT_FALSE(anahtarsiz.basarili);
    auto sessiz = k.cagir(KanalAdlari::ses, "cal");
    EXPECT_FALSE(sessiz.basarili);
}

namespace {
// Lowest byte first, as RIFF stores numbers: 16000 is 0x3E80, so four bytes of it are 80 3E 00 00.
QByteArray kucukUc(quint32 d, int bayt)
{
    QByteArray b;
    for (int i = 0; i < bayt; ++i)
        b.append(char((d >> (8 * i)) & 0xff));
    return b;
}

// A RIFF WAVE file with a format chunk of the given kind and bits and a data chunk whose stated
// size may differ from the bytes that follow.
QByteArray wav(quint32 tur, quint32 bit, quint32 yazanBoy, int veriBayti)
{
    // Sixteen bytes: kind, one channel, sample rate, bytes per second, bytes per frame, bits. With
    // 16 bits that is 32000 bytes per second and 2 per frame.
    QByteArray fmt = kucukUc(tur, 2) + kucukUc(1, 2) + kucukUc(16000, 4) + kucukUc(16000 * bit / 8, 4)
        + kucukUc(bit / 8, 2) + kucukUc(bit, 2);
    QByteArray govde = "WAVE" + QByteArray("fmt ") + kucukUc(16, 4) + fmt + "data" + kucukUc(yazanBoy, 4)
        + QByteArray(veriBayti, '\x10');
    // The RIFF size leaves out its own 8 header bytes: 36 + 3200 = 3236 for pcm16.wav. It follows
    // the real length even where yazanBoy does not.
    return "RIFF" + kucukUc(quint32(govde.size()), 4) + govde;
}
}

// A cue is read whole when it is asked for: a file that is not a PCM WAVE the sink can play is
// refused at once, and a shipped cue is taken (played where there is an output device).
TEST(Eklentiler, SesYalnizcaOkunabilenDalgaDosyasiniCalar)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString uyari = QDir(qEnvironmentVariable("MORVENA_DATA_DIR")).filePath("lumeno_assets/_standart/ses/uyari.wav");
    ASSERT_TRUE(QFile::exists(uyari)) << qPrintable(uyari);
    struct Durum {
        const char* ad;
        QByteArray icerik;
        bool calinir;
    };
    // An odd byte at the end (3201) is tolerated, but a single byte is refused because it holds no
    // whole 16-bit sample. kisa.wav states 3200 bytes and carries 100. veri_yok.wav is cut at 36
    // bytes, which is 12 of RIFF header plus 24 of format chunk, so the data chunk is missing
    // altogether.
    const std::vector<Durum> durumlar = {
        {"pcm16.wav", wav(1, 16, 3200, 3200), true},
        {"tek_bayt_artar.wav", wav(1, 16, 3201, 3201), true},
        {"float.wav", wav(3, 32, 3200, 3200), true},
        {"metin.wav", "bu bir ses degil", false},
        {"kisa.wav", wav(1, 16, 3200, 100), false},
        {"yirmi_dort_bit.wav", wav(1, 24, 4800, 4800), false},
        {"bos_veri.wav", wav(1, 16, 1, 1), false},
        {"veri_yok.wav", wav(1, 16, 0, 0).left(36), false},
    };
    KayitciCift k;
    eklentileriKaydet(k);
    for (const Durum& du : durumlar) {
        const QString yol = d.filePath(du.ad);
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(du.icerik);
        // Closing flushes the buffered bytes; the plugin opens the path by itself and could
        // otherwise find a shorter file.
        f.close();
        const auto c = k.cagir(KanalAdlari::ses, "cal", {{"yol", yol.toStdString()}});
        EXPECT_EQ(c.sayi, 1) << du.ad;
        EXPECT_EQ(c.basarili, du.calinir) << du.ad << " " << c.hata;
    }
    EXPECT_FALSE(k.cagir(KanalAdlari::ses, "cal", {{"yol", d.filePath("yok.wav").toStdString()}}).basarili);
    EXPECT_TRUE(k.cagir(KanalAdlari::ses, "cal", {{"yol", uyari.toStdString()}}).basarili);
    EXPECT_TRUE(k.cagir(KanalAdlari::ses, "dur").basarili);
}

TEST(Eklentiler, BaglantiTuruCevrimiciDurumuylaUyusur)
{
    KayitciCift k;
    eklentileriKaydet(k);
    auto c = k.cagir(KanalAdlari::baglanti, "durum");
    ASSERT_TRUE(c.veri["tur"].is_string());
    // Holds with or without a network: the kind is "yok" exactly when cevrimici is false.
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
    // The empty object leaves "pdf" out altogether, which must fail just as undecodable text does.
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
    // Takes out whatever was left in the store, since leftover paths would join the first answer
    // below.
    dosyalar.al();
    struct Cevap {
        int sayi = 0;
        ordered_json veri;
    };
    // Calls the registered handler directly with a callback of its own, so that an answer can
    // arrive after the call has returned. The callback holds a shared pointer, which keeps the
    // record alive for as long as the plugin keeps the callback.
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
    // Only one wait is open at a time. The replaced one still gets a successful answer with an
    // empty list, so its caller is not left hanging.
    bekle(ucuncu);
    EXPECT_EQ(ikinci->sayi, 1);
    EXPECT_EQ(ikinci->veri, (ordered_json{{"yollar", ordered_json::array()}}));
    dosyalar.ekle({"/b/yeni.mvca"});
    EXPECT_EQ(ucuncu->sayi, 1);
    EXPECT_EQ(ucuncu->veri, (ordered_json{{"yollar", {"/b/yeni.mvca"}}}));
    // The answer used up the wait, so the next file finds nobody waiting and stays in the store.
    EXPECT_FALSE(dosyalar.bekleyenVar());
    dosyalar.ekle({"/c/x.mvca"});
    EXPECT_EQ(ucuncu->sayi, 1);  // answered once only
    // Only the new path comes back: files already handed to a wait are not kept for a second
    // delivery.
    EXPECT_EQ(dosyalar.al(), QStringList{"/c/x.mvca"});
}
