/*
 * Drives the exam list: it reads exams, forms and groups, sorts the exams and turns them into
 * rows, one per ungrouped exam and one per group that holds exams. mevcutSinavlar and the rows
 * share the same exam objects, so a change made through one is seen through the other. Archiving,
 * grouping and deleting store the change first, then adjust the rows and raise the data-changed
 * event. yuklendi has to run before that, because the row methods decide by the groups it reads.
 * The screen can close while a coroutine waits, so the long ones watch themselves through a
 * QPointer.
 */
#include "morvena/view/sinav/sinav_liste_controller.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/sinav_grup/sinav_grup_liste_controller.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_db_tablo.h"
#include "morvenamodel/tablo/sqlite_baglanti.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace {
const DilGenel& slcDil() { return DilGenel::inst(); }

void slcLog(const std::exception& e, const char* yer)
{
    LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("SinavListeController->") + QLatin1String(yer));
}

void slcVeriDegisti()
{
    auto t = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
    Q_UNUSED(t);
}
}

// --- rows ---

SinavPtr GrupItem::getSinavEntity(int64_t uid) const
{
    for (const SinavPtr& s : sinavlar)
        if (s->a == uid)
            return s;
    return nullptr;
}

void GrupItem::kaldir(const SinavEntity& sinav)
{
    std::erase_if(sinavlar, [&](const SinavPtr& s) { return s->a == sinav.a; });
}

namespace sinav {

QCoro::Task<void> GrupController::satirEkle(Oge satir)
{
    satirlar.push_back(satir);
    // Inserted at once: a listing of many exams does not wait a turn per row.
    if (auto* s = listeAnahtari.state()) {
        auto t = s->ekle(std::move(satir));
        Q_UNUSED(t);
    }
    co_return;
}

// satir is a reference held by a coroutine, so it must outlive the await and must not point into
// satirlar, where the erase would shift it. The callers here pass a local copy and await at once.
QCoro::Task<void> GrupController::satirSil(const Oge& satir)
{
    std::erase(satirlar, satir);
    auto t = sil(satir);
    co_await t;
}

SinavGrupPtr GrupController::getSinavGrupEntity(int64_t uid) const
{
    for (const SinavGrupPtr& g : gruplar)
        if (g->a == uid)
            return g;
    return nullptr;
}

// isGrup says whether uid is compared with group ids or exam ids, since the same number, say 5,
// may occur in both. With isGrupYoksaEkle a known group without a row gets an empty one, and the
// caller then has to put an exam in it.
GrupController::Oge GrupController::getItem(bool isGrup, int64_t uid, bool isGrupYoksaEkle)
{
    for (const Oge& s : satirlar) {
        if (isGrup && s->grup && s->grup->grup->a == uid)
            return s;
        if (!isGrup && s->sinav && s->sinav->a == uid)
            return s;
    }
    if (!isGrup || !isGrupYoksaEkle || uid <= 0)
        return nullptr;
    SinavGrupPtr g = getSinavGrupEntity(uid);
    if (!g)
        return nullptr;
    auto satir = std::make_shared<SinavItem>();
    satir->grup = std::make_shared<GrupItem>();
    satir->grup->grup = g;
    auto t = satirEkle(satir);
    Q_UNUSED(t);
    return satir;
}

// Puts the exam under its group, or in a row of its own when its group is not in gruplar, as with
// f = 0 or an id that was not read. Joining a group row that is already there redraws nothing; the
// callers here raise a redraw afterwards.
QCoro::Task<void> GrupController::sinaviListeyeEkle(SinavPtr sinav)
{
    if (getSinavGrupEntity(sinav->f)) {
        if (Oge satir = getItem(true, sinav->f, true))
            satir->grup->sinavlar.push_back(sinav);
        co_return;
    }
    auto satir = std::make_shared<SinavItem>();
    satir->sinav = std::move(sinav);
    auto t = satirEkle(std::move(satir));
    co_await t;
}

// Takes the old group id as a parameter because sinav->f may already hold the new one. A group row
// that loses its last exam goes too, while the group itself stays in gruplar.
QCoro::Task<void> GrupController::sinaviListedenKaldir(int64_t eskiGrupId, SinavPtr sinav)
{
    if (getSinavGrupEntity(eskiGrupId)) {
        Oge satir = getItem(true, eskiGrupId);
        if (!satir)
            co_return;
        satir->grup->kaldir(*sinav);
        if (satir->grup->sinavlar.empty()) {
            auto t = satirSil(satir);
            co_await t;
        }
        co_return;
    }
    if (Oge satir = getItem(false, sinav->a)) {
        auto t = satirSil(satir);
        co_await t;
    }
}

// Compares the exam's old and new group rows. From group 3 to 3, or from 0 to 0, the rows are
// equal and a refresh is enough; from 3 to 0, or 0 to 3, the exam is taken out and added again.
QCoro::Task<void> GrupController::sinaviListedenGuncelle(int64_t eskiGrupId, SinavPtr sinav)
{
    Oge eski = getSinavGrupEntity(eskiGrupId) ? getItem(true, eskiGrupId) : nullptr;
    Oge yeni = getSinavGrupEntity(sinav->f) ? getItem(true, sinav->f, true) : nullptr;
    if (eski == yeni) {
        // An exam row that stays ungrouped, or an exam that stays in its group.
        auto t = guncelle();
        co_await t;
        co_return;
    }
    // A group row just created above already stands in the rows; the exam joins it below.
    auto k = sinaviListedenKaldir(eskiGrupId, sinav);
    co_await k;
    auto e = sinaviListeyeEkle(sinav);
    co_await e;
}

}

