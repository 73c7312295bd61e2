#pragma once

#include "arayuz/core/entity_base.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

class KagitEntity;
class SinavEntity;

// One field of an optical form (table `k`): name, number, class, booklet or an answer grid.
class OptikFormAlanEntity : public EntityBase<OptikFormAlanEntity> {
public:
    int64_t c = 0;   // owning form
    int64_t d = 0;   // course of an answer field on a trial-exam form
    int64_t e = 0;   // blocks
    int64_t f = 0;   // items per block
    int64_t g = 0;   // 1 = empty cell between blocks
    QString h;       // option characters
    QString k;       // label
    int64_t l = 0;   // 1 = label hidden
    int64_t m = 0;   // kind: 1 name, 2 number, 3 class, 4 booklet, 5 answers
    int64_t n = 1;   // first question number
    int64_t o = 0;   // column of the top-left cell
    int64_t p = 0;   // row of the top-left cell
    int64_t r = 0;   // direction: 1 horizontal, 2 vertical
    std::optional<int64_t> s = 0;  // 1 = numeric answers
    std::optional<int64_t> t = 0;  // digits per numeric answer

    QString dersAd;  // design-file course name; not stored, not copied

    struct Secenekler {
        bool bloklarArasinaBoslukBirak = false;
        int64_t dersUid = 0;
        int64_t ilkSoruNumarasi = 1;
        bool isEtiketGizle = false;
        bool isSayisalCevap = false;
        int64_t ozelVeriGenisligi = 1;
    };
    static OptikFormAlanEntity olustur(int64_t e, int64_t f, const QString& h, const QString& k, int64_t m,
                                       int64_t o, int64_t p, int64_t r, const Secenekler& secenekler);
    static OptikFormAlanEntity olustur(int64_t e, int64_t f, const QString& h, const QString& k, int64_t m,
                                       int64_t o, int64_t p, int64_t r)
    {
        return olustur(e, f, h, k, m, o, p, r, Secenekler{});
    }

    static OptikFormAlanEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    OptikFormAlanEntity getKopya() const;
    void setKopya(const OptikFormAlanEntity& diger);

    int64_t getVeriSayisi() const { return m == 5 ? f * e : f; }
    int64_t getIlkSoruNo() const { return n == 0 ? 1 : n; }
    bool isBloklarArasinaBoslukBirak() const { return g == 1; }
    void isBloklarArasinaBoslukBirak(bool deger) { g = deger ? 1 : 0; }
    bool isEtiketGizle() const { return l == 1; }
    void isEtiketGizle(bool deger) { l = deger ? 1 : 0; }
    void isSayisalCevap(bool deger) { s = deger ? std::optional<int64_t>(1) : std::nullopt; }
    int64_t x() const { return o; }
    int64_t y() const { return p; }
};

// A notice printed on a form (table `l`): a text, the student's photograph or a picture.
class OptikFormUyariEntity : public EntityBase<OptikFormUyariEntity> {
public:
    int64_t c = 0;  // owning form
    QString d;      // text
    int64_t e = 0;  // column
    int64_t f = 0;  // row
    int64_t g = 0;  // width in cells
    int64_t h = 0;  // height in cells
    int64_t k = 0;  // kind: 1 text, 2 photograph, 3 picture

    static OptikFormUyariEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    OptikFormUyariEntity getKopya() const { return *this; }
    void setKopya(const OptikFormUyariEntity& diger) { *this = diger; }
    int64_t x() const { return e; }
    int64_t y() const { return f; }
};

// An optical form (table `h`) with its fields and notices.
class OptikFormEntity : public EntityBase<OptikFormEntity> {
public:
    QString c;      // name
    int64_t d = 0;  // paper size: 1 A7, 2 A6, 3 A5, 4 A4, 6 A3
    int64_t e = 0;  // orientation: 1 landscape, 2 portrait
    int64_t f = 0;  // type: 1 single-course exam, 2 trial exam
    int64_t g = 0;  // trial-exam kind
    int64_t h = 0;  // 1 = built-in

    std::vector<OptikFormAlanEntity> alanlar;
    std::vector<OptikFormUyariEntity> uyarilar;

    static OptikFormEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    OptikFormEntity getKopya() const;
    void setKopya(const OptikFormEntity& diger);

    const OptikFormAlanEntity* getAlan(int64_t tur) const;
    const OptikFormAlanEntity* getAlanFromDersUid(int64_t dersUid) const;
    const OptikFormAlanEntity* getCevapAlani(int64_t dersUid) const;
    std::vector<int64_t> getSoruSayisi() const;
    int64_t getToplamSoruSayisi() const;
    std::vector<const OptikFormAlanEntity*> getDersAdlariSirali() const;
    bool isGelismisForm() const;
    bool isSayisalCevap() const;

    // A new paper with one result per answer field, each with its blank answers.
    KagitEntity getBosKagit(const SinavEntity& sinav) const;
    // Turns each result's stored answers text into its answer list.
    void setKagitYanitlari(KagitEntity& kagit, const SinavEntity& sinav) const;
};
