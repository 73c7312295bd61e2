/*
 * Loads one exam with its form and answer key into memory, fills the key up to the form's
 * questions and scores papers against it. setSinav has to succeed first, because the lookups,
 * totals and scoring read the entries, form and options it leaves. Scoring picks the entries of a
 * course and booklet, groups them by question and runs the groups over a result's answers. Two
 * paths share that step, one for papers held in memory and one for stored results read from their
 * answers text. kagitlariDegerlendir chooses between them, puts the writes in one transaction and
 * lends both a cache of key groups.
 */
#include "morvena/view/cevap/cevap_servis.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/model/sonuc/sonuc_db_tablo.h"
#include "morvenamodel/tablo/sqlite_baglanti.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QDebug>

#include <algorithm>
#include <tuple>
#include <stdexcept>

namespace {

bool cevapServisMetniBos(const std::optional<QString>& n) { return !n || n->isEmpty(); }

// A negative index or an empty list leaves the selection as it was. Larger indexes wrap around:
// index 5 in a list of 4 selects entry 1.
void cevapServisIndisSec(AdDeger& secilen, const std::vector<AdDeger>& liste, int indis)
{
    if (indis < 0 || liste.empty())
        return;
    secilen = liste[size_t(indis) % liste.size()];
}

// What scoring writes into a result.
using CevapServisPuan = std::tuple<int64_t, int64_t, int64_t, int64_t, double, double>;
// Taken before and after scoring to decide whether a row must be written. The course r.e is part
// of it, so a result moved to course 0 counts as changed even with equal scores.
CevapServisPuan cevapServisPuan(const SonucEntity& r) { return {r.e, r.g, r.h, r.k, r.l, r.m}; }

// The reader gives one answer per question, in rising order; such a list is searched by position.
bool cevapServisSirali(const SonucEntity& r)
{
    // Using >= makes a repeated number count as unsorted too, which sends such a list to the
    // result's own lookup. Lists of no or one answer count as sorted.
    return std::adjacent_find(r.yanitlar.begin(), r.yanitlar.end(),
                              [](const YanitData& a, const YanitData& b) { return a.soruNo >= b.soruNo; }) ==
           r.yanitlar.end();
}

// Needs strictly rising question numbers. The pointer leads into r.yanitlar and holds only while
// that vector is unchanged.
const YanitData* cevapServisYanit(const SonucEntity& r, int64_t soruNo)
{
    const std::vector<YanitData>& l = r.yanitlar;
    if (l.empty())
        return nullptr;
    // Without gaps the position follows from the first number: in a list starting at 21, question
    // 25 is at index 4. The number found there is still compared, and a list with gaps falls back
    // to the binary search.
    const int64_t i = soruNo - l.front().soruNo;
    if (i >= 0 && i < int64_t(l.size()) && l[size_t(i)].soruNo == soruNo)
        return &l[size_t(i)];
    const auto it = std::lower_bound(l.begin(), l.end(), soruNo, [](const YanitData& y, int64_t n) { return y.soruNo < n; });
    return it != l.end() && it->soruNo == soruNo ? &*it : nullptr;
}

// Answers of one result read from its stored answers text in place, for question numbers asked in
// rising order, each as cevaplariListeyeDonustur gives it; one answer is refilled for every question.
class CevapServisMetinYanitlari {
public:
    // Keeps a reference to the answer and a view of the text, so both must outlive this object.
    CevapServisMetinYanitlari(YanitData& yanit, const QString& metin, int soruSayisi, bool isSayisal, int ilkSoruNo)
        : _yanit(yanit), _metin(metin), _sayi(soruSayisi), _ilk(ilkSoruNo), _isSayisal(isSayisal),
          _kalan(!metin.isEmpty())
    {
    }

    // The result points to the one shared answer, so the next call overwrites it. Numbers outside
    // ilk to ilk + sayi - 1 give null, which the scorer takes as no answer at all.
    const YanitData* operator()(int64_t soruNo)
    {
        const int64_t i = soruNo - _ilk;
        if (i < 0 || i >= _sayi)
            return nullptr;
        // Going back to a lower number restarts from the beginning of the text. Asking the same
        // number again needs no restart, because _bas stays at the start of the current item.
        if (i < _sira) {
            _sira = 0;
            _bas = 0;
            _kalan = !_metin.isEmpty();
        }
        // _kalan: the text holds item _sira, which starts at _bas.
        while (_sira < i && _kalan) {
            // In "A,,C" with first question 1, question 3 moves _bas from 0 to 2 to 3 and reads
            // "C"; question 2 stops at 2 and reads an empty piece.
            const qsizetype son = virgul();
            if (son < 0)
                _kalan = false;
            else
                _bas = son + 1;
            ++_sira;
        }
        // Stays empty when the text has fewer items than the form has questions. The answer is
        // still filled and returned, so such a question is handed to the scorer instead of being
        // skipped as missing.
        QStringView parca;
        if (_sira == i && _kalan) {
            const qsizetype son = virgul();
            parca = _metin.mid(_bas, (son < 0 ? _metin.size() : son) - _bas);
        }
        _yanit.metindenOku(parca, _isSayisal);
        _yanit.sira = int(i);
        _yanit.soruNo = _ilk + int(i);
        return &_yanit;
    }

private:
    qsizetype virgul() const { return _metin.indexOf(QLatin1Char(','), _bas); }

