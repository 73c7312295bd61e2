/*
 * Loads the schools with their students from the database and turns the user's filter, search and
 * sort choices into the rows of the student list. A load runs rosteriYukle, then _setOkulListe,
 * then sirala, which hands the ordered rows to hemenGoster or filtrele. Loads and filters share
 * the counter _nesil: a new one raises it, and a sort that wakes up to a changed number drops its
 * rows. Methods that change stored students set veriDegisti, which onClose reads to decide whether
 * to raise the closing sync event. Most coroutines here hold a QPointer to the controller and test
 * it after a wait, since the screen can be gone by then.
 */
#include "morvena/view/ogrenci/ogrenci_liste_controller.h"

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"
#include "arayuz/widget/ayar/genel/genel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dialog/menu_eleman.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/resim_gosterici.h"
#include "eokul/eokul_ayar.h"
#include "morvena/core/dil.h"
#include "morvena/view/ogrenci/ogrenci_edit_controller.h"
#include "morvena/view/okul/liste_islemleri.h"
#include "morvena/view/okul/okul_edit_controller.h"
#include "morvena/view/okul/okul_liste_controller.h"
#include "morvena/view/rapor/ogrenci/ogrenci_rapor_controller_argument.h"
#include "morvena/view/sms_api/sms_api_editor_controller_argument.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/sms_api/sms_api_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>
#include <set>
#include <unordered_map>

namespace {
const DilGenel& ogrListeDil() { return DilGenel::inst(); }

void ogrListeLog(const std::exception& e, const char* yer)
{
    LogHelper::inst().ekle(QString::fromUtf8(e.what()), QString::fromUtf8(yer));
}

void ogrListeVeriDegisti()
{
    // The result is dropped without being awaited, so the caller carries on and does not learn how
    // the event ended.
    auto t = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
    Q_UNUSED(t);
}

// A phone that is not all digits never counts, whatever its length.
std::optional<QString> ogrListeRakamli(const std::optional<QString>& n)
{
    if (!n || n->isEmpty())
        return std::nullopt;
    // The test is against the ASCII digits '0' to '9', so "05551112233" passes while
    // "+905551112233" and "0555 111" come back as nullopt.
    for (QChar c : *n)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return n;
}

// An okulId of 0 means no school is chosen and reads the whole table. Each call builds new
// objects, so a student read here is a different object from the one held in okullar, even when
// both stand for the same row. Database exceptions pass through to the caller.
std::vector<OgrenciListeController::Oge> ogrListeOku(int64_t okulId)
{
    std::vector<OgrenciListeController::Oge> s;
    OgrenciDbTablo& t = Veritabani::inst().ogrenci();
    for (OgrenciEntity& o : okulId == 0 ? t.listele(false) : t.listeleFromOkul(okulId))
        s.push_back(std::make_shared<OgrenciEntity>(std::move(o)));
    return s;
}

QCoro::Task<void> ogrListeTur()
{
    // A sleep of zero still suspends, which gives the event loop a turn, for example to paint the
    // busy state. Other handlers can run in that turn, so a caller has to check afterwards that
    // its controller and its _nesil number still hold.
    auto t = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await t;
}
}

OgrenciListeController::Baglantilar& OgrenciListeController::baglantilar()
{
    // One static object serves all controllers, built on the first call. Its callbacks are filled
    // in from elsewhere, so eokuldanAl and smsHesabiHazir test theirs before calling it.
    static Baglantilar b;
    return b;
}

// tumSiniflar is made once and kept for the controller's life. onSinifDegisti recognises the "all
// classes" choice by comparing pointers, so a second object with the same text would be taken for
// a class name.
OgrenciListeController::OgrenciListeController()
    : itemAd(ogrListeDil().ogrenci()), itemlerAd(ogrListeDil().ogrenciler()),
      tumSiniflar(std::make_shared<AdDeger>(ogrListeDil().itemSec(Dil::inst().sinif()), QVariant(0))),
      seciliOkul(std::make_shared<OkulEntity>()), seciliSinif(std::make_shared<AdDeger>())
{
}

// A field left at nullopt leaves its mode untouched; ogrenciSec and denemeVarsayilanlari each fill
// one of the two. yuklendi calls this again on every reload, which is harmless because the modes
// are only switched on here.
void OgrenciListeController::onInit()
{
    // The modes are known before the first frame, so the title is right from the start.
    if (const auto* a = argumentAs<OgrenciListeControllerArgument>()) {
        if (a->isSec)
            isSec.set(true);
        if (a->isDenemeVarsayilanlari)
            isDenemeVarsayilanlari.set(true);
    }
}

// Opens the list in picking mode and waits for the Oge that kapat hands back. Leaving without a
// pick gives an empty pointer, so the caller has to test the result.
QCoro::Task<std::shared_ptr<OgrenciEntity>> OgrenciListeController::ogrenciSec()
{
    auto t = Navigasyon::instance().pushBekle(rota, OgrenciListeControllerArgument{true, std::nullopt});
    const std::any sonuc = co_await t;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. The stored
    // type has to be exactly Oge, which is what kapat wraps.
    if (const auto* o = std::any_cast<Oge>(&sonuc))
        co_return *o;
    co_return Oge{};
}

QCoro::Task<void> OgrenciListeController::denemeVarsayilanlari()
{
    auto t = Navigasyon::instance().pushBekle(rota, OgrenciListeControllerArgument{std::nullopt, true});
    co_await t;
}

