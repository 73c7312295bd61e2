/*
 * Runs the exam editor, which adds a new exam, adds a clone or updates an existing one. Loading
 * reads schools, forms and groups first and then applies the screen argument, because the
 * argument's ids are looked up in those lists. Field handlers write into the working copy sinav,
 * and saving validates it, asks for question points if the exam is open-ended, and stores it. An
 * update also scores the papers again before the editor closes, and the collected sonuc goes back
 * to the screen that opened it. Coroutines hold a QPointer to the editor and test it after
 * waiting, since the screen may be gone by then.
 */
#include "morvena/view/sinav/sinav_edit_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dialog/liste_dialog.h"
#include "morvena/core/data_sabitleri.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/optik_form/optik_standart/optik_standart.h"
#include "morvena/view/sinav/acik_uclu_sinav/sinav_soru_puanlari_controller.h"
#include "morvena/view/sinav_grup/sinav_grup_edit_controller.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_db_tablo.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace {
const DilGenel& sedDil() { return DilGenel::inst(); }

// The school editor's route; its close button hands back the schools added.
const QString sedOkulEditRota = QStringLiteral("OkulEditEkran");

void sedOlay(EsitlemeOlayType tur)
{
    // The task is dropped on purpose: the caller goes on without waiting for the event to be
    // handled.
    auto t = EsitlemeOlayIsleyici::olay(tur);
    Q_UNUSED(t);
}

void sedLog(const std::exception& e, const char* yer)
{
    LogHelper::inst().ekle(QString::fromUtf8(e.what()), QString::fromUtf8(yer));
}

// An entry the open-ended step makes: course 0, booklet 0, an additional entry whose answer word
// holds only bit i and whose points are i.
bool sedUretilmisGirdi(const CevapAnahtariEntity& x)
{
    if (x.d != 0 || x.e != 0 || x.l != 1)
        return false;
    // An entry with points 3, for example, must hold the answer word 8. Casting there and back
    // rejects fractions such as 2.5, and the limit of 62 keeps the shift inside a signed 64-bit
    // value.
    const int64_t i = int64_t(x.k);
    return double(i) == x.k && i >= 1 && i <= 62 && x.h == (int64_t(1) << i);
}
}

// One set of hooks is shared by all editors and returned by mutable reference, so it can be filled
// from outside; onOptikFormSec tests its hook before calling it.
SinavEditController::Baglantilar& SinavEditController::baglantilar()
{
    static Baglantilar b;
    return b;
}

SinavEditController::SinavEditController() : itemAd(Dil::inst().sinav())
{
    // The placeholder for "no group" gets only a name and keeps its default id, so choosing it
    // stores that id in the exam.
    grupYok.c = Dil::inst().sinavGrupYok();
    secilenGrup = grupYok;
}

void SinavEditController::onReady()
{
    auto t = yuklendi();
    Q_UNUSED(t);
}

void SinavEditController::okullariOku()
{
    try {
        okullar = Veritabani::inst().okul().listele(false);
    } catch (const std::exception& e) {
        sedLog(e, "SinavEditController->okullariOku");
        okullar.clear();
    }
    std::stable_sort(okullar.begin(), okullar.end(), [](const OkulEntity& x, const OkulEntity& y) { return x.c < y.c; });
}

void SinavEditController::gruplariOku()
{
    std::vector<SinavGrupEntity> okunan;
    try {
        okunan = Veritabani::inst().sinavGrup().listele();
    } catch (const std::exception& e) {
        sedLog(e, "SinavEditController->gruplariOku");
    }
    std::stable_sort(okunan.begin(), okunan.end(),
                     [](const SinavGrupEntity& x, const SinavGrupEntity& y) { return x.c < y.c; });
    // The placeholder is put in after sorting, so it stays at the top whatever the names are. If
    // the read failed, it is the only entry.
    gruplar = {grupYok};
    gruplar.insert(gruplar.end(), okunan.begin(), okunan.end());
}

