#pragma once

#include "morvena/view/ana/kullanim/base_kullanim.h"

// The usage-guide videos in Turkish.
class TrKullanim final : public BaseKullanim {
public:
    QString dilKodu() const override { return QStringLiteral("tr"); }
};
