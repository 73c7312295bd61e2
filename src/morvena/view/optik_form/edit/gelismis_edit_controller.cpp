/*
 * Drives the editing of one form in a working copy, from loading through validation to saving or
 * closing. Loading fills the copy from the screen argument, input handlers and the field and
 * notice editors change it, and each change is announced through degisim and, where the drawing is
 * affected, sent on with gonder. A save first passes _isGecerli, then writes a copy, and takes a
 * new text trace of the form so that a later close can tell whether anything changed. Editors and
 * dialogs are awaited in coroutines, so code after a wait checks a QPointer before it touches the
 * controller again.
 */
#include "morvena/view/optik_form/edit/gelismis_edit_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/ikonlar.h"
#include "morvena/core/data_sabitleri.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/optik_form/alan/alan_edit_controller.h"
#include "morvena/view/optik_form/alan/optik_edit_helper.h"
#include "morvena/view/optik_form/alan/uyari_edit_controller.h"
#include "morvena/view/optik_form/edit/hizli_edit_controller.h"
#include "morvena/view/optik_form/edit/optik_form_kayit_helper.h"
#include "morvena/view/optik_form/hesaplama/form_sabitleri.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"

#include <QPointer>

#include <nlohmann/json.hpp>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <type_traits>

namespace {

// Counts a value as chosen only if the list holds it, so an unset or unknown value is treated the
// same way.
bool gelismisEditListede(int64_t deger, const DataSabitleri::Liste& liste)
{
    return DataSabitleri::getVal(deger, liste).has_value();
}

// A sheet entry: closes the sheet, then runs the step on the controller while it still lives.
template <class... A>
BottomDialogItem gelismisEditSatir(QPointer<GelismisEditController> bu, const QString& sembol, const QString& baslik,
                                   QCoro::Task<void> (GelismisEditController::*is)(A...), std::type_identity_t<A>... arg)
{
    // The type_identity_t parameter keeps arg out of template deduction: A comes from the member
    // pointer alone, and the arguments are converted to fit it.
    BottomDialogItem b;
    b.icon = Ikonlar::sembol(sembol);
    b.baslik = baslik;
    // The arguments are captured by value because the entry is tapped long after this function has
    // returned.
    b.eylem = [bu, is, arg...] {
        Navigasyon::instance().overlaylariKapat();
        if (bu) {
            // A QCoro task starts at once and keeps running after its Task object is dropped, so
            // the entry need not wait for it.
            auto t = ((*bu).*is)(arg...);
            Q_UNUSED(t);
        }
    };
    return b;
}

// The sheet of one field or notice: change it, or remove it.
template <class Kayit>
BottomDialogSecenek gelismisEditItemSecenek(GelismisEditController* c, Kayit* kayit,
                                            QCoro::Task<void> (GelismisEditController::*guncelle)(Kayit*),
                                            QCoro::Task<void> (GelismisEditController::*sil)(Kayit*))
{
    const QPointer<GelismisEditController> bu(c);
    const DilGenel& g = DilGenel::inst();
    BottomDialogSecenek s;
    // Both entries carry the address of the record inside its vector, so the list must not grow or
    // shrink while the sheet is open.
    s.itemListe = {gelismisEditSatir(bu, QStringLiteral("✎"), g.guncelle(), guncelle, kayit),
                   gelismisEditSatir(bu, QStringLiteral("⌫"), g.kaldir(), sil, kayit)};
    return s;
}

// Opens an editor for new records; true when the working form got the records it handed back.
template <class Kayit, class Argument>
QCoro::Task<bool> gelismisEditEkle(GelismisEditController* c, QString rota, Argument arg,
                                   std::vector<Kayit> OptikFormEntity::*liste)
{
    QPointer<GelismisEditController> bu(c);
    auto t = Navigasyon::instance().pushBekle(rota, std::move(arg));
    const std::any sonuc = co_await t;
    // The controller may have been destroyed while the editor was open; the form is reached only
    // through bu after this.
    if (!bu)
        co_return false;
    // any_cast on a pointer gives null for an empty result or another type, so an editor that
    // hands back nothing counts as nothing added.
    const auto* l = std::any_cast<std::vector<Kayit>>(&sonuc);
    if (!l || l->empty())
        co_return false;
    // Appending can move the vector's storage, so record addresses taken before this point must
    // not be used afterwards.
    for (const auto& k : *l)
        ((*bu->form).*liste).push_back(k);
    co_return true;
}

// Opens an editor on one record; true when the record it handed back was copied in place.
template <class Kayit, class Argument>
QCoro::Task<bool> gelismisEditGuncelle(GelismisEditController* c, QString rota, Argument arg, Kayit* kayit)
{
    QPointer<GelismisEditController> bu(c);
    auto t = Navigasyon::instance().pushBekle(rota, std::move(arg));
    const std::any sonuc = co_await t;
    if (!bu)
        co_return false;
    // Here the result is a pointer to a record, not a list; a null pointer or another type leaves
    // the record as it was.
    const auto* k = std::any_cast<Kayit*>(&sonuc);
    if (!k || !*k)
        co_return false;
    // If the editor hands back the very record it was given, that record already holds the changes
    // and the copy is skipped. Both cases return true, so the caller still refreshes the view.
    if (*k != kayit)
        kayit->setKopya(**k);
    co_return true;
}

// Asks before removing one record of the working form; true when it was removed.
template <class Kayit>
QCoro::Task<bool> gelismisEditSil(GelismisEditController* c, QString mesaj, std::vector<Kayit> OptikFormEntity::*liste,
                                  const Kayit* kayit)
{
    QPointer<GelismisEditController> bu(c);
    const DilGenel& g = DilGenel::inst();
    Dialoglar::Secenek s;
    s.mesaj = std::move(mesaj);
    s.olumluYazi = g.kaldir();
    s.yikici = true;
    s.olumsuzYazi = g.iptal();
    auto onay = Dialoglar::goster(s);
    // The answer is awaited first and bu is tested second, so the test reflects the state after
    // the dialog has closed.
    if (!co_await onay || !bu)
        co_return false;
    auto& l = (*bu->form).*liste;
    // The record is looked up by address after the wait and never dereferenced, so one that has
    // left the list meanwhile gives false. Erasing shifts the later records: after removing index
    // 1 of 3, the old index 2 sits at index 1.
    const auto it = std::find_if(l.begin(), l.end(), [kayit](const Kayit& x) { return &x == kayit; });
    if (it == l.end())
        co_return false;
    l.erase(it);
    co_return true;
}

}

