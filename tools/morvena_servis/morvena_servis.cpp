/*
 * Answers the application's HTTP calls out of an SQLite database. isle records an accepted call,
 * lets the first matching rule replace the answer, and otherwise passes it to esitle or, through
 * islemYap, to a page method chosen by number. A page method returns a Sonuc, which isle turns
 * into an envelope, raw bytes or a bare status. QR sign-ins stay open in _qrBekleyenler until an
 * approval, a newer call with the same code or a timer ends them. The public setters and the
 * /_kontrol/ paths change the same tables and members that the pages read.
 */
#include "morvena_servis.h"

#include "arayuz/io/servis/talep.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>
#include <QTimer>
#include <QUrlQuery>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <set>
#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace {

// A prepared statement with positional binding; throws on SQLite errors.
class Sorgu {
public:
    // The SQL must hold one statement; each ? in it is filled by one bagla or baglaBlob call
    // before the first adim.
    Sorgu(sqlite3* db, const char* sql) : _db(db)
    {
        // On an error SQLite leaves _st null, so nothing is left to finalize although the
        // destructor does not run for an object whose constructor threw.
        if (sqlite3_prepare_v2(db, sql, -1, &_st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    // Finalizing by scope matters for the whole connection: sqlite3_close refuses to close while a
    // statement is still open.
    ~Sorgu() { sqlite3_finalize(_st); }
    // SQLite counts parameters from 1, so _n is raised before it is used. The calls must follow
    // the order of the question marks: the second call fills the second one.
    Sorgu& bagla(int64_t v) { sqlite3_bind_int64(_st, ++_n, v); return *this; }
    Sorgu& bagla(const QString& v)
    {
        // A null QString becomes an empty text and not SQL NULL, because constData() of an empty
        // array still points at a terminator.
        const QByteArray u = v.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy; u is gone when this method returns,
        // long before adim runs.
        sqlite3_bind_text(_st, ++_n, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Sorgu& bagla(const std::string& v) { sqlite3_bind_text(_st, ++_n, v.data(), int(v.size()), SQLITE_TRANSIENT); return *this; }
    Sorgu& baglaBlob(const QByteArray& v) { sqlite3_bind_blob(_st, ++_n, v.constData(), int(v.size()), SQLITE_TRANSIENT); return *this; }
    // True means a row is ready to be read, false that the statement has finished. An INSERT,
    // UPDATE or DELETE is carried out completely by a single call, so its result can be dropped.
    bool adim()
    {
        const int r = sqlite3_step(_st);
        if (r == SQLITE_ROW)
            return true;
        if (r == SQLITE_DONE)
            return false;
        throw std::runtime_error(sqlite3_errmsg(_db));
    }
    // Columns count from 0, unlike the parameters. SQL NULL reads as 0.
    int64_t tam(int k) const { return sqlite3_column_int64(_st, k); }
    QString metin(int k) const { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(_st, k))); }
    std::string metinS(int k) const
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_st, k));
        // A std::string must not be built from a null pointer, which is what SQLite returns for
        // NULL, for example for the json of a deleted esitleme row.
        return p ? std::string(p) : std::string();
    }
    QByteArray blob(int k) const
    {
        // For an empty blob SQLite gives a null pointer and a size of 0, which becomes an empty
        // array.
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(_st, k)), sqlite3_column_bytes(_st, k));
    }

private:
    // Kept for the error text in adim; the connection belongs to MorvenaServis and must outlive
    // the statement.
    sqlite3* _db;
    sqlite3_stmt* _st = nullptr;
    int _n = 0;
};

// Runs SQL without parameters or results, which may hold several statements, such as the schema or
// BEGIN and COMMIT. Failure is thrown.
void calistir(sqlite3* db, const char* sql)
{
    char* hata = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &hata) != SQLITE_OK) {
        // The message is copied first, because the buffer belongs to SQLite and is released on the
        // next line.
        std::string m = hata ? hata : "sqlite";
        sqlite3_free(hata);
        throw std::runtime_error(m);
    }
}

constexpr const char* sema = R"(
CREATE TABLE IF NOT EXISTS cihaz (id INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT, uygulama INTEGER, tur INTEGER,
  dil TEXT, surum TEXT, detay TEXT, cikis INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS kullanici (id INTEGER PRIMARY KEY AUTOINCREMENT, email TEXT UNIQUE COLLATE NOCASE,
  sifre TEXT, tuz TEXT, ad TEXT, telefon TEXT, token TEXT, bayrak INTEGER NOT NULL DEFAULT 0, kod TEXT, kod_son INTEGER);
CREATE TABLE IF NOT EXISTS mesaj (id INTEGER PRIMARY KEY AUTOINCREMENT, cihaz INTEGER, kullanici INTEGER, metin TEXT,
  metin2 TEXT, dosya TEXT, zaman INTEGER, okunma INTEGER NOT NULL DEFAULT 0, yon INTEGER, degisim INTEGER);
CREATE TABLE IF NOT EXISTS mesaj_dosya (mesaj INTEGER PRIMARY KEY, bayt BLOB);
CREATE TABLE IF NOT EXISTS dil_dosya (id INTEGER PRIMARY KEY AUTOINCREMENT, cihaz INTEGER, ad TEXT, bayt BLOB);
CREATE TABLE IF NOT EXISTS ogretici (tur INTEGER, id INTEGER, json TEXT, zaman INTEGER, PRIMARY KEY (tur, id));
CREATE TABLE IF NOT EXISTS ogretici_resim (id INTEGER, dil TEXT, bayt BLOB, PRIMARY KEY (id, dil));
CREATE TABLE IF NOT EXISTS kullanim (uygulama INTEGER, dil TEXT, metin TEXT, zaman INTEGER, PRIMARY KEY (uygulama, dil));
CREATE TABLE IF NOT EXISTS esitleme (kullanici INTEGER, anahtar TEXT, id INTEGER, json TEXT, zaman INTEGER,
  olusma INTEGER, degisim INTEGER, silindi INTEGER NOT NULL DEFAULT 0, cihaz INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (kullanici, anahtar, id));
CREATE INDEX IF NOT EXISTS esitleme_degisim ON esitleme (kullanici, anahtar, degisim);
CREATE TABLE IF NOT EXISTS quilora (id INTEGER PRIMARY KEY AUTOINCREMENT, email TEXT UNIQUE COLLATE NOCASE, ad TEXT,
  telefon TEXT, sifre TEXT, ogrenci INTEGER, sahip INTEGER, cihaz INTEGER NOT NULL DEFAULT 0);
)";

// Reading request records: a missing integer is 0, a missing text empty, a wrong type a bad request.
struct Kayit {
    Json j;
    // Without data the record is an empty object, so its fields read as 0 or empty. Text that is
    // not JSON throws nlohmann's own parse error, which isle answers with HTTP 500, while a value
    // that is not an object becomes m = 2.
    explicit Kayit(const std::optional<std::string>& d)
    {
        j = d ? Json::parse(*d) : Json::object();
        if (!j.is_object())
            throw std::invalid_argument("data is not an object");
    }
    int64_t tam(const char* k) const
    {
        auto it = j.find(k);
        if (it == j.end() || it->is_null())
            return 0;
        // No conversion takes place: 3 is accepted, but 3.0 and "3" are refused.
        if (!it->is_number_integer())
            throw std::invalid_argument(std::string("not an integer: ") + k);
        return it->get<int64_t>();
    }
    QString metin(const char* k) const
    {
        auto it = j.find(k);
        if (it == j.end() || it->is_null())
            return {};
        if (!it->is_string())
            throw std::invalid_argument(std::string("not a text: ") + k);
        return QString::fromStdString(it->get<std::string>());
    }
    // Unlike tam and metin, a wrong type gives an empty list and no exception. The types of the
    // elements are left to the caller to check.
    Json liste(const char* k) const
    {
        auto it = j.find(k);
        return it != j.end() && it->is_array() ? *it : Json::array();
    }
};

bool emailGecerli(const QString& e)
{
    static const QRegularExpression re(QStringLiteral(R"(^[^@\s]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*\.[A-Za-z]+$)"));
    return re.match(e.trimmed()).hasMatch();
}

// Returns two hex digits per byte, so 8 bytes give 16 characters. bayt must be a multiple of 4,
// since whole 32-bit numbers are written; a remainder would stay uninitialised.
QString rastgeleHex(int bayt)
{
    QByteArray b(bayt, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(b.data()), bayt / 4);
    return QString::fromLatin1(b.toHex());
}

