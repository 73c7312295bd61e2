/*
 * Keeps a two-level tree of forms and folders in step with the stored folder memberships. init
 * fills the folder and membership caches, and formlariListele joins them with the forms into
 * ustSeviye, so it needs init first or forms land at the top level. klasoreEkle and
 * klasordenKaldir detach a node through agactanCikar, attach it elsewhere and adjust the
 * membership cache. Listing and moving both end in sirala, which orders ustSeviye and hands it to
 * filtrele. The controller can be destroyed while a coroutine waits, so a QPointer is tested
 * before members are used again.
 */
#include "morvena/view/optik_form/liste/form_klasor_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/form_klasor/form_klasor_liste_controller.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/form_klasor/form_klasor_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace {

void fkcLog(const std::exception& e, const char* yer) { LogHelper::inst().ekle(QString::fromUtf8(e.what()), QString::fromUtf8(yer)); }

template <class T>
int fkcKarsilastir(T x, T y)
{
    // Needs only operator<, and avoids the overflow a subtraction could have with large integers:
    // 3 against 5 gives -1, equal values give 0.
    return x < y ? -1 : (y < x ? 1 : 0);
}

int fkcFormKarsilastir(const OptikFormEntity& x, const OptikFormEntity& y, int tur)
{
    switch (tur) {
    case 0: return SiralamaHelper::compareTo(x.c, y.c);
    case 1: return fkcKarsilastir(x.b, y.b);
    case 2: return fkcKarsilastir(x.getToplamSoruSayisi(), y.getToplamSoruSayisi());
    case 3: return fkcKarsilastir(x.d, y.d);
    case 4: return fkcKarsilastir(x.f, y.f);
    default: return 0;
    }
}

// Elements are dereferenced unchecked, so the list must hold no null. Ties keep their earlier
// order in both directions: question counts 20a, 10, 20b become 10, 20a, 20b ascending and 20a,
// 20b, 10 descending, where reversing the ascending result would put 20b before 20a.
template <class L, class F>
void fkcSirala(L& liste, int tur, bool isArtan, F karsilastir)
{
    // Descending is the ascending comparison with its operands swapped.
    std::stable_sort(liste.begin(), liste.end(), [&](const auto& x, const auto& y) {
        return isArtan ? karsilastir(*x, *y, tur) < 0 : karsilastir(*y, *x, tur) < 0;
    });
}

}

void FormItem::sirala(int tur, bool isArtan)
{
    if (tur < 0 || tur > 4)
        return;
    // The comparison dereferences optikForm, so formlar may hold form nodes only.
    fkcSirala(formlar, tur, isArtan, [](const FormItem& x, const FormItem& y, int t) {
        return fkcFormKarsilastir(*x.optikForm, *y.optikForm, t);
    });
}

FormKlasorController::KlasorSecici& FormKlasorController::klasorSecici()
{
    // One picker shared by every controller. It is returned by reference, so assigning to it
    // replaces the folder choice for later klasoreEkle calls; an empty one makes klasoreEkle end
    // without changes.
    static KlasorSecici secici = &FormKlasorListeController::tekilSec;
    return secici;
}

void FormKlasorController::olayVeriDegisti()
{
    veriDegisti = true;
    auto t = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
    Q_UNUSED(t);
}

QCoro::Task<void> FormKlasorController::init()
{
    QPointer<FormKlasorController> self(this);
    try {
        auto s = StandartDataServis::init();
        co_await s;
    } catch (const std::exception& e) {
        fkcLog(e, "FormKlasorController->init");
    }
    if (!self)
        co_return;
    // Runs even when the step above failed, so folders do not depend on the standard data. If the
    // second query throws, klasorler is already replaced while klasorItemlar keeps its former
    // content.
    try {
        klasorler = Veritabani::inst().formKlasor().listele(false);
        klasorItemlar = Veritabani::inst().formKlasorItem().listele(false);
    } catch (const std::exception& e) {
        fkcLog(e, "FormKlasorController->init");
    }
}

FormKlasorController::Oge FormKlasorController::_getFormItem(int64_t klasorUid) const
{
    for (const Oge& o : ustSeviye)
        if (o->formKlasor && o->formKlasor->a == klasorUid)
            return o;
    return nullptr;
}

