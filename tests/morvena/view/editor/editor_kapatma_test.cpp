#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/view/cevap/ozel_cevap_edit_ekran.h"
#include "morvena/view/cevap/puan_guncelle_controller.h"
#include "morvena/view/cevap/puan_guncelle_ekran.h"
#include "morvena/view/desen/desen_liste_controller.h"
#include "morvena/view/desen/desen_rotalari.h"
#include "morvena/view/form_klasor/form_klasor_edit_controller.h"
#include "morvena/view/form_klasor/form_klasor_rotalari.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_edit_controller.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_rotalari.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/kazanim/kazanim_edit_controller.h"
#include "morvena/view/kazanim/kazanim_rotalari.h"
#include "morvena/view/kazanim_grup/kazanim_grup_liste_controller.h"
#include "morvena/view/kazanim_grup/kazanim_grup_rotalari.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_edit_controller.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_rotalari.h"
#include "morvena/view/optik_form/alan/alan_edit_controller.h"
#include "morvena/view/optik_form/alan/uyari_edit_controller.h"
#include "morvena/view/optik_form/edit/gelismis_edit_controller.h"
#include "morvena/view/optik_form/edit/hizli_edit_controller.h"
#include "morvena/view/optik_form/edit/optik_form_edit_rotalari.h"
#include "morvena/view/sinav/acik_uclu_sinav/sinav_soru_puanlari_controller.h"
#include "morvena/view/sinav/sinav_rotalari.h"
#include "morvena/view/sinav_grup/sinav_grup_edit_controller.h"
#include "morvena/view/sinav_grup/sinav_grup_rotalari.h"
#include "morvena/view/sms_api/saglaycilar/sms_api_edit_controller.h"
#include "morvena/view/sms_api/sms_api_rotalari.h"

#include "morvena/view/okul/okul_test_ortami.h"

#include "destek/dialog_tuslari.h"
#include "destek/kosul_bekle.h"
#include "destek/secici_adlari.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include <functional>
#include <ostream>
#include <vector>

namespace {

// One editor screen: how it opens, the field typed into and what is typed (ASCII: typed by key codes).
struct KapatilanEditor {
    const char* ad;
    QString rota;
    std::function<std::any()> argument;
    const char* alan;
    QString yazi;
    // A notice dialog opens with the editor and is read first.
    bool acilistaBilgi = false;
    // The typed field alone makes a record the save adds; the form then empties for the next.
    bool yaziIleKaydedilir = false;
};

void PrintTo(const KapatilanEditor& e, std::ostream* os) { *os << e.ad; }

std::vector<KapatilanEditor> kapatilanEditorler()
{
    const auto bos = [] { return std::any(); };
    const auto optikForm = [] {
        auto f = std::make_shared<OptikFormEntity>();
        f->f = 1;
        return f;
    };
    return {
        {"MesajSablon", MesajSablonEditController::rota, [] { return std::any(MesajSablonEditControllerArgument{}); },
         "ad", QStringLiteral("Veli"), false, false},
        {"FormKlasor", FormKlasorEditController::rota, bos, "ad", QStringLiteral("Denemeler"), false, true},
        {"SinavGrup", SinavGrupEditController::rota, bos, "ad", QStringLiteral("Guz"), false, true},
        {"Kazanim", KazanimEditController::rota, bos, "ad", QStringLiteral("Kesirler"), false, true},
        {"KazanimGrup", KazanimGrupEditController::rota, bos, "ad", QStringLiteral("Sayilar"), false, true},
        {"Desen", DesenEditController::rota, bos, "ad", QStringLiteral("ABCD"), false, true},
        {"SmsHesap", VatanSmsEditController::rota, bos, "alan0", QStringLiteral("Okul hesabi"), true, false},
        {"OzelCevap", QString::fromUtf8(OzelCevapEditController::rota), bos, "puan", QStringLiteral("2"), false, false},
        {"HizliForm", HizliEditController::rota, bos, "ad", QStringLiteral("Yazili"), false, false},
        {"GelismisForm", GelismisEditController::rota, bos, "ad", QStringLiteral("Deneme"), false, false},
        {"FormAlani", AlanEditController::rota,
         [optikForm] { return std::any(AlanEditControllerArgument{optikForm(), nullptr}); }, "etiket",
         QStringLiteral("Cevaplar"), false, false},
        {"FormUyarisi", UyariEditController::rota,
         [optikForm] { return std::any(UyariEditControllerArgument{optikForm(), nullptr}); }, "genislik",
         QStringLiteral("12"), false, false},
        {"Yerlesim", YerlesimEditController::rota,
         [] { return std::any(YerlesimEditControllerArgument{std::make_shared<KagitServis>(), nullptr}); }, "ad",
         QStringLiteral("Sinif listesi"), false, true},
        {"PuanGuncelle", QString::fromUtf8(PuanGuncelleEkran::rota),
         [] { return std::any(PuanGuncelleControllerArgument{std::make_shared<CevapServis>()}); }, "ilkSoru",
         QStringLiteral("3"), false, false},
        {"SoruPuanlari", SinavSoruPuanlariController::rota,
         [] {
             SinavEntity s;
             s.h = 5;
             return std::any(SinavSoruPuanlariControllerArgument{s});
         },
         "puan_1", QStringLiteral("5"), false, false},
    };
}

// Whether the screen's editor holds typed values not saved.
bool editorDegisti(const EkranBase* e)
{
    const auto* tutan = dynamic_cast<const DegisiklikTutan*>(e->controller());
    return tutan && tutan->degisiklikVar();
}

// The row's field: the line edit of that name, or the first one inside the control of that name.
QLineEdit* editorAlani(const EkranBase* e, const char* ad)
{
    auto* w = e->findChild<QWidget*>(QString::fromLatin1(ad));
    if (auto* l = qobject_cast<QLineEdit*>(w))
        return l;
    return w ? w->findChild<QLineEdit*>() : nullptr;
}

bool kapatmaDialogYok()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(w) && w->isVisible())
            return false;
    return true;
}

