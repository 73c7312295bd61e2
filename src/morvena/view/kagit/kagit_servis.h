#pragma once

#include "morvena/view/cevap/cevap_servis.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The working set of one exam's papers: the exam, its answer-key cache and its papers with their
// results; and the paper-image folders. Layout on disk: documents/kagit_resim/<exam id>/<paper
// id>.jpeg; the backup archive, the restore and the wipe of all data work on this layout.
class KagitServis {
public:
    static constexpr const char* resimKlasorAdi = "kagit_resim";

    std::shared_ptr<CevapServis> cevapServis = std::make_shared<CevapServis>();
    SinavPtr sinav = std::make_shared<SinavEntity>();
    // The exam's papers in stored order, answer lists filled from the exam's form.
    std::vector<KagitPtr> kagitlar;

    // Keeps the exam, takes the given answer-key cache or loads a new one (false when that fails,
    // the previous cache staying), then reloads the papers.
    QCoro::Task<bool> setSinav(SinavPtr sinav, std::shared_ptr<CevapServis> cevapServisGelen = nullptr);

    // The root folder of the paper images (no trailing "/"), created when missing; nothing when it
    // cannot be made.
    static std::optional<QString> getKagitKlasorYol();
    // The image folder of one exam, which exists afterwards; nothing when it cannot be made.
    static std::optional<QString> getSinavKagitKlasorYol(int64_t sinavId);
};
