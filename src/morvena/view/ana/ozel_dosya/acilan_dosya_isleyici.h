#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// Files the program was opened with (its command line, a file manager, a later start): a key file
// ("mvca") goes to the answer-key import, a form design ("mft", "mvft") to the form import, and
// any other file first to the form import and, when that finds no design in it, to the answer-key
// import, which also reads SBSD. The files are read in order by a worker, so the window answers
// meanwhile, and each is told apart before any is opened: every file gets its answer at once (a
// few at once a notice each for those not taken, many at once one notice that names every file),
// and then the files taken open one after the other, each with its dialogs and screen awaited.
class AcilanDosyaIsleyici {
public:
    static constexpr int enFazlaAyriBildirim = 3;
    // The largest file any import takes; each import holds its own bound within it.
    static constexpr qint64 enFazlaBayt = 8ll * 1024 * 1024;

    // What an import makes of one file: its line (why it is not taken, or what it is), and, when
    // it takes the file, how it opens it.
    struct Taninan {
        QString satir;
        std::function<QCoro::Task<void>()> ac;
    };

    // The two imports, filled by the entry point; without one its files are told as not taken.
    // The form import gives nothing for a file that holds no design when it may leave it to the
    // key import (its third argument true).
    struct Baglantilar {
        std::function<QCoro::Task<Taninan>(QString yol, QByteArray bayt)> cevapAnahtari;
        std::function<QCoro::Task<std::optional<Taninan>>(QString yol, QByteArray bayt, bool isTasarimOlmayanBirak)>
            formTasarimi;
    };
    static Baglantilar& baglantilar();

    static QCoro::Task<void> isle(QStringList yollar);
    // Takes the files from the runner as they come, for the life of the process; a second call
    // while it listens returns at once. Ends when the runner offers no such channel.
    static QCoro::Task<void> dinle();
    static bool isDinliyor();
};
