#pragma once

#include "arayuz/widget/ayar/ayar_satiri.h"

#include <QFrame>

#include <functional>

// A row with a title and an explanation that runs its action when tapped.
class IslemSatiri : public AyarSatiri {
    Q_OBJECT
public:
    IslemSatiri(const QString& baslik, const QString& aciklama, std::function<void()> eylem, QWidget* ebeveyn = nullptr);
    void setAciklama(const QString& aciklama) { setAltBaslik(aciklama); }
    // Shows a control at the end of the row.
    void sonKontrol(QWidget* kontrol) { sonaEkle(kontrol); }

protected:
    void satirTiklandi() override;

private:
    std::function<void()> _eylem;
};



// A thin line between the rows of a card.
QFrame* ayiriciCizgi(QWidget* ebeveyn);
