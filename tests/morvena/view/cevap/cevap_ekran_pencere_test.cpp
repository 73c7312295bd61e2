// The answer-key screen in a real window: opened the way the main screen's tile opens it,
// through the exam picker, and a key entered with the mouse through the rows.
#include "cevap_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/secici_adlari.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/core/dil.h"
#include "morvena/view/ana/ana_rotalari.h"
#include "morvena/view/kazanim/sinav/kazanim_sinav_rotalari.h"
#include "morvena/view/kazanim/sinav/sinav_kazanim_controller.h"
#include "morvena/view/kazanim/sinav/sinav_kazanim_ekran.h"
#include "morvena/view/sinav/sinav_liste_ekran.h"
#include "morvena/view/sinav/sinav_sec_controller.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

bool cevapPencereBekle(const std::function<bool()>& kosul, int ms = 30000) { return kosulGerceklesene(kosul, ms); }

// The shots go to MORVENA_EKRAN_KLASORU when set, else to the working folder.
QString cevapPencereDosya(const QString& ad)
{
    const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU", QDir::currentPath());
    return klasor + QLatin1Char('/') + ad + QStringLiteral(".png");
}

}  // namespace

TEST(CevapEkranPencereTest, TileOpensTheScreenAndTheKeyIsEnteredThroughTheRows)
{
    // Two courses of 20 questions make the 40 of the exam, with booklets A to D.
    CevapEkranOrtami o(20, QStringLiteral("ABCD"), QStringLiteral("ABCDE"), 0, 20);
    GenelHiveServis::_dilAyar().clear();
    GenelHiveServis::_dilAyar().add(DilAyar(QStringLiteral("tr")));
    GenelAyar::inst().dil = &Dil::inst();
    QCoro::waitFor(GenelAyar::inst().dilCevirileriniYukle(DilAyar(QStringLiteral("tr")), false));

    UygulamaKoku kok;
    o.ekranlar.nav.setKap(kok.kap());
    kok.resize(1000, 720);
    kok.show();
    kok.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&kok));
    o.ekranlar.bosEkranAc();
    CevapController::baglantilar().sinavSec = &SinavSecController::sinavSec;
    SinavListeEkran::kaydet();
    ASSERT_EQ(QString::fromLatin1(CevapEkran::rota), AnaRotalari::cevap);
    ASSERT_TRUE(AnaRotalari::ekranAc(AnaRotalari::cevap));
    // The exam picker lists the one exam; it is chosen.
    SinavListeEkran* secici = nullptr;
    ASSERT_TRUE(cevapPencereBekle([&] {
        secici = qobject_cast<SinavSecimEkran*>(o.ekranlar.nav.mevcut());
        return secici && secici->c()->asama() == ControllerBase::Asama::hazir && !secici->c()->mesgul();
    }));
    ASSERT_EQ(secici->c()->mevcutSinavlar.size(), 1u);
    EXPECT_EQ(secici->c()->mevcutSinavlar[0]->c, QStringLiteral("Deneme"));
    auto sec = secici->c()->onItemTiklandi(secici->c()->mevcutSinavlar[0]);
    Q_UNUSED(sec);
    CevapEkran* e = nullptr;
    ASSERT_TRUE(cevapPencereBekle([&] {
        e = qobject_cast<CevapEkran*>(o.ekranlar.nav.mevcut());
        return e && e->liste()->satirlar().size() == 20 && !e->liste()->state()->isEkliyor();
    }));
    CevapController* c = e->c();
    // The coach mark of the read-from-text button shows once, over the screen; it is skipped.
    ASSERT_TRUE(cevapPencereBekle([c] { return c->ogretici.calisan() != nullptr; }));
    c->ogretici.calisan()->atla();
    kuyrukBosalana();
    EXPECT_EQ(e->findChild<QLabel*>(QStringLiteral("baslik"))->text(), QStringLiteral("Deneme"));

    // Every question of both courses by clicks on the bubbles.
    auto satirlar = [e] { return e->liste()->satirlar(); };
    for (const int64_t ders : {o.fizikId, o.kimyaId}) {
        auto* kutu = e->findChild<QComboBox*>(QStringLiteral("ders"));
        ASSERT_TRUE(kutu->isVisible());
        for (int i = 0; i < kutu->count(); ++i)
            if (c->cevapServis->dersSecenekleri[size_t(i)].deger.toLongLong() == ders && kutu->currentIndex() != i) {
                kutu->setCurrentIndex(i);
                emit kutu->activated(i);
            }
        ASSERT_TRUE(cevapPencereBekle([&] {
            return c->cevapServis->secilenDersUid() == ders && satirlar().size() == 20 && !e->liste()->state()->isEkliyor();
        })) << c->cevapServis->secilenDersUid() << " " << ders << " " << satirlar().size() << " " << kutu->count();
        for (int s = 0; s < 20; ++s) {
            CevapWidget* w = satirlar()[size_t(s)];
            auto* d = w->findChild<QAbstractButton*>(QStringLiteral("secenek_%1").arg(s % 5));
            ASSERT_TRUE(d) << s;
            QTest::mouseClick(d, Qt::LeftButton);
        }
        QCoreApplication::processEvents();
        for (int s = 1; s <= 20; ++s) {
            auto x = o.kayit(ders, 0, s);
            ASSERT_TRUE(x) << s;
            EXPECT_EQ(x->h, int64_t(1) << ((s - 1) % 5 + 1)) << s;
        }
    }
    // A second option on question 2, and question 3 cancelled through its sheet.
    QTest::mouseClick(satirlar()[1]->findChild<QAbstractButton*>(QStringLiteral("secenek_3")), Qt::LeftButton);
    o.ekranlar.dialog->kabulEt({}, {2});
    satirlar()[2]->findChild<QPushButton*>(QStringLiteral("ozel"))->click();
    ASSERT_TRUE(cevapPencereBekle([&] { return o.kayit(o.kimyaId, 0, 3)->h == -1; }));
    // The rows are drawn again; the old ones go with deleteLater.
    (void)QTest::qWaitFor([&] {
        return satirlar()[2]->findChild<QPushButton*>(QStringLiteral("ozel"))->text() == DilGenel::inst().iptalEdildi() &&
               satirlar()[1]->findChild<QPushButton*>(QStringLiteral("veVeya"));
    }, 30000);
    EXPECT_EQ(satirlar()[2]->findChild<QPushButton*>(QStringLiteral("ozel"))->text(), DilGenel::inst().iptalEdildi());
    EXPECT_TRUE(satirlar()[1]->findChild<QPushButton*>(QStringLiteral("veVeya")));
    EXPECT_NEAR(o.kayit(o.kimyaId, 0, 1)->k, 20.0 / 19.0, 1e-9);
    e->liste()->findChild<QScrollArea*>(QStringLiteral("satirlar"))->verticalScrollBar()->setValue(0);
    // The pictures are for the eye only and nothing checks them: a moment for the drawing.
    QTest::qWait(50);
    kok.window()->grab().save(cevapPencereDosya(QStringLiteral("cevap_ekran_1_satirlar")));

    // The menu and the submenu in their order.
    QMenu* menu = e->menuOlustur();
    QStringList menuMetinleri;
    for (QAction* a : menu->actions())
        menuMetinleri << QString::number(a->data().toInt());
    EXPECT_EQ(menuMetinleri.join(','), QStringLiteral("5,7,4,1,2,6"));
    menu->popup(e->mapToGlobal(QPoint(e->width() - menu->sizeHint().width(), 40)));
    QMenu* alt = e->_altMenuAc();
    ASSERT_EQ(alt->actions().size(), 7);
    EXPECT_EQ(alt->actions()[0]->text(), DilGenel::inst().qrKodOlustur());
    EXPECT_EQ(alt->actions()[6]->text(), DilGenel::inst().exceldenAl());
    alt->popup(e->mapToGlobal(QPoint(e->width() - alt->sizeHint().width(), 0)));
    // The pictures are for the eye only and nothing checks them: a moment for the drawing.
    QTest::qWait(100);
    {
        const QPixmap ekran = kok.window()->grab();
        const QPixmap m1 = menu->grab();
        const QPixmap m2 = alt->grab();
        QImage resim(ekran.width() + m1.width() + m2.width() + 40, std::max({ekran.height(), m1.height(), m2.height()}),
                     QImage::Format_ARGB32);
        resim.fill(Qt::darkGray);
        QPainter p(&resim);
        p.drawPixmap(0, 0, ekran);
        p.drawPixmap(ekran.width() + 20, 0, m1);
        p.drawPixmap(ekran.width() + m1.width() + 40, 0, m2);
        p.end();
        resim.save(cevapPencereDosya(QStringLiteral("cevap_ekran_2_menuler")));
    }
    menu->close();
    alt->close();

    // Booklet B matched to A: every row offers its match.
    auto* kitapcik = e->findChild<QComboBox*>(QStringLiteral("kitapcik"));
    ASSERT_EQ(kitapcik->count(), 4);
    kitapcik->setCurrentIndex(1);
    emit kitapcik->activated(1);
    ASSERT_TRUE(cevapPencereBekle([&] { return c->cevapServis->secilenKitapcikType() == 1 && !e->liste()->state()->isEkliyor(); }));
    auto* referans = e->findChild<QComboBox*>(QStringLiteral("referans"));
    referans->setCurrentIndex(1);
    emit referans->activated(1);
    ASSERT_TRUE(cevapPencereBekle([&] { return c->satirBayraklari().isEslesme; }));
    (void)QTest::qWaitFor([&] { return satirlar()[0]->findChild<QPushButton*>(QStringLiteral("eslesme")) != nullptr; }, 30000);
    ASSERT_TRUE(satirlar()[0]->findChild<QPushButton*>(QStringLiteral("eslesme")));
    o.ekranlar.dialog->kabulEt({}, {4});
    satirlar()[0]->findChild<QPushButton*>(QStringLiteral("eslesme"))->click();
    ASSERT_TRUE(cevapPencereBekle([&] {
        auto x = o.kayit(c->cevapServis->secilenDersUid(), 1, 1);
        return x && x->g == 5;
    }));
    // The pictures are for the eye only and nothing checks them: a moment for the drawing.
    QTest::qWait(100);
    kok.window()->grab().save(cevapPencereDosya(QStringLiteral("cevap_ekran_3_eslesme")));

    // Escape leaves the screen.
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_TRUE(cevapPencereBekle([&] { return o.ekranlar.nav.mevcut() != e; }));
}