GelismisEditController::GelismisEditController() : itemAd(Dil::inst().optikForm()) {}

void GelismisEditController::onReady()
{
    auto t = yuklendi();
    Q_UNUSED(t);
}

// Without an argument the blank working form stays as it is and the controller remains in adding
// mode. With one, the form is copied, and a clone also gets fresh ids before anything is shown.
QCoro::Task<void> GelismisEditController::yuklendi()
{
    if (const auto* arg = argumentAs<GelismisEditControllerArgument>(); arg && arg->optikForm) {
        // The content is copied into the existing form object instead of replacing the pointer,
        // because the placement editor shares that object.
        gelenForm = arg->optikForm;
        *form = gelenForm->getKopya();
        if (arg->isKopya) {
            try {
                form->a = UniqIdHelper::getUniqueInt();
                for (auto& a : form->alanlar)
                    a.a = UniqIdHelper::getUniqueInt();
                // Pictures are stored under the ids of their notices.
                for (auto& u : form->uyarilar)
                    if (u.k != 3)
                        u.a = UniqIdHelper::getUniqueInt();
            } catch (const UniqIdHatasi& e) {
                // A clone without fresh ids would overwrite the original: nothing to edit.
                LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("GelismisEditController->yuklendi"));
                // isGuncelleme is still false here, so the screen closes with an empty list of
                // added forms.
                ekrandanCik();
                co_return;
            }
        }
        // A clone counts as an addition, so kaydet will take it to onEkle. gelenForm must be set
        // by now, since the title shown in update mode reads it.
        isGuncelleme.set(!arg->isKopya);
        ad.set(form->c);
        bildir();
        gonder();
    }
    // Taken after the name and the form are filled, so that loading alone does not count as a
    // change.
    _saklananIz = formIzi();
    QPointer<GelismisEditController> bu(this);
    // The tour starts 100 ms later; with this as the context object, Qt drops the call if the
    // controller is destroyed first.
    QTimer::singleShot(100, this, [bu] {
        if (!bu)
            return;
        auto t = bu->ogretici.goster();
        Q_UNUSED(t);
    });
    co_return;
}

