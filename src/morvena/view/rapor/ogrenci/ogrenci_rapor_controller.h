#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/rapor/base/rapor_base.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"
#include "morvena/view/rapor/ogrenci/ogrenci_rapor_controller_argument.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ogrenci {

// One entry of the menu: its number, section title, text, icon and the report it builds over
// the loaded comparison. An entry without a report is shown but opens nothing.
struct OgrenciRaporGiris {
    int no = 0;
    std::function<QString()> cerceve;
    std::function<QString()> metin;
    QString ikon;
    std::function<std::shared_ptr<RaporBase>(std::shared_ptr<const KarsilastirmaServis>)> olustur;
};

// The per-student report menu: obtains the student and the exams he sat, loads them once into
// its comparison service and opens every report over that one service.
class OgrenciRaporController : public ControllerBase {
    Q_OBJECT
public:
    using SinavListe = std::vector<SinavPtr>;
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

    OgrenciRaporController();

    Gozlenebilir<bool> yukleniyor{false};
    Gozlenebilir<QString> baslik;
    // Set once the comparison is loaded; the entries open nothing before.
    Gozlenebilir<bool> isYuklendi{false};
    const std::shared_ptr<KarsilastirmaServis> karsilastirmaServis;

    QCoro::Task<void> yuklendi();
    // Builds the entry's report over the loaded comparison and pushes the report screen with it.
    void ac(const OgrenciRaporGiris& giris);

protected:
    void onReady() override;
};

}
