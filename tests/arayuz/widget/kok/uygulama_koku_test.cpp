#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"
#include "arayuz/widget/ayar/genel/genel_ayar_widgetlari.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "arayuz/widget/kok/yon_stili.h"
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "destek/cizilen_metinler.h"
#include "destek/test_ayar_ortami.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {
using Olay = DistanKaydirmaListener::Olay;

// Six move events of one drag from x0 moving `yatay` to the left and `dikey` down, then a seventh.
bool surukle(double genislik, double x0, double yatay, double dikey, bool rtl, int64_t yedinciGecikme = 100)
{
    DistanKaydirmaListener::sifirla();
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(DistanKaydirmaListener::kontrol(
            genislik, {1000 + i * 10, x0 + (rtl ? 1 : -1) * yatay * i / 5.0, 300 + dikey * i / 5.0}, rtl));
    return DistanKaydirmaListener::kontrol(genislik, {1050 + yedinciGecikme, x0, 300}, rtl);
}
}

TEST(DistanKaydirma, KenarVeYolEsikleri)
{
    struct Durum {
        const char* ad;
        double x0, yatay, dikey;
        bool rtl;
        int64_t gecikme;
        bool beklenen;
    } tablo[] = {
        {"7 px from the right edge", 1273, 13, 5, false, 100, true},
        {"8 px from the edge", 1272, 13, 5, false, 100, false},
        {"spread of exactly 12", 1273, 12, 5, false, 100, false},
        {"spread of a quarter", 1273, 320, 5, false, 100, false},
        {"vertical spread 24", 1273, 13, 24, false, 100, false},
        {"vertical spread 23", 1273, 13, 23, false, 100, true},
        {"right-to-left from the left edge", 7, 13, 5, true, 100, true},
        {"right-to-left from the right edge", 1273, 13, 5, true, 100, false},
        {"exactly 500 ms after the first", 1273, 13, 5, false, 450, true},
    };
    for (const Durum& d : tablo)
        EXPECT_EQ(surukle(1280, d.x0, d.yatay, d.dikey, d.rtl, d.gecikme), d.beklenen) << d.ad;
}

TEST(DistanKaydirma, EskiOlaylarListeyiBosaltir)
{
    DistanKaydirmaListener::sifirla();
    for (int i = 0; i < 6; ++i)
        DistanKaydirmaListener::kontrol(1280, {1000 + i, 1273.0 - i * 3, 300}, false);
    EXPECT_FALSE(DistanKaydirmaListener::kontrol(1280, {3000, 1273, 300}, false));
    EXPECT_TRUE(DistanKaydirmaListener::_liste.empty());
    // Fewer than six events never count.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(DistanKaydirmaListener::kontrol(1280, {4000 + i, 1273.0 - i * 3, 300}, false));
}

class KokTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Navigasyon::instance().temizle();
        Navigasyon::instance().setKap(nullptr);
        YuzenDugmeServis::inst().sifirla();
    }
    AyarServis& ayar() { return GenelAyar::inst().ayarServis(); }
    TestAyarOrtami ortam;
};

TEST_F(KokTest, TemaModuVeGorunumAyari)
{
    struct Durum {
        int tema, gorunum;
        bool koyu, modern;
    } tablo[] = {{2, 1, true, true}, {1, 1, false, true}, {1, 0, false, false}, {2, 7, true, false}};
    for (const Durum& d : tablo) {
        ayar().setTema(d.tema);
        ayar().setTemaGorunum(d.gorunum);
        const KokTema t = KokTema::hesapla();
        EXPECT_EQ(t.koyu, d.koyu) << d.tema;
        EXPECT_EQ(t.modern, d.modern) << d.gorunum;
    }
}