// The redraw raised here also shows or hides the trial kind row, which depends on f. The drawing
// is not sent again, unlike for paper and orientation.
void GelismisEditController::onSinavTuruSecildi(int64_t deger)
{
    form->f = deger;
    bildir();
}

void GelismisEditController::onDenemeTuruSecildi(int64_t deger)
{
    form->g = deger;
    bildir();
}

void GelismisEditController::onKagitSecildi(int64_t deger)
{
    form->d = deger;
    bildir();
    gonder();
}

void GelismisEditController::onYonSecildi(int64_t deger)
{
    form->e = deger;
    bildir();
    gonder();
}

// When this is false, denemeTuruHatasi stays empty, so with f at 2 in another language a missing g
// does not block the save.
bool GelismisEditController::isDenemeTuruSatiri() const { return GenelAyar::inst().isTurkce() && form->f == 2; }

// Applies the quick editor's name rule to the typed text, not to form->c, which is refreshed only
// when a save is tried.
QString GelismisEditController::adHatasi() const { return HizliEditController::adHatasi(ad()); }

// An empty string means no error; girdilerGecerli and the screen's rows both rely on that, here
// and in the checks below.
QString GelismisEditController::sinavTuruHatasi() const
{
    if (gelismisEditListede(form->f, DataSabitleri::sinavTypeListe()))
        return {};
    const DilGenel& g = DilGenel::inst();
    return g.itemSecmediniz(g.itemTuru(Dil::inst().sinav()));
}

QString GelismisEditController::denemeTuruHatasi() const
{
    if (!isDenemeTuruSatiri() || gelismisEditListede(form->g, DataSabitleri::denemeTypeListe()))
        return {};
    return DilGenel::inst().itemSecmediniz(denemeTuruEtiketi);
}

QString GelismisEditController::kagitHatasi() const
{
    if (gelismisEditListede(form->d, DataSabitleri::kagitTypeListe()))
        return {};
    const DilGenel& g = DilGenel::inst();
    return g.itemSecmediniz(g.itemTuru(Dil::inst().kagit()));
}

QString GelismisEditController::yonHatasi() const
{
    if (gelismisEditListede(form->e, DataSabitleri::yonTypeListe()))
        return {};
    return DilGenel::inst().itemSecmediniz(DilGenel::inst().yon());
}

// Uses the same five texts that the screen writes to its rows, so a refusal here has a matching
// message there.
bool GelismisEditController::girdilerGecerli() const
{
    return adHatasi().isEmpty() && sinavTuruHatasi().isEmpty() && denemeTuruHatasi().isEmpty() &&
           kagitHatasi().isEmpty() && yonHatasi().isEmpty();
}

QCoro::Task<void> GelismisEditController::alanEkleDialog()
{
    QPointer<GelismisEditController> bu(this);
    const Dil& dil = Dil::inst();
    BottomDialogSecenek s;
    s.itemListe = {gelismisEditSatir(bu, QStringLiteral("▦"), dil.isaretlemeAlani(), &GelismisEditController::onAlanEkleEkrani),
                   gelismisEditSatir(bu, QStringLiteral("ℹ"), dil.bilgilendirmeAlani(), &GelismisEditController::onUyariEkleEkrani)};
    auto t = BottomDialog::goster(dil.optikFormAlan(), s);
    co_await t;
}

