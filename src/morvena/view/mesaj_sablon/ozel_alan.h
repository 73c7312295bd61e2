#pragma once

#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"
#include "morvenamodel/model/sinav/sinav_entity.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_entity.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>
#include <vector>

class CevapServis;

// The placeholders a message template may hold; a placeholder is "#" and its label with blanks as "_".
enum class OzelAlanType {
    adSoyad,
    sinif,
    numara,
    sinavTarihi,
    sinavAdi,
    dogru,
    yanlis,
    bos,
    net,
    puan,
    siralama,
    sinavaKatilanOgrenciSayisi,
    guncellemeTarihi,
    dersNetleriOzet,
    dersNetleriDetayli,
    kazanimAnaliz,
    soruSayisi,
};

QString toString(OzelAlanType tur);

// Outcome-analysis lines of one student: course name and its lines, in the order they were made.
using KazanimAnalizHaritasi = std::vector<std::pair<QString, std::optional<QStringList>>>;

// Writes, recognises and fills the placeholders of message templates. Stateless; labels come from
// the catalogues of the moment.
class OzelAlan {
public:
    static QString getEtiket(const QString& etiket);
    static QString etiket(OzelAlanType tur);
    static std::optional<OzelAlanType> getOzelAlanType(const QString& kelime);

    // The message of one paper. `kazanimlar` is the student's outcome-analysis map, or none.
    static QString getMesaj(const CevapServis& cevapServis, const QString& sablon, const KagitEntity& kagit,
                            const KazanimAnalizHaritasi* kazanimlar, const SinavEntity& sinav,
                            const SinavGrupEntity* sinavGrup, int64_t siralama, int64_t katilimciSayisi);
    // The message of a student without a paper: name, class and number only.
    static QString getMesajOgrenci(const QString& sablon, const OgrenciEntity& ogrenci);

    // Two decimals, half away from zero, shortest text with a point, in the digit style.
    static QString ikiOndalik(double deger);

    // Picks a placeholder from the list of all 17; none when cancelled.
    static QCoro::Task<std::optional<QString>> ozelAlanEkleDialog();
};
