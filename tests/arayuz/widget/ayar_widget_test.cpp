/*
 * Runs the settings rows without a visible dialog: a test queues answers on the scripted presenter
 * `sunucu`, drives a row's change coroutine to its end with QCoro::waitFor, then checks three
 * results. These are the request the row made, read by index through `istek(n)`, the row's own
 * value and subtitle, and what reached the callback or the settings store behind `ayar()`. Answers
 * have to be queued before the row is run, and request indexes keep counting through a test. The
 * later tests cover rows bound to stored settings, the step slider, and the choice of message
 * recipients from phone numbers.
 */
#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"
#include "arayuz/widget/ayar/genel/genel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "destek/test_ayar_ortami.h"

#include "widget_test_destek.h"

#include <QSignalSpy>

namespace {
// Stands in for a row's check: it notes the value it was asked about and answers with `cevap`. The
// list is passed by pointer, so it must outlive the task; the caller waits for the task while the
// list is in scope.
QCoro::Task<bool> cevapla(bool cevap, QList<bool>* sorulan, bool istek)
{
    *sorulan << istek;
    co_return cevap;
}
}

class AyarSatirTest : public EkranliTest {
protected:
    TestAyarOrtami ortam;
    AyarServis& ayar() { return GenelAyar::inst().ayarServis(); }
    // The ids equal the positions here, so a picked position and the reported value are the same
    // number. Only "Azalan" has secondary text, which the subtitle tests rely on.
    MenuElemanListe secenekler{MenuEleman::yeni(0, "Artan"), MenuEleman::yeni(1, "Azalan", "Z'den A'ya"),
                               MenuEleman::yeni(2, "Yok")};
};

// ---- generic rows

TEST_F(AyarSatirTest, RadioListEslesmeVeAltBaslik)
{
    QList<int> gelen;
    // The value 7 belongs to no option, so the row starts without a subtitle and its dialog opens
    // with nothing marked. Picking position 1 then reports 1 and gives the row its subtitle.
    RadioListAyarWidget eslesmeyen(7, "Sıra", secenekler, [&](int v) { gelen << v; });
    EXPECT_FALSE(eslesmeyen.altBaslikVar());
    sunucu->kabulEt({}, {1});
    QCoro::waitFor(eslesmeyen.degistir());
    EXPECT_TRUE(istek(0).secililer.isEmpty());
    EXPECT_EQ(istek(0).baslik, "Sıra");
    EXPECT_EQ(gelen, (QList<int>{1}));
    EXPECT_EQ(eslesmeyen.altBaslik(), "Azalan");

    // The secondary text instead of the title; an option without one leaves an empty line.
    RadioListAyarWidget ikincil(1, "Sıra", secenekler, {}, {.altMetinGoster = true});
    EXPECT_EQ(ikincil.altBaslik(), "Z'den A'ya");
    RadioListAyarWidget bosIkincil(0, "Sıra", secenekler, {}, {.altMetinGoster = true});
    EXPECT_TRUE(bosIkincil.altBaslikVar());
    EXPECT_EQ(bosIkincil.altBaslik(), "");
}

TEST_F(AyarSatirTest, RadioListAyniSecimDeBildirilirKapatmaBildirilmez)
{
    QList<int> gelen;
    // The row starts on 1 and 1 is picked again. The callback still runs, so a caller must not
    // take a call as proof that the value differs.
    RadioListAyarWidget satir(1, "Sıra", secenekler, [&](int v) { gelen << v; });
    sunucu->kabulEt({}, {1});
    QCoro::waitFor(satir.degistir());
    EXPECT_EQ(istek(0).secililer, (QList<int>{1}));
    EXPECT_EQ(gelen, (QList<int>{1}));
    // A dismissal is told apart from a choice: nothing is called back.
    sunucu->reddet();
    QCoro::waitFor(satir.degistir());
    EXPECT_EQ(gelen, (QList<int>{1}));
    EXPECT_EQ(satir.deger(), 1);
}

