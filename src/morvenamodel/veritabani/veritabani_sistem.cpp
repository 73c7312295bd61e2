/*
 * Turns the text of a catalogue reply into typed records and writes them to a local SQLite
 * database. Parsing is strict and finishes before storage is touched, so a malformed reply throws
 * and yields no partial catalogue. Storing compares the reply with the rows already held, writes
 * additions and updates in one transaction, and then runs the deletions one by one. A single
 * shared instance owns the connection, which has to be opened with init() before a table is first
 * asked for, and the table objects are built on demand over that connection.
 */
#include "morvenamodel/veritabani/veritabani_sistem.h"

#include "morvenamodel/model/ogretici/ogretici_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/core/liste_kiyaslama.h"
#include "arayuz/io/helper/log_helper.h"

#include <QDir>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

// Only whole JSON numbers pass: 5 is accepted, while 5.0 and "5" throw. A missing or null key
// reads 0, so the caller cannot tell it from a real 0.
int64_t tamsayi(const Json& oge, const char* anahtar)
{
    auto it = oge.find(anahtar);
    if (it == oge.end() || it->is_null())
        return 0;
    if (!it->is_number_integer())
        throw std::invalid_argument(std::string("catalogue key ") + anahtar + " is not an integer");
    return it->get<int64_t>();
}

QString metin(const Json& oge, const char* anahtar)
{
    auto it = oge.find(anahtar);
    if (it == oge.end() || it->is_null())
        return QString();
    if (!it->is_string())
        throw std::invalid_argument(std::string("catalogue key ") + anahtar + " is not a text");
    return QString::fromStdString(it->get<std::string>());
}

// The items of one list key; a missing or null key is an empty list.
const Json& liste(const Json& cevap, const char* anahtar)
{
    // Static because the function returns a reference, which must stay valid after the call. The
    // other return path points into the caller's document, which therefore has to outlive the loop
    // over it.
    static const Json bos = Json::array();
    auto it = cevap.find(anahtar);
    if (it == cevap.end() || it->is_null())
        return bos;
    if (!it->is_array())
        throw std::invalid_argument(std::string("catalogue key ") + anahtar + " is not a list");
    // Checked up front so that the field readers only ever look up keys in objects.
    for (const auto& oge : *it) {
        if (!oge.is_object())
            throw std::invalid_argument(std::string("catalogue list ") + anahtar + " holds a non-record");
    }
    return *it;
}

// Uses just the additions and updates of the comparison, so a stored row that the reply leaves out
// is not removed here.
template <class Tablo, class X>
void ekleVeGuncelle(Tablo& tablo, std::vector<X>& saklananlar, std::vector<X>& yeniler, SqliteBatch& batch)
{
    ListeKiyaslama<X> kiyas(saklananlar, yeniler);
    for (X* kayit : kiyas.eklenecekler)
        tablo.ekleBase(*kayit, &batch);
    for (X* kayit : kiyas.guncellenecekler)
        tablo.guncelleBase(*kayit, &batch);
}

}  // namespace

OgreticiKatalog OgreticiKatalog::fromJsonMetni(const QByteArray& metinBaytlari)
{
    OgreticiKatalog katalog;
    if (metinBaytlari.trimmed().isEmpty())
        return katalog;
    Json cevap;
    try {
        cevap = Json::parse(metinBaytlari.constData(), metinBaytlari.constData() + metinBaytlari.size());
    } catch (const Json::exception& e) {
        // Rethrown as the type the other checks use, so callers handle one kind of exception for a
        // bad reply.
        throw std::invalid_argument(std::string("catalogue reply is not JSON: ") + e.what());
    }
    // Without this check a top-level array or number would look like a reply with no lists,
    // because find() on a non-object finds nothing.
    if (!cevap.is_object())
        throw std::invalid_argument("catalogue reply is not a record");

    for (const auto& o : liste(cevap, "a")) {
        OgreticiEntity k;
        k.a = tamsayi(o, "a");
        // Reply keys and field names do not run in parallel: key "f" fills c here, and key "d"
        // fills l further down. Change a pair only together with the reply's format.
        k.c = tamsayi(o, "f");
        k.d = metin(o, "g");
        k.e = metin(o, "h");
        k.f = metin(o, "k");
        k.g = metin(o, "l");
        k.h = tamsayi(o, "m");
        k.k = tamsayi(o, "n");
        k.l = tamsayi(o, "d");
        k.m = metin(o, "o");
        katalog.ogreticiler.push_back(std::move(k));
    }
    for (const auto& o : liste(cevap, "b")) {
        OgreticiResimEntity k;
        k.a = tamsayi(o, "a");
        k.b = tamsayi(o, "b");
        k.c = tamsayi(o, "d");
        k.d = tamsayi(o, "k");
        k.e = metin(o, "f");
        katalog.resimler.push_back(std::move(k));
    }
    for (const auto& o : liste(cevap, "c")) {
        OgreticiAdimEntity k;
        k.a = tamsayi(o, "a");
        k.b = tamsayi(o, "b");
        k.c = tamsayi(o, "f");
        k.d = tamsayi(o, "g");
        k.e = tamsayi(o, "h");
        katalog.adimlar.push_back(std::move(k));
    }
    for (const auto& o : liste(cevap, "d")) {
        OgreticiGrupEntity k;
        k.a = tamsayi(o, "a");
        k.b = tamsayi(o, "b");
        k.c = metin(o, "f");
        k.d = tamsayi(o, "g");
        katalog.gruplar.push_back(std::move(k));
    }
    // A missing kind reads 0, which matches no table, so that entry is skipped when the deletions
    // are applied.
    for (const auto& o : liste(cevap, "e"))
        katalog.silinenler.push_back({tamsayi(o, "a"), int(tamsayi(o, "b"))});
    return katalog;
}