// --- the exam list ---

SinavListeController::Baglantilar& SinavListeController::baglantilar()
{
    static Baglantilar b;
    return b;
}

SinavListeController::SinavListeController() : itemAd(Dil::inst().sinav()) {}

bool& SinavListeController::acikUcluUyariGosterildi()
{
    static bool gosterildi = false;
    return gosterildi;
}

void SinavListeController::baglantiYok(const char* yer)
{
    LogHelper::inst().ekle(QStringLiteral("not connected"), QStringLiteral("SinavListeController->") + QLatin1String(yer));
    Bildirim::uyari(slcDil().islemGerceklestirilemedi());
}

void SinavListeController::yenidenCiz()
{
    auto t = guncelle();
    Q_UNUSED(t);
    degisim.set(degisim() + 1);
}

QCoro::Task<void> SinavListeController::yuklendi()
{
    QPointer<SinavListeController> ben(this);
    mesgul.set(true);
    // The default records come before init and the forms. A failure in this block is logged and
    // leaves formlar as it was; the groups and exams below are still read.
    try {
        auto var = VarsayilanVeriler::isVerilerOlusturuldu();
        if (!co_await var) {
            auto olustur = VarsayilanVeriler::verileriOlustur();
            co_await olustur;
        }
        if (!ben)
            co_return;
        auto init = StandartDataServis::init();
        co_await init;
        auto tum = StandartDataServis::tumFormlar();
        auto yeniFormlar = co_await tum;
        if (!ben)
            co_return;
        formlar = std::move(yeniFormlar);
    } catch (const std::exception& e) {
        slcLog(e, "yuklendi");
    }
    // The groups must be in place before sinavlariListele: sorting and row building look them up,
    // and without them each exam would get a row of its own.
    gruplar.clear();
    try {
        for (SinavGrupEntity& g : Veritabani::inst().sinavGrup().listele())
            gruplar.push_back(std::make_shared<SinavGrupEntity>(std::move(g)));
    } catch (const std::exception& e) {
        slcLog(e, "yuklendi");
    }
    if (const auto* a = argumentAs<SinavListeControllerArgument>()) {
        if (a->isTekliSecim)
            tekliSecimModu.set(true);
        else if (a->isCokluSecim) {
            cokluSecimModu.set(true);
            cokluSecimMin.set(a->modalCokluSecimMin.value_or(2));
        }
        if (a->secilebilirSinavlar) {
            kisitliListe.set(true);
            secilebilirSinavlar = *a->secilebilirSinavlar;
        }
    }
    auto t = sinavlariListele(kisitliListe() ? std::optional(secilebilirSinavlar) : std::nullopt);
    co_await t;
    if (!ben)
        co_return;
    mesgul.set(false);
    arsivDugmeGorunumKontrol();
}

