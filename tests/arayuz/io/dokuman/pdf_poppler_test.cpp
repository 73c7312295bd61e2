#include "arayuz/io/dokuman/pdf/pdf_genel_olusturucu.h"
#include "morvena/core/tema_sabitleri.h"

#include "dokuman_test_arac.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHashFunctions>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
TabloData popplerTablo(QString baslik, QList<QStringList> satirlar)
{
    TabloData t;
    t.basliklar = {{"ders", baslik}};
    t.satirlar = std::move(satirlar);
    t.hizalamalar = QList<HizalamaType>(t.satirlar[0].size(), HizalamaType::sol);
    return t;
}

QByteArray pdf(DokumanData d)
{
    PdfGenelOlusturucu o(std::move(d));
    o.footerTarih = "5.3.2025";
    const auto b = o.getDokuman().kaydet();
    EXPECT_TRUE(b.has_value());
    return b.value_or(QByteArray());
}

// A report of names in Hebrew, Arabic, Greek and Cyrillic beside Turkish ones, and a bold header row
// in the same scripts (the program ships no bold Hebrew or Arabic; the machine may).
DokumanData karisikKayit()
{
    const QList<QStringList> satirlar{{"No", QString::fromUtf8("Ad Soyad / שם / الاسم / Όνομα / Имя")},
                                      {"1", QString::fromUtf8("שרה כהן-לוי")},
                                      {"2", QString::fromUtf8("سارة خالد الهاشمي")},
                                      {"3", QString::fromUtf8("Αικατερίνη Παπαδοπούλου")},
                                      {"4", QString::fromUtf8("Екатерина Преображенская")},
                                      {"5", QString::fromUtf8("Şükrü Çağlar")}};
    TabloData t;
    t.basliklar = {{"ders", QString::fromUtf8("Öğrenciler")}};
    t.satirlar = satirlar;
    t.hizalamalar = {HizalamaType::orta, HizalamaType::sol};
    return DokumanData(QString("Sayfa"), 0, 0, std::nullopt, false, 1, TemaSabitleri::acikTema(),
                       {QList<TabloData>{t}, QString::fromUtf8("Deneme Sınavı"), QString("Rapor")});
}

// The file but for its creation time, which is the one field allowed to differ.
QByteArray zamansiz(QByteArray pdf)
{
    static const QRegularExpression zaman(QStringLiteral("/CreationDate \\(D:[0-9Z+'-]*\\)"));
    return QString::fromLatin1(pdf).replace(zaman, QStringLiteral("/CreationDate ()")).toLatin1();
}

DokumanData popplerKayit(QList<TabloData> tablolar, bool rtl, int yon = 0, std::optional<QByteArray> font = std::nullopt)
{
    return DokumanData(rtl ? QString::fromUtf8("صفحة") : QString("Sayfa"), 0, yon, font, rtl, 1, TemaSabitleri::acikTema(),
                       {tablolar, QString::fromUtf8("Deneme Sınavı"), QString("Rapor")});
}
}

TEST(PdfPoppler, TurkceMetinVeGomuluFont)
{
    const QByteArray b = pdf(popplerKayit({popplerTablo("Öğrenci Listesi", {{"Ad Soyad", "Şube"}, {"Şükrü Çağlar", "9/A"}, {"İpek Öztürk", "10/B"}})}, false));
    EXPECT_EQ(pdfSayfaAdet(b), 1);
    EXPECT_EQ(pdfSayfaBoyut(b), "595 x 842");
    const QString metin = pdfMetin(b);
    for (const char* parca : {"Öğrenci Listesi", "Şükrü Çağlar", "İpek Öztürk", "Deneme Sınavı", "Sayfa 1 / 1", "5.3.2025"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(parca))) << parca << "\n" << metin.toStdString();
    const QStringList fontlar = pdfFontlar(b);
    ASSERT_FALSE(fontlar.isEmpty());
    for (const auto& f : fontlar) {
        EXPECT_TRUE(f.contains("Roboto")) << f.toStdString();
        EXPECT_TRUE(f.contains(" yes ")) << f.toStdString();
    }
}