// Besides logging and showing the error it releases mesgul, so a caller can simply return after a
// failed read without leaving the screen busy.
void OgrenciListeController::tabloHatasi(const std::exception& e, const char* yer)
{
    ogrListeLog(e, yer);
    ServisBildirim::hata(QString::fromUtf8(e.what()));
    mesgul.set(false);
}

// Builds the roster in a local vector and moves it into okullar at the end, so a failed read
// leaves the old roster whole. False means the error has already been reported. After a success
// _setOkulListe has to follow: the school choices share their objects with okullar, and
// onTextDegisti matches them by pointer.
bool OgrenciListeController::rosteriYukle()
{
    std::vector<RosterOkul> yeni;
    try {
        // The schools with their students as the school table lists them, from two reads: a
        // school's students come in the student table's order either way.
        std::unordered_map<int64_t, size_t> okulIndis;
        for (OkulEntity& o : Veritabani::inst().okul().listele(false)) {
            // The map holds positions and not pointers, because yeni may reallocate while it
            // grows. The key is read here, before o is moved from below.
            okulIndis.emplace(o.a, yeni.size());
            RosterOkul r;
            r.okul = std::make_shared<OkulEntity>(std::move(o));
            yeni.push_back(std::move(r));
        }
        for (OgrenciEntity& ogr : Veritabani::inst().ogrenci().listele(false)) {
            const auto it = okulIndis.find(ogr.c);
            // A student whose school is not among those just read is left out of the roster.
            if (it != okulIndis.end())
                yeni[it->second].ogrenciler.push_back(std::make_shared<OgrenciEntity>(std::move(ogr)));
        }
    } catch (const std::exception& e) {
        tabloHatasi(e, "OgrenciListeController->rosteriYukle");
        return false;
    }
    okullar = std::move(yeni);
    return true;
}

// The class name check comes before the sort because it may rename classes in the same shared
// students, and the sort has to see the new names. When rosteriYukle fails, the early return is
// enough, as tabloHatasi has already cleared mesgul.
QCoro::Task<void> OgrenciListeController::yuklendi()
{
    onInit();
    QPointer<OgrenciListeController> self(this);
    // Taken before the first wait. The class name dialog can stay open for a long time, and the
    // comparison after it tells whether a filter or another load has started meanwhile.
    const uint64_t nesil = ++_nesil;
    mesgul.set(true);
    co_await ogrListeTur();
    if (!self)
        co_return;
    if (!rosteriYukle())
        co_return;
    auto s = _setOkulListe();
    co_await s;
    std::vector<Oge> tum = _getTumOgrenciler();
    auto k = ogrenciSinifAdlariniKontrolEt(tum);
    co_await k;
    if (!self)
        co_return;
    if (nesil == _nesil) {
        auto t = sirala(std::move(tum));
        co_await t;
        if (!self)
            co_return;
    }
    mesgul.set(false);
}

// Copies the shared pointers, not the students, so a change made through the result also shows in
// okullar. The order is school by school, as okullar stands at the time.
std::vector<OgrenciListeController::Oge> OgrenciListeController::_getTumOgrenciler() const
{
    std::vector<Oge> s;
    for (const RosterOkul& r : okullar)
        s.insert(s.end(), r.ogrenciler.begin(), r.ogrenciler.end());
    return s;
}

// Sorts okullar itself, so searches and full listings follow the same school order as the filter.
// The sort is stable: schools that compare equal keep their table order. The placeholder has to go
// in first, because the selection is reset to the front of the list.
QCoro::Task<void> OgrenciListeController::_setOkulListe()
{
    std::stable_sort(okullar.begin(), okullar.end(), [](const RosterOkul& x, const RosterOkul& y) {
        return SiralamaHelper::compareTo(x.okul->c, y.okul->c) < 0;
    });
    std::vector<OkulOge> secenekler;
    auto yer = std::make_shared<OkulEntity>();
    yer->c = ogrListeDil().itemSec(ogrListeDil().okul());
    secenekler.push_back(std::move(yer));
    for (const RosterOkul& r : okullar)
        secenekler.push_back(r.okul);
    okulSecenekleri.set(std::move(secenekler));
    // No class is offered until a school is chosen; onOkulDegisti fills in the rest.
    sinifSecenekleri.set({tumSiniflar});
    // Mend: a rebuilt choice list starts from the placeholders, so a school that is no longer
    // offered never narrows the search.
    seciliOkul.set(okulSecenekleri().front());
    seciliSinif.set(tumSiniflar);
    co_return;
}

