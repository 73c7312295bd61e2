#pragma once

#include "arayuz/core/isolate.h"
#include "arayuz/io/dokuman/pdf/pdf_dokuman.h"

#include <QByteArray>
#include <QList>

#include <optional>

// The image-to-PDF worker: one A4 page per image with 1-pt margins, all pages portrait when the
// first image (as displayed) is taller than wide, else landscape; each image centred and scaled
// to fit without distortion.
class IsolateResimPdf {
public:
    IsolateResimPdf();

    void start() { _isci.start(); }
    QCoro::Task<std::optional<QByteArray>> getFile(QList<QByteArray> resimler);
    void kill() { _isci.kill(); }

    bool baslatildi() const { return _isci.baslatildi(); }
    bool calisiyor() const { return _isci.calisiyor(); }

    // The document of the images; throws when an image cannot be read. Runs inside the worker.
    static PdfDokuman dokuman(const QList<QByteArray>& resimler);

private:
    Isolate _isci;
};
