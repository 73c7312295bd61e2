#include "morvenamodel/veritabani/veritabani.h"

#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/deger_sinirlari.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/form_klasor/form_klasor_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/mesaj_sablon/mesaj_sablon_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_db_tablo.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_db_tablo.h"
#include "morvenamodel/model/sinav_ogrenci/sinav_ogrenci_db_tablo.h"
#include "morvenamodel/model/sms_api/sms_api_db_tablo.h"
#include "morvenamodel/model/sms_gonderim/sms_gonderim_db_tablo.h"
#include "morvenamodel/model/sonuc/sonuc_db_tablo.h"
#include "morvenamodel/model/standart_data/standart_data_db_tablo.h"
#include "morvenamodel/model/tyt_net/tyt_net_db_tablo.h"
#include "morvenamodel/tablo/veritabani_sema.h"

#include "arayuz/io/helper/resim_helper.h"

#include <QBuffer>
#include <QImageReader>

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace {

// SQLite's storage classes, by the names typeof() gives them, with one bit each.
struct Sinif {
    unsigned bit;
    const char* ad;
};
constexpr std::array<Sinif, 5> siniflar{{{1, "null"}, {2, "integer"}, {4, "real"}, {8, "text"}, {16, "blob"}}};
constexpr unsigned hepsi = 31;

SqlDeger ornek(unsigned bit)
{
    switch (bit) {
    case 2: return SqlDeger(int64_t(0));
    case 4: return SqlDeger(0.5);
    case 8: return SqlDeger(QStringLiteral("x"));
    case 16: return SqlDeger(QByteArray("x"));
    default: return SqlDeger();
    }
}

// The class a value of the declared type is stored with, by SQLite's affinity rules.
unsigned bildirilenSinif(const QString& tur)
{
    if (tur.contains(QLatin1String("INT")))
        return 2;
    if (tur.contains(QLatin1String("CHAR")) || tur.contains(QLatin1String("CLOB")) || tur.contains(QLatin1String("TEXT")))
        return 8;
    if (tur.isEmpty() || tur.contains(QLatin1String("BLOB")))
        return 16;
    return 4;
}

struct SutunKurali {
    std::string ad;
    QString tur;         // as declared, in capitals
    unsigned bildirilen;  // the class of that declared type
    unsigned izinli;
};

// One table's columns whose values are bounded.
struct TabloKurali {
    std::string tablo;
    std::vector<SutunKurali> sutunlar;
};

using Okuyucu = std::function<void(const SqlMap&)>;

template <class T, class... A>
void okuyucuEkle(std::map<std::string, Okuyucu>& okuyucular, SqliteBaglanti& baglanti, A&... argumanlar)
{
    auto tablo = std::make_shared<T>(baglanti, argumanlar...);
    okuyucular[tablo->tabloAdi()] = [tablo](const SqlMap& satir) { (void)tablo->getFromSqlMap(satir); };
}

bool okunurMu(const Okuyucu& okuyucu, const SqlMap& satir)
{
    try {
        okuyucu(satir);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string sinifListesi(unsigned izinli)
{
    std::string l;
    for (const Sinif& s : siniflar)
        if (izinli & s.bit)
            l += std::string(l.empty() ? "" : ",") + "'" + s.ad + "'";
    return l;
}

std::vector<TabloKurali> kurallariCikar()
{
    // The tables as the creation step makes them, and their row readers on it.
    SqliteBaglanti ornekDb;
    ornekDb.acHam(QStringLiteral(":memory:"));
    Veritabani::onCreate(ornekDb);
    Veritabani& vt = Veritabani::inst();
    std::map<std::string, Okuyucu> okuyucular;
    okuyucuEkle<CevapAnahtariDbTablo>(okuyucular, ornekDb);
    okuyucuEkle<DersDbTablo>(okuyucular, ornekDb, vt);
    okuyucuEkle<DesenDbTablo>(okuyucular, ornekDb);
    okuyucuEkle<FormKlasorDbTablo>(okuyucular, ornekDb, vt);
    okuyucuEkle<FormKlasorItemDbTablo>(okuyucular, ornekDb);
    okuyucuEkle<KagitDbTablo>(okuyucular, ornekDb, vt);
    okuyucuEkle<KazanimDbTablo>(okuyucular, ornekDb);
    okuyucuEkle<KazanimGrupDbTablo>(okuyucular, ornekDb);
    okuyucuEkle<OgrenciDbTablo>(okuyucular, ornekDb, vt);
    okuyucuEkle<OkulDbTablo>(okuyucular, ornekDb, vt);
    okuyucuEkle<OptikFormDbTablo>(okuyucular, ornekDb, vt);
    okuyucuEkle<OptikFormAlanDbTablo>(okuyucular, ornekDb);
    okuyucuEkle<OptikFormUyariDbTablo>(okuyucular, ornekDb);
    okuyucuEkle<SinavDbTablo>(okuyucular, ornekDb, vt);
    okuyucuEkle<SinavGrupDbTablo>(okuyucular, ornekDb);
    okuyucuEkle<SinavKazanimDbTablo>(okuyucular, ornekDb);
    okuyucuEkle<SmsGonderimDbTablo>(okuyucular, ornekDb);
    okuyucuEkle<MesajSablonDbTablo>(okuyucular, ornekDb);
    okuyucuEkle<SonucDbTablo>(okuyucular, ornekDb);
    okuyucuEkle<StandartDataDbTablo>(okuyucular, ornekDb);
    okuyucuEkle<SmsApiDbTablo>(okuyucular, ornekDb);
    okuyucuEkle<TytNetDbTablo>(okuyucular, ornekDb);
    okuyucuEkle<SinavOgrenciDbTablo>(okuyucular, ornekDb);

    std::vector<TabloKurali> kurallar;
    for (char harf : VeritabaniSema::olusturmaSirasi) {
        const std::string tablo(1, harf);
        const auto okuyucu = okuyucular.find(tablo);
        if (okuyucu == okuyucular.end())
            throw std::logic_error("no row reader for table " + tablo);
        // A row the reader takes (each column holding its declared type), then each column given
        // each class in turn: what the reader takes there is what the column may hold.
        const std::vector<SqlMap> sutunlar =
            ornekDb.sorgula("SELECT name, upper(type) AS tur, \"notnull\" AS bos FROM pragma_table_info(?)",
                            {SqlDeger(QString::fromStdString(tablo))});
        SqlMap taban;
        for (const SqlMap& s : sutunlar)
            taban.ekle(s.metinOlarak("name").toStdString(), ornek(bildirilenSinif(s.metinOlarak("tur"))));
        if (!okunurMu(okuyucu->second, taban))
            throw std::logic_error("the reader of table " + tablo + " takes no row of its declared types");
        TabloKurali kural{tablo, {}};
        for (const SqlMap& s : sutunlar) {
            const std::string ad = s.metinOlarak("name").toStdString();
            const QString tur = s.metinOlarak("tur");
            unsigned izinli = 0;
            for (const Sinif& sinif : siniflar) {
                SqlMap satir = taban;
                satir.ekle(ad, ornek(sinif.bit));
                if (okunurMu(okuyucu->second, satir))
                    izinli |= sinif.bit;
            }
            if (s.tamsayi("bos"))
                izinli &= ~1u;
            if (izinli != hepsi)
                kural.sutunlar.push_back({ad, tur, bildirilenSinif(tur), izinli});
        }
        kurallar.push_back(std::move(kural));
    }
    return kurallar;
}

const char* sinifTuru(unsigned bit)
{
    switch (bit) {
    case 2: return "INTEGER";
    case 4: return "REAL";
    case 8: return "TEXT";
    default: return "BLOB";
    }
}

// The condition that a value of the column breaks its rule. Where the file declares the column as the
// program does and the rule takes one class (a number, for a REAL column) beside NULL or not,
// "x IS NOT CAST(x AS T)" holds for exactly the values of other classes: both sides have the
// column's affinity, so the comparison converts nothing. It costs a row far less than typeof().
// NULL in a column the file declares NOT NULL is left to the integrity check, which has looked for it.
std::string kosul(const SutunKurali& k, const QString& dosyadakiTur)
{
    const std::string s = "\"" + k.ad + "\"";
    const unsigned dolu = k.izinli & ~1u;
    const bool tekSinif = dolu == k.bildirilen || (k.bildirilen == 4 && dolu == (4u | 2u));
    if (dosyadakiTur != k.tur || !(tekSinif || dolu == (hepsi & ~1u)))
        return "typeof(" + s + ") NOT IN (" + sinifListesi(k.izinli) + ")";
    std::string sonuc;
    if (tekSinif)
        sonuc = s + " IS NOT CAST(" + s + " AS " + sinifTuru(k.bildirilen) + ")";
    if (!(k.izinli & 1u))
        sonuc += (sonuc.empty() ? "" : " OR ") + s + " IS NULL";
    return sonuc;
}

const std::vector<TabloKurali>& kurallar()
{
    static const std::vector<TabloKurali> liste = kurallariCikar();
    return liste;
}

// A bound of the values the program writes to a column (or, for a sum, to columns "g+h+k").
// `ifade`: for a bound that depends on other rows (a reference, the exam's question count), the
// condition that a row breaks it, and `aciklama` the bound in words.
struct Sinir {
    enum class Tur { tamsayi, reel, metin, toplam, yanitlar, ifade };
    char tablo;
    const char* sutun;
    Tur tur;
    double enAz;
    double enCok;  // for a text its characters, for stored answers their items
    const char* ifade = nullptr;
    const char* aciklama = nullptr;
};

std::vector<Sinir> sinirlariKur()
{
    using S = DegerSinirlari;
    using T = Sinir::Tur;
    constexpr double soru = double(S::enFazlaSoru);
    constexpr double kitapcik = double(S::enFazlaKitapcik - 1);
    constexpr double tarih = double(S::enGecTarih);
    std::vector<Sinir> liste{
        // Results: the counts of scoring, its net and points, the answers of the form read.
        {'s', "g", T::tamsayi, 0, soru},
        {'s', "h", T::tamsayi, 0, soru},
        {'s', "k", T::tamsayi, 0, soru},
        {'s', "g+h+k", T::toplam, 0, soru},
        {'s', "l", T::reel, -S::enFazlaNet, S::enFazlaNet},
        {'s', "m", T::reel, -S::enFazlaPuan, S::enFazlaPuan},
        {'s', "f", T::yanitlar, 0, soru, nullptr, "an item a question, each marked option one of its field's"},
        // Answer keys and papers: booklets of a form, a question's points.
        {'a', "e", T::tamsayi, 0, kitapcik},
        {'a', "k", T::reel, -S::enFazlaSoruPuani, S::enFazlaSoruPuani},
        {'d', "g", T::tamsayi, 0, kitapcik},
        // Exams: questions, dates, the name.
        {'m', "h", T::tamsayi, 0, soru},
        {'m', "l", T::tamsayi, 0, tarih},
        {'m', "n", T::tamsayi, 0, tarih},
        {'m', "o", T::tamsayi, 0, tarih},
        {'m', "c", T::metin, 0, double(S::sinavAd)},
        // Students: name, class and e-mail (column m), typed or read from a workbook.
        {'f', "d", T::metin, 0, double(S::hucreMetni)},
        {'f', "f", T::metin, 0, double(S::hucreMetni)},
        {'f', "m", T::metin, 0, double(S::hucreMetni)},
        {'f', "l", T::ifade, 0, 0, "morvena_resim_bozuk(l)", "a picture of at most 20000 pixels a side"},
        // Papers: the student's name, class and number, as the student's record holds them.
        {'d', "d", T::metin, 0, double(S::hucreMetni)},
        {'d', "e", T::metin, 0, double(S::hucreMetni)},
        {'d', "f", T::metin, 0, double(S::hucreMetni)},
        // References: a result's paper, a key's exam. An exam's form is not one: the shipped forms
        // are no rows of the file.
        // A result's paper is asked of a set of the paper ids: the results are many, and each would
        // otherwise walk the papers' tree.
        {'s', "d", T::ifade, 0, 0, "morvena_kagit_yok(d)", "the id of a paper of the file"},
        {'a', "c", T::ifade, 0, 0, "NOT EXISTS (SELECT 1 FROM m WHERE m.a = a.c)", "the id of an exam of the file"},
        // A key's question, and the question of the first booklet it stands for, lie within its exam.
        {'a', "f", T::ifade, 0, 0, "NOT (a.f BETWEEN 1 AND (SELECT m.h FROM m WHERE m.a = a.c))",
         "1 to the exam's question count"},
        {'a', "g", T::ifade, 0, 0, "NOT (a.g BETWEEN 0 AND (SELECT m.h FROM m WHERE m.a = a.c))",
         "0 to the exam's question count"},
        // A key's answer word: -2 to 1, or a set of the options of the exam's form (bit i + 1 for
        // option i, up to its widest answer field); a form without answer fields bounds nothing past
        // the word's width.
        {'a', "h", T::ifade, 0, 0,
         "a.h < -2 OR (a.h > 1 AND (a.h >> (1 + (SELECT min(62, coalesce(max(length(k.h)), 62)) FROM k WHERE k.m = 5 AND "
         "k.c = (SELECT m.e FROM m WHERE m.a = a.c)))) <> 0)",
         "-2 to 1, or bits of the options of the exam's form"},
    };
    // Every record's id is positive, as the id scheme makes them.
    for (char harf : VeritabaniSema::olusturmaSirasi)
        liste.push_back({harf, "a", T::ifade, 0, 0, "a < 1", "a positive id"});
    return liste;
}

const std::vector<Sinir>& sinirlar()
{
    static const std::vector<Sinir> liste = sinirlariKur();
    return liste;
}

// The answer field a result's answers text is read with: the field of the exam's form for the
// result's course (on a trial-exam form with a course), else the form's first answer field.
struct CevapAlani {
    bool sayisal = false;
    int64_t secenek = 0;  // option characters of an item
};

struct YanitBaglami {
    std::unordered_set<int64_t> kagitlar;
    std::unordered_map<int64_t, int64_t> sinavFormu;
    std::unordered_map<int64_t, int64_t> formTuru;
    // A form's answer fields in id order, with their course.
    std::unordered_map<int64_t, std::vector<std::pair<int64_t, CevapAlani>>> alanlar;

    explicit YanitBaglami(SqliteBaglanti& db)
    {
        db.gez("SELECT a FROM d", {}, [&](const SqliteSatir& r) { kagitlar.insert(r.tamsayi(0)); });
        db.gez("SELECT a, e FROM m", {}, [&](const SqliteSatir& r) { sinavFormu[r.tamsayi(0)] = r.tamsayi(1); });
        db.gez("SELECT a, f FROM h", {}, [&](const SqliteSatir& r) { formTuru[r.tamsayi(0)] = r.tamsayi(1); });
        db.gez("SELECT c, d, s, h FROM k WHERE m = 5 ORDER BY a", {}, [&](const SqliteSatir& r) {
            alanlar[r.tamsayi(0)].push_back({r.tamsayi(1), CevapAlani{r.tamsayi(2) == 1, r.metin(3).size()}});
        });
    }

    const CevapAlani* alan(int64_t sinav, int64_t ders) const
    {
        const auto form = sinavFormu.find(sinav);
        if (form == sinavFormu.end())
            return nullptr;
        const auto l = alanlar.find(form->second);
        if (l == alanlar.end() || l->second.empty())
            return nullptr;
        const auto tur = formTuru.find(form->second);
        if (tur != formTuru.end() && tur->second == 2 && ders != 0) {
            for (const auto& [d, a] : l->second)
                if (d == ders)
                    return &a;
            return nullptr;
        }
        return &l->second.front().second;
    }
};

// True when an answers text is not one the writer makes: more items than questions can be, or, for a
// marking field, an item other than "-1" or option indexes of the field joined by ":". Typed answers
// of a numeric field may hold anything but ",". Read in place, without a copy.
bool yanitlarBozuk(std::string_view t, const CevapAlani* alan)
{
    if (t.empty())
        return false;
    int64_t ayirici = 0;
    for (const char c : t)
        ayirici += c == ',';
    if (ayirici >= DegerSinirlari::enFazlaSoru)
        return true;
    if (!alan || alan->sayisal)
        return false;
    size_t i = 0;
    while (i <= t.size()) {
        // One part of an item: "-1", or an index of the field's options; an empty item is a blank.
        const size_t bas = i;
        const bool eksi = i < t.size() && t[i] == '-';
        if (eksi)
            ++i;
        int64_t deger = 0;
        int basamak = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            if (++basamak > 18)
                return true;
            deger = deger * 10 + (t[i] - '0');
            ++i;
        }
        const bool bos = i == bas;
        if (!bos && (basamak == 0 || (eksi ? deger != 1 : deger >= alan->secenek)))
            return true;
        if (i == t.size())
            break;
        if (t[i] != ',' && t[i] != ':')
            return true;
        if (t[i] == ':' && bos)
            return true;
        ++i;
    }
    return false;
}

// A picture whose header claims sides no screen or page of the program takes (a decode bomb). Bytes
// that are no picture are shown as none, and pass.
bool resimSiniriAsar(const char* veri, int boy)
{
    const QByteArray b = QByteArray::fromRawData(veri, boy);
    QBuffer tampon;
    tampon.setData(b);
    if (!tampon.open(QIODevice::ReadOnly))
        return false;
    QImageReader okuyucu(&tampon);
    if (okuyucu.format().isEmpty())
        return false;
    const QSize boyut = okuyucu.size();
    return !boyut.isValid() || boyut.width() > ResimHelper::enBuyukKenar || boyut.height() > ResimHelper::enBuyukKenar;
}

void yanitlarBozukIslevi(sqlite3_context* ctx, int, sqlite3_value** v)
{
    const auto* b = static_cast<const YanitBaglami*>(sqlite3_user_data(ctx));
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v[0]));
    const std::string_view metin(t ? t : "", size_t(sqlite3_value_bytes(v[0])));
    sqlite3_result_int(ctx, yanitlarBozuk(metin, b->alan(sqlite3_value_int64(v[1]), sqlite3_value_int64(v[2]))));
}