std::vector<SinavPtr> SinavListeController::getSinavListe()
{
    std::vector<SinavEntity> tum;
    try {
        tum = Veritabani::inst().sinav().listele(false);
    } catch (const std::exception& e) {
        slcLog(e, "getSinavListe");
        return {};
    }
    std::vector<SinavPtr> sonuc;
    std::vector<int64_t> idler;
    for (SinavEntity& s : tum) {
        idler.push_back(s.a);
        // Noted before the filter below drops the exam, so the archive button can show although
        // the list itself holds no archived exam.
        if (s.k == 1)
            arsivlenmisSinavVar = true;
        // With arsivModu false, an exam with k = 0 compares false to false and stays, while k = 1
        // is dropped; in archive mode it is the other way round.
        if (arsivModu() == (s.k == 1))
            sonuc.push_back(std::make_shared<SinavEntity>(std::move(s)));
    }
    // The paper figures are added only when the setting shows them. An exam without a summary
    // keeps the values it was read with, and a failed query costs these figures but not the list.
    if (sinav::Ayar().isKagitBilgileriniGoster() && !idler.empty()) {
        try {
            const auto ozet = Veritabani::inst().kagit().sinavKagitOzetleri(idler);
            for (const SinavPtr& s : sonuc) {
                if (auto i = ozet.find(s->a); i != ozet.end()) {
                    s->kagitSayisi = i->second.sayi;
                    s->sonKagitZamani = i->second.enKucukB;
                }
            }
        } catch (const std::exception& e) {
            slcLog(e, "getSinavListe");
        }
    }
    return sonuc;
}

void SinavListeController::sirala(std::vector<SinavPtr>& liste) const
{
    const sinav::Ayar a;
    const int tur = a.siralamaType();
    if (tur < 0 || tur > 2)
        return;
    // The group key of an exam whose group is not known is the empty name, or 0.
    const auto grupAdi = [this](const SinavEntity& s) {
        const SinavGrupPtr g = getSinavGrupEntity(s.f);
        return g ? g->c : QString();
    };
    const auto grupZamani = [this](const SinavEntity& s) -> int64_t {
        const SinavGrupPtr g = getSinavGrupEntity(s.f);
        return g ? g->b : 0;
    };
    // Three-way comparison without subtracting: a difference such as 5000000000 would not fit in
    // the int result.
    const auto sayiKiyas = [](int64_t x, int64_t y) { return x < y ? -1 : (x > y ? 1 : 0); };
    const auto anahtarKiyas = [&](const SinavEntity& x, const SinavEntity& y) {
        switch (tur) {
        case 0: return SiralamaHelper::compareTo(x.c, y.c);
        case 1: return sayiKiyas(x.l, y.l);
        default: return sayiKiyas(x.sonKagitZamani, y.sonKagitZamani);
        }
    };
    const auto grupKiyas = [&](const SinavEntity& x, const SinavEntity& y) {
        if (tur == 0)
            return SiralamaHelper::compareTo(grupAdi(x), grupAdi(y));
        return sayiKiyas(grupZamani(x), grupZamani(y));
    };
    // Rows are inserted at the top, so the list is sorted the other way round from the one shown.
    ListeExtension::sirala(
        liste,
        [&](const SinavPtr& x, const SinavPtr& y) {
            // Ungrouped rows end up turned round by the insertion at the top, but exams are
            // appended inside their group. Swapping the operands there makes both run the same
            // way: single rows sorted as A, B show as B, A, and a group sorted as B, A stays B, A.
            if (x->f == y->f)
                return x->f == 0 ? anahtarKiyas(*x, *y) : anahtarKiyas(*y, *x);
            return grupKiyas(*x, *y);
        },
        a.siralamaYonType() != 0);
}

QCoro::Task<void> SinavListeController::sinavlariListele(std::optional<std::vector<SinavPtr>> sinavListe)
{
    QPointer<SinavListeController> ben(this);
    // Holds just the exams being listed, so selecting and counting cover a search result and not
    // the exams it hid.
    mevcutSinavlar = sinavListe ? std::move(*sinavListe) : getSinavListe();
    sirala(mevcutSinavlar);
    // Emptied before any exam is added, otherwise getItem would find old group rows and add the
    // exams to them again.
    satirlar.clear();
    auto t = temizle();
    co_await t;
    if (!ben)
        co_return;
    // Single exams go first and grouped ones after them; as each new row lands on top, the group
    // rows finish above the single ones. Each part keeps its sorted order.
    std::vector<SinavPtr> sira;
    sira.reserve(mevcutSinavlar.size());
    for (const SinavPtr& s : mevcutSinavlar)
        if (s->f < 1)
            sira.push_back(s);
    for (const SinavPtr& s : mevcutSinavlar)
        if (s->f >= 1)
            sira.push_back(s);
    for (SinavPtr& s : sira) {
        auto e = sinaviListeyeEkle(std::move(s));
        co_await e;
        if (!ben)
            co_return;
    }
    degisim.set(degisim() + 1);
}