    YanitData& _yanit;
    QStringView _metin;
    int _sayi;
    int _ilk;
    bool _isSayisal;
    bool _kalan;
    int64_t _sira = 0;
    qsizetype _bas = 0;
};

// Scores one result against its course and booklet's key groups, from the answer `yanitBul` gives
// for a question number (null: the result has none).
template <class YanitBul>
void cevapServisPuanla(SonucEntity& r, const CevapAnahtariKumeListe& gruplar, bool sayisal, int64_t bolen,
                       YanitBul&& yanitBul, std::vector<const CevapAnahtariEntity*>& girdiler)
{
    // Starting from zero lets the same result be scored again. Questions without key entries or
    // without an answer are added to none of the counters.
    r.g = r.h = r.k = 0;
    r.l = r.m = 0.0;
    for (const CevapAnahtariKume& kume : gruplar.liste) {
        if (kume.anahtarlar.empty())
            continue;
        const YanitData* yanit = yanitBul(kume.soruNo);
        if (!yanit)
            continue;
        const CevapAnahtariEntity& p = *kume.birincilAnahtar;
        // Tested before the blank check, so a question with h 1 earns its points even when left
        // blank.
        if (p.h == 1) {
            ++r.g;
            r.m += p.k;
        } else if (p.h == -1 || yanit->isBosBirakildi() || !kume.isAnahtarGirilmis()) {
            ++r.k;
        } else {
            // The buffer comes from the caller and is refilled per question, which avoids a new
            // vector each time.
            kume.girdiler(girdiler);
            const DegerlendirmeSonucData d = CevapAnahtariEntity::degerlendir(yanit, girdiler, sayisal);
            if (d.isDogru) {
                ++r.g;
                r.m += d.puan;
            } else {
                ++r.h;
                // A penalty of the key's own is added with its sign and takes precedence over the
                // exam's divisor. Otherwise the question's points are divided: 2.5 points with
                // divisor 4 take off 0.625. With divisor 0 a wrong answer costs nothing.
                if (d.yanlisPuan)
                    r.m += *d.yanlisPuan;
                else if (bolen > 0)
                    r.m -= d.puan / double(bolen);
            }
        }
    }
    // The net counts questions, not points: 20 right and 8 wrong with divisor 4 give 20 - 2 = 18,
    // and with divisor 0 they give 20.
    r.l = bolen > 0 ? double(r.g) - double(r.h) / double(bolen) : double(r.g);
}

// Splits by code point rather than by QChar, so a character stored as a surrogate pair stays one
// item.
QStringList cevapServisHarfler(const QString& metin)
{
    QStringList l;
    for (const char32_t c : metin.toUcs4())
        l << QString::fromUcs4(&c, 1);
    return l;
}

}  // namespace

// The local static is built on first use and shared by all instances, so it can be filled before
// any service exists.
CevapServis::Baglantilar& CevapServis::baglantilar()
{
    static Baglantilar b;
    return b;
}

// Returns false on both paths, so setSinav can report the missing item and end in one statement.
// The screen is left before the prompt starts; without a prompt function a warning takes its
// place.
bool CevapServis::sinavEksik(const QString& item, bool isSessiz)
{
    if (isSessiz)
        return false;
    const QString neden = DilGenel::inst().itemSilindi(item);
    Baglantilar& b = baglantilar();
    if (b.geriDon)
        b.geriDon();
    if (b.sinaviGuncelleyin) {
        // Started, not waited for.
        auto t = b.sinaviGuncelleyin(neden, sinav);
        Q_UNUSED(t);
    } else {
        ServisBildirim::uyari(neden + QLatin1Char('\n') + Dil::inst().sinavinGuncellenmesiGerekiyor());
    }
    return false;
}

