#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

// One choice of the list dialogs and the settings rows. Choices are recognised by identity:
// a preselected choice counts only when it is the very element of the list, so they are
// handled through shared pointers and compared by address.
struct MenuEleman {
    QVariant deger;      // what the caller gets back; the dialogs never look at it
    QString baslik;
    QString altBaslik;   // second line; none when empty
    QIcon ikon;

    static std::shared_ptr<MenuEleman> yeni(QVariant deger, QString baslik, QString altBaslik = {})
    {
        return std::make_shared<MenuEleman>(MenuEleman{std::move(deger), std::move(baslik), std::move(altBaslik), {}});
    }
};

using MenuElemanPtr = std::shared_ptr<MenuEleman>;
using MenuElemanListe = QList<MenuElemanPtr>;

// Choices with integer values, in the order given.
inline MenuElemanListe menuSecenekleri(std::initializer_list<std::pair<int, QString>> liste)
{
    MenuElemanListe sonuc;
    for (const auto& [deger, baslik] : liste)
        sonuc << MenuEleman::yeni(deger, baslik);
    return sonuc;
}