TEST_F(KokTest, YonVeYaziBoyuAyarlardan)
{
    UygulamaKoku kok;
    kok.resize(1280, 720);
    const double temel = kok.temelYaziBoyu();
    kok.yenidenCiz();
    EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), temel);
    ayar().setMetinOlcek(3);
    kok.yenidenCiz();
    EXPECT_NEAR(QApplication::font().pointSizeF(), temel * MetinOlcekType::getMetinOlcek(), 0.01);
    EXPECT_EQ(kok.layoutDirection(), GenelAyar::inst().textDirection());
    ayar().setMetinOlcek(0);
    kok.yenidenCiz();
    EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), temel);
}

TEST_F(KokTest, KatmanlarBayraklaraVeAsistanAyarinaUyar)
{
    UygulamaKoku kok;
    kok.resize(1280, 720);
    kok.show();
    auto& s = YuzenDugmeServis::inst();
    EXPECT_EQ(kok.mesajDugmesi(), nullptr);
    EXPECT_NE(kok.asistan(), nullptr);
    QCoro::waitFor(s.mesajDugmeGoster(false));
    ASSERT_NE(kok.mesajDugmesi(), nullptr);
    EXPECT_EQ(kok.mesajDugmesi()->dugmeKonumu(), QPointF(1200, 260));
    s.ogreticiListe = true;
    QCoro::waitFor(s.durumDegisti());
    EXPECT_EQ(kok.asistan(), nullptr);
    s.ogreticiListe = false;
    ayar().setAsistan(1);
    QCoro::waitFor(s.durumDegisti());
    EXPECT_EQ(kok.asistan(), nullptr);
    ayar().setAsistan(0);
    QCoro::waitFor(s.durumDegisti());
    EXPECT_NE(kok.asistan(), nullptr);
}

TEST_F(KokTest, EkranGoruntusuYuzenKatmanlariIcermez)
{
    UygulamaKoku kok;
    kok.resize(400, 300);
    auto& nav = Navigasyon::instance();
    nav.kaydet("bos", [] {
        auto* e = new EkranBase;
        e->setAutoFillBackground(true);
        QPalette p = e->palette();
        p.setColor(QPalette::Window, Qt::green);
        e->setPalette(p);
        return e;
    });
    nav.push("bos");
    kok.show();
    QCoro::waitFor(YuzenDugmeServis::inst().mesajDugmeGoster(false));
    const QImage resim = QImage::fromData(kok.ekranGoruntusu(), "PNG");
    ASSERT_FALSE(resim.isNull());
    const QPointF d = kok.mesajDugmesi()->dugmeKonumu();
    // The screens alone, which leave the button its strip: green up to the edge beside it.
    EXPECT_EQ(resim.width(), int(kok.kap()->width() * kok.devicePixelRatioF()));
    EXPECT_EQ(resim.pixelColor(resim.width() - 1, int(d.y() + 30)), QColor(Qt::green));
}

TEST_F(KokTest, IlkCizimSistemLocaleiniKaydeder)
{
    const auto eski = UygulamaKoku::sistemLocaleAdi;
    struct Durum {
        const char* ad;
        bool turkce;
    } tablo[] = {{"tr_TR", true}, {"en_US", false}, {"", false}};
    for (const Durum& d : tablo) {
        GenelAyar::inst().sistemLocale.reset();
        UygulamaKoku::sistemLocaleAdi = [&d] { return QString::fromLatin1(d.ad); };
        UygulamaKoku kok;
        kok.yenidenCiz();
        // Without a stored language record the language checks follow the system's locale.
        EXPECT_EQ(GenelAyar::inst().isTurkce(), d.turkce) << d.ad;
        EXPECT_EQ(GenelAyar::inst().sistemLocale.has_value(), *d.ad != 0) << d.ad;
    }
    // Recorded once: a later redraw keeps the first locale.
    GenelAyar::inst().sistemLocale = Locale(QStringLiteral("tr"));
    UygulamaKoku::sistemLocaleAdi = [] { return QStringLiteral("de_DE"); };
    UygulamaKoku kok;
    kok.yenidenCiz();
    EXPECT_EQ(GenelAyar::inst().locale()->languageCode(), QStringLiteral("tr"));
    UygulamaKoku::sistemLocaleAdi = eski;
}

