/*
 * Walks the signed-in e-Okul pages as a chain of coroutines and gathers schools, students, lessons
 * and grades into sonucData. baslat() repeats the sign-in check, settles what is wanted, then goes
 * through the distinct school types: primary schools by the grade-entry pages, high schools by a
 * list reply per kind and a second walk for lessons. The steps share durum, okulAdi and
 * alinacakData, so okulAdi has to be set before a step that files a student or a lesson. yeniDio()
 * remembers its clients, which lets cancelling and closing reach steps that are still suspended.
 * Many failures are logged where they happen and leave a mark in tamamlanma, which baslat() reads
 * at the end to choose between closing the page and showing a message.
 */
#include "eokul/view/otomatik/bilgi_alici_controller.h"

#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/resim_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "eokul/data/get_liste_json.h"
#include "eokul/data/liste_sabitleri.h"
#include "eokul/data/post_json.h"
#include "eokul/data/resim_sabitleri.h"
#include "eokul/eokul_ayar.h"
#include "eokul/view/mebbis/giris_mebbis_ekran.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QPointer>
#include <QUrl>
#include <QXmlStreamReader>

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <exception>

namespace eokul {

// These sit in coroutine frames, so they are named outside the anonymous namespace.

// A grade list read whole, the title row first: the page goes away while the extras are fetched.
struct BilgiAliciNotSatiri {
    QStringList hucreler;   // cell texts without leading and trailing blanks
    std::optional<QString> href;   // of the first link in the last cell
};
struct BilgiAliciNotListesi {
    // Index 0 is the title row, so students start at 1. Rows without cells stay in as empty
    // entries, which keeps the test for the last row right.
    std::vector<BilgiAliciNotSatiri> satirlar;
    std::map<int, QString> basliklar;   // column → title, for the grade columns
};

// A parent's phone page of the student search.
struct BilgiAliciTelefonSayfasi {
    // The path without the site. The page itself is opened first, then "/getVeri" is appended to
    // the same path for the post.
    const char* sayfa;
    bool baba;
    const char* yer;   // where a failure of this page alone is logged; none: the failure ends the phones
};

namespace {

// The place text of a log entry: "baslat" becomes "BilgiAliciController:baslat".
QString bilgiAliciYer(const char* yontem) { return QStringLiteral("BilgiAliciController:") + QLatin1String(yontem); }

void bilgiAliciLog(const char* yontem, const std::exception& e)
{
    // The failure kind only: EokulHatasi texts carry no address, header or body.
    LogHelper::inst().ekle(QString::fromUtf8(e.what()), bilgiAliciYer(yontem));
}

const Basliklar bilgiAliciJsonBasligi = {qMakePair(QByteArray("content-type"), QByteArray("application/json"))};

QUrl bilgiAliciAdres(const QString& yol) { return EokulAyar::adres(EokulAyar::Site::eokul, yol); }

// The screensaver of the desktop session, asked over D-Bus; silent where there is none.
class DBusUyanikTutucu : public EkranUyanikTutucu {
public:
    void uyanikTut() override
    {
        // One cookie at a time. A second request would overwrite the first cookie, and that
        // inhibition could then no longer be released.
        if (_cerez)
            return;
        QDBusInterface ekran(QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
                             QStringLiteral("org.freedesktop.ScreenSaver"), QDBusConnection::sessionBus());
        // Without the service _cerez stays empty, which makes birak() do nothing either.
        if (!ekran.isValid())
            return;
        // Inhibit takes the application name and the reason, and answers with the cookie that
        // UnInhibit needs later.
        const QDBusReply<uint> cevap = ekran.call(QStringLiteral("Inhibit"), QStringLiteral("Morvena"),
                                                  QStringLiteral("e-Okul bilgileri alınıyor"));
        if (cevap.isValid())
            _cerez = cevap.value();
    }
    void birak() override
    {
        if (!_cerez)
            return;
        QDBusInterface ekran(QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
                             QStringLiteral("org.freedesktop.ScreenSaver"), QDBusConnection::sessionBus());
        if (ekran.isValid())
            ekran.call(QStringLiteral("UnInhibit"), *_cerez);
        // Cleared even when the service has gone meanwhile, so the next uyanikTut() asks anew
        // instead of returning early on a cookie nobody knows.
        _cerez.reset();
    }

private:
    // Set exactly while an inhibition is held.
    std::optional<uint> _cerez;
};

// The one holder of the process. A static inside the function exists from its first use, whatever
// the order in which other statics are set up, and the reference lets setAktif() replace the
// content.
std::shared_ptr<EkranUyanikTutucu>& bilgiAliciUyanikTutucu()
{
    static std::shared_ptr<EkranUyanikTutucu> tutucu;
    return tutucu;
}

// The whole text has to be a decimal integer: " 123 " gives 123, while "12a" and the empty text
// give none.
std::optional<int> bilgiAliciTamSayi(const QString& metin)
{
    bool tamam = false;
    const int sayi = metin.trimmed().toInt(&tamam);
    if (!tamam)
        return std::nullopt;
    return sayi;
}

// Copies the table into plain strings, so later steps need nothing of the page. With the titles
// "Okul No", "Adı Soyadı", "1. Sınav" and "Puanı" the result has a single grade column, 2 → "1.
// Sınav".
BilgiAliciNotListesi bilgiAliciNotListesi(const WebEleman& tablo)
{
    BilgiAliciNotListesi liste;
    for (const WebEleman& tr : tablo.etiketler(QStringLiteral("tr"))) {
        BilgiAliciNotSatiri s;
        const QList<WebEleman> tdler = tr.etiketler(QStringLiteral("td"));
        for (const WebEleman& td : tdler)
            s.hucreler << td.metin().trimmed();
        // last() needs a cell, and a row made of "th" cells alone has none here.
        if (!tdler.isEmpty()) {
            const QList<WebEleman> a = tdler.last().etiketler(QStringLiteral("a"));
            if (!a.isEmpty())
                s.href = a.first().ozellik(QStringLiteral("href"));
        }
        liste.satirlar.push_back(std::move(s));
    }
    // The titles are taken from row 0 below, so a table without rows has to leave first.
    if (liste.satirlar.empty())
        return liste;
    // Titles that mark no grade column. The match is exact, so a title spelt differently counts as
    // a grade.
    static const QStringList atlanan = {QStringLiteral("Okul No"), QStringLiteral("Adı Soyadı"), QStringLiteral("Proje"),
                                        QStringLiteral("Muaf"), QStringLiteral("Puanı")};
    const QStringList& basliklar = liste.satirlar[0].hucreler;
    for (int i = 0; i < basliklar.size(); ++i)
        if (!basliklar[i].isEmpty() && !atlanan.contains(basliklar[i]))
            liste.basliklar[i] = basliklar[i];
    return liste;
}

// The student of a grade-list row of at least two cells: the last word of the name is the
// surname, the grades go by their column titles.
OgrenciPtr bilgiAliciNotOgrencisi(const BilgiAliciNotListesi& liste, const BilgiAliciNotSatiri& s, int numara, int sinif,
                                  const QString& sube)
{
    auto o = std::make_shared<OgrenciData>();
    o->numara = numara;
    // "A B C" gives the surname "C" and the name "A B". A single word becomes the surname and
    // leaves ad unset; an empty cell leaves both unset.
    QStringList ad = s.hucreler[1].split(u' ', Qt::SkipEmptyParts);
    if (!ad.isEmpty()) {
        o->soyad = ad.takeLast();
        if (!ad.isEmpty())
            o->ad = ad.join(u' ');
    }
    o->sinif = sinif;
    o->sube = sube;
    // A row may be shorter than the title row: with grade columns 2 and 3 and a row of three
    // cells, the grade of column 2 alone is taken.
    for (const auto& baslik : liste.basliklar)
        if (baslik.first < s.hucreler.size())
            o->dersNotlari[baslik.second] = s.hucreler[baslik.first];
    return o;
}

// The school year (the empty text when none is selected) and the classes of a grade-entry class
// page; none when either select is missing.
std::optional<std::pair<QString, SiraliHarita>> bilgiAliciSiniflar(const WebDokuman& sayfa, const QString& sinifSecimi)
{
    const WebEleman yilSecim = sayfa.getElementById(QStringLiteral("OKLMenu1_ddlHizliOgretimYili"));
    if (yilSecim.isNull())
        return std::nullopt;
    // The caller names this select because the primary and the high-school page give it different
    // ids.
    const WebEleman sinifSecim = sayfa.getElementById(sinifSecimi);
    if (sinifSecim.isNull())
        return std::nullopt;
    return std::pair(WebParser::getSelectValue(yilSecim).value_or(QString()), WebParser::getSelectValueTextListe(sinifSecim));
}

} // namespace

// Makes the D-Bus holder at the first call unless setAktif() has put in another. After setAktif()
// with a null pointer the next call makes the D-Bus holder again.
EkranUyanikTutucu& EkranUyanikTutucu::aktif()
{
    auto& t = bilgiAliciUyanikTutucu();
    if (!t)
        t = std::make_shared<DBusUyanikTutucu>();
    // Ownership stays with the static holder, so the reference should be used at once and not kept
    // across a setAktif().
    return *t;
}

// To be called before a page opens: onReady() and onClose() ask aktif() separately, so a swap in
// between would send the release to an object that did not take the hold.
void EkranUyanikTutucu::setAktif(std::shared_ptr<EkranUyanikTutucu> tutucu) { bilgiAliciUyanikTutucu() = std::move(tutucu); }

BilgiAliciController::BilgiAliciController(QObject* ebeveyn) : EokulBaseController(ebeveyn)
{
    // Held as a member so that the way out can be replaced or left empty; the callers test it
    // before the call.
    kapatici = [] {
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop();
    };
    ekranAc = [](QString rota, std::any arguman) { return Navigasyon::instance().pushBekle(rota, std::move(arguman)); };
}

// Covers a controller destroyed without onClose(). When onClose() has run, _uyanik is already
// false and the hold is not released twice.
BilgiAliciController::~BilgiAliciController()
{
    // The list holds QPointers: a client its step has already destroyed reads as null and is
    // passed over.
    for (const auto& d : _istemciler)
        if (d)
            d->kapat();
    if (_uyanik)
        EkranUyanikTutucu::aktif().birak();
}

// Takes the hold on the screen, keeps the argument and starts the sign-in check. The fetch itself
// waits for baslat().
void BilgiAliciController::onReady()
{
    EkranUyanikTutucu::aktif().uyanikTut();
    _uyanik = true;
    isYukleniyor.set(true);
    const auto* arg = argumentAs<BilgiAliciControllerArgument>();
    // The later steps use sonucData without a null test, so a page opened without a result object
    // has to close here.
    if (!arg || !arg->eokulSonucData) {
        isYukleniyor.set(false);
        if (kapatici)
            kapatici();
        Bildirim::uyari(QStringLiteral("Parametre eksik"));
        return;
    }
    // The result object the caller handed over is filled directly, so what has come is there even
    // when the run ends early.
    sonucData = arg->eokulSonucData;
    talepData = arg->eokulTalepData;
    // The returned bool is dropped, since girisKontrol() tells its outcome through durum and
    // hataMesaji.
    QCoro::connect(girisKontrol(), this, [](bool) {});
}

void BilgiAliciController::onClose()
{
    for (const auto& d : _istemciler)
        if (d)
            d->kapat();
    // The flag goes down with the hold, so the destructor does not release a second time.
    if (_uyanik) {
        EkranUyanikTutucu::aktif().birak();
        _uyanik = false;
    }
}

// The three states that halt the walk: cancelled, failed, not signed in. Steps ask this after a
// wait, because durum may have changed while they were suspended.
bool BilgiAliciController::isDurdu() const
{
    const DurumType d = durum();
    return d == DurumType::iptalEdildi || d == DurumType::hata || d == DurumType::girisYapilmadi;
}

QCoro::Task<std::unique_ptr<EokulIstemci>> BilgiAliciController::yeniDio()
{
    auto is = getDio();
    auto dio = co_await is;
    // Photos, phones and gender take clients of their own for single students, so without this the
    // list would grow with the school.
    std::erase_if(_istemciler, [](const QPointer<EokulIstemci>& d) { return d.isNull(); });
    // A mere reference for closing; the caller owns the client through the unique_ptr.
    _istemciler.emplace_back(dio.get());
    co_return dio;
}

// Lowers the mark from tamamlandi alone. A beklenmedik set earlier therefore stands, and baslat()
// shows message 7 instead of 6 for it.
void BilgiAliciController::yarimKaldi()
{
    if (sonucData->tamamlanma == EokulSonucData::Tamamlanma::tamamlandi)
        sonucData->tamamlanma = EokulSonucData::Tamamlanma::yarimKaldi;
}

// Empties what is shown, both the kept items and the list widget. sonucData is untouched, and
// eklenenSayisi is left for the caller to reset.
void BilgiAliciController::listeyiTemizle()
{
    gosterilenler.clear();
    // There is no state while the list widget is not built. The clearing is started but not
    // awaited, so this can be called from plain functions.
    if (auto* s = listeKey.state())
        QCoro::connect(s->temizle(), this, [] {});
}

// For a reply that is not of the expected shape. Unlike yarimKaldi() it replaces whatever mark was
// there.
void BilgiAliciController::beklenmedik() { sonucData->tamamlanma = EokulSonucData::Tamamlanma::beklenmedik; }

// Shows a message and ends the busy state. durum and tamamlanma stay as they are, so a caller that
// needs them changed does so itself.
void BilgiAliciController::hataGoster(const QString& metin)
{
    hataMesaji.set(metin);
    isYukleniyor.set(false);
}

// ---- sign-in check and the run ----

QCoro::Task<bool> BilgiAliciController::girisKontrol()
{
    // The controller can be destroyed while a coroutine is suspended. ben is then null, which is
    // why it is tested after a wait before members are touched; the same pattern runs through the
    // steps below.
    QPointer<BilgiAliciController> ben(this);
    isYukleniyor.set(true);
    // What an earlier check could not do is no longer the case.
    hataMesaji.set(QString());
    QString metin = hataMetni(QStringLiteral("2"));
    try {
        auto test = isGirisYapilmis();
        const bool girildi = co_await test;
        if (!ben)
            co_return false;
        if (girildi) {
            hataMesaji.set(QString());
            durum.set(DurumType::baslamadi);
            isYukleniyor.set(false);
            co_return true;
        }
        // Set before the question is asked, so the state already says cancelled if the user
        // dismisses the dialog or the sign-in screen.
        durum.set(DurumType::iptalEdildi);
        auto soru = EokulHelper::getGirisYontemi();
        const int yontem = co_await soru;
        if (!ben)
            co_return false;
        // Stays empty for an answer outside the four methods. No screen opens then, and the second
        // test below still decides.
        std::optional<QString> rota;
        std::any arguman;
        switch (yontem) {
        case EokulHelper::eokulGiris: rota = QStringLiteral("GirisEkrani"); break;
        case EokulHelper::mebbis:
            rota = QLatin1String(GirisMebbisEkran::rota);
            // The one route here that takes an argument. std::any hands a value back only under
            // its exact type, so this has to stay the struct the screen declares.
            arguman = GirisMebbisControllerArgument{0};
            break;
        case EokulHelper::edevlet: rota = QStringLiteral("GirisEokulEdevletEkran"); break;
        case EokulHelper::bilgisayardan: rota = QStringLiteral("BilgisayardanEkran"); break;
        default: break;
        }
        if (rota && ekranAc) {
            auto ekran = ekranAc(*rota, arguman);
            co_await ekran;
            if (!ben)
                co_return false;
        }
        isYukleniyor.set(true);
        // The session decides, not the way the screen was closed: what the screen returned is
        // ignored, and the test is simply made again.
        auto ikinci = isGirisYapilmis();
        const bool sonra = co_await ikinci;
        if (!ben)
            co_return false;
        isYukleniyor.set(false);
        if (!sonra) {
            durum.set(DurumType::iptalEdildi);
            co_return false;
        }
        hataMesaji.set(QString());
        durum.set(DurumType::baslamadi);
        Bildirim::olumlu(QStringLiteral("E-okula giriş yapıldı"));
        co_return true;
    } catch (const std::exception& e) {
        bilgiAliciLog("girisKontrol", e);
        metin = hataMetni(QStringLiteral("2"), e);
    }
    // The check's request failed: the user may try again from the sign-in button, and every try
    // that cannot get through says why.
    if (ben) {
        // A check whose request failed is girisYapilmadi; a check that worked but found no sign-in
        // left iptalEdildi above.
        durum.set(DurumType::girisYapilmadi);
        hataGoster(metin);
        Bildirim::hata(metin);
    }
    co_return false;
}

// Answers whether the text is the site's error page, and if so ends the whole run: client closed,
// session data emptied, state set to hata, result marked incomplete. After true the caller has to
// return without asking anything more of dio, which may be null.
bool BilgiAliciController::isHataVarsaIslemiBitir(const QString& sayfa, EokulIstemci* dio)
{
    if (!isHataSayfasinda(sayfa))
        return false;
    if (dio)
        dio->kapat();
    girisBilgileri = GirisBilgileri();
    // Started without waiting, because this is a plain function that has to answer its caller at
    // once.
    QCoro::connect(cookieDiskeKaydet(std::nullopt), this, [] {});
    // From here isDurdu() is true, which is how the outer steps learn of the stop and leave
    // without closing the page.
    durum.set(DurumType::hata);
    isYukleniyor.set(false);
    yarimKaldi();
    // The page stays open with its message, so the screen need not be kept awake until it closes.
    if (_uyanik) {
        EkranUyanikTutucu::aktif().birak();
        _uyanik = false;
    }
    hataMesaji.set(QStringLiteral("Oturum sonlandı giriş yapıp tekrar deneyin"));
    Bildirim::hata(QStringLiteral("Oturum sonlandı giriş yapıp tekrar deneyin"));
    return true;
}

// Not a coroutine itself: it makes the full address and passes on the task of the overload below.
QCoro::Task<std::optional<EokulYanit>> BilgiAliciController::korumaliOku(EokulIstemci& dio, QString yol, QString kod)
{
    return korumaliOku(dio, bilgiAliciAdres(yol), std::move(kod));
}

// A guarded read. It gives the reply for status 200 alone, when the text is no error page and the
// run is not halted. In the other cases the caller gets none and should return, as a refusal or an
// ended session has been reported here already; kod picks the message of a refusal. A failure
// without a status is thrown.
QCoro::Task<std::optional<EokulYanit>> BilgiAliciController::korumaliOku(EokulIstemci& dio, QUrl adres, QString kod)
{
    QPointer<BilgiAliciController> ben(this);
    std::optional<EokulYanit> y;
    bool durumHatasi = false;
    try {
        auto is = dio.get(adres);
        y = co_await is;
    } catch (const EokulHatasi& e) {
        // A status outside 200-299 is a refused read; anything else is the run's failure.
        if (e.durum() == 0)
            throw;
        durumHatasi = true;
    }
    if (!ben)
        co_return std::nullopt;
    // The order of the test matters: after a refused read y is empty, and durumHatasi keeps it
    // from being opened. A success status other than 200, such as 204, is refused too.
    if (durumHatasi || y->durum != 200) {
        setHata(kod);
        hataGoster(hataMesaji());
        // durum is left alone, so a page refused for one student ends that student's step and the
        // walk goes on. baslat() returns when one of its own reads is refused.
        yarimKaldi();
        co_return std::nullopt;
    }
    // The error page is looked for first, because finding it changes the state that isDurdu()
    // reads.
    if (isHataVarsaIslemiBitir(y->metin(), &dio) || isDurdu())
        co_return std::nullopt;
    co_return y;
}

// Opens a page again ahead of a post and tells whether the walk may go on. The body serves for the
// error-page test alone. Unlike korumaliOku(), a failed request is thrown to the caller.
QCoro::Task<bool> BilgiAliciController::sayfayiYenile(EokulIstemci& dio, QString yol)
{
    QPointer<BilgiAliciController> ben(this);
    auto is = dio.get(bilgiAliciAdres(yol));
    const EokulYanit y = co_await is;
    co_return ben && !isHataVarsaIslemiBitir(y.metin(), &dio) && !isDurdu();
}

// One whole run. The early returns inside the try rely on the step that stopped having set state
// and message already; the part after the try handles a run that came through or threw.
QCoro::Task<void> BilgiAliciController::baslat()
{
    QPointer<BilgiAliciController> ben(this);
    hataMesaji.set(QString());
    isYukleniyor.set(true);
    auto kontrol = girisKontrol();
    const bool girildi = co_await kontrol;
    if (!ben)
        co_return;
    if (!girildi) {
        // girisKontrol() leaves iptalEdildi when the user declined. Both ways of not being signed
        // in end up as the same state here.
        durum.set(DurumType::girisYapilmadi);
        isYukleniyor.set(false);
        co_return;
    }
    auto secim = EokulHelper::setEokulTalepData(alinacakData, talepData, false);
    co_await secim;
    if (!ben)
        co_return;
    // With a list of wanted students the walk skips the others, so the result is marked as not
    // holding the whole school.
    if (!alinacakData.ogrenciler.empty())
        sonucData->isFiltreli = true;

    listeyiTemizle();
    eklenenSayisi = 0;
    durum.set(DurumType::baslatiliyor);
    Bildirim::bilgi(QStringLiteral("İşlem başlatılıyor"));
    isYukleniyor.set(true);
    // Declared outside the try so that the part below can close it after an exception.
    std::unique_ptr<EokulIstemci> dio;
    bool basarisiz = false;
    try {
        auto dioIs = yeniDio();
        dio = co_await dioIs;
        // The main page is read just to see whether the session still holds; nothing is taken from
        // its content.
        auto anaIs = dio->get(bilgiAliciAdres(QStringLiteral("/Main.aspx")));
        const EokulYanit ana = co_await anaIs;
        if (!ben)
            co_return;
        if (isHataVarsaIslemiBitir(ana.metin(), dio.get()) || isDurdu())
            co_return;
        listeyiTemizle();

        // A type listed twice would be walked twice and bring its students again. The order of
        // first appearance is kept.
        QList<OkulType> turler;
        for (OkulType t : girisBilgileri.okulTypeListe)
            if (!turler.contains(t))
                turler.append(t);
        for (OkulType tur : turler) {
            const ListeSabitleri& sabit = ListeSabitleri::getSabit(tur);
            auto oturumIs = korumaliOku(*dio, sabit.urlOturum, QStringLiteral("1"));
            if (!co_await oturumIs || !ben)
                co_return;
            auto aramaIs = korumaliOku(*dio, sabit.urlOgrenciArama, QStringLiteral("5"));
            const auto arama = co_await aramaIs;
            if (!arama || !ben)
                co_return;
            // Set before the steps below, since the high-school steps look up their addresses by
            // this member instead of taking the type as a parameter.
            girisBilgileri.okulType = tur;
            {
                // The block frees the parsed page before the long walk starts.
                const auto sayfa = WebParser::getDocument(arama->govde, arama->icerikTipi);
                girisBilgileri.kurumAd = getKurumAd(*sayfa, tur);
                // None becomes an empty map, for which liseTurleriniOku() does nothing and reports
                // success.
                girisBilgileri.liseTurleri = getLiseTurleriListe(*sayfa, tur).value_or(SiraliHarita());
            }
            Bildirim::bilgi(QStringLiteral("İşlem başlatıldı"));
            durum.set(DurumType::basladi);
            if (tur == OkulType::lise) {
                auto turlerIs = liseTurleriniOku(*dio, false);
                if (!co_await turlerIs || !ben)
                    co_return;
            } else {
                auto sayfaIs = korumaliOku(*dio, QStringLiteral("/ilkOgretim/OGR/IOG00001.aspx"), QStringLiteral("1"));
                const auto sayfa = co_await sayfaIs;
                if (!sayfa || !ben)
                    co_return;
                const auto dokuman = WebParser::getDocument(sayfa->govde, sayfa->icerikTipi);
                // Needed for the second pass below; the walk itself reads the year from its own
                // page.
                const QString yil = getOgretimYili(*dokuman, OkulType::ilkOgretim).value_or(QStringLiteral("51"));
                // The key under which the school is found in sonucData, so it has to be set before
                // the walk files its first student.
                okulAdi = girisBilgileri.kurumAd.value_or(QString()).trimmed();
                auto hizli = _ilkogretimOgrencileriniAlHizliNot();
                co_await hizli;
                if (!ben || isDurdu())
                    co_return;
                const bool tel = alinacakData.isViruTelefonlari;
                const bool cins = alinacakData.isCinsiyet;
                // When photos are wanted, the walk fetches just the photo of a student, and phones
                // and gender follow here in a second pass. Without photos the walk has brought
                // them already, and nothing is left to do.
                if (alinacakData.isResimler && (tel || cins)) {
                    Bildirim::bilgi(tel && cins ? QStringLiteral("Viru telefonları ve öğrenci cinsiyeti alınıyor")
                                    : tel       ? QStringLiteral("Viru telefonları alınıyor")
                                                : QStringLiteral("Öğrenci cinsiyeti alınıyor"));
                    // The same students are shown once more with their new data, so list and count
                    // start over together.
                    eklenenSayisi = 0;
                    listeyiTemizle();
                    auto tekrar = dio->get(bilgiAliciAdres(QStringLiteral("/ilkOgretim/OGR/IOG00001.aspx")));
                    co_await tekrar;
                    if (!ben)
                        co_return;
                    // A snapshot: each student once, in the school's order.
                    const std::vector<OgrenciPtr> ogrenciler = sonucData->getOkulYoksaEkle(okulAdi)->ogrenciler;
                    for (const OgrenciPtr& o : ogrenciler) {
                        if (isDurdu())
                            co_return;
                        if (tel) {
                            auto t = _ilkOgretimTelefonAl(o, yil);
                            co_await t;
                            if (!ben)
                                co_return;
                        }
                        if (cins) {
                            auto c = _ilkOgretimCinsiyetAl(o, yil);
                            co_await c;
                            if (!ben)
                                co_return;
                        }
                        // Shown directly and not through _ekleOgrenci(), because these students
                        // are in the school already.
                        auto g = goster(std::make_shared<BilgiAliciOge>(BilgiAliciOge{o, nullptr}));
                        co_await g;
                        if (!ben)
                            co_return;
                    }
                }
            }
            // Primary lessons were filled in the same walk as the students, so high schools alone
            // need this second walk.
            if (alinacakData.isDersler) {
                ilerleme.set(QString());
                if (tur == OkulType::lise) {
                    auto turlerIs = liseTurleriniOku(*dio, true);
                    if (!co_await turlerIs || !ben)
                        co_return;
                }
            }
        }
    } catch (const std::exception& e) {
        // ben has not been tested yet at this point, so the block uses a free function and a local
        // and touches no member.
        bilgiAliciLog("baslat", e);
        basarisiz = true;
    }
    if (!ben)
        co_return;
    if (dio)
        dio->kapat();
    // iptalEt() has called kapatici already. With the default one, a second call would pop another
    // page.
    if (isIptalEdildi())
        co_return;
    if (basarisiz) {
        yarimKaldi();
        hataGoster(hataMetni(QStringLiteral("6")));
        co_return;
    }
    isYukleniyor.set(false);
    // The steps swallow many of their failures and leave this mark as the trace, so a run without
    // an exception may still be incomplete.
    if (sonucData->tamamlanma != EokulSonucData::Tamamlanma::tamamlandi) {
        // Something of the run failed on the way: what came stays, the screen tells it.
        hataGoster(hataMetni(sonucData->tamamlanma == EokulSonucData::Tamamlanma::beklenmedik ? QStringLiteral("7")
                                                                                             : QStringLiteral("6")));
        co_return;
    }
    // Reached after a complete run alone; in the other cases the page stays open with its message.
    if (kapatici)
        kapatici();
}

// Goes through the high-school kinds, listing students when dersler is false and lessons when it
// is true. Both walks build the same okulAdi, so the lessons land in the school the students were
// filed in. False tells baslat() to stop.
QCoro::Task<bool> BilgiAliciController::liseTurleriniOku(EokulIstemci& dio, bool dersler)
{
    QPointer<BilgiAliciController> ben(this);
    // A copy on purpose: the loop waits, and isHataVarsaIslemiBitir() replaces girisBilgileri,
    // which would destroy the map under the loop.
    const SiraliHarita turListe = girisBilgileri.liseTurleri;
    for (const auto& cift : turListe) {
        const auto anahtar = cift.first;
        const auto metin = cift.second;
        auto sayfaIs = korumaliOku(dio, QStringLiteral("/OrtaOgretim/OGR/OOG01001.aspx"), QStringLiteral("1"));
        const auto sayfa = co_await sayfaIs;
        if (!sayfa || !ben || durum() == DurumType::iptalEdildi)
            co_return false;
        // Each kind counts as a school of its own: the school "X" with the kind "Y" is filed as
        // "X(Y)".
        okulAdi = (girisBilgileri.kurumAd.value_or(QString()) + u'(' + metin + u')').trimmed();
        if (dersler) {
            auto liste = _liseOkulSeviyesiDersleriListele(anahtar);
            co_await liste;
        } else {
            // The student walk needs the year from this page; the lesson walk takes it from the
            // class page.
            const auto dokuman = WebParser::getDocument(sayfa->govde, sayfa->icerikTipi);
            const auto yil = getOgretimYili(*dokuman, OkulType::lise);
            auto liste = _okulSeviyesiOgrencileriniListele(anahtar, yil.value_or(QStringLiteral("51")));
            co_await liste;
        }
        // The listings return nothing, so a stop is read from durum. A kind that failed with
        // yarimKaldi() alone does not keep the next kind from being read.
        if (!ben || isDurdu())
            co_return false;
    }
    co_return true;
}

// The user's cancel. What has been gathered stays in sonucData, marked as cancelled and
// incomplete.
void BilgiAliciController::iptalEt()
{
    sonucData->isIptal = true;
    isYukleniyor.set(false);
    isIptalEdildi.set(true);
    durum.set(DurumType::iptalEdildi);
    yarimKaldi();
    // The clients are closed after the marks are set, so a step that wakes up through the closing
    // finds the cancelled state, and baslat() does not report the broken request as a failure.
    for (const auto& d : _istemciler)
        if (d)
            d->kapat();
    // The last use of a member here, as closing the page may end the controller.
    if (kapatici)
        kapatici();
    Bildirim::uyari(QStringLiteral("İşlem bitirildi"));
}

// ---- shared steps ----

QCoro::Task<void> BilgiAliciController::goster(std::shared_ptr<BilgiAliciOge> oge)
{
    // Shows one item at the top of the list, counts it and pauses briefly. It files nothing;
    // okulaEkle() does that beforehand.
    QPointer<BilgiAliciController> ben(this);
    ++eklenenSayisi;
    gosterilenler.insert(gosterilenler.begin(), oge);
    // The item stays in gosterilenler even when no list widget exists to show it.
    if (auto* s = listeKey.state())
        QCoro::connect(s->ekle(oge), this, [] {});
    // The text carries its own leading blank, ready to follow another text: a count of 12 gives "
    // (12)".
    ilerleme.set(QStringLiteral(" (") + QString::number(eklenenSayisi) + u')');
    // Returns to the event loop between items, so the list can repaint and a click on cancel gets
    // through. No member is used after the wait; the callers test their own ben.
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    Q_UNUSED(ben);
}

// Exactly one of the two pointers of a BilgiAliciOge is set, and okulaEkle() goes by which one it
// is.
QCoro::Task<void> BilgiAliciController::_ekleOgrenci(OgrenciPtr ogrenci)
{
    return okulaEkle(BilgiAliciOge{std::move(ogrenci), nullptr});
}

QCoro::Task<void> BilgiAliciController::_ekleDers(DersPtr ders)
{
    return okulaEkle(BilgiAliciOge{nullptr, std::move(ders)});
}

// Files a student or lesson in the school named by okulAdi, creating the school when needed, then
// shows it. The name is read at the time of the call, so okulAdi must not move on while a kind is
// still being walked.
QCoro::Task<void> BilgiAliciController::okulaEkle(BilgiAliciOge oge)
{
    // After a cancel nothing more is filed, even if a step was already on its way here.
    if (isIptalEdildi() || (!oge.ogrenci && !oge.ders))
        co_return;
    try {
        const OkulPtr okul = sonucData->getOkulYoksaEkle(okulAdi);
        if (oge.ogrenci)
            okul->ekleOgrenci(oge.ogrenci);
        else
            okul->ekleDers(oge.ders);
    } catch (const std::exception& e) {
        bilgiAliciLog("_ekle", e);
        // What could not be filed is neither shown nor counted.
        co_return;
    }
    auto g = goster(std::make_shared<BilgiAliciOge>(std::move(oge)));
    co_await g;
}

// Joins the digits before the first "/": "10. Sınıf / A Şubesi" collects "010" and gives 10. The
// leading "0" makes a text without digits give 0 instead of a failed conversion.
int BilgiAliciController::_getSinif(const QString& sinifMetni) const
{
    QString rakamlar = QStringLiteral("0");
    const QString seviye = sinifMetni.split(u'/').first();
    for (const QChar c : seviye)
        if (c >= u'0' && c <= u'9')
            rakamlar += c;
    bool tamam = false;
    const int sinif = rakamlar.toInt(&tamam);
    // Reached when the digits exceed the range of int; 0 is then the same answer as for a text
    // without digits.
    if (!tamam) {
        LogHelper::inst().ekle(QStringLiteral("class level out of range"), bilgiAliciYer("_getSinif"));
        return 0;
    }
    return sinif;
}

// The first word after the first "/": "10. Sınıf / A Şubesi" gives "A". No "/" gives none, while
// "10/" gives an empty text.
std::optional<QString> BilgiAliciController::_getSube(const QString& sinifMetni) const
{
    const QStringList parcalar = sinifMetni.split(u'/');
    if (parcalar.size() < 2)
        return std::nullopt;
    return parcalar[1].trimmed().split(u' ').first();
}

// Adds the bracketed text to the branch: "10. Sınıf / A Şubesi (SAY)" gives "A-SAY". Without a
// complete pair of brackets it is the plain branch.
std::optional<QString> BilgiAliciController::liseSubesi(const QString& sinifMetni) const
{
    const std::optional<QString> sube = _getSube(sinifMetni);
    const qsizetype ac = sinifMetni.indexOf(u'(');
    if (ac < 0)
        return sube;
    const qsizetype kapa = sinifMetni.indexOf(u')', ac + 1);
    if (kapa < 0)
        return sube;
    const QString alan = sinifMetni.mid(ac + 1, kapa - ac - 1);
    // A bracket whose text contains "yok" in capitals or small letters adds nothing, so "A Şubesi
    // (Alanı Yok)" after the "/" stays "A".
    if (alan.toLower().contains(QLatin1String("yok")))
        return sube;
    // Without a "/" there is no branch: the bracketed text stands alone.
    return sube ? *sube + u'-' + alan : alan;
}

// An empty list of wanted students lets everyone through. With a list the school number alone
// decides, so a student without a number is left out.
bool BilgiAliciController::_isOgrenciyiAl(std::optional<int> numara) const
{
    if (alinacakData.ogrenciler.empty())
        return true;
    if (!numara)
        return false;
    for (const OgrenciPtr& o : alinacakData.ogrenciler)
        if (o && o->numara == numara)
            return true;
    return false;
}

// Reads the number cell of a grade-list row; at none the callers stop reading the table. With a
// title row, 30 students and a pager the table has 32 rows: the pager is at index 31, counts as
// the last row and leaves the result unmarked.
std::optional<int> BilgiAliciController::notSatiriNumarasi(const QString& hucre, bool sonSatir, const char* yer)
{
    const auto numara = bilgiAliciTamSayi(hucre);
    if (!numara) {
        // The last row may be the pager; anywhere else the list is not the one expected.
        LogHelper::inst().ekle(QStringLiteral("a school number that is no integer"), bilgiAliciYer(yer));
        if (!sonSatir)
            beklenmedik();
    }
    return numara;
}

// Builds the body of a form post from the hidden fields of the page and the given fields.
QList<QPair<QString, QString>> BilgiAliciController::form(const WebDokuman& sayfa,
                                                          std::initializer_list<std::pair<QString, QString>> alanlar)
{
    SiraliHarita harita;
    // ASP.NET pages keep their state in hidden fields and expect it back with the form. They go in
    // first, so the given fields set afterwards win where a name occurs in both.
    WebParser::gizliVerileriEkle(harita, sayfa);
    for (const auto& [ad, deger] : alanlar)
        harita.set(ad, deger);
    QList<QPair<QString, QString>> sonuc;
    for (const auto& [ad, deger] : harita)
        if (ad != QLatin1String("RaporEkranKodu"))
            sonuc.append(qMakePair(ad, deger));
    return sonuc;
}

// The form that asks for the student table of one lesson, the same for primary and high schools.
// sayfa should be the page received last, as its hidden fields go back with the post.
QList<QPair<QString, QString>> BilgiAliciController::dersListesiFormu(const WebDokuman& sayfa, const QString& dersDeger,
                                                                      const QString& sinifDeger, const QString& yil)
{
    return form(sayfa, {{QStringLiteral("ddlDersler"), dersDeger},
                        {QStringLiteral("ddlSinifiSubesi"), sinifDeger},
                        {QStringLiteral("hdnDonem"), yil},
                        {QStringLiteral("OKLMenu1$ddlHizliOgretimYili"), yil},
                        {QStringLiteral("btnListele"), QStringLiteral("Listele")},
                        {QStringLiteral("hdnListe"), QStringLiteral("1")},
                        {QStringLiteral("hdnGizli"), QStringLiteral("0")},
                        {QStringLiteral("hdnCheck"), QStringLiteral("-1")},
                        {QStringLiteral("hdnDersKodu"), QStringLiteral("-1")}});
}

// Origin names the root of the eokulIkinci site, although formGonder() posts to addresses of the
// eokul site.
Basliklar BilgiAliciController::formBasliklari()
{
    return {qMakePair(QByteArray("Origin"), EokulAyar::kok(EokulAyar::Site::eokulIkinci).toLatin1())};
}

// Posts without looking at the reply: failures are thrown, and the text is not tested for the
// error page. yol and alanlar are taken by value, so they live in the coroutine through the wait;
// dio is a reference and has to outlive the task.
QCoro::Task<EokulYanit> BilgiAliciController::formGonder(EokulIstemci& dio, QString yol, QList<QPair<QString, QString>> alanlar)
{
    auto is = dio.postForm(bilgiAliciAdres(yol), std::move(alanlar), formBasliklari());
    co_return co_await is;
}

// Fetches a photo and stores it in the student as a JPEG brought to resimGenislik. It catches
// nothing; both callers log a failure under their own name and mark the run incomplete.
QCoro::Task<void> BilgiAliciController::resimIndir(OgrenciPtr ogrenci, QString yol)
{
    QPointer<BilgiAliciController> ben(this);
    auto indir = imageIndir(yol);
    const auto bayt = co_await indir;
    if (!ben)
        co_return;
    ogrenci->resim = ResimHelper::boyutlandir(bayt, resimGenislik, true, 80, ResimType::jpeg);
}

// Unwraps a page-method reply: the first member of the object has to be an array whose first
// element is an object, and that one is returned. {"d":[{"cepTel":"1"}]} gives {"cepTel":"1"}; the
// name of the outer member is not looked at.
std::optional<nlohmann::ordered_json> BilgiAliciController::_getMapFromJson(const QByteArray& govde)
{
    try {
        // ordered_json keeps the members in the order of the text, so begin() is the first one
        // sent and not the first by alphabet.
        const auto j = nlohmann::ordered_json::parse(govde.toStdString());
        // Each test guards the next, since begin() and front() may not be used on something empty.
        // The throw joins the path of a parse error: logged, then none.
        if (!j.is_object() || j.empty() || !j.begin()->is_array() || j.begin()->empty() || !j.begin()->front().is_object())
            throw std::runtime_error("reply of another shape");
        return j.begin()->front();
    } catch (const std::exception& e) {
        bilgiAliciLog("_getMapFromJson", e);
        return std::nullopt;
    }
}

// None means the reply could not be read. An empty text means it was read but holds no usable
// number: masked ("5*****12") or shorter than six characters.
std::optional<QString> BilgiAliciController::_getViruTelefonFromJson(const QByteArray& govde)
{
    const auto kayit = _getMapFromJson(govde);
    if (!kayit)
        return std::nullopt;
    const auto it = kayit->find("cepTel");
    if (it == kayit->end() || !it->is_string()) {
        LogHelper::inst().ekle(QStringLiteral("no phone text in the reply"), bilgiAliciYer("_getViruTelefonFromJson"));
        return std::nullopt;
    }
    const QString tel = QString::fromStdString(it->get<std::string>());
    if (tel.contains(u'*') || tel.size() < 6)
        return QString();
    return tel;
}

// ---- primary-school pages ----

QCoro::Task<void> BilgiAliciController::_ilkogretimOgrencileriniAlHizliNot()
{
    // Walks the classes of the grade-entry page: reload the page, post the class to get its
    // lessons, post a lesson to get its student table. Students and, if wanted, lessons with
    // grades come from the same tables.
    QPointer<BilgiAliciController> ben(this);
    std::unique_ptr<EokulIstemci> dio;
    try {
        auto dioIs = yeniDio();
        dio = co_await dioIs;
        auto girisIs = dio->get(bilgiAliciAdres(QStringLiteral("/ilkOgretim/OKL/IOK00001.aspx")));
        co_await girisIs;
        if (!ben)
            co_return;
        const QString sinifYolu = QStringLiteral("/ilkOgretim/OKL/IOK10007.aspx");
        auto sinifIs = dio->get(bilgiAliciAdres(sinifYolu));
        const EokulYanit sinifY = co_await sinifIs;
        if (!ben)
            co_return;
        const auto sinifSayfasi = WebParser::getDocument(sinifY.govde, sinifY.icerikTipi);
        const auto yilVeSiniflar = bilgiAliciSiniflar(*sinifSayfasi, QStringLiteral("ddlSinifiSubesi"));
        if (!yilVeSiniflar)
            co_return;
        // The names refer into yilVeSiniflar, which lives in the coroutine and so lasts through
        // the waits of the loop.
        const auto& [yil, siniflar] = *yilVeSiniflar;
        // Makes sure the school exists even when the class list is empty.
        sonucData->getOkulYoksaEkle(okulAdi);
        for (const auto& cift : siniflar) {
            const auto sinifDeger = cift.first;
            const auto sinifMetni = cift.second;
            const int sinif = _getSinif(sinifMetni);
            const QString sube = _getSube(sinifMetni).value_or(QString());
            auto tekrarIs = sayfayiYenile(*dio, sinifYolu);
            if (!co_await tekrarIs || !ben)
                co_return;
            // The hidden fields come from the class page read at the start; the reload just above
            // serves to reach the page again and to notice an ended session.
            auto postIs = formGonder(*dio, sinifYolu,
                                     form(*sinifSayfasi, {{QStringLiteral("ddlSinifiSubesi"), sinifDeger},
                                                          {QStringLiteral("hdnDonem"), yil},
                                                          {QStringLiteral("OKLMenu1$ddlHizliOgretimYili"), yil},
                                                          {QStringLiteral("ddlDersler"), QStringLiteral("-1")}}));
            const EokulYanit sinifCevap = co_await postIs;
            if (!ben)
                co_return;
            std::unique_ptr<WebDokuman> son = WebParser::getDocument(sinifCevap.govde, sinifCevap.icerikTipi);
            const WebEleman dersSecim = son->querySelector(QStringLiteral("#ddlDersler"));
            if (dersSecim.isNull()) {
                // The page changed under the walk: what came before stays, the rest is missing.
                yarimKaldi();
                break;
            }
            // Taken out once, because son is replaced inside the loop.
            const SiraliHarita dersler = WebParser::getSelectValueTextListe(dersSecim);
            // The lesson tables of a class list the same students. This flag lets the first table
            // alone file them in the school; the later ones would add them again.
            bool ilk = true;
            for (const auto& cift : dersler) {
                const auto dersDeger = cift.first;
                const auto dersMetni = cift.second;
                // Stays null when lessons are not wanted, which the table step takes as students
                // only.
                DersPtr ders;
                if (alinacakData.isDersler)
                    ders = sonucData->getOkulYoksaEkle(okulAdi)->getDersDataYoksaEkle(dersMetni, sinif, sube);
                // son is the reply to the previous post, so every lesson form goes back with the
                // hidden fields of the page received last.
                auto listeIs = formGonder(*dio, sinifYolu, dersListesiFormu(*son, dersDeger, sinifDeger, yil));
                const EokulYanit liste = co_await listeIs;
                if (!ben)
                    co_return;
                son = WebParser::getDocument(liste.govde, liste.icerikTipi);
                auto tabloIs = _getIlkOgretimTabloOgrencileri(*son, ders, yil, ilk, sinif, sube);
                co_await tabloIs;
                if (!ben || isDurdu())
                    co_return;
                ilk = false;
                // One table is enough to learn the students of the class.
                if (!alinacakData.isDersler)
                    break;
            }
        }
    } catch (const std::exception& e) {
        if (!ben)
            co_return;
        bilgiAliciLog("_ilkogretimOgrencileriniAlHizliNot", e);
        yarimKaldi();
    }
    if (dio)
        dio->kapat();
}

// Handles one student table: reads it whole, fetches the wanted extras student by student, then
// puts the student into the lesson, if there is one, and for the first lesson into the school. The
// page is taken by reference, so the caller has to keep it until the task is done.
QCoro::Task<void> BilgiAliciController::_getIlkOgretimTabloOgrencileri(const WebDokuman& sayfa, DersPtr ders,
                                                                       QString ogretimYili, bool isIlkDers, int sinif,
                                                                       QString sube)
{
    QPointer<BilgiAliciController> ben(this);
    try {
        const WebEleman tablo = sayfa.getElementById(QStringLiteral("dgListem"));
        if (tablo.isNull())
            co_return;
        const BilgiAliciNotListesi notlar = bilgiAliciNotListesi(tablo);
        if (notlar.satirlar.empty())
            co_return;
        const QString kok = EokulAyar::kok(EokulAyar::Site::eokul) + u'/';
        for (size_t r = 1; r < notlar.satirlar.size(); ++r) {
            const BilgiAliciNotSatiri& s = notlar.satirlar[r];
            // bilgiAliciNotOgrencisi() reads the number and the name, so it needs two cells.
            if (s.hucreler.size() < 2)
                continue;
            const auto numara = notSatiriNumarasi(s.hucreler[0], r + 1 == notlar.satirlar.size(), "_getIlkOgretimTabloOgrencileri");
            // Leaves the loop and not the method, so the lesson is still filed below with the rows
            // read so far.
            if (!numara)
                break;
            if (!_isOgrenciyiAl(numara))
                continue;
            // A new object per table, because it carries the grades of this lesson. The object
            // from the first lesson is the one that is filed in the school as well.
            const OgrenciPtr o = bilgiAliciNotOgrencisi(notlar, s, *numara, sinif, sube);
            // Turns the page's relative link into a full one: with the root K, "../../a.aspx"
            // becomes "K/a.aspx".
            if (s.href)
                o->resimAdres = QString(*s.href).replace(QStringLiteral("../../"), kok);
            if (isDurdu())
                co_return;
            // Phones and gender are left for the second pass of baslat() when photos are wanted.
            if (alinacakData.isResimler) {
                auto r2 = _ilkOgretimResimAl(o);
                co_await r2;
            } else {
                if (alinacakData.isViruTelefonlari) {
                    auto t = _ilkOgretimTelefonAl(o, ogretimYili);
                    co_await t;
                }
                // The phone step has waited, so ben is tested before alinacakData is read.
                if (ben && alinacakData.isCinsiyet) {
                    auto c = _ilkOgretimCinsiyetAl(o, ogretimYili);
                    co_await c;
                }
            }
            if (!ben)
                co_return;
            if (ders)
                ders->ekle(o);
            if (isIlkDers) {
                auto e = _ekleOgrenci(o);
                co_await e;
                if (!ben)
                    co_return;
            }
        }
        // Filed after the loop, so the lesson appears with its students already in it.
        if (ders) {
            auto e = _ekleDers(ders);
            co_await e;
        }
    } catch (const std::exception& e) {
        if (!ben)
            co_return;
        bilgiAliciLog("_getIlkOgretimTabloOgrencileri", e);
        yarimKaldi();
    }
}

// Two reads: first the link from the student's row, then the photo. The photo address names no
// student, so it is the first read that tells the site which one is meant.
QCoro::Task<void> BilgiAliciController::_ilkOgretimResimAl(OgrenciPtr ogrenci)
{
    QPointer<BilgiAliciController> ben(this);
    if (!ogrenci->resimAdres || isDurdu())
        co_return;
    std::unique_ptr<EokulIstemci> dio;
    try {
        // resolved() lets a full link replace the site altogether, so the check that it belongs to
        // e-Okul has to come after it.
        const QUrl hedef = EokulAyar::adres(EokulAyar::Site::eokul, QStringLiteral("/")).resolved(QUrl(*ogrenci->resimAdres));
        if (!EokulAyar::isEokul(hedef)) {
            LogHelper::inst().ekle(QStringLiteral("photo link outside the e-Okul site, not requested"),
                                   bilgiAliciYer("_ilkOgretimResimAl"));
            co_return;
        }
        auto dioIs = yeniDio();
        dio = co_await dioIs;
        auto okuIs = korumaliOku(*dio, hedef, QStringLiteral("1"));
        if (!co_await okuIs || !ben)
            co_return;
        dio->kapat();
        auto indir = resimIndir(ogrenci, QStringLiteral("/ilkOgretim/OKL/OKLResimGoster.aspx"));
        co_await indir;
    } catch (const std::exception& e) {
        if (!ben)
            co_return;
        bilgiAliciLog("_ilkOgretimResimAl", e);
        yarimKaldi();
    }
    if (dio)
        dio->kapat();
}

// Makes a student the chosen one on the site by posting the search form, as the detail pages read
// afterwards carry no student in their address. High schools choose by identity number and school
// number, primary schools by school number. False means the caller should not go on.
QCoro::Task<bool> BilgiAliciController::ogrenciSec(EokulIstemci& dio, const OgrenciData& ogrenci, QString ogretimYili,
                                                   bool lise)
{
    QPointer<BilgiAliciController> ben(this);
    const QString yol = lise ? QStringLiteral("/OrtaOgretim/OGR/OOG01001.aspx") : QStringLiteral("/ilkOgretim/OGR/IOG01001.aspx");
    auto sayfaIs = korumaliOku(dio, yol, QStringLiteral("1"));
    const auto sayfa = co_await sayfaIs;
    if (!sayfa || !ben)
        co_return false;
    const auto dokuman = WebParser::getDocument(sayfa->govde, sayfa->icerikTipi);
    // A student without a school number is sent as an empty text.
    const QString numara = ogrenci.numara ? QString::number(*ogrenci.numara) : QString();
    try {
        // The high-school field joins both numbers: identity number T and school number 12 are
        // sent as "T@12".
        auto gonder = lise ? formGonder(dio, yol,
                                        form(*dokuman, {{QStringLiteral("hdnSecimKnt"),
                                                         ogrenci.tcKimlikNo.value_or(QString()) + u'@' + numara},
                                                        {QStringLiteral("hdnDonem"), ogretimYili}}))
                           : formGonder(dio, yol,
                                        form(*dokuman, {{QStringLiteral("hdnDonem"), ogretimYili},
                                                        {QStringLiteral("OGRMenu1$ddlHizliOgretimYili"), ogretimYili},
                                                        {QStringLiteral("OGRMenu1$Ara"), QStringLiteral("rdOkulNo")},
                                                        {QStringLiteral("OGRMenu1$txtTC"), numara},
                                                        {QStringLiteral("txtOkulNo"), numara},
                                                        {QStringLiteral("OGRMenu1$btnAra"), QStringLiteral("Ara")}}));
        co_await gonder;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()));
    }
    co_return ben && !isDurdu();
}

