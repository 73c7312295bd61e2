#pragma once

#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"
#include "morvenamodel/model/sinav/sinav_entity.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_entity.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>
#include <vector>

class CevapServis;

// The placeholders a message template may hold; a placeholder is "#" and its label with blanks as "_".
enum class OzelAlanType {
    adSoyad,
    sinif,
    numara,
    sinavTarihi,
    sinavAdi,
    dogru,
    yanlis,
    bos,
    net,
    puan,
    siralama,
    sinavaKatilanOgrenciSayisi,
    guncellemeTarihi,
    dersNetleriOzet,
    dersNetleriDetayli,
    kazanimAnaliz,
    soruSayisi,
};

QString toString(OzelAlanType tur);

// Outcome-analysis lines of one student: course name and its lines, in the order they were made.
using KazanimAnalizHaritasi = std::vector<std::pair<QString, std::optional<QStringList>>>;

// A template read once: its text pieces and placeholders in order, as the fill splits it (at U+0020,
// each word compared in its normalised form with the labels of the moment).
class OzelAlanSablon {
public:
    explicit OzelAlanSablon(const QString& sablon);
    bool isVar(OzelAlanType tur) const;
    // The template with every placeholder written by `yaz(tur, hedef)` onto `hedef`, trimmed.
    template <class F>
    QString doldur(F&& yaz, qsizetype tahmin = 0) const
    {
        QString sonuc;
        sonuc.reserve(tahmin > 0 ? tahmin : _uzunluk);
        for (const Parca& p : _parcalar) {
            if (p.tur)
                yaz(*p.tur, sonuc);
            else
                sonuc += p.metin;
        }
        return std::move(sonuc).trimmed();
    }

private:
    struct Parca {
        QString metin;
        std::optional<OzelAlanType> tur;
    };
    std::vector<Parca> _parcalar;
    qsizetype _uzunluk = 0;
};

// The messages of many papers of one exam from one template: the template is read once and the
// fixed texts (labels, course names, dates, the exam's name) are taken once; the numbers of a run
// are written once per value. Gives exactly the text of `OzelAlan::getMesaj`.
class OzelAlanKagitMesaj {
public:
    OzelAlanKagitMesaj(const CevapServis& cevapServis, const QString& sablon, const SinavEntity& sinav,
                       const SinavGrupEntity* sinavGrup, int64_t katilimciSayisi);
    QString getMesaj(const KagitEntity& kagit, const KazanimAnalizHaritasi* kazanimlar, int64_t siralama);

private:
    // A course's fixed texts: "name net : " of the summary, "\nname\ncorrect : " of the details.
    struct DersMetni {
        int64_t id = 0;
        QString ozet;
        QString detay;
    };
    const DersMetni& _dersMetni(int64_t dersId) const;
    const QString& _sabit(double deger, int ondalik);
    const QString& _ikiOndalik(double deger);

    OzelAlanSablon _sablon;
    bool _deneme = false;
    QString _sinavTarihi;
    QString _guncellemeTarihi;
    QString _sinavAdi;
    QString _katilimci;
    QString _soruSayisi;
    // "\nlabel : " of the detail lines after the first, and the summary's "points : ".
    QString _yanlis, _bos, _net, _puan, _ozetPuan;
    DersMetni _ders;
    std::vector<DersMetni> _dersler;
    QHash<quint64, QString> _sabit0, _sabit1, _ikiOndaliklar;
    qsizetype _tahmin = 0;
};

// Writes, recognises and fills the placeholders of message templates. Stateless; labels come from
// the catalogues of the moment.
class OzelAlan {
public:
    static QString getEtiket(const QString& etiket);
    static QString etiket(OzelAlanType tur);
    static std::optional<OzelAlanType> getOzelAlanType(const QString& kelime);

    // The message of one paper. `kazanimlar` is the student's outcome-analysis map, or none.
    static QString getMesaj(const CevapServis& cevapServis, const QString& sablon, const KagitEntity& kagit,
                            const KazanimAnalizHaritasi* kazanimlar, const SinavEntity& sinav,
                            const SinavGrupEntity* sinavGrup, int64_t siralama, int64_t katilimciSayisi);
    // The message of a student without a paper: name, class and number only.
    static QString getMesajOgrenci(const QString& sablon, const OgrenciEntity& ogrenci);
    static QString getMesajOgrenci(const OzelAlanSablon& sablon, const OgrenciEntity& ogrenci);

    // Two decimals, half away from zero, shortest text with a point, in the digit style.
    static QString ikiOndalik(double deger);

    // Picks a placeholder from the list of all 17; none when cancelled.
    static QCoro::Task<std::optional<QString>> ozelAlanEkleDialog();
};