// A new field needs the exam type, paper and orientation first, and only the first missing one is
// reported: with f at 1 and both d and e at 0, the warning is about the paper alone.
QCoro::Task<void> GelismisEditController::onAlanEkleEkrani()
{
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    if (form->f == 0) {
        ServisBildirim::uyari(g.itemSecmediniz(g.itemTuru(d.sinav())));
        co_return;
    }
    if (form->d == 0) {
        ServisBildirim::uyari(g.itemSecmediniz(g.itemTuru(d.kagit())));
        co_return;
    }
    if (form->e == 0) {
        ServisBildirim::uyari(g.itemSecmediniz(g.yon()));
        co_return;
    }
    // The null second member stands for a new record; the update path passes the existing one
    // there.
    auto t = gelismisEditEkle(this, AlanEditController::rota, AlanEditControllerArgument{form, nullptr},
                              &OptikFormEntity::alanlar);
    if (co_await t) {
        bildir();
        gonder();
    }
}

// Unlike a field, a notice can be added before the exam type, paper and orientation are chosen.
QCoro::Task<void> GelismisEditController::onUyariEkleEkrani()
{
    auto t = gelismisEditEkle(this, UyariEditController::rota, UyariEditControllerArgument{form, nullptr},
                              &OptikFormEntity::uyarilar);
    if (co_await t) {
        bildir();
        gonder();
    }
}

QCoro::Task<void> GelismisEditController::alanItemDialog(OptikFormAlanEntity* alan)
{
    if (!alan)
        co_return;
    auto t = BottomDialog::goster(alan->k, gelismisEditItemSecenek(this, alan, &GelismisEditController::onAlanGuncelleEkrani,
                                                                   &GelismisEditController::onAlanSil));
    co_await t;
}

// Only the exam type is checked again before an existing field is opened; paper and orientation
// are not.
QCoro::Task<void> GelismisEditController::onAlanGuncelleEkrani(OptikFormAlanEntity* alan)
{
    if (!alan)
        co_return;
    if (form->f == 0) {
        const DilGenel& g = DilGenel::inst();
        ServisBildirim::uyari(g.itemSecmediniz(g.itemTuru(Dil::inst().sinav())));
        co_return;
    }
    // The record is passed twice: inside the argument for the editor, and as the target that the
    // helper copies the result into.
    auto t = gelismisEditGuncelle(this, AlanEditController::rota, AlanEditControllerArgument{form, alan}, alan);
    if (co_await t) {
        bildir();
        gonder();
    }
}

QCoro::Task<void> GelismisEditController::onAlanSil(OptikFormAlanEntity* alan)
{
    if (!alan)
        co_return;
    auto t = gelismisEditSil(this, DilGenel::inst().itemKaldirilacak(alan->k), &OptikFormEntity::alanlar, alan);
    if (co_await t)
        silindi();
}

QCoro::Task<void> GelismisEditController::uyariItemDialog(OptikFormUyariEntity* uyari)
{
    if (!uyari)
        co_return;
    const DilGenel& g = DilGenel::inst();
    // The sheet is titled by k: 1 gives the aciklama text, 2 the fotograf text, and other values
    // leave it empty.
    const QString baslik = uyari->k == 1 ? g.aciklama() : (uyari->k == 2 ? g.fotograf() : QString());
    auto t = BottomDialog::goster(baslik, gelismisEditItemSecenek(this, uyari, &GelismisEditController::onUyariGuncelleEkrani,
                                                                  &GelismisEditController::onUyariSil));
    co_await t;
}

QCoro::Task<void> GelismisEditController::onUyariGuncelleEkrani(OptikFormUyariEntity* uyari)
{
    if (!uyari)
        co_return;
    auto t = gelismisEditGuncelle(this, UyariEditController::rota, UyariEditControllerArgument{form, uyari}, uyari);
    if (co_await t) {
        bildir();
        gonder();
    }
}

QCoro::Task<void> GelismisEditController::onUyariSil(OptikFormUyariEntity* uyari)
{
    if (!uyari)
        co_return;
    auto t = gelismisEditSil(this, DilGenel::inst().itemKaldirilacak(Dil::inst().optikFormAlan()),
                             &OptikFormEntity::uyarilar, uyari);
    if (co_await t)
        silindi();
}