QCoro::Task<bool> CevapServis::setSinav(SinavPtr yeniSinav, bool isSessiz)
{
    // Keeps this object alive while the coroutine is suspended, even if its owner lets go. It
    // protects nothing when the object is not held by a shared_ptr.
    auto tut = weak_from_this().lock();
    // A null exam becomes an empty one, so sinav can be dereferenced below. It is replaced before
    // the checks: on false, sinav is already the new exam while the option lists and key entries
    // are still the previous ones.
    sinav = yeniSinav ? std::move(yeniSinav) : std::make_shared<SinavEntity>();
    if (!Veritabani::inst().okul().getirFromUid(sinav->d, false))
        co_return sinavEksik(DilGenel::inst().okul(), isSessiz);
    std::shared_ptr<OptikFormEntity> form = co_await StandartDataServis::getFormFromUid(sinav->e);
    if (!form)
        co_return sinavEksik(Dil::inst().optikForm(), isSessiz);
    optikForm = *form;
    dersSecenekleri.clear();
    if (optikForm.f == 2) {
        dersler = co_await StandartDataServis::tumDersler();
        for (const auto& alan : optikForm.alanlar) {
            if (alan.m != 5)
                continue;
            const DersPtr ders = getDersEntity(alan.d);
            // A deleted course keeps its option, with a text in place of its name, so the answers
            // under its id can still be selected.
            dersSecenekleri.emplace_back(ders ? ders->c : DilGenel::inst().itemSilindi(Dil::inst().ders()),
                                         QVariant::fromValue<qint64>(alan.d));
        }
        std::stable_sort(dersSecenekleri.begin(), dersSecenekleri.end(),
                         [](const AdDeger& a, const AdDeger& b) { return SiralamaHelper::kucuktur(a.ad, b.ad); });
    }
    kitapcikListe.clear();
    const OptikFormAlanEntity* kitapcikAlan = optikForm.getAlan(4);
    if (kitapcikAlan && !kitapcikAlan->h.isEmpty()) {
        const QStringList harfler = cevapServisHarfler(kitapcikAlan->h);
        // The value is the letter's position, which key entries hold in e: letters "AB" give A
        // with 0 and B with 1.
        for (qsizetype i = 0; i < harfler.size(); ++i)
            kitapcikListe.emplace_back(harfler[i], QVariant::fromValue<qint64>(i));
        referansListe.clear();
        referansListe.emplace_back(DilGenel::inst().yok());
        referansListe.emplace_back(harfler.front(), QVariant::fromValue<qint64>(0));
    }
    cevapAnahtarlari.clear();
    for (CevapAnahtariEntity& x : Veritabani::inst().cevapAnahtari().listeleFromSinav(sinav->a))
        cevapAnahtarlari.push_back(std::make_shared<CevapAnahtariEntity>(std::move(x)));
    // Later booklets in matching mode take the first booklet's answer, in memory only.
    for (const AnahtarPtr& x : cevapAnahtarlari) {
        // g names the first booklet's question. An entry of booklet 1 for question 7 with g 3
        // takes the answer, points and flags of question 3 in booklet 0 of the same course, and
        // keeps its own number 7.
        if (x->g <= 0)
            continue;
        const auto ilkler = getCevapAnahtariEntity(x->g, x->d, 0, true);
        if (ilkler.empty() || ilkler.front() == x)
            continue;
        const CevapAnahtariEntity& kaynak = *ilkler.front();
        x->n = kaynak.n;
        x->h = kaynak.h;
        x->k = kaynak.k;
        x->l = kaynak.l;
        x->m = kaynak.m;
    }
    std::vector<int64_t> kitapciklar;
    for (const AdDeger& k : kitapcikListe)
        kitapciklar.push_back(k.deger.toLongLong());
    // A form without booklets still needs one set of entries, kept under booklet 0.
    if (kitapciklar.empty())
        kitapciklar.push_back(0);
    if (optikForm.f == 1) {
        // Checked before the loop because the points are 100 divided by this count: 40 questions
        // get 2.5 points each.
        if (sinav->h == 0)
            throw std::runtime_error(Dil::inst().sinavinGuncellenmesiGerekiyor().toStdString());
        for (int64_t k : kitapciklar)
            setCevapAnahtariListe(0, k, 1, sinav->h, 100.0 / double(sinav->h), !isSessiz);
    } else {
        for (const auto& alan : optikForm.alanlar) {
            if (alan.m != 5 || alan.d == 0)
                continue;
            // The area gives the first number and the count: n 21 with f 2 and e 10 covers
            // questions 21 to 40, at 1 point each by default.
            for (int64_t k : kitapciklar)
                setCevapAnahtariListe(alan.d, k, alan.n, alan.f * alan.e, 1.0, !isSessiz);
        }
    }
    co_return true;
}

