/*
 * Runs document jobs on worker threads and checks the bytes that come back, from the bare Isolate
 * queue up to the PDF, Excel and image workers built for one format each. A request returns a
 * coroutine task holding optional bytes; bekle or QCoro::waitFor blocks the test until it is
 * answered, and an empty optional stands for failure or a stopped worker. Several tests send a
 * good request after a bad one, since a failed job must not take the worker down. The last test
 * sends the same tables through PDF, Excel, CSV and plain text and compares column order.
 */
#include "arayuz/core/isolate.h"
#include "arayuz/io/dokuman/excel/excel_okuyucu.h"
#include "arayuz/io/dokuman/isolate/isolate_excel.h"
#include "arayuz/io/dokuman/isolate/isolate_pdf.h"
#include "arayuz/io/dokuman/isolate/isolate_resim_pdf.h"
#include "arayuz/io/dokuman/pdf/pdf_genel_olusturucu.h"
#include "arayuz/io/dokuman/text/text_olusturucu.h"
#include "arayuz/core/zaman_helper.h"
#include "morvena/core/tema_sabitleri.h"

#include "dokuman_test_arac.h"

#include <QBuffer>
#include <QImage>
#include <QSemaphore>
#include <QThread>
#include <QTimeZone>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <atomic>

namespace isolate_test {

namespace {
// The size in pixels is what the page-direction test depends on; the content is one plain colour.
QByteArray png(int w, int h)
{
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(Qt::blue);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, "PNG");
    return b;
}

// waitFor runs an event loop until the task is done, so an answer coming from the worker can be
// delivered while the test waits.
std::optional<QByteArray> bekle(QCoro::Task<std::optional<QByteArray>> t)
{
    return QCoro::waitFor(t);
}

TabloData tablo(QString baslik, QList<QStringList> satirlar, QList<HizalamaType> hiza)
{
    TabloData t;
    t.basliklar = {{"ders", baslik}};
    t.satirlar = std::move(satirlar);
    t.hizalamalar = std::move(hiza);
    return t;
}
}

TEST(Isolate, IslerKendiThreadindeGelisSirasiyla)
{
    Isolate isci("deneme");
    const QThread* ana = QThread::currentThread();
    auto sira = std::make_shared<QList<int>>();
    auto is = [&](int n) {
        // The job runs later on another thread, so it captures by value: a reference to n would
        // dangle once this lambda returns. sira is appended to without a lock because the jobs run
        // one after another on a single thread.
        return isci.calistir([sira, n, ana]() -> std::optional<QByteArray> {
            // A job run on the calling thread would answer with nothing, and the comparisons below
            // would fail.
            if (QThread::currentThread() == ana)
                return std::nullopt;
            // The first job is the slow one: the order holds however long it takes.
            QThread::msleep(n == 0 ? 30 : 0);
            sira->append(n);
            return QByteArray::number(n);
        });
    };
    auto a = is(0);
    auto b = is(1);
    auto c = is(2);
    // The last job is awaited first. The tasks of the earlier ones must keep their results until
    // they are asked for.
    EXPECT_EQ(QCoro::waitFor(c), QByteArray("2"));
    EXPECT_EQ(QCoro::waitFor(a), QByteArray("0"));
    EXPECT_EQ(QCoro::waitFor(b), QByteArray("1"));
    EXPECT_EQ(*sira, QList<int>({0, 1, 2}));
    EXPECT_TRUE(isci.baslatildi());
}

TEST(Isolate, HataVerenIsBosSonrakiCalisir)
{
    Isolate isci("deneme");
    // The exception stays inside the worker and turns into an empty answer instead of reaching the
    // waiting caller.
    EXPECT_FALSE(bekle(isci.calistir([]() -> std::optional<QByteArray> { throw std::runtime_error("bozuk"); })));
    EXPECT_EQ(bekle(isci.calistir([] { return std::optional<QByteArray>("tamam"); })), QByteArray("tamam"));
}

