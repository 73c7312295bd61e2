#pragma once

#include "morvena/view/ana/kullanim/base_kullanim.h"

// The usage-guide videos in English, and every language without a class of its own.
class EnKullanim final : public BaseKullanim {
public:
    QString dilKodu() const override { return QStringLiteral("en"); }
};
