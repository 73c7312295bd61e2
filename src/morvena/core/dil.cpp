/*
 * Holds the exam application's texts and turns those with placeholders into finished sentences.
 * setDilFromJson fills the fields from a language map; the methods then take a stored text, choose
 * its wording by a count where there is one, and pass it to sablon with the placeholder values and
 * a letter-case rule. Texts are built anew on each call, so a later load shows in the next result,
 * but strings already handed out stay as they were. The placeholder names used here must match
 * those in the language files.
 */
#include "morvena/core/dil.h"

#include "arayuz/ayar/dil/dil_ingilizce.h"
#include "arayuz/ayar/dil/yazilan_ad.h"

#include <nlohmann/json.hpp>

namespace {
// The sibling app's name is a name: its own placeholder keeps it from the lower-casing that an
// English "_item" gets, and its mark from the sentence rule's.
QString kardesUygulamali(QString metin)
{
    // metin is taken by value, so the replacement works on a copy and the stored text keeps its
    // "_item". "Share with _item" becomes "Share with _kardesUygulama", the key that the callers
    // then hand to sablon.
    return metin.replace(QLatin1String("_item"), QLatin1String("_kardesUygulama"));
}
}

Dil& Dil::inst()
{
    // Built on the first call and shared by the whole process, so a load made through this
    // reference is seen by every user of the catalogue.
    static Dil _inst;
    return _inst;
}

Dil::Dil() : _kardesUygulamaAd(QStringLiteral("Quilora"))
{
    // Gives each field a visible text, so one read before a load shows up on screen and is not
    // simply blank.
    _metinler.fill(QString::fromLatin1(tanimsizMetin));
}

void Dil::setDilFromJson(const DilHaritasi& harita)
{
    // The two arrays are read in step: the key at i supplies the text for the setter at i. Their
    // orders must agree, or texts would land in the wrong fields. Each setter runs on each load.
    for (int i = 0; i < anahtarSayisi; ++i)
        (this->*ayarlayicilar[i])(alanDegeri(harita, anahtarlar[i]));
}

QString Dil::quiloraAciklama() const
{
    // The renaming must happen before sablon runs, since sablon is given "_kardesUygulama" and no
    // "_item". yazilanAd marks the name so that the sentence casing of Harf::cumle leaves its
    // letters alone. The other texts that name the sibling app are built by the same steps.
    return sablon(kardesUygulamali(_metinler[a_quiloraAciklama]), {{"_kardesUygulama", yazilanAd(_kardesUygulamaAd)}}, Harf::cumle);
}

QString Dil::quiloraIlePaylas() const
{
    return sablon(kardesUygulamali(_metinler[a_quiloraIlePaylas]), {{"_kardesUygulama", yazilanAd(_kardesUygulamaAd)}}, Harf::cumle);
}

QString Dil::quiloraHesapOlusturmaUyarisi() const
{
    return sablon(kardesUygulamali(_metinler[a_quiloraHesapOlusturmaUyarisi]), {{"_kardesUygulama", yazilanAd(_kardesUygulamaAd)}}, Harf::cumle);
}

QString Dil::ogrencilerinQuiloraHesabiOlmali() const
{
    return sablon(kardesUygulamali(_metinler[a_ogrencilerinQuiloraHesabiOlmali]), {{"_kardesUygulama", yazilanAd(_kardesUygulamaAd)}}, Harf::cumle);
}

QString Dil::ogrencilereQuiloraEmailAdresiGirin() const
{
    return sablon(kardesUygulamali(_metinler[a_ogrencilereQuiloraEmailAdresiGirin]), {{"_kardesUygulama", yazilanAd(_kardesUygulamaAd)}}, Harf::cumle);
}

QString Dil::onlineSinavTanimlaQuiloraHesapYokUyari() const
{
    return sablon(kardesUygulamali(_metinler[a_onlineSinavTanimlaQuiloraHesapYokUyari]), {{"_kardesUygulama", yazilanAd(_kardesUygulamaAd)}}, Harf::cumle);
}

QString Dil::onlineSinavAciklama() const
{
    return sablon(kardesUygulamali(_metinler[a_onlineSinavAciklama]), {{"_kardesUygulama", yazilanAd(_kardesUygulamaAd)}}, Harf::cumle);
}

QString Dil::onlineSinavPaylasimAciklama() const
{
    return sablon(kardesUygulamali(_metinler[a_onlineSinavPaylasimAciklama]), {{"_kardesUygulama", yazilanAd(_kardesUygulamaAd)}}, Harf::cumle);
}

