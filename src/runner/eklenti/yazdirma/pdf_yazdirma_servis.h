#pragma once

#include "runner/eklenti/yazdirma/yazdirma_dialogu.h"
#include "runner/eklenti/yazdirma/yazdirma_gondericisi.h"

#include <functional>

// The print plugin's road for a PDF: the dialog chooses, then the PDF as it is goes to the printing
// system, or to the file the dialog named. Nothing is reported as printed unless the receiver took it.
class PdfYazdirmaServis {
public:
    // The dialog and the submitters in use; a null one is the system's. Tests put theirs here.
    struct Ortam {
        YazdirmaDialogu* dialog = nullptr;
        YazdirmaGondericisi* yazici = nullptr;
        YazdirmaGondericisi* dosya = nullptr;
    };
    static Ortam& ortam();

    // `istek.sayfaSayisi` is the PDF's page count. The submitter runs on a thread of its own;
    // `bitti` is called once, on the calling thread.
    static void yazdir(QByteArray pdf, YazdirmaIstegi istek, std::function<void(YazdirmaSonuc)> bitti);
};
