// The bulk SMS editor and its preview over the scored exam fixture, with the provider's local fake.

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/mesaj_sablon/gonderim/mesaj_gonderim_servis.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_liste_ekran.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_rotalari.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_standart.h"
#include "morvena/view/mesaj_sablon/ozel_alan.h"
#include "morvena/view/ogrenci/ogrenci_liste_controller.h"
#include "morvena/view/sinav/sinav_liste_ekran.h"
#include "morvena/view/sms_api/sms_api_editor_ekran.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/sms_api/sms_api_db_tablo.h"
#include "morvenamodel/model/sms_gonderim/sms_gonderim_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"
#include "smsgonderici/saglayici_base.h"
#include "smsgonderici/sms_ayar.h"
#include "smsgonderici/sms_metinleri.h"
#include "smsgonderici/view/mesaj_editor_widget.h"
#include "smsgonderici/view/onizleme_ekran.h"

#include "sms_saglayici.h"

#include "destek/dialog_tuslari.h"
#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/qt_yazdir.h"
#include "destek/sinav_fixture.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"
#include "destek/test_veritabani.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <memory>

namespace {

using smsgonderici::OnizlemeController;
using smsgonderici::OnizlemeData;

// Tests the road of a bulk SMS from the editor to the provider: who receives it, how placeholders
// fill the text, how the preview sorts and counts, and what a failed or successful send leaves
// behind. The fixture opens a database with the exam data, starts a local fake provider and swaps
// the editor's hooks for stubs, so a test can either catch the preview entries or let the real
// preview run. Dialog answers and provider replies are queued before the action that uses them.
// Later groups drive the same road from the exam list and the student list.
QString saEtiket(OzelAlanType t) { return OzelAlan::getEtiket(OzelAlan::etiket(t)); }

// Process-wide state, such as the hooks, the provider settings, the HTTP client and the database,
// is changed in SetUp and put back or closed in TearDown. A test that changes other shared state
// has to restore it itself.
class SmsApiEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kanal = TestKanalTasiyici::kur();
        // The lambda reads agVar when the query comes, so a test can cut the network between two
        // sends by flipping the flag.
        kanal->cevapla(KanalAdlari::baglanti, "durum",
                       [this](const nlohmann::ordered_json&) {
                           return nlohmann::ordered_json{{"cevrimici", agVar}, {"tur", agVar ? "wifi" : "yok"}};
                       });
        testVeritabaniniAc(veritabani.path());
        FileHelper::setBelgelerKlasoru(belgeler.path());
        StandartDataServis::kataloglar() = {};
        GenelHiveServis::_dilAyar().clear();
        GenelHiveServis::_dilAyar().add(DilAyar(QStringLiteral("tr")));
        GenelAyar::inst().dil = &Dil::inst();
        QCoro::waitFor(GenelAyar::inst().dilCevirileriniYukle(DilAyar(QStringLiteral("tr")), false));
        // The default template is nothing but the student number placeholder, so an unedited
        // message for student 305 reads "305". Tests that want another text change this before
        // opening the editor.
        sablonMetni = saEtiket(OzelAlanType::numara);
        f = SinavFixture::deneme1();
        // Mothers' phones of ten digits; fathers' only for the 9-A class.
        for (OgrenciEntity o : Veritabani::inst().ogrenci().listele(false)) {
            // The number is padded to five digits: 305 gives "55510" and "00305", that is
            // 5551000305. Ten characters is the length the recipient rule accepts.
            o.g = QStringLiteral("55510%1").arg(o.e, 5, 10, QLatin1Char('0'));
            // Students outside these three, 707 and 1010 among them, get no father's phone here,
            // and the expected counts below rest on that.
            if (o.e == 1204 || o.e == 912 || o.e == 305)
                o.h = QStringLiteral("55520%1").arg(o.e, 5, 10, QLatin1Char('0'));
            ASSERT_TRUE(Veritabani::inst().ogrenci().guncelle(o, false));
        }
        ServisAyar::setEkSertifikaYolu(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
        HttpIstemci::inst().sifirla();
        ASSERT_TRUE(sahte.baslat(0, QStringLiteral(MORVENA_SERVIS_SERTIFIKA), QStringLiteral(MORVENA_SERVIS_ANAHTAR)));
        // The address is asked of the fake after it has started. Provider 1 is the one hesapEkle
        // stores its accounts under, so their requests go to the fake.
        smsgonderici::SmsAyar::setAdres(1, sahte.adres());
        smsgonderici::SmsAyar::setZamanAsimiMs(3000);
        // The hooks are shared by all editor controllers; this copy lets TearDown undo the stubs,
        // and lets one test go back to the real ones earlier.
        eskiBaglantilar = SmsApiEditorController::baglantilar();
        // Stands in for the template picker. It reads sablonMetni at the call, so each editor
        // opened gets the text set at that moment.
        SmsApiEditorController::baglantilar().sablonSec = [this]() -> QCoro::Task<std::shared_ptr<MesajSablonEntity>> {
            auto s = std::make_shared<MesajSablonEntity>();
            s->d = sablonMetni;
            co_return s;
        };
        ekran = std::make_unique<EkranTestOrtami>();
        ekran->bosEkranAc();
        ekran->kap.show();
        // Registers the editor's route, without which editorAc could not open it by pushing the
        // route.
        SmsApiEditorEkran::kaydet();
    }
    void TearDown() override
    {
        // The screens go first, while the database, the hooks and the provider settings they may
        // use are still there.
        ekran.reset();
        SmsApiEditorController::baglantilar() = eskiBaglantilar;
        smsgonderici::SmsAyar::sifirla();
        HttpIstemci::inst().sifirla();
        FileHelper::setBelgelerKlasoru(QString());
        Veritabani::inst().kapat();
    }
    // Picks the warnings out of the recorded notifications, in the order they came. Tests clear
    // the record before a step whose warnings they compare exactly.
    QStringList uyarilar() const
    {
        QStringList s;
        for (const auto& [tur, metin] : ekran->bildirimler)
            if (tur == ServisBildirim::Tur::uyari)
                s << metin;
        return s;
    }
    static const DilGenel& dil() { return DilGenel::inst(); }
    // A stored Güven SMS account named `ad`, with readable data unless told otherwise.
    SmsApiEntity hesapEkle(const QString& ad, bool okunur = true)
    {
        smsgonderici::GuvenSmsSaglayici h;
        h.a = QStringLiteral("5501");
        h.b = QStringLiteral("okul");
        h.c = QStringLiteral("Gizli.Parola9");
        SmsApiEntity e;
        e.c = ad;
        e.d = 1;
        // The unreadable variant stores plain text where the encrypted account data belongs, so
        // the editor finds the account but gets no sender from it.
        e.e = okunur ? h.getSifreliJson() : QStringLiteral("bozuk");
        // The stored entity is returned after the insert, and callers rely on its a field being
        // the id the editor reports as chosen.
        EXPECT_TRUE(Veritabani::inst().smsApi().ekle(e));
        return e;
    }
    // Opens the editor and waits until the controller is ready and the accounts have been loaded
    // at least once, since the chosen account and its sender are known only then. Gives null when
    // the pushed screen is not the editor.
    SmsApiEditorEkran* editorAc(SmsApiEditorControllerArgument a)
    {
        auto* e = qobject_cast<SmsApiEditorEkran*>(ekran->nav.push(SmsApiEditorController::rota, std::move(a)));
        if (!e)
            return nullptr;
        kosulGerceklesene([e] { return e->c()->asama() == ControllerBase::Asama::hazir && e->c()->hesapNesli() > 0; }, 30000);
        kuyrukBosalana();
        return e;
    }
    // The argument for an exam without a student list. Left out, the papers stay unset and the
    // editor takes the exam as a whole; given, the messages are limited to them.
    SmsApiEditorControllerArgument sinavli(std::optional<std::vector<KagitEntity>> kagitlar = std::nullopt) const
    {
        return SmsApiEditorControllerArgument{*f.sinav, std::nullopt, std::move(kagitlar)};
    }
    // The preview's entries the editor hands over, caught instead of opening the screen.
    void onizlemeYakala()
    {
        // The stub reports no send result, so the editor stays open after next and a test can
        // press it again on the same screen. Each call replaces the earlier catch instead of
        // adding to it.
        SmsApiEditorController::baglantilar().onizle =
            [this](std::vector<OnizlemeData> l, std::shared_ptr<const smsgonderici::SmsGonderici> g)
            -> QCoro::Task<std::optional<smsgonderici::GonderimSonucData>> {
            yakalanan = std::move(l);
            yakalananGonderici = std::move(g);
            co_return std::nullopt;
        };
    }
    // Joins label, phone and message with bars so that one comparison covers all three and the
    // order, as in "305 ... Annesi|5551000305|305".
    QStringList yakalananEtiketler() const
    {
        QStringList s;
        for (const auto& d : yakalanan)
            s << d.etiket + QStringLiteral("|") + d.telefon + QStringLiteral("|") + d.mesaj;
        return s;
    }
    // Waits for the preview to be on top, ready, filled and done with its insert animation. The
    // screen is looked up again at each try, because it appears some time after the action that
    // opens it. Null means another screen was on top at the last try.
    OnizlemeController* onizlemeBekle()
    {
        smsgonderici::OnizlemeEkran* o = nullptr;
        kosulGerceklesene([&] {
            o = qobject_cast<smsgonderici::OnizlemeEkran*>(ekran->nav.mevcut());
            return o && o->c()->asama() == ControllerBase::Asama::hazir && !o->c()->itemler.empty() &&
                   !o->liste()->state()->isEkliyor();
        }, 5000);
        return o ? o->c() : nullptr;
    }