// Fits the entries of one course and booklet to questions ilk to ilk + sayi - 1: removes surplus
// ones where allowed, then adds defaults for questions without a primary entry.
void CevapServis::setCevapAnahtariListe(int64_t dersId, int64_t kitapcik, int64_t ilk, int64_t sayi, double puan,
                                        bool isSilinebilir)
{
    const std::vector<AnahtarPtr> liste = getCevapAnahtari(dersId, kitapcik);
    // Removal starts only when there are more entries than questions, and then takes those outside
    // the range, from the database and from memory. liste is a separate copy of the pointers, so
    // erasing from cevapAnahtarlari does not disturb this loop.
    if (isSilinebilir && sayi < int64_t(liste.size())) {
        for (const AnahtarPtr& x : liste) {
            if (x->f >= ilk && x->f < ilk + sayi)
                continue;
            Veritabani::inst().cevapAnahtari().sil(*x);
            std::erase(cevapAnahtarlari, x);
        }
    }
    for (int64_t i = ilk; i < ilk + sayi; ++i) {
        // Asks for primary entries, so a question with nothing but an l 1 entry still gets a
        // default. The grouping relies on this to find a birincilAnahtar.
        if (!getCevapAnahtariEntity(i, dersId, kitapcik, true).empty())
            continue;
        // Lives in memory with id 0 until cevapKaydet inserts it.
        auto x = std::make_shared<CevapAnahtariEntity>();
        x->c = sinav->a;
        x->d = dersId;
        x->e = kitapcik;
        x->f = i;
        x->k = puan;
        cevapAnahtarlari.push_back(std::move(x));
    }
}

// Without course options this is 0, the same course id that a general form's entries carry, so
// lookups work for both kinds of form.
int64_t CevapServis::secilenDersUid() const
{
    if (dersSecenekleri.empty() || !secilenDers.deger.isValid())
        return 0;
    return secilenDers.deger.toLongLong();
}

int64_t CevapServis::secilenKitapcikType() const
{
    return secilenKitapcik.deger.isValid() ? secilenKitapcik.deger.toLongLong() : 0;
}

void CevapServis::secilenDersIndis(int indis) { cevapServisIndisSec(secilenDers, dersSecenekleri, indis); }
void CevapServis::secilenKitapcikIndis(int indis) { cevapServisIndisSec(secilenKitapcik, kitapcikListe, indis); }
void CevapServis::secilenReferansIndis(int indis) { cevapServisIndisSec(secilenReferans, referansListe, indis); }
void CevapServis::setCevapDesenListe() { cevapDesenListe = getCevapDesenListe(secilenDersUid()); }

// The list holds the same entries as the key, so a change made through it is seen everywhere. The
// stable sort keeps several entries of one question in their loaded order.
std::vector<CevapServis::AnahtarPtr> CevapServis::getCevapAnahtari(int64_t dersId, int64_t kitapcik) const
{
    std::vector<AnahtarPtr> l;
    for (const AnahtarPtr& x : cevapAnahtarlari)
        if (x->d == dersId && x->e == kitapcik)
            l.push_back(x);
    std::stable_sort(l.begin(), l.end(), [](const AnahtarPtr& a, const AnahtarPtr& b) { return a->f < b->f; });
    return l;
}

std::vector<CevapServis::AnahtarPtr> CevapServis::getCevapAnahtariEntity(int64_t soruNo, int64_t dersId,
                                                                         int64_t kitapcik, bool isBirincil) const
{
    std::vector<AnahtarPtr> l;
    // An entry with l 1 is an additional answer to its question and is left out when the primary
    // one is asked for.
    for (const AnahtarPtr& x : cevapAnahtarlari)
        if (x->f == soruNo && x->d == dersId && x->e == kitapcik && (!isBirincil || x->l != 1))
            l.push_back(x);
    return l;
}

std::vector<CevapServis::AnahtarPtr> CevapServis::getCevapAnahtariEntityFromReferansNo(int64_t referansNo,
                                                                                       int64_t dersId,
                                                                                       int64_t kitapcik) const
{
    std::vector<AnahtarPtr> l;
    for (const AnahtarPtr& x : cevapAnahtarlari)
        if (x->g == referansNo && x->d == dersId && x->e == kitapcik)
            l.push_back(x);
    return l;
}

// The index counts from 0 within the course's area: with first question 21, index 4 means question
// 25. Without an area the index itself is used as the question number.
std::vector<CevapServis::AnahtarPtr> CevapServis::getCevapAnahtariEntityFromSoruIndis(int64_t indis, int64_t dersId,
                                                                                      int64_t kitapcik) const
{
    const OptikFormAlanEntity* alan = dersCevapAlani(dersId);
    return getCevapAnahtariEntity(indis + (alan ? alan->n : 0), dersId, kitapcik);
}

// Entries may come in any order, since the group is searched by number before a new one is made.
// If several entries of a question have l other than 1, the last one becomes the primary; all of
// them stay in the group.
CevapAnahtariKumeListe CevapServis::getAnahtarKumeListe(const std::vector<AnahtarPtr>& anahtarlar)
{
    CevapAnahtariKumeListe sonuc;
    std::vector<CevapAnahtariKume>& l = sonuc.liste;
    for (const AnahtarPtr& x : anahtarlar) {
        auto it = std::find_if(l.begin(), l.end(), [&](const CevapAnahtariKume& k) { return k.soruNo == x->f; });
        if (it == l.end()) {
            l.emplace_back();
            l.back().soruNo = x->f;
            // emplace_back can move the vector's storage, so the iterator is taken again.
            it = l.end() - 1;
        }
        it->anahtarlar.push_back(x);
        if (x->l != 1)
            it->birincilAnahtar = x;
    }
    std::stable_sort(l.begin(), l.end(),
                     [](const CevapAnahtariKume& a, const CevapAnahtariKume& b) { return a.soruNo < b.soruNo; });
    return sonuc;
}

