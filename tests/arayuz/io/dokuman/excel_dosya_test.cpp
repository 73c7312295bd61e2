/*
 * Runs ExcelOkuyucu's reads of a picked file and of bytes already in hand against a scripted
 * platform channel, and checks both the rows returned and how a refusal reaches the user. A test
 * scripts the picker's answer with secilir, then waits on the okuDosyadan coroutine. Notices
 * arrive in uyarilar through a signal, while dialogs are counted in the scripted dialog server.
 * The notice queue and the documents folder are shared by the whole process, so SetUp prepares
 * them and TearDown resets them.
 */
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/dokuman/excel/excel_okuyucu.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/kanal_adlari.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"
#include "dokuman_test_arac.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using nlohmann::ordered_json;

namespace {
class ExcelDosyaTest : public ::testing::Test {
protected:
    // The tests compare messages with DilGenel's own texts, so a language has to be loaded before
    // the first of them runs.
    static void SetUpTestSuite() { ASSERT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukleEtiket("tr", false))); }

    void SetUp() override
    {
        FileHelper::setBelgelerKlasoru(kok.path() + "/Belgeler");
        kanal = TestKanalTasiyici::kur();
        dialog = std::make_shared<SenaryoDialogSunucu>();
        DialogSunucu::setAktif(dialog);
        // Both permission calls answer "verildi", so a read that asks for access is granted it.
        for (const char* m : {"kontrol", "iste"})
            kanal->cevapla(KanalAdlari::izinler, m, [](const ordered_json&) { return ordered_json{{"durum", "verildi"}}; });
        // Emptied before connecting, so a notice left by an earlier test is not counted in
        // uyarilar.
        BildirimKuyrugu::inst().temizle();
        connect();
    }
    void TearDown() override
    {
        // The lambda holds this fixture's address and the queue outlives the fixture; left
        // connected, a later notice would write into a destroyed uyarilar.
        QObject::disconnect(baglanti);
        BildirimKuyrugu::inst().temizle();
        FileHelper::setBelgelerKlasoru({});
    }
    void connect()
    {
        // No receiver object is given, so Qt cannot drop the connection by itself; the handle is
        // kept for TearDown.
        baglanti = QObject::connect(&BildirimKuyrugu::inst(), &BildirimKuyrugu::gosterildi,
                                    [this](const BildirimIstek& i) { uyarilar << i.mesaj; });
    }
    // The picker answers with this file (or nothing for an empty path).
    void secilir(const QString& ad, const QByteArray& bayt)
    {
        QString yol;
        if (!ad.isEmpty()) {
            yol = kok.filePath(ad);
            // Closed when f leaves this block, so the bytes are written out before a read opens
            // the path.
            QFile f(yol);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bayt);
        }
        // The path is captured by value because the answer is given after this method has
        // returned. No choice is an empty array, not an empty string.
        kanal->cevapla(KanalAdlari::dosyaSecici, "dosyaAc", [yol](const ordered_json&) {
            return yol.isEmpty() ? ordered_json::array() : ordered_json::array({yol.toStdString()});
        });
    }
    QByteArray kitap()
    {
        // Three rows: a heading, a row with a gap in the middle and a short row. A failed write
        // gives empty bytes, which then fail in the test's own read.
        const auto b = ExcelOkuyucu::kaydetCokluSayfali({{"Sayfa", {{"baslik"}, {"1", "", "c"}, {"2"}}}});
        return b.value_or(QByteArray());
    }

    TestAyarOrtami ortam;
    QTemporaryDir kok;
    std::shared_ptr<TestKanalTasiyici> kanal;
    std::shared_ptr<SenaryoDialogSunucu> dialog;
    QStringList uyarilar;
    QMetaObject::Connection baglanti;
};
}

