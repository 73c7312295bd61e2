#pragma once

#include "morvena/view/cevap/cevap_anahtari_kume.h"
#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QSize>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class KagitServis;
class KoordinatForm;

// Draws one paper as a PNG picture: on its sheet photo, or on the exam's form drawn anew with the
// student filled in. Every mark is ringed by its result, the key's options are dotted, numeric
// boxes are tinted by their result; the drawn form also shows the marks and the typed answers, the
// photo the ring of the booklet bubble. Made for one picture and dropped; nothing is cached.
class KagitFormBoyamaServis {
public:
    static constexpr QRgb dogruRenk = 0xFF00FF00;
    static constexpr QRgb yanlisRenk = 0xFFFF0000;
    static constexpr QRgb anahtarsizRenk = 0xFF0000FF;
    static constexpr QRgb iptalRenk = 0xFF9C27B0;
    static constexpr QRgb kitapcikRenk = 0xFF0000FF;
    static constexpr QRgb isaretRenk = 0xFF000000;
    static constexpr QRgb yaziRenk = 0x8A000000;
    static constexpr int arkaPlanAlfa = 0x42;

    // The key groups of one course and booklet.
    using AnahtarKaynagi = std::function<CevapAnahtariKumeListe(int64_t dersId, int64_t kitapcik)>;

    // What one painting reads besides the base image and the layout.
    struct Secenek {
        bool isFotograf = true;
        bool isAnahtarNoktalari = true;  // key dots
        bool isYuksekPerformans = true;  // light typed text
    };

    // The working set must outlive the picture.
    explicit KagitFormBoyamaServis(const KagitServis& kagitServis);

    // PNG bytes, or nothing when there is no photo or a drawing step draws nothing. A paper
    // without a form, or whose form is gone, gets its photo's bytes unchanged. The photo is
    // decoded to fit `kutu` (device pixels; without one, enBuyukFotografKenari a side), never
    // whole, and painted at that size.
    QCoro::Task<std::optional<QByteArray>> getImage(bool isFotograf, KagitEntity kagit, bool isAnahtariGoster = false,
                                                    QSize kutu = {});
    // The longest side a photo is painted at when no box is given (export, sharing, the camera's
    // panel): a 12-megapixel phone photo keeps its pixels.
    static constexpr int enBuyukFotografKenari = 4096;

    // The layout of a form at 25 pixels per cell for A7 and A6, 20 for every other size.
    static std::unique_ptr<KoordinatForm> _getKoordinatForm(const OptikFormEntity& form);
    static int getKatsayi(int64_t kagitType);
    // How many cells of the sheet lie left of and above a read photo.
    static double getFotografKaymasi(const KoordinatForm& form);

    // The exam's blank form with the paper's student, number, class and booklet filled in.
    static std::optional<QImage> getFormTabani(KoordinatForm& form, const KagitEntity& kagit, bool isYuksekPerformans);
    // The marks painted over a copy of the base image. The paper's answer lists must be filled.
    static QImage boya(const QImage& taban, const KoordinatForm& form, const KagitEntity& kagit, const Secenek& secenek,
                       const AnahtarKaynagi& anahtarlar);
    // The drawn form of one paper with its marks, as PNG: what getImage gives without the photo.
    static std::optional<QByteArray> getFormResmi(KoordinatForm& form, const KagitEntity& kagit, const Secenek& secenek,
                                                  const AnahtarKaynagi& anahtarlar);
    static std::optional<QByteArray> pngYap(const QImage& resim);

private:
    AnahtarKaynagi anahtarKaynagi() const;
    KagitEntity yanitliKopya(const KagitEntity& kagit) const;

    const KagitServis& _kagitServis;
};
