#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "arayuz/widget/rapor/ayar/rapor_ayar_ekran.h"
#include "arayuz/widget/rapor/base/rapor_servis.h"
#include "arayuz/widget/rapor/font/font_ayar_widget.h"
#include "arayuz/widget/rapor/font/font_servis.h"
#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"
#include "dokuman_test_arac.h"

#include "../widget_test_destek.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <typeinfo>

#include <functional>

namespace {
const DilGenel& dil() { return DilGenel::inst(); }

// A report with one table per class title, optional chart support, custom and data rows.
class DenemeRapor : public RaporBase {
public:
    QStringList siniflar{"9-A", "9-B"};
    bool grafikli = false;
    bool ozelVar = false;
    int hesaplama = 0;
    QList<bool> veriSatiriYenileme;

    int64_t ayarGrupId() const override { return 25; }
    QString raporAd() const override { return QStringLiteral("Net Raporu"); }
    GorunumType gorunumType() const override { return GorunumType::tablo; }
    QString getRaporlananAd() const override { return QStringLiteral("Deneme 1"); }
    bool isGrafikDestekli() const override { return grafikli; }
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile) override
    {
        veriSatiriYenileme << isDegisinceYenile;
        return {new NegatifPuanWidget(negatifPuanType(), [this](int v) { setNegatifPuanType(v); }),
                new GruplandirmaTypeWidget(gruplandirmaType(), [this](int v) { setGruplandirmaType(v); })};
    }
    AyarWidgetListe getOzelAyarlar() override
    {
        if (!ozelVar)
            return {};
        return {new RaporGorunumTypeWidget(raporGorunumType(), [this](int v) { setRaporGorunumType(v); })};
    }
    QCoro::Task<void> setIcerik() override
    {
        ++hesaplama;
        std::vector<TabloData> yeni;
        for (const QString& s : siniflar) {
            TabloData t;
            t.basliklar = {{QStringLiteral("Sınıf"), s}};
            t.satirlar = {{"Ad", "Net"}, {"Ayşe " + s, "12.5"}};
            yeni.push_back(t);
        }
        tablolar.ata(std::move(yeni));
        co_return;
    }
};

QStringList adlar(const QList<DosyaData>& l)
{
    QStringList s;
    for (const DosyaData& d : l)
        s << d.tamAd();
    return s;
}

// The class names of the rows, headings as "Baslik:<text>", dividers as "-".
QStringList satirlar(const RaporAyarController& c)
{
    QStringList s;
    for (const QPointer<QWidget>& w : c.ayarListesi) {
        if (auto* b = qobject_cast<BaslikWidget*>(w.data()))
            s << "Baslik:" + b->baslik();
        else if (w->objectName() == RaporAyarController::ayiriciAdi)
            s << "-";
        else
            s << QString::fromLatin1(typeid(*w.data()).name()).remove(QRegularExpression("^[0-9]+"));
    }
    return s;
}

// Records the argument it was opened with.
class KayitController : public ControllerBase {
public:
    static inline QList<DosyaData> sonDosyalar;
    static inline int acilma = 0;

protected:
    void onInit() override
    {
        ++acilma;
        if (const auto* a = argumentAs<DosyaControllerArguments>())
            sonDosyalar = a->dosyalar;
    }
};
class KayitEkran : public EkranBase {
public:
    KayitEkran() { controllerAta(std::make_unique<KayitController>()); }
};

QString sonBildirim()
{
    const auto& g = BildirimKuyrugu::inst().gosterilen();
    return g ? g->mesaj : QString();
}
}

class RaporAyarTest : public EkranliTest {
protected:
    TestAyarOrtami ortam;
    DenemeRapor rapor;
    Gozlenebilir<bool> yukleniyor{false};

    void SetUp() override
    {
        EkranliTest::SetUp();
        RaporAyarEkran::rotaKaydet();
        nav().kaydet(DosyaController::rota, [] { return new KayitEkran; });
        KayitController::acilma = 0;
        KayitController::sonDosyalar.clear();
        BildirimKuyrugu::inst().temizle();
    }
    void TearDown() override
    {
        BildirimKuyrugu::inst().temizle();
        EkranliTest::TearDown();
    }

