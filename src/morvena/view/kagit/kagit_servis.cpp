/*
 * Holds one exam's answer papers and students in memory and offers lookups, image paths, deletion
 * and optical reader settings on top of them. setSinav comes first: it fills the exam, the answer
 * service and the lists that the lookups by number and the student search read. The methods that
 * take their own exam list or school id query the database again and leave those lists untouched.
 * Deletion works on the database, the image file and the in-memory list together, in that order.
 */
#include "morvena/view/kagit/kagit_servis.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/eklenti/optikokuyucu/isolate_okuyucu.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/deneme_puan_hesap.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QFile>

#include <algorithm>

namespace {

// The whole trimmed text has to be a decimal number: " 0042 " gives 42, while an empty text, "12a"
// or a value beyond 64 bits gives nullopt. Leading zeros are lost here, so callers compare
// numbers, not the typed text.
std::optional<int64_t> kagitServisTamSayi(const QString& metin)
{
    bool tamam = false;
    const qlonglong deger = metin.trimmed().toLongLong(&tamam);
    if (!tamam)
        return std::nullopt;
    return int64_t(deger);
}

// Linear scan that tolerates null entries. A null result means no form has this id, and callers
// then skip filling in the answers.
std::shared_ptr<OptikFormEntity> kagitServisForm(const StandartDataServis::Liste<OptikFormEntity>& formlar, int64_t id)
{
    for (const auto& f : formlar)
        if (f && f->a == id)
            return f;
    return nullptr;
}

}  // namespace

KagitServis::KagitServis()
    : cevapServis(std::make_shared<CevapServis>()), okuyucu(std::make_shared<IsolateOkuyucu>())
{
}

KagitServis::~KagitServis() = default;

QCoro::Task<bool> KagitServis::setSinav(SinavPtr yeniSinav, std::shared_ptr<CevapServis> cevapServisGelen,
                                        bool isSessiz)
{
    // Holds a reference to this object in the coroutine frame, so it outlives the suspensions
    // below even if the caller lets go of it. This works only when a shared_ptr owns the service;
    // otherwise the lock gives null.
    auto tut = weak_from_this().lock();
    // A null exam becomes an empty entity, because the code below and the other methods
    // dereference sinav without checking it.
    sinav = yeniSinav ? std::move(yeniSinav) : std::make_shared<SinavEntity>();
    // A service passed in is used as it is and is not loaded here, so the caller must already have
    // set it up for the same exam.
    if (cevapServisGelen) {
        cevapServis = std::move(cevapServisGelen);
    } else {
        // The new service stays local until its load succeeds; on failure the old one remains in
        // place and no list has been cleared.
        auto yeni = std::make_shared<CevapServis>();
        auto yukle = yeni->setSinav(sinav, isSessiz);
        if (!co_await yukle)
            co_return false;
        cevapServis = std::move(yeni);
    }
    auto hazirla = okuyucu->hazirla();
    co_await hazirla;
    auto ayarlar = optikOkuyucuAyarlariniGuncelle();
    co_await ayarlar;

    Veritabani& vt = Veritabani::inst();
    kagitlar.clear();
    std::vector<KagitEntity> okunan = vt.kagit().listeleFromSinav(sinav->a);
    kagitlar.reserve(okunan.size());
    for (KagitEntity& k : okunan) {
        // Answers are filled in through the exam's form before the move, since k is no longer
        // usable after it.
        cevapServis->optikForm.setKagitYanitlari(k, *sinav);
        kagitlar.push_back(std::make_shared<KagitEntity>(std::move(k)));
    }

    tumOgrenciler.clear();
    std::vector<OgrenciEntity> hepsi = vt.ogrenci().listele(false);
    tumOgrenciler.reserve(hepsi.size());
    for (OgrenciEntity& o : hepsi)
        tumOgrenciler.push_back(std::make_shared<OgrenciEntity>(std::move(o)));

    ogrenciler.clear();
    // Both lists share the same student objects, so a change made through one is seen through the
    // other.
    for (const OgrenciPtr& o : tumOgrenciler)
        if (o->c == sinav->d)
            ogrenciler.push_back(o);
    // Plain code-unit order of the names, not the natural order.
    std::stable_sort(ogrenciler.begin(), ogrenciler.end(),
                     [](const OgrenciPtr& x, const OgrenciPtr& y) { return x->d < y->d; });

    okulSayisi = vt.okul().kayitSayisi();
    co_return true;
}