TEST(PdfPoppler, ArapcaMetinSagdanSola)
{
    const QString ad = QString::fromUtf8("الطالب");
    const QByteArray b = pdf(popplerKayit({popplerTablo(QString::fromUtf8("قائمة"), {{ad, "Net"}, {QString::fromUtf8("أحمد"), "12"}})}, true));
    EXPECT_EQ(pdfSayfaAdet(b), 1);
    // Extracted Arabic comes as shaped presentation forms inside embedding marks.
    const QString metin = pdfMetin(b).normalized(QString::NormalizationForm_KC).remove(QChar(0x202B)).remove(QChar(0x202C));
    EXPECT_TRUE(metin.contains(ad)) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QString::fromUtf8("أحمد"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QString::fromUtf8("قائمة")));
}

// Cells of numbers drawn in a right-to-left document read in their logical order: each cell's
// characters come left to right on the page as they stand in the text.
TEST(PdfPoppler, SayilarSagdanSolaBelgedeKendiSirasinda)
{
    struct {
        const char* ad;
        QStringList degerler;
    } const rakamlar[] = {
        // The Arabic digit table mixes the Arabic-Indic 4 to 6 with the extended forms of the others.
        {"ar", {QString::fromUtf8("٤.۸"), QString::fromUtf8("۱۱.٤"), QString::fromUtf8("٥.۳"), QString::fromUtf8("۲٤.۰")}},
        {"fa", {QString::fromUtf8("۴.۸"), QString::fromUtf8("۱۱.۴"), QString::fromUtf8("۵.۳"), QString::fromUtf8("۲۴.۰")}},
    };
    for (const auto& r : rakamlar) {
        QList<QStringList> satirlar{{QString::fromUtf8("الطالب"), "Net"}};
        for (const QString& d : r.degerler)
            satirlar.append({d, "9-A"});
        satirlar.append({QString::fromUtf8("المجموع ") + r.degerler[0], "No."});
        const QByteArray b = pdf(popplerKayit({popplerTablo(QString::fromUtf8("قائمة"), satirlar)}, true));
        const QString metin = pdfCizimSirasi(b);
        for (const QString& d : r.degerler)
            EXPECT_TRUE(metin.contains(d)) << r.ad << " " << d.toStdString() << "\n" << metin.toStdString();
        EXPECT_TRUE(metin.contains("9-A")) << r.ad << "\n" << metin.toStdString();
        EXPECT_FALSE(metin.contains("A-9")) << r.ad;
        EXPECT_TRUE(metin.contains("No.")) << r.ad;
        EXPECT_FALSE(metin.contains(".No")) << r.ad;
    }
}

TEST(PdfPoppler, RaporFontuGomulur)
{
    QFile f("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = pdf(popplerKayit({popplerTablo("Tablo", {{"A", "B"}, {"1", "2"}})}, false, 1, f.readAll()));
    EXPECT_EQ(pdfSayfaBoyut(b), "842 x 595");
    const QStringList fontlar = pdfFontlar(b);
    ASSERT_FALSE(fontlar.isEmpty());
    EXPECT_TRUE(fontlar.join("\n").contains("DejaVuSans")) << fontlar.join("\n").toStdString();
}

// No page limit: a table of many hundred rows becomes as many pages as it needs.
TEST(PdfPoppler, UzunTabloTumSayfalarda)
{
    QList<QStringList> satirlar{{"No", "Ad"}};
    for (int i = 1; i <= 1500; ++i)
        satirlar.append({QString::number(i), QStringLiteral("Öğrenci %1").arg(i)});
    const QByteArray b = pdf(popplerKayit({popplerTablo("Liste", satirlar)}, false));
    const int adet = pdfSayfaAdet(b);
    EXPECT_GT(adet, 20);
    const QString son = pdfMetin(b, adet);
    EXPECT_TRUE(son.contains(QString::fromUtf8("Öğrenci 1500")));
    EXPECT_TRUE(son.contains("No"));
    EXPECT_TRUE(son.contains(QStringLiteral("Sayfa %1 / %1").arg(adet)));
}

// Pictures of one size and format share the renderer's decode buffer: every page still shows its own.
TEST(PdfPoppler, AyniBoyuttakiResimlerKendiSayfalarinda)
{
    const QList<QColor> renkler{Qt::red, QColor(0, 160, 0), Qt::blue, Qt::red};
    PdfDokuman d;
    d.sayfaBoyut = QSizeF(200, 200);
    for (const QColor& renk : renkler) {
        QImage r(120, 90, QImage::Format_RGB32);
        r.fill(renk);
        QByteArray jpeg;
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        r.save(&b, "JPEG", 90);
        PdfKomut k;
        k.tur = PdfKomut::Tur::resim;
        k.kutu = QRectF(20, 20, 160, 120);
        k.resim = jpeg;
        d.sayfalar.append(PdfSayfa{{k}});
    }
    const std::optional<QByteArray> pdf = d.kaydet();
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdfSayfaAdet(*pdf), renkler.size());
    for (int i = 0; i < renkler.size(); ++i) {
        const QImage sayfa = pdfSayfaResmi(*pdf, i + 1, 36);
        ASSERT_FALSE(sayfa.isNull()) << i + 1;
        const QColor orta = sayfa.pixelColor(sayfa.width() / 2, sayfa.height() * 40 / 100);
        const QColor beklenen = renkler[i];
        EXPECT_LT(std::abs(orta.red() - beklenen.red()) + std::abs(orta.green() - beklenen.green())
                      + std::abs(orta.blue() - beklenen.blue()),
                  60)
            << "page " << i + 1 << ": " << orta.name().toStdString();
    }
}