TEST_F(AyarSatirTest, OnKontrollerDegisikligiDurdurur)
{
    // Both answers of the check are tried. With false the switch keeps its old value and the
    // callback stays silent; with true the value changes and is reported once.
    for (bool izin : {false, true}) {
        QList<bool> sorulan;
        QList<bool> gelen;
        SwitchAyarWidget anahtar(false, "Ses", [&](bool v) { gelen << v; },
                                 {.kontrol = [&](bool v) { return cevapla(izin, &sorulan, v); }});
        QCoro::waitFor(anahtar.degistir(true));
        // The check sees the requested value, true, and is asked exactly once whether or not it
        // agrees.
        EXPECT_EQ(sorulan, (QList<bool>{true}));
        EXPECT_EQ(anahtar.deger(), izin);
        EXPECT_EQ(gelen, izin ? QList<bool>{true} : QList<bool>{});
    }

    QList<int> gelen;
    bool soruldu = false;
    RadioListAyarWidget satir(1, "Form", secenekler, [&](int v) { gelen << v; },
                              {.kontrol = [&](int v) -> QCoro::Task<bool> {
                                  // For a list row the check runs before the dialog, so it is
                                  // handed the current value 1 and not the queued choice 0. Its
                                  // refusal means no dialog opens, which is why the request list
                                  // stays empty.
                                  soruldu = v == 1;
                                  co_return false;
                              }});
    sunucu->kabulEt({}, {0});
    QCoro::waitFor(satir.degistir());
    EXPECT_TRUE(soruldu);
    EXPECT_TRUE(sunucu->istekler().empty());
    EXPECT_TRUE(gelen.isEmpty());
}

TEST_F(AyarSatirTest, CheckboxSatiriKontrolsuzDegisir)
{
    QList<bool> gelen;
    CheckboxAyarWidget kutu(true, "Göster", [&](bool v) { gelen << v; }, "alt");
    // This is a plain call with nothing to wait for: value and callback are both settled when it
    // returns.
    kutu.degistir(false);
    EXPECT_FALSE(kutu.deger());
    EXPECT_EQ(gelen, (QList<bool>{false}));
    EXPECT_EQ(kutu.altBaslik(), "alt");
}

TEST_F(AyarSatirTest, CokluSecimDegerleriVirgulleBirlesir)
{
    std::vector<AdDeger> alanlar{AdDeger("Ad", 2), AdDeger("No", 5), AdDeger("Sınıf", 7)};
    QStringList gelen;
    // The starting text "2,5" holds values, not positions: 2 finds "Ad" and 5 finds "No", giving
    // the subtitle "Ad,No". Ticking positions 1 and 2 is reported back as the values "5,7".
    CheckboxListAyarWidget satir("2,5", alanlar, "Gizlenecekler", [&](QString v) { gelen << v; });
    EXPECT_EQ(satir.altBaslik(), "Ad,No");
    sunucu->kabulEt({}, {1, 2});
    QCoro::waitFor(satir.degistir());
    // Matched by text form; the selection was handed in as the very items of the list.
    EXPECT_EQ(istek(0).secililer, (QList<int>{0, 1}));
    EXPECT_EQ(istek(0).onayMetni, "Tamam");
    EXPECT_EQ(gelen, (QStringList{"5,7"}));
    EXPECT_EQ(satir.altBaslik(), "No,Sınıf");

    // Confirming with nothing ticked counts as a choice, so the callback runs and the subtitle
    // falls back to "Yok". The negative button further down leaves the selection as it was.
    sunucu->kabulEt({}, {});
    QCoro::waitFor(satir.degistir());
    EXPECT_EQ(gelen.last(), "");
    EXPECT_EQ(satir.altBaslik(), "Yok");

    CheckboxListAyarWidget bos("", alanlar, "Gizlenecekler", {});
    EXPECT_EQ(bos.altBaslik(), "Yok");
    sunucu->olumsuzBas();
    QCoro::waitFor(bos.degistir());
    EXPECT_EQ(bos.secilenler(), "");
}

