/*
 * Runs the installers that put built-in forms into storage. The installers that ask share one
 * path: load the standard folders, show a dialog, return early if nothing is ticked, then turn
 * each ticked value into a catalogue id and pass it to kurVeDosyala, which stores the form and
 * files it. Course packs are awaited before the exam forms that go with them. The folder helper is
 * created once per run and passed by reference, so it has to stay alive in the installer until its
 * last form is filed.
 */
#include "morvena/view/optik_form/optik_standart/optik_standart.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/widget/dialog/liste_dialog.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/desen/desen_standart.h"
#include "morvena/view/ders/ders_standart.h"
#include "morvena/view/optik_form/optik_standart/form_klasor_standart.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"

#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Shared by the Turkish branch of standartOlustur and by osymformlariOlustur, so both file into
// the same folder name. The branch for other languages takes its folder name from Dil instead.
const QString denemeKlasoru = QStringLiteral("Deneme Sınavı");

// The ticked rows' values in the order of ticking; empty when cancelled or nothing ticked.
QCoro::Task<std::vector<int>> coklu(QString baslik, MenuElemanListe satirlar)
{
    const DilGenel& genel = DilGenel::inst();
    ListeDialog::Secenek secenek;
    secenek.iptalText = genel.iptal();
    secenek.isTopluSecim = true;
    auto t = ListeDialog::getSecilenler(std::move(baslik), std::move(satirlar), genel.tamam(), secenek);
    const auto secilenler = co_await t;
    std::vector<int> degerler;
    if (secilenler)
        for (const auto& s : *secilenler)
            degerler.push_back(s->deger.toInt());
    co_return degerler;
}

// The values 5, 4 and 3 are the option counts themselves; callers compare them directly to choose
// an id range.
QCoro::Task<std::vector<int>> secenekSayilari()
{
    const Dil& dil = Dil::inst();
    MenuElemanListe satirlar{MenuEleman::yeni(5, dil.adetSecenek(5), QStringLiteral("ABCDE")),
                             MenuEleman::yeni(4, dil.adetSecenek(4), QStringLiteral("ABCD")),
                             MenuEleman::yeni(3, dil.adetSecenek(3), QStringLiteral("ABC"))};
    // No co_await here: the task of coklu is handed on as it is. This works because coklu takes
    // its parameters by value, so its coroutine owns the title and rows after this function has
    // returned.
    return coklu(dil.kacSecenekliformlariKullanacaksiniz(), std::move(satirlar));
}

// Installs the catalogue form and files it, whatever the install answered.
QCoro::Task<void> kurVeDosyala(FormKlasorStandart& klasor, int64_t id, QString klasorAd)
{
    // The id must be 1 to 71: getir gives nothing for other ids, and the form is dereferenced
    // below.
    const auto form = OptikStandart::getir(id);
    auto k = StandartDataServis::formYoksaEkle(form);
    co_await k;
    auto d = klasor.formKlasorYoksaEkle(*form, std::move(klasorAd));
    co_await d;
}

// Hands back the folder helper only after its init has finished, so installers must await this
// before filing a form.
QCoro::Task<FormKlasorStandart> klasorYukle()
{
    FormKlasorStandart klasor;
    auto t = klasor.init();
    co_await t;
    co_return klasor;
}

// Runs one after the other: the patterns start only when the courses are done, and an error in the
// courses leaves the patterns untouched.
QCoro::Task<void> dersVeDesenleriOlustur()
{
    auto d = DersStandart::standartOlustur();
    co_await d;
    auto s = DesenStandart::standartOlustur();
    co_await s;
}

// Raised once at the end of a run, after the last form, not once per form.
QCoro::Task<void> veriDegisti()
{
    auto o = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
    co_await o;
}

// The trial-exam form of other languages: its course pack, form 28 in the trial-exam folder.
QCoro::Task<void> yabanciDenemeKur(FormKlasorStandart& klasor)
{
    auto p = DersStandart::denemeYabanciDersleriniEkle();
    co_await p;
    auto k = kurVeDosyala(klasor, 28, Dil::inst().denemeSinavi());
    co_await k;
}

}

QCoro::Task<void> OptikStandart::init()
{
    auto t = StandartDataServis::init();
    co_await t;
}

