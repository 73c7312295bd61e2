#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/kanal_adlari.h"
#include "destek/test_kanal_tasiyici.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using nlohmann::ordered_json;

namespace {

QByteArray oku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
}

// ASSERT_TRUE needs a void function, and a failure here ends only the helper, not the calling
// test. The file is closed on return, so its bytes are there for the code under test.
void yaz(const QString& yol, const QByteArray& bayt)
{
    QDir().mkpath(QFileInfo(yol).path());
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bayt);
}

// Whether the task ends with DosyaHatasi; waitFor itself does not carry an exception out.
template <class T>
QCoro::Task<bool> dosyaHatasiVerir(QCoro::Task<T> gorev)
{
    // Only DosyaHatasi turns into true. A task that ends normally gives false, and another type of
    // exception is not mistaken for the expected one.
    try {
        co_await gorev;
    } catch (const DosyaHatasi&) {
        co_return true;
    }
    co_return false;
}

// What the user is shown; the log records are kept apart.
struct Bildirimler {
    std::vector<std::pair<ServisBildirim::Tur, QString>> liste;
    QStringList loglar;
};

// Gives each test its own folder, channel, dialog script and notice list. Permissions start as
// granted, so only the tests about refusal need to change them.
class FileHelperPlatformTest : public ::testing::Test {
protected:
    QTemporaryDir kok;
    std::shared_ptr<TestKanalTasiyici> kanal;
    std::shared_ptr<SenaryoDialogSunucu> dialog;
    std::shared_ptr<Bildirimler> bildirim = std::make_shared<Bildirimler>();

    // Turkish is loaded because some tests compare literal Turkish sentences as well as the
    // language object's own texts.
    static void SetUpTestSuite() { ASSERT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukleEtiket("tr", false))); }

    void SetUp() override
    {
        FileHelper::setBelgelerKlasoru(kok.path() + "/Belgeler");
        kanal = TestKanalTasiyici::kur();
        dialog = std::make_shared<SenaryoDialogSunucu>();
        DialogSunucu::setAktif(dialog);
        // The receiver holds its own reference to the record through this copy and doesn't capture
        // the fixture, so a late notice can't reach into a destroyed test object.
        auto b = bildirim;
        ServisBildirim::setHedef([b](ServisBildirim::Tur t, const QString& m, const QString&) {
            if (t == ServisBildirim::Tur::log)
                b->loglar << m;
            else
                b->liste.push_back({t, m});
        });
        izinVer(true);
    }
    void TearDown() override
    {
        // The notice receiver and the documents folder are process-wide, so both go back to their
        // defaults before the next test.
        ServisBildirim::setHedef({});
        FileHelper::setBelgelerKlasoru({});
    }

    void izinVer(bool verildi)
    {
        // Checking and asking get the same answer, so a refusal holds at both steps. Calling this
        // again replaces the earlier answers.
        for (const char* m : {"kontrol", "iste"})
            kanal->cevapla(KanalAdlari::izinler, m, [verildi](const ordered_json&) {
                return ordered_json{{"durum", verildi ? "verildi" : "reddedildi"}};
            });
    }
    void klasorSecilir(const QString& klasor)
    {
        kanal->cevapla(KanalAdlari::dosyaSecici, "klasorSec", [klasor](const ordered_json&) {
            // An empty array is how the picker reports that the user chose nothing; otherwise it
            // holds the single chosen path.
            return klasor.isEmpty() ? ordered_json::array() : ordered_json::array({klasor.toStdString()});
        });
        kanal->cevapla(KanalAdlari::url, "klasorAc", [](const ordered_json&) { return nullptr; });
    }
    // Returns copies of the recorded messages with this method name, in the order they were
    // recorded, from the start of the test.
    std::vector<TestKanalTasiyici::Mesaj> mesajlar(const std::string& metot) const
    {
        std::vector<TestKanalTasiyici::Mesaj> m;
        for (const auto& x : kanal->mesajlar())
            if (x.metot == metot)
                m.push_back(x);
        return m;
    }
    void tekUyari(const QString& metin)
    {
        // The count is asserted first because the lines below read element 0, which an empty list
        // doesn't have.
        ASSERT_EQ(bildirim->liste.size(), 1u);
        EXPECT_EQ(bildirim->liste[0].first, ServisBildirim::Tur::uyari);
        EXPECT_EQ(bildirim->liste[0].second, metin);
    }
};

}

