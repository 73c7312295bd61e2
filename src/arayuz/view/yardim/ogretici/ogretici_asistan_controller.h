#pragma once

#include "arayuz/view/yardim/ogretici/ogretici_listeleme.h"

#include <qcoro/qcorotask.h>

// The assistant panel's search: groups by name, popular tutorials and all matching ones. Leaving
// for a tutorial, a group or the messages closes the panel first; the tutorial list and what's
// new open over it and it is there again when they close.
class OgreticiAsistanController : public OgreticiListeControllerBase {
    Q_OBJECT
public:
    using OgreticiListeControllerBase::OgreticiListeControllerBase;

    void yuklendi();
    static QCoro::Task<void> ogreticiEkrani(OgreticiPtr ogretici);
    static QCoro::Task<void> ogreticiGrupEkrani(OgreticiGrupEntity grup);
    static QCoro::Task<void> mesajEkrani();
    // Menu entries 1 and 2: the screen opens over the panel, which waits hidden beneath it.
    static QCoro::Task<void> ekranAc(QString rota);
    static QCoro::Task<void> asistanAyar();
    static QCoro::Task<void> onKapat();

protected:
    void onReady() override { yuklendi(); }
    OgreticiListesi oku(const QString& arama) override;
    QString logKonumu() const override { return QStringLiteral("OgreticiAsistanController->yuklendi"); }

private:
    // Closes the panel, lets its route go on the next turn of the loop, then opens the screen.
    static QCoro::Task<void> kapatipAc(QString rota, std::any argument);
};
