#pragma once

#include "arayuz/view/yardim/ogretici/ogretici_listeleme.h"

#include <qcoro/qcorotask.h>

// The tutorials of one group: its popular tutorials and all of them, narrowed by the search text.
class GrupOgreticileriController : public OgreticiListeControllerBase {
    Q_OBJECT
public:
    using OgreticiListeControllerBase::OgreticiListeControllerBase;

    // The group shown; the app bar follows it. An empty record until the argument is taken.
    Gozlenebilir<QString> grupAd;
    const OgreticiGrupEntity& grup() const { return _grup; }

    // Without a group argument the screen closes with an error notice.
    void yuklendi();
    QCoro::Task<void> ogreticiEkrani(OgreticiPtr ogretici);

protected:
    void onReady() override;
    void onClose() override;
    OgreticiListesi oku(const QString& arama) override;
    QString logKonumu() const override { return QStringLiteral("GrupOgreticileriController->listele"); }

private:
    OgreticiGrupEntity _grup;
};
