#pragma once

#include "morvenamodel/model/ders/ders_entity.h"
#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"
#include "morvenamodel/model/sinav/sinav_entity.h"
#include "morvenamodel/model/tyt_net/tyt_net_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

enum class TytNetHesaplamaType { ortalama, enYuksek, enDusuk };

// Fills the students' stored TYT nets from the papers of the TYT trial exams they sat: the
// average of all, the best or the worst paper by total net. Only existing nets records change,
// all of them in one batch; nothing is written before it.
class TytNetHesaplayici {
public:
    QCoro::Task<bool> hesapla(TytNetHesaplamaType tur);

    std::vector<TytNetEntity> tytNetler;
    std::vector<OgrenciEntity> ogrenciler;
    std::vector<SinavEntity> sinavlar;
    std::vector<std::shared_ptr<OptikFormEntity>> formlar;
    std::vector<std::shared_ptr<DersEntity>> dersler;
    // Each student's TYT papers, by the student's place in `ogrenciler`.
    std::vector<std::vector<KagitEntity>> kagitlar;

    // The first student, in load order, of that school whose number written in digits is the text.
    const OgrenciEntity* _getOgrenciEntity(const QString& numara, int64_t okulId) const;
    std::optional<int64_t> _getDersUid(const QString& ad) const;
    void _setNetler(const OgrenciEntity& ogrenci, const std::vector<const KagitEntity*>& kagitlar);

private:
    void indeksle();
    std::unordered_map<QString, std::vector<size_t>> _numaraIndeksi;
    std::unordered_map<QString, int64_t> _dersIndeksi;
    std::unordered_map<int64_t, size_t> _netIndeksi;
};
