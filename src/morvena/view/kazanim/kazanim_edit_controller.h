#pragma once

#include "morvena/view/ders/ad_edit_controller.h"
#include "morvenamodel/model/ders/ders_entity.h"

#include <optional>
#include <vector>

// What the outcome list and editor make of the name-list shape: the rows of the outcome table,
// settings group 22, texts up to 255 characters read back trimmed; no built-in outcomes.
struct KazanimTuru {
    using Entity = KazanimEntity;
    static constexpr int64_t ayarGrupId = 22;
    static constexpr int enFazla = 255;
    static constexpr bool klonVar = false;
    static inline const QString listeRota = QStringLiteral("KazanimListeEkran");
    static inline const QString editRota = QStringLiteral("KazanimEditEkran");

    static QString itemAd();
    static QString itemlerAd();
    static QString saklananAd(const QString& metin) { return metin.trimmed(); }
    static QCoro::Task<std::vector<std::shared_ptr<KazanimEntity>>> tumu();
    static QCoro::Task<std::optional<int64_t>> ayniAdliId(QString metin);
    static bool sistemKaydi(const KazanimEntity&) { return false; }
    static QCoro::Task<bool> kaldir(std::shared_ptr<KazanimEntity> kazanim);
    static bool ekle(KazanimEntity& k);
    static bool guncelle(KazanimEntity& k);
};

using KazanimEditControllerArgument = AdEditControllerArgument<KazanimEntity>;

// What the outcome editor hands back when it closes, in either mode.
struct KazanimEditSonuc {
    bool guncellendi = false;
    std::vector<KazanimEntity> kazanimlar;      // copies, in order of adding
    std::vector<KazanimGrupEntity> gruplar;     // groups added on the way
};

// The outcome editor: the text and a group choice; a group can be added on the way.
class KazanimEditController : public AdEditController<KazanimTuru> {
public:
    static inline const QString rota = KazanimTuru::editRota;

    // The choices: the no-group entry (id 0), then every stored group sorted by name.
    std::vector<KazanimGrupEntity> gruplar;
    // Raised each time the choices are filled anew.
    Gozlenebilir<int> grupSurumu{0};
    // The chosen entry of `gruplar`; -1 shows no choice.
    Gozlenebilir<int> seciliGrupIndeks{-1};
    std::vector<KazanimGrupEntity> eklenenGruplar;

    QCoro::Task<void> yuklendi() override;
    // Fills the choices anew, keeping the chosen group when it is still offered.
    void setKazanimGrupListe();
    std::optional<KazanimGrupEntity> getKazanimGrupEntity(int64_t id) const;
    void onGrupSecildi(int indeks);
    // Opens the group editor to add; the groups it returns are offered at once.
    QCoro::Task<void> onKazanimGrupEkle();
    std::any sonuc() const override;
    // The name or the group differs from what was loaded or saved last.
    bool degisiklikVar() const override { return AdEditController::degisiklikVar() || kayit.d != _saklananGrup; }

protected:
    KazanimEntity yeniKopya() const override;
    void girdileriSakla() override
    {
        AdEditController::girdileriSakla();
        _saklananGrup = kayit.d;
    }

private:
    int64_t _saklananGrup = 0;
};
