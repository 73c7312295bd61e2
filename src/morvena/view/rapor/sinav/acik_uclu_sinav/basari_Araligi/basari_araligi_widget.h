#pragma once

#include "morvena/view/rapor/sinav/acik_uclu_sinav/basari_Araligi/basari_araligi_servis.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

class AyarBase;
class QVBoxLayout;

namespace sinav::acik_uclu_sinav {

// The success-range setting of a report: the visibility of the report's own setting 4 and,
// while it is 0 (shown), the range editor: an add chip and one chip per range, each with a
// delete icon. Every build reloads the ranges from the store.
class BasariAraligiWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int64_t ayarId = 4;

    explicit BasariAraligiWidget(AyarBase& rapor, QWidget* ebeveyn = nullptr);

    // The chip texts of the last build: "85-100 A".
    QStringList cipMetinleri() const;
    static QString cipMetni(const BasariAraligiData& d);

    void ciz();
    QCoro::Task<void> setGorunurluk(int deger);
    QCoro::Task<void> ekleTiklandi();
    QCoro::Task<void> duzenleTiklandi(BasariAraligiData d);
    QCoro::Task<void> silTiklandi(BasariAraligiData d);

private:
    AyarBase& _rapor;
    QVBoxLayout* _duzen;
    QWidget* _icerik = nullptr;
    std::vector<BasariAraligiData> _cizilen;
};

}
