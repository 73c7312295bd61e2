#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/ogrenci_sonuclari_pdf.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/ogrenci_sonuclari_rapor.h"
#include "morvena/view/rapor/sinav/sinav_rapor_controller_argument.h"
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/extension.h"
#include "morvena/core/dil.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "dokuman_test_arac.h"
#include "sinav_rapor_test_arac.h"
#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/ornek_sinav.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

namespace os = sinav::ogrenci_sonuclari;

const os::OgrenciData* ogrenciSonuclariBul(const std::vector<os::SinifData>& l, const QString& numara)
{
    for (const os::SinifData& s : l)
        for (const os::OgrenciData& o : s.ogrenciler)
            if (o.numara == numara)
                return &o;
    return nullptr;
}

QStringList ogrenciSonuclariSatirlar(const std::vector<std::pair<QString, QStringList>>& l, const QString& ders)
{
    for (const auto& [ad, satirlar] : l)
        if (ad == ders)
            return satirlar;
    return {};
}

class OgrenciSonuclariTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        ornek = OrnekSinav::olustur();
        ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(ornek.sinav)));
    }
    void TearDown() override { Veritabani::inst().kapat(); }

    std::vector<os::SinifData> veri(bool grupla = true, std::optional<QString> anahtar = std::nullopt)
    {
        return *QCoro::waitFor(servis.getData(grupla, anahtar));
    }
    // Course results of the papers overwritten in memory: (Türkçe net, Matematik net) each.
    void netler(std::initializer_list<std::pair<double, double>> l)
    {
        kagitServis->kagitlar.resize(l.size());
        size_t i = 0;
        for (const auto& [t, m] : l) {
            kagitServis->kagitlar[i]->sonuclar[0].l = t;
            kagitServis->kagitlar[i]->sonuclar[1].l = m;
            ++i;
        }
    }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    OrnekSinav ornek;
    std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();
    os::OgrenciSonuclariDataServis servis{kagitServis};
};

// Hand-worked on the sample exam (see ornek_sinav.h): counts, nets, tests and outcome lines.
TEST_F(OgrenciSonuclariTest, FixtureCards)
{
    const auto l = veri(true, QStringLiteral("2"));
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].ad, QStringLiteral("8-A"));
    EXPECT_EQ(l[1].ad, QStringLiteral("8-B"));
    ASSERT_EQ(l[0].ogrenciler.size(), 3u);
    EXPECT_EQ(l[0].ogrenciler[0].numara, QStringLiteral("101"));
    EXPECT_EQ(l[0].ogrenciler[2].numara, QStringLiteral("103"));

    struct Durum {
        const char* numara;
        int ders;
        int64_t d, y, b;
        double net;
    };
    // 101 Türkçe: 1-3 right, 4 cancelled, 5 right for all, 6 E the additional, 7 B, 8 A, 9 CD;
    // 10 has no key. Matematik: A right, 4 cancelled (blank in the score), 7 B wrong, 9 blank.
    // 203: every answer blank.
    const Durum durumlar[] = {
        {"101", 0, 8, 0, 2, 8.0},
        {"101", 1, 7, 1, 2, 6.75},
        {"203", 0, 1, 0, 9, 1.0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.numara) + " " + std::to_string(d.ders));
        const os::OgrenciData* o = ogrenciSonuclariBul(l, QString::fromUtf8(d.numara));
        ASSERT_TRUE(o);
        ASSERT_EQ(o->dersler.size(), 2u);
        const os::DersData& dd = o->dersler[size_t(d.ders)];
        EXPECT_EQ(dd.dogru, d.d);
        EXPECT_EQ(dd.yanlis, d.y);
        EXPECT_EQ(dd.bos, d.b);
        EXPECT_DOUBLE_EQ(dd.net, d.net);
        ASSERT_TRUE(dd.siralama);
        EXPECT_TRUE(dd.siralama->endsWith(QStringLiteral("/6")));
    }
    const os::OgrenciData* ada = ogrenciSonuclariBul(l, QStringLiteral("101"));
    ASSERT_TRUE(ada);
    EXPECT_EQ(ada->dersler[0].ad, QStringLiteral("Türkçe"));
    EXPECT_DOUBLE_EQ(ada->toplamNet, ada->dersler[0].net + ada->dersler[1].net);
    // Two tests named after the courses; Türkçe's question 10 has no key: one answer more.
    ASSERT_EQ(ada->testler.size(), 2u);
    EXPECT_EQ(ada->testler[0].ad, QStringLiteral("Türkçe"));
    EXPECT_EQ(ada->testler[0].yanitlar.size(), 10u);
    EXPECT_EQ(ada->testler[0].anahtarlar.size(), 9u);
    EXPECT_EQ(ada->testler[0].yanitlar[8].metin, QStringLiteral("CD"));
    EXPECT_EQ(ada->testler[0].yanitlar[9].metin, QStringLiteral(" "));
    EXPECT_EQ(ada->testler[0].anahtarlar[0].metin, QStringLiteral("A"));
    EXPECT_EQ(ada->testler[0].anahtarlar[0].isDogru, true);
    EXPECT_EQ(ada->testler[1].anahtarlar.size(), 10u);
    // Outcome lines: question order, outcome 0 and unlinked questions left out, the deleted one empty.
    EXPECT_EQ(ogrenciSonuclariSatirlar(ada->kazanimlar, QStringLiteral("Türkçe")),
              (QStringList{"1-) Sözcükte anlam", "2-) Sözcükte anlam", "3-) Cümlede anlam", "4-) Paragraf",
                           "5-) Cümlede anlam", "6-) ", "9-) Paragraf", "10-) Paragraf"}));
    const QStringList analiz = ogrenciSonuclariSatirlar(ada->kazanimAnalizleri, QStringLiteral("Matematik"));
    EXPECT_TRUE(analiz.contains(QStringLiteral("Sayılar (") + Dil::inst().dogru() + QStringLiteral(" : ") +
                                StringExtension::toYuzdeDil(QStringLiteral("100.00"), true) + QLatin1Char(')')))
        << analiz.join(" | ").toStdString();
    EXPECT_EQ(servis.getPuanSiralamalari(), (QStringList{DilGenel::inst().net(), DilGenel::inst().puan()}));
}

TEST_F(OgrenciSonuclariTest, RanksAndSortKeys)
{
    struct Durum {
        const char* ne;
        std::vector<std::pair<double, double>> netler;
        QString anahtar;
        // numbers in overall order where fixed; "" where a tie leaves either order
        QStringList sira;
    };
    const Durum durumlar[] = {
        {"nets 50, 50, 40", {{30, 20}, {30, 20}, {20, 20}}, "net", {"", "", "103"}},
        {"a course name ranks by that course", {{30, 5}, {10, 20}, {20, 10}}, "Matematik", {"102", "103", "101"}},
        {"the points key", {{30, 5}, {10, 20}, {20, 10}}, DilGenel::inst().puan(), {}},
        {"fixed key 3 is the total net", {{30, 5}, {10, 20}, {20, 40}}, "3", {"103", "101", "102"}},
        // Equal totals keep the order the course ranking left: the last course, Matematik, decides.
        {"equal totals in the last course's order", {{10, 20}, {20, 10}, {15, 15}}, "net", {"101", "103", "102"}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ne);
        kagitServis->kagitlar.clear();
        ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(ornek.sinav)));
        kagitServis->kagitlar.resize(d.netler.size());
        for (size_t i = 0; i < d.netler.size(); ++i) {
            kagitServis->kagitlar[i]->sonuclar[0].l = d.netler[i].first;
            kagitServis->kagitlar[i]->sonuclar[1].l = d.netler[i].second;
        }
        const auto l = veri(false, d.anahtar);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_FALSE(l[0].ad.has_value());
        const auto& o = l[0].ogrenciler;
        ASSERT_EQ(o.size(), d.netler.size());
        for (size_t i = 0; i < o.size(); ++i) {
            EXPECT_EQ(o[i].siralama, QStringLiteral("%1/3").arg(i + 1));
            if (i < size_t(d.sira.size()) && !d.sira[int(i)].isEmpty()) {
                EXPECT_EQ(o[i].numara, d.sira[int(i)]);
            }
        }
        if (d.anahtar == DilGenel::inst().puan()) {
            for (size_t i = 1; i < o.size(); ++i)
                EXPECT_GE(o[i - 1].toplamPuan, o[i].toplamPuan);
        }
    }
    // Course ranks over all students whatever the grouping: Matematik 5, 20, 10.
    netler({{30, 5}, {10, 20}, {20, 10}});
    const auto l = veri(true, QStringLiteral("1"));
    EXPECT_EQ(ogrenciSonuclariBul(l, "101")->dersler[1].siralama, QStringLiteral("3/3"));
    EXPECT_EQ(ogrenciSonuclariBul(l, "102")->dersler[1].siralama, QStringLiteral("1/3"));
    EXPECT_EQ(ogrenciSonuclariBul(l, "101")->dersler[0].siralama, QStringLiteral("1/3"));
    // Key "1": ranks by total net, each class by name.
    EXPECT_EQ(ogrenciSonuclariBul(l, "101")->siralama, QStringLiteral("1/3"));
    EXPECT_EQ(l[0].ogrenciler[0].adSoyad, QStringLiteral("Ada Yılmaz"));
}

