/*
 * These tests pin the text forms of sizes and numbers and the behaviour of a file record. Most of
 * them walk a table of inputs and expected texts. The size tests cover the unit steps and the
 * rounding that the record's own size text also shows. The record is built in two ways, from bytes
 * in memory and by a coroutine that reads a file from disk, and the icon path is then looked up
 * from its extension.
 */
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/sayi_metin.h"

#include <QFile>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "destek/gorev_bekle.h"
#include "destek/qt_yazdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

TEST(FileHelper, BoyutMetni)
{
    struct Durum { int64_t bayt; int basamak; const char* beklenen; };
    // Zero and negative sizes give a bare "0 B" without decimals, even when one is asked for.
    // Other sizes are divided by 1024 until they fit: 1536 is 1.5 KB, and with no decimals that
    // half rounds up to 2 KB.
    const Durum durumlar[] = {
        {0, 1, "0 B"}, {-5, 1, "0 B"}, {1, 1, "1.0 B"}, {1023, 1, "1023.0 B"},
        {1024, 1, "1.0 KB"}, {1536, 1, "1.5 KB"}, {1536, 0, "2 KB"}, {2560, 0, "3 KB"},
        {1048575, 1, "1024.0 KB"},  // just below 1 MB rounds up in the text, still in KB
        {1048576, 0, "1 MB"}, {1048576, 1, "1.0 MB"},
        {1073741824LL, 2, "1.00 GB"}, {1099511627776LL, 1, "1.0 TB"},
        {1125899906842624LL, 1, "1.0 PB"}, {INT64_MAX, 1, "8.0 EB"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(FileHelper::getFileSize(d.bayt, d.basamak), d.beklenen) << d.bayt << " / " << d.basamak;
}

TEST(SayiMetin, SabitBasamakYarimlarSifirdanUzaklasir)
{
    struct Durum { double deger; int basamak; const char* beklenen; };
    // Halves move away from zero on both sides, so 2.5 gives 3 and -2.5 gives -3. A negative value
    // that rounds to zero loses its sign: -0.04 gives "0.0".
    const Durum durumlar[] = {
        {2.5, 0, "3"}, {-2.5, 0, "-3"}, {0.5, 0, "1"}, {1.5, 0, "2"}, {0.125, 2, "0.13"},
        {1.005, 2, "1.00"},  // stored just below 1.005
        {12, 1, "12.0"}, {-0.04, 1, "0.0"}, {1.25, 1, "1.3"}, {-1.25, 1, "-1.3"}, {123.456, 0, "123"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(SayiMetin::sabit(d.deger, d.basamak), d.beklenen) << d.deger << " / " << d.basamak;
}

TEST(SayiMetin, KisaMetinTamSayiyaNoktaSifirKoyar)
{
    struct Durum { double deger; const char* beklenen; };
    // The short form keeps just enough digits to read back the same double, hence the long text
    // for 0.1 + 0.2.
    const Durum durumlar[] = {
        {2.0, "2.0"}, {80, "80.0"}, {0.1, "0.1"}, {0.1 + 0.2, "0.30000000000000004"}, {-1.5, "-1.5"},
        {0, "0.0"}, {1e20, "100000000000000000000.0"}, {1e21, "1e+21"}, {1.5e-7, "1.5e-7"},
        {0.000001, "0.000001"}, {123456.789, "123456.789"}, {NAN, "NaN"}, {-INFINITY, "-Infinity"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(SayiMetin::kisa(d.deger), d.beklenen) << d.deger;
}

TEST(DosyaData, ByteDizisindenBoyutMetniyle)
{
    const DosyaData bos = DosyaData::fromByteArray("a", QByteArray(), "txt");
    EXPECT_EQ(bos.boyut, "0 B");
    EXPECT_FALSE(bos.isSecildi);
    const DosyaData d = DosyaData::fromByteArray("rapor", QByteArray(1536, 'x'), "pdf");
    EXPECT_EQ(d.boyut, "1.5 KB");
    EXPECT_EQ(d.tamAd(), "rapor.pdf");
    // The bytes are optional, so this must stop the test before the next line dereferences them.
    ASSERT_TRUE(d.getUint8List());
    EXPECT_EQ(d.getUint8List()->size(), 1536);
    EXPECT_FALSE(DosyaData().getUint8List());
}

TEST(DosyaData, DosyadanOkurAdUzantiyiAyirir)
{
    QTemporaryDir klasor;
    struct Durum { const char* dosya; const char* ad; const char* uzanti; };
    // The split is at the last dot, so "yedek.tar.gz" keeps "yedek.tar" as its name. Without a dot
    // the extension is empty.
    const Durum durumlar[] = {
        {"Günlükler.log", "Günlükler", "log"}, {"yedek.tar.gz", "yedek.tar", "gz"}, {"uzantisiz", "uzantisiz", ""},
    };
    for (const auto& d : durumlar) {
        const QString yol = klasor.filePath(QString::fromUtf8(d.dosya));
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("icerik");
        f.close();
        auto gorev = DosyaData::getDosyaDataFromFile(yol);
        const DosyaData okunan = QCoro::waitFor(gorev);
        EXPECT_EQ(okunan.ad, QString::fromUtf8(d.ad));
        EXPECT_EQ(okunan.uzanti, QString::fromUtf8(d.uzanti));
        EXPECT_EQ(okunan.bytes, QByteArray("icerik"));
    }
    // This file is never created, so the task has to end in an error.
    auto yok = DosyaData::getDosyaDataFromFile(klasor.filePath("yok.pdf"));
    EXPECT_TRUE(hataBekle(yok).has_value());
}

TEST(DosyaData, SimgeUzantiyaGore)
{
    struct Durum { const char* uzanti; const char* yol; };
    const Durum durumlar[] = {
        {"PDF", "_standart/svg/pdf.svg"}, {"txt", "_standart/images/txt.png"}, {"Csv", "_standart/images/csv.png"},
        {"png", "_standart/svg/resim.svg"}, {"zip", "_standart/svg/zip.svg"}, {"xlsx", "_standart/svg/excel.svg"},
        {"mvca", "_standart/images/morvena.png"}, {"docx", ""},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(DosyaData::fromByteArray("a", {}, d.uzanti).getIconYolu(), d.yol) << d.uzanti;
    EXPECT_EQ(DosyaData().getIconYolu(), "");
    // An extension without an icon path still gets a usable icon.
    EXPECT_FALSE(DosyaData::fromByteArray("a", {}, "docx").getIcon().isNull());
}
