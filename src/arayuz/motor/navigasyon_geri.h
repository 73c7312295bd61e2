#pragma once

// Going back, and building the screens again, over the global navigator. Every screen the
// navigator opens also goes back on Escape, Alt+Left and the back key while it is the one shown
// and has a screen under it; an open overlay closes first.

#include <QKeySequence>
#include <QList>

#include <functional>

class QWidget;

namespace NavigasyonGeri {
// Back from the screen that holds `icindeki`, when it is the top screen and not the bottom one.
// Returns whether a screen was popped.
bool geriGit(const QWidget* icindeki);
// Whether the screen that holds `icindeki` is the top one and has one under it to go back to.
bool isGeriVar(const QWidget* icindeki);
// Binds the back keys, while `ekran` is the shown screen of its window, to a back action of the
// screen's own (closing with a result, leaving a mode); the navigator then leaves those keys to it.
// One shortcut per distinct key: two on one key would both be ambiguous.
void kisayollariKur(QWidget* ekran, std::function<void()> geri);
// Escape, Alt+Left and the back key.
QList<QKeySequence> geriTuslari();
// Builds the screens of the stack anew from their names and arguments (after a language change),
// top down to the first screen that redraws itself (property "dilDegisinceKendiniKurar" true),
// and opens them again in the same order. Whoever waited for one of the old builds to close
// hears it now, with no result.
void yenidenKur();
}
