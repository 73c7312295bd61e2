/*
 * Runs two screens for the additional entries of one question: a list that can delete them, and an
 * editor that adds or changes one. The list pushes the editor and waits for its result, a vector
 * of added entries or, after an edit, a bool. Both screens share one cache and one group of
 * entries, so a stored addition or deletion is applied to both vectors. The database is written
 * first; memory and the data-changed event follow only on success.
 */
#include "morvena/view/cevap/ozel_cevap_liste_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/io/helper/sayi_metin.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_controller.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>

#include <algorithm>

namespace {

void ozelCevapOlay(EsitlemeOlayType olay)
{
    auto t = EsitlemeOlayIsleyici::olay(olay);
    Q_UNUSED(t);
}

// The group must have its primary entry set, since that entry's d picks the form field. Callers
// treat a null result as not numeric.
const OptikFormAlanEntity* ozelCevapAlan(const CevapServis& servis, const CevapAnahtariKume& kume)
{
    return servis.optikForm.getAlanFromDersUid(kume.birincilAnahtar->d);
}

}  // namespace

// --- list ---

bool OzelCevapListeController::yuklendi()
{
    const auto* a = argumentAs<OzelCevapListeControllerArgument>();
    // On failure the members keep the empty objects they were built with, so cevapServis and
    // kume() stay non-null.
    if (!a || !a->cevapServis || !a->kume) {
        hata = QStringLiteral("OzelCevapListeControllerArgument arguments error");
        ServisBildirim::log(hata, QStringLiteral("OzelCevapListeController->yuklendi"));
        return false;
    }
    cevapServis = a->cevapServis;
    kume.set(a->kume);
    setListe();
    return true;
}

void OzelCevapListeController::setListe()
{
    // Without a state there is no list to fill. The screen queues a call of its own for when the
    // list exists.
    AnimasyonluListeState* s = listeAnahtari.state();
    if (!s)
        return;
    std::vector<ListeOgesi> ogeler;
    // Shows just the entries that carry the l mark the editor sets in _isGecerli; the group's
    // other entries stay out of the list.
    for (const auto& x : kume()->anahtarlar)
        if (x->l == 1)
            ogeler.push_back(x);
    auto t = s->filtrele(std::move(ogeler));
    Q_UNUSED(t);
}

bool OzelCevapListeController::isSayisal() const
{
    const OptikFormAlanEntity* alan = ozelCevapAlan(*cevapServis, *kume());
    return alan && alan->s == 1;
}

QString OzelCevapListeController::baslik() const { return CevapController::soruBaslik(kume()->soruNo); }

QCoro::Task<void> OzelCevapListeController::onEkleEkrani()
{
    QPointer<OzelCevapListeController> self(this);
    // A null entry opens the editor in add mode.
    auto t = Navigasyon::instance().pushBekle(OzelCevapEditController::rota,
                                              OzelCevapEditControllerArgument{nullptr, cevapServis, kume()});
    const std::any sonuc = co_await t;
    // The controller may be destroyed while the editor is open, so no member may be touched before
    // this check.
    if (!self)
        co_return;
    // The pointer form of any_cast gives null for an empty result or another type instead of
    // throwing.
    const auto* eklenenler = std::any_cast<std::vector<std::shared_ptr<CevapAnahtariEntity>>>(&sonuc);
    if (!eklenenler)
        co_return;
    // The editor has already put these entries into the cache and the group, so only the visible
    // rows are added here.
    if (AnimasyonluListeState* s = listeAnahtari.state()) {
        std::vector<ListeOgesi> ogeler(eklenenler->begin(), eklenenler->end());
        auto e = s->ekleToplu(std::move(ogeler));
        Q_UNUSED(e);
    }
}

QCoro::Task<void> OzelCevapListeController::onGuncelleEkrani(std::shared_ptr<CevapAnahtariEntity> anahtar)
{
    QPointer<OzelCevapListeController> self(this);
    auto t = Navigasyon::instance().pushBekle(OzelCevapEditController::rota,
                                              OzelCevapEditControllerArgument{anahtar, cevapServis, kume()});
    const std::any sonuc = co_await t;
    // Tests that a bool is present, not its value, so an editor closed without saving leads to the
    // refresh too.
    if (!self || !std::any_cast<bool>(&sonuc))
        co_return;
    if (AnimasyonluListeState* s = listeAnahtari.state()) {
        // The editor writes a stored update into the same object the row holds, so a refresh is
        // enough and no row is replaced.
        auto g = s->guncelle();
        Q_UNUSED(g);
    }
}