TEST_F(FileHelperPlatformTest, KlasoreKaydetmeSonAyniAdliDosyayiBirakir)
{
    const QString klasor = kok.path() + "/Secilen";
    QDir().mkpath(klasor);
    yaz(klasor + "/onceki.txt", "dokunulmaz");
    klasorSecilir(klasor);
    // Covers four cases in one share: two files with the same name, where the last one wins, an
    // entry without bytes, which is skipped without failing the whole, and a name with path parts,
    // which is reduced to "Kacak 9A.csv" inside the chosen folder.
    const QList<DosyaData> dosyalar = {
        DosyaData::fromByteArray("Karne", "birinci", "pdf"),
        DosyaData(QString("bos"), std::nullopt, QString("txt")),
        DosyaData::fromByteArray("Karne", "ikinci", "pdf"),
        DosyaData::fromByteArray("../../Kacak 9/A", "x", "csv"),
    };
    EXPECT_TRUE(QCoro::waitFor(FileHelper::paylasVeyaIndir(dosyalar)));
    QStringList adlar = QDir(klasor).entryList(QDir::Files);
    adlar.sort();
    EXPECT_EQ(adlar, QStringList({"Kacak 9A.csv", "Karne.pdf", "onceki.txt"}));
    EXPECT_EQ(oku(klasor + "/Karne.pdf"), QByteArray("ikinci"));
    EXPECT_FALSE(QFileInfo::exists(kok.path() + "/Kacak 9/A.csv"));
    // The folder is shown once for the whole share, not once per file.
    const auto ac = mesajlar("klasorAc");
    ASSERT_EQ(ac.size(), 1u);
    EXPECT_EQ(ac[0].argumanlar["yol"], klasor.toStdString());
    EXPECT_TRUE(bildirim->liste.empty());
}

TEST_F(FileHelperPlatformTest, KlasorSecilmezseUyarirVeHicbirSeyYazmaz)
{
    // An empty name makes the picker answer with no choice. All three ways of sharing must then
    // return false, write nothing and give one warning each, which makes the three notices counted
    // below.
    klasorSecilir({});
    yaz(kok.path() + "/disk.txt", "d");
    EXPECT_FALSE(QCoro::waitFor(FileHelper::paylasVeyaIndir({DosyaData::fromByteArray("a", "a", "txt")})));
    EXPECT_FALSE(QCoro::waitFor(FileHelper::paylas({kok.path() + "/disk.txt"})));
    EXPECT_FALSE(QCoro::waitFor(FileHelper::paylasDosya(kok.path() + "/disk.txt", "konu", "mesaj")));
    EXPECT_TRUE(mesajlar("klasorAc").empty());
    ASSERT_EQ(bildirim->liste.size(), 3u);
    for (const auto& [tur, metin] : bildirim->liste) {
        EXPECT_EQ(tur, ServisBildirim::Tur::uyari);
        EXPECT_EQ(metin, "İşlem gerçekleştirilemedi.");
    }
}