KagitEntity KagitServis::getYeniKagit() const { return cevapServis->optikForm.getBosKagit(*sinav); }

void KagitServis::sonucCevaplariListeyeDonustur(KagitEntity& kagit) const
{
    cevapServis->optikForm.setKagitYanitlari(kagit, *sinav);
}

std::optional<int64_t> KagitServis::numaraOku(const QString& numara) const { return kagitServisTamSayi(numara); }

// With duplicate numbers the first student in the sorted order is returned;
// getOgrencilerFromNumara gives them all.
OgrenciPtr KagitServis::getOgrenciFromNumara(const QString& numara) const
{
    const std::optional<int64_t> n = numaraOku(numara);
    if (!n)
        return nullptr;
    for (const OgrenciPtr& o : ogrenciler)
        if (o->e == *n)
            return o;
    return nullptr;
}

std::vector<OgrenciPtr> KagitServis::getOgrencilerFromNumara(const QString& numara) const
{
    std::vector<OgrenciPtr> l;
    const std::optional<int64_t> n = numaraOku(numara);
    if (!n)
        return l;
    for (const OgrenciPtr& o : ogrenciler)
        if (o->e == *n)
            l.push_back(o);
    return l;
}

// Searches the unfiltered list, so it also finds students that setSinav left out of ogrenciler.
OgrenciPtr KagitServis::getTumOgrencilerdenFromNumara(const QString& numara) const
{
    const std::optional<int64_t> n = numaraOku(numara);
    if (!n)
        return nullptr;
    for (const OgrenciPtr& o : tumOgrenciler)
        if (o->e == *n)
            return o;
    return nullptr;
}

// The number is parsed and written back as text before comparing, so "0042" matches a paper whose
// f is "42". Text that can't be read as a number searches for "0".
KagitPtr KagitServis::getKagitFromNumara(const QString& numara) const
{
    const QString aranan = QString::number(numaraOku(numara).value_or(0));
    for (const KagitPtr& k : kagitlar)
        if (k->f == aranan)
            return k;
    return nullptr;
}

// Empty text returns the full list. Otherwise the match is a case-insensitive substring test, and
// the hits keep the order of ogrenciler.
std::vector<OgrenciPtr> KagitServis::ogrenciAra(OgrenciAramaType tur, const QString& metin) const
{
    if (metin.isEmpty())
        return ogrenciler;
    const QString aranan = metin.toLower();
    std::vector<OgrenciPtr> l;
    for (const OgrenciPtr& o : ogrenciler) {
        bool uyar = false;
        switch (tur) {
        // Typing 12 matches 112, 12 and 120; the partition below then moves 12 to the front and
        // leaves the other two in their order.
        case OgrenciAramaType::numara: uyar = QString::number(o->e).contains(aranan); break;
        // f may be unset, so it is tested before use; such students never match a search by this
        // type.
        case OgrenciAramaType::sinif: uyar = o->f && o->f->toLower().contains(aranan); break;
        case OgrenciAramaType::adSoyad: uyar = o->d.toLower().contains(aranan); break;
        }
        if (uyar)
            l.push_back(o);
    }
    // A number typed in full finds its student first.
    if (tur == OgrenciAramaType::numara)
        std::stable_partition(l.begin(), l.end(), [&aranan](const OgrenciPtr& o) { return QString::number(o->e) == aranan; });
    return l;
}

// The exam list is taken by value so that it lives in the coroutine frame across the wait for the
// forms. Each exam that isn't null gets an entry in the result, with an empty list when it has no
// papers.
QCoro::Task<std::map<int64_t, std::vector<KagitPtr>>> KagitServis::getSinavKagitlari(std::vector<SinavPtr> sinavlar)
{
    std::map<int64_t, std::vector<KagitPtr>> sonuc;
    sinavlar.erase(std::remove(sinavlar.begin(), sinavlar.end(), nullptr), sinavlar.end());
    if (sinavlar.empty())
        co_return sonuc;
    auto formGorev = StandartDataServis::tumFormlar();
    const auto formlar = co_await formGorev;
    for (const SinavPtr& s : sinavlar) {
        std::vector<KagitPtr>& liste = sonuc[s->a];
        // An exam passed twice already has its papers here; reading it again would append them a
        // second time.
        if (!liste.empty())
            continue;
        std::vector<KagitEntity> okunan = Veritabani::inst().kagit().listeleFromSinav(s->a);
        const std::shared_ptr<OptikFormEntity> form = okunan.empty() ? nullptr : kagitServisForm(formlar, s->e);
        liste.reserve(okunan.size());
        for (KagitEntity& k : okunan) {
            if (form)
                form->setKagitYanitlari(k, *s);
            liste.push_back(std::make_shared<KagitEntity>(std::move(k)));
        }
    }
    co_return sonuc;
}