    // Runs the loop until the settings screen is on top with its rows built.
    RaporAyarEkran* ayarEkrani()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 3000) {
            QCoreApplication::processEvents();
            if (auto* e = qobject_cast<RaporAyarEkran*>(nav().mevcut()); e && e->c()->isYuklendi())
                return e;
        }
        return nullptr;
    }
    // Opens the screen alone, as the run does, without waiting for its result.
    RaporAyarEkran* ac(bool isYazdir)
    {
        nav().push(RaporAyarController::rota, RaporAyarControllerArgument{isYazdir, &rapor});
        return ayarEkrani();
    }
    // The run with the screen confirmed (or closed when `onayla` is false).
    QList<DosyaData> calistir(RaporServis& servis, bool isYazdir, bool onayla = true)
    {
        auto gorev = servis._getDosyalar(isYazdir);
        RaporAyarEkran* e = ayarEkrani();
        if (!e) {
            ADD_FAILURE() << "no settings screen";
            return {};
        }
        if (onayla)
            QCoro::waitFor(e->c()->onTamam());
        else
            nav().pop();
        return QCoro::waitFor(gorev);
    }
};

TEST_F(RaporAyarTest, IcerikBolumlerSirasiyla)
{
    RaporAyarEkran* e = ac(false);
    ASSERT_TRUE(e);
    const QString dokuman = "Baslik:" + dil().itemAyarlari(dil().dokumanTuru());
    const QString gorunum = "Baslik:" + dil().itemAyarlari(dil().gorunum());
    const QString veri = "Baslik:" + dil().itemAyarlari(dil().data());
    EXPECT_EQ(satirlar(*e->c()),
              (QStringList{dokuman, "PdfWidget", "ExcelWidget", "TextWidget", "CsvWidget", "ZipWidget",
                           "SwitchAyarWidget", "SwitchAyarWidget", "-", gorunum, "DokumanYonTypeWidget",
                           "MarginTypeWidget", "DokumanTemaTypeWidget", "DokumanFontSizeTypeWidget", "FontAyarWidget",
                           "-", veri, "NegatifPuanWidget", "GruplandirmaTypeWidget", "-"}));
    // The data rows store without recomputing: the run recomputes once confirmed.
    EXPECT_EQ(rapor.veriSatiriYenileme, (QList<bool>{false}));
    EXPECT_EQ(rapor.hesaplama, 0);
    // The view took every row.
    for (const QPointer<QWidget>& w : e->c()->ayarListesi)
        EXPECT_TRUE(w && w->parent());
    EXPECT_EQ(dil().itemAyarlari(dil().dokumanTuru()), "Belge Türü Ayarları");
}

TEST_F(RaporAyarTest, YazdirmadaYalnizPdfVeGrafikOzelBolumVarsa)
{
    rapor.grafikli = true;
    rapor.ozelVar = true;
    RaporAyarEkran* e = ac(true);
    ASSERT_TRUE(e);
    const QStringList s = satirlar(*e->c());
    const QStringList dokumanBolumu = s.mid(1, s.indexOf("-") - 1);
    EXPECT_EQ(dokumanBolumu, (QStringList{"PdfWidget", "GrafikWidget", "GrafikTypeWidget"}));
    EXPECT_TRUE(s.contains("Baslik:" + dil().itemAyarlari(dil().ozel())));
    EXPECT_TRUE(s.contains("RaporGorunumTypeWidget"));
    EXPECT_EQ(s.count("-"), 4);
}