TEST(OgrenciSonuclariSiralaTest, PlacementScoreKey)
{
    std::vector<os::OgrenciData> l(3);
    const double yer[] = {300, 450, 380};
    for (size_t i = 0; i < 3; ++i) {
        l[i].numara = QString::number(i + 1);
        l[i].toplamNet = double(10 - i);
        l[i].denemePuanlari = {DenemePuanData(QStringLiteral("TYT"), 500, 100.0 * double(i))};
        l[i].yerlestirmePuanlari = {DenemePuanData(QStringLiteral("Y-TYT"), 500, yer[i])};
    }
    os::OgrenciSonuclariDataServis::siralaHemen(l, QStringLiteral("Y-TYT"));
    EXPECT_EQ(l[0].numara, QStringLiteral("2"));
    EXPECT_EQ(l[1].numara, QStringLiteral("3"));
    os::OgrenciSonuclariDataServis::siralaHemen(l, QStringLiteral("TYT"));
    EXPECT_EQ(l[0].numara, QStringLiteral("3"));
    os::OgrenciSonuclariDataServis::siralaHemen(l, QStringLiteral("net"));
    EXPECT_EQ(l[0].numara, QStringLiteral("1"));
    EXPECT_EQ(l[0].getDenemePuan(QStringLiteral("Y-TYT")), nullptr) << "placement scores are not searched";
}

// The national paths: fixed tests filled from the courses named in their lists.
TEST_F(OgrenciSonuclariTest, NationalPaths)
{
    CevapServis& c = *kagitServis->cevapServis;
    c.optikForm.f = 2;
    DersPtr mat = c.getDersEntity(ornek.matematikId);
    ASSERT_TRUE(mat);
    // AYT: "Felsefe" answers go to "Sosyal-2".
    c.optikForm.g = 3;
    mat->c = QStringLiteral("Felsefe");
    auto l = veri();
    const os::OgrenciData* ada = ogrenciSonuclariBul(l, "101");
    ASSERT_TRUE(ada);
    ASSERT_EQ(ada->testler.size(), 4u);
    EXPECT_EQ(ada->testler[1].ad, QStringLiteral("Sosyal-2"));
    EXPECT_EQ(ada->testler[1].yanitlar.size(), 10u);
    EXPECT_TRUE(ada->testler[0].yanitlar.empty());
    EXPECT_DOUBLE_EQ(ada->toplamPuan, 0.0);
    // An unmatched number: diploma score and TYT nets 0.
    EXPECT_DOUBLE_EQ(ada->diplomaPuani, 0.0);
    EXPECT_DOUBLE_EQ(ada->tytTurkceNet, 0.0);
    // TYT: "Sosyal Bilimler" stays out; Türkçe fills "Türkçe".
    c.optikForm.g = 2;
    mat->c = QStringLiteral("Sosyal Bilimler");
    l = veri();
    ada = ogrenciSonuclariBul(l, "101");
    ASSERT_TRUE(ada);
    ASSERT_EQ(ada->testler.size(), 4u);
    EXPECT_EQ(ada->testler[0].yanitlar.size(), 10u);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_TRUE(ada->testler[i].yanitlar.empty()) << ada->testler[i].ad.toStdString();
    ASSERT_FALSE(ada->denemePuanlari.empty());
    const QStringList anahtarlar = servis.getPuanSiralamalari();
    ASSERT_FALSE(anahtarlar.isEmpty());
    EXPECT_EQ(anahtarlar[0], DilGenel::inst().net());
    EXPECT_TRUE(anahtarlar.contains(ada->denemePuanlari[0].ad));
    EXPECT_TRUE(anahtarlar.contains(QStringLiteral("Sosyal Bilimler")));
}

TEST_F(OgrenciSonuclariTest, NoPaper)
{
    kagitServis->kagitlar.clear();
    EXPECT_TRUE(veri().empty());
    EXPECT_TRUE(servis.getPuanSiralamalari().isEmpty());
}

// Masking levels against the fields to hide: no full name or number left where masked, and
// the data service itself keeps the full texts.
TEST_F(OgrenciSonuclariTest, Masking)
{
    struct Durum {
        int seviye;
        const char* alanlar;
        bool ad, numara;
    };
    const Durum durumlar[] = {
        {-1, "1,2", false, false}, {0, "1", true, false}, {0, "2", false, true},
        {2, "1,2", true, true},    {2, "1", true, false}, {-1, "2", false, false},
    };
    os::OgrenciSonuclariRapor r(kagitServis);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::to_string(d.seviye) + " " + d.alanlar);
        r.setGizlemeType(d.seviye);
        r.setGizlenecekListe(QString::fromUtf8(d.alanlar));
        QCoro::waitFor(r.setIcerik());
        ASSERT_EQ(r.siniflar.size(), 2u);
        const os::OgrenciData& o = r.siniflar[0].ogrenciler[0];
        EXPECT_EQ(o.adSoyad == QStringLiteral("Ada Yılmaz"), !d.ad);
        EXPECT_EQ(o.numara == QStringLiteral("101"), !d.numara);
        // Pickers show the masked texts.
        ASSERT_EQ(r.ozelWidgetlar.size(), 1u);
        auto* w = dynamic_cast<os::OgrenciSonuclariWidget*>(r.ozelWidgetlar[0].data());
        ASSERT_TRUE(w);
        EXPECT_EQ(w->ogrenciSecim()->itemText(0) == QStringLiteral("Ada Yılmaz"), !d.ad);
        EXPECT_EQ(r.dataServis.siniflar[0].ogrenciler[0].adSoyad, QStringLiteral("Ada Yılmaz"));
        EXPECT_EQ(r.dataServis.siniflar[0].ogrenciler[0].numara, QStringLiteral("101"));
    }
    for (QPointer<QWidget> w : r.ozelWidgetlar.liste())
        delete w.data();
}

// The view over hand-made data: placeholders, five totals columns for three scores, the letter cut.
TEST_F(OgrenciSonuclariTest, ViewOverHandMadeData)
{
    os::OgrenciSonuclariRapor r(kagitServis);
    std::vector<os::SinifData> l(2);
    l[0].ad = std::nullopt;
    os::OgrenciData a;
    a.sinif = std::nullopt;
    a.numara = QStringLiteral("1");
    a.adSoyad = std::nullopt;
    l[0].ogrenciler.push_back(a);
    l[1].ad = QStringLiteral("12-A");
    os::OgrenciData b;
    b.sinif = QStringLiteral("12-A");
    b.numara = QStringLiteral("7");
    b.adSoyad = QStringLiteral("Bora");
    b.toplamNet = 12;
    b.siralama = QStringLiteral("1/2");
    b.denemePuanlari = {DenemePuanData("TYT", 500, 300), DenemePuanData("SAY", 500, 310),
                        DenemePuanData("EA", 500, 290)};
    os::DersData dd;
    dd.id = 1;
    dd.ad = QStringLiteral("Matematik");
    dd.dogru = 12;
    dd.net = 11.25;
    dd.siralama = QStringLiteral("2/2");
    b.dersler.push_back(dd);
    // A general form's course goes by the word for course, which the letters setting leaves whole.
    os::DersData genel;
    genel.ad = Dil::inst().ders();
    genel.net = 3;
    b.dersler.push_back(genel);
    l[1].ogrenciler.push_back(b);
    os::OgrenciData c = b;
    c.numara = QStringLiteral("8");
    c.adSoyad = QStringLiteral("Cem");
    l[1].ogrenciler.push_back(c);

    r.setOndalikliSayiBasamakAded(1);
    r.setDersAdiGorunecekHarfSayisi(3);
    os::OgrenciSonuclariController k(r, l);
    os::OgrenciSonuclariWidget w(k);
    EXPECT_EQ(w.sinifSecim()->itemText(0), Dil::inst().sinif());
    EXPECT_EQ(w.ogrenciSecim()->itemText(0), DilGenel::inst().ogrenci());
    // A student without a name: no card.
    EXPECT_EQ(w.notlar(), nullptr);
    QCoro::waitFor(k.onSinifDegisti(l[1]));
    EXPECT_EQ(k.secilenOgrenci().adSoyad, QStringLiteral("Bora")) << "a new class selects its first student";
    EXPECT_EQ(w.sinifSecim()->currentIndex(), 1);
    ASSERT_TRUE(w.notlar());
    // A table a screen reader names as a table, whose results, and that Tab leaves.
    EXPECT_EQ(w.notlar()->accessibleName(), DilGenel::inst().tablo() + QStringLiteral(", Bora"));
    EXPECT_FALSE(w.notlar()->tabKeyNavigation());
    ASSERT_TRUE(w.toplamlar());
    EXPECT_EQ(w.toplamlar()->findChildren<QLabel*>().size(), 10) << "five captioned columns";
    EXPECT_EQ(w.notlar()->rowCount(), 2);
    EXPECT_EQ(w.notlar()->item(0, 1)->text(), QStringLiteral("Mat"));
    EXPECT_EQ(w.notlar()->item(1, 1)->text(), Dil::inst().ders());
    EXPECT_EQ(w.notlar()->item(0, 2)->text(), QStringLiteral("12.0"));
    EXPECT_EQ(w.notlar()->item(0, 5)->text(), QStringLiteral("11.2").left(3) + w.notlar()->item(0, 5)->text().mid(3));
    EXPECT_EQ(w.notlar()->item(0, 6)->text(), QStringLiteral("2/2"));
    // An unknown student keeps the selection; a known one is taken.
    os::OgrenciData yok = b;
    yok.numara = QStringLiteral("99");
    QCoro::waitFor(k.onOgrenciDegisti(yok));
    EXPECT_EQ(k.secilenOgrenci().numara, QStringLiteral("7"));
    QCoro::waitFor(k.onOgrenciDegisti(c));
    EXPECT_EQ(k.secilenOgrenci().numara, QStringLiteral("8"));
    EXPECT_EQ(w.ogrenciSecim()->currentIndex(), 1);
    // Whole course names at -1.
    r.setDersAdiGorunecekHarfSayisi(-1);
    QCoro::waitFor(k.onOgrenciDegisti(b));
    EXPECT_EQ(w.notlar()->item(0, 1)->text(), QStringLiteral("Matematik"));
}