// Installs numeric forms first, then general forms for each ticked option count, then exam forms
// chosen by language. The flag only decides whether the data-changed event is raised at the end.
QCoro::Task<void> OptikStandart::standartOlustur(bool isEsitle)
{
    auto y = klasorYukle();
    FormKlasorStandart klasor = co_await y;
    auto i = init();
    co_await i;

    auto s = secenekSayilari();
    const std::vector<int> secilenler = co_await s;
    // Cancelling leaves here, before courses, patterns or forms are installed, though init has
    // already run.
    if (secilenler.empty())
        co_return;

    auto dd = dersVeDesenleriOlustur();
    co_await dd;
    const QString sayisal = Dil::inst().sayisalCevap();
    // Installed whatever option counts were ticked: joined two-digit and three-digit forms in A5
    // and A4 (59, 60, 67, 68), and the separated three-digit form in A4 (64).
    for (int64_t id : {60, 64, 68, 59, 67}) {
        auto k = kurVeDosyala(klasor, id, sayisal);
        co_await k;
    }

    const DilGenel& genel = DilGenel::inst();
    const bool turkce = GenelAyar::inst().isTurkce();
    for (const int secenek : secilenler) {
        // Standard forms start at 1, 7 or 13; the two advanced forms follow them.
        const int64_t ilk = secenek == 5 ? 1 : secenek == 4 ? 7 : 13;
        // With 4 options ilk is 7, so this loop installs 7 to 10 and the next one 11 and 12.
        for (int64_t id = ilk; id < ilk + 4; ++id) {
            auto k = kurVeDosyala(klasor, id, genel.standart());
            co_await k;
        }
        for (int64_t id = ilk + 4; id < ilk + 6; ++id) {
            auto k = kurVeDosyala(klasor, id, genel.gelismis());
            co_await k;
        }
        // There is no exam form for 3 options, so only the general forms are installed.
        if (secenek == 3)
            continue;
        // If both 5 and 4 were ticked, this runs twice for the same form 28, so the install and
        // filing calls have to tolerate a repeat.
        if (!turkce) {
            auto k = yabanciDenemeKur(klasor);
            co_await k;
        } else if (secenek == 5) {
            auto t = DersStandart::tytDersleriniEkle();
            co_await t;
            auto a = DersStandart::aytDersleriniEkle();
            co_await a;
            auto yd = DersStandart::ydtDersleriniEkle();
            co_await yd;
            for (int64_t id : {19, 22, 27}) {
                auto k = kurVeDosyala(klasor, id, denemeKlasoru);
                co_await k;
            }
        } else {
            auto l = DersStandart::lgsDersleriniEkle();
            co_await l;
            auto k = kurVeDosyala(klasor, 25, denemeKlasoru);
            co_await k;
        }
    }

    // Reached only if every install above finished; an error on the way skips both the notice and
    // the event.
    ServisBildirim::olumlu(Dil::inst().optikFormlarOlusturuldu());
    if (isEsitle) {
        auto v = veriDegisti();
        co_await v;
    }
}

