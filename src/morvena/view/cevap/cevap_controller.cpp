/*
 * Drives the answer-key entry screen: it settles on an exam, loads that exam's key into the shared
 * service's cache and shows the entries of the selected course and booklet as rows. Option, text,
 * points and match edits become a change request that is applied to a copy of the entry, stored,
 * and then written back into the row. One flag records a changed key and makes closing the screen
 * score the papers again; another records changed data, which is announced when it happens and
 * again at close. Code that waits for a dialog or the store checks a guarded pointer before
 * touching the screen again. Import, export and reading commands are passed on to functions
 * registered from outside.
 */
#include "morvena/view/cevap/cevap_controller.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/io/helper/sayi_metin.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dialog/liste_dialog.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/ozel_cevap_liste_controller.h"
#include "morvena/view/cevap/puan_guncelle_ekran.h"
#include "morvena/view/optik_form/optik_standart/optik_standart.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

namespace {

// Any non-zero h counts as an answer, so the special values 1 and -1 do as well as marked options.
// An absent n is treated like an empty text.
bool cevapControllerCevapVar(const CevapAnahtariEntity& a) { return a.h != 0 || !a.n.value_or(QString()).isEmpty(); }

// Every stored field of the question's entries, to tell whether a screen changed any.
std::vector<nlohmann::ordered_json> cevapControllerGirdiler(const CevapAnahtariKume& kume)
{
    std::vector<nlohmann::ordered_json> l;
    // Null entries are skipped and the order is kept, so a before and an after list differ as soon
    // as an entry was added, removed or edited.
    for (const auto& x : kume.anahtarlar)
        if (x)
            l.push_back(x->toJson());
    return l;
}

// The task is dropped on purpose: a QCoro task starts at the call and runs on without its task
// object, so the caller does not wait for the event to be handled.
void cevapControllerOlay(EsitlemeOlayType olay)
{
    auto t = EsitlemeOlayIsleyici::olay(olay);
    Q_UNUSED(t);
}

// Scores every paper of the exam again against the stored key; runs on after the screen has gone.
// The key is read again first: matched entries of later booklets hold the first booklet's answers
// only as they were when the cache was loaded.
QCoro::Task<void> cevapControllerYenidenDegerlendir(std::shared_ptr<CevapServis> servis)
{
    // Stays false both when the key cannot be read again and when a call throws, so the two cases
    // end in the same warning. The servis parameter keeps the cache alive for this coroutine after
    // the controller is destroyed.
    bool tamam = false;
    try {
        auto y = servis->anahtariYenile();
        if (co_await y) {
            auto t = servis->kagitlariDegerlendir(false);
            co_await t;
            tamam = true;
        }
    } catch (const std::exception& e) {
        // The exception ends here because nobody awaits this task when it is started from onClose.
        ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("CevapController->kapat"));
    }
    // Nothing was stored: the papers keep their earlier scores, and the teacher hears it.
    if (!tamam)
        ServisBildirim::uyari(DilGenel::inst().itemGuncellenemedi(Dil::inst().kagitlar()));
}

}  // namespace

QCoro::Task<void> OgreticiCevapListe::initTargets()
{
    // Cleared first so that a second call does not add the target twice; without a button to point
    // at, the list stays empty.
    hedefler.clear();
    if (!keyMetindenAl)
        co_return;
    OgreticiHedef h;
    h.kimlik = QStringLiteral("keyMetindenAl");
    h.kontrol = keyMetindenAl;
    h.sekil = OgreticiHedef::Sekil::daire;
    h.satirlar = {{QStringLiteral("▤"), Qt::white, 40, false, true},
                  {DilGenel::inst().yeniOzellik(), Qt::red, 24, true, true, 8},
                  {Dil::inst().cevapMetindenAlOgretici(), Qt::white, 18, false, true, 8}};
    hedefler.push_back(std::move(h));
}

// One set of hooks shared by all controllers, created at first use. It is returned by reference so
// that other code can fill it; callers test a hook before using it.
CevapController::Baglantilar& CevapController::baglantilar()
{
    static Baglantilar b;
    return b;
}

// Shared in the same way as the hooks above; a command whose member is empty takes its fallback.
CevapController::Islemler& CevapController::islemler()
{
    static Islemler i;
    return i;
}

CevapController::CevapController() = default;
CevapController::~CevapController() = default;

void CevapController::onReady()
{
    auto t = yuklendi();
    Q_UNUSED(t);
}

