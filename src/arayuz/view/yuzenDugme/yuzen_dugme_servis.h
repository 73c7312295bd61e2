#pragma once

#include <QObject>

// The floating-button service: the application root listens to its state stream and redraws
// the floating buttons and the assistant bubble on every event.
class YuzenDugmeServis : public QObject {
    Q_OBJECT
public:
    static YuzenDugmeServis& inst();

    // Asks the root to place or hide the floating buttons by the current flags and settings.
    void durumDegisti() { emit durum(); }

signals:
    void durum();

private:
    YuzenDugmeServis() = default;
};
