/*
 * Collects the data behind the student result cards: one record per paper, ranked and grouped into
 * classes. getData runs its stages in a fixed order: kazanım analysis, trial scores, caches,
 * records, course ranks, overall rank, grouping, and last the order within a class. Ranks are
 * written before grouping, so they count across classes and survive the later sort by name or
 * number. The caches are shared among the papers of a run and emptied before the next run's first
 * paper. The result lives in `siniflar`; the caller gets a pointer to it, and the next getData
 * call replaces its content.
 */
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/_hesap/ogrenci_sonuclari_data_servis.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_anahtari_kume.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/deneme_puan_hesap.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/kazanim/sinav/kazanim_servis.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_entity.h"

#include <algorithm>
#include <cstring>

namespace sinav::ogrenci_sonuclari {

namespace {
int ogrenciSonuclariKiyas(double a, double b) { return a < b ? -1 : (b < a ? 1 : 0); }

QString ogrenciSonuclariSira(size_t k, size_t n) { return QStringLiteral("%1/%2").arg(k).arg(n); }

struct OgrenciSonuclariUlusalTest {
    const char16_t* ad;
    std::vector<const char16_t*> dersler;
};

// An entry is a test block of the card with the courses whose answers it takes. Any type but 1 and
// 2 gets the third table, so the caller must make sure that the type is 1, 2 or 3. Within one
// table a course name appears once; a repeated one would have its answers copied into two blocks.
const std::vector<OgrenciSonuclariUlusalTest>& ogrenciSonuclariUlusalTestler(int64_t tur)
{
    static const std::vector<OgrenciSonuclariUlusalTest> lgs = {
        {u"Türkçe", {u"Türkçe"}},
        {u"İnkılap Tarihi", {u"İnkılap Tarihi"}},
        {u"Din Kültürü", {u"Din Kültürü"}},
        {u"Yabancı Dil", {u"Yabancı Dil"}},
        {u"Matematik", {u"Matematik"}},
        {u"Fen Bilimleri", {u"Fen Bilimleri"}},
    };
    static const std::vector<OgrenciSonuclariUlusalTest> tyt = {
        {u"Türkçe", {u"Türkçe"}},
        {u"Sosyal", {u"Tarih", u"Coğrafya", u"Felsefe", u"Din Kültürü"}},
        {u"Matematik", {u"Matematik"}},
        {u"Fen", {u"Fizik", u"Kimya", u"Biyoloji"}},
    };
    static const std::vector<OgrenciSonuclariUlusalTest> ayt = {
        {u"Edebiyat Sosyal", {u"Edebiyat", u"Tarih", u"Coğrafya"}},
        {u"Sosyal-2", {u"Tarih-2", u"Coğrafya-2", u"Felsefe", u"Din Kültürü"}},
        {u"Matematik", {u"Matematik"}},
        {u"Fen", {u"Fizik", u"Kimya", u"Biyoloji"}},
    };
    return tur == 1 ? lgs : (tur == 2 ? tyt : ayt);
}

// The paper's class, number and name joined by single blanks, the class empty when absent.
QString ogrenciSonuclariGrupAnahtar(const KagitEntity& k)
{
    return k.e.value_or(QString()) + QLatin1Char(' ') + k.f + QLatin1Char(' ') + k.d;
}
}

// Members are initialised in declaration order, so kazanimAnalizServis has to be declared before
// kagitServis: the second initialiser moves the pointer away.
OgrenciSonuclariDataServis::OgrenciSonuclariDataServis(std::shared_ptr<KagitServis> servis)
    : kazanimAnalizServis(servis), kagitServis(std::move(servis))
{
}

int64_t OgrenciSonuclariDataServis::_sinavTuru() const
{
    // 0 also stands for a missing form; getData then computes no trial scores and takes the
    // general path.
    return kagitServis && kagitServis->cevapServis ? kagitServis->cevapServis->optikForm.g : 0;
}

bool OgrenciSonuclariDataServis::_isDenemeFormu() const
{
    return kagitServis && kagitServis->cevapServis && kagitServis->cevapServis->optikForm.f == 2;
}

QCoro::Task<std::vector<SinifData>*> OgrenciSonuclariDataServis::getData(bool isGruplandir,
                                                                          std::optional<QString> siralamaTuru)
{
    // The working set outlives the run.
    const std::shared_ptr<KagitServis> servis = kagitServis;
    if (!kazanimAnalizServis.isYuklendi) {
        auto y = kazanimAnalizServis.initKazanimServis();
        co_await y;
    }
    const QString anahtar = siralamaTuru.value_or(DilGenel::inst().net());
    {
        auto a = kazanimAnalizServis.getData(2, true, QStringLiteral("3"));
        const std::vector<sinav::kazanim_analiz::DersData>* d = co_await a;
        // Copied, because _analizGruplari later holds pointers into this vector while the papers
        // are read. A null result counts as no courses.
        kazanimAnalizDersleri = d ? *d : std::vector<sinav::kazanim_analiz::DersData>{};
    }
    CevapServis* cevap = servis ? servis->cevapServis.get() : nullptr;
    dersKazanimlari.clear();
    if (cevap) {
        for (const OptikFormAlanEntity* alan : cevap->optikForm.getDersAdlariSirali()) {
            const DersPtr ders = cevap->getDersEntity(alan->d);
            dersKazanimlari.emplace_back(ders ? ders->c : QString(), std::vector<std::shared_ptr<SinavKazanimEntity>>{});
        }
        if (const std::shared_ptr<KazanimServis>& ks = kazanimAnalizServis.kazanimServis) {
            // Sorts the list of kazanimServis itself, not a copy. The links are then appended in
            // this order, so within a course the lines run by ascending f.
            std::stable_sort(ks->sinavKazanimListe.begin(), ks->sinavKazanimListe.end(),
                             [](const auto& a, const auto& b) { return a->f < b->f; });
            for (const std::shared_ptr<SinavKazanimEntity>& l : ks->sinavKazanimListe) {
                if (!l || l->e == 0)
                    continue;
                const DersPtr ders = cevap->getDersEntity(l->d);
                const QString ad = ders ? ders->c : QString();
                // Matched by course name, and the first entry with that name takes the link: if
                // two form fields carry the same course name, the second list stays empty.
                for (auto& [dersAd, liste] : dersKazanimlari)
                    if (dersAd == ad) {
                        liste.push_back(l);
                        break;
                    }
            }
        }
    }
    const int64_t tur = _sinavTuru();
    std::unique_ptr<DenemePuanHesap> hesap;
    // Awaited before the paper loop, which asks `hesap` for the students' net records.
    if (servis && tur != 0 && _isDenemeFormu()) {
        hesap = std::make_unique<DenemePuanHesap>(*servis);
        auto p = hesap->setPuanlar();
        co_await p;
    }
    // The old result is dropped here, after the awaits above. With no working set or no papers the
    // caller gets an empty list, not null.
    siniflar.clear();
    if (!servis || servis->kagitlar.empty())
        co_return &siniflar;
    dersAdlari.clear();
    if (cevap)
        for (const KagitPtr& k : servis->kagitlar)
            if (k)
                for (const SonucEntity& s : k->sonuclar)
                    if (!dersAdlari.count(s.e))
                        if (const DersPtr d = cevap->getDersEntity(s.e))
                            dersAdlari[s.e] = d->c;
    // What these caches hold depends on the answer keys, the kazanım data and the language, which
    // may differ from the previous run, so they start empty.
    _kazanimSatirlari.reset();
    _analizSatirlari.clear();
    _anahtarlar.clear();
    _yuzdeler.clear();
    _analizSatirMetinleri.clear();
    _dogruEtiket = Dil::inst().dogru();
    _tekSecenekler.clear();
    for (QChar c : QStringLiteral("ABCDE"))
        _tekSecenekler.emplace_back(c);
    _analizGruplari.clear();
    _analizGruplari.reserve(kazanimAnalizDersleri.size());
    for (const sinav::kazanim_analiz::DersData& d : kazanimAnalizDersleri) {
        // One map per course, at the same index as in kazanimAnalizDersleri, which _kazanimEkle
        // relies on. It leads from a group name to that group's analysis; where a name occurs
        // twice the first one stays. The pointers refer into kazanimAnalizDersleri, so that vector
        // must not change until the maps are cleared.
        auto& gruplar = _analizGruplari.emplace_back();
        gruplar.reserve(qsizetype(d.siniflar.size()));
        for (const sinav::kazanim_analiz::SinifData& s : d.siniflar) {
            const QString ad = s.ad.value_or(QString());
            if (!gruplar.contains(ad))
                gruplar.insert(ad, &s);
        }
    }
    std::vector<OgrenciData> ogrenciler;
    ogrenciler.reserve(servis->kagitlar.size());
    for (const KagitPtr& kp : servis->kagitlar) {
        if (!kp)
            continue;
        KagitEntity& kagit = *kp;
        if (cevap && servis->sinav)
            cevap->optikForm.setKagitYanitlari(kagit, *servis->sinav);
        OgrenciData o;
        o.sinif = kagit.e;
        o.numara = kagit.f;
        o.adSoyad = kagit.d;
        for (const SonucEntity& s : kagit.sonuclar)
            o.toplamNet += s.l;
        _kazanimEkle(kagit, o);
        if (hesap && (tur == 2 || tur == 3 || tur == 4)) {
            // The number on the paper is compared as text with the student's, so 0123 does not
            // match student 123. Without a match or a net record the diploma score and the four
            // nets stay 0; type 4 takes the diploma score alone.
            const TytNetEntity* net = nullptr;
            for (const OgrenciPtr& og : servis->ogrenciler)
                if (og && QString::number(og->e) == kagit.f) {
                    net = hesap->getTytNetEntity(og->a);
                    break;
                }
            if (net) {
                o.diplomaPuani = net->d;
                if (tur != 4) {
                    o.tytTurkceNet = net->e;
                    o.tytSosyalNet = net->g;
                    o.tytMatematikNet = net->f;
                    o.tytFenNet = net->h;
                }
            }
        }
        o.denemePuanlari = kagit.denemePuanlari;
        o.yerlestirmePuanlari = kagit.yerlestirmePuanlari;
        // Types 1 to 3 have a fixed set of test blocks, the others cut long courses into sections.
        // _ulusalYol does not set toplamPuan, which stays 0 on that path.
        if (tur == 1 || tur == 2 || tur == 3)
            _ulusalYol(kagit, o, tur);
        else
            _genelYol(kagit, o);
        ogrenciler.push_back(std::move(o));
    }
    // The papers are read, so the pointers into kazanimAnalizDersleri are dropped before that
    // vector can change again.
    _analizGruplari.clear();
    const size_t n = ogrenciler.size();
    // "k/n" for every position, shared by the course and overall ranks.
    std::vector<QString> siralar;
    siralar.reserve(n);
    for (size_t i = 0; i < n; ++i)
        siralar.push_back(ogrenciSonuclariSira(i + 1, n));
    if (!ogrenciler.empty()) {
        // The first student's courses decide which courses are ranked, and in which order.
        std::vector<int64_t> dersIdleri;
        for (const DersData& d : ogrenciler.front().dersler)
            dersIdleri.push_back(d.id);
        // Each course sort starts from the order the previous one left, as sorting the records in
        // place would; the records move once, into the last order.
        std::vector<size_t> sira(n);
        for (size_t i = 0; i < n; ++i)
            sira[i] = i;
        std::vector<double> netler(n);
        for (int64_t id : dersIdleri) {
            // `netler` is indexed by record, not by rank: `sira` holds record indices and the
            // comparison looks up their nets. A student without the course counts as 0.
            for (size_t i = 0; i < n; ++i) {
                const DersData* d = ogrenciler[i].getDersData(id);
                netler[i] = d ? d->net : 0.0;
            }
            ListeExtension::sirala(
                sira, [&netler](size_t a, size_t b) { return ogrenciSonuclariKiyas(netler[a], netler[b]); }, false);
            // With three students and `sira` sorted to {2, 0, 1}, ogrenciler[2] gets 1/3,
            // ogrenciler[0] 2/3 and ogrenciler[1] 3/3. Equal nets still get different, consecutive
            // ranks.
            for (size_t i = 0; i < n; ++i)
                if (DersData* d = ogrenciler[sira[i]].getDersData(id))
                    d->siralama = siralar[i];
        }
        // Without a ranked course `sira` is still 0, 1, 2 and so on, and there is nothing to move.
        if (!dersIdleri.empty()) {
            std::vector<OgrenciData> sirali;
            sirali.reserve(n);
            for (size_t i : sira)
                sirali.push_back(std::move(ogrenciler[i]));
            ogrenciler = std::move(sirali);
        }
        // The overall rank follows the chosen key. Unless a course or score bears such a name, the
        // keys "1" and "2" match nothing in siralaHemen and rank by total net; the name or number
        // order itself is made further down.
        auto s = sirala(ogrenciler, anahtar);
        co_await s;
        for (size_t i = 0; i < n; ++i)
            ogrenciler[i].siralama = siralar[i];
    }
    for (OgrenciData& o : ogrenciler) {
        const std::optional<QString> ad = isGruplandir ? o.sinif : std::nullopt;
        // Searched anew for each student, because push_back can move the groups in memory. When
        // grouping, a missing class and an empty class name are kept apart; otherwise all students
        // go into one group without a name.
        SinifData* hedef = nullptr;
        for (SinifData& s : siniflar)
            if (isGruplandir ? (s.ad.value_or(QString()) == ad.value_or(QString()) && s.ad.has_value() == ad.has_value())
                             : !s.ad.has_value()) {
                hedef = &s;
                break;
            }
        if (!hedef) {
            siniflar.push_back(SinifData{ad, {}});
            hedef = &siniflar.back();
        }
        hedef->ogrenciler.push_back(std::move(o));
    }
    // A group without a name compares as an empty string and so comes ahead of the named ones.
    std::stable_sort(siniflar.begin(), siniflar.end(), [](const SinifData& a, const SinifData& b) {
        return a.ad.value_or(QString()) < b.ad.value_or(QString());
    });
    for (SinifData& s : siniflar) {
        // Runs after the ranks were written, so the first student by name may still carry rank
        // 12/30.
        if (anahtar == QLatin1String("1")) {
            auto t = s.siralaAd();
            co_await t;
        } else if (anahtar == QLatin1String("2")) {
            auto t = s.siralaNumara();
            co_await t;
        }
    }
    co_return &siniflar;
}

void OgrenciSonuclariDataServis::_kazanimEkle(const KagitEntity& kagit, OgrenciData& o)
{
    // This text must equal the class name in the kazanım analysis; otherwise the courses are
    // listed without lines. Papers with the same class, number and name share one cache entry.
    const QString grup = ogrenciSonuclariGrupAnahtar(kagit);
    auto analiz = _analizSatirlari.find(grup);
    if (analiz == _analizSatirlari.end()) {
        DersSatirlari liste;
        liste.reserve(kazanimAnalizDersleri.size());
        for (size_t i = 0; i < kazanimAnalizDersleri.size(); ++i) {
            QStringList satirlar;
            if (const sinav::kazanim_analiz::SinifData* s = _analizGruplari[i].value(grup, nullptr)) {
                satirlar.reserve(qsizetype(s->kazanimlar.size()));
                for (const sinav::kazanim_analiz::KazanimData& k : s->kazanimlar) {
                    // 3 correct, 1 wrong and 0 blank give 75. With no answers counted the
                    // percentage is 0, which avoids a division by zero.
                    const int64_t toplam = k.dogru + k.yanlis + k.bos;
                    const double yuzde = toplam == 0 ? 0.0 : 100.0 * double(k.dogru) / double(toplam);
                    satirlar << _analizSatiri(k.ad, yuzde);
                }
            }
            // Added even when the group has no analysis in this course, so the list keeps one
            // entry per course in the order of kazanimAnalizDersleri.
            liste.emplace_back(kazanimAnalizDersleri[i].ad.value_or(QString()), std::move(satirlar));
        }
        analiz = _analizSatirlari.insert(grup, std::move(liste));
    }
    o.kazanimAnalizleri = *analiz;
    // These lines do not depend on the paper: the first paper of a run builds them and the later
    // ones copy them.
    if (!_kazanimSatirlari) {
        DersSatirlari liste;
        const std::shared_ptr<KazanimServis>& ks = kazanimAnalizServis.kazanimServis;
        for (const auto& [dersAd, linkler] : dersKazanimlari) {
            QStringList satirlar;
            for (const std::shared_ptr<SinavKazanimEntity>& l : linkler) {
                const auto kazanim = ks ? ks->getKazanimEntity(l->e) : nullptr;
                // A kazanım that cannot be found leaves its number standing with no text behind
                // it.
                satirlar << GenelAyar::inst().toStringDil(QString::number(l->f)) + QStringLiteral("-) ") +
                                (kazanim ? kazanim->c : QString());
            }
            liste.emplace_back(dersAd, satirlar);
        }
        _kazanimSatirlari = std::move(liste);
    }
    o.kazanimlar = *_kazanimSatirlari;
}

void OgrenciSonuclariDataServis::_testDoldur(const KagitEntity& kagit, const SonucEntity& sonuc, TestData& test) const
{
    CevapServis* cevap = kagitServis ? kagitServis->cevapServis.get() : nullptr;
    const OptikFormAlanEntity* alan = cevap ? cevap->optikForm.getAlanFromDersUid(sonuc.e) : nullptr;
    const bool sayisal = alan && alan->s.value_or(0) == 1;
    // Room is added to what the block already holds, because _ulusalYol calls this method once per
    // course and several courses can share a block.
    test.yanitlar.reserve(test.yanitlar.size() + sonuc.yanitlar.size());
    test.anahtarlar.reserve(test.anahtarlar.size() + sonuc.yanitlar.size());
    // Key data per course and booklet, indexed by question number, so papers with the same booklet
    // share one look-up per question.
    std::vector<std::optional<AnahtarBilgi>>* sorular = cevap ? &_anahtarlar[{sonuc.e, kagit.g}] : nullptr;
    std::optional<AnahtarBilgi> disarida;
    for (const ::YanitData& y : sonuc.yanitlar) {
        // One marked choice takes its shared letter.
        const int64_t tek = y.yanitIndisleri.size() == 1 ? y.yanitIndisleri.front() : -1;
        // A choice index past E starts again at A: 6 % 5 = 1 gives B. No mark or several marks go
        // through getIsaretlenenSecenekAdlari.
        test.yanitlar.push_back({std::nullopt, tek >= 0 && !_tekSecenekler.empty()
                                                   ? _tekSecenekler[size_t(tek) % _tekSecenekler.size()]
                                                   : y.getIsaretlenenSecenekAdlari(QStringLiteral("ABCDE"))});
        if (!cevap)
            continue;
        // Question numbers of a form stay small; any other is looked up each time.
        std::optional<AnahtarBilgi>* yer = &disarida;
        if (y.soruNo >= 0 && y.soruNo < 100000) {
            if (size_t(y.soruNo) >= sorular->size())
                sorular->resize(size_t(y.soruNo) + 1);
            // Taken after the resize, which may move the slots in memory.
            yer = &(*sorular)[size_t(y.soruNo)];
        }
        // A slot is filled once, also for a question without a key, so later papers do not repeat
        // that look-up. `disarida` is refilled each time, as it may still hold the previous
        // question's key.
        if (!*yer || yer == &disarida)
            *yer = _anahtarBilgi(*cevap, y.soruNo, sonuc.e, kagit.g);
        const AnahtarBilgi& anahtar = **yer;
        // A question whose key was never entered has no key item.
        if (!anahtar.isGirilmis)
            continue;
        const bool dogru = CevapAnahtariEntity::degerlendir(&y, anahtar.girdiler, sayisal).isDogru;
        // size() - 1 is the answer pushed above, counted over the whole block: after 5 answers
        // from an earlier course, the first question here has position 5. Positions therefore
        // ascend, as the binary search in TestData::anahtar requires.
        test.anahtarlar.push_back({dogru, anahtar.ad, test.yanitlar.size() - 1});
    }
}

OgrenciSonuclariDataServis::AnahtarBilgi OgrenciSonuclariDataServis::_anahtarBilgi(const CevapServis& cevap,
                                                                                 int64_t soruNo, int64_t dersId,
                                                                                 int64_t kitapcik)
{
    AnahtarBilgi b;
    const CevapAnahtariKumeListe kumeler =
        CevapServis::getAnahtarKumeListe(cevap.getCevapAnahtariEntity(soruNo, dersId, kitapcik));
    // The first set with this question number decides. If its key has not been entered, nothing is
    // filled in and _testDoldur adds no key item for the question.
    for (const CevapAnahtariKume& k : kumeler.liste)
        if (k.soruNo == soruNo) {
            if (k.isAnahtarGirilmis()) {
                b.isGirilmis = true;
                b.anahtarlar = k.anahtarlar;
                b.girdiler = k.girdiler();
                b.ad = cevap.getCevapAd(*k.birincilAnahtar);
            }
            break;
        }
    return b;
}

const QString& OgrenciSonuclariDataServis::_analizSatiri(const QString& kazanim, double yuzde)
{
    quint64 bitler = 0;
    // The bit pattern of the percentage is the cache key, so values match exactly and not by their
    // rounded text. memcpy reads the bits without breaking the aliasing rules.
    std::memcpy(&bitler, &yuzde, sizeof bitler);
    auto satir = _analizSatirMetinleri.find(std::pair(kazanim, bitler));
    if (satir != _analizSatirMetinleri.end())
        return *satir;
    // The percentage text is cached apart from the whole line, so different kazanım lines with the
    // same percentage format it once: 2 of 3 is written with two decimals, as 66.67, before the
    // language rules apply.
    auto deger = _yuzdeler.find(bitler);
    if (deger == _yuzdeler.end())
        deger = _yuzdeler.insert(bitler, StringExtension::toYuzdeDil(
                                             GenelAyar::inst().toStringDil(QString::number(yuzde, 'f', 2)), true));
    QString metin = kazanim;
    metin += QLatin1StringView(" (");
    metin += _dogruEtiket;
    metin += QLatin1StringView(" : ");
    metin += *deger;
    metin += QLatin1Char(')');
    // The reference points into the cache and a later insertion may move it, so the caller must
    // copy the text at once, as _kazanimEkle does.
    return *_analizSatirMetinleri.insert(std::pair(kazanim, bitler), std::move(metin));
}

void OgrenciSonuclariDataServis::_genelYol(const KagitEntity& kagit, OgrenciData& o) const
{
    o.toplamPuan = kagit.getToplamPuan();
    for (const SonucEntity& s : kagit.sonuclar) {
        DersData d;
        d.id = s.e;
        const auto it = dersAdlari.find(s.e);
        d.ad = it != dersAdlari.end() ? it->second : Dil::inst().ders();
        d.dogru = s.g;
        d.yanlis = s.h;
        d.bos = s.k;
        d.net = s.l;
        TestData test;
        // Read before `d` is moved into the list on the next line.
        test.ad = d.ad.value_or(QString());
        o.dersler.push_back(std::move(d));
        _testDoldur(kagit, s, test);
        // Sections of 40 questions, each with the answers and the key items of its own questions;
        // answers after the last keyed question are left out.
        const size_t soru = test.soruSayisi();
        if (soru <= 40) {
            o.testler.push_back(std::move(test));
            continue;
        }
        size_t anahtar = 0;
        // 90 questions give sections for the answers 0-39, 40-79 and 80-89. `anahtar` is not reset
        // between them: key items ascend by answer, so a section goes on where the previous one
        // stopped.
        for (size_t bas = 0; bas < soru; bas += 40) {
            const size_t son = std::min(bas + 40, soru);
            TestData parca;
            parca.ad = test.ad;
            for (; anahtar < test.anahtarlar.size() && test.anahtarSirasi(anahtar) < son; ++anahtar) {
                parca.anahtarlar.push_back(test.anahtarlar[anahtar]);
                // Positions count from the start of the section: answer 45 becomes 5 in the second
                // one.
                parca.anahtarlar.back().yanitSirasi = test.anahtarSirasi(anahtar) - bas;
            }
            const size_t ySon = std::min(son, test.yanitlar.size());
            if (bas < ySon)
                parca.yanitlar.assign(test.yanitlar.begin() + long(bas), test.yanitlar.begin() + long(ySon));
            o.testler.push_back(std::move(parca));
        }
    }
}

void OgrenciSonuclariDataServis::_ulusalYol(const KagitEntity& kagit, OgrenciData& o, int64_t tur) const
{
    const std::vector<OgrenciSonuclariUlusalTest>& tanim = ogrenciSonuclariUlusalTestler(tur);
    // Position of the first block added here. The blocks are created up front, so the card has
    // them in table order even when the paper has no result for one of them.
    const size_t ilk = o.testler.size();
    for (const OgrenciSonuclariUlusalTest& t : tanim)
        o.testler.push_back(TestData{QString::fromUtf16(t.ad), {}, {}});
    for (const SonucEntity& s : kagit.sonuclar) {
        DersData d;
        d.id = s.e;
        const auto it = dersAdlari.find(s.e);
        if (it != dersAdlari.end())
            d.ad = it->second;
        d.dogru = s.g;
        d.yanlis = s.h;
        d.bos = s.k;
        d.net = s.l;
        // Copied before `d` is moved away, as the name is needed for the comparison below.
        const std::optional<QString> ad = d.ad;
        o.dersler.push_back(std::move(d));
        // A block with several courses fills in the order of the paper's results, not in that of
        // the table. A course that matches no block keeps its counts in `dersler`, but its answers
        // go into no block.
        for (size_t i = 0; i < tanim.size(); ++i)
            for (const char16_t* dersAd : tanim[i].dersler)
                if (StringExtension::isTurkceIngilizceAyni(QString::fromUtf16(dersAd), ad)) {
                    _testDoldur(kagit, s, o.testler[ilk + i]);
                    break;
                }
    }
}

QCoro::Task<void> OgrenciSonuclariDataServis::sirala(std::vector<OgrenciData>& ogrenciler, QString siralamaTuru)
{
    // The sort is finished without suspending. The list is held by reference and must outlive the
    // task, while the key is a copy of its own.
    siralaHemen(ogrenciler, siralamaTuru);
    co_return;
}

void OgrenciSonuclariDataServis::siralaHemen(std::vector<OgrenciData>& l, const QString& anahtar)
{
    if (l.empty())
        return;
    // The first student decides what the key means, tried in this order: course, trial or
    // placement score, points, and total net for anything else. If a course and a score share a
    // name, the course wins.
    const OgrenciData& ilk = l.front();
    for (const DersData& d : ilk.dersler)
        if (d.ad && *d.ad == anahtar) {
            // Copied because `d` refers into the list, whose elements move during the sort.
            const int64_t id = d.id;
            ListeExtension::sirala(
                l,
                [id](const OgrenciData& a, const OgrenciData& b) {
                    const DersData* x = a.getDersData(id);
                    const DersData* y = b.getDersData(id);
                    return ogrenciSonuclariKiyas(x ? x->net : 0.0, y ? y->net : 0.0);
                },
                false);
            return;
        }
    auto puanVar = [&anahtar](const std::vector<DenemePuanData>& liste) {
        return std::any_of(liste.begin(), liste.end(), [&anahtar](const DenemePuanData& p) { return p.ad == anahtar; });
    };
    if (puanVar(ilk.denemePuanlari) || puanVar(ilk.yerlestirmePuanlari)) {
        // Trial scores are searched before placement scores; a student with neither counts as 0.
        auto deger = [anahtar](const OgrenciData& o) {
            for (const DenemePuanData& p : o.denemePuanlari)
                if (p.ad == anahtar)
                    return p.puan;
            for (const DenemePuanData& p : o.yerlestirmePuanlari)
                if (p.ad == anahtar)
                    return p.puan;
            return 0.0;
        };
        ListeExtension::sirala(
            l, [deger](const OgrenciData& a, const OgrenciData& b) { return ogrenciSonuclariKiyas(deger(a), deger(b)); },
            false);
        return;
    }
    if (anahtar == DilGenel::inst().puan()) {
        ListeExtension::sirala(
            l,
            [](const OgrenciData& a, const OgrenciData& b) {
                return ogrenciSonuclariKiyas(a.toplamPuan, b.toplamPuan);
            },
            false);
        return;
    }
    ListeExtension::sirala(
        l, [](const OgrenciData& a, const OgrenciData& b) { return ogrenciSonuclariKiyas(a.toplamNet, b.toplamNet); },
        false);
}

// Offers keys that siralaHemen understands, read from the first student of the first class, so it
// is empty until getData has produced a result. A trial form offers net, its scores and its named
// courses; other forms offer net and points.
QStringList OgrenciSonuclariDataServis::getPuanSiralamalari() const
{
    QStringList l;
    if (siniflar.empty() || siniflar.front().ogrenciler.empty())
        return l;
    l << DilGenel::inst().net();
    const OgrenciData& ilk = siniflar.front().ogrenciler.front();
    if (_isDenemeFormu() && _sinavTuru() != 0) {
        for (const DenemePuanData& p : ilk.denemePuanlari)
            l << p.ad;
        for (const DenemePuanData& p : ilk.yerlestirmePuanlari)
            l << p.ad;
        for (const DersData& d : ilk.dersler)
            if (d.ad && !d.ad->isEmpty())
                l << *d.ad;
        return l;
    }
    l << DilGenel::inst().puan();
    return l;
}

}
