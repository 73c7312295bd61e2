#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvena/view/kagit/kagit_servis.h"

#include <QString>

#include <memory>
#include <vector>

namespace kagit {

// The picker's argument: the working set of the exam, loaded.
struct OgrenciSecimControllerArgument {
    std::shared_ptr<KagitServis> kagitServis;
};

// One class of the picker: its tick, its name and its students without a paper.
struct SinifData {
    bool secili = false;
    QString sinifAd;
    std::vector<OgrenciPtr> ogrenciler;
};
using SinifDataPtr = std::shared_ptr<SinifData>;

// The students of the exam's school who have no paper yet, by class; answers the ticked ones.
// The ticks are the students' own selection flags, cleared whenever the classes are built.
class OgrenciSecimController : public ControllerBase {
    Q_OBJECT
public:
    static constexpr const char* argumanHatasi = "KagitServis ayarlanmadı";

    std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();
    GozlenebilirListe<SinifDataPtr> siniflar;

    void yuklendi();
    void sinifDatalariniOlustur();
    SinifData& getSinif(const QString& sinifAd);
    // The ticked students class by class; none ticked: the warning, and the screen stays.
    void onTamam();

    // The class tick: the class and each of its students take the value.
    void sinifSec(const SinifDataPtr& sinif, bool deger);
    void ogrenciSec(const OgrenciPtr& ogrenci, bool deger);
    std::vector<OgrenciPtr> seciliOgrenciler() const;

signals:
    void siniflarOlusturuldu(bool);

protected:
    void onReady() override { yuklendi(); }
};

}
