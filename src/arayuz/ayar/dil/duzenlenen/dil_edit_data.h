#pragma once

#include <QString>

// One editable text of the translation editor.
struct DilEditData {
    QString anahtar;
    QString referansMetin;   // the same key's text in the reference language; empty when it has none
    QString kayitliMetin;    // as read from the edited file
    QString metin;           // as the user has it now
    bool isGenel = false;    // a key of the general texts, else of the application texts
};
