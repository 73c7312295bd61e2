#pragma once

#include "morvenamodel/servis/esitleme/sonuc/esitleme_sonuc_dtolari.h"

#include "morvenamodel/servis/esitleme/esitleme_tablolari.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

// The synchronisation reply (the envelope's "d"): one part per table under its wire key, all 23
// required. A new reply has 23 empty parts.
class EsitlemeCevapDto {
public:
    CevapAnahtariSonucDto cevapAnahtari;
    DersSonucDto ders;
    DesenSonucDto desen;
    FormKlasorSonucDto formKlasor;
    FormKlasorItemSonucDto formKlasorItem;
    KagitSonucDto kagit;
    KazanimSonucDto kazanim;
    KazanimGrupSonucDto kazanimGrup;
    MesajSablonSonucDto mesajSablon;
    OgrenciSonucDto ogrenci;
    OkulSonucDto okul;
    OptikFormSonucDto optikForm;
    OptikFormAlanSonucDto optikFormAlan;
    OptikFormUyariSonucDto optikFormUyari;
    SinavSonucDto sinav;
    SinavGrupSonucDto sinavGrup;
    SinavKazanimSonucDto sinavKazanim;
    SinavOgrenciSonucDto sinavOgrenci;
    SmsApiSonucDto smsApi;
    SmsGonderimSonucDto smsGonderim;
    SonucSonucDto sonuc;
    StandartDataSonucDto standartData;
    TytNetSonucDto tytNet;

    // Replaces every part; throws std::runtime_error, keeping nothing, when "d" is not an object, a
    // key is missing or not an object, or a part is malformed. Keys outside the 23 are ignored.
    static EsitlemeCevapDto fromJson(const nlohmann::ordered_json& j);
    static EsitlemeCevapDto fromJsonMetni(const std::string& metin);

    // Calls f(wire key, part) for every table, in the table order of a run.
    template <class F>
    void herParca(F&& f) { esitlemeParcalariniGez(*this, f); }
    template <class F>
    void herParca(F&& f) const { esitlemeParcalariniGez(*this, f); }
};