void OgrenciListeController::sirala(std::vector<Oge>& liste, int tur, bool artan)
{
    // Sorted by a copy of each key beside its student: the same comparisons in the same order
    // as sorting the students themselves, so the same order, ties included.
    const auto sirala = [&](auto anahtar) {
        using Anahtar = decltype(anahtar(*liste.front()));
        std::vector<std::pair<Anahtar, Oge>> l;
        l.reserve(liste.size());
        // std::move is only a cast here, so the key is computed from *o before the pair's
        // construction empties the pointer.
        for (Oge& o : liste)
            l.emplace_back(anahtar(*o), std::move(o));
        using Eleman = std::pair<Anahtar, Oge>;
        // Descending order swaps the operands instead of negating the test. A negated "<" would
        // call equal keys smaller than each other, which std::sort does not allow. Keys 3, 1, 2
        // come out as 1, 2, 3 or as 3, 2, 1.
        if (artan)
            std::sort(l.begin(), l.end(), [](const Eleman& x, const Eleman& y) { return x.first < y.first; });
        else
            std::sort(l.begin(), l.end(), [](const Eleman& x, const Eleman& y) { return y.first < x.first; });
        for (size_t i = 0; i < l.size(); ++i)
            liste[i] = std::move(l[i].second);
    };
    if (liste.empty())
        return;
    // The codes are the ones ayarDialog offers for the sort setting. A code outside 0 to 3 leaves
    // the list in the order it came in.
    switch (tur) {
    case 0: sirala([](const OgrenciEntity& x) { return x.d; }); break;
    case 1: sirala([](const OgrenciEntity& x) { return x.e; }); break;
    case 2: sirala([](const OgrenciEntity& x) { return x.f.value_or(QString()); }); break;
    case 3: sirala([](const OgrenciEntity& x) { return x.a; }); break;
    default: return;
    }
}

// Without a list it takes the whole roster; with one, just those rows. It does not raise _nesil
// itself, so a caller that replaces the rows has to do so first, or an older sort still waiting
// would show its rows as well.
QCoro::Task<void> OgrenciListeController::sirala(std::optional<std::vector<Oge>> liste)
{
    std::vector<Oge> s = liste ? std::move(*liste) : _getTumOgrenciler();
    sirala(s, ayar().siralamaType(), ayar().isArtan());
    QPointer<OgrenciListeController> self(this);
    // Remembered before the wait. If a search raised the counter to 5 and the next keystroke
    // raises it to 6 during the pause, the first search wakes up, finds 5 against 6 and stops, and
    // the second one shows its rows.
    const uint64_t nesil = _nesil;
    co_await ogrListeTur();
    // A newer load or filter has taken over the rows.
    if (!self || nesil != _nesil)
        co_return;
    // Rows of a millisecond or less are not seen to animate: so many rows are shown at once.
    if (AnimasyonluListeState::getBeklemeSuresi(int(s.size())) <= 1) {
        hemenGoster(std::move(s));
        co_return;
    }
    auto t = filtrele(std::move(s));
    co_await t;
}

// Goes back to all classes, shows the chosen school's students and then rebuilds the class choices
// from those same students. The read is fresh from the database and does not use okullar.
QCoro::Task<void> OgrenciListeController::onOkulDegisti(int64_t okulId)
{
    const uint64_t nesil = ++_nesil;
    seciliSinif.set(tumSiniflar);
    std::vector<Oge> okunan;
    try {
        okunan = ogrListeOku(okulId);
    } catch (const std::exception& e) {
        tabloHatasi(e, "OgrenciListeController->onOkulDegisti");
        co_return;
    }
    auto t = filtrele(okunan);
    co_await t;
    // If another school or class was picked while the rows were being shown, that newer call owns
    // the class choices and this one must not overwrite them.
    if (nesil != _nesil)
        co_return;
    std::vector<SinifOge> secenekler{tumSiniflar};
    // Classes are offered for a single school, not for the whole table. Students with "9B", "9A",
    // "9B" give two entries after tumSiniflar, because repeats are skipped before sorting.
    if (okulId != 0) {
        QStringList adlar;
        for (const Oge& o : okunan) {
            const QString ad = o->f.value_or(QString());
            if (!adlar.contains(ad))
                adlar << ad;
        }
        std::stable_sort(adlar.begin(), adlar.end(), SiralamaHelper::kucuktur);
        for (const QString& ad : adlar)
            secenekler.push_back(std::make_shared<AdDeger>(ad, QVariant(ad)));
    }
    sinifSecenekleri.set(std::move(secenekler));
}

// A null choice counts as tumSiniflar. The students are read again instead of narrowing the
// visible rows, so going from one class to another, or back to all, brings the hidden ones back.
QCoro::Task<void> OgrenciListeController::onSinifDegisti(SinifOge sinif)
{
    ++_nesil;
    seciliSinif.set(sinif ? sinif : tumSiniflar);
    const SinifOge secili = seciliSinif();
    std::vector<Oge> okunan;
    try {
        okunan = ogrListeOku(seciliOkul() ? seciliOkul()->a : 0);
    } catch (const std::exception& e) {
        tabloHatasi(e, "OgrenciListeController->onSinifDegisti");
        co_return;
    }
    std::vector<Oge> kalan;
    // The name has to match exactly, and a student with no value in f passes only under
    // tumSiniflar. Moving out of okunan is fine because it is not used afterwards.
    for (Oge& o : okunan)
        if (secili == tumSiniflar || (o->f && *o->f == secili->ad))
            kalan.push_back(std::move(o));
    auto t = sirala(std::move(kalan));
    co_await t;
}

