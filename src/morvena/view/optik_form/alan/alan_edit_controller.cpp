/*
 * Edits one field of an optical form on a working copy, alan, and keeps the raw texts of the input
 * boxes beside it. Handlers change alan and call gonder; those for choices and switches also call
 * bildir, while the plain text handlers do not. Saving runs _isGecerli, which brings alan in line
 * with the texts, and then either appends a copy to eklenenler or writes alan back to kaynak. The
 * snapshot in _saklananlar is renewed after loading and after saving, as the base for spotting
 * unsaved input.
 */
#include "morvena/view/optik_form/alan/alan_edit_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/optik_form/alan/optik_edit_helper.h"
#include "morvena/view/optik_form/hesaplama/form_sabitleri.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

namespace {

// Tells whether an editor came back with something new. The pointer form of any_cast gives null
// for another type, so the list shapes are tried in turn, by value and by shared pointer; an empty
// result, another type or an empty list gives false.
bool alanEditListeyeGore(const std::any& sonuc)
{
    if (const auto* l = std::any_cast<std::vector<DersEntity>>(&sonuc))
        return !l->empty();
    if (const auto* l = std::any_cast<std::vector<std::shared_ptr<DersEntity>>>(&sonuc))
        return !l->empty();
    if (const auto* l = std::any_cast<std::vector<DesenEntity>>(&sonuc))
        return !l->empty();
    if (const auto* l = std::any_cast<std::vector<std::shared_ptr<DesenEntity>>>(&sonuc))
        return !l->empty();
    return false;
}

}

AlanEditController::AlanEditController() { baslik.set(yeniBaslik()); }

QString AlanEditController::yeniBaslik()
{
    return StringExtension::kelimelerinIlkHarfiniBuyut(DilGenel::inst().yeniItem(Dil::inst().optikFormAlan()));
}

void AlanEditController::onReady()
{
    auto t = yuklendi();
    Q_UNUSED(t);
}

// Lessons and patterns are loaded before the argument is read, since the error checks look up the
// chosen lesson and pattern in those lists. Without an argument the editor stays as it is, with
// only the lists filled.
QCoro::Task<void> AlanEditController::yuklendi()
{
    auto d = _setDersler();
    co_await d;
    auto p = _setDesenler();
    co_await p;
    const auto* arg = argumentAs<AlanEditControllerArgument>();
    if (!arg)
        co_return;
    form = arg->form;
    sinavTuru.set(form ? form->f : 0);
    if (!arg->alan) {
        bildir();
        // Taken after the setup, so the starting values do not count as the user's changes.
        _saklananlar = girdiler();
        co_return;
    }
    // kaynak points at the caller's own object, which must outlive the editor: a successful update
    // writes to it, and isAlanMevcut recognises it by address.
    kaynak = arg->alan;
    isGuncelleme.set(true);
    alan.setKopya(*kaynak);
    bildir();
    _setKontroller(alan);
    _saklananlar = girdiler();
    auto ad = getAlanAdi(*kaynak, false);
    const std::optional<QString> baslikMetni = co_await ad;
    // A missing or empty name falls back to the title used for a new field.
    baslik.set(baslikMetni && !baslikMetni->isEmpty() ? *baslikMetni : yeniBaslik());
}

QCoro::Task<void> AlanEditController::_setDersler()
{
    StandartDataServis::Liste<DersEntity> liste;
    try {
        auto t = StandartDataServis::tumDersler();
        liste = co_await t;
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("AlanEditController->_setDersler"));
    }
    // The list is copied without null entries before sorting, as the comparison reads each
    // lesson's c. After a load error it is empty, and it then replaces whatever dersler held.
    std::vector<DersEntity> l;
    for (const auto& d : liste)
        if (d)
            l.push_back(*d);
    std::stable_sort(l.begin(), l.end(),
                     [](const DersEntity& a, const DersEntity& b) { return SiralamaHelper::compareTo(a.c, b.c) < 0; });
    dersler.ata(std::move(l));
}