// The editors in a real top-level window with the real dialogs, driven by keys.
class EditorKapatmaOrtami : public OkulTestOrtami {
protected:
    void SetUp() override
    {
        OkulTestOrtami::SetUp();
        ServisYerel::setAktif(std::make_shared<BellekServisYerel>());
        MesajSablonRotalari::kaydet();
        FormKlasorRotalari::kaydet();
        SinavGrupRotalari::kaydet();
        KazanimRotalari::kaydet();
        KazanimGrupRotalari::kaydet();
        DesenRotalari::kaydet();
        SmsApiRotalari::kaydet();
        OzelCevapEditEkran::kaydet();
        OptikFormEditRotalari::kaydet();
        YerlesimRotalari::kaydet();
        PuanGuncelleEkran::kaydet();
        SinavRotalari::kaydet();
        ekran->nav.setKap(kok.kap());
        kok.resize(1000, 700);
        kok.show();
        kok.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kok));
        ekran->bosEkranAc();
        // The advanced editor's coach marks have been seen: they would take the keys.
        GenelAyar::inst().ayarServis().gosterimKaydet(QStringLiteral("ogretici_gelismis_duzenleme"));
        DialogSunucu::setAktif(std::make_shared<QtDialogSunucu>());
    }
    void TearDown() override
    {
        DialogSunucu::setAktif(ekran->dialog);
        ekran->nav.temizle();
        ekran->nav.setKap(&ekran->kap);
        ServisYerel::setAktif({});
        OkulTestOrtami::TearDown();
    }

    // Opens the editor, reads its opening notice with Return and waits until it is ready.
    EkranBase* ac(const KapatilanEditor& s)
    {
        std::unique_ptr<DialogTuslari> bilgi;
        if (s.acilistaBilgi)
            bilgi = std::make_unique<DialogTuslari>(std::vector<QList<int>>{QList<int>{Qt::Key_Return}});
        EkranBase* e = ekran->nav.push(s.rota, s.argument());
        if (!e)
            return nullptr;
        hazirBekle(e);
        if (bilgi) {
            EXPECT_TRUE(kosulGerceklesene([&] { return bilgi->acilan() == 1; }, 5000));
            EXPECT_TRUE(kosulGerceklesene(kapatmaDialogYok, 5000));
        }
        EXPECT_TRUE(kosulGerceklesene([&] { return QApplication::activeWindow() == &kok; }, 5000));
        return e;
    }
    // Types the row's text at the end of its field.
    QLineEdit* yaz(EkranBase* e, const KapatilanEditor& s)
    {
        auto* alan = editorAlani(e, s.alan);
        if (!alan)
            return nullptr;
        alan->setFocus();
        alan->end(false);
        QTest::keyClicks(alan, s.yazi);
        return alan;
    }

    UygulamaKoku kok;
};

