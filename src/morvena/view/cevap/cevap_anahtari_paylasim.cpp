/*
 * Carries an exam's answer key between the database, an encrypted file and a QR image. Writing
 * turns each entry into JSON text, puts those texts in a list, puts the list as text under
 * "cevaplar" and encrypts the result; reading undoes the same layers in reverse. Courses travel by
 * name, not id, so _init must have loaded the course list before names and ids are matched.
 * Entries read from a file belong to no exam until ekleCevaplardan has checked them against the
 * form and replaced the stored key in one transaction.
 */
#include "morvena/view/cevap/cevap_anahtari_paylasim.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/sifreleme/sifreleme.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/kullanici/qr_kod_widget.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/cevap/cevap_controller.h"
#include "morvena/view/cevap/sbsd_donusturucu.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/tablo/sqlite_baglanti.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <qcoro/qcorotimer.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace {

using PaylasimJson = nlohmann::ordered_json;

// A JSON string of the text, compact: `"` `\` and control characters escaped, the rest raw UTF-8.
std::string paylasimJsonMetin(const QString& metin)
{
    return PaylasimJson(metin.toStdString()).dump(-1, ' ', false, PaylasimJson::error_handler_t::replace);
}

// Parses one layer of the file. Only flat layers occur, so anything nested deeper is refused
// before it is built.
PaylasimJson paylasimCoz(const std::string& metin, int enFazlaDerinlik)
{
    // The callback reports depth 0 for the outermost value and 1 for its members. With a limit of
    // 1, {"a":1} passes, while the inner 1 of {"a":[1]} reports 2 and sets derin. From then on
    // every value is discarded, and the refusal is thrown after the parse. An empty inner list
    // reaches only 1, so callers still check types.
    bool derin = false;
    PaylasimJson j = PaylasimJson::parse(
        metin,
        [&derin, enFazlaDerinlik](int derinlik, PaylasimJson::parse_event_t, PaylasimJson&) {
            if (derinlik > enFazlaDerinlik)
                derin = true;
            return !derin;
        },
        true);
    if (derin)
        throw std::invalid_argument("nested too deeply");
    return j;
}

// A missing key reads as 0, but a key that is present must hold a whole number: null, text and
// reals throw.
int64_t paylasimTamSayi(const PaylasimJson& j, const char* anahtar)
{
    const auto it = j.find(anahtar);
    if (it == j.end())
        return 0;
    // The parser stores negative whole numbers as signed and the others as unsigned. This branch
    // therefore takes the negatives, and the next one refuses values above INT64_MAX instead of
    // letting them wrap.
    if (it->is_number_integer() && !it->is_number_unsigned())
        return it->get<int64_t>();
    if (it->is_number_unsigned() && it->get<uint64_t>() <= uint64_t(INT64_MAX))
        return int64_t(it->get<uint64_t>());
    throw std::invalid_argument(std::string(anahtar) + " is not a whole number");
}

void paylasimLog(const QString& mesaj, const char* yer)
{
    ServisBildirim::log(mesaj, QStringLiteral("CevapAnahtariPaylasim->") + QLatin1String(yer));
}

}  // namespace

// --- the records of the file ---

CevapData CevapData::fromMap(const std::string& jsonMetni)
{
    const PaylasimJson j = paylasimCoz(jsonMetni, 1);
    if (!j.is_object())
        throw std::invalid_argument("an entry is not an object");
    CevapData c;
    // A missing or null name leaves dersAd empty, which _getDersUid later turns into course 0.
    if (const auto it = j.find("dersAd"); it != j.end() && !it->is_null()) {
        if (!it->is_string())
            throw std::invalid_argument("dersAd is not text");
        c.dersAd = QString::fromStdString(it->get<std::string>());
    }
    c.kitapcikType = paylasimTamSayi(j, "kitapcikType");
    c.soruNo = paylasimTamSayi(j, "soruNo");
    c.referansSoruNo = paylasimTamSayi(j, "referansSoruNo");
    c.yanitType = paylasimTamSayi(j, "yanitType");
    if (const auto it = j.find("puan"); it != j.end()) {
        // 5 is a whole number and fails; 5.0 and 5e0 are real numbers.
        if (!it->is_number_float())
            throw std::invalid_argument("puan is not a real number");
        c.puan = it->get<double>();
    }
    return c;
}

