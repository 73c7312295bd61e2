/*
 * Turns message templates with #placeholders into finished texts. OzelAlanSablon splits a template
 * once into plain text and placeholder parts; doldur then asks a callback to append the value for
 * a placeholder. OzelAlanKagitMesaj works out in its constructor what the papers of an exam share,
 * and its getMesaj adds the figures of one paper, reusing cached number texts. Student messages
 * fill a smaller set of placeholders. Recognition compares labels of the interface language, so a
 * template is read with the labels in force when it is parsed.
 */
#include "morvena/view/mesaj_sablon/ozel_alan.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/widget/dialog/liste_dialog.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Recognition order; the earlier of two equal labels wins.
constexpr std::array<OzelAlanType, 17> ozelAlanTanimaSirasi{
    OzelAlanType::adSoyad,        OzelAlanType::sinif,
    OzelAlanType::numara,         OzelAlanType::sinavTarihi,
    OzelAlanType::guncellemeTarihi, OzelAlanType::sinavAdi,
    OzelAlanType::dogru,          OzelAlanType::yanlis,
    OzelAlanType::bos,            OzelAlanType::net,
    OzelAlanType::puan,           OzelAlanType::siralama,
    OzelAlanType::sinavaKatilanOgrenciSayisi, OzelAlanType::dersNetleriOzet,
    OzelAlanType::dersNetleriDetayli, OzelAlanType::kazanimAnaliz,
    OzelAlanType::soruSayisi,
};

// Order of the insertion dialog.
constexpr std::array<OzelAlanType, 17> ozelAlanDialogSirasi{
    OzelAlanType::adSoyad,        OzelAlanType::sinif,
    OzelAlanType::numara,         OzelAlanType::sinavTarihi,
    OzelAlanType::guncellemeTarihi, OzelAlanType::sinavAdi,
    OzelAlanType::dogru,          OzelAlanType::yanlis,
    OzelAlanType::bos,            OzelAlanType::net,
    OzelAlanType::puan,           OzelAlanType::siralama,
    OzelAlanType::sinavaKatilanOgrenciSayisi, OzelAlanType::soruSayisi,
    OzelAlanType::dersNetleriOzet, OzelAlanType::dersNetleriDetayli,
    OzelAlanType::kazanimAnaliz,
};

// Makes spelling differences vanish before labels are compared: "#Exam_Date" and "#exam date" both
// become "#exam date".
QString ozelAlanNormal(QString kelime)
{
    kelime.replace(QLatin1Char('_'), QLatin1Char(' '));
    return kelime.toLower();
}

QString ozelAlanDilRakam(const QString& metin) { return GenelAyar::inst().toStringDil(metin); }

// Writes a fixed number of decimals: 12 with one decimal gives 12.0 before the digits are adapted
// to the language. NaN counts as 0.
QString ozelAlanSabit(double deger, int ondalik)
{
    if (std::isnan(deger))
        deger = 0.0;
    return ozelAlanDilRakam(QString::number(deger, 'f', ondalik));
}

using OzelAlanEtiketleri = std::vector<std::pair<QString, OzelAlanType>>;

// The normalised written form of every placeholder and then of the older tags.
OzelAlanEtiketleri ozelAlanEtiketleri()
{
    // The current labels come before the older tags, and ozelAlanBul takes the first match, so a
    // current label wins over an older tag with the same text.
    OzelAlanEtiketleri etiketler;
    for (OzelAlanType t : ozelAlanTanimaSirasi)
        etiketler.emplace_back(ozelAlanNormal(QStringLiteral("#") + OzelAlan::etiket(t)), t);
    etiketler.emplace_back(ozelAlanNormal(QStringLiteral("#Sınav_Adı")), OzelAlanType::sinavAdi);
    etiketler.emplace_back(ozelAlanNormal(QStringLiteral("#Sınava_Katılan_Öğrenci_Sayısı")),
                           OzelAlanType::sinavaKatilanOgrenciSayisi);
    etiketler.emplace_back(ozelAlanNormal(QStringLiteral("#Numara")), OzelAlanType::numara);
    // The rank's English label before it read "Ranking": stored English templates still hold it.
    etiketler.emplace_back(ozelAlanNormal(QStringLiteral("#Sorting")), OzelAlanType::siralama);
    return etiketler;
}

