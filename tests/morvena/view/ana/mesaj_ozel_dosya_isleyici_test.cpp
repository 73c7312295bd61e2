/*
 * Checks two jobs of one file handler: passing a file with a design extension to an importer and
 * telling the result, and turning a backup archive into data to share. The handler's outside calls
 * go through a static connection table, which the fixture fills with coroutine lambdas that record
 * their arguments and answer from fixture fields. A test therefore sets the fields and the
 * dialog's answer first, runs the handler to its end, then reads the recorded calls and the
 * notifications. The table outlives each test, so it is emptied afterwards.
 */
#include "morvena/view/ana/ozel_dosya/mesaj_ozel_dosya_isleyici_morvena.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "morvena/core/dil.h"

#include "destek/ekran_test_ortami.h"
#include "destek/test_ayar_ortami.h"

#include <QFile>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Tur = ServisBildirim::Tur;

// Members are destroyed in reverse order: ortam goes first and ayar last, so the handler and the
// screen environment live wholly within the test settings.
class OzelDosyaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ortam.bosEkranAc();
        auto& b = MesajOzelDosyaIsleyiciMorvena::baglantilar();
        b = {};
        // The fields are read when the importer is called, not here, so a test can change the
        // outcome between two calls. The coroutine refers to the closure's captured pointer, so
        // the closure must stay in the table while it runs.
        b.formTasarimiEkle = [this](DosyaData d) -> QCoro::Task<bool> {
            alinanlar.push_back(d);
            // The call is recorded before this, so a failing import still counts as reached. The
            // throw happens inside a coroutine and so comes out where the task is awaited.
            if (ekleHatasi)
                throw std::runtime_error("cannot decipher");
            co_return ekleSonucu;
        };
        b.yedekOlustur = [this](bool resimli) -> QCoro::Task<std::optional<QString>> {
            yedekIstekleri.push_back(resimli);
            // An empty path means that no archive could be made, which is the default until a test
            // sets one.
            const std::optional<QString> yol = arsivYolu;
            co_return yol;
        };
    }
    void TearDown() override
    {
        // The lambdas hold a pointer to this fixture, which is about to be destroyed; left in the
        // table they would dangle.
        MesajOzelDosyaIsleyiciMorvena::baglantilar() = {};
    }
    void isle(const DosyaData& d)
    {
        auto t = isleyici.isle(d);
        QCoro::waitFor(t);
    }
    std::optional<DosyaData> paylas()
    {
        auto t = isleyici.verileriPaylas();
        return QCoro::waitFor(t);
    }
    // Opening write-only truncates, so the same name can be written again. The QFile closes on
    // return, so the content is on disk before the path is used.
    QString arsivYaz(const QString& ad, const QByteArray& icerik)
    {
        const QString yol = klasor.filePath(ad);
        QFile f(yol);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(icerik);
        return yol;
    }
    QString eklenemedi() const { return DilGenel::inst().itemEklenemedi(Dil::inst().optikForm()); }

    TestAyarOrtami ayar;
    QTemporaryDir klasor;
    MesajOzelDosyaIsleyiciMorvena isleyici;
    std::vector<DosyaData> alinanlar;
    std::vector<bool> yedekIstekleri;
    bool ekleSonucu = true;
    bool ekleHatasi = false;
    std::optional<QString> arsivYolu;
    EkranTestOrtami ortam;
};

TEST(OzelDosyaUzanti, OnlyTheDesignExtensionsAsWrittenInLowerCase)
{
    MesajOzelDosyaIsleyiciMorvena isleyici;
    EXPECT_EQ(isleyici.ozelDosyaUzantilari(), (QStringList{"mvft", "mft"}));
    // Case and a trailing space count, the last dot decides ("Form.mft.exe" fails), a name needs
    // something before its dot, and a dot in a folder name does not help.
    const std::pair<const char*, bool> durumlar[] = {
        {"Form.mft", true},
        {"Form.mvft", true},
        {"Form.MFT", false},
        {"Form.Mvft", false},
        {"Form.pdf", false},
        {"Form.mft.exe", false},
        {"Form.mft ", false},
        {".mft", false},
        {"mft", false},
        {"", false},
        {"klasor.mft/Form.pdf", false},
        {"../../etc/Form.mft", true},   // only the extension counts; the path is never used
        {"C:\\Users\\a\\Form.mvft", true},
    };
    for (const auto& [yol, ozel] : durumlar)
        EXPECT_EQ(isleyici.isOzelDosya(QString::fromUtf8(yol)), ozel) << yol;
}

TEST_F(OzelDosyaTest, ADesignIsImportedAndTheResultTold)
{
    isle(DosyaData::fromByteArray("Deneme Formu", "sifreli", "mft"));
    ASSERT_EQ(alinanlar.size(), 1u);
    EXPECT_EQ(alinanlar[0].bytes, QByteArray("sifreli"));
    ASSERT_EQ(ortam.bildirimler.size(), 1u);
    EXPECT_EQ(ortam.bildirimler[0], std::make_pair(Tur::olumlu, DilGenel::inst().itemEklendi(Dil::inst().optikForm())));

    // A refusal of the importer (a taken name, an undecipherable design) and an error of its own.
    for (bool hata : {false, true}) {
        ortam.bildirimler.clear();
        // Only the first round gets its refusal from this value; in the second the importer throws
        // before reading it.
        ekleSonucu = false;
        ekleHatasi = hata;
        isle(DosyaData::fromByteArray("Deneme", "bozuk", "mvft"));
        ASSERT_EQ(ortam.bildirimler.size(), 1u) << hata;
        EXPECT_EQ(ortam.bildirimler[0], std::make_pair(Tur::uyari, eklenemedi()));
    }
    EXPECT_TRUE(QString::fromUtf8(LogHelper::inst().getLoglar().bytes.value_or(QByteArray()))
                    .contains("MesajOzelDosyaIsleyiciMorvena->isle"));
}

