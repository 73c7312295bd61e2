#pragma once

#include "arayuz/core/ad_deger.h"
#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/view/kullanici/kullanici_form.h"

#include <qcoro/qcorotask.h>

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class CevapServis;

struct PuanGuncelleControllerArgument {
    std::shared_ptr<CevapServis> cevapServis;
};

// Gives one points value to a range of questions of the ticked courses and booklets, storing
// each changed entry of the exam's answer-key cache.
class PuanGuncelleController : public ControllerBase, public DegisiklikTutan {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    bool isGuncellendi = false;  // the screen's result
    std::shared_ptr<CevapServis> cevapServis;
    std::vector<AdDeger> dersler;      // copies of the cache's options, unticked
    std::vector<AdDeger> kitapciklar;
    QString hata;  // set when the argument was missing or wrong

    FormAlani ilkSoru{{&PuanGuncelleController::tamSayiKurali}};
    FormAlani sonSoru{{&PuanGuncelleController::tamSayiKurali, [this](const QString& m) { return sonSoruKurali(m); }}};
    FormAlani tekSoruPuani{{&PuanGuncelleController::reelKurali}};
    FormAlani toplamPuan{{&PuanGuncelleController::reelKurali}};

    bool yuklendi();
    void soruSayisinaGoreHesapla();
    void toplamSoruyaGoreHesapla();
    QCoro::Task<bool> onGuncelle();
    // The back button and the back keys: asks first when a typed value or a tick is not saved.
    void onKapat();
    bool degisiklikVar() const override { return girdiler() != _saklananlar; }

    static QString reelYaz(double deger);

signals:
    // The course and booklet options are in place.
    void seceneklerHazir();

protected:
    void onInit() override { yuklendi(); }
    void onClose() override;

private:
    static QString tamSayiKurali(const QString& metin);
    static QString reelKurali(const QString& metin);
    QString sonSoruKurali(const QString& metin) const;
    // The question count of a valid range, or nothing.
    std::optional<int64_t> aralikSayisi() const;
    // The four texts, then a tick mark per course and booklet.
    QStringList girdiler() const;
    void ekrandanCik();

    QStringList _saklananlar;
};