TEST_F(FileHelperPlatformTest, DiskteDosyalarKendiAdlariylaKopyalanir)
{
    const QString klasor = kok.path() + "/Secilen";
    QDir().mkpath(klasor);
    klasorSecilir(klasor);
    // Names on disk are kept whole: "yedek.tar.gz" keeps both parts of its ending and "OKUBENI"
    // gains none. The sources are copied, so the original archive is read again at the end.
    yaz(kok.path() + "/kaynak/yedek.tar.gz", "arsiv");
    yaz(kok.path() + "/kaynak/OKUBENI", "metin");
    EXPECT_TRUE(QCoro::waitFor(FileHelper::paylas({kok.path() + "/kaynak/yedek.tar.gz", kok.path() + "/kaynak/OKUBENI"})));
    EXPECT_EQ(oku(klasor + "/yedek.tar.gz"), QByteArray("arsiv"));
    EXPECT_EQ(oku(klasor + "/OKUBENI"), QByteArray("metin"));
    EXPECT_EQ(oku(kok.path() + "/kaynak/yedek.tar.gz"), QByteArray("arsiv"));
}

TEST_F(FileHelperPlatformTest, SecilenDosyalarOkunur)
{
    yaz(kok.path() + "/Sınıf Listesi.xlsx", "xlsx baytları");
    yaz(kok.path() + "/anahtar.MVCA", "anahtar");
    kanal->cevapla(KanalAdlari::dosyaSecici, "dosyaAc", [this](const ordered_json&) {
        return ordered_json::array({(kok.path() + "/Sınıf Listesi.xlsx").toStdString(), (kok.path() + "/anahtar.MVCA").toStdString()});
    });
    // The kind and the multiple-choice flag are only passed on to the picker. Its answer is taken
    // as it comes, so two files that are not images come back here, and the next call returns two
    // despite asking for one.
    const auto yollar = QCoro::waitFor(FileHelper::dosyaSecDialog(DosyaType::image, true));
    EXPECT_EQ(yollar.size(), 2);
    const auto dosyalar = QCoro::waitFor(FileHelper::dosyaDataSecDialog(DosyaType::custom, false, QStringList{"xlsx", "mvca"}));
    ASSERT_EQ(dosyalar.size(), 2);
    // The name and the extension are split at the dot, and the extension keeps its case, as "MVCA"
    // shows.
    EXPECT_EQ(dosyalar[0].ad, "Sınıf Listesi");
    EXPECT_EQ(dosyalar[0].uzanti, "xlsx");
    EXPECT_EQ(dosyalar[0].bytes, QByteArray("xlsx baytları"));
    EXPECT_EQ(dosyalar[1].uzanti, "MVCA");

    const auto secimler = mesajlar("dosyaAc");
    ASSERT_EQ(secimler.size(), 2u);
    // The extension list is sent only for the custom kind; for images the key is left out, and the
    // exact comparison would fail if it were there.
    EXPECT_EQ(secimler[0].argumanlar, (ordered_json{{"coklu", true}, {"tur", "resim"}}));
    EXPECT_EQ(secimler[1].argumanlar, (ordered_json{{"coklu", false}, {"tur", "ozel"}, {"uzantilar", {"xlsx", "mvca"}}}));
    EXPECT_TRUE(bildirim->liste.empty());
}

TEST_F(FileHelperPlatformTest, OkunamayanDosyadaOkunanlarDonerVeHataGosterilir)
{
    yaz(kok.path() + "/a.txt", "a");
    // One of the two chosen paths doesn't exist. The readable file must still be returned, with a
    // single error notice for the other, so a caller can get fewer files than the user picked.
    kanal->cevapla(KanalAdlari::dosyaSecici, "dosyaAc", [this](const ordered_json&) {
        return ordered_json::array({(kok.path() + "/a.txt").toStdString(), (kok.path() + "/yok.txt").toStdString()});
    });
    const auto dosyalar = QCoro::waitFor(FileHelper::dosyaDataSecDialog(DosyaType::any, true));
    ASSERT_EQ(dosyalar.size(), 1);
    EXPECT_EQ(dosyalar[0].ad, "a");
    ASSERT_EQ(bildirim->liste.size(), 1u);
    EXPECT_EQ(bildirim->liste[0].first, ServisBildirim::Tur::hata);
}