DersPtr CevapServis::getDersEntity(int64_t dersId) const
{
    for (const DersPtr& d : dersler)
        if (d && d->a == dersId)
            return d;
    return nullptr;
}

QString CevapServis::getKitapcikHarf(int64_t indis) const
{
    const OptikFormAlanEntity* alan = optikForm.getAlan(4);
    if (!alan)
        return QStringLiteral("A");
    const QStringList harfler = cevapServisHarfler(alan->h);
    return indis >= 0 && indis < harfler.size() ? harfler[indis] : QStringLiteral("A");
}

// The order matters: getCevapAd tests option i to decide on letter i.
QStringList CevapServis::getCevapDesenListe(int64_t dersId) const
{
    const OptikFormAlanEntity* alan = optikForm.getCevapAlani(dersId);
    return alan ? cevapServisHarfler(alan->h) : QStringList();
}

const OptikFormAlanEntity* CevapServis::dersCevapAlani(int64_t dersId) const
{
    return optikForm.getAlanFromDersUid(dersId);
}

// Counts booklet 0 alone, since adding the other booklets would count the same course again for
// each of them.
double CevapServis::getToplamPuan(int64_t dersId) const
{
    double toplam = 0.0;
    for (const AnahtarPtr& x : cevapAnahtarlari)
        if (x->d == dersId && x->e == 0)
            toplam += x->k;
    return toplam;
}

double CevapServis::getSinavToplamPuan() const
{
    double toplam = 0.0;
    for (const auto& alan : optikForm.alanlar)
        if (alan.m == 5)
            toplam += getToplamPuan(alan.d);
    return toplam;
}

int64_t CevapServis::getToplamSoruSayisi() const
{
    int64_t toplam = 0;
    for (const auto& alan : optikForm.alanlar)
        if (alan.m == 5)
            toplam += getAlanSoruSayisi(alan.d);
    return toplam;
}

// A general form takes the count from the exam, other forms from the course's area: f 2 and e 10
// give 20. An unknown course gives 0.
int64_t CevapServis::getAlanSoruSayisi(int64_t dersId) const
{
    if (optikForm.f == 1)
        return sinav->h;
    const OptikFormAlanEntity* alan = dersCevapAlani(dersId);
    return alan ? alan->f * alan->e : 0;
}

int64_t CevapServis::ilkSoruNo() const
{
    std::optional<int64_t> enKucuk;
    // value_or makes the first entry its own starting minimum; with no entries the result is 0.
    for (const AnahtarPtr& x : getCevapAnahtari(secilenDersUid(), 0))
        enKucuk = std::min(enKucuk.value_or(x->f), x->f);
    return enKucuk.value_or(0);
}

bool CevapServis::isCevapGirildi() const
{
    const auto l = getCevapAnahtari(secilenDersUid(), 0);
    // Default entries have id 0, so only stored ones make this true.
    return std::any_of(l.begin(), l.end(), [](const AnahtarPtr& x) { return x->a != 0; });
}

bool CevapServis::isCevapAnahtariGirilmis(int64_t dersId, int64_t kitapcik) const
{
    const auto l = getCevapAnahtari(dersId, kitapcik);
    return std::any_of(l.begin(), l.end(), [](const AnahtarPtr& x) { return x->h != 0 || !x->n || !x->n->isEmpty(); });
}

int64_t CevapServis::getBosOlmayanCevapAnahtariSayisi() const
{
    return std::count_if(cevapAnahtarlari.begin(), cevapAnahtarlari.end(),
                         [](const AnahtarPtr& x) { return x->h != 0 || !cevapServisMetniBos(x->n); });
}

QString CevapServis::getCevapAd(const CevapAnahtariEntity& anahtar, bool isOzelCevaplaraYildizKoy, bool isSayisalCevap,
                                bool isYanlisCevaplamaGoster) const
{
    // The states 1 and -1 are settled before the answer type is looked at, because they hold for
    // numeric and lettered questions alike.
    if (anahtar.h == 1)
        return isOzelCevaplaraYildizKoy ? QStringLiteral("+") : Dil::inst().dogruSayilacak();
    if (anahtar.h == -1)
        return isOzelCevaplaraYildizKoy ? QStringLiteral(".") : DilGenel::inst().iptalEdildi();
    if (anahtar.h == -2 && isYanlisCevaplamaGoster)
        return Dil::inst().yanlisCevaplanmis();
    if (isSayisalCevap)
        return anahtar.n.value_or(QString());
    const QStringList harfler = getCevapDesenListe(anahtar.d);
    QString ad;
    // -2 is a state and not a set of options, so it must not reach the letter loop.
    if (anahtar.h == -2)
        return ad;
    for (qsizetype i = 0; i < harfler.size(); ++i)
        if (anahtar.isSecenekIsaretli(int(i)))
            ad += harfler[i];
    return ad;
}