std::optional<OzelAlanType> ozelAlanBul(const OzelAlanEtiketleri& etiketler, const QString& kelime)
{
    // The whole word has to match, so "#Net," with its comma is not found.
    const QString n = ozelAlanNormal(kelime);
    for (const auto& [e, t] : etiketler)
        if (e == n)
            return t;
    return std::nullopt;
}

// The bits of a value, one key per distinct double (-0 apart from 0, as the text differs).
quint64 ozelAlanBitler(double deger)
{
    quint64 b = 0;
    std::memcpy(&b, &deger, sizeof b);
    return b;
}

}

QString toString(OzelAlanType tur)
{
    // The enum's number is the index, so the names must stand in the order of the enum's
    // declaration, and a new type needs its name here.
    static const std::array<const char*, 17> adlar{
        "adSoyad", "sinif", "numara", "sinavTarihi", "sinavAdi", "dogru", "yanlis", "bos", "net", "puan",
        "siralama", "sinavaKatilanOgrenciSayisi", "guncellemeTarihi", "dersNetleriOzet", "dersNetleriDetayli",
        "kazanimAnaliz", "soruSayisi"};
    return QStringLiteral("OzelAlanType.") + QString::fromLatin1(adlar[size_t(tur)]);
}

QString OzelAlan::getEtiket(const QString& etiket)
{
    QString s = etiket;
    // Underscores hold a label of several words together, since a template is split at spaces.
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    return QStringLiteral("#") + s;
}

QString OzelAlan::etiket(OzelAlanType tur)
{
    const Dil& d = Dil::inst();
    const DilGenel& g = DilGenel::inst();
    switch (tur) {
    case OzelAlanType::adSoyad: return g.adSoyad();
    case OzelAlanType::sinif: return d.sinif();
    case OzelAlanType::numara: return g.ogrenciNumara();
    case OzelAlanType::sinavTarihi: return g.itemTarihi(d.sinav());
    case OzelAlanType::sinavAdi: return g.itemAd(d.sinav());
    case OzelAlanType::dogru: return d.dogru();
    case OzelAlanType::yanlis: return d.yanlis();
    case OzelAlanType::bos: return d.bos();
    case OzelAlanType::net: return g.net();
    case OzelAlanType::puan: return g.puan();
    case OzelAlanType::siralama: return g.siralama();
    case OzelAlanType::sinavaKatilanOgrenciSayisi: return g.itemSayisi(g.ogrenci());
    case OzelAlanType::guncellemeTarihi: return g.itemTarihi(g.guncelleme());
    case OzelAlanType::dersNetleriOzet: return d.dersSonuclariOzet();
    case OzelAlanType::dersNetleriDetayli: return d.dersSonuclariDetayli();
    case OzelAlanType::kazanimAnaliz: return d.kazanimAnaliz();
    case OzelAlanType::soruSayisi: return g.itemSayisi(d.soru());
    }
    return {};
}

std::optional<OzelAlanType> OzelAlan::getOzelAlanType(const QString& kelime)
{
    return ozelAlanBul(ozelAlanEtiketleri(), kelime);
}

QString OzelAlan::ikiOndalik(double deger)
{
    if (!std::isfinite(deger))
        deger = 0.0;
    // Rounds to two decimals but writes no more than are needed: 66.6667 gives 66.67, 12.5 stays
    // 12.5 and 7 becomes 7.0 through the added ending.
    double r = std::round(deger * 100.0) / 100.0;
    // A small negative such as -0.001 rounds to -0, which equals 0 here; the assignment drops the
    // sign, so no "-0.0" is written.
    if (r == 0.0)
        r = 0.0;
    QString s = QString::number(r, 'f', QLocale::FloatingPointShortest);
    if (!s.contains(QLatin1Char('.')))
        s += QStringLiteral(".0");
    return ozelAlanDilRakam(s);
}

