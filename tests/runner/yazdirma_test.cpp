// The print plugin's road: the PDF the program wrote reaches the printing system, or the file the
// dialog named, as it is; page ranges are cut without drawing; every failure is answered as what it is.
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/platform_kanal.h"
#include "runner/eklenti/eklentiler.h"
#include "runner/eklenti/yazdirma/dosya_yazdirma_gondericisi.h"
#include "runner/eklenti/yazdirma/linux/cups_yazdirma_gondericisi.h"
#include "runner/eklenti/yazdirma/pdf_sayfa_helper.h"
#include "runner/eklenti/yazdirma/pdf_yazdirma_servis.h"

#include "destek/qt_yazdir.h"
#include "destek/yerel_cups.h"
#include "betik_yazdirma_dialogu.h"
#include "eklenti_kanali.h"
#include "kayitci_cift.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#ifndef POINTERHOLDER_TRANSITION
// Has to stand before the qpdf headers, which read it; with 4 they use std::shared_ptr and leave
// out their older PointerHolder class.
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

using nlohmann::ordered_json;

namespace {

// Five pages as the program writes them: each its own text and drawing; the fourth is A5.
QByteArray ornekPdf()
{
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter w(&tampon);
    // At 72 dots per inch one unit of the painter is one point, so the coordinates below are
    // points on the page.
    w.setResolution(72);
    w.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&w);
    for (int i = 1; i <= 5; ++i) {
        if (i > 1) {
            // The size counts for the page that newPage starts, so it is set first; page 5 has to
            // be set back to A4 after the A5 page.
            w.setPageSize(QPageSize(i == 4 ? QPageSize::A5 : QPageSize::A4));
            w.newPage();
        }
        p.setPen(QPen(Qt::black, 2));
        // Position and width depend on i, so no two pages have the same drawing: page 2 has its
        // box at 40, 60 with a width of 120, page 3 at 60, 90 with 130. A page cut out in the
        // wrong place therefore shows.
        p.drawRect(20 * i, 30 * i, 100 + 10 * i, 60);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 18));
        p.drawText(40, 300, QStringLiteral("Sayfa %1 — Öğrenci Ağaoğlu").arg(i));
        p.fillRect(200, 400 + 10 * i, 40, 40, QColor(30 * i, 0, 120));
    }
    // Ending the painter makes the writer finish the PDF; before that bayt lacks the closing part
    // of the document.
    p.end();
    return bayt;
}

// A page as the PDF holds it: its box and its decoded drawing.
struct Sayfa {
    std::string kutu;
    std::string cizim;
    bool operator==(const Sayfa&) const = default;
};

std::vector<Sayfa> sayfalar(const QByteArray& pdf)
{
    std::vector<Sayfa> l;
    QPDF belge;
    belge.setSuppressWarnings(true);
    belge.processMemoryFile("t.pdf", pdf.constData(), size_t(pdf.size()));
    for (auto& s : QPDFPageDocumentHelper(belge).getAllPages()) {
        // pipeContents joins the page's content streams and decodes them, so two pages compare
        // equal even when their streams were compressed or split differently.
        Pl_Buffer b("icerik");
        s.pipeContents(&b);
        // Pl_Buffer hands out its bytes only once it has been finished.
        b.finish();
        auto tampon = b.getBufferSharedPointer();
        // The length is given explicitly because the decoded content may hold zero bytes.
        l.push_back({s.getMediaBox().unparse(),
                     std::string(reinterpret_cast<const char*>(tampon->getBuffer()), tampon->getSize())});
    }
    return l;
}

// How a page looks, at a small size.
QImage resim(const QByteArray& pdf, int sayfa)
{
    QBuffer tampon;
    tampon.setData(pdf);
    tampon.open(QIODevice::ReadOnly);
    QPdfDocument belge;
    belge.load(&tampon);
    const QSizeF nokta = belge.pagePointSize(sayfa);
    // A third of the size in points: an A4 page of about 595 x 842 becomes an image of 198 x 281
    // pixels.
    return belge.render(sayfa, (nokta / 3).toSize());
}

// The pages `numaralar` (1-based) of the original, exactly as the cut document holds them.
void sayfalarAyni(const QByteArray& kesilen, const QByteArray& asil, const std::vector<int>& numaralar)
{
    const auto k = sayfalar(kesilen), a = sayfalar(asil);
    // The loop below indexes k by the same positions, so the sizes must agree first. The assertion
    // leaves this helper only; the calling test goes on, marked as failed.
    ASSERT_EQ(k.size(), numaralar.size());
    for (size_t i = 0; i < numaralar.size(); ++i) {
        // With the numbers 2, 3 and 5, the third page of the cut document is compared with a[4],
        // the fifth of the original.
        EXPECT_TRUE(k[i] == a[size_t(numaralar[i] - 1)]) << "page " << numaralar[i];
        // The drawing names its fonts without holding them, so a page that lost its resources
        // could still pass the comparison above; rendering both shows the difference.
        EXPECT_EQ(resim(kesilen, int(i)), resim(asil, numaralar[i] - 1)) << "page " << numaralar[i];
    }
}

QByteArray oku(const QString& yol)
{
    QFile f(yol);
    // A file that can't be opened reads the same as an empty one, so a comparison with a real
    // document fails in both cases.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A submitter that keeps what it was given and answers as told.
class KayitGonderici : public YazdirmaGondericisi {
public:
    // Success unless a test sets something else before printing.
    YazdirmaSonuc cevap{YazdirmaSonuc::Durum::yazdirildi, {}, 7};
    QByteArray pdf;
    YazdirmaData secim;
    int sayi = 0;
    YazdirmaSonuc gonder(const QByteArray& p, const YazdirmaData& s) override
    {
        pdf = p;
        secim = s;
        // pdf and secim hold the last call only; the count lets a test see that there was just
        // one.
        ++sayi;
        return cevap;
    }
};

YazdirmaData yaziciSecimi(const QString& yazici)
{
    YazdirmaData d;
    d.yazici = yazici;
    return d;
}

YazdirmaData dosyaSecimi(const QString& yol, QList<QPair<int, int>> araliklar = {})
{
    YazdirmaData d;
    d.dosyaYolu = yol;
    d.sayfaAraliklari = std::move(araliklar);
    return d;
}

// The plugin as the engine meets it, with the scripted dialog in place of the system's.
class YazdirmaEklentisi : public ::testing::Test {
protected:
    // Declared per fixture object, so each test starts with a new registry, a dialog without
    // requests and an empty folder.
    KayitciCift kayitci;
    BetikYazdirmaDialogu dialog;
    QTemporaryDir klasor;
    const QByteArray pdf = ornekPdf();

    void SetUp() override
    {
        // Registers the plugins with the test's own registry; the environment set next points at
        // this fixture's dialog and reports a printer status without a cause, so the dialog is
        // reached.
        eklentileriKaydet(kayitci);
        // A printer to choose from: the scripted dialog stands for the system's.
        PdfYazdirmaServis::ortam() = {.dialog = &dialog, .yaziciDurumu = [] { return YaziciDurumu{}; }};
    }
    // The environment is static and outlives the fixture, while the pointers in it do not;
    // clearing it keeps the next test from reaching a dialog that is gone.
    void TearDown() override { PdfYazdirmaServis::ortam() = {}; }

    KayitciCift::Cevap yazdir(const QByteArray& belge)
    {
        // The call goes through the channel as the engine's would: the PDF travels as Base64 text
        // inside JSON, next to the document's name and the label for the fit choice.
        return kayitci.bekle(KanalAdlari::yazdirma, "yazdir",
                             {{"pdf", belge.toBase64().toStdString()}, {"ad", "9-A Optik Form.pdf"}, {"sigdir", "Sayfaya sığdır"}});
    }
    KayitciCift::Cevap yazdir() { return yazdir(pdf); }
};

}