// Searches the roster in memory, so typing causes no database read. A chosen school is searched
// through its own arama, otherwise _tumArama goes over the lists of all schools.
QCoro::Task<void> OgrenciListeController::onTextDegisti(QString metin)
{
    ++_nesil;
    std::vector<Oge> kalan;
    const int64_t okulId = seciliOkul() ? seciliOkul()->a : 0;
    if (okulId != 0) {
        // Schools are matched by pointer. This works because _setOkulListe puts the very objects
        // of okullar into the choices; a stale choice would match nothing and give an empty
        // result.
        for (RosterOkul& r : okullar)
            if (r.okul == seciliOkul())
                kalan = r.arama.ara({&r.ogrenciler}, metin);
    } else {
        // Pointers into okullar are enough, since the search returns before this coroutine can
        // suspend and let a reload replace the roster.
        std::vector<const std::vector<Oge>*> listeler;
        for (const RosterOkul& r : okullar)
            listeler.push_back(&r.ogrenciler);
        kalan = _tumArama.ara(listeler, metin);
    }
    auto t = sirala(std::move(kalan));
    co_await t;
}

// Open overlays are closed before the screen itself is popped. A null student pops with no result,
// which ogrenciSec turns into an empty Oge.
void OgrenciListeController::kapat(Oge secilen)
{
    Navigasyon& nav = Navigasyon::instance();
    nav.overlaylariKapat();
    if (secilen)
        nav.pop(std::any(secilen));
    else
        nav.pop();
}

// The order of the tests matters: picking for another screen comes before marking rows, and the
// action dialog opens only when neither mode is on.
QCoro::Task<void> OgrenciListeController::onItemTiklandi(Oge ogrenci)
{
    if (isSec()) {
        kapat(ogrenci);
        co_return;
    }
    if (secimModu()) {
        secimiCevir(ogrenci);
        co_return;
    }
    auto t = itemDialog(ogrenci);
    co_await t;
}

// The press that switches marking on also marks the pressed row. While marking is already on, a
// long press toggles the row just as a tap does.
QCoro::Task<void> OgrenciListeController::onItemUzunTiklandi(Oge ogrenci)
{
    if (isSec()) {
        kapat(ogrenci);
        co_return;
    }
    if (!secimModu())
        secimModu.set(true);
    secimiCevir(ogrenci);
}

QCoro::Task<void> OgrenciListeController::hepsiniSec()
{
    if (kayitSayisi() == 0) {
        ServisBildirim::uyari(ogrListeDil().itemBulunmuyor(itemAd));
        co_return;
    }
    secimDegistir(true);
}

void OgrenciListeController::secimModunuDegistir()
{
    ListeControllerBase::secimModunuDegistir();
    // Reset on entering as well as on leaving, because ekranBasligi shows this number as the title
    // during marking.
    secilenSayisi.set(0);
}

QCoro::Task<void> OgrenciListeController::itemDialog(Oge ogrenci)
{
    BottomDialogItem ayrac;
    ayrac.isDivider = true;
    BottomDialogSecenek s;
    // The row actions run later, when the user taps them, so the lambdas below capture the shared
    // pointer by value; that keeps the student alive even if the list drops it in the meantime.
    s.itemListe = liste_islemleri::guncelleSilSatirlari(this, ogrenci);
    s.itemListe << ayrac
                << liste_islemleri::sayfaSatiri(QStringLiteral("▥"), ogrListeDil().itemRaporlari(ogrListeDil().ogrenci()), [ogrenci] {
                       Navigasyon& nav = Navigasyon::instance();
                       nav.overlaylariKapat();
                       // A push that fails is logged for the maintainer and shown to the user, who
                       // would otherwise see the dialog close with nothing following.
                       if (!nav.push(ogrenciRaporRota, OgrenciRaporControllerArgument{ogrenci->getKopya()})) {
                           LogHelper::inst().ekle(QStringLiteral("no screen ") + ogrenciRaporRota,
                                                  QStringLiteral("OgrenciListeController->itemDialog"));
                           ServisBildirim::uyari(ogrListeDil().islemGerceklestirilemedi());
                       }
                   });
    // The photo's own row: on a keyboard the tap on a row's photo is out of reach.
    if (ogrenci->resim && !ogrenci->resim->isEmpty())
        s.itemListe << liste_islemleri::sayfaSatiri(QStringLiteral("▣"), ogrListeDil().fotograf(), [ogrenci] {
            Navigasyon& nav = Navigasyon::instance();
            nav.overlaylariKapat();
            nav.push(ResimGostericiController::rota, ResimGostericiControllerArgument{ogrenci->d, *ogrenci->resim});
        });
    auto t = BottomDialog::goster(ogrenci->d, s);
    co_await t;
}

// A single deletion takes the bulk path with a list of one, so the confirmation, the roster update
// and the sync event are the same for both.
QCoro::Task<void> OgrenciListeController::onSil(Oge ogrenci)
{
    auto t = onSilToplu({std::move(ogrenci)});
    co_await t;
}

QCoro::Task<void> OgrenciListeController::onSilToplu(std::vector<Oge> ogrenciler)
{
    // Mend: nothing selected asks and does nothing.
    if (ogrenciler.empty())
        co_return;
    QPointer<OgrenciListeController> self(this);
    auto onay = liste_islemleri::silmeOnayi(liste_islemleri::silinecekMetni(itemAd, ogrenciler.size()));
    if (!co_await onay || !self)
        co_return;
    // The second callback takes a deleted student out of okullar too, or a later search would find
    // it again. It compares the a fields and not the pointers, because a row shown through a
    // school or class filter comes from a separate read and is a different object.
    auto st = liste_islemleri::tablodanKaldir(
        this, std::move(ogrenciler), [](const OgrenciEntity& o) { return Veritabani::inst().ogrenci().sil(o); },
        QStringLiteral("OgrenciListeController->onSilToplu"), [this](const Oge& o) {
            for (RosterOkul& r : okullar)
                if (r.okul->a == o->c)
                    std::erase_if(r.ogrenciler, [&](const Oge& x) { return x->a == o->a; });
        });
    const auto n = co_await st;
    if (!n)
        co_return;
    // A partial success counts as a change: if 3 of 5 students were removed, silinen is 3 and the
    // sync event is still raised.
    if (n->silinen > 0) {
        veriDegisti = true;
        ogrListeVeriDegisti();
    }
    liste_islemleri::silmeSonucu(n->kalan);
    secimModunuDegistir();
}

