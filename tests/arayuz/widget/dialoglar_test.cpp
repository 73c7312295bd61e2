/*
 * Exercises the application's dialogs through a scripted presenter instead of real windows. A test
 * queues answers on `sunucu`, runs the dialog coroutine to its end, and inspects the result
 * together with the recorded DialogIstek: texts, buttons, preselection and safe default. Where a
 * request carries its own controls, the test builds them through `detay` under a parent of its
 * own. A test that needs an empty record replaces `sunucu` and must then make the new one active,
 * since the dialogs ask the active presenter. The input rules for numbers and names are also
 * checked directly, without a screen.
 */
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dialog/liste_dialog.h"
#include "arayuz/widget/dialog/renk_dialog.h"
#include "arayuz/widget/erisim.h"

#include "widget_test_destek.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTest>

#include <stdexcept>

namespace {
// The common question for the tests. `ekOnay` counts the confirmations after the first one, so
// soru(3) needs four yeses to succeed.
DialogSecenek soru(int ekOnay = 0)
{
    DialogSecenek s;
    s.baslik = "Sil";
    s.mesaj = "Silinsin mi?";
    s.olumluYazi = "Evet";
    s.olumsuzYazi = "Hayır";
    s.ekOnaySayisi = ekOnay;
    return s;
}

// Every label text of a control the presenter would show.
QStringList etiketler(const DialogIstek& istek)
{
    // The controls are built under this local parent and destroyed with it; only copies of their
    // texts leave the function.
    QWidget kap;
    QStringList metinler;
    if (istek.detay)
        if (QWidget* w = istek.detay(&kap)) {
            // findChildren leaves out the widget it is called on, so a control that is itself a
            // label has to be read separately.
            if (auto* l = qobject_cast<QLabel*>(w))
                metinler << l->text();
            for (QLabel* l : w->findChildren<QLabel*>())
                metinler << l->text();
        }
    return metinler;
}
}

class DialoglarTest : public EkranliTest {};

TEST_F(DialoglarTest, EkOnaylarGeriSayarVeIlkHayirSoruyuBitirir)
{
    // Four yeses: one for the question and three for the extra steps.
    for (int i = 0; i < 4; ++i)
        sunucu->kabulEt();
    EXPECT_TRUE(QCoro::waitFor(Dialoglar::goster(soru(3))));
    ASSERT_EQ(sunucu->istekler().size(), 4u);
    EXPECT_EQ(istek(0).mesaj, "Silinsin mi?");
    EXPECT_EQ(istek(0).iptalMetni, "Hayır");
    const char* sayimlar[] = {"3 kez daha onaylamalısınız.", "2 kez daha onaylamalısınız.", "1 kez daha onaylamalısınız."};
    // The countdown names the confirmations still needed: step 1 of 3 says 3, and step 3 says 1.
    // It is appended to the original message after a blank line.
    for (int adim = 1; adim <= 3; ++adim) {
        EXPECT_EQ(istek(adim).mesaj, QString("Silinsin mi?\n\n") + sayimlar[adim - 1]);
        // The extra steps always offer the catalogue's cancel, whatever the first said.
        EXPECT_EQ(istek(adim).iptalMetni, "İptal");
        EXPECT_EQ(istek(adim).onayMetni, "Evet");
        EXPECT_EQ(istek(adim).baslik, "Sil");
    }

    // A no at any step ends the question there.
    for (int hayir = 0; hayir < 4; ++hayir) {
        // A new presenter per round keeps request counts and leftover answers apart. It has to be
        // made active again, because the variable is just the test's own handle.
        sunucu = std::make_shared<SenaryoDialogSunucu>();
        DialogSunucu::setAktif(sunucu);
        for (int i = 0; i < hayir; ++i)
            sunucu->kabulEt();
        // One yes is queued beyond the no and must still be there afterwards. With `hayir` 2 the
        // answers yes, yes, no use up three requests and leave one answer, so nothing was asked
        // after the no.
        sunucu->olumsuzBas();
        sunucu->kabulEt();
        EXPECT_FALSE(QCoro::waitFor(Dialoglar::goster(soru(3)))) << "no at step " << hayir;
        EXPECT_EQ(sunucu->istekler().size(), size_t(hayir + 1));
        EXPECT_EQ(sunucu->kalanCevap(), 1u);
    }
}

