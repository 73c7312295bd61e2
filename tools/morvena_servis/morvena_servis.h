#pragma once

#include "http_sunucu.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
class QTimer;

// A canned answer that replaces the normal one for matching requests, so tests can drive every
// branch of a client: any result code, a bad body, an HTTP status, a delay or no answer at all.
struct SahteKural {
    int sayfa = -1;                 // -1 matches any page
    int islem = -1;                 // -1 matches any operation
    QByteArray yolSonu;             // when set, the request path must end with it ("/DosyaYukle")
    int httpDurum = 200;
    std::optional<QByteArray> govde;        // the whole body as given
    std::optional<int64_t> m;               // else {"m": m, "d": d}
    std::optional<std::string> d;           // a text, or null when absent
    QByteArray icerikTipi = "application/json; charset=utf-8";
    int gecikmeMs = 0;
    bool cevaplama = false;         // keep the connection open and never answer
    bool kesik = false;             // announce the whole body, send half of it and close
    bool isleSonra = false;         // do the normal work first (its changes stay), then answer as above
    int adet = 1;                   // how many requests it answers; -1 for all
};

// One request as the stand-in received it.
struct AlinanTalep {
    QByteArray yol;
    QByteArray ham;                 // the envelope's JSON text (the "talep" part of a form)
    int sayfa = 0;
    int islem = 0;
    std::optional<std::string> d;
    std::optional<std::string> o;
    QList<SunucuParca> parcalar;
};

// A local stand-in of the maker's service: the general service under /servis and the
// application's interface under /morvena, with its data in its own SQLite file.
// Control calls under /_kontrol let a separate process steer it the way tests do in-process.
class MorvenaServis : public QObject {
    Q_OBJECT
public:
    explicit MorvenaServis(const QString& veritabaniYolu, QObject* ebeveyn = nullptr);
    ~MorvenaServis() override;

    bool baslat(const QHostAddress& adres, quint16 port, const QString& sertifikaYolu = {}, const QString& anahtarYolu = {});
    quint16 port() const;
    QString hata() const { return _hata; }

    // Steering.
    void kuralEkle(SahteKural kural);
    void kurallariTemizle();
    const std::vector<AlinanTalep>& talepler() const { return _talepler; }
    std::vector<AlinanTalep> talepler(int sayfa, int islem) const;
    void talepleriTemizle() { _talepler.clear(); }
    // Its clock, also that of every reply's Date header.
    void setSaat(std::function<int64_t()> saat) { _saat = std::move(saat); }
    // Replies without a Date header, as a server that sends none.
    void setTarihBasligi(bool gonder) { _tarihBasligi = gonder; }
    // The next synchronisation reply carries exactly these Date headers (none when empty), as
    // something between the service and the program may send them; one list per reply, in order.
    void tarihBasliklariEkle(std::vector<QByteArray> degerler) { _tarihSirasi.push_back(std::move(degerler)); }
    void setQrBeklemeMs(int ms) { _qrBeklemeMs = ms; }
    // The desktop update status document, served as given at GET /assets/app/5/durum.json.
    void setGuncellemeDurumu(QByteArray govde, QByteArray icerikTipi = "application/json; charset=utf-8",
                             int httpDurum = 200);