// The null student tells the editor there is nothing to load. When the result holds added students
// they are put into the list directly; otherwise the whole screen is loaded again, which also
// picks up new schools, so that path returns early.
QCoro::Task<void> OgrenciListeController::onEkleEkrani()
{
    QPointer<OgrenciListeController> self(this);
    auto t = Navigasyon::instance().pushBekle(OgrenciEditController::rota,
                                              OgrenciEditControllerArgument{nullptr, isDenemeVarsayilanlari()});
    const std::any sonuc = co_await t;
    if (!self)
        co_return;
    auto yeni = liste_islemleri::eklenenler<OgrenciEntity>(sonuc);
    if (!yeni) {
        auto y = yuklendi();
        co_await y;
        co_return;
    }
    auto e = ekleToplu(std::move(*yeni));
    co_await e;
    if (self) {
        auto o = editordenGelenOkullar();
        co_await o;
    }
}

// Passes the student itself where onEkleEkrani passes null. The school check afterwards is needed
// because a school may have been created while the editor was open.
QCoro::Task<void> OgrenciListeController::onGuncelleEkrani(Oge ogrenci)
{
    QPointer<OgrenciListeController> self(this);
    auto t = liste_islemleri::duzenlemeyiBekle(this, OgrenciEditController::rota,
                                               OgrenciEditControllerArgument{ogrenci, isDenemeVarsayilanlari()});
    co_await t;
    if (self) {
        auto o = editordenGelenOkullar();
        co_await o;
    }
}

// Reloads only if the table holds a school the roster lacks: with 1 and 2 known, a table of 1, 2
// and 5 reloads, while a table of just 1 does not. The restraint matters because _setOkulListe
// resets the chosen school and class. A failed comparison is logged without a message and the
// roster stays as it is.
QCoro::Task<void> OgrenciListeController::editordenGelenOkullar()
{
    bool yeniVar = false;
    try {
        std::set<int64_t> bilinen;
        for (const RosterOkul& r : okullar)
            bilinen.insert(r.okul->a);
        for (const OkulEntity& o : Veritabani::inst().okul().listele(false))
            yeniVar = yeniVar || !bilinen.count(o.a);
    } catch (const std::exception& e) {
        ogrListeLog(e, "OgrenciListeController->editordenGelenOkullar");
        co_return;
    }
    if (yeniVar && rosteriYukle()) {
        auto s = _setOkulListe();
        co_await s;
    }
}

QCoro::Task<void> OgrenciListeController::ayarDialog()
{
    QPointer<OgrenciListeController> self(this);
    const ogrenci::Ayar a;
    // The setting widgets call this after the new value has been stored. It holds a QPointer
    // because a callback may come after the screen is gone. The controller's copy of the settings
    // has to be replaced before sorting, since sirala reads the sort type and direction from it.
    auto yenile = [self](bool yenidenSirala) {
        if (!self)
            return;
        self->ayar.set(ogrenci::Ayar());
        if (yenidenSirala) {
            // Raised so that a sort still waiting with the old settings gives up its rows. The new
            // sort is started without being awaited, because the widget callback is a plain
            // function.
            ++self->_nesil;
            auto t = self->sirala();
            Q_UNUSED(t);
        }
    };
    const Dil& uyg = Dil::inst();
    const DilGenel& d = ogrListeDil();
    RadioListAyarSecenek siralamaSecenek;
    siralamaSecenek.icon = Ikonlar::harfSiralama();
    RadioListAyarSecenek uzunlukSecenek;
    uzunlukSecenek.icon = Ikonlar::sembol(QStringLiteral("⤾"));
    BottomDialogSecenek s;
    // Visibility settings refresh without sorting; sort type and direction need both. The class
    // name length setting refreshes nothing, because ogrenciSinifAdlariniKontrolEt reads it anew
    // on the next load.
    s.icerik = {
        new GorunurlukTypeWidget(d.kayitSayisi(), a.kayitSayisi(),
                                 [yenile](int v) {
                                     ogrenci::Ayar().setKayitSayisi(v);
                                     yenile(false);
                                 }),
        new GorunurlukTypeWidget(uyg.okulVeSinifFiltresi(), a.okulVeSinifFiltresi(),
                                 [yenile](int v) {
                                     ogrenci::Ayar().setOkulVeSinifFiltresi(v);
                                     yenile(false);
                                 }),
        new RadioListAyarWidget(a.siralamaType(), d.siralamaTuru(),
                                menuSecenekleri({{0, d.adSoyad()}, {1, d.ogrenciNumara()}, {2, uyg.sinif()}, {3, d.tarih()}}),
                                [yenile](int v) {
                                    // The value stored here is the code sirala switches on, so a
                                    // new entry in this menu needs a matching case there, or
                                    // choosing it would leave the order unchanged.
                                    ogrenci::Ayar().setSiralamaType(v);
                                    yenile(true);
                                },
                                siralamaSecenek),
        new SiralamaYonTypeWidget(a.siralamaYonType(),
                                  [yenile](int v) {
                                      ogrenci::Ayar().setSiralamaYonType(v);
                                      yenile(true);
                                  }),
        new TelefonUzunlukAyarWidget,
        new TelefonUlkeKoduAyarWidget,
        new SmsUlkeKoduWidget,
        new RadioListAyarWidget(a.sinifAdiUzunlukKontrolEt(), uyg.sinifAdiUzunlukKontrolu(),
                                menuSecenekleri({{0, d.aktif()}, {1, d.pasif()}}),
                                [](int v) { ogrenci::Ayar().setSinifAdiUzunlukKontrolEt(v); }, uzunlukSecenek),
    };
    auto t = BottomDialog::goster(d.ayarlar(), s);
    co_await t;
}

