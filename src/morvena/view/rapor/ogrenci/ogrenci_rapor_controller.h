#pragma once

#include "morvena/view/rapor/sinavlar/menu/karsilastirma_rapor_controller.h"
#include "morvena/view/rapor/ogrenci/ogrenci_rapor_controller_argument.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ogrenci {

// One entry of the menu (an entry without a report is shown but opens nothing).
using OgrenciRaporGiris = KarsilastirmaRaporGiris;

// The per-student report menu: obtains the student and the exams he sat, loads them once into
// its comparison service and opens every report over that one service.
class OgrenciRaporController : public KarsilastirmaRaporController {
    Q_OBJECT
public:
    // What the menu needs of the student list, the exam list and the online exams; the
    // application fills them.
    struct Baglantilar {
        // The student picker; none when it was left without a choice.
        std::function<QCoro::Task<std::shared_ptr<OgrenciEntity>>()> ogrenciSec;
        // The multiple-exam picker (least count; the student to restrict to).
        std::function<QCoro::Task<std::optional<SinavListe>>(std::optional<int>, std::shared_ptr<OgrenciEntity>)>
            sinavlarSec;
        // Scores again the papers of online exams that hold unscored ones.
        std::function<QCoro::Task<void>(SinavListe)> sinavPuanlariniHesapla;
    };
    static Baglantilar& baglantilar();
    // The entries in menu order.
    static const std::vector<OgrenciRaporGiris>& girisler();

    QCoro::Task<void> yuklendi() override;
};

}
