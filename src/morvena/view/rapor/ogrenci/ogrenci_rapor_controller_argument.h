#pragma once

#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

// Opens the per-student report menu on one student.
struct OgrenciRaporControllerArgument {
    OgrenciEntity ogrenci;
};
