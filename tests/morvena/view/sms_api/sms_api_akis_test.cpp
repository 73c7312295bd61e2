// The running program in Turkish: the main screen's side menu opens the SMS account list, whose
// add button leads through the provider choice to the editor, and the saved account shows as a row.
#include "arayuz/ayar/genel_ayar.h"
#include "destek/kosul_bekle.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yardim/yardim_sol_menu.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/core/dil.h"
#include "morvena/view/ana/ana_ekran.h"
#include "morvena/view/ana/ana_rotalari.h"
#include "morvena/view/ana/ekran_cercevesi.h"
#include "morvena/view/ana/sol_menu.h"
#include "morvena/view/sms_api/saglaycilar/sms_api_edit_ekran.h"
#include "morvena/view/sms_api/sms_api_liste_ekran.h"
#include "morvena/view/sms_api/sms_api_rotalari.h"
#include "morvenamodel/model/sms_api/sms_api_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"
#include "destek/test_veritabani.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

namespace {

// Drives the whole program through its real window: mouse and key events go to the widgets, and
// each later step waits for the navigator and the screen's controller to arrive before it touches
// anything. Dialogs are answered from a scripted queue, so answers must be queued before the click
// that opens them and in the order the dialogs come. The single test walks from the main screen to
// the account list, into the editor and back, checking the database and the list title on the way.
// Screenshots are a side product that an environment variable turns on.
bool bekle(const std::function<bool()>& kosul, int ms = 8000) { return kosulGerceklesene(kosul, ms); }

void ekranKaydet(QWidget* w, const QString& ad)
{
    // Without the variable nothing is written, so an ordinary run leaves no files. The picture is
    // of the whole window, not only of the widget passed in.
    const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
    if (!klasor.isEmpty())
        w->window()->grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png"));
}

TEST(SmsApiAkis, SideMenuToASavedAccount)
{
    QTemporaryDir klasor;
    TestAyarOrtami ayar;
    auto kanal = TestKanalTasiyici::kur();
    auto senaryo = std::make_shared<SenaryoDialogSunucu>();
    // The server is set for the whole process, so it has to be in place before a screen can ask
    // for a dialog.
    DialogSunucu::setAktif(senaryo);
    testVeritabaniniAc(klasor.path());
    // Turkish is left as the one language in the box, because the menu entry, titles and subtitle
    // below are compared with Turkish texts.
    GenelHiveServis::_dilAyar().clear();
    GenelHiveServis::_dilAyar().add(DilAyar(QStringLiteral("tr")));
    GenelAyar::inst().dil = &Dil::inst();
    QCoro::waitFor(GenelAyar::inst().dilCevirileriniYukle(DilAyar(QStringLiteral("tr")), false));

    Navigasyon& nav = Navigasyon::instance();
    nav.temizle();
    {
        // The inner block makes the window and its screens go away before the database is closed
        // below.
        UygulamaKoku kok;
        nav.setKap(kok.kap());
        kok.resize(1280, 720);
        kok.show();
        kok.activateWindow();
        // The back keys act on the active window; where the platform gives none the back buttons serve.
        const bool aktif = QTest::qWaitForWindowActive(&kok, 2000);
        AnaRotalari::kaydet();
        SmsApiRotalari::kaydet();
        nav.hepsiniDegistir(AnaRotalari::ana);
        auto* ana = qobject_cast<AnaEkran*>(nav.mevcut());
        ASSERT_TRUE(ana);
        ASSERT_TRUE(bekle([&] { return ana->controller()->asama() == ControllerBase::Asama::hazir; }));
        kuyrukBosalana();

        // Side menu → "Toplu Sms Hesapları".
        ana->cerceve()->cekmeceyiAc();
        SolMenuSatiri* giris = nullptr;
        // The entry is found by its visible text, so its place in the menu may change without
        // breaking the test.
        for (auto* s : ana->cerceve()->findChildren<SolMenuSatiri*>())
            if (s->metin() == QStringLiteral("Toplu Sms Hesapları"))
                giris = s;
        ASSERT_TRUE(giris);
        QTest::mouseClick(giris, Qt::LeftButton);
        ASSERT_TRUE(bekle([&] { return qobject_cast<SmsApiListeEkran*>(nav.mevcut()) != nullptr; }));
        auto* liste = qobject_cast<SmsApiListeEkran*>(nav.mevcut());
        // Being the current screen is not enough: the count in the title is checked once the
        // controller has finished loading.
        ASSERT_TRUE(bekle([&] { return liste->controller()->asama() == ControllerBase::Asama::hazir; }));
        EXPECT_EQ(liste->baslik()->text(), QStringLiteral("Toplu Sms Hesaplar (0)"));
        ekranKaydet(liste, QStringLiteral("sms_1_liste"));

        // Add → Güven Sms → the editor (its information dialog answered), typed in and saved.
        senaryo->kabulEt({}, {0});
        // Second answer in the queue. The first one picks option 0 of the provider choice, this
        // one closes the information dialog.
        senaryo->kabulEt();
        QTest::mouseClick(liste->ekleDugmesi(), Qt::LeftButton);
        ASSERT_TRUE(bekle([&] {
            auto* e = qobject_cast<GuvenSmsEditEkran*>(nav.mevcut());
            return e && e->controller()->asama() == ControllerBase::Asama::hazir;
        }));
        auto* editor = qobject_cast<GuvenSmsEditEkran*>(nav.mevcut());
        using Alan = SmsApiEditController::Alan;
        const std::pair<Alan, const char*> girdiler[] = {
            {Alan::aciklama, "Okul Hesabi"}, {Alan::gondericiAd, "OKULUM"}, {Alan::kullaniciAd, "ogretmen"},
            {Alan::kullaniciSifre, "Gizli.9"}, {Alan::kullaniciNo, "5501"}};
        for (const auto& [alan, metin] : girdiler) {
            editor->alan(alan)->setFocus();
            QTest::keyClicks(editor->alan(alan), QString::fromUtf8(metin));
        }
        ekranKaydet(editor, QStringLiteral("sms_2_editor"));
        QTest::mouseClick(editor->kaydetDugmesi(), Qt::LeftButton);
        // Saving leaves the editor open with its fields emptied for a further account, which is
        // why the test has to close it itself.
        EXPECT_EQ(Veritabani::inst().smsApi().listele().size(), 1u);
        EXPECT_TRUE(editor->alan(Alan::aciklama)->text().isEmpty());
        if (aktif)
            QTest::keyClick(editor->alan(Alan::aciklama), Qt::Key_Escape);
        else
            QTest::mouseClick(editor->kapatDugmesi(), Qt::LeftButton);

        // Back on the list: the saved row.
        ASSERT_TRUE(bekle([&] { return nav.mevcut() == liste && liste->c()->kayitSayisi() == 1; }));
        // The row state is read after the insert animation has ended, so that row 0 is the settled
        // row.
        ASSERT_TRUE(bekle([&] { return !liste->liste()->state()->isEkliyor(); }));
        const SatirGorunum satir = liste->liste()->state()->satir(0);
        EXPECT_EQ(satir.baslik, QStringLiteral("Okul Hesabi"));
        EXPECT_EQ(satir.altBaslik, QStringLiteral("Güven Sms"));
        EXPECT_EQ(liste->baslik()->text(), QStringLiteral("Toplu Sms Hesaplar (1)"));
        ekranKaydet(liste, QStringLiteral("sms_3_kayit"));

        // Alt+Left goes back to the main screen.
        liste->setFocus();
        if (aktif)
            QTest::keyClick(liste->liste()->gorunum(), Qt::Key_Left, Qt::AltModifier);
        else
            QTest::mouseClick(liste->geriDugmesi(), Qt::LeftButton);
        EXPECT_TRUE(bekle([&] { return qobject_cast<AnaEkran*>(nav.mevcut()) != nullptr; }));
        nav.temizle();
    }
    Veritabani::inst().kapat();
    // A fresh scripted server takes over, so answers left in this test's queue cannot reach a
    // later test.
    DialogSunucu::setAktif(std::make_shared<SenaryoDialogSunucu>());
}

} // namespace
