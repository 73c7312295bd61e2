#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/rapor/base/rapor_ayar_controller_argument.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <vector>

class RaporBase;

// The report file settings: output kinds, look, the report's own and its data settings. Every
// row stores its value at once; confirming checks the chosen kinds and closes with true.
class RaporAyarController : public ControllerBase {
    Q_OBJECT
public:
    static inline const QString rota = QString::fromLatin1(RaporAyarRota::ad);

    using ControllerBase::ControllerBase;
    ~RaporAyarController() override;

    RaporBase* rapor = nullptr;
    bool isYazdir = false;
    Gozlenebilir<bool> isYuklendi{false};
    // Section headings, setting rows and dividers in display order. The view parents them; rows
    // it never took are deleted with the controller.
    std::vector<QPointer<QWidget>> ayarListesi;

    // Fills ayarListesi from the report once per opening.
    void setIcerik();
    // Confirmation: warns and stays when no kind, or more than one for printing, is chosen.
    QCoro::Task<void> onTamam();
    // The kinds confirmation counts: in print mode only the PDF and the chart documents.
    int secilenDosyaTuruSayisi() const;

    // A divider of the list, told apart by its object name.
    static QWidget* ayiriciYap();
    static inline const QString ayiriciAdi = QStringLiteral("raporAyarAyirici");

protected:
    void onReady() override;

private:
    void bolumEkle(const QString& baslik, std::vector<QWidget*> satirlar);
};