// Asks up to two questions during a load: whether to rename long class names and, if that is
// declined, whether to turn this check off. Declining both brings the questions back on the next
// load.
QCoro::Task<void> OgrenciListeController::ogrenciSinifAdlariniKontrolEt(std::vector<Oge> ogrenciler)
{
    if (!ogrenci::Ayar().isSinifUzunluklariniKontrolEt())
        co_return;
    // The limit counts QString characters: "10-AB" has 5 and passes, "10-ABC" has 6 and brings up
    // the question. One such student is enough.
    const bool uzun = std::any_of(ogrenciler.begin(), ogrenciler.end(),
                                  [](const Oge& o) { return o->f && o->f->size() > 5; });
    if (!uzun)
        co_return;
    const DilGenel& d = ogrListeDil();
    DialogSecenek ds;
    ds.baslik = d.uyari();
    ds.mesaj = Dil::inst().sinifUzunAdGuncellemekIstermisiniz();
    ds.olumsuzYazi = d.iptal();
    ds.olumluYazi = d.evet();
    auto soru = Dialoglar::goster(ds);
    if (co_await soru) {
        auto g = ogrenciSiniflariGuncelle(std::move(ogrenciler));
        co_await g;
        co_return;
    }
    DialogSecenek ikinci;
    ikinci.baslik = d.uyari();
    ikinci.mesaj = d.buAyariGeciciDevreDisiBirakAciklama();
    ikinci.olumsuzYazi = d.iptal();
    ikinci.olumluYazi = d.devreDisiBirak();
    auto kapa = Dialoglar::goster(ikinci);
    // The value 1 is the one ayarDialog lists as d.pasif(), so the check can be switched on again
    // from there.
    if (co_await kapa)
        ogrenci::Ayar().setSinifAdiUzunlukKontrolEt(1);
}

// Lets the user rename classes in one form and writes the result for the given students. True
// means the table was updated and the objects in memory follow it; false covers an empty list, a
// cancelled dialog and a failed write.
QCoro::Task<bool> OgrenciListeController::ogrenciSiniflariGuncelle(std::vector<Oge> ogrenciler)
{
    const DilGenel& d = ogrListeDil();
    const Dil& uyg = Dil::inst();
    if (ogrenciler.empty()) {
        ServisBildirim::uyari(d.itemBulunmuyor(d.okul()));
        co_return false;
    }
    QStringList adlar;
    for (const Oge& o : ogrenciler) {
        const QString ad = o->f.value_or(QString());
        if (!adlar.contains(ad))
            adlar << ad;
    }
    std::stable_sort(adlar.begin(), adlar.end(), SiralamaHelper::kucuktur);
    // Maps each old name to its new one and starts with every name mapped to itself, so an
    // untouched field changes nothing. Editing "9A" to "9-A" and leaving "9B" gives 9A to 9-A and
    // 9B to 9B. It is shared because the dialog's fields write to it and this coroutine reads it
    // afterwards.
    auto yeniAdlar = std::make_shared<std::map<QString, QString>>();
    for (const QString& ad : adlar)
        (*yeniAdlar)[ad] = ad;
    DialogSecenek ds;
    ds.baslik = d.itemGuncelle(uyg.sinif());
    ds.olumsuzYazi = d.iptal();
    ds.olumluYazi = d.guncelle();
    ds.mesajDetay = [adlar, yeniAdlar](QWidget* ebeveyn) -> QWidget* {
        auto* kaydirma = new QScrollArea(ebeveyn);
        kaydirma->setObjectName(QStringLiteral("sinifAdlari"));
        kaydirma->setWidgetResizable(true);
        auto* icerik = new QWidget;
        auto* form = new QFormLayout(icerik);
        for (const QString& ad : adlar) {
            auto* alan = new QLineEdit(ad, icerik);
            alan->setObjectName(QStringLiteral("sinif"));
            alan->setAccessibleName(ad);
            // Follows every edit, so nothing has to be collected from the fields when the dialog
            // closes. On cancel the map is simply dropped.
            QObject::connect(alan, &QLineEdit::textChanged, alan, [yeniAdlar, ad](const QString& m) { (*yeniAdlar)[ad] = m; });
            form->addRow(ad, alan);
        }
        kaydirma->setWidget(icerik);
        return kaydirma;
    };
    auto soru = Dialoglar::goster(ds);
    if (!co_await soru)
        co_return false;
    // The new names go to copies first: a store that fails leaves the students as they were.
    std::vector<OgrenciEntity> kopyalar;
    kopyalar.reserve(ogrenciler.size());
    for (const Oge& o : ogrenciler) {
        OgrenciEntity k = o->getKopya();
        // The lookup uses the same value_or as the list of names above, so the key is there.
        // Students with the same old name move together, and two old names given the same new text
        // become one class.
        k.f = (*yeniAdlar)[o->f.value_or(QString())];
        kopyalar.push_back(std::move(k));
    }
    bool tamam = false;
    try {
        tamam = Veritabani::inst().ogrenci().guncelleToplu(kopyalar);
    } catch (const std::exception& e) {
        ogrListeLog(e, "OgrenciListeController->ogrenciSiniflariGuncelle");
    }
    // An exception and a plain false from the store end up here alike, before any student in
    // memory has been touched.
    if (!tamam) {
        ServisBildirim::uyari(d.itemGuncellenemedi(uyg.siniflar()));
        co_return false;
    }
    // The copies were made in the order of ogrenciler, so the indexes pair up. Writing into the
    // existing objects lets okullar and other holders of the same pointers see the new names
    // without a reload.
    for (size_t i = 0; i < ogrenciler.size(); ++i)
        ogrenciler[i]->setKopya(kopyalar[i]);
    Bildirim::olumlu(d.itemGuncellendi(uyg.siniflar()));
    co_return true;
}