void GelismisEditController::silindi()
{
    bildir();
    gonder();
    auto ses = SesHelper::cal(SesHelper::silindiSesi);
    Q_UNUSED(ses);
}

// Runs the local checks first, then the lookup of the name in the stored forms, and last the
// checks on the layout. Each failure ends the save at once, so at most one notice is raised here
// per attempt. Success also tidies the working form, so callers should copy it only after this
// returns true.
QCoro::Task<bool> GelismisEditController::_isGecerli()
{
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    QPointer<GelismisEditController> bu(this);
    // The lookup below reads form->c, and the save copies it, so the typed name has to be stored
    // before them.
    form->c = ad().trimmed();
    if (form->h == 1) {
        ServisBildirim::uyari(d.sistemItemDegistirilemez(itemAd));
        co_return false;
    }
    if (!girdilerGecerli()) {
        // Raising the counter makes the screen show the messages of all rows, including those the
        // user has not touched yet.
        dogrulama.set(dogrulama() + 1);
        ServisBildirim::uyari(g.gerekliAlanlariDoldurunuz());
        co_return false;
    }
    if (form->alanlar.empty()) {
        ServisBildirim::uyari(g.itemBulunmuyor(d.optikFormAlan()));
        co_return false;
    }
    const auto cevapSayisi = std::count_if(form->alanlar.begin(), form->alanlar.end(),
                                           [](const OptikFormAlanEntity& a) { return a.m == FormSabitleri::alanCevap; });
    if (cevapSayisi == 0) {
        ServisBildirim::uyari(g.itemBulunmuyor(d.itemAlani(d.cevaplar())));
        co_return false;
    }
    // With f at 1 exactly one answer field is accepted: zero was refused above and two are refused
    // here, while other exam types may have several.
    if (form->f == 1 && cevapSayisi > 1) {
        // The count takes the singular field name, so English reads "2 answer fields".
        ServisBildirim::uyari(g.adetItemEklendi(cevapSayisi, d.itemAlani(d.cevap())));
        co_return false;
    }
    std::shared_ptr<OptikFormEntity> mevcut;
    try {
        // The wait stays inside the try block because a failed lookup rethrows its exception at
        // co_await.
        auto t = StandartDataServis::getForm(form->c);
        mevcut = co_await t;
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("GelismisEditController->_isGecerli"));
        if (bu)
            ServisBildirim::uyari(g.islemGerceklestirilemedi());
        co_return false;
    }
    if (!bu)
        co_return false;
    // A match with the same id is the form being edited, so saving it under its unchanged name
    // passes. If the stored form has id 5, a form with id 9 and the same name is refused.
    if (mevcut && mevcut->a != form->a) {
        ServisBildirim::uyari(g.itemZatenMevcut(yazilanAd(form->c)));
        co_return false;
    }
    const auto koordinat = KoordinatForm::getInstance(*form);
    if (!koordinat->isAlanlarFormaSigiyor())
        co_return false;
    auto ust = koordinat->isAlanlarUstUsteGeldi();
    // A true answer means that fields overlap and stops the save, as does a controller destroyed
    // during the wait.
    if (co_await ust || !bu)
        co_return false;
    // Done only after every check has passed, so a refused save keeps these values. If g was set
    // to 3 while f was 2 and f then became 1, g is still 3 here although its row is hidden, and
    // would be saved without this reset.
    if (form->f == 1) {
        for (auto& a : form->alanlar)
            if (a.m == FormSabitleri::alanCevap)
                a.d = 0;
        form->g = 0;
    }
    co_return true;
}