TEST(Isolate, DurdurmaBekleyenleriBosYanitlar)
{
    Isolate isci("deneme");
    // The gate keeps the first job from finishing before the stop. It is shared because the
    // blocked job may still hold it after the test has moved on.
    auto kapi = std::make_shared<QSemaphore>();
    auto bir = isci.calistir([kapi] { kapi->acquire(); return std::optional<QByteArray>("bir"); });
    auto iki = isci.calistir([] { return std::optional<QByteArray>("iki"); });
    // The gate is still closed here, so kill has to return without waiting for the first job;
    // otherwise the test would hang. Both the held job and the queued one are then answered empty.
    isci.kill();
    EXPECT_FALSE(isci.baslatildi());
    EXPECT_FALSE(isci.calisiyor());
    EXPECT_FALSE(QCoro::waitFor(bir));
    EXPECT_FALSE(QCoro::waitFor(iki));
    // Opened only after both answers have arrived, so the blocked job can end.
    kapi->release();
    // Stopping a stopped worker does nothing.
    isci.kill();
}

TEST(Isolate, BaslayamayanIsciHemenBosYanitlar)
{
    // The block is a static switch that affects other workers too, so it is lifted right after the
    // request, before any check.
    Isolate::setBaslatmaEngeli(true);
    IsolatePdf pdf;
    const auto sonuc = bekle(pdf.getFile(PdfDokuman{}));
    Isolate::setBaslatmaEngeli(false);
    EXPECT_FALSE(sonuc);
    // Started but not running is the state after a failed start; after kill both are false.
    EXPECT_TRUE(pdf.baslatildi());
    EXPECT_FALSE(pdf.calisiyor());
}

TEST(IsolatePdf, IkiIstekTekBaslangic)
{
    IsolatePdf isci;
    // Creating the worker starts nothing; the first request does.
    EXPECT_FALSE(isci.baslatildi());
    const DokumanData d("Sayfa", 0, 0, std::nullopt, false, 1, TemaSabitleri::koyuTema(),
                        {.tablolar = QList<TabloData>{tablo("A", {{"x"}, {"1"}}, {HizalamaType::orta})},
                         .headerSol = std::nullopt,
                         .headerSag = std::nullopt});
    const auto bir = bekle(isci.getFileFromDokumanData(d));
    ASSERT_TRUE(bir);
    EXPECT_TRUE(bir->startsWith("%PDF"));
    EXPECT_TRUE(isci.calisiyor());
    EXPECT_TRUE(bekle(isci.getFileFromDokumanData(d)));
    // A document whose layout failed yields none; the worker still serves the next one.
    PdfDokuman bozuk;
    bozuk.hata = "layout";
    EXPECT_FALSE(bekle(isci.getFile(bozuk)));
    EXPECT_TRUE(bekle(isci.getFileFromDokumanData(d)));
    isci.kill();
    EXPECT_FALSE(isci.baslatildi());
    EXPECT_FALSE(isci.calisiyor());
}

namespace {
// Returns whatever blocks the test has put in the public list, so one builder can be rendered
// again with different content.
class AkisOlusturucu : public PdfOlusturucuBase {
public:
    using PdfOlusturucuBase::PdfOlusturucuBase;
    QList<PdfBlok> bloklar;
    QList<PdfBlok> icerik() override { return bloklar; }
};
}

