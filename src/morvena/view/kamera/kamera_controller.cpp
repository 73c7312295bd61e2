/*
 * Runs the camera reading screen, from taking the opener's argument to handing back or showing a
 * read paper. yuklendi puts the working set in place and lowers mesgul, which starts out true;
 * kamerayiBaslat opens a camera whose frames enter onKameraFrameAlindi. mesgul is the gate: a
 * frame arriving while it is set is dropped, and reading, editing and deleting raise it until
 * onOkumayaDevamEt lowers it. Coroutines that touch members after a wait keep a copy of _yasiyor,
 * since the controller may be destroyed meanwhile. The hooks in baglantilar() are shared by the
 * whole process and stand in for the default services.
 */
#include "morvena/view/kamera/kamera_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_edit_controller_argument.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/konusma_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "morvena/view/kamera/kamera_baglanti_helper.h"
#include "morvena/view/kagit/kagit_ayar.h"

#include <QDebug>

#include <cmath>
#include <exception>

namespace kamera {

namespace {

// The cameras found once per process.
std::vector<KameraTanim>& kameraControllerKameraListesi()
{
    static std::vector<KameraTanim> liste;
    return liste;
}

// Papers with kirisik or ciftISaretli are accepted like okundu ones, and do not count as failed
// frames.
bool kameraControllerOkunduSayilir(OkunmaDurumType d)
{
    return d == OkunmaDurumType::okundu || d == OkunmaDurumType::kirisik || d == OkunmaDurumType::ciftISaretli;
}

}

KameraController::Baglantilar& KameraController::baglantilar()
{
    static Baglantilar b;
    return b;
}

void KameraController::kameraListesiniSifirla() { kameraControllerKameraListesi().clear(); }

KameraController::KameraController(QObject* ebeveyn)
    : ControllerBase(ebeveyn), _kagitServis(std::make_shared<KagitServis>())
{
}

// The flag falls before the connection is released, so a coroutine resumed later sees it and
// leaves the members alone.
KameraController::~KameraController()
{
    *_yasiyor = false;
    kameraBaglantisiniBirak();
}

QCoro::Task<KagitPtr> KameraController::cevapAnahtariOku(std::shared_ptr<KagitServis> kagitServis)
{
    co_await KagitServis::android12KameraKapanmaUyarisiniGoster();
    KameraControllerArgument arg;
    arg.kagitServis = std::move(kagitServis);
    arg.isCevapAnahtari = true;
    const std::any sonuc = co_await Navigasyon::instance().pushBekle(QString::fromLatin1(kameraEkranRota), arg);
    // The pointer form of any_cast gives null instead of throwing, so a screen closed without a
    // result ends in an empty KagitPtr.
    if (const auto* k = std::any_cast<KagitPtr>(&sonuc))
        co_return *k;
    co_return KagitPtr{};
}

KameraCozunurluk KameraController::cozunurlukSec(int64_t tur)
{
    switch (tur) {
    case 0: return KameraCozunurluk::dusuk;
    case 2: return KameraCozunurluk::yuksek;
    case 3: return KameraCozunurluk::cokYuksek;
    case 4: return KameraCozunurluk::ultraYuksek;
    case 5: return KameraCozunurluk::maksimum;
    // Takes 1 as well as values outside the list, such as -1 or 9.
    default: return KameraCozunurluk::orta;
    }
}

std::optional<QString> KameraController::seslendirilecekMetin(const KagitEntity& kagit, bool isAdSoyad, bool isPuan)
{
    if (!isAdSoyad && !isPuan)
        return std::nullopt;
    QString metin = isAdSoyad ? kagit.d : QString();
    if (isPuan) {
        // Cuts the fraction instead of rounding, so 87.6 points are spoken as 87. With the points
        // alone, the text starts with the space added below.
        const double puan = std::trunc(kagit.getToplamPuan());
        metin += QLatin1Char(' ') + SayiExtension::toStringDil(static_cast<int64_t>(puan));
    }
    return metin.toLower();
}

void KameraController::onReady() { yuklendi(); }

void KameraController::onClose()
{
    // Set before the signal; kamerayiBaslat checks it after its wait, so a camera that finishes
    // starting late is not switched on for a closed screen.
    _kapandi = true;
    emit okundu(false);
    if (baglantilar().oneriVeTalepleriSor)
        baglantilar().oneriVeTalepleriSor();
}

static void kameraControllerGeriDon(std::any sonuc = {})
{
    if (KameraController::baglantilar().ekraniKapat)
        KameraController::baglantilar().ekraniKapat(std::move(sonuc));
    else
        Navigasyon::instance().pop(std::move(sonuc));
}

QCoro::Task<void> KameraController::yuklendi()
{
    const auto* arg = argumentAs<KameraControllerArgument>();
    if (!arg) {
        qDebug() << "KameraControllerArgument null";
        kameraControllerGeriDon();
        co_return;
    }
    // A copy, so the code after the wait below does not depend on the argument's pointer. The
    // paths that go back early leave mesgul raised, so no frame is read.
    const KameraControllerArgument a = *arg;
    _isCevapAnahtari = a.isCevapAnahtari;
    if (a.kagitServis) {
        _kagitServis = a.kagitServis;
    } else if (a.sinav) {
        // The new working set is filled as a local and put in place after the wait, so others do
        // not see it half prepared.
        auto yasiyor = _yasiyor;
        auto servis = std::make_shared<KagitServis>();
        co_await servis->setSinav(a.sinav);
        if (!*yasiyor)
            co_return;
        _kagitServis = servis;
    } else {
        qDebug() << "KagitServis ve SinavEntity aynı anda null olamaz";
        kameraControllerGeriDon();
        co_return;
    }
    // Sent before the gate opens, so listeners can switch to the new working set before a frame is
    // read into it.
    emit kagitServisDegisti();
    onOkumayaDevamEt();
}

void KameraController::kameraBaglantisiniBirak()
{
    KameraBaglantiHelper::birak(_baglanti);
}

QCoro::Task<void> KameraController::kamerayiBaslat()
{
    auto yasiyor = _yasiyor;
    if (_baglanti) {
        // Moved out of the member first, so baglanti() gives null while the old connection closes.
        // Its end is awaited before a new one is opened.
        std::unique_ptr<KameraBaglantisi> eski(std::move(_baglanti));
        kameraAktif.set(false);
        co_await eski->kapat();
        if (!*yasiyor)
            co_return;
    }
    auto platform = baglantilar().platform ? baglantilar().platform() : nullptr;
    const std::optional<KameraTanim> secilen =
        co_await KameraBaglantiHelper::sec(platform, kameraControllerKameraListesi());
    // sec gives a camera only when there is a platform, so platform can be used below without a
    // check.
    if (!*yasiyor || !secilen)
        co_return;
    const KameraCozunurluk cozunurluk = cozunurlukSec(kagit::Ayar().kameraCozunurlukType());
    try {
        _baglanti = platform->baglan(*secilen, cozunurluk);
        if (!_baglanti)
            co_return;
        KameraBaglantisi* b = _baglanti.get();
        co_await b->baslat();
        // While baslat waits, a pause may release this connection or another start may replace it.
        // Comparing with the pointer taken before the wait tells whether it is still the current
        // one.
        if (!*yasiyor || _kapandi || _baglanti.get() != b)
            co_return;
        b->yonuKilitle();
        kameraAktif.set(true);
        // The connection is closed without waiting when the controller goes, so a frame may still
        // come afterwards; the copied flag stops it.
        if (!b->isAkiyor())
            b->akisiBaslat([this, yasiyor](KameraFrame f) {
                if (*yasiyor)
                    onKameraFrameAlindi(std::move(f));
            });
    } catch (const KameraHatasi& e) {
        kameraAktif.set(false);
        KameraBaglantiHelper::hataGoster(baglantilar().hataGoster, KameraBaglantiHelper::kameraHatasi(e));
    }
}

QCoro::Task<void> KameraController::uygulamaDurumuDegisti(bool isAktif)
{
    co_await KameraBaglantiHelper::uygulamaDurumu(*this, kameraAktif, _uykudaBirakildi, isAktif);
}

void KameraController::sonucuGoster(OptikOkumaSonuc sonuc)
{
    // The result is stored before the number rises, because observers of the number read
    // gosterilenSonuc in answer to it.
    _gosterilenSonuc = std::move(sonuc);
    gosterilenSonucSurum.set(gosterilenSonucSurum() + 1);
}

QCoro::Task<void> KameraController::onKameraFrameAlindi(KameraFrame frame)
{
    if (!kameraAktif() || mesgul())
        co_return;
    // Raised before the first wait, so a second frame arriving during the tips or the reading is
    // dropped at the check above.
    mesgul.set(true);
    auto yasiyor = _yasiyor;
    try {
        co_await genelUyarilariGoster();
        if (!*yasiyor)
            co_return;
        // Clears the shown result when the reader reports that a dialog has come up; it may be
        // called late, hence the flag.
        auto dialogGoruntulendi = [this, yasiyor] {
            if (*yasiyor)
                sonucuGoster(OptikOkumaSonuc::bos());
        };
        // The local pointer keeps the working set alive through the reading, even if the
        // controller is destroyed or its own pointer changes.
        auto servis = _kagitServis;
        std::optional<OptikOkumaSonuc> sonuc;
        if (baglantilar().oku)
            sonuc = co_await baglantilar().oku(*servis, frame, dialogGoruntulendi, _isCevapAnahtari);
        else
            sonuc = co_await servis->okuKameradan(dialogGoruntulendi, _isCevapAnahtari);
        if (!*yasiyor)
            co_return;
        if (sonuc) {
            if (sonuc->kagit && kameraControllerOkunduSayilir(sonuc->durum)) {
                if (_isCevapAnahtari) {
                    // Answer-key mode hands the paper to the opener and returns with mesgul still
                    // raised, so no further frame is read while the screen closes.
                    Navigasyon::instance().overlaylariKapat();
                    kameraControllerGeriDon(KagitPtr(sonuc->kagit));
                    co_return;
                }
                sonucuGoster(OptikOkumaSonuc::bos());
                // Must be set before okundu(true), since the panel builds its rows from
                // sonOkunanKagit. mesgul stays raised after the return, so reading rests until
                // onOkumayaDevamEt is called.
                _sonOkunan = sonuc->kagit;
                if (baglantilar().olumluSes)
                    baglantilar().olumluSes();
                else
                    SesHelper::olumlu();
                emit okundu(true);
                sesliGeriBildirim(*_sonOkunan);
                co_return;
            }
            // Read before the result is moved away in the next call.
            const OkunmaDurumType durum = sonuc->durum;
            sonucuGoster(std::move(*sonuc));
            if (kagit::Ayar().isYonlendirmeUyarilariniGoster()
                && (durum == OkunmaDurumType::okunamadi || durum == OkunmaDurumType::eklenemedi))
                ipucuSayaci();
        }
    } catch (const std::exception& e) {
        if (!*yasiyor)
            co_return;
        KameraBaglantiHelper::hataGoster(baglantilar().hataGoster, QString::fromUtf8(e.what()));
    }
    // Reached by failed frames, frames without a result and errors; an accepted paper has returned
    // earlier.
    if (*yasiyor)
        onOkumayaDevamEt();
}

// Counts failed frames and shows two tips, once each. The 201st failure brings the first and lifts
// the counter to 250; the second comes at 401, which is 151 failures later. After that the counter
// stands still.
void KameraController::ipucuSayaci()
{
    if (!(_duzTutunGosterildi && _hataliOptikGosterildi))
        ++_sayac;
    auto goster = [this](KameraIpucu i) {
        if (baglantilar().ipucuGoster)
            baglantilar().ipucuGoster(i);
        else
            ogretici.gosterOzel(i == KameraIpucu::kamerayiDuzTutun ? ogretici.getKamerayiDuzTutun() : ogretici.getHataliOptik());
    };
    if (!_duzTutunGosterildi && _sayac > 200 && _sayac < 240) {
        _sayac = 250;
        _duzTutunGosterildi = true;
        goster(KameraIpucu::kamerayiDuzTutun);
    } else if (!_hataliOptikGosterildi && _sayac > 400 && _sayac < 440) {
        _hataliOptikGosterildi = true;
        goster(KameraIpucu::hataliOptik);
    }
}

QCoro::Task<void> KameraController::genelUyarilariGoster()
{
    if (baglantilar().genelUyarilariGoster) {
        co_await baglantilar().genelUyarilariGoster();
        co_return;
    }
    auto yasiyor = _yasiyor;
    kagit::Ayar ayar;
    // The stored setting silences the dialog for good, the member just for this controller. The
    // member is set before the wait, so the dialog does not come again with the next frame.
    if (!ayar.isIsikAltindaOkutmaUyarisiGosterildi() && !_genelUyariGosterildi) {
        _genelUyariGosterildi = true;
        const Dil& dil = Dil::inst();
        const DilGenel& genel = DilGenel::inst();
        const QString adres = QStringLiteral("https://") + ServisAyar::siteHost()
                              + QStringLiteral("/yardim/kamera-ile-okutma/isik-altinda-okutma/index.php");
        const bool kabul = co_await Dialoglar::gosterWebYonlendirme(dil.kagidiHatasizOkumaIcin(), dil.parlamaAciklama(),
                                                                    genel.birdahaGosterme(), adres,
                                                                    genel.ayrintilarIcinTiklayin(), genel.iptal(), 3);
        if (!*yasiyor)
            co_return;
        if (kabul)
            ayar.isIsikAltindaOkutmaUyarisiGosterildi(true);
    }
    // Also runs for later frames, as the two flags hold back just the dialog.
    ogretici.goster();
}

void KameraController::sesliGeriBildirim(const KagitEntity& kagit)
{
    const kagit::Ayar ayar;
    const auto metin = seslendirilecekMetin(kagit, ayar.isAdSoyadSeslendir(), ayar.isPuanSeslendir());
    // No text means that both settings are off, so nothing is spoken.
    if (!metin)
        return;
    if (baglantilar().seslendir)
        baglantilar().seslendir(*metin);
    else
        KonusmaHelper::seslendir(*metin);
}

// Raises mesgul for as long as the editor is open, then lets reading go on. Without a paper, as
// when the panel's button calls it, the last one read is edited.
QCoro::Task<void> KameraController::onDuzenle(KagitPtr entity)
{
    auto yasiyor = _yasiyor;
    mesgul.set(true);
    KagitPtr k = entity ? entity : _sonOkunan;
    if (baglantilar().duzenle)
        co_await baglantilar().duzenle(k, _kagitServis);
    else {
        KagitEditControllerArgument a;
        a.kagitlar = std::vector<KagitPtr>{k};
        a.kagitServis = _kagitServis;
        a.isYeniIleDevamEt = true;
        a.isUyariDialogGoster = false;
        a.isIcerikEkrani = true;
        co_await Navigasyon::instance().pushBekle(QString::fromLatin1(KagitEditControllerArgument::rota), a);
    }
    if (*yasiyor)
        onOkumayaDevamEt();
}

QCoro::Task<void> KameraController::onSil()
{
    auto yasiyor = _yasiyor;
    mesgul.set(true);
    // Held locally, so the working set outlives the deletion even if the controller does not.
    auto servis = _kagitServis;
    co_await servis->sil(_sonOkunan);
    if (*yasiyor)
        onOkumayaDevamEt();
}

}