// Ticked rows are handled one by one, each with its course pack first and its form second. Loading
// the folders and init lie outside the try block, so their errors still reach the caller.
QCoro::Task<void> OptikStandart::osymformlariOlustur()
{
    auto y = klasorYukle();
    FormKlasorStandart klasor = co_await y;
    auto i = init();
    co_await i;

    using Paket = QCoro::Task<void> (*)();
    // One menu row with what it installs. The number deger links a ticked row back to its entry,
    // so it must be unique; it is neither a form id nor a position.
    struct Satir {
        const char* baslik;
        const char* altBaslik;
        int deger;
        Paket paket;
        int64_t formId;
    };
    // Rows may share a course pack: ALES and both DGS rows use the same one. Reordering rows
    // changes only the menu, since lookup goes by deger.
    static const Satir satirlar[] = {
        {"LGS", "Liselere Geçiş Sınavı", 9, &DersStandart::lgsDersleriniEkle, 25},
        {"LGS Mini", "Liselere Geçiş Sınavı", 16, &DersStandart::lgsDersleriniEkle, 26},
        {"TYT", "Temel Yeterlilik Testi", 10, &DersStandart::tytDersleriniEkle, 19},
        {"TYT Test Bazlı", "Test isimlerine göre oluşturulmuş", 14, &DersStandart::tytDersleriniEkle, 20},
        {"AYT", "Alan Yeterlilik Testi", 11, &DersStandart::aytDersleriniEkle, 22},
        {"AYT Test Bazlı", "Test isimlerine göre oluşturulmuş", 15, &DersStandart::aytDersleriniEkle, 23},
        {"YDT", "Yabancı Dil Testi", 12, &DersStandart::ydtDersleriniEkle, 27},
        {"YDT Mini", "Yabancı Dil Testi Mini", 17, &DersStandart::ydtDersleriniEkle, 71},
        {"TYT Ek Sosyal Sorulu", "Din Kültürü cevaplamayacak öğrenciler için", 6, &DersStandart::tytDersleriniEkle, 21},
        {"AYT Ek Sosyal Sorulu", "Din Kültürü cevaplamayacak öğrenciler için", 7, &DersStandart::aytDersleriniEkle, 24},
        {"KPSS EĞİTİM", "Kamu Personel Seçme Sınavı (Eğitim Bilimleri)", 2, &DersStandart::kpssEgitimDersleriniEkle, 33},
        {"KPSS GENEL", "Kamu Personel Seçme Sınavı (Genel Yetenek - Genel Kültür)", 3,
         &DersStandart::kpssGenelDersleriniEkle, 32},
        {"KPSS ÖABT", "Kamu Personel Seçme Sınavı (Öğretmenlik Alan Bilgi Testi)", 8,
         &DersStandart::kpssOabtDersleriniEkle, 35},
        {"ALES", "Akademik Personel ve Lisansüstü Eğitimi Giriş Sınavı", 1, &DersStandart::alesDersleriniEkle, 29},
        {"DGS 100 Soru", "Dikey Geçiş Sınavı", 4, &DersStandart::alesDersleriniEkle, 30},
        {"DGS 120 Soru", "Dikey Geçiş Sınavı", 13, &DersStandart::alesDersleriniEkle, 31},
        {"TUS", "Tıpta Uzmanlık Eğitimi Giriş Sınavı", 5, &DersStandart::tusDersleriniEkle, 34},
    };
    MenuElemanListe menu;
    for (const auto& s : satirlar)
        menu << MenuEleman::yeni(s.deger, QString::fromUtf8(s.baslik), QString::fromUtf8(s.altBaslik));
    auto c = coklu(QStringLiteral("ÖSYM Sınavları"), menu);
    const std::vector<int> secilenler = co_await c;
    if (secilenler.empty())
        co_return;

    int islenen = 0;
    for (const int deger : secilenler) {
        const Satir* satir = nullptr;
        for (const auto& s : satirlar)
            if (s.deger == deger)
                satir = &s;
        if (!satir)
            continue;
        QString hata;
        try {
            auto p = satir->paket();
            co_await p;
            auto k = kurVeDosyala(klasor, satir->formId, denemeKlasoru);
            co_await k;
            // Counted only once the pack, the form and its folder are all done.
            ++islenen;
        } catch (const std::exception& e) {
            hata = QString::fromUtf8(e.what());
        }
        // The first failure stops the remaining rows but keeps the finished ones. With three rows
        // ticked and the second failing, the error is shown, the third is not tried, and the
        // success notice and event still follow for the first.
        if (!hata.isEmpty()) {
            ServisBildirim::hata(hata);
            break;
        }
    }
    if (islenen == 0)
        co_return;
    ServisBildirim::olumlu(Dil::inst().optikFormlarOlusturuldu());
    auto v = veriDegisti();
    co_await v;
}

