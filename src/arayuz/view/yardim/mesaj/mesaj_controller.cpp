/*
 * Drives the help chat: it loads stored messages into the list the view watches, syncs them with
 * the message service, and sends texts and files. Loading and syncing both go through
 * mesajlariEkranaGetir(), which rebuilds the list with day headings and holds back old read
 * messages unless archive mode is on. The operations are QCoro coroutines that start at once and
 * are often not awaited, so the sending and syncing ones keep the controller in a QPointer and
 * test it after the wait. The load and the file operations share isYukleniyor as their busy flag.
 */
#include "arayuz/view/yardim/mesaj/mesaj_controller.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/locale.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/helper/yerel_bildirim_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/mesaj/mesaj_servis.h"
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"

#include <QFileInfo>
#include <QTimeZone>
#include <QPointer>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>
#include <unordered_map>

// --- scroll state ---

void MesajKaydirma::iste(double hedef, int sureMs)
{
    // Recorded before the signal goes out, so a slot that reads the fields already finds this
    // request in them.
    istenenKonum = hedef;
    istenenSureMs = sureMs;
    emit kaydirmaIstendi(hedef, sureMs);
}

void MesajKaydirma::kaydirildi(double yeni)
{
    konum = yeni;
    emit degisti(yeni);
}

// --- base ---

void MesajControllerBase::setMetin(const QString& metin)
{
    metinController.set(metin);
}

void MesajControllerBase::onReady()
{
    // isMetinVar is derived from the text here, so code that changes the text has no need to set
    // it.
    connect(&metinController, &GozlenebilirTemel::degisti, this,
            [this] { isMetinVar.set(!metinController().isEmpty()); });
    connect(&kaydirmaController, &MesajKaydirma::degisti, this, [](double konum) {
        auto t = YuzenDugmeServis::inst().mesajEkraniKaydirildi(konum);
        Q_UNUSED(t);
    });
    // The load is started, not awaited: a QCoro task runs at once up to its first wait and goes on
    // after its Task object is dropped.
    auto t = yuklendi();
    Q_UNUSED(t);
}

void MesajControllerBase::onClose()
{
    metinController.disconnect(this);
    kaydirmaController.disconnect(this);
}

QCoro::Task<void> MesajControllerBase::listeyiSonaKaydir()
{
    try {
        const GenelAyar& g = GenelAyar::inst();
        const bool modern = !g.hasAyarServis() || g.ayarServis().isModernTema();
        // The end is the largest offset known at this moment. Rows added later move it, so callers
        // fill the list before they call this.
        auto t = listeyiKaydir(modern ? 500 : 505, kaydirmaController.enBuyuk);
        co_await t;
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("MesajControllerBase->listeyiSonaKaydir"));
    }
}

QCoro::Task<void> MesajControllerBase::listeyiKaydir(int sureMs, double konum)
{
    QPointer<MesajControllerBase> self(this);
    try {
        auto r = YuzenDugmeServis::inst().mesajEkraniKaydirildi(konum);
        co_await r;
        // The event loop runs during these 200 ms, so a list changed just before the call can lay
        // out its rows and update its range before the scroll is asked for.
        auto bekle = QCoro::sleepFor(std::chrono::milliseconds(200));
        co_await bekle;
        // The chat may have been closed or deleted during the wait. The pointer is tested first,
        // since asama() needs a living object.
        if (!self || asama() == Asama::kapandi)
            co_return;
        kaydirmaController.iste(konum, sureMs);
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("MesajControllerBase->listeyiKaydir"));
    }
}

QCoro::Task<void> MesajControllerBase::arsivModunaGec()
{
    // Set before the reload, because mesajlariEkranaGetir() reads the mode to decide whether old
    // messages are left out.
    isArsivModu.set(true);
    auto t = yuklendi();
    co_await t;
}

QCoro::Task<void> MesajControllerBase::arsivModundanCik()
{
    isArsivModu.set(false);
    auto t = yuklendi();
    co_await t;
}

