/*
 * Takes a session id from a dialog or from the QR screen, stores it and tests whether it is signed
 * in. Both entry points end in kaydetVeDene, which drives the loading flag and either closes the
 * screen or shows a warning. The user can leave during any wait, so a QPointer is checked before
 * members are used again.
 */
#include "eokul/view/bilgisayardan/bilgisayardan_controller.h"

#include "arayuz/io/helper/bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"

#include <QPointer>

#include <exception>

namespace eokul {

BilgisayardanController::BilgisayardanController(QObject* ebeveyn) : ControllerBase(ebeveyn)
{
    kapatici = [] { Navigasyon::instance().pop(std::any(true)); };
}

QCoro::Task<void> BilgisayardanController::oturumuManuelKaydet()
{
    QPointer<BilgisayardanController> ben(this);
    auto okuIs = eokul.getEokulSessionId();
    const auto kayitli = co_await okuIs;
    auto soruIs = Dialoglar::adDialog(QStringLiteral("ASP.NET_SessionId"), QStringLiteral("SessionId Değerini Giriniz"),
                                      kayitli.value_or(QString()));
    const auto id = co_await soruIs;
    // A dialog left without a value or with an empty text ends here, and the stored id stays as it
    // was.
    if (!ben || !id || id->isEmpty())
        co_return;
    auto dene = kaydetVeDene(*id);
    co_await dene;
}

QCoro::Task<void> BilgisayardanController::oturumuQrDanKaydet()
{
    QPointer<BilgisayardanController> ben(this);
    auto ekranIs = Navigasyon::instance().pushBekle(QLatin1String(qrRotasi));
    const std::any sonuc = co_await ekranIs;
    // The pointer form of any_cast gives null instead of throwing when the screen returned nothing
    // or another type.
    const QString* metin = std::any_cast<QString>(&sonuc);
    if (!ben || !metin || metin->isEmpty())
        co_return;
    auto dene = kaydetVeDene(*metin);
    co_await dene;
}

QCoro::Task<void> BilgisayardanController::kaydetVeDene(QString id)
{
    QPointer<BilgisayardanController> ben(this);
    isYukleniyor.set(true);
    bool girildi = false;
    // An id that could inject into the Cookie header is refused and nothing is stored.
    auto kaydet = eokul.setEokulSessionId(id);
    if (co_await kaydet && ben) {
        try {
            auto test = eokul.isGirisYapilmis();
            girildi = co_await test;
        } catch (const std::exception&) {
            // A test that throws counts as not signed in, so the loading flag is still cleared
            // below.
            girildi = false;
        }
    }
    if (!ben)
        co_return;
    isYukleniyor.set(false);
    if (girildi) {
        if (kapatici)
            kapatici();
    } else {
        Bildirim::uyari(QStringLiteral("E-okula oturumu açılamadı"));
    }
}

} // namespace eokul
