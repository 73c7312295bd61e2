/*
 * Edits the online settings of one exam on a working copy and saves them on request. yuklendi
 * checks the session, copies the exam, reads the school, students and links and builds the class
 * list. The setters and dialogs then change kopya, refresh the matching text and bump a counter
 * that redraws the form. Student ticks live in the student objects, not in kopya, and guncelle
 * turns them into links when saving in state 1. Coroutines that touch the controller after an
 * await check a QPointer first, because the page can close while they wait.
 */
#include "morvena/view/sinav/online_sinav/online_sinav_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "morvena/core/data_sabitleri.h"
#include "morvena/core/dil.h"
#include "morvena/view/sinav/online_sinav/online_sinav_helper.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/model/sinav_ogrenci/sinav_ogrenci_db_tablo.h"
#include "morvenamodel/servis/quilora/quilora_servis.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QComboBox>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

using online_sinav::SinifData;
using online_sinav::SinifDataPtr;

int64_t SureData::getSaniye() const { return ZamanHelper::getSaniyeFromSure(miktar, birim); }

namespace {

void onlineSinavControllerLog(const std::exception& e, const char* yer)
{
    LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("OnlineSinavController->") + QString::fromUtf8(yer));
}

}  // namespace

void OnlineSinavController::onReady()
{
    // A QCoro task starts at once and keeps running after its Task object is dropped, so this
    // returns at the first suspension and loading finishes later.
    auto t = yuklendi();
    Q_UNUSED(t);
}

void OnlineSinavController::onClose() { disconnect(this, &OnlineSinavController::siniflarYenile, nullptr, nullptr); }

QString OnlineSinavController::tarihYazisi(int64_t zaman)
{
    // Times of 0 or less count as not set.
    return zaman < 1 ? DilGenel::inst().sinirlamaYok() : ZamanHelper::getTarihUzunFromTimeSpan(zaman);
}

QString OnlineSinavController::sureYazisi(int64_t dakika)
{
    // The time is kept in minutes and formatted from seconds: 90 becomes 5400, and 0 reads as no
    // limit.
    return dakika > 0 ? ZamanHelper::getSureFull(dakika * 60) : DilGenel::inst().sinirlamaYok();
}

QCoro::Task<void> OnlineSinavController::yuklendi()
{
    QPointer<OnlineSinavController> ben(this);
    mesgul.set(true);
    auto oturum = QuiloraServis::inst().isOturumAcilmis();
    const bool acik = co_await oturum;
    if (!ben)
        co_return;
    // Without an open session the page closes before the argument is even looked at.
    if (!acik) {
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop();
        co_return;
    }
    const auto* arg = argumentAs<OnlineSinavControllerArgument>();
    if (!arg || !arg->sinav) {
        ServisBildirim::log(QString::fromUtf8(argumanHatasi), QStringLiteral("OnlineSinavController->yuklendi"));
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop();
        ServisBildirim::hata(QString::fromUtf8(argumanHatasi));
        co_return;
    }
    sinav = arg->sinav;
    kopya = std::make_shared<SinavEntity>(sinav->getKopya());
    sureMetni.set(sureYazisi(kopya->r));
    baslangicMetni.set(tarihYazisi(kopya->n));
    bitisMetni.set(tarihYazisi(kopya->o));
    dosyaUrlMetni.set(kopya->p.value_or(QString()));
    cozumUrlMetni.set(kopya->t.value_or(QString()));
    // The flag is derived from the stored values: state 1 with both times 0 means no time window.
    // With a start of 0 and a set end it opens as false, and the missing start is then reported.
    suresiz.set(kopya->m == 1 && kopya->n == 0 && kopya->o == 0);
    Veritabani& vt = Veritabani::inst();
    try {
        // A school that is not found becomes a default entity, and students are read only for a
        // positive a.
        okul = vt.okul().getirFromUid(kopya->d, false).value_or(OkulEntity{});
        ogrenciler.clear();
        if (okul.a > 0)
            for (OgrenciEntity& o : vt.ogrenci().listeleFromOkul(okul.a))
                ogrenciler.push_back(std::make_shared<OgrenciEntity>(std::move(o)));
        sinavOgrencileri = vt.sinavOgrenci().listeleFromSinav(kopya->a);
    } catch (const std::exception& e) {
        onlineSinavControllerLog(e, "yuklendi");
    }
    // Runs after a failed read too, so the form opens with whatever was loaded up to that point.
    _sinifDatalariniOlustur();
    _kopyaDegisti();
    mesgul.set(false);
}