class EditorKapatmaTest : public EditorKapatmaOrtami, public ::testing::WithParamInterface<KapatilanEditor> {};

// Escape with a typed value asks, opening on "Keep Editing": Return keeps the screen and the value;
// Escape again, Tab to "Discard Changes" and Return leaves.
TEST_P(EditorKapatmaTest, EscapeWithATypedValueAsksAndKeepEditingKeepsIt)
{
    const KapatilanEditor& s = GetParam();
    EkranBase* e = ac(s);
    ASSERT_TRUE(e);
    const QPointer<EkranBase> ep(e);
    EXPECT_FALSE(editorDegisti(e));
    auto* alan = editorAlani(e, s.alan);
    ASSERT_TRUE(alan);
    const QString beklenen = alan->text() + s.yazi;
    ASSERT_TRUE(yaz(e, s));
    ASSERT_EQ(alan->text(), beklenen);
    EXPECT_TRUE(editorDegisti(e));
    {
        DialogTuslari tuslar({QList<int>{Qt::Key_Return}});
        QTest::keyClick(alan, Qt::Key_Escape);
        ASSERT_TRUE(kosulGerceklesene([&] { return tuslar.acilan() == 1; }, 5000));
        EXPECT_TRUE(kosulGerceklesene(kapatmaDialogYok, 5000));
        EXPECT_EQ(tuslar.acilisOdaklari, QStringList{dil().duzenlemeyeDevamEt()});
    }
    EXPECT_TRUE(kosulGerceklesene([&] { return QApplication::focusWidget() == alan; }, 5000));
    kuyrukBosalana();
    ASSERT_EQ(ekran->nav.mevcut(), e);
    EXPECT_EQ(alan->text(), beklenen);
    EXPECT_TRUE(editorDegisti(e));
    {
        DialogTuslari tuslar({QList<int>{Qt::Key_Tab, Qt::Key_Return}});
        QTest::keyClick(alan, Qt::Key_Escape);
        ASSERT_TRUE(kosulGerceklesene([&] { return !ep || ekran->nav.mevcut() != ep; }, 5000));
        EXPECT_EQ(tuslar.acilan(), 1);
    }
}

// Opened and left untouched, the editor goes back on Escape without a question.
TEST_P(EditorKapatmaTest, UntouchedEditorLeavesOnEscapeWithoutAQuestion)
{
    const KapatilanEditor& s = GetParam();
    EkranBase* e = ac(s);
    ASSERT_TRUE(e);
    const QPointer<EkranBase> ep(e);
    EXPECT_FALSE(editorDegisti(e));
    DialogTuslari tuslar({QList<int>{Qt::Key_Return}});
    QWidget* odak = QApplication::focusWidget() ? QApplication::focusWidget() : e;
    QTest::keyClick(odak, Qt::Key_Escape);
    EXPECT_TRUE(kosulGerceklesene([&] { return !ep || ekran->nav.mevcut() != ep; }, 5000));
    kuyrukBosalana();
    EXPECT_EQ(tuslar.acilan(), 0);
}

// Every chooser, spin box and slider of the editor is heard by its label, not by its value.
TEST_P(EditorKapatmaTest, ChoosersAreNamedByTheirLabels)
{
    EkranBase* e = ac(GetParam());
    ASSERT_TRUE(e);
    seciciAdlariniSina(e);
}

// After a save the form empties for the next record and Escape leaves without a question.
class EditorKaydetKapatmaTest : public EditorKapatmaOrtami, public ::testing::WithParamInterface<KapatilanEditor> {};

TEST_P(EditorKaydetKapatmaTest, AfterASaveEscapeLeavesWithoutAQuestion)
{
    const KapatilanEditor& s = GetParam();
    EkranBase* e = ac(s);
    ASSERT_TRUE(e);
    const QPointer<EkranBase> ep(e);
    QLineEdit* alan = yaz(e, s);
    ASSERT_TRUE(alan);
    auto* kaydet = e->findChild<QAbstractButton*>(QStringLiteral("kaydet"));
    ASSERT_TRUE(kaydet);
    kaydet->setFocus();
    QTest::keyClick(kaydet, Qt::Key_Space);
    ASSERT_TRUE(kosulGerceklesene([&] { return ep && !editorDegisti(e); }, 5000))
        << uyarilar().join(QLatin1Char('\n')).toStdString();
    DialogTuslari tuslar({QList<int>{Qt::Key_Return}});
    QTest::keyClick(alan, Qt::Key_Escape);
    EXPECT_TRUE(kosulGerceklesene([&] { return !ep || ekran->nav.mevcut() != ep; }, 5000));
    kuyrukBosalana();
    EXPECT_EQ(tuslar.acilan(), 0);
}

