/*
 * Turns the course results of each paper into exam point figures: a base plus result times
 * coefficient times course ratio. The constructor first matches the exam's course names to the
 * form's courses and fixes one ratio per course; setPuanlar() then loads the TYT rows where the
 * exam needs them and fills both lists of every paper. The exam type, read from the optical form,
 * selects the question counts as well as the formulas. The score methods share agirlikliToplam()
 * and differ in base and coefficients.
 */
#include "morvena/view/kagit/deneme_puan_hesap.h"

#include "arayuz/io/helper/extension.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvenamodel/model/tyt_net/tyt_net_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <utility>

namespace {

// A course name as the exam spells it, with its nominal number of questions.
struct DenemeSoruSayisi {
    const char16_t* ad;
    int64_t sayi;
};

// Gives the nominal counts for an exam type. A type without a case yields an empty list, so its
// courses reach the ratio calculation without a nominal count.
std::vector<DenemeSoruSayisi> denemeSoruSayilari(int64_t tur, int64_t toplamSoru)
{
    switch (tur) {
    case 1:
        return {{u"Türkçe", 20}, {u"İnkılap Tarihi", 10}, {u"Din Kültürü", 10},
                {u"Yabancı Dil", 10}, {u"Matematik", 20}, {u"Fen Bilimleri", 20}};
    case 2:
        return {{u"Türkçe", 40}, {u"Tarih", 5}, {u"Coğrafya", 5}, {u"Felsefe", 5}, {u"Din Kültürü", 5},
                {u"Ek Sosyal", 5}, {u"Matematik", 40}, {u"Fizik", 7}, {u"Kimya", 7}, {u"Biyoloji", 6}};
    case 3:
        return {{u"Edebiyat", 24}, {u"Tarih", 10}, {u"Coğrafya", 6}, {u"Matematik", 40},
                {u"Fizik", 14}, {u"Kimya", 13}, {u"Biyoloji", 13}, {u"Tarih-2", 11},
                {u"Coğrafya-2", 11}, {u"Felsefe", 12}, {u"Din Kültürü", 6}, {u"Ek Sosyal", 6}};
    case 4:
        return {{u"Yabancı Dil", 80}};
    case 5:
    case 6:
        return {{u"Sayısal Bölüm", 50}, {u"Sözel Bölüm", 50}};
    case 8:
        return {{u"Genel Yetenek", 60}, {u"Genel Kültür", 60}};
    case 11: {
        // Integer division drops the remainder: 100 questions give 25 for each course, and 81 give
        // 20.
        const int64_t c = toplamSoru / 4;
        return {{u"Türkçe", c}, {u"Edebiyat", c}, {u"Matematik", c}, {u"Fen Bilimleri", c},
                {u"Sosyal Bilimler", c}};
    }
    default:
        return {};
    }
}

}  // namespace

// Locking the weak pointer gives _tut a share in the working set's ownership, which keeps _servis
// valid for as long as the calculator exists.
DenemePuanHesap::DenemePuanHesap(KagitServis& servis) : _servis(servis), _tut(servis.weak_from_this().lock())
{
    if (_servis.kagitlar.empty())
        return;
    // Must run before the loop, which looks up each course's nominal count in the map filled here.
    _initDersSoruSayilari();
    for (const SonucEntity& s : _servis.kagitlar.front()->sonuclar) {
        // Stays empty when the course matched no name in the exam's table; the ratio is then asked
        // for without a nominal count.
        std::optional<int64_t> nominal;
        if (const auto it = dersSoruSayilari.find(s.e); it != dersSoruSayilari.end())
            nominal = it->second;
        dersOranlari[s.e] = _servis.cevapServis->getDersAnahtarGirilenCevapOrani(s.e, nominal);
    }
}

int64_t DenemePuanHesap::sinavTuru() const { return _servis.cevapServis->optikForm.g; }

