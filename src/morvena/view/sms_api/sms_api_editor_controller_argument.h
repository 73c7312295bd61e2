#pragma once

#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"
#include "morvenamodel/model/sinav/sinav_entity.h"

#include <optional>
#include <vector>

// Opens the SMS provider editor: on an exam, on chosen students, or on chosen papers; the
// recipient kind, when given, is the one already chosen on the way there.
struct SmsApiEditorControllerArgument {
    std::optional<SinavEntity> sinav;
    std::optional<std::vector<OgrenciEntity>> ogrenciler;
    std::optional<std::vector<KagitEntity>> kagitlar;
    std::optional<int> aliciType{};
};
