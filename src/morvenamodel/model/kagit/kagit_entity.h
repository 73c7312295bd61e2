#pragma once

#include "morvenamodel/model/sonuc/sonuc_entity.h"

#include <QString>
#include <QStringView>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// One national-exam point figure of a paper, or a class total of one (memory only).
class DenemePuanData {
public:
    DenemePuanData() = default;
    DenemePuanData(QString ad, double max, double puan, int64_t adet = 1)
        : ad(std::move(ad)), puan(puan), adet(adet), _max(max)
    {
    }

    QString ad;
    double puan = 0.0;
    int64_t adet = 0;  // papers whose figures this record holds

    double max() const { return _max; }
    void setMax(double max) { _max = max; }

private:
    double _max = 0.0;
};

// An answer sheet of one exam (table `d`) with its course results.
class KagitEntity : public EntityBase<KagitEntity> {
public:
    int64_t c = 0;                 // exam
    QString d;                     // student's name and surname
    std::optional<QString> e;      // class
    QString f;                     // student number, as text
    int64_t g = 0;                 // booklet index
    int64_t h = 0;                 // origin flag, only kept and synchronised
    int64_t k = 0;                 // optical form the paper was read with
    std::optional<int64_t> l = 0;  // the matched student's online-exam account

    std::vector<SonucEntity> sonuclar;
    std::vector<DenemePuanData> denemePuanlari;
    std::vector<DenemePuanData> yerlestirmePuanlari;
    std::optional<QString> geciciResimYol;

    static KagitEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    // Stored fields and a copy of every result; no point figures, no image path.
    KagitEntity getKopya() const;
    // Stored fields and the other paper's results; the point figures stay, the image path is cleared.
    void setKopya(const KagitEntity& diger);

    QString toString() const;
    bool isEslesiyor(const QString& arama) const;
    bool isKullaniciBilgileriTamam(bool isSinifGerekli) const;
    QString getSinifNumaraAdSoyad() const;
    std::optional<int64_t> getNumara() const;

    // The paper list's sort keys, shared by its sort in memory and by the pick of its first page,
    // so both order alike. Names compare by UTF-16 code units; a number text that is no number
    // is 0; points add up result by result from 0.
    static int adKarsilastir(QStringView x, QStringView y);
    static int64_t numaraAnahtari(const QString& numara);
    // The same key of a stored number text in UTF-8, as read back and trimmed.
    static int64_t numaraAnahtariUtf8(std::string_view numara);
    static double puanEkle(double toplam, double puan) { return toplam + puan; }

    int64_t getToplamDogru() const;
    int64_t getToplamYanlis() const;
    int64_t getToplamBos() const;
    int64_t getToplamSoru() const;
    double getToplamNet() const;
    double getToplamPuan() const;

    // Course 0 on a paper with results gives the first result whatever its course.
    SonucEntity* getSonucFromDersId(int64_t dersUid);
    const DenemePuanData* getDenemePuanData(const QString& ad) const;

private:
    void alanlariKopyala(const KagitEntity& diger);
};