QCoro::Task<void> SinavEditController::yuklendi()
{
    QPointer<SinavEditController> self(this);
    okullariOku();
    auto ft = StandartDataServis::tumFormlar();
    std::vector<std::shared_ptr<OptikFormEntity>> okunanFormlar;
    try {
        okunanFormlar = co_await ft;
    } catch (const std::exception& e) {
        sedLog(e, "SinavEditController->yuklendi");
    }
    // The editor may have been closed while the forms were loading; from here on members are
    // written, so a dead editor must stop.
    if (!self)
        co_return;
    formlar = std::move(okunanFormlar);
    std::stable_sort(formlar.begin(), formlar.end(), [](const auto& x, const auto& y) {
        return SiralamaHelper::compareTo(x->c, y->c) < 0;
    });
    gruplariOku();

    // A new exam starts with the current time; for an edited or cloned one the copy below replaces
    // it.
    sinav.l = ZamanHelper::getTimeStamp();
    tarihMetni = ZamanHelper::getTarihKisaFromTimeSpan(sinav.l);
    bool acikUclu = false;
    if (const auto* arg = argumentAs<SinavEditControllerArgument>()) {
        klonlanacak = arg->klonlanacak;
        std::shared_ptr<SinavEntity> kaynak = klonlanacak;
        // When the argument holds both an exam to edit and one to clone, the edited one wins.
        // Clearing klonlanacak keeps the clone steps here and in onEkle switched off.
        if (arg->sinav) {
            duzenlenen = arg->sinav;
            klonlanacak = nullptr;
            kaynak = duzenlenen;
            isGuncelleme.set(true);
        }
        if (kaynak) {
            sinav.setKopya(*kaynak);
            // A clone begins with an empty name text, which fails adHatasi, so it cannot be saved
            // until a name has been typed.
            adMetni = klonlanacak ? QString() : sinav.c;
            soruMetni = QString::number(sinav.h);
            if (const OkulEntity* o = getOkulEntity(sinav.d))
                secilenOkul = *o;
            secilenForm = getOptikFormEntity(sinav.e);
            if (const SinavGrupEntity* g = getSinavGrupEntity(sinav.f))
                secilenGrup = *g;
            formAdi = secilenForm && secilenForm->a > 0 ? secilenForm->c : QString();
            tarihMetni = ZamanHelper::getTarihKisaFromTimeSpan(sinav.l);
            if (klonlanacak) {
                // The clone needs an id of its own; with the copied one it would stand for the
                // source exam.
                sinav.a = UniqIdHelper::getUniqueInt();
                // A clone is assigned to nobody yet.
                sinav.m = 0;
            }
        }
        // The edited or cloned exam's open-ended form opens the editor in open-ended mode.
        std::shared_ptr<OptikFormEntity> acikForm = kaynak ? OptikStandart::acikUcluSinavFormu(kaynak->e) : nullptr;
        acikUclu = arg->isAcikUcluSinav || acikForm;
        if (acikForm) {
            secilenForm = acikForm;
            sinav.e = acikForm->a;
            formAdi = acikForm->c;
        }
    }
    isAcikUclu.set(acikUclu);
    metinleriSakla();
    bildir();
    // With the editor as context object, the timer does not fire if the editor is destroyed within
    // the 100 ms.
    QTimer::singleShot(100, this, [this] {
        auto t = ogretici.goster();
        Q_UNUSED(t);
    });
}

// The pointer leads into okullar and is valid only until that list is read again, so callers copy
// the school at once. getSinavGrupEntity has the same limit with gruplar.
const OkulEntity* SinavEditController::getOkulEntity(int64_t id) const
{
    for (const OkulEntity& o : okullar)
        if (o.a == id)
            return &o;
    return nullptr;
}

std::shared_ptr<OptikFormEntity> SinavEditController::getOptikFormEntity(int64_t id) const
{
    for (const auto& f : formlar)
        if (f->a == id)
            return f;
    return nullptr;
}

