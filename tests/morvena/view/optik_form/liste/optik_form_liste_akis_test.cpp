// The running program in Turkish, in a real window: the main screen's Forms tile opens the form
// list; a form made in the quick editor is listed; its sheet opens the preview and the
// print-students screen. Saves screenshots when MORVENA_EKRAN_KLASORU names a folder.
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/ogretici_base.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/ana/ana_ekran.h"
#include "morvena/view/ana/ana_rotalari.h"
#include "morvena/view/ana/ekran_cercevesi.h"
#include "morvena/view/desen/desen_standart.h"
#include "morvena/view/ders/ders_standart.h"
#include "morvena/view/form_klasor/form_klasor_edit_ekran.h"
#include "morvena/view/form_klasor/form_klasor_liste_ekran.h"
#include "morvena/view/form_klasor/form_klasor_rotalari.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "morvena/view/optik_form/disari_aktar/disari_aktar_rotalari.h"
#include "morvena/view/optik_form/disari_aktar/ogrencileri_yaz_ekran.h"
#include "morvena/view/optik_form/disari_aktar/onizleme_ekran.h"
#include "morvena/view/optik_form/edit/hizli_edit_ekran.h"
#include "morvena/view/optik_form/edit/optik_form_edit_rotalari.h"
#include "morvena/view/optik_form/liste/form_widget.h"
#include "morvena/view/optik_form/liste/optik_form_liste_ekran.h"
#include "morvena/view/optik_form/optik_standart/optik_standart.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/form_klasor/form_klasor_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"
#include "destek/test_veritabani.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Drives the whole program through its window with mouse and keyboard: from the main screen to the
// form list, through adding a form, preview, printing students and moving the form into a new
// folder, and back. Dialogs are answered by a scripted server whose answers must be queued before
// the action that opens them. Nearly every step ends in oflAkisBekle(), which polls a condition
// for up to 8 seconds, because screens open and lists redraw after the input has returned. Each
// stage relies on the one before: the form made in the editor is the row that is later opened and
// moved.
bool oflAkisBekle(const std::function<bool()>& kosul, int ms = 8000) { return kosulGerceklesene(kosul, ms); }

// Skips every coach-mark tour the window shows, the main screen's own included.
void oflTurlariAtla(QWidget* w)
{
    // Searches from the window and not from w, since a tour may lie outside the screen that was
    // passed in.
    for (auto* t : w->window()->findChildren<KocIsaretiOverlay*>())
        if (t->isVisible())
            t->atla();
    kuyrukBosalana();
}