QString Dil::itemAlani(const QString& item) const
{
    // Harf::kelimeler suits a label: the item and the words around it are capitalised alike, so
    // the item's own spelling need not survive.
    return sablon(_metinler[a_itemAlani], {{"_item", item}}, Harf::kelimeler);
}

QString Dil::itemDesen(const QString& item) const
{
    return sablon(_metinler[a_itemDesen], {{"_item", item}}, Harf::kelimeler);
}

QString Dil::itemCevapAnahtariDegil(const QString& dosyaAdi) const
{
    // The file name goes in without yazilanAd, so Harf::oldugu is what preserves its spelling.
    // With Harf::cumle, a name such as "Sinav_A.PDF" would come under the sentence casing.
    return sablon(_metinler[a_itemCevapAnahtariDegil], {{"_item", dosyaAdi}}, Harf::oldugu);
}

QString Dil::itemFormTasarimiDegil(const QString& dosyaAdi) const
{
    return sablon(_metinler[a_itemFormTasarimiDegil], {{"_item", dosyaAdi}}, Harf::oldugu);
}

QString Dil::itemTaninmadi(const QString& dosyaAdi) const
{
    return sablon(_metinler[a_itemTaninmadi], {{"_item", dosyaAdi}}, Harf::oldugu);
}

QString Dil::itemSinavaUymuyor(const QString& dosyaAdi) const
{
    return sablon(_metinler[a_itemSinavaUymuyor], {{"_item", dosyaAdi}}, Harf::oldugu);
}

QString Dil::itemIcinSinavSecmelisiniz(const QString& item) const
{
    // The item is passed unmarked and so takes part in the sentence casing. A caller whose item
    // must keep its capitals has to mark it first.
    return sablon(_metinler[a_itemIcinSinavSecmelisiniz], {{"_item", item}}, Harf::cumle);
}

QString Dil::itemAlanaSigmiyor(const QString& item) const
{
    return sablon(_metinler[a_itemAlanaSigmiyor], {{"_item", item}}, Harf::cumle);
}

QString Dil::sistemItemDegistirilemez(const QString& item) const
{
    return sablon(_metinler[a_sistemItemDegistirilemez], {{"_item", item}}, Harf::cumle);
}

QString Dil::itemAltindaOgrencilerVar(const QString& item) const
{
    return sablon(_metinler[a_itemAltindaOgrencilerVar], {{"_item", item}}, Harf::cumle);
}

QString Dil::adetSecenek(qint64 adet) const
{
    // The count is used twice: sayiyaGore picks the wording that fits it while the placeholder is
    // still in the text, then sayiYaz writes the number that fills it. Both need the same count,
    // or the noun and the number would disagree. The other texts with an "_adet" follow this
    // pattern.
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_adetSecenek], adet), {{"_adet", sayiYaz(adet)}}, Harf::kelimeler);
}

QString Dil::standartAdetSoru(qint64 adet) const
{
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_standartAdetSoru], adet), {{"_adet", sayiYaz(adet)}}, Harf::cumle);
}

QString Dil::gelismisAdetSoru(qint64 adet) const
{
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_gelismisAdetSoru], adet), {{"_adet", sayiYaz(adet)}}, Harf::cumle);
}

QString Dil::adetCevapOkundu(qint64 adet) const
{
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_adetCevapOkundu], adet), {{"_adet", sayiYaz(adet)}}, Harf::cumle);
}

QString Dil::duzeltmeAdedYanlisDogruyuGotursun(qint64 adet) const
{
    // DataSabitleri::duzeltmeTypeListe calls this with 1 to 4 and keeps the four results, so those
    // entries do not follow a later load.
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_duzeltmeAdedYanlisDogruyuGotursun], adet), {{"_adet", sayiYaz(adet)}}, Harf::cumle);
}

QString Dil::adetOgrenciYeniListedeYokSilinsinmi(qint64 adet) const
{
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_adetOgrenciYeniListedeYokSilinsinmi], adet), {{"_adet", sayiYaz(adet)}}, Harf::cumle);
}

QString Dil::grupVeAltindakiAdetSinavSilinecek(qint64 adet) const
{
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_grupVeAltindakiAdetSinavSilinecek], adet), {{"_adet", sayiYaz(adet)}}, Harf::cumle);
}

QString Dil::ogrenciSonuclariAsagidadir(const QString& ogrenci) const
{
    return sablon(_metinler[a_ogrenciSonuclariAsagidadir], {{"_ogrenci", ogrenci}}, Harf::cumle);
}

QString Dil::kitapcikKitapcikEslestirilemez(const QString& kitapcik) const
{
    return sablon(_metinler[a_kitapcikKitapcikEslestirilemez], {{"_kitapcik", kitapcik}}, Harf::cumle);
}