QCoro::Task<void> MesajControllerBase::resimDuzenleVeGeriGonder(std::shared_ptr<Mesaj> mesaj)
{
    QPointer<MesajControllerBase> self(this);
    std::optional<MesajDosya> dosya;
    if (mesaj) {
        auto d = MesajServis::inst().getMesajDosya(mesaj->id);
        dosya = co_await d;
    }
    if (!self)
        co_return;
    // A null message leaves dosya empty, so the first half of the test ends the call before mesaj
    // is dereferenced.
    if (!dosya || !mesaj->isDosya()) {
        ServisBildirim::uyari(DilGenel::inst().itemBulunamadi(DilGenel::inst().dosya()));
        co_return;
    }
    // The name is split at its last dot, as dosyaGonder() joins the two parts with a dot again:
    // "foto.yeni.png" becomes "foto.yeni" and "png", then the same name once more.
    const QFileInfo bilgi(*mesaj->dosyaAd);
    DosyaData veri(bilgi.completeBaseName(), dosya->dosya, bilgi.suffix());
    isYukleniyor.set(true);
    auto t = dosyaGonder(std::move(veri));
    co_await t;
    if (self)
        isYukleniyor.set(false);
}

// --- chat ---

void MesajController::onReady()
{
    MesajControllerBase::onReady();
    connect(&GenelAyar::inst().mesajBildirimi, &BoolYayini::yayin, this, [this](bool) {
        QPointer<MesajController> self(this);
        // A lambda coroutine without captures: the pointer is a parameter and so lives in the
        // coroutine frame. It is tested again after the sync, before the sound is played.
        [](QPointer<MesajController> c) -> QCoro::Task<void> {
            auto e = c->esitle();
            co_await e;
            if (c) {
                auto s = c->gonderildiSesi();
                co_await s;
            }
        }(self);
    });
}

std::shared_ptr<Mesaj> MesajController::tarihAyraci(const QString& tarih)
{
    // This entry lives in the displayed list alone and is made anew with each rebuild. Its id is
    // 0, and isTarih is the mark by which the view tells it from a real message.
    auto m = std::make_shared<Mesaj>(0, tarih, std::nullopt, QString(), ZamanHelper::getTimeStamp(), 0, 0);
    m->isTarih = true;
    return m;
}

QCoro::Task<void> MesajController::yuklendi()
{
    QPointer<MesajController> self(this);
    {
        auto t = YuzenDugmeServis::inst().mesajDugmeKapat();
        co_await t;
    }
    isYukleniyor.set(false);
    // What is already stored is shown before the sync, so the user need not wait for the service
    // to read old messages. esitle() rebuilds the list again if something came.
    mesajlariEkranaGetir();
    {
        auto t = esitle();
        co_await t;
    }
    if (!self)
        co_return;
    {
        // Reporting the messages as read is not awaited, so a slow answer does not hold up the
        // permission check or the scroll.
        auto t = MesajServis::inst().okundu();
        Q_UNUSED(t);
    }
    {
        auto t = YerelBildirimHelper::izinKontrol(true);
        co_await t;
    }
    if (!self)
        co_return;
    // An argument carries the offset to return to, reached in 1 ms and so practically without
    // animation. Without one the chat opens at its end.
    if (const auto* a = argumentAs<MesajControllerArgument>()) {
        auto t = listeyiKaydir(1, a->kaydirma);
        co_await t;
    } else {
        auto t = listeyiSonaKaydir();
        co_await t;
    }
}

QCoro::Task<void> MesajController::esitle(bool isTumMesajlariGetir)
{
    QPointer<MesajController> self(this);
    auto t = MesajServis::inst().esle(isTumMesajlariGetir);
    const bool geldi = co_await t;
    // When nothing new came, neither the list nor the scroll position is touched, so a sync in the
    // background does not pull the reader to the end.
    if (!self || !geldi)
        co_return;
    mesajlariEkranaGetir();
    auto k = listeyiSonaKaydir();
    co_await k;
}

namespace {
// Keeps the UTC offset of each UTC day and the heading text of each local day, so a rebuild does
// not repeat the time zone and formatting work for each message. dogrula() must run before a round
// of lookups, as the entries hold for one time zone and language.
class MesajGunOnbellegi {
public:
    static int64_t ofset(int64_t t) { return QDateTime::fromSecsSinceEpoch(t, Qt::LocalTime).offsetFromUtc(); }