    // The folders are declared first and so are destroyed last, after the members that may still
    // hold files in them.
    QTemporaryDir veritabani;
    QTemporaryDir belgeler;
    TestAyarOrtami ayar;
    std::shared_ptr<TestKanalTasiyici> kanal;
    // What the fake platform channel answers about the connection: online over wifi while true,
    // offline while false.
    bool agVar = true;
    SmsSaglayiciSahte sahte;
    // Held by pointer so that it can be built late in SetUp, after the database and the language,
    // and dropped first in TearDown.
    std::unique_ptr<EkranTestOrtami> ekran;
    SinavFixture f;
    SmsApiEditorController::Baglantilar eskiBaglantilar;
    QString sablonMetni;
    std::vector<OnizlemeData> yakalanan;
    std::shared_ptr<const smsgonderici::SmsGonderici> yakalananGonderici;
};

// --- recipients and placeholders ---

TEST(SmsApiEditorAlici, EachKindTakesTheUsablePhonesInItsOrder)
{
    const QString on = QStringLiteral("5551234567");
    const QString onBir = QStringLiteral("05551234567");
    // Three digits, a blank, three digits, a blank and two digits make ten characters. The rule
    // counts characters, not digits, so this phone is accepted.
    const QString bosluklu = QStringLiteral("555 123 45");
    auto o = std::make_shared<OgrenciEntity>();
    o->e = 12;
    o->d = QStringLiteral("Ali");
    // The kinds as the rows show them: 1 mother, 2 father, 3 the student, 4 the mother or else the
    // father, 6 both parents, 7 all three, and an unknown 8 gives nobody. Phones that are missing
    // or not ten characters long are passed over, so a row may end up with no recipient.
    struct Durum {
        int tur;
        std::optional<QString> anne, baba, ogrenci;
        QStringList beklenen;
    } const durumlar[] = {
        {1, on, on, on, {"12 Ali Annesi"}},
        {2, on, on, on, {"12 Ali Babası"}},
        {3, on, on, on, {"12 Ali Kendisi"}},
        {4, on, on, on, {"12 Ali Annesi"}},
        {4, onBir, on, on, {"12 Ali Babası"}},  // an 11-character mother's phone: the father only
        {5, on, std::nullopt, on, {"12 Ali Annesi"}},
        {6, on, bosluklu, on, {"12 Ali Annesi", "12 Ali Babası"}},  // ten characters with blanks count
        {7, on, on, on, {"12 Ali Annesi", "12 Ali Babası", "12 Ali Kendisi"}},
        {7, std::nullopt, onBir, std::nullopt, {}},
        {8, on, on, on, {}},
    };
    for (const Durum& d : durumlar) {
        const MesajData m(d.anne, d.baba, nullptr, QStringLiteral("x"), d.ogrenci, o);
        QStringList etiketler;
        for (const OnizlemeData& a : SmsApiEditorController::getAlicilar(d.tur, m)) {
            etiketler << a.etiket;
            EXPECT_EQ(a.mesaj, QStringLiteral("x"));
            // Recipients start unselected, whatever the kind.
            EXPECT_FALSE(a.isSecildi);
        }
        EXPECT_EQ(etiketler, d.beklenen) << d.tur;
    }
    // No student: the label is the suffix alone.
    const MesajData yok(on, std::nullopt, nullptr, QStringLiteral("y"), std::nullopt);
    EXPECT_EQ(SmsApiEditorController::getAlicilar(1, yok).front().etiket, QStringLiteral(" Annesi"));
}

