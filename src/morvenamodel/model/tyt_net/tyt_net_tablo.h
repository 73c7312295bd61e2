#pragma once

#include "morvenamodel/model/tyt_net/tyt_net_entity.h"
#include "morvenamodel/tablo/ana_tablo_base.h"

#include <optional>

class SqliteBatch;

class TytNetTablo : public virtual AnaTabloBase<TytNetEntity> {
public:
    virtual std::optional<TytNetEntity> getirFromOgrenciUid(int64_t ogrenciUid) = 0;
    // True when a row was deleted (with a batch: when one was found as the delete was added).
    virtual bool silFromOgrenciUid(int64_t ogrenciUid, SqliteBatch* batch = nullptr) = 0;
};