// Offers the rename for the whole roster. The screen stays busy while the form is open, and a
// cancelled or failed update skips the sync event and the refresh.
QCoro::Task<void> OgrenciListeController::siniflariGuncelle()
{
    QPointer<OgrenciListeController> self(this);
    mesgul.set(true);
    auto g = ogrenciSiniflariGuncelle(_getTumOgrenciler());
    const bool tamam = co_await g;
    auto bekle = QCoro::sleepFor(std::chrono::milliseconds(100));
    co_await bekle;
    if (!self)
        co_return;
    if (tamam) {
        veriDegisti = true;
        ogrListeVeriDegisti();
        auto r = guncelle();
        co_await r;
    }
    mesgul.set(false);
}

QCoro::Task<void> OgrenciListeController::onOkulEkle()
{
    QPointer<OgrenciListeController> self(this);
    auto t = Navigasyon::instance().pushBekle(OkulEditController::rota);
    const std::any sonuc = co_await t;
    // Only a result holding a list of schools leads to a reload; leaving the editor in another way
    // keeps the roster and the chosen filters.
    if (!self || !std::any_cast<std::vector<OkulEntity>>(&sonuc))
        co_return;
    if (rosteriYukle()) {
        auto s = _setOkulListe();
        co_await s;
    }
}

// The result of the school screen is not examined, so the roster is read again whatever happened
// there.
QCoro::Task<void> OgrenciListeController::okullarEkrani()
{
    QPointer<OgrenciListeController> self(this);
    auto t = Navigasyon::instance().pushBekle(OkulListeController::rota);
    co_await t;
    if (!self)
        co_return;
    // Raised before the reload so that an older sort cannot put its rows over the new ones.
    ++_nesil;
    mesgul.set(true);
    co_await ogrListeTur();
    if (!self || !rosteriYukle())
        co_return;
    auto s = _setOkulListe();
    co_await s;
    auto r = sirala(_getTumOgrenciler());
    co_await r;
    if (self)
        mesgul.set(false);
}

QCoro::Task<void> OgrenciListeController::eokuldanAl()
{
    // The import is supplied through baglantilar() and may be unset; calling an empty
    // std::function would throw, hence the test.
    const auto& al = baglantilar().eokuldanAl;
    if (!al) {
        LogHelper::inst().ekle(QStringLiteral("the e-Okul import is not connected"),
                               QStringLiteral("OgrenciListeController->eokuldanAl"));
        ServisBildirim::uyari(ogrListeDil().islemGerceklestirilemedi());
        co_return;
    }
    QPointer<OgrenciListeController> self(this);
    mesgul.set(true);
    auto t = al();
    const bool tamam = co_await t;
    if (!self)
        co_return;
    if (tamam) {
        auto y = yuklendi();
        Q_UNUSED(y);
        ogrListeVeriDegisti();
        veriDegisti = true;
    }
    mesgul.set(false);
}

QCoro::Task<void> OgrenciListeController::eokulGizlilikSayfasiniAc()
{
    auto t = InternetHelper::webSayfasiniAc(QStringLiteral("https://") + ServisAyar::siteHost() + eokulGizlilikYolu);
    co_await t;
}

QCoro::Task<void> OgrenciListeController::eokulSifreHatirlat()
{
    auto t = InternetHelper::webSayfasiniAc(
        eokul::EokulAyar::adres(eokul::EokulAyar::Site::eokul, eokulSifreHatirlatYolu).toString());
    co_await t;
}

// Numbers that are not purely digits are dropped before tur decides which ones to use, so a
// student may yield an empty list.
QStringList OgrenciListeController::alicilar(const OgrenciEntity& o, int tur)
{
    return MesajAliciType::getAlicilar(ogrListeRakamli(o.g), ogrListeRakamli(o.h), tur, ogrListeRakamli(o.k));
}