// Ctrl+S in the typed field saves as the Save button does.
TEST_P(EditorKaydetKapatmaTest, CtrlSSavesAsSaveDoes)
{
    // A name of its own: the record saved by the test above stays.
    KapatilanEditor s = GetParam();
    s.yazi += QStringLiteral(" 2");
    EkranBase* e = ac(s);
    ASSERT_TRUE(e);
    const QPointer<EkranBase> ep(e);
    QLineEdit* alan = yaz(e, s);
    ASSERT_TRUE(alan);
    ASSERT_TRUE(editorDegisti(e));
    QTest::keyClick(alan, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(kosulGerceklesene([&] { return ep && !editorDegisti(e); }, 5000))
        << uyarilar().join(QLatin1Char('\n')).toStdString();
}

std::vector<KapatilanEditor> kaydedilenEditorler()
{
    std::vector<KapatilanEditor> l;
    for (const KapatilanEditor& e : kapatilanEditorler())
        if (e.yaziIleKaydedilir)
            l.push_back(e);
    return l;
}

const auto editorAdi = [](const ::testing::TestParamInfo<KapatilanEditor>& i) { return std::string(i.param.ad); };

INSTANTIATE_TEST_SUITE_P(Editorler, EditorKapatmaTest, ::testing::ValuesIn(kapatilanEditorler()), editorAdi);
INSTANTIATE_TEST_SUITE_P(Editorler, EditorKaydetKapatmaTest, ::testing::ValuesIn(kaydedilenEditorler()), editorAdi);

using PencereKapatmaTest = EditorKapatmaOrtami;

// Closing the window while an editor holds a typed value asks the same question: "Keep Editing"
// keeps the window, the editor and the value; "Discard Changes" closes the window. An editor under
// another screen counts too; with nothing typed the window closes at once.
TEST_F(PencereKapatmaTest, ClosingTheWindowWithATypedValueAsksFirst)
{
    const KapatilanEditor s = kapatilanEditorler()[1];
    EkranBase* e = ac(s);
    ASSERT_TRUE(e);
    QLineEdit* alan = yaz(e, s);
    ASSERT_TRUE(alan);
    {
        DialogTuslari tuslar({QList<int>{Qt::Key_Return}});
        EXPECT_FALSE(kok.close());
        ASSERT_TRUE(kosulGerceklesene([&] { return tuslar.acilan() == 1; }, 5000));
        EXPECT_TRUE(kosulGerceklesene(kapatmaDialogYok, 5000));
        EXPECT_EQ(tuslar.acilisOdaklari, QStringList{dil().duzenlemeyeDevamEt()});
    }
    kuyrukBosalana();
    EXPECT_TRUE(kok.isVisible());
    ASSERT_EQ(ekran->nav.mevcut(), e);
    EXPECT_EQ(alan->text(), s.yazi);

    // Under an untouched screen the typed editor still holds the window.
    EkranBase* ust = ekran->nav.push(KazanimGrupEditController::rota);
    ASSERT_TRUE(ust);
    hazirBekle(ust);
    {
        DialogTuslari tuslar({QList<int>{Qt::Key_Tab, Qt::Key_Return}});
        EXPECT_FALSE(kok.close());
        ASSERT_TRUE(kosulGerceklesene([&] { return !kok.isVisible(); }, 5000));
        EXPECT_EQ(tuslar.acilan(), 1);
    }

    kok.show();
    kok.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&kok));
    ekran->bosEkranAc();
    ASSERT_TRUE(ac(s));
    DialogTuslari tuslar({QList<int>{Qt::Key_Return}});
    EXPECT_TRUE(kok.close());
    kuyrukBosalana();
    EXPECT_EQ(tuslar.acilan(), 0);
    EXPECT_FALSE(kok.isVisible());
}

}
