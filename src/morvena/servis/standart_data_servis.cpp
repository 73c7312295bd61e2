/*
 * Joins the records stored in the database with built-in ones that the program itself supplies,
 * and remembers in marker rows which built-in ones are installed. init() must run first: it reads
 * the markers and turns them into the installed lists through the catalogue functions. The merged
 * lists put stored records before installed ones, and the searches by name or id run over those
 * lists. Installing and removing write the marker table first and then the same static lists, so
 * memory follows the table. The first-run check at the end builds on init() and the merged form
 * list.
 */
#include "morvena/servis/standart_data_servis.h"

#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/mesaj_sablon/mesaj_sablon_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/standart_data/standart_data_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

namespace {

template <class X>
using Liste = StandartDataServis::Liste<X>;

// Moves each record into a shared object of its own, in the same order, so the records of two
// calls are never the same objects.
template <class X>
Liste<X> sar(std::vector<X> kayitlar)
{
    Liste<X> l;
    l.reserve(kayitlar.size());
    for (X& k : kayitlar)
        l.push_back(std::make_shared<X>(std::move(k)));
    return l;
}

// Nothing is filtered here: an id that is both stored and installed appears twice. A search from
// the front meets the stored one first. The installed pointers are shared, so a change made
// through one is seen by every holder.
template <class X>
Liste<X> birlestir(std::vector<X> kayitli, const Liste<X>& kurulu)
{
    Liste<X> l = sar(std::move(kayitli));
    l.insert(l.end(), kurulu.begin(), kurulu.end());
    return l;
}

// One catalogue, built on its first lookup and then kept for the rest of one load.
template <class X>
class KatalogOnbellek {
public:
    explicit KatalogOnbellek(const std::function<Liste<X>()>& katalog) : _katalog(katalog) {}
    std::shared_ptr<X> bul(int64_t uid)
    {
        // Calling an empty std::function throws, so a catalogue that was not set is answered as
        // holding nothing.
        if (!_katalog)
            return nullptr;
        // Tests whether the catalogue was asked, not whether it gave items, so one that returns an
        // empty list is also built only once.
        if (!_liste) {
            _liste = _katalog();
        }
        for (const auto& x : *_liste)
            if (x && x->a == uid)
                return x;
        return nullptr;
    }

private:
    // Only a reference is kept: the function must outlive this object. init() passes members of
    // the static Kataloglar.
    const std::function<Liste<X>()>& _katalog;
    std::optional<Liste<X>> _liste;
};

// The first match in list order wins, which in a merged list puts a stored record ahead of an
// installed one. The comparison is exact, case included.
template <class X>
std::shared_ptr<X> adla(const Liste<X>& l, const QString& ad)
{
    for (const auto& x : l)
        if (x->c == ad)
            return x;
    return nullptr;
}

// Gives end() when no marker has this kind and id. The iterator points into _liste() and is no
// longer valid once that list grows or shrinks.
std::vector<StandartDataEntity>::iterator isaretBul(int64_t tur, int64_t deger)
{
    auto& l = StandartDataServis::_liste();
    return std::find_if(l.begin(), l.end(), [&](const StandartDataEntity& s) { return s.c == tur && s.d == deger; });
}

// An existing marker or name gives true without touching the table or the lists, so x itself is
// not added then. Otherwise the marker row is written first and the two lists follow only when
// that succeeded, which keeps a refused insert out of memory.
template <class X>
bool kur(int64_t tur, std::shared_ptr<X> x, bool adMevcut, Liste<X>& kurulu)
{
    if (!x)
        return false;
    if (isaretBul(tur, x->a) != StandartDataServis::_liste().end() || adMevcut)
        return true;
    StandartDataEntity isaret;
    isaret.c = tur;
    isaret.d = x->a;
    if (!Veritabani::inst().standartData().ekle(isaret))
        return false;
    StandartDataServis::_liste().push_back(isaret);
    kurulu.push_back(std::move(x));
    return true;
}

template <class X>
bool kaldir(int64_t tur, const std::shared_ptr<X>& x, Liste<X>& kurulu)
{
    if (!x)
        return false;
    auto it = isaretBul(tur, x->a);
    // An item without a marker skips the table and is still taken out of the installed list, with
    // true as the answer.
    if (it != StandartDataServis::_liste().end()) {
        if (!Veritabani::inst().standartData().sil(*it))
            return false;
        StandartDataServis::_liste().erase(it);
    }
    // Compares pointers, not ids: x has to be the installed object itself, as the merged lookups
    // return it. A copy with the same id leaves the list as it was.
    kurulu.erase(std::remove(kurulu.begin(), kurulu.end(), x), kurulu.end());
    return true;
}

}

StandartDataServis::Kataloglar& StandartDataServis::kataloglar()
{
    static Kataloglar k;
    return k;
}

std::vector<StandartDataEntity>& StandartDataServis::_liste()
{
    static std::vector<StandartDataEntity> l;
    return l;
}

Liste<OptikFormEntity>& StandartDataServis::formlar()
{
    static Liste<OptikFormEntity> l;
    return l;
}