TEST(SmsApiEditorAlici, APlaceholderGoesInAtTheCursorWithBlanks)
{
    // The placeholder is put in with a blank on each side. Position 2 of "abcd" gives "ab", " #X "
    // and "cd"; -1 means the end, the same as 4. At 0 the leading blank stays, so the result is
    // not trimmed.
    struct Durum {
        int imlec;
        const char* beklenen;
    } const durumlar[] = {
        {2, "ab #X cd"},
        {4, "abcd #X "},
        {-1, "abcd #X "},
        {0, " #X abcd"},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(SmsApiEditorController::ozelAlanYerlestir(QStringLiteral("abcd"), d.imlec, QStringLiteral("#X")),
                  QString::fromUtf8(d.beklenen))
            << d.imlec;
}

// --- the editor ---

TEST_F(SmsApiEditorTest, NextNeedsAUsableAccount)
{
    // The catching stub goes in first, so an empty list afterwards proves that next stopped before
    // the preview.
    onizlemeYakala();
    auto* e = editorAc(sinavli());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->c()->metin(), sablonMetni);
    // Waiting for the coroutine to finish makes the warning and the caught list final before they
    // are checked.
    QCoro::waitFor(e->c()->onIleri());
    EXPECT_EQ(uyarilar(), QStringList{dil().itemSecmediniz(QStringLiteral("Toplu Sms Hesap"))});
    EXPECT_TRUE(yakalanan.empty());
    ekran->nav.pop();

    // The first by name is chosen; an undecipherable one warns, clears the sender and blocks next.
    hesapEkle(QStringLiteral("B Okul"));
    // Stored second but first by name, so that choosing by insertion order would fail the check
    // below.
    const SmsApiEntity bozuk = hesapEkle(QStringLiteral("A Bozuk"), false);
    // Cleared before the editor opens, because opening it already raises the one warning counted
    // below.
    ekran->bildirimler.clear();
    e = editorAc(sinavli());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->c()->seciliHesapId(), bozuk.a);
    EXPECT_FALSE(e->c()->gonderici);
    ASSERT_EQ(uyarilar().size(), 1);
    EXPECT_TRUE(uyarilar().front().startsWith(QStringLiteral("A Bozuk")));
    QCoro::waitFor(e->c()->onIleri());
    EXPECT_TRUE(yakalanan.empty());
    // The chooser still shows the unusable account, so the user sees which one the warning is
    // about.
    EXPECT_EQ(e->hesapSecici()->currentText(), QStringLiteral("A Bozuk"));
    // Choosing the readable one lets next through.
    e->hesapSecici()->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the signal is sent by hand.
    emit e->hesapSecici()->activated(1);
    ASSERT_TRUE(e->c()->gonderici);
    QCoro::waitFor(e->c()->onIleri());
    // One entry for each of the six messages: every mother has a usable phone, so the kind the
    // editor starts with adds no second recipient.
    EXPECT_EQ(yakalanan.size(), 6u);
    EXPECT_EQ(yakalananGonderici, e->c()->gonderici);

    // A provider this installation has no endpoint for cannot be chosen for sending.
    yakalanan.clear();
    ekran->bildirimler.clear();
    // An empty address takes the endpoint away after the account was accepted. The sender still
    // exists, so the check has to happen when next is pressed, not only when the account is
    // chosen.
    smsgonderici::SmsAyar::setAdres(1, QString());
    QCoro::waitFor(e->c()->onIleri());
    EXPECT_EQ(uyarilar(), QStringList{smsgonderici::metin::kurulumdaYok});
    EXPECT_TRUE(yakalanan.empty());
}