TEST(PdfSayfaHelper, AralikSayfalariOlduguGibiTasir)
{
    const QByteArray pdf = ornekPdf();
    ASSERT_EQ(PdfSayfaHelper::sayfaSayisi(pdf), 5);
    struct Durum {
        QList<QPair<int, int>> araliklar;
        std::vector<int> sayfalar;
    };
    // Both ends of a range belong to it, so {2, 4} is three pages. Three of the cases hold page 4,
    // the A5 one, together with A4 pages, which shows that each page keeps its own box.
    const Durum durumlar[] = {
        {{{1, 1}}, {1}},
        {{{2, 4}}, {2, 3, 4}},
        {{{1, 2}, {4, 5}}, {1, 2, 4, 5}},
        {{{5, 5}}, {5}},
        {{{1, 5}}, {1, 2, 3, 4, 5}},
    };
    for (const Durum& d : durumlar) {
        const auto kesilen = PdfSayfaHelper::sayfalariAl(pdf, d.araliklar);
        // The result is optional and is dereferenced below, so the test has to stop here when
        // there is none.
        ASSERT_TRUE(kesilen) << d.sayfalar.size();
        EXPECT_EQ(PdfSayfaHelper::sayfaSayisi(*kesilen), int(d.sayfalar.size()));
        sayfalarAyni(*kesilen, pdf, d.sayfalar);
    }
}

TEST(PdfSayfaHelper, OzetSayfaSayisiniVeUcSayfalarinBoyutunuVerir)
{
    const auto o = PdfSayfaHelper::ozet(ornekPdf());
    ASSERT_TRUE(o);
    EXPECT_EQ(o->sayfaSayisi, 5);
    // A4 in points, 210 mm / 25.4 * 72 = 595.3 and 297 mm / 25.4 * 72 = 841.9. The tolerance of 1
    // lets a writer round to whole points.
    EXPECT_NEAR(o->ilkSayfa.width(), 595.3, 1);
    EXPECT_NEAR(o->ilkSayfa.height(), 841.9, 1);
    // The last page is A4 again; had the summary taken the fourth page, the height would be about
    // 595.
    EXPECT_NEAR(o->sonSayfa.height(), 841.9, 1);
    EXPECT_FALSE(PdfSayfaHelper::ozet("Hello"));
    EXPECT_FALSE(PdfSayfaHelper::ozet(QByteArray()));
}

TEST(PdfSayfaHelper, OkunamayanBelgeVeBelgeDisiAralikReddedilir)
{
    const QByteArray pdf = ornekPdf();
    EXPECT_FALSE(PdfSayfaHelper::sayfaSayisi(QByteArray()));
    EXPECT_FALSE(PdfSayfaHelper::sayfaSayisi("Hello"));
    EXPECT_FALSE(PdfSayfaHelper::sayfalariAl("Hello", {{1, 1}}));
    // In turn: a page before the first, a range that runs backwards, one that starts inside the
    // five pages and ends past them, a good range followed by a bad one, and no range at all. One
    // bad range refuses the whole request instead of being skipped.
    const QList<QPair<int, int>> disarida[] = {{{0, 1}}, {{3, 2}}, {{5, 6}}, {{1, 2}, {6, 6}}, {}};
    for (const auto& a : disarida)
        EXPECT_FALSE(PdfSayfaHelper::sayfalariAl(pdf, a)) << a.size();
}

TEST(SistemYazdirmaDialogu, YazilanSayfalarOkunur)
{
    using L = QList<QPair<int, int>>;
    // Spaces around numbers and separators are ignored, a single page becomes a range with equal
    // ends, and the order typed is kept: "5,1-2" stays page 5 first.
    const std::pair<const char*, L> okunan[] = {
        {"3", {{3, 3}}},
        {"1,3", {{1, 1}, {3, 3}}},
        {"2-3", {{2, 3}}},
        {" 2 - 4 , 6 ", {{2, 4}, {6, 6}}},
        {"5,1-2", {{5, 5}, {1, 2}}},
        {"\u0663,\u06F1-\u06F2", {{3, 3}, {1, 2}}},   // Arabic-Indic and Persian digits
    };
    for (const auto& [metin, beklenen] : okunan)
        EXPECT_EQ(SistemYazdirmaDialogu::sayfalariOku(QString::fromUtf8(metin)), beklenen) << metin;
    // Open ends, reversed ranges, empty parts and foreign separators give no value instead of a
    // guess. "1234567" has the form of a page number and is refused too.
    for (const char* metin : {"", " ", "a", "3-1", "1,,3", "-2", "1-", "1;3", "1-2-3", "1.5", "1234567"})
        EXPECT_FALSE(SistemYazdirmaDialogu::sayfalariOku(QString::fromUtf8(metin))) << metin;
}

TEST(YazdirmaData, BelgeninKagidiAdiylaIstenir)
{
    // Points from millimetres: 148 mm / 25.4 * 72 = 419.53 is the width of A5, and its height is
    // the width of A4.
    const QSizeF a4(595.28, 841.89), a5(419.53, 595.28);
    // The name depends on the paper alone: turning the page or rounding its size by a fraction of
    // a point changes nothing. An empty name stands for no request, given for mixed sizes, an
    // unknown size and an empty list.
    const std::pair<QList<QSizeF>, QByteArray> durumlar[] = {
        {{a4, a4}, "iso_a4_210x297mm"},
        {{a4.transposed()}, "iso_a4_210x297mm"},         // landscape: the same paper
        {{QSizeF(595, 842)}, "iso_a4_210x297mm"},        // rounded to whole points
        {{a5, a5.transposed()}, "iso_a5_148x210mm"},
        {{QSizeF(297.64, 419.53)}, "iso_a6_105x148mm"},
        {{QSizeF(209.76, 297.64)}, "iso_a7_74x105mm"},
        {{QSizeF(841.89, 1190.55)}, "iso_a3_297x420mm"},
        {{QSizeF(612, 792)}, "na_letter_8.5x11in"},
        {{a4, a5}, ""},                                  // mixed: none asked for
        {{QSizeF(500, 500)}, ""},
        {{}, ""},
    };
    for (const auto& [sayfalar, ad] : durumlar)
        EXPECT_EQ(YazdirmaData::medyaAdi(sayfalar), ad) << sayfalar.size();
}

TEST_F(YazdirmaEklentisi, DosyayaYazdirmaProgramınBaytlariniYazar)
{
    const QString yol = klasor.filePath("cikti.pdf");
    dialog.secim = dosyaSecimi(yol);
    dialog.secim->kopya = 3;              // the paper's business: the file stays the document
    dialog.secim->sayfayaSigdir = true;
    const auto c = yazdir();
    ASSERT_EQ(c.sayi, 1);
    EXPECT_TRUE(c.basarili);
    EXPECT_EQ(c.veri["yazdirildi"], true);
    EXPECT_EQ(c.veri["durum"], "yazdirildi");
    // Byte for byte the input, although three copies and fitting to the page were chosen.
    EXPECT_EQ(oku(yol), pdf);
    // The dialog was asked for this document: its name, its pages, the fit label.
    ASSERT_EQ(dialog.istekler.size(), 1u);
    EXPECT_EQ(dialog.istekler[0].belgeAdi, "9-A Optik Form.pdf");
    EXPECT_EQ(dialog.istekler[0].sayfaSayisi, 5);
    EXPECT_EQ(dialog.istekler[0].sigdirMetni, "Sayfaya sığdır");
}