TEST_F(FileHelperPlatformTest, IptalEdilenSecimBosListe)
{
    // Cancelling a file choice is silent, unlike cancelling the folder choice of a share, which
    // gives a warning.
    kanal->cevapla(KanalAdlari::dosyaSecici, "dosyaAc", [](const ordered_json&) { return ordered_json::array(); });
    EXPECT_TRUE(QCoro::waitFor(FileHelper::dosyaSecDialog(DosyaType::any)).isEmpty());
    EXPECT_TRUE(QCoro::waitFor(FileHelper::dosyaDataSecDialog(DosyaType::any, false)).isEmpty());
    EXPECT_TRUE(bildirim->liste.empty());
}

TEST_F(FileHelperPlatformTest, IzinYoksaDialogSonraHataVeSecimYok)
{
    izinVer(false);
    // The picker would return a path if it were asked, so the empty result shows that the refusal
    // stopped the call before it.
    kanal->cevapla(KanalAdlari::dosyaSecici, "dosyaAc", [](const ordered_json&) { return ordered_json::array({"/x"}); });
    EXPECT_TRUE(QCoro::waitFor(FileHelper::dosyaSecDialog(DosyaType::any)).isEmpty());
    EXPECT_TRUE(mesajlar("dosyaAc").empty());
    // The permission is checked once and asked for once. Only after both are refused does the
    // dialog explain where to grant it, followed by an error notice with the same text as the
    // dialog's title.
    EXPECT_EQ(mesajlar("kontrol").size(), 1u);
    EXPECT_EQ(mesajlar("iste").size(), 1u);
    ASSERT_EQ(dialog->istekler().size(), 1u);
    EXPECT_EQ(dialog->istekler()[0].baslik, DilGenel::inst().islemIcinIzinVermediniz());
    EXPECT_EQ(dialog->istekler()[0].mesaj, DilGenel::inst().cihazAyarlarindanIzinVer());
    EXPECT_EQ(dialog->istekler()[0].onayMetni, DilGenel::inst().tamam());
    ASSERT_EQ(bildirim->liste.size(), 1u);
    EXPECT_EQ(bildirim->liste[0].first, ServisBildirim::Tur::hata);
    EXPECT_EQ(bildirim->liste[0].second, DilGenel::inst().islemIcinIzinVermediniz());
}

TEST_F(FileHelperPlatformTest, KopyalamaIzinsizYazmaz)
{
    yaz(kok.path() + "/kaynak.txt", "yeni");
    yaz(kok.path() + "/hedef.txt", "eski");
    izinVer(false);
    // A refused permission gives an empty result and not an exception, and the target keeps its
    // content.
    EXPECT_EQ(QCoro::waitFor(FileHelper::kopyala(kok.path() + "/kaynak.txt", kok.path() + "/hedef.txt")), std::nullopt);
    EXPECT_EQ(oku(kok.path() + "/hedef.txt"), QByteArray("eski"));
    EXPECT_TRUE(dialog->istekler().empty());   // no action given: no dialog
    izinVer(true);
    EXPECT_EQ(QCoro::waitFor(FileHelper::kopyala(kok.path() + "/kaynak.txt", kok.path() + "/hedef.txt")), kok.path() + "/hedef.txt");
    EXPECT_EQ(oku(kok.path() + "/hedef.txt"), QByteArray("yeni"));
    // With permission granted, a source that doesn't exist is an error of its own and is thrown,
    // so callers must handle both the empty result and the exception.
    EXPECT_TRUE(QCoro::waitFor(dosyaHatasiVerir(FileHelper::kopyala(kok.path() + "/yok.txt", kok.path() + "/hedef.txt"))));
}

