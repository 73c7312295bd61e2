#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSet>
#include <QSslKey>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;
class QTimer;

// One parsed HTTP/1.1 request. Header names are lower-cased.
struct SunucuIstek {
    QByteArray yontem;
    QByteArray yol;       // path without the query
    QByteArray sorgu;     // the query after "?"
    QHash<QByteArray, QByteArray> basliklar;
    QByteArray govde;
};

// One part of a multipart/form-data body.
struct SunucuParca {
    QByteArray ad;
    QByteArray dosyaAdi;
    bool dosyaMi = false;
    QByteArray veri;
};

// Splits a multipart/form-data body by the boundary of its content type; false when malformed.
bool cokParcaliAyir(const QByteArray& icerikTipi, const QByteArray& govde, QList<SunucuParca>& parcalar);

// Answers one request, at once or later (a long wait keeps it). Answering twice, or after the
// client went away, does nothing.
class SunucuCevaplayici {
public:
    // The server's clock in UTC seconds for the Date header; a clock that gives nothing leaves it out.
    using Saat = std::function<std::optional<int64_t>()>;
    static std::optional<int64_t> sistemSaati();
    // "Sun, 06 Nov 1994 08:49:37 GMT".
    static QByteArray tarihMetni(int64_t utc);

    explicit SunucuCevaplayici(QTcpSocket* soket, Saat saat = &SunucuCevaplayici::sistemSaati);
    void cevapla(int durum, const QByteArray& govde, const QByteArray& icerikTipi = "application/json; charset=utf-8");
    // As cevapla, with more headers after the content type (several of one name stay apart).
    void cevapla(int durum, const QByteArray& govde, const QByteArray& icerikTipi,
                 const QList<QPair<QByteArray, QByteArray>>& ekBasliklar);
    // Announces the whole body but sends only its first `gonderilen` bytes, then closes: a reply
    // cut off mid-way.
    void kesikCevapla(int durum, const QByteArray& govde, qsizetype gonderilen,
                      const QByteArray& icerikTipi = "application/json; charset=utf-8");
    // Any status, headers and body, with only the first `gonderilen` body bytes sent when it is
    // not negative.
    void cevaplaBasliklarla(int durum, const QList<QPair<QByteArray, QByteArray>>& basliklar, const QByteArray& govde,
                            qsizetype gonderilen = -1);
    bool isAcik() const;

private:
    // The head with the whole body's length, then the first `gonderilen` bytes of the body.
    void yaz(int durum, const QByteArray& govde, qsizetype gonderilen, const QByteArray& icerikTipi,
             const QList<QPair<QByteArray, QByteArray>>& ekBasliklar = {});
    void yazBasliklarla(int durum, const QList<QPair<QByteArray, QByteArray>>& basliklar, const QByteArray& govde,
                        qsizetype gonderilen);

    QPointer<QTcpSocket> _soket;
    Saat _saat;
    bool _cevaplandi = false;
};

// A small HTTP/1.1 server: one request per connection ("Connection: close"), bodies by
// Content-Length only, HTTPS when a certificate and key are given. A connection whose request is
// still incomplete is dropped when its head (TLS handshake included) is not in by the head
// deadline, when it stays silent too long, when its body is over the limit, or when the buffers
// of all unfinished requests together (their capacity, not the bytes in them) would pass the
// total limit; a body not in by the body deadline is answered 408 first. A connection past the
// cap takes the place of the one that has waited longest without a whole head, so idle ones never
// shut a complete request out; only when every open connection has its head in is it answered 503.
class HttpSunucu : public QObject {
    Q_OBJECT
public:
    using Isleyici = std::function<void(const SunucuIstek&, std::shared_ptr<SunucuCevaplayici>)>;

    struct Sinirlar {
        int bostaZamanAsimiMs = 30000;
        // From the accept to the end of the head.
        int basliklarSuresiMs = 10000;
        // From the end of the head to the end of the body.
        int govdeSuresiMs = 60000;
        qsizetype enBuyukGovde = 64 * 1024 * 1024;
        // With the process itself and the sockets' own buffers it keeps the whole under 300 MB.
        qsizetype toplamTampon = 192 * 1024 * 1024;
        // Open connections, answered or not; kept below the process's descriptor limit.
        int enCokBaglanti = 2000;
    };
    static constexpr qsizetype enBuyukBaslik = 64 * 1024;

    explicit HttpSunucu(Isleyici isleyici, QObject* ebeveyn = nullptr);
    ~HttpSunucu() override;

    // Listens on the address and port (0: any free port). False with the reason in hata().
    bool dinle(const QHostAddress& adres, quint16 port, const QSslCertificate& sertifika = QSslCertificate(), const QSslKey& anahtar = QSslKey());
    quint16 port() const;
    QString hata() const { return _hata; }

    // The clock of every reply's Date header (the system's unless set).
    void setSaat(SunucuCevaplayici::Saat saat) { _saat = std::move(saat); }

