/*
 * Opens an exam's papers in two steps: a short query shows the first sorted rows, then init loads
 * the whole working set, merges it into those rows and announces the end by tamYuklemeBitti.
 * Sorting, searching, tapping and syncing first wait in tamYuklemeyiBekle, so they work on a
 * complete set. Later changes of the rows go through _sirala, where a run counter lets the newest
 * request win. The work is done in coroutines, and after a wait a QPointer tells whether the
 * controller's members may still be touched.
 */
#include "morvena/view/kagit/kagit_liste_controller.h"

#include "morvena/view/sinav/online_sinav/online_sinav_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ayar/genel/genel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/ogretici_base.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_ayar_widgetlari.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <unordered_map>

namespace {

void kagitListeLog(const std::exception& e, const char* yer)
{
    LogHelper::inst().ekle(QString::fromUtf8(e.what()), QString::fromUtf8(yer));
}

}  // namespace

// Built at the first call, so start-up code may fill it before a list exists. The picker and the
// class-name check start empty and are tested before use.
KagitListeController::Baglantilar& KagitListeController::baglantilar()
{
    static Baglantilar b{{}, {}, &OnlineSinavHelper::sinavPuanlariniHesapla, {}};
    return b;
}

KagitListeController::KagitListeController() : itemAd(Dil::inst().kagit()), baslik(Dil::inst().kagitlar()) {}

// Defined here because the header only declares OgreticiBase, and the unique_ptr needs the whole
// type to delete it.
KagitListeController::~KagitListeController() = default;

void KagitListeController::kapat()
{
    Navigasyon& nav = Navigasyon::instance();
    EkranBase* ust = nav.mevcut();
    // Another screen may lie on top by the time this runs; popping then would close the wrong one.
    if (!ust || ust->controller() != this)
        return;
    nav.overlaylariKapat();
    nav.pop();
}

void KagitListeController::secimModunuDegistir()
{
    ListeControllerBase::secimModunuDegistir();
    secilenSayisi.set(0);
}

// The argument's exam and papers are copied, so the rows are not the caller's objects. A paper
// list that is given but empty still makes the list read-only, since only its presence is tested.
QCoro::Task<void> KagitListeController::yuklendi()
{
    QPointer<KagitListeController> self(this);
    SinavPtr sinav;
    if (const auto* a = argumentAs<KagitListeControllerArgument>()) {
        if (a->sinav)
            sinav = std::make_shared<SinavEntity>(*a->sinav);
        if (a->kagitlar) {
            for (const KagitEntity& k : *a->kagitlar)
                ozelKagitlar.push_back(std::make_shared<KagitEntity>(k));
            isOzel.set(true);
        }
    }
    if (!sinav && baglantilar().sinavSec) {
        auto sec = baglantilar().sinavSec();
        sinav = co_await sec;
        if (!self)
            co_return;
    }
    if (!sinav) {
        kapat();
        ServisBildirim::uyari(DilGenel::inst().itemSecmediniz(Dil::inst().sinav()));
        co_return;
    }
    auto i = init(std::move(sinav), true);
    co_await i;
}

// Waits for a load under way first, so that two loads do not write to the same working set at
// once. Picking nothing closes the list here as well, although an exam is already shown.
QCoro::Task<void> KagitListeController::sinavSec()
{
    QPointer<KagitListeController> self(this);
    auto bekle = tamYuklemeyiBekle();
    if (!co_await bekle)
        co_return;
    SinavPtr sinav;
    if (baglantilar().sinavSec) {
        auto sec = baglantilar().sinavSec();
        sinav = co_await sec;
        if (!self)
            co_return;
    }
    if (!sinav) {
        kapat();
        ServisBildirim::uyari(DilGenel::inst().itemSecmediniz(Dil::inst().sinav()));
        co_return;
    }
    auto i = init(std::move(sinav), true);
    co_await i;
}

// The connection serves one signal and ends with the controller, so a waiting operation runs once
// at most, and not at all if the controller goes before the load ends.
void KagitListeController::tamYuklenince(std::function<void()> is)
{
    if (_tamYuklendi)
        is();
    else
        connect(this, &KagitListeController::tamYuklemeBitti, this, std::move(is), Qt::SingleShotConnection);
}

QCoro::Task<bool> KagitListeController::tamYuklemeyiBekle()
{
    if (_tamYuklendi)
        co_return true;
    QPointer<KagitListeController> self(this);
    co_await qCoro(this, &KagitListeController::tamYuklemeBitti);
    co_return bool(self);
}