std::shared_ptr<OptikFormEntity> SinavListeController::getOptikFormEntity(int64_t uid) const
{
    if (StandartDataServis::kataloglar().acikUcluSinavFormu)
        if (auto f = StandartDataServis::kataloglar().acikUcluSinavFormu(uid))
            return f;
    for (const auto& f : formlar)
        if (f->a == uid)
            return f;
    return nullptr;
}

bool SinavListeController::isAcikUcluForm(int64_t formId)
{
    return StandartDataServis::kataloglar().acikUcluSinavFormu &&
           StandartDataServis::kataloglar().acikUcluSinavFormu(formId) != nullptr;
}

QCoro::Task<void> SinavListeController::onTextDegisti(QString metin)
{
    // A copy in both cases, so moving matches out of it below leaves secilebilirSinavlar intact.
    // An empty text matches each exam and brings the full list back.
    std::vector<SinavPtr> kaynak = kisitliListe() ? secilebilirSinavlar : getSinavListe();
    // The language-independent upper case: a dotted small i matches a capital I only.
    const QString aranan = metin.toUpper();
    std::vector<SinavPtr> sonuc;
    for (SinavPtr& s : kaynak)
        if (aranan.isEmpty() || s->c.toUpper().contains(aranan))
            sonuc.push_back(std::move(s));
    auto t = sinavlariListele(std::move(sonuc));
    co_await t;
}

// --- archive ---

void SinavListeController::kaydirmaDegisti(double ofset)
{
    kaydirmaOfseti = ofset;
    arsivDugmeGorunumKontrol();
}

void SinavListeController::arsivDugmeGorunumKontrol()
{
    // Needs three things at once: the list scrolled to less than the limit, normal mode, and an
    // archived exam seen by getSinavListe or just made by arsivDegistir.
    arsivDugmeGorunum.set(kaydirmaOfseti < arsivGorunumSiniri && !arsivModu() && arsivlenmisSinavVar);
}

QCoro::Task<void> SinavListeController::arsivModunuDegistir()
{
    QPointer<SinavListeController> ben(this);
    // Clears the marks while mevcutSinavlar still holds the old exams. The mode is flipped before
    // listing, because getSinavListe filters by it.
    secimModunuDegistir();
    arsivModu.set(!arsivModu());
    auto t = sinavlariListele();
    co_await t;
    if (ben)
        arsivDugmeGorunumKontrol();
}

// Flips k of each exam on its own, so a mixed set with k 0 and 1 becomes 1 and 0. The batch is
// stored as copies, and only on success are the rows removed, since a flipped exam belongs to the
// other mode's list.
QCoro::Task<bool> SinavListeController::arsivDegistir(std::vector<SinavPtr> sinavlar)
{
    QPointer<SinavListeController> ben(this);
    mesgul.set(true);
    bool arsivlenenVar = false;
    std::vector<SinavEntity> kayitlar;
    std::vector<int64_t> eskiler;
    for (const SinavPtr& s : sinavlar) {
        eskiler.push_back(s->k);
        s->k = s->k == 1 ? 0 : 1;
        arsivlenenVar = arsivlenenVar || s->k == 1;
        kayitlar.push_back(*s);
    }
    bool tamam = false;
    try {
        tamam = Veritabani::inst().sinav().guncelleToplu(kayitlar);
    } catch (const std::exception& e) {
        slcLog(e, "arsivDegistir");
    }
    if (!tamam) {
        // The shown exams keep the stored flags, so a later edit does not store the flipped one.
        for (size_t i = 0; i < sinavlar.size(); ++i)
            sinavlar[i]->k = eskiler[i];
        Bildirim::uyari(slcDil().islemGerceklestirilemedi());
        mesgul.set(false);
        co_return false;
    }
    // The update ran on copies, so their b is carried back to the shown exams by the same index.
    for (size_t i = 0; i < sinavlar.size(); ++i)
        sinavlar[i]->b = kayitlar[i].b;
    for (const SinavPtr& s : sinavlar) {
        auto t = sinaviListedenKaldir(s->f, s);
        co_await t;
        if (!ben)
            co_return true;
        std::erase(mevcutSinavlar, s);
    }
    if (arsivlenenVar)
        arsivlenmisSinavVar = true;
    arsivDugmeGorunumKontrol();
    secimModunuDegistir();
    veriDegisti = true;
    slcVeriDegisti();
    mesgul.set(false);
    co_return true;
}