TEST_F(AyarSatirTest, RadioStringList)
{
    MenuElemanListe siralar{MenuEleman::yeni("ad", "Ada göre"), MenuEleman::yeni("no", "Numaraya göre")};
    QStringList gelen;
    // Text keys work like the numeric ones: "no" is found at position 1 and marked there, and
    // picking position 0 reports the key "ad".
    RadioStringListAyarWidget satir("no", "Sıralama", siralar, [&](QString v) { gelen << v; });
    EXPECT_EQ(satir.altBaslik(), "Numaraya göre");
    sunucu->kabulEt({}, {0});
    QCoro::waitFor(satir.degistir());
    EXPECT_EQ(istek(0).secililer, (QList<int>{1}));
    EXPECT_EQ(gelen, (QStringList{"ad"}));
    RadioStringListAyarWidget eslesmeyen("x", "Sıralama", siralar, {});
    EXPECT_FALSE(eslesmeyen.altBaslikVar());
}

// ---- global rows

TEST_F(AyarSatirTest, GenelSatirlarVarsayilanlariGosterir)
{
    // These constructors take no value, so each row finds its own. Nothing has been stored by the
    // test at this point, which makes the expected texts the defaults.
    EXPECT_EQ(TemaAyarWidget().altBaslik(), "Sistem");
    EXPECT_EQ(TemaGorunumAyarWidget().altBaslik(), "Modern");
    EXPECT_EQ(MetinOlcekWidget().altBaslik(), "Sistem");
    EXPECT_EQ(EsitlemeZamanlamaAyarWidget().deger(), 3);
    EXPECT_EQ(SistemKaplamaAyarWidget().altBaslik(), "Pasif");
    EXPECT_EQ(TelefonUzunlukAyarWidget().altBaslik(), "10");
    EXPECT_EQ(TelefonUlkeKoduAyarWidget().altBaslik(), "");
}

struct GenelSatir {
    const char* ad;
    // A factory instead of a ready row: gtest prepares the parameters before a test's fixture
    // exists, and the widget may be built only once the test body runs.
    std::function<RadioListAyarWidget*()> olustur;
    // The key under which the test reads the stored value back.
    int ayarId;
    int secim;       // the option picked, by position
    int beklenen;    // the value stored
    // Whether the choice must trigger one redraw of the interface; otherwise none is expected.
    bool yenidenCiz;
};

class GenelSatirYazar : public AyarSatirTest, public ::testing::WithParamInterface<GenelSatir> {};

TEST_P(GenelSatirYazar, SecimAyariYazarVeGerekeniBaslatir)
{
    const GenelSatir& d = GetParam();
    int cizim = 0;
    // The hook lives in shared services and captures the local counter by reference. It must be
    // cleared at the end of the test, or a later call would write to a counter that is gone.
    GenelAyar::servisler().arayuzuYenidenCiz = [&] { ++cizim; };
    std::unique_ptr<RadioListAyarWidget> satir(d.olustur());
    sunucu->kabulEt({}, {d.secim});
    QCoro::waitFor(satir->degistir());
    // The value is read by raw key instead of through the row, so the check covers the store
    // itself. No case expects -99, so that number cannot pass for a stored choice.
    EXPECT_EQ(ayar().getAyarInt(d.ayarId, -1, -99), d.beklenen);
    EXPECT_EQ(cizim, d.yenidenCiz ? 1 : 0);
    GenelAyar::servisler().arayuzuYenidenCiz = nullptr;
}

