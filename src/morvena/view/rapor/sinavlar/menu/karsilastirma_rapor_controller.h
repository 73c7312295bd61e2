#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/rapor/base/rapor_base.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One entry of a comparison menu: its number in the menu's order, its section title, its text,
// its icon and the report it builds over the loaded comparison. An entry without a report is
// shown but opens nothing.
struct KarsilastirmaRaporGiris {
    int no = 0;
    std::function<QString()> cerceve;
    std::function<QString()> metin;
    QString ikon;
    std::function<std::shared_ptr<RaporBase>(std::shared_ptr<const KarsilastirmaServis>)> olustur;
};

// What the multi-exam and the per-student report menus share: the busy flag, the title and the
// one comparison every report of the menu reads; the load once the exams are known, and the
// opening of an entry.
class KarsilastirmaRaporController : public ControllerBase {
    Q_OBJECT
public:
    using SinavListe = std::vector<SinavPtr>;

    Gozlenebilir<bool> yukleniyor{false};
    Gozlenebilir<QString> baslik;
    // Set once the comparison is loaded; the entries open nothing before.
    Gozlenebilir<bool> isYuklendi{false};
    const std::shared_ptr<KarsilastirmaServis> karsilastirmaServis;

    virtual QCoro::Task<void> yuklendi() = 0;
    // Builds the entry's report over the loaded comparison and pushes the report screen with it.
    void ac(const KarsilastirmaRaporGiris& giris);

protected:
    KarsilastirmaRaporController();

    void onReady() override;
    // Clears the busy flag and pops the menu.
    void _kapat();
    // Loads the chosen exams: without any the menu closes with the no-exam warning; otherwise the
    // online exams are scored again, the title becomes `yeniBaslik` and the comparison is loaded
    // (on `ogrenci` when given). A failure is logged at `konum` and closes the menu.
    QCoro::Task<void> _yukle(std::optional<SinavListe> sinavlar,
                             std::function<QCoro::Task<void>(SinavListe)> sinavPuanlariniHesapla, QString yeniBaslik,
                             std::shared_ptr<OgrenciEntity> ogrenci, QString konum);
};