TEST_F(SmsApiEditorTest, ChosenPapersStudentsAndMissingPhones)
{
    hesapEkle(QStringLiteral("Okul"));
    onizlemeYakala();
    // Chosen papers: only theirs, in the builder's order, kind 6 mother then father.
    std::vector<KagitEntity> secilen;
    // The papers carry the student number as text in f, hence the string comparison, while
    // students below are compared by number.
    for (const KagitEntity& k : Veritabani::inst().kagit().listele(false))
        if (k.f == QStringLiteral("305") || k.f == QStringLiteral("1010"))
            secilen.push_back(k);
    auto* e = editorAc(sinavli(secilen));
    ASSERT_TRUE(e);
    e->c()->aliciType.set(6);
    QCoro::waitFor(e->c()->onIleri());
    // Two papers give three entries and not four: 305 has both phones, 1010 only the mother's.
    // Each message is just the number, since the template is the number placeholder.
    EXPECT_EQ(yakalananEtiketler(), (QStringList{"305 Dovizrav Ekvürop Annesi|5551000305|305",
                                                 "305 Dovizrav Ekvürop Babası|5552000305|305",
                                                 "1010 Elovrut Şuvirağpu Annesi|5551001010|1010"}));
    ekran->nav.pop();

    // Students without an exam: only the student placeholders are filled, the others left empty.
    sablonMetni = saEtiket(OzelAlanType::adSoyad) + QStringLiteral(" ") + saEtiket(OzelAlanType::net);
    // The template text was changed before this editor opens, because the editor takes its text on
    // opening.
    std::vector<OgrenciEntity> ogrenciler;
    for (const OgrenciEntity& o : Veritabani::inst().ogrenci().listele(false))
        if (o.e == 707)
            ogrenciler.push_back(o);
    e = editorAc(SmsApiEditorControllerArgument{std::nullopt, ogrenciler, std::nullopt});
    ASSERT_TRUE(e);
    QCoro::waitFor(e->c()->onIleri());
    ASSERT_EQ(yakalanan.size(), 1u);
    // The template is the name, a blank and the net score. Without an exam the score is empty, and
    // the expected message has no blank left at its end.
    EXPECT_EQ(yakalanan.front().mesaj, QStringLiteral("Övarbun Yıvdıztop"));
    ekran->nav.pop();

    // Nobody with a usable phone: the recipient warning, nothing handed over.
    yakalanan.clear();
    ekran->bildirimler.clear();
    e = editorAc(sinavli());
    ASSERT_TRUE(e);
    // Kind 3 asks for the students' own phones. SetUp fills only the parents' fields, so nobody
    // qualifies even though the exam has messages.
    e->c()->aliciType.set(3);
    QCoro::waitFor(e->c()->onIleri());
    EXPECT_EQ(uyarilar(), QStringList{dil().itemSecmediniz(QStringLiteral("alıcı"))});
    EXPECT_TRUE(yakalanan.empty());
}

TEST_F(SmsApiEditorTest, SettingTheTextFromTheScreenUpdatesTheCounters)
{
    auto* e = editorAc(sinavli());
    ASSERT_TRUE(e);
    // One letter more than fits the first part: the second holds 147, one is used and 146 are
    // left, at a cost of two credits. Set through the controller, so the counters must follow the
    // value and not only typing.
    e->c()->metin.set(QString(156, QLatin1Char('a')));
    EXPECT_EQ(e->editor()->kalanYazisi()->text(), QStringLiteral("Kalan : 146/147"));
    EXPECT_EQ(e->editor()->kontorYazisi()->text(), QStringLiteral("Kontör : 2/6"));
    // A placeholder at the cursor.
    SmsApiEditorController::baglantilar().ozelAlanSec = []() -> QCoro::Task<std::optional<QString>> {
        // The picker is stubbed to answer at once with a fixed placeholder, leaving the insertion
        // at the cursor as the part under test.
        co_return QStringLiteral("#Numara");
    };
    e->c()->metin.set(QStringLiteral("abcd"));
    QTextCursor k = e->editor()->alan()->textCursor();
    k.setPosition(2);
    // textCursor gives a copy, so moving it has no effect on the text area until it is set back.
    e->editor()->alan()->setTextCursor(k);
    QCoro::waitFor(e->c()->onOzelAlanEkle());
    EXPECT_EQ(e->c()->metin(), QStringLiteral("ab #Numara cd"));
}

// A changed message is not dropped by one key: Escape asks, opening on "Keep Editing", and Return
// keeps the screen and the text; Escape, Tab to "Discard Changes" and Return leaves. Through the
// real dialogs, in a window that has the keys.
// Tab from the message goes on round every control of the screen, in the order shown, and
// Shift+Tab comes back the same way.
TEST_F(SmsApiEditorTest, TabGoesRoundEveryControlBothWays)
{
    hesapEkle(QStringLiteral("Okul"));
    auto* e = editorAc(sinavli());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->ilkKontrol(), e->editor()) << "opens on the message";
    // Focus and key events count only in the active window, so the test cannot start before the
    // platform has activated it.
    e->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e->window()));
    // Focus is asked of the message widget and must land on the text area inside it, which is what
    // the wait below checks.
    e->ilkKontrol()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(kosulGerceklesene([&] { return e->editor()->alan()->hasFocus(); }, 5000))
        << "opens on " << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "nothing");
    // The names Tab (or Shift+Tab) goes through from the message until it is back on it.
    const auto tur = [](int tus) {
        // Controls are recorded by object name, so those names are part of what the test expects
        // and a renamed control fails it.
        const auto ad = [] {
            QWidget* f = QApplication::focusWidget();
            return f ? f->objectName() : QString();
        };
        QStringList l{ad()};
        // The size check lets the loop start although the first name is already "mesaj". The limit
        // of 15 steps ends the walk when the focus never comes back.
        for (int i = 0; i < 15 && (l.size() == 1 || l.back() != QLatin1String("mesaj")); ++i) {
            // Each key goes to the widget that has the focus at that moment, since the previous
            // key has moved it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(tus));
            l << ad();
        }
        return l;
    };
    // The walk back starts where this one ended, on the message, so both lists begin and end with
    // the same name.
    const QStringList ileri = tur(Qt::Key_Tab);
    const QStringList geri = tur(Qt::Key_Backtab);
    for (const char* ad : {"geri", "ileri", "hesap", "hesapEkle", "alici", "sablonSec", "ozelAlanEkle"})
        EXPECT_TRUE(ileri.contains(QLatin1String(ad))) << ad << " not reached by Tab: " << qPrintable(ileri.join(" > "));
    EXPECT_EQ(ileri.back(), QStringLiteral("mesaj")) << qPrintable(ileri.join(" > "));
    // The chooser, then its "+".
    EXPECT_EQ(ileri.indexOf(QStringLiteral("hesapEkle")), ileri.indexOf(QStringLiteral("hesap")) + 1) << qPrintable(ileri.join(" > "));
    // Going mesaj > a > b > mesaj forward means mesaj > b > a > mesaj backward, so the reversed
    // list must equal the forward one exactly.
    QStringList tersi = geri;
    std::reverse(tersi.begin(), tersi.end());
    EXPECT_EQ(tersi, ileri);
}