// Entry 7 opens the report screen over the menu's working set, with the pickers and the card.
TEST_F(OgrenciSonuclariTest, MenuOpensTheCards)
{
    EkranTestOrtami ortam;
    ortam.kap.resize(900, 700);
    ortam.kap.show();
    SinavRaporEkran::kaydet();
    ortam.bosEkranAc();
    ortam.nav.push(SinavRaporEkran::rota, SinavRaporControllerArgument{ornek.sinav});
    auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->c()->kagitServis->kagitlar.empty() && !menu->c()->yukleniyor(); }));
    auto* d = menu->findChild<QPushButton*>(QStringLiteral("giris_7"));
    ASSERT_TRUE(d);
    QTest::mouseClick(d, Qt::LeftButton);
    auto* e = qobject_cast<RaporEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(e);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->c()->rapor && !e->c()->rapor->ozelWidgetlar.liste().empty(); }));
    auto* r = dynamic_cast<os::OgrenciSonuclariRapor*>(e->c()->rapor.get());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kagitServis, menu->c()->kagitServis);
    os::OgrenciSonuclariWidget* w = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        w = dynamic_cast<os::OgrenciSonuclariWidget*>(e->findChild<QWidget*>(QStringLiteral("ogrenciSonuclari")));
        return w && w->isVisible();
    }));
    EXPECT_EQ(w->sinifSecim()->count(), 2);
    EXPECT_EQ(w->sinifSecim()->itemText(1), QStringLiteral("8-B"));
    EXPECT_EQ(w->ogrenciSecim()->count(), 3);
    ASSERT_TRUE(w->notlar());
    EXPECT_EQ(w->notlar()->rowCount(), 2);
    EXPECT_FALSE(w->sinifSecim()->accessibleName().isEmpty());
    // Choosing the second class by keyboard selects its first student.
    w->sinifSecim()->setFocus();
    w->sinifSecim()->setCurrentIndex(1);
    emit w->sinifSecim()->activated(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->ogrenciSecim()->count() == 4 || w->ogrenciSecim()->count() == 3; }));
    EXPECT_EQ(w->ogrenciSecim()->itemText(0), QStringLiteral("Deniz Ak"));
    const QImage resim = e->grab().toImage();
    EXPECT_FALSE(resim.isNull());
    if (qgetenv("QT_QPA_PLATFORM") == "xcb")
        resim.save(klasor.filePath(QStringLiteral("karne.png")));
    ortam.nav.pop();
    EXPECT_EQ(ortam.nav.mevcut(), menu);
}


