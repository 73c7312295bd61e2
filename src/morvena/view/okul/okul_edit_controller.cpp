/*
 * Runs the form that adds or edits one school. An argument carrying a school switches it to
 * editing; without one it adds. Typing changes the working record okul, and kaydet checks it
 * through _isGecerli before writing a trimmed name. An edit leaves the screen once stored, while
 * adding clears the form for the next school and collects the stored ones. sonuc hands the outcome
 * to the caller when ekrandanCik pops the screen.
 */
#include "morvena/view/okul/okul_edit_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <exception>

namespace {
const DilGenel& okulEditDil() { return DilGenel::inst(); }

void olay(EsitlemeOlayType tur)
{
    // The task is not awaited, so a save does not wait for the event or learn how it ended.
    auto t = EsitlemeOlayIsleyici::olay(tur);
    Q_UNUSED(t);
}

// A write of the school row alone; a database error is logged and reads as false.
template <class F>
bool yaz(const char* yer, F&& is)
{
    try {
        return is();
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QString::fromUtf8(yer));
        return false;
    }
}
}

OkulEditController::OkulEditController() : itemAd(okulEditDil().okul()) {}

void OkulEditController::onReady()
{
    auto t = yuklendi();
    Q_UNUSED(t);
}

QCoro::Task<void> OkulEditController::yuklendi()
{
    if (const auto* arg = argumentAs<OkulEditControllerArgument>(); arg && arg->okul) {
        // The caller's object is kept aside and the form works on a copy, so leaving without
        // saving does not alter the caller's record.
        gelenOkul = arg->okul;
        okul.setKopya(*gelenOkul);
        isGuncelleme.set(true);
        ad.set(okul.c);
    }
    // Read after the name is loaded; any earlier, it would miss the name of the school being
    // edited.
    _saklananAd = ad();
    co_return;
}

void OkulEditController::onAdDegisti(const QString& metin)
{
    // okul.c is what gets checked and saved, ad is what observers see; both must change together.
    okul.c = metin;
    ad.set(metin);
}

QString OkulEditController::adHatasi(const QString& metin)
{
    // Outer spaces do not count: "   " is reported as blank. The length is in UTF-16 units, so an
    // emoji can take two. An empty result means the name is valid.
    const QString ad = metin.trimmed();
    if (ad.isEmpty())
        return okulEditDil().bosBirakmayiniz();
    if (ad.size() > adEnFazla)
        return okulEditDil().enFazlaAdetKarakterOlabilir(adEnFazla);
    return {};
}

QString OkulEditController::baslik() const
{
    // The title reads the caller's record, so it keeps the stored name while a new one is being
    // typed.
    if (isGuncelleme())
        return gelenOkul ? gelenOkul->c : okul.c;
    return StringExtension::kelimelerinIlkHarfiniBuyut(okulEditDil().yeniItem(itemAd));
}

bool OkulEditController::_isGecerli()
{
    if (!adHatasi(okul.c).isEmpty()) {
        ServisBildirim::uyari(okulEditDil().gerekliAlanlariDoldurunuz());
        return false;
    }
    // The search uses the trimmed name because that is the form both saves write.
    const QString aranan = okul.c.trimmed();
    std::optional<OkulEntity> mevcut;
    try {
        // A failed lookup stops the save, as it cannot tell whether the name is taken.
        mevcut = Veritabani::inst().okul().getirFromAd(aranan);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("OkulEditController->_isGecerli"));
        ServisBildirim::uyari(okulEditDil().islemGerceklestirilemedi());
        return false;
    }
    // A hit with the same id is the record itself: editing school 7 passes on hit 7 but is refused
    // on hit 9.
    if (mevcut && mevcut->a != okul.a) {
        ServisBildirim::uyari(okulEditDil().itemZatenMevcut(yazilanAd(aranan)));
        return false;
    }
    return true;
}

QCoro::Task<void> OkulEditController::onEkle()
{
    if (!_isGecerli())
        co_return;
    OkulEntity yeni;
    yeni.c = okul.c.trimmed();
    if (!yaz("OkulEditController->onEkle", [&] { return Veritabani::inst().okul().ekle(yeni, false); })) {
        ServisBildirim::uyari(okulEditDil().itemEklenemedi(itemAd));
        co_return;
    }
    kaydedildi = true;
    olay(EsitlemeOlayType::veriDegisti);
    ServisBildirim::olumlu(okulEditDil().itemEklendi(itemAd));
    eklenenler.push_back(yeni.getKopya());
    // The form is cleared only after a successful write, so a failed one leaves the typed name in
    // place.
    okul = OkulEntity();
    ad.set(QString());
    _saklananAd.clear();
    // Counting up gives a new value after each add, so two adds in a row are two separate changes.
    formSifirlama.set(formSifirlama() + 1);
}

QCoro::Task<void> OkulEditController::onGuncelle()
{
    if (!_isGecerli())
        co_return;
    OkulEntity kopya;
    kopya.setKopya(okul);
    kopya.c = okul.c.trimmed();
    if (!yaz("OkulEditController->onGuncelle", [&] { return Veritabani::inst().okul().guncelle(kopya, false); })) {
        ServisBildirim::uyari(okulEditDil().itemGuncellenemedi(itemAd));
        co_return;
    }
    okul.setKopya(kopya);
    kaydedildi = true;
    olay(EsitlemeOlayType::veriDegisti);
    ServisBildirim::olumlu(okulEditDil().itemGuncellendi(itemAd));
    // The caller shares this object, so its list can redraw with the new name without loading it
    // again.
    if (gelenOkul)
        gelenOkul->setKopya(kopya);
    // Must be set before ekrandanCik, which reads it through sonuc.
    guncellendi = true;
    ekrandanCik();
}

QCoro::Task<void> OkulEditController::kaydet()
{
    if (isGuncelleme()) {
        auto t = onGuncelle();
        co_await t;
    } else {
        auto t = onEkle();
        co_await t;
    }
}

std::any OkulEditController::sonuc() const
{
    // The type held depends on the mode, and std::any_cast matches exact types, so receivers rely
    // on both staying as they are.
    if (isGuncelleme())
        return guncellendi;
    return eklenenler;
}

void OkulEditController::onKapat()
{
    Dialoglar::degisiklikVarsaSorKapat(this, degisiklikVar(), [this] { ekrandanCik(); });
}

void OkulEditController::ekrandanCik()
{
    Navigasyon& nav = Navigasyon::instance();
    // Pops only while this controller's screen is on top; otherwise another screen would be closed
    // with this result.
    if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
        nav.pop(sonuc());
}

void OkulEditController::onClose()
{
    // The closing event is sent only if at least one write succeeded while the screen was open.
    if (kaydedildi)
        olay(EsitlemeOlayType::ekranKapatildi);
}
