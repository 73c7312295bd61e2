// The focus mark: whatever control has the keyboard focus shows the theme's ring, in the light and
// the dark theme, and no other control does.
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"
#include "arayuz/widget/ayar/genel/genel_ayar_widgetlari.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/kok/odak_halkasi.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "destek/test_ayar_ortami.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFocusFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

namespace {

double parlaklik(const QColor& c)
{
    const auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
}

// The contrast ratio of two colours, as the accessibility guidelines count it.
double karsitlik(const QColor& a, const QColor& b)
{
    const double x = parlaklik(a), y = parlaklik(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

QImage resim(QWidget* w)
{
    QApplication::processEvents();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A screen holding one control of each kind the program has.
class Kontroller : public EkranBase {
public:
    Kontroller()
    {
        auto* d = new QVBoxLayout(this);
        auto* dugme = new QPushButton(QStringLiteral("Tamam"), this);
        dugme->setObjectName(QStringLiteral("dugme"));
        auto* menu = new QToolButton(this);
        menu->setObjectName(QStringLiteral("menuDugmesi"));
        menu->setText(QStringLiteral("⋮"));
        menu->setAutoRaise(true);
        menu->setFocusPolicy(Qt::StrongFocus);
        menu->setPopupMode(QToolButton::InstantPopup);
        menu->setMenu(new QMenu(menu));
        auto* icerik = new QLabel(QStringLiteral("Sınavlar"));
        icerik->setStyleSheet(QStringLiteral("color: white;"));
        auto* tile = new DekoratifDugme(icerik, [] {}, {KoseBorder::solUst}, 20, QMargins(16, 16, 16, 16), {}, this);
        tile->setObjectName(QStringLiteral("tile"));
        tile->setMinimumSize(200, 120);
        auto* alan = new TiklanabilirAlan([] {}, this);
        alan->setObjectName(QStringLiteral("baglanti"));
        auto* ad = new QLabel(QStringLiteral("Şifremi Unuttum"), alan);
        (new QVBoxLayout(alan))->addWidget(ad);
        auto* satir = new TemaAyarWidget(this);
        satir->setObjectName(QStringLiteral("ayarSatiri"));
        auto* secenek = new QRadioButton(QStringLiteral("A"), this);
        secenek->setObjectName(QStringLiteral("secenek"));
        auto* kutu = new QCheckBox(QStringLiteral("Hepsi"), this);
        kutu->setObjectName(QStringLiteral("kutu"));
        auto* yazi = new QLineEdit(this);
        yazi->setObjectName(QStringLiteral("alan"));
        auto* liste = new QListView(this);
        liste->setObjectName(QStringLiteral("liste"));
        liste->setModel(new QStringListModel({QStringLiteral("9-A"), QStringLiteral("9-B")}, liste));
        for (QWidget* w : std::initializer_list<QWidget*>{dugme, menu, tile, alan, satir, secenek, kutu, yazi, liste})
            d->addWidget(w);
    }
};

class OdakHalkasiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        nav.kaydet(QStringLiteral("kontroller"), [] { return new Kontroller; });
        nav.setKap(kok.kap());
        kok.resize(900, 1000);
        kok.show();
        kok.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&kok));
        QCoro::waitFor(YuzenDugmeServis::inst().mesajDugmeGoster(false));
        nav.hepsiniDegistir(QStringLiteral("kontroller"));
        // The screen's first focus, given after its first paint, has come.
        ASSERT_TRUE(QTest::qWaitFor([this] {
            QWidget* f = QApplication::focusWidget();
            return f && nav.mevcut() && nav.mevcut()->isAncestorOf(f);
        }));
    }
    void TearDown() override
    {
        nav.temizle();
        nav.setKap(nullptr);
        YuzenDugmeServis::inst().sifirla();
    }
    AyarServis& ayar() { return GenelAyar::inst().ayarServis(); }

    TestAyarOrtami ortam;
    Navigasyon& nav = Navigasyon::instance();
    UygulamaKoku kok;
};

}

