/*
 * Ties the shared name list and name editor to the stored outcomes and their groups. KazanimTuru
 * makes the database calls; the list controller keeps grupListe beside its rows, so altBaslik can
 * name a group without a query. The editor keeps its own sorted group list and hands back a
 * KazanimEditSonuc, which eklemeSonucu and guncellemeSonucu merge into the list. Import and export
 * go through KazanimExcel. The list controller's coroutines that touch members after a wait check
 * a QPointer first, as the page may be gone by then.
 */
#include "morvena/view/kazanim/kazanim_liste_controller.h"

#include "arayuz/widget/dosya/dosya_controller.h"
#include "morvena/core/dil.h"
#include "morvena/view/kazanim/kazanim_excel.h"
#include "morvena/view/kazanim_grup/kazanim_grup_liste_controller.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QTimer>

#include <algorithm>
#include <exception>

namespace {
void kazanimLog(const std::exception& e, const char* yer)
{
    LogHelper::inst().ekle(QString::fromUtf8(e.what()), QString::fromUtf8(yer));
}

// A failed read is logged and looks like no groups at all: rows then show the no-group text, and
// the editor offers just its no-group entry.
std::vector<KazanimGrupEntity> kazanimTumGruplar()
{
    try {
        return Veritabani::inst().kazanimGrup().listele();
    } catch (const std::exception& e) {
        kazanimLog(e, "KazanimListeController->gruplar");
    }
    return {};
}
}

QString KazanimTuru::itemAd() { return Dil::inst().kazanim(); }
QString KazanimTuru::itemlerAd() { return Dil::inst().kazanimlar(); }

QCoro::Task<std::vector<std::shared_ptr<KazanimEntity>>> KazanimTuru::tumu()
{
    std::vector<std::shared_ptr<KazanimEntity>> l;
    try {
        for (KazanimEntity& k : Veritabani::inst().kazanim().listele())
            l.push_back(std::make_shared<KazanimEntity>(std::move(k)));
    } catch (const std::exception& e) {
        // A read that throws ends as an empty list, so the page still opens.
        kazanimLog(e, "KazanimListeController->yuklendi");
    }
    co_return l;
}

// Nothing is caught here or in ekle and guncelle below, so a database exception reaches the
// caller, unlike in tumu and kaldir.
QCoro::Task<std::optional<int64_t>> KazanimTuru::ayniAdliId(QString metin)
{
    const auto k = Veritabani::inst().kazanim().getirFromAd(metin);
    co_return k ? std::optional<int64_t>(k->a) : std::nullopt;
}

QCoro::Task<bool> KazanimTuru::kaldir(std::shared_ptr<KazanimEntity> kazanim)
{
    try {
        co_return Veritabani::inst().kazanim().sil(*kazanim);
    } catch (const std::exception& e) {
        // After an exception the caller gets the same false as when sil itself refuses; the log
        // tells them apart.
        kazanimLog(e, "KazanimListeController->onSilToplu");
    }
    co_return false;
}

bool KazanimTuru::ekle(KazanimEntity& k) { return Veritabani::inst().kazanim().ekle(k); }
bool KazanimTuru::guncelle(KazanimEntity& k) { return Veritabani::inst().kazanim().guncelle(k); }

// --- the list ---

void KazanimListeController::gruplariOku() { grupListe = kazanimTumGruplar(); }

QCoro::Task<void> KazanimListeController::yuklendi()
{
    QPointer<KazanimListeController> self(this);
    mesgul.set(true);
    // Groups come before the rows, because altBaslik looks them up in grupListe while rows are
    // shown.
    gruplariOku();
    auto t = AdListeController::yuklendi();
    co_await t;
    if (self)
        mesgul.set(false);
}

QString KazanimListeController::altBaslik(const KazanimEntity& kazanim) const
{
    // Id 0 means no group. An id missing from grupListe falls through to the same text: with
    // groups 3 and 7 loaded, d = 7 gives that group's name, d = 9 the no-group text.
    if (kazanim.d != 0)
        for (const KazanimGrupEntity& g : grupListe)
            if (g.a == kazanim.d)
                return g.c;
    return DilGenel::inst().grupYok();
}