// Groups the students by class name, derives the ticks from the stored links, then sorts classes
// by name and students by number. The student objects are shared between ogrenciler and the
// classes, so a tick set through either is seen by both.
void OnlineSinavController::_sinifDatalariniOlustur()
{
    siniflar.clear();
    const QString sinifsiz = Dil::inst().sinif();
    for (const auto& o : ogrenciler) {
        const QString ad = o->f ? *o->f : sinifsiz;
        auto it = std::find_if(siniflar.begin(), siniflar.end(), [&ad](const SinifDataPtr& s) { return s->sinifAd == ad; });
        SinifDataPtr sinif;
        if (it == siniflar.end()) {
            sinif = std::make_shared<SinifData>();
            sinif->sinifAd = ad;
            siniflar.push_back(sinif);
        } else {
            sinif = *it;
        }
        // A student without an account starts unticked, even if some link also carries 0.
        o->isSecildi = o->m != 0 && std::any_of(sinavOgrencileri.begin(), sinavOgrencileri.end(),
                                                [&o](const SinavOgrenciEntity& l) { return l.c == o->m; });
        sinif->ogrenciler.push_back(o);
    }
    // A class starts ticked only when all its students are, so three of four leaves it off. The
    // empty check matters because all_of is true for an empty list.
    for (const SinifDataPtr& s : siniflar)
        s->secili = !s->ogrenciler.empty() && std::all_of(s->ogrenciler.begin(), s->ogrenciler.end(),
                                                          [](const auto& o) { return o->isSecildi; });
    std::stable_sort(siniflar.begin(), siniflar.end(),
                     [](const SinifDataPtr& x, const SinifDataPtr& y) { return SiralamaHelper::kucuktur(x->sinifAd, y->sinifAd); });
    for (const SinifDataPtr& s : siniflar)
        std::stable_sort(s->ogrenciler.begin(), s->ogrenciler.end(), [](const auto& x, const auto& y) { return x->e < y->e; });
    emit siniflarYenile(true);
}

void OnlineSinavController::durumSec(int64_t durum)
{
    // Values outside 0 to 2 are ignored and leave the copy as it was.
    if (durum < 0 || durum > 2)
        return;
    kopya->m = durum;
    _kopyaDegisti();
}

void OnlineSinavController::suresizDegistir(bool deger)
{
    suresiz.set(deger);
    // Switching on clears both times at once; switching off does not bring the earlier ones back.
    if (deger) {
        kopya->n = 0;
        kopya->o = 0;
        baslangicMetni.set(tarihYazisi(0));
        bitisMetni.set(tarihYazisi(0));
    }
    _kopyaDegisti();
}

void OnlineSinavController::sureTemizle()
{
    kopya->r = 0;
    sureMetni.set(sureYazisi(0));
    _kopyaDegisti();
}

void OnlineSinavController::setDosyaUrl(const QString& metin)
{
    kopya->p = metin;
    dosyaUrlMetni.set(metin);
    _kopyaDegisti();
}

void OnlineSinavController::setCozumUrl(const QString& metin)
{
    kopya->t = metin;
    cozumUrlMetni.set(metin);
    _kopyaDegisti();
}