// --- groups ---

QCoro::Task<bool> SinavListeController::gruplandirmaDegistir(std::vector<SinavPtr> sinavlar)
{
    QPointer<SinavListeController> ben(this);
    int64_t hedef = 0;
    // When each exam has a group, they are all taken out of it: hedef stays 0 and nothing is
    // asked. With groups 3 and 0 the picker opens and both exams go to the group picked. all_of is
    // true for an empty list, hence the separate test.
    const bool hepsiGrupta = !sinavlar.empty() &&
                             std::all_of(sinavlar.begin(), sinavlar.end(), [](const SinavPtr& s) { return s->f != 0; });
    if (!hepsiGrupta) {
        auto t = SinavGrupListeController::sinavSec();
        SinavGrupPtr secilen = co_await t;
        if (!ben || !secilen)
            co_return false;
        hedef = secilen->a;
        // A group made inside the picker is not among the groups read at load.
        if (!getSinavGrupEntity(hedef))
            gruplar.push_back(secilen);
    }
    bool saklanan = false;
    for (const SinavPtr& s : sinavlar) {
        // Kept for two uses: to undo the change when the store fails, and to find the old row
        // after it succeeds. Each exam is stored by itself, so one failure does not hold back the
        // others.
        const int64_t eski = s->f;
        s->f = hedef;
        bool tamam = false;
        try {
            tamam = Veritabani::inst().sinav().guncelle(*s);
        } catch (const std::exception& e) {
            slcLog(e, "gruplandirmaDegistir");
        }
        if (!tamam) {
            s->f = eski;
            continue;
        }
        saklanan = true;
        auto t = sinaviListedenGuncelle(eski, s);
        co_await t;
        if (!ben)
            co_return true;
    }
    if (saklanan) {
        secimModunuDegistir();
        veriDegisti = true;
        slcVeriDegisti();
    }
    co_return true;
}

// --- deleting ---

QCoro::Task<void> SinavListeController::onSil(SinavPtr sinav)
{
    auto t = onSilToplu({std::move(sinav)});
    co_await t;
}

QCoro::Task<void> SinavListeController::onSilToplu(std::vector<SinavPtr> sinavlar)
{
    if (sinavlar.empty())
        co_return;
    QPointer<SinavListeController> ben(this);
    QString mesaj = sinavlar.size() == 1 ? slcDil().itemSilinecek(itemAd)
                                         : slcDil().adetItemSilinecek(qint64(sinavlar.size()), itemAd);
    mesaj = StringExtension::cumleEkle(mesaj, slcDil().devamEtmekIstediginizdenEminMisiniz());
    DialogSecenek ds;
    ds.baslik = slcDil().uyari();
    ds.mesaj = mesaj;
    ds.olumsuzYazi = slcDil().iptal();
    ds.olumluYazi = slcDil().sil();
    ds.yikici = true;
    auto onay = Dialoglar::goster(ds);
    if (!co_await onay || !ben)
        co_return;
    mesgul.set(true);
    int silinen = 0;
    int kalan = 0;
    // Exams are deleted one by one and a failure does not stop the rest. With three exams and one
    // failure silinen is 2 and kalan 1, and both messages appear.
    for (const SinavPtr& s : sinavlar) {
        bool tamam = false;
        try {
            tamam = Veritabani::inst().sinav().sil(*s);
        } catch (const std::exception& e) {
            slcLog(e, "onSilToplu");
        }
        if (!tamam) {
            ++kalan;
            continue;
        }
        ++silinen;
        auto r = kagitResimleriniSil({s}, false);
        co_await r;
        auto t = sinaviListedenKaldir(s->f, s);
        co_await t;
        if (!ben)
            co_return;
        std::erase(mevcutSinavlar, s);
    }
    if (silinen > 0) {
        veriDegisti = true;
        slcVeriDegisti();
        Bildirim::olumlu(slcDil().silindi(), false);
        auto ses = SesHelper::cal(SesHelper::silindiSesi);
        Q_UNUSED(ses);
    }
    if (kalan > 0)
        Bildirim::uyari(slcDil().silinemedi());
    secimModunuDegistir();
    mesgul.set(false);
}

