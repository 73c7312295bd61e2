/*
 * Turns the papers of the working set into records per course, class and student, with a key text,
 * a mark text and a state letter for each answer. hesapla walks the papers once and takes what
 * papers have in common from helpers that live for one run: key sets per course and booklet,
 * option letters per option text, and one table of cell texts. Records store numbers into that
 * table and share its ownership, so they stay readable after the run's helpers are gone. Records
 * are appended in paper order and sorted only after the walk, because the walk finds courses and
 * classes by position.
 */
#include "morvena/view/rapor/sinav/ogrenci_soru_analiz/_hesap/ogrenci_soru_analiz_data_servis.h"

#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"

#include <QHash>

#include <array>
#include <map>
#include <unordered_map>

namespace sinav::ogrenci_soru_analiz {

namespace {

// The first key set of each question number of one course and booklet, made once per run; the
// same sets the per-answer lookup through the cache finds. The key's text and the entries the
// judging takes are made once per set, and so is the judgement of each single mark.
struct OgrenciSoruAnahtar {
    const CevapAnahtariKume* kume = nullptr;
    std::vector<const CevapAnahtariEntity*> girdiler;
    QString metin;
    // The judgement of a single mark 0..63 (-1 until first asked); marks depend on nothing else.
    std::array<int8_t, 64> tekIsaret{};

    // Only a single mark from 0 to 63 in a non-numeric area goes through the cache; several marks,
    // other indices and typed numbers are judged afresh each time. The first paper with mark 2
    // fills tekIsaret[2] with 1 or 0, and later papers with mark 2 on this question just read it.
    bool isDogru(const YanitData& yanit, bool isSayisal)
    {
        if (isSayisal || yanit.yanitIndisleri.size() != 1 || yanit.yanitIndisleri[0] < 0 ||
            yanit.yanitIndisleri[0] >= int64_t(tekIsaret.size()))
            return CevapAnahtariEntity::degerlendir(&yanit, girdiler, isSayisal).isDogru;
        // A reference, so the judgement below is written into the cache itself.
        int8_t& d = tekIsaret[size_t(yanit.yanitIndisleri[0])];
        if (d < 0)
            d = CevapAnahtariEntity::degerlendir(&yanit, girdiler, false).isDogru ? 1 : 0;
        return d == 1;
    }
};

// The key texts and key sets of a whole answer list, the same for every paper of one course and
// booklet with that many answers from that number: the texts are shared by their records.
struct OgrenciSoruAnahtarSatir {
    QStringList cevaplar;
    std::vector<OgrenciSoruAnahtar*> kumeler;
};

struct OgrenciSoruAnahtarTablo {
    // The records in anahtarlar point into this list, so it must stay unchanged once they are
    // made.
    CevapAnahtariKumeListe liste;
    std::unordered_map<int64_t, OgrenciSoruAnahtar> anahtarlar;
    std::map<std::pair<int64_t, size_t>, OgrenciSoruAnahtarSatir> satirlar;

    // Item i of the row belongs to question anahtarIlk + i: from 21 with three answers the row
    // covers 21, 22 and 23. A number without a key set gets a null text and a null pointer, which
    // the caller has to check.
    const OgrenciSoruAnahtarSatir& satir(int64_t anahtarIlk, size_t n)
    {
        auto it = satirlar.find({anahtarIlk, n});
        if (it == satirlar.end()) {
            OgrenciSoruAnahtarSatir s;
            s.cevaplar.reserve(qsizetype(n));
            s.kumeler.reserve(n);
            for (size_t i = 0; i < n; ++i) {
                const auto bulunan = anahtarlar.find(int64_t(i) + anahtarIlk);
                OgrenciSoruAnahtar* kume = bulunan == anahtarlar.end() ? nullptr : &bulunan->second;
                s.cevaplar << (kume ? kume->metin : QString());
                // Elements of an unordered_map keep their address when it grows, so this pointer
                // holds as long as the table does.
                s.kumeler.push_back(kume);
            }
            it = satirlar.emplace(std::pair{anahtarIlk, n}, std::move(s)).first;
        }
        return it->second;
    }
};

class OgrenciSoruAnahtarlar {
public:
    // Only a reference is kept, so the service must outlive this object.
    explicit OgrenciSoruAnahtarlar(const CevapServis& cevap) : _cevap(cevap) {}