QCoro::Task<void> AlanEditController::_setDesenler()
{
    auto t = OptikEditHelper::desenMetinleri(QStringLiteral("AlanEditController->_setDesenler"));
    desenler.ata(co_await t);
}

void AlanEditController::_setKontroller(const OptikFormAlanEntity& a)
{
    sayisalDesen.secilenleriBelirle(a.h);
    etiketMetni.set(a.k);
    solMetni.set(QString::number(a.o));
    ustMetni.set(QString::number(a.p));
    blokMetni.set(QString::number(a.e));
    veriMetni.set(QString::number(a.f));
    ilkSoruMetni.set(QString::number(a.n));
    // An unset length shows as an empty box and not as 0.
    uzunlukMetni.set(a.t ? QString::number(*a.t) : QString());
    bildir();
    gonder();
}

QCoro::Task<std::optional<QString>> AlanEditController::getAlanAdi(std::optional<OptikFormAlanEntity> a,
                                                                     bool isSadeceAd) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    if (a && a->m == FormSabitleri::alanCevap) {
        // Without a form, or when its f is not 2, answer fields share one general name. With 2 the
        // name is the lesson's own, and a lesson that cannot be found gives null, which
        // onTurSecildi turns into an empty label.
        if (!form || form->f != 2)
            co_return isSadeceAd ? d.cevaplar() : d.itemAlani(d.cevaplar());
        std::shared_ptr<DersEntity> ders;
        try {
            auto t = StandartDataServis::getDersFromUid(alan.d);
            ders = co_await t;
        } catch (const std::exception& e) {
            LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("AlanEditController->getAlanAdi"));
        }
        if (!ders)
            co_return std::nullopt;
        co_return ders->c;
    }
    QString metin;
    switch (alan.m) {
    case FormSabitleri::alanAdSoyad: metin = g.adSoyad(); break;
    case FormSabitleri::alanNumara: metin = g.ogrenciNumara(); break;
    case FormSabitleri::alanSinif: metin = d.sinif(); break;
    case FormSabitleri::alanKitapcik: metin = d.kitapcik(); break;
    default: co_return std::nullopt;
    }
    co_return isSadeceAd ? metin : d.itemAlani(metin);
}

const DersEntity* AlanEditController::getDersEntity(int64_t id) const
{
    for (const DersEntity& d : dersler.liste())
        if (d.a == id)
            return &d;
    return nullptr;
}

QCoro::Task<void> AlanEditController::onDersEkle()
{
    Navigasyon& nav = Navigasyon::instance();
    // The lesson editor is opened only if its route is registered; otherwise the request ends
    // quietly.
    if (!nav.kayitli(dersEditRota))
        co_return;
    auto t = nav.pushBekle(dersEditRota);
    const std::any sonuc = co_await t;
    // The lessons are read again only when the editor returned a list with something in it.
    if (alanEditListeyeGore(sonuc)) {
        auto y = _setDersler();
        co_await y;
        bildir();
    }
}

QCoro::Task<void> AlanEditController::onDesenEkle()
{
    Navigasyon& nav = Navigasyon::instance();
    if (!nav.kayitli(desenEditRota))
        co_return;
    auto t = nav.pushBekle(desenEditRota);
    const std::any sonuc = co_await t;
    if (alanEditListeyeGore(sonuc)) {
        auto y = _setDesenler();
        co_await y;
        bildir();
    }
}

QCoro::Task<void> AlanEditController::onTurSecildi(int64_t tur)
{
    alan.m = tur;
    // A booklet field has exactly one block with one item, the same values that
    // _kayitOncesiKontroller enforces on saving.
    if (tur == FormSabitleri::alanKitapcik) {
        alan.e = 1;
        alan.f = 1;
    }
    // Announced before the wait, so the new type shows without waiting for the name; the second
    // call below follows once the label is known.
    bildir();
    auto t = getAlanAdi(alan, true);
    const std::optional<QString> ad = co_await t;
    alan.k = ad.value_or(QString());
    etiketMetni.set(alan.k);
    bildir();
    gonder();
}

