/*
 * Loads one exam with its papers, earlier sends and a message template, then writes a message for
 * each listed paper and opens an SMS or WhatsApp link for it. yuklendi runs the chain in a fixed
 * order: exam, papers, class results, template, then verileriGetir and listele. listele rebuilds
 * the rows from kagitServis, siniflar, gonderimler and ayar, so a settings handler only writes its
 * value and calls it. A row whose link opened goes from _gonder to _gonderimEkle, which stores the
 * record and sets degisti for onClose. Waits can outlast the screen, so code that touches members
 * after one needs a QPointer test first.
 */
#include "morvena/view/mesaj_sablon/gonderim/mesaj_gonder_controller.h"

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/ikonlar.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/mesaj_sablon/gonderim/mesaj_gonderim_servis.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_liste_controller.h"
#include "morvena/view/mesaj_sablon/ozel_alan.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/_hesap/ogrenci_sonuclari_data_servis.h"
#include "morvena/view/sinav/sinav_sec_controller.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/sms_gonderim/sms_gonderim_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include <exception>
#include <set>

namespace {

void mesajGonderLog(const std::exception& e, const char* yer)
{
    LogHelper::inst().ekle(QString::fromUtf8(e.what()), QString::fromUtf8(yer));
}

void mesajGonderOlay(EsitlemeOlayType tur)
{
    auto t = EsitlemeOlayIsleyici::olay(tur);
    Q_UNUSED(t);
}

}

// The pair is built on the first call and shared by all controllers; since a reference is
// returned, a picker put in its place stays for later loads. Either function may be empty:
// yuklendi tests it before the call.
MesajGonderController::Baglantilar& MesajGonderController::baglantilar()
{
    static Baglantilar b{
        [] { return SinavSecController::sinavSec(); },
        [] { return MesajSablonListeController::tekilSec(); },
    };
    return b;
}

// The first choice has only a label and no class behind it. listele filters only when the chosen
// value is valid, so a choice without one lets the papers of all classes through.
MesajGonderController::MesajGonderController() : seciliSinif(sinifSecIlk()) {}

MesajGonderController::~MesajGonderController() = default;

AdDeger MesajGonderController::sinifSecIlk()
{
    return AdDeger(DilGenel::inst().itemSec(Dil::inst().sinif()));
}

void MesajGonderController::ekraniKapat()
{
    Navigasyon& nav = Navigasyon::instance();
    EkranBase* ust = nav.mevcut();
    // A load can end after the user has moved on. Without this comparison the pop below would
    // close whichever screen is on top by then.
    if (!ust || ust->controller() != this)
        return;
    nav.overlaylariKapat();
    nav.pop();
}

void MesajGonderController::ayarYenile()
{
    // The number itself means nothing. Adding one makes it differ from the last value, so the
    // bound view has a change to react to whichever setting was written.
    ayarNesli.set(ayarNesli() + 1);
}