std::string CevapData::getMetin() const
{
    // Infinity and NaN have no JSON form, so writing stops here rather than producing a file that
    // cannot be parsed.
    if (!std::isfinite(puan))
        throw std::invalid_argument("points are not a finite number");
    char tampon[64];
    // to_chars gives the shortest digits that read back to the same double, whatever the locale.
    // It writes 5.0 as "5", which fromMap would refuse as a whole number, so ".0" is added; "0.25"
    // and "1e+20" stay as they are.
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, puan);
    std::string p(tampon, r.ptr);
    if (p.find_first_of(".e") == std::string::npos)
        p += ".0";
    std::string s = "{\"dersAd\":";
    s += dersAd ? paylasimJsonMetin(*dersAd) : std::string("null");
    s += ",\"kitapcikType\":" + std::to_string(kitapcikType);
    s += ",\"soruNo\":" + std::to_string(soruNo);
    s += ",\"referansSoruNo\":" + std::to_string(referansSoruNo);
    s += ",\"yanitType\":" + std::to_string(yanitType);
    s += ",\"puan\":" + p + "}";
    return s;
}

CevaplarData CevaplarData::fromMap(const std::string& jsonMetni)
{
    const PaylasimJson j = paylasimCoz(jsonMetni, 1);
    if (!j.is_object())
        throw std::invalid_argument("the document is not an object");
    const auto it = j.find("cevaplar");
    if (it == j.end() || !it->is_string())
        throw std::invalid_argument("cevaplar is not text");
    return {QString::fromStdString(it->get<std::string>())};
}

std::string CevaplarData::getMap() const { return "{\"cevaplar\":" + paylasimJsonMetin(cevaplar) + "}"; }

// --- the course list ---

QCoro::Task<void> CevapAnahtariPaylasim::_init()
{
    // The flag is set after the load has finished, so a load that throws is tried again on the
    // next call.
    if (_isYuklendi)
        co_return;
    auto t = StandartDataServis::tumDersler();
    _dersler = co_await t;
    _isYuklendi = true;
}

// An id that is not in the list gives no name; getMetin writes that as null, and it reads back as
// course 0.
std::optional<QString> CevapAnahtariPaylasim::_getDersAd(int64_t dersUid) const
{
    for (const auto& d : _dersler)
        if (d && d->a == dersUid)
            return d->c;
    return std::nullopt;
}

// The match is exact, and the first course wins when two share a name. 0 stands for no name or an
// unknown one, which isSinavaUygun lets lie in the form's answer areas of other courses.
int64_t CevapAnahtariPaylasim::_getDersUid(const std::optional<QString>& ad) const
{
    if (!ad)
        return 0;
    for (const auto& d : _dersler)
        if (d && d->c == *ad)
            return d->a;
    return 0;
}

// --- writing ---

QString CevapAnahtariPaylasim::_alanlarJson(const std::vector<CevapData>& liste)
{
    // No entries give an empty text, not "[]"; the reader takes an empty text as no key.
    if (liste.empty())
        return {};
    PaylasimJson dizi = PaylasimJson::array();
    // Each record goes in as a string, not as an object, which keeps every layer flat enough for
    // the depth limit of 1 in paylasimCoz. Its quotes are escaped once here and again when the
    // list becomes text under "cevaplar".
    for (const CevapData& c : liste)
        dizi.push_back(c.getMetin());
    return QString::fromStdString(dizi.dump(-1, ' ', false, PaylasimJson::error_handler_t::replace));
}