// The table gives the first rows in the list's own sort order together with the exam's paper
// count, so these rows can later stay in place at the top of the whole set.
void KagitListeController::ilkSayfayiGoster(const SinavEntity& sinav)
{
    try {
        const kagit::Ayar a;
        KagitIlkSayfa sayfa =
            Veritabani::inst().kagit().ilkSayfaFromSinav(sinav.a, a.siralamaType(), a.isArtan(), ilkSayfaAdet);
        // With the limit of 40, an exam of 40 papers returns here and waits for the whole load;
        // one of 41 shows 40 rows and puts 41 in the title.
        if (sayfa.sayi <= ilkSayfaAdet)
            return;
        _ilkSayfa.clear();
        _ilkSayfa.reserve(sayfa.kagitlar.size());
        for (KagitEntity& k : sayfa.kagitlar)
            _ilkSayfa.push_back(std::make_shared<KagitEntity>(std::move(k)));
        // From here init lets the rows be painted before it loads, and _sirala adds the remaining
        // papers below them instead of replacing the rows.
        _onizleme = true;
        onizlemeSayisi.set(int(sayfa.sayi));
        hemenGoster(_ilkSayfa);
    } catch (const std::exception& e) {
        // The whole load still comes; only the early rows are missed.
        kagitListeLog(e, "KagitListeController->ilkSayfayiGoster");
    }
}

// Matches by record id: the loaded paper is copied into the object already on screen, and the
// working set then points to that object. Without the swap, a change made to a paper of the set
// would not reach its row.
void KagitListeController::ilkSayfayiBirlestir()
{
    if (!_onizleme)
        return;
    std::unordered_map<int64_t, Oge> sayfa;
    for (const Oge& k : _ilkSayfa)
        sayfa.emplace(k->a, k);
    for (Oge& k : kagitServis->kagitlar) {
        const auto bulunan = sayfa.find(k->a);
        if (bulunan == sayfa.end())
            continue;
        *bulunan->second = *k;
        k = bulunan->second;
    }
}

QCoro::Task<void> KagitListeController::init(SinavPtr sinav, bool ilkSayfali)
{
    QPointer<KagitListeController> self(this);
    // Held by a pointer of its own, the working set stays alive even if the controller goes while
    // the load is waiting.
    const std::shared_ptr<KagitServis> ks = kagitServis;
    if (!sinav)
        sinav = std::make_shared<SinavEntity>();
    // Lowered before the first wait: from now on taps, searches and sorts hold back until this
    // load has ended.
    _tamYuklendi = false;
    baslik.set(sinav->c);
    mesgul.set(true);
    if (ilkSayfali && !isOzel()) {
        ilkSayfayiGoster(*sinav);
        if (_onizleme) {
            // A turn of the event loop paints the first rows before the whole exam is read.
            co_await tur();
            if (!self)
                co_return;
        }
    }
    // A failed load (no school or form) leaves the list with what the working set holds.
    try {
        auto yukle = ks->setSinav(sinav);
        co_await yukle;
    } catch (const std::exception& e) {
        kagitListeLog(e, "KagitListeController->init");
    }
    if (!self)
        co_return;
    // Must come before the sort below, which hands the set's objects to the list; they have to be
    // the merged ones by then.
    ilkSayfayiBirlestir();
    if (const auto& kontrol = baglantilar().sinifAdlariniKontrolEt) {
        auto k = kontrol(ks->ogrenciler);
        co_await k;
        if (!self)
            co_return;
    }
    // Awaited: the rows are in the list before the operations waiting for the load go on.
    if (isOzel()) {
        // _sirala is called directly: the public sirala waits for tamYuklemeBitti, which is
        // emitted only at the end of this method, so the two would wait for each other.
        auto s = _sirala(ozelKagitlar);
        co_await s;
    } else {
        auto s = kagitSetiniSirala();
        co_await s;
    }
    if (!self)
        co_return;
    auto dersGorev = StandartDataServis::tumDersler();
    const auto dersler = co_await dersGorev;
    if (!self)
        co_return;
    for (const auto& d : dersler)
        if (d)
            dersAdlari[d->a] = d->c;
    // The timer is tied to the controller and looks again when it fires, as the coach marks may
    // have been removed in those 200 ms.
    if (ogretici)
        QTimer::singleShot(200, this, [this] {
            if (ogretici) {
                auto t = ogretici->goster();
                Q_UNUSED(t);
            }
        });
    _tamYuklendi = true;
    // Not busy before the waiting operations go on: one of them may set the flag itself.
    mesgul.set(false);
    emit tamYuklemeBitti();
}

