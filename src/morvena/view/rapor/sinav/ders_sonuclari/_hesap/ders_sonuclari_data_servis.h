#pragma once

#include "morvena/view/rapor/sinav/ders_sonuclari/_hesap/ders_sonuclari_data.h"

#include <qcoro/qcorotask.h>

#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class KagitServis;

namespace sinav::ders_sonuclari {

// The data service of the course-results reports: the exam's papers as classes of students with
// a record per course result, the national-exam point figures, class sums, percentages,
// averages and class courses, the students sorted by the report's key. It only reads the
// working set; course maxima and names are fixed at first use for the service's life.
class DersSonuclariDataServis {
public:
    explicit DersSonuclariDataServis(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    std::vector<SinifData> siniflar;
    std::map<int64_t, double> dersMaxPuanlari;
    std::map<int64_t, QString> dersAdlari;
    // Writes the papers' national-exam figures before each run on a form that has them; the
    // point calculator when unset.
    std::function<QCoro::Task<void>(KagitServis&)> puanHesaplayici;

    // Empties and rebuilds `siniflar`. Classes stand in the order of their first paper.
    QCoro::Task<std::vector<SinifData>*> getData(bool isArtan, bool isSinifaGoreGrupla, QString siralamaTuru);
    // Key order: a course name of the first student, a point-figure name of it, then "3", "6",
    // "1" (code units), "2" (natural); `DilGenel::puan` sorts by total points and a placement
    // figure's name by that figure (0 when missing); any other key keeps paper order.
    QCoro::Task<void> sirala(std::vector<OgrenciData>& ogrenciler, bool isArtan, QString siralamaTuru);
    static void siralaHemen(std::vector<OgrenciData>& ogrenciler, bool isArtan, const QString& siralamaTuru);
    // The extra sort choices of the last `getData`.
    QStringList getPuanSiralamalari() const;

    DersData _getDers(int64_t dersId);
    SinifData& _getSinif(const std::optional<QString>& sinif);

private:
    bool _isPuanliForm() const;
};

}
