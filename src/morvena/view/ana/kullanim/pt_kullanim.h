#pragma once

#include "morvena/view/ana/kullanim/base_kullanim.h"

// The usage-guide videos in Portuguese.
class PtKullanim final : public BaseKullanim {
public:
    QString dilKodu() const override { return QStringLiteral("pt"); }
};
