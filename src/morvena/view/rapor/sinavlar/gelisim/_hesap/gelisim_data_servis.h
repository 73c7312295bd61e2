#pragma once

#include "morvena/view/rapor/sinavlar/gelisim/_hesap/gelisim_data.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <vector>

class KarsilastirmaServis;

namespace sinavlar::gelisim {

// The data service of the progress reports: the compared exams' papers as class groups of
// students with their exams and courses. It only reads the menu's comparison service.
class GelisimDataServis {
public:
    explicit GelisimDataServis(std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis);

    std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis;
    // Rebuilt by every run; the caller receives this same list.
    std::vector<SinifData> siniflar;

    // Groups by "1"/"2" class name or "3" average net, students by "1" name, "2" number or
    // "3" average net; any other key keeps first-met groups and ranked students.
    QCoro::Task<std::vector<SinifData>*> getData(bool isArtan, bool isGruplandir, QString siralamaTuru);
    // The same build without yielding.
    std::vector<SinifData>& olustur(bool isArtan, bool isGruplandir, const QString& siralamaTuru);

    // The number text of a paper as a whole number; 0 when it is none.
    static int64_t numaraOku(const QString& metin);
};

}