TEST_F(DialoglarTest, DugmelerYalnizcaMetinleriVerildigindeVeDisTiklamaHayirSayilir)
{
    DialogSecenek s;
    s.mesaj = "Bilgi";
    s.olumluYazi = "Tamam";
    s.barrierDismissible = false;
    // A dismissal comes back as false, the same as a no, so callers need no third case. Since no
    // negative text was given, the request must not be filled up with a default cancel button.
    sunucu->reddet();
    EXPECT_FALSE(QCoro::waitFor(Dialoglar::goster(s)));
    EXPECT_TRUE(istek(0).sadeceVerilenDugmeler);
    EXPECT_TRUE(istek(0).iptalMetni.isEmpty());
    EXPECT_FALSE(istek(0).iptalEdilebilir);
}

TEST_F(DialoglarTest, OlumsuzEylemDialoguAcikBirakir)
{
    int eylem = 0;
    DialogSecenek s = soru();
    // With a negative action set, a no runs it and leaves the dialog open. Two noes and a yes
    // therefore end in true, with two runs of the action and one single request.
    s.olumsuzEylem = [&] { ++eylem; };
    sunucu->olumsuzBas();
    sunucu->olumsuzBas();
    sunucu->kabulEt();
    EXPECT_TRUE(QCoro::waitFor(Dialoglar::goster(s)));
    EXPECT_EQ(eylem, 2);
    EXPECT_EQ(sunucu->istekler().size(), 1u);
    // The extra steps run no negative action.
    eylem = 0;
    // The same question now gets one extra step. The yes passes the first dialog, and the no falls
    // on the extra one, where it ends the question instead of running the action.
    s.ekOnaySayisi = 1;
    sunucu->kabulEt();
    sunucu->olumsuzBas();
    EXPECT_FALSE(QCoro::waitFor(Dialoglar::goster(s)));
    EXPECT_EQ(eylem, 0);
}

// A question that destroys data, named so or with extra steps, opens each of its dialogs on the
// negative answer; any other question keeps the positive one as its default.
TEST_F(DialoglarTest, YikiciSoruHerAdimdaGuvenliCevaptaAcilir)
{
    struct Durum {
        bool yikici;
        int ekOnay;
        bool guvenli;
    };
    // The safe default is expected when either condition holds, so only the first combination
    // opens on the positive answer.
    for (const Durum& d : {Durum{false, 0, false}, Durum{true, 0, true}, Durum{false, 2, true}, Durum{true, 2, true}}) {
        SCOPED_TRACE(testing::Message() << d.yikici << " " << d.ekOnay);
        sunucu = std::make_shared<SenaryoDialogSunucu>();
        DialogSunucu::setAktif(sunucu);
        DialogSecenek s = soru(d.ekOnay);
        s.yikici = d.yikici;
        // The loop runs one time more than `ekOnay`, since the question itself needs an answer
        // too.
        for (int i = 0; i <= d.ekOnay; ++i)
            sunucu->kabulEt();
        EXPECT_TRUE(QCoro::waitFor(Dialoglar::goster(s)));
        ASSERT_EQ(sunucu->istekler().size(), size_t(d.ekOnay + 1));
        for (const DialogIstek& i : sunucu->istekler())
            EXPECT_EQ(i.guvenliVarsayilan, d.guvenli);
    }
}