TEST_F(YazdirmaEklentisi, DosyayaSayfaAraligiYalnizcaOSayfalariTasir)
{
    const QString yol = klasor.filePath("aralik.pdf");
    dialog.secim = dosyaSecimi(yol, {{2, 3}, {5, 5}});
    const auto c = yazdir();
    ASSERT_EQ(c.sayi, 1);
    EXPECT_EQ(c.veri["durum"], "yazdirildi");
    // Three pages are expected from two ranges: 2 and 3 from the first, 5 from the second.
    sayfalarAyni(oku(yol), pdf, {2, 3, 5});
}

TEST_F(YazdirmaEklentisi, YaziciyaProgramınPdfiSecimlerleGider)
{
    KayitGonderici yazici;
    // The environment keeps a bare pointer to this local object, so nothing may be printed through
    // it once the test body has ended.
    PdfYazdirmaServis::ortam().yazici = &yazici;
    dialog.secim = yaziciSecimi("Ofis");
    dialog.secim->kopya = 2;
    dialog.secim->sayfaAraliklari = {{1, 2}, {4, 4}};
    dialog.secim->yuz = YazdirmaData::Yuz::uzunKenar;
    dialog.secim->renkli = false;
    const auto c = yazdir();
    ASSERT_EQ(c.sayi, 1);
    EXPECT_EQ(c.veri["yazdirildi"], true);
    ASSERT_EQ(yazici.sayi, 1);
    EXPECT_EQ(yazici.pdf, pdf);   // the whole document: the printing system picks the pages
    EXPECT_EQ(yazici.secim.yazici, "Ofis");
    // yaziciSecimi sets only the printer, so the name seen here is the one passed in the channel
    // call.
    EXPECT_EQ(yazici.secim.belgeAdi, "9-A Optik Form.pdf");
    EXPECT_EQ(yazici.secim.kopya, 2);
    // A range of one page is written as a single number: {4, 4} gives "4", not "4-4".
    EXPECT_EQ(yazici.secim.sayfaAraliklariMetni(), "1-2,4");
    EXPECT_EQ(yazici.secim.yuz, YazdirmaData::Yuz::uzunKenar);
    EXPECT_FALSE(yazici.secim.renkli);
}

TEST_F(YazdirmaEklentisi, YazdirilamayanHerBelgeNedeniyleCevaplanir)
{
    KayitGonderici yazici;
    PdfYazdirmaServis::ortam().yazici = &yazici;
    using D = YazdirmaSonuc::Durum;
    // secim is what the dialog answers, with nullopt for a dialog closed without a choice;
    // gonderici is what the submitter would answer and matters only where a printer was chosen.
    struct Durum {
        const char* ad;
        std::optional<YazdirmaData> secim;
        YazdirmaSonuc gonderici;
        const char* durum;
        bool mesajVar;
    };
    // The last two cases fail before or while writing the file: a folder that does not exist, and
    // the range 4 to 9 of a document with five pages.
    const Durum durumlar[] = {
        {"cancelled", std::nullopt, {}, "iptal", false},
        {"refused", yaziciSecimi("Ofis"), {D::reddedildi, "not accepting jobs", 0}, "reddedildi", true},
        {"no printer", yaziciSecimi("Ofis"), {D::yaziciYok, "does not exist", 0}, "yaziciYok", true},
        {"unwritable file", dosyaSecimi("/olmayan/klasor/cikti.pdf"), {}, "hata", true},
        {"range past the end", dosyaSecimi(klasor.filePath("x.pdf"), {{4, 9}}), {}, "hata", true},
    };
    for (const Durum& d : durumlar) {
        dialog.secim = d.secim;
        yazici.cevap = d.gonderici;
        const auto c = yazdir();
        ASSERT_EQ(c.sayi, 1) << d.ad;
        // A document that was not printed is still a successful call: the outcome is in the data,
        // under "yazdirildi" and "durum", not in an error of the channel.
        EXPECT_TRUE(c.basarili) << d.ad;
        EXPECT_EQ(c.veri["yazdirildi"], false) << d.ad;
        EXPECT_EQ(c.veri["durum"], d.durum) << d.ad;
        // Cancelling is the one case without a message, as the user chose it; the others must say
        // something.
        EXPECT_EQ(!c.veri["mesaj"].get<std::string>().empty(), d.mesajVar) << d.ad;
    }
    // The refused range must not leave a file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(klasor.filePath("x.pdf")));
}

// No printer to choose: nothing to open a dialog for (its only choice would be a file).
TEST_F(YazdirmaEklentisi, YaziciYokkenDialogAcilmaz)
{
    using N = YazdirmaSonuc::Neden;
    const std::tuple<N, QString, const char*> durumlar[] = {
        {N::sunucuYok, "No such file or directory", "sunucuYok"},
        {N::kuyrukYok, {}, "kuyrukYok"},
    };
    for (const auto& [neden, mesaj, ad] : durumlar) {
        // Replaces the status set in SetUp by one with a cause, which is what stops the plugin
        // before the dialog. Both values are captured by copy.
        PdfYazdirmaServis::ortam().yaziciDurumu = [neden, mesaj] { return YaziciDurumu{neden, mesaj}; };
        // The scripted dialog would choose a file if it were asked. That no request was recorded
        // and no file exists afterwards shows that it was not.
        dialog.secim = dosyaSecimi(klasor.filePath("sessiz.pdf"));
        const auto c = yazdir();
        ASSERT_EQ(c.sayi, 1) << ad;
        EXPECT_EQ(c.veri["yazdirildi"], false) << ad;
        EXPECT_EQ(c.veri["durum"], "yaziciYok") << ad;
        // The cause travels as a word next to "durum", so the program can tell an unreachable
        // scheduler from one without queues although both give "yaziciYok".
        EXPECT_EQ(c.veri["neden"], ad);
        EXPECT_EQ(c.veri["mesaj"], mesaj.toStdString()) << ad;
    }
    EXPECT_TRUE(dialog.istekler.empty());
    EXPECT_FALSE(QFile::exists(klasor.filePath("sessiz.pdf")));
}

// The job asks for the paper the document is laid out on, whatever the dialog's printer says.
TEST_F(YazdirmaEklentisi, BelgeninKagidiIseGider)
{
    KayitGonderici yazici;
    PdfYazdirmaServis::ortam().yazici = &yazici;
    // Pages on `boyut`, the last on `son`.
    const auto belge = [](QPageSize::PageSizeId boyut, int sayfa, QPageSize::PageSizeId son) {
        QByteArray b;
        QBuffer t(&b);
        t.open(QIODevice::WriteOnly);
        QPdfWriter w(&t);
        // The first page takes the size in force when the painter starts. A document with a single
        // page is also its own last page, so it uses `son`.
        w.setPageSize(QPageSize(sayfa > 1 ? boyut : son));
        QPainter p(&w);
        for (int i = 2; i <= sayfa; ++i) {
            // With three pages, pages 1 and 2 are on `boyut` and page 3 on `son`.
            w.setPageSize(QPageSize(i == sayfa ? son : boyut));
            w.newPage();
        }
        return b;
    };
    // The third document starts and ends on A4 and gets the A4 name despite the A5 page between;
    // the fourth ends on another size than it starts with and gets none.
    const std::pair<QByteArray, QByteArray> durumlar[] = {
        {belge(QPageSize::A5, 3, QPageSize::A5), "iso_a5_148x210mm"},
        {belge(QPageSize::A4, 1, QPageSize::A4), "iso_a4_210x297mm"},
        {pdf, "iso_a4_210x297mm"},                              // an A5 page among A4 ones
        {belge(QPageSize::A4, 2, QPageSize::A5), ""},           // A4 and A5: the queue's own paper
    };
    for (const auto& [b, medya] : durumlar) {
        dialog.secim = yaziciSecimi("Ofis");
        // A paper set by the dialog, which must be replaced in each case, also where the expected
        // name is empty.
        dialog.secim->medya = "na_letter_8.5x11in";
        ASSERT_EQ(yazdir(b).veri["durum"], "yazdirildi");
        EXPECT_EQ(yazici.secim.medya, medya);
        // The dialog's request carries the same paper as the job.
        EXPECT_EQ(dialog.istekler.back().medya, medya);
    }
}

