#pragma once

#include "morvenamodel/model/kagit/kagit_entity.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class KagitServis;

// The paper editor's argument record. The editor puts each paper it saves into `kaydedilen`, so
// a flow that opened it on one paper learns which paper went in; its close result stays the
// saved flag.
struct KagitEditControllerArgument {
    static constexpr const char* rota = "KagitEditEkran";

    std::optional<std::vector<std::shared_ptr<KagitEntity>>> kagitlar;
    std::shared_ptr<KagitServis> kagitServis;
    // After a new paper is saved: true puts a new empty paper in its place, false takes it out.
    bool isYeniIleDevamEt = true;
    std::optional<QString> uyari;
    bool isUyariDialogGoster = false;
    bool isIcerikEkrani = true;
    std::shared_ptr<std::shared_ptr<KagitEntity>> kaydedilen = std::make_shared<std::shared_ptr<KagitEntity>>();
};
