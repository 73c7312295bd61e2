#pragma once

#include "morvena/eklenti/optikokuyucu/data_dortgen.h"
#include "morvena/eklenti/optikokuyucu/okunma_durum_type.h"
#include "morvenamodel/model/kagit/kagit_entity.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

// The result of reading one sheet: the paper read, the state and the message shown with it, and
// the outline and marks found in the image (pixels).
struct OptikOkumaSonuc {
    // Flags of a reading engine; nothing here reads them.
    std::array<bool, 4> bayraklar{false, false, false, false};
    std::shared_ptr<KagitEntity> kagit;  // none until a sheet is read
    OkunmaDurumType durum = OkunmaDurumType::bekleniyor;
    QString mesaj;
    DataDortgen disDortgen;
    std::vector<DataDortgen> koseSembolleri;
    std::vector<DataDortgen> ortaSembolleri;

    // The empty result: nothing read, the prompt to hold the camera over the form.
    static OptikOkumaSonuc bos();
};
