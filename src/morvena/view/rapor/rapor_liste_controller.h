#pragma once

#include "arayuz/motor/controller_base.h"

#include <QString>

#include <functional>
#include <vector>

// One family of the report list: its number, icon, title, description and the menu it opens.
struct RaporListeGiris {
    int no = 0;
    QString ikon;
    std::function<QString()> baslik;
    std::function<QString()> aciklama;
    QString rota;
};

// The report list behind the reports tile: it holds nothing and only leads to the three menus.
class RaporListeController : public ControllerBase {
    Q_OBJECT
public:
    // The per-exam, the multi-exam and the per-student menus, in this order.
    static const std::vector<RaporListeGiris>& girisler();
    static inline const QString ogrenciRaporRota = QStringLiteral("OgrenciRaporEkran");

    // An entry whose menu is not registered opens nothing.
    static bool isAcilir(const RaporListeGiris& giris);
    // Pops the list, then pushes the menu without an argument: back from the menu is the
    // main screen.
    void ac(const RaporListeGiris& giris);
};