// Takes the exam from the screen's argument, else from the exam picker. Without an exam, or with
// an open-ended form, the screen closes and the user is told why.
QCoro::Task<void> CevapController::yuklendi()
{
    // Becomes null when the controller is destroyed, which can happen while the picker is open;
    // members may be used after a wait only once this has been checked.
    QPointer<CevapController> self(this);
    SinavPtr sinav;
    if (const auto* a = argumentAs<CevapControllerArgument>()) {
        sinav = a->sinav;
        isKameraGoster.set(a->isKameraGoster);
    }
    if (!sinav && baglantilar().sinavSec) {
        auto t = baglantilar().sinavSec();
        sinav = co_await t;
        if (!self)
            co_return;
    }
    if (!sinav) {
        _ekraniKapat();
        ServisBildirim::uyari(DilGenel::inst().itemSecmediniz(Dil::inst().sinav()));
        co_return;
    }
    // Open-ended exams are turned away before init, so their key never reaches the cache from
    // here. The dialog is not awaited because nothing depends on its answer.
    if (OptikStandart::acikUcluSinavFormu(sinav->e)) {
        _ekraniKapat();
        Dialoglar::Secenek s;
        s.baslik = DilGenel::inst().uyari();
        s.mesaj = Dil::inst().acikUcluSinavCevapGirilemez();
        s.olumluYazi = DilGenel::inst().tamam();
        auto t = Dialoglar::goster(std::move(s));
        Q_UNUSED(t);
        co_return;
    }
    auto t = init(sinav);
    Q_UNUSED(t);
    // The controller is the timer's context object, so Qt drops the call if the screen is
    // destroyed within the 200 ms. The delay does not wait for init to finish.
    QTimer::singleShot(200, this, [this] {
        auto g = ogretici.goster();
        Q_UNUSED(g);
    });
}

