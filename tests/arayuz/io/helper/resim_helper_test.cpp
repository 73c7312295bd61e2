/*
 * Exercises image work from bytes to bytes: resizing, turning, decoding to fit a box, and cropping
 * through a platform channel, followed by drawing a paragraph and capturing widgets. Pictures are
 * generated and encoded in memory, passed to ResimHelper, then decoded again to check size, format
 * or pixels. ResimTest loads the Turkish texts, installs a test channel carrier in place of the
 * platform's and empties the notification queue, which is shared through a singleton and so is
 * emptied again afterwards. Coroutine results are awaited with QCoro::waitFor before they are
 * checked.
 */
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/resim_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"

#include "destek/basliktan_jpeg.h"
#include "destek/qt_yazdir.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

namespace {
// Encodes in memory, the buffer writing straight into b. A quality of -1 leaves the choice to the
// image writer's default.
QByteArray kodla(const QImage& r, const char* bicim, int kalite = -1)
{
    QByteArray b;
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter w(&tampon, bicim);
    w.setQuality(kalite);
    w.write(r);
    return b;
}

// Colour depends on position, so a turned, mirrored or shifted copy can be told from the original.
// Pixel (199, 3), for example, has red 199, green 3 and blue 597 % 256 = 85. Alpha is fully
// opaque, so converting to RGB32 for JPEG loses nothing.
QImage resim(int w, int h)
{
    QImage r(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            r.setPixel(x, y, qRgba(x % 256, y % 256, (x * y) % 256, 255));
    return r;
}

// The format is detected from the bytes themselves, as no name or extension is given to the
// reader.
QByteArray bicimi(const QByteArray& b)
{
    QBuffer t;
    t.setData(b);
    t.open(QIODevice::ReadOnly);
    return QImageReader(&t).format();
}

class ResimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loading is a coroutine and has to finish here, because tests compare notification and
        // crop titles with the texts of DilGenel.
        auto g = DilGenel::inst().diliYukleEtiket(QStringLiteral("tr"), false);
        QCoro::waitFor(g);
        kanal = TestKanalTasiyici::kur();
        BildirimKuyrugu::inst().temizle();
    }
    void TearDown() override
    {
        BildirimKuyrugu::inst().temizle();
        // The carrier is set globally, so it is taken out again; otherwise later tests would talk
        // to this test's channel.
        PlatformKanal::setTasiyici(nullptr);
    }
    TestAyarOrtami ortam;
    std::shared_ptr<TestKanalTasiyici> kanal;
};
}

TEST_F(ResimTest, BoyutlandirGenislikKurali)
{
    // The expected heights follow from 300 x 150: width 400 gives 200, and width 101 gives 50.5,
    // rounded to 51. Where no resizing is due, the very same bytes must come back, which a decode
    // and fresh encode would not guarantee.
    const QByteArray png = kodla(resim(300, 150), "png");
    EXPECT_EQ(ResimHelper::boyutlandir(png, 400), png) << "never enlarged by default";
    EXPECT_EQ(ResimHelper::boyutlandir(png, 300), png);
    // The false lifts the ban on enlarging; with the default, the same width returned the input
    // above.
    const auto buyuk = ResimHelper::boyutlandir(png, 400, false, 100);
    ASSERT_TRUE(buyuk);
    EXPECT_EQ(ResimHelper::getUiImageFromUint8List(*buyuk).size(), QSize(400, 200));
    const auto kucuk = ResimHelper::boyutlandir(png, 101);
    ASSERT_TRUE(kucuk);
    EXPECT_EQ(ResimHelper::getUiImageFromUint8List(*kucuk).size(), QSize(101, 51)) << "height rounded";
    EXPECT_EQ(bicimi(*kucuk), "png");
}