    // The course and booklet's table; the returned one stays valid for the whole run.
    OgrenciSoruAnahtarTablo& tablo(int64_t dersId, int64_t kitapcik, bool isSayisal)
    {
        // isSayisal is not part of the lookup: the caller derives it from the course alone, so
        // calls for one course agree on it.
        auto it = _tablolar.find({dersId, kitapcik});
        if (it == _tablolar.end()) {
            // The empty table goes into the map first and is filled in place. Map nodes do not
            // move, which is why the returned reference survives later insertions.
            it = _tablolar.emplace(std::pair{dersId, kitapcik}, OgrenciSoruAnahtarTablo{}).first;
            OgrenciSoruAnahtarTablo& t = it->second;
            t.liste = CevapServis::getAnahtarKumeListe(_cevap.getCevapAnahtari(dersId, kitapcik));
            for (const CevapAnahtariKume& k : t.liste.liste) {
                OgrenciSoruAnahtar a{&k, k.girdiler(), _cevap.getCevapAd(*k.birincilAnahtar, true, isSayisal), {}};
                // The empty braces leave zeros, which isDogru would read as already judged wrong,
                // so each slot is set to -1.
                a.tekIsaret.fill(-1);
                // emplace leaves an existing entry alone, so of two sets for question 5 the
                // earlier one in the list stays.
                t.anahtarlar.emplace(k.soruNo, std::move(a));
            }
        }
        return it->second;
    }

private:
    const CevapServis& _cevap;
    std::map<std::pair<int64_t, int64_t>, OgrenciSoruAnahtarTablo> _tablolar;
};

// The texts of one run's cells, each once, numbered in order of first use.
class OgrenciSoruMetinTablosu {
public:
    uint32_t no(const QString& metin)
    {
        // A null text keeps its own number: the hash takes it for the empty one.
        if (metin.isNull()) {
            if (_bosNo < 0)
                _bosNo = ekle(metin);
            return uint32_t(_bosNo);
        }
        // Equal texts get the same number, so a repeated cell costs one lookup and four bytes in
        // the record.
        auto it = _nolar.constFind(metin);
        if (it == _nolar.constEnd())
            it = _nolar.insert(metin, ekle(metin));
        return it.value();
    }
    const QString& metin(uint32_t no) const { return (*_tablo)[no]; }
    // The table as the records hold it: read-only for them, yet the same object that ekle still
    // extends during the run.
    const std::shared_ptr<const std::deque<QString>>& tablo() const { return _sabit; }

private:
    uint32_t ekle(const QString& metin)
    {
        _tablo->push_back(metin);
        // The number is the position of the text just added, so the first text is 0 and numbers
        // never change.
        return uint32_t(_tablo->size() - 1);
    }

