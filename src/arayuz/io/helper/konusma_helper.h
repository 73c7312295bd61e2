#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// Speaks texts through the runner's text-to-speech channel in the user's language. The language
// is chosen once per process, on the first call.
class KonusmaHelper {
public:
    // Speaks the text in lower case; a failure shows the error notification and is logged.
    static QCoro::Task<void> seslendir(QString metin);
    // The language the engine was given: the interface language when the engine has it, else
    // "" (the engine's own default). Nothing before the first call.
    static std::optional<QString> secilenDil();
    // As a new process (tests).
    static void sifirla();
};
