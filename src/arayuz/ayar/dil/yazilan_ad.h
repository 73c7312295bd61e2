#pragma once

#include <QString>

// A name the user typed (a school, a course), marked so that a catalogue template puts it in as
// typed: outside the template's case rule and without an article. The marks never reach the
// filled text.
QString yazilanAd(const QString& metin);