// Without a list, all forms are loaded; with one, only those are placed. An empty list ends at
// once when appending, but otherwise still clears the tree. Appending does not look for a node a
// form already has.
QCoro::Task<void> FormKlasorController::formlariListele(std::optional<FormListe> optikformListe, bool isUzerineEkle)
{
    if (isUzerineEkle && optikformListe && optikformListe->empty())
        co_return;
    QPointer<FormKlasorController> self(this);
    FormListe formlar;
    if (optikformListe) {
        formlar = std::move(*optikformListe);
    } else {
        // A table that cannot be read lists nothing rather than ending the screen's step.
        try {
            auto t = StandartDataServis::tumFormlar();
            formlar = co_await t;
        } catch (const std::exception& e) {
            fkcLog(e, "FormKlasorController->formlariListele");
        }
        if (!self)
            co_return;
    }
    // The shown rows are replaced by the sort at the end, so only the tree is emptied here.
    if (!isUzerineEkle)
        ustSeviye.clear();
    std::vector<FormKlasorItemEntity> fazlalar;
    for (auto& form : formlar) {
        if (!form)
            continue;
        std::vector<FormKlasorItemEntity> kayitlar;
        for (const FormKlasorItemEntity& k : klasorItemlar)
            if (k.d == form->a)
                kayitlar.push_back(k);
        // A form in several folders stays in the one it joined first.
        std::stable_sort(kayitlar.begin(), kayitlar.end(),
                         [](const FormKlasorItemEntity& x, const FormKlasorItemEntity& y) { return x.b < y.b; });
        // Records with b of 30, 10 and 20 are sorted to 10, 20, 30: the first files the form, the
        // other two are collected for deletion after the loop.
        for (size_t i = 1; i < kayitlar.size(); ++i)
            fazlalar.push_back(kayitlar[i]);
        auto item = FormItem::formdan(form);
        const FormKlasorEntity* klasor = nullptr;
        if (!kayitlar.empty()) {
            for (const FormKlasorEntity& k : klasorler)
                if (k.a == kayitlar.front().c)
                    klasor = &k;
        }
        // A membership naming no stored folder leaves the form at the top level; the record stays.
        if (!klasor) {
            ustSeviye.push_back(std::move(item));
            continue;
        }
        // A folder node is created when its first form arrives, so a folder without listed forms
        // gets no node.
        Oge klasorItem = _getFormItem(klasor->a);
        if (!klasorItem) {
            klasorItem = FormItem::klasorden(std::make_shared<FormKlasorEntity>(*klasor));
            ustSeviye.push_back(klasorItem);
        }
        item->formKlasorItem = kayitlar.front();
        // The link back to the folder is weak; a shared one would form a cycle with formlar and
        // keep both nodes alive.
        item->klasorItem = klasorItem;
        klasorItem->formlar.push_back(std::move(item));
    }
    if (!fazlalar.empty()) {
        bool tamam = false;
        try {
            tamam = Veritabani::inst().formKlasorItem().silToplu(fazlalar);
        } catch (const std::exception& e) {
            fkcLog(e, "FormKlasorController->formlariListele");
        }
        // The cache drops the extra records only once the database has. After a failure they stay
        // cached, and the next listing collects them again.
        if (tamam) {
            std::erase_if(klasorItemlar, [&](const FormKlasorItemEntity& k) {
                return std::any_of(fazlalar.begin(), fazlalar.end(), [&](const auto& f) { return f.a == k.a; });
            });
            olayVeriDegisti();
        }
    }
    auto s = sirala();
    co_await s;
}

// Since descending order swaps the operands, folders then come before forms. Folders have no
// question count, paper or exam type, so every kind except 1 compares them by name.
int FormKlasorController::karsilastir(const FormItem& x, const FormItem& y, int tur)
{
    // Every form before every folder in ascending order.
    if (x.isKlasor() != y.isKlasor())
        return x.isKlasor() ? 1 : -1;
    if (x.isKlasor()) {
        if (tur == 1)
            return fkcKarsilastir(x.formKlasor->b, y.formKlasor->b);
        return SiralamaHelper::compareTo(x.ad(), y.ad());
    }
    return fkcFormKarsilastir(*x.optikForm, *y.optikForm, tur);
}

void FormKlasorController::siralaListe(std::vector<Oge>& liste, int tur, bool isArtan)
{
    fkcSirala(liste, tur, isArtan, &FormKlasorController::karsilastir);
    for (const Oge& o : liste)
        if (o->isKlasor())
            o->sirala(tur, isArtan);
}

QCoro::Task<void> FormKlasorController::sirala()
{
    const optik_form::Ayar a;
    siralaListe(ustSeviye, int(a.siralamaType()), a.isArtan());
    QPointer<FormKlasorController> self(this);
    co_await tur();
    if (!self)
        co_return;
    auto f = filtrele(ustSeviye);
    co_await f;
}

// Walks liste(), not ustSeviye. A selected folder does not stand for its forms: with two of them
// selected as well, the result has three entries, folder first.
std::vector<FormKlasorController::Oge> FormKlasorController::secilenler() const
{
    std::vector<Oge> sonuc;
    for (const Oge& o : liste()) {
        if (o->isSecildi)
            sonuc.push_back(o);
        for (const Oge& f : o->formlar)
            if (f->isSecildi)
                sonuc.push_back(f);
    }
    return sonuc;
}

