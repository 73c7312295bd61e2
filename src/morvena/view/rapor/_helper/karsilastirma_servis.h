#pragma once

#include "arayuz/core/ad_deger.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_entity.h"
#include "morvenamodel/model/ders/ders_entity.h"
#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"
#include "morvenamodel/model/sinav/sinav_entity.h"

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using SinavPtr = std::shared_ptr<SinavEntity>;
using KagitPtr = std::shared_ptr<KagitEntity>;
using DersPtr = std::shared_ptr<DersEntity>;

// What the comparison asks of the answer-key service of one exam: loaded with setSinav, then
// its course list (name, course id; empty for a form not divided by courses), the key entries
// of one course and booklet, and the total points of a course in the first booklet.
class KarsilastirmaCevapKaynagi {
public:
    virtual ~KarsilastirmaCevapKaynagi() = default;
    // False when the exam's school or form no longer exists (the service has told the user).
    virtual QCoro::Task<bool> setSinav(SinavPtr sinav) = 0;
    virtual std::vector<AdDeger> dersListe() const = 0;
    virtual std::vector<std::shared_ptr<CevapAnahtariEntity>> getCevapAnahtari(int64_t dersId,
                                                                                 int64_t kitapcik) const = 0;
    virtual double getToplamPuan(int64_t dersId) const = 0;
};

// What the comparison asks of the paper service, keyed by exam id: every given exam's papers
// (an empty list for one without), or one paper of a student number per exam that has one.
// Papers come with their answers laid onto the exam's form.
class KarsilastirmaKagitKaynagi {
public:
    virtual ~KarsilastirmaKagitKaynagi() = default;
    virtual QCoro::Task<std::map<int64_t, std::vector<KagitPtr>>> getSinavKagitlari(std::vector<SinavPtr> sinavlar) = 0;
    virtual QCoro::Task<std::map<int64_t, KagitPtr>> getOgrenciKagitlari(QString numara,
                                                                         std::vector<SinavPtr> sinavlar) = 0;
};

// One compared exam: the exam, each course's maximum points, its papers (or the student's one).
struct SinavBilgi {
    SinavPtr sinav;
    std::map<int64_t, double> dersPuanlari;
    std::vector<KagitPtr> kagitlar;
};

// The data of a set of compared exams, filled once by a report menu and shared by the reports
// it opens. The exams, papers and courses are shared with whoever loaded them.
class KarsilastirmaServis {
public:
    // Where the data comes from. The paper and answer-key subsystems set the process-wide
    // sources when they start; a service takes the sources current at its construction.
    struct Kaynaklar {
        std::shared_ptr<KarsilastirmaKagitKaynagi> kagit;
        std::function<std::unique_ptr<KarsilastirmaCevapKaynagi>()> cevapServis;
        // The full course list; StandartDataServis::tumDersler unless set.
        std::function<QCoro::Task<std::vector<DersPtr>>()> tumDersler;
    };
    static Kaynaklar& varsayilanKaynaklar();

    KarsilastirmaServis();
    explicit KarsilastirmaServis(Kaynaklar kaynaklar);

    std::shared_ptr<OgrenciEntity> ogrenciEntity;
    std::vector<SinavBilgi> sinavBilgileri;
    std::vector<DersPtr> dersler;

    // Empties and refills the service for the exams (all their papers), or, with a student, for
    // the exams in which the student has a paper. The exams are handled one after another; a
    // failing load ends the call with that failure, keeping the entries made so far.
    QCoro::Task<void> init(std::vector<SinavPtr> sinavlar, std::shared_ptr<OgrenciEntity> ogrenciEntity = nullptr);
    // The compared exams by exam date, earliest first.
    std::vector<SinavPtr> getSinavlarSirali() const;
    // The first known course of the id, or none.
    DersPtr getDersEntity(int64_t id) const;

    QCoro::Task<void> _setDersPuanlari(SinavBilgi& bilgi);

private:
    Kaynaklar _kaynaklar;
};