VeritabaniSistem::VeritabaniSistem() = default;
// Defined here, where the table classes are complete; the header only forward-declares them, and
// unique_ptr needs the full type to delete one.
VeritabaniSistem::~VeritabaniSistem() = default;

VeritabaniSistem& VeritabaniSistem::inst()
{
    static VeritabaniSistem tek;
    return tek;
}

SqliteBaglanti& VeritabaniSistem::baglanti()
{
    if (!_baglanti.isAcik())
        throw VeritabaniHatasi("the system database is not open");
    return _baglanti;
}

void VeritabaniSistem::init()
{
    _type = VeritabaniType::sqllite;
    if (_baglanti.isAcik())
        return;
    const QString klasor = Veritabani::getSqlliteVeritabaniKlasorYol();
    // SQLite can create the database file but not the folder it sits in.
    QDir().mkpath(klasor);
    _baglanti.ac(klasor + QLatin1Char('/') + QLatin1String(dosyaAdi), surum, &VeritabaniSistem::onCreate,
                 &VeritabaniSistem::onUpgrade);
}

void VeritabaniSistem::kapat() { _baglanti.kapat(); }

void VeritabaniSistem::onCreate(SqliteBaglanti& baglanti)
{
    OgreticiDbTablo::onCreate(baglanti);
    OgreticiAdimDbTablo::onCreate(baglanti);
    OgreticiGrupDbTablo::onCreate(baglanti);
    OgreticiResimDbTablo::onCreate(baglanti);
}

void VeritabaniSistem::onUpgrade(SqliteBaglanti& baglanti, int eskiSurum)
{
    // A version 1 file gains the column, with NULL in its existing rows. A failure, such as the
    // column being there already, is logged and does not stop the opening.
    if (eskiSurum < 2) {
        try {
            baglanti.calistir("ALTER TABLE b ADD COLUMN m TEXT");
        } catch (const std::exception& e) {
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("VeritabaniSistem->_onUpgrade"));
        }
    }
}

OgreticiGrupDbTablo& VeritabaniSistem::ogreticiGrup()
{
    if (!_ogreticiGrup)
        _ogreticiGrup = std::make_unique<OgreticiGrupDbTablo>(baglanti());
    return *_ogreticiGrup;
}

OgreticiDbTablo& VeritabaniSistem::ogretici()
{
    if (!_ogretici)
        _ogretici = std::make_unique<OgreticiDbTablo>(baglanti());
    return *_ogretici;
}

OgreticiAdimDbTablo& VeritabaniSistem::ogreticiAdim()
{
    if (!_ogreticiAdim)
        _ogreticiAdim = std::make_unique<OgreticiAdimDbTablo>(baglanti());
    return *_ogreticiAdim;
}

OgreticiResimDbTablo& VeritabaniSistem::ogreticiResim()
{
    if (!_ogreticiResim)
        _ogreticiResim = std::make_unique<OgreticiResimDbTablo>(baglanti());
    return *_ogreticiResim;
}

// False does not always mean nothing changed: if a deletion throws, the committed additions and
// updates stay, and so do the deletions before it.
bool VeritabaniSistem::ogreticileriEsitle(const OgreticiKatalog& katalog)
{
    try {
        return _ogreticileriEsitleSqllite(katalog);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("VeritabaniSistem->ogreticileriEsitle"));
        return false;
    }
}

bool VeritabaniSistem::_ogreticileriEsitleSqllite(const OgreticiKatalog& katalog)
{
    auto ogreticiler = ogretici().listele(false);
    auto adimlar = ogreticiAdim().listele(false);
    auto gruplar = ogreticiGrup().listele(false);
    auto resimler = ogreticiResim().listele(false);

    // A working copy, since the comparison takes its lists as non-const while the caller's
    // catalogue is const.
    OgreticiKatalog yeni = katalog;
    {
        SqliteIslem islem(baglanti());
        SqliteBatch batch(baglanti());
        ekleVeGuncelle(ogretici(), ogreticiler, yeni.ogreticiler, batch);
        ekleVeGuncelle(ogreticiAdim(), adimlar, yeni.adimlar, batch);
        ekleVeGuncelle(ogreticiGrup(), gruplar, yeni.gruplar, batch);
        ekleVeGuncelle(ogreticiResim(), resimler, yeni.resimler, batch);
        // The batch is committed before the transaction that encloses it; the closing brace then
        // ends both before any deletion starts.
        batch.commit();
        islem.commit();
    }
    // Deletions come after the transaction, each on its own; only these remove rows.
    for (const auto& silinen : katalog.silinenler) {
        // The kind codes do not follow the order of the reply's lists. For example, an entry {"a":
        // 7, "b": 2} removes step 7, although steps arrive in the third list. Unknown kinds are
        // passed over without an error.
        switch (silinen.tur) {
        case 1:
            ogretici().silFromUid(silinen.uid);
            break;
        case 2:
            ogreticiAdim().silFromUid(silinen.uid);
            break;
        case 3:
            ogreticiGrup().silFromUid(silinen.uid);
            break;
        case 4:
            ogreticiResim().silFromUid(silinen.uid);
            break;
        default:
            break;
        }
    }
    return true;
}
