#pragma once

#include "morvena/view/ana/kullanim/base_kullanim.h"

// The usage-guide videos in Indonesian.
class IdKullanim final : public BaseKullanim {
public:
    QString dilKodu() const override { return QStringLiteral("id"); }
};