TEST_F(OzelDosyaTest, HostileOrForeignFilesNeverReachTheImporter)
{
    // Five entries have a wrong or absent extension and two have no content; each must end in
    // exactly one warning.
    const DosyaData durumlar[] = {
        DosyaData::fromByteArray("Form", "x", "MFT"),
        DosyaData::fromByteArray("Form", "x", "pdf"),
        DosyaData::fromByteArray("Form", "x", "mft/../../x"),
        DosyaData::fromByteArray("Form", "x", ""),
        DosyaData::fromByteArray("Form", "", "mft"),  // empty file
        DosyaData(QStringLiteral("Form"), std::nullopt, QStringLiteral("mft")),
        DosyaData(QStringLiteral("Form"), QByteArray("x"), std::nullopt),
    };
    for (const DosyaData& d : durumlar) {
        ortam.bildirimler.clear();
        isle(d);
        ASSERT_EQ(ortam.bildirimler.size(), 1u) << qPrintable(d.uzanti.value_or("(none)"));
        EXPECT_EQ(ortam.bildirimler[0], std::make_pair(Tur::uyari, eklenemedi()));
    }
    // The record is never cleared in the loop, so this one check covers all the entries, and the
    // next import must be the first one recorded.
    EXPECT_TRUE(alinanlar.empty());

    // A traversal name is handed on untouched: the importer takes the bytes, no path is made of it.
    isle(DosyaData::fromByteArray("../../../../tmp/evil", "x", "mft"));
    ASSERT_EQ(alinanlar.size(), 1u);
    EXPECT_EQ(alinanlar[0].ad, QStringLiteral("../../../../tmp/evil"));
}

TEST_F(OzelDosyaTest, WithoutTheImporterTheFileIsRefused)
{
    MesajOzelDosyaIsleyiciMorvena::baglantilar().formTasarimiEkle = {};
    isle(DosyaData::fromByteArray("Form", "x", "mft"));
    ASSERT_EQ(ortam.bildirimler.size(), 1u);
    EXPECT_EQ(ortam.bildirimler[0], std::make_pair(Tur::uyari, eklenemedi()));
}

TEST_F(OzelDosyaTest, ShareDataAsksAboutImagesAndSendsTheArchive)
{
    // The space after \x04 ends the escape; an "a" straight after it would be read as another hex
    // digit.
    arsivYolu = arsivYaz("MorvenaYedek_15_12_2026_06_30.myd", "PK\x03\x04 arsiv");
    // The answer is set beforehand because paylas() returns only when the whole exchange is over.
    ortam.dialog->kabulEt();
    const auto evet = paylas();
    ASSERT_TRUE(evet);
    EXPECT_EQ(evet->ad, QStringLiteral("MorvenaYedek_15_12_2026_06_30"));
    EXPECT_EQ(evet->uzanti, QStringLiteral("myd"));
    EXPECT_EQ(evet->bytes, QByteArray("PK\x03\x04 arsiv"));
    // Sent from memory: no copy of the data stays behind.
    EXPECT_FALSE(QFile::exists(*arsivYolu));
    ASSERT_EQ(ortam.dialog->istekler().size(), 1u);
    const DialogIstek& d = ortam.dialog->istekler()[0];
    EXPECT_EQ(d.baslik, DilGenel::inst().uyari());
    EXPECT_EQ(d.mesaj, Dil::inst().kagitResimleriniDahilEt() + ". " + DilGenel::inst().dosyasininBoyutunuArtirir());
    EXPECT_EQ(d.onayMetni, DilGenel::inst().evet());
    EXPECT_EQ(d.iptalMetni, DilGenel::inst().hayir());

    // Declining the images, or dismissing the question, still sends an archive, without them.
    ortam.dialog->olumsuzBas();
    // The archive is written again because the previous share removed it; arsivYolu still names
    // the same path.
    arsivYaz("MorvenaYedek_15_12_2026_06_30.myd", "PK\x03\x04 arsiv");
    EXPECT_TRUE(paylas());
    ortam.dialog->reddet();
    arsivYaz("MorvenaYedek_15_12_2026_06_30.myd", "PK\x03\x04 arsiv");
    EXPECT_TRUE(paylas());
    // One request per share: true for the accepted question, false for the declined one and false
    // for the dismissed one.
    EXPECT_EQ(yedekIstekleri, (std::vector<bool>{true, false, false}));
}

TEST_F(OzelDosyaTest, NoArchiveGivesNothing)
{
    arsivYolu = std::nullopt;
    ortam.dialog->kabulEt();
    EXPECT_FALSE(paylas());
    // An archive path that cannot be read.
    arsivYolu = klasor.filePath("yok.myd");
    ortam.dialog->kabulEt();
    EXPECT_FALSE(paylas());
    // The third way to get nothing: no backup function is connected at all, so the handler has to
    // notice that before calling it.
    MesajOzelDosyaIsleyiciMorvena::baglantilar().yedekOlustur = {};
    ortam.dialog->kabulEt();
    EXPECT_FALSE(paylas());
}

}