int64_t CevapServis::getCevapFromText(const QStringList& secenekler, const QString& metin)
{
    const QString kucuk = metin.toLower();
    // The state words come first, since their own letters could otherwise be read as options.
    if (kucuk.contains(Dil::inst().dogruSay().toLower()))
        return 1;
    if (kucuk.contains(DilGenel::inst().iptalEdildi().toLower()))
        return -1;
    int64_t sonuc = 0;
    for (char32_t c : metin.toUcs4()) {
        if (c == U'\u0410')
            c = U'A';
        else if (c == U'\u0412')
            c = U'B';
        else if (c == U'\u0421')
            c = U'C';
        const qsizetype i = secenekler.indexOf(QString::fromUcs4(&c, 1));
        // Option i takes bit i + 1: with options A to E, "BD" gives 4 + 16 = 20 and "A" gives 2.
        // Bit 0 stays free, so no set of options equals the state 1. The limit of 61 keeps the
        // result positive and apart from the negative states.
        if (i >= 0 && i < 61)
            sonuc |= int64_t(1) << (i + 1);
    }
    return sonuc;
}

QCoro::Task<bool> CevapServis::cevapKaydet(AnahtarPtr anahtar)
{
    const int64_t h = anahtar->h;
    // h & (h - 1) clears the lowest set bit, so 0 remains for a single option: 4 & 3 is 0, but 20
    // & 19 is 16. States and an empty key fall under h < 2.
    const bool tekSecenek = h < 2 || (h & (h - 1)) == 0;
    if (tekSecenek && anahtar->n.value_or(QString()).size() < 5)
        anahtar->m = 0;
    CevapAnahtariDbTablo& tablo = Veritabani::inst().cevapAnahtari();
    const bool sonuc = anahtar->a != 0 ? tablo.guncelle(*anahtar) : tablo.ekle(*anahtar);
    // Told only after a successful write, so a failed one does not mark the key as changed.
    if (sonuc && anahtarKaydedildi)
        anahtarKaydedildi(*anahtar);
    co_return sonuc;
}

void CevapServis::genelFormSonucu(SonucEntity& r)
{
    if (r.e <= 0 || optikForm.f != 1)
        return;
    // Set only when an area really lost its course, so the form is stored once: later results find
    // the areas already at 0 and just take course 0 themselves.
    bool onarildi = false;
    for (auto& alan : optikForm.alanlar)
        if (alan.m == 5 && alan.d != 0) {
            alan.d = 0;
            onarildi = true;
        }
    // A built-in form has no row: nothing stored to repair.
    OptikFormDbTablo& formlar = Veritabani::inst().optikForm();
    if (onarildi && formlar.getirFromUid(optikForm.a, false) && !formlar.guncelle(optikForm))
        throw VeritabaniHatasi("optical form could not be stored");
    r.e = 0;
}

QCoro::Task<void> CevapServis::degerlendir(KagitEntity& kagit)
{
    std::vector<const CevapAnahtariEntity*> girdiler;
    for (size_t s = 0; s < kagit.sonuclar.size(); ++s) {
        SonucEntity& r = kagit.sonuclar[s];
        genelFormSonucu(r);
        const OptikFormAlanEntity* alan = dersCevapAlani(r.e);
        // Tested on the first result only, while the call takes the whole paper. It must run
        // before the order check and the scoring below, which use the answers it fills in.
        if (r.yanitlar.empty() && s == 0)
            optikForm.setKagitYanitlari(kagit, *sinav);
        // Holds the groups when no cache is set; kumeler then returns a reference to it, so it
        // must live until the scoring ends.
        CevapAnahtariKumeListe yedek;
        const bool isSirali = cevapServisSirali(r);
        cevapServisPuanla(
            r, kumeler(r.e, kagit.g, yedek), alan && alan->s == 1, sinav->g,
            [&](int64_t soruNo) { return isSirali ? cevapServisYanit(r, soruNo) : r.getYanitFromSoruNo(int(soruNo)); },
            girdiler);
    }
    co_return;
}