// Loads the exam into the service and puts the selection back to the start. It also serves as the
// reload after a deletion or a change of exam.
QCoro::Task<void> CevapController::init(SinavPtr sinav)
{
    QPointer<CevapController> self(this);
    // A local owner keeps the service alive through the wait even if the controller, and its own
    // pointer, goes away.
    const std::shared_ptr<CevapServis> servis = cevapServis;
    bool hazir = false;
    std::optional<QString> hata;
    try {
        auto t = servis->setSinav(sinav, false);
        hazir = co_await t;
    } catch (const std::exception& e) {
        // The error is only noted here; acting on it has to wait until the guard below shows that
        // the screen still exists. Later only its presence counts, the text is not shown.
        hata = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    if (hata) {
        // A general form without question count: the exam must be updated first.
        _ekraniKapat();
        if (CevapServis::baglantilar().sinaviGuncelleyin) {
            auto g = CevapServis::baglantilar().sinaviGuncelleyin(Dil::inst().sinavinGuncellenmesiGerekiyor(), sinav);
            Q_UNUSED(g);
        } else {
            ServisBildirim::uyari(Dil::inst().sinavinGuncellenmesiGerekiyor());
        }
        co_return;
    }
    // A load that fails without an exception leaves the selection and the rows as they were.
    if (!hazir)
        co_return;
    // The selection must be in place before the two calls that follow: the option letters depend
    // on the chosen course, and setListe reads the course and booklet to fetch its entries.
    servis->secilenDersIndis(0);
    servis->secilenKitapcikIndis(0);
    servis->secilenReferansIndis(0);
    servis->setCevapDesenListe();
    setListe();
    sinavBaslik.set(servis->sinav->c);
}

// Builds the rows for the selected course and booklet from the cache. Call it after every change
// of either; for edits inside existing rows _listeyiYenile is enough.
void CevapController::setListe()
{
    const auto anahtarlar = cevapServis->getCevapAnahtari(cevapServis->secilenDersUid(), cevapServis->secilenKitapcikType());
    CevapAnahtariKumeListe kumeler = CevapServis::getAnahtarKumeListe(anahtarlar);
    // Runs before the signal so that the selectors are redrawn with the reference setting derived
    // from these entries.
    _eslesmeModuKontrol(anahtarlar);
    emit seceneklerDegisti();
    if (AnimasyonluListeState* s = listeAnahtari.state()) {
        std::vector<ListeOgesi> ogeler;
        // Each group moves into a shared object of its own, which the list then holds. Later edits
        // reach these same objects through _getListe.
        for (CevapAnahtariKume& k : kumeler.liste)
            ogeler.push_back(std::make_shared<CevapAnahtariKume>(std::move(k)));
        auto t = s->filtrele(std::move(ogeler));
        Q_UNUSED(t);
    }
    emit listeDegisti();
}

// Derives the match setting from the stored entries, since it has no field of its own here. The
// first booklet, value 0, is left alone because it is the one others refer to.
void CevapController::_eslesmeModuKontrol(const std::vector<CevapServis::AnahtarPtr>& anahtarlar)
{
    const QVariant& k = cevapServis->secilenKitapcik.deger;
    if (!k.isValid() || k.toLongLong() == 0)
        return;
    // A single reference is enough: entries with g 0, 0 and 5 select index 1, the first booklet as
    // reference, while all zeros select index 0, no reference.
    const bool eslesme =
        std::any_of(anahtarlar.begin(), anahtarlar.end(), [](const CevapServis::AnahtarPtr& a) { return a->g != 0; });
    cevapServis->secilenReferansIndis(eslesme ? 1 : 0);
}

// Returns the rows the list is showing, as the shared objects themselves, or nothing when the list
// has no state yet. The cast relies on setListe having filled the list with groups.
std::vector<CevapController::KumePtr> CevapController::_getListe() const
{
    std::vector<KumePtr> l;
    if (AnimasyonluListeState* s = listeAnahtari.state())
        for (const ListeOgesi& o : s->gosterilenler())
            l.push_back(std::static_pointer_cast<CevapAnahtariKume>(o));
    return l;
}

bool CevapController::isSayisal() const
{
    // A course without an area on the form yields null and is treated as not numeric.
    const OptikFormAlanEntity* alan = cevapServis->optikForm.getAlanFromDersUid(cevapServis->secilenDersUid());
    return alan && alan->s == 1;
}

CevapWidgetBayraklar CevapController::satirBayraklari() const
{
    CevapWidgetBayraklar b;
    b.isAnahtarGoster = true;
    b.isCevapAnahtariGirisi = true;
    const OptikFormEntity& form = cevapServis->optikForm;
    // Points are hidden only when both conditions hold: f is 2 and g is not 0.
    b.isPuanGoster = !(form.f == 2 && form.g != 0);
    const QVariant& r = cevapServis->secilenReferans.deger;
    // The validity test is needed because an invalid QVariant also converts to 0, and "no
    // reference" would then look like a match with the first booklet.
    b.isEslesme = r.isValid() && r.toLongLong() == 0;
    b.isSayisal = isSayisal();
    return b;
}

QCoro::Task<void> CevapController::onDersDegisti(std::optional<AdDeger> item)
{
    if (!item || !item->deger.isValid() || item->deger == cevapServis->secilenDers.deger)
        co_return;
    cevapServis->secilenDers = *item;
    // A new course starts at the first booklet without a reference, so no booklet or match setting
    // carries over from the course before.
    cevapServis->secilenKitapcikIndis(0);
    cevapServis->secilenReferansIndis(0);
    // The rows are drawn with the new course's letters.
    cevapServis->setCevapDesenListe();
    setListe();
}

QCoro::Task<void> CevapController::onKitapcikDegisti(std::optional<AdDeger> item)
{
    if (!item || !item->deger.isValid() || item->deger == cevapServis->secilenKitapcik.deger)
        co_return;
    cevapServis->secilenKitapcik = *item;
    // The match check in setListe returns early for the first booklet, so a reference left from
    // another booklet would stay selected if it were not reset here.
    if (item->deger.toLongLong() == 0)
        cevapServis->secilenReferansIndis(0);
    setListe();
}

// Switches a booklet between own answers and matching with the first booklet. Switching on empties
// the answers present, switching off removes the references, and the user is asked first if any
// row is affected. An invalid value is accepted here, as it means "no reference".
QCoro::Task<void> CevapController::onReferansDegisti(std::optional<AdDeger> item)
{
    QPointer<CevapController> self(this);
    if (!item || item->deger == cevapServis->secilenReferans.deger)
        co_return;
    // The choice is taken over before the question is asked; a refusal has to put it back.
    cevapServis->secilenReferans = *item;
    const bool ilkKitapcik = cevapServis->secilenKitapcikType() == 0;
    const bool eslesmeAc = item->deger.isValid() && item->deger.toLongLong() == 0;
    // The first booklet cannot be matched with itself. The selection returns to "no reference",
    // and the signal makes the selector show that.
    if (ilkKitapcik && eslesmeAc) {
        cevapServis->secilenReferansIndis(0);
        emit seceneklerDegisti();
        ServisBildirim::uyari(Dil::inst().kitapcikKitapcikEslestirilemez(cevapServis->secilenKitapcik.ad));
        co_return;
    }
    const QString kitapcik = cevapServis->secilenKitapcik.ad;
    std::vector<KumePtr> satirlar;
    // Only rows that would lose something are collected. With 20 rows of which 3 have answers,
    // switching on asks about 3 and leaves the other 17 unwritten.
    for (const KumePtr& k : _getListe())
        if (eslesmeAc ? cevapControllerCevapVar(*k->birincilAnahtar) : k->birincilAnahtar->g != 0)
            satirlar.push_back(k);
    bool kaydedildi = false;
    if (!satirlar.empty()) {
        Dialoglar::Secenek s;
        s.baslik = DilGenel::inst().uyari();
        s.mesaj = StringExtension::cumleEkle(eslesmeAc ? Dil::inst().kitapcikAdedCevapSilinecek(kitapcik, qint64(satirlar.size()))
                                                     : Dil::inst().kitapcikAdedEslemeSilinecek(kitapcik, qint64(satirlar.size())),
                                           DilGenel::inst().devamEtmekIstediginizdenEminMisiniz());
        s.olumluYazi = DilGenel::inst().evet();
        s.yikici = true;
        s.olumsuzYazi = DilGenel::inst().iptal();
        auto t = Dialoglar::goster(std::move(s));
        const bool evet = co_await t;
        if (!self)
            co_return;
        if (evet) {
            for (const KumePtr& k : satirlar) {
                if (eslesmeAc)
                    k->birincilAnahtar->isBos(true);
                else
                    k->birincilAnahtar->g = 0;
                auto kt = cevapServis->cevapKaydet(k->birincilAnahtar);
                // The wait stands on the left so that it happens for every row; the other way
                // round, || would skip it after the first success. One stored row is enough to
                // count the key as changed.
                kaydedildi = co_await kt || kaydedildi;
                if (!self)
                    co_return;
            }
        } else {
            // Refused: index 0 is "no reference" and index 1 the first booklet, so each direction
            // returns to the setting it came from.
            cevapServis->secilenReferansIndis(eslesmeAc ? 0 : 1);
        }
    }
    if (kaydedildi) {
        // Cleared answers or matches change how papers score.
        _anahtarDegisti();
        _veriDegisti();
    }
    // Also reached after a refusal, where the selector must be drawn with the restored choice.
    emit seceneklerDegisti();
    _listeyiYenile();
}

QCoro::Task<void> CevapController::onCevapTiklandi(CevapAnahtariKume kume, int secenekIndis)
{
    Degisiklik d;
    d.secenekIndis = secenekIndis;
    auto t = _cevapGuncelle(kume.birincilAnahtar, d);
    // The edit is not awaited; its coroutine holds the entry by shared pointer, so it does not
    // depend on the row passed in.
    Q_UNUSED(t);
    _veriDegisti();
    co_return;
}

// Turns a key press into either a complete answer word or the marking of one option, depending on
// the operation.
QCoro::Task<void> CevapController::onCevapKlavye(CevapAnahtariKume kume, CevapKlavyeIslem islem, int secenekIndis)
{
    if (!kume.birincilAnahtar)
        co_return;
    const int64_t h = kume.birincilAnahtar->h;
    // Clearing the lowest set bit leaves something only if several are set: 6 & 5 is 4, so two
    // options, while 4 & 3 is 0, so one. The test for more than 1 keeps 0, 1 and the negative
    // special values out.
    const auto cokSecenekli = [](int64_t kelime) { return kelime > 1 && (kelime & (kelime - 1)) != 0; };
    // Option 0 is 2, option 1 is 4 and so on. Bit 0 stays free because the word 1 has a meaning of
    // its own.
    const int64_t tek = int64_t(1) << (secenekIndis + 1);
    Degisiklik d;
    switch (islem) {
    case CevapKlavyeIslem::sec: d.cevapKelimesi = tek; break;
    case CevapKlavyeIslem::temizle: d.cevapKelimesi = 0; break;
    case CevapKlavyeIslem::ekle: d.secenekIndis = secenekIndis; break;
    // A new option replaces the old one only if no other shown row has several answers. With h at
    // 2 and option 2 pressed, the word becomes 8; if another row holds 6, the option goes through
    // the ordinary marking instead. Pressing the option already marked also takes that path.
    case CevapKlavyeIslem::degistir: {
        bool tekCevapli = true;
        for (const KumePtr& k : _getListe())
            if (k->soruNo != kume.soruNo && cokSecenekli(k->birincilAnahtar->h))
                tekCevapli = false;
        // One other option marked: it gives way on a key of one answer a question.
        if (tekCevapli && h > 1 && !cokSecenekli(h) && h != tek)
            d.cevapKelimesi = tek;
        else
            d.secenekIndis = secenekIndis;
        break;
    }
    }
    // The wanted word is already there, for example when an empty row is cleared, so nothing is
    // stored or announced.
    if (d.cevapKelimesi && *d.cevapKelimesi == h)
        co_return;
    auto t = _cevapGuncelle(kume.birincilAnahtar, d);
    Q_UNUSED(t);
    _veriDegisti();
}

QCoro::Task<void> CevapController::onSayisalCevapDegisti(CevapAnahtariKume kume, QString metin)
{
    Degisiklik d;
    // The text goes into the entry as typed; it is not parsed on the way.
    d.sayisalCevap = metin;
    auto t = _cevapGuncelle(kume.birincilAnahtar, d);
    Q_UNUSED(t);
    _veriDegisti();
    co_return;
}

// Collects what the chosen action needs, asking the user where necessary, and passes it to
// _cevapGuncelle. A cancelled dialog ends it without a change.
QCoro::Task<void> CevapController::onOzelTiklandi(CevapAnahtariKume kume, CevapTiklamaType tur)
{
    QPointer<CevapController> self(this);
    const auto anahtar = kume.birincilAnahtar;
    Degisiklik d;
    switch (tur) {
    case CevapTiklamaType::ozel: {
        // The special-answer menu stores and announces its own changes, so this path must not go
        // on to the common update below.
        auto t = _ozelCevapDialog(kume);
        Q_UNUSED(t);
        co_return;
    }
    case CevapTiklamaType::puan: {
        auto t = _puanGuncelleDialog(anahtar);
        const std::optional<double> puan = co_await t;
        if (!self || !puan)
            co_return;
        d.puan = *puan;
        break;
    }
    case CevapTiklamaType::eslesmeSec: {
        auto t = _soruEslestirDialog(anahtar);
        const std::optional<int64_t> no = co_await t;
        if (!self || !no)
            co_return;
        d.referansSoruNo = *no;
        break;
    }
    // These three carry only a request, as the new state is worked out from the entry's copy when
    // the change is applied.
    case CevapTiklamaType::eslesmeSil: d.isReferansSoruNoSil = true; break;
    case CevapTiklamaType::veVeyaDegistir: d.isVeVeya = true; break;
    case CevapTiklamaType::aralikDegerDegistir: d.isAralikDeger = true; break;
    }
    auto t = _cevapGuncelle(anahtar, d);
    // Data counts as changed only if the store accepted the edit; the wait comes first so that
    // self is tested after it.
    if (co_await t && self)
        _veriDegisti();
}

// Applies the fields set in the request, stores the result and returns whether it was stored.
// Fields are applied in the order below, so a complete answer word wins over an option marked in
// the same request.
QCoro::Task<bool> CevapController::_cevapGuncelle(std::shared_ptr<CevapAnahtariEntity> anahtar, Degisiklik d)
{
    if (!anahtar)
        co_return false;
    // The store is synchronous: the copy is written back before the next edit starts, so two quick
    // taps each start from the one before.
    auto kopya = std::make_shared<CevapAnahtariEntity>(anahtar->getKopya());
    bool degisti = false;
    if (d.secenekIndis) {
        kopya->secenekIsaretlemeGuncelle(*d.secenekIndis);
        degisti = true;
    }
    if (d.cevapKelimesi) {
        kopya->h = *d.cevapKelimesi;
        degisti = true;
    }
    if (d.sayisalCevap) {
        kopya->n = *d.sayisalCevap;
        degisti = true;
    }
    if (d.puan) {
        kopya->k = *d.puan;
        degisti = true;
    }
    // A matched question takes its answer from the first booklet, so its own answer is emptied
    // together with setting the reference.
    if (d.referansSoruNo) {
        kopya->g = *d.referansSoruNo;
        kopya->isBos(true);
        degisti = true;
    }
    // The answer is emptied here too, since what the entry held belonged to the reference being
    // removed.
    if (d.isReferansSoruNoSil) {
        kopya->g = 0;
        kopya->isBos(true);
        degisti = true;
    }
    if (d.isVeVeya) {
        kopya->isCokluCevapVeya(!kopya->isCokluCevapVeya());
        degisti = true;
    }
    if (d.isAralikDeger) {
        // Only m equal to 1 counts as on; any other value is switched on.
        kopya->isAralikIcindekiDegeriKabulEt(kopya->m != 1);
        degisti = true;
    }
    if (!degisti)
        co_return false;
    const bool sonuc = co_await cevapServis->cevapKaydet(kopya);
    // A failed store leaves the shown entry untouched, because so far only the copy was changed.
    if (!sonuc)
        co_return false;
    _anahtarDegisti();
    // The values are written into the existing object instead of replacing the pointer, so
    // everyone holding this entry sees the edit.
    anahtar->setKopya(*kopya);
    _listeyiYenile();
    co_return true;
}

// Offers the first booklet's questions of the same course that no shown row refers to yet. With
// questions 1 to 5 and references to 2 and 4, the list is 1, 3, 5. Returns none when the dialog is
// closed without a choice.
QCoro::Task<std::optional<int64_t>> CevapController::_soruEslestirDialog(std::shared_ptr<CevapAnahtariEntity> anahtar)
{
    const int64_t ders = cevapServis->secilenDersUid();
    const int64_t ilk = cevapServis->kitapcikListe.empty() ? 0 : cevapServis->kitapcikListe.front().deger.toLongLong();
    std::vector<int64_t> adaylar;
    for (const auto& a : cevapServis->getCevapAnahtari(ders, ilk))
        adaylar.push_back(a->f);
    // The row being edited is included, so its present reference is not offered again.
    for (const KumePtr& k : _getListe()) {
        const int64_t r = k->birincilAnahtar->g;
        if (r == 0)
            continue;
        if (auto it = std::find(adaylar.begin(), adaylar.end(), r); it != adaylar.end())
            adaylar.erase(it);
    }
    std::sort(adaylar.begin(), adaylar.end());
    MenuElemanListe secenekler;
    for (int64_t no : adaylar)
        secenekler << MenuEleman::yeni(QVariant::fromValue<qint64>(no), QString::number(no));
    auto t = ListeDialog::radioDialog(
        Dil::inst().soruKitapciktaKacinciSoru(anahtar->f, cevapServis->secilenReferans.ad), secenekler);
    const MenuElemanPtr secilen = co_await t;
    if (!secilen)
        co_return std::nullopt;
    co_return secilen->deger.toLongLong();
}

QString CevapController::soruBaslik(int64_t soruNo)
{
    return ListeExtension::toDizDil(
        std::vector<QString>{QString::number(soruNo), QStringLiteral("."),
                             QLatin1Char(' ') + Dil::inst().soru() + QLatin1Char(' ')},
        false);
}

// Rounds to three decimals, so 33.33333 is shown as 33.333. The points dialog starts from this
// text.
QString CevapController::puanMetni(double puan) { return SayiMetin::kisa(MatematikHelper::yuvarla(puan, 3)); }

// An empty result means the text is a valid number; the dialog's confirm test uses the same
// conversion, so message and confirmation agree.
QString CevapController::puanHatasi(const QString& metin)
{
    if (MatematikHelper::toDouble(metin))
        return {};
    // The search starts at the second character: a rejected "2,5" gets the hint about the comma,
    // while a rejected ",5" gets the general message.
    if (metin.indexOf(QLatin1Char(','), 1) > 0)
        return DilGenel::inst().itemKullanmayin(QStringLiteral(","));
    return DilGenel::inst().sayisalDegerGiriniz();
}

QCoro::Task<std::optional<double>> CevapController::_puanGuncelleDialog(std::shared_ptr<CevapAnahtariEntity> anahtar)
{
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::metinGiris;
    istek.baslik = soruBaslik(anahtar->f);
    istek.ipucu = DilGenel::inst().puan();
    istek.metin = puanMetni(anahtar->k);
    istek.onayMetni = DilGenel::inst().tamam();
    istek.iptalMetni = DilGenel::inst().iptal();
    istek.dogrula = &CevapController::puanHatasi;
    istek.onayla = [](const QString& m) { return MatematikHelper::toDouble(m).has_value(); };
    auto t = DialogSunucu::aktif().goster(std::move(istek));
    const DialogCevap cevap = co_await t;
    if (!cevap.kabul)
        co_return std::nullopt;
    co_return MatematikHelper::toDouble(cevap.metin);
}

// Offers the special states of a question. Custom answers open their own screen; the other choices
// change the entry and then spread the course's points again.
QCoro::Task<void> CevapController::_ozelCevapDialog(CevapAnahtariKume kume)
{
    QPointer<CevapController> self(this);
    // The shown row itself, so that the custom-answer screens add to the group the list draws.
    KumePtr satir;
    for (const KumePtr& k : _getListe())
        if (k->birincilAnahtar == kume.birincilAnahtar)
            satir = k;
    if (!satir)
        satir = std::make_shared<CevapAnahtariKume>(kume);
    const auto anahtar = satir->birincilAnahtar;
    enum class Secim { yok, ozelCevap, sifirla, dogruSay, iptalEt };
    // Held by shared pointer because each menu action keeps its own copy of it; yok remains if the
    // menu is closed without a choice.
    auto secim = std::make_shared<Secim>(Secim::yok);
    auto item = [secim](Secim s, QString baslik, QIcon ikon = {}) {
        BottomDialogItem i;
        i.baslik = std::move(baslik);
        i.icon = std::move(ikon);
        // The choice is recorded before the overlays close, since closing ends the wait that reads
        // it.
        i.eylem = [secim, s] {
            *secim = s;
            Navigasyon::instance().overlaylariKapat();
        };
        return i;
    };
    BottomDialog::Secenek s;
    s.itemListe << item(Secim::ozelCevap, Dil::inst().ozelCevap());
    if (anahtar->isOzelCevapli())
        s.itemListe << item(Secim::sifirla, DilGenel::inst().sifirla());
    // A state the entry already has is not offered.
    if (anahtar->h != 1)
        s.itemListe << item(Secim::dogruSay, Dil::inst().dogruSay());
    if (anahtar->h != -1)
        s.itemListe << item(Secim::iptalEt, DilGenel::inst().iptalEt());
    auto t = BottomDialog::goster(soruBaslik(anahtar->f), std::move(s));
    co_await t;
    if (!self || *secim == Secim::yok)
        co_return;
    if (*secim == Secim::ozelCevap) {
        // Custom answers leave the primary entries and their points alone; only what the list
        // stored marks the key changed.
        const std::vector<nlohmann::ordered_json> once = cevapControllerGirdiler(*satir);
        auto b = Navigasyon::instance().pushBekle(OzelCevapListeController::rota,
                                                  OzelCevapListeControllerArgument{cevapServis, satir});
        co_await b;
        if (!self)
            co_return;
        if (cevapControllerGirdiler(*satir) != once) {
            _anahtarDegisti();
            _veriDegisti();
        }
        _listeyiYenile();
        co_return;
    }
    // Changes the entry in memory only; the points update that follows stores the shown rows. It
    // must come first because h decides which rows receive points.
    switch (*secim) {
    case Secim::sifirla: anahtar->isBos(true); break;
    case Secim::dogruSay: anahtar->h = 1; break;
    case Secim::iptalEt: anahtar->h = -1; break;
    case Secim::ozelCevap:
    case Secim::yok: break;
    }
    // A special state changed: the course's total is spread over the questions again.
    auto p = _puanlariGuncelle();
    co_await p;
    if (!self)
        co_return;
    _anahtarDegisti();
    _veriDegisti();
    _listeyiYenile();
}

// Divides the shown rows' total evenly among those not cancelled. Four questions of 25 with one
// cancelled give 33.33 to three and 0 to the fourth; undoing the cancellation brings back 25 each.
QCoro::Task<void> CevapController::_puanlariGuncelle()
{
    QPointer<CevapController> self(this);
    const std::vector<KumePtr> satirlar = _getListe();
    double toplam = 0;
    int64_t adet = 0;
    // The sum and the count are completed before any points are overwritten, otherwise later rows
    // would add already changed values.
    for (const KumePtr& k : satirlar) {
        toplam += k->birincilAnahtar->k;
        if (k->birincilAnahtar->h != -1)
            ++adet;
    }
    for (const KumePtr& k : satirlar) {
        const auto& a = k->birincilAnahtar;
        a->k = a->h == -1 ? 0.0 : (adet == 0 ? 0.0 : toplam / double(adet));
        // Set before the wait, so that closing the screen partway through still leads to the
        // papers being scored again.
        isCevapDegisti = true;
        auto t = cevapServis->cevapKaydet(a);
        co_await t;
        if (!self)
            co_return;
    }
}

// Deletes the exam's key after a confirmation that names the number of non-empty answers; with
// none, it only tells the user.
QCoro::Task<void> CevapController::tumCevaplariSil()
{
    QPointer<CevapController> self(this);
    const int64_t adet = cevapServis->getBosOlmayanCevapAnahtariSayisi();
    if (adet == 0) {
        ServisBildirim::uyari(DilGenel::inst().itemBulunmuyor(Dil::inst().cevap()));
        co_return;
    }
    Dialoglar::Secenek s;
    s.baslik = DilGenel::inst().uyari();
    s.mesaj = DilGenel::inst().adetItemSilinecek(adet, Dil::inst().cevap());
    s.olumsuzYazi = DilGenel::inst().iptal();
    s.olumluYazi = DilGenel::inst().sil();
    s.yikici = true;
    auto t = Dialoglar::goster(std::move(s));
    if (!co_await t || !self)
        co_return;
    // Deletes by exam, not by the course and booklet on show. A failure returns before any flag is
    // set.
    if (!Veritabani::inst().cevapAnahtari().silFromSinav(cevapServis->sinav->a)) {
        ServisBildirim::uyari(DilGenel::inst().silinemedi());
        co_return;
    }
    _anahtarDegisti();
    _veriDegisti();
    auto ses = SesHelper::cal(SesHelper::silindiSesi);
    Q_UNUSED(ses);
    // Loads the exam again so that the cache and the rows follow the store; the selection returns
    // to the first course and booklet.
    auto i = init(cevapServis->sinav);
    co_await i;
}

// Switches the screen to another exam. If none is chosen, or no picker is registered, the screen
// closes.
QCoro::Task<void> CevapController::sinavSec()
{
    QPointer<CevapController> self(this);
    SinavPtr sinav;
    if (baglantilar().sinavSec) {
        auto t = baglantilar().sinavSec();
        sinav = co_await t;
        if (!self)
            co_return;
    }
    if (sinav) {
        auto i = init(sinav);
        Q_UNUSED(i);
        co_return;
    }
    _ekraniKapat();
    ServisBildirim::uyari(DilGenel::inst().itemSecmediniz(Dil::inst().sinav()));
}

QCoro::Task<void> CevapController::onTopluPuanGuncelleEkrani()
{
    QPointer<CevapController> self(this);
    auto t = Navigasyon::instance().pushBekle(PuanGuncelleEkran::rota, PuanGuncelleControllerArgument{cevapServis});
    const std::any sonuc = co_await t;
    if (!self)
        co_return;
    // The pointer form of any_cast gives null for an empty or different result instead of
    // throwing, so leaving the page without an answer counts as no change.
    const bool* evet = std::any_cast<bool>(&sonuc);
    if (!evet || !*evet)
        co_return;
    isCevapDegisti = true;
    if (AnimasyonluListeState* s = listeAnahtari.state()) {
        // The bulk screen works on the same service, so the existing rows are redrawn rather than
        // fetched again.
        auto r = s->rebuild();
        Q_UNUSED(r);
    }
    emit listeDegisti();
    _veriDegisti();
}

// --- the commands other screens fill ---

namespace {
QCoro::Task<void> cevapControllerMobilde()
{
    ServisBildirim::uyari(DilGenel::inst().buIslemiMobildeYapabilirsiniz());
    co_return;
}
}

// Defines a command that looks up its registered function at each call and awaits it with this
// controller. The fallback is pasted into the coroutine's body, which is why it may be a co_await
// or co_return statement.
#define CEVAP_CONTROLLER_ISLEM(ad, yedek)                  \
    QCoro::Task<void> CevapController::ad()                \
    {                                                      \
        if (islemler().ad) {                               \
            auto t = islemler().ad(*this);                 \
            co_await t;                                    \
            co_return;                                     \
        }                                                  \
        yedek;                                             \
    }

// The first three commands tell the user to use the mobile application when nothing is registered;
// the rest then do nothing.
CEVAP_CONTROLLER_ISLEM(metindenOku, co_await cevapControllerMobilde())
CEVAP_CONTROLLER_ISLEM(kameradanOku, co_await cevapControllerMobilde())
CEVAP_CONTROLLER_ISLEM(resimlerdenOku, co_await cevapControllerMobilde())
CEVAP_CONTROLLER_ISLEM(qrKodOlustur, co_return)
CEVAP_CONTROLLER_ISLEM(anahtariDisariAktar, co_return)
CEVAP_CONTROLLER_ISLEM(anahtariICeriAktar, co_return)
CEVAP_CONTROLLER_ISLEM(dosyadanOku, co_return)
CEVAP_CONTROLLER_ISLEM(exceleAktar, co_return)

#undef CEVAP_CONTROLLER_ISLEM

QCoro::Task<void> CevapController::exceldenAl(bool isYardimGoster)
{
    // Written out because of its extra argument, which the macro cannot pass on.
    if (islemler().exceldenAl) {
        auto t = islemler().exceldenAl(*this, isYardimGoster);
        co_await t;
    }
}

// --- state ---

void CevapController::_anahtarDegisti() { isCevapDegisti = true; }

void CevapController::_veriDegisti()
{
    // The flag lets onClose announce the closing as well; the event itself goes out at once.
    isDataDegisti = true;
    cevapControllerOlay(EsitlemeOlayType::veriDegisti);
}

// Refreshes the rows already in the list after their contents changed; the selection and the set
// of rows stay.
void CevapController::_listeyiYenile()
{
    if (AnimasyonluListeState* s = listeAnahtari.state()) {
        auto t = s->guncelle();
        Q_UNUSED(t);
    }
    emit listeDegisti();
}

void CevapController::_ekraniKapat()
{
    Navigasyon& nav = Navigasyon::instance();
    // Pops only while this screen is the current page; otherwise the call would remove a page
    // belonging to someone else.
    if (nav.mevcut() && nav.mevcut()->controller() == this)
        nav.pop();
}

void CevapController::onClose()
{
    // Scoring waits for the close, so many edits cost one run. It receives the service itself, not
    // the controller, because it outlives the screen.
    if (isCevapDegisti) {
        auto t = cevapControllerYenidenDegerlendir(cevapServis);
        Q_UNUSED(t);
    }
    // Sent only if something was changed; a screen that was merely looked at closes without an
    // event.
    if (isDataDegisti)
        cevapControllerOlay(EsitlemeOlayType::ekranKapatildi);
}