// The salt goes in front of the password and the result is 64 hex digits. Registration, sign-in,
// password change and reset all go through here; a different order or encoding would make the
// stored hashes stop matching.
QString ozet(const QString& tuz, const QString& sifre)
{
    return QString::fromLatin1(QCryptographicHash::hash((tuz + sifre).toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Reply data for operations that succeed with nothing to tell, so that d is present and parses as
// an object.
std::string bosNesne() { return "{}"; }

} // namespace

MorvenaServis::MorvenaServis(const QString& veritabaniYolu, QObject* ebeveyn) : QObject(ebeveyn)
{
    // SQLite expects the path in UTF-8 and creates the file if it does not exist yet.
    if (sqlite3_open(veritabaniYolu.toUtf8().constData(), &_db) != SQLITE_OK)
        throw std::runtime_error("stand-in database cannot be opened");
    calistir(_db, sema);
}

MorvenaServis::~MorvenaServis()
{
    // The timers are created without a parent, so no other object deletes them.
    for (auto& b : _qrBekleyenler)
        delete b.sayac;
    // The server goes before the database because its handler runs queries on _db.
    _sunucu.reset();
    sqlite3_close(_db);
}

// Returns false with the reason in hata(). Without a certificate path both TLS objects stay null
// and are passed to dinle like that.
bool MorvenaServis::baslat(const QHostAddress& adres, quint16 port, const QString& sertifikaYolu, const QString& anahtarYolu)
{
    QSslCertificate sertifika;
    QSslKey anahtar;
    if (!sertifikaYolu.isEmpty()) {
        const auto liste = QSslCertificate::fromPath(sertifikaYolu, QSsl::Pem);
        QFile f(anahtarYolu);
        // fromPath gives an empty list both for a file it cannot read and for one without a PEM
        // certificate, so one test covers both.
        if (liste.isEmpty() || !f.open(QIODevice::ReadOnly)) {
            _hata = QStringLiteral("certificate or key cannot be read");
            return false;
        }
        sertifika = liste.first();
        anahtar = QSslKey(f.readAll(), QSsl::Rsa, QSsl::Pem);
        // QSslKey reports a parse failure only by being null; other key types end here too, as RSA
        // is asked for explicitly.
        if (anahtar.isNull()) {
            _hata = QStringLiteral("the key is not an RSA PEM key");
            return false;
        }
    }
    // The callbacks hold this without owning it, which works because the destructor drops _sunucu
    // while the object is still whole.
    _sunucu = std::make_unique<HttpSunucu>([this](const SunucuIstek& i, std::shared_ptr<SunucuCevaplayici> c) {
        isle(i, std::move(c));
    });
    // Giving no time holds back the clock's value: when _tarihBasligi is off, and while isle sends
    // a reply with Date values of its own. Otherwise it is simdi(), so it agrees with the times in
    // the bodies.
    _sunucu->setSaat([this]() -> std::optional<int64_t> {
        if (!_tarihBasligi || _tarihBastir)
            return std::nullopt;
        return simdi();
    });
    if (!_sunucu->dinle(adres, port, sertifika, anahtar)) {
        _hata = _sunucu->hata();
        return false;
    }
    return true;
}

// Is 0 until baslat has created the server; afterwards it is the port really in use, also when 0
// was asked for.
quint16 MorvenaServis::port() const { return _sunucu ? _sunucu->port() : 0; }

// The three values are sent unchanged for the one GET path that isle knows, until the next call
// replaces them.
void MorvenaServis::setGuncellemeDurumu(QByteArray govde, QByteArray icerikTipi, int httpDurum)
{
    _guncellemeGovde = std::move(govde);
    _guncellemeTipi = std::move(icerikTipi);
    _guncellemeHttp = httpDurum;
}

// Unix time in seconds. A clock set in _saat replaces the system's, which lets expiry times and
// since-times be stepped through without waiting.
int64_t MorvenaServis::simdi() const { return _saat ? _saat() : QDateTime::currentSecsSinceEpoch(); }

void MorvenaServis::kuralEkle(SahteKural kural) { _kurallar.push_back(std::move(kural)); }
void MorvenaServis::kurallariTemizle() { _kurallar.clear(); }

// Returns copies in order of arrival, so the result stays valid while further requests are
// recorded.
std::vector<AlinanTalep> MorvenaServis::talepler(int sayfa, int islem) const
{
    std::vector<AlinanTalep> s;
    for (const auto& t : _talepler)
        if (t.sayfa == sayfa && t.islem == islem)
            s.push_back(t);
    return s;
}

// Reads the first column of the first row and gives 0 when there is none, as fits a COUNT(*)
// query.
int64_t MorvenaServis::sayi(const char* sql) const
{
    Sorgu q(_db, sql);
    return q.adim() ? q.tam(0) : 0;
}

// The responder is shared because an answer may be due after this method has returned: from a
// delayed rule or from a QR sign-in that is still waiting.
void MorvenaServis::isle(const SunucuIstek& istek, std::shared_ptr<SunucuCevaplayici> c)
{
    // Control calls are handled first, so they are not recorded and no rule applies to them. A
    // rule that matches everything therefore cannot block the call that clears the rules.
    if (istek.yol.startsWith("/_kontrol/"))
        return kontrolIsle(istek, c);
    // This call is recorded with its path alone and is answered before the rules are looked at.
    if (istek.yontem == "GET" && istek.yol == "/assets/app/5/durum.json") {
        AlinanTalep t;
        t.yol = istek.yol;
        _talepler.push_back(t);
        return c->cevapla(_guncellemeHttp, _guncellemeGovde, _guncellemeTipi);
    }
    if (istek.yontem != "POST")
        return c->cevapla(404, {}, {});

    const bool servis = istek.yol.startsWith("/servis/");
    const bool api = istek.yol.startsWith("/morvena/");
    if (!servis && !api)
        return c->cevapla(404, {}, {});
    const QByteArray kok = servis ? "servis" : "morvena";
    // Everything from the second slash on: /servis/islem gives /islem, while /servis/x/islem gives
    // /x/islem and ends in a 404. The prefix test above guarantees that the second slash exists.
    const QByteArray son = istek.yol.mid(istek.yol.indexOf('/', 1));

    AlinanTalep t;
    t.yol = istek.yol;
    // The file paths carry the envelope in a multipart field called talep, next to the file; on
    // the other paths the whole body is the envelope.
    const bool dosyaYolu = son == "/DosyaYukle" || son == "/DosyaIndir";
    if (dosyaYolu) {
        if (!cokParcaliAyir(istek.basliklar.value("content-type"), istek.govde, t.parcalar))
            return c->cevapla(400, {}, {});
        for (const auto& p : t.parcalar)
            if (p.ad == "talep")
                t.ham = p.veri;
    } else if (son == "/islem" || son == "/Long" || (api && son == "/esitle")) {
        // Synchronisation exists under /morvena/ only; the same ending under /servis/ is a 404.
        t.ham = istek.govde;
    } else {
        return c->cevapla(404, {}, {});
    }
    // A body that is no envelope is still recorded and can still match a rule. Only the page
    // methods need zarf, so it is refused further down.
    const std::optional<Talep> zarf = Talep::fromJson(t.ham.toStdString());
    if (zarf) {
        t.sayfa = zarf->s;
        t.islem = zarf->i;
        t.d = zarf->d;
        t.o = zarf->o;
    }
    // Recorded before rules and pages run, so talepler() also shows requests that were held, cut
    // off or answered with an error.
    _talepler.push_back(t);

    // Rules are tried in the order they were added and the first match decides. A negative page or
    // operation matches every number.
    for (auto it = _kurallar.begin(); it != _kurallar.end(); ++it) {
        SahteKural& k = *it;
        if ((k.sayfa >= 0 && k.sayfa != t.sayfa) || (k.islem >= 0 && k.islem != t.islem))
            continue;
        if (!k.yolSonu.isEmpty() && !istek.yol.endsWith(k.yolSonu))
            continue;
        // The copy is needed because erase below destroys the element that k refers to.
        SahteKural kopya = k;
        // adet counts the remaining uses: 1 removes the rule at its first match, 2 at its second,
        // and 0 or less keeps it until the rules are cleared. The iterator is invalid after erase,
        // which does no harm since every path below returns.
        if (k.adet > 0 && --k.adet == 0)
            _kurallar.erase(it);
        // Here the synchronisation is really carried out and only its answer is replaced or cut.
        // The rows are stored although the client sees a failure, as when a connection breaks
        // after the server has done its work.
        if (kopya.isleSonra && son == "/esitle") {
            int durum = 200;
            // The status that esitle sets is dropped; the rule's own status is sent.
            QByteArray govde = esitle(t.ham, durum);
            if (kopya.govde)
                govde = *kopya.govde;
            if (kopya.kesik)
                return c->kesikCevapla(kopya.httpDurum, govde, govde.size() / 2);
            return c->cevapla(kopya.httpDurum, govde);
        }
        // Storing the pointer keeps the responder alive without an answer after this method
        // returns.
        if (kopya.cevaplama) {
            // Held open until the client gives up.
            _tutulanlar.push_back(c);
            return;
        }
        // A body given in the rule comes first, then an envelope built from m and d; with neither
        // the body is empty.
        QByteArray govde;
        if (kopya.govde)
            govde = *kopya.govde;
        else if (kopya.m) {
            Cevap cv;
            cv.m = *kopya.m;
            cv.d = kopya.d;
            govde = QByteArray::fromStdString(cv.getJson());
        }
        const int durum = kopya.httpDurum;
        const QByteArray tip = kopya.icerikTipi;
        if (kopya.kesik)
            return c->kesikCevapla(durum, govde, govde.size() / 2, tip);
        // The values are captured by copy since the locals are gone when the timer fires. With
        // this as context object, the call is dropped if the service is destroyed first.
        if (kopya.gecikmeMs > 0)
            QTimer::singleShot(kopya.gecikmeMs, this, [c, durum, govde, tip] { c->cevapla(durum, govde, tip); });
        else
            c->cevapla(durum, govde, tip);
        return;
    }

    // Handled before the envelope check: esitle parses the raw text itself because its d is an
    // object.
    if (son == "/esitle") {
        int durum = 200;
        const QByteArray govde = esitle(t.ham, durum);
        const QByteArray tip = durum == 200 ? QByteArray("application/json; charset=utf-8") : QByteArray();
        // Each queued entry serves one synchronisation reply and lists the Date values to send, so
        // an entry with two values yields two such headers.
        if (!_tarihSirasi.empty()) {
            QList<QPair<QByteArray, QByteArray>> basliklar;
            for (const QByteArray& d : _tarihSirasi.front())
                basliklar.append({QByteArray("Date"), d});
            _tarihSirasi.pop_front();
            // Raised only around this one cevapla call, so that the clock callback from baslat
            // gives no further date for this reply.
            _tarihBastir = true;
            c->cevapla(durum, govde, tip, basliklar);
            _tarihBastir = false;
            return;
        }
        return c->cevapla(durum, govde, tip);
    }
    if (!zarf)
        return c->cevapla(400, {}, {});
    Sonuc s;
    try {
        s = islemYap(kok, t, c);
    } catch (const std::invalid_argument& e) {
        // A badly typed field is reported inside a normal HTTP 200 reply with m = 2; any other
        // exception, such as an SQLite error, becomes a bare HTTP 500.
        s = Sonuc{2, std::string("bad request: ") + e.what()};
    } catch (const std::exception& e) {
        s = Sonuc{};
        s.http = 500;
    }
    // The page method has kept the responder and will answer later; answering here would send a
    // second reply to the same request.
    if (s.bekle)
        return;
    if (s.http != 200)
        return c->cevapla(s.http, {}, {});
    // File contents are sent as they are, without the envelope around them.
    if (s.baytMi)
        return c->cevapla(200, s.bayt, "application/octet-stream");
    Cevap cv;
    cv.m = s.m;
    cv.d = s.d;
    c->cevapla(200, QByteArray::fromStdString(cv.getJson()));
}

// Page numbers count separately under each root: 50 belongs to quiloraSayfa under morvena, but to
// deleting the synchronised data under servis.
MorvenaServis::Sonuc MorvenaServis::islemYap(const QByteArray& kok, const AlinanTalep& t,
                                             const std::shared_ptr<SunucuCevaplayici>& c)
{
    if (kok == "morvena") {
        if (t.sayfa == 50 || t.sayfa == 51)
            return quiloraSayfa(t);
        return Sonuc{2, std::string("unknown page")};
    }
    switch (t.sayfa) {
    case 1: return cihazSayfa(t);
    case 2: return mesajSayfa(t);
    case 4: return kullaniciSayfa(t, c);
    case 13: return ogreticiSayfa(t);
    case 15: return kullanimSayfa(t);
    case 50:
        if (t.islem == 2) {   // deleting the user's server data
            const int64_t kullanici = tokenKullanici(t.o);
            // 14 stands for a missing or unknown token, as in the other methods that need an
            // account.
            if (!kullanici)
                return Sonuc{14, std::nullopt};
            // Only the synchronised rows go; the account and its token stay valid.
            esitlemeVerisiniSil(kullanici);
            return Sonuc{1, bosNesne()};
        }
        break;
    default: break;
    }
    return Sonuc{2, std::string("unknown page")};
}

// Returns 0 when no account matches, which cannot be mistaken for one because ids start at 1.
int64_t MorvenaServis::tokenKullanici(const std::optional<std::string>& token) const
{
    // The test for an empty token is essential: a password reset stores an empty text in the token
    // column, and without this test an empty token would match such an account.
    if (!token || token->empty())
        return 0;
    Sorgu q(_db, "SELECT id FROM kullanici WHERE token = ?");
    q.bagla(*token);
    return q.adim() ? q.tam(0) : 0;
}

// Reads the row afresh, so a caller that has just assigned a token must have written it before
// calling. An unknown id gives an empty text. The id is in "a" and the token in "b" here, while
// the registration reply has them the other way round.
std::string MorvenaServis::girisCevap(int64_t kullaniciId) const
{
    Sorgu q(_db, "SELECT id, token, telefon, email, ad, bayrak FROM kullanici WHERE id = ?");
    q.bagla(kullaniciId);
    if (!q.adim())
        return {};
    Json j = Json::object();
    j["a"] = q.tam(0);
    j["b"] = q.metinS(1);
    j["c"] = q.metinS(2);
    j["d"] = q.metinS(3);
    j["e"] = q.metinS(4);
    j["f"] = q.tam(5);
    return j.dump();
}

MorvenaServis::Sonuc MorvenaServis::cihazSayfa(const AlinanTalep& t)
{
    // Stores an uploaded file together with the device id. With several parts named file the last
    // one counts.
    if (t.islem == 12) {
        const Kayit k(t.d);
        QByteArray bayt, ad;
        for (const auto& p : t.parcalar)
            if (p.ad == "file") {
                bayt = p.veri;
                ad = p.dosyaAdi;
            }
        Sorgu q(_db, "INSERT INTO dil_dosya (cihaz, ad, bayt) VALUES (?, ?, ?)");
        q.bagla(k.tam("a")).bagla(QString::fromUtf8(ad)).baglaBlob(bayt).adim();
        return {1, bosNesne()};
    }
    const Kayit k(t.d);
    if (t.islem == 1) {
        // A new row is added at every registration, also for a uid that is already there, so one
        // uid can own several device ids.
        Sorgu q(_db, "INSERT INTO cihaz (uid, uygulama, tur, dil, surum, detay) VALUES (?, ?, ?, ?, ?, ?)");
        q.bagla(k.metin("c")).bagla(k.tam("b")).bagla(k.tam("d")).bagla(k.metin("e")).bagla(k.metin("g")).bagla(k.metin("h"));
        q.adim();
        Json j = Json::object();
        // Has to be read right after the insert, since the next insert on this connection changes
        // it.
        j["a"] = sqlite3_last_insert_rowid(_db);
        j["c"] = 0;
        return {1, j.dump()};
    }
    if (t.islem == 2) {
        // 10 means that the device id is unknown, 11 that the device was marked by
        // cihazCikisIsaretle. In both cases its row stays unchanged.
        Sorgu q(_db, "SELECT cikis FROM cihaz WHERE id = ?");
        q.bagla(k.tam("b"));
        if (!q.adim())
            return {10, bosNesne()};
        if (q.tam(0) != 0)
            return {11, bosNesne()};
        // The letters differ from registration: here "e" is surum and "h" is dil, while there "e"
        // is dil and "g" is surum.
        Sorgu g(_db, "UPDATE cihaz SET surum = ?, dil = ? WHERE id = ?");
        g.bagla(k.metin("e")).bagla(k.metin("h")).bagla(k.tam("b")).adim();
        return {1, bosNesne()};
    }
    return {2, std::string("unknown operation")};
}

MorvenaServis::Sonuc MorvenaServis::mesajSayfa(const AlinanTalep& t)
{
    const Kayit k(t.d);
    // Read once, so the stored times and the time in the reply are the same even when the second
    // changes in between.
    const int64_t an = simdi();
    // Both operations store a message; 2 also needs a file part with a name and is refused without
    // one before anything is written.
    if (t.islem == 1 || t.islem == 2) {
        QByteArray bayt;
        QString dosya;
        if (t.islem == 2) {
            for (const auto& p : t.parcalar)
                if (p.ad == "file") {
                    bayt = p.veri;
                    dosya = QString::fromUtf8(p.dosyaAdi);
                }
            if (dosya.isEmpty())
                return {2, std::string("no file")};
        }
        // The account behind the token comes first. Field "d" is used when the token leads to
        // none, and 0 is stored when that is missing too.
        int64_t kullanici = tokenKullanici(t.o);
        if (kullanici == 0)
            kullanici = k.tam("d");
        Sorgu q(_db, "INSERT INTO mesaj (cihaz, kullanici, metin, metin2, dosya, zaman, okunma, yon, degisim) "
                     "VALUES (?, ?, ?, '', ?, ?, 0, 0, ?)");
        q.bagla(k.tam("a")).bagla(kullanici).bagla(k.metin("b")).bagla(dosya).bagla(an).bagla(an).adim();
        const int64_t id = sqlite3_last_insert_rowid(_db);
        // The stored file name contains the message id, which exists only after the insert, hence
        // the update that follows: id 7 with a.png becomes 7_a.png. For a message without a file
        // it stays empty.
        QString sakli;
        if (t.islem == 2) {
            sakli = QString::number(id) + u'_' + dosya;
            Sorgu g(_db, "UPDATE mesaj SET dosya = ? WHERE id = ?");
            g.bagla(sakli).bagla(id).adim();
            Sorgu b(_db, "INSERT OR REPLACE INTO mesaj_dosya (mesaj, bayt) VALUES (?, ?)");
            b.bagla(id).baglaBlob(bayt).adim();
        }
        Json j = Json::object();
        j["a"] = id;
        j["b"] = an;
        j["c"] = sakli.toStdString();
        return {1, j.dump()};
    }
    // The comparison with the since-time includes equality, so a message changed in that very
    // second is sent again and not missed. Operation 4 moves degisim as well, so messages come
    // back once more after they have been read.
    if (t.islem == 3) {
        // Only the asking device's own messages.
        Sorgu q(_db, "SELECT id, zaman, okunma, yon, metin, metin2, dosya FROM mesaj WHERE cihaz = ? AND degisim >= ? ORDER BY id");
        q.bagla(k.tam("a")).bagla(k.tam("b"));
        Json liste = Json::array();
        while (q.adim()) {
            Json m = Json::object();
            m["a"] = q.tam(0);
            m["b"] = q.tam(1);
            m["c"] = q.tam(2);
            m["d"] = q.tam(3);
            m["e"] = q.metinS(4);
            m["f"] = q.metinS(5);
            m["g"] = q.metinS(6);
            m["h"] = 0;
            m["k"] = 0;
            liste.push_back(m);
        }
        Json j = Json::object();
        j["a"] = liste;
        return {1, j.dump()};
    }
    if (t.islem == 4) {
        // okunma holds the time of reading, with 0 for unread. The condition okunma = 0 keeps the
        // first reading time when the call is repeated, and yon = 1 limits it to messages written
        // by makerMesajEkle.
        Sorgu q(_db, "UPDATE mesaj SET okunma = ?, degisim = ? WHERE cihaz = ? AND yon = 1 AND okunma = 0");
        q.bagla(an).bagla(an).bagla(k.tam("a")).adim();
        return {1, bosNesne()};
    }
    if (t.islem == 8) {
        Sorgu q(_db, "SELECT bayt FROM mesaj_dosya WHERE mesaj = ?");
        q.bagla(k.tam("a"));
        // A message without a stored file is answered with a bare HTTP 404 and no envelope.
        if (!q.adim())
            return Sonuc::http404();
        Sonuc s;
        s.baytMi = true;
        s.bayt = q.blob(0);
        return s;
    }
    return {2, std::string("unknown operation")};
}

// Works in two stages: the first switch holds the operations that need no token, the second those
// for a signed-in account. A number known to neither therefore gets 14 without a token and 2 with
// one. The responder is used by operation 7 alone.
MorvenaServis::Sonuc MorvenaServis::kullaniciSayfa(const AlinanTalep& t, const std::shared_ptr<SunucuCevaplayici>& c)
{
    const Kayit k(t.d);
    const int64_t an = simdi();
    // Gives 0 for an unknown address. It is trimmed here, and the column's collation ignores case.
    auto kullaniciBul = [this](const QString& email) -> int64_t {
        Sorgu q(_db, "SELECT id FROM kullanici WHERE email = ?");
        q.bagla(email.trimmed());
        return q.adim() ? q.tam(0) : 0;
    };
    switch (t.islem) {
    case 1: {
        const QString email = k.metin("b").trimmed();
        const QString sifre = k.metin("c");
        if (!emailGecerli(email))
            return {10, std::nullopt};
        // Without this test the UNIQUE column would make the insert throw, and the client would
        // get HTTP 500 in place of 11.
        if (kullaniciBul(email))
            return {11, std::nullopt};
        if (sifre.size() < 6)
            return {15, std::nullopt};
        // The salt becomes 16 hex digits and the token 64. The account is signed in at once, as
        // the token is part of the reply.
        const QString tuz = rastgeleHex(8), token = rastgeleHex(32);
        Sorgu q(_db, "INSERT INTO kullanici (email, sifre, tuz, ad, telefon, token, bayrak) VALUES (?, ?, ?, ?, ?, ?, ?)");
        q.bagla(email).bagla(ozet(tuz, sifre)).bagla(tuz).bagla(k.metin("d")).bagla(k.metin("a")).bagla(token).bagla(k.tam("f"));
        q.adim();
        Json j = Json::object();
        j["a"] = token.toStdString();
        j["b"] = sqlite3_last_insert_rowid(_db);
        return {1, j.dump()};
    }
    case 2: {
        const QString email = k.metin("a");
        const QString sifre = k.metin("b");
        if (!emailGecerli(email))
            return {10, std::nullopt};
        const int64_t id = kullaniciBul(email);
        if (!id)
            return {12, std::nullopt};
        if (sifre.isEmpty())
            return {15, std::nullopt};
        Sorgu q(_db, "SELECT sifre, tuz, token FROM kullanici WHERE id = ?");
        q.bagla(id);
        q.adim();
        // The hash is computed again with the account's own salt and compared with the stored one.
        if (q.metin(0) != ozet(q.metin(1), sifre))
            return {13, std::nullopt};
        // The token is empty after a password reset, so a sign-in has to create one. Otherwise the
        // existing token is handed out again, which keeps the account's other devices signed in.
        if (q.metin(2).isEmpty()) {
            Sorgu g(_db, "UPDATE kullanici SET token = ? WHERE id = ?");
            g.bagla(rastgeleHex(32)).bagla(id).adim();
        }
        return {1, girisCevap(id)};
    }
    case 5: {
        const int64_t id = kullaniciBul(k.metin("a"));
        if (!id)
            return {12, std::nullopt};
        // The upper bound is exclusive, so the code runs from 100000 to 999999 and has six digits
        // without a leading zero.
        const QString kod = QString::number(QRandomGenerator::system()->bounded(100000, 1000000));
        Sorgu q(_db, "UPDATE kullanici SET kod = ?, kod_son = ? WHERE id = ?");
        // Valid for 900 seconds. The reply does not contain the code; sifirlamaKodu reads it from
        // the table. Another request overwrites an earlier code.
        q.bagla(kod).bagla(an + 15 * 60).bagla(id).adim();
        return {1, bosNesne()};
    }
    case 6: {
        const int64_t id = kullaniciBul(k.metin("a"));
        if (!id)
            return {12, std::nullopt};
        // Tested before the code, so a short password gives 15 whatever the code is, and the code
        // can be used again afterwards.
        if (k.metin("c").size() < 6)
            return {15, std::nullopt};
        Sorgu q(_db, "SELECT kod, kod_son FROM kullanici WHERE id = ?");
        q.bagla(id);
        q.adim();
        // The test for an empty code comes first: a used code is stored as an empty text, which an
        // empty "b" would otherwise match.
        if (q.metin(0).isEmpty() || q.metin(0) != k.metin("b").trimmed())
            return {17, std::nullopt};
        // The last second still counts: a code requested at 1000 is accepted at 1900 and refused
        // with 16 at 1901.
        if (q.tam(1) < an)
            return {16, std::nullopt};
        const QString tuz = rastgeleHex(8);
        // A reset ends every session of the account.
        Sorgu g(_db, "UPDATE kullanici SET sifre = ?, tuz = ?, kod = '', token = '' WHERE id = ?");
        // The new salt and hash replace the old ones, and the same statement clears the code, so
        // it works only once.
        g.bagla(ozet(tuz, k.metin("c"))).bagla(tuz).bagla(id).adim();
        return {1, bosNesne()};
    }
    case 7: {
        const QString kod = k.metin("e");
        if (kod.isEmpty())
            return {2, std::string("no code")};
        // One code has one waiting client. An earlier one is answered with 3 and its timer deleted
        // before the new entry takes its place, as otherwise its connection would stay open and
        // its timer would later end the new wait.
        if (auto eski = _qrBekleyenler.find(kod); eski != _qrBekleyenler.end()) {
            eski->cevaplayici->cevapla(200, QByteArray::fromStdString(Cevap{3, std::nullopt}.getJson()));
            delete eski->sayac;
            _qrBekleyenler.erase(eski);
        }
        Bekleyen b;
        b.cevaplayici = c;
        b.uygulama = int(k.tam("a"));
        b.sayac = new QTimer;
        b.sayac->setSingleShot(true);
        // The code is captured and looked up again when the timer fires, because by then the entry
        // may be gone and an iterator invalid.
        connect(b.sayac, &QTimer::timeout, this, [this, kod] {
            auto it = _qrBekleyenler.find(kod);
            if (it == _qrBekleyenler.end())
                return;
            it->cevaplayici->cevapla(200, QByteArray::fromStdString(Cevap{3, std::nullopt}.getJson()));
            // deleteLater is needed because this runs inside the timer's own signal; deleting it
            // directly would destroy an object that is still executing.
            it->sayac->deleteLater();
            _qrBekleyenler.erase(it);
        });
        // Counts real milliseconds, so a clock set in _saat does not shorten the wait.
        b.sayac->start(_qrBeklemeMs);
        _qrBekleyenler.insert(kod, b);
        Sonuc s;
        // Tells isle to send nothing; the responder now lies in _qrBekleyenler.
        s.bekle = true;
        return s;
    }
    default: break;
    }

    // Everything below needs a signed-in account.
    const int64_t kullanici = tokenKullanici(t.o);
    if (!kullanici)
        return {14, std::nullopt};
    switch (t.islem) {
    case 3: {
        const QString email = k.metin("b").trimmed();
        if (!emailGecerli(email))
            return {10, std::nullopt};
        // The account's own address is allowed, so name or phone can be changed while the e-mail
        // stays the same.
        const int64_t baska = kullaniciBul(email);
        if (baska && baska != kullanici)
            return {11, std::nullopt};
        Sorgu q(_db, "UPDATE kullanici SET telefon = ?, email = ?, ad = ? WHERE id = ?");
        q.bagla(k.metin("a")).bagla(email).bagla(k.metin("c")).bagla(kullanici).adim();
        return {1, bosNesne()};
    }
    case 4: {
        if (k.metin("a").size() < 6)
            return {15, std::nullopt};
        // A password change also replaces the token. The old one stops working at once, so the
        // caller has to continue with the one in the reply.
        const QString tuz = rastgeleHex(8), token = rastgeleHex(32);
        Sorgu q(_db, "UPDATE kullanici SET sifre = ?, tuz = ?, token = ? WHERE id = ?");
        q.bagla(ozet(tuz, k.metin("a"))).bagla(tuz).bagla(token).bagla(kullanici).adim();
        Json j = Json::object();
        j["a"] = token.toStdString();
        return {1, j.dump()};
    }
    case 8: {
        auto it = _qrBekleyenler.find(k.metin("b"));
        if (it == _qrBekleyenler.end())
            return {15, std::nullopt};
        // A mismatch leaves the entry in place, so the waiting client can still be approved for
        // the right uygulama.
        if (it->uygulama != k.tam("a"))
            return {18, std::nullopt};
        // The waiting client receives the approver's account data including the token; the
        // approver itself gets an empty object.
        it->cevaplayici->cevapla(200, QByteArray::fromStdString(Cevap{1, girisCevap(kullanici)}.getJson()));
        // Should the timer still fire before it is deleted, its handler finds no entry and
        // returns.
        it->sayac->deleteLater();
        _qrBekleyenler.erase(it);
        return {1, bosNesne()};
    }
    case 9: {
        // Only the account row is deleted. Rows elsewhere that carry its id remain, but no later
        // account can take them over because the id is not given out again.
        Sorgu q(_db, "DELETE FROM kullanici WHERE id = ?");
        q.bagla(kullanici).adim();
        return {1, bosNesne()};
    }
    // Accepted for a signed-in account without changing anything: the token stays valid.
    case 10:
        return {1, bosNesne()};
    default:
        return {2, std::string("unknown operation")};
    }
}

MorvenaServis::Sonuc MorvenaServis::ogreticiSayfa(const AlinanTalep& t)
{
    const Kayit k(t.d);
    if (t.islem == 1) {
        Json j = Json::object();
        // The position in this array is the tur stored with an item, so the order must not change.
        const char* anahtarlar[] = {"a", "b", "c", "d", "e"};
        // All five lists are created up front, so the reply has each of them even when nothing is
        // newer than the since-time.
        for (const char* a : anahtarlar)
            j[a] = Json::array();
        Sorgu q(_db, "SELECT tur, json FROM ogretici WHERE zaman >= ? ORDER BY tur, id");
        q.bagla(k.tam("a"));
        while (q.adim()) {
            const int64_t tur = q.tam(0);
            // ogreticiOgeEkle stores whatever tur it is given; without this range check another
            // number would read outside the array.
            if (tur >= 0 && tur < 5)
                j[anahtarlar[tur]].push_back(Json::parse(q.metinS(1)));
        }
        return {1, j.dump()};
    }
    if (t.islem == 2) {
        Sorgu q(_db, "SELECT bayt FROM ogretici_resim WHERE id = ? AND dil = ?");
        q.bagla(k.tam("a")).bagla(k.metin("b"));
        // The language must match exactly; there is no fallback to another one.
        if (!q.adim())
            return Sonuc::http404();
        Sonuc s;
        s.baytMi = true;
        s.bayt = q.blob(0);
        return s;
    }
    return {2, std::string("unknown operation")};
}

MorvenaServis::Sonuc MorvenaServis::kullanimSayfa(const AlinanTalep& t)
{
    const Kayit k(t.d);
    if (t.islem != 1)
        return {2, std::string("unknown operation")};
    Sorgu q(_db, "SELECT metin, zaman FROM kullanim WHERE uygulama = ? AND dil = ?");
    q.bagla(k.tam("b")).bagla(k.metin("c"));
    Json j = Json::object();
    // An empty text tells the client that there is nothing newer, and equally that there is no
    // guide for this language.
    j["a"] = "";
    // Strictly later, unlike the catalogue query: a client that sends exactly the stored time
    // already has this text and gets nothing.
    if (q.adim() && q.tam(1) > k.tam("a"))
        j["a"] = q.metinS(0);
    return {1, j.dump()};
}

MorvenaServis::Sonuc MorvenaServis::quiloraSayfa(const AlinanTalep& t)
{
    // The account is checked before the data is read, so a call without a valid token gets 14 even
    // if its record is malformed.
    const int64_t kullanici = tokenKullanici(t.o);
    if (!kullanici)
        return {14, std::nullopt};
    const Kayit k(t.d);
    // When the address is unknown, id and ogrenci are left as they were, so callers set them to 0
    // first.
    auto hesap = [this](const QString& email, int64_t& id, int64_t& ogrenci) {
        Sorgu q(_db, "SELECT id, ogrenci FROM quilora WHERE email = ?");
        q.bagla(email.trimmed());
        if (!q.adim())
            return false;
        id = q.tam(0);
        ogrenci = q.tam(1);
        return true;
    };
    // Produces a password of eight hex digits.
    auto sifreUret = [] { return rastgeleHex(4); };
    switch (t.islem) {
    case 3: {
        Json liste = Json::array();
        for (const auto& e : k.liste("a")) {
            if (!e.is_string())
                throw std::invalid_argument("e-mail is not a text");
            const QString email = QString::fromStdString(e.get<std::string>());
            int64_t id = 0, ogrenci = 0;
            // The result is not needed: an unknown address keeps the id 0 and is listed with it,
            // so the reply has one entry for each address, in the order asked.
            hesap(email, id, ogrenci);
            Json h = Json::object();
            h["a"] = id;
            h["b"] = email.toStdString();
            h["c"] = ogrenci;
            liste.push_back(h);
        }
        Json j = Json::object();
        j["a"] = liste;
        return {1, j.dump()};
    }
    case 4: {
        // Each entry ends up in one of three lists: newly created, already existing, or with an
        // address that is not valid.
        Json eklenen = Json::array(), mevcut = Json::array(), olmayan = Json::array();
        for (const auto& e : k.liste("b")) {
            // Writing the entry out and parsing it again gives it the type checks of Kayit; an
            // entry that is not an object is a bad request.
            const Kayit o(e.dump());
            QString email = o.metin("b").trimmed();
            // Without an e-mail (automatic creation) the service names the account itself.
            while (email.isEmpty()) {
                // A name that is already taken leaves email empty, so the loop draws another.
                const QString aday = QStringLiteral("ogrenci%1@quilora.app").arg(rastgeleHex(4));
                int64_t varId = 0, varOgrenci = 0;
                if (!hesap(aday, varId, varOgrenci))
                    email = aday;
            }
            // The lookup sees accounts created earlier in the same request: an address listed
            // twice is created the first time and reported as existing the second.
            int64_t id = 0, ogrenci = 0;
            if (!emailGecerli(email)) {
                olmayan.push_back(email.toStdString());
            } else if (hesap(email, id, ogrenci)) {
                Json h = Json::object();
                h["a"] = id;
                h["b"] = email.toStdString();
                h["c"] = ogrenci;
                mevcut.push_back(h);
            } else {
                // The same value is stored and returned, since a generated password is not known
                // to the caller in any other way.
                const QString sifre = o.metin("d").isEmpty() ? sifreUret() : o.metin("d");
                Sorgu q(_db, "INSERT INTO quilora (email, ad, telefon, sifre, ogrenci, sahip) VALUES (?, ?, ?, ?, ?, ?)");
                q.bagla(email).bagla(o.metin("a")).bagla(o.metin("c")).bagla(sifre).bagla(o.tam("f")).bagla(kullanici).adim();
                // In this list "c" is the password and "d" is ogrenci, whereas "c" is ogrenci in
                // the list of existing accounts.
                Json h = Json::object();
                h["a"] = sqlite3_last_insert_rowid(_db);
                h["b"] = email.toStdString();
                h["c"] = sifre.toStdString();
                h["d"] = o.tam("f");
                eklenen.push_back(h);
            }
        }
        Json j = Json::object();
        j["a"] = eklenen;
        j["b"] = mevcut;
        j["c"] = olmayan;
        return {1, j.dump()};
    }
    case 6: {
        // The call only sorts the ids and writes nothing. The first test that applies decides: no
        // such account, no device, listed in _quiloraAlamayanlar, and otherwise giden.
        Json yok = Json::array(), cihazsiz = Json::array(), alamayan = Json::array(), giden = Json::array();
        for (const auto& e : k.liste("c")) {
            if (!e.is_number_integer())
                throw std::invalid_argument("account id is not an integer");
            Sorgu q(_db, "SELECT cihaz FROM quilora WHERE id = ?");
            q.bagla(e.get<int64_t>());
            if (!q.adim())
                yok.push_back(e);
            else if (q.tam(0) == 0)
                cihazsiz.push_back(e);
            else if (_quiloraAlamayanlar.contains(e.get<int64_t>()))
                alamayan.push_back(e);
            else
                giden.push_back(e);
        }
        Json j = Json::object();
        j["a"] = yok;
        j["b"] = cihazsiz;
        j["c"] = alamayan;
        j["d"] = giden;
        return {1, j.dump()};
    }
    case 9: {
        Json yenilenen = Json::array(), basarisiz = Json::array(), yetkisiz = Json::array(), bulunamayan = Json::array();
        for (const auto& e : k.liste("a")) {
            if (!e.is_number_integer())
                throw std::invalid_argument("account id is not an integer");
            // Only the account that created an entry may renew its password: an id owned by
            // another account goes to yetkisiz and keeps its password, an unknown one goes to
            // bulunamayan.
            const int64_t id = e.get<int64_t>();
            Sorgu q(_db, "SELECT sahip, email, ogrenci FROM quilora WHERE id = ?");
            q.bagla(id);
            if (!q.adim()) {
                bulunamayan.push_back(id);
            } else if (q.tam(0) != kullanici) {
                yetkisiz.push_back(id);
            } else {
                const QString sifre = sifreUret();
                Sorgu g(_db, "UPDATE quilora SET sifre = ? WHERE id = ?");
                g.bagla(sifre).bagla(id).adim();
                Json h = Json::object();
                h["a"] = id;
                h["b"] = q.metinS(1);
                h["c"] = sifre.toStdString();
                h["d"] = q.tam(2);
                yenilenen.push_back(h);
            }
        }
        Json j = Json::object();
        j["a"] = yenilenen;
        j["b"] = basarisiz;
        j["c"] = yetkisiz;
        j["d"] = bulunamayan;
        return {1, j.dump()};
    }
    default:
        return {2, std::string("unknown operation")};
    }
}

// Does what operation 8 does, but names the account by e-mail and needs no token. An unknown code
// or address gives false and leaves the waiting client in place.
bool MorvenaServis::qrOnayla(const QString& kod, const QString& email)
{
    auto it = _qrBekleyenler.find(kod);
    if (it == _qrBekleyenler.end())
        return false;
    Sorgu q(_db, "SELECT id, token FROM kullanici WHERE email = ?");
    q.bagla(email.trimmed());
    if (!q.adim())
        return false;
    const int64_t id = q.tam(0);
    // An account without a token, as after a reset, needs one first; girisCevap would otherwise
    // hand the waiting client an empty token.
    if (q.metin(1).isEmpty()) {
        Sorgu g(_db, "UPDATE kullanici SET token = ? WHERE id = ?");
        g.bagla(rastgeleHex(32)).bagla(id).adim();
    }
    it->cevaplayici->cevapla(200, QByteArray::fromStdString(Cevap{1, girisCevap(id)}.getJson()));
    it->sayac->deleteLater();
    _qrBekleyenler.erase(it);
    return true;
}

// Empty for an unknown address, before a code was requested and after it was used. The expiry time
// is not considered.
QString MorvenaServis::sifirlamaKodu(const QString& email) const
{
    Sorgu q(_db, "SELECT kod FROM kullanici WHERE email = ?");
    q.bagla(email.trimmed());
    return q.adim() ? q.metin(0) : QString();
}

void MorvenaServis::sifirlamaKoduSuresiniBitir(const QString& email)
{
    // With an expiry time of 0 the correct code is then answered with 16, while a wrong one still
    // gives 17.
    Sorgu q(_db, "UPDATE kullanici SET kod_son = 0 WHERE email = ?");
    q.bagla(email.trimmed()).adim();
}

// From now on operation 2 of cihazSayfa answers this device with 11. Registering again gives it a
// new row in which the mark is not set.
void MorvenaServis::cihazCikisIsaretle(int64_t cihazId)
{
    Sorgu q(_db, "UPDATE cihaz SET cikis = 1 WHERE id = ?");
    q.bagla(cihazId).adim();
}

// Stores a message in the other direction, with yon = 1, so operation 4 can mark it as read. The
// file name is kept as given, without the id prefix that mesajSayfa adds.
int64_t MorvenaServis::makerMesajEkle(int64_t cihazId, const QString& metin, const QString& dosyaAdi, const QByteArray& dosya)
{
    const int64_t an = simdi();
    Sorgu q(_db, "INSERT INTO mesaj (cihaz, kullanici, metin, metin2, dosya, zaman, okunma, yon, degisim) "
                 "VALUES (?, 0, ?, '', ?, ?, 0, 1, ?)");
    q.bagla(cihazId).bagla(metin).bagla(dosyaAdi).bagla(an).bagla(an).adim();
    const int64_t id = sqlite3_last_insert_rowid(_db);
    // The name decides whether a file exists: bytes passed without a name are not stored.
    if (!dosyaAdi.isEmpty()) {
        Sorgu b(_db, "INSERT OR REPLACE INTO mesaj_dosya (mesaj, bayt) VALUES (?, ?)");
        b.bagla(id).baglaBlob(dosya).adim();
    }
    return id;
}

// json has to be valid JSON, because ogreticiSayfa parses every item it sends and one that does
// not parse would fail the whole reply. Replacing an item also renews its time, so clients that
// already had it receive it again.
void MorvenaServis::ogreticiOgeEkle(int tur, int64_t id, const std::string& json)
{
    Sorgu q(_db, "INSERT OR REPLACE INTO ogretici (tur, id, json, zaman) VALUES (?, ?, ?, ?)");
    q.bagla(int64_t(tur)).bagla(id).bagla(json).bagla(simdi()).adim();
}

void MorvenaServis::ogreticiResimEkle(int64_t id, const QString& dil, const QByteArray& bayt)
{
    // Images have no time of their own; an existing one for the same id and language is simply
    // replaced.
    Sorgu q(_db, "INSERT OR REPLACE INTO ogretici_resim (id, dil, bayt) VALUES (?, ?, ?)");
    q.bagla(id).bagla(dil).baglaBlob(bayt).adim();
}

// Keeps one text per uygulama and language. The new time is what makes kullanimSayfa send it to
// clients that hold an older one.
void MorvenaServis::kullanimRehberiAyarla(int uygulama, const QString& dil, const QString& metin)
{
    Sorgu q(_db, "INSERT OR REPLACE INTO kullanim (uygulama, dil, metin, zaman) VALUES (?, ?, ?, ?)");
    q.bagla(int64_t(uygulama)).bagla(dil).bagla(metin).bagla(simdi()).adim();
}

// Operation 6 of quiloraSayfa reads this flag; an unknown id changes nothing.
void MorvenaServis::quiloraCihazAyarla(int64_t hesapId, bool cihazVar)
{
    Sorgu q(_db, "UPDATE quilora SET cihaz = ? WHERE id = ?");
    q.bagla(int64_t(cihazVar ? 1 : 0)).bagla(hesapId).adim();
}

// Held in memory only, so unlike the device flag in the table it is forgotten when the process
// ends.
void MorvenaServis::quiloraAlamayanAyarla(int64_t hesapId, bool alamaz)
{
    if (alamaz)
        _quiloraAlamayanlar.insert(hesapId);
    else
        _quiloraAlamayanlar.remove(hesapId);
}

void MorvenaServis::kontrolIsle(const SunucuIstek& istek, const std::shared_ptr<SunucuCevaplayici>& c)
{
    // Steering for a stand-in running as its own process; it listens on loopback only.
    try {
        // An empty body counts as an empty object, so commands without arguments need none.
        const Json j = istek.govde.isEmpty() ? Json::object() : Json::parse(istek.govde.toStdString());
        // Gives an empty text for a missing key and throws for one of another type, which is
        // answered with 400.
        auto m = [&](const char* k) { return QString::fromStdString(j.value(k, std::string())); };
        // The prefix /_kontrol/ is 10 characters long, so this leaves the bare command name.
        const QByteArray ad = istek.yol.mid(10);
        Json sonuc = Json::object();
        if (ad == "kural") {
            SahteKural k;
            k.sayfa = j.value("sayfa", -1);
            k.islem = j.value("islem", -1);
            k.httpDurum = j.value("http", 200);
            // A rule applies once unless the caller asks for more; a page or operation left out
            // becomes -1, which matches every number.
            k.adet = j.value("adet", 1);
            k.gecikmeMs = j.value("gecikmeMs", 0);
            k.cevaplama = j.value("cevaplama", false);
            k.kesik = j.value("kesik", false);
            k.isleSonra = j.value("isleSonra", false);
            if (j.contains("yolSonu"))
                k.yolSonu = QByteArray::fromStdString(j["yolSonu"].get<std::string>());
            // Presence counts, not content: an empty text is also a body and takes precedence over
            // m and d.
            if (j.contains("govde"))
                k.govde = QByteArray::fromStdString(j["govde"].get<std::string>());
            if (j.contains("m"))
                k.m = j["m"].get<int64_t>();
            if (j.contains("d") && j["d"].is_string())
                k.d = j["d"].get<std::string>();
            kuralEkle(k);
        } else if (ad == "kurallari_temizle") {
            kurallariTemizle();
        } else if (ad == "qr_onayla") {
            sonuc["tamam"] = qrOnayla(m("kod"), m("email"));
        } else if (ad == "sifirlama_kodu") {
            sonuc["kod"] = sifirlamaKodu(m("email")).toStdString();
        } else if (ad == "cihaz_cikis") {
            cihazCikisIsaretle(j.value("cihaz", int64_t(0)));
        } else if (ad == "mesaj") {
            sonuc["id"] = makerMesajEkle(j.value("cihaz", int64_t(0)), m("metin"));
        } else if (ad == "guncelleme_durumu") {
            // at() throws when the key is missing, so this body is required, while the type and
            // status have defaults.
            setGuncellemeDurumu(QByteArray::fromStdString(j.at("govde").get<std::string>()),
                                QByteArray::fromStdString(j.value("tip", std::string("application/json; charset=utf-8"))),
                                j.value("http", 200));
        } else if (ad == "kullanim") {
            kullanimRehberiAyarla(j.value("uygulama", 1), m("dil"), m("metin"));
        } else if (ad == "ogretici") {
            // The item arrives as a JSON value and is written out here, which guarantees that the
            // stored text can be parsed again.
            ogreticiOgeEkle(j.value("tur", 0), j.value("id", int64_t(0)), j.at("oge").dump());
        } else {
            return c->cevapla(404, {}, {});
        }
        // Commands without a result of their own answer with an empty object.
        c->cevapla(200, QByteArray::fromStdString(sonuc.dump()));
    } catch (const std::exception&) {
        c->cevapla(400, {}, {});
    }
}

// The synchronised copy of each account: per wire key and id the row's JSON, its modification time
// (for a deletion the time it was deleted), when the copy first held it and when it last changed.
// A request's uploads and deletions are applied first, in one transaction; the reply then carries
// per table what changed at or after the since-time: rows first held since then as additions, older
// rows changed since then as updates, deletions as ids. Rows this request wrote are left out, and an
// upload that lost to a newer copy is answered with that copy. Of two versions of one row the later
// modification time wins; of two with the same second, the one held wins unless the same device wrote
// both (devices send again, unchanged, the rows of the since-time's second). A deletion wins over
// versions not later than itself.
QByteArray MorvenaServis::esitle(const QByteArray& ham, int& httpDurum)
{
    // One key per table. A successful reply contains all of them, also those the request left out.
    // "1" and "2" are not among them: they carry the device and the since-time.
    static constexpr const char* anahtarlar[] = {"a", "b", "c", "d", "e", "f", "g", "h", "k", "l", "m", "n",
                                                 "o", "p", "r", "s", "t", "v", "y", "z", "x", "w", "q"};
    auto cevap = [](int64_t m, const Json& d) {
        Json j = Json::object();
        j["m"] = m;
        j["d"] = d;
        return QByteArray::fromStdString(j.dump());
    };
    // With exceptions switched off, bad JSON yields a discarded value; that is not an object
    // either, so one test covers both cases.
    const Json zarf = Json::parse(ham.toStdString(), nullptr, false);
    if (!zarf.is_object()) {
        httpDurum = 400;
        return {};
    }
    std::optional<std::string> token;
    // A token of another type is treated like a missing one and leads to 14.
    if (auto it = zarf.find("o"); it != zarf.end() && it->is_string())
        token = it->get<std::string>();
    const int64_t kullanici = tokenKullanici(token);
    if (!kullanici)
        return cevap(14, nullptr);
    auto dIt = zarf.find("d");
    if (dIt == zarf.end() || !dIt->is_object())
        return cevap(2, "bad request: no data");
    const Json& d = *dIt;
    auto tamsayi = [](const Json& j) {
        if (!j.is_number_integer())
            throw std::invalid_argument("not an integer");
        return j.get<int64_t>();
    };
    const int64_t an = simdi();
    Json sonuc = Json::object();
    try {
        // Without a since-time everything held is sent. Both numbers are read before the
        // transaction begins, so a wrong type here leaves nothing to roll back.
        const int64_t since = d.contains("2") ? tamsayi(d["2"]) : 0;
        const int64_t cihaz = d.contains("1") ? tamsayi(d["1"]) : 0;
        // IMMEDIATE takes the write lock at once, so no other connection can change a row between
        // the comparison of its times and the write.
        calistir(_db, "BEGIN IMMEDIATE");
        try {
            for (const char* anahtar : anahtarlar) {
                // Named so that both branches below are lvalues of one type and parca can refer to
                // the request's part without copying it.
                const Json bos = Json::object();
                const Json& parca = d.contains(anahtar) ? d[anahtar] : bos;
                if (!parca.is_object())
                    throw std::invalid_argument("table part is not an object");
                // Ids already dealt with by the uploads; the query further down skips them.
                std::set<int64_t> yazilan;
                Json kaybeden = Json::array(), kaybedenSilinen = Json::array();
                if (auto it = parca.find("a"); it != parca.end() && it->is_array()) {
                    for (const Json& e : *it) {
                        // The row stays as a mark with its JSON removed, so that other devices can
                        // be told of the deletion. silindi = 0 in the condition keeps the first
                        // deletion time when an id is sent again, and an unknown id changes
                        // nothing.
                        Sorgu q(_db, "UPDATE esitleme SET silindi = 1, json = NULL, zaman = ?, degisim = ?, cihaz = ? "
                                     "WHERE kullanici = ? AND anahtar = ? AND id = ? AND silindi = 0");
                        q.bagla(an).bagla(an).bagla(cihaz).bagla(kullanici).bagla(std::string(anahtar)).bagla(tamsayi(e)).adim();
                    }
                }
                // Runs after the deletions, so an upload of an id deleted in this same request is
                // measured against an: with an = 100, a time of 90 loses and 101 brings the row
                // back.
                if (auto it = parca.find("b"); it != parca.end() && it->is_array()) {
                    for (const Json& e : *it) {
                        if (!e.is_object() || !e.contains("a") || !e.contains("b"))
                            throw std::invalid_argument("record without id or time");
                        const int64_t id = tamsayi(e["a"]), zaman = tamsayi(e["b"]);
                        const std::string metin = e.dump();
                        Sorgu q(_db, "SELECT json, zaman, silindi, cihaz FROM esitleme WHERE kullanici = ? AND anahtar = ? AND id = ?");
                        q.bagla(kullanici).bagla(std::string(anahtar)).bagla(id);
                        if (!q.adim()) {
                            // olusma and degisim start out equal. Later updates move degisim only,
                            // which is how the reply tells additions from updates.
                            Sorgu g(_db, "INSERT INTO esitleme (kullanici, anahtar, id, json, zaman, olusma, degisim, silindi, cihaz) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?)");
                            g.bagla(kullanici).bagla(std::string(anahtar)).bagla(id).bagla(metin).bagla(zaman).bagla(an).bagla(an)
                                .bagla(cihaz).adim();
                            yazilan.insert(id);
                            continue;
                        }
                        const bool silindi = q.tam(2) != 0;
                        const int64_t eskiZaman = q.tam(1);
                        const std::string eski = q.metinS(0);
                        // Device 0 means that none was named, so two such requests do not count as
                        // the same device.
                        const bool ayniCihaz = cihaz != 0 && q.tam(3) == cihaz;
                        // With a held time of 100, an upload of 101 wins and one of 99 loses. At
                        // exactly 100 it wins only if the row is not deleted and was last written
                        // by the same device.
                        const bool kazanir = zaman > eskiZaman || (!silindi && zaman == eskiZaman && ayniCihaz);
                        if (!kazanir) {
                            yazilan.insert(id);   // answered here, not again below
                            if (silindi)
                                kaybedenSilinen.push_back(id);
                            else
                                kaybeden.push_back(Json::parse(eski));
                            continue;
                        }
                        // An unchanged row is not written, so its degisim stays and other devices
                        // are not sent it again. The texts are compared as written out, and as the
                        // key order is preserved, the same fields in another order count as a
                        // change.
                        if (!silindi && eski == metin)
                            continue;
                        // olusma is deliberately not in this list, so a row that returns after a
                        // deletion keeps the time at which it was first held.
                        Sorgu g(_db, "UPDATE esitleme SET json = ?, zaman = ?, degisim = ?, silindi = 0, cihaz = ? "
                                     "WHERE kullanici = ? AND anahtar = ? AND id = ?");
                        g.bagla(metin).bagla(zaman).bagla(an).bagla(cihaz).bagla(kullanici).bagla(std::string(anahtar)).bagla(id).adim();
                        yazilan.insert(id);
                    }
                }
                // The answers to lost uploads go in first, whatever their change time: the client
                // needs the winning version even if it changed before the since-time.
                Json ekle = Json::array(), guncelle = kaybeden, sil = kaybedenSilinen;
                // Runs inside the transaction and therefore sees the rows just written, which is
                // why yazilan is needed.
                Sorgu q(_db, "SELECT id, json, olusma, silindi FROM esitleme WHERE kullanici = ? AND anahtar = ? "
                             "AND degisim >= ? ORDER BY degisim, id");
                q.bagla(kullanici).bagla(std::string(anahtar)).bagla(since);
                while (q.adim()) {
                    const int64_t id = q.tam(0);
                    if (yazilan.count(id))
                        continue;
                    // With a since-time of 200, a row first held at 210 is an addition, and one
                    // first held at 150 but changed at 220 is an update. Deleted rows have no JSON
                    // and must be sorted out before the parse.
                    if (q.tam(3) != 0)
                        sil.push_back(id);
                    else
                        (q.tam(2) >= since ? ekle : guncelle).push_back(Json::parse(q.metinS(1)));
                }
                Json p = Json::object();
                p["a"] = std::move(ekle);
                p["b"] = std::move(guncelle);
                p["c"] = std::move(sil);
                sonuc[anahtar] = std::move(p);
            }
            // Committed only after all tables have been worked through, so an error in the last
            // one also undoes the first.
            calistir(_db, "COMMIT");
        } catch (...) {
            // The statements are already finalized by the unwinding when this runs. The exception
            // is passed on so that the outer handlers can choose between m = 2 and HTTP 500.
            calistir(_db, "ROLLBACK");
            throw;
        }
    } catch (const std::invalid_argument& e) {
        // httpDurum is left alone here: a bad request is reported in the envelope, and only
        // unreadable JSON or an internal error changes the status.
        return cevap(2, std::string("bad request: ") + e.what());
    } catch (const std::exception&) {
        httpDurum = 500;
        return {};
    }
    return cevap(1, sonuc);
}

// Removes the deletion marks as well, so afterwards nothing tells the account's devices that these
// rows existed.
void MorvenaServis::esitlemeVerisiniSil(int64_t kullanici)
{
    Sorgu q(_db, "DELETE FROM esitleme WHERE kullanici = ?");
    q.bagla(kullanici).adim();
}

// Creates an account directly and returns its token. The address is not checked or trimmed, while
// lookups trim theirs, so it must be passed without surrounding spaces. One that exists already
// throws because of the UNIQUE column.
QString MorvenaServis::hesapEkle(const QString& email, const QString& sifre)
{
    const QString tuz = rastgeleHex(8), token = rastgeleHex(32);
    Sorgu q(_db, "INSERT INTO kullanici (email, sifre, tuz, ad, telefon, token, bayrak) VALUES (?, ?, ?, '', '', ?, 0)");
    q.bagla(email).bagla(ozet(tuz, sifre)).bagla(tuz).bagla(token).adim();
    return token;
}

// Writes one line per row with key, id, deletion mark, time and JSON, such as a 5 0 100 followed
// by the record. The fixed order makes two dumps comparable as text; a deleted row ends after the
// time and a space, and an unknown token gives an empty text.
std::string MorvenaServis::esitlemeDokumu(const QString& token) const
{
    const int64_t kullanici = tokenKullanici(token.toStdString());
    Sorgu q(_db, "SELECT anahtar, id, silindi, zaman, json FROM esitleme WHERE kullanici = ? ORDER BY anahtar, id");
    q.bagla(kullanici);
    std::string s;
    while (q.adim())
        s += q.metinS(0) + ' ' + std::to_string(q.tam(1)) + ' ' + std::to_string(q.tam(2)) + ' ' +
             std::to_string(q.tam(3)) + ' ' + q.metinS(4) + '\n';
    return s;
}