bool CevapServis::kayitliSonuclariDegerlendir(std::vector<PuanlanacakSonuc>& okunan)
{
    KagitDbTablo& tablo = Veritabani::inst().kagit();
    SonucDbTablo& sonucTablo = Veritabani::inst().sonuc();
    YanitData yanit(0, 0);
    std::vector<const CevapAnahtariEntity*> girdiler;
    CevapAnahtariKumeListe yedek;
    bool tamam = true;
    // Each round takes a run of neighbouring rows with the same paper id, so the rows of one paper
    // must follow each other. bas marks the first row of the run and i ends one past its last.
    for (size_t bas = 0; bas < okunan.size() && tamam;) {
        // One paper's results, as degerlendir takes a paper whose answers were not read yet: the
        // first result repairs a general form, and the answers are read as setKagitYanitlari reads
        // them (which moves a general form's results to course 0).
        const int64_t kagitUid = okunan[bas].sonuc.d;
        bool degisti = false;
        size_t i = bas;
        for (; i < okunan.size() && okunan[i].sonuc.d == kagitUid; ++i) {
            SonucEntity& r = okunan[i].sonuc;
            // Taken before the course can be moved to 0, so that move alone also causes a write.
            const CevapServisPuan onceki = cevapServisPuan(r);
            if (i == bas)
                genelFormSonucu(r);
            // Looked up with the course as it is before the move below; it decides how the text is
            // read. The second lookup uses the final course and decides how the answers are
            // judged.
            const OptikFormAlanEntity* okunacak = optikForm.getCevapAlani(r.e);
            int64_t sayi = 0;
            int64_t ilk = 1;
            if (optikForm.f == 1) {
                sayi = sinav->h;
            } else if (okunacak) {
                sayi = okunacak->getVeriSayisi();
                ilk = okunacak->n;
            }
            // genelFormSonucu runs on a paper's first result only, so the later ones get course 0
            // here, before their key groups are chosen.
            if (optikForm.f == 1 && r.e > 0)
                r.e = 0;
            const OptikFormAlanEntity* alan = dersCevapAlani(r.e);
            cevapServisPuanla(r, kumeler(r.e, okunan[i].kitapcik, yedek), alan && alan->s == 1, sinav->g,
                              CevapServisMetinYanitlari(yanit, r.f, int(sayi), okunacak && okunacak->s == 1, int(ilk)),
                              girdiler);
            // The doubles are compared exactly, which works because unchanged answers and key
            // repeat the same arithmetic.
            if (cevapServisPuan(r) == onceki)
                continue;
            degisti = true;
            // After a failed write the && stops further ones and the outer loop ends; the caller
            // then throws before its commit.
            tamam = tamam && sonucTablo.puanlariGuncelle(r);
        }
        // The paper is stamped once after its results, and not at all if none of them changed.
        if (degisti && tamam) {
            // Only the paper's id is read.
            KagitEntity kagit;
            kagit.a = kagitUid;
            tamam = tablo.zamaniGuncelle(kagit);
        }
        bas = i;
    }
    return tamam;
}

const CevapAnahtariKumeListe& CevapServis::kumeler(int64_t dersId, int64_t kitapcik, CevapAnahtariKumeListe& yedek) const
{
    // Outside a batch the groups are built anew into yedek, so a later call with the same yedek
    // replaces what this reference shows.
    if (!_kumeOnbellegi) {
        yedek = getAnahtarKumeListe(getCevapAnahtari(dersId, kitapcik));
        return yedek;
    }
    // Built on first use per course and booklet. Inserting into a std::map leaves references to
    // its other elements valid, so lists returned earlier stay usable.
    auto it = _kumeOnbellegi->find({dersId, kitapcik});
    if (it == _kumeOnbellegi->end())
        it = _kumeOnbellegi->emplace(std::pair{dersId, kitapcik}, getAnahtarKumeListe(getCevapAnahtari(dersId, kitapcik))).first;
    return it->second;
}

QCoro::Task<bool> CevapServis::anahtariYenile()
{
    auto tut = weak_from_this().lock();
    // An exam that has no id or is no longer in the database is kept as it is in memory, and
    // setSinav then reads just its key, form and options again.
    SinavPtr guncel = sinav;
    if (sinav->a != 0)
        if (std::optional<SinavEntity> s = Veritabani::inst().sinav().getirFromUid(sinav->a, false))
            guncel = std::make_shared<SinavEntity>(std::move(*s));
    auto t = setSinav(std::move(guncel), true);
    co_return co_await t;
}

