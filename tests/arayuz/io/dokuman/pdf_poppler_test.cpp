#include "arayuz/io/dokuman/pdf/pdf_genel_olusturucu.h"
#include "morvena/core/tema_sabitleri.h"

#include "dokuman_test_arac.h"

#include <QBuffer>
#include <QFile>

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