// The common frame of the phone and gender steps: a client of its own, the choice of the student,
// then ek on the same client. ek is awaited here, so the reference to the client stays valid for
// it. yer names the step in the log.
QCoro::Task<void> BilgiAliciController::ogrenciEki(OgrenciPtr ogrenci, QString ogretimYili, bool lise, const char* yer,
                                                   QCoro::Task<void> (BilgiAliciController::*ek)(EokulIstemci&, OgrenciPtr, bool))
{
    QPointer<BilgiAliciController> ben(this);
    // A high-school student is chosen by the identity number: none, or a halted run, asks nothing.
    if (lise && (!ogrenci->tcKimlikNo || isDurdu()))
        co_return;
    std::unique_ptr<EokulIstemci> dio;
    try {
        auto dioIs = yeniDio();
        dio = co_await dioIs;
        if (!ben || (!lise && isDurdu()))
            co_return;
        auto sec = ogrenciSec(*dio, *ogrenci, ogretimYili, lise);
        if (!co_await sec || !ben)
            co_return;
        auto adim = (this->*ek)(*dio, ogrenci, lise);
        co_await adim;
    } catch (const std::exception& e) {
        if (!ben)
            co_return;
        bilgiAliciLog(yer, e);
        yarimKaldi();
    }
    if (dio)
        dio->kapat();
}

