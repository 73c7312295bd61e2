#pragma once

#include "morvena/view/rapor/sinav/kopya/hesap/kopya_analiz_data.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class KagitServis;
class KagitEntity;

namespace sinav::kopya {

// One compared question of a paper's course result: its first booklet's question, the answer's
// content (marks joined by ":", or "#" and the typed text; empty for blank) and its verdict.
struct KopyaKonum {
    int64_t soru = 0;
    QString icerik;
    bool dogru = false;
};

// A position with its content as a number, equal for equal texts, 0 for blank.
struct KopyaKod {
    int64_t soru = 0;
    uint32_t icerik = 0;
    bool dogru = false;
};

// A paper's course result ready for comparison, its positions ascending by question.
struct KopyaGirdi {
    const KagitEntity* kagit = nullptr;
    int64_t dersId = 0;
    std::vector<KopyaKonum> konumlar;
};

// When the token filter is worth its cost; below or above these every pair is compared.
struct KopyaFiltreAyari {
    size_t enAzKagit = 8;        // papers in a bucket
    size_t tekJetonAlti = 48;    // smaller buckets use single tokens
    double altKumeOrani = 1.0;   // subsets to pairs
    double adayOrani = 0.5;      // candidates to pairs
    int r = 3;                   // tokens per subset, 1 to 3
};

// Compares the answers of every two papers of one exam course by course and keeps the pairs
// whose share of identical wrong answers reaches a threshold. Only papers of one course (and,
// when grouped, of one class) are compared, each unordered pair once, on answer lists built
// once per call. It only reads the working set.
class KopyaAnalizDataServis {
public:
    explicit KopyaAnalizDataServis(std::shared_ptr<KagitServis> kagitServis);

    static KopyaFiltreAyari filtreAyari;

    std::vector<DersData> dersler;
    bool isIlk = true;
    std::shared_ptr<KagitServis> kagitServis;

    QCoro::Task<std::vector<DersData>*> getData(bool isArtan, bool isSinifaGore, int esik, QString siralamaTuru);
    // The positions of every paper's course results, in paper and result order.
    std::vector<KopyaGirdi> girdileriOlustur() const;
    // The pairs of the given inputs, dropping empty courses and groups, sorted.
    std::vector<DersData>& hesapla(const std::vector<KopyaGirdi>& girdiler, bool isArtan, bool isSinifaGore, int esik,
                                   const QString& siralamaTuru);

    DersData& _getDers(int64_t dersId);
    // Fields 1 to 14 of a pair, compared on the questions in both lists.
    static KopyaData _kiyasla(const KopyaGirdi& a, const KopyaGirdi& b);
    // Only the counts, added to k.
    static void _say(const KopyaGirdi& a, const KopyaGirdi& b, KopyaData& k);
    static void _say(const std::vector<KopyaKod>& a, const std::vector<KopyaKod>& b, KopyaData& k);
    // Every input's positions with their contents numbered once.
    static std::vector<std::vector<KopyaKod>> _kodla(const std::vector<KopyaGirdi>& girdiler);
    static void _kisiler(const KopyaGirdi& a, const KopyaGirdi& b, KopyaData& k);
    // Above a positive threshold: the member pairs (ascending) that can pass, found through their
    // rarest shared answers; none when the filter does not apply (the caller compares every pair).
    static std::optional<std::vector<std::pair<uint32_t, uint32_t>>>
    _adaylar(const std::vector<std::vector<KopyaKod>>& kodlar, const std::vector<size_t>& uyeler, int esik);
    static void _sirala(std::vector<DersData>& liste, bool isArtan, const QString& siralamaTuru);
};

}
