#pragma once

#include "arayuz/core/esitlenebilir.h"

#include <QByteArray>
#include <QIcon>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// A file as the system hands it around: a generated document, a picked file, an archive, the log.
// Whoever receives one owns it; its bytes are held in memory.
class DosyaData : public Esitlenebilir<DosyaData> {
public:
    QString boyut;                   // size text for display ("" until set)
    std::optional<QString> ad;       // file name without its extension
    std::optional<QString> uzanti;   // extension without the dot: "pdf", "xlsx", "log"
    std::optional<QByteArray> bytes;

    DosyaData() = default;
    DosyaData(std::optional<QString> ad, std::optional<QByteArray> bytes, std::optional<QString> uzanti);

    static DosyaData fromByteArray(const QString& ad, const QByteArray& bytes, const QString& uzanti);
    // Reads a whole file; throws std::runtime_error when it cannot be read.
    static QCoro::Task<DosyaData> getDosyaDataFromFile(QString yol);

    std::optional<QByteArray> getUint8List() const { return bytes; }
    // name "." extension
    QString tamAd() const;

    // Asset path of the icon the file lists show for this extension, "" for the generic icon.
    QString getIconYolu() const;
    // 48-pixel icon chosen by the extension in lower case.
    QIcon getIcon() const;
    static constexpr int iconBoyutu = 48;

    // Same name and extension; true when this item's name or extension is absent.
    bool isEsit(const DosyaData& other) const override;
};
