/*
 * Serves one HTTP/1.1 request per connection on Qt's event loop, with or without TLS, and builds
 * scripted test peers on top. An accepted descriptor goes to yeniBaglanti, which applies the
 * connection cap and arms the timers; oku then gathers bytes until the head and the announced body
 * are in, and passes the request to the handler with a SunucuCevaplayici. _baglantilar holds the
 * connections still being read, _aciklar those not yet closed, and _tamponToplami the buffer
 * capacity counted for the former. birak takes an entry out and settles that total, so it runs
 * before a connection is answered or dropped. Nothing here locks, so the calls belong on the
 * server object's own thread.
 */
#include "http_sunucu.h"

#include <algorithm>

#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/socket.h>
#endif

#include <QDateTime>
#include <QLocale>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

QByteArray durumMetni(int durum)
{
    switch (durum) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Finds one parameter of a header value such as `form-data; name="a"`: the piece without "=" is
// skipped, and "name" gives a. The name to look for must be passed in lower case, since only the
// header's side is lowered. The first match wins, and a missing parameter gives the same empty
// result as an empty one.
QByteArray parametre(const QByteArray& baslik, const QByteArray& ad)
{
    for (QByteArray parca : baslik.split(';')) {
        parca = parca.trimmed();
        const int esit = parca.indexOf('=');
        if (esit < 0 || parca.left(esit).trimmed().toLower() != ad)
            continue;
        QByteArray deger = parca.mid(esit + 1).trimmed();
        // At least two characters are needed, so that a lone quote is not taken for both the
        // opening and the closing one.
        if (deger.size() >= 2 && deger.startsWith('"') && deger.endsWith('"'))
            deger = deger.mid(1, deger.size() - 2);
        return deger;
    }
    return {};
}

} // namespace

// Walks from delimiter to delimiter. Parts are appended as they are found and the list is not
// cleared first, so after false it may already hold the parts before the malformed spot.
bool cokParcaliAyir(const QByteArray& icerikTipi, const QByteArray& govde, QList<SunucuParca>& parcalar)
{
    if (!icerikTipi.trimmed().toLower().startsWith("multipart/form-data"))
        return false;
    const QByteArray sinir = parametre(icerikTipi, "boundary");
    if (sinir.isEmpty())
        return false;
    const QByteArray ayrac = "--" + sinir;
    // Whatever stands before the first delimiter is skipped.
    qsizetype konum = govde.indexOf(ayrac);
    if (konum < 0)
        return false;
    while (true) {
        // Here konum is at the start of a delimiter. With the boundary X and the body
        // "--X\r\nA:1\r\n\r\nhi\r\n--X--" it goes from 0 to 3, finds the line end and moves to 5;
        // the head ends at 8, the data runs from 12 to 14, and the next round starts at 16 and
        // finds the closing "--" at 19.
        konum += ayrac.size();
        if (govde.mid(konum, 2) == "--")
            return true;
        if (govde.mid(konum, 2) != "\r\n")
            return false;
        konum += 2;
        const qsizetype basSonu = govde.indexOf("\r\n\r\n", konum);
        if (basSonu < 0)
            return false;
        SunucuParca parca;
        for (const QByteArray& satir : govde.mid(konum, basSonu - konum).split('\n')) {
            const QByteArray s = satir.trimmed();
            const int iki = s.indexOf(':');
            if (iki < 0)
                continue;
            if (s.left(iki).trimmed().toLower() == "content-disposition") {
                const QByteArray deger = s.mid(iki + 1);
                parca.ad = parametre(deger, "name");
                // Tested apart from the name's value: a file field sent with an empty file name is
                // still a file field.
                parca.dosyaMi = deger.toLower().contains("filename=");
                parca.dosyaAdi = parametre(deger, "filename");
            }
        }
        const qsizetype veriBas = basSonu + 4;
        // The line break before a delimiter belongs to the delimiter, so it is searched for
        // together with it and left out of the data; line breaks inside the data stay.
        const qsizetype sonraki = govde.indexOf("\r\n" + ayrac, veriBas);
        if (sonraki < 0)
            return false;
        parca.veri = govde.mid(veriBas, sonraki - veriBas);
        parcalar.append(parca);
        // Steps over that line break only, since the loop itself skips the delimiter.
        konum = sonraki + 2;
    }
}

