#pragma once

#include "morvena/view/ders/ad_liste_controller.h"
#include "morvena/view/kazanim/kazanim_edit_controller.h"

// The outcome list: the shared list, each row with its group, and the way to the groups.
class KazanimListeController : public AdListeController<KazanimTuru> {
public:
    static inline const QString rota = KazanimTuru::listeRota;

    // Every stored group, for the rows' group names.
    std::vector<KazanimGrupEntity> grupListe;

    QCoro::Task<void> yuklendi() override;
    // Opens the outcome-group list, then reads the groups again.
    QCoro::Task<void> onKazanimGruplari();
    std::vector<AdListeMenuGirdisi> menuGirdileri() override;

    // Writes every stored outcome, or the empty numbered template, and shows the file.
    QCoro::Task<void> exceleAktar(bool bosSablon = false);
    // Reads a picked workbook into the outcomes and groups, then loads the list again.
    QCoro::Task<void> exceldenAl();
    QString altBaslik(const KazanimEntity& kazanim) const override;

protected:
    QCoro::Task<void> eklemeSonucu(const std::any& sonuc) override;
    QCoro::Task<void> guncellemeSonucu(const std::any& sonuc) override;

private:
    void gruplariOku();
};