// Closing an editor: with no typed change it closes at once; with one it asks first, on "keep
// editing", and closes only when the changes are discarded.
TEST_F(DialoglarTest, DegisiklikVarsaKapatmadanOnceSorar)
{
    QObject sahip;
    int kapandi = 0;
    // Without a change the close callback has run by the time the call returns, and no request is
    // recorded.
    Dialoglar::degisiklikVarsaSorKapat(&sahip, false, [&] { ++kapandi; });
    EXPECT_EQ(kapandi, 1);
    EXPECT_TRUE(sunucu->istekler().empty());

    sunucu->olumsuzBas();
    // There is no task to wait on here. The scripted answer is handled before the call returns,
    // which is why the counter can be checked on the next line.
    Dialoglar::degisiklikVarsaSorKapat(&sahip, true, [&] { ++kapandi; });
    EXPECT_EQ(kapandi, 1);
    ASSERT_EQ(sunucu->istekler().size(), 1u);
    EXPECT_EQ(istek(0).onayMetni, DilGenel::inst().degisiklikleriAt());
    EXPECT_EQ(istek(0).iptalMetni, DilGenel::inst().duzenlemeyeDevamEt());
    EXPECT_TRUE(istek(0).guvenliVarsayilan);

    sunucu->kabulEt();
    Dialoglar::degisiklikVarsaSorKapat(&sahip, true, [&] { ++kapandi; });
    EXPECT_EQ(kapandi, 2);
    EXPECT_EQ(sunucu->istekler().size(), 2u);
}

// The discard question says what is lost, in a sentence of the language, with its two answers.
TEST_F(DialoglarTest, DiscardQuestionSaysWhatIsLost)
{
    // The language is shared by the whole program. The guard puts Turkish back even when an ASSERT
    // leaves the test early, so later tests still find the texts they compare.
    const auto geri = qScopeGuard([] { QCoro::waitFor(DilGenel::inst()._diliYukle(QStringLiteral("tr"))); });
    for (const auto& [dil, cumle] : {std::pair{"tr", "Yazdığınız değişiklikler kaybolacak."},
                                     std::pair{"en", "The changes you typed will be lost."}}) {
        SCOPED_TRACE(dil);
        ASSERT_TRUE(QCoro::waitFor(DilGenel::inst()._diliYukle(QString::fromLatin1(dil))));
        sunucu->olumsuzBas();
        EXPECT_FALSE(QCoro::waitFor(Dialoglar::degisikliklerAtilsinMi()));
        ASSERT_FALSE(sunucu->istekler().empty());
        // Requests of both languages pile up on one presenter, so the last one belongs to this
        // round.
        const DialogIstek& i = sunucu->istekler().back();
        EXPECT_EQ(i.mesaj, QString::fromUtf8(cumle));
        EXPECT_EQ(i.baslik, DilGenel::inst().uyari());
        EXPECT_EQ(i.onayMetni, DilGenel::inst().degisiklikleriAt());
        EXPECT_EQ(i.iptalMetni, DilGenel::inst().duzenlemeyeDevamEt());
    }
}

TEST_F(DialoglarTest, DetayliEkAdimdaSayimDetayinAltinda)
{
    DialogSecenek s = soru(1);
    // When the question brings its own control, the countdown cannot simply extend the message, as
    // it would then stand above the control. The message stays unchanged and the count becomes a
    // label of its own.
    s.mesajDetay = [](QWidget* e) -> QWidget* { return new QLabel("kutu", e); };
    sunucu->kabulEt();
    sunucu->kabulEt();
    EXPECT_TRUE(QCoro::waitFor(Dialoglar::goster(s)));
    EXPECT_EQ(istek(1).mesaj, "Silinsin mi?");
    const QStringList metinler = etiketler(istek(1));
    EXPECT_TRUE(metinler.contains("kutu"));
    EXPECT_TRUE(metinler.contains("\n\n1 kez daha onaylamalısınız."));
}