void OnlineSinavController::sinifSec(const SinifDataPtr& sinif, bool deger)
{
    // The class tick is copied to each of its students, because saving reads only the student
    // flags.
    sinif->secili = deger;
    for (const auto& o : sinif->ogrenciler)
        o->isSecildi = deger;
}

void OnlineSinavController::ogrenciSec(const std::shared_ptr<OgrenciEntity>& ogrenci, bool deger) { ogrenci->isSecildi = deger; }

QString OnlineSinavController::baslangicHatasi() const
{
    const SinavEntity& s = *kopya;
    // In state 1 only a half-filled window is an error: start 0 with a set end gives the message,
    // while both at 0 gives none. State 0 never complains, and state 2 reports any missing start.
    // bitisHatasi mirrors this for the end.
    if (s.n == 0 && s.m != 0 && (s.m != 1 || s.o != 0))
        return DilGenel::inst().bosBirakmayiniz();
    return {};
}

QString OnlineSinavController::bitisHatasi() const
{
    const SinavEntity& s = *kopya;
    if (s.o == 0 && s.m != 0 && (s.m != 1 || s.n != 0))
        return DilGenel::inst().bosBirakmayiniz();
    return {};
}

QString OnlineSinavController::linkHatasi(const std::optional<QString>& link, const QString& etiket)
{
    const QString metin = link.value_or(QString()).trimmed();
    // Links are optional, so blank text is valid. The length limit applies to the trimmed text:
    // 255 characters pass, 256 do not.
    if (metin.isEmpty())
        return {};
    if (metin.size() > enUzunLink)
        return DilGenel::inst().enFazlaAdetKarakterOlabilir(enUzunLink);
    // Only an absolute web address: the sibling app opens it for the students.
    const QUrl url(metin, QUrl::StrictMode);
    const QString sema = url.scheme().toLower();
    // Text such as example.com/a has no scheme and is refused, as is any scheme other than http
    // and https or an address without a host.
    if (!url.isValid() || (sema != QLatin1String("http") && sema != QLatin1String("https")) || url.host().isEmpty())
        return DilGenel::inst().itemGecersiz(etiket);
    return {};
}

bool OnlineSinavController::_isGecerli()
{
    // Messages are switched on before the checks, so a failed save also shows which fields stopped
    // it.
    dogrulamaGoster.set(true);
    _kopyaDegisti();
    if (kopya->m < 0 || kopya->m > 2)
        return false;
    // Only state 1 needs its dates and links checked; 0 and 2 pass here.
    if (kopya->m != 1)
        return true;
    if (!suresiz() && (!baslangicHatasi().isEmpty() || !bitisHatasi().isEmpty()))
        return false;
    return linkHatasi(kopya->p, DilGenel::inst().dosyaUrl()).isEmpty() &&
           linkHatasi(kopya->t, Dil::inst().cozumUrl()).isEmpty();
}

QString OnlineSinavController::sureMiktarHatasi(const QString& metin)
{
    // Starts at the second character, so a leading minus is not reported as a separator. For "-5"
    // this method gives no message, and sureDakika refuses it later as negative.
    for (int i = 1; i < metin.size(); ++i) {
        const QChar c = metin.at(i);
        if (c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('-'))
            return DilGenel::inst().itemKullanmayin(QString(c));
    }
    // Empty text also fails to parse and asks for a number.
    bool sayi = false;
    metin.toLongLong(&sayi);
    return sayi ? QString() : DilGenel::inst().sayisalDegerGiriniz();
}