const SinavGrupEntity* SinavEditController::getSinavGrupEntity(int64_t id) const
{
    for (const SinavGrupEntity& g : gruplar)
        if (g.a == id)
            return &g;
    return nullptr;
}

void SinavEditController::onAdDegisti(const QString& metin)
{
    adMetni = metin;
    sinav.c = metin;
    bildir();
}

void SinavEditController::onSoruSayisiDegisti(const QString& metin)
{
    // The raw text is kept beside the number because soruHatasi needs both: an empty box is
    // recognised by its text, the range by the number, which is 0 for an empty box.
    soruMetni = metin;
    bool sayi = false;
    const qlonglong h = metin.trimmed().toLongLong(&sayi);
    sinav.h = sayi ? h : 0;
    bildir();
}

void SinavEditController::onOkulSecildi(int64_t id)
{
    const OkulEntity* o = getOkulEntity(id);
    // An id that is not in the list resets the selection to a blank school instead of keeping the
    // previous one.
    secilenOkul = o ? *o : OkulEntity();
    sinav.d = secilenOkul.a;
    bildir();
}

void SinavEditController::onGrupSecildi(int64_t id)
{
    const SinavGrupEntity* g = getSinavGrupEntity(id);
    secilenGrup = g ? *g : grupYok;
    sinav.f = secilenGrup.a;
    bildir();
}

void SinavEditController::onDuzeltmeSecildi(int64_t deger)
{
    sinav.g = deger;
    bildir();
}

QCoro::Task<void> SinavEditController::onOkulEkle()
{
    Navigasyon& nav = Navigasyon::instance();
    if (!nav.kayitli(sedOkulEditRota)) {
        LogHelper::inst().ekle(QStringLiteral("no school editor"), QStringLiteral("SinavEditController->onOkulEkle"));
        ServisBildirim::uyari(sedDil().islemGerceklestirilemedi());
        co_return;
    }
    QPointer<SinavEditController> self(this);
    auto t = nav.pushBekle(sedOkulEditRota);
    const std::any sonucu = co_await t;
    // The pointer form of any_cast gives null for an empty or differently typed result, so leaving
    // the school editor without a list changes nothing here. The schools themselves are read from
    // the database again, not taken from the result.
    if (!self || !std::any_cast<std::vector<OkulEntity>>(&sonucu))
        co_return;
    okullariOku();
    bildir();
}

QCoro::Task<void> SinavEditController::onSinavGrupEkle()
{
    QPointer<SinavEditController> self(this);
    auto t = Navigasyon::instance().pushBekle(SinavGrupEditController::rota);
    const std::any sonucu = co_await t;
    if (!self)
        co_return;
    const auto* eklenen = std::any_cast<std::vector<SinavGrupEntity>>(&sonucu);
    if (!eklenen)
        co_return;
    // Groups added on the way are also passed on to the opener through sonuc, even if no exam is
    // saved afterwards.
    sonuc.eklenenSinavGruplari.insert(sonuc.eklenenSinavGruplari.end(), eklenen->begin(), eklenen->end());
    gruplariOku();
    bildir();
}

QCoro::Task<void> SinavEditController::onOptikFormSec()
{
    if (!baglantilar().formSec) {
        LogHelper::inst().ekle(QStringLiteral("no form pick"), QStringLiteral("SinavEditController->onOptikFormSec"));
        ServisBildirim::uyari(sedDil().islemGerceklestirilemedi());
        co_return;
    }
    QPointer<SinavEditController> self(this);
    auto t = baglantilar().formSec();
    std::shared_ptr<OptikFormEntity> form = co_await t;
    if (!self || !form)
        co_return;
    // Only the chosen form and its shown name change here; the form id reaches sinav.e in
    // _isGecerli.
    secilenForm = std::move(form);
    formAdi = secilenForm->c;
    bildir();
}

