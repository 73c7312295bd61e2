#pragma once

#include "arayuz/widget/liste_controller_base.h"
#include "morvena/view/okul/okul_ayar.h"
#include "morvenamodel/model/okul/okul_entity.h"

#include <QString>

#include <optional>
#include <vector>

// The school list: search, sorting by the list's settings, selection, delete (with the schools'
// students), add, rename and merge.
class OkulListeController : public ListeControllerBase<OkulEntity> {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("OkulListeEkran");

    OkulListeController();

    const QString itemAd;
    const QString itemlerAd;
    // Renewed after each change of a setting, so the title follows.
    Gozlenebilir<okul::Ayar> ayar;

    QCoro::Task<void> yuklendi() override;
    // Sorts the given schools, or all stored ones, and shows them.
    QCoro::Task<void> sirala(std::optional<std::vector<Oge>> liste = std::nullopt);
    QCoro::Task<void> onTextDegisti(QString metin);
    QCoro::Task<void> onItemTiklandi(Oge okul);
    QCoro::Task<void> onItemUzunTiklandi(Oge okul);
    QCoro::Task<void> itemDialog(Oge okul);
    QCoro::Task<void> onSil(Oge okul);
    QCoro::Task<void> onSilToplu(std::vector<Oge> okullar);
    QCoro::Task<void> onGuncelleEkrani(Oge okul);
    QCoro::Task<void> onEkleEkrani();
    QCoro::Task<void> okullariBirlestir();
    QCoro::Task<void> ayarDialog();
    void secimModunuDegistir() override;

    QString ekranBasligi() const;
    // The row's subtitle: the student count and the word, reversed right to left.
    static QString altBaslik(const OkulEntity& okul);
    // Sort key 0 name (code units), 1 creation (id), 2 student count; other keys keep the order.
    static void sirala(std::vector<Oge>& liste, int tur, int yon);
    // Every stored school with its students; empty after logging a database error.
    static std::vector<Oge> tumOkullar();
};
