#pragma once

#include "arayuz/core/isolate.h"

#include <QByteArray>
#include <QList>

#include <qcoro/qcorotask.h>

#include <optional>

class DosyaData;

// One zip request: the records to pack. The request is copied into the worker; the bytes of the
// records are shared read-only, never written by either side.
struct IsolateZipData {
    QList<DosyaData> dosyalar;
};

// Packs file records into a zip archive in a background worker ("Zip Isolate"), so the window
// stays free while it runs. Requests are answered one after another, in arrival order.
class IsolateZip {
public:
    IsolateZip();
    ~IsolateZip();

    // The archive bytes of the records with bytes (FileHelper::zipOlustur), or nothing when the
    // archive cannot be built or the worker does not run. Starts the worker on first use.
    QCoro::Task<std::optional<QByteArray>> getFile(QList<DosyaData> dosyalar);
    void start();
    // Stops the worker; a stopped object does not start again.
    void kill();
    bool isCalisiyor() const { return _isci.calisiyor(); }

    // For one archive: builds it in a new worker and stops the worker when done.
    static QCoro::Task<std::optional<QByteArray>> tekArsiv(QList<DosyaData> dosyalar);

private:
    Isolate _isci;
    bool _durduruldu = false;
};
