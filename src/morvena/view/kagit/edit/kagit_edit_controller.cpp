/*
 * Drives the editing of a batch of papers on working copies: loading fills two parallel lists, the
 * caller's papers and their copies, and one index picks the pair on screen. Showing a paper sets
 * the observables, selects course and booklet, loads the key rows and scores the paper, ending in
 * the signal that makes the page redraw. Changes to answers, course or booklet run the scoring
 * again, while the identity fields are just stored. A successful save updates the caller's paper,
 * or replaces or removes a new one in both lists.
 */
#include "morvena/view/kagit/edit/kagit_edit_controller.h"

#include "arayuz/io/helper/file_helper.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace {

// The task is dropped on purpose: a QCoro coroutine starts at once and runs on after its Task
// object is destroyed, so nobody waits for the event.
void kagitEditOlay(EsitlemeOlayType olay)
{
    auto t = EsitlemeOlayIsleyici::olay(olay);
    Q_UNUSED(t);
}

}  // namespace

KagitEditController::KagitEditController() = default;
KagitEditController::~KagitEditController() = default;

// Null until loading has stored the paper service; isPuanGoster and isSayisal check for that.
CevapServis* KagitEditController::cevapServis() const
{
    return kagitServis ? kagitServis->cevapServis.get() : nullptr;
}

void KagitEditController::onReady()
{
    auto t = yuklendi();
    Q_UNUSED(t);
}

// The validator captures the form widget, so it is let go here. The closing event is sent if
// onKaydet has stored something and set isDataDegisti.
void KagitEditController::onClose()
{
    formDogrula = {};
    if (isDataDegisti)
        kagitEditOlay(EsitlemeOlayType::ekranKapatildi);
}

KagitPtr KagitEditController::_yeniKagit() const
{
    return std::make_shared<KagitEntity>(kagitServis->getYeniKagit());
}

QCoro::Task<void> KagitEditController::yuklendi()
{
    QPointer<KagitEditController> self(this);
    const auto* a = argumentAs<KagitEditControllerArgument>();
    if (!a || !a->kagitServis || !a->kagitServis->cevapServis) {
        Navigasyon::instance().pop();
        ServisBildirim::hata(QStringLiteral("KagitEditControllerArgument gerekli"));
        co_return;
    }
    isYeniIleDevamEt = a->isYeniIleDevamEt;
    kagitServis = a->kagitServis;
    std::vector<KagitPtr> kopya;
    // With no papers given, a blank one takes the caller's place and gets a copy like any other.
    if (!a->kagitlar || a->kagitlar->empty()) {
        kagitlar = {_yeniKagit()};
        kopya.push_back(std::make_shared<KagitEntity>(kagitlar.front()->getKopya()));
    } else {
        for (const KagitPtr& k : *a->kagitlar) {
            // A null entry is skipped for both lists, so index i in kagitlar keeps its copy at i
            // in kopyalar. The conversion below runs before the copy is taken, so the copy starts
            // with its outcome.
            if (!k)
                continue;
            kagitServis->sonucCevaplariListeyeDonustur(*k);
            kagitlar.push_back(k);
            kopya.push_back(std::make_shared<KagitEntity>(k->getKopya()));
        }
    }
    kopyalar.ata(std::move(kopya));
    // The argument is read out before the first suspension; afterwards just these locals and the
    // guarded controller are used.
    const std::optional<QString> uyari = a->uyari;
    const bool isDialog = a->isUyariDialogGoster;
    const bool icerik = a->isIcerikEkrani;
    auto t = setSiradakiKagit(0);
    co_await t;
    if (!self)
        co_return;
    isIcerikEkrani.set(icerik);
    if (uyari) {
        if (isDialog) {
            Dialoglar::Secenek s;
            s.baslik = DilGenel::inst().uyari();
            s.mesaj = *uyari;
            s.olumluYazi = DilGenel::inst().tamam();
            auto d = Dialoglar::goster(std::move(s));
            Q_UNUSED(d);
        } else {
            ServisBildirim::uyari(*uyari);
        }
    }
}