QString Dil::kitapcikCevaplariDegisecek(const QString& kitapcik) const
{
    return sablon(_metinler[a_kitapcikCevaplariDegisecek], {{"_kitapcik", kitapcik}}, Harf::cumle);
}

QString Dil::kitapcikAdedCevapSilinecek(const QString& kitapcik, qint64 adet) const
{
    // The wording follows the count alone; the booklet's name has no part in choosing it.
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_kitapcikAdedCevapSilinecek], adet), {{"_kitapcik", kitapcik}, {"_adet", sayiYaz(adet)}}, Harf::cumle);
}

QString Dil::kitapcikAdedEslemeSilinecek(const QString& kitapcik, qint64 adet) const
{
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_kitapcikAdedEslemeSilinecek], adet), {{"_kitapcik", kitapcik}, {"_adet", sayiYaz(adet)}}, Harf::cumle);
}

QString Dil::soruKitapciktaKacinciSoru(qint64 soru, const QString& kitapcik) const
{
    // soru says which question is meant and is not a quantity, so the text is not passed through
    // sayiyaGore.
    return sablon(_metinler[a_soruKitapciktaKacinciSoru], {{"_soru", sayiYaz(soru)}, {"_kitapcik", kitapcik}}, Harf::cumle);
}

QString Dil::formEnfazlaAdetSoruyuDestekliyor(const QString& form, qint64 adet) const
{
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_formEnfazlaAdetSoruyuDestekliyor], adet), {{"_form", form}, {"_adet", sayiYaz(adet)}}, Harf::cumle);
}

QString Dil::dersListedekiFormlardaKullaniliyor(const QStringList& formAdlari) const
{
    // The forms' names as they were typed.
    QStringList adlar;
    // Each name goes through yazilanAd by itself before joining, so the commas stay outside the
    // marked names. An empty list leaves the placeholder's value empty.
    for (const QString& ad : formAdlari)
        adlar << yazilanAd(ad);
    return sablon(_metinler[a_dersListedekiFormlardaKullaniliyor], {{"_formAdlari", adlar.join(QLatin1Char(','))}}, Harf::cumle);
}

QString Dil::alan1alan2UstUsteGeldi(const QString& alan1, const QString& alan2) const
{
    // Both fields are plain strings, so swapped arguments compile and name the two in the opposite
    // order.
    return sablon(_metinler[a_alan1alan2UstUsteGeldi], {{"_alan1", alan1}, {"_alan2", alan2}}, Harf::cumle);
}

QString Dil::buIslemIcinAdet1KagitOkunmaliAdet2Okudunuz(qint64 adet) const
{
    // The 100 is written into the message and not compared with adet, so the check that leads here
    // has to use the same minimum. With 40 sheets read, the two numbers are "100" and "40".
    return sablon(_metinler[a_buIslemIcinAdet1KagitOkunmaliAdet2Okudunuz],
                  {{"_adet1", QString::number(100)}, {"_adet2", QString::number(adet)}}, Harf::cumle);
}

// The unit letters of the sizes keep their case: no sentence casing.
QString Dil::yedekArsivBomba(const QString& arsiv, const QString& boyut) const
{
    return sablon(_metinler[a_yedekArsivBomba], {{"_arsiv", arsiv}, {"_boyut", boyut}}, Harf::oldugu);
}

// Entry names are shown as they are spelled.
QString Dil::yedekResimDegilAlinmadi(const QString& girdiler) const
{
    return sablon(_metinler[a_yedekResimDegilAlinmadi], {{"_item", girdiler}}, Harf::oldugu);
}

QString Dil::yedekCokBuyuk(const QString& boyut, const QString& sinir) const
{
    // Both sizes arrive as finished text with their units, so no number formatting or choice of
    // wording is applied here.
    return sablon(_metinler[a_yedekCokBuyuk], {{"_boyut", boyut}, {"_sinir", sinir}}, Harf::oldugu);
}

QString Dil::yedekBosAlanYetersiz(const QString& gereken, const QString& bos) const
{
    // The needed space comes first and the free space second. Both are strings, so exchanging them
    // would compile and reverse what the message says.
    return sablon(_metinler[a_yedekBosAlanYetersiz], {{"_gereken", gereken}, {"_bos", bos}}, Harf::oldugu);
}

QString Dil::yedekDiskDolu(const QString& gereken, const QString& bos) const
{
    return sablon(_metinler[a_yedekDiskDolu], {{"_gereken", gereken}, {"_bos", bos}}, Harf::oldugu);
}