QCoro::Task<void> SinavListeController::onSilGrup(Oge grupSatiri)
{
    if (!grupSatiri || !grupSatiri->grup)
        co_return;
    QPointer<SinavListeController> ben(this);
    const std::shared_ptr<GrupItem> grup = grupSatiri->grup;
    DialogSecenek ds;
    ds.baslik = slcDil().uyari();
    ds.mesaj = StringExtension::cumleEkle(Dil::inst().grupVeAltindakiAdetSinavSilinecek(qint64(grup->sinavlar.size())),
                                          slcDil().devamEtmekIstediginizdenEminMisiniz());
    ds.olumsuzYazi = slcDil().iptal();
    ds.olumluYazi = slcDil().sil();
    ds.yikici = true;
    ds.ekOnaySayisi = 3;
    auto onay = Dialoglar::goster(ds);
    if (!co_await onay || !ben)
        co_return;
    mesgul.set(true);
    // A copy, because sinaviListedenKaldir below erases from grup->sinavlar while this list is
    // walked.
    const std::vector<SinavPtr> sinavlar = grup->sinavlar;
    std::vector<SinavEntity> kayitlar;
    for (const SinavPtr& s : sinavlar)
        kayitlar.push_back(*s);
    // The group and its shown exams go together or not at all.
    bool tamam = false;
    try {
        Veritabani& vt = Veritabani::inst();
        SqliteIslem islem(vt.baglanti());
        // silToplu runs only if the group was deleted, and the commit needs both to succeed; an
        // exception skips it as well.
        tamam = vt.sinavGrup().sil(*grup->grup) && vt.sinav().silToplu(kayitlar);
        if (tamam)
            islem.commit();
    } catch (const std::exception& e) {
        slcLog(e, "onSilGrup");
    }
    if (!tamam) {
        Bildirim::uyari(slcDil().silinemedi());
        mesgul.set(false);
        co_return;
    }
    for (const SinavPtr& s : sinavlar) {
        auto t = sinaviListedenKaldir(grup->grup->a, s);
        co_await t;
        if (!ben)
            co_return;
        std::erase(mevcutSinavlar, s);
    }
    // Comes after the loop: sinaviListedenKaldir looks the group up in gruplar and, not finding
    // it, would search for single rows that do not exist.
    std::erase(gruplar, grup->grup);
    auto ses = SesHelper::cal(SesHelper::silindiSesi);
    Q_UNUSED(ses);
    auto r = kagitResimleriniSil(sinavlar, false);
    co_await r;
    veriDegisti = true;
    slcVeriDegisti();
    mesgul.set(false);
}

QCoro::Task<bool> SinavListeController::kagitResimleriniSil(std::vector<SinavPtr> sinavlar, bool isSor)
{
    Q_UNUSED(sinavlar);
    // The paper images are removed on a phone only.
    if (Applikasyon::isWindows() && isSor)
        Bildirim::uyari(slcDil().buIslemiMobildeYapabilirsiniz());
    co_return false;
}

// --- selection and taps ---

std::vector<SinavPtr> SinavListeController::secilenSinavlar() const
{
    std::vector<SinavPtr> sonuc;
    for (const SinavPtr& s : mevcutSinavlar)
        if (s->isSecildi)
            sonuc.push_back(s);
    return sonuc;
}

void SinavListeController::secimDegistir(bool deger)
{
    Q_UNUSED(deger);
    for (const SinavPtr& s : mevcutSinavlar)
        s->isSecildi = true;
    secimModu.set(true);
    secilenSayisi.set(int(secilenSinavlar().size()));
    yenidenCiz();
}

// Ends selection by clearing the marks of the listed exams. It also redraws, which gives archived
// and regrouped exams their final refresh.
void SinavListeController::secimModunuDegistir()
{
    for (const SinavPtr& s : mevcutSinavlar)
        s->isSecildi = false;
    secimModu.set(false);
    secilenSayisi.set(0);
    yenidenCiz();
}