// Opens the gender page of the chosen student, then asks its getVeri method. "KIZ" is stored as 2
// and "ERKEK" as 1; another value or an unreadable reply leaves cinsiyet as it was.
QCoro::Task<void> BilgiAliciController::cinsiyetOku(EokulIstemci& dio, OgrenciPtr ogrenci, bool lise)
{
    QPointer<BilgiAliciController> ben(this);
    // The primary path is spelt with a capital "I".
    const QString sayfa = lise ? QStringLiteral("/OrtaOgretim/OGR/OOG02003.aspx") : QStringLiteral("/IlkOgretim/OGR/IOG02003.aspx");
    try {
        auto oku = dio.get(bilgiAliciAdres(sayfa));
        co_await oku;
        // The body is the one the high-school phone pages take as well.
        auto veri = dio.post(bilgiAliciAdres(sayfa + QStringLiteral("/getVeri")), PostJson::getFromViruTelefon().toMetin(),
                             bilgiAliciJsonBasligi);
        const EokulYanit y = co_await veri;
        if (!ben)
            co_return;
        if (const auto kayit = _getMapFromJson(y.govde)) {
            const auto it = kayit->find("cinsiyet");
            if (it != kayit->end() && it->is_string()) {
                if (*it == "KIZ")
                    ogrenci->cinsiyet = 2;
                else if (*it == "ERKEK")
                    ogrenci->cinsiyet = 1;
            }
        }
    } catch (const std::exception& e) {
        if (!ben)
            co_return;
        LogHelper::inst().ekle(QString::fromUtf8(e.what()));
        yarimKaldi();
    }
}