// Descending order swaps the two operands instead of reversing the result, which keeps equal keys
// in their order: points 70 (a), 85, 70 (b) become 85, 70 (a), 70 (b).
void KagitListeController::sirala(std::vector<Oge>& liste, int64_t tur, bool artan)
{
    if (tur == 0) {
        std::stable_sort(liste.begin(), liste.end(), [artan](const Oge& x, const Oge& y) {
            return (artan ? KagitEntity::adKarsilastir(x->d, y->d) : KagitEntity::adKarsilastir(y->d, x->d)) < 0;
        });
        return;
    }
    if (tur < 1 || tur > 3)
        return;
    // Number and points are worked out once per paper, not at every comparison.
    struct Anahtarli {
        int64_t tam;
        double puan;
        Oge kagit;
    };
    std::vector<Anahtarli> anahtarli;
    anahtarli.reserve(liste.size());
    for (Oge& k : liste) {
        const int64_t tam = tur == 1 ? k->a : tur == 2 ? KagitEntity::numaraAnahtari(k->f) : 0;
        const double puan = tur == 3 ? k->getToplamPuan() : 0.0;
        anahtarli.push_back({tam, puan, std::move(k)});
    }
    const auto kucuk = [tur](const Anahtarli& x, const Anahtarli& y) { return tur == 3 ? x.puan < y.puan : x.tam < y.tam; };
    std::stable_sort(anahtarli.begin(), anahtarli.end(),
                     [&](const Anahtarli& x, const Anahtarli& y) { return artan ? kucuk(x, y) : kucuk(y, x); });
    // The pointers were moved out into the keyed list, so the slots here are null until this loop
    // fills them in sorted order.
    for (size_t i = 0; i < liste.size(); ++i)
        liste[i] = std::move(anahtarli[i].kagit);
}

QCoro::Task<void> KagitListeController::kagitSetiniSirala()
{
    // The working set itself takes the order, then the rows.
    const kagit::Ayar a;
    sirala(kagitServis->kagitlar, a.siralamaType(), a.isArtan());
    auto t = _sirala(kagitServis->kagitlar);
    co_await t;
}

QCoro::Task<void> KagitListeController::sirala(std::optional<std::vector<Oge>> liste)
{
    auto bekle = tamYuklemeyiBekle();
    if (!co_await bekle)
        co_return;
    auto t = _sirala(std::move(liste));
    co_await t;
}

// Takes the papers from the given list, the read-only ones or the table, sorts them and hands them
// to the list. It does not wait for the load itself, so callers other than init must do that
// first.
QCoro::Task<void> KagitListeController::_sirala(std::optional<std::vector<Oge>> liste)
{
    QPointer<KagitListeController> self(this);
    // Each call takes the next number. If a search starts run 6 while run 5 is waiting, run 5 sees
    // the changed number after its wait and leaves the rows to run 6.
    const uint64_t nesil = ++_nesil;
    std::vector<Oge> s;
    if (liste) {
        s = std::move(*liste);
    } else if (isOzel()) {
        s = ozelKagitlar;
    } else {
        // Read afresh; the working set takes the same objects as the rows.
        try {
            const std::shared_ptr<KagitServis> ks = kagitServis;
            std::vector<KagitEntity> okunan = Veritabani::inst().kagit().listeleFromSinav(ks->sinav->a);
            s.reserve(okunan.size());
            for (KagitEntity& k : okunan) {
                ks->cevapServis->optikForm.setKagitYanitlari(k, *ks->sinav);
                s.push_back(std::make_shared<KagitEntity>(std::move(k)));
            }
            ks->kagitlar = s;
        } catch (const std::exception& e) {
            // A failed read falls back on the papers already in the working set, so the list is
            // not emptied.
            kagitListeLog(e, "KagitListeController->sirala");
            s = kagitServis->kagitlar;
        }
    }
    const kagit::Ayar a;
    sirala(s, a.siralamaType(), a.isArtan());
    co_await tur();
    // A newer sort or search has taken over the rows.
    if (!self || nesil != _nesil)
        co_return;
    if (_onizleme) {
        // The rows shown first are the start of the sorted set: the rest goes below them.
        _onizleme = false;
        _ilkSayfa.clear();
        tamamla(std::move(s));
        onizlemeSayisi.set(0);
        co_return;
    }
    auto f = filtrele(std::move(s));
    co_await f;
}