Liste<DersEntity>& StandartDataServis::dersler()
{
    static Liste<DersEntity> l;
    return l;
}

Liste<DesenEntity>& StandartDataServis::desenler()
{
    static Liste<DesenEntity> l;
    return l;
}

Liste<MesajSablonEntity>& StandartDataServis::mesajSablonlari()
{
    static Liste<MesajSablonEntity> l;
    return l;
}

QCoro::Task<void> StandartDataServis::init()
{
    // The lists are rebuilt rather than extended, so a second run, such as the one from
    // isVerilerOlusturuldu(), does not double the items.
    _liste().clear();
    _liste() = Veritabani::inst().standartData().listele();

    std::vector<StandartDataEntity> kalan;
    std::vector<StandartDataEntity> tekrarlar;
    std::set<std::pair<int64_t, int64_t>> gorulen;
    for (const StandartDataEntity& s : _liste()) {
        // With the markers (1, 7), (2, 7), (1, 7) the third is the repeat: insert() reports false
        // for it and it goes to tekrarlar. (2, 7) stays, as the same id under another kind is
        // another item.
        if (gorulen.insert({s.c, s.d}).second)
            kalan.push_back(s);
        else
            tekrarlar.push_back(s);
    }
    // A refused delete throws before the installed lists are cleared, so they keep what the
    // previous load gave. The exception comes out where the task is awaited.
    if (!tekrarlar.empty() && !Veritabani::inst().standartData().silToplu(tekrarlar))
        throw std::runtime_error("StandartDataServis->init: duplicate markers could not be deleted");
    _liste() = kalan;

    formlar().clear();
    dersler().clear();
    desenler().clear();
    mesajSablonlari().clear();
    const Kataloglar& k = kataloglar();
    // One cache per kind, for this load only: a catalogue is built when the first marker of its
    // kind turns up, and not at all without one.
    KatalogOnbellek<OptikFormEntity> formKatalog(k.formlar);
    KatalogOnbellek<DersEntity> dersKatalog(k.dersler);
    KatalogOnbellek<DesenEntity> desenKatalog(k.desenler);
    KatalogOnbellek<MesajSablonEntity> sablonKatalog(k.mesajSablonlari);
    for (const StandartDataEntity& s : _liste()) {
        switch (s.c) {
        case formTur:
            // A marker whose id the catalogue does not know installs nothing, yet it stays in the
            // table and in _liste().
            if (auto x = formKatalog.bul(s.d))
                formlar().push_back(x);
            break;
        case dersTur:
            if (auto x = dersKatalog.bul(s.d))
                dersler().push_back(x);
            break;
        case desenTur:
            if (auto x = desenKatalog.bul(s.d))
                desenler().push_back(x);
            break;
        case mesajSablonTur:
            if (auto x = sablonKatalog.bul(s.d))
                mesajSablonlari().push_back(x);
            break;
        default:
            break;
        }
    }
    co_return;
}

QCoro::Task<Liste<OptikFormEntity>> StandartDataServis::tumFormlar()
{
    Liste<OptikFormEntity> l = birlestir(Veritabani::inst().optikForm().listele(true), formlar());
    co_return l;
}

QCoro::Task<Liste<DesenEntity>> StandartDataServis::tumDesenler()
{
    Liste<DesenEntity> l = birlestir(Veritabani::inst().desen().listele(), desenler());
    co_return l;
}

QCoro::Task<Liste<MesajSablonEntity>> StandartDataServis::tumMesajSablonlar()
{
    Liste<MesajSablonEntity> l = birlestir(Veritabani::inst().mesajSablon().listele(), mesajSablonlari());
    co_return l;
}

// A lookup that can also write: getDers(), getDersFromUid() and dersYoksaEkle() pass through here,
// so they too can add course records.
QCoro::Task<Liste<DersEntity>> StandartDataServis::tumDersler()
{
    Liste<DersEntity> l = birlestir(Veritabani::inst().ders().listele(), dersler());
    std::set<int64_t> bilinen;
    for (const auto& d : l)
        bilinen.insert(d->a);
    std::vector<DersEntity> yeni;
    auto ft = tumFormlar();
    const Liste<OptikFormEntity> formListesi = co_await ft;
    for (const auto& form : formListesi) {
        for (const OptikFormAlanEntity& alan : form->alanlar) {
            // If two fields carry d = 12 and no course has that id, the first named one makes
            // course 12 and enters it in bilinen; the second is then skipped here.
            if (alan.m != 5 || alan.d <= 0 || bilinen.count(alan.d))
                continue;
            // A field without a name makes nothing; a later field of the same id still can.
            if (alan.k.isEmpty())
                continue;
            DersEntity d;
            d.a = alan.d;
            d.c = alan.k;
            d.d = 0;
            bilinen.insert(d.a);
            yeni.push_back(d);
        }
    }
    if (!yeni.empty()) {
        std::vector<DersEntity> kayit = yeni;
        Veritabani::inst().ders().ekleToplu(kayit);
        for (DersEntity& d : kayit)
            l.push_back(std::make_shared<DersEntity>(std::move(d)));
    }
    co_return l;
}