QCoro::Task<void> MesajGonderController::yuklendi()
{
    QPointer<MesajGonderController> self(this);
    const DilGenel& dil = DilGenel::inst();
    const Dil& udil = Dil::inst();
    std::shared_ptr<SinavEntity> sinav;
    if (const auto* a = argumentAs<MesajGonderControllerArgument>()) {
        // The exam is copied, so work here does not write into the entity that the argument holds.
        // An argument without an exam leaves sinav null and falls through to the picker.
        if (a->sinav)
            sinav = std::make_shared<SinavEntity>(*a->sinav);
        sablon.reset();
    }
    if (!sinav && baglantilar().sinavSec) {
        auto sec = baglantilar().sinavSec();
        sinav = co_await sec;
        if (!self)
            co_return;
    }
    if (!sinav) {
        // Popping may destroy this controller, so the lines after ekraniKapat use only the
        // language singletons and no members. Keep this order in the other early exits too.
        ekraniKapat();
        ServisBildirim::uyari(dil.itemSecmediniz(udil.sinav()));
        co_return;
    }
    _sinav = sinav;
    mesgul.set(true);
    try {
        kagitServis = std::make_shared<KagitServis>();
        auto s = kagitServis->setSinav(sinav);
        const bool yuklendi = co_await s;
        if (!self)
            co_return;
        if (!yuklendi) {
            // The answer-key service has told the user already.
            mesgul.set(false);
            ekraniKapat();
            co_return;
        }
        // veri lives only inside this block, so the list it points to is copied into siniflar. A
        // null list is no error: siniflar stays as it was and the messages are written without
        // class results.
        sinav::ogrenci_sonuclari::OgrenciSonuclariDataServis veri(kagitServis);
        auto d = veri.getData();
        auto* liste = co_await d;
        if (!self)
            co_return;
        if (liste)
            siniflar = *liste;
    } catch (const std::exception& e) {
        mesajGonderLog(e, "MesajGonderController->yuklendi");
        // The exception may arrive after a wait, when the controller is already gone, so self is
        // tested before mesgul is touched. The log line above needs no member and can run first.
        if (!self)
            co_return;
        mesgul.set(false);
        ekraniKapat();
        ServisBildirim::uyari(dil.islemGerceklestirilemedi());
        co_return;
    }
    // The busy state ends before the template picker opens, so the loader does not stay on while
    // the user chooses.
    mesgul.set(false);
    if (baglantilar().sablonSec) {
        auto sec = baglantilar().sablonSec();
        sablon = co_await sec;
        if (!self)
            co_return;
    }
    if (!sablon) {
        ekraniKapat();
        ServisBildirim::uyari(dil.itemSecmediniz(udil.mesajSablon()));
        co_return;
    }
    auto v = verileriGetir();
    co_await v;
    // verileriGetir returns nothing and closes the screen itself when there are no papers, so the
    // same condition is tested again before listing. self must come first, because the other two
    // tests read members.
    if (!self || !kagitServis || kagitServis->kagitlar.empty())
        co_return;
    auto l = listele();
    co_await l;
}

// Prepares what listele and the settings sheet read: exam scores, earlier sends, class options and
// sort choices. It expects kagitServis to be filled and ends with a bump of ayarNesli, which makes
// the view fill its class box.
QCoro::Task<void> MesajGonderController::verileriGetir()
{
    QPointer<MesajGonderController> self(this);
    const DilGenel& dil = DilGenel::inst();
    if (!kagitServis || kagitServis->kagitlar.empty()) {
        ekraniKapat();
        ServisBildirim::uyari(dil.itemBulunmuyor(Dil::inst().kagit()));
        co_return;
    }
    const bool deneme = MesajGonderimServis::isDenemeFormu(*kagitServis);
    if (deneme) {
        // This wait must stay above the code that reads denemePuanlari and yerlestirmePuanlari, as
        // the sort choices take their names from the calculated scores.
        auto p = kagitServis->denemePuanlariniHesapla();
        co_await p;
        if (!self)
            co_return;
    }
    try {
        gonderimler = Veritabani::inst().smsGonderim().listeleFromSinav(kagitServis->sinav->a);
    } catch (const std::exception& e) {
        mesajGonderLog(e, "MesajGonderController->verileriGetir");
        // Failing to read the earlier sends does not stop the screen: the list is emptied, and
        // rows are built as if nothing had been sent.
        gonderimler.clear();
    }
    std::set<QString> gorulen;
    for (const auto& k : kagitServis->kagitlar) {
        const QString sinif = k->e.value_or(QString());
        // insert reports true only for a class not seen before, so options keep the order of first
        // appearance: papers of 9A, 9B and 9A give the two options 9A and 9B.
        if (gorulen.insert(sinif).second)
            sinifSecenekleri.emplace_back(sinif, QVariant(sinif));
    }
    // Filled only while empty, so a second call does not add the names again. The score names come
    // from the first paper alone, which makes that paper the model for the whole exam.
    if (siralamaTurleri.isEmpty()) {
        siralamaTurleri << dil.net();
        if (deneme) {
            const KagitEntity& ilk = *kagitServis->kagitlar.front();
            for (const DenemePuanData& p : ilk.denemePuanlari)
                siralamaTurleri << p.ad;
            for (const DenemePuanData& p : ilk.yerlestirmePuanlari)
                siralamaTurleri << p.ad;
        } else {
            siralamaTurleri << dil.puan();
        }
    }
    ayarYenile();
}

void MesajGonderController::sirala(std::vector<std::shared_ptr<KagitEntity>>& kagitlar) const
{
    // Sorts the given vector in place. listele passes its own copy of the pointers, so the order
    // inside kagitServis does not change.
    MesajGonderimServis::sirala(kagitlar, ayar);
}

