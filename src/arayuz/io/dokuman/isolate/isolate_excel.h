#pragma once

#include "arayuz/core/isolate.h"
#include "arayuz/io/dokuman/dokuman_data.h"

#include <QByteArray>

#include <optional>

// The Excel worker: builds the whole workbook of a record away from the user-interface thread.
class IsolateExcel {
public:
    IsolateExcel();

    void start() { _isci.start(); }
    // The xlsx bytes, or none; a failure is shown as an error and logged at
    // "IsolateExcel->_kaydetDokuman".
    QCoro::Task<std::optional<QByteArray>> getFile(DokumanData data);
    void kill() { _isci.kill(); }

    bool baslatildi() const { return _isci.baslatildi(); }
    bool calisiyor() const { return _isci.calisiyor(); }

private:
    Isolate _isci;
};