// Reads the father's page, then the mother's, for the student that ogrenciSec() has chosen.
QCoro::Task<void> BilgiAliciController::telefonlariOku(EokulIstemci& dio, OgrenciPtr ogrenci, bool lise)
{
    QPointer<BilgiAliciController> ben(this);
    // The high-school page methods take a body and fail one parent at a time (logged at the
    // parent's place); a primary failure ends the phones.
    const BilgiAliciTelefonSayfasi ilkSayfalar[] = {{"/ilkOgretim/OGR/IOG02005.aspx", true, nullptr},
                                                    {"/ilkOgretim/OGR/IOG02006.aspx", false, nullptr}},
                                   liseSayfalar[] = {{"/OrtaOgretim/OGR/OOG02005.aspx", true, "BilgiAliciController->telefonBaba"},
                                                     {"/OrtaOgretim/OGR/OOG02006.aspx", false, "BilgiAliciController->telefonAnne"}};
    // Both arrays need the same length: then the conditional yields the array itself, which the
    // loop can walk.
    for (const auto& s : lise ? liseSayfalar : ilkSayfalar) {
        try {
            auto oku = dio.get(bilgiAliciAdres(QLatin1String(s.sayfa)));
            co_await oku;
            // The primary methods are posted an empty body under the same JSON header.
            auto veri = dio.post(bilgiAliciAdres(QLatin1String(s.sayfa) + QStringLiteral("/getVeri")),
                                 lise ? PostJson::getFromViruTelefon().toMetin() : QByteArray(), bilgiAliciJsonBasligi);
            const EokulYanit y = co_await veri;
            if (!ben)
                co_return;
            (s.baba ? ogrenci->babaTelefon : ogrenci->anneTelefon) = _getViruTelefonFromJson(y.govde);
        } catch (const std::exception& e) {
            if (!ben)
                co_return;
            // Goes on to ogrenciEki(), which logs it and marks the run. As the father's page comes
            // first, its failure leaves the mother's phone unasked.
            if (!s.yer)
                throw;
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QLatin1String(s.yer));
            yarimKaldi();
        }
    }
}