// Shows the copy at the clamped index: with three papers, 5 becomes 2 and -1 becomes 0. An empty
// list closes the screen, which is how the editor ends once the last new paper is saved without
// continuing.
QCoro::Task<void> KagitEditController::setSiradakiKagit(int yeniIndis)
{
    if (kopyalar.isEmpty()) {
        ekrandanCik();
        co_return;
    }
    const int n = static_cast<int>(kopyalar.size());
    // Assigned before kagit is set, because the screen's page buttons read the index when the
    // paper changes.
    indis = std::clamp(yeniIndis, 0, n - 1);
    KagitPtr k = kopyalar[static_cast<size_t>(indis)];
    kagit.set(k);
    isKayitli.set(k->a > 0);
    // A lone stored paper is titled with its d, an unsaved one as new; in a batch of five, index 1
    // gives "2 / 5".
    if (n == 1)
        baslik.set(k->a > 0 ? k->d : DilGenel::inst().yeniItem(Dil::inst().kagit()));
    else
        baslik.set(SayiExtension::toStringDil(indis + 1) + QStringLiteral(" / ") + SayiExtension::toStringDil(n));
    numara.set(k->f);
    sinif.set(k->e.value_or(QString()));
    adSoyad.set(k->d);
    // Without results there is nothing to score. The signal is sent here because _degerlendir,
    // which sends it otherwise, is not reached.
    if (k->sonuclar.empty()) {
        sonuc.set(SonucEntity{});
        kumeler.temizle();
        emit yenilendi(true);
        co_return;
    }
    sonuc.set(k->sonuclar.front());
    CevapServis* cs = cevapServis();
    if (const AdDeger* d = AdDeger::getFromDeger(cs->dersSecenekleri, k->sonuclar.front().e))
        cs->secilenDers = *d;
    if (const AdDeger* b = AdDeger::getFromDeger(cs->kitapcikListe, k->g))
        cs->secilenKitapcik = *b;
    cs->setCevapDesenListe();
    auto t = _setCevaplar();
    co_await t;
}

QCoro::Task<void> KagitEditController::_degerlendir()
{
    QPointer<KagitEditController> self(this);
    KagitPtr k = kagit();
    if (!k)
        co_return;
    // sonuc holds a copy that scoring doesn't touch, so the course id is kept to find the fresh
    // result afterwards. If scoring throws, the error is logged and the page still redraws from
    // what the paper holds.
    const int64_t ders = sonuc().e;
    try {
        auto t = kagitServis->cevapServis->degerlendir(*k);
        co_await t;
    } catch (const std::exception& e) {
        ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("KagitEditController->degerlendir"));
    }
    if (!self)
        co_return;
    // The current result follows its course in the re-scored paper.
    if (SonucEntity* s = k->getSonucFromDersId(ders))
        sonuc.set(*s);
    kagit.yenile();
    emit yenilendi(true);
}

// Loads the key rows and then scores. Course and booklet select the key, so sonuc and the paper's
// g must be set before the call.
QCoro::Task<void> KagitEditController::_setCevaplar()
{
    KagitPtr k = kagit();
    if (!k)
        co_return;
    CevapServis* cs = cevapServis();
    CevapAnahtariKumeListe l = CevapServis::getAnahtarKumeListe(cs->getCevapAnahtari(sonuc().e, k->g));
    kumeler.ata(std::move(l.liste));
    auto t = _degerlendir();
    co_await t;
}

QCoro::Task<void> KagitEditController::onCevapTiklandi(CevapAnahtariKume kume, int secenekIndis)
{
    KagitPtr k = kagit();
    if (!k)
        co_return;
    // Toggles the option in the paper's own answer, not in the copy in sonuc: with 1 and 3 marked,
    // a click on 3 leaves 1, and a click on 2 gives 1, 3, 2. _degerlendir then brings sonuc up to
    // date.
    if (SonucEntity* s = k->getSonucFromDersId(sonuc().e)) {
        for (YanitData& y : s->yanitlar) {
            if (y.soruNo != kume.soruNo)
                continue;
            auto& l = y.yanitIndisleri;
            auto it = std::find(l.begin(), l.end(), secenekIndis);
            if (it != l.end())
                l.erase(it);
            else
                l.push_back(secenekIndis);
            break;
        }
    }
    degisti();
    auto t = _degerlendir();
    co_await t;
}