TEST_F(FileHelperPlatformTest, DosyaAcmaSonuclari)
{
    struct Durum {
        const char* ad;
        ordered_json cevap;
        bool beklenen;
        QString uyari;
    };
    // The opener's status decides the result and the notice: success is silent, a device without a
    // suitable application gets its own sentence, and another failure gets the general one.
    const Durum durumlar[] = {
        {"acildi", {{"durum", "acildi"}, {"mesaj", ""}}, true, {}},
        {"uygulama yok", {{"durum", "uygulamaYok"}, {"mesaj", ""}}, false, "Cihazınızda dosyayı açacak uygulama yok"},
        // The opener's own words are for the log only.
        {"baska hata", {{"durum", "hata"}, {"mesaj", "there are some errors when open x"}}, false, DilGenel::inst().islemGerceklestirilemedi()},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        bildirim->liste.clear();
        // The answer is copied into the lambda because the channel keeps it after this round of
        // the loop.
        const ordered_json cevap = d.cevap;
        kanal->cevapla(KanalAdlari::url, "dosyaAc", [cevap](const ordered_json&) { return cevap; });
        // Messages from earlier rounds are still in the record, so the check is for one more than
        // before and not for a fixed number.
        const size_t once = mesajlar("dosyaAc").size();
        EXPECT_EQ(QCoro::waitFor(FileHelper::dosyaAc(DosyaData::fromByteArray("9/A Karne", "%PDF", "pdf"))), d.beklenen);
        const auto acma = mesajlar("dosyaAc");
        ASSERT_EQ(acma.size(), once + 1);
        const QString yol = QString::fromStdString(acma.back().argumanlar["yol"].get<std::string>());
        // The document exists only in memory, so it is written to the private temporary folder
        // first and that path is handed to the opener. The slash in "9/A Karne" is dropped, which
        // gives "9A Karne.pdf".
        EXPECT_EQ(QFileInfo(yol).path(), FileHelper::geciciDizin());
        EXPECT_EQ(QFileInfo(yol).fileName(), "9A Karne.pdf");
        EXPECT_EQ(oku(yol), QByteArray("%PDF"));
        if (d.uyari.isEmpty())
            EXPECT_TRUE(bildirim->liste.empty());
        else if (d.uyari.startsWith("Cihaz"))
            tekUyari(DilGenel::inst().cihazinizdaDosyayiAcacakUygulamaYok());
        else
            tekUyari(d.uyari);
    }
    // The log list is not emptied between rounds, so this one entry also proves that the first two
    // cases logged nothing.
    EXPECT_EQ(bildirim->loglar, QStringList{QStringLiteral("there are some errors when open x")});
}

TEST_F(FileHelperPlatformTest, CalistirilabilirDosyaAcilmaz)
{
    // The opener is set to report success, so false can only come from a refusal made before it is
    // asked. An empty extension is refused like the listed program types.
    kanal->cevapla(KanalAdlari::url, "dosyaAc", [](const ordered_json&) { return ordered_json{{"durum", "acildi"}}; });
    for (const char* uzanti : {"exe", "bat", "desktop", "sh", "lnk", "js", ""}) {
        bildirim->liste.clear();
        EXPECT_FALSE(QCoro::waitFor(FileHelper::dosyaAc(DosyaData::fromByteArray("ek", "MZ", uzanti)))) << uzanti;
        tekUyari(DilGenel::inst().islemGerceklestirilemedi());
    }
    // A document without bytes has nothing to write or open, so it fails before the channel too,
    // which the empty record below confirms.
    EXPECT_FALSE(QCoro::waitFor(FileHelper::dosyaAc(DosyaData(QString("a"), std::nullopt, QString("pdf")))));
    EXPECT_TRUE(mesajlar("dosyaAc").empty());
}