TEST_F(KokTest, YuzenKatmanlarinAdiYuklenenMetinlerdenOkunur)
{
    UygulamaKoku kok;
    kok.resize(1280, 720);
    kok.show();
    QCoro::waitFor(YuzenDugmeServis::inst().mesajDugmeGoster(false));
    ASSERT_NE(kok.asistan(), nullptr);
    ASSERT_NE(kok.mesajDugmesi(), nullptr);
    const auto ad = [](QWidget* w) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        return i ? i->text(QAccessible::Name) : QString();
    };
    // The layers are made before the texts are loaded, and stay across a change of language.
    for (const char* metin : {"Asistan", "Assistant"}) {
        DilGenel::inst().setDilFromJson({{"asistan", metin}, {"mesajYazin", std::string(metin) + " 2"}});
        EXPECT_EQ(ad(kok.asistan()), QString::fromLatin1(metin));
        EXPECT_EQ(ad(kok.mesajDugmesi()), QString::fromLatin1(metin) + QStringLiteral(" 2"));
    }
    DilGenel::inst().setDilFromJson(DilHaritasi::object());
}

// A text drawn by the application's style in a right-to-left layout keeps its numbers and codes
// in their own order: centred, it leaves the same pixels as drawn left to right.
TEST(YonStiliTest, SagdanSolaYaziSayiVeKodlariniKorur)
{
    YonStili stil;
    auto ciz = [](QStyle& s, Qt::LayoutDirection yon, const QString& metin) {
        QImage resim(240, 40, QImage::Format_RGB32);
        resim.fill(Qt::white);
        QPainter p(&resim);
        p.setLayoutDirection(yon);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
        p.setPen(Qt::black);
        s.drawItemText(&p, resim.rect(), Qt::AlignCenter, QApplication::palette(), true, metin, QPalette::NoRole);
        return resim;
    };
    for (const char* metin : {"9-A", "No.", "-2.5", "٤.۸"}) {
        const QString m = QString::fromUtf8(metin);
        EXPECT_EQ(ciz(stil, Qt::RightToLeft, m), ciz(stil, Qt::LeftToRight, m)) << metin;
    }
    // The platform's style alone reorders them.
    EXPECT_NE(ciz(*stil.baseStyle(), Qt::RightToLeft, "9-A"), ciz(*stil.baseStyle(), Qt::LeftToRight, "9-A"));
}

// A label under the application's style: in a right-to-left layout its Latin text keeps its
// reading but stands at the start edge (the end edge when aligned there, the left when that is
// absolute), and numbers of Arabic-Indic digits read in order in either direction.
TEST(YonStiliTest, EtiketBaslangicKenarindaVeRakamlarSirayla)
{
    YonStili stil;
    const QString rakamlar = QString::fromUtf8("۰-۱-۲-۳-٤-٥-٦-۷-۸-۹");
    struct D {
        const char* ad;
        Qt::LayoutDirection yon;
        Qt::Alignment hiza;
        const char* metin;
        bool solda;
    } const durumlar[] = {
        {"ltr", Qt::LeftToRight, Qt::AlignLeft, "Settings", true},
        {"rtl start", Qt::RightToLeft, Qt::AlignLeft, "Settings", false},
        {"rtl end", Qt::RightToLeft, Qt::AlignRight, "Settings", true},
        {"rtl absolute", Qt::RightToLeft, Qt::AlignLeft | Qt::AlignAbsolute, "Settings", true},
        {"rtl letters", Qt::RightToLeft, Qt::AlignLeft, "الإعدادات", false},
        {"ltr digits", Qt::LeftToRight, Qt::AlignLeft, "۰-۱-۲-۳-٤-٥-٦-۷-۸-۹", true},
        {"rtl digits", Qt::RightToLeft, Qt::AlignLeft, "۰-۱-۲-۳-٤-٥-٦-۷-۸-۹", false},
    };
    for (const D& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QLabel l(QString::fromUtf8(d.metin));
        l.setStyle(&stil);
        l.setLayoutDirection(d.yon);
        l.setAlignment(d.hiza | Qt::AlignVCenter);
        l.resize(400, 30);
        const std::vector<cizilen_metinler::Parca> p = cizilen_metinler::parcalar(&l);
        ASSERT_FALSE(p.empty());
        const QRectF k = cizilen_metinler::kapsayan(p);
        EXPECT_EQ(k.left() < 50, d.solda) << k.left();
        EXPECT_EQ(k.right() > 350, !d.solda) << k.right();
        if (QString::fromUtf8(d.metin) == rakamlar) {
            EXPECT_EQ(cizilen_metinler::soldanSaga(p), rakamlar);
        }
    }
}

