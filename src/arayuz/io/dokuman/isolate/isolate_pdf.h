#pragma once

#include "arayuz/core/isolate.h"
#include "arayuz/io/dokuman/dokuman_data.h"
#include "arayuz/io/dokuman/pdf/pdf_dokuman.h"
#include "arayuz/io/dokuman/pdf/pdf_olusturucu_base.h"

#include <QByteArray>
#include "arayuz/core/locale.h"

#include <optional>

// The PDF worker of a report screen or export: documents are laid out by the caller, rendered and
// serialised here, one at a time. A reply of none is the callers' no-file case.
class IsolatePdf {
public:
    IsolatePdf();

    void start() { _isci.start(); }
    QCoro::Task<std::optional<QByteArray>> getFile(PdfDokuman dokuman);
    // The builder's document laid out on the calling thread while the worker renders the pages
    // already finished; the builder is used only before the first suspension.
    QCoro::Task<std::optional<QByteArray>> getFile(PdfOlusturucuBase& olusturucu);
    // The general PDF of a record: laid out here on the calling thread, rendered in the worker.
    QCoro::Task<std::optional<QByteArray>> getFileFromDokumanData(DokumanData data);
    void kill() { _isci.kill(); }

    bool baslatildi() const { return _isci.baslatildi(); }
    bool calisiyor() const { return _isci.calisiyor(); }

    // Footer date of a general PDF: day.month.year in Latin digits for Arabic locales, otherwise
    // absent (the builder's short date).
    static std::optional<QString> footerTarihi(const std::optional<Locale>& locale);

private:
    Isolate _isci;
};