// A builder handed to the worker is rendered while it is laid out: the same file as its laid-out
// document, with or without a footer counting the pages; a layout failing after its first pages
// yields none, and the worker serves the next one.
TEST(IsolatePdf, OlusturucuSayfalariAkarakIsler)
{
    QList<PdfBlok> bloklar;
    for (int i = 0; i < 6; ++i) {
        bloklar << PdfBlok::metin(QStringLiteral("Kart %1").arg(i)) << PdfBlok::bosluk(20);
        QList<QStringList> satirlar{{"Ad", "Net"}};
        // With the header each table has 41 rows, more than one page holds. Six cards therefore
        // give more than six pages, which the assertion below confirms before the comparison
        // starts.
        for (int r = 0; r < 40; ++r)
            satirlar << QStringList{QStringLiteral("o%1-%2").arg(i).arg(r), QString::number(r)};
        PdfBlok::Tablo t;
        t.satirlar = satirlar;
        bloklar << PdfBlok::tablo(t) << PdfBlok::sayfaSonu();
    }
    IsolatePdf isci;
    for (bool footer : {false, true}) {
        SCOPED_TRACE(footer);
        AkisOlusturucu o(0, 0, std::nullopt, footer, 1, TemaSabitleri::koyuTema(),
                         {QString("Sol"), QString("Sag"), false, QString("Sayfa")});
        // A fixed date keeps the footer text the same in both renderings.
        o.footerTarih = QString("1.2.2025");
        o.bloklar = bloklar;
        const PdfDokuman d = o.getDokuman();
        ASSERT_GT(d.sayfalar.size(), 6);
        // The expected file comes from the finished layout on this thread, the other from the
        // builder given to the worker. They are compared by page count, text and page size, not
        // byte by byte.
        const auto beklenen = d.kaydet();
        const auto akan = bekle(isci.getFile(o));
        ASSERT_TRUE(beklenen && akan);
        EXPECT_EQ(pdfSayfaAdet(*akan), d.sayfalar.size());
        EXPECT_EQ(pdfMetin(*akan), pdfMetin(*beklenen));
        EXPECT_EQ(pdfSayfaBoyut(*akan), pdfSayfaBoyut(*beklenen));
        if (footer) {
            // The first page already shows the total, although the later pages are laid out after
            // it.
            EXPECT_TRUE(pdfMetin(*akan, 1).contains(QStringLiteral("Sayfa 1 / %1").arg(d.sayfalar.size())));
        }

        // The bytes are no image, and the block comes last, so the layout fails when good pages
        // already exist. The answer must be empty, not a shorter file.
        o.bloklar << PdfBlok::resim(QByteArray("resim degil"), QSizeF(100, 100));
        EXPECT_FALSE(bekle(isci.getFile(o)));
        o.bloklar = bloklar;
        EXPECT_TRUE(bekle(isci.getFile(o)));
    }
    isci.kill();
}

TEST(IsolatePdf, ArapcadaAltBilgiTarihiGunAyYil)
{
    // The clock is replaced so that the expected date is fixed: 5 March 2025 gives 5.3.2025,
    // without leading zeros.
    ZamanHelper::setSaat([] { return QDateTime(QDate(2025, 3, 5), QTime(12, 0), QTimeZone::utc()); });
    EXPECT_EQ(IsolatePdf::footerTarihi(Locale("ar", {}, "EG")), QString("5.3.2025"));
    EXPECT_FALSE(IsolatePdf::footerTarihi(Locale("tr")));
    EXPECT_FALSE(IsolatePdf::footerTarihi(std::nullopt));
    // An empty function removes the fixed clock, which would otherwise stay in place for later
    // tests.
    ZamanHelper::setSaat({});
}

TEST(IsolateExcel, YazamayanKitapBosYanitlar)
{
    IsolateExcel isci;
    const DokumanData d("Sayfa", 0, 0, std::nullopt, false, 1, TemaSabitleri::koyuTema(),
                        {.tablolar = QList<TabloData>{tablo("A", {{"x"}, {"1"}}, {HizalamaType::orta})},
                         .headerSol = std::nullopt,
                         .headerSag = std::nullopt});
    // Wider than a sheet.
    DokumanData genis = d;
    // A sheet holds at most 16384 columns, and this row has one more.
    genis.tablolar = QList<TabloData>{tablo("B", {QStringList(16385, "x")}, {HizalamaType::orta})};
    EXPECT_FALSE(bekle(isci.getFile(genis)));
    EXPECT_TRUE(bekle(isci.getFile(d)));
}