QCoro::Task<void> OptikStandart::sayisalOlustur()
{
    auto y = klasorYukle();
    FormKlasorStandart klasor = co_await y;
    auto i = init();
    co_await i;

    const DilGenel& genel = DilGenel::inst();
    const Dil& dil = Dil::inst();
    ListeDialog::RadioSecenek radio;
    radio.isSecimYapilincaKapat = true;
    auto r = ListeDialog::radioDialog(dil.sayisalCevap(),
                                      {MenuEleman::yeni(0, genel.bitisik()), MenuEleman::yeni(1, genel.ayrik())}, radio);
    // Closing this dialog does not cancel the run; the digit dialog that follows does.
    const MenuElemanPtr duzen = co_await r;
    // Dismissed: joined.
    const bool ayrik = duzen && duzen->deger.toInt() == 1;

    // Right-to-left languages get the two title words in swapped order.
    const bool sagdanSola = GenelAyar::inst().isRtl();
    const QString baslik = sagdanSola ? dil.optikFormlar() + ' ' + dil.sayisal() : dil.sayisal() + ' ' + dil.optikFormlar();
    static const char* ornekler[] = {"12", "123", "1234", "12345"};
    MenuElemanListe satirlar;
    // The digit count is both the row value and, less 2, the index of its sample, so 4 digits show
    // 1234.
    for (int hane = 2; hane <= 5; ++hane)
        satirlar << MenuEleman::yeni(hane, QString::number(hane) + ' ' + dil.hane(), QString::fromLatin1(ornekler[hane - 2]));
    auto c = coklu(baslik, satirlar);
    const std::vector<int> secilenler = co_await c;
    if (secilenler.empty())
        co_return;

    auto dd = dersVeDesenleriOlustur();
    co_await dd;
    for (const int hane : secilenler) {
        // Joined: A5 59-62, A4 67-70; separated: A5 55-58, A4 63-66.
        const int64_t a5 = (ayrik ? 55 : 59) + (hane - 2);
        // The A4 form lies 8 ids after its A5 twin. Three separated digits give 55 + 1 = 56 for A5
        // and 64 for A4.
        for (int64_t id : {a5, a5 + 8}) {
            auto k = kurVeDosyala(klasor, id, dil.sayisalCevap());
            co_await k;
        }
    }
    ServisBildirim::olumlu(dil.optikFormlarOlusturuldu());
    auto v = veriDegisti();
    co_await v;
}

QCoro::Task<bool> OptikStandart::ozelSorulu(int soruSayisi)
{
    // The order must match the catalogue, because the position is added to the first id of each
    // option block. For 26 questions and 4 options, position 2 gives 45 + 2 = 47.
    static constexpr int sayilar[] = {10, 16, 26, 30, 40};
    int sira = -1;
    for (int i = 0; i < 5; ++i)
        if (sayilar[i] == soruSayisi)
            sira = i;
    // An unsupported question count answers false before any dialog is shown.
    if (sira < 0)
        co_return false;

    auto y = klasorYukle();
    FormKlasorStandart klasor = co_await y;
    auto s = secenekSayilari();
    const std::vector<int> secilenler = co_await s;
    if (secilenler.empty())
        co_return false;
    for (const int secenek : secilenler) {
        // 5 options from 40, 4 from 45, 3 from 50.
        const int64_t id = (secenek == 5 ? 40 : secenek == 4 ? 45 : 50) + sira;
        auto k = kurVeDosyala(klasor, id, DilGenel::inst().ozel());
        co_await k;
    }
    co_return true;
}

QCoro::Task<bool> OptikStandart::burslulukFormlariniOlustur()
{
    auto y = klasorYukle();
    FormKlasorStandart klasor = co_await y;
    const QString ilkogretim = QStringLiteral("5, 6, 7 ve 8. Sınıf");
    const QString lise = QStringLiteral("9, 10 ve 11. Sınıf");
    MenuElemanListe satirlar{MenuEleman::yeni(1, QStringLiteral("İlköğretim"), ilkogretim),
                             MenuEleman::yeni(2, QStringLiteral("İlköğretim Mini"), ilkogretim),
                             MenuEleman::yeni(3, QStringLiteral("Ortaöğretim"), lise),
                             MenuEleman::yeni(4, QStringLiteral("Ortaöğretim Mini"), lise)};
    auto c = coklu(QStringLiteral("Bursluluk Sınavı"), satirlar);
    const std::vector<int> secilenler = co_await c;
    if (secilenler.empty())
        co_return false;
    // Indexed by row value less 1, so it must stay in step with the menu rows. The catalogue lists
    // both full forms before the mini ones, hence value 2 (the first mini row) maps to 38 and
    // value 3 to 37.
    static constexpr int64_t formlar[] = {36, 38, 37, 39};
    for (const int deger : secilenler) {
        auto k = kurVeDosyala(klasor, formlar[deger - 1], QStringLiteral("Bursluluk"));
        co_await k;
    }
    co_return true;
}

QCoro::Task<void> OptikStandart::ilkYuklemeFormlariniOlustur()
{
    auto t = StandartDataServis::tumFormlar();
    const auto formlar = co_await t;
    // One stored form of whatever kind is enough to skip the question.
    if (!formlar.empty())
        co_return;
    // Passing false means no data-changed event is raised for this first set.
    auto s = standartOlustur(false);
    co_await s;
}
