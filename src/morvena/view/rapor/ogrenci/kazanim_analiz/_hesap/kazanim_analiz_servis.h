#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CevapServis;
class KarsilastirmaServis;

namespace ogrenci::kazanim_analiz {

// One learning outcome of one course: the student's answers to its questions over the exams.
class KazanimData {
public:
    QString kazanimAd;
    int64_t kazanimUid = 0;
    int dogru = 0, yanlis = 0, bos = 0;

    double dogruYuzde() const;
};

// One course: its outcome rows and their totals.
class DersData {
public:
    int64_t dersUid = 0;
    std::optional<QString> dersAd;
    int dogru = 0, yanlis = 0, bos = 0;
    std::vector<KazanimData> kazanimlar;

    double dogruYuzde() const;
    double yanlisYuzde() const;
    double bosYuzde() const;
    void hesapla();
    // "1" by outcome text, "3" by correct percentage; any other key keeps the first-met order.
    void siralama(bool isArtan, const QString& siralamaTuru);
};

// Counts one student's correct, wrong and blank answers per learning outcome over the compared
// exams. It reads the outcomes and the exam-outcome links and scores single questions with its
// own answer-key service; the compared papers are unpacked as copies and never changed.
class KazanimAnalizServis {
public:
    explicit KazanimAnalizServis(std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis);
    ~KazanimAnalizServis();

    std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis;
    std::vector<DersData> dersler;

    QCoro::Task<std::vector<DersData>*> getData(bool isArtan, QString siralamaTuru);
    DersData& _getDers(int64_t dersUid);

private:
    std::unique_ptr<CevapServis> _cevapServis;
};

}