TEST_F(YazdirmaEklentisi, OkunamayanPdfDialogAcilmadanReddedilir)
{
    QByteArray yarim = pdf;
    // Forty bytes keep the start of the PDF but none of the structure at its end that a reader
    // needs to find the pages.
    yarim.truncate(40);
    const auto c = yazdir(yarim);
    EXPECT_EQ(c.sayi, 1);
    // Unlike a refused print, an unreadable document is a failure of the call itself.
    EXPECT_FALSE(c.basarili);
    EXPECT_TRUE(dialog.istekler.empty());
}

TEST(CupsYazdirmaGondericisi, BaskiSistemiYoksaYaziciYok)
{
    QTemporaryDir k;
    // Remembered apart from the value, because qgetenv gives an empty array both for an unset
    // variable and for an empty one, and the two have to be restored differently.
    const bool vardi = qEnvironmentVariableIsSet("CUPS_SERVER");
    const QByteArray eski = qgetenv("CUPS_SERVER");
    // A socket path inside a new, empty folder: nothing can be listening there.
    qputenv("CUPS_SERVER", k.filePath("yok.sock").toUtf8());
    const YazdirmaSonuc s = CupsYazdirmaGondericisi().gonder(ornekPdf(), yaziciSecimi("Ofis"));
    // Put back before the checks, so that a failing one can't leave later tests with a dead server
    // address.
    if (vardi)
        qputenv("CUPS_SERVER", eski);
    else
        qunsetenv("CUPS_SERVER");
    EXPECT_EQ(s.durum, YazdirmaSonuc::Durum::yaziciYok);
    EXPECT_FALSE(s.mesaj.isEmpty());
    // With the environment restored, a choice without a printer name gives the same status.
    EXPECT_EQ(CupsYazdirmaGondericisi().gonder(ornekPdf(), YazdirmaData()).durum, YazdirmaSonuc::Durum::yaziciYok);
}

namespace {

// The plugin with the real CUPS submitter, against a scheduler of the test's own.
class YerelCupsaYazdirma : public YazdirmaEklentisi {
protected:
    // One scheduler serves the tests of this suite, so jobs of earlier tests may still be in it;
    // the tests find theirs by job number.
    static inline std::unique_ptr<YerelCups> cups;
    static void SetUpTestSuite()
    {
        // A queue without a driver, one that refuses jobs, and one with a driver for two sides.
        cups = std::make_unique<YerelCups>(
            QList<YerelCups::Kuyruk>{{.ad = "Sinif"}, {.ad = "Kapali", .isKabulEder = false},
                                     {.ad = "Ofis", .isCiftYuzRenkli = true}});
        // The result is not looked at here; a scheduler that did not start is noticed in SetUp
        // through neden().
        cups->baslat();
    }
    static void TearDownTestSuite() { cups.reset(); }
    void SetUp() override
    {
        // Comes before the base SetUp, so a machine without a scheduler skips the test instead of
        // failing it. TearDown still runs after a skip and only clears the environment.
        if (!cups->neden().isEmpty())
            GTEST_SKIP() << "no scheduler of our own here: " << cups->neden().toStdString();
        // This override hides the base version, which has to be called by name. It sets no
        // submitter, so the jobs go to the real one.
        YazdirmaEklentisi::SetUp();
    }
};

}

TEST_F(YerelCupsaYazdirma, KuyrugaProgramınPdfiVeSecimleriGider)
{
    // nitelik holds the attributes the scheduler must report for the job, by their IPP names.
    struct Durum {
        const char* ad;
        int kopya;
        QList<QPair<int, int>> araliklar;
        YazdirmaData::Yuz yuz;
        bool renkli;
        bool sigdir;
        bool harmanla;
        std::map<std::string, std::string> nitelik;
    };
    // The first case turns each choice away from the second's, so an attribute stuck at one value
    // fails in one of them. Page 5 alone reads "5-5" here, unlike the text form of the ranges.
    const Durum durumlar[] = {
        {"two uncollated copies of pages 2-3 and 5, duplex, grey, two to a sheet", 2, {{2, 3}, {5, 5}},
         YazdirmaData::Yuz::uzunKenar, false, false, false,
         {{"copies", "2"}, {"page-ranges", "2-3,5-5"}, {"sides", "two-sided-long-edge"}, {"print-color-mode", "monochrome"},
          {"print-scaling", "none"}, {"number-up", "2"},
          {"multiple-document-handling", "separate-documents-uncollated-copies"}}},
        {"every page, fitted", 1, {}, YazdirmaData::Yuz::tek, true, true, true,
         {{"copies", "1"}, {"sides", "one-sided"}, {"print-color-mode", "color"}, {"print-scaling", "fit"}, {"number-up", "2"},
          {"multiple-document-handling", "separate-documents-collated-copies"}}},
    };
    for (const Durum& d : durumlar) {
        // Built anew for each case, so no choice of the one before is left in it.
        dialog.secim = yaziciSecimi("Sinif");
        dialog.secim->kopya = d.kopya;
        dialog.secim->sayfaAraliklari = d.araliklar;
        dialog.secim->yuz = d.yuz;
        dialog.secim->renkli = d.renkli;
        dialog.secim->sayfayaSigdir = d.sigdir;
        dialog.secim->harmanla = d.harmanla;
        // A further choice of the dialog's, and ones that its own choices must win over.
        dialog.secim->sistemSecenekleri = {{"number-up", "2"}, {"copies", "9"}, {"Collate", d.harmanla ? "False" : "True"}};
        const auto c = yazdir();
        ASSERT_EQ(c.sayi, 1) << d.ad;
        ASSERT_EQ(c.veri["durum"], "yazdirildi") << d.ad << " " << c.veri.dump();
        // The job number the plugin reports is what the scheduler is then asked about.
        const int is = c.veri["isNo"];
        ASSERT_GT(is, 0) << d.ad;
        // The spooled document is the program's PDF, byte for byte: nothing was drawn on the way.
        EXPECT_EQ(cups->belge(is), pdf) << d.ad;
        const auto n = cups->nitelikler(is);
        // Printing every page sends no page-ranges at all, rather than a range over the whole
        // document.
        EXPECT_EQ(n.count("page-ranges"), d.araliklar.isEmpty() ? 0u : 1u) << d.ad;
        for (const auto& [ad, deger] : d.nitelik) {
            // at() throws for a missing name, so its presence is asserted first and a missing
            // attribute is reported by name.
            ASSERT_TRUE(n.count(ad)) << d.ad << " " << ad;
            EXPECT_EQ(n.at(ad), deger) << d.ad << " " << ad;
        }
        EXPECT_EQ(n.at("document-format"), "application/pdf") << d.ad;
        EXPECT_EQ(n.at("job-name"), "9-A Optik Form.pdf") << d.ad;
    }
}

