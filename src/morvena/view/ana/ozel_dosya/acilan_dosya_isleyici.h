#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>

// Files the program was opened with (its command line, a file manager, a later start): a key file
// ("mvca") goes to the answer-key import, a form design ("mft", "mvft") to the form import, and
// any other file first to the form import and, when that finds no design in it, to the answer-key
// import, which also reads SBSD. The files are handled one after the other, each import awaited;
// each file gets one answer. Many files at once (more than enFazlaAyriBildirim) give one notice
// that lists the first answers and counts the rest, each answer still written to the log.
class AcilanDosyaIsleyici {
public:
    static constexpr int enFazlaAyriBildirim = 3;

    // The two imports, filled by the entry point; an empty one skips its files. The form import
    // gives back the files it left for another import (with its second argument true, those
    // that hold no design).
    struct Baglantilar {
        std::function<QCoro::Task<void>(QString yol)> cevapAnahtari;
        std::function<QCoro::Task<QStringList>(QStringList yollar, bool isTasarimOlmayanBirak)> formTasarimi;
    };
    static Baglantilar& baglantilar();

    static QCoro::Task<void> isle(QStringList yollar);
    // Takes the files from the runner as they come, for the life of the process; a second call
    // while it listens returns at once. Ends when the runner offers no such channel.
    static QCoro::Task<void> dinle();
    static bool isDinliyor();
};