void AlanEditController::onYonSecildi(std::optional<int64_t> yon)
{
    if (!yon)
        return;
    // Only 1 and 2 are kept and other values become 2, so a choice of 5 is stored as 2. A null
    // choice has already returned and leaves the direction alone.
    alan.r = (*yon == 1 || *yon == 2) ? *yon : 2;
    bildir();
    gonder();
}

void AlanEditController::onDersSecildi(int64_t dersId)
{
    const DersEntity* ders = getDersEntity(dersId);
    // An id that is not in the loaded list clears both the lesson and the label, so no stale label
    // stays behind.
    alan.d = ders ? ders->a : 0;
    alan.k = ders ? ders->c : QString();
    etiketMetni.set(alan.k);
    bildir();
    gonder();
}

void AlanEditController::onSayisalDegisti(bool acik)
{
    alan.isSayisalCevap(acik);
    // The length and its text are set together, because uzunlukMetni is what the box shows and
    // alan.t is what is stored. Both return to 3 whenever the switch is flipped, on or off.
    alan.t = 3;
    uzunlukMetni.set(QStringLiteral("3"));
    bildir();
    onSayisalDesenDegisti();
}

void AlanEditController::onSembolDegisti(SayisalDesenData::Sembol sembol, bool acik)
{
    // The symbol is used as an array index, so a value outside the range is dropped here.
    if (sembol < 0 || sembol >= SayisalDesenData::sembolSayisi)
        return;
    sayisalDesen.secili[sembol] = acik;
    onSayisalDesenDegisti();
}

void AlanEditController::onUzunlukDegisti(const QString& metin)
{
    uzunlukMetni.set(metin);
    alan.t = OptikEditHelper::sayi(metin, 1);
    gonder();
}

void AlanEditController::onEtiketGizleDegisti(bool gizli)
{
    alan.isEtiketGizle(gizli);
    bildir();
    gonder();
}

void AlanEditController::onEtiketDegisti(const QString& metin)
{
    etiketMetni.set(metin);
    alan.k = metin;
    gonder();
}

void AlanEditController::onDesenSecildi(const QString& desen)
{
    alan.h = desen;
    bildir();
    gonder();
}

void AlanEditController::onBlokDegisti(const QString& metin)
{
    blokMetni.set(metin);
    alan.e = OptikEditHelper::sayi(metin, 1);
    gonder();
}

void AlanEditController::onVeriDegisti(const QString& metin)
{
    veriMetni.set(metin);
    alan.f = OptikEditHelper::sayi(metin, 1);
    gonder();
}

void AlanEditController::onIlkSoruDegisti(const QString& metin)
{
    ilkSoruMetni.set(metin);
    alan.n = OptikEditHelper::sayi(metin, 1);
    gonder();
}

void AlanEditController::onBoslukDegisti(bool acik)
{
    alan.isBloklarArasinaBoslukBirak(acik);
    bildir();
    gonder();
}

void AlanEditController::onSayisalDesenDegisti()
{
    // With s at 1 the pattern is built from the ticked symbols. Otherwise it goes back to ABCDE,
    // while the ticks stay in sayisalDesen for the next time.
    alan.h = alan.s == 1 ? sayisalDesen.getDesen() : QStringLiteral("ABCDE");
    bildir();
    gonder();
}

// This and the following error methods return an empty string when the input is fine;
// girdilerGecerli relies on that.
QString AlanEditController::turHatasi() const
{
    return alan.m == 0 ? DilGenel::inst().itemSecmediniz(DilGenel::inst().tur()) : QString();
}