// Matches by name and stores by course id. The search stops at the first match, so of two courses
// with the same name only the earlier gets a nominal count. Exam courses missing from the form are
// passed over.
void DenemePuanHesap::_initDersSoruSayilari()
{
    const CevapServis& c = *_servis.cevapServis;
    for (const DenemeSoruSayisi& d : denemeSoruSayilari(sinavTuru(), c.optikForm.getToplamSoruSayisi())) {
        const QString ad = QString::fromUtf16(d.ad);
        for (const DersPtr& ders : c.dersler) {
            if (ders && StringExtension::isTurkceIngilizceAyni(ders->c, ad)) {
                dersSoruSayilari[ders->a] = d.sayi;
                break;
            }
        }
    }
}

// Returns a pointer into tytNetler, valid only until setPuanlar() reloads that vector, or null
// when the student has no row. Before the first load the vector is empty and the answer is null.
const TytNetEntity* DenemePuanHesap::getTytNetEntity(int64_t ogrenciUid) const
{
    for (const TytNetEntity& t : tytNetler)
        if (t.c == ogrenciUid)
            return &t;
    return nullptr;
}

// Adds s.l times coefficient times ratio to the base for every result whose course name is in the
// list; other courses add nothing. With base 100, a result of 30, coefficient 3.3 and ratio 0.5,
// the total is 100 + 49.5 = 149.5.
double DenemePuanHesap::agirlikliToplam(const KagitEntity& kagit, double taban,
                                        std::initializer_list<Katsayi> katsayilar) const
{
    double toplam = taban;
    for (const SonucEntity& s : kagit.sonuclar) {
        const DersPtr ders = _servis.cevapServis->getDersEntity(s.e);
        if (!ders)
            continue;
        const auto it = dersOranlari.find(s.e);
        // A course not on the first paper has no stored ratio and counts in full.
        const double oran = it == dersOranlari.end() ? 1.0 : it->second;
        for (const Katsayi& k : katsayilar)
            if (StringExtension::isTurkceIngilizceAyni(ders->c, QString::fromUtf16(k.ad)))
                toplam += s.l * k.deger * oran;
    }
    return toplam;
}

// The AYT scores start from 100 plus the student's weighted TYT nets. For e 30, g 20, f 10 and h
// 10 that is 100 + 39.6 + 26.4 + 13.6 + 13.6 = 193.2. It reads tytNetler, so the rows must be
// loaded before an AYT score method is called.
double DenemePuanHesap::aytTaban(const OgrenciEntity& ogrenci) const
{
    const TytNetEntity* t = getTytNetEntity(ogrenci.a);
    // Declared at function level because t may point to it until the return.
    const TytNetEntity bos;
    if (!t)
        t = &bos;
    return 100 + t->e * 1.32 + t->g * 1.32 + t->f * 1.36 + t->h * 1.36;
}

// Results equal to the nominal counts, at ratio 1, add about 299.996 to the base and give roughly
// 500.0003. As nothing is clamped, a figure can end slightly above 500.
double DenemePuanHesap::_getLgsPuan(const KagitEntity& kagit) const
{
    return agirlikliToplam(kagit, 200.004394,
                           {{u"Türkçe", 3.44603333}, {u"İnkılap Tarihi", 1.47508889}, {u"Din Kültürü", 1.59244444},
                            {u"Yabancı Dil", 1.33975278}, {u"Matematik", 5.78783333}, {u"Fen Bilimleri", 3.56228333}});
}

// With 40 in both Türkçe and Matematik, 20 over the social courses and 20 over the sciences, all
// at ratio 1, this gives 100 + 264 + 68 + 68 = 500.
double DenemePuanHesap::_getTytPuan(const KagitEntity& kagit) const
{
    return agirlikliToplam(kagit, 100,
                           {{u"Türkçe", 3.3}, {u"Matematik", 3.3}, {u"Tarih", 3.4}, {u"Coğrafya", 3.4},
                            {u"Felsefe", 3.4}, {u"Din Kültürü", 3.4}, {u"Ek Sosyal", 3.4}, {u"Fizik", 3.4},
                            {u"Kimya", 3.4}, {u"Biyoloji", 3.4}});
}

// Results of 40, 14, 13 and 13 in the listed order, at ratio 1, add 120 + 39.9 + 39.91 + 39.91 =
// 239.72 to the TYT-based start.
double DenemePuanHesap::_getAytSayPuan(const KagitEntity& kagit, const OgrenciEntity& ogrenci) const
{
    return agirlikliToplam(kagit, aytTaban(ogrenci),
                           {{u"Matematik", 3.0}, {u"Fizik", 2.85}, {u"Kimya", 3.07}, {u"Biyoloji", 3.07}});
}