QCoro::Task<void> KagitEditController::onCevapKlavye(CevapAnahtariKume kume, CevapKlavyeIslem islem, int secenekIndis)
{
    KagitPtr k = kagit();
    if (!k)
        co_return;
    const int64_t h = kume.birincilAnahtar ? kume.birincilAnahtar->h : 0;
    // h is tested as a bit mask: h & (h - 1) clears the lowest set bit, so 6 (110) leaves 4 and
    // counts as several answers, while 4 (100) leaves 0 and counts as one. Without a primary key h
    // is 0, hence not several.
    const bool cokCevapli = h > 1 && (h & (h - 1)) != 0;
    bool degisti = false;
    if (SonucEntity* s = k->getSonucFromDersId(sonuc().e)) {
        for (YanitData& y : s->yanitlar) {
            if (y.soruNo != kume.soruNo)
                continue;
            auto& l = y.yanitIndisleri;
            const std::vector<int64_t> once = l;
            const bool var = std::find(l.begin(), l.end(), secenekIndis) != l.end();
            switch (islem) {
            case CevapKlavyeIslem::sec: l = {secenekIndis}; break;
            case CevapKlavyeIslem::temizle: l.clear(); break;
            case CevapKlavyeIslem::degistir:
                // With [1] marked on a single-answer question, option 2 gives [2]. If nothing is
                // marked, the option is already marked, several are marked or the key holds
                // several, control falls through to the toggle.
                if (!cokCevapli && !var && l.size() == 1) {
                    l = {secenekIndis};
                    break;
                }
                [[fallthrough]];
            case CevapKlavyeIslem::ekle:
                if (var)
                    l.erase(std::find(l.begin(), l.end(), secenekIndis));
                else
                    l.push_back(secenekIndis);
                break;
            }
            // Compared with the state before the key, so clearing an empty answer or choosing the
            // one marked option again causes no new scoring.
            degisti = l != once;
            break;
        }
    }
    if (!degisti)
        co_return;
    auto t = _degerlendir();
    co_await t;
}

QCoro::Task<void> KagitEditController::onSayisalCevapDegisti(CevapAnahtariKume kume, QString metin)
{
    KagitPtr k = kagit();
    if (!k)
        co_return;
    if (SonucEntity* s = k->getSonucFromDersId(sonuc().e))
        for (YanitData& y : s->yanitlar)
            if (y.soruNo == kume.soruNo) {
                y.sayisalCevap = metin;
                y.isSayisal = true;
                break;
            }
    degisti();
    auto t = _degerlendir();
    co_await t;
}

// Switches the result on screen to the chosen course. A missing or invalid item means the first
// result, and a course without a result in this paper leaves sonuc as it was. The answer service's
// selection moves only if the item is among its options.
QCoro::Task<void> KagitEditController::onDersDegisti(std::optional<AdDeger> item)
{
    KagitPtr k = kagit();
    if (!k)
        co_return;
    if (!item || !item->deger.isValid()) {
        if (!k->sonuclar.empty())
            sonuc.set(k->sonuclar.front());
    } else {
        const int64_t ders = item->deger.toLongLong();
        for (const SonucEntity& s : k->sonuclar)
            if (s.e == ders) {
                sonuc.set(s);
                break;
            }
    }
    CevapServis* cs = cevapServis();
    int konum = -1;
    if (item)
        for (size_t i = 0; i < cs->dersSecenekleri.size(); ++i)
            if (cs->dersSecenekleri[i].deger == item->deger) {
                konum = static_cast<int>(i);
                break;
            }
    if (konum >= 0)
        cs->secilenDersIndis(konum);
    cs->setCevapDesenListe();
    auto t = _setCevaplar();
    co_await t;
}