// Run by the test below in a process that sees none of the machine's fonts: writes the mixed-script
// report where it is told to.
TEST(PdfPoppler, KarisikYaziliRaporDosyayaYazilir)
{
    const QByteArray hedef = qgetenv("MORVENA_KARISIK_PDF");
    if (hedef.isEmpty())
        GTEST_SKIP() << "run by PdfPoppler.HerYaziSevkEdilenYuzleCizilir";
    QFile f(QString::fromLocal8Bit(hedef));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf(karisikKayit()));
}

// Every script of a report is drawn with a face the program ships: the report written here, where
// the machine's fonts are seen, and in a process that sees none of them is the same picture.
TEST(PdfPoppler, HerYaziSevkEdilenYuzleCizilir)
{
    const QByteArray burada = pdf(karisikKayit());
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    const QString ayar = klasor.filePath("bos.conf");
    {
        QFile f(ayar);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig></fontconfig>\n");
    }
    const QString cikti = klasor.filePath("fontsuz.pdf");
    QProcess p;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert("FONTCONFIG_FILE", ayar);
    ortam.insert("MORVENA_KARISIK_PDF", cikti);
    p.setProcessEnvironment(ortam);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PdfPoppler.KarisikYaziliRaporDosyayaYazilir"});
    ASSERT_TRUE(p.waitForFinished(240000)) << "the process without fonts did not end";
    ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    QFile f(cikti);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.readAll().toStdString();
    const QByteArray fontsuz = f.readAll();

    // Only the shipped faces are embedded, under the names documents register them with: Hebrew
    // and Arabic in their Noto faces, Greek and Cyrillic in the document font; none of the
    // machine's faces, which keep their own names.
    const QString yuzler = QLatin1Char('\n') + pdfFontlar(burada).join('\n');
    EXPECT_TRUE(yuzler.contains("\nMorvenaNotoSansHebrew-")) << yuzler.toStdString();
    EXPECT_TRUE(yuzler.contains("\nMorvenaNotoSansArabic-")) << yuzler.toStdString();
    for (const QString& satir : pdfFontlar(burada))
        EXPECT_TRUE(satir.startsWith("MorvenaRoboto-") || satir.startsWith("MorvenaNotoSans")) << satir.toStdString();
    EXPECT_EQ(pdfFontlar(fontsuz), pdfFontlar(burada));
    const QImage a = pdfSayfaResmi(burada, 1, 100), b = pdfSayfaResmi(fontsuz, 1, 100);
    ASSERT_FALSE(a.isNull());
    EXPECT_TRUE(a == b) << "the two pictures differ";
    // And the same file, but for its creation time.
    EXPECT_TRUE(zamansiz(fontsuz) == zamansiz(burada)) << "the two files differ";
}

// A report written twice is the same file but for its creation time, whatever the hash order of
// the process (each write here under another random seed, as in two processes).
TEST(PdfPoppler, IkiKezYazilanRaporAyniDosya)
{
    const QByteArray ilk = zamansiz(pdf(karisikKayit()));
    for (int i = 0; i < 3; ++i) {
        QHashSeed::resetRandomGlobalSeed();
        EXPECT_EQ(zamansiz(pdf(karisikKayit())), ilk) << i;
    }
}
