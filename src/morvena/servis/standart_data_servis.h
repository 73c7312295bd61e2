#pragma once

#include "morvenamodel/model/ders/ders_entity.h"
#include "morvenamodel/model/mesaj_sablon/mesaj_sablon_entity.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"
#include "morvenamodel/model/standart_data/standart_data_entity.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The registry of installed built-in items. A built-in item is installed while the standard-data
// table holds a marker (kind, item id) for it; markers synchronise like any row, so an install
// reaches every device of the account. The installed lists hold the very objects the catalogues
// gave, and the merged lookups hand those out.
class StandartDataServis {
public:
    template <class X>
    using Liste = std::vector<std::shared_ptr<X>>;

    // Marker kinds.
    static constexpr int64_t formTur = 1;
    static constexpr int64_t dersTur = 2;
    static constexpr int64_t desenTur = 3;
    static constexpr int64_t mesajSablonTur = 4;

    // The built-in catalogues, set by their subsystems; an empty one lists nothing.
    struct Kataloglar {
        std::function<Liste<OptikFormEntity>()> formlar;
        std::function<Liste<DersEntity>()> dersler;
        std::function<Liste<DesenEntity>()> desenler;
        std::function<Liste<MesajSablonEntity>()> mesajSablonlari;
        // The built-in open-ended exam form of an id, or nothing.
        std::function<std::shared_ptr<OptikFormEntity>(int64_t uid)> acikUcluSinavFormu;
    };
    static Kataloglar& kataloglar();

    static std::vector<StandartDataEntity>& _liste();
    static Liste<OptikFormEntity>& formlar();
    static Liste<DersEntity>& dersler();
    static Liste<DesenEntity>& desenler();
    static Liste<MesajSablonEntity>& mesajSablonlari();

    // Loads the markers, deletes duplicates (same kind and value; the first in table order stays)
    // and fills the installed lists. Table errors reach the caller.
    static QCoro::Task<void> init();

    // Stored items first, then the installed ones.
    static QCoro::Task<Liste<OptikFormEntity>> tumFormlar();
    static QCoro::Task<Liste<DesenEntity>> tumDesenler();
    static QCoro::Task<Liste<MesajSablonEntity>> tumMesajSablonlar();
    // Stored, installed, then the courses answer fields name that no record holds (stored on the way).
    static QCoro::Task<Liste<DersEntity>> tumDersler();

    static QCoro::Task<std::shared_ptr<OptikFormEntity>> getForm(QString ad);
    static QCoro::Task<std::shared_ptr<DersEntity>> getDers(QString ad);
    static QCoro::Task<std::shared_ptr<DesenEntity>> getDesen(QString secenekler);
    static QCoro::Task<std::shared_ptr<MesajSablonEntity>> getMesajSablon(QString ad);
    static QCoro::Task<std::shared_ptr<OptikFormEntity>> getFormFromUid(int64_t uid);
    static QCoro::Task<std::shared_ptr<DersEntity>> getDersFromUid(int64_t uid);

    // Installs unless a marker or an item of the same name exists (true then too); false when the
    // table refuses, memory unchanged.
    static QCoro::Task<bool> formYoksaEkle(std::shared_ptr<OptikFormEntity> form);
    static QCoro::Task<bool> dersYoksaEkle(std::shared_ptr<DersEntity> ders);
    static QCoro::Task<bool> desenYoksaEkle(std::shared_ptr<DesenEntity> desen);
    static QCoro::Task<bool> mesajSablonYoksaEkle(std::shared_ptr<MesajSablonEntity> sablon);

    // Drops the marker and the item; false when the table refuses, memory unchanged.
    static QCoro::Task<bool> formSil(std::shared_ptr<OptikFormEntity> form);
    static QCoro::Task<bool> dersSil(std::shared_ptr<DersEntity> ders);
    static QCoro::Task<bool> desenSil(std::shared_ptr<DesenEntity> desen);
    static QCoro::Task<bool> mesajSablonSil(std::shared_ptr<MesajSablonEntity> sablon);
};

// Whether the first-run default data still has to be made.
class VarsayilanVeriler {
public:
    // Set by the optical-form subsystem: offers the first-run form set.
    static inline std::function<QCoro::Task<void>()> ilkYuklemeFormlariniOlustur;

    static QCoro::Task<bool> isVerilerOlusturuldu();
    static QCoro::Task<void> verileriOlustur();
};