TEST_F(ResimTest, BoyutlandirJpegKalitesi)
{
    const QByteArray png = kodla(resim(300, 150), "png");
    const auto varsayilan = ResimHelper::boyutlandir(png, 200, true, 80, ResimType::jpeg);
    ASSERT_TRUE(varsayilan);
    EXPECT_EQ(bicimi(*varsayilan), "jpeg");
    // The same image written at quality 80 by the writer itself has the same bytes.
    const QImage kucuk = resim(300, 150).scaled(200, 100, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Byte equality also fixes the method: fast scaling without smoothing, then RGB32, then
    // quality 80. A change to smooth scaling in the helper would alter the pixels and fail here,
    // even at the right size.
    EXPECT_EQ(*varsayilan, kodla(kucuk.convertToFormat(QImage::Format_RGB32), "jpeg", 80));
    const auto dusuk = ResimHelper::boyutlandir(png, 200, true, 10, ResimType::jpeg);
    EXPECT_LT(dusuk->size(), varsayilan->size());
}

TEST_F(ResimTest, BozukGirdiBosDoner)
{
    EXPECT_FALSE(ResimHelper::boyutlandir(std::nullopt, 100));
    const QByteArray png = kodla(resim(30, 30), "png");
    // The halved PNG is the subtle case: its header is intact, so its size can be read, but the
    // pixel data breaks off. A partly decoded picture must not be returned as a result.
    const QByteArray durumlar[] = {QByteArray(), QByteArray("bir resim değil"), png.left(png.size() / 2),
                                   QByteArray(5000, '\xff')};
    for (const auto& d : durumlar) {
        EXPECT_FALSE(ResimHelper::boyutlandir(d, 10, false)) << d.size();
        EXPECT_FALSE(ResimHelper::dondur(d)) << d.size();
        EXPECT_TRUE(ResimHelper::getUiImageFromUint8List(d).isNull()) << d.size();
    }
}

// The turn is a quarter counterclockwise: the new pixel (x, 0) comes from (199, x) of the source,
// so the top right corner lands at the top left. PNG is lossless, which allows exact comparison of
// pixels.
TEST_F(ResimTest, DondurSagSutunUstSatirOlur)
{
    const QImage kaynak = resim(200, 100);
    const auto d = ResimHelper::dondur(kodla(kaynak, "png"));
    ASSERT_TRUE(d);
    EXPECT_EQ(bicimi(*d), "png");
    const QImage donmus = ResimHelper::getUiImageFromUint8List(*d);
    ASSERT_EQ(donmus.size(), QSize(100, 200));
    for (int x = 0; x < 100; ++x)
        ASSERT_EQ(donmus.pixel(x, 0), kaynak.pixel(199, x)) << x;
}

TEST_F(ResimTest, ExifYonuUygulanir)
{
    // A JPEG whose orientation tag says "turned 90 degrees" reads as the upright picture.
    QImage r = resim(40, 20);
    QByteArray jpeg = kodla(r.convertToFormat(QImage::Format_RGB32), "jpeg", 95);
    // Minimal APP1 Exif segment with Orientation = 6, inserted after SOI.
    const unsigned char exif[] = {0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 0x2A, 0, 0, 0, 8,
                                  0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0};
    // The segment goes in at offset 2 because the SOI marker takes two bytes. The length is passed
    // explicitly, as the data contains zero bytes that would end a C string early.
    jpeg.insert(2, reinterpret_cast<const char*>(exif), sizeof exif);
    EXPECT_EQ(ResimHelper::getUiImageFromUint8List(jpeg).size(), QSize(20, 40));
    // The width applies to the upright picture: 20 x 40 at width 10 gives 10 x 20. Scaling the
    // stored 40 x 20 first would give 10 x 5 before turning.
    const auto k = ResimHelper::boyutlandir(jpeg, 10);
    ASSERT_TRUE(k);
    EXPECT_EQ(ResimHelper::getUiImageFromUint8List(*k).size(), QSize(10, 20));
}

// Shown in a box: fitted, never enlarged, a JPEG decoded at the box's size; a header that claims
// more than the restore takes gives nothing, and what it takes always decodes.
TEST_F(ResimTest, KutuyaGoreCozulur)
{
    // The size is asserted because a row label in the table below names 176 bytes.
    ASSERT_EQ(basliktanJpeg(5000, 5000).size(), 176);
    const QByteArray jpeg = kodla(resim(1000, 500).convertToFormat(QImage::Format_RGB32), "jpeg", 90);
    const QByteArray png = kodla(resim(1000, 500), "png");
    struct Durum {
        const char* ad;
        QByteArray bayt;
        QSize kutu;
        QSize beklenen;   // empty: no image
        bool kuculdu;
    };
    // The smaller of the two ratios decides: 1000 x 500 in 200 x 200 is scaled by 0.2 to 200 x
    // 100. An omitted box means full size. The rows at and past the bound are built from
    // enBuyukKenar, but the expected height of 20 is written out, so changing that constant means
    // recalculating it.
    const Durum durumlar[] = {
        {"JPEG larger than the box", jpeg, {200, 200}, {200, 100}, true},
        {"JPEG smaller than the box", jpeg, {2000, 2000}, {1000, 500}, false},
        {"JPEG without a box", jpeg, {}, {1000, 500}, false},
        {"PNG larger than the box", png, {100, 100}, {100, 50}, true},
        {"176-byte header of 5,000 x 5,000", basliktanJpeg(5000, 5000), {300, 200}, {200, 200}, true},
        {"header at the restore's bound", basliktanJpeg(ResimHelper::enBuyukKenar, 1000), {400, 400}, {400, 20}, true},
        {"header one past the bound", basliktanJpeg(ResimHelper::enBuyukKenar + 1, 1000), {400, 400}, {}, false},
        {"taller than the bound", basliktanJpeg(10, ResimHelper::enBuyukKenar + 1), {400, 400}, {}, false},
        {"no image", QByteArray("bir resim değil"), {400, 400}, {}, false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Starts as the opposite of the expected value, so the check below passes only if the call
        // really writes the flag, also when it returns no image.
        bool kuculdu = !d.kuculdu;
        const QImage r = ResimHelper::getUiImageFromUint8List(d.bayt, d.kutu, &kuculdu);
        if (d.beklenen.isEmpty()) {
            EXPECT_TRUE(r.isNull());
        } else {
            EXPECT_EQ(r.size(), d.beklenen);
        }
        EXPECT_EQ(kuculdu, d.kuculdu);
    }
    // The header's picture is an even grey.
    const QImage gri = ResimHelper::getUiImageFromUint8List(basliktanJpeg(5000, 5000), {64, 64});
    ASSERT_FALSE(gri.isNull());
    EXPECT_EQ(gri.pixel(0, 0), gri.pixel(63, 63));
}

TEST_F(ResimTest, KutudaExifYonuUygulanir)
{
    // Turned a quarter by its tag: a 40 x 20 stored picture stands 20 x 40 and fits a 10 x 40 box
    // as 10 x 20.
    QByteArray jpeg = kodla(resim(40, 20).convertToFormat(QImage::Format_RGB32), "jpeg", 95);
    const unsigned char exif[] = {0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 0x2A, 0, 0, 0, 8,
                                  0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0};
    jpeg.insert(2, reinterpret_cast<const char*>(exif), sizeof exif);
    // The box is compared with the turned size: 20 x 40 is halved to fit a width of 10. Fitting
    // the stored 40 x 20 first would give 10 x 5, turned to 5 x 10.
    EXPECT_EQ(ResimHelper::getUiImageFromUint8List(jpeg, {10, 40}).size(), QSize(10, 20));
}

TEST_F(ResimTest, KirpiciYokkenHataGosterilirVeLoglanir)
{
    // No reply is registered for the crop channel in this test, so the request fails. The failure
    // must show as an empty result, a notification with the error title and a log record.
    auto g = ResimHelper::kirp(QByteArray("resim"));
    EXPECT_FALSE(QCoro::waitFor(g));
    ASSERT_TRUE(BildirimKuyrugu::inst().gosterilen());
    EXPECT_EQ(BildirimKuyrugu::inst().gosterilen()->baslik, DilGenel::inst().hata());
    auto g2 = ResimHelper::kirpFromFile(QStringLiteral("/tmp/x.png"));
    EXPECT_FALSE(QCoro::waitFor(g2));
    const auto kayitlar = GenelHiveServis::_log().values();
    // One record for the bytes and one for the file. The count is asserted before the list is
    // indexed.
    ASSERT_EQ(kayitlar.size(), 2u);
    EXPECT_EQ(kayitlar[0]->konum, "ResimHelper");
    auto bos = ResimHelper::kirp(std::nullopt);
    EXPECT_FALSE(QCoro::waitFor(bos));
    const auto kirpmalar = std::count_if(kanal->mesajlar().begin(), kanal->mesajlar().end(),
                                         [](const auto& m) { return m.kanal == ResimHelper::kirpiciKanal; });
    EXPECT_EQ(kirpmalar, 2) << "absent bytes never reach the cropper";
}

TEST_F(ResimTest, KirpiciSonucuOkunur)
{
    QTemporaryDir klasor;
    const QString cikti = klasor.filePath("kirpik.jpeg");
    // Stands in for the cropper: it writes a file and answers with its path, and kirp must return
    // that file's contents. The file object closes when the lambda ends, so the data is on disk
    // before the path is used.
    kanal->cevapla(ResimHelper::kirpiciKanal, "kirp", [&](const nlohmann::ordered_json& a) {
        EXPECT_EQ(QString::fromStdString(a["baslik"]), DilGenel::inst().kirp());
        QFile f(cikti);
        f.open(QIODevice::WriteOnly);
        f.write("kirpildi");
        return nlohmann::ordered_json(cikti.toStdString());
    });
    auto g = ResimHelper::kirp(QByteArray("resim"));
    EXPECT_EQ(QCoro::waitFor(g), QByteArray("kirpildi"));
    // A null reply stands for a cancelled crop and must give nothing, although the file from the
    // first crop still exists.
    kanal->cevapla(ResimHelper::kirpiciKanal, "kirp", [](const nlohmann::ordered_json&) { return nullptr; });
    auto iptal = ResimHelper::kirpFromFile(cikti);
    EXPECT_FALSE(QCoro::waitFor(iptal));
}

TEST(CizimHelper, ParagrafGenisliktenTasmaz)
{
    QImage hedef(300, 200, QImage::Format_ARGB32);
    hedef.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter p(&hedef);
        CizimHelper::paragrafYaz({QStringLiteral("Sınav günü kimlik kartınızı ve kaleminizi yanınızda getiriniz"), 14, 5,
                                  5, 100, Qt::black, Qt::AlignLeft},
                                 p);
    }
    // -1 means no dark pixel was found. Without the check that enSag reached 0, a blank image
    // would pass the width test.
    int enSag = -1;
    int enAlt = -1;
    for (int y = 0; y < hedef.height(); ++y)
        for (int x = 0; x < hedef.width(); ++x)
            if (qGray(hedef.pixel(x, y)) < 128) {
                enSag = std::max(enSag, x);
                enAlt = std::max(enAlt, y);
            }
    ASSERT_GE(enSag, 0) << "the text was drawn";
    EXPECT_LT(enSag, 5 + 100);
    // The text starts at y = 5 with size 14, so dark pixels below 5 + 28 = 33 show that it went
    // past a single line.
    EXPECT_GT(enAlt, 5 + 14 * 2) << "wrapped onto further lines";
}

TEST(ImageOlusturucuDialog, BilesenleriYakalar)
{
    QWidget ust;
    ust.show();
    ImageOlusturucuDialog bos({});
    auto g = bos.resimAl(&ust);
    EXPECT_TRUE(QCoro::waitFor(g).empty());

    auto* etiket = new QLabel(QStringLiteral("Grafik"));
    etiket->setFixedSize(50, 20);
    ImageOlusturucuDialog d({etiket});
    auto g2 = d.resimAl(&ust);
    const auto resimler = QCoro::waitFor(g2);
    ASSERT_EQ(resimler.size(), 1u);
    QImage r;
    ASSERT_TRUE(r.loadFromData(resimler[0], "PNG"));
    // The fixed label size makes this exact: 50 x 1.6 = 80 and 20 x 1.6 = 32.
    EXPECT_EQ(r.size(), QSize(80, 32)) << "captured at a pixel ratio of 1.6";
}
