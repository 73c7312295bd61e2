#pragma once

#include "arayuz/ayar/dil/dil_base.h"

#include <QString>

#include <array>

// The general text catalogue: the texts of the shared framework, filled from the language files
// in "_standart/dil/". One instance for the process; every field reads "UNDEFINED" until a load
// reaches it. Templates fill their placeholders when read; the fields keep the templates.
class DilGenel final : public DilBase {
public:
    static DilGenel& inst();

    DilType dilType() const override { return DilType::genel; }
    void setDilFromJson(const DilHaritasi& harita) override;

    // "_item" by the item text, then sentence case.
    QString itemSilindi(const QString& item) const;
    QString itemZatenMevcut(const QString& item) const;
    QString itemBosBirakildi(const QString& item) const;
    QString itemBulunamadi(const QString& item) const;
    QString itemKontrolunuDevreDisiBirakmakIstermisiniz(const QString& item) const;
    QString itemSecmediniz(const QString& item) const;
    QString itemKullanmayin(const QString& item) const;
    QString itemEklenemedi(const QString& item) const;
    QString itemEklendi(const QString& item) const;
    QString itemBulunmuyor(const QString& item) const;
    QString itemGuncellendi(const QString& item) const;
    QString itemSilinecek(const QString& item) const;
    QString itemKaydedildi(const QString& item) const;
    QString itemIcinDesteklenmiyor(const QString& item) const;
    QString itemDegisecek(const QString& item) const;
    QString itemGuncellenemedi(const QString& item) const;
    QString itemSilinemedi(const QString& item) const;
    QString itemKontrolEt(const QString& item) const;
    QString itemBelirlemediniz(const QString& item) const;
    QString itemOlusturuluyor(const QString& item) const;
    QString itemKaldirilacak(const QString& item) const;
    QString itemHafizayaKopyalandi(const QString& item) const;

    // "_item" by a file's name as it is written, in the text as stored.
    QString itemDosyaDegil(const QString& dosyaAdi) const;
    QString itemDosyasiBos(const QString& dosyaAdi) const;
    QString itemDosyasiCokBuyuk(const QString& dosyaAdi) const;
    QString itemDosyasiOkunamadi(const QString& dosyaAdi) const;
    QString itemFontDosyasiBozuk(const QString& aile) const;

    // "_item" by the item text, then every word capitalised.
    QString itemGuncelle(const QString& item) const;
    QString itemSayisi(const QString& item) const;
    QString toplamItem(const QString& item) const;
    QString itemTarihi(const QString& item) const;
    QString itemAyarlari(const QString& item) const;
    QString itemAd(const QString& item) const;
    QString yeniItem(const QString& item) const;
    QString itemSec(const QString& item) const;
    QString itemRaporlari(const QString& item) const;
    QString itemEkle(const QString& item) const;
    QString itemGecersiz(const QString& item) const;
    QString itemUzunluk(const QString& item) const;
    QString itemGoster(const QString& item) const;
    QString secilenItem(const QString& item) const;
    QString itemRengi(const QString& item) const;
    QString maksimumItem(const QString& item) const;
    QString minimumItem(const QString& item) const;
    QString itemOlustur(const QString& item) const;
    QString itemBilgileri(const QString& item) const;
    QString itemHatali(const QString& item) const;
    QString itemGonder(const QString& item) const;
    QString itemDegistir(const QString& item) const;
    QString standartItem(const QString& item) const;
    QString itemIslemleri(const QString& item) const;
    QString itemBazli(const QString& item) const;
    QString itemKoyulugu(const QString& item) const;
    QString itemTuru(const QString& item) const;
    QString itemBoyutu(const QString& item) const;
    QString itemIceAktar(const QString& item) const;
    QString itemHarfSayisi(const QString& item) const;

    // "_adet" by the count, then "_item" by the item text; sentence case.
    QString adetItemEklendi(qint64 adet, const QString& item) const;
    QString adetItemGuncellendi(qint64 adet, const QString& item) const;
    QString adetItemSilinecek(qint64 adet, const QString& item) const;
    QString enAzAdetItemSecmelisiniz(qint64 adet, const QString& item) const;
    QString adetItemYeniListedeBulunmuyorSilmekIstermisiniz(qint64 adet, const QString& item) const;
    // "_item" first, then "_adet": an item text holding "_adet" receives the count too.
    QString itemAdetKarakterdenOlusmalidir(const QString& item, qint64 adet) const;
    // "_adet" by the count; sentence case.
    QString adetOgrencininNumarasiYok(qint64 adet) const;
    QString veAdetDosyaDaha(qint64 adet) const;
    // The storage causes of a failed write, as FileHelper::nedenMetni says them.
    QString diskteYerYokAdetMbGerekiyor(qint64 adet) const;
    QString itemKlasorunaYazilamiyor(const QString& klasor) const;
    QString itemVeriKlasoruSaltOkunur(const QString& klasor) const;
    QString adetKezDahaOnaylamalisiniz(qint64 adet) const;
    QString adetYapidi(qint64 adet) const;
    // "_adet" by the count; the case stays as stored.
    QString enFazlaAdetKarakterOlabilir(qint64 adet) const;
    // "_item", then "_miktar" by the amount as given; sentence case.
    QString itemEnAzMiktarOlabilir(const QString& item, const QString& miktar) const;
    QString itemEnFazlaMiktarOlabilir(const QString& item, const QString& miktar) const;
    // "_uygulama" by the application name; sentence case.
    QString taradiginizKodUygulamayaAitDegil(const QString& uygulama) const;
    QString uygulamaWebArayuzuneGitmekIstermisiniz(const QString& uygulama) const;
    // "_item" by the fixed text "sbsd", every word capitalised.
    QString itemDosyasindanOku() const;

private:
    DilGenel();

#include "arayuz/ayar/dil/dil_genel_alanlar.inc"
};
