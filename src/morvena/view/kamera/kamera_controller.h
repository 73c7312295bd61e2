#pragma once

#include "morvena/view/kamera/kamera_platform.h"
#include "morvena/view/kamera/ogretici_kamera.h"

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvena/eklenti/optikokuyucu/optik_okuma_sonuc.h"
#include "morvena/view/kagit/kagit_ayar.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvenamodel/model/kagit/kagit_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>

namespace kamera {

inline constexpr const char* kameraEkranRota = "KameraEkran";

struct KameraControllerArgument {
    std::shared_ptr<KagitServis> kagitServis;
    std::shared_ptr<SinavEntity> sinav;  // only when no working set is given
    bool isCevapAnahtari = false;
};

// The coach marks the tip counter shows.
enum class KameraIpucu { kamerayiDuzTutun, hataliOptik };

// The camera reading screen's state: frames in, one at a time; read papers out to the panel.
class KameraController : public ControllerBase {
    Q_OBJECT
public:
    // Hooks the rest of the program (or a test) fills; each has a default that does the real work
    // or nothing where this desktop has no such service.
    struct Baglantilar {
        // The device's cameras; none on this desktop.
        std::function<std::shared_ptr<KameraPlatform>()> platform;
        // Reads one frame through the working set (default KagitServis::okuKameradan).
        std::function<QCoro::Task<std::optional<OptikOkumaSonuc>>(KagitServis&, const KameraFrame&,
                                                                   std::function<void()> dialogGoruntulendi,
                                                                   bool isCevapAnahtari)>
            oku;
        std::function<void(QString)> seslendir;   // default KonusmaHelper::seslendir, not waited for
        std::function<void()> olumluSes;          // default SesHelper::olumlu
        std::function<void(KameraIpucu)> ipucuGoster;
        // Replaces the reading-tips step (tests of the frame handling).
        std::function<QCoro::Task<void>()> genelUyarilariGoster;
        std::function<void(QString)> hataGoster;  // default the error notification
        std::function<void()> oneriVeTalepleriSor;
        // Closes the screen with a result (default Navigasyon::pop).
        std::function<void(std::any)> ekraniKapat;
        std::function<QCoro::Task<void>(KagitPtr, std::shared_ptr<KagitServis>)> duzenle;
    };
    static Baglantilar& baglantilar();
    // Forgets the process-wide camera list (tests).
    static void kameraListesiniSifirla();

    explicit KameraController(QObject* ebeveyn = nullptr);
    ~KameraController() override;

    // Opens the screen in answer-key mode; the paper read, or none.
    static QCoro::Task<KagitPtr> cevapAnahtariOku(std::shared_ptr<KagitServis> kagitServis);

    static KameraCozunurluk cozunurlukSec(int64_t tur);
    // The spoken text for a read paper; none when nothing is to be spoken.
    static std::optional<QString> seslendirilecekMetin(const KagitEntity& kagit, bool isAdSoyad, bool isPuan);

    QCoro::Task<void> yuklendi();
    QCoro::Task<void> kamerayiBaslat();
    QCoro::Task<void> onKameraFrameAlindi(KameraFrame frame);
    void onOkumayaDevamEt() { mesgul.set(false); }
    QCoro::Task<void> onDuzenle(KagitPtr entity = nullptr);
    QCoro::Task<void> onSil();
    // The reading-tips dialog, once per screen until declined for good, then the tour.
    QCoro::Task<void> genelUyarilariGoster();
    // The application went inactive (false) or resumed (true).
    QCoro::Task<void> uygulamaDurumuDegisti(bool isAktif);
    void kameraBaglantisiniBirak();

    std::shared_ptr<KagitServis> kagitServis() const { return _kagitServis; }
    bool isCevapAnahtari() const { return _isCevapAnahtari; }
    int okunamayanSayac() const { return _sayac; }
    bool isKamerayiDuzTutunGosterildi() const { return _duzTutunGosterildi; }
    bool isHataliOptikGosterildi() const { return _hataliOptikGosterildi; }
    KameraBaglantisi* baglanti() const { return _baglanti.get(); }

    OgreticiKamera ogretici;
    bool isGenelUyariGosterildi() const { return _genelUyariGosterildi; }

    // The paper settings; refreshed when the scanning settings change the view.
    Gozlenebilir<kagit::Ayar> ayar;
    Gozlenebilir<bool> mesgul{true};
    Gozlenebilir<bool> kameraAktif{false};
    Gozlenebilir<int> gosterilenSonucSurum{0};  // bumps when the shown result changes
    const OptikOkumaSonuc& gosterilenSonuc() const { return _gosterilenSonuc; }
    KagitPtr sonOkunanKagit() const { return _sonOkunan; }

signals:
    // True for each paper read in paper mode (opens the panel); false closes it.
    void okundu(bool deger);
    // The ready step put the opener's working set in place.
    void kagitServisDegisti();

protected:
    void onReady() override;
    void onClose() override;

private:
    void sonucuGoster(OptikOkumaSonuc sonuc);
    void ipucuSayaci();
    void sesliGeriBildirim(const KagitEntity& kagit);

    std::shared_ptr<KagitServis> _kagitServis;
    std::unique_ptr<KameraBaglantisi> _baglanti;
    bool _isCevapAnahtari = false;
    int _sayac = 0;
    bool _duzTutunGosterildi = false;
    bool _hataliOptikGosterildi = false;
    OptikOkumaSonuc _gosterilenSonuc = OptikOkumaSonuc::bos();
    KagitPtr _sonOkunan = std::make_shared<KagitEntity>();
    bool _kapandi = false;
    bool _genelUyariGosterildi = false;
    bool _uykudaBirakildi = false;  // released when the application went inactive
    std::shared_ptr<bool> _yasiyor = std::make_shared<bool>(true);
};

}
