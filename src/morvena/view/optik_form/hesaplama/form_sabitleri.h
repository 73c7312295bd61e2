#pragma once

#include "morvena/view/optik_form/hesaplama/cizgi.h"
#include "morvena/view/optik_form/hesaplama/dortgen.h"
#include "morvenamodel/model/deger_sinirlari.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class KoordinatForm;
class OptikFormAlanEntity;
class OptikFormEntity;
struct KoordinatAlan;

// The fixed sizes of an optical form in grid cells, and the sizes and layouts computed from a
// form's records. The sizes are whole cells; the constant sets differ only in the frame and the
// marks (the large set is used for A5 and A4).
//
// A field orientation other than 1 is laid out as 2 by every rule here, and a field of a kind
// other than answers is one block, whatever its block count.
class FormSabitleri {
public:
    double bosluk = 0.5;                  // margin step, header gap, form-name strip
    double disDikDortgenKalinlik = 0.2;   // outer frame thickness
    double sembolGenislik = 0.75;         // side of a corner or middle mark
    double sembolBosluk = 0.3;            // marks' distance from the frame's inner edge
    double bilgiEtiketYukseklik = 0.5;    // info header label strip
    double bilgiKutuYukseklik = 1.0;      // info header writing box
    double daireDisBosluk = 0.09;         // bubble inset in its cell
    double kareGenislik = 1.0;            // side of one cell

    // The bubble inset every layout uses.
    static constexpr double daireBosluk = 0.09;

    // Paper sides in cells, long and short.
    static constexpr int64_t a7Uzun = 18, a7Kisa = 12;
    static constexpr int64_t a6Uzun = 26, a6Kisa = 17;
    static constexpr int64_t a5Uzun = 38, a5Kisa = 26;
    static constexpr int64_t a4Uzun = 55, a4Kisa = 38;
    static constexpr int64_t a3Uzun = DegerSinirlari::formUzunKenar, a3Kisa = DegerSinirlari::formKisaKenar;

    // Field kinds (`m` of a field record).
    static constexpr int64_t alanAdSoyad = 1;
    static constexpr int64_t alanNumara = 2;
    static constexpr int64_t alanSinif = 3;
    static constexpr int64_t alanKitapcik = 4;
    static constexpr int64_t alanCevap = 5;

    static FormSabitleri getSurum(bool isBuyuk = false);
    void setSurum(bool isBuyuk);
    // The set a form layout uses for a paper type: the large one for A5 and A4.
    static bool isBuyukSurum(int64_t kagitType) { return kagitType == 3 || kagitType == 4; }

    // Sides of a paper type (1 A7, 2 A6, 3 A5, 4 A4, 6 A3; any other value A4).
    static int64_t _getKagitUzunKenar(int64_t kagitType);
    static int64_t _getKagitKisaKenar(int64_t kagitType);
    // Form orientation 2 is portrait; any other value landscape.
    static bool isDikeyForm(int64_t yon) { return yon == 2; }

    static int64_t getIsaretlemeAlaniGenislik(int64_t kagitType, int64_t yon);
    static int64_t getIsaretlemeAlaniYukseklik(int64_t kagitType, int64_t yon);

    // Field orientation 1 runs items across with the options down; everything else runs items
    // down with the options across.
    static bool isYatayAlan(const OptikFormAlanEntity& alan);
    static bool isSayisalAlan(const OptikFormAlanEntity& alan);
    // Option count L, label row D, gap G, digits T and the blocks laid out.
    static int64_t secenekSayisi(const OptikFormAlanEntity& alan);
    static int64_t etiketSatiri(const OptikFormAlanEntity& alan);
    static int64_t boslukMesafe(const OptikFormAlanEntity& alan);
    static int64_t haneSayisi(const OptikFormAlanEntity& alan);
    static int64_t blokSayisi(const OptikFormAlanEntity& alan);

    static int64_t getBlokGenislik(const OptikFormAlanEntity& alan);
    static int64_t getBlokYukseklik(const OptikFormAlanEntity& alan);
    static int64_t getAlanGenislik(const OptikFormAlanEntity& alan);
    static int64_t getAlanYukseklik(const OptikFormAlanEntity& alan);

    // The first of A7, A6, A5, A4 whose landscape marking area takes the left column and, in
    // blocks of (options + 1) columns beside it, at least the question count; 0 when none does.
    static int64_t getKagitTypeFromSoruSayisi(int64_t solGenislik, int64_t solYukseklik, const QString& cevapSecenekleri,
                                              int64_t soruSayisi);
    // Replaces the form's fields with the quick-editor layout (booklet, number, answers) and sets
    // its paper and orientation. The fields keep the ids of the form's fields of their kinds.
    static void setOptikFormAlanlari(const QString& cevapSecenekleri, OptikFormEntity& form,
                                     const std::optional<QString>& kitapcikSecenekleri, const QString& numaraSecenekleri,
                                     int64_t numaraHaneSayisi, int64_t soruSayisi);

    // The layout of one field in its marking area; ustForm may be null.
    static KoordinatAlan getKoordinatAlan(const KoordinatForm* ustForm, const OptikFormAlanEntity& alan);
    // The four lists of a multiple-choice field, in the field frame.
    static std::vector<std::vector<Dortgen>> getIsaretlemeAlanlari(const OptikFormAlanEntity& alan);
    static std::vector<Dortgen> getAlanEtiketleri(const OptikFormAlanEntity& alan);
    static std::vector<Cizgi> getAlanCizgileri(const OptikFormAlanEntity& alan);
    static std::vector<Dortgen> getZebraDesenleri(const OptikFormAlanEntity& alan);
};
