#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/view/yardim/ogretici/ogretici_listeleme.h"

#include <qcoro/qcorotask.h>

#include <vector>

// One section of the what's-new screen: the tutorials of one exact version text.
struct SurumOgreticiData {
    QString surum;
    std::vector<OgreticiPtr> ogreticiler;
};

// What's new: the tutorials of the running version and older ones, by version, newest first.
// Opening it marks the news of the running version as seen.
class YeniliklerController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    std::vector<SurumOgreticiData> surumler;

    QCoro::Task<void> yuklendi();
    void listele();
    // The section of that exact text, appended when there is none yet.
    SurumOgreticiData& getSurum(const QString& surum) { return getSurum(surumler, surum); }
    static SurumOgreticiData& getSurum(std::vector<SurumOgreticiData>& surumler, const QString& surum);
    QCoro::Task<void> ogreticiEkrani(OgreticiPtr ogretici);

    // Sections newest first by place-by-place comparison (equal versions keep their order),
    // titles descending by code units; tutorials of newer versions are left out.
    static std::vector<SurumOgreticiData> grupla(std::vector<OgreticiEntity> ogreticiler, const QString& uygulamaSurum);

signals:
    void listelendi();

protected:
    void onReady() override;
};