// A text field's value stands at the start edge of its screen whatever the value's own direction,
// at the end edge where the field is aligned there; a centred or absolutely aligned field keeps
// its place, and a field taken back to left to right stands as its code placed it.
TEST(YonStiliTest, TextFieldValueStandsAtTheStartEdge)
{
    YonStili stil;
    struct D {
        const char* ad;
        Qt::LayoutDirection yon;
        Qt::Alignment hiza;
        const char* metin;
        const char* yer;
    } const durumlar[] = {
        {"ltr", Qt::LeftToRight, Qt::AlignLeft, "Ayse Kaya", "sol"},
        {"rtl Latin", Qt::RightToLeft, Qt::AlignLeft, "Ayse Kaya", "sag"},
        {"rtl Arabic", Qt::RightToLeft, Qt::AlignLeft, "ليلى حسن", "sag"},
        {"rtl digits", Qt::RightToLeft, Qt::AlignLeft, "12345", "sag"},
        {"rtl end", Qt::RightToLeft, Qt::AlignRight, "Ayse Kaya", "sol"},
        {"rtl end Arabic", Qt::RightToLeft, Qt::AlignRight, "ليلى حسن", "sol"},
        {"rtl centred", Qt::RightToLeft, Qt::AlignHCenter, "Ayse Kaya", "orta"},
        {"rtl absolute", Qt::RightToLeft, Qt::AlignLeft | Qt::AlignAbsolute, "Ayse Kaya", "sol"},
    };
    auto yeri = [](QLineEdit& e) {
        const std::vector<cizilen_metinler::Parca> p = cizilen_metinler::parcalar(&e);
        if (p.empty())
            return std::string("hic");
        const QRectF k = cizilen_metinler::kapsayan(p);
        if (k.left() < 50 && k.right() < 300)
            return std::string("sol");
        if (k.right() > 350 && k.left() > 100)
            return std::string("sag");
        return std::string(k.left() > 50 && k.right() < 350 ? "orta" : "?");
    };
    for (const D& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QLineEdit e(QString::fromUtf8(d.metin));
        e.setLayoutDirection(d.yon);
        e.setAlignment(d.hiza | Qt::AlignVCenter);
        e.setStyle(&stil);
        e.resize(400, 30);
        EXPECT_EQ(yeri(e), d.yer);
        // Back to left to right without a restart: as the code placed it.
        e.setLayoutDirection(Qt::LeftToRight);
        EXPECT_EQ(e.alignment(), d.hiza | Qt::AlignVCenter);
    }
}

