/*
 * Holds the general texts and builds the messages that take a name or a count. The constructor
 * fills the table with "UNDEFINED"; setDilFromJson then hands the text of each key to its setter.
 * A message method reads its template from _metinler by index and gives it to sablon, which puts
 * the arguments in and applies the chosen case rule. Where the wording depends on a count, the
 * template first goes through DilIngilizce::sayiyaGore, and a counted name through adetIcinItem.
 */
#include "arayuz/ayar/dil/dil_genel.h"

#include "arayuz/ayar/dil/dil_ingilizce.h"

#include <nlohmann/json.hpp>

DilGenel& DilGenel::inst()
{
    // Built at the first call and the same object ever after, so a reference kept by a caller sees
    // the texts of a later load. Texts already copied into widgets stay as they were.
    static DilGenel _inst;
    return _inst;
}

DilGenel::DilGenel()
{
    // A text asked for before a language is loaded then shows a visible mark, not an empty label.
    _metinler.fill(QString::fromLatin1(tanimsizMetin));
}

void DilGenel::setDilFromJson(const DilHaritasi& harita)
{
    // The two tables run in parallel: entry i of anahtarlar is the key, entry i of ayarlayicilar
    // the member function that stores its text. A new key needs an entry at the same position in
    // both, or texts land in the wrong fields. alanDegeri is evaluated before the setter is
    // called, so when it throws at key i, the fields before i are already new and field i is
    // untouched.
    for (int i = 0; i < anahtarSayisi; ++i)
        (this->*ayarlayicilar[i])(alanDegeri(harita, anahtarlar[i]));
}

