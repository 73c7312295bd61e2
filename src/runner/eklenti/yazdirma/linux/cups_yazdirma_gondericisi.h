#pragma once

#include "runner/eklenti/yazdirma/yazdirma_gondericisi.h"

// The PDF as a CUPS job of document format application/pdf: the bytes the program wrote, with the
// dialog's choices as job attributes (copies and their collation, page-ranges, sides,
// print-color-mode, and print-scaling "none" unless fit-to-page was chosen) and the document's
// paper as media. CUPS makes whatever the printer needs. The server is the one the system names
// (client.conf, CUPS_SERVER).
class CupsYazdirmaGondericisi : public YazdirmaGondericisi {
public:
    YazdirmaSonuc gonder(const QByteArray& pdf, const YazdirmaData& secim) override;
    // Whether the printing system answers and has a queue. Blocks for at most a few seconds.
    static YaziciDurumu yaziciDurumu();
};
