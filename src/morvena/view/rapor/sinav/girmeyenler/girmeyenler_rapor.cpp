/*
 * Lists the students for whom no paper of the exam is found, or on request also those with one,
 * together with their points. `getData` wraps `hesapla`, which indexes the papers by student
 * number and class text, walks the students once against those indexes and sorts the outcome.
 * `_icerik` awaits that result and `getTablo` turns a class record into a table. The link to a
 * paper rests on the number alone, while the class text decides whether a student is considered at
 * all.
 */
#include "morvena/view/rapor/sinav/girmeyenler/girmeyenler_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/rapor_ayar_satirlari.h"

#include <cmath>
#include <limits>
#include <unordered_map>

namespace sinav::girmeyenler {

GirmeyenDataServis::GirmeyenDataServis(std::shared_ptr<KagitServis> servis) : kagitServis(std::move(servis)) {}

QCoro::Task<std::vector<SinifData>> GirmeyenDataServis::getData(bool isArtan, bool isSinifaGore, bool isTumOgrenciler,
                                                                QString siralamaTuru)
{
    // The key is a by-value parameter, so the coroutine frame owns its text; `hesapla` itself runs
    // without suspending.
    co_return hesapla(isArtan, isSinifaGore, isTumOgrenciler, siralamaTuru);
}

namespace {

// The number a paper's number text stands for when it is exactly how a student's number is
// written in plain decimal digits (no sign but a leading "-", no leading zero, no "-0"); any
// other text matches no student.
std::optional<int64_t> girmeyenNumara(const QString& metin)
{
    const qsizetype n = metin.size();
    const bool eksi = n > 0 && metin[0] == QLatin1Char('-');
    const qsizetype bas = eksi ? 1 : 0;
    // Rejects an empty text and a lone "-". The largest int64 has 19 digits, so a longer text
    // cannot match.
    if (n == bas || n - bas > 19)
        return std::nullopt;
    // "0" passes, while "007" and "-0" do not.
    if (metin[bas] == QLatin1Char('0') && (n - bas > 1 || eksi))
        return std::nullopt;
    uint64_t deger = 0;
    for (qsizetype i = bas; i < n; ++i) {
        const char16_t c = metin[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        deger = deger * 10 + uint64_t(c - u'0');
    }
    // Nineteen digits stay below 2^64; the limits of int64 are checked here.
    const uint64_t sinir = uint64_t(std::numeric_limits<int64_t>::max()) + (eksi ? 1 : 0);
    // The negative side reaches one further: 9223372036854775808 is accepted with the "-" and
    // refused without it.
    if (deger > sinir)
        return std::nullopt;
    // Negating in unsigned arithmetic wraps instead of overflowing: "-5" becomes 2^64 - 5, which
    // converts to -5, and the smallest int64 works too.
    return eksi ? int64_t(0 - deger) : int64_t(deger);
}

// Class texts by a number in order of first appearance; consecutive equal texts are looked up once.
class GirmeyenSiniflar {
public:
    int ekle(const QString& ad)
    {
        // The check on `_sonNo` keeps the initially empty `_son` from matching an empty class text
        // before a number has been given.
        if (_sonNo >= 0 && ad == _son)
            return _sonNo;
        // The size before the insert is the next free number, giving 0, 1, 2 and so on; a text
        // already present keeps its own.
        const auto it = _nolar.try_emplace(ad, int(_nolar.size())).first;
        _son = ad;
        return _sonNo = it->second;
    }
    // Looks up without adding, so the numbers it returns stay below a `size` taken earlier; a miss
    // leaves the remembered text as it was.
    std::optional<int> bul(const QString& ad)
    {
        if (_sonNo >= 0 && ad == _son)
            return _sonNo;
        const auto it = _nolar.find(ad);
        if (it == _nolar.end())
            return std::nullopt;
        _son = ad;
        return _sonNo = it->second;
    }
    size_t size() const { return _nolar.size(); }

private:
    std::unordered_map<QString, int> _nolar;
    QString _son;
    int _sonNo = -1;
};

}

std::vector<SinifData> GirmeyenDataServis::hesapla(bool isArtan, bool isSinifaGore, bool isTumOgrenciler,
                                                   const QString& siralamaTuru) const
{
    std::vector<SinifData> siniflar;
    // Without papers there are no class texts to match students against, so the result is empty
    // however many students exist.
    if (!kagitServis || kagitServis->kagitlar.empty())
        return siniflar;
    // The first paper of each student number and the class texts the papers name; the same
    // answers as walking the papers for every student.
    std::unordered_map<int64_t, const KagitPtr*> numaralar;
    numaralar.reserve(kagitServis->kagitlar.size());
    GirmeyenSiniflar sinifAdlari;
    static const QString bos;
    for (const KagitPtr& k : kagitServis->kagitlar) {
        if (!k)
            continue;
        // A missing class is treated as an empty text, here and for the students below, so the two
        // match. The class counts even when the paper's number is unreadable.
        sinifAdlari.ekle(k->e ? *k->e : bos);
        // `try_emplace` keeps the first paper of a repeated number. The stored address points into
        // `kagitlar`, which must not change until the students are done.
        if (const std::optional<int64_t> no = girmeyenNumara(k->f))
            numaralar.try_emplace(*no, &k);
    }
    // The class record of each class number, made at its first student; one record when not grouped.
    std::vector<int> kayitlar(isSinifaGore ? sinifAdlari.size() : 1, -1);
    for (const OgrenciPtr& o : kagitServis->ogrenciler) {
        if (!o)
            continue;
        const QString& sinif = o->f ? *o->f : bos;
        const std::optional<int> sinifNo = sinifAdlari.bul(sinif);
        // A student whose class no paper names is skipped, even with `isTumOgrenciler`: with
        // papers from 9A and 9B, a student of 10C is not listed.
        if (!sinifNo)
            continue;
        const auto bulunan = numaralar.find(o->e);
        if (bulunan != numaralar.end() && !isTumOgrenciler)
            continue;
        int& kayit = kayitlar[isSinifaGore ? size_t(*sinifNo) : 0];
        // -1 marks a class without a record yet. Records start at their first listed student, so a
        // class with nobody to list gets no table.
        if (kayit < 0) {
            kayit = int(siniflar.size());
            siniflar.push_back(SinifData{isSinifaGore ? std::optional<QString>(sinif) : std::nullopt, {}});
        }
        siniflar[size_t(kayit)].ogrenciler.push_back(
            GirmeyenData{bulunan == numaralar.end() ? nullptr : *bulunan->second, o});
    }
    // Keys "1" and "2" sort, by name and by number; with another key the students keep their list
    // order and `isArtan` has no effect.
    const bool ad = siralamaTuru == QLatin1String("1");
    if (ad || siralamaTuru == QLatin1String("2")) {
        // The classes are ordered by their name under both keys, also when their students are
        // sorted by number.
        ListeExtension::sirala(
            siniflar,
            [](const SinifData& a, const SinifData& b) {
                return a.sinifAd.value_or(QString()).compare(b.sinifAd.value_or(QString()));
            },
            isArtan);
        for (SinifData& s : siniflar)
            ListeExtension::sirala(
                s.ogrenciler,
                [ad](const GirmeyenData& a, const GirmeyenData& b) {
                    // This compares by code unit, not by language rules, so a name starting with
                    // "Ç" comes after one starting with "Z" in ascending order.
                    if (ad)
                        return a.ogrenci->d.compare(b.ogrenci->d);
                    // Two comparisons instead of a subtraction, which could overflow for numbers
                    // far apart.
                    return a.ogrenci->e < b.ogrenci->e ? -1 : (b.ogrenci->e < a.ogrenci->e ? 1 : 0);
                },
                isArtan);
    }
    return siniflar;
}

GirmeyenlerRapor::GirmeyenlerRapor(std::shared_ptr<KagitServis> servis) : kagitServis(servis), dataServis(std::move(servis))
{
}

QString GirmeyenlerRapor::raporAd() const { return Dil::inst().sinavaGirmeyenler(); }

QString GirmeyenlerRapor::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

AyarWidgetListe GirmeyenlerRapor::getDataAyarlari(bool isDegisinceYenile)
{
    const RaporAyarSatirlari a(*this, isDegisinceYenile);
    return {
        a.siralama({{SiralamaTuru::ad, true}, {SiralamaTuru::numara, true}}),
        a.siralamaYon(),
        a.gruplandirma(),
        new SwitchAyarWidget(isTumOgrenciler(), Dil::inst().tumOgrenciler(),
                             a.sonra<bool>([this](bool v) { setIsTumOgrenciler(v); })),
        a.ondalikBasamak(),
    };
}

QCoro::Task<void> GirmeyenlerRapor::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> GirmeyenlerRapor::_icerik()
{
    // Grouping type 1 is the one that splits by class; with the others a single untitled record
    // holds the students.
    auto g = dataServis.getData(isArtan(), gruplandirmaType() == 1, isTumOgrenciler(), siralamaTuru());
    const std::vector<SinifData> siniflar = co_await g;
    tablolar.ata(getTablolar(siniflar));
}

std::vector<TabloData> GirmeyenlerRapor::getTablolar(const std::vector<SinifData>& siniflar) const
{
    std::vector<TabloData> l;
    for (const SinifData& s : siniflar)
        l.push_back(getTablo(s));
    return l;
}

TabloData GirmeyenlerRapor::getTablo(const SinifData& sinif) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    const bool tum = isTumOgrenciler();
    const int d = ondalikliSayiBasamakAded();
    TabloData t;
    t.baslikEkle(dil.sinif(), sinif.sinifAd);
    QStringList baslik{g.no(), dil.sinif(), g.ogrenciNumara(), g.adSoyad()};
    t.hizalamalar = {HizalamaType::orta, HizalamaType::orta, HizalamaType::orta, HizalamaType::sol};
    // The extra header must go with the extra cell in the row loop; both depend on `tum`, read
    // once above.
    if (tum) {
        baslik << g.puan();
        t.hizalamalar << HizalamaType::orta;
    }
    t.satirlar.append(baslik);
    int sira = 0;
    for (const GirmeyenData& o : sinif.ogrenciler) {
        // `ogrenci` is not null here, as `hesapla` skips empty entries; the numbering restarts at
        // 1 in each table.
        QStringList satir{SayiExtension::toStringDil(++sira), o.ogrenci->f.value_or(QString()),
                          SayiExtension::toStringDil(o.ogrenci->e), o.ogrenci->d};
        if (tum) {
            // The dash tells a student without a paper from one whose paper totals 0.
            if (!o.kagit) {
                satir << QStringLiteral("-");
            } else {
                // A paper without results totals 0, and a sum that is not finite is shown as 0 as
                // well.
                double toplam = 0;
                for (const SonucEntity& s : o.kagit->sonuclar)
                    toplam += s.m;
                // Shortest form, a whole value keeping ".0" also at 0 decimals.
                satir << SayiExtension::toStringDil(std::isfinite(toplam) ? MatematikHelper::yuvarla(toplam, d) : 0.0);
            }
        }
        t.satirlar.append(satir);
    }
    return t;
}

}