OzelAlanSablon::OzelAlanSablon(const QString& sablon)
{
    // Labels read once per template.
    const OzelAlanEtiketleri etiketler = ozelAlanEtiketleri();
    QString metin;
    // Each word gets a space in front, the first one too. With #Net a known label, "Hi #Net ok"
    // becomes the parts " Hi ", Net and " ok". Empty words from double spaces are kept, so the
    // spacing survives.
    for (const QString& kelime : sablon.split(QLatin1Char(' '))) {
        metin += QLatin1Char(' ');
        // Only words that begin with # are looked up; unknown ones stay in the text as written.
        const std::optional<OzelAlanType> tur =
            kelime.startsWith(QLatin1Char('#')) ? ozelAlanBul(etiketler, kelime) : std::nullopt;
        if (!tur) {
            metin += kelime;
            continue;
        }
        if (!metin.isEmpty())
            _parcalar.push_back({std::exchange(metin, QString()), std::nullopt});
        _parcalar.push_back({QString(), tur});
    }
    if (!metin.isEmpty())
        _parcalar.push_back({std::move(metin), std::nullopt});
    // One more than the template for the space in front of the first word: 10 characters give 11.
    _uzunluk = sablon.size() + 1;
}

bool OzelAlanSablon::isVar(OzelAlanType tur) const
{
    return std::any_of(_parcalar.begin(), _parcalar.end(), [tur](const Parca& p) { return p.tur == tur; });
}

OzelAlanKagitMesaj::OzelAlanKagitMesaj(const CevapServis& cevapServis, const QString& sablon,
                                       const SinavEntity& sinav, const SinavGrupEntity* sinavGrup,
                                       int64_t katilimciSayisi)
    : _sablon(sablon)
{
    const Dil& d = Dil::inst();
    const DilGenel& g = DilGenel::inst();
    // When true, the course blocks in getMesaj leave out their score lines.
    _deneme = cevapServis.optikForm.f == 2 && cevapServis.optikForm.g != 0;
    // Dates, the question count and the course texts are prepared only when the template names
    // them.
    if (_sablon.isVar(OzelAlanType::sinavTarihi))
        _sinavTarihi = ZamanHelper::getTarihKisaFromTimeSpan(sinav.l);
    if (_sablon.isVar(OzelAlanType::guncellemeTarihi))
        _guncellemeTarihi = ZamanHelper::getTarihKisaFromTimeSpan(sinav.b);
    // With a group, its text and a hyphen go in front: "A" and "Exam 1" give "A-Exam 1".
    _sinavAdi = sinavGrup ? sinavGrup->c + QStringLiteral("-") + sinav.c : sinav.c;
    _katilimci = QString::number(katilimciSayisi);
    if (_sablon.isVar(OzelAlanType::soruSayisi))
        _soruSayisi = ozelAlanDilRakam(QString::number(cevapServis.getToplamSoruSayisi()));
    if (_sablon.isVar(OzelAlanType::dersNetleriOzet) || _sablon.isVar(OzelAlanType::dersNetleriDetayli)) {
        const QString ayrac = QStringLiteral(" : ");
        const QString nl = QStringLiteral("\n");
        _yanlis = nl + d.yanlis() + ayrac;
        _bos = nl + d.bos() + ayrac;
        _net = nl + g.net() + ayrac;
        _puan = nl + g.puan() + ayrac;
        _ozetPuan = g.puan() + ayrac;
        // For a course Math and English labels the summary text is "Math Net : ". The detailed one
        // is a line break, Math, another line break and "Correct : ". Both are ready for their
        // value.
        const auto metin = [&](const QString& ad) {
            return DersMetni{0, ad + QStringLiteral(" ") + g.net() + ayrac, nl + ad + nl + d.dogru() + ayrac};
        };
        // Used for results whose course id has no entry in _dersler.
        _ders = metin(d.ders());
        // The first course of an id with a name gives the name.
        for (const auto& ders : cevapServis.dersler)
            if (ders && ders->a > 0 && !ders->c.isEmpty() &&
                std::none_of(_dersler.begin(), _dersler.end(), [&ders](const DersMetni& x) { return x.id == ders->a; })) {
                _dersler.push_back(metin(ders->c));
                _dersler.back().id = ders->a;
            }
    }
}