QCoro::Task<void> OzelCevapListeController::onSil(std::shared_ptr<CevapAnahtariEntity> anahtar)
{
    // The row and the cached entry go only after the database has deleted the record; a failure
    // leaves them all in place.
    if (!anahtar || !Veritabani::inst().cevapAnahtari().sil(*anahtar)) {
        ServisBildirim::uyari(DilGenel::inst().itemSilinemedi(Dil::inst().ozelCevap()));
        co_return;
    }
    isSilindi = true;
    ozelCevapOlay(EsitlemeOlayType::veriDegisti);
    // Compares pointers, not contents, so an entry is removed only where this very object is held.
    std::erase(cevapServis->cevapAnahtarlari, anahtar);
    std::erase(kume()->anahtarlar, anahtar);
    if (AnimasyonluListeState* s = listeAnahtari.state()) {
        auto t = s->sil(anahtar);
        // Nothing of the controller is used after this wait, so it needs no QPointer guard.
        co_await t;
    }
}

void OzelCevapListeController::onClose()
{
    if (isSilindi)
        ozelCevapOlay(EsitlemeOlayType::ekranKapatildi);
}

// --- editor ---

OzelCevapEditController::OzelCevapEditController() : itemAd(Dil::inst().ozelCevap()) {}

void OzelCevapEditController::yuklendi()
{
    const auto* a = argumentAs<OzelCevapEditControllerArgument>();
    // Taken before the argument check, so that an editor left with a bad argument still has a
    // baseline equal to its fields.
    _saklanan = girdiler();
    if (!a || !a->cevapServis || !a->kume)
        return;
    cevapServis = a->cevapServis;
    kume = a->kume;
    if (a->anahtar) {
        verilen = a->anahtar;
        auto kopya = std::make_shared<CevapAnahtariEntity>();
        kopya->setKopya(*verilen);
        anahtar.set(kopya);
        isEditModu.set(true);
        puan.metin.set(SayiMetin::kisa(verilen->k));
        isCevapAlani.set(verilen->h != -2);
    }
    // Taken again with the loaded entry and its points text; otherwise an untouched edit would
    // count as a change.
    _saklanan = girdiler();
    emit yenidenCiz();
}

const OptikFormAlanEntity* OzelCevapEditController::cevapAlani() const { return ozelCevapAlan(*cevapServis, *kume); }

bool OzelCevapEditController::isSayisal() const
{
    const OptikFormAlanEntity* alan = cevapAlani();
    return alan && alan->s == 1;
}

// Changing the kind discards the ticked options, because h is overwritten. The entry is altered in
// place and its pointer stays the same, so the observable must be refreshed by hand, as in the
// setters below.
void OzelCevapEditController::setCevapTuru(bool isCevap)
{
    anahtar()->h = isCevap ? 0 : -2;
    isCevapAlani.set(isCevap);
    anahtar.yenile();
    emit yenidenCiz();
}

void OzelCevapEditController::secenekTikla(int indis)
{
    CevapAnahtariEntity& x = *anahtar();
    // Option 0 uses the value 2, option 1 uses 4, option 2 uses 8. Ticking options 0 and 2 gives
    // 10, and clicking option 0 again leaves 8. Plus and minus work as set and clear because the
    // bit's state is tested first.
    const int64_t bit = int64_t(1) << (indis + 1);
    const bool dolu = x.h != -2 && CevapAnahtariEntity::isDogruCevapIsaretli(indis, x.h);
    x.h = dolu ? x.h - bit : x.h + bit;
    anahtar.yenile();
    emit yenidenCiz();
}

void OzelCevapEditController::veVeyaDegistir()
{
    CevapAnahtariEntity& x = *anahtar();
    x.m = x.isCokluCevapVeya() ? 1 : 0;
    anahtar.yenile();
    emit yenidenCiz();
}

// Writes the same m as veVeyaDegistir, so one entry cannot keep both settings.
void OzelCevapEditController::aralikDegistir()
{
    CevapAnahtariEntity& x = *anahtar();
    x.m = x.m == 1 ? 0 : 1;
    anahtar.yenile();
    emit yenidenCiz();
}

// With one decimal sign, "2.5" and "2,5" become the same text. An emptied field is stored as an
// empty string, not as nullopt, and girdiler tells the two apart.
void OzelCevapEditController::setSayisalCevap(const QString& metin)
{
    QString n = metin;
    n.replace(QLatin1Char('.'), QLatin1Char(','));
    anahtar()->n = n;
    anahtar.yenile();
    emit yenidenCiz();
}

QString OzelCevapEditController::puanKurali(const QString& metin)
{
    // An empty return means valid. The optional is tested for holding a value, so "0" passes.
    if (metin.trimmed().isEmpty() || MatematikHelper::toDouble(metin))
        return {};
    return DilGenel::inst().sayisalDegerGiriniz();
}

void OzelCevapEditController::setPuanMetni(const QString& metin)
{
    puan.yaz(metin);
    // Unreadable text counts as 0 only for the moment: _isGecerli rejects it before anything is
    // stored.
    anahtar()->k = MatematikHelper::toDouble(metin).value_or(0.0);
}