// Unlike getSinavKagitlari, exams without a paper for this number have no entry in the map. An
// unreadable number gives an empty map before any form is loaded.
QCoro::Task<std::map<int64_t, KagitPtr>> KagitServis::getOgrenciKagitlari(QString numara, std::vector<SinavPtr> sinavlar)
{
    std::map<int64_t, KagitPtr> sonuc;
    sinavlar.erase(std::remove(sinavlar.begin(), sinavlar.end(), nullptr), sinavlar.end());
    const std::optional<int64_t> n = kagitServisTamSayi(numara);
    if (sinavlar.empty() || !n)
        co_return sonuc;
    auto formGorev = StandartDataServis::tumFormlar();
    const auto formlar = co_await formGorev;
    for (KagitEntity& k : Veritabani::inst().kagit().listeleFromOgrenciNumara(*n)) {
        // The query covers every exam of the number, so papers from exams the caller didn't ask
        // for are dropped here.
        const auto it = std::find_if(sinavlar.begin(), sinavlar.end(), [&](const SinavPtr& s) { return s->a == k.c; });
        if (it == sinavlar.end())
            continue;
        if (const auto form = kagitServisForm(formlar, (*it)->e))
            form->setKagitYanitlari(k, **it);
        // Several papers of one number in one exam: the last one read wins.
        sonuc[(*it)->a] = std::make_shared<KagitEntity>(std::move(k));
    }
    co_return sonuc;
}

// Starts from the papers of the number and looks up the exam of each; exams that are not found or
// whose d differs from okulId are left out.
QCoro::Task<std::vector<SinavPtr>> KagitServis::getOgrenciSinavlari(QString numara, int64_t okulId)
{
    std::vector<SinavPtr> l;
    const std::optional<int64_t> n = kagitServisTamSayi(numara);
    if (!n)
        co_return l;
    Veritabani& vt = Veritabani::inst();
    for (const KagitEntity& k : vt.kagit().listeleFromOgrenciNumara(*n)) {
        std::optional<SinavEntity> s = vt.sinav().getirFromUid(k.c, false);
        if (s && s->d == okulId)
            l.push_back(std::make_shared<SinavEntity>(std::move(*s)));
    }
    co_return l;
}

// Builds the path only and doesn't check that the file exists. A paper with a = 57 gives "57.jpeg"
// in the folder for its c. An exception from the path helper is logged and becomes nullopt.
std::optional<QString> KagitServis::getKagitKaliciOrijinalResimYol(const KagitEntity& kagit)
{
    const std::optional<QString> klasor = getSinavKagitKlasorYol(kagit.c);
    if (!klasor)
        return std::nullopt;
    try {
        return FileHelper::guvenliYol(*klasor, QString::number(kagit.a) + QStringLiteral(".jpeg"));
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("KagitServis->getKagitKaliciOrijinalResimYol"));
        return std::nullopt;
    }
}

std::optional<QString> KagitServis::getKagitOrijinalGeciciResimYol(const KagitEntity& kagit)
{
    if (kagit.geciciResimYol && !kagit.geciciResimYol->isEmpty())
        return kagit.geciciResimYol;
    return std::nullopt;
}

// The temporary image wins whenever its path is set and not empty, whether or not the file is
// there; isKagitResmiVar does that check.
std::optional<QString> KagitServis::getKagitResimYol(const KagitEntity& kagit)
{
    if (auto gecici = getKagitOrijinalGeciciResimYol(kagit))
        return gecici;
    return getKagitKaliciOrijinalResimYol(kagit);
}

bool KagitServis::isKagitResmiVar(const KagitEntity& kagit)
{
    const std::optional<QString> yol = getKagitResimYol(kagit);
    return yol && QFile::exists(*yol);
}

QCoro::Task<bool> KagitServis::sil(KagitPtr kagit)
{
    auto t = silToplu({std::move(kagit)});
    co_return co_await t;
}