std::optional<int64_t> OnlineSinavController::sureDakika(const QString& miktarMetni, int birim, QString* uyari)
{
    const DilGenel& dil = DilGenel::inst();
    QString metin = miktarMetni.trimmed();
    // Only whole numbers parse, so "3,5" becomes "3.5" and is refused, not rounded.
    metin.replace(QLatin1Char(','), QLatin1Char('.'));
    bool sayi = false;
    const qlonglong miktar = metin.toLongLong(&sayi);
    if (!sayi || miktar < 0) {
        if (uyari)
            *uyari = StringExtension::cumleninIlkHarfiniBuyut(dil.itemBelirlemediniz(dil.sure()));
        return std::nullopt;
    }
    // Past 30 days in any unit (a huge amount included) is refused before it can overflow.
    const int64_t sinir = enUzunSureSaniye / 60;
    // The limit here is 43200, which is 30 days in minutes. An amount of 43200 hours gets through
    // this test and is caught by the comparison in seconds below.
    if (miktar > sinir) {
        if (uyari)
            *uyari = dil.itemEnFazlaMiktarOlabilir(
                dil.sure(), ListeExtension::toDizDil(std::vector<QString>{GenelAyar::inst().toStringDil(QStringLiteral("30")), dil.gun()}));
        return std::nullopt;
    }
    const int64_t saniye = SureData{miktar, birim}.getSaniye();
    // Exactly 30 days is accepted; 31 days is 2678400 seconds and is refused.
    if (saniye > enUzunSureSaniye) {
        if (uyari)
            *uyari = dil.itemEnFazlaMiktarOlabilir(
                dil.sure(), ListeExtension::toDizDil(std::vector<QString>{GenelAyar::inst().toStringDil(QStringLiteral("30")), dil.gun()}));
        return std::nullopt;
    }
    // Rounds up to whole minutes: 60 seconds give 1, 61 give 2, and 0 stays 0, which means no
    // limit.
    return (saniye + 59) / 60;
}

QCoro::Task<std::optional<int64_t>> OnlineSinavController::getCevaplamaSuresiDialog(QString baslik)
{
    const DilGenel& dil = DilGenel::inst();
    // The unit and the result are shared between the combo box, the confirm callback and this
    // coroutine, so each holds its own reference and none depends on another's lifetime. The unit
    // starts at 2, minutes.
    auto birim = std::make_shared<int>(2);
    auto dakika = std::make_shared<std::optional<int64_t>>();
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::sayiGiris;
    istek.baslik = baslik;
    istek.ipucu = dil.sure();
    istek.sadeceRakam = true;
    istek.onayMetni = dil.tamam();
    istek.iptalMetni = dil.iptal();
    istek.detay = [birim](QWidget* ebeveyn) -> QWidget* {
        auto* kutu = new QComboBox(ebeveyn);
        kutu->setObjectName(QStringLiteral("birim"));
        const QString etiket = DilGenel::inst().itemTuru(DilGenel::inst().sure());
        kutu->setAccessibleName(etiket);
        kutu->setToolTip(etiket);
        kutu->setFocusPolicy(Qt::StrongFocus);
        for (const AdDeger& a : DataSabitleri::onlineSinavCevaplamaSureTypeListe()) {
            kutu->addItem(a.ad, a.deger);
            if (a.deger.toLongLong() == *birim)
                kutu->setCurrentIndex(kutu->count() - 1);
        }
        // Connected after the list is filled, so adding items and preselecting the unit do not
        // trigger the handler.
        QObject::connect(kutu, &QComboBox::currentIndexChanged, kutu,
                         [kutu, birim](int) { *birim = int(kutu->currentData().toLongLong()); });
        return kutu;
    };
    istek.dogrula = [](const QString& metin) { return sureMiktarHatasi(metin); };
    // The amount is converted with the unit chosen at that moment. A refused amount shows its
    // warning and returns false to the dialog.
    istek.onayla = [birim, dakika](const QString& metin) {
        QString uyari;
        *dakika = sureDakika(metin, *birim, &uyari);
        if (!*dakika)
            ServisBildirim::uyari(uyari);
        return dakika->has_value();
    };
    auto d = DialogSunucu::aktif().goster(istek);
    const DialogCevap cevap = co_await d;
    if (!cevap.kabul)
        co_return std::nullopt;
    // Covers an accepted answer for which the confirm callback stored no value; the text is then
    // converted here without a warning.
    if (!*dakika)
        *dakika = sureDakika(cevap.metin, *birim, nullptr);
    co_return *dakika;
}