void oflResim(QWidget* w, const QString& ad)
{
    // The picture is for the eye only and nothing checks it: a moment for the drawing.
    QTest::qWait(80);
    // Without the variable no picture is written and nothing is checked.
    const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
    if (!klasor.isEmpty()) {
        EXPECT_TRUE(w->window()->grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png")));
    }
}

void oflSec(QComboBox* s, const QString& metin)
{
    // findText() gives -1 for a missing text. The assertion then leaves just this helper, not the
    // test that called it.
    const int i = s->findText(metin);
    ASSERT_GE(i, 0) << metin.toStdString();
    s->setFocus();
    s->setCurrentIndex(i);
    // QComboBox sends activated for a user's choice but not for setCurrentIndex(), so it is sent
    // by hand for code that listens to it.
    emit s->activated(i);
}

TEST(OptikFormListeAkis, FormsTileToQuickAddPreviewAndPrintStudents)
{
    // Declared first and so destroyed last: the directory is removed after the database in it has
    // been closed.
    QTemporaryDir klasor;
    TestAyarOrtami ayar;
    auto kanal = TestKanalTasiyici::kur();
    auto senaryo = std::make_shared<SenaryoDialogSunucu>();
    // From here on dialogs go to the script, so none of them waits for a person.
    DialogSunucu::setAktif(senaryo);
    testVeritabaniniAc(klasor.path());
    // Old language settings are dropped so that Turkish is the one entry when the translations
    // load.
    GenelHiveServis::_dilAyar().clear();
    GenelHiveServis::_dilAyar().add(DilAyar(QStringLiteral("tr")));
    GenelAyar::inst().dil = &Dil::inst();
    QCoro::waitFor(GenelAyar::inst().dilCevirileriniYukle(DilAyar(QStringLiteral("tr")), false));
    auto& kat = StandartDataServis::kataloglar();
    // The catalogues are filled before init() runs. kataloglar() is shared state and is emptied
    // again at the end.
    kat.formlar = &OptikStandart::liste;
    kat.dersler = &DersStandart::liste;
    kat.desenler = &DesenStandart::liste;
    QCoro::waitFor(StandartDataServis::init());
    // The quick editor's two selectors are searched for exactly these texts later; without the
    // rows oflSec() would find nothing.
    for (const char* d : {"ABCDE", "0123456789"}) {
        DesenEntity x;
        x.c = QString::fromUtf8(d);
        EXPECT_TRUE(Veritabani::inst().desen().ekle(x));
    }

    Navigasyon& nav = Navigasyon::instance();
    nav.temizle();
    {
        // The block limits the window's life: it is gone before the catalogues are emptied and the
        // database closes.
        UygulamaKoku kok;
        nav.setKap(kok.kap());
        kok.resize(1280, 720);
        kok.show();
        // Qt gives a widget the keyboard focus only in an active window, and several steps below
        // call setFocus().
        kok.activateWindow();
        // All routes are registered before the first navigation, as the later steps open each
        // other's screens by route.
        AnaRotalari::kaydet();
        OptikFormListeEkran::kaydet();
        FormKlasorRotalari::kaydet();
        OptikFormEditRotalari::kaydet();
        DisariAktarRotalari::kaydet();
        nav.hepsiniDegistir(AnaRotalari::ana);
        auto* ana = qobject_cast<AnaEkran*>(nav.mevcut());
        ASSERT_TRUE(ana);
        ASSERT_TRUE(oflAkisBekle([&] { return ana->controller()->asama() == ControllerBase::Asama::hazir; }));
        // The main screen's tours come in after its ready step.
        oflAkisBekle([&] {
            for (auto* t : ana->window()->findChildren<KocIsaretiOverlay*>())
                if (t->isVisible())
                    return true;
            return false;
        });
        // The result of the wait above is not checked: if no tour appears, the test goes on after
        // the time is up. A tour left open could take the click meant for the tile.
        oflTurlariAtla(ana);

        // The Forms tile opens the form list, empty on a fresh installation.
        auto* tile = ana->cerceve()->govde()->findChild<DekoratifDugme*>(AnaRotalari::optikFormListe);
        // The tile is found by its object name, which is the route it opens.
        ASSERT_TRUE(tile);
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        ASSERT_TRUE(oflAkisBekle([&] { return qobject_cast<OptikFormListeEkran*>(nav.mevcut()) != nullptr; }));
        auto* liste = qobject_cast<OptikFormListeEkran*>(nav.mevcut());
        EXPECT_EQ(liste->window(), kok.window());
        // Waits for the list's own tour to start, so that it is really there to be photographed
        // and skipped.
        ASSERT_TRUE(oflAkisBekle([&] { return liste->c()->ogretici.calisan() != nullptr; }));
        oflResim(liste, QStringLiteral("optik_form_liste_ogretici"));
        oflTurlariAtla(liste);
        EXPECT_EQ(liste->baslik()->text(), Dil::inst().optikFormlar() + QStringLiteral(" (0)"));
        oflResim(liste, QStringLiteral("optik_form_liste_bos"));

        // Add, quick: the sheet, the hint, then the quick editor.
        senaryo->kabulEt({}, {0});
        // Answers are used in the order queued: the first picks entry 0 of the add sheet, this one
        // accepts the hint that follows.
        senaryo->kabulEt();
        liste->ekleDugmesi()->setFocus();
        QTest::keyClick(liste->ekleDugmesi(), Qt::Key_Space);
        // The screen's type alone is not enough; typing has to wait until its controller has
        // reached the ready stage.
        ASSERT_TRUE(oflAkisBekle([&] {
            auto* h = qobject_cast<HizliEditEkran*>(nav.mevcut());
            return h && h->controller()->asama() == ControllerBase::Asama::hazir;
        }));
        auto* h = qobject_cast<HizliEditEkran*>(nav.mevcut());
        kuyrukBosalana();
        QTest::keyClicks(h->adAlani(), QStringLiteral("Deneme Formu"));
        // Space toggles the focused kind of control just as a user's key press would.
        QTest::keyClick(h->kitapcikAnahtari(), Qt::Key_Space);
        QTest::keyClicks(h->numaraAlani(), QStringLiteral("6"));
        oflSec(h->numaraSecici(), QStringLiteral("0123456789"));
        QTest::keyClicks(h->soruAlani(), QStringLiteral("20"));
        oflSec(h->cevapSecici(), QStringLiteral("ABCDE"));
        // Return in the question field saves the form. The editor stays open afterwards, so it is
        // closed by its button below.
        QTest::keyClick(h->soruAlani(), Qt::Key_Return);
        ASSERT_TRUE(oflAkisBekle([&] { return !Veritabani::inst().optikForm().listele(false).empty(); }));
        auto* kapat = h->findChild<QToolButton*>(QStringLiteral("kapat"));
        ASSERT_TRUE(kapat);
        QTest::mouseClick(kapat, Qt::LeftButton);
        ASSERT_TRUE(oflAkisBekle([&] { return nav.mevcut() == liste; }));
        // Being back on the list does not mean its rows are there yet; the new one is waited for
        // separately.
        ASSERT_TRUE(oflAkisBekle([&] { return liste->agac()->satirlar().size() == 1; }));
        FormWidget* satir = liste->agac()->satirlar()[0];
        EXPECT_EQ(satir->baslik()->text(), QStringLiteral("Deneme Formu"));
        EXPECT_EQ(liste->baslik()->text(), Dil::inst().optikFormlar() + QStringLiteral(" (1)"));
        oflResim(liste, QStringLiteral("optik_form_liste_dolu"));

        // A tap opens the form's sheet; its export entry opens the preview.
        senaryo->kabulEt({}, {6});
        QTest::mouseClick(satir, Qt::LeftButton, {}, QPoint(40, satir->height() / 2));
        ASSERT_TRUE(oflAkisBekle([&] { return qobject_cast<optik_form::OnizlemeEkran*>(nav.mevcut()) != nullptr; }));
        // The last dialog asked was the sheet, and its title shows that the click reached this
        // form's row. Entry 6 of the sheet was the scripted answer.
        EXPECT_EQ(senaryo->istekler().back().baslik, QStringLiteral("Deneme Formu"));
        kuyrukBosalana();
        oflResim(nav.mevcut(), QStringLiteral("optik_form_onizleme"));
        QTest::keyClick(nav.mevcut(), Qt::Key_Escape);
        // The same list object must be on top again: the preview was opened over it and did not
        // replace it.
        ASSERT_TRUE(oflAkisBekle([&] { return nav.mevcut() == liste; }));

        // By the keyboard: Enter on the row, then printing students onto the form.
        ASSERT_TRUE(oflAkisBekle([&] { return liste->agac()->satirlar().size() == 1; }));
        // The row is fetched again after each return, since a pointer kept from before could
        // belong to a row that was redrawn away.
        satir = liste->agac()->satirlar()[0];
        // The number is the entry's position in the sheet, so adding or moving entries there means
        // changing the numbers queued in this test.
        senaryo->kabulEt({}, {7});
        satir->setFocus();
        QTest::keyClick(satir, Qt::Key_Return);
        ASSERT_TRUE(oflAkisBekle([&] { return qobject_cast<optik_form::OgrencileriYazEkran*>(nav.mevcut()) != nullptr; }));
        kuyrukBosalana();
        oflResim(nav.mevcut(), QStringLiteral("optik_form_ogrencileri_yaz"));
        QTest::keyClick(nav.mevcut(), Qt::Key_Escape);
        ASSERT_TRUE(oflAkisBekle([&] { return nav.mevcut() == liste; }));

        // Into a new folder: the sheet's move entry picks a folder in the folder list, where the
        // add button makes one.
        ASSERT_TRUE(oflAkisBekle([&] { return liste->agac()->satirlar().size() == 1; }));
        satir = liste->agac()->satirlar()[0];
        senaryo->kabulEt({}, {4});
        satir->setFocus();
        QTest::keyClick(satir, Qt::Key_Return);
        ASSERT_TRUE(oflAkisBekle([&] {
            auto* k = qobject_cast<FormKlasorListeEkran*>(nav.mevcut());
            return k && k->controller()->asama() == ControllerBase::Asama::hazir;
        }));
        auto* klasorler = qobject_cast<FormKlasorListeEkran*>(nav.mevcut());
        // The folder list was opened to pick, not to manage; that is what makes Return on a row
        // answer the waiting move.
        EXPECT_TRUE(klasorler->c()->isSecim());
        auto* ekle = klasorler->findChild<QToolButton*>(QStringLiteral("ekle"));
        ASSERT_TRUE(ekle);
        QTest::mouseClick(ekle, Qt::LeftButton);
        ASSERT_TRUE(oflAkisBekle([&] {
            auto* k = qobject_cast<FormKlasorEditEkran*>(nav.mevcut());
            return k && k->controller()->asama() == ControllerBase::Asama::hazir;
        }));
        auto* editor = qobject_cast<FormKlasorEditEkran*>(nav.mevcut());
        editor->adAlani()->setFocus();
        QTest::keyClicks(editor->adAlani(), QStringLiteral("Sinavlar"));
        QTest::keyClick(editor->adAlani(), Qt::Key_Return);
        // The record is waited for before closing, as the save may still be running when the key
        // press returns.
        ASSERT_TRUE(oflAkisBekle([&] { return Veritabani::inst().formKlasor().kayitSayisi() == 1; }));
        QTest::mouseClick(editor->findChild<QToolButton*>(QStringLiteral("kapat")), Qt::LeftButton);
        // The folder list is still waiting for a pick and has to take in the folder made
        // meanwhile.
        ASSERT_TRUE(oflAkisBekle([&] { return nav.mevcut() == klasorler && klasorler->c()->kayitSayisi() == 1; }));
        kuyrukBosalana();
        oflResim(klasorler, QStringLiteral("form_klasor_sec"));
        auto* gorunum = klasorler->liste()->gorunum();
        gorunum->setFocus();
        // The current row is set explicitly, because Return acts on the view's current index.
        gorunum->setCurrentIndex(gorunum->model()->index(0, 0));
        QTest::keyClick(gorunum, Qt::Key_Return);
        ASSERT_TRUE(oflAkisBekle([&] { return nav.mevcut() == liste; }));
        // The count alone proves nothing, as there was one row before the move too. The row being
        // a folder shows that the tree was rebuilt.
        ASSERT_TRUE(oflAkisBekle([&] {
            const auto s = liste->agac()->satirlar();
            return s.size() == 1 && s[0]->item()->isKlasor();
        }));
        EXPECT_EQ(Veritabani::inst().formKlasorItem().kayitSayisi(), 1);
        // The rows settle after the move's redraws; then the folder's own control opens it.
        kuyrukBosalana();
        auto* klasorSatiri = liste->agac()->satirlar()[0];
        // A folder row made by a move starts closed, so this click has to open it and make its
        // content visible.
        QTest::mouseClick(klasorSatiri->acmaDugmesi(), Qt::LeftButton);
        EXPECT_TRUE(klasorSatiri->item()->isAcik);
        EXPECT_TRUE(klasorSatiri->icerik()->isVisible());
        oflResim(liste, QStringLiteral("optik_form_liste_klasor"));

        // Back to the main screen.
        QTest::keyClick(liste, Qt::Key_Escape);
        ASSERT_TRUE(oflAkisBekle([&] { return qobject_cast<AnaEkran*>(nav.mevcut()) != nullptr; }));
        // The screens are cleared while the window that holds them still exists.
        nav.temizle();
    }
    StandartDataServis::kataloglar() = {};
    Veritabani::inst().kapat();
    // A fresh script replaces the used one, so no leftover answer can reach a test that runs
    // later.
    DialogSunucu::setAktif(std::make_shared<SenaryoDialogSunucu>());
}

}