TEST_F(FileHelperPlatformTest, YazdirmaVePaylasim)
{
    // The printing service answers true only if it received the document's exact bytes as Base64,
    // so a success also proves what was sent.
    kanal->cevapla(KanalAdlari::yazdirma, "yazdir", [](const ordered_json& a) {
        return ordered_json{{"yazdirildi", a["pdf"] == QByteArray("%PDF-1.4").toBase64().toStdString()}};
    });
    EXPECT_TRUE(QCoro::waitFor(FileHelper::yazdir(DosyaData::fromByteArray("rapor", "%PDF-1.4", "pdf"))));
    // Without bytes the call ends before the service is reached, which is why the count below
    // stays at one.
    EXPECT_FALSE(QCoro::waitFor(FileHelper::yazdir(DosyaData(QString("rapor"), std::nullopt, QString("pdf")))));
    EXPECT_EQ(mesajlar("yazdir").size(), 1u);
    // The fit-to-page choice of the dialog is labelled in the user's language.
    EXPECT_EQ(mesajlar("yazdir")[0].argumanlar["sigdir"], DilGenel::inst().yazdirirkenSayfayaSigdirin().toStdString());
    EXPECT_TRUE(bildirim->liste.empty());

    // The desktop's share service answers nothing, which is no success.
    kanal->cevapla(KanalAdlari::paylas, "paylas", [](const ordered_json&) { return nullptr; });
    EXPECT_FALSE(QCoro::waitFor(FileHelper::paylasMetin("Sonuçlar & notlar")));
    // The text travels as it is, with the ampersand and the Turkish letters unchanged.
    EXPECT_EQ(mesajlar("paylas").back().argumanlar["metin"], "Sonuçlar & notlar");
    kanal->cevapla(KanalAdlari::paylas, "paylas", [](const ordered_json&) { return ordered_json{{"durum", "basarili"}}; });
    EXPECT_TRUE(QCoro::waitFor(FileHelper::paylasMetin("x")));
}

// Whatever kept the document from paper is told in a dialog that stays until it is read: the cause
// in the program's words, then the printing system's own, marked as the printer's. A cancel is the
// user's own choice: a passing note, nothing logged.
TEST_F(FileHelperPlatformTest, YazdirilamayanBelgeSoylenir)
{
    const DilGenel& d = DilGenel::inst();
    const QString yazicinin = "\n\n" + d.yazicininBildirdigi() + ": ";
    struct Durum {
        const char* durum;
        const char* mesaj;
        QString gosterilen;
    };
    // The status picks the program's sentence, and the printer's own message follows under its
    // label only when there is one. An empty message leaves no label behind, and a status the
    // program doesn't know gets the same general sentence as "hata".
    const Durum durumlar[] = {
        {"yaziciYok", "The printer or class does not exist.", d.yaziciBulunamadi() + yazicinin + "The printer or class does not exist."},
        {"reddedildi", "The printer or class is not accepting jobs.",
         d.yaziciIsiKabulEtmedi() + yazicinin + "The printer or class is not accepting jobs."},
        {"hata", "", d.belgeYazdirilamadi()},
        {"bilinmeyen", "", d.belgeYazdirilamadi()},
    };
    for (const Durum& x : durumlar) {
        bildirim->liste.clear();
        bildirim->loglar.clear();
        // A new dialog script for each case starts with no requests, so exactly one is expected
        // every time. It has to be made the active one again, or the requests would go to the old
        // script.
        dialog = std::make_shared<SenaryoDialogSunucu>();
        DialogSunucu::setAktif(dialog);
        kanal->cevapla(KanalAdlari::yazdirma, "yazdir", [x](const ordered_json&) {
            return ordered_json{{"yazdirildi", false}, {"durum", x.durum}, {"mesaj", x.mesaj}, {"neden", ""}};
        });
        EXPECT_FALSE(QCoro::waitFor(FileHelper::yazdir(DosyaData::fromByteArray("rapor", "%PDF-1.4", "pdf")))) << x.durum;
        ASSERT_EQ(dialog->istekler().size(), 1u) << x.durum;
        EXPECT_EQ(dialog->istekler()[0].baslik, d.hata()) << x.durum;
        EXPECT_EQ(dialog->istekler()[0].mesaj, x.gosterilen) << x.durum;
        EXPECT_EQ(dialog->istekler()[0].onayMetni, d.tamam()) << x.durum;
        // The dialog replaces the passing notice, so the user isn't told twice; the failure still
        // leaves a log record.
        EXPECT_TRUE(bildirim->liste.empty()) << x.durum;
        EXPECT_FALSE(bildirim->loglar.isEmpty()) << x.durum;
    }

    bildirim->liste.clear();
    bildirim->loglar.clear();
    // A cancel has a status of its own. It also returns false, so a caller can't tell it from a
    // failure by the result alone.
    kanal->cevapla(KanalAdlari::yazdirma, "yazdir",
                   [](const ordered_json&) { return ordered_json{{"yazdirildi", false}, {"durum", "iptal"}}; });
    EXPECT_FALSE(QCoro::waitFor(FileHelper::yazdir(DosyaData::fromByteArray("rapor", "%PDF-1.4", "pdf"))));
    tekUyari(d.yazdirmaIptalEdildi());
    EXPECT_TRUE(bildirim->loglar.isEmpty());
}

