#pragma once

#include "arayuz/widget/ayar/ayar_satiri.h"

#include <qcoro/qcorotask.h>

// The report font row: the chosen font's name under the title; a tap leads to the font screens.
class FontAyarWidget : public AyarSatiri {
    Q_OBJECT
public:
    explicit FontAyarWidget(QWidget* ebeveyn = nullptr);

    // Reads the chosen font's name anew; empty when none is chosen.
    void yenile();
    // The tap: needs a connection, then opens the font group screen and waits for it.
    QCoro::Task<void> _fontSec();

protected:
    void satirTiklandi() override;
    // Enter and Space start the choice as a tap does.
    void keyPressEvent(QKeyEvent* olay) override;
};
