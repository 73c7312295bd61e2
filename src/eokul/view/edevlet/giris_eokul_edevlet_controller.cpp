/*
 * Finds out whether the user is signed in to e-Okul through e-Devlet and, if so, closes the screen
 * with the login details. islemleriBaslat tries three ways in turn: the session already stored,
 * the session cookies of the web view joined together, then each cookie alone. All of them are
 * judged by isEokulOturumuAcik, which loads the main page and looks for school types. When nothing
 * works, the user is shown the steps to follow. Every wait can outlast the controller, hence the
 * QPointer checks.
 */
#include "eokul/view/edevlet/giris_eokul_edevlet_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "eokul/eokul_ayar.h"
#include "eokul/eokul_oturum.h"
#include "eokul/onbellek/onbellek_helper.h"

#include <QPointer>
#include <QStringList>

#include <exception>

namespace eokul {

GirisEokulEdevletController::GirisEokulEdevletController(QObject* ebeveyn) : EokulBaseController(ebeveyn)
{
    // Overlays go first, so that the pop meets the screen and not a dialog above it. The details
    // are copied into the result, as the controller may not outlive the pop.
    kapatici = [](const GirisBilgileri& b) {
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop(std::any(b));
    };
    cikici = [] {
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop();
    };
}

QCoro::Task<bool> GirisEokulEdevletController::isEokulOturumuAcik()
{
    QPointer<GirisEokulEdevletController> ben(this);
    auto dioIs = getDio();
    auto dio = co_await dioIs;
    auto is = dio->get(EokulAyar::adres(EokulAyar::Site::eokul, QStringLiteral("/Main.aspx")));
    const EokulYanit y = co_await is;
    if (!ben)
        co_return false;
    if (y.durum != 200) {
        setHata(QStringLiteral("4"));
        isYukleniyor.set(false);
        co_return false;
    }
    const auto dokuman = WebParser::getDocument(y.govde, y.icerikTipi);
    okulTurleriniEkle(*dokuman);
    // A 200 answer alone is not proof of a session: without school types it counts as closed. The
    // loading flag is left to the caller here.
    if (girisBilgileri.okulTypeListe.isEmpty())
        co_return false;
    // Cleared before kapatici runs, because closing the screen may destroy this controller.
    isYukleniyor.set(false);
    if (kapatici)
        kapatici(girisBilgileri);
    co_return true;
}

QCoro::Task<bool> GirisEokulEdevletController::otomatikGirisiDene()
{
    QPointer<GirisEokulEdevletController> ben(this);
    isYukleniyor.set(true);
    try {
        auto cerezIs = WebCerezDeposu::aktif().getCerezler(EokulAyar::adres(EokulAyar::Site::eokul, QStringLiteral("/")));
        const QList<QNetworkCookie> cerezler = co_await cerezIs;
        // Several session cookies of the same name are joined with a comma: values x and y give
        // "ASP.NET_SessionId=x,ASP.NET_SessionId=y". With none, an empty text is written.
        QStringList oturum;
        for (const QNetworkCookie& c : cerezler)
            if (c.name() == "ASP.NET_SessionId")
                oturum << QString::fromLatin1(c.name() + '=' + c.value());
        auto yaz = EokulOturum::yaz(oturum.join(u','));
        co_await yaz;
        if (!ben)
            co_return false;
        auto test = isEokulOturumuAcik();
        if (co_await test) {
            // The screen has been closed by now, so success does not mean that the controller
            // still exists.
            if (ben)
                isYukleniyor.set(false);
            co_return true;
        }
    } catch (const std::exception& e) {
        // The error ends this attempt only; returning false lets islemleriBaslat go on with the
        // single cookies.
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("GirisEokulEdevletController->otomatikGirisiDene"));
    }
    if (ben)
        isYukleniyor.set(false);
    co_return false;
}

// Each write replaces the cookie tried before, and the first one that opens the main page stays
// stored. Errors are not caught here but reach islemleriBaslat.
QCoro::Task<bool> GirisEokulEdevletController::cerezleriDene()
{
    QPointer<GirisEokulEdevletController> ben(this);
    auto cerezIs = WebCerezDeposu::aktif().getCerezler(EokulAyar::adres(EokulAyar::Site::eokul, QStringLiteral("/")));
    const QList<QNetworkCookie> cerezler = co_await cerezIs;
    for (const QNetworkCookie& c : cerezler) {
        // A cookie that could break the header is stored as nothing by the session store.
        auto yaz = EokulOturum::yaz(QString::fromLatin1(c.name() + '=' + c.value()));
        co_await yaz;
        if (!ben)
            co_return false;
        auto test = isEokulOturumuAcik();
        if (co_await test)
            co_return true;
        if (!ben)
            co_return false;
    }
    co_return false;
}

QCoro::Task<void> GirisEokulEdevletController::islemleriBaslat()
{
    QPointer<GirisEokulEdevletController> ben(this);
    // Carries the error out of the handler, because co_await is not allowed inside a catch block
    // and the dialogs below have to be awaited.
    std::optional<QString> hata;
    try {
        auto acik = isEokulOturumuAcik();
        if (co_await acik)
            co_return;
        if (!ben)
            co_return;
        auto oto = otomatikGirisiDene();
        if (co_await oto)
            co_return;
        if (!ben)
            co_return;
        // Set again, since the attempts before it have switched the flag off.
        isYukleniyor.set(true);
        auto dene = cerezleriDene();
        // The wait comes first and the controller is checked after it; the other order would test
        // a state from before the wait.
        if (!co_await dene && ben) {
            auto bilgi = islemBilgilendirmeDialog();
            co_await bilgi;
        }
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    }
    if (hata) {
        // For this error the steps are shown first, and the error dialog follows once they are
        // closed.
        if (hata->contains(QLatin1String("Failed evaluating JavaScript"))) {
            auto bilgi = islemBilgilendirmeDialog();
            co_await bilgi;
        }
        Dialoglar::Secenek s;
        s.baslik = QStringLiteral("Hata");
        s.mesaj = *hata;
        s.olumluYazi = QStringLiteral("Tamam");
        auto goster = Dialoglar::goster(s);
        co_await goster;
    }
    if (ben)
        isYukleniyor.set(false);
}

QCoro::Task<void> GirisEokulEdevletController::islemBilgilendirmeDialog()
{
    Dialoglar::Secenek s;
    s.baslik = DilGenel::inst().uyari();
    s.olumluYazi = DilGenel::inst().tamam();
    s.mesaj = QStringLiteral("1) Giriş düğmesine tıklayın\n\n2) E-devlet girişi düğmesine tıklayın\n\n"
                             "3) E-devlet şifresi ile giriş yapın\n\n4) İşlemleri başlat düğmesine tıklayın");
    auto goster = Dialoglar::goster(s);
    co_await goster;
}

QCoro::Task<void> GirisEokulEdevletController::eokulCikisDialog()
{
    QPointer<GirisEokulEdevletController> ben(this);
    Dialoglar::Secenek s;
    s.baslik = QStringLiteral("Uyarı");
    s.mesaj = QStringLiteral("Eokul ekranından çıkmak mı istiyorsunuz.");
    s.olumsuzYazi = QStringLiteral("Hayır");
    s.olumluYazi = QStringLiteral("Evet");
    auto goster = Dialoglar::goster(s);
    // Evaluated from left to right: the answer is awaited, then the controller and the callback
    // are checked.
    if (co_await goster && ben && cikici)
        cikici();
}

} // namespace eokul