// The item is held by reference across a suspension, so the caller must keep the handle alive
// until the task ends. It must not be an element of formlar or ustSeviye, because std::erase would
// move that element while comparing against it.
QCoro::Task<void> FormKlasorController::agactanCikar(const Oge& item)
{
    QPointer<FormKlasorController> self(this);
    if (auto klasor = item->klasorItem.lock()) {
        std::erase(klasor->formlar, item);
        item->klasorItem.reset();
        // A folder that loses its last form leaves the tree too. The pointer obtained from lock
        // keeps the node alive until sil has finished.
        if (klasor->formlar.empty()) {
            std::erase(ustSeviye, klasor);
            auto s = sil(klasor);
            co_await s;
        }
        co_return;
    }
    if (std::find(ustSeviye.begin(), ustSeviye.end(), item) != ustSeviye.end()) {
        std::erase(ustSeviye, item);
        auto s = sil(item);
        co_await s;
    }
}

// Takes the item by value, so the handle lives in the coroutine frame while the picker is open.
// Folders are refused, which keeps the tree at two levels; a picker that returns null changes
// nothing.
QCoro::Task<void> FormKlasorController::klasoreEkle(Oge item)
{
    if (!item || item->isKlasor() || !item->optikForm)
        co_return;
    QPointer<FormKlasorController> self(this);
    std::shared_ptr<FormKlasorEntity> secilen;
    if (klasorSecici()) {
        auto t = klasorSecici()();
        secilen = co_await t;
    }
    if (!self || !secilen)
        co_return;
    // The new membership goes in before the old one goes out, in one transaction: a refused
    // insert leaves the form filed where it was, stored and shown.
    FormKlasorItemEntity yeni;
    yeni.c = secilen->a;
    yeni.d = item->optikForm->a;
    bool tamam = false;
    try {
        Veritabani& vt = Veritabani::inst();
        SqliteBatch batch(vt.baglanti());
        vt.formKlasorItem().ekleBase(yeni, &batch, false);
        if (item->formKlasorItem)
            vt.formKlasorItem().silBase(*item->formKlasorItem, &batch);
        batch.commit();
        // Reached only after the commit, so the tree and the caches below change only when the
        // move is stored.
        tamam = true;
    } catch (const std::exception& e) {
        fkcLog(e, "FormKlasorController->klasoreEkle");
    }
    if (!tamam) {
        Bildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        co_return;
    }
    auto c = agactanCikar(item);
    co_await c;
    if (!self)
        co_return;
    if (item->formKlasorItem) {
        const int64_t eski = item->formKlasorItem->a;
        std::erase_if(klasorItemlar, [eski](const FormKlasorItemEntity& k) { return k.a == eski; });
        item->formKlasorItem.reset();
    }
    // Looked up after agactanCikar, because that call may have removed this very node: moving a
    // folder's only form into the same folder drops the node, and a new one is made here.
    Oge klasorItem = _getFormItem(secilen->a);
    if (!klasorItem) {
        // The picker may return a folder that init did not read. Without this entry, the next
        // formlariListele would not find it and would put the form at the top level.
        if (std::none_of(klasorler.begin(), klasorler.end(), [&](const FormKlasorEntity& k) { return k.a == secilen->a; }))
            klasorler.push_back(*secilen);
        klasorItem = FormItem::klasorden(std::make_shared<FormKlasorEntity>(*secilen));
        ustSeviye.push_back(klasorItem);
    }
    klasorItemlar.push_back(yeni);
    item->formKlasorItem = yeni;
    item->klasorItem = klasorItem;
    klasorItem->formlar.push_back(item);
    olayVeriDegisti();
    auto s = sirala();
    co_await s;
    if (!self)
        co_return;
    auto g = guncelle();
    co_await g;
}

QCoro::Task<void> FormKlasorController::klasordenKaldir(Oge item)
{
    if (!item || item->isKlasor())
        co_return;
    QPointer<FormKlasorController> self(this);
    auto c = agactanCikar(item);
    co_await c;
    if (!self)
        co_return;
    // Unlike klasoreEkle, the tree changes first and a failed delete is only logged: the form
    // still goes to the top level, and a record that stayed stored is read again by the next init.
    // A form already at the top level has no record and skips this block.
    if (item->formKlasorItem) {
        try {
            Veritabani::inst().formKlasorItem().sil(*item->formKlasorItem);
        } catch (const std::exception& e) {
            fkcLog(e, "FormKlasorController->klasordenKaldir");
        }
        const int64_t eski = item->formKlasorItem->a;
        std::erase_if(klasorItemlar, [eski](const FormKlasorItemEntity& k) { return k.a == eski; });
        item->formKlasorItem.reset();
    }
    // Appended at the end; sirala below moves it to its place.
    ustSeviye.push_back(item);
    olayVeriDegisti();
    auto s = sirala();
    co_await s;
    if (!self)
        co_return;
    auto g = guncelle();
    co_await g;
}
