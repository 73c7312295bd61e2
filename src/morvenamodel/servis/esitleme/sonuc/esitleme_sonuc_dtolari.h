/*
 * Gives each synchronised table its own reply class by binding the shared EsitlemeSonucDto
 * template to one entity. The classes add no data; they only supply an empty state and a
 * constructor that passes the JSON to the inherited oku. EsitlemeCevapDto holds one of each,
 * starts them empty and replaces them one by one while it reads a reply. Having distinct classes
 * lets that generic code choose the right reader from the member's type alone.
 */
#pragma once

#include "arayuz/io/servis/esitleme/dto/esitleme_sonuc_dto.h"
#include "morvenamodel/servis/esitleme/esitleme_entityleri.h"

#include <nlohmann/json_fwd.hpp>

// The reply part of each synchronised table; the JSON constructor throws on a malformed part.
class CevapAnahtariSonucDto : public EsitlemeSonucDto<CevapAnahtariEntity> {
public:
    // Has to be spelled out, because declaring the JSON constructor suppresses the implicit one,
    // and a new EsitlemeCevapDto starts with empty parts.
    CevapAnahtariSonucDto() = default;
    // Being explicit, it keeps a JSON value from turning into a part unnoticed. The base is
    // already built when oku runs, and if oku throws, no part object comes into being.
    explicit CevapAnahtariSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
class DersSonucDto : public EsitlemeSonucDto<DersEntity> {
public:
    DersSonucDto() = default;
    explicit DersSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
class DesenSonucDto : public EsitlemeSonucDto<DesenEntity> {
public:
    DesenSonucDto() = default;
    explicit DesenSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
// Read from wire key w, although the database letter of this table is x.
class FormKlasorSonucDto : public EsitlemeSonucDto<FormKlasorEntity> {
public:
    FormKlasorSonucDto() = default;
    explicit FormKlasorSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
// Read from wire key q; the key w belongs to the folder part above, while w is this table's letter
// in the database.
class FormKlasorItemSonucDto : public EsitlemeSonucDto<FormKlasorItemEntity> {
public:
    FormKlasorItemSonucDto() = default;
    explicit FormKlasorItemSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
class KagitSonucDto : public EsitlemeSonucDto<KagitEntity> {
public:
    KagitSonucDto() = default;
    explicit KagitSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
class KazanimSonucDto : public EsitlemeSonucDto<KazanimEntity> {
public:
    KazanimSonucDto() = default;
    explicit KazanimSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
// Read from wire key f, which as a database letter would mean ogrenci.
class KazanimGrupSonucDto : public EsitlemeSonucDto<KazanimGrupEntity> {
public:
    KazanimGrupSonucDto() = default;
    explicit KazanimGrupSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
class MesajSablonSonucDto : public EsitlemeSonucDto<MesajSablonEntity> {
public:
    MesajSablonSonucDto() = default;
    explicit MesajSablonSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
// Read from wire key h, which as a database letter would mean optikForm.
class OgrenciSonucDto : public EsitlemeSonucDto<OgrenciEntity> {
public:
    OgrenciSonucDto() = default;
    explicit OgrenciSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
class OkulSonucDto : public EsitlemeSonucDto<OkulEntity> {
public:
    OkulSonucDto() = default;
    explicit OkulSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
class OptikFormSonucDto : public EsitlemeSonucDto<OptikFormEntity> {
public:
    OptikFormSonucDto() = default;
    explicit OptikFormSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
class OptikFormAlanSonucDto : public EsitlemeSonucDto<OptikFormAlanEntity> {
public:
    OptikFormAlanSonucDto() = default;
    explicit OptikFormAlanSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
class OptikFormUyariSonucDto : public EsitlemeSonucDto<OptikFormUyariEntity> {
public:
    OptikFormUyariSonucDto() = default;
    explicit OptikFormUyariSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
// Read from wire key o, which as a database letter would mean sinavKazanim.
class SinavSonucDto : public EsitlemeSonucDto<SinavEntity> {
public:
    SinavSonucDto() = default;
    explicit SinavSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
class SinavGrupSonucDto : public EsitlemeSonucDto<SinavGrupEntity> {
public:
    SinavGrupSonucDto() = default;
    explicit SinavGrupSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
class SinavKazanimSonucDto : public EsitlemeSonucDto<SinavKazanimEntity> {
public:
    SinavKazanimSonucDto() = default;
    explicit SinavKazanimSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
class SinavOgrenciSonucDto : public EsitlemeSonucDto<SinavOgrenciEntity> {
public:
    SinavOgrenciSonucDto() = default;
    explicit SinavOgrenciSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
// Read from wire key t, which as a database letter would mean tytNet.
class SmsApiSonucDto : public EsitlemeSonucDto<SmsApiEntity> {
public:
    SmsApiSonucDto() = default;
    explicit SmsApiSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
class SmsGonderimSonucDto : public EsitlemeSonucDto<SmsGonderimEntity> {
public:
    SmsGonderimSonucDto() = default;
    explicit SmsGonderimSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
// The doubled word is intended by the naming scheme: the table name Sonuc followed by the common
// ending SonucDto.
class SonucSonucDto : public EsitlemeSonucDto<SonucEntity> {
public:
    SonucSonucDto() = default;
    explicit SonucSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
class StandartDataSonucDto : public EsitlemeSonucDto<StandartDataEntity> {
public:
    StandartDataSonucDto() = default;
    explicit StandartDataSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
// A further table needs a class like this one, a member in EsitlemeCevapDto, entries in the table
// lists and the walker, and an explicit instantiation of the template for its entity.
class TytNetSonucDto : public EsitlemeSonucDto<TytNetEntity> {
public:
    TytNetSonucDto() = default;
    explicit TytNetSonucDto(const nlohmann::ordered_json& j) { oku(j); }
};