TEST_F(RaporAyarTest, OnayUyarilariVeSayim)
{
    struct Durum {
        const char* ad;
        bool yazdir, pdf, excel, grafik, grafikli;
        QString uyari;  // empty: the screen closes
    };
    const QString hicbiri = dil().itemSecmediniz(dil().dokumanTuru());
    const QString birTane = dil().yazdirmakIcinBirtaneDosyaSecin();
    const std::vector<Durum> durumlar{
        {"hiçbiri", false, false, false, false, false, hicbiri},
        {"sunulmayan grafik sayılmaz", false, false, false, true, false, hicbiri},
        {"yalnız excel", false, false, true, false, false, {}},
        {"yazdırmada excel sayılmaz", true, false, true, false, false, hicbiri},
        {"yazdırmada pdf ve grafik", true, true, false, true, true, birTane},
        {"yazdırmada grafik", true, false, false, true, true, {}},
        {"yazdırmada pdf ve excel", true, true, true, false, false, {}},
        {"pdf ve excel", false, true, true, false, false, {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        rapor.grafikli = d.grafikli;
        rapor.setIsPdf(d.pdf);
        rapor.setIsExcel(d.excel);
        rapor.setIsGrafik(d.grafik);
        BildirimKuyrugu::inst().temizle();
        const int derinlik = nav().derinlik();
        RaporAyarEkran* e = ac(d.yazdir);
        ASSERT_TRUE(e);
        if (d.uyari.isEmpty())
            Bildirim::uyari(QStringLiteral("önceki uyarı"));
        QCoro::waitFor(e->c()->onTamam());
        if (d.uyari.isEmpty()) {
            EXPECT_EQ(nav().derinlik(), derinlik);
            EXPECT_EQ(sonBildirim(), "");
            EXPECT_EQ(e->sonuc().has_value() ? std::any_cast<bool>(e->sonuc()) : false, true);
        } else {
            EXPECT_EQ(sonBildirim(), d.uyari);
            EXPECT_EQ(nav().mevcut(), e);
            nav().pop();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(hicbiri, "Belge türü seçmediniz.");
}

TEST_F(RaporAyarTest, FontSecilmediyseSorulurCevapNeOlursaOlsunKapanir)
{
    for (bool evet : {false, true}) {
        const size_t once = sunucu->istekler().size();
        if (evet)
            sunucu->kabulEt();
        else
            sunucu->reddet();
        RaporAyarEkran* e = ac(false);
        ASSERT_TRUE(e);
        QCoro::waitFor(e->c()->onTamam());
        ASSERT_EQ(sunucu->istekler().size(), once + 1);
        const DialogIstek& i = istek(once);
        EXPECT_EQ(i.baslik, dil().uyari());
        EXPECT_EQ(i.mesaj, dil().raporFontSecUyari());
        EXPECT_EQ(i.onayMetni, dil().evet());
        EXPECT_EQ(i.iptalMetni, dil().iptal());
        // No font screen in this build: the run goes on with the built-in font.
        EXPECT_NE(nav().mevcut(), e);
    }

    // With a chosen font nothing is asked.
    GenelHiveServis::_raporFont().add(RaporFont("Noto Sans", QByteArray("font")));
    const size_t once = sunucu->istekler().size();
    RaporAyarEkran* e = ac(false);
    ASSERT_TRUE(e);
    QCoro::waitFor(e->c()->onTamam());
    EXPECT_EQ(sunucu->istekler().size(), once);
    EXPECT_NE(nav().mevcut(), e);
}

TEST_F(RaporAyarTest, CalistirmaKapatilincaBosOnaylaninncaDosyalar)
{
    RaporServis servis(yukleniyor, rapor);
    // Closed without confirming: nothing, the busy flag untouched, a changed value stays stored.
    {
        auto gorev = servis._getDosyalar(false);
        RaporAyarEkran* e = ayarEkrani();
        ASSERT_TRUE(e);
        auto* excel = dynamic_cast<ExcelWidget*>(e->c()->ayarListesi.at(2).data());
        ASSERT_TRUE(excel);
        QCoro::waitFor(excel->degistir(false));
        nav().pop();
        EXPECT_TRUE(QCoro::waitFor(gorev).isEmpty());
        EXPECT_FALSE(rapor.isExcel());
        EXPECT_EQ(rapor.hesaplama, 0);
    }
    rapor.setIsExcel(true);
    const QList<DosyaData> d = calistir(servis, false);
    EXPECT_EQ(adlar(d), (QStringList{"Net Raporu.pdf", "Net Raporu.xlsx"}));
    EXPECT_EQ(rapor.hesaplama, 1);
    EXPECT_FALSE(yukleniyor());
}

TEST_F(RaporAyarTest, YazdirmaTekPdfGrupsuzZipsiz)
{
    // Per-group files, zip, text and CSV are all on: printing makes one PDF of all tables.
    rapor.setIsGruplarIcinFarkliDosya(true);
    rapor.setIsZip(true);
    rapor.setIsText(true);
    rapor.setIsCsv(true);
    rapor.setIsDosyaAdiniDetaylandir(true);
    RaporServis servis(yukleniyor, rapor);
    const QList<DosyaData> d = calistir(servis, true);
    ASSERT_EQ(adlar(d), (QStringList{"Deneme 1 Net Raporu.pdf"}));
    const QString metin = pdfMetin(*d[0].bytes);
    EXPECT_TRUE(metin.contains("Ayşe 9-A"));
    EXPECT_TRUE(metin.contains("Ayşe 9-B"));

    // The same settings outside printing: per-group files, packed into one archive.
    const QList<DosyaData> z = calistir(servis, false);
    ASSERT_EQ(adlar(z), (QStringList{"Deneme 1 Net Raporu.zip"}));
    EXPECT_FALSE(zipGirdi(*z[0].bytes, "Deneme 1 9-A Net Raporu.pdf").isEmpty());
    EXPECT_FALSE(zipGirdi(*z[0].bytes, "Deneme 1 9-B Net Raporu.csv").isEmpty());
}

TEST_F(RaporAyarTest, KaydetDosyaListesiniAcarYazdirIlkDosyayiYazdirir)
{
    auto kanal = TestKanalTasiyici::kur();
    kanal->cevapla("morvena/yazdirma", "yazdir", [](const nlohmann::ordered_json&) {
        return nlohmann::ordered_json{{"yazdirildi", true}};
    });
    rapor.setIsZip(true);
    {
        RaporServis servis(yukleniyor, rapor);
        auto gorev = servis.kaydet();
        RaporAyarEkran* e = ayarEkrani();
        ASSERT_TRUE(e);
        QCoro::waitFor(e->c()->onTamam());
        QCoro::waitFor(gorev);
    }
    EXPECT_EQ(KayitController::acilma, 1);
    EXPECT_EQ(adlar(KayitController::sonDosyalar), (QStringList{"Net Raporu.zip"}));
    nav().pop();

    {
        RaporServis servis(yukleniyor, rapor);
        auto gorev = servis.yazdir();
        RaporAyarEkran* e = ayarEkrani();
        ASSERT_TRUE(e);
        QCoro::waitFor(e->c()->onTamam());
        QCoro::waitFor(gorev);
    }
    std::vector<TestKanalTasiyici::Mesaj> yazdirma;
    for (const auto& m : kanal->mesajlar())
        if (m.kanal == "morvena/yazdirma")
            yazdirma.push_back(m);
    ASSERT_EQ(yazdirma.size(), 1u);
    EXPECT_EQ(yazdirma[0].metot, "yazdir");
    EXPECT_EQ(yazdirma[0].argumanlar.value("ad", ""), "Net Raporu.pdf");
    const QByteArray pdf = QByteArray::fromBase64(QByteArray::fromStdString(yazdirma[0].argumanlar.value("pdf", "")));
    EXPECT_TRUE(pdf.startsWith("%PDF"));

    // A run that is closed opens nothing.
    {
        RaporServis servis(yukleniyor, rapor);
        auto gorev = servis.kaydet();
        ASSERT_TRUE(ayarEkrani());
        nav().pop();
        QCoro::waitFor(gorev);
    }
    EXPECT_EQ(KayitController::acilma, 1);
}

TEST_F(RaporAyarTest, ArgumansizEkranBosKalir)
{
    nav().push(RaporAyarController::rota);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    auto* e = qobject_cast<RaporAyarEkran*>(nav().mevcut());
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->c()->isYuklendi());
    EXPECT_TRUE(e->c()->ayarListesi.empty());
    QCoro::waitFor(e->c()->onTamam());
    EXPECT_EQ(nav().mevcut(), e);
}

// ---- the report font

TEST_F(RaporAyarTest, FontBaytlari)
{
    auto yerlesik = QCoro::waitFor(FontServis::getByteData());
    ASSERT_TRUE(yerlesik.has_value());
    EXPECT_GT(yerlesik->size(), 10000);
    EXPECT_FALSE(FontServis::getFont());

    // The built-in font missing: the error notification, one log record, nothing.
    FontServis::standartFontOkuyucu = [] { return std::optional<QByteArray>{}; };
    const size_t loglar = GenelHiveServis::_log().values().size();
    EXPECT_FALSE(QCoro::waitFor(FontServis::getByteData()).has_value());
    const auto kayitlar = GenelHiveServis::_log().values();
    ASSERT_EQ(kayitlar.size(), loglar + 1);
    EXPECT_EQ(kayitlar.back()->konum, "FontServis");
    EXPECT_FALSE(sonBildirim().isEmpty());
    FontServis::standartFontOkuyucu = {};

    // A chosen font: exactly its stored bytes.
    const QByteArray dosya("\x00\x01\x00\x00secilen-font", 16);
    GenelHiveServis::_raporFont().add(RaporFont("Noto Serif", dosya));
    EXPECT_EQ(QCoro::waitFor(FontServis::getByteData()), dosya);
    FontAyarWidget satir;
    EXPECT_EQ(satir.baslik(), dil().font());
    EXPECT_EQ(satir.altBaslik(), "Noto Serif");
}

TEST_F(RaporAyarTest, FontEkraniAcilirVeBeklenir)
{
    int acilan = 0;
    nav().kaydet(FontServis::grupEkranRota, [&] {
        ++acilan;
        return new EkranBase;
    });
    sunucu->kabulEt();
    auto gorev = FontServis::isFontSecilmediyseUyar();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(acilan, 1);
    EXPECT_FALSE(gorev.isReady());
    nav().pop();
    QCoro::waitFor(gorev);

    FontAyarWidget bos;
    EXPECT_EQ(bos.altBaslik(), "");
}

// Every framework row of the look and document lists stores its own setting in the report's group.
TEST_F(RaporAyarTest, CerceveSatirlariKendiAyariniSaklar)
{
    rapor.grafikli = true;
    struct Beklenen {
        const char* satir;
        std::function<QVariant()> oku;
        QVariant once, sonra;
    };
    // Choice rows get their last option; switches are flipped.
    const std::vector<Beklenen> beklenen{
        {"PdfWidget", [&] { return rapor.isPdf(); }, true, false},
        {"ExcelWidget", [&] { return rapor.isExcel(); }, true, false},
        {"TextWidget", [&] { return rapor.isText(); }, false, true},
        {"CsvWidget", [&] { return rapor.isCsv(); }, false, true},
        {"GrafikWidget", [&] { return rapor.isGrafik(); }, false, true},
        {"GrafikTypeWidget", [&] { return rapor.grafikType(); }, 1, 4},
        {"ZipWidget", [&] { return rapor.isZip(); }, false, true},
        {"SwitchAyarWidget", [&] { return rapor.isDosyaAdiniDetaylandir(); }, false, true},
        {"SwitchAyarWidget", [&] { return rapor.isGruplarIcinFarkliDosya(); }, false, true},
        {"DokumanYonTypeWidget", [&] { return rapor.dokumanYonType(); }, 0, 1},
        {"MarginTypeWidget", [&] { return rapor.marginType(); }, 1, 2},
        {"DokumanTemaTypeWidget", [&] { return rapor.dokumanTemaType(); }, 0, 0},
        {"DokumanFontSizeTypeWidget", [&] { return rapor.fontSizeType(); }, 0, 4},
    };
    AyarWidgetListe l = rapor.getDokumanAyarlari(false);
    for (QWidget* w : rapor.getGorunumAyarlari())
        if (!dynamic_cast<FontAyarWidget*>(w))
            l.push_back(w);
        else
            delete w;
    ASSERT_EQ(l.size(), beklenen.size());
    for (size_t i = 0; i < l.size(); ++i) {
        std::unique_ptr<QWidget> w(l[i]);
        const Beklenen& b = beklenen[i];
        SCOPED_TRACE(std::string(b.satir) + " " + std::to_string(i));
        EXPECT_EQ(QString::fromLatin1(typeid(*w).name()).remove(QRegularExpression("^[0-9]+")), b.satir);
        EXPECT_EQ(b.oku(), b.once);
        if (auto* s = dynamic_cast<SwitchAyarWidget*>(w.get())) {
            QCoro::waitFor(s->degistir(!s->deger()));
        } else if (auto* r = dynamic_cast<RadioListAyarWidget*>(w.get())) {
            sunucu->cevapUret([](const DialogIstek& istek) {
                return DialogCevap{true, {}, {static_cast<int>(istek.secenekler.size()) - 1}};
            });
            QCoro::waitFor(r->degistir());
        } else {
            ADD_FAILURE();
        }
        EXPECT_EQ(b.oku(), b.sonra);
    }
    // The dark look (0) is the style row's last option; the light one stored through it too.
    DokumanTemaTypeWidget tema(rapor.dokumanTemaType(), [&](int v) { rapor.setDokumanTemaType(v); });
    sunucu->kabulEt({}, {0});
    QCoro::waitFor(tema.degistir());
    EXPECT_EQ(rapor.dokumanTemaType(), 1);
    EXPECT_EQ(rapor.dokumanTema(), DokumanTema::acik());
}

// The real view: once loaded, every row is laid out in the card under the title bar.
TEST_F(RaporAyarTest, EkranSatirlariGosterir)
{
    rapor.grafikli = true;
    RaporAyarEkran* e = ac(false);
    ASSERT_TRUE(e);
    e->resize(420, 900);
    e->show();
    QCoreApplication::processEvents();
    const QImage resim = e->grab().toImage();
    EXPECT_EQ(resim.width(), 420);
    for (const QPointer<QWidget>& w : e->c()->ayarListesi) {
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisibleTo(e));
        EXPECT_TRUE(e->isAncestorOf(w));
    }
    if (const QByteArray yol = qgetenv("RAPOR_AYAR_RESIM"); !yol.isEmpty())
        resim.save(QString::fromLocal8Bit(yol));
    e->hide();
}

// By keys alone, as the program's window takes them: the confirm button has the focus when the
// screen opens, Tab runs from it down every row in order and back by the close button, and
// Enter on it goes on with the print.
TEST_F(RaporAyarTest, KlavyeIleOnayaUlasilirEnterDevamEder)
{
    Erisim::donusTusuDugmeleriBasar();
    RaporServis servis(yukleniyor, rapor);
    auto gorev = servis._getDosyalar(true);
    RaporAyarEkran* e = ayarEkrani();
    ASSERT_TRUE(e);
    QPointer<QWidget> pencere = e->window();
    pencere->resize(420, 900);
    pencere->show();
    pencere->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pencere));
    QWidget* tamam = e->findChild<QWidget*>(QStringLiteral("tamam"));
    ASSERT_TRUE(tamam);
    kosulGerceklesene([&] { return QApplication::focusWidget() == tamam; }, 10000);
    ASSERT_EQ(QApplication::focusWidget(), tamam);

    // Each row, then the controls in it (a switch row's switch).
    const auto odaklanir = [e](QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(e); };
    QList<QWidget*> beklenen{tamam};
    for (const QPointer<QWidget>& w : e->c()->ayarListesi) {
        if (!w)
            continue;
        if (odaklanir(w))
            beklenen << w;
        for (QWidget* ic : w->findChildren<QWidget*>())
            if (odaklanir(ic))
                beklenen << ic;
    }
    beklenen << e->findChild<QWidget*>(QStringLiteral("kapat"));
    ASSERT_GT(beklenen.size(), 5);
    QList<QWidget*> gecilen{tamam};
    for (int i = 0; i < 3 * beklenen.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == tamam)
            break;
        if (e->isAncestorOf(QApplication::focusWidget()))
            gecilen << QApplication::focusWidget();
    }
    EXPECT_EQ(gecilen, beklenen);

    ASSERT_EQ(QApplication::focusWidget(), tamam);
    QTest::keyClick(tamam, Qt::Key_Return);
    EXPECT_EQ(adlar(QCoro::waitFor(gorev)), QStringList{"Net Raporu.pdf"});
    if (pencere)
        pencere->hide();
}

// A stored report font that is no font (a broken download): the documents fall back to the
// built-in face instead of failing.
TEST_F(RaporAyarTest, BozukFontlaBelgeYineYazilir)
{
    for (const QByteArray& bozuk : {QByteArray(), QByteArray("<html>404</html>"), QByteArray(70000, '\xff')}) {
        GenelHiveServis::_raporFont().clear();
        GenelHiveServis::_raporFont().add(RaporFont("Bozuk", bozuk));
        RaporServis servis(yukleniyor, rapor);
        const QList<DosyaData> d = calistir(servis, false);
        ASSERT_EQ(adlar(d), (QStringList{"Net Raporu.pdf", "Net Raporu.xlsx"})) << bozuk.size();
        EXPECT_TRUE(pdfMetin(*d[0].bytes).contains("Ayşe 9-A"));
    }
}