TEST_F(YerelCupsaYazdirma, ReddedenVeOlmayanKuyrukSoylenir)
{
    struct Durum {
        const char* kuyruk;
        const char* durum;
    };
    // "Kapali" is set up as a queue that accepts no jobs, while "Olmayan" is not among the queues
    // at all.
    for (const Durum& d : {Durum{"Kapali", "reddedildi"}, Durum{"Olmayan", "yaziciYok"}}) {
        dialog.secim = yaziciSecimi(d.kuyruk);
        const auto c = yazdir();
        ASSERT_EQ(c.sayi, 1) << d.kuyruk;
        EXPECT_EQ(c.veri["yazdirildi"], false) << d.kuyruk;
        EXPECT_EQ(c.veri["durum"], d.durum) << d.kuyruk << " " << c.veri.dump();
        EXPECT_FALSE(c.veri["mesaj"].get<std::string>().empty()) << d.kuyruk;
        // No job was made, so its number is 0; the printing test above requires a number greater
        // than 0.
        EXPECT_EQ(c.veri["isNo"], 0) << d.kuyruk;
    }
}

namespace {

QPrintDialog* acikYazdirmaDialogu()
{
    // A dialog that was closed but not yet deleted is still a top-level widget; the visibility
    // check passes over it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

template <class T>
T* bul(QWidget* kok, const char* ad)
{
    // Gives null when no child of that type has the name. Names such as "copies" and "printRange"
    // belong to Qt's own print dialog, so a change there shows up here first.
    return kok->findChild<T*>(QString::fromLatin1(ad));
}

}

// The system's dialog only chooses: what was picked in it is read back as the job's choices.
TEST_F(YerelCupsaYazdirma, SistemDialogundaSecilenlerIsinSecimleriOlur)
{
    SistemYazdirmaDialogu sistem;
    // The outer optional is empty until the dialog has answered; the inner one is empty when it
    // answered without a choice. One level could not tell waiting from cancelled.
    std::optional<std::optional<YazdirmaData>> sonuc;
    const auto ac = [&] {
        // Forgets the last answer first, so each opening is judged by its own.
        sonuc.reset();
        sistem.ac({.belgeAdi = "Karne.pdf", .sayfaSayisi = 5, .sigdirMetni = "Sayfaya sığdır"}, [&](std::optional<YazdirmaData> s) { sonuc = s; });
        return acikYazdirmaDialogu();
    };

    QPrintDialog* d = ac();
    ASSERT_TRUE(d);
    auto* yazicilar = bul<QComboBox>(d, "printers");
    ASSERT_TRUE(yazicilar);
    yazicilar->setCurrentIndex(yazicilar->findText("Ofis"));
    // findText gives -1 for a queue that is not listed, which would leave no printer selected; the
    // text is checked so that this stops the test.
    ASSERT_EQ(yazicilar->currentText(), "Ofis");
    bul<QSpinBox>(d, "copies")->setValue(2);
    bul<QRadioButton>(d, "printRange")->setChecked(true);
    bul<QSpinBox>(d, "from")->setValue(2);
    bul<QSpinBox>(d, "to")->setValue(4);
    bul<QRadioButton>(d, "duplexLong")->setChecked(true);
    auto* sigdir = bul<QCheckBox>(d, "sayfayaSigdir");
    ASSERT_TRUE(sigdir);
    EXPECT_EQ(sigdir->text(), "Sayfaya sığdır");
    sigdir->setChecked(true);
    d->accept();
    // Lets an answer that comes through the event loop arrive before it is read.
    QCoreApplication::processEvents();
    // Both levels must hold a value before the double dereference below.
    ASSERT_TRUE(sonuc && *sonuc);
    const YazdirmaData& y = **sonuc;
    EXPECT_EQ(y.yazici, "Ofis");
    EXPECT_TRUE(y.dosyaYolu.isEmpty());
    EXPECT_EQ(y.belgeAdi, "Karne.pdf");
    EXPECT_EQ(y.kopya, 2);
    EXPECT_EQ(y.sayfaAraliklariMetni(), "2-4");
    EXPECT_EQ(y.yuz, YazdirmaData::Yuz::uzunKenar);
    // The dialog's further choices go along by their CUPS names.
    EXPECT_TRUE(y.sistemSecenekleri.contains(QPair<QByteArray, QByteArray>("number-up", "1")));
    EXPECT_TRUE(y.sayfayaSigdir);

    // Print to file: the path the dialog names, no printer.
    d = ac();
    ASSERT_TRUE(d);
    yazicilar = bul<QComboBox>(d, "printers");
    // The last entry of Qt's printer box is its print to file.
    yazicilar->setCurrentIndex(yazicilar->count() - 1);
    const QString yol = klasor.filePath("karne.pdf");
    bul<QLineEdit>(d, "filename")->setText(yol);
    d->accept();
    QCoreApplication::processEvents();
    ASSERT_TRUE(sonuc && *sonuc);
    EXPECT_TRUE((*sonuc)->yazici.isEmpty());
    EXPECT_EQ((*sonuc)->dosyaYolu, yol);
    // The pages 2-4 and the fit box of the first opening do not carry over to the second.
    EXPECT_TRUE((*sonuc)->sayfaAraliklari.isEmpty());
    EXPECT_FALSE((*sonuc)->sayfayaSigdir);

    // Closed without printing: nothing chosen.
    d = ac();
    ASSERT_TRUE(d);
    d->reject();
    QCoreApplication::processEvents();
    ASSERT_TRUE(sonuc);
    // The callback has run, but with nothing in it.
    EXPECT_FALSE(*sonuc);
}

// A driver's colour model is the colour choice of a printer that has one; the dialog's further
// choices travel by their CUPS names, an empty one left out.
TEST_F(YerelCupsaYazdirma, SurucununRenkModeliRenkSecimiOlur)
{
    // secenekler is a flat list in which names and values alternate.
    struct Durum {
        QStringList secenekler;
        bool renkli;
    };
    // Both grey models turn colour off. Without a ColorModel the result follows the printer's own
    // colour mode, which is set to Color below.
    const Durum durumlar[] = {
        {{"ColorModel", "Gray", "number-up", "4"}, false},
        {{"ColorModel", "KGray"}, false},
        {{"ColorModel", "RGB", "job-billing", ""}, true},
        {{}, true},
    };
    for (const Durum& d : durumlar) {
        QPrinter yazici;
        yazici.setPrinterName("Ofis");
        ASSERT_EQ(yazici.outputFormat(), QPrinter::NativeFormat);
        yazici.setColorMode(QPrinter::Color);   // the dialog's own box, which a colour model overrides
        yazici.printEngine()->setProperty(QPrintEngine::PrintEnginePropertyKey(0xfe00), d.secenekler);
        const YazdirmaData y = SistemYazdirmaDialogu::secimiOku(yazici, {.belgeAdi = "Karne.pdf", .sayfaSayisi = 5}, false);
        EXPECT_EQ(y.yazici, "Ofis");
        EXPECT_EQ(y.renkli, d.renkli) << d.secenekler.join(' ').toStdString();
        QStringList gecen;
        for (const auto& [ad, deger] : y.sistemSecenekleri)
            gecen << QString::fromUtf8(ad) << QString::fromUtf8(deger);
        // Expected are the same pairs in the same order without the empty one: ColorModel, RGB,
        // job-billing and its empty value leave ColorModel, RGB. The colour model itself is passed
        // on too, besides deciding renkli.
        QStringList beklenen = d.secenekler;
        beklenen.removeAll(QString());
        beklenen.removeAll("job-billing");
        EXPECT_EQ(gecen, beklenen);
    }
}

namespace {

// A document of `sayfa` pages on `boyut`, each saying its number as text.
QByteArray numaraliBelge(int sayfa, QPageSize::PageSizeId boyut = QPageSize::A4)
{
    QByteArray b;
    QBuffer t(&b);
    t.open(QIODevice::WriteOnly);
    QPdfWriter w(&t);
    w.setResolution(72);
    w.setPageSize(QPageSize(boyut));
    QPainter p(&w);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
    for (int i = 1; i <= sayfa; ++i) {
        if (i > 1)
            w.newPage();
        p.drawText(60, 120, QStringLiteral("Sayfa %1").arg(i));
    }
    // Finishes the PDF; b is complete only after this.
    p.end();
    return b;
}

// The page numbers the pages of a PDF say, in their order; the size of its first page.
std::pair<QList<int>, QSizeF> sayfaSirasi(const QByteArray& pdf)
{
    QBuffer tampon;
    tampon.setData(pdf);
    tampon.open(QIODevice::ReadOnly);
    QPdfDocument belge;
    belge.load(&tampon);
    QList<int> l;
    // The wording must match what numaraliBelge draws. A page without it is listed as 0, since an
    // empty capture converts to 0, so a blank page shows up in the order instead of vanishing.
    static const QRegularExpression sayi(QStringLiteral("Sayfa (\\d+)"));
    for (int i = 0; i < belge.pageCount(); ++i)
        l << sayi.match(belge.getAllText(i).text()).captured(1).toInt();
    // A document that did not load has no pages and gives an empty list with an invalid size.
    return {l, belge.pageCount() > 0 ? belge.pagePointSize(0) : QSizeF()};
}

template <class T>
T* gorunen(const std::function<bool(T*)>& kosul = {})
{
    // Takes the first visible window of type T that meets the condition; without a condition the
    // type is enough.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<T*>(w); d && d->isVisible() && (!kosul || kosul(d)))
            return d;
    return nullptr;
}

bool bekle(const std::function<bool()>& kosul, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    // qWait runs the event loop between the checks, without which the dialogs and coroutines
    // waited for would not move on.
    while (!kosul() && t.elapsed() < ms)
        QTest::qWait(20);
    // Asked once more after the loop, so a condition met during the last wait still counts. It is
    // thus called at least twice and has to bear repeating.
    return kosul();
}

// The program's own dialog on screen (not the print dialog), and the texts it shows.
QDialog* programDialogu()
{
    // The print dialog and message boxes are QDialogs as well, so they have to be ruled out by
    // type.
    return gorunen<QDialog>([](QDialog* d) { return !qobject_cast<QPrintDialog*>(d) && !qobject_cast<QMessageBox*>(d); });
}

QString yazilari(QWidget* w)
{
    // The window title comes first, then the visible labels, one to a line; hidden labels are left
    // out because the user can't read them.
    QStringList l{w->windowTitle()};
    for (QLabel* e : w->findChildren<QLabel*>())
        if (e->isVisible())
            l << e->text();
    return l.join(QLatin1Char('\n'));
}

QAbstractButton* dugmesi(QWidget* w, const QString& yazi)
{
    // Mnemonic marks and case are ignored, so a button with the text "&Kapat" is found as "kapat".
    // text() returns a copy, so removing the mark leaves the button as it is.
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text().remove(QLatin1Char('&')).compare(yazi, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

// What the teacher meets, in Turkish: FileHelper::yazdir, the system's print dialog typed into,
// the program's dialogs on screen, and a scheduler of the test's own whose queue "Harman" hands
// the printer what cups-filters made of the job (copies, pages) on a Letter default paper.
class GercekDialogIleYazdirma : public ::testing::Test {
protected:
    static inline std::unique_ptr<YerelCups> cups;
    static void SetUpTestSuite()
    {
        cups = std::make_unique<YerelCups>(
            QList<YerelCups::Kuyruk>{{.ad = "Harman", .isDosyaya = true}, {.ad = "Kapali", .isKabulEder = false}});
        cups->baslat();
    }
    static void TearDownTestSuite() { cups.reset(); }

    void SetUp() override
    {
        // A skip here leaves _kanal empty and the timer stopped, which TearDown copes with.
        if (!cups->neden().isEmpty())
            GTEST_SKIP() << "no scheduler of our own here: " << cups->neden().toStdString();
        // An empty environment, so that the real dialog, printer status and submitter are used and
        // nothing scripted is left in the way.
        PdfYazdirmaServis::ortam() = {};
        _kanal = std::make_unique<EklentiKanali::Kurulum>();
        // Dialogs are really shown from here on; TearDown sets the scripted server again for the
        // tests that follow.
        DialogSunucu::setAktif(std::make_shared<QtDialogSunucu>());
        QFile tr(qEnvironmentVariable("MORVENA_ASSETS") + QStringLiteral("/_standart/dil/tr.json"));
        // The tests compare what is on screen with the texts of DilGenel, so they can't go on
        // without the language file.
        ASSERT_TRUE(tr.open(QIODevice::ReadOnly));
        DilGenel::inst().setDilFromJson(nlohmann::ordered_json::parse(tr.readAll().toStdString()));
        // Any message box the print dialog raises is read and closed, as the teacher would.
        QObject::connect(&_kutular, &QTimer::timeout, [this] {
            if (auto* m = gorunen<QMessageBox>()) {
                // Kept before the box closes, so a test can check what was said or that nothing
                // was.
                kutular << m->text();
                m->done(QMessageBox::Ok);
            }
        });
        // The timer also fires inside the nested event loop of a modal box. That is how a box gets
        // closed while the call that opened it is still waiting for it.
        _kutular.start(50);
    }
    void TearDown() override
    {
        // Stopped first, so that no box is handled while the rest is taken down.
        _kutular.stop();
        _kanal.reset();
        DialogSunucu::setAktif(std::make_shared<SenaryoDialogSunucu>());
        DilGenel::inst().setDilFromJson(DilHaritasi::object());
    }

    // Prints `belge` as the program does; the result once the print has ended.
    std::shared_ptr<std::optional<bool>> yazdir(const QByteArray& belge, const QString& ad = QStringLiteral("Karne"))
    {
        // Shared with the callback, which may run after the caller has let go of it. Empty means
        // that the print has not ended, so tests can also check that it is still waiting.
        auto sonuc = std::make_shared<std::optional<bool>>();
        QCoro::connect(FileHelper::yazdir(DosyaData::fromByteArray(ad, belge, QStringLiteral("pdf"))), qApp,
                       [sonuc](bool b) { *sonuc = b; });
        return sonuc;
    }
    // The print dialog, with the queue chosen.
    QPrintDialog* dialog(const QString& kuyruk)
    {
        QPrintDialog* d = nullptr;
        // The print dialog opens some time after the call, so it is waited for; the condition also
        // stores the window it found in d.
        if (!bekle([&] { return (d = gorunen<QPrintDialog>()) != nullptr; }))
            return nullptr;
        auto* yazicilar = d->findChild<QComboBox*>(QStringLiteral("printers"));
        // Null for a missing queue too, so callers assert the result before they use the dialog.
        if (!yazicilar || yazicilar->findText(kuyruk) < 0)
            return nullptr;
        yazicilar->setCurrentIndex(yazicilar->findText(kuyruk));
        return d;
    }
    static void yazdirBas(QPrintDialog* d)
    {
        QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    // The pages the printer got for the job just printed.
    std::pair<QList<int>, QSizeF> basilan()
    {
        const int is = cups->sonIs();
        // The job has to be finished before the output is read, or pages could still be missing
        // from it.
        EXPECT_EQ(cups->bitir(is), "completed") << is;
        // Reads the output of "Harman" whatever queue the job went to, so it is of use only after
        // printing there.
        return sayfaSirasi(cups->cikti(QStringLiteral("Harman")));
    }

    QStringList kutular;

private:
    QTimer _kutular;
    std::unique_ptr<EklentiKanali::Kurulum> _kanal;
};

}

// Two copies with collate on come out one set after the other; off, each page twice.
TEST_F(GercekDialogIleYazdirma, KopyalarHarmanlanarakYaDaSayfaSayfaBasilir)
{
    const QByteArray belge = numaraliBelge(3);
    // Three pages, two copies: whole sets in the first case, page by page in the second.
    const std::pair<bool, QList<int>> durumlar[] = {{true, {1, 2, 3, 1, 2, 3}}, {false, {1, 1, 2, 2, 3, 3}}};
    for (const auto& [harmanla, sayfalar] : durumlar) {
        auto s = yazdir(belge);
        QPrintDialog* d = dialog(QStringLiteral("Harman"));
        ASSERT_TRUE(d);
        auto* kopya = d->findChild<QSpinBox*>(QStringLiteral("copies"));
        kopya->setFocus();
        // Selects the number already in the field, so the 2 replaces it instead of joining it to
        // make 12 or 21.
        QTest::keyClick(kopya, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(kopya, QStringLiteral("2"));
        auto* harman = d->findChild<QCheckBox*>(QStringLiteral("collate"));
        // Qt's dialog enables this box only for more than one copy, so the copies have to be typed
        // first.
        ASSERT_TRUE(harman && harman->isEnabled());
        // Space flips the box, so it is pressed only when the state is not yet the wanted one.
        if (harman->isChecked() != harmanla)
            QTest::keyClick(harman, Qt::Key_Space);
        ASSERT_EQ(harman->isChecked(), harmanla);
        yazdirBas(d);
        ASSERT_TRUE(bekle([&] { return s->has_value(); })) << harmanla;
        // The program's dialog, if one is up, is added to the message because it tells why the
        // print failed.
        EXPECT_TRUE(**s) << qPrintable(programDialogu() ? yazilari(programDialogu()) : QString());
        EXPECT_EQ(basilan().first, sayfalar) << harmanla;
    }
    EXPECT_TRUE(kutular.isEmpty()) << qPrintable(kutular.join('\n'));
}

// Pages typed into the dialog's "Pages" field are the pages printed; a page past the end is
// refused in the program's language and the dialog stays for a range it can print.
TEST_F(GercekDialogIleYazdirma, SayfalarAlaninaYazilanSayfalarBasilir)
{
    const QByteArray belge = numaraliBelge(3);
    const std::pair<const char*, QList<int>> durumlar[] = {{"3", {3}}, {"1,3", {1, 3}}, {"2-3", {2, 3}}};
    for (const auto& [metin, sayfalar] : durumlar) {
        auto s = yazdir(belge);
        QPrintDialog* d = dialog(QStringLiteral("Harman"));
        ASSERT_TRUE(d);
        auto* secim = d->findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
        auto* alan = d->findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
        ASSERT_TRUE(secim && alan);
        secim->setFocus();
        QTest::keyClick(secim, Qt::Key_Space);
        ASSERT_TRUE(secim->isChecked());
        alan->setFocus();
        QTest::keyClicks(alan, QString::fromLatin1(metin));
        // Return typed in the field takes the place of a click on the dialog's button.
        QTest::keyClick(alan, Qt::Key_Return);
        ASSERT_TRUE(bekle([&] { return s->has_value(); })) << metin << qPrintable(kutular.join('\n'));
        EXPECT_TRUE(**s) << metin;
        EXPECT_EQ(basilan().first, sayfalar) << metin;
        EXPECT_TRUE(kutular.isEmpty()) << metin << " " << qPrintable(kutular.join('\n'));
        // Emptied for the next case and for the check further down, which expects exactly one
        // entry.
        kutular.clear();
    }

    auto s = yazdir(belge);
    QPrintDialog* d = dialog(QStringLiteral("Harman"));
    ASSERT_TRUE(d);
    QTest::keyClick(d->findChild<QRadioButton*>(QStringLiteral("pagesRadioButton")), Qt::Key_Space);
    auto* alan = d->findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
    // The document has three pages, so this range starts inside it and ends outside.
    QTest::keyClicks(alan, QStringLiteral("2-5"));
    QTest::keyClick(alan, Qt::Key_Return);
    // The box is collected by the timer set up in the fixture, which also closes it, so the dialog
    // below has the keyboard again.
    ASSERT_TRUE(bekle([&] { return !kutular.isEmpty(); }, 30000));
    // Comparing the whole list shows that one box came up, and that it names the pages there are,
    // 1-3.
    EXPECT_EQ(kutular, QStringList{DilGenel::inst().sayfaAraligiBelgeDisinda() + " 1-3"});
    EXPECT_TRUE(d->isVisible());
    // A refused range is not an end of the print: the dialog is still open and the result still
    // missing.
    EXPECT_FALSE(s->has_value());
    // Replaces the refused text; without the selection the 2 would be added to "2-5".
    QTest::keyClick(alan, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(alan, QStringLiteral("2"));
    QTest::keyClick(alan, Qt::Key_Return);
    ASSERT_TRUE(bekle([&] { return s->has_value(); }));
    // Only the corrected page is printed, with nothing left of the refused range.
    EXPECT_EQ(basilan().first, QList<int>{2});
}

// The job asks for the document's paper, so a queue whose default is Letter prints an A5 or A4
// document on its own paper, unscaled.
TEST_F(GercekDialogIleYazdirma, IsBelgeninKagidiniIster)
{
    const std::tuple<QPageSize::PageSizeId, const char*> durumlar[] = {{QPageSize::A5, "iso_a5_148x210mm"},
                                                                        {QPageSize::A4, "iso_a4_210x297mm"}};
    for (const auto& [boyut, medya] : durumlar) {
        auto s = yazdir(numaraliBelge(2, boyut));
        QPrintDialog* d = dialog(QStringLiteral("Harman"));
        ASSERT_TRUE(d);
        yazdirBas(d);
        ASSERT_TRUE(bekle([&] { return s->has_value(); })) << medya;
        ASSERT_TRUE(**s) << medya;
        // Asks the scheduler what the job requested; the output checked further down shows what
        // came of it.
        const auto n = cups->nitelikler(cups->sonIs());
        ASSERT_TRUE(n.count("media")) << medya;
        EXPECT_EQ(n.at("media"), medya);
        const auto [sayfalar, kagit] = basilan();
        EXPECT_EQ(sayfalar, (QList<int>{1, 2})) << medya;
        const QSizeF beklenen = QPageSize(boyut).size(QPageSize::Point);
        // The queue's Letter paper is 612 points wide and A4 595, so a tolerance of 2 still tells
        // them apart.
        EXPECT_NEAR(kagit.width(), beklenen.width(), 2) << medya;
        EXPECT_NEAR(kagit.height(), beklenen.height(), 2) << medya;
    }
}

// Without a printer to choose no dialog opens (its only choice would write a file unasked): the
// program says so, with the cause, and offers the document as a PDF; nothing is written.
TEST_F(GercekDialogIleYazdirma, YaziciYoksaSoylenirVeDosyaYazilmaz)
{
    const DilGenel& g = DilGenel::inst();
    QTemporaryDir ev;
    const QByteArray eskiEv = qgetenv("HOME");
    // An empty folder as the home directory: a file written there unasked is found by the listing
    // at the end.
    qputenv("HOME", ev.path().toUtf8());
    struct Durum {
        const char* ad;
        QList<YerelCups::Kuyruk> kuyruklar;
        bool durdur;
        QString neden;
    };
    const Durum durumlar[] = {
        {"the scheduler stopped", {{.ad = "Sinif"}}, true, g.yazdirmaSistemineUlasilamadi()},
        {"no queue", {}, false, g.tanimliYaziciYok()},
    };
    for (const Durum& d : durumlar) {
        // A scheduler for this case alone, which goes away at the end of the loop's turn.
        YerelCups yerel(d.kuyruklar);
        ASSERT_TRUE(yerel.baslat()) << d.ad << " " << yerel.neden().toStdString();
        // Stopped only after a good start, so the case is a system that went away, not one that
        // could not be set up.
        if (d.durdur)
            yerel.durdur();
        auto s = yazdir(numaraliBelge(2), QStringLiteral("Gelişmiş, 35 soru"));
        QDialog* ilk = nullptr;
        // Also ends when the print is over, so a failure told without a dialog is reported at once
        // instead of after the full wait.
        ASSERT_TRUE(bekle([&] { return (ilk = gorunen<QDialog>()) != nullptr || s->has_value(); })) << d.ad;
        ASSERT_TRUE(ilk) << d.ad;
        // The search above accepts dialogs of whatever kind, so this is the check that the print
        // dialog did not come first.
        ASSERT_EQ(ilk, programDialogu()) << d.ad << " " << ilk->metaObject()->className();
        const QString yazi = yazilari(ilk);
        EXPECT_TRUE(yazi.contains(g.yaziciBulunamadi())) << d.ad << qPrintable(yazi);
        EXPECT_TRUE(yazi.contains(d.neden)) << d.ad << qPrintable(yazi);
        EXPECT_TRUE(yazi.contains(g.belgeyiPdfOlarakKaydedebilirsiniz())) << d.ad << qPrintable(yazi);
        // The offer to save has to be there as a button too, not just in the text. The test leaves
        // it alone and closes the dialog.
        ASSERT_TRUE(dugmesi(ilk, g.pdfOlarakKaydet())) << d.ad;
        QAbstractButton* kapat = dugmesi(ilk, g.kapat());
        ASSERT_TRUE(kapat) << d.ad;
        QTest::mouseClick(kapat, Qt::LeftButton);
        ASSERT_TRUE(bekle([&] { return s->has_value(); })) << d.ad;
        // The print ends as not done, which differs from not having ended.
        EXPECT_FALSE(**s) << d.ad;
        EXPECT_FALSE(gorunen<QPrintDialog>()) << d.ad;
    }
    EXPECT_TRUE(QDir(ev.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    // A relative path, so this covers the working directory as the listing covers the home
    // directory.
    EXPECT_FALSE(QFile::exists(QStringLiteral("Gelişmiş, 35 soru.pdf")));
    qputenv("HOME", eskiEv);
}

// A scheduler that takes the connection and never answers is running: the program says it did not
// answer in time, and no status of the library's (its "Success" after a time-out) is quoted as the
// printer's word.
TEST_F(GercekDialogIleYazdirma, CevapVermeyenYazdirmaSistemiZamanindaCevapVermediDer)
{
    const DilGenel& g = DilGenel::inst();
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    QLocalServer sessiz;
    ASSERT_TRUE(sessiz.listen(klasor.filePath(QStringLiteral("cups.sock"))));
    // Takes the waiting connections and keeps them open without writing a byte, so the client is
    // connected and has to run into its own time limit.
    QObject::connect(&sessiz, &QLocalServer::newConnection, [&] {
        while (QLocalSocket* s = sessiz.nextPendingConnection())
            s->setParent(&sessiz);
    });
    const QByteArray eski = qgetenv("CUPS_SERVER");
    // The full name is the path of the socket, the form in which CUPS takes a local server.
    qputenv("CUPS_SERVER", sessiz.fullServerName().toUtf8());
    auto s = yazdir(numaraliBelge(1));
    QDialog* ilk = nullptr;
    // Stored instead of asserted, so that the variable is restored on the next line even when no
    // dialog came.
    const bool acildi = bekle([&] { return (ilk = gorunen<QDialog>()) != nullptr || s->has_value(); });
    qputenv("CUPS_SERVER", eski);
    ASSERT_TRUE(acildi);
    ASSERT_TRUE(ilk);
    ASSERT_EQ(ilk, programDialogu()) << ilk->metaObject()->className();
    const QString yazi = yazilari(ilk);
    EXPECT_TRUE(yazi.contains(g.yazdirmaSistemiZamanindaCevapVermedi())) << qPrintable(yazi);
    // That sentence belongs to a stopped scheduler; this one took the connection, so it would send
    // the reader after the wrong cause.
    EXPECT_FALSE(yazi.contains(g.yazdirmaSistemineUlasilamadi())) << qPrintable(yazi);
    // Without an answer there are no words of the printer to quote, so the label that introduces
    // them must be missing.
    EXPECT_FALSE(yazi.contains(g.yazicininBildirdigi())) << qPrintable(yazi);
    EXPECT_FALSE(yazi.contains(QStringLiteral("Success"))) << qPrintable(yazi);
    QAbstractButton* kapat = dugmesi(ilk, g.kapat());
    ASSERT_TRUE(kapat);
    QTest::mouseClick(kapat, Qt::LeftButton);
    ASSERT_TRUE(bekle([&] { return s->has_value(); }));
    EXPECT_FALSE(**s);
}

// A job the printer refuses is told in a dialog that stays until it is read: the cause in the
// program's words first, then the printing system's own, marked as the printer's.
TEST_F(GercekDialogIleYazdirma, YaziciReddederseNedenOkununcayaKadarKalir)
{
    const DilGenel& g = DilGenel::inst();
    auto s = yazdir(numaraliBelge(1));
    QPrintDialog* d = dialog(QStringLiteral("Kapali"));
    ASSERT_TRUE(d);
    yazdirBas(d);
    QDialog* hata = nullptr;
    ASSERT_TRUE(bekle([&] { return (hata = programDialogu()) != nullptr; }));
    const QString yazi = yazilari(hata);
    // Positions in the joined text: -1 when a part is missing, otherwise their order shows which
    // is read first.
    const qsizetype neden = yazi.indexOf(g.yaziciIsiKabulEtmedi());
    const qsizetype yazicinin = yazi.indexOf(g.yazicininBildirdigi() + QStringLiteral(": "));
    EXPECT_GE(neden, 0) << qPrintable(yazi);
    EXPECT_GT(yazicinin, neden) << qPrintable(yazi);
    // Something must follow the label; the 2 stands for the colon and the space after it.
    EXPECT_GT(yazi.size(), yazicinin + g.yazicininBildirdigi().size() + 2) << qPrintable(yazi);
    // The result is held back while the dialog is up, so the caller can't move on before it has
    // been closed.
    EXPECT_FALSE(s->has_value());
    // Escape closes the dialog, and only then does the print end, as not done.
    QTest::keyClick(hata, Qt::Key_Escape);
    ASSERT_TRUE(bekle([&] { return s->has_value(); }));
    EXPECT_FALSE(**s);
}