// Pops the screen only if it is the one on top once overlays are closed, so a late call cannot
// close another screen. The receiver must cast the std::any to the exact type put in: a SinavPtr
// for single choice, a vector of SinavPtr for multiple choice, and nothing when the user goes
// back.
void SinavListeController::kapat(std::any sonuc)
{
    Navigasyon& nav = Navigasyon::instance();
    nav.overlaylariKapat();
    if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
        nav.pop(std::move(sonuc));
}

QCoro::Task<void> SinavListeController::onItemUzunTiklandi(SinavPtr sinav)
{
    if (tekliSecimModu()) {
        kapat(sinav);
        co_return;
    }
    if (!secimModu())
        secimModu.set(true);
    sinav->isSecildi = !sinav->isSecildi;
    secilenSayisi.set(int(secilenSinavlar().size()));
    yenidenCiz();
}

QCoro::Task<void> SinavListeController::onItemTiklandi(SinavPtr sinav)
{
    if (tekliSecimModu()) {
        kapat(sinav);
        co_return;
    }
    if (!secimModu() && !cokluSecimModu()) {
        auto t = itemDialog(sinav);
        co_await t;
        co_return;
    }
    sinav->isSecildi = !sinav->isSecildi;
    secilenSayisi.set(int(secilenSinavlar().size()));
    yenidenCiz();
}

QCoro::Task<void> SinavListeController::onItemTiklandiGrup(Oge grupSatiri, bool isUzunBasildi)
{
    // Groups cannot be selected, so their taps are ignored while exams are being marked. Otherwise
    // a long press, or setting 0, opens the dialog and a plain tap opens or closes the group.
    if (secimModu() || !grupSatiri || !grupSatiri->grup)
        co_return;
    if (isUzunBasildi || sinav::Ayar().klasorTiklamaType() == 0) {
        auto t = itemDialogGrup(grupSatiri);
        co_await t;
        co_return;
    }
    grupSatiri->grup->isGenisletildi = !grupSatiri->grup->isGenisletildi;
    yenidenCiz();
}

QCoro::Task<void> SinavListeController::onTopluSecimTamam()
{
    std::vector<SinavPtr> secilenler = secilenSinavlar();
    if (int(secilenler.size()) < cokluSecimMin()) {
        Bildirim::uyari(slcDil().enAzAdetItemSecmelisiniz(cokluSecimMin(), itemAd));
        co_return;
    }
    kapat(std::move(secilenler));
}

// Undoes one layer per call. With the search open in archive mode and nothing marked, the first
// call closes the search, the second leaves the archive and the third closes the screen. A picker
// closes with an empty result instead of clearing its marks.
QCoro::Task<void> SinavListeController::geri()
{
    if (aramaModu()) {
        aramaModu.set(false);
        co_return;
    }
    if (isSecimModu()) {
        kapat({});
        co_return;
    }
    if (secimModu()) {
        secimModunuDegistir();
        co_return;
    }
    if (arsivModu()) {
        auto t = arsivModunuDegistir();
        co_await t;
        co_return;
    }
    kapat({});
}

QString SinavListeController::ekranBasligi() const
{
    const QString sec = StringExtension::kelimelerinIlkHarfiniBuyut(slcDil().itemSec(itemAd));
    // Tested before secimModu, because a long press in multiple choice turns that on too and the
    // title would shrink to the number.
    if (cokluSecimModu())
        return sec + QStringLiteral(" (") + DilBase::sayiYaz(secilenSayisi()) + QStringLiteral(")");
    if (tekliSecimModu())
        return sec;
    if (secimModu())
        return DilBase::sayiYaz(secilenSayisi());
    QString b = arsivModu() ? slcDil().arsivlenmis() : Dil::inst().sinavlar();
    if (ayar().isKayitSayisiniGoster())
        b += QStringLiteral(" (") + DilBase::sayiYaz(kayitSayisi()) + QStringLiteral(")");
    return b;
}

void SinavListeController::onClose()
{
    // Nothing is sent when the list was only looked at; veriDegisti is set by the storing methods
    // above.
    if (veriDegisti) {
        auto t = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::ekranKapatildi);
        Q_UNUSED(t);
    }
}