std::shared_ptr<OgrenciEntity> MesajGonderController::getOgrenci(const QString& numara) const
{
    if (!kagitServis)
        return nullptr;
    return MesajGonderimServis::getOgrenci(kagitServis->ogrenciler, numara);
}

// Filters the papers by class, sorts them, writes one message per paper and hands the rows to
// filtrele. Until the load has set the papers, the answer service and the template it returns at
// once, so an early settings change is kept in ayar but lists nothing.
QCoro::Task<void> MesajGonderController::listele()
{
    if (!kagitServis || !kagitServis->cevapServis || !sablon)
        co_return;
    std::vector<std::shared_ptr<KagitEntity>> kagitlar;
    // Both conditions are needed: with grouping switched off, a class chosen earlier stays in
    // seciliSinif but no longer filters.
    const bool sinifli = ayar.isGonderimGruplandir() && seciliSinif.deger.isValid();
    const QString sinif = seciliSinif.deger.toString();
    for (const auto& k : kagitServis->kagitlar) {
        // The empty class option stands for the papers without a class.
        if (sinifli && k->e.value_or(QString()) != sinif)
            continue;
        kagitlar.push_back(k);
    }
    // Must come before the loop, since the ranking is carried from row to row in this order.
    sirala(kagitlar);
    const std::optional<SinavGrupEntity> grup =
        ayar.isSinavGrubunuGoster() ? MesajGonderimServis::getSinavGrup(*kagitServis->sinav) : std::nullopt;
    MesajSiralama sira(ayar.siralamaMantikType() != 0);
    const MesajArama arama(kagitServis->ogrenciler, siniflar);
    const bool kazanimli = MesajGonderimServis::isKazanimAnalizli(sablon->d);
    // Counted after the class filter: if 25 of 80 papers belong to the chosen class, the message
    // writer is given 25.
    const auto katilimci = int64_t(kagitlar.size());
    // The writer may get a pointer into grup, so grup has to be declared earlier and live longer
    // than yazici. Null means that the exam group is off or was not found.
    OzelAlanKagitMesaj yazici(*kagitServis->cevapServis, sablon->d, *kagitServis->sinav, grup ? &*grup : nullptr,
                              katilimci);
    std::vector<Oge> satirlar;
    satirlar.reserve(kagitlar.size());
    for (size_t i = 0; i < kagitlar.size(); ++i) {
        const auto& kagit = kagitlar[i];
        const auto* veri = arama.ogrenciData(kagit->f);
        const KazanimAnalizHaritasi harita =
            veri && kazanimli ? MesajGonderimServis::kazanimHaritasi(*veri) : KazanimAnalizHaritasi{};
        // The writer can tell two cases apart: null when the student has no result data, and an
        // empty map when there is data but the template asks for no analysis.
        const QString mesaj = yazici.getMesaj(*kagit, veri ? &harita : nullptr, sira.siralama());
        const auto ogrenci = arama.ogrenci(kagit->f);
        // A paper without a matching student still gets its row and message; the three optional
        // student values are just left empty.
        auto satir = ogrenci ? std::make_shared<MesajData>(ogrenci->g, ogrenci->h, kagit, mesaj, ogrenci->k)
                             : std::make_shared<MesajData>(std::nullopt, std::nullopt, kagit, mesaj, std::nullopt);
        // Moves the ranking past row i only after its message was written. It has to run once for
        // each row in order, even if a later change skips other work for that row.
        sira.adim(kagitlar, i);
        // Rows get the full list of the exam's records, to which _gonderimEkle adds new ones, so a
        // send made on this screen is still known after a rebuild.
        satir->doldur(gonderimler);
        satirlar.push_back(std::move(satir));
    }
    auto f = filtrele(std::move(satirlar));
    co_await f;
    baslik.set(kagitServis->sinav->c);
    ayarYenile();
}

QCoro::Task<void> MesajGonderController::onSinifDegisti(AdDeger sinif)
{
    seciliSinif = std::move(sinif);
    auto l = listele();
    co_await l;
}

