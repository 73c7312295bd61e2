#pragma once

#include "arayuz/ayar/dil/dil_data.h"
#include "arayuz/ayar/dil/duzenlenen/dil_duzenleme_servis.h"
#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <qcoro/qcorotask.h>

#include <memory>

// The language settings screen: the shipped languages and the user's edited translations; a
// choice writes the language record and reloads both catalogues.
class DilAyarController : public ControllerBase {
    Q_OBJECT
public:
    explicit DilAyarController(QObject* ebeveyn = nullptr);

    // This screen's own service, handed on to the translation editor.
    std::shared_ptr<DilDuzenlemeServis> servis;

    GozlenebilirListe<std::shared_ptr<DilData>> duzenlenenler;
    GozlenebilirListe<std::shared_ptr<DilData>> gosterilenler;
    Gozlenebilir<bool> aramaModu{false};
    // The language in use, as the check marks show it; an empty entry when none matches.
    Gozlenebilir<std::shared_ptr<DilData>> mevcut;

    QCoro::Task<void> yuklendi();
    void setDil(std::shared_ptr<DilData> dil, bool isDuzenlenmis = false);
    QCoro::Task<void> onDuzenlenecekDilEkle();
    QCoro::Task<void> onDuzenle(std::shared_ptr<DilData> dil);
    QCoro::Task<void> onSil(std::shared_ptr<DilData> dil);
    void onAra(const QString& metin);

    // Check marks of the two cards.
    bool isDuzenlenenIsaretli(const DilData& dil) const;
    bool isStandartIsaretli(const DilData& dil) const;

protected:
    void onReady() override;
};