// Turns an exception into a value that can be compared: the error text, or an empty string if the
// task finishes normally. The task is taken by value so that it lives as long as this coroutine,
// and its exception surfaces at the co_await inside the try block.
template <class T>
QCoro::Task<QString> hataMetni(QCoro::Task<T> gorev)
{
    try {
        co_await gorev;
    } catch (const std::exception& e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return QString();
}

TEST_F(DialoglarTest, EkranYokkenHataVerir)
{
    // Clearing the navigation leaves no screen to show a dialog on. Each function must then fail
    // with the same text before it sends a request, so the presenter's record stays empty.
    nav().temizle();
    const QString beklenen = "Context not implement";
    EXPECT_EQ(QCoro::waitFor(hataMetni(Dialoglar::goster(soru()))), beklenen);
    EXPECT_EQ(QCoro::waitFor(hataMetni(Dialoglar::adedDialog("a", "b"))), beklenen);
    EXPECT_EQ(QCoro::waitFor(hataMetni(Dialoglar::adDialog("a", "b"))), beklenen);
    EXPECT_EQ(QCoro::waitFor(hataMetni(ListeDialog::radioDialog("t", {}))), beklenen);
    EXPECT_EQ(QCoro::waitFor(hataMetni(ListeDialog::getSecilenler("t", {}))), beklenen);
    EXPECT_EQ(QCoro::waitFor(hataMetni(BottomDialog::goster("t"))), beklenen);
    EXPECT_TRUE(sunucu->istekler().empty());
}

TEST(DialogKurallari, SayiAlani)
{
    // "1,5" gets the hint about the comma, but ",5" with the comma in front gets the general
    // message. Leading zeros are accepted. The twenty-digit number does not fit a qint64 and is
    // refused instead of being cut down.
    struct Durum {
        QString metin;
        std::optional<qint64> sayi;
        QString hata;
    } durumlar[] = {
        {"10", 10, ""},
        {"007", 7, ""},
        {"", std::nullopt, "Sayısal bir değer giriniz."},
        {"1,5", std::nullopt, ", kullanmayın."},
        {",5", std::nullopt, "Sayısal bir değer giriniz."},
        {"12a", std::nullopt, "Sayısal bir değer giriniz."},
        {"99999999999999999999", std::nullopt, "Sayısal bir değer giriniz."},
    };
    // The expected errors are Turkish, and this test has no fixture to load the language for it.
    QCoro::waitFor(DilGenel::inst()._diliYukle(QStringLiteral("tr")));
    for (const Durum& d : durumlar) {
        EXPECT_EQ(Dialoglar::adedOku(d.metin), d.sayi) << d.metin.toStdString();
        EXPECT_EQ(Dialoglar::adedHatasi(d.metin), d.hata) << d.metin.toStdString();
    }
}

TEST(DialogKurallari, AdAlani)
{
    // The backslash is checked before the slash, so "a/b\c" reports the backslash although the
    // slash comes first. Blanks alone are no error here; the name dialog trims them afterwards.
    struct Durum {
        QString metin;
        QString hata;
    } durumlar[] = {
        {"Ali", ""},
        {"   ", ""},
        {"", "Boş bırakmayınız."},
        {"a\\b", "\\ kullanmayın."},
        {"a/b\\c", "\\ kullanmayın."},
        {"a/b", "/ kullanmayın."},
    };
    QCoro::waitFor(DilGenel::inst()._diliYukle(QStringLiteral("tr")));
    for (const Durum& d : durumlar)
        EXPECT_EQ(Dialoglar::adHatasi(d.metin), d.hata) << d.metin.toStdString();
}

TEST_F(DialoglarTest, AdedDialog)
{
    // Pre-filled with the initial value; an invalid confirm leaves it open for the next answer.
    sunucu->kabulEt("");
    sunucu->kabulEt("1,5");
    sunucu->kabulEt("10");
    // One dialog uses up all three answers: the empty text and "1,5" fail the number rule and keep
    // it open, then "10" closes it with the value.
    EXPECT_EQ(QCoro::waitFor(Dialoglar::adedDialog("Uzunluk", "Telefon", true, 10)), 10);
    ASSERT_EQ(sunucu->istekler().size(), 1u);
    EXPECT_EQ(istek(0).metin, "10");
    EXPECT_TRUE(istek(0).sadeceRakam);
    EXPECT_EQ(istek(0).onayMetni, "Tamam");
    EXPECT_EQ(istek(0).iptalMetni, "İptal");
    EXPECT_EQ(sunucu->kalanCevap(), 0u);

    sunucu->olumsuzBas();
    // The false argument makes the dialog impossible to dismiss, and without an initial value the
    // field starts empty. A negative answer gives no value, which is distinct from any number.
    EXPECT_EQ(QCoro::waitFor(Dialoglar::adedDialog("Uzunluk", "Telefon", false)), std::nullopt);
    EXPECT_FALSE(istek(1).iptalEdilebilir);
    EXPECT_TRUE(istek(1).metin.isEmpty());
}

TEST_F(DialoglarTest, AdDialog)
{
    sunucu->kabulEt("a/b");
    sunucu->kabulEt("  Yeni ad  ");
    // "a/b" is refused without opening a second dialog, and the accepted name is returned without
    // its outer blanks.
    EXPECT_EQ(QCoro::waitFor(Dialoglar::adDialog("Ad", "Klasör", QString("eski"))), QString("Yeni ad"));
    EXPECT_EQ(sunucu->istekler().size(), 1u);
    EXPECT_EQ(istek(0).metin, "eski");
    EXPECT_EQ(istek(0).iptalMetni, "Atla");
    EXPECT_TRUE(istek(0).cokSatirli);

    // Blanks pass the check and are trimmed to an empty name. That is still an answer, unlike the
    // missing value after the negative button, so callers have to tell the two apart.
    sunucu->kabulEt("   ");
    EXPECT_EQ(QCoro::waitFor(Dialoglar::adDialog("Ad", "Klasör")), QString(""));

    sunucu->olumsuzBas();
    EXPECT_EQ(QCoro::waitFor(Dialoglar::adDialog("Ad", "Klasör")), std::nullopt);
}

TEST_F(DialoglarTest, WebYonlendirmeLinkiHerAdimdaGosterir)
{
    // Eleven yeses: the question plus the ten extra steps asked for in the call.
    for (int i = 0; i < 11; ++i)
        sunucu->kabulEt();
    EXPECT_TRUE(QCoro::waitFor(
        Dialoglar::gosterWebYonlendirme("Web", "Açılsın mı?", "Aç", "https://ornek.test", "ornek.test", {}, 10)));
    ASSERT_EQ(sunucu->istekler().size(), 11u);
    EXPECT_EQ(istek(0).mesaj, "Açılsın mı?\n\n");
    EXPECT_TRUE(istek(0).iptalMetni.isEmpty());
    for (size_t i = 0; i < 11; ++i) {
        const QStringList metinler = etiketler(istek(i));
        // filter matches part of a text, so a label that holds more than the bare link counts as
        // well.
        EXPECT_TRUE(metinler.filter("ornek.test").size() >= 1) << i;
    }
    EXPECT_TRUE(etiketler(istek(10)).contains("\n\n1 kez daha onaylamalısınız."));
}

// ---- list dialogs

class ListeDialogTest : public EkranliTest {
protected:
    // The ids run from 1 while positions run from 0, so a mix-up of the two would show in the
    // results.
    MenuElemanPtr a = MenuEleman::yeni(1, "A"), b = MenuEleman::yeni(2, "B", "ikinci"), c = MenuEleman::yeni(3, "C");
    MenuElemanListe abc{a, b, c};
};

TEST_F(ListeDialogTest, RadioDugmesizIlkSecimdeKapanir)
{
    sunucu->kabulEt({}, {1});
    // The result is compared as a pointer: the caller gets back the very element it passed in.
    // With no confirm text given, the first choice closes the dialog.
    EXPECT_EQ(QCoro::waitFor(ListeDialog::radioDialog("Seç", abc)), b);
    EXPECT_TRUE(istek(0).secinceKapat);
    EXPECT_EQ(istek(0).tur, DialogIstek::Tur::tekSecim);
    EXPECT_EQ(istek(0).secenekler, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(istek(0).secenekAltMetinleri, (QStringList{"", "ikinci", ""}));
}

TEST_F(ListeDialogTest, RadioKapatilincaHicbirSeyDondurmez)
{
    // Dismissed, with or without a preselection: nothing, so no caller acts on it.
    sunucu->reddet();
    EXPECT_EQ(QCoro::waitFor(ListeDialog::radioDialog("Seç", abc, {.secilmis = c})), nullptr);
    EXPECT_EQ(istek(0).secililer, (QList<int>{2}));
    sunucu->reddet();
    EXPECT_EQ(QCoro::waitFor(ListeDialog::radioDialog("Seç", abc)), nullptr);
}

TEST_F(ListeDialogTest, RadioDugmeliSecimIsaretlerOnayCevaplar)
{
    sunucu->kabulEt({}, {0});
    // Naming a confirm button changes the behaviour: a choice only marks, and the button gives the
    // answer. The preselected `b` is replaced by the picked `a`.
    EXPECT_EQ(QCoro::waitFor(ListeDialog::radioDialog("Seç", abc, {.iptalText = "İptal", .secilmis = b, .tamamText = "Tamam"})), a);
    EXPECT_FALSE(istek(0).secinceKapat);
    EXPECT_EQ(istek(0).onayMetni, "Tamam");
    EXPECT_EQ(istek(0).iptalMetni, "İptal");
    sunucu->olumsuzBas();
    EXPECT_EQ(QCoro::waitFor(ListeDialog::radioDialog("Seç", abc, {.iptalText = "İptal", .secilmis = b, .tamamText = "Tamam"})), nullptr);
}

TEST_F(ListeDialogTest, CokluSecimKimlikleOnSecerVeIptalHicbirSeyDondurmez)
{
    // Preselected A (the very element) and an equal copy of C, which marks nothing.
    auto cKopya = std::make_shared<MenuEleman>(*c);
    sunucu->kabulEt({}, {0});
    // Preselection compares pointers, not contents, so the copy of C marks nothing and only
    // position 0 is set. A caller must pass elements of the same list.
    const auto cevap = QCoro::waitFor(ListeDialog::getSecilenler("Alanlar", abc, "Tamam", {.isTopluSecim = true, .secilmisler = {a, cKopya}}));
    EXPECT_EQ(istek(0).secililer, (QList<int>{0}));
    EXPECT_EQ(istek(0).tur, DialogIstek::Tur::cokluSecim);
    ASSERT_TRUE(cevap);
    EXPECT_EQ(*cevap, (MenuElemanListe{a}));

    const MenuElemanListe secilmis{a, c};
    sunucu->olumsuzBas();
    // The cancel result is no list at all, distinct from an empty selection, so the caller can
    // keep what it had.
    EXPECT_EQ(QCoro::waitFor(ListeDialog::getSecilenler("Alanlar", abc, "Tamam", {.iptalText = "İptal", .isTopluSecim = true, .secilmisler = secilmis})),
              std::nullopt);
    EXPECT_EQ(secilmis, (MenuElemanListe{a, c}));
}

TEST_F(ListeDialogTest, CokluSecimIsaretlemeSirasiniKorur)
{
    // The presenter's working selection: A and C preselected, B ticked, A unticked.
    SecimSirasi secim({0, 2});
    secim.degistir(1, true);
    secim.degistir(0, false);
    EXPECT_EQ(secim.liste(), (QList<int>{2, 1}));
    secim.degistir(0, true);
    EXPECT_EQ(secim.liste(), (QList<int>{2, 1, 0}));
    secim.tekSec(1);
    EXPECT_EQ(secim.liste(), (QList<int>{1}));

    // The answer order 2, 1 must come back as C, B; sorting by list position would lose it.
    sunucu->kabulEt({}, {2, 1});
    const auto cevap = QCoro::waitFor(ListeDialog::getSecilenler("Alanlar", abc, "Tamam", {.isTopluSecim = true, .secilmisler = {a, c}}));
    ASSERT_TRUE(cevap);
    EXPECT_EQ(*cevap, (MenuElemanListe{c, b}));
}

TEST_F(ListeDialogTest, IlkIsaretteKapanmaIstenirse)
{
    sunucu->kabulEt({}, {0, 1});
    // Closing on the first tick does not drop the earlier selection: the preselected A comes back
    // together with the newly ticked B.
    auto gorev = ListeDialog::getSecilenler("Alanlar", abc, "Tamam", {.isSecimYapilincaKapat = true, .isTopluSecim = true, .secilmisler = {a}});
    const auto cevap = QCoro::waitFor(gorev);
    EXPECT_TRUE(istek(0).secinceKapat);
    ASSERT_TRUE(cevap);
    EXPECT_EQ(*cevap, (MenuElemanListe{a, b}));
}

// ---- bottom sheet and colours

TEST_F(EkranliTest, BottomDialogMenuSatirlariVeAyrac)
{
    int duzenle = 0, sil = 0;
    QList<BottomDialogItem> menu{
        {.baslik = "Düzenle", .eylem = [&] { ++duzenle; }},
        {.isDivider = true, .baslik = "görünmez", .eylem = [&] { ++sil; }},
        {.baslik = "Sil", .eylem = [&] { ++sil; }},
    };
    // Positions count the divider too, so "Sil" is 2, not 1. The divider appears in the options as
    // an empty text to keep these positions in line with the menu.
    sunucu->kabulEt({}, {2});
    QCoro::waitFor(BottomDialog::goster("Öğe", {.itemListe = menu}));
    EXPECT_EQ(sil, 1);
    EXPECT_EQ(duzenle, 0);
    EXPECT_EQ(istek(0).tur, DialogIstek::Tur::altSayfa);
    EXPECT_EQ(istek(0).baslik, "Öğe");
    EXPECT_EQ(istek(0).secenekler, (QStringList{"Düzenle", "", "Sil"}));
    // The sheet's close button is named.
    EXPECT_EQ(istek(0).iptalMetni, DilGenel::inst().kapat());
    EXPECT_FALSE(istek(0).iptalMetni.isEmpty());

    // The divider shows only a line, whatever its title.
    QWidget kap;
    QWidget* satirlar = istek(0).detay(&kap);
    QStringList basliklar;
    for (QLabel* l : satirlar->findChildren<QLabel*>("menuBaslik"))
        basliklar << l->text();
    EXPECT_EQ(basliklar, (QStringList{"Düzenle", "Sil"}));
    EXPECT_EQ(satirlar->findChildren<QWidget*>("menuAyrac").size(), 1);

    // Each row is a named button for the keyboard: Tab reaches it, Return and Space run it.
    const QList<QWidget*> satirListesi = satirlar->findChildren<QWidget*>("menuSatiri");
    // The rows are indexed below, so the test must stop here if one is missing.
    ASSERT_EQ(satirListesi.size(), 2);
    for (QWidget* w : satirListesi)
        EXPECT_EQ(w->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(Erisim::ad(satirListesi[0]), "Düzenle");
    // The choice above has already run `sil` once, so the Space key takes it to 2, while Return
    // runs `duzenle` for the first time.
    QTest::keyClick(satirListesi[0], Qt::Key_Return);
    QTest::keyClick(satirListesi[1], Qt::Key_Space);
    EXPECT_EQ(duzenle, 1);
    EXPECT_EQ(sil, 2);
}

TEST_F(EkranliTest, BottomDialogHazirSatirlariSahiplenir)
{
    // QPointer turns null when the label is deleted, which makes the end of its ownership visible.
    QPointer<QLabel> satir = new QLabel("satır");
    sunucu->reddet();
    QCoro::waitFor(BottomDialog::goster({}, {.icerik = {satir.data()}}));
    EXPECT_TRUE(istek(0).baslik.isEmpty());
    // Never shown: the rows go with the request.
    sunucu = std::make_shared<SenaryoDialogSunucu>();
    // With the handle and the active presenter both replaced, the old one is let go together with
    // its recorded request, and the label that was never shown goes with it.
    DialogSunucu::setAktif(sunucu);
    EXPECT_TRUE(satir.isNull());
}

TEST_F(EkranliTest, RenkDialog)
{
    // No colour given: white is current and nothing in the palette is marked.
    std::optional<int> isaretli;
    // The callback plays the presenter: it builds the grid and clicks a colour while the dialog is
    // open. The answer it returns is empty, so the colour can only come from the click.
    sunucu->cevapUret([&](const DialogIstek& i) {
        QWidget kap;
        auto* izgara = qobject_cast<RenkIzgara*>(i.detay(&kap));
        // -1 already means that no colour is marked, so a missing grid is recorded as -2.
        isaretli = izgara ? izgara->seciliKonum() : -2;
        if (izgara)
            izgara->tikla(6);
        return DialogCevap{};
    });
    EXPECT_EQ(QCoro::waitFor(RenkDialog::getColor()), QColor(0x2196F3));
    EXPECT_EQ(isaretli, -1);
    EXPECT_TRUE(istek(0).onayMetni.isEmpty());
    EXPECT_TRUE(istek(0).iptalMetni.isEmpty());
    EXPECT_TRUE(istek(0).iptalEdilebilir);

    sunucu->cevapUret([&](const DialogIstek& i) {
        QWidget kap;
        isaretli = qobject_cast<RenkIzgara*>(i.detay(&kap))->seciliKonum();
        return DialogCevap{};
    });
    // The given colour is marked at position 10, yet closing without a click returns nothing, so a
    // caller cannot mistake a dismissal for a choice of the current colour.
    EXPECT_EQ(QCoro::waitFor(RenkDialog::getColor(QColor(0x4CAF50))), std::nullopt);
    EXPECT_EQ(isaretli, 10);
    EXPECT_EQ(RenkIzgara::renkler().size(), 20);
}

// Without a mouse: the arrows move from the marked colour, Return chooses.
TEST_F(EkranliTest, TheColourGridIsUsedByKeyboard)
{
    RenkIzgara izgara(QColor(0x4CAF50));
    EXPECT_EQ(izgara.focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(izgara.accessibleName().isEmpty());
    std::optional<QColor> secilen;
    QObject::connect(&izgara, &RenkIzgara::renkSecildi, [&](QColor r) { secilen = r; });
    // The marked colour is at position 10. Right moves to 11 and Down to 16, a row being five
    // colours wide. Moving alone reports nothing; the signal waits for Return.
    QTest::keyClick(&izgara, Qt::Key_Right);
    QTest::keyClick(&izgara, Qt::Key_Down);
    EXPECT_FALSE(secilen);
    QTest::keyClick(&izgara, Qt::Key_Return);
    EXPECT_EQ(secilen, RenkIzgara::renkler()[16]);
    // A palette of its own, kept in its order.
    RenkIzgara kendi(Qt::white, {Qt::red, Qt::yellow});
    EXPECT_EQ(kendi.palet(), (QList<QColor>{Qt::red, Qt::yellow}));
    // White is not in this palette, so nothing is marked at first. One step right still lands on
    // the second colour, and Space chooses just as Return does.
    QTest::keyClick(&kendi, Qt::Key_Right);
    QTest::keyClick(&kendi, Qt::Key_Space);
    EXPECT_EQ(kendi.secili(), QColor(Qt::yellow));
}