// Returns true when the link opened; this says nothing about whether the message was sent or the
// record stored. A channel other than whatsapp is treated as SMS.
QCoro::Task<bool> MesajGonderController::_gonder(Oge satir, std::optional<QString> telefon, int64_t kanal)
{
    if (!satir)
        co_return false;
    QPointer<MesajGonderController> self(this);
    // Read before the link opens, because the application may lose the foreground during the wait
    // and the view puts this position back when it returns.
    if (kaydirmaKaynagi)
        kaydirmaKonumu = kaydirmaKaynagi();
    mesgul.set(true);
    bool acildi = false;
    try {
        auto t = kanal == MesajKanal::whatsapp ? InternetHelper::whatsappGondermeEkrani(satir->mesaj, telefon)
                                               : InternetHelper::smsGondermeEkrani(satir->mesaj, telefon);
        acildi = co_await t;
    } catch (const std::exception& e) {
        mesajGonderLog(e, "MesajGonderController->_gonder");
        ServisBildirim::hata(DilGenel::inst().islemGerceklestirilemedi());
        acildi = false;
    }
    // The handler above uses only singletons, so one test here covers both the normal path and the
    // failed one before mesgul is written.
    if (!self)
        co_return false;
    mesgul.set(false);
    if (!acildi)
        co_return false;
    // The sending step does not wait for the log.
    auto g = _gonderimEkle(std::move(satir), std::move(telefon), kanal);
    Q_UNUSED(g);
    co_return true;
}

QCoro::Task<bool> MesajGonderController::whatsappGondermeEkrani(Oge satir, std::optional<QString> telefon)
{
    return _gonder(std::move(satir), std::move(telefon), MesajKanal::whatsapp);
}

QCoro::Task<bool> MesajGonderController::smsGondermeEkrani(Oge satir, std::optional<QString> telefon)
{
    return _gonder(std::move(satir), std::move(telefon), MesajKanal::sms);
}

// QCoro starts a task at once and this one never waits, so it has run to its end when the call
// returns. That is why it reads members without a QPointer.
QCoro::Task<bool> MesajGonderController::_gonderimEkle(Oge satir, std::optional<QString> telefon, int64_t kanal)
{
    if (!satir || !kagitServis)
        co_return false;
    SmsGonderimEntity kayit;
    kayit.c = kagitServis->sinav->a;
    kayit.e = kanal;
    kayit.f = ZamanHelper::simdi().toSecsSinceEpoch();
    // A send without a number is recorded too, with an empty text. Blanks around a number are cut
    // before it is stored.
    kayit.d = telefon ? telefon->trimmed() : QString();
    bool kaydedildi = false;
    try {
        kaydedildi = Veritabani::inst().smsGonderim().ekle(kayit);
    } catch (const std::exception& e) {
        mesajGonderLog(e, "MesajGonderController->_gonderimEkle");
        kaydedildi = false;
    }
    // Nothing in memory changes unless the database took the record, so the row and gonderimler do
    // not show a send that would be missing after the next load.
    if (!kaydedildi)
        co_return false;
    // The record goes to two places: the row, for what is on screen now, and gonderimler, for the
    // rows that the next listele builds.
    satir->gonderimEkle(kayit);
    gonderimler.push_back(kayit);
    degisti = true;
    auto g = guncelle();
    Q_UNUSED(g);
    mesajGonderOlay(EsitlemeOlayType::veriDegisti);
    co_return true;
}

// The list is taken by value, so the coroutine keeps its own copy even if the row it came from is
// replaced while the dialog is open.
QCoro::Task<void> MesajGonderController::gonderildiBilgisi(std::vector<SmsGonderimEntity> liste)
{
    // The time helper's own warning needs a hook the program does not set; warn here.
    if (liste.empty()) {
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        co_return;
    }
    std::vector<int64_t> zamanlar;
    zamanlar.reserve(liste.size());
    for (const SmsGonderimEntity& k : liste)
        zamanlar.push_back(k.f);
    auto t = ZamanHelper::islemTarihleriBilgiDialog(zamanlar);
    co_await t;
}

void MesajGonderController::kopyala(const Oge& satir) const
{
    if (satir)
        QGuiApplication::clipboard()->setText(satir->mesaj);
}

QCoro::Task<void> MesajGonderController::paylas(Oge satir) const
{
    if (!satir)
        co_return;
    auto t = FileHelper::paylasMetin(satir->mesaj);
    co_await t;
}