// The false picks the primary pages, where a student is chosen by school number.
QCoro::Task<void> BilgiAliciController::_ilkOgretimCinsiyetAl(OgrenciPtr ogrenci, QString ogretimYili)
{
    return ogrenciEki(std::move(ogrenci), std::move(ogretimYili), false, "_ilkOgretimCinsiyetAl", &BilgiAliciController::cinsiyetOku);
}

QCoro::Task<void> BilgiAliciController::_ilkOgretimTelefonAl(OgrenciPtr ogrenci, QString ogretimYili)
{
    return ogrenciEki(std::move(ogrenci), std::move(ogretimYili), false, "_ilkOgretimTelefonAl",
                      &BilgiAliciController::telefonlariOku);
}

// ---- high-school pages ----

QCoro::Task<void> BilgiAliciController::_okulSeviyesiOgrencileriniListele(QString anahtar, QString ogretimYili)
{
    // Opens the session page and the search page of the school type, then leaves the list to
    // _sinifSeviyesiOgrencileriniListele(), which works with a client of its own. This client
    // stays open until that step is done.
    QPointer<BilgiAliciController> ben(this);
    std::unique_ptr<EokulIstemci> dio;
    try {
        auto dioIs = yeniDio();
        dio = co_await dioIs;
        if (!ben || durum() == DurumType::iptalEdildi)
            co_return;
        const ListeSabitleri& sabit = ListeSabitleri::getSabit(girisBilgileri.okulType);
        auto oturum = korumaliOku(*dio, sabit.urlOturum, QStringLiteral("1"));
        if (!co_await oturum || !ben)
            co_return;
        auto arama = korumaliOku(*dio, sabit.urlOgrenciArama, QStringLiteral("1"));
        if (!co_await arama || !ben)
            co_return;
        auto liste = _sinifSeviyesiOgrencileriniListele(anahtar, ogretimYili);
        co_await liste;
    } catch (const std::exception& e) {
        if (!ben)
            co_return;
        bilgiAliciLog("_okulSeviyesiOgrencileriniListele", e);
        yarimKaldi();
    }
    if (dio)
        dio->kapat();
}

