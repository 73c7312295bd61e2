/*
 * Narrows the caller's outcomes down to one choice. yuklendi takes the shared KazanimServis from
 * the argument, listele sorts it and rebuilds the group choices, and onFiltrele passes the matches
 * through sirala to the inherited filtrele. A new search text, another group or a newly made
 * outcome goes through onFiltrele again. The service is shared with the caller, so sorting and
 * additions show there too.
 */
#include "morvena/view/kazanim/sinav/kazanim_sec_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "morvena/view/kazanim/kazanim_edit_controller.h"

#include <QPointer>

#include <algorithm>

namespace {
// Compares by character code, not by the language's alphabet: capitals come before small letters,
// and Ç after Z.
bool kazanimSecMetinKucuk(const std::shared_ptr<KazanimEntity>& x, const std::shared_ptr<KazanimEntity>& y)
{
    return x->c < y->c;
}
}

QCoro::Task<void> KazanimSecController::yuklendi()
{
    const auto* arg = argumentAs<KazanimSecControllerArgument>();
    // Without outcome data there is nothing to pick from, so the page closes itself.
    if (!arg || !arg->kazanimServis) {
        ServisBildirim::log(QString::fromUtf8(argumanHatasi), QStringLiteral("KazanimSecController->yuklendi"));
        Navigasyon::instance().pop();
        co_return;
    }
    kazanimServis = arg->kazanimServis;
    auto t = listele();
    co_await t;
}

QCoro::Task<void> KazanimSecController::listele()
{
    std::vector<KazanimGrupEntity>& gruplar = kazanimServis->kazanimGrupListe;
    std::stable_sort(gruplar.begin(), gruplar.end(),
                     [](const KazanimGrupEntity& x, const KazanimGrupEntity& y) { return x.c < y.c; });
    KazanimGrupEntity yok;
    yok.c = DilGenel::inst().grupYok();
    grupSecenekleri = {yok};
    grupSecenekleri.insert(grupSecenekleri.end(), gruplar.begin(), gruplar.end());
    // Stays -1 when the remembered group is not among the choices, which filters nothing. With
    // groups 3 and 7 behind the no-group entry, a remembered 7 gives index 2.
    int indeks = -1;
    // The no-group entry is not the remembered group's choice: only a stored group is.
    for (size_t i = 1; i < grupSecenekleri.size(); ++i)
        if (hatirlananGrupId != 0 && grupSecenekleri[i].a == hatirlananGrupId) {
            indeks = int(i);
            break;
        }
    // Raised before the index is set, so the combo box already holds the new entries when the
    // index points into them.
    grupSurumu.set(grupSurumu() + 1);
    seciliGrupIndeks.set(indeks);
    std::stable_sort(kazanimServis->kazanimListe.begin(), kazanimServis->kazanimListe.end(), kazanimSecMetinKucuk);
    auto t = onFiltrele(QString());
    co_await t;
}

int64_t KazanimSecController::seciliGrupId() const
{
    const int i = seciliGrupIndeks();
    return i >= 0 && size_t(i) < grupSecenekleri.size() ? grupSecenekleri[size_t(i)].a : 0;
}

QCoro::Task<void> KazanimSecController::onFiltrele(QString metin)
{
    aramaMetni.set(metin);
    const int64_t grup = seciliGrupId();
    // Upper case by the one rule of every language: a small dotted i finds I and ı, never İ.
    const QString aranan = metin.toUpper();
    std::vector<Oge> sonuc;
    for (const Oge& k : kazanimServis->kazanimListe) {
        // Group 0 lets everything through, so the no-group entry lists all outcomes, not just
        // those without a group.
        if (grup > 0 && k->d != grup)
            continue;
        if (aranan.isEmpty() || k->c.toUpper().contains(aranan))
            sonuc.push_back(k);
    }
    auto t = sirala(std::move(sonuc));
    co_await t;
}

QCoro::Task<void> KazanimSecController::sirala(std::vector<Oge> kazanimlar)
{
    QPointer<KazanimSecController> self(this);
    std::stable_sort(kazanimlar.begin(), kazanimlar.end(), kazanimSecMetinKucuk);
    co_await tur();
    // The picker may be deleted or merely closed during the wait. self is tested first, as
    // _kapandi can be read only while the object lives.
    if (!self || _kapandi)
        co_return;
    auto f = filtrele(std::move(kazanimlar));
    co_await f;
}

QCoro::Task<void> KazanimSecController::onGrupSecildi(int indeks)
{
    if (indeks < 0 || size_t(indeks) >= grupSecenekleri.size())
        indeks = 0;
    seciliGrupIndeks.set(indeks);
    // Outlives this picker; choosing the no-group entry stores 0 and so forgets the group. Needs
    // the choices listele filled, as entry 0 is read even for a bad index.
    hatirlananGrupId = grupSecenekleri[size_t(indeks)].a;
    auto t = onFiltrele(aramaMetni());
    co_await t;
}

void KazanimSecController::onSecildi(Oge kazanim)
{
    if (!kazanim)
        return;
    Navigasyon& nav = Navigasyon::instance();
    // Pops only while this picker is the current page, so a late or repeated click cannot close
    // another one.
    if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
        nav.pop(kazanim);
}

QCoro::Task<void> KazanimSecController::onKazanimEkle()
{
    QPointer<KazanimSecController> self(this);
    // Held across the wait: the outcomes go to the caller's data even if this picker closes.
    auto servis = kazanimServis;
    auto t = Navigasyon::instance().pushBekle(KazanimEditController::rota);
    const std::any sonuc = co_await t;
    const auto* s = std::any_cast<KazanimEditSonuc>(&sonuc);
    if (!s)
        co_return;
    for (const KazanimEntity& k : s->kazanimlar)
        servis->kazanimListe.push_back(std::make_shared<KazanimEntity>(k.getKopya()));
    servis->kazanimGrupListe.insert(servis->kazanimGrupListe.end(), s->gruplar.begin(), s->gruplar.end());
    if (!self || _kapandi || (s->kazanimlar.empty() && s->gruplar.empty()))
        co_return;
    auto l = listele();
    co_await l;
}

QString KazanimSecController::altBaslik(const KazanimEntity& kazanim) const
{
    if (kazanim.d != 0)
        if (const auto g = kazanimServis->getKazanimGrupEntity(kazanim.d))
            return g->c;
    return DilGenel::inst().grupYok();
}

QString KazanimSecController::aramaHatasi(const QString& metin)
{
    // 255 characters pass, 256 give the message.
    return metin.size() > enFazla ? DilGenel::inst().enFazlaAdetKarakterOlabilir(enFazla) : QString();
}
