// The print plugin's road: the PDF the program wrote reaches the printing system, or the file the
// dialog named, as it is; page ranges are cut without drawing; every failure is answered as what it is.
#include "arayuz/motor/kanal_adlari.h"
#include "runner/eklenti/eklentiler.h"
#include "runner/eklenti/yazdirma/dosya_yazdirma_gondericisi.h"
#include "runner/eklenti/yazdirma/linux/cups_yazdirma_gondericisi.h"
#include "runner/eklenti/yazdirma/pdf_sayfa_helper.h"
#include "runner/eklenti/yazdirma/pdf_yazdirma_servis.h"

#include "destek/qt_yazdir.h"
#include "destek/yerel_cups.h"
#include "betik_yazdirma_dialogu.h"
#include "kayitci_cift.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <gtest/gtest.h>

#include <memory>

using nlohmann::ordered_json;

namespace {

// Five pages as the program writes them: each its own text and drawing; the fourth is A5.
QByteArray ornekPdf()
{
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter w(&tampon);
    w.setResolution(72);
    w.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&w);
    for (int i = 1; i <= 5; ++i) {
        if (i > 1) {
            w.setPageSize(QPageSize(i == 4 ? QPageSize::A5 : QPageSize::A4));
            w.newPage();
        }
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(20 * i, 30 * i, 100 + 10 * i, 60);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 18));
        p.drawText(40, 300, QStringLiteral("Sayfa %1 — Öğrenci Ağaoğlu").arg(i));
        p.fillRect(200, 400 + 10 * i, 40, 40, QColor(30 * i, 0, 120));
    }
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
        Pl_Buffer b("icerik");
        s.pipeContents(&b);
        b.finish();
        auto tampon = b.getBufferSharedPointer();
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
    return belge.render(sayfa, (nokta / 3).toSize());
}

// The pages `numaralar` (1-based) of the original, exactly as the cut document holds them.
void sayfalarAyni(const QByteArray& kesilen, const QByteArray& asil, const std::vector<int>& numaralar)
{
    const auto k = sayfalar(kesilen), a = sayfalar(asil);
    ASSERT_EQ(k.size(), numaralar.size());
    for (size_t i = 0; i < numaralar.size(); ++i) {
        EXPECT_TRUE(k[i] == a[size_t(numaralar[i] - 1)]) << "page " << numaralar[i];
        EXPECT_EQ(resim(kesilen, int(i)), resim(asil, numaralar[i] - 1)) << "page " << numaralar[i];
    }
}