TEST_F(SmsApiEditorTest, EscapeWithAChangedMessageAsksFirst)
{
    ekran->kap.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ekran->kap));
    // Puts the real Qt dialogs in place of the scripted ones for this test. The destructor
    // restores the scripted server even when an ASSERT leaves the test early.
    struct Sunucu {
        explicit Sunucu(std::shared_ptr<DialogSunucu> eski) : eski(std::move(eski))
        {
            DialogSunucu::setAktif(std::make_shared<QtDialogSunucu>());
        }
        ~Sunucu() { DialogSunucu::setAktif(eski); }
        std::shared_ptr<DialogSunucu> eski;
    } sunucu(ekran->dialog);
    auto* e = editorAc(sinavli());
    ASSERT_TRUE(e);
    // Becomes null when the screen is deleted, so the last wait can test for the closed editor
    // without touching a dangling pointer.
    const QPointer<SmsApiEditorEkran> ep(e);
    EXPECT_FALSE(e->c()->degisiklikVar()) << "the template's text is no change";
    QPlainTextEdit* alan = e->editor()->alan();
    alan->setFocus();
    // The cursor goes to the end first, so that the typed words follow the template's text, as the
    // endsWith check expects.
    alan->moveCursor(QTextCursor::End);
    QTest::keyClicks(alan, QStringLiteral(" Merhaba"));
    const QString yazilan = e->c()->metin();
    ASSERT_TRUE(yazilan.endsWith(QStringLiteral(" Merhaba")));
    EXPECT_TRUE(e->c()->degisiklikVar());
    {
        // The keys are prepared before Escape is pressed, because the dialog has to be answered
        // while it is open. One list stands for one dialog.
        DialogTuslari tuslar({QList<int>{Qt::Key_Return}});
        QTest::keyClick(alan, Qt::Key_Escape);
        ASSERT_TRUE(kosulGerceklesene([&] { return tuslar.acilan() == 1; }, 30000));
        // The focus rests on the button that keeps editing, so a lone Return cannot throw the text
        // away.
        EXPECT_EQ(tuslar.acilisOdaklari, QStringList{dil().duzenlemeyeDevamEt()});
        EXPECT_TRUE(kosulGerceklesene([] { return !QApplication::activeModalWidget(); }, 30000));
    }
    kuyrukBosalana();
    // An ASSERT, because the lines below use the editor again and need it to be still open.
    ASSERT_EQ(ekran->nav.mevcut(), e);
    EXPECT_EQ(e->c()->metin(), yazilan);
    {
        // Tab moves from the keep button to the discard button before Return presses it.
        DialogTuslari tuslar({QList<int>{Qt::Key_Tab, Qt::Key_Return}});
        QTest::keyClick(alan, Qt::Key_Escape);
        // Either outcome counts as closed: the screen is already deleted, or it is no longer the
        // current one.
        EXPECT_TRUE(kosulGerceklesene([&] { return !ep || ekran->nav.mevcut() != ep; }, 30000));
        EXPECT_EQ(tuslar.acilan(), 1);
    }
}

// --- the preview ---

