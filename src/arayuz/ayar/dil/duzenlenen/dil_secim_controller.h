#pragma once

#include "arayuz/ayar/dil/dil_data.h"
#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <memory>

// The language picker: lists the shipped languages with a search and answers the one tapped.
class DilSecimController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    GozlenebilirListe<std::shared_ptr<DilData>> gosterilenler;
    Gozlenebilir<bool> aramaModu{false};

    void yuklendi();
    void onAra(const QString& metin);
    // Closes the picker (and anything open over it) with the entry as its result.
    void onKapat(std::shared_ptr<DilData> dil);

protected:
    void onReady() override { yuklendi(); }
};