QCoro::Task<void> MesajGonderController::itemDialog(Oge satir)
{
    if (!satir)
        co_return;
    QPointer<MesajGonderController> self(this);
    const DilGenel& dil = DilGenel::inst();
    BottomDialogItem kopya;
    kopya.baslik = dil.kopyala();
    kopya.icon = Ikonlar::sembol(QStringLiteral("⧉"));
    // The action holds the row through its shared pointer, so it copies the text the sheet was
    // opened for even if the list was rebuilt meanwhile. The controller is held weakly and tested.
    kopya.eylem = [self, satir] {
        Navigasyon::instance().overlaylariKapat();
        if (self)
            self->kopyala(satir);
    };
    BottomDialogItem paylasItem;
    paylasItem.baslik = dil.paylas();
    paylasItem.icon = Ikonlar::sembol(QStringLiteral("⤴"));
    paylasItem.eylem = [self, satir] {
        Navigasyon::instance().overlaylariKapat();
        if (self) {
            auto t = self->paylas(satir);
            Q_UNUSED(t);
        }
    };
    auto t = BottomDialog::goster(satir->kagit->d, {.icerik = {}, .itemListe = {kopya, paylasItem}});
    co_await t;
}

QCoro::Task<void> MesajGonderController::onGruplandirmaDegisti(int deger)
{
    ayar.setGonderimGruplandirmaType(deger);
    // Bumped before listing, so that the class box appears or goes even when listele returns
    // early. The other handlers rely on the bump at the end of listele.
    ayarYenile();
    auto l = listele();
    co_await l;
}

QCoro::Task<void> MesajGonderController::onSiralamaTuruDegisti(QString deger)
{
    ayar.setGonderimSiralamaType(deger);
    auto l = listele();
    co_await l;
}

QCoro::Task<void> MesajGonderController::onSiralamaMantigiDegisti(int deger)
{
    // listele only distinguishes zero from the rest: 0 gives the ranking false, and 1 or another
    // value gives it true.
    ayar.setSiralamaMantikType(deger);
    auto l = listele();
    co_await l;
}

QCoro::Task<void> MesajGonderController::onSinavGrubuDegisti(bool deger)
{
    ayar.setSinavGrubunuGoster(deger);
    auto l = listele();
    co_await l;
}

QCoro::Task<void> MesajGonderController::ayarDialog()
{
    QPointer<MesajGonderController> self(this);
    const DilGenel& dil = DilGenel::inst();
    // Turns a handler that returns a task into the plain callback the widgets take, whether the
    // value is an int, a QString or a bool. The task is dropped, so the sheet does not wait for
    // the new list, and a callback that comes after the controller is gone does nothing.
    const auto calis = [self](auto f) {
        return [self, f](auto deger) {
            if (!self)
                return;
            auto t = f(self.data(), deger);
            Q_UNUSED(t);
        };
    };
    BottomDialogSecenek s;
    s.icerik = {
        new GruplandirmaTypeWidget(ayar.gonderimGruplandirmaType(),
                                   calis([](MesajGonderController* c, int v) { return c->onGruplandirmaDegisti(v); })),
        new GonderimSiralamaTypeWidget(
            ayar.gonderimSiralamaType(),
            calis([](MesajGonderController* c, QString v) { return c->onSiralamaTuruDegisti(v); }), siralamaTurleri),
        new SiralamaMantikWidget(ayar.siralamaMantikType(),
                                 calis([](MesajGonderController* c, int v) { return c->onSiralamaMantigiDegisti(v); })),
        new SwitchAyarWidget(ayar.isSinavGrubunuGoster(), dil.itemGoster(Dil::inst().sinavGrup()),
                             calis([](MesajGonderController* c, bool v) { return c->onSinavGrubuDegisti(v); })),
    };
    auto t = BottomDialog::goster(dil.ayarlar(), s);
    co_await t;
}

QString MesajGonderController::ekranBasligi() const
{
    if (!ayar.isKayitSayisiniGoster())
        return baslik();
    return baslik() + QStringLiteral(" (") + DilBase::sayiYaz(kayitSayisi()) + QStringLiteral(")");
}

QString MesajGonderController::satirBasligi(const MesajData& satir) const
{
    return mesajlariGoster() ? satir.mesaj : satir.kagit->d;
}

void MesajGonderController::onClose()
{
    // Reported only if at least one record was stored here; a visit that just looked at the
    // messages raises no event.
    if (degisti)
        mesajGonderOlay(EsitlemeOlayType::ekranKapatildi);
}