std::optional<int64_t> SunucuCevaplayici::sistemSaati() { return QDateTime::currentSecsSinceEpoch(); }

QByteArray SunucuCevaplayici::tarihMetni(int64_t utc)
{
    // The C locale keeps the day and month names English whatever the system's language is, as the
    // Date header requires.
    return QLocale::c().toString(QDateTime::fromSecsSinceEpoch(utc, Qt::UTC), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss"))
               .toLatin1() +
           " GMT";
}

SunucuCevaplayici::SunucuCevaplayici(QTcpSocket* soket, Saat saat) : _soket(soket), _saat(std::move(saat)) {}

bool SunucuCevaplayici::isAcik() const
{
    // The pointer turns null by itself when the socket is deleted, so a replier kept for long may
    // still ask.
    return !_cevaplandi && _soket && _soket->state() == QAbstractSocket::ConnectedState;
}

void SunucuCevaplayici::cevapla(int durum, const QByteArray& govde, const QByteArray& icerikTipi)
{
    yaz(durum, govde, govde.size(), icerikTipi);
}

void SunucuCevaplayici::cevapla(int durum, const QByteArray& govde, const QByteArray& icerikTipi,
                                 const QList<QPair<QByteArray, QByteArray>>& ekBasliklar)
{
    yaz(durum, govde, govde.size(), icerikTipi, ekBasliklar);
}

void SunucuCevaplayici::kesikCevapla(int durum, const QByteArray& govde, qsizetype gonderilen, const QByteArray& icerikTipi)
{
    // At least one byte is held back from a body that has any: of 10 bytes, a request to send 10
    // sends 9. An empty body would make the upper bound -1, which the outer max lifts to 0.
    yaz(durum, govde, std::max<qsizetype>(0, std::min(gonderilen, govde.size() - 1)), icerikTipi);
}

void SunucuCevaplayici::yaz(int durum, const QByteArray& govde, qsizetype gonderilen, const QByteArray& icerikTipi,
                            const QList<QPair<QByteArray, QByteArray>>& ekBasliklar)
{
    QList<QPair<QByteArray, QByteArray>> basliklar;
    if (!icerikTipi.isEmpty())
        basliklar.append({"Content-Type", icerikTipi});
    basliklar.append(ekBasliklar);
    yazBasliklarla(durum, basliklar, govde, gonderilen);
}

void SunucuCevaplayici::cevaplaBasliklarla(int durum, const QList<QPair<QByteArray, QByteArray>>& basliklar,
                                           const QByteArray& govde, qsizetype gonderilen)
{
    // A negative count means the whole body; any other is cut as in kesikCevapla, so asking for
    // the full size still leaves one byte out.
    if (gonderilen < 0)
        gonderilen = govde.size();
    else
        gonderilen = std::max<qsizetype>(0, std::min(gonderilen, govde.size() - 1));
    yazBasliklarla(durum, basliklar, govde, gonderilen);
}

void SunucuCevaplayici::yazBasliklarla(int durum, const QList<QPair<QByteArray, QByteArray>>& basliklar,
                                       const QByteArray& govde, qsizetype gonderilen)
{
    if (_cevaplandi)
        return;
    // Set before the socket is looked at: a reply to a client that has gone counts as given, and
    // later ones are ignored too.
    _cevaplandi = true;
    if (!_soket)
        return;
    QByteArray cikti = "HTTP/1.1 " + QByteArray::number(durum) + ' ' + durumMetni(durum) + "\r\n";
    // Both an unset clock and a clock without a time leave the header out.
    if (const std::optional<int64_t> simdi = _saat ? _saat() : std::nullopt)
        cikti += "Date: " + tarihMetni(*simdi) + "\r\n";
    for (const auto& [ad, deger] : basliklar)
        cikti += ad + ": " + deger + "\r\n";
    // The length is that of the whole body even when less is sent; this is how the client can tell
    // that a reply was cut off.
    cikti += "Content-Length: " + QByteArray::number(govde.size()) + "\r\nConnection: close\r\n\r\n";
    cikti += govde.left(gonderilen);
    _soket->write(cikti);
    // Qt closes the connection only after the bytes waiting in its buffer are written, so the
    // reply need not be flushed first.
    _soket->disconnectFromHost();
}

namespace {

// Hands every accepted descriptor over, so that a connection counts, and its head deadline runs,
// from the accept on, a TLS handshake included.
class HttpDinleyici : public QTcpServer {
public:
    // Must be set before listening starts, because calling an empty std::function throws.
    std::function<void(qintptr)> gelen;

protected:
    void incomingConnection(qintptr tanitici) override { gelen(tanitici); }
};

// Refused connections that may still wait for their handshake, over the cap.
constexpr int reddedilenPayi = 64;

// The soft limit on open descriptors, capped at 1 << 30 so that it fits an int and enCokBaglanti
// can subtract from it. Without a known or finite limit the cap itself is returned.
int taniticiSiniri()
{
#ifdef Q_OS_UNIX
    rlimit r{};
    if (getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur != RLIM_INFINITY)
        return int(std::min<rlim_t>(r.rlim_cur, 1 << 30));
#endif
    return 1 << 30;
}

} // namespace

HttpSunucu::HttpSunucu(Isleyici isleyici, QObject* ebeveyn) : QObject(ebeveyn), _isleyici(std::move(isleyici)) {}

HttpSunucu::~HttpSunucu() = default;

bool HttpSunucu::dinle(const QHostAddress& adres, quint16 port, const QSslCertificate& sertifika, const QSslKey& anahtar)
{
    if (!sertifika.isNull() && !anahtar.isNull()) {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setLocalCertificate(sertifika);
        c.setPrivateKey(anahtar);
        c.setPeerVerifyMode(QSslSocket::VerifyNone);   // clients are not asked for certificates
        _tls = c;
    }
    auto* d = new HttpDinleyici;
    d->setParent(this);
    d->gelen = [this](qintptr t) { yeniBaglanti(t); };
    // Room in the kernel for a burst of connections before they are taken: a full queue would
    // leave clients waiting seconds for the retry of their handshake.
    d->setListenBacklogSize(1024);
    _sunucu = d;
    // Needed before the first accept: with the initial 0, enCokBaglanti would come out as 1.
    _taniticiSiniri = taniticiSiniri();
    if (!_sunucu->listen(adres, port)) {
        _hata = _sunucu->errorString();
        return false;
    }
    return true;
}

quint16 HttpSunucu::port() const { return _sunucu ? _sunucu->serverPort() : 0; }

int HttpSunucu::enCokBaglanti() const
{
    // Room under the descriptor limit for the refused ones, the listener and the rest of the process.
    return std::max(1, std::min(_sinirlar.enCokBaglanti, _taniticiSiniri - 2 * reddedilenPayi));
}

void HttpSunucu::yeniBaglanti(qintptr tanitici)
{
    QTcpSocket* soket = _tls ? new QSslSocket(this) : new QTcpSocket(this);
    if (auto* ssl = qobject_cast<QSslSocket*>(soket))
        ssl->setSslConfiguration(*_tls);
    if (!soket->setSocketDescriptor(tanitici)) {
        delete soket;
        return;
    }
    // Counted before the cap is checked, so at a cap of 2000 the 2001st connection is the first
    // that needs room made for it.
    _aciklar.insert(soket);
    // The pointer serves only as a key here; the socket is already being destroyed and must not be
    // used.
    connect(soket, &QObject::destroyed, this, [this, soket] { _aciklar.remove(soket); });
    connect(soket, &QTcpSocket::disconnected, this, [this, soket] {
        birak(soket);
        soket->deleteLater();
    });
    if (auto* ssl = qobject_cast<QSslSocket*>(soket)) {
        // A handshake that fails is not waited for.
        connect(ssl, &QAbstractSocket::errorOccurred, ssl, [ssl] {
            if (!ssl->isEncrypted())
                ssl->abort();
        }, Qt::QueuedConnection);
    }
    // At the cap the connection that has waited longest without a whole head makes room, so idle
    // ones never shut a complete request out; only when none is idle is the new one refused.
    if (acikBaglantiSayisi() > enCokBaglanti() && !enEskiBassiziKapat())
        return reddet(soket);

    // The entry is made only now, after the cap check, so enEskiBassiziKapat cannot pick the new
    // connection itself, and a refused one never has an entry.
    Baglanti& b = _baglantilar[soket];
    b.kabul = ++_kabulSayisi;
    auto dusur = [this, soket] {
        // The entry goes first; abort may emit disconnected, whose handler calls birak again and
        // then finds nothing to do.
        birak(soket);
        soket->abort();
    };
    // Both timers are children of the socket and die with it; birak only stops them.
    b.bosta = new QTimer(soket);
    b.bosta->setSingleShot(true);
    connect(b.bosta, &QTimer::timeout, soket, dusur);
    b.sure = new QTimer(soket);
    b.sure->setSingleShot(true);
    // A deadline is never met early (a coarse timer may fire 5 % before its time).
    b.sure->setTimerType(Qt::PreciseTimer);
    connect(b.sure, &QTimer::timeout, soket, [this, soket, dusur] {
        // Looked up again rather than captured: references into the hash do not outlive later
        // inserts and removals. An entry with its head read means that the body is late, which is
        // worth a 408; without a head the connection is just dropped.
        const auto it = _baglantilar.constFind(soket);
        if (it != _baglantilar.cend() && it->istek)
            return gecKalanaCevapla(soket);
        dusur();
    });
    b.sure->start(_sinirlar.basliklarSuresiMs);
    // Qt's own buffer stays small, also over the whole cap of connections: the rest waits in the
    // kernel until it is read.
    soket->setReadBufferSize(64 * 1024);
    connect(soket, &QTcpSocket::readyRead, this, [this, soket] { oku(soket); });
    if (auto* ssl = qobject_cast<QSslSocket*>(soket)) {
        // The silence timer is not started here: until the first decrypted bytes reach oku, the
        // head deadline alone covers the handshake.
        ssl->startServerEncryption();
        return;
    }
    b.bosta->start(_sinirlar.bostaZamanAsimiMs);
    if (soket->bytesAvailable() > 0)
        oku(soket);
}

bool HttpSunucu::enEskiBassiziKapat()
{
    QTcpSocket* en = nullptr;
    quint64 enKabul = 0;
    // Scans for the lowest accept number among the entries without a head. Connections whose head
    // is in are passed over, however slow their body is.
    for (auto it = _baglantilar.cbegin(); it != _baglantilar.cend(); ++it)
        if (!it->istek && (!en || it->kabul < enKabul)) {
            en = it.key();
            enKabul = it->kabul;
        }
    if (!en)
        return false;
    birak(en);
    // Taken out by hand, because the socket object lives on until the event loop deletes it and
    // the count must already be right for the connection being accepted.
    _aciklar.remove(en);
    en->abort();
    en->deleteLater();
    return true;
}

void HttpSunucu::gecKalanaCevapla(QTcpSocket* soket)
{
    // No longer a request being read: what still comes is read and dropped (oku).
    birak(soket);
    soket->write("HTTP/1.1 408 " + durumMetni(408) + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    soket->flush();
    // A close with unread bytes would reset the answer away before the client reads it: the end
    // of this side is sent at once, and the rest of the body dropped until the client closes.
#ifdef Q_OS_UNIX
    if (!qobject_cast<QSslSocket*>(soket) && soket->bytesToWrite() == 0 &&
        ::shutdown(int(soket->socketDescriptor()), SHUT_WR) == 0) {
        // The client gets two seconds to close its side before the connection is cut.
        QTimer::singleShot(2000, soket, [soket] { soket->abort(); });
        return;
    }
#endif
    // Taken for TLS, where a bare shutdown would skip the protocol's own closing, and when the
    // answer is not yet fully handed to the kernel.
    QTimer::singleShot(500, soket, [soket] { soket->disconnectFromHost(); });
}

void HttpSunucu::reddet(QTcpSocket* soket)
{
    // With a cap of 2000, the connections counted up to 2064 may still get a 503; beyond that they
    // are cut without an answer, so a flood of refusals cannot use up the descriptors.
    if (acikBaglantiSayisi() > enCokBaglanti() + reddedilenPayi) {
        soket->abort();
        return;
    }
    connect(soket, &QTcpSocket::readyRead, soket, [soket] { soket->readAll(); });
    QTimer::singleShot(_sinirlar.basliklarSuresiMs, soket, [soket] { soket->abort(); });
    auto cevapla = [soket, saat = _saat] { SunucuCevaplayici(soket, saat).cevapla(503, {}, {}); };
    if (auto* ssl = qobject_cast<QSslSocket*>(soket)) {
        // Over TLS the answer has to wait until the handshake is done; the timer above ends one
        // that never finishes.
        connect(ssl, &QSslSocket::encrypted, ssl, cevapla);
        ssl->startServerEncryption();
        return;
    }
    cevapla();
}

// Safe to repeat: a socket without an entry is left alone. The timers are stopped because the
// socket lives on while the handler works, and a slow answer must not be cut by the deadlines for
// reading. References to the entry are dead after this.
void HttpSunucu::birak(QTcpSocket* soket)
{
    const auto it = _baglantilar.find(soket);
    if (it == _baglantilar.end())
        return;
    _tamponToplami -= it->sayilan;
    if (it->bosta)
        it->bosta->stop();
    if (it->sure)
        it->sure->stop();
    _baglantilar.erase(it);
}

bool HttpSunucu::buyut(Baglanti& b, qsizetype gerekli, qsizetype hedef)
{
    QByteArray& t = b.tampon;
    if (gerekli <= t.capacity())
        return true;
    // A quarter more each time keeps the copies few and the unused room small; never past what
    // the request can still bring.
    qsizetype yeni = std::min(hedef, std::max({gerekli, t.capacity() + t.capacity() / 4, qsizetype(512)}));
    // What this buffer already counts is taken off first, since the new size replaces it. If the
    // spare quarter does not fit the total, the bare need is tried before giving up.
    if (_tamponToplami - b.sayilan + yeni > _sinirlar.toplamTampon)
        yeni = gerekli;
    if (_tamponToplami - b.sayilan + yeni > _sinirlar.toplamTampon)
        return false;
    t.reserve(yeni);
    // Counts the capacity really obtained, which may be more than was asked for; birak later
    // subtracts the same figure.
    _tamponToplami += t.capacity() - b.sayilan;
    b.sayilan = t.capacity();
    return true;
}

void HttpSunucu::oku(QTcpSocket* soket)
{
    const auto it = _baglantilar.find(soket);
    if (it == _baglantilar.end()) {
        // The request is in: whatever follows is dropped.
        soket->readAll();
        return;
    }
    // Callers must return at once, because birak ends the life of b and tampon. Unread bytes are
    // dropped before the reply, as closing over them could reset the connection.
    auto hataylaKapat = [this, soket](int durum) {
        birak(soket);
        soket->readAll();
        SunucuCevaplayici(soket, _saat).cevapla(durum, {}, {});
    };
    Baglanti& b = *it;
    QByteArray& tampon = b.tampon;
    while (soket->bytesAvailable() > 0) {
        // Only what the request can hold is read: the head up to its limit, then the body.
        const qsizetype hedef = b.istek ? b.govdeBasi + b.govdeUzunlugu : enBuyukBaslik + 1;
        const qsizetype okunacak = qsizetype(std::min<qint64>(soket->bytesAvailable(), hedef - tampon.size()));
        if (okunacak <= 0)
            break;
        if (!buyut(b, tampon.size() + okunacak, hedef))
            return hataylaKapat(503);
        const qsizetype once = tampon.size();
        tampon.resize(once + okunacak);
        const qint64 okunan = soket->read(tampon.data() + once, okunacak);
        // Shrinks the buffer to what really arrived, so that no unset bytes are parsed.
        tampon.resize(once + qsizetype(std::max<qint64>(okunan, 0)));
        if (okunan <= 0)
            break;

        if (!b.istek) {
            // The end of the head may be split between two reads. If 100 bytes were there and the
            // last three were "\r\n\r", the search from 97 still finds it once the "\n" comes,
            // without going through the whole head again.
            const qsizetype basSonu = tampon.indexOf("\r\n\r\n", std::max<qsizetype>(0, once - 3));
            if (basSonu < 0) {
                if (tampon.size() > enBuyukBaslik)
                    return hataylaKapat(400);
                continue;
            }
            SunucuIstek istek;
            const QList<QByteArray> satirlar = tampon.left(basSonu).split('\n');
            const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
            // Exactly three pieces parted by single spaces are accepted; a doubled space makes a
            // fourth and gives 400.
            if (ilk.size() != 3)
                return hataylaKapat(400);
            istek.yontem = ilk[0];
            const QByteArray hedefYol = ilk[1];
            // "/ara?q=1" gives the path "/ara" and the query "q=1"; neither is percent-decoded.
            const int soru = hedefYol.indexOf('?');
            istek.yol = soru < 0 ? hedefYol : hedefYol.left(soru);
            istek.sorgu = soru < 0 ? QByteArray() : hedefYol.mid(soru + 1);
            for (qsizetype k = 1; k < satirlar.size(); ++k) {
                const QByteArray s = satirlar[k].trimmed();
                const int iki = s.indexOf(':');
                if (iki > 0)
                    istek.basliklar.insert(s.left(iki).trimmed().toLower(), s.mid(iki + 1).trimmed());
            }
            bool sayiMi = true;
            // Without the header the length is 0, so the request is complete as soon as its head
            // is.
            const qsizetype uzunluk = istek.basliklar.value("content-length", "0").toLongLong(&sayiMi);
            if (!sayiMi || uzunluk < 0)
                return hataylaKapat(400);
            // Refused on the announced length, before room for the body is taken.
            if (uzunluk > _sinirlar.enBuyukGovde)
                return hataylaKapat(413);
            b.istek = std::move(istek);
            b.govdeBasi = basSonu + 4;
            b.govdeUzunlugu = uzunluk;
            // Restarts the same timer: the head's deadline ends here and the body's begins.
            b.sure->start(_sinirlar.govdeSuresiMs);
            // Bytes past the request that came with the head are not its body.
            if (tampon.size() > b.govdeBasi + b.govdeUzunlugu)
                tampon.truncate(b.govdeBasi + b.govdeUzunlugu);
        }
        if (tampon.size() - b.govdeBasi >= b.govdeUzunlugu) {
            // All that is still needed is moved out before birak erases the entry. From then on
            // the buffer belongs to the request and no longer counts towards the total.
            SunucuIstek istek = std::move(*b.istek);
            QByteArray veri = std::move(tampon);
            const qsizetype govdeBasi = b.govdeBasi;
            birak(soket);
            // The body is the buffer itself, without its head: no second copy.
            veri.remove(0, govdeBasi);
            istek.govde = std::move(veri);
            // The handler may answer right away or keep the replier for later; the loop must not
            // go on, since the entry is gone.
            _isleyici(istek, std::make_shared<SunucuCevaplayici>(soket, _saat));
            return;
        }
    }
    // Reached only while the request is incomplete. New bytes restart the silence timer but not
    // the deadline, so a client that sends drop by drop is still bounded.
    b.bosta->start(_sinirlar.bostaZamanAsimiMs);
}

SenaryoSunucu::SenaryoSunucu(QObject* ebeveyn)
    : QObject(ebeveyn), _sunucu([this](const SunucuIstek& i, std::shared_ptr<SunucuCevaplayici> c) { isle(i, std::move(c)); })
{
}

bool SenaryoSunucu::dinle(const QHostAddress& adres, const QSslCertificate& sertifika, const QSslKey& anahtar)
{
    // Port 0 takes any free port, which the test then reads from port().
    return _sunucu.dinle(adres, 0, sertifika, anahtar);
}

void SenaryoSunucu::ayarla(const QByteArray& yontem, const QByteArray& yol, SenaryoYanit yanit)
{
    // Fixed and computed replies share one table, so the later call for the same method and path
    // replaces the earlier one, whichever kind it was.
    _senaryo.insert(yontem + ' ' + yol, [yanit](const SunucuIstek&) { return yanit; });
}

void SenaryoSunucu::ayarla(const QByteArray& yontem, const QByteArray& yol,
                           std::function<SenaryoYanit(const SunucuIstek&)> uretici)
{
    _senaryo.insert(yontem + ' ' + yol, std::move(uretici));
}

void SenaryoSunucu::temizle()
{
    _senaryo.clear();
    _istekler.clear();
    // The repliers do not own their sockets, so letting go of them closes no connection.
    _takilanlar.clear();
}

QList<SunucuIstek> SenaryoSunucu::istekler(const QByteArray& yol) const
{
    QList<SunucuIstek> s;
    for (const SunucuIstek& i : _istekler)
        if (i.yol == yol)
            s.append(i);
    return s;
}

void SenaryoSunucu::isle(const SunucuIstek& istek, std::shared_ptr<SunucuCevaplayici> cevap)
{
    // Recorded before the script is consulted, so requests answered with 404 are listed as well.
    _istekler.append(istek);
    auto it = _senaryo.constFind(istek.yontem + ' ' + istek.yol);
    // An entry for the exact method wins; the key with an empty method is the fallback for any
    // other.
    if (it == _senaryo.constEnd())
        it = _senaryo.constFind(" " + istek.yol);
    if (it == _senaryo.constEnd())
        return cevap->cevapla(404, {}, "text/plain");
    const SenaryoYanit y = (*it)(istek);
    if (y.takil) {
        _takilanlar.append(cevap);
        return;
    }
    auto gonder = [cevap, y] { cevap->cevapla(y.durum, y.govde, y.icerikTipi, y.basliklar); };
    if (y.gecikmeMs > 0)
        QTimer::singleShot(y.gecikmeMs, this, gonder);
    else
        gonder();
}

bool IstekKaydedici::cevapla(const std::shared_ptr<SunucuCevaplayici>& cevaplayici)
{
    if (_cevaplar.empty())
        return false;
    // The entry is used up even when it stalls, so the next request gets the one after it.
    SenaryoCevap c = std::move(_cevaplar.front());
    _cevaplar.pop_front();
    if (c.askida) {
        _askidakiler.append(cevaplayici);
        return true;
    }
    auto gonder = [cevaplayici, c] { cevaplayici->cevaplaBasliklarla(c.durum, c.basliklar, c.govde, c.kesik); };
    if (c.gecikmeMs > 0)
        QTimer::singleShot(c.gecikmeMs, gonder);
    else
        gonder();
    return true;
}
