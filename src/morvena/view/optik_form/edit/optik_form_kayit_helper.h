#pragma once

#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

// What the quick and the advanced editor do alike when they store a form.
class OptikFormKayitHelper {
public:
    // Adds the form to the table, or updates it there. A refusal or an error (logged at yer)
    // warns with the item word and gives false.
    static bool yaz(OptikFormEntity& form, bool guncelle, const QString& itemAd, const QString& yer);
    // The question before a stored form is changed; true when confirmed.
    static QCoro::Task<bool> degisiklikOnayi();
    // Raises a synchronisation event without waiting for it.
    static void olay(EsitlemeOlayType tur);
};