QString CevapAnahtariPaylasim::_tasarimJson(const std::vector<CevapAnahtariEntity>& anahtarlar) const
{
    std::vector<CevapData> liste;
    liste.reserve(anahtarlar.size());
    for (const CevapAnahtariEntity& a : anahtarlar)
        liste.push_back({_getDersAd(a.d), a.e, a.f, a.g, a.h, a.k});
    return QString::fromStdString(CevaplarData{_alanlarJson(liste)}.getMap());
}

// Builds the file in memory and leaves delivering it to the caller. A failure is logged, shown to
// the user and returned as no file.
QCoro::Task<std::optional<DosyaData>> CevapAnahtariPaylasim::kaydet(SinavPtr sinav)
{
    try {
        auto i = _init();
        co_await i;
        const std::vector<CevapAnahtariEntity> anahtarlar = Veritabani::inst().cevapAnahtari().listeleFromSinav(sinav->a);
        // cevapAnahtariFromSifreliIcerik decrypts with the same varsayilanAnahtar; changing one
        // side alone would make the files unreadable.
        const QString sifreli = Sifreleme::sifreleAES(_tasarimJson(anahtarlar), Sifreleme::varsayilanAnahtar());
        const QString ad = FileHelper::guvenliAd(sinav->c + QLatin1Char(' ') + Dil::inst().cevaplar());
        co_return DosyaData::fromByteArray(ad, sifreli.toLatin1(), QString::fromLatin1(uzanti));
    } catch (const std::exception& e) {
        paylasimLog(QString::fromUtf8(e.what()), "kaydet");
        ServisBildirim::hata(QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

// --- reading ---

QCoro::Task<std::optional<std::vector<CevapAnahtariEntity>>> CevapAnahtariPaylasim::cevapAnahtariFromSifreliIcerik(
    QString metin)
{
    std::vector<CevapData> kayitlar;
    try {
        // The cipher text is Base64: its length bounds the file.
        if (metin.size() > kEnFazlaBayt)
            throw std::invalid_argument("the file is too large");
        // trimmed() drops white space around the cipher text, such as a line break at the end of
        // the file.
        const QString duz = Sifreleme::sifreCozAES(metin.trimmed(), Sifreleme::varsayilanAnahtar());
        const CevaplarData belge = CevaplarData::fromMap(duz.toStdString());
        // This is what kaydet writes for an exam without entries. Returning no key here keeps such
        // a file from replacing a stored key with nothing.
        if (belge.cevaplar.isEmpty())
            co_return std::nullopt;
        const PaylasimJson dizi = paylasimCoz(belge.cevaplar.toStdString(), 1);
        if (!dizi.is_array())
            throw std::invalid_argument("the entries are not a list");
        // Checked before the loop, so an overlong list is refused before its entries are parsed
        // one by one.
        if (qsizetype(dizi.size()) > kEnFazlaKayit)
            throw std::invalid_argument("too many entries");
        kayitlar.reserve(dizi.size());
        // One bad entry throws and refuses the whole file, so a key is never taken in part.
        for (const PaylasimJson& k : dizi) {
            if (!k.is_string())
                throw std::invalid_argument("an entry is not text");
            CevapData c = CevapData::fromMap(k.get<std::string>());
            // These limits hold for any exam. Upper limits depend on the form and are left to
            // isSinavaUygun.
            if (c.kitapcikType < 0 || c.soruNo < 0 || c.referansSoruNo < 0 || c.yanitType < -2 ||
                !std::isfinite(c.puan))
                throw std::invalid_argument("an entry is out of range");
            kayitlar.push_back(std::move(c));
        }
    } catch (const std::exception& e) {
        // Not an answer-key file; the caller decides what to say.
        paylasimLog(QString::fromUtf8(e.what()), "cevapAnahtariFromSifreliIcerik");
        co_return std::nullopt;
    }
    try {
        // The course list is loaded after the content has been accepted, so a file that is not a
        // key costs no load.
        auto i = _init();
        co_await i;
    } catch (const std::exception& e) {
        paylasimLog(QString::fromUtf8(e.what()), "cevapAnahtariFromSifreliIcerik");
        co_return std::nullopt;
    }
    std::vector<CevapAnahtariEntity> anahtarlar;
    anahtarlar.reserve(kayitlar.size());
    for (const CevapData& c : kayitlar) {
        // The row id and the exam id keep their defaults here; ekleCevaplardan sets both.
        CevapAnahtariEntity a;
        a.e = c.kitapcikType;
        a.k = c.puan;
        a.f = c.soruNo;
        a.g = c.referansSoruNo;
        a.h = c.yanitType;
        a.d = _getDersUid(c.dersAd);
        anahtarlar.push_back(std::move(a));
    }
    co_return anahtarlar;
}

// The list is taken by reference and read after a co_await, so the caller must keep it alive and
// unchanged until the task has finished. One entry that does not fit refuses the whole list.
QCoro::Task<bool> CevapAnahtariPaylasim::isSinavaUygun(SinavPtr sinav, const std::vector<CevapAnahtariEntity>& anahtarlar)
{
    auto f = StandartDataServis::getFormFromUid(sinav->e);
    const std::shared_ptr<OptikFormEntity> form = co_await f;
    if (!form)
        co_return false;
    // One booklet per letter of the booklet area; a form without one has the first booklet only.
    const OptikFormAlanEntity* kitapcikAlani = form->getAlan(4);
    // toUcs4 counts whole characters, so one outside the 16-bit range still counts once. An area
    // with "ABCD" gives 4, and booklets 0 to 3 are accepted.
    const int64_t kitapcikSayisi =
        kitapcikAlani && !kitapcikAlani->h.isEmpty() ? int64_t(kitapcikAlani->h.toUcs4().size()) : 1;
    // An area holds a.f * a.e questions from a.n on. With n = 21, f = 4 and e = 5 that is 20
    // questions: 40 passes, as 40 - 21 = 19, and 41 does not.
    auto alanda = [](const OptikFormAlanEntity& a, int64_t no) { return no >= a.n && no - a.n < a.f * a.e; };
    // The special words, or a set of the area's options (bit i+1 for option i).
    auto yanitUygun = [](const OptikFormAlanEntity* a, int64_t h) {
        if (h == 0 || h == 1 || h == -1 || h == -2)
            return true;
        // Bit 0 belongs to no option, so any other odd word is refused. Without an area there are
        // no options to check against, and only the special words above pass.
        if (h < 0 || (h & 1) != 0 || !a)
            return false;
        // With five options the mask is (32 - 1) << 1 = 62, so 6 (the first two options) passes
        // and 64 (a sixth) fails. The cap of 62 keeps the shifts inside a signed 64-bit number.
        const qsizetype n = std::min<qsizetype>(a->h.toUcs4().size(), 62);
        const int64_t secenekler = ((int64_t(1) << n) - 1) << 1;
        return (h & ~secenekler) == 0;
    };
    // The answer areas an entry of the course may lie in: its own, any for a course the form does
    // not have (an unknown name reads as course 0).
    auto alanlari = [&](int64_t ders) {
        std::vector<const OptikFormAlanEntity*> l;
        for (const OptikFormAlanEntity& a : form->alanlar)
            if (a.m == 5 && a.d == ders)
                l.push_back(&a);
        if (l.empty())
            for (const OptikFormAlanEntity& a : form->alanlar)
                if (a.m == 5)
                    l.push_back(&a);
        return l;
    };
    auto uygun = [&](const CevapAnahtariEntity& a) {
        if (a.e < 0 || a.e >= kitapcikSayisi || !std::isfinite(a.k) || std::abs(a.k) > kEnFazlaPuan)
            return false;
        // On such a form the course is not looked at: questions run from 1 to sinav->h, and the
        // answer is checked against getCevapAlani(0). A reference of 0 means there is none.
        if (form->f == 1) {
            auto soruVar = [&](int64_t no) { return no >= 1 && no <= sinav->h; };
            return soruVar(a.f) && (a.g == 0 || soruVar(a.g)) && yanitUygun(form->getCevapAlani(0), a.h);
        }
        const auto l = alanlari(a.d);
        // The question and its answer must fit the same area, because areas can differ in their
        // options. The reference may lie in another of the areas found for the course.
        const bool soru = std::any_of(l.begin(), l.end(), [&](const OptikFormAlanEntity* x) {
            return alanda(*x, a.f) && yanitUygun(x, a.h);
        });
        return soru && (a.g == 0 || std::any_of(l.begin(), l.end(),
                                                [&](const OptikFormAlanEntity* x) { return alanda(*x, a.g); }));
    };
    co_return std::all_of(anahtarlar.begin(), anahtarlar.end(), uygun);
}

QCoro::Task<bool> CevapAnahtariPaylasim::ekleCevaplardan(SinavPtr sinav, std::vector<CevapAnahtariEntity> anahtarlar)
{
    // The fit is checked here again even when the caller has done so, so nothing is deleted for a
    // key that does not fit. That refusal is only logged, and telling the user is left to the
    // caller; an exception is shown here.
    try {
        auto i = _init();
        co_await i;
        auto u = isSinavaUygun(sinav, anahtarlar);
        if (!co_await u) {
            paylasimLog(QStringLiteral("an entry does not fit the exam's form"), "ekleCevaplardan");
            co_return false;
        }
        for (CevapAnahtariEntity& a : anahtarlar) {
            // Id 0 marks an entry as not yet stored, and the exam id ties it to the exam chosen
            // now.
            a.a = 0;
            a.c = sinav->a;
        }
        Veritabani& vt = Veritabani::inst();
        // Deleting the old key and adding the new one must succeed together, so every exit before
        // commit() leaves the transaction uncommitted. No co_await stands between here and the
        // commit, so no other task on this thread runs inside it.
        SqliteIslem islem(vt.baglanti());
        vt.cevapAnahtari().silFromSinav(sinav->a);
        const bool sonuc = vt.cevapAnahtari().ekleToplu(anahtarlar);
        if (!sonuc)
            co_return false;
        islem.commit();
        co_return true;
    } catch (const std::exception& e) {
        paylasimLog(QString::fromUtf8(e.what()), "ekleCevaplardan");
        ServisBildirim::hata(QString::fromUtf8(e.what()));
    }
    co_return false;
}

// Takes the chosen files in turn. Each one that fits replaces the exam's key, so with several the
// last stored file is the one that stays. A skipped file leaves the result of the one before it.
QCoro::Task<bool> CevapAnahtariPaylasim::ekleDialog(SinavPtr sinav)
{
    try {
        auto i = _init();
        co_await i;
        if (!Applikasyon::isWindows())
            FileHelper::getGeciciKlasor(true);
        auto secim = FileHelper::dosyaSecDialog(DosyaType::any, true);
        const QStringList yollar = co_await secim;
        bool sonuc = false;
        for (const QString& yol : yollar) {
            const QString ad = QFileInfo(yol).fileName();
            // The extension is what follows the last dot, compared with case; a name without a dot
            // is refused.
            const qsizetype nokta = ad.lastIndexOf(QLatin1Char('.'));
            if (nokta < 0 || ad.mid(nokta + 1) != QLatin1String(uzanti)) {
                ServisBildirim::uyari(DilGenel::inst().itemSecmediniz(QString::fromLatin1(uzanti)));
                co_return false;
            }
            std::optional<std::vector<CevapAnahtariEntity>> anahtarlar;
            QFile dosya(yol);
            // The size is checked before reading, and the read itself is capped at one byte above
            // the limit, so a file that grows in between cannot fill the memory. A file that
            // cannot be opened leaves anahtarlar empty and is reported like one that does not fit.
            if (dosya.open(QIODevice::ReadOnly) && dosya.size() <= kEnFazlaBayt) {
                auto o = cevapAnahtariFromSifreliIcerik(QString::fromUtf8(dosya.read(kEnFazlaBayt + 1)));
                anahtarlar = co_await o;
            }
            bool uygun = false;
            if (anahtarlar) {
                auto u = isSinavaUygun(sinav, *anahtarlar);
                uygun = co_await u;
            }
            if (!uygun) {
                // Not a key file, or one for other questions: left out, and the user hears why.
                ServisBildirim::uyari(DilGenel::inst().itemHatali(yazilanAd(ad)));
                continue;
            }
            auto e = ekleCevaplardan(sinav, std::move(*anahtarlar));
            sonuc = co_await e;
            if (sonuc)
                ++eklenenDosyaSayisi;
        }
        co_return sonuc;
    } catch (const std::exception& e) {
        paylasimLog(QString::fromUtf8(e.what()), "ekleDialog");
        ServisBildirim::hata(QString::fromUtf8(e.what()));
    }
    co_return false;
}

// No course list is needed here, because the entries get no course.
QCoro::Task<std::optional<std::vector<CevapAnahtariEntity>>> CevapAnahtariPaylasim::cevapAnahtariFromSBSD(QString metin)
{
    SbsdDonusturucu d;
    const auto harita = d.parseIcerik(metin);
    if (!harita)
        co_return std::nullopt;
    std::vector<CevapAnahtariEntity> anahtarlar;
    for (const auto& [kitapcik, liste] : *harita)
        for (const CevapAnahtariEntity& x : liste) {
            // Just these five values are taken over; the course, the row id and the exam id stay
            // at the entity's defaults.
            CevapAnahtariEntity a;
            a.e = x.e;
            a.f = x.f;
            a.h = x.h;
            a.g = x.g;
            a.k = x.k;
            anahtarlar.push_back(std::move(a));
        }
    co_return anahtarlar;
}

namespace {
// A key file taken at the start, opened in its turn: the exam to take it, its fit, storing it and
// the key's screen, which is awaited.
QCoro::Task<void> acilistaGelenAnahtariAc(std::shared_ptr<CevapAnahtariPaylasim> p, QString ad,
                                           std::vector<CevapAnahtariEntity> anahtarlar)
{
    try {
        Dialoglar::Secenek s;
        s.baslik = Dil::inst().cevapAnahtari();
        s.mesaj = Dil::inst().itemIcinSinavSecmelisiniz(yazilanAd(ad));
        s.olumluYazi = DilGenel::inst().tamam();
        // The dialog only announces the exam choice. Its result is not read, and the choice
        // follows however it is closed.
        auto d = Dialoglar::goster(std::move(s));
        co_await d;
        SinavPtr sinav;
        // The hook may be unset. Then, as when no exam is chosen, sinav stays null and the task
        // ends without a message.
        if (CevapController::baglantilar().sinavSec) {
            auto t = CevapController::baglantilar().sinavSec();
            sinav = co_await t;
        }
        if (!sinav)
            co_return;
        // ekleCevaplardan would refuse a misfit too, but checking first lets the user hear that
        // the key does not fit rather than that adding failed.
        auto u = CevapAnahtariPaylasim::isSinavaUygun(sinav, anahtarlar);
        if (!co_await u) {
            ServisBildirim::uyari(Dil::inst().itemSinavaUymuyor(yazilanAd(ad)));
            co_return;
        }
        auto e = p->ekleCevaplardan(sinav, std::move(anahtarlar));
        if (!co_await e) {
            ServisBildirim::uyari(DilGenel::inst().itemEklenemedi(Dil::inst().cevapAnahtari()));
            co_return;
        }
        // The stored scores follow the new key.
        try {
            // The key is already committed at this point, so a failure while scoring is logged and
            // the success message still follows. Papers are scored only when setSinav reports that
            // the exam was loaded.
            auto servis = std::make_shared<CevapServis>();
            auto h = servis->setSinav(sinav, true);
            if (co_await h) {
                auto t = servis->kagitlariDegerlendir(false);
                co_await t;
            }
        } catch (const std::exception& ex) {
            paylasimLog(QString::fromUtf8(ex.what()), "ekleAcilistaGelenDosyadan");
        }
        ServisBildirim::olumlu(DilGenel::inst().itemEklendi(Dil::inst().cevapAnahtari()));
        Navigasyon& nav = Navigasyon::instance();
        // The route is pushed only if it is registered; otherwise the key is stored and no screen
        // opens.
        if (nav.kayitli(QString::fromLatin1(CevapController::rota))) {
            auto b = nav.pushBekle(QString::fromLatin1(CevapController::rota), CevapControllerArgument{sinav, true});
            co_await b;
        }
    } catch (const std::exception& e) {
        paylasimLog(QString::fromUtf8(e.what()), "ekleAcilistaGelenDosyadan");
        ServisBildirim::hata(ad + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}
}

// Recognises the file and stores nothing. The result carries a line to show and, for a key file,
// an action that does the rest when it is called; without that action the file was not taken.
QCoro::Task<AcilanDosyaIsleyici::Taninan> CevapAnahtariPaylasim::ekleAcilistaGelenDosyadan(QString yol, QByteArray bayt)
{
    const QFileInfo bilgi(yol);
    const QString ad = FileHelper::gorunenAd(bilgi.fileName());
    AcilanDosyaIsleyici::Taninan sonuc;
    if (bayt.size() > kEnFazlaBayt) {
        sonuc.satir = DilGenel::inst().itemDosyasiCokBuyuk(yazilanAd(ad));
        co_return sonuc;
    }
    const QString metin = QString::fromUtf8(bayt);
    // Shared, because the action below runs after this coroutine has ended and still needs the
    // object.
    auto p = std::make_shared<CevapAnahtariPaylasim>();
    auto k = p->cevapAnahtariFromSifreliIcerik(metin);
    std::optional<std::vector<CevapAnahtariEntity>> anahtarlar = co_await k;
    // The encrypted form is tried first, then SBSD. An SBSD file therefore leaves a log line from
    // the first try, which is expected.
    if (!anahtarlar) {
        auto s = p->cevapAnahtariFromSBSD(metin);
        anahtarlar = co_await s;
    }
    if (!anahtarlar) {
        // A key file by its name, or a file that no import of the program took.
        sonuc.satir = bilgi.suffix() == QLatin1String(uzanti) ? Dil::inst().itemCevapAnahtariDegil(yazilanAd(ad))
                                                             : Dil::inst().itemTaninmadi(yazilanAd(ad));
        co_return sonuc;
    }
    sonuc.satir = ad + QStringLiteral(": ") + Dil::inst().cevapAnahtari();
    // The called coroutine takes its arguments by value, so it owns its copies and outlives this
    // lambda. The entries are copied, not moved, so the action can be called more than once.
    sonuc.ac = [p, ad, a = std::move(*anahtarlar)] { return acilistaGelenAnahtariAc(p, ad, a); };
    co_return sonuc;
}

// --- QR code ---

QString CevapAnahtariPaylasim::qrMetni(const CevapServis& servis)
{
    // The service must already hold its exam, whose name opens the text.
    const GenelAyar& ayar = GenelAyar::inst();
    auto girdiler = [&](int64_t ders, int64_t kitapcik) {
        // Each entry is its question number followed by its answer and a space, such as "1A 2B ",
        // with the digits in the language's own form.
        QString s;
        for (const auto& a : servis.getCevapAnahtari(ders, kitapcik))
            s += ayar.toStringDil(QString::number(a->f)) + servis.getCevapAd(*a) + QLatin1Char(' ');
        return s;
    };
    const QString kitapcikYazi = Dil::inst().kitapcik();
    QString m = Dil::inst().sinav() + QStringLiteral(" : ") + servis.sinav->c + QStringLiteral(" \n");
    // On such a form the key is kept under course 0, so there is one block per booklet and no
    // course heading. Booklets without a key are left out, which keeps the text short for the
    // code.
    if (servis.optikForm.f == 1) {
        if (!servis.kitapcikListe.empty()) {
            for (const AdDeger& k : servis.kitapcikListe) {
                const int64_t b = k.deger.toLongLong();
                if (!servis.isCevapAnahtariGirilmis(0, b))
                    continue;
                m += QLatin1Char('\n') + kitapcikYazi + QStringLiteral(" : ") + k.ad + QStringLiteral(" \n");
                m += girdiler(0, b);
            }
        } else if (servis.isCevapAnahtariGirilmis(0, 0)) {
            m += girdiler(0, 0);
        }
        return m;
    }
    // Other forms get one block for each pair of booklet and course that has a key. Without a
    // booklet list, booklet 0 is read and the heading is the course name alone.
    if (!servis.kitapcikListe.empty()) {
        for (const AdDeger& k : servis.kitapcikListe) {
            const int64_t b = k.deger.toLongLong();
            for (const AdDeger& d : servis.dersSecenekleri) {
                const int64_t ders = d.deger.toLongLong();
                if (!servis.isCevapAnahtariGirilmis(ders, b))
                    continue;
                m += d.ad + QLatin1Char(' ') + kitapcikYazi + QStringLiteral(" : ") + k.ad + QLatin1Char('\n');
                m += girdiler(ders, b);
            }
        }
    } else {
        for (const AdDeger& d : servis.dersSecenekleri) {
            const int64_t ders = d.deger.toLongLong();
            if (!servis.isCevapAnahtariGirilmis(ders, 0))
                continue;
            m += d.ad + QLatin1Char('\n');
            m += girdiler(ders, 0);
        }
    }
    return m;
}

// Returns a null image when no module image could be made; qrKodPaylas reports that as a key that
// does not fit.
QImage CevapAnahtariPaylasim::qrResmi(const QString& metin)
{
    const QImage moduller = QrKodWidget::modulResmi(metin, 2);
    if (moduller.isNull())
        return {};
    constexpr int kenar = 400;
    QImage resim(kenar, kenar, QImage::Format_RGB32);
    resim.fill(Qt::white);
    QPainter p(&resim);
    // An outline would widen each module by a pixel, so the squares are filled without one.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Module edges on whole pixels, so every module stays square within a pixel.
    const int n = moduller.width();
    // With n = 33, module 0 runs from 0 to 11 and module 8 from 96 to 108, so widths differ by at
    // most a pixel and the last edge is exactly 400. QRect includes both corners, hence the - 1
    // below, which keeps neighbours from overlapping.
    auto kenarPiksel = [n](int i) { return (i * kenar) / n; };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (qAlpha(moduller.pixel(x, y)) != 0)
                p.drawRect(QRect(QPoint(kenarPiksel(x), kenarPiksel(y)), QPoint(kenarPiksel(x + 1) - 1, kenarPiksel(y + 1) - 1)));
    // The painter must let go of the image before it is returned.
    p.end();
    return resim;
}

QCoro::Task<void> CevapAnahtariPaylasim::qrKodPaylas(std::shared_ptr<CevapServis> servis)
{
    // A zero wait gives the event loop a turn before the drawing below, which runs without a
    // pause. The shared pointer taken by value keeps the service alive across it.
    auto tur = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await tur;
    try {
        const QString metin = qrMetni(*servis);
        const QImage resim = qrResmi(metin);
        // Thrown so that a key too long for the code takes the same path as other failures: the
        // catch below logs it and shows the text.
        if (resim.isNull())
            throw std::length_error(Dil::inst().itemAlanaSigmiyor(Dil::inst().cevapAnahtari()).toStdString());
        QByteArray png;
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        if (!resim.save(&tampon, "PNG"))
            throw std::runtime_error("the QR image could not be written");
        const QString ad = FileHelper::guvenliAd(servis->sinav->c + QLatin1Char(' ') + Dil::inst().cevaplar());
        auto t = FileHelper::paylasVeyaIndir({DosyaData::fromByteArray(ad, png, QStringLiteral("png"))});
        co_await t;
    } catch (const std::exception& e) {
        paylasimLog(QString::fromUtf8(e.what()), "qrKodPaylas");
        ServisBildirim::hata(QString::fromUtf8(e.what()));
    }
}
