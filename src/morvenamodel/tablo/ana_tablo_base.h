#pragma once

#include "morvenamodel/tablo/ana_tablo_temel.h"

// Storage-neutral contract of a table of records reached by their id `a`.
template <class X>
class AnaTabloBase : public virtual AnaTabloTemel<X> {
public:
    virtual std::optional<X> getirFromUid(int64_t id, bool isBaglantili = true) = 0;
    virtual bool silFromUid(int64_t id) = 0;
};
