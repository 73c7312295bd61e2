#pragma once

#include "morvena/view/optik_form/disari_aktar/base_controller.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace optik_form {

struct OgrencileriYazControllerArgument {
    OptikFormEntity optikForm;
};

// Prints one form filled in for the ticked students of a tree of schools and classes; the
// ticks live in the records loaded for this screen and survive every action.
class OgrencileriYazController : public BaseController {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("OgrencileriYazEkran");

    OgrencileriYazController();

    Gozlenebilir<QString> baslik;
    std::vector<OkulData> okullar;
    // Raised when the tree was loaded or a tick changed.
    Gozlenebilir<int> agac{0};

    QCoro::Task<void> yuklendi();
    QCoro::Task<std::vector<OkulData>> okullariListele();
    void sinifSec(size_t okul, size_t sinif, bool secili);
    void ogrenciSec(size_t okul, size_t sinif, size_t ogrenci, bool secili);
    QCoro::Task<std::optional<std::vector<SinifData>>> _setAyar(bool isDosyaTurleriniGoster = true);
    QCoro::Task<void> kaydet();
    QCoro::Task<void> paylas();
    QCoro::Task<void> yazdir();

protected:
    void onReady() override;

private:
    // The steps before an output: the notes (for a share also the fit-to-page note), the settings,
    // the files. None when a step stopped.
    QCoro::Task<std::optional<QList<DosyaData>>> _dosyalariHazirla(bool isYazdir, bool isPaylas);
};

}