TEST_F(SmsApiEditorTest, PreviewOrdersFiltersCountsAndSendsEverything)
{
    // The sender is built from a stored account's encrypted data, the same field the editor reads,
    // and shared as const with the preview.
    auto g = std::shared_ptr<const smsgonderici::SmsGonderici>(
        smsgonderici::SmsGonderici::getGonderici(hesapEkle(QStringLiteral("Okul")).e, 1));
    // The entries are handed over out of order on purpose, and the middle one is long enough to
    // cost two credits.
    std::vector<OnizlemeData> l{
        {QStringLiteral("9 Ece Annesi"), QStringLiteral("5550000009"), QStringLiteral("kısa")},
        {QStringLiteral("100 İpek Babası"), QStringLiteral("5550000100"), QString(156, QLatin1Char('a'))},
        {QStringLiteral("10 Ali Annesi"), QStringLiteral("5550000010"), QStringLiteral("ikinci")},
    };
    std::optional<smsgonderici::GonderimSonucData> sonuc;
    bool bitti = false;
    // The result arrives when the preview closes, so the call is wrapped in a coroutine that runs
    // beside the test and sets a flag at its end. The lambda is a named variable because its
    // captures must outlive the suspended coroutine.
    const auto ac = [&]() -> QCoro::Task<void> {
        sonuc = co_await OnizlemeController::onIzleVeGonder(l, g);
        bitti = true;
    };
    auto t = ac();
    OnizlemeController* c = onizlemeBekle();
    ASSERT_TRUE(c);
    QStringList sira;
    for (const auto& o : c->liste())
        sira << o->etiket;
    // The order is by label as text, not by number: the blank after "10" sorts before the last 0
    // of "100", and 9 comes last.
    EXPECT_EQ(sira, (QStringList{"10 Ali Annesi", "100 İpek Babası", "9 Ece Annesi"}));
    // The short messages cost one credit each and the 156 letters two: 1 + 2 + 1 = 4.
    EXPECT_EQ(c->baslik(), QStringLiteral("3 Sms   4 Kontör"));

    // The search, either case; the title counts the shown ones.
    for (const QString& aranan : {QStringLiteral("ANNESI"), QStringLiteral("annesi")}) {
        QCoro::waitFor(c->onTextDegisti(aranan));
        kosulGerceklesene([&] { return c->kayitSayisi() == 2; }, 5000);
        // The two mothers' labels match and the father's drops out, which also takes the
        // two-credit message from the title's total.
        EXPECT_EQ(c->kayitSayisi(), 2) << aranan.toStdString();
        EXPECT_EQ(c->baslik(), QStringLiteral("2 Sms   2 Kontör"));
    }
    // A refused confirmation sends nothing, covering every item even while filtered.
    ekran->dialog->reddet();
    QCoro::waitFor(c->onGonder());
    EXPECT_EQ(ekran->dialog->istekler().back().mesaj, OnizlemeController::onayMesaji(3, 4));
    // It spends the credits: the question opens on Cancel.
    EXPECT_TRUE(ekran->dialog->istekler().back().guvenliVarsayilan);
    // A refusal must clear the busy state too, otherwise the sends below could not start.
    EXPECT_FALSE(c->mesgul());
    EXPECT_TRUE(sahte.kaydedici().istekler().isEmpty());
    // The filter is lifted first, so that index 1 below is again the second of all three entries.
    QCoro::waitFor(c->onTextDegisti(QString()));
    kuyrukBosalana();

    // An edit replaces what is sent and the totals.
    c->mesajDegisti(c->liste()[1], QStringLiteral("düzeltildi"));
    // The edited entry is the long one. Its cost falls from two credits to one, and the total from
    // 4 to 3.
    EXPECT_EQ(c->baslik(), QStringLiteral("3 Sms   3 Kontör"));

    // No network: the connection warning, no request.
    agVar = false;
    ekran->bildirimler.clear();
    QCoro::waitFor(c->onGonder());
    EXPECT_EQ(uyarilar(), QStringList{dil().internetBaglantisiYok()});
    EXPECT_TRUE(sahte.kaydedici().istekler().isEmpty());
    agVar = true;

    // Failures: the reason and the count, every item kept, busy cleared, nothing stored.
    smsgonderici::SmsAyar::setZamanAsimiMs(400);
    // Each row fails in another way. The 500 reply carries a success body, so the status has to
    // win over the text; 1500 ms of delay exceed the 400 ms limit; the cut reply begins like a
    // success but never ends.
    struct Hata {
        const char* ad;
        SenaryoCevap cevap;
        QString neden;
    } const hatalar[] = {
        {"failure reply", {.govde = QStringLiteral("2:Yetersiz kontör").toUtf8()}, QStringLiteral("Yetersiz kontör")},
        {"status 500", {.durum = 500, .govde = "1:x:Gönderildi:12:3.6"}, QStringLiteral("500")},
        {"time-out", {.govde = "1:x:Gönderildi:12:3.6", .gecikmeMs = 1500}, QString()},
        {"cut mid-way", {.govde = "1:x:Gönderildi:12:3.6", .kesik = 6}, QString()},
    };
    for (const Hata& h : hatalar) {
        // One reply and one accepted confirmation serve each case. A failure ends in a warning,
        // not in the result dialog, so no second answer is queued; a spare one would be taken by
        // the next case.
        sahte.kaydedici().cevapEkle(h.cevap);
        ekran->bildirimler.clear();
        ekran->dialog->kabulEt();
        QCoro::waitFor(c->onGonder());
        ASSERT_EQ(uyarilar().size(), 1) << h.ad;
        EXPECT_TRUE(uyarilar().front().contains(QStringLiteral("3 adet sms gönderilemedi"))) << h.ad;
        EXPECT_TRUE(uyarilar().front().contains(h.neden)) << h.ad;
        // When there is no reason to show, the line break that would follow it must be left out as
        // well.
        EXPECT_FALSE(uyarilar().front().startsWith(QStringLiteral("\n"))) << h.ad;
        EXPECT_EQ(c->itemler.size(), 3u) << h.ad;
        EXPECT_FALSE(c->mesgul()) << h.ad;
        // The caller is still waiting and the same preview is still on top, so the user can try
        // again with the entries kept.
        EXPECT_FALSE(bitti) << h.ad;
        EXPECT_TRUE(ekran->nav.mevcut()->controller() == c) << h.ad;
    }
    smsgonderici::SmsAyar::setZamanAsimiMs(3000);
    // The time-out case's reply, held 1.5 s at the fake, goes out before the next request; no
    // check depends on it.
    QTest::qWait(1200);
    // The failed cases have sent requests of their own, so the successful send is counted from
    // here.
    const auto oncekiIstek = sahte.kaydedici().istekler().size();

    // Success: the exact body, the result dialog, then the screen closes with the result.
    sahte.kaydedici().cevapEkle({.govde = QStringLiteral("1:x:Gönderildi:12:3.6").toUtf8()});
    ekran->dialog->kabulEt();
    // The second answer closes the result dialog that follows a successful send.
    ekran->dialog->kabulEt();
    QCoro::waitFor(c->onGonder());
    // The preview closes and the waiting coroutine resumes after the send itself, so the flag is
    // waited for and not read at once.
    EXPECT_TRUE(kosulGerceklesene([&] { return bitti; }, 30000));
    ASSERT_TRUE(sonuc);
    EXPECT_TRUE(sonuc->isBasarili);
    // The figures come from the provider's reply, whose parts are split at the colons: 12 and 3.6
    // are shown although three messages were sent.
    EXPECT_EQ(ekran->dialog->istekler().back().mesaj,
              QStringLiteral("Durum : Gönderildi\nSms Aded : 12\nMaliyet : 3.6 TL"));
    ASSERT_EQ(sahte.kaydedici().istekler().size(), oncekiIstek + 1);
    const QString govde = QString::fromUtf8(sahte.kaydedici().istekler().back().govde);
    // A message of plain letters stands in the body unchanged, while the edited one with Turkish
    // letters is expected in the sender's encoded form.
    EXPECT_TRUE(govde.contains(QStringLiteral("<tel>5550000010</tel><mesaj>ikinci</mesaj>")));
    EXPECT_TRUE(govde.contains(QStringLiteral("<tel>5550000100</tel><mesaj>") +
                               smsgonderici::SmsGonderici::_getKodlanmisMesaj(QStringLiteral("düzeltildi")) +
                               QStringLiteral("</mesaj>")))
        << govde.toStdString();
    // Sending from the preview alone writes no record of the send to the database.
    EXPECT_TRUE(Veritabani::inst().smsGonderim().listele().empty());
}

