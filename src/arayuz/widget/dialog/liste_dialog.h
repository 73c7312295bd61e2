#pragma once

#include "arayuz/widget/dialog/menu_eleman.h"

#include <qcoro/qcorotask.h>

#include <optional>

struct ListeDialogSecenek {
    QString iptalText{};                 // the cancel button; none when empty
    bool isSecimYapilincaKapat = false;  // a choice or tick closes the dialog at once
    bool isTopluSecim = false;           // multiple choice
    MenuElemanListe secilmisler{};       // selected at the start (by identity)
};

struct RadioDialogSecenek {
    QString iptalText{};
    bool isSecimYapilincaKapat = false;
    MenuElemanPtr secilmis{};
    QString tamamText{};
};

// A dialog that lists choices, for one choice (radio rows) or several (check-box rows).
// A cancel or a dismissal answers nothing, so no caller can mistake it for a choice.
class ListeDialog {
public:
    using Secenek = ListeDialogSecenek;

    // Confirmed: the preselected items still ticked, in their order, then the items ticked later
    // in the order of ticking. With no button a choice closes the dialog as confirmed.
    // Throws std::runtime_error("Context not implement") before any screen exists.
    static QCoro::Task<std::optional<MenuElemanListe>> getSecilenler(QString baslik, MenuElemanListe items,
                                                                      QString onayText = {}, Secenek secenek = {});

    using RadioSecenek = RadioDialogSecenek;
    // The single choice, or nothing when cancelled or closed without one.
    static QCoro::Task<MenuElemanPtr> radioDialog(QString baslik, MenuElemanListe items, RadioSecenek secenek = {});
};