std::vector<AdListeMenuGirdisi> KazanimListeController::menuGirdileri()
{
    auto l = AdListeController::menuGirdileri();
    QPointer<KazanimListeController> self(this);
    l.push_back({Dil::inst().kazanimGruplar(), [self] {
                     if (self) {
                         // The task runs on after its handle is dropped; the menu does not wait
                         // for it.
                         auto t = self->onKazanimGruplari();
                         Q_UNUSED(t);
                     }
                 }});
    // Each entry lets the menu close for a frame before its work starts.
    const auto sonra = [self](std::function<QCoro::Task<void>(KazanimListeController&)> is) {
        return [self, is] {
            // The controller is the timer's context, so its destruction before the shot cancels
            // the work.
            QTimer::singleShot(0, self.data(), [self, is] {
                if (self) {
                    auto t = is(*self);
                    Q_UNUSED(t);
                }
            });
        };
    };
    const DilGenel& dil = DilGenel::inst();
    l.push_back({dil.itemIslemleri(dil.excel()) + QStringLiteral(" ›"), {},
                 {{dil.exceleAktar(), sonra([](KazanimListeController& c) { return c.exceleAktar(false); })},
                  {dil.bosSablon(), sonra([](KazanimListeController& c) { return c.exceleAktar(true); })},
                  {dil.exceldenAl(), sonra([](KazanimListeController& c) { return c.exceldenAl(); })}}});
    return l;
}

QCoro::Task<void> KazanimListeController::exceleAktar(bool bosSablon)
{
    QPointer<KazanimListeController> self(this);
    mesgul.set(true);
    QString hata;
    try {
        // The table's order, whatever the list shows.
        const std::vector<KazanimEntity> kazanimlar = bosSablon ? std::vector<KazanimEntity>{}
                                                                : Veritabani::inst().kazanim().listele();
        auto y = KazanimExcel::dosyaYaz(KazanimExcel::kazanimTablosu(kazanimlar, grupListe, bosSablon),
                                        Dil::inst().kazanimlar());
        const std::optional<DosyaData> dosya = co_await y;
        // mesgul belongs to the controller that is gone, so there is nothing left to reset.
        if (!self)
            co_return;
        if (!dosya) {
            ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        } else {
            auto g = Navigasyon::instance().pushBekle(DosyaController::rota,
                                                      DosyaControllerArguments{{*dosya}, Dil::inst().kazanimlar()});
            // Waits for the file list to close, so mesgul stays set until then.
            co_await g;
        }
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    }
    // Notice and log use no member, so they work even when the controller did not survive the
    // wait.
    if (!hata.isEmpty()) {
        ServisBildirim::hata(hata);
        LogHelper::ekleStatik(hata, QStringLiteral("KazanimListeController->exceleAktar"));
    }
    if (self)
        mesgul.set(false);
}

QCoro::Task<void> KazanimListeController::exceldenAl()
{
    QPointer<KazanimListeController> self(this);
    mesgul.set(true);
    auto o = ExcelOkuyucu::okuDosyadan(1);
    const std::optional<ExcelSayfalar> sayfalar = co_await o;
    if (!self)
        co_return;
    // Without a workbook nothing was touched, so the list is not loaded again.
    if (!sayfalar) {
        mesgul.set(false);
        co_return;
    }
    bool yazildi = false;
    try {
        yazildi = KazanimExcel::iceAktar(*sayfalar, grupListe);
    } catch (const std::exception& e) {
        // The whole import was undone; the list shows what is stored.
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("KazanimListeController->exceldenAl"));
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
    }
    // Only an import that wrote something marks the list as changed and raises the sync event;
    // that event is not awaited.
    if (yazildi) {
        degisti = true;
        auto ot = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
        Q_UNUSED(ot);
    }
    mesgul.set(false);
    // The reload also follows a failed import. yuklendi sets and clears mesgul itself, and reads
    // the groups again along with the rows.
    auto y = yuklendi();
    co_await y;
}

QCoro::Task<void> KazanimListeController::onKazanimGruplari()
{
    QPointer<KazanimListeController> self(this);
    auto t = Navigasyon::instance().pushBekle(KazanimGrupListeController::rota);
    co_await t;
    if (!self)
        co_return;
    // Rows hold just the group's id, so fresh groups are enough for altBaslik to give renamed or
    // removed groups correctly.
    gruplariOku();
    auto g = guncelle();
    co_await g;
}

QCoro::Task<void> KazanimListeController::eklemeSonucu(const std::any& sonuc)
{
    const auto* s = std::any_cast<KazanimEditSonuc>(&sonuc);
    // The pointer form of any_cast gives null for an empty or foreign result instead of throwing;
    // everything is then read again.
    if (!s) {
        auto y = yuklendi();
        co_await y;
        co_return;
    }
    // New groups join first, so the rows added below can find their names.
    grupListe.insert(grupListe.end(), s->gruplar.begin(), s->gruplar.end());
    // The new outcomes go on top as they came, unsorted.
    std::vector<Oge> yeni;
    for (const KazanimEntity& k : s->kazanimlar)
        yeni.push_back(std::make_shared<KazanimEntity>(k.getKopya()));
    // Must precede the move into ekleToplu, which takes yeni away. Both lists then share the same
    // objects.
    tumListe.insert(tumListe.begin(), yeni.begin(), yeni.end());
    auto e = ekleToplu(std::move(yeni));
    co_await e;
}

