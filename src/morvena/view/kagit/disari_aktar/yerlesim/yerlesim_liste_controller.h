#pragma once

#include "arayuz/widget/liste_controller_base.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_data.h"

#include <QString>

#include <memory>
#include <vector>

class KagitServis;

// The paper working set of the exported exam; its form and courses build new layouts.
struct YerlesimListeControllerArgument {
    std::shared_ptr<KagitServis> kagitServis;
};

// The export-layout list: search, selection, delete, add and change.
class YerlesimListeController : public ListeControllerBase<YerlesimData> {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("YerlesimListeEkran");

    YerlesimListeController();

    const QString itemAd;
    const QString baslik;
    // What the search works on: the stored layouts, plus those added and less those deleted here.
    std::vector<Oge> yerlesimler;
    std::shared_ptr<KagitServis> kagitServis;

    QCoro::Task<void> yuklendi() override;
    QCoro::Task<void> sirala(std::vector<Oge> liste);
    QCoro::Task<void> onTextDegisti(QString metin);
    QCoro::Task<void> onItemTiklandi(Oge yerlesim);
    QCoro::Task<void> onItemUzunTiklandi(Oge yerlesim);
    QCoro::Task<void> itemDialog(Oge yerlesim);
    QCoro::Task<void> onEkleEkrani();
    QCoro::Task<void> onGuncelleEkrani(Oge yerlesim);
    QCoro::Task<void> onSil(Oge yerlesim);
    QCoro::Task<void> onSilToplu(std::vector<Oge> silinecekler);
    void secimModunuDegistir() override;
    // The leading button and the back keys: search mode, selection mode, then the screen.
    void geri();

    QString ekranBasligi() const;
};
