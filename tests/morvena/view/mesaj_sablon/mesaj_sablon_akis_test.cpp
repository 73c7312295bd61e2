// The running program in Turkish: the side menu opens the message template list, which installs
// the built-in templates; its add button opens the editor, whose placeholder button asks for a
// placeholder and puts it into the message.
#include "arayuz/ayar/dil/dil_genel.h"
#include "destek/kosul_bekle.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yardim/yardim_sol_menu.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/ana/ana_ekran.h"
#include "morvena/view/ana/ana_rotalari.h"
#include "morvena/view/ana/ekran_cercevesi.h"
#include "morvena/view/ana/sol_menu.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_edit_ekran.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_liste_ekran.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_rotalari.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_standart.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"
#include "destek/test_veritabani.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

namespace {

// Clicks through real widgets under an application root and checks what each screen shows. After a
// click the test polls until the expected screen or state is there, since screens, controllers and
// list rows settle through the event loop. Navigation, dialogs, settings and database are shared
// by the whole process, so they are set up first and in order: database, language, catalogue, then
// root and routes. The wait below takes a limit in milliseconds, and asserting its result ends the
// test where a later step would need the missing screen.
bool mesajSablonAkisBekle(const std::function<bool()>& kosul, int ms = 8000) { return kosulGerceklesene(kosul, ms); }

TEST(MesajSablonAkis, SideMenuToThePlaceholderDialog)
{
    QTemporaryDir klasor;
    TestAyarOrtami ayar;
    auto kanal = TestKanalTasiyici::kur();
    auto senaryo = std::make_shared<SenaryoDialogSunucu>();
    DialogSunucu::setAktif(senaryo);
    testVeritabaniniAc(klasor.path());
    GenelHiveServis::_dilAyar().clear();
    GenelHiveServis::_dilAyar().add(DilAyar(QStringLiteral("tr")));
    // The language object is set before the translations load, and both come before the catalogue,
    // whose names and texts are built from the current language.
    GenelAyar::inst().dil = &Dil::inst();
    QCoro::waitFor(GenelAyar::inst().dilCevirileriniYukle(DilAyar(QStringLiteral("tr")), false));
    StandartDataServis::kataloglar().mesajSablonlari = &MesajSablonStandart::liste;
    QCoro::waitFor(StandartDataServis::init());

    Navigasyon& nav = Navigasyon::instance();
    nav.temizle();
    {
        // The inner block destroys the root before the database closes. The screens are cleared at
        // its end, while the container they sit in still exists.
        UygulamaKoku kok;
        nav.setKap(kok.kap());
        kok.resize(1280, 720);
        kok.show();
        kok.activateWindow();
        AnaRotalari::kaydet();
        MesajSablonRotalari::kaydet();
        nav.hepsiniDegistir(AnaRotalari::ana);
        auto* ana = qobject_cast<AnaEkran*>(nav.mevcut());
        ASSERT_TRUE(ana);
        ASSERT_TRUE(mesajSablonAkisBekle([&] { return ana->controller()->asama() == ControllerBase::Asama::hazir; }));
        kuyrukBosalana();

        ana->cerceve()->cekmeceyiAc();
        SolMenuSatiri* giris = nullptr;
        // The entry is found by its translated text, so this holds only with the language loaded
        // above; without a match giris stays null and the assert stops the test.
        for (auto* s : ana->cerceve()->findChildren<SolMenuSatiri*>())
            if (s->metin() == Dil::inst().mesajSablonlari())
                giris = s;
        ASSERT_TRUE(giris);
        QTest::mouseClick(giris, Qt::LeftButton);
        ASSERT_TRUE(mesajSablonAkisBekle([&] { return qobject_cast<MesajSablonListeEkran*>(nav.mevcut()) != nullptr; }));
        auto* liste = qobject_cast<MesajSablonListeEkran*>(nav.mevcut());
        ASSERT_TRUE(mesajSablonAkisBekle([&] { return liste->c()->kayitSayisi() == 5; }));
        // The count can already be 5 while rows are still being added, so row 0 is read only after
        // the adding has ended.
        ASSERT_TRUE(mesajSablonAkisBekle([&] { return !liste->liste()->state()->isEkliyor(); }));
        EXPECT_EQ(liste->baslik()->text(), QStringLiteral("Mesaj Şablonları (5)"));
        EXPECT_EQ(liste->liste()->state()->satir(0).baslik, QStringLiteral("Basit"));

        QTest::mouseClick(liste->ekleDugmesi(), Qt::LeftButton);
        // The cast is repeated in each poll because the top screen changes. While the list is
        // still on top it gives null, and the && keeps the controller from being asked.
        ASSERT_TRUE(mesajSablonAkisBekle([&] {
            auto* e = qobject_cast<MesajSablonEditEkran*>(nav.mevcut());
            return e && e->controller()->asama() == ControllerBase::Asama::hazir;
        }));
        auto* editor = qobject_cast<MesajSablonEditEkran*>(nav.mevcut());
        editor->mesajAlani()->setFocus();
        QTest::keyClicks(editor->mesajAlani(), QStringLiteral("Merhaba"));
        // The answer must be scripted before the click that opens the dialog. Row 0 is the full
        // name, which arrives with a blank on both sides: "Merhaba #Ad_Soyad ".
        senaryo->kabulEt({}, {0});
        QTest::mouseClick(editor->ozelAlanDugmesi(), Qt::LeftButton);
        ASSERT_TRUE(mesajSablonAkisBekle([&] { return editor->mesajAlani()->toPlainText().contains(QStringLiteral("#")); }));
        EXPECT_EQ(editor->mesajAlani()->toPlainText(), QStringLiteral("Merhaba #Ad_Soyad "));
        EXPECT_EQ(senaryo->istekler().back().baslik, DilGenel::inst().itemEkle(Dil::inst().ozelAlan()));

        // The typed message is not saved: closing asks first, and the discard leaves.
        senaryo->kabulEt();
        QTest::mouseClick(editor->kapatDugmesi(), Qt::LeftButton);
        // The same list object must be on top again, not a newly opened one.
        EXPECT_TRUE(mesajSablonAkisBekle([&] { return nav.mevcut() == liste; }));
        EXPECT_EQ(senaryo->istekler().back().onayMetni, DilGenel::inst().degisiklikleriAt());
        nav.temizle();
    }
    Veritabani::inst().kapat();
    // A fresh presenter replaces the scripted one, so its answers and recorded requests do not
    // reach a later test in the process.
    DialogSunucu::setAktif(std::make_shared<SenaryoDialogSunucu>());
}

}