// No printer to choose: the cause is said and the document is offered as a file, saved into the
// folder the user picks when taken.
TEST_F(FileHelperPlatformTest, YaziciYoksaBelgePdfOlarakSunulur)
{
    const DilGenel& d = DilGenel::inst();
    const QString hedef = kok.path() + "/Secilen";
    QDir().mkpath(hedef);
    klasorSecilir(hedef);
    struct Durum {
        const char* neden;
        const char* mesaj;
        QString gosterilen;
        bool kaydet;
    };
    // The offer to save as PDF depends on "neden": the same status "yaziciYok" with an empty
    // reason gives only the plain error dialog. The declined case comes first because a saved file
    // would stay in the folder and spoil its check that nothing was written.
    const Durum durumlar[] = {
        {"sunucuYok", "No such file or directory",
         d.yazdirmaSistemineUlasilamadi() + "\n\n" + d.yazicininBildirdigi() + ": No such file or directory", false},
        {"kuyrukYok", "", d.tanimliYaziciYok(), true},
    };
    for (const Durum& x : durumlar) {
        dialog = std::make_shared<SenaryoDialogSunucu>();
        DialogSunucu::setAktif(dialog);
        // The acceptance is scripted before printing starts, since the dialog is answered while
        // the call is running. Without it the offer counts as declined.
        if (x.kaydet)
            dialog->kabulEt();
        kanal->cevapla(KanalAdlari::yazdirma, "yazdir", [x](const ordered_json&) {
            return ordered_json{{"yazdirildi", false}, {"durum", "yaziciYok"}, {"mesaj", x.mesaj}, {"neden", x.neden}};
        });
        // The result is false even when the document is saved, because nothing was printed.
        EXPECT_FALSE(QCoro::waitFor(FileHelper::yazdir(DosyaData::fromByteArray("Karne 9-A", "%PDF-1.4", "pdf"))));
        ASSERT_EQ(dialog->istekler().size(), 1u) << x.neden;
        const DialogIstek& i = dialog->istekler()[0];
        EXPECT_EQ(i.baslik, d.yaziciBulunamadi()) << x.neden;
        // The dialog joins the cause, the printer's message if there is one and the offer, with a
        // blank line between each part.
        EXPECT_EQ(i.mesaj, x.gosterilen + "\n\n" + d.belgeyiPdfOlarakKaydedebilirsiniz()) << x.neden;
        EXPECT_EQ(i.onayMetni, d.pdfOlarakKaydet()) << x.neden;
        EXPECT_EQ(i.iptalMetni, d.kapat()) << x.neden;
        EXPECT_EQ(QFile::exists(hedef + "/Karne 9-A.pdf"), x.kaydet) << x.neden;
    }
    // The saved file holds the same bytes that were meant for the printer, under the document's
    // own name.
    EXPECT_EQ(oku(hedef + "/Karne 9-A.pdf"), "%PDF-1.4");
}