TEST_F(ExcelDosyaTest, SecilenKitapBaslangicSatirindanOkunur)
{
    struct Durum { int baslangic; int satir; };
    // A start row past the last one, 3 of 3, still gives the sheet with no rows and no notice; it
    // is not an error.
    for (const Durum d : {Durum{0, 3}, Durum{1, 2}, Durum{3, 0}}) {
        secilir("liste.xlsx", kitap());
        const auto sayfalar = QCoro::waitFor(ExcelOkuyucu::okuDosyadan(d.baslangic));
        ASSERT_TRUE(sayfalar.has_value()) << d.baslangic;
        ASSERT_EQ(sayfalar->size(), 1);
        EXPECT_EQ(sayfalar->first().satirlar.size(), d.satir) << d.baslangic;
    }
    EXPECT_TRUE(uyarilar.isEmpty());
}

TEST_F(ExcelDosyaTest, SecimYokVeyaBuyukHarfliUzantiUyarir)
{
    const QString beklenen = DilGenel::inst().itemSecmediniz(yazilanAd("Excel"));
    // The two named files hold a sound workbook, so only their extension can be the reason for the
    // refusal, and it gets the same message as no choice at all.
    for (const QString& ad : {QString(), QStringLiteral("liste.XLSX"), QStringLiteral("liste.csv")}) {
        uyarilar.clear();
        BildirimKuyrugu::inst().temizle();
        secilir(ad, kitap());
        EXPECT_FALSE(QCoro::waitFor(ExcelOkuyucu::okuDosyadan()).has_value()) << ad.toStdString();
        ASSERT_EQ(uyarilar.size(), 1) << ad.toStdString();
        EXPECT_EQ(uyarilar[0], beklenen);
    }
}

TEST_F(ExcelDosyaTest, KitapOlmayanDosyaUyarirVeGunlugeYazilir)
{
    secilir("eski.xls", QByteArray("\xD0\xCF\x11\xE0 eski bicim", 15));
    EXPECT_FALSE(QCoro::waitFor(ExcelOkuyucu::okuDosyadan()).has_value());
    ASSERT_EQ(uyarilar.size(), 1);
    EXPECT_FALSE(uyarilar[0].isEmpty());
    const QString gunluk = QString::fromUtf8(LogHelper::inst().getLoglar().bytes.value_or(QByteArray()));
    EXPECT_TRUE(gunluk.contains("ExcelOkuyucu"));
}

TEST_F(ExcelDosyaTest, EldekiDosyaIlkSatiriAtlar)
{
    // No start row is passed here: the default drops the heading, so two of the three rows remain.
    const DosyaData dosya = DosyaData::fromByteArray("ogrenciler", kitap(), "xlsx");
    const auto sayfalar = ExcelOkuyucu::okuDosyaDatadan(dosya);
    ASSERT_TRUE(sayfalar.has_value());
    ASSERT_EQ(sayfalar->first().satirlar.size(), 2);
    EXPECT_EQ(sayfalar->first().satirlar[0], (QStringList{"1", "", "c"}));
    // Without bytes: none, and nothing is shown.
    EXPECT_FALSE(ExcelOkuyucu::okuDosyaDatadan(DosyaData()).has_value());
    EXPECT_TRUE(uyarilar.isEmpty());
}

// A list LibreOffice saved in the Excel 97-2003 format, whatever its name: the refusal says how to
// save it as a workbook, in a dialog that stays until it is read, not in a passing notice.
TEST_F(ExcelDosyaTest, BaskaBicimdekiListeOkununcayaKadarKalir)
{
    for (const QString& ad : {QStringLiteral("sinif.xls"), QStringLiteral("sinif.xlsx")}) {
        uyarilar.clear();
        BildirimKuyrugu::inst().temizle();
        // Requests pile up over the rounds, so each round is measured against the count before it.
        const size_t once = dialog->istekler().size();
        secilir(ad, fixture("libreoffice_sinif.xls"));
        EXPECT_FALSE(QCoro::waitFor(ExcelOkuyucu::okuDosyadan()).has_value()) << ad.toStdString();
        ASSERT_EQ(dialog->istekler().size(), once + 1) << ad.toStdString();
        EXPECT_EQ(dialog->istekler().back().mesaj, DilGenel::inst().dosyaXlsBicimde());
        EXPECT_TRUE(uyarilar.isEmpty()) << uyarilar.join('|').toStdString();
    }
}
