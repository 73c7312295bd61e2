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

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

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
struct Sinir {
    enum class Tur { tamsayi, reel, metin, toplam, yanitlar };
    char tablo;
    const char* sutun;
    Tur tur;
    double enAz;
    double enCok;  // for a text its characters, for stored answers their items
};

const std::vector<Sinir>& sinirlar()
{
    using S = DegerSinirlari;
    using T = Sinir::Tur;
    constexpr double soru = double(S::enFazlaSoru);
    constexpr double kitapcik = double(S::enFazlaKitapcik - 1);
    constexpr double tarih = double(S::enGecTarih);
    static const std::vector<Sinir> liste{
        // Results: the counts of scoring, its net and points, the answers of the form read.
        {'s', "g", T::tamsayi, 0, soru},
        {'s', "h", T::tamsayi, 0, soru},
        {'s', "k", T::tamsayi, 0, soru},
        {'s', "g+h+k", T::toplam, 0, soru},
        {'s', "l", T::reel, -S::enFazlaNet, S::enFazlaNet},
        {'s', "m", T::reel, -S::enFazlaPuan, S::enFazlaPuan},
        {'s', "f", T::yanitlar, 0, soru},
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
    };
    return liste;
}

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
    case Sinir::Tur::yanitlar:
        // One item a question, joined by ",": a text shorter than the bound has fewer separators.
        return "(length(" + a + ") >= " + sayi(s.enCok) + " AND length(" + a + ") - length(replace(" + a +
               ", ',', '')) >= " + sayi(s.enCok) + ")";
    }
    return "0";
}

}  // namespace

void Veritabani::degerleriDenetle(SqliteBaglanti& db)
{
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
            throw VeritabaniHatasi("table " + kural.tablo + ", row " + satir.metinOlarak("kimlik").toStdString() +
                                   ": column " + s->sutun + " holds a value the program does not write (bound " +
                                   sayi(s->enAz) + " to " + sayi(s->enCok) + ")");
        }
        throw VeritabaniHatasi("table " + kural.tablo + ", row " + satir.metinOlarak("kimlik").toStdString() +
                               " holds a value its reader does not take");
    }
}
