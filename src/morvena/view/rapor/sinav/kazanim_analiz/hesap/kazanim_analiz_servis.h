#pragma once

#include "morvena/view/rapor/sinav/kazanim_analiz/hesap/kazanim_analiz_data.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <vector>

class KagitServis;
class KazanimServis;

namespace sinav::kazanim_analiz {

// Learning-outcome counts of one exam's papers: every answer is linked to the outcome of its
// question (a later booklet's answer through its key's reference question) and counted correct,
// wrong or blank within its course and group. It only reads the working set; its outcome data
// are loaded once, over the working set's loaded answer-key cache.
class KazanimAnalizServis {
public:
    explicit KazanimAnalizServis(std::shared_ptr<KagitServis> kagitServis);

    std::vector<DersData> dersler;
    std::shared_ptr<KagitServis> kagitServis;
    std::shared_ptr<KazanimServis> kazanimServis;
    bool isYuklendi = false;

    QCoro::Task<void> initKazanimServis();
    // Empties and refills `dersler`: grouping 1 by class, 2 by student, otherwise one group; sort
    // key "1" by name and "3" by correct percentage at every level, any other key keeps the
    // order of first appearance.
    QCoro::Task<std::vector<DersData>*> getData(int gruplandirma, bool isArtan, QString siralamaTuru);
    // The counting and sorting of getData over the outcome data already loaded.
    std::vector<DersData>& hesapla(int gruplandirma, bool isArtan, const QString& siralamaTuru);

    DersData& _getDers(int64_t dersId);
    static void _siralama(std::vector<DersData>& liste, bool isArtan, const QString& siralamaTuru);
};

}
