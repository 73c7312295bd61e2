#pragma once

#include "arayuz/io/helper/dosya_data.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_entity.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// Booklet index -> its entries, booklets in the order their first group appeared.
using DonusturucuHarita = std::vector<std::pair<int64_t, std::vector<CevapAnahtariEntity>>>;

// The base of readers of foreign key files: a subclass parses the text, the base picks the file.
class BaseDonusturucu {
public:
    virtual ~BaseDonusturucu() = default;

    // None when the text is not of the reader's format.
    virtual std::optional<DonusturucuHarita> parseIcerik(const QString& metin) = 0;
    // The extension the picked file must have, written exactly so.
    virtual QString uzanti() const = 0;

    // One file from the picker; none when nothing was picked or its extension is not the reader's
    // (a warning says so).
    QCoro::Task<std::optional<DosyaData>> dosyaSec();
    // The picked file's bytes, one byte per character, parsed; none when nothing usable was read
    // (a warning says so).
    QCoro::Task<std::optional<DonusturucuHarita>> anahtarlariOku();
};

// The SBSD key format (XML): every `Grup` is one booklet's key. Read, never written. A document
// with a DTD, over 8 MiB or over 200,000 elements gives nothing; groups and questions with missing
// or non-numeric numbers are reported and left out.
class SbsdDonusturucu : public BaseDonusturucu {
public:
    static constexpr qsizetype kEnFazlaKarakter = 8 * 1024 * 1024;
    static constexpr int kEnFazlaEleman = 200'000;

    std::optional<DonusturucuHarita> parseIcerik(const QString& metin) override;
    QString uzanti() const override { return QStringLiteral("sbsd"); }
};
