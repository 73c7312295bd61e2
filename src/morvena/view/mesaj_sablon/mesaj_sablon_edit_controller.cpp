/*
 * Holds the form state for adding or updating a message template and writes it to the database.
 * kayit is the record to be saved, while adText and mesajText mirror its texts for the screen and
 * for the check for unsaved changes. Saving runs _isGecerli, then the database write, then the
 * change event. After an add the form is emptied for the next template; after an update the screen
 * closes with its result.
 */
#include "morvena/view/mesaj_sablon/mesaj_sablon_edit_controller.h"

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/mesaj_sablon/ozel_alan.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/mesaj_sablon/mesaj_sablon_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>

namespace {
// The returned task is dropped on purpose: the form does not wait for the event to be handled.
void mesajSablonEditOlay(EsitlemeOlayType tur)
{
    auto t = EsitlemeOlayIsleyici::olay(tur);
    Q_UNUSED(t);
}

// A thrown database error is logged under yer and becomes false, so callers handle a refused write
// and a failed one in the same way.
template <class F>
bool mesajSablonYaz(F&& yaz, const char* yer)
{
    try {
        return yaz();
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QString::fromLatin1(yer));
        return false;
    }
}
}

MesajSablonEditController::MesajSablonEditController() : item(Dil::inst().mesajSablon())
{
    // The title for a new template; yuklendi replaces it with the template's name in update mode.
    baslik.set(DilGenel::inst().yeniItem(item));
}

void MesajSablonEditController::onReady()
{
    auto t = yuklendi();
    Q_UNUSED(t);
}

QCoro::Task<void> MesajSablonEditController::yuklendi()
{
    const auto* a = argumentAs<MesajSablonEditControllerArgument>();
    if (!a)
        co_return;
    if (a->sablon) {
        gecilen = a->sablon;
        // The form edits a copy, so leaving without saving keeps the caller's object as it was;
        // gecilen is held to write the result back after an update.
        kayit.setKopya(*a->sablon);
        guncellemeModu.set(true);
        baslik.set(kayit.c);
        adText.set(kayit.c);
        mesajText.set(kayit.d);
    } else if (a->klonMesaj) {
        kayit.d = *a->klonMesaj;
        mesajText.set(kayit.d);
    }
    imlec.reset();
    // Taken after the texts are filled, so an untouched template or clone closes without a
    // question.
    metinleriSakla();
}

void MesajSablonEditController::setAd(const QString& ad)
{
    kayit.c = ad;
    adText.set(ad);
}

void MesajSablonEditController::setMesaj(const QString& mesaj)
{
    kayit.d = mesaj;
    mesajText.set(mesaj);
}

// The trimmed name is measured, so 50 characters followed by blanks pass and 51 do not.
QString MesajSablonEditController::adHatasi() const
{
    const QString ad = kayit.c.trimmed();
    if (ad.isEmpty())
        return DilGenel::inst().bosBirakmayiniz();
    if (ad.size() > adEnFazla)
        return DilGenel::inst().enFazlaAdetKarakterOlabilir(adEnFazla);
    return {};
}

QCoro::Task<void> MesajSablonEditController::ozelAlanEkle()
{
    // The controller can be destroyed while the dialog is open; the guarded pointer then turns
    // null and nothing is touched.
    QPointer<MesajSablonEditController> self(this);
    auto d = OzelAlan::ozelAlanEkleDialog();
    const std::optional<QString> p = co_await d;
    if (!self || !p)
        co_return;
    ozelAlanYerlestir(*p);
}

void MesajSablonEditController::ozelAlanYerlestir(const QString& ozelAlan)
{
    const QString t = mesajText();
    const QString ek = QStringLiteral(" ") + ozelAlan + QStringLiteral(" ");
    QString yeni;
    // With text "Not: 85", cursor 4 and placeholder "#x" the text becomes "Not: #x  85" and the
    // cursor 4 + 4 = 8, just after the inserted blank. A cursor at the very end takes the append
    // branch, with the same effect. imlec is moved before mesajText is set because the screen's
    // binding reads it to place the cursor.
    if (imlec && *imlec >= 0 && *imlec < t.size()) {
        yeni = t.left(*imlec) + ek + t.mid(*imlec);
        imlec = int(*imlec + ek.size());
    } else {
        yeni = t + ek;
        if (imlec)
            imlec = int(yeni.size());
    }
    kayit.d = yeni;
    mesajText.set(yeni);
}

