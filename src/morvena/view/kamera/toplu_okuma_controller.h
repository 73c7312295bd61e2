#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvena/eklenti/optikokuyucu/optik_okuma_sonuc.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <qcoro/qcorotask.h>

#include <any>
#include <functional>
#include <memory>
#include <vector>

namespace kamera {

inline constexpr const char* topluOkumaEkranRota = "TopluOkumaEkran";

struct TopluOkumaControllerArgument {
    std::shared_ptr<KagitServis> kagitServis;
    std::vector<OptikOkumaSonuc> sonuclar;
};

// The review of sheets read from image files, in five groups by their reading state.
class TopluOkumaController : public ControllerBase {
    Q_OBJECT
public:
    struct Baglantilar {
        std::function<QCoro::Task<void>(std::vector<KagitPtr>, std::shared_ptr<KagitServis>)> duzenle;
        std::function<QCoro::Task<bool>(std::vector<KagitPtr>)> silToplu;  // default KagitServis::silToplu
        std::function<void(std::any)> ekraniKapat;                         // default Navigasyon::pop
        std::function<void(QString)> uyariGoster;                          // default the warning notification
        std::function<void(OptikFormEntity)> onizlemeAc;                   // default the form's preview screen
    };
    static Baglantilar& baglantilar();

    using ControllerBase::ControllerBase;

    // Throws "TopluOkumaControllerArgument seçilmedi" after going back on a wrong argument.
    QCoro::Task<void> yuklendi();
    QCoro::Task<bool> hirbiriOkunamadiUyari();
    void okunamayanIleri();
    void okunamayanGeri();
    static std::vector<KagitPtr> getKagitlar(const std::vector<OptikOkumaSonuc>& sonuclar);
    QCoro::Task<void> kagitlariIncele(std::vector<KagitPtr> kagitlar);
    // The editor on a group's papers, or the warning when the group has none.
    QCoro::Task<void> grubuIncele(const std::vector<OptikOkumaSonuc>& grup);
    QCoro::Task<void> hepsiniSil();

    std::shared_ptr<KagitServis> kagitServis;
    // The groups; `gruplarSurum` bumps whenever one changes.
    const std::vector<KagitPtr>& eklenenler() const { return _eklenenler; }
    const std::vector<OptikOkumaSonuc>& eklenemeyenler() const { return _eklenemeyenler; }
    const std::vector<OptikOkumaSonuc>& cokluIsaretliler() const { return _cokluIsaretliler; }
    const std::vector<OptikOkumaSonuc>& kirisikler() const { return _kirisikler; }
    const std::vector<OptikOkumaSonuc>& okunamayanlar() const { return _okunamayanlar; }
    Gozlenebilir<int> gruplarSurum{0};
    Gozlenebilir<int> okunamayanIndex{0};

protected:
    void onReady() override;

private:
    std::vector<KagitPtr> _eklenenler;
    std::vector<OptikOkumaSonuc> _eklenemeyenler, _cokluIsaretliler, _kirisikler, _okunamayanlar;
};

}
