#pragma once

#include "arayuz/widget/liste_controller_base.h"
#include "morvena/view/kazanim/sinav/kazanim_servis.h"

#include <QString>

#include <memory>
#include <vector>

// The picker's argument: the caller's outcome data, loaded.
struct KazanimSecControllerArgument {
    std::shared_ptr<KazanimServis> kazanimServis;
};

// The outcome picker: the caller's outcomes filtered by a group and a search text; outcomes made
// in the editor on the way join the caller's data. Closing by a choice returns the outcome
// (std::shared_ptr<KazanimEntity>, the caller's own object).
class KazanimSecController : public ListeControllerBase<KazanimEntity> {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("KazanimSecEkran");
    static constexpr const char* argumanHatasi = "SinavKazanimController sınav seçilmedi";
    static constexpr int enFazla = 255;

    // The group last chosen in any picker of this run; 0 for none.
    static inline int64_t hatirlananGrupId = 0;

    std::shared_ptr<KazanimServis> kazanimServis = std::make_shared<KazanimServis>();
    Gozlenebilir<QString> aramaMetni{QString()};
    // The no-group entry (id 0), then the outcome data's groups by name.
    std::vector<KazanimGrupEntity> grupSecenekleri;
    // Raised each time the choices are filled anew.
    Gozlenebilir<int> grupSurumu{0};
    // The chosen entry of grupSecenekleri; -1 shows no choice and filters nothing.
    Gozlenebilir<int> seciliGrupIndeks{-1};

    QCoro::Task<void> yuklendi() override;
    QCoro::Task<void> listele();
    QCoro::Task<void> onFiltrele(QString metin);
    QCoro::Task<void> sirala(std::vector<Oge> kazanimlar);
    QCoro::Task<void> onGrupSecildi(int indeks);
    void onSecildi(Oge kazanim);
    QCoro::Task<void> onKazanimEkle();

    int64_t seciliGrupId() const;
    // The row's second line: its group's name, or the no-group text.
    QString altBaslik(const KazanimEntity& kazanim) const;
    // The search field's message; empty when fine.
    static QString aramaHatasi(const QString& metin);

private:
    // A step that started before the picker closed finds nothing to show.
    bool _kapandi = false;

protected:
    void onClose() override { _kapandi = true; }
};
