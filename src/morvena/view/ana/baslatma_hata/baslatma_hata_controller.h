#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/io/kutu/depolama_nedeni.h"
#include "arayuz/motor/gozlenebilir.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// What stopped the start: the settings, the main or system database could not be opened, or
// the standard data could not be loaded. `ayrinti` is the technical reason, already in the log;
// `neden` what it ran into when known (a full disk, a read-only data folder, a database in use).
struct BaslatmaHataArgument {
    QString ayrinti;
    DepolamaNedeni neden{};
    // How Try Again starts over; the go-to-welcome callback when empty (the settings are up).
    std::function<QCoro::Task<void>()> tekrarDene{};
};

// The screen a failed start ends on, in place of an endless loading view: it says the data
// could not be opened, names the log file and lets the user save it, try again, or go back to
// the database copy the last upgrade kept.
class BaslatmaHataController : public ControllerBase {
    Q_OBJECT
public:
    // The upgrade-copy restore of the data operations, filled by the entry point; while empty
    // the screen offers no restore.
    struct Baglantilar {
        // The upgrade copies, full paths, oldest version first.
        std::function<QStringList()> yukseltmeYedekleri;
        // Puts the copy in place of the main database; nothing on success, else the user's text
        // of the refusal (the database is then as it was).
        std::function<std::optional<QString>(const QString& kopyaYolu)> yukseltmeYedeginiGeriYukle;
    };
    static Baglantilar& baglantilar();

    using ControllerBase::ControllerBase;

    Gozlenebilir<bool> isBusy{false};
    Gozlenebilir<bool> isYukseltmeYedegiVar{false};

    QString ayrinti() const { return _ayrinti; }
    // The cause in the teacher's words; "" when unknown (the screen then asks for the log).
    Gozlenebilir<QString> nedenMetni;
    QString gunlukDosyaAdi() const;

    // Runs the whole start-up again.
    QCoro::Task<void> tekrarDene();
    // Lets the user save the log file; false when cancelled or the log cannot be read.
    QCoro::Task<bool> gunlukleriPaylas();
    // Confirms with ten extra steps, lets the user pick the copy, restores it and starts again.
    // True when a copy was put in place.
    QCoro::Task<bool> yukseltmeYedeginiGeriYukle();

protected:
    void onInit() override;

private:
    QString _ayrinti;
    DepolamaNedeni _neden;
    std::function<QCoro::Task<void>()> _tekrarDene;
};
