/*
 * Gives every synchronised table its own request part type by deriving an empty class from
 * EsitlemeDurumDto with that table's entity. All data and behaviour come from the template, so a
 * change there reaches every part at once. A synchronisation run fills such a part with the rows
 * to send and the deleted ids, and later with the local ids it looked up.
 */
#pragma once

#include "arayuz/io/servis/esitleme/dto/esitleme_durum_dto.h"
#include "morvenamodel/servis/esitleme/esitleme_entityleri.h"

// The request part of each synchronised table.
class CevapAnahtariDurumDto : public EsitlemeDurumDto<CevapAnahtariEntity> {};
// The entity argument alone decides the row type, so class name and entity have to be kept paired
// by hand when a line is copied.
class DersDurumDto : public EsitlemeDurumDto<DersEntity> {};
class DesenDurumDto : public EsitlemeDurumDto<DesenEntity> {};
class FormKlasorDurumDto : public EsitlemeDurumDto<FormKlasorEntity> {};
class FormKlasorItemDurumDto : public EsitlemeDurumDto<FormKlasorItemEntity> {};
class KagitDurumDto : public EsitlemeDurumDto<KagitEntity> {};
class KazanimDurumDto : public EsitlemeDurumDto<KazanimEntity> {};
class KazanimGrupDurumDto : public EsitlemeDurumDto<KazanimGrupEntity> {};
class MesajSablonDurumDto : public EsitlemeDurumDto<MesajSablonEntity> {};
class OgrenciDurumDto : public EsitlemeDurumDto<OgrenciEntity> {};
class OkulDurumDto : public EsitlemeDurumDto<OkulEntity> {};
class OptikFormDurumDto : public EsitlemeDurumDto<OptikFormEntity> {};
class OptikFormAlanDurumDto : public EsitlemeDurumDto<OptikFormAlanEntity> {};
class OptikFormUyariDurumDto : public EsitlemeDurumDto<OptikFormUyariEntity> {};
class SinavDurumDto : public EsitlemeDurumDto<SinavEntity> {};
class SinavGrupDurumDto : public EsitlemeDurumDto<SinavGrupEntity> {};
class SinavKazanimDurumDto : public EsitlemeDurumDto<SinavKazanimEntity> {};
class SinavOgrenciDurumDto : public EsitlemeDurumDto<SinavOgrenciEntity> {};
class SmsApiDurumDto : public EsitlemeDurumDto<SmsApiEntity> {};
class SmsGonderimDurumDto : public EsitlemeDurumDto<SmsGonderimEntity> {};
class SonucDurumDto : public EsitlemeDurumDto<SonucEntity> {};
class StandartDataDurumDto : public EsitlemeDurumDto<StandartDataEntity> {};
class TytNetDurumDto : public EsitlemeDurumDto<TytNetEntity> {};