// The printed cards: each card from a new page and flowing over as long as it is, the course
// table and outcomes in the text; the visibility choices affect the next PDF only.
TEST_F(OgrenciSonuclariTest, PrintedCards)
{
    os::OgrenciSonuclariRapor r(kagitServis);
    r.setGizlemeType(-1);
    QCoro::waitFor(r.setIcerik());
    const std::optional<QByteArray> pdf = r.dokuman(r.siniflar).kaydet();
    ASSERT_TRUE(pdf);
    const QString metin = pdfMetin(*pdf, 1);
    EXPECT_TRUE(metin.contains(QStringLiteral("Ada Yılmaz"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Sözcükte anlam")));
    EXPECT_TRUE(metin.contains(QStringLiteral("6.8"))) << "Matematik net 6.75 at one decimal";
    // With every block shown the sample's cards run over a page: each name stands on the first
    // page of its card alone, and the last card's end is the last page.
    const int sayfa = pdfSayfaAdet(*pdf);
    QStringList adlar;
    for (const os::SinifData& s : r.siniflar)
        for (const os::OgrenciData& o : s.ogrenciler)
            adlar << *o.adSoyad;
    ASSERT_EQ(adlar.size(), 6);
    QList<int> ilkSayfalar;
    for (int p = 1; p <= sayfa; ++p) {
        const QString m = pdfMetin(*pdf, p);
        QStringList bulunan;
        for (const QString& a : adlar)
            if (m.contains(a))
                bulunan << a;
        EXPECT_LE(bulunan.size(), 1) << "page " << p << ": " << bulunan.join(", ").toStdString();
        if (!bulunan.isEmpty()) {
            EXPECT_EQ(bulunan[0], adlar.value(int(ilkSayfalar.size()))) << "page " << p;
            ilkSayfalar << p;
        }
    }
    ASSERT_EQ(ilkSayfalar.size(), 6);
    EXPECT_EQ(ilkSayfalar[0], 1);
    EXPECT_GT(sayfa, 6) << "the cards flow on";
    EXPECT_LT(ilkSayfalar.back(), sayfa);
    EXPECT_TRUE(pdfMetin(*pdf, sayfa).contains(QStringLiteral("Geometri"))) << "no trailing blank page";
    r.setAyarInt(4, 1);
    r.setAyarInt(5, 1);
    const std::optional<QByteArray> gizli = r.dokuman(r.siniflar).kaydet();
    ASSERT_TRUE(gizli);
    EXPECT_FALSE(pdfMetin(*gizli, 1).contains(QStringLiteral("Sözcükte anlam")));
    EXPECT_EQ(pdfSayfaAdet(*gizli), 6) << "without the outcome blocks: one page per student, none blank after";
    EXPECT_EQ(r.siniflar[0].ogrenciler[0].kazanimlar.size(), 2u) << "the data stays";
    // Spacing: six tests or AYT 20 and 120, else 40 and 160.
    std::vector<os::SinifData> l(1);
    l[0].ogrenciler.resize(1);
    l[0].ogrenciler[0].testler.resize(6);
    EXPECT_EQ(os::OgrenciSonuclariPdf::aralikVeGrafik(l, 0), (std::pair{20.0, 120.0}));
    l[0].ogrenciler[0].testler.resize(5);
    EXPECT_EQ(os::OgrenciSonuclariPdf::aralikVeGrafik(l, 0), (std::pair{40.0, 160.0}));
    EXPECT_EQ(os::OgrenciSonuclariPdf::aralikVeGrafik(l, 3), (std::pair{20.0, 120.0}));
}

// A form without an exam type, courses of 50 and 20 questions: tests of 40, 10 and 20, each with
// its own part of the key and the answers (hand-worked from ornek_sinav.h).
TEST_F(OgrenciSonuclariTest, LongTestSplitsIntoForties)
{
    const OrnekSinav uzun = OrnekSinav::olusturUzunTestli();
    ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(uzun.sinav)));
    const auto l = veri();
    const os::OgrenciData* o = ogrenciSonuclariBul(l, QStringLiteral("301"));
    ASSERT_TRUE(o);
    ASSERT_EQ(o->dersler.size(), 2u);
    EXPECT_EQ(o->dersler[0].dogru, 45);
    EXPECT_EQ(o->dersler[0].yanlis, 5);
    EXPECT_DOUBLE_EQ(o->dersler[0].net, 43.75);
    EXPECT_EQ(o->dersler[1].dogru, 19);
    EXPECT_EQ(o->dersler[1].bos, 1);
    struct Parca {
        const char* ad;
        size_t soru;
        // The first answer and its evaluation.
        const char* ilk;
        bool ilkDogru;
    };
    const Parca parcalar[] = {
        {"Fen Bilimleri", 40, "A", true},
        {"Fen Bilimleri", 10, "B", false},
        {"İngilizce", 20, "B", true},
    };
    ASSERT_EQ(o->testler.size(), std::size(parcalar));
    for (size_t i = 0; i < std::size(parcalar); ++i) {
        SCOPED_TRACE(i);
        const os::TestData& t = o->testler[i];
        EXPECT_EQ(t.ad, QString::fromUtf8(parcalar[i].ad));
        EXPECT_EQ(t.anahtarlar.size(), parcalar[i].soru);
        EXPECT_EQ(t.yanitlar.size(), parcalar[i].soru);
        ASSERT_FALSE(t.yanitlar.empty());
        EXPECT_EQ(t.yanitlar[0].metin, QString::fromUtf8(parcalar[i].ilk));
        EXPECT_EQ(t.anahtarlar[0].isDogru, parcalar[i].ilkDogru);
    }
    EXPECT_EQ(o->testler[1].anahtarlar[5].isDogru, true) << "question 46";
    EXPECT_EQ(o->testler[1].anahtarlar[5].metin, QStringLiteral("A"));
    EXPECT_TRUE(o->testler[2].yanitlar[19].metin.trimmed().isEmpty());
    // Printed: the 40 alone, the 20 (last), then the held-back 10 alone.
    EXPECT_EQ(os::OgrenciSonuclariPdf::testSatirlari({40, 10, 20}, 0),
              (std::vector<os::OgrenciSonuclariPdf::TestSatiri>{{0, {}}, {2, {}}, {1, {}}}));
}

// Which tests share a printed row: only short tests of forms without an exam type, two at a time,
// and a held-back test prints alone after the last one.
TEST(OgrenciSonuclariPdfTest, TestRowPlanner)
{
    using Satir = os::OgrenciSonuclariPdf::TestSatiri;
    struct Durum {
        std::vector<size_t> anahtarlar;
        int64_t sinavTuru;
        std::vector<Satir> satirlar;
    };
    const std::vector<Durum> durumlar{
        {{12, 30, 10, 8}, 0, {{1, {}}, {0, 2}, {3, {}}}},
        {{10, 35, 12}, 0, {{1, {}}, {2, {}}, {0, {}}}},
        {{12, 30, 10, 8}, 2, {{0, {}}, {1, {}}, {2, {}}, {3, {}}}},
        {{10, 10, 10, 10}, 0, {{0, 1}, {3, {}}, {2, {}}}},
        {{15, 16}, 0, {{1, {}}, {0, {}}}},
        {{16, 15}, 0, {{0, {}}, {1, {}}}},
        {{40, 40}, 0, {{0, {}}, {1, {}}}},
        {{8}, 0, {{0, {}}}},
        {{}, 0, {}},
    };
    for (const Durum& d : durumlar) {
        std::string ad;
        for (size_t n : d.anahtarlar)
            ad += std::to_string(n) + "/";
        EXPECT_EQ(os::OgrenciSonuclariPdf::testSatirlari(d.anahtarlar, d.sinavTuru), d.satirlar)
            << ad << " type " << d.sinavTuru;
    }
    using Duzen = os::OgrenciSonuclariPdf::CevapDuzen;
    EXPECT_EQ(os::OgrenciSonuclariPdf::cevapDuzen(1, 2), Duzen::yirmi);
    EXPECT_EQ(os::OgrenciSonuclariPdf::cevapDuzen(2, 2), Duzen::kirkDort);
    EXPECT_EQ(os::OgrenciSonuclariPdf::cevapDuzen(1, 1), Duzen::kirkAlti);
    EXPECT_EQ(os::OgrenciSonuclariPdf::cevapDuzen(0, 2), Duzen::kirkAlti);
    EXPECT_EQ(os::OgrenciSonuclariPdf::cevapDuzen(3, 2), Duzen::kirkAlti);
}

os::TestData ogrenciSonuclariTestData(const QString& ad, size_t soru)
{
    os::TestData t;
    t.ad = ad;
    for (size_t i = 0; i < soru; ++i) {
        t.anahtarlar.push_back({true, QStringLiteral("A")});
        t.yanitlar.push_back({std::nullopt, QStringLiteral("A")});
    }
    return t;
}

QByteArray ogrenciSonuclariKart(const OptikFormEntity& form, const std::vector<os::SinifData>& l)
{
    os::OgrenciSonuclariPdf pdf(-1, DokumanTema::acik(), 0, std::nullopt, 0, QStringLiteral("Karne"),
                                QStringLiteral("Deneme"), true, false, false, false, 1, 2, form, l);
    return pdf.getDokuman().kaydet().value_or(QByteArray());
}

// The card's words, each its own, so that rows and captions can be told apart; the catalogues
// are emptied again after.
struct OgrenciSonuclariKatalog {
    OgrenciSonuclariKatalog()
    {
        Dil::inst().setDilFromJson(nlohmann::ordered_json{{"cevaplar", "Cevaplar"},
                                                          {"dersler", "Dersler"},
                                                          {"ders", "Ders"},
                                                          {"dogru", "Doğru"},
                                                          {"yanlis", "Yanlış"},
                                                          {"bos", "Boş"},
                                                          {"kazanimlar", "Kazanımlar"}});
        DilGenel::inst().setDilFromJson(
            nlohmann::ordered_json{{"ogrenci", "Öğrenci"}, {"net", "Net"}, {"siralama", "Sıralama"}});
    }
    ~OgrenciSonuclariKatalog()
    {
        Dil::inst().setDilFromJson(nlohmann::ordered_json::object());
        DilGenel::inst().setDilFromJson(nlohmann::ordered_json::object());
    }
};

// The answer rows on the page: paired short tests share a line; a wrong B prints as a red "b",
// a correct C in green, a blank answer leaves its cell empty.
TEST_F(OgrenciSonuclariTest, PrintedAnswerRows)
{
    OgrenciSonuclariKatalog katalog;
    OptikFormEntity form;
    form.f = 2;
    std::vector<os::SinifData> l(1);
    l[0].ogrenciler.resize(1);
    os::OgrenciData& o = l[0].ogrenciler[0];
    o.adSoyad = QStringLiteral("Ada Yılmaz");
    o.testler = {ogrenciSonuclariTestData("Alfa", 12), ogrenciSonuclariTestData("Beta", 30),
                 ogrenciSonuclariTestData("Gama", 10), ogrenciSonuclariTestData("Delta", 8)};
    const QByteArray pdf = ogrenciSonuclariKart(form, l);
    ASSERT_FALSE(pdf.isEmpty());
    const QStringList satirlar = pdfMetin(pdf, 1).split(QLatin1Char('\n'));
    auto satirNo = [&](const QString& s) {
        for (qsizetype i = 0; i < satirlar.size(); ++i)
            if (satirlar[i].contains(s))
                return i;
        return qsizetype(-1);
    };
    const QString cevap = QLatin1Char(' ') + Dil::inst().cevaplar();
    ASSERT_GE(satirNo("Alfa" + cevap), 0) << pdfMetin(pdf, 1).toStdString();
    EXPECT_EQ(satirNo("Alfa" + cevap), satirNo("Gama" + cevap)) << "12 and 10 share one row";
    EXPECT_LT(satirNo("Beta" + cevap), satirNo("Alfa" + cevap)) << "the 30-question test first";
    EXPECT_GT(satirNo("Delta" + cevap), satirNo("Gama" + cevap));
    EXPECT_NE(satirNo("Delta" + cevap), satirNo("Gama" + cevap));
    const QString ogr = QLatin1Char(' ') + DilGenel::inst().ogrenci();
    EXPECT_EQ(satirNo("Alfa" + ogr), satirNo("Gama" + ogr));
    EXPECT_EQ(satirNo("Alfa" + ogr), satirNo("Alfa" + cevap) + 1) << "the answer row under its key row";
    EXPECT_TRUE(pdfMetin(pdf, 1).remove(QLatin1Char(' ')).contains(QStringLiteral("1234567890")))
        << "the digit range row";

    // LGS and TYT trial forms: range captions, every test alone, nothing past the last column.
    o.testler = {ogrenciSonuclariTestData("Alfa", 12), ogrenciSonuclariTestData("Beta", 30)};
    form.g = 1;
    const QString lgs = pdfMetin(ogrenciSonuclariKart(form, l), 1);
    EXPECT_TRUE(lgs.contains(QStringLiteral("11-20")));
    EXPECT_FALSE(lgs.contains(QStringLiteral("21-30")));
    EXPECT_FALSE(lgs.contains(QStringLiteral("1234567890")));
    for (const QString& s : lgs.split(QLatin1Char('\n')))
        if (s.contains("Beta" + cevap)) {
            EXPECT_EQ(s.count(QLatin1Char('A')), 20) << "questions 21-30 are not printed";
        }
    form.g = 2;
    const QString tyt = pdfMetin(ogrenciSonuclariKart(form, l), 1);
    EXPECT_TRUE(tyt.contains(QStringLiteral("31-40")));
    EXPECT_NE(tyt.indexOf("Alfa" + cevap), -1);
    EXPECT_LT(tyt.indexOf("Alfa" + cevap), tyt.indexOf("Beta" + cevap)) << "in order, each alone";
    form.g = 0;

    // One test: key A B C D, answers A, B against C, C, blank.
    os::TestData t;
    t.ad = QStringLiteral("Tek");
    t.anahtarlar = {{true, "A"}, {false, "C"}, {true, "C"}, {false, "D"}};
    t.yanitlar = {{std::nullopt, "A"}, {std::nullopt, "B"}, {std::nullopt, "C"}, {std::nullopt, " "}};
    o.testler = {t};
    const QByteArray tek = ogrenciSonuclariKart(form, l);
    const QString metin = pdfMetin(tek, 1);
    const QString ogrenci = QStringLiteral("Tek ") + DilGenel::inst().ogrenci();
    qsizetype yanitSatiri = -1;
    const QStringList tekSatirlar = metin.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < tekSatirlar.size(); ++i)
        if (tekSatirlar[i].contains(ogrenci))
            yanitSatiri = i;
    ASSERT_GE(yanitSatiri, 0) << metin.toStdString();
    const QString yanitlar = tekSatirlar[yanitSatiri].mid(tekSatirlar[yanitSatiri].indexOf(ogrenci) + ogrenci.size());
    EXPECT_EQ(QString(yanitlar).remove(QLatin1Char(' ')), QStringLiteral("AbC")) << yanitlar.toStdString();

    // Red only from the wrong answer, green only from the two correct ones (no chart on this card).
    const QImage resim = pdfSayfaResmi(tek, 1, 100);
    ASSERT_FALSE(resim.isNull());
    int kirmizi = 0, yesil = 0;
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x) {
            const QColor c = resim.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 110 && c.blue() < 110)
                ++kirmizi;
            if (c.green() > 130 && c.red() < 130 && c.blue() < 130)
                ++yesil;
        }
    EXPECT_GT(kirmizi, 0);
    EXPECT_GT(yesil, 0);
    t.anahtarlar[1].isDogru = true;
    t.yanitlar[1].metin = QStringLiteral("C");
    o.testler = {t};
    const QImage dogru = pdfSayfaResmi(ogrenciSonuclariKart(form, l), 1, 100);
    int kirmiziYok = 0;
    for (int y = 0; y < dogru.height(); ++y)
        for (int x = 0; x < dogru.width(); ++x) {
            const QColor c = dogru.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 110 && c.blue() < 110)
                ++kirmiziYok;
        }
    EXPECT_EQ(kirmiziYok, 0) << "no wrong answer, no red";
}

