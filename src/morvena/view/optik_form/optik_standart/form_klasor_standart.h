#pragma once

#include "morvenamodel/model/form_klasor/form_klasor_entity.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

// Files installed built-in forms into the standard form folders, making a folder (with its fixed
// colour when the name is a standard one) when none of that name exists. One instance per
// installation run; `init` loads the folders and items once.
class FormKlasorStandart {
public:
    QCoro::Task<void> init();

    // True when the form is already in a folder or has been filed now; false when a row could not
    // be stored.
    QCoro::Task<bool> formKlasorYoksaEkle(const OptikFormEntity& form, QString klasorAd);

    // The first folder whose name in lower case equals the name in lower case.
    std::optional<FormKlasorEntity> _getKlasorFromAd(const QString& ad) const;
    std::optional<FormKlasorItemEntity> _getKlasorItemFromUid(int64_t formUid) const;

    // The colour a new folder of this exact name gets, or none.
    static std::optional<QColor> standartRenk(const QString& ad);

    const std::vector<FormKlasorEntity>& klasorler() const { return _klasorler; }
    const std::vector<FormKlasorItemEntity>& itemler() const { return _itemler; }

private:
    std::vector<FormKlasorEntity> _klasorler;
    std::vector<FormKlasorItemEntity> _itemler;
};