QCoro::Task<void> OnlineSinavController::sinavSuresiGuncelle()
{
    QPointer<OnlineSinavController> ben(this);
    const std::shared_ptr<SinavEntity> k = kopya;
    if (!isSureUyarisiGosterildi) {
        // Set before the wait, so a second call while the notice is open does not show it again.
        // It appears once per controller.
        isSureUyarisiGosterildi = true;
        DialogIstek istek;
        istek.tur = DialogIstek::Tur::bilgi;
        istek.baslik = DilGenel::inst().uyari();
        istek.mesaj = Dil::inst().onlineSinavCevaplamaUyari();
        istek.onayMetni = DilGenel::inst().tamam();
        auto d = DialogSunucu::aktif().goster(istek);
        co_await d;
        if (!ben)
            co_return;
    }
    auto d = getCevaplamaSuresiDialog(Dil::inst().cevaplamaSuresi());
    const std::optional<int64_t> dakika = co_await d;
    if (!ben)
        co_return;
    // Cancelling keeps the time; the clear button is the way to unlimited.
    if (dakika)
        k->r = *dakika;
    sureMetni.set(sureYazisi(k->r));
    _kopyaDegisti();
}

QCoro::Task<void> OnlineSinavController::baslangisTarihGuncelle()
{
    QPointer<OnlineSinavController> ben(this);
    auto d = ZamanHelper::tarihSecDialog(kopya->n, true);
    const std::optional<int64_t> z = co_await d;
    // A dialog closed without a date leaves the stored time and its text untouched.
    if (!ben || !z)
        co_return;
    kopya->n = *z;
    baslangicMetni.set(tarihYazisi(*z));
    _kopyaDegisti();
}

QCoro::Task<void> OnlineSinavController::bitisTarihGuncelle()
{
    QPointer<OnlineSinavController> ben(this);
    auto d = ZamanHelper::tarihSecDialog(kopya->o, true);
    const std::optional<int64_t> z = co_await d;
    if (!ben || !z)
        co_return;
    kopya->o = *z;
    bitisMetni.set(tarihYazisi(*z));
    _kopyaDegisti();
}

QCoro::Task<void> OnlineSinavController::initSosyalMedaya()
{
    // Preparation is done once. If it reports failure the flag stays false, and the next share
    // tries again.
    if (isPaylasimHazir || !sinav)
        co_return;
    QPointer<OnlineSinavController> ben(this);
    mesgul.set(true);
    // The record as it was passed in: edits made here do not reach the share text.
    auto t = paylasim.isInit(*sinav);
    const bool hazir = co_await t;
    if (!ben)
        co_return;
    isPaylasimHazir = hazir;
    mesgul.set(false);
}

QCoro::Task<void> OnlineSinavController::herkesKatilabilirDegistir(bool deger)
{
    QPointer<OnlineSinavController> ben(this);
    kopya->isOnlineKesfedilebilir(deger);
    // The form redraws at once for the new flag and again below, when the share data has been
    // prepared.
    _kopyaDegisti();
    auto t = initSosyalMedaya();
    co_await t;
    if (ben)
        _kopyaDegisti();
}

QCoro::Task<bool> OnlineSinavController::paylas()
{
    QPointer<OnlineSinavController> ben(this);
    auto i = initSosyalMedaya();
    co_await i;
    // The share object is a member of this controller, so it must not be used once the page is
    // gone. The two methods below follow the same order.
    if (!ben)
        co_return false;
    auto t = paylasim.qrVeMesajPaylas();
    co_return co_await t;
}

QCoro::Task<bool> OnlineSinavController::qrPaylas()
{
    QPointer<OnlineSinavController> ben(this);
    auto i = initSosyalMedaya();
    co_await i;
    if (!ben)
        co_return false;
    auto t = paylasim.qrPaylas();
    co_return co_await t;
}

