#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvena/view/kagit/kagit_ayar.h"
#include "morvena/view/kagit/tarama/tarama_ayari_degisim.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace kagit {

// The scanning settings: every change is stored at once and marks what the opener must renew.
// Three notices show at most once per program run; their flags are set before they show.
class TaramaAyarlariController : public ControllerBase {
    Q_OBJECT
public:
    static constexpr const char* rota = taramaAyarlariRota;
    static constexpr const char* argumanHatasi = "TaramaAyarlariControllerArguments gerekli";
    static constexpr const char* kagitOkutmaYardimYolu =
        "/yardim/kamera-ile-okutma/kagit-okutma-isleminde-dogrular-ve-yanlislar/index.php";
    static constexpr const char* isikAltindaYardimYolu = "/yardim/kamera-ile-okutma/isik-altinda-okutma/index.php";

    // Process-wide, never stored.
    static inline bool kameraCozunurlukBildirildi = false;
    static inline bool parlamaBildirildi = false;
    static inline bool doluKabulBildirildi = false;
    // As at program start (tests).
    static void bildirimleriSifirla();

    static QCoro::Task<TaramaAyariDegisim> ayarlarEkrani(Ayar ayar) { return taramaAyarlariEkraniAc(ayar); }
    static QString yardimAdresi(const char* yol);

    TaramaAyariDegisim degisim;
    Gozlenebilir<Ayar> ayar;

    void yuklendi();
    // Closes with the change record.
    void onKapat();

    QCoro::Task<void> kameraCozunurlukDegistir(int deger);
    QCoro::Task<void> parlamaTespitDegistir(bool deger);
    void odaklamaDegistir(int deger);
    QCoro::Task<void> doluKabulDegistir(int deger);
    void sinavBilgiDegistir(int deger);
    void kagitlarDugmesiDegistir(int deger);
    // Seconds between readings: whole seconds, the fraction dropped.
    void beklemeSuresiDegistir(double deger);
    void kitapcikKontroluDegistir(bool acik);
    void eslemeKontroluDegistir(bool acik);
    // Turning the guidance warnings off needs ten more confirmations; on is immediate.
    QCoro::Task<bool> yonlendirmeOnayla(bool yeni);

protected:
    void onReady() override { yuklendi(); }
};

}
