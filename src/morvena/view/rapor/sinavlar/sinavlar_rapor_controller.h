#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/rapor/base/rapor_base.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"
#include "morvena/view/rapor/sinavlar/sinavlar_rapor_controller_argument.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sinavlar {

// One entry of the menu: its number in the menu's order, its section title, its text, its icon
// and the report it builds over the loaded comparison. An entry without a report is shown but
// opens nothing.
struct SinavlarRaporGiris {
    int no = 0;
    std::function<QString()> cerceve;
    std::function<QString()> metin;
    QString ikon;
    std::function<std::shared_ptr<RaporBase>(std::shared_ptr<const KarsilastirmaServis>)> olustur;
};

// The multi-exam report menu: obtains the exams, loads them once into its comparison service
// and opens every report over that one service.
class SinavRaporController : public ControllerBase {
    Q_OBJECT
public:
    using SinavListe = std::vector<SinavPtr>;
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

    SinavRaporController();

    Gozlenebilir<bool> yukleniyor{false};
    Gozlenebilir<QString> baslik;
    // Set once the comparison is loaded; the entries open nothing before.
    Gozlenebilir<bool> isYuklendi{false};
    const std::shared_ptr<KarsilastirmaServis> karsilastirmaServis;

    QCoro::Task<void> yuklendi();
    // Builds the entry's report over the loaded comparison and pushes the report screen with it.
    void ac(const SinavlarRaporGiris& giris);

    // Without a link to the online exams: each online exam whose papers include one without any
    // counted answer has all its papers scored again.

protected:
    void onReady() override;
};

}
