#pragma once

#include "morvena/view/rapor/sinav/kopya/hesap/kopya_analiz_data.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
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

// A position with its content as a number, equal for equal texts, 0 for blank. The question keeps
// its order among the call's questions (their rank when one does not fit 32 bits).
struct KopyaKod {
    int32_t soru = 0;
    uint32_t icerik : 31 = 0;
    uint32_t dogru : 1 = 0;
};

// Every input's numbered positions in one array; an input's run by its index.
struct KopyaKodlar {
    std::vector<KopyaKod> hepsi;
    std::vector<std::pair<size_t, size_t>> aralik;  // start and length of each input's run
    int64_t enKucukSoru = 0;  // bounds of the questions, 0 included
    int64_t enBuyukSoru = 0;
    uint32_t enBuyukIcerik = 0;  // contents are 1 .. this
    size_t size() const { return aralik.size(); }
    std::span<const KopyaKod> operator[](size_t i) const { return {hepsi.data() + aralik[i].first, aralik[i].second}; }
};

// A paper's course result ready for comparison, its positions ascending by question.
struct KopyaGirdi {
    const KagitEntity* kagit = nullptr;
    int64_t dersId = 0;
    std::vector<KopyaKonum> konumlar;
};

// Flat arrays of the direct count, reused from bucket to bucket within one call.
struct KopyaSayimAlani {
    int64_t enBuyukSoru = -1;     // -1: questions too far apart for the content table
    uint32_t icerikSayisi = 0;    // contents are 1 .. icerikSayisi - 1
    uint32_t damga = 0;
    std::vector<uint32_t> damgalar;  // per (question, content): the bucket that numbered it there
    std::vector<uint8_t> yereller;   // and its number within the question in that bucket
    std::vector<uint8_t> sonYereller;
    std::vector<int64_t> sorular;    // the bucket's questions, one byte column each
    std::vector<uint32_t> sutunlar;  // each distinct list's columns, list by list
    std::vector<uint8_t> icerikler;  // per paper a row: content byte, 0 for blank or absent
    std::vector<uint8_t> yanlislar;  // per paper a row: content byte when wrong, else 0xff
    std::vector<uint32_t> imzalar;
};

// When the token filter is worth its cost; below or above these every pair is compared.
struct KopyaFiltreAyari {
    size_t enAzKagit = 8;        // papers in a bucket
    size_t tekJetonAlti = 48;    // smaller buckets use single tokens
    double altKumeOrani = 1.0;   // subsets to pairs
    double adayOrani = 0.5;      // candidates to pairs
    int r = 3;                   // tokens per subset, 1 to 3
    size_t sayimEnCok = 128;     // buckets up to this many papers count shared answers directly
    uint32_t sayimIcerikEnCok = 254;  // up to this many contents the count uses their numbers as bytes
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
    // The numbered positions of the last call, kept for the next one.
    KopyaKodlar _kodlar;
    // getData's inputs and what they were built from: the working set's papers, results, answer
    // lists, key entries and form areas, by identity.
    std::vector<KopyaGirdi> _girdiler;
    std::vector<const void*> _imza;

    QCoro::Task<std::vector<DersData>*> getData(bool isArtan, bool isSinifaGore, int esik, QString siralamaTuru);
    // The positions of every paper's course results, in paper and result order.
    std::vector<KopyaGirdi> girdileriOlustur() const;
    // The pairs of the given inputs, dropping empty courses and groups, sorted.
    std::vector<DersData>& hesapla(const std::vector<KopyaGirdi>& girdiler, bool isArtan, bool isSinifaGore, int esik,
                                   const QString& siralamaTuru);

    // The same over the inputs of the last call (their positions as that call numbered them): only
    // the count. Inputs of another size are numbered again.
    std::vector<DersData>& yenidenHesapla(const std::vector<KopyaGirdi>& girdiler, bool isArtan, bool isSinifaGore,
                                          int esik, const QString& siralamaTuru);
    std::vector<DersData>& _hesapla(const std::vector<KopyaGirdi>& girdiler, bool isArtan, bool isSinifaGore, int esik,
                                    const QString& siralamaTuru, bool numarala);
    std::vector<const void*> _calismaImzasi() const;

    DersData& _getDers(int64_t dersId);
    // Fields 1 to 14 of a pair, compared on the questions in both lists.
    static KopyaData _kiyasla(const KopyaGirdi& a, const KopyaGirdi& b);
    // Only the counts, added to k.
    static void _say(const KopyaGirdi& a, const KopyaGirdi& b, KopyaData& k);
    static void _say(std::span<const KopyaKod> a, std::span<const KopyaKod> b, KopyaData& k);
    // Every input's positions with their contents numbered once; laid out in the given order of
    // inputs (each bucket's runs side by side), input order without one.
    static KopyaKodlar _kodla(const std::vector<KopyaGirdi>& girdiler, const std::vector<size_t>* sira = nullptr);
    // The same into `kodlar`, reusing its arrays.
    static void _kodla(const std::vector<KopyaGirdi>& girdiler, const std::vector<size_t>* sira, KopyaKodlar& kodlar);
    static void _kisiler(const KopyaGirdi& a, const KopyaGirdi& b, KopyaData& k);
    // Above a positive threshold: the member pairs (ascending) that can pass, found through their
    // rarest shared answers; none when the filter does not apply (the caller compares every pair).
    static std::optional<std::vector<std::pair<uint32_t, uint32_t>>>
    _adaylar(const KopyaKodlar& kodlar, const std::vector<size_t>& uyeler, int esik);
    // Above a positive threshold, for a small bucket: the member pairs (in walk order) whose same
    // wrong answers, counted over byte rows of the bucket's questions, pass; none when the lists
    // do not suit the count (repeated questions, many distinct lists, contents too many to number).
    static std::optional<std::vector<std::pair<uint32_t, uint32_t>>>
    _sayimla(const KopyaKodlar& kodlar, const std::vector<size_t>& uyeler, int esik,
             KopyaSayimAlani& alan);
    static void _sirala(std::vector<DersData>& liste, bool isArtan, const QString& siralamaTuru);
};

}