QString AlanEditController::yonHatasi() const
{
    return alan.r == 0 ? DilGenel::inst().itemSecmediniz(DilGenel::inst().yon()) : QString();
}

QString AlanEditController::dersHatasi() const
{
    // A row that does not apply is never an error, so input that the user is not asked for cannot
    // block a save. The label, pattern, block and item checks follow the same rule.
    if (!isDersSatiri() || getDersEntity(alan.d))
        return {};
    return DilGenel::inst().itemSecmediniz(Dil::inst().ders());
}

QString AlanEditController::etiketHatasi() const
{
    // The length is counted in UTF-16 units, and exactly etiketEnFazla of them is still accepted.
    if (!isEtiketSatiri() || etiketMetni().size() <= etiketEnFazla)
        return {};
    return DilGenel::inst().enFazlaAdetKarakterOlabilir(etiketEnFazla);
}

QString AlanEditController::desenHatasi() const
{
    if (!isDesenSatiri())
        return {};
    const auto& l = desenler.liste();
    // The pattern must also be in the loaded list, so a stored one that is no longer offered is
    // reported as not chosen.
    if (!alan.h.isEmpty() && std::find(l.begin(), l.end(), alan.h) != l.end())
        return {};
    return DilGenel::inst().itemSecmediniz(Dil::inst().desen());
}

QString AlanEditController::blokHatasi() const
{
    if (!isBlokSatiri() || !blokMetni().trimmed().isEmpty())
        return {};
    return DilGenel::inst().bosBirakmayiniz();
}

QString AlanEditController::veriHatasi() const
{
    if (!isVeriSatiri() || !veriMetni().trimmed().isEmpty())
        return {};
    return DilGenel::inst().bosBirakmayiniz();
}

bool AlanEditController::girdilerGecerli() const
{
    return turHatasi().isEmpty() && yonHatasi().isEmpty() && dersHatasi().isEmpty() && etiketHatasi().isEmpty() &&
           desenHatasi().isEmpty() && blokHatasi().isEmpty() && veriHatasi().isEmpty();
}

// Copies the box texts into alan and then overrides what the type fixes. The order matters: a
// block text of 4 on a field that is not an answer field is read first and then replaced by 1.
void AlanEditController::_kayitOncesiKontroller()
{
    alan.o = OptikEditHelper::sayi(solMetni(), 0);
    alan.p = OptikEditHelper::sayi(ustMetni(), 0);
    alan.e = OptikEditHelper::sayi(blokMetni(), 1);
    alan.f = OptikEditHelper::sayi(veriMetni(), 0);
    if (alan.m != FormSabitleri::alanCevap)
        alan.e = 1;
    if (alan.m == FormSabitleri::alanKitapcik)
        alan.f = 1;
    if (alan.m == FormSabitleri::alanCevap && sinavTuru() == 1)
        alan.n = 1;
}

// Looks for another field of the same type among the ones added here and those of the form. The
// edited field is skipped by address, so it never counts as its own duplicate. Answer fields with
// a lesson clash only on the same lesson: with lesson 5 on the form, a new field for lesson 7 is
// free and one for 5 is not. Without a lesson, one answer field of either kind is enough for a
// match.
bool AlanEditController::isAlanMevcut() const
{
    const auto ayni = [this](const OptikFormAlanEntity& x) {
        if (&x == kaynak || x.m != alan.m)
            return false;
        return alan.m != FormSabitleri::alanCevap || alan.d <= 0 || x.d == alan.d;
    };
    for (const auto& x : eklenenler)
        if (ayni(x))
            return true;
    if (form)
        for (const auto& x : form->alanlar)
            if (ayni(x))
                return true;
    return false;
}