// Asks for the students of one high-school kind in a single post to the eokulIkinci site and
// passes the reply on as text.
QCoro::Task<void> BilgiAliciController::_sinifSeviyesiOgrencileriniListele(QString anahtar, QString ogretimYili)
{
    QPointer<BilgiAliciController> ben(this);
    std::unique_ptr<EokulIstemci> dio;
    try {
        auto dioIs = yeniDio();
        dio = co_await dioIs;
        if (!ben || durum() == DurumType::iptalEdildi)
            co_return;
        GetListeJson sorgu;
        sorgu.okulAltTur = anahtar;
        const ListeSabitleri& sabit = ListeSabitleri::getSabit(girisBilgileri.okulType);
        // Declared outside the inner try: it stays empty when that fails, and the test below then
        // ends the step.
        std::optional<EokulYanit> y;
        try {
            auto is = dio->post(EokulAyar::adres(EokulAyar::Site::eokulIkinci, sabit.urlGetKayitlar), sorgu.toMetin(),
                                bilgiAliciJsonBasligi);
            y = co_await is;
        } catch (const EokulBuyukGovdeHatasi& e) {
            if (!ben)
                co_return;
            bilgiAliciLog("_sinifSeviyesiOgrencileriniListele", e);
            // This kind of failure counts as beklenmedik. The others go to the outer catch and
            // leave the run merely incomplete.
            beklenmedik();
        }
        if (!ben || !y)
            co_return;
        const QString metin = y->metin();
        // Tested before the XML is read, as an error page would otherwise be taken for a malformed
        // list.
        if (isHataVarsaIslemiBitir(metin, dio.get()) || isDurdu())
            co_return;
        auto tablo = _tabloyuAyristir(metin, ogretimYili);
        co_await tablo;
    } catch (const std::exception& e) {
        if (!ben)
            co_return;
        bilgiAliciLog("_sinifSeviyesiOgrencileriniListele", e);
        yarimKaldi();
    }
    if (dio)
        dio->kapat();
}

