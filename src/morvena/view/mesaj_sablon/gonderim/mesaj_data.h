#pragma once

#include "arayuz/core/esitlenebilir.h"
#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"
#include "morvenamodel/model/sms_gonderim/sms_gonderim_entity.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The two link channels a sent record can have.
namespace MesajKanal {
inline constexpr int64_t sms = 1;
inline constexpr int64_t whatsapp = 2;
}

// One result message of a paper or a student: its text, the three recipient phones and, per
// recipient and channel, the records of the links already opened for it.
class MesajData : public Esitlenebilir<MesajData> {
public:
    MesajData(std::optional<QString> anneTelefon, std::optional<QString> babaTelefon,
              std::shared_ptr<KagitEntity> kagit, QString mesaj, std::optional<QString> ogrenciTelefon,
              std::shared_ptr<OgrenciEntity> ogrenciEntity = nullptr);

    std::shared_ptr<KagitEntity> kagit;
    std::shared_ptr<OgrenciEntity> ogrenciEntity;
    QString mesaj;
    std::optional<QString> anneTelefon;
    std::optional<QString> babaTelefon;
    std::optional<QString> ogrenciTelefon;

    std::vector<SmsGonderimEntity> anneSms;
    std::vector<SmsGonderimEntity> anneWhatsapp;
    std::vector<SmsGonderimEntity> babaSms;
    std::vector<SmsGonderimEntity> babaWhatsapp;
    std::vector<SmsGonderimEntity> ogrenciSms;
    std::vector<SmsGonderimEntity> ogrenciWhatsapp;

    // Empties the six lists, then files each record in order.
    void doldur(const std::vector<SmsGonderimEntity>& kayitlar);
    // Files the record under the first recipient (mother, father, student) whose phone is exactly
    // its phone, in the list of its channel; any other phone or channel files nothing. Answers
    // whether it was filed.
    bool gonderimEkle(const SmsGonderimEntity& kayit);

    bool isEsit(const MesajData& diger) const override { return this == &diger; }
};