const OzelAlanKagitMesaj::DersMetni& OzelAlanKagitMesaj::_dersMetni(int64_t dersId) const
{
    for (const DersMetni& x : _dersler)
        if (x.id == dersId)
            return x;
    return _ders;
}

const QString& OzelAlanKagitMesaj::_sabit(double deger, int ondalik)
{
    // One cache per number of decimals: 0 has its own and any other value shares _sabit1, so
    // callers must keep to 0 and 1. The returned reference points into the hash and may be lost at
    // the next insert; getMesaj appends it at once.
    QHash<quint64, QString>& onbellek = ondalik == 0 ? _sabit0 : _sabit1;
    auto it = onbellek.find(ozelAlanBitler(deger));
    if (it == onbellek.end())
        it = onbellek.insert(ozelAlanBitler(deger), ozelAlanSabit(deger, ondalik));
    return *it;
}

const QString& OzelAlanKagitMesaj::_ikiOndalik(double deger)
{
    // Same caching as in _sabit, with the same limit on how long the reference lasts.
    auto it = _ikiOndaliklar.find(ozelAlanBitler(deger));
    if (it == _ikiOndaliklar.end())
        it = _ikiOndaliklar.insert(ozelAlanBitler(deger), OzelAlan::ikiOndalik(deger));
    return *it;
}

QString OzelAlanKagitMesaj::getMesaj(const KagitEntity& kagit, const KazanimAnalizHaritasi* kazanimlar,
                                     int64_t siralama)
{
    const QLatin1Char nl('\n');
    int64_t dogru = 0, yanlis = 0, bos = 0;
    double net = 0.0, puan = 0.0;
    // Totals run over all result rows of the paper; a paper without rows gives zeros.
    for (const SonucEntity& s : kagit.sonuclar) {
        dogru += s.g;
        yanlis += s.h;
        bos += s.k;
        net += s.l;
        puan += s.m;
    }
    QString mesaj = _sablon.doldur(
        [&](OzelAlanType t, QString& h) {
            switch (t) {
            case OzelAlanType::adSoyad: h += kagit.d; return;
            case OzelAlanType::sinif: if (kagit.e) h += *kagit.e; return;
            case OzelAlanType::numara: h += kagit.f; return;
            case OzelAlanType::sinavTarihi: h += _sinavTarihi; return;
            case OzelAlanType::guncellemeTarihi: h += _guncellemeTarihi; return;
            case OzelAlanType::sinavAdi: h += _sinavAdi; return;
            case OzelAlanType::dogru: h += QString::number(dogru); return;
            case OzelAlanType::yanlis: h += QString::number(yanlis); return;
            case OzelAlanType::bos: h += QString::number(bos); return;
            case OzelAlanType::net: h += _ikiOndalik(net); return;
            case OzelAlanType::puan:
                // Without entries in denemePuanlari the summed score is written. Otherwise both
                // lists follow on lines of their own, such as "A:80.5", and yerlestirmePuanlari
                // appears only in this case.
                if (kagit.denemePuanlari.empty()) {
                    h += _ikiOndalik(puan);
                    return;
                }
                h += nl;
                for (const auto* liste : {&kagit.denemePuanlari, &kagit.yerlestirmePuanlari})
                    for (const DenemePuanData& p : *liste) {
                        h += p.ad;
                        h += QLatin1Char(':');
                        h += _ikiOndalik(p.puan);
                        h += nl;
                    }
                return;
            case OzelAlanType::siralama: h += QString::number(siralama); return;
            case OzelAlanType::sinavaKatilanOgrenciSayisi: h += _katilimci; return;
            case OzelAlanType::soruSayisi: h += _soruSayisi; return;
            // Each line is "label : value" and a line break; the fixed texts between two values
            // are joined beforehand.
            case OzelAlanType::dersNetleriOzet:
                h += nl;
                // For Math with net 12.5 and score 80 this writes "Math Net : 12.5" and "Score :
                // 80.0" on two lines; with _deneme set the second is left out.
                for (const SonucEntity& r : kagit.sonuclar) {
                    h += _dersMetni(r.e).ozet;
                    h += _sabit(r.l, 1);
                    h += nl;
                    if (!_deneme) {
                        h += _ozetPuan;
                        h += _sabit(r.m, 1);
                        h += nl;
                    }
                }
                return;
            case OzelAlanType::dersNetleriDetayli:
                // detay begins with a line break and each row ends with one, so a blank line
                // separates two courses.
                for (const SonucEntity& r : kagit.sonuclar) {
                    h += _dersMetni(r.e).detay;
                    h += _sabit(double(r.g), 0);
                    h += _yanlis;
                    h += _sabit(double(r.h), 0);
                    h += _bos;
                    h += _sabit(double(r.k), 0);
                    h += _net;
                    h += _sabit(r.l, 1);
                    if (!_deneme) {
                        h += _puan;
                        h += _sabit(r.m, 1);
                    }
                    h += nl;
                }
                return;
            case OzelAlanType::kazanimAnaliz: {
                if (!kazanimlar)
                    return;
                // The length before the blocks shows later whether one was written; only then is
                // the closing line break added.
                const qsizetype bas = h.size();
                for (const auto& [ders, satirlar] : *kazanimlar) {
                    // A course without a list is skipped, but one with an empty list still gets
                    // its heading.
                    if (!satirlar)
                        continue;
                    h += nl;
                    h += nl;
                    h += ders;
                    h += nl;
                    for (const QString& satir : *satirlar) {
                        h += satir;
                        h += nl;
                    }
                }
                if (h.size() != bas)
                    h += nl;
                return;
            }
            }
        },
        _tahmin);
    // Grows to the longest message so far plus 16 and never shrinks: after 500 characters the next
    // call passes at least 516.
    _tahmin = std::max(_tahmin, mesaj.size() + 16);
    return mesaj;
}