QCoro::Task<void> SinavEditController::tarihGuncelle()
{
    QPointer<SinavEditController> self(this);
    auto t = ZamanHelper::tarihSecDialog(sinav.l);
    const std::optional<int64_t> tarih = co_await t;
    if (!self || !tarih)
        co_return;
    sinav.l = *tarih;
    tarihMetni = ZamanHelper::getTarihKisaFromTimeSpan(sinav.l);
    bildir();
}

bool SinavEditController::isSoruSatiri() const
{
    return isAcikUclu() || (secilenForm && secilenForm->f == 1);
}

// The first broken rule decides the message, and an empty return means the name is valid; the
// other checks follow the same convention. Length is counted in UTF-16 units, so a character
// outside the basic plane counts as two.
QString SinavEditController::adHatasi(const QString& metin)
{
    if (metin.isEmpty())
        return sedDil().bosBirakmayiniz();
    if (metin.contains(QLatin1Char('/')))
        return sedDil().itemKullanmayin(QStringLiteral("\" / \""));
    if (metin.contains(QLatin1Char('\\')))
        return sedDil().itemKullanmayin(QStringLiteral("\" \\ \""));
    if (metin.size() > adEnFazla)
        return sedDil().enFazlaAdetKarakterOlabilir(adEnFazla);
    return {};
}

QString SinavEditController::okulHatasi() const
{
    return secilenOkul.a < 1 ? sedDil().itemSecmediniz(sedDil().okul()) : QString();
}

QString SinavEditController::formHatasi() const
{
    // A form row that does not apply reports no error, as otherwise a field the user cannot fill
    // would block saving.
    if (!isFormSatiri())
        return {};
    return formAdi.isEmpty() || !secilenForm || secilenForm->a < 1 ? sedDil().bosBirakmayiniz() : QString();
}

QString SinavEditController::soruHatasi() const
{
    if (!isSoruSatiri())
        return {};
    // The tests go from general to specific: text present, number in range, open-ended limit, then
    // the capacity of the chosen form.
    if (soruMetni.trimmed().isEmpty())
        return sedDil().bosBirakmayiniz();
    if (sinav.h < 0 || sinav.h > DegerSinirlari::enFazlaSoru)
        return DilGenel::inst().sayisalDegerGiriniz();
    if (isAcikUclu() && sinav.h > acikUcluEnFazlaSoru)
        return Dil::inst().formEnfazlaAdetSoruyuDestekliyor(Dil::inst().acikUcluSinav(), acikUcluEnFazlaSoru);
    // With a form for 100 questions, a count of 120 is refused and 100 passes. A count of 0 skips
    // the capacity test.
    if (secilenForm && secilenForm->a > 0 && sinav.h != 0 && secilenForm->getToplamSoruSayisi() < sinav.h)
        return Dil::inst().formEnfazlaAdetSoruyuDestekliyor(yazilanAd(secilenForm->c), secilenForm->getToplamSoruSayisi());
    return {};
}

QString SinavEditController::duzeltmeHatasi() const
{
    if (!isDuzeltmeSatiri())
        return {};
    return DataSabitleri::getVal(sinav.g, DataSabitleri::duzeltmeTypeListe()) ? QString() : sedDil().bosBirakmayiniz();
}

bool SinavEditController::_isGecerli()
{
    // The form id must be copied before saving, because the picker changes only secilenForm. It
    // also restores the id after onEkle has prepared the next blank exam, which is created without
    // one.
    sinav.e = secilenForm ? secilenForm->a : 0;
    const bool gecerli = adHatasi(adMetni).isEmpty() && okulHatasi().isEmpty() && formHatasi().isEmpty() &&
                         soruHatasi().isEmpty() && duzeltmeHatasi().isEmpty();
    if (!gecerli) {
        // Counting up gives a new value at each failed attempt, so a repeated failure with the
        // same errors is still a change.
        dogrulamaGoster.set(dogrulamaGoster() + 1);
        ServisBildirim::uyari(sedDil().gerekliAlanlariDoldurunuz());
    }
    return gecerli;
}

