#pragma once

#include "runner/eklenti/yazdirma/yazdirma_gondericisi.h"

// Print to file: the file holds the program's PDF bytes as they are, or, for a page range, a PDF
// of exactly those pages cut from it. Copies (and so their order), sides, colour, paper and
// fitting are the paper's business and leave the file as it is: the file is the document.
class DosyaYazdirmaGondericisi : public YazdirmaGondericisi {
public:
    YazdirmaSonuc gonder(const QByteArray& pdf, const YazdirmaData& secim) override;
};
