#pragma once

#include "morvena/view/rapor/sinav/kazanim_analiz/hesap/kazanim_analiz_servis.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/_hesap/ogrenci_sonuclari_data.h"

#include <QHash>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class KagitServis;
class KagitEntity;
class SinavKazanimEntity;
class CevapAnahtariEntity;
class CevapServis;

namespace sinav::ogrenci_sonuclari {

// One report card per student of the loaded exam: courses with ranks, answer blocks against the
// key, outcome lines and the student's outcome analysis, national-exam scores; grouped by class.
// Names and numbers come back as the papers hold them.
class OgrenciSonuclariDataServis {
public:
    explicit OgrenciSonuclariDataServis(std::shared_ptr<KagitServis> kagitServis);

    sinav::kazanim_analiz::KazanimAnalizServis kazanimAnalizServis;
    std::shared_ptr<KagitServis> kagitServis;
    std::vector<std::pair<QString, std::vector<std::shared_ptr<SinavKazanimEntity>>>> dersKazanimlari;
    std::vector<sinav::kazanim_analiz::DersData> kazanimAnalizDersleri;
    std::vector<SinifData> siniflar;
    std::map<int64_t, QString> dersAdlari;

    // Clears and refills `siniflar`; the next call reuses the same list.
    QCoro::Task<std::vector<SinifData>*> getData(bool isGruplandir = false,
                                                 std::optional<QString> siralamaTuru = std::nullopt);
    // The sort keys offered beside the fixed ones, from the last getData.
    QStringList getPuanSiralamalari() const;
    QCoro::Task<void> sirala(std::vector<OgrenciData>& ogrenciler, QString siralamaTuru);
    static void siralaHemen(std::vector<OgrenciData>& ogrenciler, const QString& siralamaTuru);

private:
    int64_t _sinavTuru() const;
    bool _isDenemeFormu() const;
    void _genelYol(const KagitEntity& kagit, OgrenciData& o) const;
    void _ulusalYol(const KagitEntity& kagit, OgrenciData& o, int64_t tur) const;
    void _testDoldur(const KagitEntity& kagit, const SonucEntity& sonuc, TestData& test) const;
    void _kazanimEkle(const KagitEntity& kagit, OgrenciData& o);
    struct AnahtarBilgi;
    static AnahtarBilgi _anahtarBilgi(const CevapServis& cevap, int64_t soruNo, int64_t dersId, int64_t kitapcik);
    const QString& _analizSatiri(const QString& kazanim, double yuzde);

    using DersSatirlari = std::vector<std::pair<QString, QStringList>>;
    // Built once per getData: the outcome lines are the same on every card, the analysis lines
    // the same for every student of one group.
    std::optional<DersSatirlari> _kazanimSatirlari;
    QHash<QString, DersSatirlari> _analizSatirlari;
    // Per course and booklet, by question number, for the run of one getData: the entries the
    // judging takes and the primary entry's text; none when the key was never entered.
    struct AnahtarBilgi {
        bool isGirilmis = false;
        std::vector<std::shared_ptr<CevapAnahtariEntity>> anahtarlar;
        std::vector<const CevapAnahtariEntity*> girdiler;
        QString ad;
    };
    mutable std::map<std::pair<int64_t, int64_t>, std::vector<std::optional<AnahtarBilgi>>> _anahtarlar;
    // The text of a single marked choice, by its index.
    std::vector<QString> _tekSecenekler;
    // Per course of the analysis, its groups by name (the first of a name); only while cards are built.
    std::vector<QHash<QString, const sinav::kazanim_analiz::SinifData*>> _analizGruplari;
    // For the run of one getData: percent texts by value, the "correct" label, and the analysis
    // lines by outcome name and percent, shared by every card that prints them.
    QHash<quint64, QString> _yuzdeler;
    QString _dogruEtiket;
    QHash<std::pair<QString, quint64>, QString> _analizSatirMetinleri;
};

}