QCoro::Task<std::optional<SinavEditController::Puanlar>> SinavEditController::puanlariAl()
{
    auto t = Navigasyon::instance().pushBekle(SinavSoruPuanlariController::rota,
                                              SinavSoruPuanlariControllerArgument{sinav});
    const std::any sonucu = co_await t;
    // Leaving the points screen without a points map gives nullopt. Both save paths then stop
    // before their first write.
    if (const auto* p = std::any_cast<Puanlar>(&sonucu))
        co_return *p;
    co_return std::nullopt;
}

bool SinavEditController::_setAcikUcluSinavCevapAnahtari(SinavEntity& hedef, const Puanlar& puanlar)
{
    std::vector<CevapAnahtariEntity> girdiler;
    int64_t enBuyuk = 0;
    // Each question gets one entry for every whole point it can earn. A question worth 3 yields
    // three entries with points 1, 2 and 3 and answer words 2, 4 and 8; a question worth 0 yields
    // none.
    for (const auto& [soru, puan] : puanlar) {
        enBuyuk = std::max(enBuyuk, puan);
        for (int64_t i = 1; i <= puan; ++i) {
            CevapAnahtariEntity x;
            x.c = hedef.a;
            x.f = soru;
            x.h = int64_t(1) << i;
            x.k = double(i);
            x.l = 1;
            girdiler.push_back(x);
        }
    }
    // The highest points of a single question choose the standard form: points 3, 5 and 2 ask for
    // the form for 5.
    const int64_t formId = OptikStandart::getAcikUcluSinavOptikFormId(enBuyuk);
    std::shared_ptr<OptikFormEntity> form = OptikStandart::acikUcluSinavFormu(formId);
    // This test comes before any write, so an unsupported maximum leaves the old entries and the
    // exam's form untouched.
    if (!form) {
        ServisBildirim::hata(QString::number(enBuyuk) + QStringLiteral(" puanı soru puanı desteklenmiyor"));
        return false;
    }
    // Earlier saves' entries go in the same batch, so the key always matches the last points.
    SinavEntity yeni;
    // The new form id is set on a copy. If the batch throws, the caller's exam still holds its
    // previous form, in line with the stored record.
    yeni.setKopya(hedef);
    yeni.e = form->a;
    try {
        Veritabani& vt = Veritabani::inst();
        SqliteBatch batch(vt.baglanti());
        // Old generated entries are removed before the new ones are added. Entries of another
        // shape, such as those with a course or booklet, are kept.
        for (const CevapAnahtariEntity& eski : vt.cevapAnahtari().listeleFromSinav(hedef.a))
            if (sedUretilmisGirdi(eski))
                vt.cevapAnahtari().silBase(eski, &batch);
        for (CevapAnahtariEntity& x : girdiler)
            vt.cevapAnahtari().ekleBase(x, &batch);
        vt.sinav().guncelleBase(yeni, &batch, false);
        batch.commit();
    } catch (const std::exception& e) {
        sedLog(e, "SinavEditController->_setAcikUcluSinavCevapAnahtari");
        ServisBildirim::uyari(sedDil().itemGuncellenemedi(Dil::inst().cevapAnahtari()));
        return false;
    }
    // The target can be sinav itself or the last exam in sonuc, so this also brings the new form
    // id into what the opener receives.
    hedef.setKopya(yeni);
    secilenForm = form;
    formAdi = form->c;
    veriDegisti = true;
    sedOlay(EsitlemeOlayType::veriDegisti);
    return true;
}