QCoro::Task<std::shared_ptr<OptikFormEntity>> StandartDataServis::getForm(QString ad)
{
    auto t = tumFormlar();
    const auto l = co_await t;
    std::shared_ptr<OptikFormEntity> x = adla(l, ad);
    co_return x;
}

QCoro::Task<std::shared_ptr<DersEntity>> StandartDataServis::getDers(QString ad)
{
    auto t = tumDersler();
    const auto l = co_await t;
    std::shared_ptr<DersEntity> x = adla(l, ad);
    co_return x;
}

QCoro::Task<std::shared_ptr<DesenEntity>> StandartDataServis::getDesen(QString secenekler)
{
    auto t = tumDesenler();
    const auto l = co_await t;
    std::shared_ptr<DesenEntity> x = adla(l, secenekler);
    co_return x;
}

QCoro::Task<std::shared_ptr<MesajSablonEntity>> StandartDataServis::getMesajSablon(QString ad)
{
    auto t = tumMesajSablonlar();
    const auto l = co_await t;
    std::shared_ptr<MesajSablonEntity> x = adla(l, ad);
    co_return x;
}

QCoro::Task<std::shared_ptr<OptikFormEntity>> StandartDataServis::getFormFromUid(int64_t uid)
{
    auto t = tumFormlar();
    const auto l = co_await t;
    for (const auto& f : l) {
        if (f->a == uid) {
            std::shared_ptr<OptikFormEntity> x = f;
            co_return x;
        }
    }
    // Not among the stored or installed forms: the open-ended exam forms are asked by id. A form
    // found this way is returned without being installed.
    std::shared_ptr<OptikFormEntity> x;
    if (kataloglar().acikUcluSinavFormu)
        x = kataloglar().acikUcluSinavFormu(uid);
    co_return x;
}

QCoro::Task<std::shared_ptr<DersEntity>> StandartDataServis::getDersFromUid(int64_t uid)
{
    auto t = tumDersler();
    const auto l = co_await t;
    std::shared_ptr<DersEntity> x;
    for (const auto& d : l)
        if (d->a == uid) {
            x = d;
            break;
        }
    co_return x;
}

QCoro::Task<bool> StandartDataServis::formYoksaEkle(std::shared_ptr<OptikFormEntity> form)
{
    if (!form)
        co_return false;
    auto t = getForm(form->c);
    const bool adMevcut = (co_await t) != nullptr;
    // kur() never suspends, so its marker check, the insert and the list changes run without
    // another coroutine in between.
    co_return kur(formTur, form, adMevcut, formlar());
}

QCoro::Task<bool> StandartDataServis::dersYoksaEkle(std::shared_ptr<DersEntity> ders)
{
    if (!ders)
        co_return false;
    auto t = getDers(ders->c);
    const bool adMevcut = (co_await t) != nullptr;
    co_return kur(dersTur, ders, adMevcut, dersler());
}

QCoro::Task<bool> StandartDataServis::desenYoksaEkle(std::shared_ptr<DesenEntity> desen)
{
    if (!desen)
        co_return false;
    auto t = getDesen(desen->c);
    const bool adMevcut = (co_await t) != nullptr;
    co_return kur(desenTur, desen, adMevcut, desenler());
}

QCoro::Task<bool> StandartDataServis::mesajSablonYoksaEkle(std::shared_ptr<MesajSablonEntity> sablon)
{
    if (!sablon)
        co_return false;
    auto t = getMesajSablon(sablon->c);
    const bool adMevcut = (co_await t) != nullptr;
    co_return kur(mesajSablonTur, sablon, adMevcut, mesajSablonlari());
}

QCoro::Task<bool> StandartDataServis::formSil(std::shared_ptr<OptikFormEntity> form)
{
    co_return kaldir(formTur, form, formlar());
}

QCoro::Task<bool> StandartDataServis::dersSil(std::shared_ptr<DersEntity> ders)
{
    co_return kaldir(dersTur, ders, dersler());
}

QCoro::Task<bool> StandartDataServis::desenSil(std::shared_ptr<DesenEntity> desen)
{
    co_return kaldir(desenTur, desen, desenler());
}

QCoro::Task<bool> StandartDataServis::mesajSablonSil(std::shared_ptr<MesajSablonEntity> sablon)
{
    co_return kaldir(mesajSablonTur, sablon, mesajSablonlari());
}

QCoro::Task<bool> VarsayilanVeriler::isVerilerOlusturuldu()
{
    // The installed lists have to be filled before the forms are counted, as an installed form
    // alone is enough for true.
    auto i = StandartDataServis::init();
    co_await i;
    auto t = StandartDataServis::tumFormlar();
    const auto l = co_await t;
    co_return !l.empty();
}

QCoro::Task<void> VarsayilanVeriler::verileriOlustur()
{
    auto t = isVerilerOlusturuldu();
    const bool var = co_await t;
    // Without the hook there is nothing to call, and with one form present the first-run set is
    // not offered.
    if (var || !ilkYuklemeFormlariniOlustur)
        co_return;
    auto o = ilkYuklemeFormlariniOlustur();
    co_await o;
}
