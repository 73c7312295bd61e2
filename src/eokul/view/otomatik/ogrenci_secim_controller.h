#pragma once

#include "arayuz/motor/controller_base.h"
#include "eokul/sonuc/ogrenci_data.h"

#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace eokul {

// The students to choose from: the caller's own objects, whose marks the selection sets.
struct OgrenciSecimControllerArgument {
    std::vector<OgrenciPtr> ogrenciler;
};

// One class group: its own box, its text and its students.
struct SinifData {
    bool isTumuSecili = false;
    QString ad;
    std::vector<OgrenciPtr> ogrenciler;
};
using SinifPtr = std::shared_ptr<SinifData>;

// Picks the students an import reads extra information for. The result is the ticked students
// (std::vector<OgrenciPtr>) on confirm, nothing on close.
class OgrenciSecimController : public ControllerBase {
    Q_OBJECT
public:
    explicit OgrenciSecimController(QObject* ebeveyn = nullptr);

    std::vector<OgrenciPtr> ogrenciler;
    std::vector<SinifPtr> siniflar;

    // Groups by class text (code-unit order, "10A" before "9A"), students by number (none: 0).
    void setSiniflar();
    SinifData& getSinifData(const QString& ad);
    void onTamam();

    // The class box sets every student of the class; a student's box leaves the class box as it
    // is. A change without a value counts as false.
    void sinifSec(SinifData& sinif, std::optional<bool> deger);
    void ogrenciSec(OgrenciData& ogrenci, std::optional<bool> deger);
    std::vector<OgrenciPtr> seciliOgrenciler() const;

    // Closes the screen (overlays too) with the result; tests replace it.
    std::function<void(std::any)> kapatici;

signals:
    void degisti(bool);

protected:
    void onReady() override;
};

} // namespace eokul