QCoro::Task<void> KagitEditController::onKitapcikDegisti(std::optional<AdDeger> item)
{
    KagitPtr k = kagit();
    if (!k)
        co_return;
    // g is written before _setCevaplar, which looks the key up by it. Without a valid item the key
    // is reloaded and the paper is not marked as changed.
    if (item && item->deger.isValid()) {
        k->g = item->deger.toLongLong();
        degisti();
    }
    auto t = _setCevaplar();
    co_await t;
}

void KagitEditController::setEslesenOgrenci(const OgrenciEntity& ogrenci)
{
    KagitPtr k = kagit();
    if (!k)
        return;
    // The observables feed the form's fields, the call below them the paper. The answers are not
    // scored again, so the redraw signal is sent from here.
    const QString n = QString::number(ogrenci.e);
    numara.set(n);
    sinif.set(ogrenci.f.value_or(QString()));
    adSoyad.set(ogrenci.d);
    KagitServis::_kagidiOgrenciBilgileriIleGuncelle(*k, ogrenci);
    degisti();
    kagit.yenile();
    emit yenilendi(true);
}

// Typing updates the observable and the copy without sending yenilendi, so the page is not redrawn
// at each key.
void KagitEditController::numaraDegisti(const QString& m)
{
    numara.set(m);
    if (KagitPtr k = kagit()) {
        k->f = m;
        degisti();
    }
}

void KagitEditController::sinifDegisti(const QString& m)
{
    sinif.set(m);
    if (KagitPtr k = kagit()) {
        k->e = m;
        degisti();
    }
}

void KagitEditController::adSoyadDegisti(const QString& m)
{
    adSoyad.set(m);
    if (KagitPtr k = kagit()) {
        k->d = m;
        degisti();
    }
}

bool KagitEditController::_isGecerli()
{
    bool gecerli = false;
    // In content mode the form's validator decides and also shows its messages beside the fields;
    // otherwise the paper itself is checked. With neither, the result stays false and the save is
    // refused.
    if (isIcerikEkrani() && formDogrula) {
        gecerli = formDogrula();
    } else if (KagitPtr k = kagit()) {
        const bool sinifZorunlu = ayar.isSinifZorunlu();
        // An absent class is missing too when the class is required.
        gecerli = k->isKullaniciBilgileriTamam(sinifZorunlu) && (!sinifZorunlu || !k->e.value_or(QString()).isEmpty());
    }
    if (!gecerli)
        ServisBildirim::uyari(DilGenel::inst().gerekliAlanlariDoldurunuz());
    return gecerli;
}

QCoro::Task<void> KagitEditController::onKaydet()
{
    if (isKaydediliyor())
        co_return;
    if (!_isGecerli())
        co_return;
    QPointer<KagitEditController> self(this);
    KagitPtr k = kagit();
    if (!k)
        co_return;
    // Set before the first suspension and cleared on resuming, so the check at the top turns away
    // a second save in between.
    isKaydediliyor.set(true);
    // Decided once before the save and used again after it, so an id given during the save can't
    // change the branch.
    const bool yeni = k->a < 1;
    // This share keeps the service alive through the save even if the editor is closed meanwhile.
    std::shared_ptr<KagitServis> ks = kagitServis;
    KagitPtr kayit;
    try {
        auto t = ks->kaydet(k, yeni ? KagitIslemType::eklemeEkrani : KagitIslemType::guncellemeEkrani);
        kayit = co_await t;
    } catch (const std::exception& e) {
        ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("KagitEditController->kaydet"));
    }
    if (!self)
        co_return;
    isKaydediliyor.set(false);
    const QString item = Dil::inst().kagit();
    if (!kayit) {
        // The typed paper stays in the editor; a full disk or a locked database is said.
        const QString yazilamadi = yeni ? DilGenel::inst().itemEklenemedi(item) : DilGenel::inst().itemGuncellenemedi(item);
        const QString neden = ks ? FileHelper::nedenMetni(ks->sonKayitNedeni) : QString();
        ServisBildirim::uyari(neden.isEmpty() ? yazilamadi : yazilamadi + QLatin1Char(' ') + neden);
        co_return;
    }
    // The set holds bare addresses; one left behind would make closing ask about a paper already
    // saved.
    _degisenler.erase(k.get());
    isDataDegisti = true;
    isKaydedildi = true;
    if (const auto* a = argumentAs<KagitEditControllerArgument>(); a && a->kaydedilen)
        *a->kaydedilen = kayit;
    kagitEditOlay(EsitlemeOlayType::veriDegisti);
    const auto konum = static_cast<size_t>(indis);
    if (!yeni) {
        if (konum < kagitlar.size())
            kagitlar[konum]->setKopya(*kayit);
        ServisBildirim::olumlu(DilGenel::inst().itemGuncellendi(item));
        co_return;
    }
    // When continuing, the place at the index gets a fresh blank in both lists. Otherwise it is
    // removed from both, and setSiradakiKagit shows a neighbour or closes the screen if none is
    // left.
    if (isYeniIleDevamEt) {
        KagitPtr bos = _yeniKagit();
        if (konum < kagitlar.size())
            kagitlar[konum] = bos;
        kopyalar.guncelle(konum, std::make_shared<KagitEntity>(bos->getKopya()));
    } else {
        if (konum < kagitlar.size())
            kagitlar.erase(kagitlar.begin() + static_cast<std::ptrdiff_t>(konum));
        kopyalar.sil(konum);
    }
    ServisBildirim::olumlu(DilGenel::inst().itemEklendi(item));
    auto t = setSiradakiKagit(indis);
    co_await t;
}

