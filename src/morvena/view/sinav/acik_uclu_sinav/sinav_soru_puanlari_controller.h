#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvenamodel/model/sinav/sinav_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>

struct SinavSoruPuanlariControllerArgument {
    SinavEntity sinav;
};

// The highest points of each question of an open-ended exam. Confirming hands back the map of
// question number to points when every value lies within 0 to 50.
class SinavSoruPuanlariController : public ControllerBase, public DegisiklikTutan {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("SinavSoruPuanlariEkran");
    static constexpr int64_t enFazlaPuan = 50;

    std::map<int64_t, int64_t> puanlar;
    SinavEntity sinav;
    Gozlenebilir<bool> yuklendiMi{false};
    // Raised when a confirm was refused: every field shows its message.
    Gozlenebilir<int> hatalariGoster{0};

    QCoro::Task<void> yuklendi();
    void onPuanDegisti(int64_t soru, const QString& metin);
    // Closes with the points, or stays open while a value is out of range.
    bool onTamam();
    // The close button and the back keys: asks first when a typed value differs from the loaded one.
    void onKapat();
    bool degisiklikVar() const override { return puanlar != _yuklenenler; }
    QString puanHatasi(int64_t soru) const;
    static QString etiket(int64_t soru);

protected:
    void onReady() override;

private:
    void ekrandanCik();

    std::map<int64_t, int64_t> _yuklenenler;
};