// Türkçe question 3 of booklet A loses its key, as if it had never been entered; the sample's
// papers are loaded again.
void ogrenciSonuclariAnahtarSil(const OrnekSinav& ornek, KagitServis& kagitServis, int64_t soru)
{
    auto cevap = std::make_shared<CevapServis>();
    ASSERT_TRUE(QCoro::waitFor(cevap->setSinav(ornek.sinav, true)));
    for (const auto& x : cevap->getCevapAnahtariEntity(soru, ornek.turkceId, 0)) {
        x->isBos(true);
        ASSERT_TRUE(QCoro::waitFor(cevap->cevapKaydet(x)));
    }
    ASSERT_TRUE(QCoro::waitFor(kagitServis.setSinav(ornek.sinav)));
}

// The word `etiket` right after the word `ad` on one line: the label of a key or an answer row.
std::optional<QRectF> ogrenciSonuclariEtiket(const QList<PdfKelime>& kelimeler, const QString& ad,
                                             const QString& etiket)
{
    for (qsizetype i = 1; i < kelimeler.size(); ++i)
        if (kelimeler[i].yazi == etiket && kelimeler[i - 1].yazi == ad &&
            std::abs(kelimeler[i].kutu.center().y() - kelimeler[i - 1].kutu.center().y()) < 2)
            return kelimeler[i].kutu;
    return std::nullopt;
}

// The key and the answer cell of question column `i` of one test of a card, found from the rows'
// labels. Single tests of a form without an exam type: the label column, then questions 1-10 in
// the second of six equal columns, 8 points each, inside the card's 4-point margin on an A4 page
// of normal margins.
std::optional<std::pair<QRectF, QRectF>> ogrenciSonuclariHucre(const QList<PdfKelime>& kelimeler, const QString& test,
                                                               size_t i)
{
    const auto anahtar = ogrenciSonuclariEtiket(kelimeler, test, Dil::inst().cevaplar());
    const auto yanit = ogrenciSonuclariEtiket(kelimeler, test, DilGenel::inst().ogrenci());
    if (!anahtar || !yanit)
        return std::nullopt;
    const double kenar = 56.69291338582677;
    const double sutun = (595.275590551181 - 2 * kenar - 8) / 6;
    const double x = kenar + 4 + sutun + 8 * double(i);
    return std::pair{QRectF(x, anahtar->top() - 1, 8, yanit->top() - anahtar->top()),
                     QRectF(x, yanit->top() - 1, 8, yanit->height() + 12)};
}

// What one test of a card prints in its first question columns, key over answer, read back
// from the page cell by cell.
std::vector<std::pair<QString, QString>> ogrenciSonuclariSutunlar(const QByteArray& pdf, const QString& test,
                                                                  size_t soru)
{
    const QList<PdfKelime> kelimeler = pdfKelimeler(pdf, 1);
    std::vector<std::pair<QString, QString>> l;
    auto metin = [&](const QRectF& alan) {
        return pdfAlanMetni(pdf, 1, alan).remove(QRegularExpression(QStringLiteral("\\s")));
    };
    for (size_t i = 0; i < soru; ++i) {
        const auto h = ogrenciSonuclariHucre(kelimeler, test, i);
        if (!h) {
            ADD_FAILURE() << "no rows of " << test.toStdString() << "\n" << pdfMetin(pdf, 1).toStdString();
            return {};
        }
        l.emplace_back(metin(h->first), metin(h->second));
    }
    return l;
}