// Turns every Table element into a map from child name to trimmed text: a child OGR_NO holding "
// 12 " gives OGR_NO → "12". A fault anywhere gives none, never the part read so far.
std::optional<std::vector<std::map<QString, QString>>> BilgiAliciController::listeKayitlari(const QString& xml)
{
    std::vector<std::map<QString, QString>> kayitlar;
    QXmlStreamReader okuyucu(xml);
    while (!okuyucu.atEnd()) {
        const auto t = okuyucu.readNext();
        // No document type and no entity of any kind: such a reply is not the list e-Okul sends.
        if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference)
            return std::nullopt;
        if (t == QXmlStreamReader::StartElement && okuyucu.name() == QLatin1String("Table")) {
            std::map<QString, QString> kayit;
            // Stops at the end of this Table element, so the outer loop goes on right behind it.
            while (okuyucu.readNextStartElement()) {
                const QString ad = okuyucu.name().toString();
                // Text inside nested elements is joined in; without the option a nested element
                // would be an error. When a name occurs twice in a record, the later one stays.
                kayit[ad] = okuyucu.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                if (okuyucu.hasError())
                    return std::nullopt;
            }
            kayitlar.push_back(std::move(kayit));
        }
    }
    // atEnd() is also true after an error, so the end of the loop alone does not prove a complete
    // document. An empty reply is caught here too.
    if (okuyucu.hasError())
        return std::nullopt;
    return kayitlar;
}