double DenemePuanHesap::_getAytEAPuan(const KagitEntity& kagit, const OgrenciEntity& ogrenci) const
{
    return agirlikliToplam(kagit, aytTaban(ogrenci),
                           {{u"Matematik", 3.0}, {u"Edebiyat", 3.0}, {u"Tarih", 2.8}, {u"Coğrafya", 3.33}});
}

double DenemePuanHesap::_getAytSozPuan(const KagitEntity& kagit, const OgrenciEntity& ogrenci) const
{
    return agirlikliToplam(kagit, aytTaban(ogrenci),
                           {{u"Edebiyat", 3.0}, {u"Tarih", 2.8}, {u"Coğrafya", 3.33}, {u"Tarih-2", 2.91},
                            {u"Coğrafya-2", 2.91}, {u"Felsefe", 3.0}, {u"Din Kültürü", 3.33},
                            {u"Ek Sosyal", 3.33}});
}

double DenemePuanHesap::_getAytDilPuan(const KagitEntity& kagit, const OgrenciEntity& ogrenci) const
{
    return agirlikliToplam(kagit, aytTaban(ogrenci), {{u"Yabancı Dil", 3.0}});
}

double DenemePuanHesap::_getAlesSayisalPuan(const KagitEntity& kagit) const
{
    return agirlikliToplam(kagit, 35.594, {{u"Sözel Bölüm", 0.4}, {u"Sayısal Bölüm", 0.8}});
}

double DenemePuanHesap::_getAlesSozelPuan(const KagitEntity& kagit) const
{
    return agirlikliToplam(kagit, 33.421, {{u"Sözel Bölüm", 1.0}, {u"Sayısal Bölüm", 0.25}});
}

double DenemePuanHesap::_getAlesEaPuan(const KagitEntity& kagit) const
{
    return agirlikliToplam(kagit, 35.858, {{u"Sözel Bölüm", 0.75}, {u"Sayısal Bölüm", 0.5}});
}

double DenemePuanHesap::_getDgsSayisalPuan(const KagitEntity& kagit) const
{
    return agirlikliToplam(kagit, 145.426, {{u"Sözel Bölüm", 0.618}, {u"Sayısal Bölüm", 2.905}});
}

double DenemePuanHesap::_getDgsSozelPuan(const KagitEntity& kagit) const
{
    return agirlikliToplam(kagit, 127.704, {{u"Sözel Bölüm", 3.091}, {u"Sayısal Bölüm", 0.581}});
}

double DenemePuanHesap::_getDgsEaPuan(const KagitEntity& kagit) const
{
    return agirlikliToplam(kagit, 136.564, {{u"Sözel Bölüm", 1.855}, {u"Sayısal Bölüm", 1.743}});
}

double DenemePuanHesap::_getKpssP3Puan(const KagitEntity& kagit) const
{
    return agirlikliToplam(kagit, 45.178, {{u"Genel Kültür", 0.5}, {u"Genel Yetenek", 0.5}});
}

double DenemePuanHesap::_getBurslulukPuan(const KagitEntity& kagit) const
{
    // The base falls with the paper's question count, and each full result point earns 2.869 back.
    // A paper of 100 questions starts at 500 - 286.9 = 213.1; a result of 80 at ratio 1 brings it
    // to 442.62, and 100 to 500.
    const double taban = 500 - double(kagit.getToplamSoru()) * 2.869;
    return agirlikliToplam(kagit, taban,
                           {{u"Türkçe", 2.869}, {u"Edebiyat", 2.869}, {u"Sosyal Bilimler", 2.869},
                            {u"Matematik", 2.869}, {u"Fen Bilimleri", 2.869}});
}