// A menu entry that opens a menu of its own carries the style's sub-menu mark at its end edge,
// pointing in the reading direction, and its text and name stay its own.
TEST(YonStiliTest, SubMenuEntryCarriesTheMarkOfItsStylePointingInTheReadingDirection)
{
    YonStili stil;
    struct Isaret {
        double sol, sag;  // ink in the outer 30 px of the entry at each end, away from its text
    };
    const auto isaret = [&](Qt::LayoutDirection yon, bool alt) {
        QMenu menu;
        menu.setStyle(&stil);
        menu.setLayoutDirection(yon);
        menu.addAction(QStringLiteral("Ayarlar"));
        QAction* giris = menu.addAction(QStringLiteral("Excel"));
        if (alt)
            liste_ekrani::altMenuGirisiYap(giris);
        menu.resize(menu.sizeHint());
        menu.ensurePolished();
        const QRect r = menu.actionGeometry(giris);
        const QImage resim = menu.grab(r).toImage();
        const QRgb zemin = resim.pixel(resim.width() / 2, 1);
        Isaret s{0, 0};
        for (int y = 0; y < resim.height(); ++y)
            for (int x = 0; x < resim.width(); ++x) {
                const int fark = std::abs(qGray(resim.pixel(x, y)) - qGray(zemin));
                if (fark < 60)
                    continue;
                if (x < 30)
                    s.sol += fark;
                else if (x >= resim.width() - 30)
                    s.sag += fark;
            }
        EXPECT_EQ(giris->text(), QStringLiteral("Excel"));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&menu)->child(1)->text(QAccessible::Name), QStringLiteral("Excel"));
        return std::pair{s, menu.sizeHint().width()};
    };
    const auto [duz, duzGenislik] = isaret(Qt::LeftToRight, false);
    const auto [duzRtl, duzRtlGenislik] = isaret(Qt::RightToLeft, false);
    const auto [ltr, ltrGenislik] = isaret(Qt::LeftToRight, true);
    const auto [rtl, rtlGenislik] = isaret(Qt::RightToLeft, true);
    // Left to right: at the right end; right to left: at the left end; a plain entry has none.
    EXPECT_GT(ltr.sag, duz.sag + 200);
    EXPECT_GT(rtl.sol, duzRtl.sol + 200);
    EXPECT_NEAR(ltr.sol, duz.sol, 1) << "a mark at the start edge";
    EXPECT_NEAR(rtl.sag, duzRtl.sag, 1) << "a mark at the start edge";
    EXPECT_EQ(duzGenislik, duzRtlGenislik);
    EXPECT_GE(ltrGenislik, duzGenislik);
    EXPECT_EQ(ltrGenislik, rtlGenislik);
    // The style's arrow points out of the entry each way: the heavier side of its ink (a
    // triangle's base) faces the text.
    const auto agirlik = [](bool rtl) {
        QMenu menu;
        YonStili s;
        menu.setStyle(&s);
        menu.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        QAction* g = liste_ekrani::altMenuGirisiYap(menu.addAction(QStringLiteral("Excel")));
        menu.resize(menu.sizeHint());
        const QImage resim = menu.grab(menu.actionGeometry(g)).toImage();
        const QRgb zemin = resim.pixel(resim.width() / 2, 1);
        // The mark's column: inside the menu's frame, before the text.
        const int bas = rtl ? 3 : resim.width() - 12;
        int sol = 9, sag = -1;
        double toplam = 0, agirlikX = 0;
        for (int y = 0; y < resim.height(); ++y)
            for (int x = 0; x < 9; ++x) {
                const int fark = std::abs(qGray(resim.pixel(bas + x, y)) - qGray(zemin));
                if (fark < 60)
                    continue;
                sol = std::min(sol, x);
                sag = std::max(sag, x);
                toplam += fark;
                agirlikX += fark * x;
            }
        return sag > sol ? (agirlikX / toplam - sol) / (sag - sol) : 0.5;
    };
    const double sagdaki = agirlik(false);
    const double soldaki = agirlik(true);
    EXPECT_LT(sagdaki, 0.5) << "the mark at the right end does not point right";
    EXPECT_GT(soldaki, 0.5) << "the mark at the left end does not point left";
}