QString DilGenel::itemSilindi(const QString& item) const
{
    // The mark is replaced first and the case rule runs on the result: the template "_item
    // deleted" with "class" becomes "class deleted", then Harf::cumle applies the sentence rule. A
    // template without "_item" would lose the name, which is why the editor's save restores a text
    // that lost every "_".
    return sablon(_metinler[a_itemSilindi], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemZatenMevcut(const QString& item) const
{
    return sablon(_metinler[a_itemZatenMevcut], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemBosBirakildi(const QString& item) const
{
    return sablon(_metinler[a_itemBosBirakildi], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemBulunamadi(const QString& item) const
{
    return sablon(_metinler[a_itemBulunamadi], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemKontrolunuDevreDisiBirakmakIstermisiniz(const QString& item) const
{
    return sablon(_metinler[a_itemKontrolunuDevreDisiBirakmakIstermisiniz], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemSecmediniz(const QString& item) const
{
    return sablon(_metinler[a_itemSecmediniz], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemKullanmayin(const QString& item) const
{
    return sablon(_metinler[a_itemKullanmayin], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemEklenemedi(const QString& item) const
{
    return sablon(_metinler[a_itemEklenemedi], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemEklendi(const QString& item) const
{
    return sablon(_metinler[a_itemEklendi], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemBulunmuyor(const QString& item) const
{
    return sablon(_metinler[a_itemBulunmuyor], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemGuncellendi(const QString& item) const
{
    return sablon(_metinler[a_itemGuncellendi], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemSilinecek(const QString& item) const
{
    return sablon(_metinler[a_itemSilinecek], {{"_item", item}}, Harf::cumle);
}

// The translation editor announces a successful save with this, passing dil() as the item.
QString DilGenel::itemKaydedildi(const QString& item) const
{
    return sablon(_metinler[a_itemKaydedildi], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemIcinDesteklenmiyor(const QString& item) const
{
    return sablon(_metinler[a_itemIcinDesteklenmiyor], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemDegisecek(const QString& item) const
{
    return sablon(_metinler[a_itemDegisecek], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemGuncellenemedi(const QString& item) const
{
    return sablon(_metinler[a_itemGuncellenemedi], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemSilinemedi(const QString& item) const
{
    return sablon(_metinler[a_itemSilinemedi], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemKontrolEt(const QString& item) const
{
    return sablon(_metinler[a_itemKontrolEt], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemBelirlemediniz(const QString& item) const
{
    return sablon(_metinler[a_itemBelirlemediniz], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemOlusturuluyor(const QString& item) const
{
    return sablon(_metinler[a_itemOlusturuluyor], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemKaldirilacak(const QString& item) const
{
    return sablon(_metinler[a_itemKaldirilacak], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemHafizayaKopyalandi(const QString& item) const
{
    return sablon(_metinler[a_itemHafizayaKopyalandi], {{"_item", item}}, Harf::cumle);
}

QString DilGenel::itemGuncelle(const QString& item) const
{
    // From here the words rule, Harf::kelimeler, replaces the sentence rule. The rule is chosen
    // per method, not in the language file, so a translation cannot change it.
    return sablon(_metinler[a_itemGuncelle], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemSayisi(const QString& item) const
{
    // There is no count argument, so the name is asked for with a fixed 2 and takes the form
    // adetIcinItem gives for that count, not for 1.
    return sablon(_metinler[a_itemSayisi], {{"_item", DilIngilizce::adetIcinItem(2, item)}}, Harf::kelimeler);
}

QString DilGenel::toplamItem(const QString& item) const
{
    // The method's name does not fix the word order: "Total _item" and "_item total" both work,
    // because the mark is replaced wherever it stands in the template.
    return sablon(_metinler[a_toplamItem], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemTarihi(const QString& item) const
{
    return sablon(_metinler[a_itemTarihi], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemAyarlari(const QString& item) const
{
    return sablon(_metinler[a_itemAyarlari], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemAd(const QString& item) const
{
    return sablon(_metinler[a_itemAd], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::yeniItem(const QString& item) const
{
    return sablon(_metinler[a_yeniItem], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemSec(const QString& item) const
{
    return sablon(_metinler[a_itemSec], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemRaporlari(const QString& item) const
{
    return sablon(_metinler[a_itemRaporlari], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemEkle(const QString& item) const
{
    return sablon(_metinler[a_itemEkle], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemGecersiz(const QString& item) const
{
    return sablon(_metinler[a_itemGecersiz], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemUzunluk(const QString& item) const
{
    return sablon(_metinler[a_itemUzunluk], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemGoster(const QString& item) const
{
    return sablon(_metinler[a_itemGoster], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::secilenItem(const QString& item) const
{
    return sablon(_metinler[a_secilenItem], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemRengi(const QString& item) const
{
    return sablon(_metinler[a_itemRengi], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::maksimumItem(const QString& item) const
{
    return sablon(_metinler[a_maksimumItem], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::minimumItem(const QString& item) const
{
    return sablon(_metinler[a_minimumItem], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemOlustur(const QString& item) const
{
    return sablon(_metinler[a_itemOlustur], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemBilgileri(const QString& item) const
{
    return sablon(_metinler[a_itemBilgileri], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemDosyaDegil(const QString& dosyaAdi) const
{
    // Methods that insert a file, font family or folder name pass Harf::oldugu in place of the
    // sentence or words rule. Letter case is part of such a name: "Liste.TXT" and "liste.txt" are
    // two files on a case-sensitive system.
    return sablon(_metinler[a_itemDosyaDegil], {{"_item", dosyaAdi}}, Harf::oldugu);
}

QString DilGenel::itemDosyasiBos(const QString& dosyaAdi) const
{
    return sablon(_metinler[a_itemDosyasiBos], {{"_item", dosyaAdi}}, Harf::oldugu);
}

QString DilGenel::itemDosyasiCokBuyuk(const QString& dosyaAdi) const
{
    return sablon(_metinler[a_itemDosyasiCokBuyuk], {{"_item", dosyaAdi}}, Harf::oldugu);
}

QString DilGenel::itemDosyasiOkunamadi(const QString& dosyaAdi) const
{
    return sablon(_metinler[a_itemDosyasiOkunamadi], {{"_item", dosyaAdi}}, Harf::oldugu);
}

QString DilGenel::itemFontDosyasiBozuk(const QString& aile) const
{
    // The parameter is named differently, but the mark in the template is still "_item".
    return sablon(_metinler[a_itemFontDosyasiBozuk], {{"_item", aile}}, Harf::oldugu);
}

QString DilGenel::itemHatali(const QString& item) const
{
    // From here to itemHarfSayisi the words rule applies again.
    return sablon(_metinler[a_itemHatali], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemGonder(const QString& item) const
{
    return sablon(_metinler[a_itemGonder], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemDegistir(const QString& item) const
{
    return sablon(_metinler[a_itemDegistir], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::standartItem(const QString& item) const
{
    return sablon(_metinler[a_standartItem], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemIslemleri(const QString& item) const
{
    return sablon(_metinler[a_itemIslemleri], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemBazli(const QString& item) const
{
    return sablon(_metinler[a_itemBazli], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemKoyulugu(const QString& item) const
{
    return sablon(_metinler[a_itemKoyulugu], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemTuru(const QString& item) const
{
    return sablon(_metinler[a_itemTuru], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemBoyutu(const QString& item) const
{
    return sablon(_metinler[a_itemBoyutu], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemIceAktar(const QString& item) const
{
    return sablon(_metinler[a_itemIceAktar], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::itemHarfSayisi(const QString& item) const
{
    return sablon(_metinler[a_itemHarfSayisi], {{"_item", item}}, Harf::kelimeler);
}

QString DilGenel::adetItemEklendi(qint64 adet, const QString& item) const
{
    // With adet 3, sayiyaGore gets the raw template and 3, before a number or name is in it. Then
    // "_adet" becomes "3", or the user's digits if a writer is installed, and "_item" the form
    // adetIcinItem gives for 3. The count is replaced before the name, so a name that itself
    // contains "_adet" stays whole.
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_adetItemEklendi], adet), {{"_adet", sayiYaz(adet)}, {"_item", DilIngilizce::adetIcinItem(adet, item)}}, Harf::cumle);
}

QString DilGenel::adetItemGuncellendi(qint64 adet, const QString& item) const
{
    // The same adet has to reach all three calls; otherwise the wording, the digits and the form
    // of the name would disagree.
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_adetItemGuncellendi], adet), {{"_adet", sayiYaz(adet)}, {"_item", DilIngilizce::adetIcinItem(adet, item)}}, Harf::cumle);
}

QString DilGenel::adetItemSilinecek(qint64 adet, const QString& item) const
{
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_adetItemSilinecek], adet), {{"_adet", sayiYaz(adet)}, {"_item", DilIngilizce::adetIcinItem(adet, item)}}, Harf::cumle);
}

QString DilGenel::enAzAdetItemSecmelisiniz(qint64 adet, const QString& item) const
{
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_enAzAdetItemSecmelisiniz], adet), {{"_adet", sayiYaz(adet)}, {"_item", DilIngilizce::adetIcinItem(adet, item)}}, Harf::cumle);
}

QString DilGenel::adetItemYeniListedeBulunmuyorSilmekIstermisiniz(qint64 adet, const QString& item) const
{
    // When the template holds two sentences, the sentence rule changes the first one; the second
    // keeps the case the translator gave it.
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_adetItemYeniListedeBulunmuyorSilmekIstermisiniz], adet), {{"_adet", sayiYaz(adet)}, {"_item", DilIngilizce::adetIcinItem(adet, item)}}, Harf::cumle);
}

QString DilGenel::itemAdetKarakterdenOlusmalidir(const QString& item, qint64 adet) const
{
    // The count does not belong to the item here, so the name goes in as passed, without
    // adetIcinItem: for "password" and 8 the marks become "password" and "8".
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_itemAdetKarakterdenOlusmalidir], adet), {{"_item", item}, {"_adet", sayiYaz(adet)}}, Harf::cumle);
}

QString DilGenel::adetOgrencininNumarasiYok(qint64 adet) const
{
    // No name is inserted, so the count affects just the template's wording and the digits.
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_adetOgrencininNumarasiYok], adet), {{"_adet", sayiYaz(adet)}}, Harf::cumle);
}

QString DilGenel::veAdetDosyaDaha(qint64 adet) const
{
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_veAdetDosyaDaha], adet), {{"_adet", sayiYaz(adet)}}, Harf::cumle);
}

QString DilGenel::adetKezDahaOnaylamalisiniz(qint64 adet) const
{
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_adetKezDahaOnaylamalisiniz], adet), {{"_adet", sayiYaz(adet)}}, Harf::cumle);
}

QString DilGenel::adetYapidi(qint64 adet) const
{
    // Zero has no branch of its own: sayiyaGore receives 0 and "_adet" becomes the text of 0.
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_adetYapidi], adet), {{"_adet", sayiYaz(adet)}}, Harf::cumle);
}

QString DilGenel::enFazlaAdetKarakterOlabilir(qint64 adet) const
{
    // The count is handled as in the methods above, but the result gets Harf::oldugu, not the
    // sentence rule.
    return sablon(DilIngilizce::sayiyaGore(_metinler[a_enFazlaAdetKarakterOlabilir], adet), {{"_adet", sayiYaz(adet)}}, Harf::oldugu);
}

QString DilGenel::itemEnAzMiktarOlabilir(const QString& item, const QString& miktar) const
{
    // miktar arrives as finished text, so neither sayiYaz nor sayiyaGore is used and the caller
    // chooses the digits and any unit. With "_item: _miktar", "size" and "2 MB", the filled text
    // is "size: 2 MB" before the sentence rule runs.
    return sablon(_metinler[a_itemEnAzMiktarOlabilir], {{"_item", item}, {"_miktar", miktar}}, Harf::cumle);
}

QString DilGenel::itemEnFazlaMiktarOlabilir(const QString& item, const QString& miktar) const
{
    return sablon(_metinler[a_itemEnFazlaMiktarOlabilir], {{"_item", item}, {"_miktar", miktar}}, Harf::cumle);
}

QString DilGenel::taradiginizKodUygulamayaAitDegil(const QString& uygulama) const
{
    // The mark here is "_uygulama"; a translation that wrote "_item" instead would show that mark
    // unreplaced.
    return sablon(_metinler[a_taradiginizKodUygulamayaAitDegil], {{"_uygulama", uygulama}}, Harf::cumle);
}

QString DilGenel::uygulamaWebArayuzuneGitmekIstermisiniz(const QString& uygulama) const
{
    return sablon(_metinler[a_uygulamaWebArayuzuneGitmekIstermisiniz], {{"_uygulama", uygulama}}, Harf::cumle);
}

QString DilGenel::itemDosyasindanOku() const
{
    // The inserted name is a literal in the code, so it does not come from the language file and
    // is the same for each language.
    return sablon(_metinler[a_itemDosyasindanOku], {{"_item", QStringLiteral("sbsd")}}, Harf::kelimeler);
}

QString DilGenel::diskteYerYokAdetMbGerekiyor(qint64 adet) const
{
    // Unlike the other methods with a count, this one skips sayiyaGore: the template is the same
    // for 1 and for 500, and only the digits differ.
    return sablon(_metinler[a_diskteYerYokAdetMbGerekiyor], {{"_adet", sayiYaz(adet)}}, Harf::oldugu);
}

QString DilGenel::itemKlasorunaYazilamiyor(const QString& klasor) const
{
    // The folder takes the place of "_item" under the same rule as the file names above, as it
    // does in the next method.
    return sablon(_metinler[a_itemKlasorunaYazilamiyor], {{"_item", klasor}}, Harf::oldugu);
}

QString DilGenel::itemVeriKlasoruSaltOkunur(const QString& klasor) const
{
    return sablon(_metinler[a_itemVeriKlasoruSaltOkunur], {{"_item", klasor}}, Harf::oldugu);
}