// A question in the middle of a course without a key: every later answer stays under its own
// question's key and colour, the unkeyed one prints its letters without a key colour.
TEST_F(OgrenciSonuclariTest, AnUnkeyedQuestionLeavesLaterAnswersUnderTheirKeys)
{
    ogrenciSonuclariAnahtarSil(ornek, *kagitServis, 3);
    const auto l = veri(true, QStringLiteral("2"));
    const os::OgrenciData* ada = ogrenciSonuclariBul(l, QStringLiteral("101"));
    ASSERT_TRUE(ada);
    const os::TestData& t = ada->testler[0];
    // Questions 3 and 10 have no key item; the items say which answer they belong to.
    ASSERT_EQ(t.anahtarlar.size(), 8u);
    std::vector<size_t> siralar;
    for (size_t i = 0; i < t.anahtarlar.size(); ++i)
        siralar.push_back(t.anahtarSirasi(i));
    EXPECT_EQ(siralar, (std::vector<size_t>{0, 1, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(t.soruSayisi(), 9u);
    EXPECT_FALSE(t.anahtar(2));
    ASSERT_TRUE(t.anahtar(3));
    EXPECT_EQ(t.anahtar(3)->metin, QStringLiteral("."));
    EXPECT_EQ(t.anahtar(8)->metin, QStringLiteral("CD"));

    // On paper, column by column: 101 answered A B C D A E B A CD against A B (none) . + A B AB
    // CD; the cancelled 4 judges D wrong, the additional E of 6 counts.
    OgrenciSonuclariKatalog katalog;
    std::vector<os::SinifData> kart(1);
    kart[0].ogrenciler = {*ada};
    const QByteArray pdf = ogrenciSonuclariKart(kagitServis->cevapServis->optikForm, kart);
    const std::vector<std::pair<QString, QString>> beklenen{
        {"A", "A"}, {"B", "B"}, {"", "C"}, {".", "d"}, {"+", "A"}, {t.anahtar(5)->metin, "E"}, {"B", "B"},
        {"AB", "A"}, {"CD", "CD"}};
    EXPECT_EQ(ogrenciSonuclariSutunlar(pdf, "Türkçe", 9), beklenen) << pdfMetin(pdf, 1).toStdString();
    // The unkeyed C in the text colour: neither green nor red in its cell; the D beside it red.
    const auto hucre = [&](size_t i) { return ogrenciSonuclariHucre(pdfKelimeler(pdf, 1), "Türkçe", i)->second; };
    const QImage resim = pdfSayfaResmi(pdf, 1, 144);
    ASSERT_FALSE(resim.isNull());
    auto renkler = [&](const QRectF& alan) {
        int koyu = 0, yesil = 0, kirmizi = 0;
        for (int y = int(alan.top() * 2); y < int(alan.bottom() * 2); ++y)
            for (int x = int(alan.left() * 2); x < int(alan.right() * 2); ++x) {
                const QColor c = resim.pixelColor(x, y);
                koyu += c.red() < 90 && c.green() < 90 && c.blue() < 90;
                yesil += c.green() > 130 && c.red() < 130 && c.blue() < 130;
                kirmizi += c.red() > 180 && c.green() < 110 && c.blue() < 110;
            }
        return std::tuple{koyu, yesil, kirmizi};
    };
    const auto [koyu, yesil, kirmizi] = renkler(hucre(2));
    EXPECT_GT(koyu, 0);
    EXPECT_EQ(yesil, 0);
    EXPECT_EQ(kirmizi, 0);
    EXPECT_GT(std::get<2>(renkler(hucre(3))), 0);
    EXPECT_GT(std::get<1>(renkler(hucre(1))), 0);
}

// Entry 7 in a root window of the program writes the cards' PDF, every answer under the key of
// its own question.
TEST_F(OgrenciSonuclariTest, MenuOpensTheCardsAndWritesTheirPdf)
{
    ogrenciSonuclariAnahtarSil(ornek, *kagitServis, 3);
    OgrenciSonuclariKatalog katalog;
    const QByteArray pdf = sinav_rapor_test::menudenPdfKaydet(ornek.sinav, 7, true, [](RaporEkran* e) {
        auto* r = dynamic_cast<os::OgrenciSonuclariRapor*>(e->c()->rapor.get());
        ASSERT_TRUE(r);
        r->setDersAdiGorunecekHarfSayisi(-1);
        r->setGizlemeType(-1);
    });
    ASSERT_FALSE(pdf.isEmpty());
    ASSERT_TRUE(pdfMetin(pdf, 1).contains(QStringLiteral("Ada Yılmaz")));
    // Ada's C of question 3 under no key, her D under the cancelled 4 and A under the + of 5.
    const std::vector<std::pair<QString, QString>> sutunlar = ogrenciSonuclariSutunlar(pdf, "Türkçe", 5);
    const std::vector<std::pair<QString, QString>> beklenen{{"A", "A"}, {"B", "B"}, {"", "C"}, {".", "d"}, {"+", "A"}};
    EXPECT_EQ(sutunlar, beklenen);
}

// With two or more exam scores the first information row is name (twice as wide), class, number,
// net and rank: five columns, none of them empty.
TEST(OgrenciSonuclariPdfTest, TwoScoresGiveTheNameTwiceTheWidth)
{
    TestAyarOrtami ayarlar;
    OgrenciSonuclariKatalog katalog;
    OptikFormEntity form;
    form.f = 2;
    form.g = 3;
    std::vector<os::SinifData> l(1);
    l[0].ogrenciler.resize(1);
    os::OgrenciData& o = l[0].ogrenciler[0];
    o.adSoyad = QStringLiteral("Ada");
    o.sinif = QStringLiteral("12-A");
    o.numara = QStringLiteral("101");
    o.toplamNet = 55.25;
    o.siralama = QStringLiteral("1/1");
    o.denemePuanlari = {DenemePuanData(QStringLiteral("SAY"), 400, 1), DenemePuanData(QStringLiteral("EA"), 350, 1)};
    const QList<PdfKelime> k = pdfKelimeler(ogrenciSonuclariKart(form, l), 1);
    auto sol = [&](const QString& yazi) {
        for (const PdfKelime& w : k)
            if (w.yazi == yazi)
                return w.kutu.left();
        ADD_FAILURE() << "no " << yazi.toStdString();
        return 0.0;
    };
    const double birim = sol("101") - sol("12-A");
    EXPECT_GT(birim, 50);
    EXPECT_NEAR(sol("12-A") - sol("Ada"), 2 * birim, 1);
    EXPECT_NEAR(sol("55.25") - sol("101"), birim, 1);
    EXPECT_NEAR(sol("1/1") - sol("55.25"), birim, 1);
}

// One file per student: unique names, also for namesakes and masked names; the exam's name in front with -6.
TEST_F(OgrenciSonuclariTest, OneFilePerStudent)
{
    os::OgrenciSonuclariRapor r(kagitServis);
    r.setIsGruplarIcinFarkliDosya(true);
    r.setIsDosyaAdiniDetaylandir(false);
    r.siniflar.assign(2, {});
    for (int i = 0; i < 30; ++i) {
        os::OgrenciData o;
        o.sinif = i < 15 ? QStringLiteral("8-A") : QStringLiteral("8-B");
        o.numara = QStringLiteral("1**");
        o.adSoyad = QStringLiteral("A*** Y***");
        r.siniflar[size_t(i / 15)].ad = o.sinif;
        r.siniflar[size_t(i / 15)].ogrenciler.push_back(o);
    }
    const QList<DosyaData> l = QCoro::waitFor(r.getStandartDosya(RaporDosyaType::pdf));
    ASSERT_EQ(l.size(), 30);
    QSet<QString> adlar;
    for (const DosyaData& d : l) {
        adlar.insert(d.ad->toLower());
        EXPECT_FALSE(d.ad->contains(QLatin1Char('*')));
    }
    EXPECT_EQ(adlar.size(), 30);
    EXPECT_TRUE(l[0].ad->endsWith(Dil::inst().ogrenciSonuclari())) << l[0].ad->toStdString();
    EXPECT_EQ(pdfSayfaAdet(*l[0].bytes), 1);
    r.setIsDosyaAdiniDetaylandir(true);
    r.siniflar.resize(1);
    r.siniflar[0].ogrenciler.resize(1);
    const QList<DosyaData> tek = QCoro::waitFor(r.getStandartDosya(RaporDosyaType::pdf));
    ASSERT_EQ(tek.size(), 1);
    EXPECT_TRUE(tek[0].ad->contains(ornek.sinav->c + QLatin1Char(' ') + Dil::inst().ogrenciSonuclari()));
    EXPECT_TRUE(QCoro::waitFor(r.getStandartDosya(RaporDosyaType::excel)).isEmpty());
    r.setIsGruplarIcinFarkliDosya(false);
    r.siniflar.clear();
    EXPECT_TRUE(QCoro::waitFor(r.getStandartDosya(RaporDosyaType::pdf)).isEmpty()) << "no student, no file";
}

os::DersData ogrenciSonuclariDers(std::optional<QString> ad, int64_t d, int64_t y, int64_t b, double net,
                                  std::optional<QString> sira = std::nullopt)
{
    os::DersData x;
    x.ad = std::move(ad);
    x.dogru = d;
    x.yanlis = y;
    x.bos = b;
    x.net = net;
    x.siralama = std::move(sira);
    return x;
}

// A card builder over one student with the given blocks; letters 3, two decimals, portrait unless told.
struct OgrenciSonuclariTekKart {
    OgrenciSonuclariTekKart(std::vector<os::DersData> dersler, bool grafik, int harf = 3, int yon = 0,
                            std::optional<QByteArray> resim = std::nullopt)
    {
        siniflar[0].ogrenciler.resize(1);
        siniflar[0].ogrenciler[0].adSoyad = QStringLiteral("Ada Yılmaz");
        siniflar[0].ogrenciler[0].dersler = std::move(dersler);
        pdf = std::make_unique<os::OgrenciSonuclariPdf>(harf, DokumanTema::acik(), yon, std::nullopt, 0,
                                                        QStringLiteral("Karne"), QStringLiteral("Deneme"), false,
                                                        grafik, false, false, 1, 2, form, siniflar, resim);
    }
    const os::OgrenciData& ogrenci() const { return siniflar[0].ogrenciler[0]; }
    QByteArray bayt() { return pdf->getDokuman().kaydet().value_or(QByteArray()); }

    TestAyarOrtami ayarlar;
    OptikFormEntity form;
    std::vector<os::SinifData> siniflar = std::vector<os::SinifData>(1);
    std::unique_ptr<os::OgrenciSonuclariPdf> pdf;
};

// The course table runs one column per course after a label column, every cell left-aligned,
// from the right under right-to-left text.
TEST(OgrenciSonuclariPdfTest, CourseTableOneColumnPerCourse)
{
    OgrenciSonuclariKatalog katalog;
    OgrenciSonuclariTekKart k({ogrenciSonuclariDers(QStringLiteral("Matematik"), 12, 3, 5, 11.25, "2/30"),
                               ogrenciSonuclariDers(std::nullopt, 0, 0, 0, 0)},
                              false);
    EXPECT_EQ(k.pdf->dersTablosu(k.ogrenci()), (QList<QStringList>{{"Dersler", "Mat", ""},
                                                                   {"Doğru", "12", "0"},
                                                                   {"Yanlış", "3", "0"},
                                                                   {"Boş", "5", "0"},
                                                                   {"Net", "11.25", "0.00"},
                                                                   {"Sıralama", "2/30", ""}}));
    sinav_rapor_test::sirayla(pdfMetin(k.bayt(), 1).simplified(),
                              {"Dersler Mat", "Doğru 12 0", "Yanlış 3 0", "Boş 5 0", "Net 11.25 0.00", "Sıralama 2/30"});
    for (const bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        k.pdf->isRtl = rtl;
        const PdfDokuman d = k.pdf->getDokuman();
        ASSERT_EQ(d.sayfalar.size(), 1);
        QMap<QString, PdfKomut> yazilar;
        for (const PdfKomut& c : d.sayfalar[0].komutlar)
            if (c.tur == PdfKomut::Tur::yazi)
                yazilar.insert(c.yazi, c);
        for (const char* y : {"Dersler", "Mat", "Doğru", "12", "Yanlış", "3", "Net", "11.25", "Sıralama", "2/30"}) {
            ASSERT_TRUE(yazilar.contains(QString::fromUtf8(y))) << y;
            EXPECT_EQ(yazilar[QString::fromUtf8(y)].hiza & Qt::AlignHorizontal_Mask, Qt::AlignLeft) << y;
        }
        auto x = [&](const char* y) { return yazilar[QString::fromUtf8(y)].kutu.left(); };
        auto ust = [&](const char* y) { return yazilar[QString::fromUtf8(y)].kutu.top(); };
        EXPECT_DOUBLE_EQ(x("Mat"), x("12")) << "a course's cells in one column";
        EXPECT_DOUBLE_EQ(x("Mat"), x("2/30"));
        EXPECT_DOUBLE_EQ(x("Dersler"), x("Sıralama")) << "the labels in one column";
        EXPECT_DOUBLE_EQ(ust("Dersler"), ust("Mat")) << "the course names in the header row";
        EXPECT_LT(ust("Mat"), ust("12"));
        EXPECT_LT(ust("12"), ust("3"));
        if (rtl)
            EXPECT_GT(x("Dersler"), x("Mat")) << "the labels at the right";
        else
            EXPECT_LT(x("Dersler"), x("Mat"));
    }
}

// Under Arabic digits and right-to-left text every figure of the card still reads in its own
// order on the page: the net's whole and decimal parts come from two digit blocks.
TEST(OgrenciSonuclariPdfTest, ArabicDigitsKeepEveryFigure)
{
    OgrenciSonuclariKatalog katalog;
    OgrenciSonuclariTekKart k({ogrenciSonuclariDers(QStringLiteral("Matematik"), 12, 4, 5, 5.3, "2/30")}, false);
    GenelAyar& g = GenelAyar::inst();
    g.ayarServis().setSayiSistemi(2);
    g.isLatinRakamGuncelle();
    k.pdf->isRtl = true;
    const QString metin = pdfCizimSirasi(k.bayt());
    g.ayarServis().setSayiSistemi(0);
    g.isLatinRakamGuncelle();
    // The rank too, in the same digits as the figures beside it.
    for (const char* sayi : {"٥.۳۰", "۰.۰۰", "۲/۳۰"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(sayi))) << sayi << "\n" << metin.toStdString();
    EXPECT_FALSE(metin.contains(QString::fromUtf8("۳۰.٥")));
    EXPECT_FALSE(metin.contains(QStringLiteral("2/30"))) << metin.toStdString();
}

// The chart's categories and values: a single course gives its correct and wrong share as two
// categories; else one per course, whole percentages, 0 for a course without counted questions.
TEST(OgrenciSonuclariPdfTest, ChartCategories)
{
    OgrenciSonuclariKatalog katalog;
    using Veri = os::OgrenciSonuclariPdf::GrafikVeri;
    struct Durum {
        const char* ne;
        std::vector<os::DersData> dersler;
        int harf;
        Veri veri;
    };
    const std::vector<Durum> durumlar{
        {"one course", {ogrenciSonuclariDers("Matematik", 8, 2, 0, 7.5)}, 3, {{"Doğru", "Yanlış"}, {80, 0}, {0, 20}}},
        {"one course, nothing counted", {ogrenciSonuclariDers("Matematik", 0, 0, 0, 0)}, 3,
         {{"Doğru", "Yanlış"}, {0, 0}, {0, 0}}},
        {"two courses, thirds rounded, the word for a course without a name whole",
         {ogrenciSonuclariDers("Matematik", 1, 1, 1, 0.75), ogrenciSonuclariDers(std::nullopt, 2, 0, 1, 2)}, 3,
         {{"Mat", "Ders"}, {33, 67}, {33, 0}}},
        {"whole names at -1",
         {ogrenciSonuclariDers("Matematik", 1, 1, 1, 0.75), ogrenciSonuclariDers(std::nullopt, 0, 0, 0, 0)}, -1,
         {{"Matematik", "Ders"}, {33, 0}, {33, 0}}},
        {"no course", {}, 3, {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ne);
        OgrenciSonuclariTekKart k(d.dersler, true, d.harf);
        EXPECT_EQ(k.pdf->grafikVeri(k.ogrenci()), d.veri);
    }
}

// The chart's bars on the page, left to right, in pixels: runs of columns holding a tall run of
// the fill colour (the legend's swatches stay below the cut), each with its left edge and height.
struct OgrenciSonuclariCubuk {
    int x = 0, boy = 0;
};
QList<OgrenciSonuclariCubuk> ogrenciSonuclariCubukKonumlari(const QImage& resim, uint32_t dolgu)
{
    const QColor hedef = QColor::fromRgba(dolgu);
    auto yakin = [&](QColor c) {
        return std::abs(c.red() - hedef.red()) < 8 && std::abs(c.green() - hedef.green()) < 8 &&
               std::abs(c.blue() - hedef.blue()) < 8;
    };
    QList<OgrenciSonuclariCubuk> l;
    std::optional<OgrenciSonuclariCubuk> bar;
    for (int x = 0; x < resim.width(); ++x) {
        int enUzun = 0, uzunluk = 0;
        for (int y = 0; y < resim.height(); ++y) {
            uzunluk = yakin(resim.pixelColor(x, y)) ? uzunluk + 1 : 0;
            enUzun = std::max(enUzun, uzunluk);
        }
        if (enUzun > 15) {
            if (!bar)
                bar = OgrenciSonuclariCubuk{x, 0};
            bar->boy = std::max(bar->boy, enUzun);
        } else if (bar) {
            l << *bar;
            bar.reset();
        }
    }
    if (bar)
        l << *bar;
    return l;
}

QList<int> ogrenciSonuclariCubuklar(const QImage& resim, uint32_t dolgu)
{
    QList<int> boylar;
    for (const OgrenciSonuclariCubuk& c : ogrenciSonuclariCubukKonumlari(resim, dolgu))
        boylar << c.boy;
    return boylar;
}

// On the page: light green and light red bars on a fixed 0-100 axis, the value labels, the legend
// and, for one course, its two categories; no bars without the chart.
TEST(OgrenciSonuclariPdfTest, ChartOnThePage)
{
    OgrenciSonuclariKatalog katalog;
    using Pdf = os::OgrenciSonuclariPdf;
    // 100 % correct, 50 % correct, 40 % wrong.
    OgrenciSonuclariTekKart uc({ogrenciSonuclariDers("Türkçe", 10, 0, 0, 10), ogrenciSonuclariDers("Fen", 5, 0, 5, 5),
                                ogrenciSonuclariDers("Tarih", 0, 4, 6, -1)},
                               true);
    const QByteArray bayt = uc.bayt();
    const QString metin = pdfMetin(bayt, 1);
    // The narrow "0" stands so close to its "%" that the text tool may join them.
    for (int v = 0; v <= 100; v += 20)
        EXPECT_TRUE(QString(metin).remove(QLatin1Char(' ')).contains(QStringLiteral("%%1").arg(v))) << v;
    sinav_rapor_test::sirayla(metin.simplified(), {"Sıralama", "Doğru Yanlış", "% 100", "% 20", "Tür Fen Tar"});
    const QImage resim = pdfSayfaResmi(bayt, 1, 100);
    ASSERT_FALSE(resim.isNull());
    const QList<int> yesil = ogrenciSonuclariCubuklar(resim, Pdf::kDogruDolgu);
    const QList<int> kirmizi = ogrenciSonuclariCubuklar(resim, Pdf::kYanlisDolgu);
    ASSERT_EQ(yesil.size(), 2);
    ASSERT_EQ(kirmizi.size(), 1);
    const double tam = yesil[0];
    // 160 points of chart less the legend strip (22) and the captions (16), at 100 dpi.
    EXPECT_NEAR(tam, 122 * 100 / 72.0, 3) << "the 100 % bar fills the plot's height";
    EXPECT_NEAR(yesil[1] / tam, 0.5, 0.04) << "the axis runs to 100 whatever the values";
    EXPECT_NEAR(kirmizi[0] / tam, 0.4, 0.04);

    // One course at 50 %: the two categories, a correct bar as high as the 50 % one above.
    OgrenciSonuclariTekKart tek({ogrenciSonuclariDers("Fen", 5, 0, 5, 5)}, true);
    const QByteArray tekBayt = tek.bayt();
    const QString tekMetin = pdfMetin(tekBayt, 1).simplified();
    sinav_rapor_test::sirayla(tekMetin, {"Doğru", "Yanlış", "Doğru Yanlış", "% 100", "% 20", "Doğru Yanlış"});
    const QList<int> tekYesil = ogrenciSonuclariCubuklar(pdfSayfaResmi(tekBayt, 1, 100), Pdf::kDogruDolgu);
    ASSERT_EQ(tekYesil.size(), 1);
    EXPECT_NEAR(tekYesil[0], yesil[1], 2);
    EXPECT_TRUE(ogrenciSonuclariCubuklar(pdfSayfaResmi(tekBayt, 1, 100), Pdf::kYanlisDolgu).isEmpty())
        << "no wrong answer, no red bar";

    // One course with both: the correct bar over the first category, the wrong one over the second.
    OgrenciSonuclariTekKart iki({ogrenciSonuclariDers("Fen", 5, 3, 2, 4.25)}, true);
    const QImage ikiResim = pdfSayfaResmi(iki.bayt(), 1, 100);
    const auto ikiYesil = ogrenciSonuclariCubukKonumlari(ikiResim, Pdf::kDogruDolgu);
    const auto ikiKirmizi = ogrenciSonuclariCubukKonumlari(ikiResim, Pdf::kYanlisDolgu);
    ASSERT_EQ(ikiYesil.size(), 1);
    ASSERT_EQ(ikiKirmizi.size(), 1);
    EXPECT_NEAR(ikiYesil[0].boy, 0.5 * tam, 3);
    EXPECT_NEAR(ikiKirmizi[0].boy, 0.3 * tam, 3);
    EXPECT_GT(ikiKirmizi[0].x - ikiYesil[0].x, 200) << "a category apart, not side by side";

    OgrenciSonuclariTekKart yok({ogrenciSonuclariDers("Fen", 5, 0, 5, 5)}, false);
    const QImage yokResim = pdfSayfaResmi(yok.bayt(), 1, 100);
    EXPECT_TRUE(ogrenciSonuclariCubuklar(yokResim, Pdf::kDogruDolgu).isEmpty());
    EXPECT_FALSE(pdfMetin(yok.bayt(), 1).contains(QStringLiteral("% 100")));
}

// With the paper's image every card is followed by a page of the image alone, turned in
// landscape; the last page is the last image. An image that cannot be read leaves the cards alone.
TEST(OgrenciSonuclariPdfTest, PaperImagePages)
{
    QImage kagit(200, 300, QImage::Format_RGB32);
    kagit.fill(QColor(0, 0, 255));
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    ASSERT_TRUE(kagit.save(&b, "PNG"));
    struct Durum {
        const char* ne;
        int yon;
        std::optional<QByteArray> resim;
        int sayfa;
        bool resimli;
    };
    const std::vector<Durum> durumlar{
        {"portrait with image", 0, png, 4, true},
        {"landscape with image", 1, png, 4, true},
        {"no image", 0, std::nullopt, 2, false},
        {"unreadable bytes", 0, QByteArray("not an image"), 2, false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ne);
        OgrenciSonuclariTekKart k({ogrenciSonuclariDers("Fen", 5, 0, 5, 5)}, false, 3, d.yon, d.resim);
        os::OgrenciData ikinci = k.ogrenci();
        ikinci.adSoyad = QStringLiteral("Bora Kaya");
        k.siniflar.push_back({QStringLiteral("8-B"), {ikinci}});
        const QByteArray bayt = k.bayt();
        ASSERT_FALSE(bayt.isEmpty());
        ASSERT_EQ(pdfSayfaAdet(bayt), d.sayfa);
        const int ikinciKart = d.resimli ? 3 : 2;
        EXPECT_TRUE(pdfMetin(bayt, 1).contains(QStringLiteral("Ada Yılmaz")));
        EXPECT_TRUE(pdfMetin(bayt, ikinciKart).contains(QStringLiteral("Bora Kaya")));
        if (!d.resimli)
            continue;
        for (int p : {2, 4}) {
            SCOPED_TRACE(p);
            EXPECT_FALSE(pdfMetin(bayt, p).contains(QStringLiteral("Ada Yılmaz")));
            EXPECT_FALSE(pdfMetin(bayt, p).contains(QStringLiteral("Bora Kaya")));
            const QImage sayfa = pdfSayfaResmi(bayt, p, 40);
            ASSERT_FALSE(sayfa.isNull());
            QRect mavi;
            for (int y = 0; y < sayfa.height(); ++y)
                for (int x = 0; x < sayfa.width(); ++x) {
                    const QColor c = sayfa.pixelColor(x, y);
                    if (c.blue() > 200 && c.red() < 60 && c.green() < 60)
                        mavi |= QRect(x, y, 1, 1);
                }
            ASSERT_FALSE(mavi.isEmpty());
            EXPECT_NEAR(mavi.center().x(), sayfa.width() / 2.0, 3) << "centred";
            if (d.yon == 0)
                EXPECT_GT(mavi.height(), mavi.width()) << "upright";
            else
                EXPECT_GT(mavi.width(), mavi.height()) << "turned a quarter";
        }
    }
}

// A card longer than a page goes on over the next one, its last line kept; the next card starts anew.
TEST(OgrenciSonuclariPdfTest, LongCardFlows)
{
    TestAyarOrtami ayarlar;
    OgrenciSonuclariKatalog katalog;
    OptikFormEntity form;
    std::vector<os::SinifData> l(1);
    for (const char* ad : {"Ada Yılmaz", "Bora Kaya"}) {
        os::OgrenciData o;
        o.adSoyad = QString::fromUtf8(ad);
        o.dersler = {ogrenciSonuclariDers("Fen", 5, 0, 5, 5)};
        QStringList satirlar;
        for (int i = 1; i <= 70; ++i)
            satirlar << QStringLiteral("%1-) Kazanım metni %2 uzun bir açıklamayla satırı dolduran bir cümle ve "
                                       "devamı, sonra daha da uzun bir ek")
                            .arg(i)
                            .arg(o.adSoyad->left(3));
        o.kazanimlar = {{QStringLiteral("Fen"), satirlar}};
        l[0].ogrenciler.push_back(o);
    }
    os::OgrenciSonuclariPdf pdf(3, DokumanTema::acik(), 0, std::nullopt, 0, QStringLiteral("Karne"),
                                QStringLiteral("Deneme"), false, true, false, true, 1, 2, form, l);
    const QByteArray bayt = pdf.getDokuman().kaydet().value_or(QByteArray());
    ASSERT_FALSE(bayt.isEmpty());
    const int sayfa = pdfSayfaAdet(bayt);
    ASSERT_GE(sayfa, 4);
    int bora = 0;
    for (int p = 1; p <= sayfa; ++p)
        if (pdfMetin(bayt, p).contains(QStringLiteral("Bora Kaya")))
            bora = p;
    ASSERT_GT(bora, 2) << "the first card takes more than a page";
    const QString ada = pdfMetin(bayt, bora - 1);
    EXPECT_TRUE(ada.contains(QStringLiteral("70-) Kazanım metni Ada"))) << "the first card's last line is kept";
    EXPECT_FALSE(pdfMetin(bayt, bora).contains(QStringLiteral("Kazanım metni Ada")));
    EXPECT_TRUE(pdfMetin(bayt, sayfa).contains(QStringLiteral("70-) Kazanım metni Bor")));
    sinav_rapor_test::sirayla(pdfMetin(bayt, 1).simplified(), {"Dersler", "% 100", "Kazanımlar", "Fen", "1-) Kazanım"});
}

// The report's files through its settings screen: PDF is its only document kind, so with the PDF
// switch (-7) off confirming warns and makes nothing; with it on the file list opens with the PDF.
TEST_F(OgrenciSonuclariTest, SettingsScreenWithoutPdf)
{
    EkranTestOrtami ortam;
    ortam.kap.resize(900, 700);
    ortam.kap.show();
    SinavRaporEkran::kaydet();
    RaporAyarEkran::rotaKaydet();
    ortam.bosEkranAc();
    ortam.nav.push(SinavRaporEkran::rota, SinavRaporControllerArgument{ornek.sinav});
    auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->c()->kagitServis->kagitlar.empty() && !menu->c()->yukleniyor(); }));
    QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("giris_7")), Qt::LeftButton);
    auto* e = qobject_cast<RaporEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(e);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->c()->rapor && !e->c()->rapor->ozelWidgetlar.liste().empty(); }));
    RaporBase& r = *e->c()->rapor;
    struct Durum {
        const char* ne;
        bool pdf;
        bool uyari;
    };
    for (const Durum& d : {Durum{"PDF off", false, true}, Durum{"PDF on", true, false}}) {
        SCOPED_TRACE(d.ne);
        QTest::mouseClick(e->findChild<QToolButton*>(QStringLiteral("kaydet")), Qt::LeftButton);
        RaporAyarEkran* a = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            a = qobject_cast<RaporAyarEkran*>(ortam.nav.mevcut());
            return a && a->c()->isYuklendi();
        }));
        // Only the PDF switch among the document kinds.
        int pdfSatir = 0;
        for (SwitchAyarWidget* w : a->findChildren<SwitchAyarWidget*>()) {
            EXPECT_FALSE(dynamic_cast<ExcelWidget*>(w) || dynamic_cast<TextWidget*>(w) || dynamic_cast<CsvWidget*>(w) ||
                         dynamic_cast<GrafikWidget*>(w));
            pdfSatir += dynamic_cast<PdfWidget*>(w) ? 1 : 0;
        }
        EXPECT_EQ(pdfSatir, 1);
        r.setIsPdf(d.pdf);
        r.setIsZip(false);
        BildirimKuyrugu::inst().temizle();
        QTest::mouseClick(a->findChild<QPushButton*>(QStringLiteral("tamam")), Qt::LeftButton);
        if (d.uyari) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return BildirimKuyrugu::inst().gosterilen().has_value(); }));
            EXPECT_EQ(BildirimKuyrugu::inst().gosterilen()->mesaj,
                      DilGenel::inst().itemSecmediniz(DilGenel::inst().dokumanTuru()));
            kuyrukBosalana();
            EXPECT_EQ(ortam.nav.mevcut(), a) << "nothing written";
            ortam.nav.pop();
            ASSERT_EQ(ortam.nav.mevcut(), e);
            continue;
        }
        DosyaEkran* f = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            f = qobject_cast<DosyaEkran*>(ortam.nav.mevcut());
            return f && !f->c()->dosyalar.empty();
        }, 30000));
        ASSERT_EQ(f->c()->dosyalar.size(), 1u);
        EXPECT_EQ(f->c()->dosyalar[0]->uzanti, QStringLiteral("pdf"));
        ortam.nav.pop();
    }
    r.setIsPdf(true);
    ortam.nav.pop();
    EXPECT_EQ(ortam.nav.mevcut(), menu);
}

}