QCoro::Task<bool> CevapServis::kagitlariDegerlendir(bool isMesajlariGoster, std::optional<std::vector<KagitPtr>> kagitlar)
{
    auto tut = weak_from_this().lock();
    std::vector<KagitPtr> liste;
    std::vector<PuanlanacakSonuc> okunan;
    const bool isKendiYukledi = !kagitlar;
    if (kagitlar)
        liste = std::move(*kagitlar);
    else
        okunan = Veritabani::inst().sonuc().listelePuanlanacak(sinav->a);
    // Papers without any stored result still count as papers: the exam is then not empty, nothing
    // is written and the result is true.
    const bool isBos =
        isKendiYukledi ? okunan.empty() && Veritabani::inst().kagit().sayiFromSinav(sinav->a) == 0 : liste.empty();
    if (isBos) {
        if (isMesajlariGoster)
            ServisBildirim::uyari(DilGenel::inst().itemBulunmuyor(Dil::inst().kagit()));
        co_return false;
    }
    std::map<std::pair<int64_t, int64_t>, CevapAnahtariKumeListe> onbellek;
    _kumeOnbellegi = &onbellek;
    // Clears the cache pointer on every way out, exceptions included; otherwise it would point to
    // a map that no longer exists.
    struct Birak {
        CevapServis* s;
        ~Birak() { s->_kumeOnbellegi = nullptr; }
    } birak{this};
    {
        // The block ends the transaction before the success message appears. A throw inside it
        // skips the commit.
        SqliteIslem islem(Veritabani::inst().baglanti());
        KagitDbTablo& tablo = Veritabani::inst().kagit();
        if (isKendiYukledi && !kayitliSonuclariDegerlendir(okunan))
            throw VeritabaniHatasi("paper could not be stored");
        // Given papers are stored whether or not their scores changed. When the results were read
        // here, this list is empty and the loop does nothing.
        for (const KagitPtr& k : liste) {
            if (!k)
                continue;
            co_await degerlendir(*k);
            if (!tablo.guncelle(*k))
                throw VeritabaniHatasi("paper could not be stored");
        }
        islem.commit();
    }
    if (isMesajlariGoster)
        ServisBildirim::olumlu(DilGenel::inst().itemGuncellendi(Dil::inst().kagitlar()));
    co_return true;
}

SoruYanitDurumType CevapServis::soruyuDegerlendir(int64_t dersId, KagitEntity& kagit, int64_t soruNo)
{
    for (SonucEntity& r : kagit.sonuclar) {
        if (r.e != dersId)
            continue;
        const CevapAnahtariKumeListe kumeler = getAnahtarKumeListe(getCevapAnahtari(dersId, kagit.g));
        const OptikFormAlanEntity* alan = dersCevapAlani(dersId);
        const bool sayisal = alan && alan->s == 1;
        for (const CevapAnahtariKume& kume : kumeler.liste) {
            const CevapAnahtariEntity& p = *kume.birincilAnahtar;
            // A matched entry of a later booklet is asked for by the first booklet's number:
            // question 7 of booklet 1 with g 3 answers to soruNo 3 and not to 7. The paper's
            // answer is still looked up under 7.
            const bool eslesir = p.e >= 1 && p.g >= 1 ? p.g == soruNo : kume.soruNo == soruNo;
            if (!eslesir)
                continue;
            const YanitData* yanit = r.getYanitFromSoruNo(int(kume.soruNo));
            if (!yanit)
                continue;
            // Comes before the h 1 test, so a blank answer reports bos here even where
            // cevapServisPuanla counts the question as right.
            if (yanit->isBosBirakildi())
                return SoruYanitDurumType::bos;
            if (p.h == 1)
                return SoruYanitDurumType::dogru;
            if (p.h == -1)
                return SoruYanitDurumType::bos;
            return CevapAnahtariEntity::degerlendir(yanit, kume.girdiler(), sayisal).isDogru
                       ? SoruYanitDurumType::dogru
                       : SoruYanitDurumType::yanlis;
        }
    }
    return SoruYanitDurumType::bulunamadi;
}

double CevapServis::getDersAnahtarGirilenCevapOrani(int64_t dersId, std::optional<int64_t> nominal) const
{
    std::vector<AnahtarPtr> liste;
    // Takes the first booklet that has entries for the course; if none has, the ratio is the
    // neutral 1.0.
    if (!kitapcikListe.empty()) {
        for (const AdDeger& k : kitapcikListe) {
            liste = getCevapAnahtari(dersId, k.deger.toLongLong());
            if (!liste.empty())
                break;
        }
        if (liste.empty())
            return 1.0;
    } else {
        liste = getCevapAnahtari(dersId, 0);
    }
    const CevapAnahtariKumeListe kumeler = getAnahtarKumeListe(liste);
    const auto kullanilir = std::count_if(kumeler.liste.begin(), kumeler.liste.end(), [](const CevapAnahtariKume& k) {
        const CevapAnahtariEntity& p = *k.birincilAnahtar;
        return p.h != -1 && (p.h != 0 || !cevapServisMetniBos(p.n));
    });
    // Keeps the division below from dividing by zero while no usable key has been entered.
    if (kullanilir < 1)
        return 1.0;
    // With 20 questions of which 4 are cancelled and the rest have keys, this is 20 / 16 = 1.25. A
    // nominal count of 0 or less falls back to 1.0.
    const double oran = double(nominal.value_or(int64_t(kumeler.liste.size()))) / double(kullanilir);
    return oran > 0.0 ? oran : 1.0;
}