// Returns false both when the user cancels and when at least one paper fails. Failures don't stop
// the loop: if the second of three fails, the first and third are still deleted and the result is
// false.
QCoro::Task<bool> KagitServis::silToplu(std::vector<KagitPtr> silinecekler)
{
    auto tut = weak_from_this().lock();
    silinecekler.erase(std::remove(silinecekler.begin(), silinecekler.end(), nullptr), silinecekler.end());
    const DilGenel& genel = DilGenel::inst();
    const QString kagitAd = Dil::inst().kagit();
    QString mesaj = silinecekler.size() == 1 ? genel.itemSilinecek(kagitAd)
                                             : genel.adetItemSilinecek(qint64(silinecekler.size()), kagitAd);
    mesaj = StringExtension::cumleEkle(mesaj, genel.devamEtmekIstediginizdenEminMisiniz());
    Dialoglar::Secenek secenek;
    secenek.baslik = genel.uyari();
    secenek.mesaj = mesaj;
    secenek.olumsuzYazi = genel.iptal();
    secenek.olumluYazi = genel.sil();
    secenek.yikici = true;
    auto sor = Dialoglar::goster(secenek);
    // Nothing has been changed up to this point, so cancelling has no effect.
    if (!co_await sor)
        co_return false;

    bool hataVar = false;
    bool silinenVar = false;
    for (const KagitPtr& k : silinecekler) {
        bool silindi = false;
        try {
            // An exception is logged and leaves silindi false, so it counts as a failure of this
            // paper alone.
            silindi = Veritabani::inst().kagit().sil(*k);
        } catch (const std::exception& e) {
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("KagitServis->silToplu"));
        }
        if (!silindi) {
            hataVar = true;
            continue;
        }
        silinenVar = true;
        // The image goes only after the record is deleted, so a paper that couldn't be deleted
        // keeps its picture.
        if (const std::optional<QString> yol = getKagitKaliciOrijinalResimYol(*k); yol && QFile::exists(*yol))
            QFile::remove(*yol);
        // Compares pointers, not ids, so only the very object held in kagitlar is taken out.
        if (const auto it = std::find(kagitlar.begin(), kagitlar.end(), k); it != kagitlar.end())
            kagitlar.erase(it);
    }
    // Raised once for the whole batch, and also when some papers failed, because the data has
    // changed either way. The result isn't awaited.
    if (silinenVar) {
        auto olay = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
        Q_UNUSED(olay);
    }
    if (hataVar) {
        ServisBildirim::uyari(genel.silinemedi());
        co_return false;
    }
    ServisBildirim::olumlu(genel.silindi());
    auto ses = SesHelper::cal(SesHelper::silindiSesi);
    Q_UNUSED(ses);
    co_return true;
}

// The two arguments can only switch a check off: passing false leaves the flag as it was. A call
// with (true, false) followed by (false, true) therefore sends both checks as off.
QCoro::Task<void> KagitServis::optikOkuyucuAyarlariniGuncelle(bool isOdaklamaKontroluGeciciDevreDisi,
                                                             bool isParlamaKonroluGeciciDevreDisi)
{
    auto tut = weak_from_this().lock();
    if (isParlamaKonroluGeciciDevreDisi)
        parlamaKontroluKapali = true;
    if (isOdaklamaKontroluGeciciDevreDisi)
        odaklamaKontroluKapali = true;
    // The reader gets a complete set of settings each time, read afresh from ayar, so this must be
    // called again after a setting changes.
    OkuyucuAyarlari a;
    a.isParlamaTespitEt = ayar.isParlamaTespitEt();
    a.goruntuOdaklamaType = int(ayar.goruntuOdaklamaType());
    a.ciftIsaretliType = int(ayar.ciftIsaretliType());
    a.doluKabulEdilmeSiniri = int(ayar.doluKabulEdilmeSiniri());
    a.isGelismisTarama = ayar.isGelismisTarama();
    a.isOdaklamaKontroluKapali = odaklamaKontroluKapali;
    a.isParlamaKontroluKapali = parlamaKontroluKapali;
    auto t = okuyucu->ayarlariGuncelle(a);
    co_await t;
}

QCoro::Task<void> KagitServis::denemePuanlariniHesapla()
{
    auto tut = weak_from_this().lock();
    // The calculation is handed this service and runs across the wait, so both it and the
    // reference held above must last until it finishes.
    DenemePuanHesap hesap(*this);
    auto t = hesap.setPuanlar();
    co_await t;
}