// For "tema", position 2 is picked, key 4 must then hold 2, and one redraw is counted. The first
// five cases redraw and the other seven do not. The names become part of the test names, so they
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Satirlar, GenelSatirYazar,
    ::testing::Values(GenelSatir{"tema", [] { return new TemaAyarWidget; }, 4, 2, 2, true},
                      GenelSatir{"gorunum", [] { return new TemaGorunumAyarWidget; }, 23, 0, 0, true},
                      GenelSatir{"metinYonu", [] { return new MetinYonuAyarWidget; }, 1, 2, 2, true},
                      GenelSatir{"metinOlcek", [] { return new MetinOlcekWidget; }, 18, 3, 3, true},
                      GenelSatir{"sayiSistemi", [] { return new SayiSistemiAyarWidget; }, 2, 4, 4, true},
                      GenelSatir{"ses", [] { return new SesliBildirimAyarWidget; }, 3, 1, 1, false},
                      GenelSatir{"asistan", [] { return new AsistanAyarWidget; }, 22, 1, 1, false},
                      GenelSatir{"tamEkran", [] { return new SistemKaplamaAyarWidget; }, 21, 0, 0, false},
                      GenelSatir{"arkaplan", [] { return new ArkaplanIslemleriWidget; }, 19, 1, 1, false},
                      GenelSatir{"ekranAlintisi", [] { return new EkranAlintisiAyarWidget; }, 5, 1, 1, false},
                      GenelSatir{"smsKodu", [] { return new SmsUlkeKoduWidget; }, 30, 1, 1, false},
                      GenelSatir{"esitleme", [] { return new EsitlemeZamanlamaAyarWidget; }, 7, 0, 0, false}),
    [](const auto& i) { return std::string(i.param.ad); });

TEST_F(AyarSatirTest, AsistaniKapatmakOnayIster)
{
    // The spy listens for the whole test, so its count accumulates: 0 after the refusal, 1 after
    // the confirmed change, 2 after the dialog's choice, and still 2 after the dismissal.
    QSignalSpy durum(&YuzenDugmeServis::inst(), &YuzenDugmeServis::durum);
    // Declined: nothing stored, the floating buttons are not told.
    sunucu->olumsuzBas();
    QCoro::waitFor(AsistanAyarWidget::asistanDegisti(2));
    EXPECT_EQ(ayar().asistan(), 0);
    EXPECT_EQ(durum.count(), 0);
    EXPECT_EQ(istek(0).mesaj, StringExtension::cumleEkle(DilGenel::inst().asistanDevreDisiKalacak(),
                                                         DilGenel::inst().devamEtmekIstediginizdenEminMisiniz()));
    EXPECT_EQ(istek(0).onayMetni, "Evet");

    // Confirmed: the way back is told, then the choice is stored.
    sunucu->kabulEt();
    sunucu->kabulEt();
    QCoro::waitFor(AsistanAyarWidget::asistanDegisti(2));
    // Request 0 was the declined question and request 1 the same question confirmed, so request 2
    // is the notice that follows the yes.
    EXPECT_EQ(istek(2).mesaj, DilGenel::inst().asistaniEtkinlestirmeYolu());
    EXPECT_EQ(ayar().asistan(), 2);
    EXPECT_EQ(durum.count(), 1);

    // The stand-alone dialog preselects the stored value.
    sunucu->kabulEt({}, {0});
    QCoro::waitFor(AsistanAyarWidget::ayarDialog());
    EXPECT_EQ(istek(3).secililer, (QList<int>{2}));
    EXPECT_EQ(ayar().asistan(), 0);
    sunucu->reddet();
    QCoro::waitFor(AsistanAyarWidget::ayarDialog());
    EXPECT_EQ(durum.count(), 2);
}

