#pragma once

#include "morvenamodel/servis/esitleme/durum/esitleme_durum_dtolari.h"

#include "morvenamodel/servis/esitleme/esitleme_tablolari.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

// The synchronisation request: this device's number ("1"), the since-time ("2", UTC seconds) and one
// part per table under its wire key. A new request has both numbers 0 and 23 empty parts.
class EsitlemeTalepDto {
public:
    int64_t cihazNo = 0;
    int64_t sinceUtc = 0;
    CevapAnahtariDurumDto cevapAnahtari;
    DersDurumDto ders;
    DesenDurumDto desen;
    FormKlasorDurumDto formKlasor;
    FormKlasorItemDurumDto formKlasorItem;
    KagitDurumDto kagit;
    KazanimDurumDto kazanim;
    KazanimGrupDurumDto kazanimGrup;
    MesajSablonDurumDto mesajSablon;
    OgrenciDurumDto ogrenci;
    OkulDurumDto okul;
    OptikFormDurumDto optikForm;
    OptikFormAlanDurumDto optikFormAlan;
    OptikFormUyariDurumDto optikFormUyari;
    SinavDurumDto sinav;
    SinavGrupDurumDto sinavGrup;
    SinavKazanimDurumDto sinavKazanim;
    SinavOgrenciDurumDto sinavOgrenci;
    SmsApiDurumDto smsApi;
    SmsGonderimDurumDto smsGonderim;
    SonucDurumDto sonuc;
    StandartDataDurumDto standartData;
    TytNetDurumDto tytNet;

    // "1", "2", then the parts in the wire order a b c d e f g h k l m n o p r s t v y z x w q.
    nlohmann::ordered_json toJson() const;
    // The same JSON as text, written part by part (a full upload does not build it in memory).
    std::string toJsonMetni() const;

    // Calls f(wire key, part) for every table, in the table order of a run.
    template <class F>
    void herParca(F&& f) { esitlemeParcalariniGez(*this, f); }
    template <class F>
    void herParca(F&& f) const { esitlemeParcalariniGez(*this, f); }
};
