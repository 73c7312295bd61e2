#pragma once

#include "morvena/view/optik_form/hesaplama/cizgi.h"
#include "morvena/view/optik_form/hesaplama/dortgen.h"
#include "morvena/view/optik_form/hesaplama/form_sabitleri.h"
#include "morvena/view/optik_form/hesaplama/koordinat_alan.h"
#include "morvena/view/optik_form/hesaplama/koordinat_uyari.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The complete coordinate layout of one optical form, in grid cells: the sheet, the outer frame,
// the corner and middle marks, the info header, the marking area, every field and every notice.
// Drawing, painting read answers and the editors all read it; cells become pixels only through
// `katsayi`. It is built in one go and not changed afterwards (the renderer only marks the
// bubbles it draws). Fields and notices point back at it, so it is neither copied nor moved.
//
// Frames of reference: `form`, `dis`, `ic`, the marks, `sembolCerceve`, `bilgi` and `isaretleme`
// are on the sheet; `bilgiCizgiler` and `bilgiEtiket` on `bilgi`; the `ana` of fields and notices
// on `isaretleme`. A bubble is drawn at (isaretleme.x + ana.x + bubble.x) × katsayi.
class KoordinatForm {
public:
    KoordinatForm() = default;
    KoordinatForm(const KoordinatForm&) = delete;
    KoordinatForm& operator=(const KoordinatForm&) = delete;

    OptikFormEntity optikFormEntity;
    FormSabitleri sabitler;
    int katsayi = 50;
    int marginType = 0;

    Dortgen form;  // the whole sheet
    Dortgen dis;   // outer frame
    Dortgen ic;    // inner edge of the frame
    Dortgen sembolS1;  // top left
    Dortgen sembolS2;  // top right
    Dortgen sembolS3;  // bottom right
    Dortgen sembolS4;  // bottom left
    Dortgen sembolO1;
    Dortgen sembolO2;
    // Corners at the centres of the four corner marks: a read sheet image spans it.
    Dortgen sembolCerceve;
    Dortgen bilgi;       // info header: label strip over a writing box
    Dortgen isaretleme;  // marking area
    std::vector<Cizgi> bilgiCizgiler;
    Dortgen bilgiEtiket;
    std::vector<KoordinatAlan> alanlar;
    std::vector<KoordinatUyari> uyarilar;

    // The six marks in the order S1, S4, S2, S3, O1, O2.
    std::array<Dortgen, 6> semboller() const { return {sembolS1, sembolS4, sembolS2, sembolS3, sembolO1, sembolO2}; }

    // The layout of a form; no form stands for an empty record (landscape, A4 sides, no fields).
    // A failure shows the error notice and leaves the rest of the layout as far as it got; a
    // field or notice that fails is left out, the others are built.
    static std::unique_ptr<KoordinatForm> getInstance(const OptikFormEntity* optikForm, int katsayi = 50,
                                                      int marginType = 0);
    static std::unique_ptr<KoordinatForm> getInstance(const OptikFormEntity& optikForm, int katsayi = 50,
                                                      int marginType = 0)
    {
        return getInstance(&optikForm, katsayi, marginType);
    }

    // The first ordered pair (i, j) of distinct entries of `alanlar` whose rectangles overlap.
    std::optional<std::pair<size_t, size_t>> getUstUsteGelenAlanlar() const;
    // The first entry of `alanlar` that leaves the marking area or starts before it.
    std::optional<size_t> getSigmayanAlan() const;

    // True after showing the error with both fields' names when two fields overlap.
    QCoro::Task<bool> isAlanlarUstUsteGeldi() const;
    // False after showing the error with the field's label when a field does not fit.
    bool isAlanlarFormaSigiyor() const;

    // The display name of a field; an answer field of a trial-exam form is named by its course.
    QCoro::Task<std::optional<QString>> getAlanAdi(OptikFormAlanEntity alan) const;

    // Overlap of two rectangles; a shared edge or corner is no overlap.
    static bool _isKesimVar(const Dortgen& a, const Dortgen& b);

    // The header label: name, number, class and exam texts joined by " / ", reversed under a
    // right-to-left text direction, upper-cased.
    static QString bilgiEtiketMetni();

private:
    void _setForm();
    void _setCerceveler();
    void _setSemboller();
    void _setBilgiEtiket();
    void _setBilgiCizgiler();
    void _setAlanlar();
    void _setUyarilar();
};
