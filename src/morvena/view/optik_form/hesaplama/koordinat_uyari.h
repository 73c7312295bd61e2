#pragma once

#include "morvena/view/optik_form/hesaplama/dortgen.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

class KoordinatForm;

// The layout of one printed notice: `ana` in the marking-area frame, its text the notice's text
// (the photo caption for the place of the student's photo).
struct KoordinatUyari {
    const KoordinatForm* koordinatForm = nullptr;
    OptikFormUyariEntity optikFormUyariEntity;
    Dortgen ana;
};