    // Forgets everything when the time zone or the language has changed.
    void dogrula()
    {
        const GenelAyar& g = GenelAyar::inst();
        const auto l = g.hasAyarServis() ? g.locale() : std::nullopt;
        // Offsets depend on the zone and texts on the language, so both make up the key, and a
        // change of either empties both maps.
        const QString anahtar = QString::fromUtf8(QTimeZone::systemTimeZoneId()) + QLatin1Char('|') +
                                (l ? l->toLanguageTag() : QString());
        if (anahtar == _anahtar)
            return;
        _anahtar = anahtar;
        _farklar.clear();
        _metinler.clear();
    }
    std::optional<int64_t> gunFarki(int64_t utcGun)
    {
        if (auto it = _farklar.find(utcGun); it != _farklar.end())
            return it->second;
        const int64_t bas = ofset(utcGun * 86400);
        // An empty value is stored too. It marks a day whose offset changes, say from 3600 to
        // 7200, and tells the caller to ask for each time singly.
        const std::optional<int64_t> f = bas == ofset(utcGun * 86400 + 86399) ? std::optional<int64_t>(bas) : std::nullopt;
        _farklar.emplace(utcGun, f);
        return f;
    }
    const QString& metin(int64_t yerelGun, int64_t t)
    {
        auto it = _metinler.find(yerelGun);
        // The first time seen in a local day supplies the text for that whole day. The returned
        // reference stays valid while entries are added, since an unordered_map does not move its
        // elements.
        if (it == _metinler.end())
            it = _metinler.emplace(yerelGun, ZamanHelper::getTarihKisa(ZamanHelper::getDateTime(t))).first;
        return it->second;
    }

private:
    QString _anahtar;
    std::unordered_map<int64_t, std::optional<int64_t>> _farklar;
    std::unordered_map<int64_t, QString> _metinler;
};
} // namespace

void MesajController::mesajlariEkranaGetir()
{
    std::vector<std::shared_ptr<Mesaj>> kayitlar;
    for (const auto& m : GenelHiveServis::_mesaj().values()) {
        // Drops messages of blank text, the empty string included, because all_of is true for an
        // empty range. Files stay whatever their text is.
        if (!m->isDosya() && std::all_of(m->mesaj.cbegin(), m->mesaj.cend(), [](QChar ch) { return ch.isSpace(); }))
            continue;
        // A rebuild shows the box as it is: no message counts as just sent any more.
        m->isGonderiliyor = false;
        kayitlar.push_back(m);
    }
    // Stable, so messages with the same second keep the order in which the box gave them.
    std::stable_sort(kayitlar.begin(), kayitlar.end(),
                     [](const auto& a, const auto& b) { return a->zamanUtc < b->zamanUtc; });
    int arsivlenen = 0;
    std::vector<std::shared_ptr<Mesaj>> liste;
    // Leaves room for about one heading per four messages: 40 messages reserve 40 + 10 + 1 = 51
    // places. More headings merely cost a reallocation.
    liste.reserve(kayitlar.size() + kayitlar.size() / 4 + 1);
    if (!kayitlar.empty()) {
        const int64_t enYeni = kayitlar.back()->zamanUtc;
        const int64_t simdi = ZamanHelper::getTimeStamp();
        const bool arsiv = isArsivModu();
        // The local day of a time. The offset from UTC is looked up at both ends of each UTC day;
        // where the two agree it holds for the whole day, else (a clock change) each time is asked.
        // Offsets and date texts are kept across rebuilds while time zone and language stay.
        static MesajGunOnbellegi onbellek;
        onbellek.dogrula();
        // A day number that no real time yields, so the first message is sure to trigger a lookup.
        int64_t utcGun = std::numeric_limits<int64_t>::min();
        std::optional<int64_t> gunFarki;
        const auto yerelGun = [&](int64_t t) {
            // Rounds down for times before 1970 too, where plain division rounds towards zero: t =
            // -1 gives (-1 - 86399) / 86400 = -1, not 0.
            const int64_t g = t >= 0 ? t / 86400 : (t - 86399) / 86400;
            if (g != utcGun) {
                utcGun = g;
                gunFarki = onbellek.gunFarki(g);
            }
            // The offset can move a message to the next day. t = 1700000000 is second 80000 of UTC
            // day 19675; with an offset of 10800 it becomes second 90800, which is in local day
            // 19676.
            const int64_t yerel = t + (gunFarki ? *gunFarki : MesajGunOnbellegi::ofset(t));
            return yerel >= 0 ? yerel / 86400 : (yerel - 86399) / 86400;
        };
        int64_t oncekiGun = 0;
        bool ilk = true;
        for (size_t i = 0; i < kayitlar.size(); ++i) {
            const auto& m = kayitlar[i];
            const bool sonuncu = i + 1 == kayitlar.size();
            // A message is held back if it is read and more than arsivSaniye older than now or
            // than the newest message. The second comparison still works when the device clock is
            // behind. The newest message is exempt, so a chat with messages never looks empty.
            if (!arsiv && !sonuncu && m->okunmaUtc > 0 &&
                (simdi - m->zamanUtc > arsivSaniye || enYeni - m->zamanUtc > arsivSaniye)) {
                ++arsivlenen;
                continue;
            }
            const int64_t gun = yerelGun(m->zamanUtc);
            // The flag is needed because 0 is a real day number, so oncekiGun alone cannot say
            // that no message came before.
            if (ilk || gun != oncekiGun)
                liste.push_back(tarihAyraci(onbellek.metin(gun, m->zamanUtc)));
            ilk = false;
            oncekiGun = gun;
            liste.push_back(m);
        }
    }
    arsivlenenAdet.set(arsivlenen);
    mesajlar.ata(std::move(liste));
    MesajServis::inst().okunmamisMesajSayisi.set(0);
}