TEST_F(SmsApiEditorTest, EndToEndTheEditorAndThePreviewCloseAfterASend)
{
    hesapEkle(QStringLiteral("Okul"));
    auto* e = editorAc(sinavli());
    ASSERT_TRUE(e);
    // Kind 1 takes the mothers only. All six have a phone and each message is a short number,
    // hence six messages and six credits in the preview's title.
    e->c()->aliciType.set(1);
    sahte.kaydedici().cevapEkle({.govde = QStringLiteral("1:x:Gönderildi:6:1.8").toUtf8()});
    // The button is clicked instead of calling the controller, because here the real preview opens
    // and next does not finish until it closes.
    QTest::mouseClick(e->ileriDugmesi(), Qt::LeftButton);
    OnizlemeController* c = onizlemeBekle();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->baslik(), QStringLiteral("6 Sms   6 Kontör"));
    auto* o = qobject_cast<smsgonderici::OnizlemeEkran*>(ekran->nav.mevcut());
    ekran->dialog->kabulEt();
    // Both answers are queued before the click: the confirmation first, then the result dialog.
    ekran->dialog->kabulEt();
    QTest::mouseClick(o->gonderDugmesi(), Qt::LeftButton);
    // One screen left is the blank one opened in SetUp, so the preview and the editor have both
    // closed.
    EXPECT_TRUE(kosulGerceklesene([&] { return ekran->nav.derinlik() == 1; }, 30000));
    EXPECT_EQ(sahte.kaydedici().istekler().size(), 1);
    EXPECT_EQ(ekran->dialog->istekler().back().mesaj, QStringLiteral("Durum : Gönderildi\nSms Aded : 6\nMaliyet : 1.8 TL"));
}

}

namespace {

// The running program's road: the exam list's menu key on the exam, the result-sharing sheet,
// the SMS provider entry, the template picker, next, the preview, the confirmation and the send.
class SmsApiEditorPencereTest : public SmsApiEditorTest {};

TEST_F(SmsApiEditorPencereTest, ExamListToASentBulkSms)
{
    hesapEkle(QStringLiteral("Okul"));
    // Brings back the real hooks in place of the SetUp stub, so the template picker runs for real.
    // The account is already stored by then.
    SmsApiEditorController::baglantilar() = eskiBaglantilar;
    // SetUp emptied the catalogues. The standard templates are named here before init, and the
    // picker below waits for five of them.
    StandartDataServis::kataloglar().mesajSablonlari = &MesajSablonStandart::liste;
    QCoro::waitFor(StandartDataServis::init());
    UygulamaKoku kok;
    // The navigator is moved to the real window's container, and a blank screen is opened again
    // there as the base of the stack.
    ekran->nav.setKap(kok.kap());
    kok.resize(1000, 720);
    kok.show();
    kok.activateWindow();
    ekran->bosEkranAc();
    SinavListeEkran::kaydet();
    MesajSablonRotalari::kaydet();

    auto* liste = qobject_cast<SinavListeEkran*>(ekran->nav.push(SinavListeController::rota));
    ASSERT_TRUE(liste);
    ASSERT_TRUE(kosulGerceklesene([&] {
        // The exam must be loaded before the menu texts are asked for, since they are built for
        // that one exam.
        return liste->c()->asama() == ControllerBase::Asama::hazir && !liste->c()->mesgul() &&
               liste->c()->mevcutSinavlar.size() == 1;
    }, 10000));
    kuyrukBosalana();
    const QStringList menu = liste->c()->itemDialogMetinleri(*liste->c()->mevcutSinavlar[0]);
    // The entry is looked up by its text, so new entries in the exam's menu do not shift the
    // choice. This answer is used by the first dialog, the next one by the sheet after it.
    ekran->dialog->kabulEt({}, {int(menu.indexOf(Dil::inst().sonuclariVelilereGonder()))});
    // The third entry of the sheet, offered in Turkish.
    ekran->dialog->kabulEt({}, {2});
    QListView* gorunum = liste->findChild<QListView*>();
    ASSERT_TRUE(gorunum);
    gorunum->setFocus();
    // The menu key acts on the current row, so a row has to be current before it is pressed.
    gorunum->setCurrentIndex(gorunum->model()->index(0, 0));
    QTest::keyClick(gorunum, Qt::Key_Menu);

    MesajSablonListeEkran* sablonlar = nullptr;
    ASSERT_TRUE(kosulGerceklesene([&] {
        sablonlar = qobject_cast<MesajSablonListeEkran*>(ekran->nav.mevcut());
        // All five templates must be in and the animation over before row 0 is chosen, or Return
        // could meet an unfinished list.
        return sablonlar && sablonlar->c()->kayitSayisi() == 5 && !sablonlar->liste()->state()->isEkliyor();
    }, 10000));
    // Confirms that index 2, queued blindly above, really was the bulk SMS entry.
    EXPECT_EQ(ekran->dialog->istekler().back().secenekler.value(2), QStringLiteral("Toplu Sms Gönder"));
    kuyrukBosalana();
    QListView* sablonGorunum = sablonlar->liste()->gorunum();
    sablonGorunum->setFocus();
    sablonGorunum->setCurrentIndex(sablonGorunum->model()->index(0, 0));
    QTest::keyClick(sablonGorunum, Qt::Key_Return);

    SmsApiEditorEkran* e = nullptr;
    ASSERT_TRUE(kosulGerceklesene([&] {
        e = qobject_cast<SmsApiEditorEkran*>(ekran->nav.mevcut());
        // The sender and the text are filled separately, from the account and from the chosen
        // template, so both are waited for before next is pressed.
        return e && e->c()->gonderici && !e->c()->metin().isEmpty();
    }, 10000));
    EXPECT_EQ(e->hesapSecici()->currentText(), QStringLiteral("Okul"));
    QTest::mouseClick(e->ileriDugmesi(), Qt::LeftButton);
    OnizlemeController* c = onizlemeBekle();
    ASSERT_TRUE(c);
    // Kind 4: every mother has a phone.
    EXPECT_EQ(c->itemler.size(), 6u);
    auto* o = qobject_cast<smsgonderici::OnizlemeEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(o && o->isVisible());
    ekran->dialog->kabulEt();
    ekran->dialog->kabulEt();
    QTest::mouseClick(o->gonderDugmesi(), Qt::LeftButton);
    // Being back on the very same exam list shows that the editor and the preview have both left
    // the stack.
    EXPECT_TRUE(kosulGerceklesene([&] { return ekran->nav.mevcut() == liste; }, 10000));
    ASSERT_EQ(sahte.kaydedici().istekler().size(), 1);
    // No reply was queued in this test, so the fake's own success reply is used, and only the text
    // before its figures is compared.
    EXPECT_TRUE(ekran->dialog->istekler().back().mesaj.startsWith(QStringLiteral("Durum : Gönderildi\nSms Aded : ")));
    // The stack is emptied while the window still exists, because the window is local to this test
    // and goes before TearDown runs.
    ekran->nav.temizle();
}

}