TEST_F(AyarSatirTest, TelefonSatirlari)
{
    TelefonUzunlukAyarWidget uzunluk;
    sunucu->kabulEt("11");
    QCoro::waitFor(uzunluk.degistir());
    // The field opens with the current length, 10, before the typed "11" replaces it. The negative
    // answer afterwards must leave 11 stored.
    EXPECT_EQ(istek(0).metin, "10");
    EXPECT_EQ(istek(0).baslik, uzunluk.baslik());
    EXPECT_EQ(ayar().telefonUzunluk(), 11);
    EXPECT_EQ(uzunluk.altBaslik(), "11");
    sunucu->olumsuzBas();
    QCoro::waitFor(uzunluk.degistir());
    EXPECT_EQ(ayar().telefonUzunluk(), 11);

    TelefonUlkeKoduAyarWidget kod;
    sunucu->kabulEt("+90");
    QCoro::waitFor(kod.degistir());
    EXPECT_EQ(ayar().telefonUlkeKodu(), "+90");
    EXPECT_EQ(kod.altBaslik(), "+90");
}

TEST_F(AyarSatirTest, MetinOlcekCarpani)
{
    // Settings 0 and 2 both give a factor of 1.0, so the factor alone cannot tell whether a scale
    // was chosen; only 0 means it was not. The unlisted value 9 falls back to 1.0 yet still counts
    // as chosen.
    const std::pair<int, double> durumlar[] = {{0, 1.0}, {1, 0.8}, {2, 1.0}, {3, 1.2}, {4, 1.4}, {9, 1.0}};
    for (auto [ayarDegeri, carpan] : durumlar) {
        ayar().setMetinOlcek(ayarDegeri);
        EXPECT_DOUBLE_EQ(MetinOlcekType::getMetinOlcek(), carpan) << ayarDegeri;
        EXPECT_EQ(MetinOlcekType::isOlcekSecildi(), ayarDegeri != 0);
    }
}

TEST_F(AyarSatirTest, RakamSatiriOrnegiSecilenRakamlarlaGosterir)
{
    // The setting is written before the row is built. With 2 the sample is shown in the digits of
    // "ar"; with 1 it stays in plain digits.
    ayar().setSayiSistemi(2);
    SayiSistemiAyarWidget satir;
    EXPECT_EQ(satir.altBaslik(), GenelAyar::inst().rakamlariDileGoreCevir(QStringLiteral("ar"), "0-1-2-3-4-5-6-7-8-9", 2));
    EXPECT_NE(satir.altBaslik(), "0-1-2-3-4-5-6-7-8-9");
    ayar().setSayiSistemi(1);
    EXPECT_EQ(SayiSistemiAyarWidget().altBaslik(), "0-1-2-3-4-5-6-7-8-9");
}

// ---- special rows

TEST_F(AyarSatirTest, OzelSecimSatirlari)
{
    EXPECT_EQ(SiralamaYonTypeWidget(1, {}).altBaslik(), "Azalan");
    EXPECT_EQ(GorunurlukTypeWidget("Sayı", 0, {}).altBaslik(), "Göster");
    EXPECT_EQ(AktifPasifTypeWidget("Ses", 1, {}).altBaslik(), "Pasif");
    // The value 0 matches no quality option, so the row has no subtitle, while 7 does match one.
    EXPECT_FALSE(GoruntuKaliteWidget(0, {}).altBaslikVar());
    EXPECT_EQ(GoruntuKaliteWidget(7, {}).altBaslik(), DilGenel::inst().cokYuksek());
}