TEST(IsolateResimPdf, SayfaYonuIlkResimden)
{
    IsolateResimPdf isci;
    EXPECT_FALSE(bekle(isci.getFile({})));
    // The wide first image turns the document to landscape; the tall second one gets its own page
    // but does not change the direction.
    const auto genis = bekle(isci.getFile({png(400, 200), png(100, 300)}));
    ASSERT_TRUE(genis);
    EXPECT_EQ(pdfSayfaAdet(*genis), 2);
    EXPECT_EQ(pdfSayfaBoyut(*genis), "842 x 595");
    const auto uzun = bekle(isci.getFile({png(100, 300)}));
    ASSERT_TRUE(uzun);
    EXPECT_EQ(pdfSayfaAdet(*uzun), 1);
    EXPECT_EQ(pdfSayfaBoyut(*uzun), "595 x 842");
    EXPECT_FALSE(bekle(isci.getFile({QByteArray("resim degil")})));
    const auto d = IsolateResimPdf::dokuman({png(100, 300)});
    // The layout is checked without a worker. The 100 by 300 image is limited by height: it grows
    // to about 839.9 points, two less than the page, which makes it about 280 wide, well within
    // 595, and it is centred across the page.
    const QRectF kutu = d.sayfalar[0].komutlar[0].kutu;
    EXPECT_NEAR(kutu.height(), 841.8897637795275 - 2, 0.01);
    EXPECT_NEAR(kutu.center().x(), 595.275590551181 / 2, 0.01);
}

// One set of right-to-left and left-to-right report tables through all four outputs.
TEST(DokumanCiktilari, DortBicim)
{
    TabloData sol = tablo("Matematik", {{"Ad", "Net", "No"}, {"Şükrü", "12.5", "0042"}}, {HizalamaType::sol, HizalamaType::orta, HizalamaType::sag});
    TabloData sabit = tablo("Liste", {{"A", "B"}, {"1", "x;y"}}, {HizalamaType::sol, HizalamaType::sol});
    // Takes this table out of the mirroring, so it can be compared with the first one in the same
    // document.
    sabit.isDileGoreDuzenle = false;
    for (bool rtl : {false, true}) {
        const DokumanData d(rtl ? QString::fromUtf8("صفحة") : QString("Sayfa"), 0, 0, std::nullopt, rtl, 1, TemaSabitleri::koyuTema(),
                            {QList<TabloData>{sol, sabit}, QString("Sol"), QString("Sag")});
        IsolatePdf pdf;
        IsolateExcel excel;
        const auto p = bekle(pdf.getFileFromDokumanData(d));
        ASSERT_TRUE(p);
        EXPECT_EQ(pdfSayfaAdet(*p), 2);
        EXPECT_TRUE(pdfMetin(*p, 1).contains(QString::fromUtf8("Şükrü")));
        EXPECT_TRUE(pdfMetin(*p, 2).contains("x;y"));

        const auto x = bekle(excel.getFile(d));
        ASSERT_TRUE(x);
        // Leaving out one row drops the page-header texts, so the rows start at the table header.
        const auto sayfalar = ExcelOkuyucu::oku(*x, 1).sayfalar.value();
        ASSERT_EQ(sayfalar.size(), 2);
        const QStringList basliklar = rtl ? QStringList({"No", "Net", "Ad"}) : QStringList({"Ad", "Net", "No"});
        const QStringList govde = rtl ? QStringList({"0042", "12.5", "Şükrü"}) : QStringList({"Şükrü", "12.5", "0042"});
        EXPECT_EQ(sayfalar[0].satirlar, QList<QStringList>({basliklar, govde}));
        // The fixed-order table keeps its columns in both directions.
        EXPECT_EQ(sayfalar[1].satirlar, QList<QStringList>({{"A", "B"}, {"1", "x;y"}}));

        // Text and CSV keep the stored column order in every direction.
        EXPECT_EQ(TextOlusturucu(*d.tablolar).kaydet(true), QString("Matematik \nAd;Net;No\nŞükrü;12.5;0042\n\n\n\n"
                                                                    "Liste \nA;B\n1;\"x;y\"\n\n\n\n").toUtf8());
        // Columns are padded to the longest text plus one space, measured over both tables: Şükrü
        // makes the first column 6 wide even in Liste, where the texts have one letter. Letters
        // are counted, not UTF-8 bytes. Only the CSV above quotes x;y, since there the semicolon
        // separates fields.
        EXPECT_EQ(TextOlusturucu(*d.tablolar).kaydet(false), QString("Matematik \nAd    Net  No   \nŞükrü 12.5 0042 \n\n\n\n"
                                                                     "Liste \nA     B    \n1     x;y  \n\n\n\n").toUtf8());
    }
}

}  // namespace isolate_test