QCoro::Task<bool> MesajSablonEditController::_isGecerli()
{
    const DilGenel& dil = DilGenel::inst();
    // Names are kept trimmed, so "Sonuç " cannot sit beside "Sonuç".
    kayit.c = kayit.c.trimmed();
    if (!adHatasi().isEmpty()) {
        hatalariGoster.set(true);
        Bildirim::uyari(dil.gerekliAlanlariDoldurunuz());
        co_return false;
    }
    if (kayit.d.isEmpty()) {
        Bildirim::uyari(dil.itemBelirlemediniz(dil.mesaj()));
        co_return false;
    }
    if (kayit.d.size() > mesajEnFazla) {
        Bildirim::uyari(dil.itemEnFazlaMiktarOlabilir(dil.mesaj(), GenelAyar::inst().toStringDil(QString::number(mesajEnFazla))));
        co_return false;
    }
    QPointer<MesajSablonEditController> self(this);
    auto t = StandartDataServis::getMesajSablon(kayit.c);
    std::shared_ptr<MesajSablonEntity> ayni = co_await t;
    if (!self)
        co_return false;
    // A record with the same a is the one being edited, so an update may keep its own name.
    if (ayni && ayni->a != kayit.a) {
        Bildirim::uyari(dil.itemZatenMevcut(yazilanAd(kayit.c)));
        co_return false;
    }
    co_return true;
}

QCoro::Task<void> MesajSablonEditController::onEkle()
{
    QPointer<MesajSablonEditController> self(this);
    auto g = _isGecerli();
    const bool gecerli = co_await g;
    if (!self || !gecerli)
        co_return;
    const DilGenel& dil = DilGenel::inst();
    if (!mesajSablonYaz([this] { return Veritabani::inst().mesajSablon().ekle(kayit); },
                        "MesajSablonEditController->onEkle")) {
        Bildirim::uyari(dil.itemEklenemedi(item));
        co_return;
    }
    degisti = true;
    mesajSablonEditOlay(EsitlemeOlayType::veriDegisti);
    Bildirim::olumlu(dil.itemEklendi(item));
    // The copy is taken before kayit is replaced by an empty record; sonuc() later answers these
    // copies.
    eklenenler.push_back(kayit.getKopya());
    kayit = MesajSablonEntity();
    adText.set(QString());
    mesajText.set(QString());
    // Must follow the two cleared texts, otherwise the emptied form would count as changed.
    metinleriSakla();
    imlec.reset();
    hatalariGoster.set(false);
}

QCoro::Task<void> MesajSablonEditController::onGuncelle()
{
    QPointer<MesajSablonEditController> self(this);
    auto g = _isGecerli();
    const bool gecerli = co_await g;
    if (!self || !gecerli)
        co_return;
    const DilGenel& dil = DilGenel::inst();
    if (!mesajSablonYaz([this] { return Veritabani::inst().mesajSablon().guncelle(kayit); },
                        "MesajSablonEditController->onGuncelle")) {
        Bildirim::uyari(dil.itemGuncellenemedi(item));
        co_return;
    }
    degisti = true;
    mesajSablonEditOlay(EsitlemeOlayType::veriDegisti);
    Bildirim::olumlu(dil.itemGuncellendi(item));
    // The caller's object is changed only once the database has accepted the update.
    if (gecilen)
        gecilen->setKopya(kayit);
    // Set before ekrandanCik, which reads it through sonuc() for the answer.
    guncellendi = true;
    metinleriSakla();
    ekrandanCik();
}

QCoro::Task<void> MesajSablonEditController::onKaydet()
{
    auto t = guncellemeModu() ? onGuncelle() : onEkle();
    co_await t;
}

// The type held depends on the mode: bool for an update, a vector of MesajSablonEntity for adding.
// The receiver must cast to the matching one.
std::any MesajSablonEditController::sonuc() const
{
    if (guncellemeModu())
        return std::any(guncellendi);
    return std::any(eklenenler);
}

void MesajSablonEditController::onKapat()
{
    Dialoglar::degisiklikVarsaSorKapat(this, degisiklikVar(), [this] { ekrandanCik(); });
}

void MesajSablonEditController::ekrandanCik()
{
    Navigasyon& nav = Navigasyon::instance();
    // pop() acts on the current screen, so without this test a late call could close another
    // screen lying on top.
    if (nav.mevcut() && nav.mevcut()->controller() == this)
        nav.pop(sonuc());
}

// Reports the closing only if something was saved while the form was open.
void MesajSablonEditController::onClose()
{
    if (degisti)
        mesajSablonEditOlay(EsitlemeOlayType::ekranKapatildi);
}
