#pragma once

#include "morvena/view/optik_form/hesaplama/cizgi.h"
#include "morvena/view/optik_form/hesaplama/dortgen.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <vector>

class KoordinatForm;

// The layout of one field. `ana` is in the marking-area frame; the four lists are in the field
// frame (origin at the top-left corner of `ana`). Item j of `isaretleme` belongs to question
// n + j (answers) or to character position j (name, number, class); its bubbles are in option
// order.
struct KoordinatAlan {
    const KoordinatForm* koordinatForm = nullptr;  // the owning layout, when there is one
    OptikFormAlanEntity optikFormAlanEntity;
    Dortgen ana;
    std::vector<Cizgi> cizgiler;
    std::vector<Dortgen> etiketler;
    std::vector<std::vector<Dortgen>> isaretleme;
    std::vector<Dortgen> zebraDesenleri;
};