TEST_F(AyarSatirTest, AdetWidgetTamAdimlarlaIlerler)
{
    QList<double> gelen;
    // The range 1 to 10 in 9 steps makes each step 1 wide, counted from zero at the lower end.
    // Steps 3, 4 and 5 therefore report 1+3=4, 5 and 6.
    AdetWidget adet(3, "Bekleme", "sn", [&](double v) { gelen << v; }, 1, 10, 9);
    EXPECT_EQ(adet.degerMetni(), "3 sn");
    for (int adim = 3; adim <= 5; ++adim)
        adet.adimaGit(adim);
    EXPECT_EQ(gelen, (QList<double>{4, 5, 6}));
    EXPECT_EQ(adet.degerMetni(), "6 sn");

    // A value between steps shows rounded, halves away from zero.
    AdetWidget yuzde(2.5, "Eşik", "%", {}, 0, 5, 2);
    // 2.5 separates the rounding rules: rounding half to even would show 2.
    EXPECT_EQ(yuzde.suruklemeMetni(), "3");
    AdetWidget birimsiz(7, "Kopya", {}, {}, 1, 10, 9);
    EXPECT_EQ(birimsiz.degerMetni(), "7");

    // The slider is a Tab stop named by what it counts, its count told beside it.
    auto* kaydirici = birimsiz.findChild<QSlider*>(QStringLiteral("adetKaydirici"));
    ASSERT_TRUE(kaydirici);
    EXPECT_EQ(kaydirici->accessibleName(), "Kopya");
    EXPECT_TRUE(kaydirici->focusPolicy() & Qt::TabFocus);
    // Step 2 of a range that starts at 1 is the value 3, and the description must follow the move.
    // The row has no callback, so a move must work without one.
    birimsiz.adimaGit(2);
    EXPECT_EQ(kaydirici->accessibleDescription(), "3");
}

TEST_F(AyarSatirTest, MesajAlicilari)
{
    // The required length starts at 10 digits. `kisa` has 9 and `uzun` has 11, so both are dropped
    // until the setting changes.
    const QString iyi = "5321112233", iyi2 = "5334445566", kisa = "532111223", uzun = "05321112233";
    struct Durum {
        std::optional<QString> anne, baba;
        // Kinds 1, 2 and 3 take the mother, the father and the student. Kind 4 takes the mother if
        // her number fits, else the father. Kind 6 takes both parents and keeps a repeated number,
        // and 7 adds the student. 0 and 8 lie outside the list and give nobody.
        int tur;
        std::optional<QString> ogrenci;
        QStringList beklenen;
    } durumlar[] = {
        {iyi, iyi2, 1, {}, {iyi}},
        {iyi, iyi2, 2, {}, {iyi2}},
        {{}, {}, 3, iyi, {iyi}},
        {kisa, iyi2, 4, {}, {iyi2}},
        {iyi, iyi2, 4, {}, {iyi}},
        {iyi, std::nullopt, 5, {}, {iyi}},
        {iyi, iyi, 6, {}, {iyi, iyi}},
        {kisa, uzun, 7, iyi, {iyi}},
        {iyi, iyi2, 7, iyi, {iyi, iyi2, iyi}},
        {iyi, iyi2, 0, iyi, {}},
        {iyi, iyi2, 8, iyi, {}},
        {uzun, std::nullopt, 1, {}, {}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(MesajAliciType::getAlicilar(d.anne, d.baba, d.tur, d.ogrenci), d.beklenen) << "kind " << d.tur;
    // With the length set to 11 the roles swap: the 10-digit number is dropped and the 11-digit
    // one accepted, so the length is read from the setting at each call.
    ayar().setTelefonUzunluk(11);
    EXPECT_EQ(MesajAliciType::getAlicilar(iyi, uzun, 6, {}), (QStringList{uzun}));
}

TEST_F(AyarSatirTest, AliciTuruDialogu)
{
    ASSERT_EQ(MesajAliciType::mesajAliciTypeListe().size(), 7u);
    // Position 3 answers kind 4, because the kinds start at 1. A dismissal gives no kind at all,
    // so it cannot be mistaken for one.
    sunucu->kabulEt({}, {3});
    EXPECT_EQ(QCoro::waitFor(MesajAliciType::aliciTypeSecDialog()), 4);
    EXPECT_TRUE(istek(0).secililer.isEmpty());
    EXPECT_EQ(istek(0).baslik, DilGenel::inst().kimeGonderilecek());
    sunucu->reddet();
    EXPECT_EQ(QCoro::waitFor(MesajAliciType::aliciTypeSecDialog()), std::nullopt);
}