TEST_F(OdakHalkasiTest, OdaktakiKontrolHalkaylaIsaretlenirBaskasiIsaretlenmez)
{
    for (int tema : {1, 2}) {
        ayar().setTema(tema);
        kok.yenidenCiz();
        QWidget* ekran = nav.mevcut();
        ASSERT_TRUE(ekran);
        std::vector<std::pair<QString, QWidget*>> kontroller;
        for (const char* ad : {"dugme", "menuDugmesi", "tile", "baglanti", "ayarSatiri", "secenek", "kutu", "alan", "liste"})
            kontroller.emplace_back(QString::fromLatin1(ad), ekran->findChild<QWidget*>(QString::fromLatin1(ad)));
        kontroller.emplace_back(QStringLiteral("mesajDugmesi"), kok.mesajDugmesi());
        if (kok.asistan())
            kontroller.emplace_back(QStringLiteral("asistan"), kok.asistan());
        const QColor vurgu = QApplication::palette().color(QPalette::Highlight);
        const QColor zemin = QApplication::palette().color(QPalette::Window);
        // A ring a person sees against the screen's ground.
        EXPECT_GE(karsitlik(vurgu, zemin), 3.0) << tema;
        for (const auto& [ad, w] : kontroller) {
            ASSERT_TRUE(w) << qPrintable(ad);
            ASSERT_TRUE(w->focusPolicy() & Qt::TabFocus) << qPrintable(ad);
            // Unmarked before and after its turn: only the control with the focus is marked.
            kok.kap()->setFocus();
            const QImage once = resim(w);
            w->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w->hasFocus(); })) << qPrintable(ad);
            const QImage odakta = resim(w);
            EXPECT_EQ(OdakHalkasi::hedef(), w) << qPrintable(ad);
            EXPECT_NE(odakta, once) << qPrintable(ad) << " theme " << tema;
            // The ring: the accent along the edge, its inner line contrasting with it.
            const int y = odakta.height() / 2;
            EXPECT_EQ(odakta.pixelColor(1, y), vurgu) << qPrintable(ad) << " theme " << tema;
            EXPECT_EQ(odakta.pixelColor(odakta.width() - 2, y), vurgu) << qPrintable(ad) << " theme " << tema;
            EXPECT_GE(karsitlik(odakta.pixelColor(3, y), vurgu), 3.0) << qPrintable(ad) << " theme " << tema;
            kok.kap()->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(resim(w), once) << qPrintable(ad) << " theme " << tema;
        }
    }
}

TEST_F(OdakHalkasiTest, HalkaErisimAgacindaYerAlmaz)
{
    QWidget* satir = nav.mevcut()->findChild<QWidget*>(QStringLiteral("ayarSatiri"));
    ASSERT_TRUE(satir);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(satir);
    ASSERT_TRUE(i);
    const int once = i->childCount();
    satir->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return OdakHalkasi::hedef() == satir; }));
    // A screen reader walking the row meets its own parts only, and no extra Tab stop shows.
    EXPECT_EQ(i->childCount(), once);
    satir->setFocus();
    QTest::keyClick(satir, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), satir);
    EXPECT_FALSE(qobject_cast<QFocusFrame*>(QApplication::focusWidget()));
}

// The ring follows the focus without a word on the accessibility bus: a screen reader hears the
// controls the focus goes to, never an unnamed frame shown or hidden with them. The bus bridge
// sends an event only for an object with a valid interface.
TEST_F(OdakHalkasiTest, HalkaErisimOlayiGondermez)
{
    for (const char* ad : {"dugme", "tile", "ayarSatiri", "alan"}) {
        QWidget* w = nav.mevcut()->findChild<QWidget*>(QString::fromLatin1(ad));
        ASSERT_TRUE(w) << ad;
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return OdakHalkasi::hedef() == w; })) << ad;
        auto* halka = w->findChild<QFocusFrame*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(halka && halka->isVisible()) << ad;
        for (QAccessible::Event tur : {QAccessible::ObjectShow, QAccessible::ObjectHide, QAccessible::Focus}) {
            QAccessibleEvent olay(halka, tur);
            EXPECT_EQ(olay.accessibleInterface(), nullptr) << ad << " " << tur;
        }
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(halka);
        EXPECT_TRUE(!i || !i->isValid()) << ad;
    }
}
