#pragma once

#include "arayuz/core/esitlenebilir.h"
#include "morvenamodel/model/form_klasor/form_klasor_entity.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// One node of the form tree: a form (top level or inside a folder) or a folder with its forms.
// Exactly one of the form and the folder is set; folder nodes are always top level.
class FormItem : public Esitlenebilir<FormItem> {
public:
    bool isAcik = false;
    std::shared_ptr<OptikFormEntity> optikForm;
    // The record that files this form in its folder; none at the top level.
    std::optional<FormKlasorItemEntity> formKlasorItem;
    std::shared_ptr<FormKlasorEntity> formKlasor;
    // For a form inside a folder: the folder node that lists it.
    std::weak_ptr<FormItem> klasorItem;
    // For a folder node: its forms, in display order.
    std::vector<std::shared_ptr<FormItem>> formlar;

    static std::shared_ptr<FormItem> formdan(std::shared_ptr<OptikFormEntity> form)
    {
        auto i = std::make_shared<FormItem>();
        i->optikForm = std::move(form);
        return i;
    }
    static std::shared_ptr<FormItem> klasorden(std::shared_ptr<FormKlasorEntity> klasor)
    {
        auto i = std::make_shared<FormItem>();
        i->formKlasor = std::move(klasor);
        return i;
    }

    bool isKlasor() const { return formKlasor != nullptr; }
    QString ad() const
    {
        if (formKlasor)
            return formKlasor->c;
        return optikForm ? optikForm->c : QString();
    }
    // Nodes are told apart by identity.
    bool isEsit(const FormItem& diger) const override { return this == &diger; }

    // Sorts this folder's forms: kind 0 name, 1 change time, 2 question count, 3 paper type,
    // 4 exam type; any other kind keeps their order.
    void sirala(int tur, bool isArtan);
};