void kagitYokIslevi(sqlite3_context* ctx, int, sqlite3_value** v)
{
    const auto* b = static_cast<const YanitBaglami*>(sqlite3_user_data(ctx));
    sqlite3_result_int(ctx, sqlite3_value_type(v[0]) != SQLITE_INTEGER || !b->kagitlar.count(sqlite3_value_int64(v[0])));
}

void resimBozukIslevi(sqlite3_context* ctx, int, sqlite3_value** v)
{
    if (sqlite3_value_type(v[0]) != SQLITE_BLOB) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const auto* veri = static_cast<const char*>(sqlite3_value_blob(v[0]));
    sqlite3_result_int(ctx, veri && resimSiniriAsar(veri, sqlite3_value_bytes(v[0])));
}

// The checks above as SQL functions of the connection while the check runs.
class Islevler {
public:
    explicit Islevler(SqliteBaglanti& db) : _db(db.ham()), _baglam(db)
    {
        sqlite3_create_function(_db, "morvena_yanitlar_bozuk", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &_baglam,
                                &yanitlarBozukIslevi, nullptr, nullptr);
        sqlite3_create_function(_db, "morvena_resim_bozuk", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                &resimBozukIslevi, nullptr, nullptr);
        sqlite3_create_function(_db, "morvena_kagit_yok", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &_baglam,
                                &kagitYokIslevi, nullptr, nullptr);
    }
    ~Islevler()
    {
        sqlite3_create_function(_db, "morvena_yanitlar_bozuk", 3, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
        sqlite3_create_function(_db, "morvena_resim_bozuk", 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
        sqlite3_create_function(_db, "morvena_kagit_yok", 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
    }
    Islevler(const Islevler&) = delete;
    Islevler& operator=(const Islevler&) = delete;

private:
    sqlite3* _db;
    YanitBaglami _baglam;
};

std::string sayi(double x)
{
    // Whole bounds as integers, so an integer column compares without a conversion.
    if (x == double(int64_t(x)))
        return std::to_string(int64_t(x));
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", x);
    return b;
}

// The condition that a value breaks the bound. NULL breaks none: where a column may not hold it,
// the class rule says so.
std::string kosul(const Sinir& s)
{
    const std::string a = "\"" + std::string(s.sutun) + "\"";
    switch (s.tur) {
    case Sinir::Tur::tamsayi:
    case Sinir::Tur::reel:
        // Infinities lie outside every bound; SQLite keeps no NaN.
        return "NOT (" + a + " BETWEEN " + sayi(s.enAz) + " AND " + sayi(s.enCok) + ")";
    case Sinir::Tur::toplam:
        return "(g + h + k) > " + sayi(s.enCok);
    case Sinir::Tur::metin:
        return "length(" + a + ") > " + sayi(s.enCok);
    case Sinir::Tur::ifade:
        return "(" + std::string(s.ifade) + ")";
    case Sinir::Tur::yanitlar:
        // One item a question, joined by ",", read with the answer field of the result's course.
        return "morvena_yanitlar_bozuk(" + a + ", c, e)";
    }
    return "0";
}

}  // namespace

void Veritabani::degerleriDenetle(SqliteBaglanti& db)
{
    const Islevler islevler(db);
    for (const TabloKurali& kural : kurallar()) {
        std::map<std::string, QString> dosyadakiTurler;
        for (const SqlMap& s : db.sorgula("SELECT name, upper(type) AS tur FROM pragma_table_info(?)",
                                          {SqlDeger(QString::fromStdString(kural.tablo))}))
            dosyadakiTurler[s.metinOlarak("name").toStdString()] = s.metinOlarak("tur");
        // One pass over the table, stopping at the first row that breaks a rule; its classes say which.
        // Names and classes come from the program's own schema and readers, never from the file.
        std::string secim = "SELECT a AS kimlik";
        std::string kosullar;
        for (const SutunKurali& k : kural.sutunlar) {
            secim += ", typeof(\"" + k.ad + "\") AS \"" + k.ad + "\"";
            kosullar += (kosullar.empty() ? "" : " OR ") + kosul(k, dosyadakiTurler[k.ad]);
        }
        std::vector<const Sinir*> tablodakiler;
        for (const Sinir& s : sinirlar()) {
            if (s.tablo != kural.tablo.front())
                continue;
            tablodakiler.push_back(&s);
            kosullar += (kosullar.empty() ? "" : " OR ") + kosul(s);
        }
        if (kosullar.empty())
            continue;
        const std::vector<SqlMap> bozuk = db.sorgula(secim + " FROM \"" + kural.tablo + "\" WHERE " + kosullar + " LIMIT 1");
        if (bozuk.empty())
            continue;
        const SqlMap& satir = bozuk.front();
        for (const SutunKurali& k : kural.sutunlar) {
            const QString tur = satir.metinOlarak(k.ad);
            bool izinli = false;
            for (const Sinif& s : siniflar)
                izinli = izinli || ((k.izinli & s.bit) && tur == QLatin1String(s.ad));
            if (!izinli)
                throw VeritabaniHatasi("table " + kural.tablo + ", row " + satir.metinOlarak("kimlik").toStdString() +
                                       ": column " + k.ad + " holds " + tur.toStdString() + ", which its reader does not take");
        }
        for (const Sinir* s : tablodakiler) {
            if (db.sorgula("SELECT 1 FROM \"" + kural.tablo + "\" WHERE a IS ? AND (" + kosul(*s) + ")",
                           {satir.bul("kimlik") ? *satir.bul("kimlik") : SqlDeger()})
                    .empty())
                continue;
            const std::string sinir = s->aciklama ? std::string(s->aciklama) : sayi(s->enAz) + " to " + sayi(s->enCok);
            throw VeritabaniHatasi("table " + kural.tablo + ", row " + satir.metinOlarak("kimlik").toStdString() +
                                   ": column " + s->sutun + " holds a value the program does not write (bound " +
                                   sinir + ")");
        }
        throw VeritabaniHatasi("table " + kural.tablo + ", row " + satir.metinOlarak("kimlik").toStdString() +
                               " holds a value its reader does not take");
    }
}
