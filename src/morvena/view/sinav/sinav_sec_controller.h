#pragma once

#include "morvena/view/sinav/sinav_liste_controller.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

// The exam pickers other screens choose exams through, and the question that sends the user to
// the exam editor. As a controller it is the exam list itself, registered under its own class.
class SinavSecController : public SinavListeController {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("SinavSecimEkran");

    // One exam, or none when the picker was closed.
    static QCoro::Task<SinavPtr> sinavSec();
    // At least `modalCokluSecimMin` exams (2 when none), in the order of the sorted list; with a
    // student only the exams of the student's school in which a paper carries the student's
    // number, each once. None when the picker was closed.
    static QCoro::Task<std::optional<std::vector<SinavPtr>>>
    sinavlarSec(std::optional<int> modalCokluSecimMin = std::nullopt, std::shared_ptr<OgrenciEntity> ogrenciEntity = nullptr);
    // Asks to complete the exam and opens the editor on consent; true when the editor closed with its result.
    static QCoro::Task<bool> sinaviGuncelleyin(QString neden, SinavPtr sinav);
};
