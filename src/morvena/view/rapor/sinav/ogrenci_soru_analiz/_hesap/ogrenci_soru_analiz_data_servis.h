#pragma once

#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/model/sonuc/sonuc_entity.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class KagitServis;

namespace sinav::ogrenci_soru_analiz {

// A read-only list of texts whose items are numbers into a table shared by every record of one
// run: a few letters stand for most of the cells.
class OgrenciSoruMetinler {
public:
    qsizetype size() const { return qsizetype(_indisler.size()); }
    bool isEmpty() const { return _indisler.empty(); }
    const QString& at(qsizetype i) const { return (*_tablo)[_indisler[size_t(i)]]; }
    const QString& operator[](qsizetype i) const { return at(i); }
    QStringList mid(qsizetype bas, qsizetype n = -1) const;
    QStringList toList() const { return mid(0); }
    bool operator==(const QStringList& diger) const { return toList() == diger; }

private:
    friend class OgrenciSoruAnalizDataServis;
    std::shared_ptr<const std::deque<QString>> _tablo;
    std::vector<uint32_t> _indisler;
};

// One student's answers in one course; the four lists hold one item per answer of the result.
struct OgrenciData {
    std::shared_ptr<KagitEntity> kagit;  // the working set's paper
    SonucEntity sonuc;  // the stored fields of the result (counts, net, points)
    std::vector<int64_t> soruNolar;
    QStringList cevaplar;
    OgrenciSoruMetinler isaretlenenler;
    OgrenciSoruMetinler durumlar;
};

struct OgrenciSinifData {
    std::optional<QString> sinifAd;
    std::vector<OgrenciData> ogrenciler;

    // "1" name, "2" number in natural order, "3" points; any other key keeps paper order.
    void sirala(bool isArtan, const QString& siralamaTuru);
};

struct OgrenciDersData {
    std::optional<QString> dersAd;
    int64_t dersUid = 0;
    std::vector<OgrenciSinifData> siniflar;

    OgrenciSinifData& getSinif(const std::optional<QString>& sinifAd);
    // Classes by name whatever the key, then each class's students.
    void sirala(bool isArtan, const QString& siralamaTuru);
};

// Every paper's answers per course and class, each answer judged against the key of the paper's
// own booklet. The working set is left as it is: an answer list of another shape than the
// area's is rebuilt on a copy of the result.
class OgrenciSoruAnalizDataServis {
public:
    explicit OgrenciSoruAnalizDataServis(std::shared_ptr<KagitServis> kagitServis);

    std::vector<OgrenciDersData> dersler;
    std::shared_ptr<KagitServis> kagitServis;

    QCoro::Task<std::vector<OgrenciDersData>*> getData(bool isArtan, bool isSinifaGore, QString siralamaTuru);
    std::vector<OgrenciDersData>& hesapla(bool isArtan, bool isSinifaGore, const QString& siralamaTuru);
};

}