// Makes students of the list records, fetches the wanted extras for each and files them in the
// order of the reply.
QCoro::Task<void> BilgiAliciController::_tabloyuAyristir(QString metin, QString ogretimYili)
{
    QPointer<BilgiAliciController> ben(this);
    try {
        const auto kayitlar = listeKayitlari(metin);
        if (!kayitlar) {
            LogHelper::inst().ekle(QStringLiteral("the list reply is not plain well-formed XML"), bilgiAliciYer("_tabloyuAyristir"));
            beklenmedik();
            co_return;
        }
        // None for a missing child, so that it can be told apart from one that is there but empty.
        auto deger = [](const std::map<QString, QString>& k, const char* ad) -> std::optional<QString> {
            const auto it = k.find(QLatin1String(ad));
            if (it == k.end())
                return std::nullopt;
            return it->second;
        };
        for (const auto& kayit : *kayitlar) {
            auto o = std::make_shared<OgrenciData>();
            o->tcKimlikNo = deger(kayit, "TCKIMLIKNO");
            o->ad = deger(kayit, "OGR_ADI");
            o->soyad = deger(kayit, "OGR_SOYADI");
            if (const auto no = deger(kayit, "OGR_NO")) {
                o->numara = bilgiAliciTamSayi(*no);
                // This reply has no pager row, so text that is no integer means another shape than
                // expected. The reading ends there, while students filed earlier stay.
                if (!o->numara) {
                    LogHelper::inst().ekle(QStringLiteral("a school number that is no integer"), bilgiAliciYer("_tabloyuAyristir"));
                    beklenmedik();
                    co_return;
                }
                // Tested before the extras, so a student who is not wanted costs no request.
                if (!_isOgrenciyiAl(o->numara))
                    continue;
            }
            if (const auto sinif = deger(kayit, "SINIFI")) {
                o->sinif = _getSinif(*sinif);
                o->sube = liseSubesi(*sinif);
            }
            if (isDurdu())
                co_return;
            // For high schools the three extras are taken in one pass, so baslat() has no second
            // pass for them.
            if (alinacakData.isResimler) {
                auto r = _liseResimAl(o);
                co_await r;
            }
            // The photo step may have waited, so ben comes first in this test and the next.
            if (ben && alinacakData.isViruTelefonlari) {
                auto t = _liseTelefonAl(o, ogretimYili);
                co_await t;
            }
            if (ben && alinacakData.isCinsiyet) {
                auto c = _liseCinsiyetAl(o, ogretimYili);
                co_await c;
            }
            if (!ben)
                co_return;
            auto e = _ekleOgrenci(o);
            co_await e;
            if (!ben)
                co_return;
        }
    } catch (const std::exception& e) {
        if (!ben)
            co_return;
        bilgiAliciLog("_tabloyuAyristir", e);
        yarimKaldi();
    }
}

// Fetches the photo in one read, as the address carries the identity number; no page has to be
// opened first. Without that number nothing is asked.
QCoro::Task<void> BilgiAliciController::_liseResimAl(OgrenciPtr ogrenci)
{
    QPointer<BilgiAliciController> ben(this);
    if (!ogrenci->tcKimlikNo || isDurdu())
        co_return;
    try {
        // Percent-encoding keeps a character such as "/" or "&" in the number from changing the
        // address.
        const QString yol = ResimSabitleri::getSabit(girisBilgileri.okulType).urlResim +
                            QString::fromLatin1(QUrl::toPercentEncoding(*ogrenci->tcKimlikNo));
        auto indir = resimIndir(ogrenci, yol);
        co_await indir;
    } catch (const std::exception& e) {
        if (!ben)
            co_return;
        bilgiAliciLog("_liseResimAl", e);
        yarimKaldi();
    }
}

// The true picks the high-school pages, where ogrenciEki() passes over a student without an
// identity number.
QCoro::Task<void> BilgiAliciController::_liseCinsiyetAl(OgrenciPtr ogrenci, QString ogretimYili)
{
    return ogrenciEki(std::move(ogrenci), std::move(ogretimYili), true, "_liseCinsiyetAl", &BilgiAliciController::cinsiyetOku);
}

QCoro::Task<void> BilgiAliciController::_liseTelefonAl(OgrenciPtr ogrenci, QString ogretimYili)
{
    return ogrenciEki(std::move(ogrenci), std::move(ogretimYili), true, "_liseTelefonAl", &BilgiAliciController::telefonlariOku);
}

// The lesson walk for one high-school kind, built like the primary walk with one post per class
// and one per lesson. It fetches no extras and puts the students into their lessons alone, as the
// student list has been filed before.
QCoro::Task<void> BilgiAliciController::_liseOkulSeviyesiDersleriListele(QString anahtar)
{
    QPointer<BilgiAliciController> ben(this);
    std::unique_ptr<EokulIstemci> dio;
    try {
        auto dioIs = yeniDio();
        dio = co_await dioIs;
        const QString girisYolu = QStringLiteral("/OrtaOgretim/OKL/OOK00001.aspx");
        const QString sinifYolu = QStringLiteral("/OrtaOgretim/OKL/OOK07003.aspx");
        auto girisIs = dio->get(bilgiAliciAdres(girisYolu));
        co_await girisIs;
        auto sinifIs = dio->get(bilgiAliciAdres(sinifYolu));
        const EokulYanit sinifY = co_await sinifIs;
        if (!ben)
            co_return;
        const auto sinifSayfasi = WebParser::getDocument(sinifY.govde, sinifY.icerikTipi);
        // ASP.NET writes the id of a nested control with "_" and its form name with "$", so the
        // select found here is posted below as "Us_SinifSube1$ddlSinifSube".
        const auto yilVeSiniflar = bilgiAliciSiniflar(*sinifSayfasi, QStringLiteral("Us_SinifSube1_ddlSinifSube"));
        if (!yilVeSiniflar)
            co_return;
        const auto& [yil, siniflar] = *yilVeSiniflar;
        // Held for the whole walk, which stays within one kind and so within one okulAdi.
        OkulPtr okul = sonucData->getOkulYoksaEkle(okulAdi);
        for (const auto& cift : siniflar) {
            const auto sinifDeger = cift.first;
            const auto sinifMetni = cift.second;
            const int sinif = _getSinif(sinifMetni);
            const QString sube = _getSube(sinifMetni).value_or(QString());
            // The entry page is opened again before each class, ahead of the class page; its
            // content is not used.
            auto g = dio->get(bilgiAliciAdres(girisYolu));
            co_await g;
            auto tekrarIs = sayfayiYenile(*dio, sinifYolu);
            if (!co_await tekrarIs || !ben)
                co_return;
            auto postIs = formGonder(*dio, sinifYolu,
                                     form(*sinifSayfasi, {{QStringLiteral("Us_SinifSube1$ddlSinifSube"), sinifDeger},
                                                          {QStringLiteral("OKLMenu1$ddlHizliOgretimYili"), yil},
                                                          {QStringLiteral("hdnDonem"), yil},
                                                          {QStringLiteral("OKLMenu1$ddlOkulAltTur"), anahtar},
                                                          {QStringLiteral("hdnOkulAltTur"), anahtar}}));
            const EokulYanit cevap = co_await postIs;
            if (!ben)
                co_return;
            std::unique_ptr<WebDokuman> son = WebParser::getDocument(cevap.govde, cevap.icerikTipi);
            const WebEleman dersSecim = son->getElementById(QStringLiteral("ddlDersler"));
            // A class without a lesson select is passed over and the next one is tried, unlike in
            // the primary walk, which stops there.
            if (dersSecim.isNull())
                continue;
            const SiraliHarita dersler = WebParser::getSelectValueTextListe(dersSecim);
            for (const auto& cift : dersler) {
                const auto dersDeger = cift.first;
                const auto dersMetni = cift.second;
                DersPtr ders = okul->getDersDataYoksaEkle(dersMetni, sinif, sube);
                auto listeIs = formGonder(*dio, sinifYolu, dersListesiFormu(*son, dersDeger, sinifDeger, yil));
                const EokulYanit liste = co_await listeIs;
                if (!ben)
                    co_return;
                // Replaced before the table is looked for, so the next lesson posts from this page
                // even when it holds no table.
                son = WebParser::getDocument(liste.govde, liste.icerikTipi);
                const WebEleman tablo = son->querySelector(QStringLiteral("#dgListem"));
                if (tablo.isNull())
                    continue;
                const BilgiAliciNotListesi notlar = bilgiAliciNotListesi(tablo);
                for (size_t r = 1; r < notlar.satirlar.size(); ++r) {
                    const BilgiAliciNotSatiri& s = notlar.satirlar[r];
                    if (s.hucreler.size() < 2)
                        continue;
                    const auto numara = notSatiriNumarasi(s.hucreler[0], r + 1 == notlar.satirlar.size(), "_liseOkulSeviyesiDersleriListele");
                    if (!numara) {
                        dio->kapat();
                        co_return;
                    }
                    const OgrenciPtr o = bilgiAliciNotOgrencisi(notlar, s, *numara, sinif, sube);
                    ders->ekle(o);
                }
                // Filed after its rows, so the list shows the lesson with its students.
                auto e = _ekleDers(ders);
                co_await e;
                if (!ben)
                    co_return;
            }
        }
    } catch (const std::exception& e) {
        if (!ben)
            co_return;
        bilgiAliciLog("_liseOkulSeviyesiDersleriListele", e);
        yarimKaldi();
    }
    // Reached after a normal end and after a logged failure; the client is closed in both cases.
    if (dio)
        dio->kapat();
}

} // namespace eokul