// --- from the student list ---

TEST_F(SmsApiEditorTest, TheStudentListsSmsEntryReachesTheBulkScreenWithTheChosenRecipients)
{
    // The controller runs without its screen, so the test does the screen's part: it binds a list
    // state, then starts and prepares the controller by hand.
    auto liste = std::make_unique<OgrenciListeController>();
    AnimasyonluListeState durum;
    liste->listeAnahtari.bagla(&durum);
    liste->baslat({});
    liste->hazirla();
    ASSERT_TRUE(kosulGerceklesene([&] { return !liste->mesgul() && !liste->liste().empty(); }, 30000));
    // A long press selects a student. 305 and 912 have both parents' phones and 707 only the
    // mother's, which decides the count in the preview.
    for (const OgrenciListeController::Oge& o : liste->liste())
        if (o->e == 305 || o->e == 912 || o->e == 707)
            QCoro::waitFor(liste->onItemUzunTiklandi(o));
    ASSERT_EQ(liste->secilenler().size(), 3u);
    // Taken before anything opens; the checks below compare with this depth to show that nothing
    // was opened or that all has closed.
    const int derinlik = ekran->nav.derinlik();

    // No account yet: the desktop says SMS goes through a provider account and offers to add one.
    ekran->dialog->reddet();
    QCoro::waitFor(liste->smsGonder());
    ASSERT_FALSE(ekran->dialog->istekler().empty());
    EXPECT_EQ(ekran->dialog->istekler().back().mesaj, Dil::inst().smsMasaustundeHesapIle());
    EXPECT_EQ(ekran->dialog->istekler().back().onayMetni, Dil::inst().smsHesabiEkle());
    EXPECT_EQ(ekran->nav.derinlik(), derinlik);
    EXPECT_TRUE(sahte.kaydedici().istekler().isEmpty());

    // The user adds one, chooses mother and father, and lands on the bulk SMS screen with them.
    OgrenciListeController::baglantilar().smsHesabiEkle = [this]() -> QCoro::Task<bool> {
        // Stands in for the screen that adds an account: it stores one and reports success, so the
        // same call can go on to the recipients.
        hesapEkle(QStringLiteral("Okul"));
        co_return true;
    };
    ekran->dialog->kabulEt();
    // The options count from 0 and the kinds from 1, so index 5 is kind 6, mother and father, as
    // checked on the editor below.
    ekran->dialog->kabulEt({}, {5});
    QCoro::waitFor(liste->smsGonder());
    // TearDown restores the editor's hooks but not the student list's, so this one is taken out
    // here.
    OgrenciListeController::baglantilar().smsHesabiEkle = {};
    SmsApiEditorEkran* e = nullptr;
    ASSERT_TRUE(kosulGerceklesene([&] {
        e = qobject_cast<SmsApiEditorEkran*>(ekran->nav.mevcut());
        return e && e->c()->asama() == ControllerBase::Asama::hazir && e->c()->hesapNesli() > 0;
    }, 5000));
    EXPECT_EQ(ekran->dialog->istekler().back().baslik, dil().kimeGonderilecek());
    QList<int64_t> numaralar;
    for (const OgrenciEntity& o : e->c()->ogrenciler)
        numaralar << o.e;
    // Sorted before the comparison, as the test asks which students arrive and not in which order.
    std::sort(numaralar.begin(), numaralar.end());
    EXPECT_EQ(numaralar, (QList<int64_t>{305, 707, 912}));
    EXPECT_EQ(e->c()->aliciType(), 6);
    ASSERT_TRUE(e->c()->gonderici);

    // And on through the preview to the provider.
    sahte.kaydedici().cevapEkle({.govde = QStringLiteral("1:x:Gönderildi:5:1.5").toUtf8()});
    QTest::mouseClick(e->ileriDugmesi(), Qt::LeftButton);
    OnizlemeController* c = onizlemeBekle();
    ASSERT_TRUE(c);
    // Two entries each for 305 and 912 and one for 707: 2 + 2 + 1 = 5.
    EXPECT_EQ(c->itemler.size(), 5u);
    auto* o = qobject_cast<smsgonderici::OnizlemeEkran*>(ekran->nav.mevcut());
    ekran->dialog->kabulEt();
    ekran->dialog->kabulEt();
    QTest::mouseClick(o->gonderDugmesi(), Qt::LeftButton);
    // The preview and the editor have closed after the send, and the stack is as deep as before
    // the first try.
    ASSERT_TRUE(kosulGerceklesene([&] { return ekran->nav.derinlik() == derinlik; }, 30000));
    ASSERT_EQ(sahte.kaydedici().istekler().size(), 1);
    const QString govde = QString::fromUtf8(sahte.kaydedici().istekler().back().govde);
    for (const char* tel : {"5551000305", "5552000305", "5551000912", "5552000912", "5551000707"})
        EXPECT_TRUE(govde.contains(QStringLiteral("<tel>%1</tel>").arg(QLatin1String(tel)))) << tel;
    // 707 has no father's phone, so the number SetUp would have built for him must not appear in
    // the request.
    EXPECT_FALSE(govde.contains(QStringLiteral("5552000707")));
}