QByteArray oku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A submitter that keeps what it was given and answers as told.
class KayitGonderici : public YazdirmaGondericisi {
public:
    YazdirmaSonuc cevap{YazdirmaSonuc::Durum::yazdirildi, {}, 7};
    QByteArray pdf;
    YazdirmaData secim;
    int sayi = 0;
    YazdirmaSonuc gonder(const QByteArray& p, const YazdirmaData& s) override
    {
        pdf = p;
        secim = s;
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
    KayitciCift kayitci;
    BetikYazdirmaDialogu dialog;
    QTemporaryDir klasor;
    const QByteArray pdf = ornekPdf();

    void SetUp() override
    {
        eklentileriKaydet(kayitci);
        PdfYazdirmaServis::ortam() = {&dialog, nullptr, nullptr};
    }
    void TearDown() override { PdfYazdirmaServis::ortam() = {}; }

    KayitciCift::Cevap yazdir(const QByteArray& belge)
    {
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
    const Durum durumlar[] = {
        {{{1, 1}}, {1}},
        {{{2, 4}}, {2, 3, 4}},
        {{{1, 2}, {4, 5}}, {1, 2, 4, 5}},
        {{{5, 5}}, {5}},
        {{{1, 5}}, {1, 2, 3, 4, 5}},
    };
    for (const Durum& d : durumlar) {
        const auto kesilen = PdfSayfaHelper::sayfalariAl(pdf, d.araliklar);
        ASSERT_TRUE(kesilen) << d.sayfalar.size();
        EXPECT_EQ(PdfSayfaHelper::sayfaSayisi(*kesilen), int(d.sayfalar.size()));
        sayfalarAyni(*kesilen, pdf, d.sayfalar);
    }
}

TEST(PdfSayfaHelper, OkunamayanBelgeVeBelgeDisiAralikReddedilir)
{
    const QByteArray pdf = ornekPdf();
    EXPECT_FALSE(PdfSayfaHelper::sayfaSayisi(QByteArray()));
    EXPECT_FALSE(PdfSayfaHelper::sayfaSayisi("Hello"));
    EXPECT_FALSE(PdfSayfaHelper::sayfalariAl("Hello", {{1, 1}}));
    const QList<QPair<int, int>> disarida[] = {{{0, 1}}, {{3, 2}}, {{5, 6}}, {{1, 2}, {6, 6}}, {}};
    for (const auto& a : disarida)
        EXPECT_FALSE(PdfSayfaHelper::sayfalariAl(pdf, a)) << a.size();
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
    sayfalarAyni(oku(yol), pdf, {2, 3, 5});
}

TEST_F(YazdirmaEklentisi, YaziciyaProgramınPdfiSecimlerleGider)
{
    KayitGonderici yazici;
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
    EXPECT_EQ(yazici.secim.belgeAdi, "9-A Optik Form.pdf");
    EXPECT_EQ(yazici.secim.kopya, 2);
    EXPECT_EQ(yazici.secim.sayfaAraliklariMetni(), "1-2,4");
    EXPECT_EQ(yazici.secim.yuz, YazdirmaData::Yuz::uzunKenar);
    EXPECT_FALSE(yazici.secim.renkli);
}

TEST_F(YazdirmaEklentisi, YazdirilamayanHerBelgeNedeniyleCevaplanir)
{
    KayitGonderici yazici;
    PdfYazdirmaServis::ortam().yazici = &yazici;
    using D = YazdirmaSonuc::Durum;
    struct Durum {
        const char* ad;
        std::optional<YazdirmaData> secim;
        YazdirmaSonuc gonderici;
        const char* durum;
        bool mesajVar;
    };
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
        EXPECT_TRUE(c.basarili) << d.ad;
        EXPECT_EQ(c.veri["yazdirildi"], false) << d.ad;
        EXPECT_EQ(c.veri["durum"], d.durum) << d.ad;
        EXPECT_EQ(!c.veri["mesaj"].get<std::string>().empty(), d.mesajVar) << d.ad;
    }
    EXPECT_FALSE(QFile::exists(klasor.filePath("x.pdf")));
}

TEST_F(YazdirmaEklentisi, OkunamayanPdfDialogAcilmadanReddedilir)
{
    QByteArray yarim = pdf;
    yarim.truncate(40);
    const auto c = yazdir(yarim);
    EXPECT_EQ(c.sayi, 1);
    EXPECT_FALSE(c.basarili);
    EXPECT_TRUE(dialog.istekler.empty());
}

TEST(CupsYazdirmaGondericisi, BaskiSistemiYoksaYaziciYok)
{
    QTemporaryDir k;
    const bool vardi = qEnvironmentVariableIsSet("CUPS_SERVER");
    const QByteArray eski = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", k.filePath("yok.sock").toUtf8());
    const YazdirmaSonuc s = CupsYazdirmaGondericisi().gonder(ornekPdf(), yaziciSecimi("Ofis"));
    if (vardi)
        qputenv("CUPS_SERVER", eski);
    else
        qunsetenv("CUPS_SERVER");
    EXPECT_EQ(s.durum, YazdirmaSonuc::Durum::yaziciYok);
    EXPECT_FALSE(s.mesaj.isEmpty());
    EXPECT_EQ(CupsYazdirmaGondericisi().gonder(ornekPdf(), YazdirmaData()).durum, YazdirmaSonuc::Durum::yaziciYok);
}

namespace {

// The plugin with the real CUPS submitter, against a scheduler of the test's own.
class YerelCupsaYazdirma : public YazdirmaEklentisi {
protected:
    static inline std::unique_ptr<YerelCups> cups;
    static void SetUpTestSuite()
    {
        // A queue without a driver, one that refuses jobs, and one with a driver for two sides.
        cups = std::make_unique<YerelCups>(
            QList<YerelCups::Kuyruk>{{"Sinif", true, false}, {"Kapali", false, false}, {"Ofis", true, true}});
        cups->baslat();
    }
    static void TearDownTestSuite() { cups.reset(); }
    void SetUp() override
    {
        if (!cups->neden().isEmpty())
            GTEST_SKIP() << "no scheduler of our own here: " << cups->neden().toStdString();
        YazdirmaEklentisi::SetUp();
    }
};

}

TEST_F(YerelCupsaYazdirma, KuyrugaProgramınPdfiVeSecimleriGider)
{
    struct Durum {
        const char* ad;
        int kopya;
        QList<QPair<int, int>> araliklar;
        YazdirmaData::Yuz yuz;
        bool renkli;
        bool sigdir;
        std::map<std::string, std::string> nitelik;
    };
    const Durum durumlar[] = {
        {"two copies of pages 2-3 and 5, duplex, grey, two to a sheet", 2, {{2, 3}, {5, 5}}, YazdirmaData::Yuz::uzunKenar,
         false, false,
         {{"copies", "2"}, {"page-ranges", "2-3,5-5"}, {"sides", "two-sided-long-edge"}, {"print-color-mode", "monochrome"},
          {"print-scaling", "none"}, {"number-up", "2"}}},
        {"every page, fitted", 1, {}, YazdirmaData::Yuz::tek, true, true,
         {{"copies", "1"}, {"sides", "one-sided"}, {"print-color-mode", "color"}, {"print-scaling", "fit"}, {"number-up", "2"}}},
    };
    for (const Durum& d : durumlar) {
        dialog.secim = yaziciSecimi("Sinif");
        dialog.secim->kopya = d.kopya;
        dialog.secim->sayfaAraliklari = d.araliklar;
        dialog.secim->yuz = d.yuz;
        dialog.secim->renkli = d.renkli;
        dialog.secim->sayfayaSigdir = d.sigdir;
        // A further choice of the dialog's, and one that its own copies must win over.
        dialog.secim->sistemSecenekleri = {{"number-up", "2"}, {"copies", "9"}};
        const auto c = yazdir();
        ASSERT_EQ(c.sayi, 1) << d.ad;
        ASSERT_EQ(c.veri["durum"], "yazdirildi") << d.ad << " " << c.veri.dump();
        const int is = c.veri["isNo"];
        ASSERT_GT(is, 0) << d.ad;
        // The spooled document is the program's PDF, byte for byte: nothing was drawn on the way.
        EXPECT_EQ(cups->belge(is), pdf) << d.ad;
        const auto n = cups->nitelikler(is);
        EXPECT_EQ(n.count("page-ranges"), d.araliklar.isEmpty() ? 0u : 1u) << d.ad;
        for (const auto& [ad, deger] : d.nitelik) {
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
    for (const Durum& d : {Durum{"Kapali", "reddedildi"}, Durum{"Olmayan", "yaziciYok"}}) {
        dialog.secim = yaziciSecimi(d.kuyruk);
        const auto c = yazdir();
        ASSERT_EQ(c.sayi, 1) << d.kuyruk;
        EXPECT_EQ(c.veri["yazdirildi"], false) << d.kuyruk;
        EXPECT_EQ(c.veri["durum"], d.durum) << d.kuyruk << " " << c.veri.dump();
        EXPECT_FALSE(c.veri["mesaj"].get<std::string>().empty()) << d.kuyruk;
        EXPECT_EQ(c.veri["isNo"], 0) << d.kuyruk;
    }
}

namespace {

QPrintDialog* acikYazdirmaDialogu()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

template <class T>
T* bul(QWidget* kok, const char* ad)
{
    return kok->findChild<T*>(QString::fromLatin1(ad));
}

}

// The system's dialog only chooses: what was picked in it is read back as the job's choices.
TEST_F(YerelCupsaYazdirma, SistemDialogundaSecilenlerIsinSecimleriOlur)
{
    SistemYazdirmaDialogu sistem;
    std::optional<std::optional<YazdirmaData>> sonuc;
    const auto ac = [&] {
        sonuc.reset();
        sistem.ac({"Karne.pdf", 5, "Sayfaya sığdır"}, [&](std::optional<YazdirmaData> s) { sonuc = s; });
        return acikYazdirmaDialogu();
    };

    QPrintDialog* d = ac();
    ASSERT_TRUE(d);
    auto* yazicilar = bul<QComboBox>(d, "printers");
    ASSERT_TRUE(yazicilar);
    yazicilar->setCurrentIndex(yazicilar->findText("Ofis"));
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
    QCoreApplication::processEvents();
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
    yazicilar->setCurrentIndex(yazicilar->count() - 1);
    const QString yol = klasor.filePath("karne.pdf");
    bul<QLineEdit>(d, "filename")->setText(yol);
    d->accept();
    QCoreApplication::processEvents();
    ASSERT_TRUE(sonuc && *sonuc);
    EXPECT_TRUE((*sonuc)->yazici.isEmpty());
    EXPECT_EQ((*sonuc)->dosyaYolu, yol);
    EXPECT_TRUE((*sonuc)->sayfaAraliklari.isEmpty());
    EXPECT_FALSE((*sonuc)->sayfayaSigdir);

    // Closed without printing: nothing chosen.
    d = ac();
    ASSERT_TRUE(d);
    d->reject();
    QCoreApplication::processEvents();
    ASSERT_TRUE(sonuc);
    EXPECT_FALSE(*sonuc);
}

// A driver's colour model is the colour choice of a printer that has one; the dialog's further
// choices travel by their CUPS names, an empty one left out.
TEST_F(YerelCupsaYazdirma, SurucununRenkModeliRenkSecimiOlur)
{
    struct Durum {
        QStringList secenekler;
        bool renkli;
    };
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
        const YazdirmaData y = SistemYazdirmaDialogu::secimiOku(yazici, {"Karne.pdf", 5, {}}, false);
        EXPECT_EQ(y.yazici, "Ofis");
        EXPECT_EQ(y.renkli, d.renkli) << d.secenekler.join(' ').toStdString();
        QStringList gecen;
        for (const auto& [ad, deger] : y.sistemSecenekleri)
            gecen << QString::fromUtf8(ad) << QString::fromUtf8(deger);
        QStringList beklenen = d.secenekler;
        beklenen.removeAll(QString());
        beklenen.removeAll("job-billing");
        EXPECT_EQ(gecen, beklenen);
    }
}