QCoro::Task<void> DenemePuanHesap::setPuanlar()
{
    const int64_t tur = sinavTuru();
    // Only these types use the TYT rows, for the nets, the diploma grade or both; the others skip
    // the database read.
    if (tur == 2 || tur == 3 || tur == 4 || tur == 6) {
        tytNetler.clear();
        tytNetler = Veritabani::inst().tytNet().listele(false);
    }
    // Stands in for the student when no number matches the paper, so the formulas below still have
    // an object to read.
    const OgrenciEntity bosOgrenci;
    for (const KagitPtr& k : _servis.kagitlar) {
        KagitEntity& kagit = *k;
        // Both lists are emptied first, so a second run replaces the figures instead of appending
        // them again.
        kagit.denemePuanlari.clear();
        kagit.yerlestirmePuanlari.clear();
        const OgrenciEntity* ogrenci = &bosOgrenci;
        for (const OgrenciPtr& o : _servis.ogrenciler) {
            // The number is compared as plain decimal text, so student 12 matches a paper holding
            // "12" but not one holding "012".
            if (QString::number(o->e) == kagit.f) {
                ogrenci = o.get();
                break;
            }
        }
        const TytNetEntity* tyt = getTytNetEntity(ogrenci->a);
        const double diploma = tyt ? tyt->d : 0.0;
        // This is 0.6 points per diploma point: a grade of 80 gives 48, and 100 gives 60, the gap
        // between the 500 and 560 passed below. Without a TYT row the bonus is 0.
        const double bonus = diploma * 5 * 0.12;
        auto& birinci = kagit.denemePuanlari;
        auto& ikinci = kagit.yerlestirmePuanlari;
        switch (tur) {
        case 1: birinci.emplace_back(QStringLiteral("LGS"), 500, _getLgsPuan(kagit)); break;
        case 2: {
            const double tytPuan = _getTytPuan(kagit);
            birinci.emplace_back(QStringLiteral("TYT"), 500, tytPuan);
            ikinci.emplace_back(QStringLiteral("Y-TYT"), 560, tytPuan + bonus);
            break;
        }
        case 3: {
            // Each score is computed once and used twice, plain in the first list and with the
            // bonus under a "Y-" name in the second.
            const std::pair<QString, double> figurler[] = {
                {QStringLiteral("SAY"), _getAytSayPuan(kagit, *ogrenci)},
                {QStringLiteral("EA"), _getAytEAPuan(kagit, *ogrenci)},
                {QStringLiteral("SÖZ"), _getAytSozPuan(kagit, *ogrenci)},
            };
            for (const auto& [ad, puan] : figurler) {
                birinci.emplace_back(ad, 500, puan);
                ikinci.emplace_back(QStringLiteral("Y-") + ad, 560, puan + bonus);
            }
            break;
        }
        case 4: {
            const double dil = _getAytDilPuan(kagit, *ogrenci);
            birinci.emplace_back(QStringLiteral("DİL"), 500, dil);
            ikinci.emplace_back(QStringLiteral("Y-DİL"), 560, dil + bonus);
            break;
        }
        case 5:
            birinci.emplace_back(QStringLiteral("SÖZ"), 100, _getAlesSozelPuan(kagit));
            birinci.emplace_back(QStringLiteral("SAY"), 100, _getAlesSayisalPuan(kagit));
            birinci.emplace_back(QStringLiteral("EA"), 100, _getAlesEaPuan(kagit));
            break;
        case 6:
            // Here the diploma share goes straight into the exam's own figure, and the second list
            // stays empty.
            birinci.emplace_back(QStringLiteral("SÖZ"), 359.312, _getDgsSozelPuan(kagit) + diploma * 0.6);
            birinci.emplace_back(QStringLiteral("SAY"), 369.606, _getDgsSayisalPuan(kagit) + diploma * 0.6);
            birinci.emplace_back(QStringLiteral("EA"), 364.459, _getDgsEaPuan(kagit) + diploma * 0.6);
            break;
        case 8: birinci.emplace_back(QStringLiteral("P3"), 105, _getKpssP3Puan(kagit)); break;
        case 11: birinci.emplace_back(QStringLiteral("Puan"), 500, _getBurslulukPuan(kagit)); break;
        // Exam types without a case leave both lists empty.
        default: break;
        }
    }
    // Nothing above is awaited; this statement is what makes the function a coroutine.
    co_return;
}
