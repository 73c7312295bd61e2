#pragma once

#include "runner/eklenti/yazdirma/yazdirma_dialogu.h"
#include "runner/eklenti/yazdirma/yazdirma_gondericisi.h"

#include <functional>

// The print plugin's road for a PDF: when there is no printer to choose, it says so without a
// dialog (a dialog whose only choice is a file would print nothing); otherwise the dialog
// chooses, then the PDF as it is goes to the printing system, with the document's paper, or to
// the file the dialog named. Nothing is reported as printed unless the receiver took it.
class PdfYazdirmaServis {
public:
    // The dialog, the submitters and the printer check in use; a null one is the system's. Tests
    // put theirs here.
    struct Ortam {
        YazdirmaDialogu* dialog = nullptr;
        YazdirmaGondericisi* yazici = nullptr;
        YazdirmaGondericisi* dosya = nullptr;
        std::function<YaziciDurumu()> yaziciDurumu;
    };
    static Ortam& ortam();

    // `istek.sayfaSayisi` is the PDF's page count. The printer check and the submitter run on a
    // thread of their own; `bitti` is called once, on the calling thread.
    static void yazdir(QByteArray pdf, YazdirmaIstegi istek, std::function<void(YazdirmaSonuc)> bitti);
};