QCoro::Task<void> KagitEditController::setCevapAnahtariniIsaretle(bool deger)
{
    ayar.isCevapAnahtariniIsaretle(deger);
    // Showing the same index again runs the whole display path, which also returns to the paper's
    // first result.
    auto t = setSiradakiKagit(indis);
    co_await t;
}

QCoro::Task<void> KagitEditController::setFormOnizlemeModu(bool deger)
{
    ayar.isFormOnizlemeModu(deger);
    auto t = setSiradakiKagit(indis);
    co_await t;
}

QCoro::Task<void> KagitEditController::ayarDialog()
{
    QPointer<KagitEditController> self(this);
    // The sheet's callbacks may come after the editor is gone, hence the guard. Index 0 stands for
    // on: an enabled setting goes in as 0, and d == 0 comes back as true.
    auto secim = [self](bool isAnahtar) {
        return [self, isAnahtar](int d) {
            if (!self)
                return;
            auto t = isAnahtar ? self->setCevapAnahtariniIsaretle(d == 0) : self->setFormOnizlemeModu(d == 0);
            Q_UNUSED(t);
        };
    };
    BottomDialog::Secenek s;
    s.icerik = {new AktifPasifTypeWidget(Dil::inst().cevapAnahtariniIsaretle(), ayar.isCevapAnahtariniIsaretle() ? 0 : 1,
                                         secim(true)),
                new AktifPasifTypeWidget(DilGenel::inst().onizleme(), ayar.isFormOnizlemeModu() ? 0 : 1, secim(false))};
    auto t = BottomDialog::goster(DilGenel::inst().ayarlar(), std::move(s));
    co_await t;
}

void KagitEditController::onKapat()
{
    Dialoglar::degisiklikVarsaSorKapat(this, degisiklikVar(), [this] { ekrandanCik(); });
}

void KagitEditController::ekrandanCik()
{
    Navigasyon::instance().overlaylariKapat();
    Navigasyon::instance().pop(isKaydedildi);
}

void KagitEditController::degisti()
{
    if (KagitPtr k = kagit())
        _degisenler.insert(k.get());
}

bool KagitEditController::isPuanGoster() const
{
    CevapServis* cs = cevapServis();
    // Points are hidden just when f is 2 and g is not 0; without an answer service they are shown.
    return !(cs && cs->optikForm.f == 2 && cs->optikForm.g != 0);
}

bool KagitEditController::isSayisal() const
{
    CevapServis* cs = cevapServis();
    if (!cs)
        return false;
    const OptikFormAlanEntity* alan = cs->optikForm.getAlanFromDersUid(sonuc().e);
    return alan && alan->s == 1;
}