void MesajController::mesajiniziAldilBilgisiniEkle()
{
    const auto& l = mesajlar.liste();
    // Removes the earlier note first, so the list holds at most one and it stands at the end. The
    // loop stops after the removal, as the positions behind it have shifted.
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i]->isBilgi) {
            mesajlar.sil(i);
            break;
        }
    const DilGenel& dil = DilGenel::inst();
    auto m = std::make_shared<Mesaj>(0, StringExtension::cumleEkle(dil.yardimTalebiniziAldikCevapVerecegiz(), dil.cevapIcinBuEkraniKontrolEdin()),
                                     std::nullopt, QString(), ZamanHelper::getTimeStamp(), 0, 0);
    // The note is put into the list but not into the box, so the next rebuild drops it.
    m->isBilgi = true;
    mesajlar.ekle(std::move(m));
}

QCoro::Task<void> MesajController::gonderildiSesi()
{
    auto t = SesHelper::cal(SesHelper::mesajGonderSesi);
    co_await t;
}

QCoro::Task<void> MesajController::mesajGonder(std::shared_ptr<Mesaj> localMesaj)
{
    QPointer<MesajController> self(this);
    // File messages take their own way, because their bytes have to be fetched before they can go
    // up again.
    if (localMesaj && localMesaj->isDosya()) {
        auto t = dosyayiTekrarGonder(std::move(localMesaj));
        co_await t;
        co_return;
    }
    std::shared_ptr<Mesaj> mesaj = localMesaj;
    // Without a message to resend, the text of the input is sent, and an empty input sends
    // nothing.
    if (!mesaj) {
        const QString metin = metinController();
        if (metin.isEmpty())
            co_return;
        mesaj = std::make_shared<Mesaj>(Mesaj::mesajOlustur(metin));
        mesaj->dosyaAd = std::nullopt;
    }
    // While this is set, the view does not show the line saying that the message could not be
    // sent.
    mesaj->isGonderiliyor = true;
    mesajlar.ekle(mesaj);
    mesajiniziAldilBilgisiniEkle();
    {
        auto k = listeyiSonaKaydir();
        Q_UNUSED(k);
    }
    // The message already holds its own copy of the text, so the input can be emptied before the
    // service answers.
    setMetin(QString());
    auto g = MesajServis::inst().mesajGonder(mesaj);
    std::shared_ptr<Mesaj> kayitli = co_await g;
    if (!self)
        co_return;
    // The service may answer with another object for the same message. That one takes the place of
    // the local one, so later changes to it reach the list.
    if (kayitli && kayitli != mesaj) {
        kayitli->isGonderiliyor = true;
        const auto& l = mesajlar.liste();
        for (size_t i = 0; i < l.size(); ++i)
            if (l[i] == mesaj)
                mesajlar.guncelle(i, kayitli);
    } else {
        // Here the list keeps the same object, and a change inside it does not announce itself, so
        // the redraw is asked for.
        mesajlar.yenile();
    }
    auto s = gonderildiSesi();
    co_await s;
    if (self)
        setMetin(QString());
}

