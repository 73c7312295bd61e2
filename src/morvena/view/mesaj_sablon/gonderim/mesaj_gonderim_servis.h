#pragma once

#include "morvena/view/mesaj_sablon/gonderim/mesaj_data.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_ayar.h"
#include "morvena/view/mesaj_sablon/ozel_alan.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/_hesap/ogrenci_sonuclari_data.h"
#include "morvenamodel/model/sinav/sinav_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QHash>

class KagitServis;

// The lookups of one message run, built once: the first student per number text (written as a
// decimal integer) and the first result record per number text.
class MesajArama {
public:
    MesajArama(const std::vector<std::shared_ptr<OgrenciEntity>>& ogrenciler,
               const std::vector<sinav::ogrenci_sonuclari::SinifData>& siniflar);
    std::shared_ptr<OgrenciEntity> ogrenci(const QString& numara) const { return _ogrenciler.value(numara); }
    const sinav::ogrenci_sonuclari::OgrenciData* ogrenciData(const QString& numara) const
    {
        return _veriler.value(numara, nullptr);
    }

private:
    QHash<QString, std::shared_ptr<OgrenciEntity>> _ogrenciler;
    QHash<QString, const sinav::ogrenci_sonuclari::OgrenciData*> _veriler;
};

// The ranks of sorted papers: the first gets 1; after a paper that got a message the rank moves
// on when the next paper's total points differ from this one's, to the next position
// (student-based) or by one (score-based). Always by total points, whatever the sort.
class MesajSiralama {
public:
    explicit MesajSiralama(bool isOgrenciBazli) : _ogrenciBazli(isOgrenciBazli) {}
    int64_t siralama() const { return _siralama; }
    void adim(const std::vector<std::shared_ptr<KagitEntity>>& kagitlar, size_t i);

private:
    bool _ogrenciBazli;
    int64_t _siralama = 1;
};

// Builds the result messages of one exam's papers, or of given students, from a template text,
// in the order and with the ranks the message settings ask.
class MesajGonderimServis {
public:
    using KagitPtr = std::shared_ptr<KagitEntity>;
    using OgrenciPtr = std::shared_ptr<OgrenciEntity>;
    using Mesaj = std::shared_ptr<MesajData>;

    MesajGonderimServis();
    ~MesajGonderimServis();

    std::shared_ptr<KagitServis> kagitServis;
    std::vector<sinav::ogrenci_sonuclari::SinifData> siniflar;

    // Loads the exam and its student results; nothing without an exam. A failed exam load stops
    // here and leaves the working set without papers.
    QCoro::Task<void> init(std::shared_ptr<SinavEntity> sinav);
    // One message per paper whose student is found, in the sorted order; the list is sorted in place.
    QCoro::Task<std::vector<Mesaj>> getMesajKagitlar(QString sablon, std::vector<KagitPtr>& kagitlar);
    QCoro::Task<std::vector<Mesaj>> getMesajOgrenciler(QString sablon, std::vector<OgrenciPtr> ogrenciler);

    // The sort of the settings' kind (net, points or a trial-exam score named on the first paper),
    // highest first; points when the kind is unknown.
    static void sirala(std::vector<KagitPtr>& kagitlar, const mesaj_sablon::Ayar& ayar);
    // The first result record, over the classes in order, whose number text is the paper's.
    static const sinav::ogrenci_sonuclari::OgrenciData*
    getOgrenciData(const std::vector<sinav::ogrenci_sonuclari::SinifData>& siniflar, const KagitEntity& kagit);
    // The record's outcome-analysis map in the placeholders' form.
    static KazanimAnalizHaritasi kazanimHaritasi(const sinav::ogrenci_sonuclari::OgrenciData& o);
    // Whether the template holds the outcome-analysis placeholder, the only user of the map.
    static bool isKazanimAnalizli(const QString& sablon);
    // The first student whose number, written as a decimal integer, is exactly the text.
    static OgrenciPtr getOgrenci(const std::vector<OgrenciPtr>& ogrenciler, const QString& numara);
    // The exam group by the exam's group id, or none.
    static std::optional<SinavGrupEntity> getSinavGrup(const SinavEntity& sinav);
    // Trial-exam forms: form mode 2 and an exam kind other than 0.
    static bool isDenemeFormu(const KagitServis& kagitServis);
};
