#pragma once

#include <QString>

// A name the user typed (a school, a course), marked so that a catalogue template puts it in as
// typed: outside the template's case rule and without an article. The marks never reach the
// filled text, save the isolate of a right-to-left name. Marked twice, the name stays marked once
// in the filled text, for a template whose text goes into another ("the Fen field already exists").
QString yazilanAd(const QString& metin);