QCoro::Task<void> MesajController::dosyayiTekrarGonder(std::shared_ptr<Mesaj> mesaj)
{
    QPointer<MesajController> self(this);
    auto d = MesajServis::inst().getMesajDosya(mesaj->id);
    const std::optional<MesajDosya> dosya = co_await d;
    if (!self)
        co_return;
    // Without the kept bytes there is nothing to upload, so the user is told and the message stays
    // as it was.
    if (!dosya) {
        ServisBildirim::uyari(DilGenel::inst().itemBulunamadi(DilGenel::inst().dosya()));
        co_return;
    }
    isYukleniyor.set(true);
    auto t = MesajServis::inst().dosyaTekrarGonder(mesaj);
    std::shared_ptr<Mesaj> kayitli = co_await t;
    if (!self)
        co_return;
    isYukleniyor.set(false);
    if (!kayitli)
        co_return;
    mesajlar.yenile();
    auto s = gonderildiSesi();
    co_await s;
}

QCoro::Task<void> MesajController::dosyaGonder(std::optional<DosyaData> dosyaData)
{
    QPointer<MesajController> self(this);
    try {
        if (!dosyaData) {
            auto sec = FileHelper::dosyaDataSecDialog(DosyaType::any, false);
            const QList<DosyaData> secilen = co_await sec;
            // An empty selection means the user left the file dialog; the call ends before the
            // busy flag is set.
            if (!self || secilen.isEmpty())
                co_return;
            dosyaData = secilen.first();
        }
        isYukleniyor.set(true);
        const std::optional<QByteArray> bayt = dosyaData->getUint8List();
        if (!bayt || bayt->isEmpty()) {
            isYukleniyor.set(false);
            co_return;
        }
        const QString ad = dosyaData->ad.value_or(QString()) + QStringLiteral(".") + dosyaData->uzanti.value_or(QString());
        auto g = MesajServis::inst().dosyaGonder(ad, *bayt);
        const std::optional<Mesaj> sonuc = co_await g;
        if (!self)
            co_return;
        isYukleniyor.set(false);
        if (!sonuc)
            co_return;
        // The stored object is preferred to a copy, so that the list and the box share one
        // message. The copy serves when the lookup finds nothing.
        auto e = MesajServis::inst()._getMesajEntity(sonuc->id);
        std::shared_ptr<Mesaj> kayitli = co_await e;
        if (!self)
            co_return;
        if (!kayitli)
            kayitli = std::make_shared<Mesaj>(*sonuc);
        mesajlar.ekle(kayitli);
        // The note that the message was received is added only when the upload gave an id.
        if (kayitli->id > 0)
            mesajiniziAldilBilgisiniEkle();
        {
            auto k = listeyiSonaKaydir();
            Q_UNUSED(k);
        }
        auto s = gonderildiSesi();
        co_await s;
    } catch (const std::exception& e) {
        // The flag is cleared here as well, or a failed send would leave the chat looking busy.
        if (self)
            isYukleniyor.set(false);
        ServisBildirim::hata(QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> MesajController::verileriPaylas()
{
    QPointer<MesajController> self(this);
    isYukleniyor.set(true);
    std::optional<DosyaData> dosya;
    if (auto isleyici = GenelAyar::mesajOzelDosyaIsleyici) {
        auto t = isleyici->verileriPaylas();
        dosya = co_await t;
    }
    if (!self)
        co_return;
    // An empty value must not be passed on: dosyaGonder() takes it as a request to open the file
    // dialog.
    if (!dosya) {
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
    } else {
        auto t = dosyaGonder(std::move(dosya));
        co_await t;
    }
    if (self)
        isYukleniyor.set(false);
}

QCoro::Task<void> MesajController::gunlukleriPaylas()
{
    QPointer<MesajController> self(this);
    isYukleniyor.set(true);
    auto t = dosyaGonder(LogHelper::inst().getLoglar());
    co_await t;
    if (self)
        isYukleniyor.set(false);
}