// True as soon as one SMS account is stored. Otherwise the user is offered to add one, and the
// answer of that flow becomes the result. Failures are reported here, so smsGonder just stops on
// false.
QCoro::Task<bool> OgrenciListeController::smsHesabiHazir()
{
    try {
        if (!Veritabani::inst().smsApi().listele().empty())
            co_return true;
    } catch (const std::exception& e) {
        ogrListeLog(e, "OgrenciListeController->smsHesabiHazir");
        ServisBildirim::uyari(ogrListeDil().islemGerceklestirilemedi());
        co_return false;
    }
    const DilGenel& d = ogrListeDil();
    DialogSecenek ds;
    ds.baslik = d.smsGonder();
    ds.mesaj = Dil::inst().smsMasaustundeHesapIle();
    ds.olumsuzYazi = d.iptal();
    ds.olumluYazi = Dil::inst().smsHesabiEkle();
    auto soru = Dialoglar::goster(ds);
    if (!co_await soru)
        co_return false;
    const auto& ekle = baglantilar().smsHesabiEkle;
    if (!ekle) {
        LogHelper::inst().ekle(QStringLiteral("the SMS account flow is not connected"),
                               QStringLiteral("OgrenciListeController->smsHesabiHazir"));
        ServisBildirim::uyari(d.islemGerceklestirilemedi());
        co_return false;
    }
    auto t = ekle();
    co_return co_await t;
}

QCoro::Task<void> OgrenciListeController::smsGonder()
{
    // Taken before the dialogs, so the message goes to the students marked at the moment of the
    // tap, even if the marking changes while a question is open.
    const std::vector<Oge> secili = secilenler();
    if (secili.empty()) {
        ServisBildirim::uyari(ogrListeDil().itemSecmediniz(itemAd));
        co_return;
    }
    QPointer<OgrenciListeController> self(this);
    auto hesap = smsHesabiHazir();
    if (!co_await hesap || !self)
        co_return;
    auto sor = MesajAliciType::aliciTypeSecDialog();
    const std::optional<int> tur = co_await sor;
    if (!tur || !self)
        co_return;
    QStringList numaralar;
    std::vector<OgrenciEntity> liste;
    for (const Oge& o : secili) {
        // The numbers serve only to check that there is someone to write to; the editor gets the
        // students and tur. With three students marked and one usable number among them, all three
        // are passed on.
        numaralar << alicilar(*o, *tur);
        liste.push_back(o->getKopya());
    }
    if (numaralar.isEmpty()) {
        ServisBildirim::uyari(ogrListeDil().itemSecmediniz(ogrListeDil().telefon()));
        co_return;
    }
    SmsApiEditorControllerArgument a{std::nullopt, std::move(liste), std::nullopt, *tur};
    if (!Navigasyon::instance().push(smsApiEditorRota, std::move(a))) {
        LogHelper::inst().ekle(QStringLiteral("no screen ") + smsApiEditorRota, QStringLiteral("OgrenciListeController->smsGonder"));
        ServisBildirim::uyari(ogrListeDil().islemGerceklestirilemedi());
    }
}

// Goes straight to the message editor for the marked students: unlike smsGonder it asks neither
// for an account nor for a recipient type, and leaves the latter at the argument's default.
QCoro::Task<void> OgrenciListeController::smsApiIleMesajGonder()
{
    const std::vector<Oge> secili = secilenler();
    if (secili.empty()) {
        ServisBildirim::uyari(ogrListeDil().itemSecmediniz(itemAd));
        co_return;
    }
    std::vector<OgrenciEntity> liste;
    for (const Oge& o : secili)
        liste.push_back(o->getKopya());
    if (!Navigasyon::instance().push(smsApiEditorRota, SmsApiEditorControllerArgument{std::nullopt, std::move(liste), std::nullopt})) {
        LogHelper::inst().ekle(QStringLiteral("no screen ") + smsApiEditorRota,
                               QStringLiteral("OgrenciListeController->smsApiIleMesajGonder"));
        ServisBildirim::uyari(ogrListeDil().islemGerceklestirilemedi());
    }
    co_return;
}

QCoro::Task<void> OgrenciListeController::tytNetHesapla(TytNetHesaplamaType tur)
{
    QPointer<OgrenciListeController> self(this);
    mesgul.set(true);
    // Lives in the coroutine's frame, so it outlasts the wait on the task it started.
    TytNetHesaplayici h;
    auto t = h.hesapla(tur);
    const bool tamam = co_await t;
    if (!self)
        co_return;
    if (tamam) {
        veriDegisti = true;
        ogrListeVeriDegisti();
    }
    mesgul.set(false);
}

void OgrenciListeController::onClose()
{
    // The closing event is raised only if this screen changed data, and it is not awaited because
    // the screen is already going away.
    if (veriDegisti) {
        auto t = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::ekranKapatildi);
        Q_UNUSED(t);
    }
}

// Picking mode comes first, then the number of marked rows, then the plain title. The row count is
// added in brackets when the kayitSayisi setting is 0, which stands for visible here.
QString OgrenciListeController::ekranBasligi() const
{
    if (isSec())
        return ogrListeDil().itemSec(itemAd);
    if (secimModu())
        return DilBase::sayiYaz(secilenSayisi());
    QString b = itemlerAd;
    if (ayar().kayitSayisi() == 0)
        b += QStringLiteral(" (") + DilBase::sayiYaz(kayitSayisi()) + QStringLiteral(")");
    return b;
}
