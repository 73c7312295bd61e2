#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"
#include "morvenamodel/model/sinav/sinav_entity.h"
#include "morvenamodel/model/sinav_ogrenci/sinav_ogrenci_entity.h"

#include <memory>
#include <vector>

// The notice picker's argument: the exam and its links (c the account, d the exam).
struct OnlineOgrenciSecimControllerArgument {
    std::shared_ptr<SinavEntity> sinav;
    std::vector<SinavOgrenciEntity> ogrenciler;
};

// The students of an online exam who receive a notice: the linked accounts of the exam's school,
// grouped by class, all ticked. Each account is listed once. Closes with the ticked accounts
// (std::vector<int64_t>, possibly empty) or without a result.
class OnlineOgrenciSecimController : public ControllerBase {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("OnlineOgrenciSecimEkran");

    std::shared_ptr<SinavEntity> sinav;
    std::vector<SinavOgrenciEntity> ogrenciler;
    std::vector<OgrenciEntity> okulOgrencileri;
    // Always exactly one top group.
    std::vector<std::shared_ptr<SecimGrup2>> gruplar;
    Gozlenebilir<int> secilenAdet{0};

    void listele();
    void onSecimDegisti();
    std::vector<int64_t> seciliHesaplar() const;
    void onTamam();

signals:
    void yenile(bool);

protected:
    void onReady() override;
};
