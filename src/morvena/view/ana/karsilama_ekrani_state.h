#pragma once

#include "arayuz/motor/controller_base.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

// The start-up steps owned by other services. The entry point fills the ones whose service is
// built; an empty one is skipped.
struct KarsilamaAdimlari {
    using Gorev = std::function<QCoro::Task<void>()>;
    Gorev ogreticiKontrolEt;   // started, not awaited
    Gorev mesajlariEsitle;     // started, not awaited
    Gorev standartDataYukle;   // awaited
    Gorev guncellemeKontrolEt; // started, not awaited
    Gorev acilanDosyalar;      // started, not awaited, once the main screen is shown
    // The synchronisation callback registered on every pass; empty: the main database's run.
    std::function<QCoro::Task<bool>(int esitlemeYontemType, bool isBildirimGoster)> esitle;
    // Told the name of each step as it begins (tests, diagnostics).
    std::function<void(const QString& adim)> izle;
};

// The state of the welcome screen: the start-up sequence, run once after the first frame.
class KarsilamaEkraniState : public ControllerBase {
    Q_OBJECT
public:
    // Screens the sequence may end on; while a route is not registered the step is skipped.
    static constexpr const char* anaEkranRota = "AnaEkran";
    static constexpr const char* qrGirisRota = "KullaniciWebOturumAcmaEkran";
    // Where a start ends that could not open its data (argument BaslatmaHataArgument).
    static constexpr const char* hataRota = "BaslatmaHataEkrani";

    static KarsilamaAdimlari& adimlar();

    using ControllerBase::ControllerBase;

    // The whole sequence; `baglam` is the screen's widget.
    QCoro::Task<void> widgetYuklendi(QWidget* baglam);
    // Raises the start event and returns without waiting for the synchronisation it may start.
    static QCoro::Task<void> esitlemeYap();

protected:
    void onInit() override;
    void onReady() override;
};

// The background-task set-up: cancels every scheduled task; the desktop has no such service, so
// the refusal is logged and nothing else happens.
class ArkaplanIslemHelper {
public:
    static constexpr const char* kanal = "morvena/arka_plan";
    static QCoro::Task<void> init();
};
