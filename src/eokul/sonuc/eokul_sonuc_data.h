#pragma once

#include "eokul/sonuc/okul_data.h"

#include <QString>

#include <vector>

namespace eokul {

// The result of one import, filled in place by the collection run and owned by its starter.
class EokulSonucData {
public:
    // How the collection run ended: the saving step keeps only what a complete run brought.
    enum class Tamamlanma {
        tamamlandi,    // every page was read
        yarimKaldi,    // interrupted: ended by the user or by a failing site
        beklenmedik,   // a page came in a shape the reader did not expect
    };

    EokulSonucData() = default;

    bool isIptal = false;                 // never saved when set
    std::vector<OkulPtr> okullar;         // in the order first named
    Tamamlanma tamamlanma = Tamamlanma::tamamlandi;
    // The run took only the chosen students, so a missing student is no sign of a removal.
    bool isFiltreli = false;

    // The school of this name (compared exactly), appended when there is none.
    OkulPtr getOkulYoksaEkle(const QString& ad);
    // Whether any student was received; courses alone do not count.
    bool isAlindi() const;
};

} // namespace eokul