// Checks the input and shows a warning for what is wrong. It also changes alan, since the texts
// are copied in even when the first check has failed, so calling it is not a mere query.
bool AlanEditController::_isGecerli()
{
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    const bool girdiler = girdilerGecerli();
    bool sonuc = girdiler;
    if (!girdiler) {
        // Counting up gives the observable a new value on each failed attempt, so its listeners
        // hear of repeated failures too.
        dogrulama.set(dogrulama() + 1);
        ServisBildirim::uyari(g.gerekliAlanlariDoldurunuz());
    }
    _kayitOncesiKontroller();
    if (alan.getVeriSayisi() == 0) {
        ServisBildirim::uyari(g.itemBelirlemediniz(d.bloktakiVeriSayisi()));
        sonuc = false;
    } else if (girdiler && isAlanMevcut()) {
        if (alan.m == FormSabitleri::alanCevap && !isDersBagli()) {
            ServisBildirim::uyari(g.itemZatenMevcut(d.itemAlani(d.cevap())));
            sonuc = false;
        } else if (alan.m == FormSabitleri::alanCevap) {
            if (form && form->getAlanFromDersUid(alan.d)) {
                const DersEntity* ders = getDersEntity(alan.d);
                ServisBildirim::uyari(g.itemZatenMevcut(d.itemAlani(ders ? yazilanAd(yazilanAd(ders->c)) : d.cevap())));
                sonuc = false;
            }
        } else {
            QString metin;
            switch (alan.m) {
            case FormSabitleri::alanAdSoyad: metin = g.adSoyad(); break;
            case FormSabitleri::alanNumara: metin = g.ogrenciNumara(); break;
            case FormSabitleri::alanSinif: metin = d.sinif(); break;
            default: metin = d.kitapcik(); break;
            }
            ServisBildirim::uyari(g.itemZatenMevcut(d.itemAlani(metin)));
            sonuc = false;
        }
    }
    // Negative positions are corrected silently and do not make the save fail: a left value of -5
    // is stored as 0.
    if (alan.o < 0)
        alan.o = 0;
    if (alan.p < 0)
        alan.p = 0;
    return sonuc;
}

void AlanEditController::onEkle()
{
    if (!_isGecerli())
        return;
    // The copy is stored before alan is replaced by a blank field.
    eklenenler.push_back(alan.getKopya());
    alan = OptikFormAlanEntity{};
    _setKontroller(alan);
    // Has to follow _setKontroller, which ends with a gonder call of its own; this way the empty
    // preview is the last one sent.
    onizleme.gonder(std::nullopt);
    _saklananlar = girdiler();
    ekrandanCik();
}

void AlanEditController::onGuncelle()
{
    if (!_isGecerli())
        return;
    // The caller's object is touched only here, after validation, so a cancelled or refused edit
    // leaves it unchanged.
    if (kaynak)
        kaynak->setKopya(alan);
    guncellendi = true;
    _saklananlar = girdiler();
    ekrandanCik();
}

void AlanEditController::kaydet()
{
    isGuncelleme() ? onGuncelle() : onEkle();
}

// Update mode returns the kaynak pointer after a save and an empty any without one; add mode
// returns the list of added fields, which may be empty.
std::any AlanEditController::sonuc() const
{
    if (isGuncelleme())
        return guncellendi ? std::any(kaynak) : std::any();
    return eklenenler;
}

// A snapshot of all input for comparison. The raw texts stand beside the JSON because alan holds
// parsed numbers, and different texts can give the same number.
QStringList AlanEditController::girdiler() const
{
    return {QString::fromStdString(alan.toJson().dump()), etiketMetni(), solMetni(), ustMetni(), blokMetni(),
            veriMetni(), ilkSoruMetni(), uzunlukMetni()};
}

void AlanEditController::onKapat()
{
    Dialoglar::degisiklikVarsaSorKapat(this, degisiklikVar(), [this] { ekrandanCik(); });
}

void AlanEditController::ekrandanCik()
{
    OptikEditHelper::kapat(this, sonuc());
}

void AlanEditController::onClose()
{
    // Clears the preview however the editor was left, including when changes were dropped.
    onizleme.gonder(std::nullopt);
}