    // Grants a waiting QR sign-in to the account of the e-mail; false when none waits or no such account.
    bool qrOnayla(const QString& kod, const QString& email);
    bool qrBekliyor(const QString& kod) const { return _qrBekleyenler.contains(kod); }
    // The reset code sent "by e-mail", or empty.
    QString sifirlamaKodu(const QString& email) const;
    void sifirlamaKoduSuresiniBitir(const QString& email);
    // Marks a device signed out by the service (its next check answers 11).
    void cihazCikisIsaretle(int64_t cihazId);
    // A message from the maker to a device, optionally with a file; gives its id.
    int64_t makerMesajEkle(int64_t cihazId, const QString& metin, const QString& dosyaAdi = {}, const QByteArray& dosya = {});
    // Tutorial catalogue: kind 0 tutorials, 1 image records, 2 steps, 3 groups, 4 deletions;
    // `json` is the item as the reply carries it.
    void ogreticiOgeEkle(int tur, int64_t id, const std::string& json);
    void ogreticiResimEkle(int64_t id, const QString& dil, const QByteArray& bayt);
    void kullanimRehberiAyarla(int uygulama, const QString& dil, const QString& metin);
    void quiloraCihazAyarla(int64_t hesapId, bool cihazVar);
    // An account whose device does not take notices: it lands in the "did not receive" list.
    void quiloraAlamayanAyarla(int64_t hesapId, bool alamaz);
    int64_t sayi(const char* sql) const;    // a single integer query, for tests

    // A signed-in account with this e-mail and password; gives its sign-in token.
    QString hesapEkle(const QString& email, const QString& sifre);
    // The synchronised copy of the account of a token, one line per row in key order
    // ("key id deleted time json"): for comparing the copy before and after a run.
    std::string esitlemeDokumu(const QString& token) const;

private:
    void isle(const SunucuIstek& istek, std::shared_ptr<SunucuCevaplayici> c);
    void kontrolIsle(const SunucuIstek& istek, const std::shared_ptr<SunucuCevaplayici>& c);
    struct Sonuc {
        Sonuc() = default;
        Sonuc(int64_t kod, std::optional<std::string> veri) : m(kod), d(std::move(veri)) {}
        static Sonuc http404() { Sonuc s; s.http = 404; return s; }
        int64_t m = 1;
        std::optional<std::string> d;
        bool bekle = false;          // answered later (the QR wait)
        QByteArray bayt;             // a download's bytes
        bool baytMi = false;
        int http = 200;
    };
    Sonuc islemYap(const QByteArray& kok, const AlinanTalep& t, const std::shared_ptr<SunucuCevaplayici>& c);
    Sonuc cihazSayfa(const AlinanTalep& t);
    Sonuc mesajSayfa(const AlinanTalep& t);
    Sonuc kullaniciSayfa(const AlinanTalep& t, const std::shared_ptr<SunucuCevaplayici>& c);
    Sonuc ogreticiSayfa(const AlinanTalep& t);
    Sonuc kullanimSayfa(const AlinanTalep& t);
    Sonuc quiloraSayfa(const AlinanTalep& t);
    // The synchronisation call: the whole reply body, or an HTTP status for a refused request.
    QByteArray esitle(const QByteArray& ham, int& httpDurum);
    void esitlemeVerisiniSil(int64_t kullanici);
    int64_t tokenKullanici(const std::optional<std::string>& token) const;
    std::string girisCevap(int64_t kullaniciId) const;
    int64_t simdi() const;

    struct Bekleyen {
        std::shared_ptr<SunucuCevaplayici> cevaplayici;
        int uygulama = 0;
        QTimer* sayac = nullptr;
    };

    sqlite3* _db = nullptr;
    std::unique_ptr<HttpSunucu> _sunucu;
    std::vector<SahteKural> _kurallar;
    std::vector<AlinanTalep> _talepler;
    QHash<QString, Bekleyen> _qrBekleyenler;
    QSet<int64_t> _quiloraAlamayanlar;
    std::vector<std::shared_ptr<SunucuCevaplayici>> _tutulanlar;
    std::function<int64_t()> _saat;
    std::deque<std::vector<QByteArray>> _tarihSirasi;
    bool _tarihBastir = false;
    bool _tarihBasligi = true;
    int _qrBeklemeMs = 55000;
    // The running version by default, so a plain run offers no update.
    QByteArray _guncellemeGovde = R"({"a":"6.1.8","b":"https://www.morvena.app/indir"})";
    QByteArray _guncellemeTipi = "application/json; charset=utf-8";
    int _guncellemeHttp = 200;
    QString _hata;
};