QCoro::Task<void> GelismisEditController::onEkle()
{
    const DilGenel& g = DilGenel::inst();
    QPointer<GelismisEditController> bu(this);
    auto t = _isGecerli();
    if (!co_await t || !bu)
        co_return;
    // The write works on a copy, so if it fails the working form and the inputs stay as the user
    // left them.
    OptikFormEntity kayit = form->getKopya();
    if (!OptikFormKayitHelper::yaz(kayit, false, itemAd, QStringLiteral("GelismisEditController->onEkle")))
        co_return;
    // Lets onClose know that it has to announce the closing.
    degisti = true;
    OptikFormKayitHelper::olay(EsitlemeOlayType::veriDegisti);
    ServisBildirim::olumlu(g.itemEklendi(itemAd));
    eklenenler.push_back(kayit.getKopya());
    *form = OptikFormEntity{};
    ad.set(QString());
    // The trace is taken again once both the form and the name are blank; taken earlier, closing
    // right after a save would ask about changes.
    _saklananIz = formIzi();
    bildir();
    formSifirlama.set(formSifirlama() + 1);
    gonder();
}

// The screen stays open with the edits kept if validation, the confirmation or the write does not
// succeed.
QCoro::Task<void> GelismisEditController::onGuncelle()
{
    QPointer<GelismisEditController> bu(this);
    auto t = _isGecerli();
    if (!co_await t || !bu)
        co_return;
    auto onay = OptikFormKayitHelper::degisiklikOnayi();
    if (!co_await onay || !bu)
        co_return;
    OptikFormEntity kayit = form->getKopya();
    if (!OptikFormKayitHelper::yaz(kayit, true, itemAd, QStringLiteral("GelismisEditController->onGuncelle")))
        co_return;
    degisti = true;
    OptikFormKayitHelper::olay(EsitlemeOlayType::veriDegisti);
    *form = kayit;
    // The caller's object is changed only after a successful write, so it never shows an edit that
    // was not stored.
    if (gelenForm)
        gelenForm->setKopya(kayit);
    // Must be set before ekrandanCik, which reads it through sonuc as the value handed back.
    guncellendi = true;
    _saklananIz = formIzi();
    ekrandanCik();
    ServisBildirim::olumlu(DilGenel::inst().itemGuncellendi(itemAd));
}

QCoro::Task<void> GelismisEditController::kaydet()
{
    auto t = isGuncelleme() ? onGuncelle() : onEkle();
    co_await t;
}

// The type inside depends on the mode, so the receiver has to cast accordingly: a bool for an
// update, otherwise a vector, which has two entries after two saves and is empty after none.
std::any GelismisEditController::sonuc() const
{
    return isGuncelleme() ? std::any(guncellendi) : std::any(eklenenler);
}

// Uses the name of the form that was passed in, so typing a new name does not change the title
// before it is saved.
QString GelismisEditController::baslik() const
{
    if (isGuncelleme() && gelenForm)
        return gelenForm->c;
    return StringExtension::kelimelerinIlkHarfiniBuyut(DilGenel::inst().yeniItem(itemAd));
}

// The ordered JSON keeps insertion order, so equal content gives equal text and plain string
// comparison is enough. The typed name is added separately because form->c lags behind it until a
// save, and records are appended in list order, so a changed order counts as a change too.
std::string GelismisEditController::formIzi() const
{
    nlohmann::ordered_json j = form->toJson();
    j["ad"] = ad().toStdString();
    for (const OptikFormAlanEntity& a : form->alanlar)
        j["alanlar"].push_back(a.toJson());
    for (const OptikFormUyariEntity& u : form->uyarilar)
        j["uyarilar"].push_back(u.toJson());
    return j.dump();
}

void GelismisEditController::onKapat()
{
    Dialoglar::degisiklikVarsaSorKapat(this, degisiklikVar(), [this] { ekrandanCik(); });
}

// The controller's own exits all pass through here, so the result always comes from sonuc.
void GelismisEditController::ekrandanCik()
{
    OptikEditHelper::kapat(this, sonuc());
}

// Each save has already announced changed data; this extra event is raised only if at least one
// save succeeded while the screen was open.
void GelismisEditController::onClose()
{
    if (degisti)
        OptikFormKayitHelper::olay(EsitlemeOlayType::ekranKapatildi);
}
