#pragma once

#include "arayuz/ayar/dil/dil_base.h"

#include <QString>
#include <QStringList>

#include <array>

// The application text catalogue: the texts of the exam application, filled from the language
// files in "dil/". One instance for the process; every field reads "UNDEFINED" until a load
// reaches it. It also holds the sibling online-exam app's name, which no file changes.
class Dil final : public DilBase {
public:
    static Dil& inst();

    DilType dilType() const override { return DilType::uygulama; }
    void setDilFromJson(const DilHaritasi& harita) override;

    // The sibling online-exam app's name, fixed.
    const QString& kardesUygulamaAd() const { return _kardesUygulamaAd; }

    // "_item" by the sibling app's name; sentence case.
    QString quiloraAciklama() const;
    QString quiloraIlePaylas() const;
    QString quiloraHesapOlusturmaUyarisi() const;
    QString ogrencilerinQuiloraHesabiOlmali() const;
    QString ogrencilereQuiloraEmailAdresiGirin() const;
    QString onlineSinavTanimlaQuiloraHesapYokUyari() const;
    QString onlineSinavAciklama() const;
    QString onlineSinavPaylasimAciklama() const;

    // "_item" by the item text, every word capitalised.
    QString itemAlani(const QString& item) const;
    QString itemDesen(const QString& item) const;
    // "_item" by a file's name as it is written, in the text as stored.
    QString itemCevapAnahtariDegil(const QString& dosyaAdi) const;
    QString itemFormTasarimiDegil(const QString& dosyaAdi) const;
    QString itemTaninmadi(const QString& dosyaAdi) const;
    QString itemSinavaUymuyor(const QString& dosyaAdi) const;
    // "_item" by the item text; sentence case.
    QString itemIcinSinavSecmelisiniz(const QString& item) const;
    QString itemAlanaSigmiyor(const QString& item) const;
    QString sistemItemDegistirilemez(const QString& item) const;
    QString itemAltindaOgrencilerVar(const QString& item) const;

    // "_adet" by the count, every word capitalised.
    QString adetSecenek(qint64 adet) const;
    // "_adet" by the count; sentence case.
    QString standartAdetSoru(qint64 adet) const;
    QString gelismisAdetSoru(qint64 adet) const;
    QString adetCevapOkundu(qint64 adet) const;
    QString duzeltmeAdedYanlisDogruyuGotursun(qint64 adet) const;
    QString adetOgrenciYeniListedeYokSilinsinmi(qint64 adet) const;
    QString grupVeAltindakiAdetSinavSilinecek(qint64 adet) const;

    // Sentence case, each placeholder as named.
    QString ogrenciSonuclariAsagidadir(const QString& ogrenci) const;
    QString kitapcikKitapcikEslestirilemez(const QString& kitapcik) const;
    QString kitapcikCevaplariDegisecek(const QString& kitapcik) const;
    QString kitapcikAdedCevapSilinecek(const QString& kitapcik, qint64 adet) const;
    QString kitapcikAdedEslemeSilinecek(const QString& kitapcik, qint64 adet) const;
    // "_soru" by the question number in the user's digits, then "_kitapcik".
    QString soruKitapciktaKacinciSoru(qint64 soru, const QString& kitapcik) const;
    QString formEnfazlaAdetSoruyuDestekliyor(const QString& form, qint64 adet) const;
    // "_formAdlari" by the names joined with "," (no blank).
    QString dersListedekiFormlardaKullaniliyor(const QStringList& formAdlari) const;
    QString alan1alan2UstUsteGeldi(const QString& alan1, const QString& alan2) const;
    // "_adet1" by 100 and "_adet2" by the count, both in the digits 0-9 whatever the digit style.
    QString buIslemIcinAdet1KagitOkunmaliAdet2Okudunuz(qint64 adet) const;
    // Byte counts as size texts ("1.5 GB"), placed as they are written.
    QString yedekArsivBomba(const QString& arsiv, const QString& boyut) const;
    QString yedekResimDegilAlinmadi(const QString& girdiler) const;
    QString yedekCokBuyuk(const QString& boyut, const QString& sinir) const;
    QString yedekBosAlanYetersiz(const QString& gereken, const QString& bos) const;
    QString yedekDiskDolu(const QString& gereken, const QString& bos) const;

private:
    Dil();

    QString _kardesUygulamaAd;

#include "morvena/core/dil_alanlar.inc"
};
