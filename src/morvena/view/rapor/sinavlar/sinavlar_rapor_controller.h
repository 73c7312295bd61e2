#pragma once

#include "morvena/view/rapor/sinavlar/menu/karsilastirma_rapor_controller.h"
#include "morvena/view/rapor/sinavlar/sinavlar_rapor_controller_argument.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sinavlar {

// One entry of the menu (an entry without a report is shown but opens nothing).
using SinavlarRaporGiris = KarsilastirmaRaporGiris;

// The multi-exam report menu: obtains the exams, loads them once into its comparison service
// and opens every report over that one service.
class SinavRaporController : public KarsilastirmaRaporController {
    Q_OBJECT
public:
    // What the menu needs of the exam list and the online exams; the application fills them.
    struct Baglantilar {
        // The multiple-exam picker (least count, none meaning 2; a student to restrict to);
        // none when it was left without a choice.
        std::function<QCoro::Task<std::optional<SinavListe>>(std::optional<int>, std::shared_ptr<OgrenciEntity>)>
            sinavlarSec;
        // Scores again the papers of online exams that hold unscored ones.
        std::function<QCoro::Task<void>(SinavListe)> sinavPuanlariniHesapla;
    };
    static Baglantilar& baglantilar();
    // The entries in menu order.
    static const std::vector<SinavlarRaporGiris>& girisler();

    QCoro::Task<void> yuklendi() override;
};

}