QCoro::Task<bool> OnlineSinavController::kopyala()
{
    QPointer<OnlineSinavController> ben(this);
    auto i = initSosyalMedaya();
    co_await i;
    if (!ben)
        co_return false;
    auto t = paylasim.mesajHafizayaKopyala();
    co_return co_await t;
}

QCoro::Task<void> OnlineSinavController::linkPaylas(bool isCozum)
{
    // Taken from the working copy, so a link typed but not yet saved is the one shared.
    const std::optional<QString>& link = isCozum ? kopya->t : kopya->p;
    if (!link || link->isEmpty()) {
        ServisBildirim::uyari(DilGenel::inst().itemBulunmuyor(isCozum ? Dil::inst().cozumUrl() : DilGenel::inst().dosyaUrl()));
        co_return;
    }
    auto t = FileHelper::paylasMetin(*link);
    co_await t;
}

QCoro::Task<void> OnlineSinavController::bildirimGonder()
{
    QPointer<OnlineSinavController> ben(this);
    mesgul.set(true);
    {
        // The helper has to outlive the task it started, so it stays in scope until the wait ends.
        // It works on the copy, not on the exam as passed in.
        OnlineSinavHelper helper(kopya);
        auto t = helper.mesajGonder();
        co_await t;
    }
    if (ben)
        mesgul.set(false);
}

QCoro::Task<void> OnlineSinavController::guncelle()
{
    QPointer<OnlineSinavController> ben(this);
    // A reference of its own keeps the record alive for the save even if the page closes
    // meanwhile.
    const std::shared_ptr<SinavEntity> k = kopya;
    mesgul.set(true);
    OnlineSinavHelper helper(k);
    try {
        // State 1 is validated and saved together with its links, state 2 goes through the
        // helper's paylas, and any other state is written straight to the database.
        if (k->m == 1) {
            if (!_isGecerli()) {
                ServisBildirim::uyari(DilGenel::inst().gerekliAlanlariDoldurunuz());
                mesgul.set(false);
                co_return;
            }
            // The flag itself is not stored; writing zeros lets yuklendi derive it again on the
            // next visit.
            if (suresiz()) {
                k->n = 0;
                k->o = 0;
            }
            std::vector<SinavOgrenciEntity> secim;
            // The links are rebuilt from the current ticks, each pairing the student's account
            // with this exam.
            for (const auto& o : ogrenciler)
                if (o->isSecildi) {
                    SinavOgrenciEntity s;
                    s.c = o->m;
                    s.d = k->a;
                    secim.push_back(s);
                }
            auto t = helper.online(std::move(secim));
            co_await t;
        } else if (k->m == 2) {
            auto t = helper.paylas();
            co_await t;
        } else {
            // Synchronising starts only after the local update reports success.
            if (Veritabani::inst().sinav().guncelle(*k, false)) {
                auto t = Veritabani::inst().sunucuIleEsitle(1, true);
                co_await t;
            } else {
                ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
            }
        }
    } catch (const std::exception& e) {
        // A failure is reported and then falls through to the refresh, so the busy flag is still
        // cleared.
        onlineSinavControllerLog(e, "guncelle");
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
    }
    // Closing the page does not undo the save; only the refresh of the form is skipped.
    if (!ben)
        co_return;
    // What the save stored (and what it linked) shows again.
    try {
        // Has its own try block, so a failed read keeps the previous links and the texts still
        // update.
        sinavOgrencileri = Veritabani::inst().sinavOgrenci().listeleFromSinav(k->a);
    } catch (const std::exception& e) {
        onlineSinavControllerLog(e, "guncelle");
    }
    baslangicMetni.set(tarihYazisi(k->n));
    bitisMetni.set(tarihYazisi(k->o));
    _kopyaDegisti();
    mesgul.set(false);
}
