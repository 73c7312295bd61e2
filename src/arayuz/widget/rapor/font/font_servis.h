#pragma once

#include "arayuz/io/kutu/kutu_kayitlari.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

// The report font: the record of box "rf" once one is chosen, else the built-in asset font.
// Holds no state; every call reads the box afresh.
class FontServis {
public:
    static constexpr const char* standartFontAdi = "Roboto-Regular.ttf";
    // The route of the font group screen, opened by the reminder and the settings row.
    static inline const QString grupEkranRota = QStringLiteral("GrupEkran");

    // The chosen font, none while box "rf" is empty. Box errors reach the caller.
    static std::shared_ptr<RaporFont> getFont();
    // Bytes of the chosen font, or of the built-in one when none is chosen; none (after the
    // error notification and a log record) when neither can be read.
    static QCoro::Task<std::optional<QByteArray>> getByteData();
    // With no font chosen: asks whether to choose one and, on yes, opens the font group screen
    // and waits for it. Only advises: the caller goes on whatever the answer.
    static QCoro::Task<void> isFontSecilmediyseUyar();

    // Reads the built-in font; tests replace it to see a missing asset.
    static inline std::function<std::optional<QByteArray>()> standartFontOkuyucu;
};
