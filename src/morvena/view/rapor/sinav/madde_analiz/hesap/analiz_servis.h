#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class KagitServis;
class YanitData;

namespace sinav::madde_analiz {

// One question of one class: how often each option was marked and the verdicts.
struct CevapData {
    std::vector<double> secenekler;
    std::vector<double> secenekYuzdeleri;
    int64_t soruNo = 0;
    int64_t secenekSayisi = 0;
    double yanlis = 0, dogru = 0, bos = 0;
    double yanlisYuzde = 0, dogruYuzde = 0, bosYuzde = 0;
    double yanlisOran = 0, dogruOran = 0, bosOran = 0;

    CevapData(int64_t soruNo, int64_t secenekSayisi);
    double yanitSayisi() const;
    void artir(int64_t secenek, bool isBos, bool isDogru);
    void hesapla();
};

// One class of a course (or the whole course when grouping is off).
class SinifData {
public:
    SinifData(std::optional<QString> ad, int64_t soruSayisi, int64_t ilkSoruNo, QStringList secenekler);

    std::vector<double> secenekToplamlari;
    std::vector<double> secenekYuzdeleri;
    std::optional<QString> ad;
    std::vector<CevapData> cevaplar;
    int64_t soruSayisi = 0;
    int64_t ilkSoruNo = 1;
    QStringList secenekler;
    // A highlighted question: the booklet whose key gave the highlight, and where the option
    // indexes that key counts as correct are in vurguSecenekleri (the option count stands for blank).
    struct Vurgu {
        int64_t soruNo = 0;
        int64_t kitapcik = 0;
        uint32_t bas = 0;
        uint32_t adet = 0;
        bool operator==(const Vurgu&) const = default;
    };
    // The highlighted questions by ascending number, and their options one after the other.
    std::vector<Vurgu> vurgular;
    std::vector<int64_t> vurguSecenekleri;
    double yanlis = 0, dogru = 0, bos = 0;
    double yanlisYuzde = 0, dogruYuzde = 0, bosYuzde = 0;
    double yanlisOrtalama = 0, dogruOrtalama = 0, bosOrtalama = 0;
    double soruBasinaYanit = 0;

    CevapData* getCevap(int64_t soruNo);
    const Vurgu* getVurgu(int64_t soruNo) const;
    std::span<const int64_t> dogruCevaplar(const Vurgu& v) const;

    void artir(int64_t soruNo, const YanitData& yanit, bool isSayisal, bool isDogru);
    void hesapla();
};

// One course: its classes in order of first appearance until sorted.
class DersData {
public:
    int64_t id = 0;
    std::optional<QString> ad;
    int64_t soruSayisi = 0;
    int64_t ilkSoruNo = 1;
    QStringList secenekler;
    std::vector<SinifData> siniflar;
    double yanlis = 0, dogru = 0, bos = 0;
    double dogruYuzde = 0;

    SinifData& getSinif(const std::optional<QString>& ad);
    void hesapla();
};

// Item-analysis counts of one exam's papers: every answer re-judged against the key (a later
// booklet's answer under its first-booklet question) and counted per course, class and question.
class AnalizServis {
public:
    explicit AnalizServis(std::shared_ptr<KagitServis> kagitServis);
    ~AnalizServis();
    AnalizServis(AnalizServis&&) noexcept;
    AnalizServis& operator=(AnalizServis&&) noexcept;

    std::vector<DersData> dersBilgileri;
    std::vector<DersData> dersler;
    std::shared_ptr<KagitServis> kagitServis;

    // isArtan true: names and numbers ascend, courses and classes by score descend, questions by
    // score ascend. kitapcik -1 takes every booklet.
    QCoro::Task<std::vector<DersData>*> getData(bool isArtan, bool isGruplandir, int64_t kitapcik,
                                                QString siralamaTuru);
    std::vector<DersData>& hesapla(bool isArtan, bool isGruplandir, int64_t kitapcik, const QString& siralamaTuru);

    const DersData* _getDersBilgisi(int64_t dersId) const;

private:
    // The working arrays of hesapla, kept from one call to the next.
    struct Tampon;
    std::unique_ptr<Tampon> _tampon;

    void _setDersBilgileri();
    void _sirala(const QString& siralamaTuru, bool isArtan);
};

}
