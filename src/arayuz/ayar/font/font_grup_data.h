#pragma once

#include <QString>

// One script group of the font catalogue; never changes once built.
struct FontGrupData {
    FontGrupData(QString subset, QString ornek, QString varsayilanAile)
        : subset(std::move(subset)), ornek(std::move(ornek)), varsayilanAile(std::move(varsayilanAile))
    {
    }

    // The subset key of the web-font service ("latin", "cyrillic-ext"); the group's families carry it.
    const QString subset;
    // A sample sentence in the script.
    const QString ornek;
    // A suggested family; it need not be in the catalogue, and nothing reads it.
    const QString varsayilanAile;
};