QCoro::Task<void> KazanimListeController::guncellemeSonucu(const std::any& sonuc)
{
    const auto* s = std::any_cast<KazanimEditSonuc>(&sonuc);
    if (!s)
        co_return;
    grupListe.insert(grupListe.end(), s->gruplar.begin(), s->gruplar.end());
    // A new group alone is reason enough to refresh, since a row may now name it.
    if (s->guncellendi || !s->gruplar.empty()) {
        auto g = guncelle();
        co_await g;
    }
}

// --- the editor ---

QCoro::Task<void> KazanimEditController::yuklendi()
{
    auto t = AdEditController::yuklendi();
    co_await t;
    // Fills gruplar, which the search below needs. Index 0 is the no-group entry, so an edited
    // record with d = 0 selects 0, while a new record stays at -1.
    setKazanimGrupListe();
    int indeks = -1;
    if (isGuncelleme()) {
        const auto& l = gruplar;
        for (size_t i = 0; i < l.size(); ++i)
            if (l[i].a == kayit.d)
                indeks = int(i);
    }
    seciliGrupIndeks.set(indeks);
    girdileriSakla();
}

void KazanimEditController::setKazanimGrupListe()
{
    // The choice is carried over by id, because positions shift. If group 5 sat at index 1 and a
    // new group sorts before it, the list becomes no-group, new, 5 and the index becomes 2.
    const int eski = seciliGrupIndeks();
    std::optional<int64_t> seciliId;
    if (eski >= 0 && size_t(eski) < gruplar.size())
        seciliId = gruplar[size_t(eski)].a;
    std::vector<KazanimGrupEntity> l = kazanimTumGruplar();
    std::stable_sort(l.begin(), l.end(), [](const KazanimGrupEntity& x, const KazanimGrupEntity& y) { return x.c < y.c; });
    KazanimGrupEntity yok;
    yok.a = 0;
    yok.c = DilGenel::inst().grupYok();
    // Inserted after the sort, so it stays first whatever the groups are called.
    l.insert(l.begin(), yok);
    int yeni = -1;
    if (seciliId)
        for (size_t i = 0; i < l.size(); ++i)
            if (l[i].a == *seciliId)
                yeni = int(i);
    gruplar = std::move(l);
    grupSurumu.set(grupSurumu() + 1);
    seciliGrupIndeks.set(yeni);
}

// Id 0 finds the no-group entry, as that sits in gruplar too; an unknown id gives nullopt.
std::optional<KazanimGrupEntity> KazanimEditController::getKazanimGrupEntity(int64_t id) const
{
    for (const KazanimGrupEntity& g : gruplar)
        if (g.a == id)
            return g;
    return std::nullopt;
}

void KazanimEditController::onGrupSecildi(int indeks)
{
    if (indeks < 0 || size_t(indeks) >= gruplar.size())
        indeks = -1;
    seciliGrupIndeks.set(indeks);
    // Both -1 and the no-group entry store 0.
    kayit.d = indeks < 0 ? 0 : gruplar[size_t(indeks)].a;
}

KazanimEntity KazanimEditController::yeniKopya() const
{
    // The next outcome goes into the same group.
    KazanimEntity k;
    const int i = seciliGrupIndeks();
    if (i >= 0 && size_t(i) < gruplar.size())
        k.d = gruplar[size_t(i)].a;
    return k;
}

QCoro::Task<void> KazanimEditController::onKazanimGrupEkle()
{
    QPointer<KazanimEditController> self(this);
    auto t = Navigasyon::instance().pushBekle(KazanimGrupEditController::rota);
    const std::any sonuc = co_await t;
    if (!self)
        co_return;
    if (const auto* l = std::any_cast<std::vector<KazanimGrupEntity>>(&sonuc)) {
        // Kept for sonuc(), so the opener can name the new groups without reading them. The refill
        // keeps the earlier choice and does not select the new group.
        eklenenGruplar.insert(eklenenGruplar.end(), l->begin(), l->end());
        setKazanimGrupListe();
    }
}

// Carries copies, so the result outlives the editor.
std::any KazanimEditController::sonuc() const { return KazanimEditSonuc{guncellendi, eklenenler, eklenenGruplar}; }
