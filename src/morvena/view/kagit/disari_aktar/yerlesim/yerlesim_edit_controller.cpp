/*
 * Holds the state behind the form that adds or changes an export layout. yuklendi installs a
 * working layout, either a copy of the one passed in or a blank from _getBos, and calisanAta
 * derives the input texts from it. Typing updates text and layout together; kaydet then validates
 * and hands the service a copy. A successful add loads the next blank, while a successful change
 * copies the values back into the caller's layout and leaves the screen. Unsaved changes are found
 * by comparing the current texts with _saklananlar, so that snapshot must be renewed whenever the
 * texts count as saved.
 */
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_edit_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_servis.h"
#include "morvena/view/kagit/kagit_servis.h"

#include <QPointer>

namespace {
const DilGenel& yecDil() { return DilGenel::inst(); }

bool yecRakamlar(const QString& metin)
{
    for (const QChar c : metin)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
}

YerlesimEditController::YerlesimEditController()
    : itemAd(DilGenel::inst().yerlesim()), calisan(std::make_shared<YerlesimData>()),
      kagitServis(std::make_shared<KagitServis>())
{
}

void YerlesimEditController::onReady()
{
    auto t = yuklendi();
    Q_UNUSED(t);
}

// Texts are filled before calisan is set, so whoever reacts to the new layout finds texts that
// match its fields. Position i in both text lists belongs to field i of the layout. The snapshot
// comes last because it is taken from the new texts.
void YerlesimEditController::calisanAta(YerlesimPtr yeni)
{
    adMetni = yeni->b;
    siralamaMetinleri.clear();
    genislikMetinleri.clear();
    for (const YerlesimAlanData& a : yeni->c) {
        siralamaMetinleri.push_back(QString::number(a.c));
        genislikMetinleri.push_back(QString::number(a.d));
    }
    calisan.set(std::move(yeni));
    _saklananlar = girdiler();
}

QStringList YerlesimEditController::girdiler() const
{
    QStringList l{adMetni};
    for (const QString& m : siralamaMetinleri)
        l << m;
    for (const QString& m : genislikMetinleri)
        l << m;
    return l;
}

QCoro::Task<void> YerlesimEditController::yuklendi()
{
    if (const auto* arg = argumentAs<YerlesimEditControllerArgument>()) {
        if (arg->kagitServis)
            kagitServis = arg->kagitServis;
        if (arg->yerlesim) {
            gelen = arg->yerlesim;
            gelenAd = gelen->b;
            // Editing a copy keeps the caller's layout unchanged if the user closes without saving
            // or the save fails.
            auto kopya = std::make_shared<YerlesimData>();
            kopya->setKopya(*gelen);
            calisanAta(std::move(kopya));
            isGuncelleme.set(true);
        } else {
            calisanAta(_getBos());
        }
    }
    _saklananlar = girdiler();
    satirlarHazir.set(satirlarHazir() + 1);
    co_return;
}

YerlesimPtr YerlesimEditController::_getBos()
{
    auto y = std::make_shared<YerlesimData>();
    try {
        y->a = UniqIdHelper::getUniqueInt();
    } catch (const UniqIdHatasi&) {
        // The id scheme has told the user; saving asks for an id again and refuses without one.
        y->a = 0;
    }
    // Four fixed fields come first, then the answers: one field for the whole form when f is 1,
    // otherwise one for each form field whose m is 5. A form with f other than 1 and two such
    // fields gives 4 + 2 = 6 rows.
    for (int64_t tur : {1, 2, 3, 4})
        y->c.push_back(YerlesimAlanData::getYerlesimAlanData(tur));
    const OptikFormEntity& form = kagitServis->cevapServis->optikForm;
    if (form.f == 1) {
        y->c.push_back(YerlesimAlanData::getYerlesimAlanData(5));
    } else {
        for (const OptikFormAlanEntity& alan : form.alanlar)
            if (alan.m == 5)
                y->c.push_back(YerlesimAlanData::getYerlesimAlanData(5, alan.d));
    }
    return y;
}

QString YerlesimEditController::getAlanAdi(const YerlesimAlanData& alan) const
{
    // A course id above 0 decides the heading before the field kind is looked at. A course that
    // can't be found still gets a heading, the deleted-item text, so its row stays recognisable.
    if (alan.b > 0) {
        if (const DersPtr d = kagitServis->cevapServis->getDersEntity(alan.b))
            return d->c;
        return yecDil().itemSilindi(Dil::inst().ders());
    }
    switch (alan.a) {
    case 1: return yecDil().adSoyad();
    case 2: return yecDil().ogrenciNumara();
    case 3: return Dil::inst().sinif();
    case 4: return Dil::inst().kitapcikTuru();
    case 5: return Dil::inst().cevaplar();
    default: return yecDil().tanimsiz();
    }
}

int64_t YerlesimEditController::sayiOku(const QString& metin)
{
    // The digit check refuses signs and blanks, which toLongLong would accept: "-5" gives 0 and
    // "007" gives 7. Empty text passes the check but fails the conversion, and so does a number
    // beyond 64 bits; both give 0.
    if (!yecRakamlar(metin))
        return 0;
    bool tamam = false;
    const qlonglong v = metin.toLongLong(&tamam);
    return tamam ? int64_t(v) : 0;
}

QString YerlesimEditController::adHatasi(const QString& metin)
{
    // A name of blanks only counts as filled.
    return metin.isEmpty() ? yecDil().bosBirakmayiniz() : QString();
}

QString YerlesimEditController::siralamaHatasi(const QString& metin)
{
    return metin.isEmpty() ? yecDil().bosBirakmayiniz() : QString();
}

QString YerlesimEditController::genislikHatasi(const QString& metin)
{
    // Emptiness is tested on the text because sayiOku turns both "" and "0" into 0. A width equal
    // to enBuyukGenislik still passes; one more is refused.
    if (metin.isEmpty())
        return yecDil().bosBirakmayiniz();
    // The export pads every cell to its width, so a huge width would exhaust memory; a text that
    // is no 64-bit number reads as 0 and passes.
    if (sayiOku(metin) > YerlesimAlanData::enBuyukGenislik)
        return yecDil().itemGecersiz(yecDil().genislik());
    return {};
}

void YerlesimEditController::onAdDegisti(const QString& metin)
{
    adMetni = metin;
    calisan()->b = metin;
}

void YerlesimEditController::onSiralamaDegisti(size_t indis, const QString& metin)
{
    // The index comes from a row built earlier, so it is checked against the layout and the texts
    // before either is written.
    if (indis >= calisan()->c.size() || indis >= siralamaMetinleri.size())
        return;
    // The text is kept beside the number: a cleared input leaves "" here and 0 in the layout, and
    // only the text lets _isGecerli tell it from a typed 0.
    siralamaMetinleri[indis] = metin;
    calisan()->c[indis].c = sayiOku(metin);
}

void YerlesimEditController::onGenislikDegisti(size_t indis, const QString& metin)
{
    if (indis >= calisan()->c.size() || indis >= genislikMetinleri.size())
        return;
    genislikMetinleri[indis] = metin;
    calisan()->c[indis].d = sayiOku(metin);
}

bool YerlesimEditController::_isGecerli()
{
    bool gecerli = adHatasi(adMetni).isEmpty();
    for (const QString& m : siralamaMetinleri)
        gecerli = gecerli && siralamaHatasi(m).isEmpty();
    for (const QString& m : genislikMetinleri)
        gecerli = gecerli && genislikHatasi(m).isEmpty();
    if (!gecerli) {
        ServisBildirim::uyari(yecDil().gerekliAlanlariDoldurunuz());
        return false;
    }
    const YerlesimPtr mevcut = YerlesimServis::inst().getirFromAd(calisan()->b);
    // A match with the same id is the layout itself, so a change that keeps its name passes. Only
    // another layout with that name blocks the save.
    if (mevcut && mevcut->a != calisan()->a) {
        ServisBildirim::uyari(yecDil().itemZatenMevcut(yazilanAd(calisan()->b)));
        return false;
    }
    return true;
}

QCoro::Task<void> YerlesimEditController::onEkle()
{
    if (!_isGecerli())
        co_return;
    YerlesimPtr y = calisan();
    // An id of 0 means _getBos could not get one. The save tries again here and stops before the
    // service is called if that fails too.
    if (y->a == 0) {
        try {
            y->a = UniqIdHelper::getUniqueInt();
        } catch (const UniqIdHatasi&) {
            ServisBildirim::uyari(yecDil().itemEklenemedi(itemAd));
            co_return;
        }
    }
    // The controller may be destroyed while the service writes, so self is checked before any
    // member is used after the wait.
    QPointer<YerlesimEditController> self(this);
    auto t = YerlesimServis::inst().ekle(std::make_shared<YerlesimData>(y->getKopya()));
    const bool tamam = co_await t;
    if (!self)
        co_return;
    if (!tamam) {
        ServisBildirim::uyari(yecDil().itemEklenemedi(itemAd));
        co_return;
    }
    ServisBildirim::olumlu(yecDil().itemEklendi(itemAd));
    // The saved layout is recorded for the caller before a fresh blank takes its place. The reset
    // signal goes out before the row signal, so the rebuilt rows start without messages.
    eklenenler.push_back(y->getKopya());
    calisanAta(_getBos());
    formSifirlama.set(formSifirlama() + 1);
    satirlarHazir.set(satirlarHazir() + 1);
}

QCoro::Task<void> YerlesimEditController::onGuncelle()
{
    if (!_isGecerli())
        co_return;
    QPointer<YerlesimEditController> self(this);
    auto t = YerlesimServis::inst().guncelle(std::make_shared<YerlesimData>(calisan()->getKopya()));
    const bool tamam = co_await t;
    if (!self)
        co_return;
    if (!tamam) {
        ServisBildirim::uyari(yecDil().itemGuncellenemedi(itemAd));
        co_return;
    }
    ServisBildirim::olumlu(yecDil().itemGuncellendi(itemAd));
    // The caller's object is changed only after the write succeeded, and in place, so everyone who
    // shares it sees the new values.
    if (gelen)
        gelen->setKopya(*calisan());
    // Must be set before ekrandanCik, which passes it on through sonuc.
    guncellendi = true;
    _saklananlar = girdiler();
    ekrandanCik();
}

QCoro::Task<void> YerlesimEditController::kaydet()
{
    if (isGuncelleme()) {
        auto t = onGuncelle();
        co_await t;
    } else {
        auto t = onEkle();
        co_await t;
    }
}

// The type held depends on the mode: a bool after a change, a vector of YerlesimData after adding.
// The vector may be empty, but the std::any still has a value.
std::any YerlesimEditController::sonuc() const
{
    if (isGuncelleme())
        return guncellendi;
    return eklenenler;
}

void YerlesimEditController::onKapat()
{
    Dialoglar::degisiklikVarsaSorKapat(this, degisiklikVar(), [this] { ekrandanCik(); });
}

void YerlesimEditController::ekrandanCik()
{
    Navigasyon& nav = Navigasyon::instance();
    // Pops only while this controller's screen is on top; otherwise the pop would close some other
    // screen.
    if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
        nav.pop(sonuc());
}

QString YerlesimEditController::ekranBasligi() const
{
    // The title uses the name as loaded, so it does not follow what is typed.
    if (isGuncelleme())
        return gelenAd;
    return StringExtension::kelimelerinIlkHarfiniBuyut(yecDil().yeniItem(itemAd));
}

void YerlesimEditController::onClose()
{
    adMetni.clear();
    siralamaMetinleri.clear();
    genislikMetinleri.clear();
}
