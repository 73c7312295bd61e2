#pragma once

#include "arayuz/ayar/dil/dil_data.h"
#include "arayuz/ayar/dil/duzenlenen/dil_duzenleme_servis.h"
#include "arayuz/ayar/dil/duzenlenen/dil_edit_data.h"
#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

// The editor's argument: the edited language and the service to save with.
struct DilDuzenleControllerArgument {
    std::shared_ptr<DilData> dilData;
    std::shared_ptr<DilDuzenlemeServis> dilDuzenlemeServis;
};

// The translation editor: every text of both catalogues of one edited language beside the same
// text in a reference language. Nothing is written until the user saves.
class DilDuzenleController : public ControllerBase {
    Q_OBJECT
public:
    explicit DilDuzenleController(QObject* ebeveyn = nullptr);

    std::shared_ptr<DilData> dilData;
    std::shared_ptr<DilDuzenlemeServis> dilDuzenlemeServis;

    Gozlenebilir<bool> aramaModu{false};
    Gozlenebilir<bool> mesgul{false};
    Gozlenebilir<QString> baslik;

    // First the general texts, then the application texts, each in the order of its file.
    std::vector<std::shared_ptr<DilEditData>> tumItemlar;
    // The items that match the search: the same objects as in tumItemlar.
    std::vector<std::shared_ptr<DilEditData>> gosterilenItemlar;

    std::shared_ptr<DilData> referansDil;
    QHash<QString, QString> referansUygulama;
    QHash<QString, QString> referansGenel;

    QCoro::Task<void> yuklendi();
    QCoro::Task<void> init(bool isSectir = false);
    QCoro::Task<void> referansDiliYukle(bool isSectir);
    QCoro::Task<void> _diliYukle(bool isGenel);
    void onAra(const QString& metin);
    QCoro::Task<void> onKaydet();
    // The rotate action: saves, then lets the user pick another reference language.
    QCoro::Task<void> kaydetVeReferansSec();

signals:
    // Each event rebuilds the item list.
    void yenilendi();

protected:
    void onReady() override;
};