QCoro::Task<void> SinavEditController::klonKopyala(int64_t yeniId)
{
    QPointer<SinavEditController> self(this);
    auto cevap = MenuEleman::yeni(1, Dil::inst().cevapAnahtari());
    auto kazanim = MenuEleman::yeni(2, Dil::inst().kazanimlar());
    ListeDialog::Secenek s;
    s.isTopluSecim = true;
    s.secilmisler = {cevap};
    auto t = ListeDialog::getSecilenler(sedDil().klonla(), {cevap, kazanim}, sedDil().tamam(), s);
    const std::optional<MenuElemanListe> secilen = co_await t;
    if (!self)
        co_return;
    // A dismissal keeps the pre-selection.
    const MenuElemanListe liste = secilen ? *secilen : MenuElemanListe{cevap};
    // klonlanacak must be set here; onEkle calls this method only when it is. The new exam is
    // already stored, so a failure below costs the copied rows but not the exam.
    const int64_t kaynakId = klonlanacak->a;
    try {
        Veritabani& vt = Veritabani::inst();
        SqliteBatch batch(vt.baglanti());
        if (liste.contains(cevap))
            for (CevapAnahtariEntity x : vt.cevapAnahtari().listeleFromSinav(kaynakId)) {
                // The row id is cleared so that the copy does not carry the source row's identity,
                // and the exam id is turned to the clone.
                x.a = 0;
                x.c = yeniId;
                vt.cevapAnahtari().ekleBase(x, &batch);
            }
        if (liste.contains(kazanim))
            for (SinavKazanimEntity x : vt.sinavKazanim().listeleFromSinav(kaynakId)) {
                x.a = 0;
                x.c = yeniId;
                vt.sinavKazanim().ekleBase(x, &batch);
            }
        // The batch stays empty if nothing was ticked or the source exam has no such rows, and
        // then there is nothing to commit.
        if (batch.size() > 0)
            batch.commit();
    } catch (const std::exception& e) {
        sedLog(e, "SinavEditController->klonKopyala");
        ServisBildirim::uyari(sedDil().islemGerceklestirilemedi());
    }
}

QCoro::Task<void> SinavEditController::onEkle()
{
    if (!_isGecerli())
        co_return;
    QPointer<SinavEditController> self(this);
    Puanlar puanlar;
    // Points are asked for before the exam is inserted, so backing out of that screen does not
    // leave an exam without a key.
    if (isAcikUclu()) {
        auto pt = puanlariAl();
        const std::optional<Puanlar> p = co_await pt;
        if (!self || !p)
            co_return;
        puanlar = *p;
    }
    SinavEntity yeni;
    // Inserting a copy keeps sinav as typed if the write fails, and the user can correct it and
    // save again. After success, yeni.a is the id the clone's rows are attached to.
    yeni.setKopya(sinav);
    bool eklendi = false;
    try {
        eklendi = Veritabani::inst().sinav().ekle(yeni, false);
    } catch (const std::exception& e) {
        sedLog(e, "SinavEditController->onEkle");
    }
    if (!eklendi) {
        ServisBildirim::uyari(sedDil().itemEklenemedi(itemAd));
        co_return;
    }
    ServisBildirim::olumlu(sedDil().itemEklendi(itemAd));
    sonuc.eklenenSinavlar.push_back(yeni.getKopya());
    veriDegisti = true;
    if (klonlanacak) {
        auto kt = klonKopyala(yeni.a);
        co_await kt;
    }
    if (!self)
        co_return;
    // This must come after klonKopyala. The copied key can include generated entries of the source
    // exam, and this call replaces them with entries for the points just given; in the reverse
    // order both sets would stay side by side.
    if (isAcikUclu())
        _setAcikUcluSinavCevapAnahtari(sonuc.eklenenSinavlar.back(), puanlar);
    sedOlay(EsitlemeOlayType::veriDegisti);
    // A clone is a single addition, so the editor closes, while a plain addition clears the form
    // for another exam.
    if (klonlanacak) {
        ekrandanCik();
        co_return;
    }
    // The next exam keeps the school, form and group; like the first it has no online window.
    SinavEntity sonraki;
    // Fields not set here return to their defaults, among them the name, the question count and
    // the correction type.
    sonraki.l = ZamanHelper::getTimeStamp();
    sonraki.d = secilenOkul.a;
    sonraki.f = secilenGrup.a;
    sinav = sonraki;
    adMetni.clear();
    soruMetni.clear();
    metinleriSakla();
    tarihMetni = ZamanHelper::getTarihKisaFromTimeSpan(sinav.l);
    formSifirlama.set(formSifirlama() + 1);
    bildir();
}

