#pragma once

#include "morvenamodel/model/sinav/sinav_entity.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// The records of the two progress reports: class group -> student -> exam -> course. Values
// are stored unrounded; rounding and writing belong to the reports.
namespace sinavlar::gelisim {

// One course of one paper.
struct DersData {
    // 0 and an empty name when the course list has no course of the result's uid.
    int64_t dersUid = 0;
    QString dersAd;
    double net = 0;
    double soruSayisi = 0;
};

// One exam of one student.
struct SinavData {
    // 1-based place among the compared exams by date.
    int sinavNo = 0;
    QString sinavAd;
    double netToplam = 0;
    double soruToplam = 0;
    // In reading order; a second paper in the same exam appends its courses.
    std::vector<DersData> dersler;

    void hesapla();
    // 100 x net total / question total, 0 without questions.
    double yuzde() const;
};

// One student within one class group.
struct OgrenciData {
    QString ad;
    QString sinif;
    int64_t numara = 0;
    QString siraYazi;
    double ortalamaNet = 0;
    double ortalamaSoru = 0;
    std::vector<SinavData> sinavlar;

    // The first exam record of the number and name, appended when there is none.
    SinavData& getSinav(const QString& sinavAd, int sinavNo);
    void hesapla();
    // 100 x average net / average question count, 0 without questions.
    double yuzde() const;
    // The distinct courses by uid, first met first, each by its first record.
    std::vector<DersData> getDersler() const;
    // The first course of the uid in the exam of the number; none without either.
    const DersData* getDersFromNo(int64_t dersUid, int sinavNo) const;
    // The exam of the number; none when the student did not sit it.
    const SinavData* getSinavFromNo(int sinavNo) const;
    // Row 0: "dersler" and the exam numbers; then per course its name and per exam the net or
    // percentage, none where the course is missing.
    QList<QList<QVariant>> getDersTablo(bool isYuzde) const;
};

// One class group.
struct SinifData {
    // None when classes are not grouped.
    std::optional<QString> sinifAd;
    double ortalamaNet = 0;
    double ortalamaSoru = 0;
    std::vector<OgrenciData> ogrenciler;
    // Every compared exam by date, the same for each group.
    std::vector<std::shared_ptr<SinavEntity>> sinavlar;

    // The first student of the number, appended with these details when there is none.
    OgrenciData& getOgrenci(const QString& ad, int64_t numara, const QString& sinif);
    void hesapla();
    // Ranks by average net, then orders by the key: "1" name, "2" number, "3" average net.
    void siralama(bool isArtan, const QString& siralamaTuru);
    // The mean over the students who sat the exam (net, or the mean of their percentages);
    // none when nobody did.
    std::optional<double> getSinavOrtalama(int sinavNo, bool isYuzde) const;
    double netYuzde() const;

private:
    std::unordered_map<int64_t, size_t> _ogrenciIndis;
};

}
