/*
 * Drives the user-name sign-in to e-Okul as a chain of coroutines over one form, girisData. The
 * captcha is fetched when the controller becomes ready; girisYap then posts the form, posts the
 * ministry key if the reply asks for it, reads the main page and closes the screen with
 * girisBilgileri. A refusal fetches a new captcha through yenidenDene, while a bad status ends in
 * setHata. `durum` shows the progress, and since the controller can be destroyed during any wait,
 * its members are touched only after a QPointer check.
 */
#include "eokul/view/giris/giris_controller.h"

#include "arayuz/io/helper/bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "eokul/data/giris_cevap.h"
#include "eokul/data/post_json.h"
#include "eokul/eokul_ayar.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <exception>

namespace eokul {

namespace {

const Basliklar jsonBasligi = {qMakePair(QByteArray("content-type"), QByteArray("application/json"))};
const QString resimOneki = QStringLiteral("data:image/png;base64,");

QUrl girisAdres(const char* yontem)
{
    // The method name becomes the last path segment: "EokulGiris" gives
    // "/logineOkul.aspx/EokulGiris".
    return EokulAyar::adres(EokulAyar::Site::eokul, QStringLiteral("/logineOkul.aspx/") + QLatin1String(yontem));
}

// The image of the captcha reply: the text of its first member without the data prefix.
std::optional<QByteArray> captchaResmi(const QByteArray& govde)
{
    try {
        // ordered_json keeps the members in document order, so begin() is the first one written;
        // the plain json type would sort them by name. A body of
        // {"d":"data:image/png;base64,QUJD"} gives the bytes "ABC".
        const auto j = nlohmann::ordered_json::parse(govde.toStdString());
        if (!j.is_object() || j.empty() || !j.begin()->is_string())
            return std::nullopt;
        QString metin = QString::fromStdString(j.begin()->get<std::string>());
        metin.remove(resimOneki);
        // Stops at a character outside the alphabet instead of skipping it, so a damaged text
        // gives no image rather than wrong bytes.
        auto sonuc = QByteArray::fromBase64Encoding(metin.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!sonuc)
            return std::nullopt;
        return *sonuc;
    } catch (const std::exception&) {
        // A body that is not JSON throws in parse and ends as "no image", like the other unusable
        // shapes.
        return std::nullopt;
    }
}

} // namespace

GirisController::GirisController(QObject* ebeveyn) : EokulBaseController(ebeveyn)
{
    // The opener receives the value inside a std::any and has to cast it to GirisBilgileri.
    kapatici = [](const GirisBilgileri& bilgiler) { Navigasyon::instance().pop(std::any(bilgiler)); };
}

QString GirisController::mebAjandaIpucu()
{
    return QStringLiteral("\n\nMEB Ajanda uygulamasında ayarlar düğmesine tıklayıp \"MEBBİS Tek Şifre Girişinde Doğrulama "
                          "Yapılsın\" ayarını \"Hayır\" olarak ayarlayabilirsiniz");
}

void GirisController::onReady() { QCoro::connect(girisGuvenlikResminiAl(), this, [] {}); }

void GirisController::setGuvenlikKodu(const QString& kod)
{
    // The form is copied, changed and set as a whole so that the change goes through the
    // observable. The other two setters do the same.
    GirisData d = girisData();
    d.guvenlikKodu = kod;
    girisData.set(std::move(d));
}

void GirisController::setKullaniciAd(const QString& ad)
{
    GirisData d = girisData();
    d.kullaniciAd = ad;
    girisData.set(std::move(d));
}

void GirisController::setSifre(const QString& sifre)
{
    GirisData d = girisData();
    d.sifre = sifre;
    girisData.set(std::move(d));
}

QCoro::Task<void> GirisController::girisGuvenlikResminiAl()
{
    // Taken before the first wait; `this` may be gone at each resume, and the pointer then reads
    // null.
    QPointer<GirisController> ben(this);
    durum.set(DurumType::basladi);
    try {
        auto dioIs = getDio();
        auto dio = co_await dioIs;
        auto is = dio->post(girisAdres("generateCaptcha"), {}, jsonBasligi);
        const EokulYanit y = co_await is;
        if (!ben)
            co_return;
        if (y.durum != 200) {
            setHata(QStringLiteral("3"));
            co_return;
        }
        // The reply's headers are handed on before the body is read, so they are kept even if the
        // image turns out unreadable.
        auto kaydet = cookieDiskeKaydet(y.basliklar);
        co_await kaydet;
        if (!ben)
            co_return;
        const auto resim = captchaResmi(y.govde);
        if (!resim) {
            setHata(QStringLiteral("3"));
            co_return;
        }
        // The form is copied only now, after the waits, so text typed while the captcha was
        // loading is not overwritten.
        GirisData d = girisData();
        d.guvenlikResmi = *resim;
        girisData.set(std::move(d));
        durum.set(DurumType::bitti);
    } catch (const std::exception& e) {
        if (ben)
            setHata(QStringLiteral("3"), e);
    }
}

QCoro::Task<void> GirisController::yenidenDene()
{
    QPointer<GirisController> ben(this);
    auto yeni = girisGuvenlikResminiAl();
    co_await yeni;
    // A captcha that failed keeps its error state.
    if (ben && durum() != DurumType::hata)
        durum.set(DurumType::bitti);
}

QCoro::Task<void> GirisController::girisYap()
{
    QPointer<GirisController> ben(this);
    try {
        // The steps sit in a coroutine of their own so that one try covers what they throw, from
        // the first post to the main page. Setting bitti afterwards takes the screen out of its
        // busy state.
        auto adimlar = girisAdimlari();
        co_await adimlar;
    } catch (const std::exception& e) {
        // The error guard: the kind of failure and the status, never a reply body or the form.
        if (ben) {
            hataMesaji.set(QString::fromUtf8(e.what()));
            durum.set(DurumType::bitti);
        }
    }
}

QCoro::Task<std::optional<EokulYanit>> GirisController::girisPostu(const char* yontem, QByteArray json)
{
    QPointer<GirisController> ben(this);
    auto dioIs = getDio();
    auto dio = co_await dioIs;
    auto is = dio->postJson(girisAdres(yontem), std::move(json));
    EokulYanit y = co_await is;
    // None also stands for a controller destroyed during the request, so a caller must test its
    // own pointer before it touches a member.
    if (!ben)
        co_return std::nullopt;
    if (y.durum != 200) {
        setHata(QStringLiteral("3"));
        co_return std::nullopt;
    }
    co_return y;
}

QCoro::Task<void> GirisController::girisAdimlari()
{
    QPointer<GirisController> ben(this);
    // A snapshot: typing during the requests changes nothing, and the key request carries the same
    // user name as the sign-in.
    const GirisData form = girisData();
    const std::pair<const QString*, QString> bosAlanlar[] = {
        {&form.guvenlikKodu, QStringLiteral("Güvenlik kodu girmediniz")},
        {&form.kullaniciAd, QStringLiteral("Kullanıcı adı girmediniz")},
        {&form.sifre, QStringLiteral("Şifre girmediniz")},
    };
    // The array's order decides the warning: with captcha and password both empty, only the
    // captcha is named. Leaving here sends nothing and keeps `durum` as it was.
    for (const auto& [alan, uyari] : bosAlanlar)
        if (alan->isEmpty()) {
            Bildirim::uyari(uyari);
            co_return;
        }

    durum.set(DurumType::basladi);
    PostJson giris;
    giris.ekle(QStringLiteral("gkod"), form.guvenlikKodu.toStdString());
    giris.ekle(QStringLiteral("txtKullaniciAd"), form.kullaniciAd.toStdString());
    giris.ekle(QStringLiteral("sifre"), form.sifre.toStdString());
    auto girisIs = girisPostu("EokulGiris", giris.toMetin());
    const auto y = co_await girisIs;
    if (!ben || !y)
        co_return;
    const auto cevap = GirisCevap::getCevapFromJson(y->govde);
    // An unreadable reply, a reported error and a missing success all count as refusal; only the
    // unreadable one needs the fixed text.
    if (!cevap || cevap->error || !cevap->success) {
        Bildirim::uyari(cevap ? cevap->message : QStringLiteral("İşlem gerçekleştirilemedi"));
        auto yeni = yenidenDene();
        co_await yeni;
        co_return;
    }

    if (cevap->mebanahtar) {
        auto anahtarIs = Dialoglar::adedDialog(QStringLiteral("Kod"), QStringLiteral("Meb Anahtar"), false);
        const auto anahtar = co_await anahtarIs;
        if (!ben)
            co_return;
        if (!anahtar) {
            Bildirim::uyari(QStringLiteral("Meb Anahtar girilmedi"));
            auto yeni = yenidenDene();
            co_await yeni;
            co_return;
        }
        Dialoglar::Secenek kaydet;
        kaydet.baslik = QStringLiteral("Cihazı Kaydet");
        kaydet.mesaj = QStringLiteral("Bu cihazda giriş yaparken meb anahtarın sorulmasını ister misiniz");
        kaydet.olumsuzYazi = QStringLiteral("Her zaman sor");
        kaydet.olumluYazi = QStringLiteral("Tekrar Sorma");
        auto hatirlaIs = Dialoglar::goster(kaydet);
        // True stands for "Tekrar Sorma", the positive button, and goes out as "benihatirla".
        const bool hatirla = co_await hatirlaIs;
        if (!ben)
            co_return;
        PostJson meb;
        meb.ekle(QStringLiteral("MebAnahtar"), static_cast<int64_t>(*anahtar));
        meb.ekle(QStringLiteral("benihatirla"), hatirla);
        meb.ekle(QStringLiteral("User_Name"), form.kullaniciAd.toStdString());
        auto mebIs = girisPostu("MebAnahtar", meb.toMetin());
        const auto my = co_await mebIs;
        if (!ben || !my)
            co_return;
        const auto mebCevap = GirisCevap::getCevapFromJson(my->govde);
        // For the key reply only an unreadable body or an error refuses; `success` is not
        // consulted.
        if (!mebCevap || mebCevap->error) {
            Dialoglar::Secenek uyari;
            uyari.baslik = QStringLiteral("Uyarı");
            uyari.mesaj = (mebCevap ? mebCevap->message : QStringLiteral("İşlem gerçekleştirilemedi")) + mebAjandaIpucu();
            uyari.olumluYazi = QStringLiteral("Tamam");
            uyari.barrierDismissible = false;
            // Not waited for: the new captcha loads behind it.
            QCoro::connect(Dialoglar::goster(uyari), this, [](bool) {});
            auto yeni = yenidenDene();
            co_await yeni;
            co_return;
        }
    }

    // Reached both with and without the key step.
    auto anaDio = co_await getDio();
    auto anaIs = anaDio->get(EokulAyar::adres(EokulAyar::Site::eokul, QStringLiteral("/Main.aspx")));
    const EokulYanit ana = co_await anaIs;
    if (!ben)
        co_return;
    if (ana.durum != 200) {
        // "4" sets a failed main page apart from the "3" of the sign-in page methods.
        setHata(QStringLiteral("4"));
        co_return;
    }
    const auto dokuman = WebParser::getDocument(ana.govde, ana.icerikTipi);
    // The page has to be read before girisBilgileri is handed over below.
    okulTurleriniEkle(*dokuman);
    durum.set(DurumType::bitti);
    // Has to stay the last step: closing the screen can destroy this controller, so no member may
    // be used after the call.
    if (kapatici)
        kapatici(girisBilgileri);
}

} // namespace eokul