QString OzelAlan::getMesaj(const CevapServis& cevapServis, const QString& sablon, const KagitEntity& kagit,
                           const KazanimAnalizHaritasi* kazanimlar, const SinavEntity& sinav,
                           const SinavGrupEntity* sinavGrup, int64_t siralama, int64_t katilimciSayisi)
{
    // Builds everything for a single paper. For many papers one OzelAlanKagitMesaj should be kept,
    // so the parsed template and cached texts are used again.
    return OzelAlanKagitMesaj(cevapServis, sablon, sinav, sinavGrup, katilimciSayisi)
        .getMesaj(kagit, kazanimlar, siralama);
}

QString OzelAlan::getMesajOgrenci(const QString& sablon, const OgrenciEntity& ogrenci)
{
    return getMesajOgrenci(OzelAlanSablon(sablon), ogrenci);
}

QString OzelAlan::getMesajOgrenci(const OzelAlanSablon& sablon, const OgrenciEntity& ogrenci)
{
    return sablon.doldur([&](OzelAlanType t, QString& h) {
        switch (t) {
        case OzelAlanType::adSoyad: h += ogrenci.d; return;
        case OzelAlanType::sinif: if (ogrenci.f) h += *ogrenci.f; return;
        case OzelAlanType::numara: h += ozelAlanDilRakam(QString::number(ogrenci.e)); return;
        // The remaining placeholders have no value for a student, so they add nothing here.
        default: return;
        }
    });
}

QCoro::Task<std::optional<QString>> OzelAlan::ozelAlanEkleDialog()
{
    MenuElemanListe satirlar;
    for (OzelAlanType t : ozelAlanDialogSirasi)
        satirlar << MenuEleman::yeni(int(t), etiket(t));
    auto d = ListeDialog::radioDialog(DilGenel::inst().itemEkle(Dil::inst().ozelAlan()), satirlar);
    MenuElemanPtr secilen = co_await d;
    if (!secilen)
        co_return std::nullopt;
    // The row's title is turned into the written form, so the result can be put into a template as
    // it stands; closing the dialog without a choice gives nullopt.
    co_return getEtiket(secilen->baslik);
}