// Shared gate of onEkle and onGuncelle: checks the points, looks for a duplicate, and only then
// fills in the fields that tie the entry to its exam and question.
QCoro::Task<bool> OzelCevapEditController::_isGecerli()
{
    if (!formuDogrula({&puan})) {
        ServisBildirim::uyari(DilGenel::inst().gerekliAlanlariDoldurunuz());
        co_return false;
    }
    CevapAnahtariEntity& x = *anahtar();
    x.k = MatematikHelper::toDouble(puan.metin()).value_or(0.0);
    const bool sayisal = isSayisal();
    const CevapAnahtariEntity& p = *kume->birincilAnahtar;
    // Looks up by the group's own keys plus the answer, passing n for a numeric field and h for
    // options; the other is nullopt.
    const std::optional<CevapAnahtariEntity> bulunan = Veritabani::inst().cevapAnahtari().getOzelCevapAnahtariEntity(
        p.d, p.e, sayisal ? x.n : std::nullopt, cevapServis->sinav->a, p.f,
        sayisal ? std::nullopt : std::optional<int64_t>(x.h));
    // An edited entry whose answer is unchanged finds itself, and the equal a lets it pass.
    if (bulunan && bulunan->a != x.a) {
        ServisBildirim::uyari(DilGenel::inst().itemZatenMevcut(yazilanAd(cevapServis->getCevapAd(x, true, sayisal))));
        co_return false;
    }
    x.c = cevapServis->sinav->a;
    x.d = p.d;
    x.e = p.e;
    x.f = p.f;
    x.l = 1;
    co_return true;
}

QCoro::Task<void> OzelCevapEditController::onEkle()
{
    QPointer<OzelCevapEditController> self(this);
    auto t = _isGecerli();
    if (!co_await t || !self)
        co_return;
    CevapAnahtariEntity& x = *anahtar();
    if (!Veritabani::inst().cevapAnahtari().ekle(x)) {
        ServisBildirim::uyari(DilGenel::inst().itemEklenemedi(itemAd));
        co_return;
    }
    ozelCevapOlay(EsitlemeOlayType::veriDegisti);
    ServisBildirim::olumlu(DilGenel::inst().itemEklendi(itemAd));
    // One copy is shared by the cache, the group and the result, so that onSil can later find it
    // by pointer in both vectors.
    auto kopya = std::make_shared<CevapAnahtariEntity>(x.getKopya());
    cevapServis->cevapAnahtarlari.push_back(kopya);
    kume->anahtarlar.push_back(kopya);
    eklenenler.push_back(kopya);
    // The kind choice stays: a wrongly answered entry starts the next one as such.
    auto yeni = std::make_shared<CevapAnahtariEntity>();
    if (!isCevapAlani())
        yeni->h = -2;
    // Releases the old entry, so the reference x must not be used from here on.
    anahtar.set(yeni);
    emit yenidenCiz();
    puan.birak();
    // Comes last, so that the fresh entry and the current points text form the new baseline.
    _saklanan = girdiler();
}

QCoro::Task<void> OzelCevapEditController::onGuncelle()
{
    QPointer<OzelCevapEditController> self(this);
    auto t = _isGecerli();
    if (!co_await t || !self)
        co_return;
    CevapAnahtariEntity& x = *anahtar();
    if (!Veritabani::inst().cevapAnahtari().guncelle(x)) {
        ServisBildirim::uyari(DilGenel::inst().itemGuncellenemedi(itemAd));
        co_return;
    }
    ozelCevapOlay(EsitlemeOlayType::veriDegisti);
    ServisBildirim::olumlu(DilGenel::inst().itemGuncellendi(itemAd));
    // The given entry changes only now, after the store succeeded, and its other holders see the
    // new values at once.
    if (verilen)
        verilen->setKopya(x);
    // Must be set before ekrandanCik, which hands this flag back through sonuc.
    isGuncellendi = true;
    _saklanan = girdiler();
    ekrandanCik();
}

// The list matches these exact types with any_cast; with another type it would silently ignore the
// result.
std::any OzelCevapEditController::sonuc() const
{
    if (isEditModu())
        return isGuncellendi;
    return eklenenler;
}

OzelCevapEditController::Girdiler OzelCevapEditController::girdiler() const
{
    const CevapAnahtariEntity& x = *anahtar();
    // The points are compared as typed text, so "2,5" changed to "2,50" counts as a change.
    return {x.h, x.m, x.n, puan.metin()};
}

bool OzelCevapEditController::degisiklikVar() const { return girdiler() != _saklanan; }

void OzelCevapEditController::onKapat()
{
    Dialoglar::degisiklikVarsaSorKapat(this, degisiklikVar(), [this] { ekrandanCik(); });
}

void OzelCevapEditController::ekrandanCik()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.overlaylariKapat();
    // pop closes whichever screen is current, so it runs only while this controller's screen is on
    // top.
    if (nav.mevcut() && nav.mevcut()->controller() == this)
        nav.pop(sonuc());
}