// Searches the whole set rather than the rows on screen, so shortening the text brings papers
// back.
QCoro::Task<void> KagitListeController::onTextDegisti(QString metin)
{
    auto bekle = tamYuklemeyiBekle();
    if (!co_await bekle)
        co_return;
    const std::vector<Oge>& taban = isOzel() ? ozelKagitlar : kagitServis->kagitlar;
    std::vector<Oge> kalan;
    for (const Oge& k : taban)
        if (metin.isEmpty() || k->isEslesiyor(metin))
            kalan.push_back(k);
    auto t = _sirala(std::move(kalan));
    co_await t;
}

QCoro::Task<void> KagitListeController::onItemTiklandi(Oge kagit)
{
    if (isOzel() || !kagit)
        co_return;
    auto bekle = tamYuklemeyiBekle();
    if (!co_await bekle)
        co_return;
    // A load may have put new objects in the set while the tap waited. The one with the same id is
    // taken, so that the selection and the dialog act on the current paper; if none is found, the
    // tapped one stays.
    if (const Oge k = kagitSetinde(kagit->a))
        kagit = k;
    if (secimModu()) {
        secimiCevir(kagit);
        co_return;
    }
    auto t = itemDialog(std::move(kagit));
    co_await t;
}

QCoro::Task<void> KagitListeController::onItemUzunTiklandi(Oge kagit)
{
    if (isOzel() || !kagit)
        co_return;
    auto bekle = tamYuklemeyiBekle();
    if (!co_await bekle)
        co_return;
    if (const Oge k = kagitSetinde(kagit->a))
        kagit = k;
    if (!secimModu())
        secimModu.set(true);
    secimiCevir(kagit);
    co_return;
}

// The widgets get their first values from one reading of the settings, while each change goes
// through a fresh kagit::Ayar. Only the two sort settings sort the rows again; the others just
// refresh the observable settings.
void KagitListeController::ayarDialog()
{
    QPointer<KagitListeController> self(this);
    const kagit::Ayar a;
    // Each change is stored at once; the observable settings then tell the screen.
    auto yenile = [self](bool yenidenSirala) {
        if (!self)
            return;
        self->ayar.yenile();
        if (yenidenSirala) {
            auto t = self->sirala();
            Q_UNUSED(t);
        }
    };
    const DilGenel& d = DilGenel::inst();
    BottomDialogSecenek s;
    s.icerik = {
        new GorunurlukTypeWidget(d.kayitSayisi(), int(a.kayitSayisiniGoster()),
                                 [yenile](int v) {
                                     kagit::Ayar().kayitSayisiniGoster(v);
                                     yenile(false);
                                 }),
        new kagit::SiralamaWidget(int(a.siralamaType()),
                                  [yenile](int v) {
                                      kagit::Ayar().siralamaType(v);
                                      yenile(true);
                                  }),
        new SiralamaYonTypeWidget(int(a.siralamaYonType()),
                                  [yenile](int v) {
                                      kagit::Ayar().siralamaYonType(v);
                                      yenile(true);
                                  }),
        new AktifPasifTypeWidget(d.buyukYazi(), int(a.buyukYaziAktif()),
                                 [yenile](int v) {
                                     kagit::Ayar().buyukYaziAktif(v);
                                     yenile(false);
                                 },
                                 Ikonlar::buyukYazi()),
        new EylemDugmesiKaydirmaAyarWidget(int(a.eylemDugmesiKaydirmaType()),
                                           [yenile](int v) {
                                               kagit::Ayar().eylemDugmesiKaydirmaType(v);
                                               yenile(false);
                                           }),
    };
    auto t = BottomDialog::goster(d.ayarlar(), std::move(s));
    Q_UNUSED(t);
}

// The order matters: the sync comes first, the rescoring works on what it left in place, and init
// then reads the result into the list.
QCoro::Task<void> KagitListeController::simdiEsitle()
{
    QPointer<KagitListeController> self(this);
    auto bekle = tamYuklemeyiBekle();
    if (!co_await bekle)
        co_return;
    const std::shared_ptr<KagitServis> ks = kagitServis;
    mesgul.set(true);
    auto esitle = Veritabani::inst().sunucuIleEsitle(1, true);
    co_await esitle;
    if (!self)
        co_return;
    if (const auto& puanla = baglantilar().sinavPuanlariniHesapla) {
        auto p = puanla({ks->sinav});
        co_await p;
        if (!self)
            co_return;
    }
    // No first page this time: the rows on screen stay until the reloaded set replaces them.
    auto i = init(ks->sinav);
    co_await i;
    if (self)
        mesgul.set(false);
}
