/*
 * Declares the lookups that folders and their items add to AnaTabloBase, free of SQLite: a folder
 * by its name, and items by folder or by form.
 */
#pragma once

#include "morvenamodel/model/form_klasor/form_klasor_entity.h"
#include "morvenamodel/tablo/ana_tablo_base.h"

#include <optional>
#include <vector>

class FormKlasorTablo : public virtual AnaTabloBase<FormKlasorEntity> {
public:
    virtual std::optional<FormKlasorEntity> getirFromAd(const QString& ad) = 0;
};

class FormKlasorItemTablo : public virtual AnaTabloBase<FormKlasorItemEntity> {
public:
    virtual std::vector<FormKlasorItemEntity> listeleFromFormKlasor(int64_t klasorUid) = 0;
    virtual std::vector<FormKlasorItemEntity> listeleFromOptikForm(int64_t formUid) = 0;
};