QCoro::Task<void> SinavEditController::onGuncelle()
{
    if (!_isGecerli())
        co_return;
    QPointer<SinavEditController> self(this);
    Puanlar puanlar;
    // As in onEkle, cancelling the points screen ends the save before anything is stored.
    if (isAcikUclu()) {
        auto pt = puanlariAl();
        const std::optional<Puanlar> p = co_await pt;
        if (!self || !p)
            co_return;
        puanlar = *p;
    }
    SinavEntity kopya;
    kopya.setKopya(sinav);
    bool guncel = false;
    try {
        guncel = Veritabani::inst().sinav().guncelle(kopya, false);
    } catch (const std::exception& e) {
        sedLog(e, "SinavEditController->onGuncelle");
    }
    if (!guncel) {
        ServisBildirim::uyari(sedDil().itemGuncellenemedi(itemAd));
        co_return;
    }
    // The working copy takes over the written record only after success, so a failed update leaves
    // the user's input as it was.
    sinav.setKopya(kopya);
    veriDegisti = true;
    // The entries first, so the papers are scored against the points just saved.
    if (isAcikUclu())
        _setAcikUcluSinavCevapAnahtari(sinav, puanlar);
    // The service is held by the coroutine and works on its own copy of the exam, so scoring does
    // not depend on the editor staying open.
    auto servis = std::make_shared<CevapServis>();
    try {
        auto st = servis->setSinav(std::make_shared<SinavEntity>(sinav.getKopya()), false);
        if (co_await st) {
            auto kt = servis->kagitlariDegerlendir(true);
            co_await kt;
        }
    } catch (const std::exception& e) {
        // The exam itself is already stored at this point, so a scoring failure only warns and the
        // update still completes and closes.
        sedLog(e, "SinavEditController->onGuncelle");
        ServisBildirim::uyari(sedDil().islemGerceklestirilemedi());
    }
    if (!self)
        co_return;
    sedOlay(EsitlemeOlayType::veriDegisti);
    ServisBildirim::olumlu(sedDil().itemGuncellendi(itemAd));
    // The opener's shared record is changed only now, so it does not see edits that were abandoned
    // or could not be stored.
    if (duzenlenen)
        duzenlenen->setKopya(sinav);
    sonuc.guncellendi = true;
    ekrandanCik();
}

QCoro::Task<void> SinavEditController::kaydet()
{
    if (isGuncelleme()) {
        auto t = onGuncelle();
        co_await t;
    } else {
        auto t = onEkle();
        co_await t;
    }
}

QString SinavEditController::baslik() const
{
    if (isGuncelleme())
        return sinav.c;
    return StringExtension::kelimelerinIlkHarfiniBuyut(sedDil().yeniItem(itemAd));
}

void SinavEditController::onKapat()
{
    Dialoglar::degisiklikVarsaSorKapat(this, degisiklikVar(), [this] { ekrandanCik(); });
}

void SinavEditController::ekrandanCik()
{
    Navigasyon& nav = Navigasyon::instance();
    // The screen is popped only while this editor is the current one; otherwise a late call after
    // a wait would close a different screen and hand it this result.
    if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
        nav.pop(sonuc);
}

void SinavEditController::onClose()
{
    // The closing event is sent only if something was stored during the visit, including exams
    // added before the last form was abandoned.
    if (veriDegisti)
        sedOlay(EsitlemeOlayType::ekranKapatildi);
}
