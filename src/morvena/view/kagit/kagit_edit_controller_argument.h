#pragma once

#include "morvenamodel/model/kagit/kagit_entity.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class KagitServis;

// Opens the paper editor (route "KagitEditEkran"). Its close result is whether a paper was saved.
struct KagitEditControllerArgument {
    // The papers to show; none: a new blank paper of the exam.
    std::optional<std::vector<std::shared_ptr<KagitEntity>>> kagitlar;
    std::shared_ptr<KagitServis> kagitServis;
    // After a new paper is saved a fresh blank paper takes its place.
    bool isYeniKagitIleDevamEt = false;
    std::optional<QString> uyariMesaji;
    bool isUyariDialogGoster = false;
    bool isIcerikEkrani = true;
};