    const Sinirlar& sinirlar() const { return _sinirlar; }
    void setSinirlar(const Sinirlar& sinirlar) { _sinirlar = sinirlar; }
    // The capacity of the buffers that unfinished requests hold now.
    qsizetype tamponToplami() const { return _tamponToplami; }
    // Connections whose request is still being read.
    qsizetype okunanBaglantiSayisi() const { return _baglantilar.size(); }
    // Every connection not closed yet: being read, with the handler, or being refused.
    int acikBaglantiSayisi() const { return int(_aciklar.size()); }

private:
    struct Baglanti {
        // Its place in the order of accepts: the oldest without a head goes first.
        quint64 kabul = 0;
        QByteArray tampon;
        // What the buffer adds to the total: its capacity when last grown.
        qsizetype sayilan = 0;
        QTimer* bosta = nullptr;
        // The head's deadline, then the body's.
        QTimer* sure = nullptr;
        // Set once the head is read: the request without its body, and where the body starts.
        std::optional<SunucuIstek> istek;
        qsizetype govdeBasi = 0;
        qsizetype govdeUzunlugu = 0;
    };

    void yeniBaglanti(qintptr tanitici);
    void reddet(QTcpSocket* soket);
    // Closes the connection that has waited longest without a whole head; false when none has.
    bool enEskiBassiziKapat();
    // The body deadline passed: 408, then a soft close.
    void gecKalanaCevapla(QTcpSocket* soket);
    void oku(QTcpSocket* soket);
    // Room for `gerekli` bytes in the buffer, at most `hedef`; false when the total has none.
    bool buyut(Baglanti& b, qsizetype gerekli, qsizetype hedef);
    // Ends the reading of the connection's request: its buffer is given back.
    void birak(QTcpSocket* soket);
    int enCokBaglanti() const;

    Isleyici _isleyici;
    SunucuCevaplayici::Saat _saat = &SunucuCevaplayici::sistemSaati;
    QTcpServer* _sunucu = nullptr;
    std::optional<QSslConfiguration> _tls;
    QString _hata;
    Sinirlar _sinirlar;
    QHash<QTcpSocket*, Baglanti> _baglantilar;
    qsizetype _tamponToplami = 0;
    // Every connection not closed yet; one closed here leaves it at once, not when it is deleted.
    QSet<QTcpSocket*> _aciklar;
    quint64 _kabulSayisi = 0;
    int _taniticiSiniri = 0;
};

// A scripted reply of SenaryoSunucu.
struct SenaryoYanit {
    int durum = 200;
    QByteArray govde;
    QByteArray icerikTipi = "text/html; charset=utf-8";
    QList<QPair<QByteArray, QByteArray>> basliklar;
    int gecikmeMs = 0;
    bool takil = false;   // never answers: a stalled site
};

// A peer's stand-in for tests: records every request (method, path, headers, raw body) and
// answers by method and path from a script; what the script does not name gets 404.
class SenaryoSunucu : public QObject {
    Q_OBJECT
public:
    explicit SenaryoSunucu(QObject* ebeveyn = nullptr);

    bool dinle(const QHostAddress& adres, const QSslCertificate& sertifika = QSslCertificate(),
               const QSslKey& anahtar = QSslKey());
    quint16 port() const { return _sunucu.port(); }
    QString hata() const { return _sunucu.hata(); }

    // The reply to every later request of this method ("" for any) and path.
    void ayarla(const QByteArray& yontem, const QByteArray& yol, SenaryoYanit yanit);
    // Replies computed from the request, tried before the fixed ones.
    void ayarla(const QByteArray& yontem, const QByteArray& yol,
                std::function<SenaryoYanit(const SunucuIstek&)> uretici);
    void temizle();

    const QList<SunucuIstek>& istekler() const { return _istekler; }
    // The recorded requests of one path.
    QList<SunucuIstek> istekler(const QByteArray& yol) const;

private:
    void isle(const SunucuIstek& istek, std::shared_ptr<SunucuCevaplayici> cevap);

    HttpSunucu _sunucu;
    QHash<QByteArray, std::function<SenaryoYanit(const SunucuIstek&)>> _senaryo;
    QList<SunucuIstek> _istekler;
    QList<std::shared_ptr<SunucuCevaplayici>> _takilanlar;
};

// A scripted reply of a fake peer: status, headers and body, sent after a delay, cut off after
// some body bytes, or never (a stall: the connection stays open without an answer).
struct SenaryoCevap {
    int durum = 200;
    QList<QPair<QByteArray, QByteArray>> basliklar{{"Content-Type", "text/plain; charset=utf-8"}};
    QByteArray govde{};
    int gecikmeMs = 0;
    qsizetype kesik = -1;   // body bytes sent before the connection closes; -1 the whole body
    bool askida = false;
};

// What the fakes of outside peers share: every request recorded as it arrived (method, path,
// headers, raw body), and replies scripted in order. Without a scripted reply the fake answers
// by its own rule.
class IstekKaydedici {
public:
    void kaydet(const SunucuIstek& istek) { _istekler.append(istek); }
    const QList<SunucuIstek>& istekler() const { return _istekler; }
    void temizle() { _istekler.clear(); _cevaplar.clear(); }

    void cevapEkle(SenaryoCevap cevap) { _cevaplar.push_back(std::move(cevap)); }
    size_t kalanCevap() const { return _cevaplar.size(); }
    // Answers with the next scripted reply; false when none is left.
    bool cevapla(const std::shared_ptr<SunucuCevaplayici>& cevaplayici);

private:
    QList<SunucuIstek> _istekler;
    std::deque<SenaryoCevap> _cevaplar;
    // Stalled requests stay open while the recorder lives.
    QList<std::shared_ptr<SunucuCevaplayici>> _askidakiler;
};