// The menu's outcome entry opens the exam's outcome screen, which stays open on the exam. The
// choosers of both are heard by their labels.
TEST(CevapEkranPencereTest, OutcomeEntryOpensTheOutcomeScreen)
{
    CevapEkranOrtami o;
    UygulamaKoku kok;
    o.ekranlar.nav.setKap(kok.kap());
    kok.resize(1000, 720);
    kok.show();
    o.ekranlar.bosEkranAc();
    KazanimSinavRotalari::kaydet();
    CevapEkran* e = o.ac();
    ASSERT_TRUE(e);
    EXPECT_GE(seciciAdlariniSina(e), 1);
    QAction* kazanim = nullptr;
    QMenu* menu = e->menuOlustur();
    for (QAction* a : menu->actions())
        if (a->data().toInt() == 1)
            kazanim = a;
    ASSERT_TRUE(kazanim);
    EXPECT_EQ(kazanim->text(), Dil::inst().kazanimlar());
    menu->popup(e->mapToGlobal(QPoint(0, 0)));
    kazanim->trigger();
    menu->close();
    SinavKazanimEkran* k = nullptr;
    ASSERT_TRUE(cevapPencereBekle([&] {
        k = qobject_cast<SinavKazanimEkran*>(o.ekranlar.nav.mevcut());
        return k && k->controller()->asama() == ControllerBase::Asama::hazir;
    }));
    kuyrukBosalana();
    EXPECT_EQ(o.ekranlar.nav.mevcut(), k) << "the screen did not close at once";
    auto* c = qobject_cast<SinavKazanimController*>(k->controller());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->baslik(), QStringLiteral("Deneme"));
    EXPECT_TRUE(k->isVisible());
    EXPECT_GE(seciciAdlariniSina(k), 1);
    o.ekranlar.nav.pop();
    EXPECT_EQ(o.ekranlar.nav.mevcut(), e);
}
