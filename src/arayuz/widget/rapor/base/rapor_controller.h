#pragma once

#include "arayuz/io/dokuman/isolate/isolate_excel.h"
#include "arayuz/io/dokuman/isolate/isolate_pdf.h"
#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/rapor/base/rapor_base.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

// What a report menu opens the report screen with. The screen shares the report with its opener.
struct RaporControllerArgument {
    std::shared_ptr<RaporBase> rapor;
};

// The report screen's state and its four actions: settings sheet, share, save and print. The
// report fills its lists in the background; the screen shows them as they come.
class RaporController : public ControllerBase {
    Q_OBJECT
public:
    RaporController();
    ~RaporController() override;

    std::shared_ptr<RaporBase> rapor;
    Gozlenebilir<bool> yukleniyor{true};
    Gozlenebilir<QString> baslik;
    Gozlenebilir<GorunumType> gorunumType{GorunumType::secilmedi};
    IsolatePdf pdfIsci;
    IsolateExcel excelIsci;

    // Hand-over points of the three actions: the file helpers unless a test replaces them.
    static inline std::function<QCoro::Task<bool>(QList<DosyaData>)> paylasici;
    static inline std::function<QCoro::Task<bool>(DosyaData)> yazdirici;

    // The ready step: take the report, its view kind and title, and start its content.
    void yuklendi();
    // The on-screen settings sheet: the data settings with live refresh, then the interface
    // settings after a divider.
    QCoro::Task<void> ayarDialog();
    QCoro::Task<void> paylas();
    QCoro::Task<void> kaydet();
    QCoro::Task<void> yazdir();
    // One file run on this screen's report, busy flag and workers: the file settings screen, then
    // the files once it is confirmed.
    QCoro::Task<QList<DosyaData>> _getDosyalar(bool isYazdir);
    // The rows of the settings sheet; the caller owns them.
    AyarWidgetListe ayarSatirlari();

protected:
    void onReady() override { yuklendi(); }
    void onClose() override;
};
