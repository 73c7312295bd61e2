#pragma once

#include "arayuz/view/yardim/ogretici/ogretici_listeleme.h"

#include <qcoro/qcorotask.h>

// The tutorial list: topics by their order number, the popular tutorials and all tutorials,
// narrowed by the search text.
class OgreticilerController : public OgreticiListeControllerBase {
    Q_OBJECT
public:
    using OgreticiListeControllerBase::OgreticiListeControllerBase;

    // The first listing, then the search text is listened to.
    void yuklendi();
    // The menu's full fetch: offline a warning, otherwise the whole catalogue is asked for; lists
    // again either way and tells "done" only when the fetch went through.
    QCoro::Task<void> tumOgreticileriGetir();
    QCoro::Task<void> grupEkrani(OgreticiGrupEntity grup);
    QCoro::Task<void> ogreticiEkrani(OgreticiPtr ogretici);
    static QCoro::Task<void> mesajEkrani();

protected:
    void onReady() override;
    void onClose() override;
    OgreticiListesi oku(const QString& arama) override;
    QString logKonumu() const override { return QStringLiteral("OgreticilerController->listele"); }
};