// The labels of the key and answer rows stand at the start edge of their rows, clear of the
// answers, and read in their own order in both directions.
TEST(OgrenciSonuclariPdfTest, AnswerRowLabelsStandClearOfTheAnswers)
{
    OgrenciSonuclariKatalog katalog;
    TestAyarOrtami ayarlar;
    OptikFormEntity form;
    std::vector<os::SinifData> siniflar(1);
    siniflar[0].ogrenciler.resize(1);
    os::OgrenciData& o = siniflar[0].ogrenciler[0];
    o.adSoyad = QStringLiteral("Ada");
    os::TestData t;
    t.ad = QStringLiteral("Tek");
    t.anahtarlar = {{true, "A"}, {false, "C"}, {true, "C"}, {false, "D"}};
    t.yanitlar = {{std::nullopt, "A"}, {std::nullopt, "B"}, {std::nullopt, "C"}, {std::nullopt, "D"}};
    o.testler = {t};
    const QString cevap = Dil::inst().cevaplar(), ogrenci = DilGenel::inst().ogrenci();
    for (const bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        os::OgrenciSonuclariPdf pdf(-1, DokumanTema::acik(), 0, std::nullopt, 0, QStringLiteral("Karne"),
                                    QStringLiteral("Deneme"), true, false, false, false, 1, 2, form, siniflar);
        pdf.isRtl = rtl;
        const QByteArray bayt = pdf.getDokuman().kaydet().value_or(QByteArray());
        const QList<PdfKelime> k = pdfKelimeler(bayt, 1);
        for (const QString& etiket : {cevap, ogrenci}) {
            SCOPED_TRACE(etiket.toStdString());
            const auto son = ogrenciSonuclariEtiket(k, QStringLiteral("Tek"), etiket);
            ASSERT_TRUE(son) << pdfCizimSirasi(bayt).toStdString();
            QRectF etiketKutu = *son;
            QList<QRectF> harfler;
            for (const PdfKelime& w : k)
                if (std::abs(w.kutu.center().y() - son->center().y()) < 2) {
                    if (w.yazi == QStringLiteral("Tek"))
                        etiketKutu = etiketKutu.united(w.kutu);
                    else if (w.yazi != etiket)
                        harfler << w.kutu;
                }
            ASSERT_FALSE(harfler.isEmpty());
            for (const QRectF& h : harfler) {
                const double ara = rtl ? etiketKutu.left() - h.right() : h.left() - etiketKutu.right();
                EXPECT_GT(ara, 10) << "the label comes first and clear of every answer";
            }
        }
        EXPECT_TRUE(pdfCizimSirasi(bayt).contains(QStringLiteral("Tek ") + cevap)) << pdfCizimSirasi(bayt).toStdString();
    }
}
