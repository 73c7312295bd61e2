/*
 * Runs the preview of prepared messages from opening to sending. onIzleVeGonder pushes the screen
 * with the messages and waits; yuklendi turns them into shared items, which the search narrows for
 * display and the editor changes in place. onGonder confirms the cost, sends the whole of itemler
 * and pops the screen with the result, which ends the wait in onIzleVeGonder. The title's totals
 * follow the list on display, while the send works from the full one.
 */
#include "smsgonderici/view/onizleme_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"

#include <QLocale>
#include <QPointer>

#include <algorithm>

namespace smsgonderici {

// This sender stays in use when the route's argument brings none.
OnizlemeController::OnizlemeController() : gonderici(std::make_shared<GuvenSmsGonderici>()) {}

QCoro::Task<std::optional<GonderimSonucData>> OnizlemeController::onIzleVeGonder(
    std::vector<OnizlemeData> liste, std::shared_ptr<const SmsGonderici> gonderici)
{
    auto t = Navigasyon::instance().pushBekle(rota, OnizlemeControllerArgument{std::move(gonderici), std::move(liste)});
    const std::any sonuc = co_await t;
    // The pointer form of any_cast gives null instead of throwing, so a screen closed without a
    // send result ends in nullopt.
    if (const auto* s = std::any_cast<GonderimSonucData>(&sonuc))
        co_return *s;
    co_return std::nullopt;
}

// Stable, so messages with the same label keep their relative order.
void OnizlemeController::etiketeGoreSirala(std::vector<Oge>& liste)
{
    // Plain code-unit order: "10" < "100" < "9".
    std::stable_sort(liste.begin(), liste.end(), [](const Oge& a, const Oge& b) {
        return QStringView(a->etiket).compare(QStringView(b->etiket), Qt::CaseSensitive) < 0;
    });
}

QCoro::Task<void> OnizlemeController::yuklendi()
{
    const auto* a = argumentAs<OnizlemeControllerArgument>();
    if (!a)
        co_return;
    if (a->gonderici)
        gonderici = a->gonderici;
    itemler.clear();
    itemler.reserve(a->liste.size());
    // Each message gets one shared object. The filtered list and the editor hold the same
    // pointers, so an edit made during a search also reaches itemler and is sent.
    for (const OnizlemeData& d : a->liste)
        itemler.push_back(std::make_shared<OnizlemeData>(d));
    etiketeGoreSirala(itemler);
    auto f = filtrele(itemler);
    co_await f;
    setBaslik(itemler);
}

// Totals cover just the list passed in: three messages costing 1, 1 and 2 credits give "3 Sms   4
// Kontör".
void OnizlemeController::setBaslik(const std::vector<Oge>& liste)
{
    int64_t kontor = 0;
    for (const Oge& o : liste)
        kontor += SmsGonderici::getKontorSayisi(o->mesaj);
    baslik.set(QString::number(liste.size()) + QStringLiteral(" Sms   ") + QString::number(kontor) +
               QStringLiteral(" Kontör"));
}

void OnizlemeController::_goster()
{
    // Language-independent upper-casing: "i" becomes "I".
    const QString aranan = _arama.toUpper();
    std::vector<Oge> kalan;
    // Filtering starts from itemler each time, so a shorter search text brings rows back. An empty
    // search keeps them all.
    for (const Oge& o : itemler)
        if (aranan.isEmpty() || o->etiket.toUpper().contains(aranan) || o->telefon.toUpper().contains(aranan) ||
            o->mesaj.toUpper().contains(aranan))
            kalan.push_back(o);
    etiketeGoreSirala(kalan);
    setBaslik(kalan);
    auto f = filtrele(std::move(kalan));
    // A QCoro task starts at once and runs on after its Task object is dropped, so nothing waits
    // here.
    Q_UNUSED(f);
}

QCoro::Task<void> OnizlemeController::onTextDegisti(QString metin)
{
    _arama = std::move(metin);
    _goster();
    co_return;
}

void OnizlemeController::mesajDegisti(const Oge& item, QString mesaj)
{
    // Unchanged text stops here, which spares the totals and the list a refresh.
    if (!item || item->mesaj == mesaj)
        return;
    item->mesaj = std::move(mesaj);
    std::vector<Oge> gosterilen = liste();
    setBaslik(gosterilen);
    auto g = guncelle();
    Q_UNUSED(g);
}

QString OnizlemeController::onayMesaji(size_t adet, int64_t kontor)
{
    return QString::number(adet) + QStringLiteral(" adet sms göndermek için toplamda ") + QString::number(kontor) +
           QStringLiteral(" adet kontör harcanacak. Devam etmek istediğinizden emin misiniz");
}

QString OnizlemeController::sonucMesaji(const GonderimSonucData& s)
{
    // The shortest form of a whole number has no decimals, so ".0" is added: 12 becomes "12.0 TL",
    // while 12.5 stays "12.5 TL".
    return QStringLiteral("Durum : ") + s.mesaj + QStringLiteral("\nSms Aded : ") + QString::number(s.smsSayisi) +
           QStringLiteral("\nMaliyet : ") + QString::number(s.tutar, 'g', QLocale::FloatingPointShortest) +
           (s.tutar == double(int64_t(s.tutar)) ? QStringLiteral(".0") : QString()) + QStringLiteral(" TL");
}

QCoro::Task<void> OnizlemeController::onGonder()
{
    // The screen can close during any wait below and take the controller with it, so self is
    // checked before members are used again.
    QPointer<OnizlemeController> self(this);
    const DilGenel& dil = DilGenel::inst();
    auto ag = InternetHelper::internetVar(true);
    if (!co_await ag)
        co_return;
    if (!self)
        co_return;
    if (itemler.empty()) {
        ServisBildirim::uyari(QStringLiteral("Sms oluşturmadınız"));
        co_return;
    }
    std::vector<SmsData> mesajlar;
    mesajlar.reserve(itemler.size());
    int64_t kontor = 0;
    // Messages hidden by a search are included, so the credits are summed afresh instead of taken
    // from the title. The copies are made before the question, so what was counted is what is
    // sent.
    for (const Oge& o : itemler) {
        mesajlar.push_back({o->telefon, o->mesaj});
        kontor += SmsGonderici::getKontorSayisi(o->mesaj);
    }
    DialogSecenek onay;
    onay.baslik = QStringLiteral("Gönderimi Onayla");
    onay.mesaj = onayMesaji(itemler.size(), kontor);
    onay.olumsuzYazi = dil.iptal();
    onay.olumluYazi = dil.gonder();
    // Sending spends the account's credits: the question opens on Cancel.
    onay.yikici = true;
    auto o = Dialoglar::goster(onay);
    const bool evet = co_await o;
    if (!self || !evet)
        co_return;
    mesgul.set(true);
    // The local pointer keeps the sender alive until the request ends, even if the controller goes
    // first.
    const std::shared_ptr<const SmsGonderici> g = gonderici;
    auto t = g->gonder(std::move(mesajlar));
    const GonderimSonucData sonuc = co_await t;
    if (!self)
        co_return;
    mesgul.set(false);
    if (!sonuc.isBasarili) {
        // One request carries every message: none of them went out.
        ServisBildirim::uyari(sonuc.mesaj + QStringLiteral("\n") + QString::number(itemler.size()) +
                              QStringLiteral(" adet sms gönderilemedi"));
        co_return;
    }
    DialogSecenek bilgi;
    bilgi.baslik = QStringLiteral("Sonuç");
    bilgi.mesaj = sonucMesaji(sonuc);
    bilgi.olumluYazi = dil.tamam();
    auto b = Dialoglar::goster(bilgi);
    co_await b;
    if (!self)
        co_return;
    Navigasyon& nav = Navigasyon::instance();
    // The user may have moved to another screen by now, and popping then would close the wrong
    // one. The any holds a GonderimSonucData, the exact type onIzleVeGonder casts to.
    if (nav.mevcut() && nav.mevcut()->controller() == this) {
        nav.overlaylariKapat();
        nav.pop(std::any(sonuc));
    }
}

}