    // Appending to a deque keeps references to earlier texts valid, so a reference from metin
    // survives a later call of no.
    std::shared_ptr<std::deque<QString>> _tablo = std::make_shared<std::deque<QString>>();
    std::shared_ptr<const std::deque<QString>> _sabit = _tablo;
    QHash<QString, uint32_t> _nolar;
    // Wider than the numbers themselves, so -1 can stand for "not added yet" without clashing with
    // one.
    int64_t _bosNo = -1;
};

// Each option letter of an area once, upper and lower case, with their numbers in the run's table.
struct OgrenciSoruHarfler {
    // The three lists share one index. The letters stand as the option text gives them; only the
    // second number list goes through toLower.
    QStringList buyuk;
    std::vector<uint32_t> buyukNo;
    std::vector<uint32_t> kucukNo;
};

QString ogrenciSoruIlkHarf(const QString& metin) { return metin.isEmpty() ? QString() : metin.left(1); }

}

// A negative n means up to the end, and the range is clipped to the list: with five items, mid(3)
// gives items 3 and 4, and mid(4, 3) only item 4. A negative start still counts towards the
// length, so mid(-1, 3) gives items 0 and 1.
QStringList OgrenciSoruMetinler::mid(qsizetype bas, qsizetype n) const
{
    QStringList l;
    const qsizetype son = n < 0 ? size() : std::min(size(), bas + n);
    for (qsizetype i = std::max<qsizetype>(bas, 0); i < son; ++i)
        l << at(i);
    return l;
}

void OgrenciSinifData::sirala(bool isArtan, const QString& siralamaTuru)
{
    if (siralamaTuru == QLatin1String("1"))
        ListeExtension::sirala(
            ogrenciler, [](const OgrenciData& a, const OgrenciData& b) { return a.kagit->d.compare(b.kagit->d); }, isArtan);
    else if (siralamaTuru == QLatin1String("2"))
        ListeExtension::sirala(
            ogrenciler,
            [](const OgrenciData& a, const OgrenciData& b) { return SiralamaHelper::compareTo(a.kagit->f, b.kagit->f); },
            isArtan);
    else if (siralamaTuru == QLatin1String("3"))
        ListeExtension::sirala(
            ogrenciler,
            [](const OgrenciData& a, const OgrenciData& b) {
                return a.sonuc.m < b.sonuc.m ? -1 : (b.sonuc.m < a.sonuc.m ? 1 : 0);
            },
            isArtan);
}

// An absent name matches only an absent name, not an empty one. Adding a class may move the list,
// so a reference from an earlier call does not outlive the next new class.
OgrenciSinifData& OgrenciDersData::getSinif(const std::optional<QString>& sinifAd)
{
    for (OgrenciSinifData& s : siniflar)
        if (s.sinifAd == sinifAd)
            return s;
    return siniflar.emplace_back(OgrenciSinifData{sinifAd, {}});
}

void OgrenciDersData::sirala(bool isArtan, const QString& siralamaTuru)
{
    ListeExtension::sirala(
        siniflar,
        [](const OgrenciSinifData& a, const OgrenciSinifData& b) {
            // An absent name compares as an empty one. Names compare by character code, so "10-A"
            // is less than "9-A".
            return a.sinifAd.value_or(QString()).compare(b.sinifAd.value_or(QString()));
        },
        isArtan);
    for (OgrenciSinifData& s : siniflar)
        s.sirala(isArtan, siralamaTuru);
}

OgrenciSoruAnalizDataServis::OgrenciSoruAnalizDataServis(std::shared_ptr<KagitServis> servis)
    : kagitServis(std::move(servis))
{
}

// Nothing is awaited inside, so the whole computation runs in one go. The pointer leads to the
// member dersler: the caller does not own it, and the next run replaces its content.
QCoro::Task<std::vector<OgrenciDersData>*> OgrenciSoruAnalizDataServis::getData(bool isArtan, bool isSinifaGore,
                                                                                QString siralamaTuru)
{
    co_return &hesapla(isArtan, isSinifaGore, siralamaTuru);
}

std::vector<OgrenciDersData>& OgrenciSoruAnalizDataServis::hesapla(bool isArtan, bool isSinifaGore,
                                                                   const QString& siralamaTuru)
{
    // The previous run's records lend their lists to this run's (same sizes, no new allocation).
    std::vector<OgrenciDersData> eskiler;
    // Done before the check for missing services, so a run without them returns an empty list and
    // not the previous result.
    eskiler.swap(dersler);
    // Takes the last remaining old record and drops classes and courses from the back as they run
    // empty. When none is left, o stays as the caller made it.
    auto eskiKayit = [&eskiler](OgrenciData& o) {
        while (!eskiler.empty()) {
            std::vector<OgrenciSinifData>& siniflar = eskiler.back().siniflar;
            if (siniflar.empty()) {
                eskiler.pop_back();
            } else if (siniflar.back().ogrenciler.empty()) {
                siniflar.pop_back();
            } else {
                o = std::move(siniflar.back().ogrenciler.back());
                siniflar.back().ogrenciler.pop_back();
                return;
            }
        }
    };
    if (!kagitServis || !kagitServis->cevapServis)
        return dersler;
    const CevapServis& cevap = *kagitServis->cevapServis;
    const OptikFormEntity& form = cevap.optikForm;
    const Dil& dil = Dil::inst();
    const QString dogruHarf = ogrenciSoruIlkHarf(dil.dogru());
    const QString yanlisHarf = ogrenciSoruIlkHarf(dil.yanlis());
    const QString bosHarf = ogrenciSoruIlkHarf(dil.bos());
    OgrenciSoruAnahtarlar anahtarlar(cevap);
    OgrenciSoruMetinTablosu metinler;
    std::map<QString, OgrenciSoruHarfler> harfTablolari;
    // Areas with the same option text share one entry. For "ABCD" it holds the four letters, their
    // four numbers and the numbers of a, b, c and d.
    auto harfTablosu = [&harfTablolari, &metinler](const QString& secenekler) -> const OgrenciSoruHarfler& {
        auto it = harfTablolari.find(secenekler);
        if (it == harfTablolari.end()) {
            OgrenciSoruHarfler h;
            for (const QChar c : secenekler) {
                h.buyuk << QString(c);
                h.buyukNo.push_back(metinler.no(QString(c)));
                h.kucukNo.push_back(metinler.no(QString(c).toLower()));
            }
            it = harfTablolari.emplace(secenekler, std::move(h)).first;
        }
        return it->second;
    };
    // The fixed texts get their numbers before the loop, so most cells need no text lookup. The
    // space is asked for first and so is number 0.
    const uint32_t boslukNo = metinler.no(QStringLiteral(" "));
    const uint32_t dogruNo = metinler.no(dogruHarf);
    const uint32_t yanlisNo = metinler.no(yanlisHarf);
    const uint32_t bosNo = metinler.no(bosHarf);
    const uint32_t bosMetinNo = metinler.no(QString());
    // Positions in dersler, not pointers, because the vector moves its elements as it grows.
    std::unordered_map<int64_t, size_t> dersIndis;
    // Class names numbered once per paper (an absent name is its own number); per course, the
    // index of each numbered class in its list: the record getSinif would find.
    QHash<QString, int> sinifNolari;
    // Runs parallel to dersler; -1 marks a class not yet met in that course.
    std::vector<std::vector<int>> sinifIndisleri;
    for (const KagitPtr& kagit : kagitServis->kagitlar) {
        if (!kagit)
            continue;
        // Without grouping each paper counts as having no class name, so a course gets a single
        // class record.
        const std::optional<QString> sinifAd = isSinifaGore ? kagit->e : std::nullopt;
        int sinifNo = 0;
        if (sinifAd) {
            auto no = sinifNolari.constFind(*sinifAd);
            // The size is read before the insertion, so the first name gets 1 and the second 2; 0
            // stays reserved for the absent name.
            if (no == sinifNolari.constEnd())
                no = sinifNolari.insert(*sinifAd, int(sinifNolari.size()) + 1);
            sinifNo = no.value();
        }
        for (const SonucEntity& kayitli : kagit->sonuclar) {
            const OptikFormAlanEntity* alan = form.getCevapAlani(kayitli.e);
            const bool sayisal = alan && alan->s == 1;
            // With m at 5 the count is e times f, so 4 and 10 give 40; otherwise it is f alone. A
            // course without an area expects no answers.
            const int64_t soruSayisi = alan ? (alan->m == 5 ? alan->e * alan->f : alan->f) : 0;
            const int64_t ilkSoruNo = alan ? alan->n : 1;
            // The answer list as the stored text gives it for this area. The working set's own
            // list, built from the same text, serves when it has that shape.
            const bool ayniSekil = kayitli.yanitlar.size() == size_t(std::max<int64_t>(soruSayisi, 0)) &&
                                   (kayitli.yanitlar.empty() || (kayitli.yanitlar.front().soruNo == ilkSoruNo &&
                                                                 kayitli.yanitlar.front().isSayisal == sayisal));
            SonucEntity okunan;
            if (!ayniSekil) {
                okunan = kayitli.getKopya();
                okunan.cevaplariListeyeDonustur(int(soruSayisi), sayisal, int(ilkSoruNo));
            }
            // Refers to one of the two lists without copying it. okunan is declared outside the
            // branch so that a rebuilt list lives as long as this reference.
            const std::vector<YanitData>& yanitlar = ayniSekil ? kayitli.yanitlar : okunan.yanitlar;

            auto it = dersIndis.find(kayitli.e);
            if (it == dersIndis.end()) {
                OgrenciDersData d;
                d.dersUid = kayitli.e;
                if (const DersPtr ders = cevap.getDersEntity(kayitli.e))
                    d.dersAd = ders->c;
                // The size before the push is the index the new course is about to get, so this
                // line has to precede push_back.
                it = dersIndis.emplace(kayitli.e, dersler.size()).first;
                dersler.push_back(std::move(d));
                sinifIndisleri.emplace_back();
            }
            OgrenciDersData& ders = dersler[it->second];
            std::vector<int>& indisler = sinifIndisleri[it->second];
            if (indisler.size() <= size_t(sinifNo))
                indisler.resize(size_t(sinifNo) + 1, -1);
            // If class number 3 is the first one met in a course, the list has just grown to four
            // times -1, and entry 3 now becomes 0, the first place in siniflar.
            if (indisler[size_t(sinifNo)] < 0) {
                indisler[size_t(sinifNo)] = int(ders.siniflar.size());
                ders.siniflar.push_back(OgrenciSinifData{sinifAd, {}});
            }
            OgrenciSinifData& sinif = ders.siniflar[size_t(indisler[size_t(sinifNo)])];

            OgrenciData o;
            // A reused record still carries another student's data, so each of its fields is
            // assigned below; a field added to OgrenciData needs the same.
            eskiKayit(o);
            o.kagit = kagit;
            o.sonuc = kayitli.getKopya();
            // The key lookup counts positions from the number of the course's own area.
            const OptikFormAlanEntity* anahtarAlan = form.getAlanFromDersUid(kayitli.e);
            const int64_t anahtarIlk = anahtarAlan ? anahtarAlan->n : 0;
            const QString secenekler = alan ? alan->h : QString();
            OgrenciSoruAnahtarTablo& tablo = anahtarlar.tablo(kayitli.e, kagit->g, sayisal);
            const OgrenciSoruHarfler& harfler = harfTablosu(secenekler);
            const qsizetype harfSayisi = harfler.buyuk.size();
            const size_t n = yanitlar.size();
            const OgrenciSoruAnahtarSatir& satir = tablo.satir(anahtarIlk, n);
            o.cevaplar = satir.cevaplar;
            o.soruNolar.resize(n);
            // Each record holds a share of the table, since metinler itself ends with this call.
            o.isaretlenenler._tablo = metinler.tablo();
            o.durumlar._tablo = metinler.tablo();
            o.isaretlenenler._indisler.resize(n);
            o.durumlar._indisler.resize(n);
            // Taken after the resize; the two vectors must not change size while the loop writes
            // through these pointers.
            uint32_t* isaretlenenler = o.isaretlenenler._indisler.data();
            uint32_t* durumlar = o.durumlar._indisler.data();
            for (size_t i = 0; i < n; ++i) {
                const YanitData& yanit = yanitlar[i];
                OgrenciSoruAnahtar* kume = satir.kumeler[i];
                o.soruNolar[i] = yanit.soruNo;
                // A typed numeric answer stands for its marks; a numeric area without text is blank.
                const bool isaretli = sayisal ? !yanit.sayisalCevap.isEmpty() : !yanit.yanitIndisleri.empty();
                // A blank answer shows a space and the blank letter, whether or not the question
                // has a key.
                if (!isaretli) {
                    isaretlenenler[i] = boslukNo;
                    durumlar[i] = bosNo;
                    continue;
                }
                // A single mark's letter is the area's letter at its index, upper or lower case.
                qsizetype harf = -1;
                if (sayisal)
                    isaretlenenler[i] = metinler.no(yanit.sayisalCevap);
                else if (!alan)
                    isaretlenenler[i] = bosMetinNo;
                else if (yanit.yanitIndisleri.size() == 1 && yanit.yanitIndisleri[0] >= 0 && harfSayisi > 0) {
                    // An index past the last letter wraps round: mark 5 with four letters gives 5
                    // % 4 = 1, the second letter. The condition above keeps out negative indices
                    // and a division by zero.
                    harf = qsizetype(yanit.yanitIndisleri[0] % harfSayisi);
                    isaretlenenler[i] = harfler.buyukNo[size_t(harf)];
                } else
                    isaretlenenler[i] = metinler.no(yanit.getIsaretlenenSecenekAdlari(secenekler));
                // Without a key set there is nothing to judge against: the state is the blank
                // letter, while the mark stays shown.
                if (!kume) {
                    durumlar[i] = bosNo;
                } else if (kume->isDogru(yanit, sayisal)) {
                    durumlar[i] = dogruNo;
                } else {
                    durumlar[i] = yanlisNo;
                    // No index is known yet for several marks or a typed number. The whole text is
                    // looked up among the single letters, and if it is not there, toLower is
                    // applied to it: "AC" becomes "ac".
                    if (harf < 0)
                        harf = harfler.buyuk.indexOf(metinler.metin(isaretlenenler[i]));
                    isaretlenenler[i] = harf >= 0 ? harfler.kucukNo[size_t(harf)]
                                                  : metinler.no(metinler.metin(isaretlenenler[i]).toLower());
                }
            }
            sinif.ogrenciler.push_back(std::move(o));
        }
    }
    // Sorting has to wait until here, since dersIndis and sinifIndisleri hold positions. The
    // courses themselves keep the order in which the papers first named them.
    for (OgrenciDersData& d : dersler)
        d.sirala(isArtan, siralamaTuru);
    return dersler;
}

}
