#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/view/yardim/ogretici/ogretici_listeleme.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class DosyaData;

// The tutorial file "ogrt": a JSON object naming a tutorial by its id under "a"; "b" is an
// optional integer that is not used.
class OgreticiDosya {
public:
    static constexpr const char* uzanti = "ogrt";
    static constexpr qsizetype enBuyukBoyut = 64 * 1024;

    int64_t ogreticiId = 0;

    // One character per byte. None for no bytes, more than 64 KB, a text that is no JSON object,
    // or "a" or "b" present and not integers; an absent or null "a" reads as tutorial 0.
    static std::optional<OgreticiDosya> fromBytes(const QByteArray& bayt);
    static QCoro::Task<std::optional<OgreticiDosya>> getFromDosyaData(DosyaData dosya);
};

// One tutorial full screen: a page per step with its picture and caption, the current step and
// the caption switch. Minimising hands the tutorial and the step to the floating button.
class OgreticiDetayController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    Gozlenebilir<int> adim{0};
    Gozlenebilir<bool> altyaziAcik{true};
    Gozlenebilir<bool> yuklendiMi{false};
    OgreticiPtr ogretici;
    std::vector<OgreticiResimEntity> resimler;
    std::vector<OgreticiAdimEntity> adimlar;
    std::map<int64_t, std::optional<QByteArray>> resimBaytlari;

    // Argument check, the update question for a tutorial of a newer version, then the steps.
    QCoro::Task<void> yuklendi();
    // The steps in order with their image records and pictures; a step without its image record
    // is left out. The start step is kept inside the steps loaded.
    QCoro::Task<void> listele();
    // Closes the viewer; minimised, the floating button keeps the tutorial at the current step.
    QCoro::Task<void> kapat(bool kucult);
    void altyaziDegistir() { altyaziAcik.set(!altyaziAcik()); }
    void sayfaDegisti(int sayfa) { adim.set(sayfa); }
    QCoro::Task<void> aciklamaGoster();
    QCoro::Task<void> videoIzle();

    // Opens the tutorial the file names, fetching the whole catalogue once when it is not stored;
    // warns when it is still missing.
    static QCoro::Task<void> ogreticiyiAc(OgreticiDosya dosya);

signals:
    void yuklemeBitti();

protected:
    void onReady() override;
    void onClose() override;

private:
    int _baslangic = 0;
};
