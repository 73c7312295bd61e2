#include "http_sunucu.h"

#include <algorithm>

#include <QSslConfiguration>
#include <QSslServer>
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
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

QByteArray parametre(const QByteArray& baslik, const QByteArray& ad)
{
    for (QByteArray parca : baslik.split(';')) {
        parca = parca.trimmed();
        const int esit = parca.indexOf('=');
        if (esit < 0 || parca.left(esit).trimmed().toLower() != ad)
            continue;
        QByteArray deger = parca.mid(esit + 1).trimmed();
        if (deger.size() >= 2 && deger.startsWith('"') && deger.endsWith('"'))
            deger = deger.mid(1, deger.size() - 2);
        return deger;
    }
    return {};
}

} // namespace

bool cokParcaliAyir(const QByteArray& icerikTipi, const QByteArray& govde, QList<SunucuParca>& parcalar)
{
    if (!icerikTipi.trimmed().toLower().startsWith("multipart/form-data"))
        return false;
    const QByteArray sinir = parametre(icerikTipi, "boundary");
    if (sinir.isEmpty())
        return false;
    const QByteArray ayrac = "--" + sinir;
    qsizetype konum = govde.indexOf(ayrac);
    if (konum < 0)
        return false;
    while (true) {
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
                parca.dosyaMi = deger.toLower().contains("filename=");
                parca.dosyaAdi = parametre(deger, "filename");
            }
        }
        const qsizetype veriBas = basSonu + 4;
        const qsizetype sonraki = govde.indexOf("\r\n" + ayrac, veriBas);
        if (sonraki < 0)
            return false;
        parca.veri = govde.mid(veriBas, sonraki - veriBas);
        parcalar.append(parca);
        konum = sonraki + 2;
    }
}

SunucuCevaplayici::SunucuCevaplayici(QTcpSocket* soket) : _soket(soket) {}

bool SunucuCevaplayici::isAcik() const
{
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
    _cevaplandi = true;
    if (!_soket)
        return;
    QByteArray cikti = "HTTP/1.1 " + QByteArray::number(durum) + ' ' + durumMetni(durum) + "\r\n";
    for (const auto& [ad, deger] : basliklar)
        cikti += ad + ": " + deger + "\r\n";
    cikti += "Content-Length: " + QByteArray::number(govde.size()) + "\r\nConnection: close\r\n\r\n";
    cikti += govde.left(gonderilen);
    _soket->write(cikti);
    _soket->disconnectFromHost();
}

HttpSunucu::HttpSunucu(Isleyici isleyici, QObject* ebeveyn) : QObject(ebeveyn), _isleyici(std::move(isleyici)) {}

HttpSunucu::~HttpSunucu() = default;

bool HttpSunucu::dinle(const QHostAddress& adres, quint16 port, const QSslCertificate& sertifika, const QSslKey& anahtar)
{
    if (!sertifika.isNull() && !anahtar.isNull()) {
        auto* ssl = new QSslServer(this);
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setLocalCertificate(sertifika);
        c.setPrivateKey(anahtar);
        c.setPeerVerifyMode(QSslSocket::VerifyNone);   // clients are not asked for certificates
        ssl->setSslConfiguration(c);
        // A handshake that never finishes is dropped as an idle connection is.
        ssl->setHandshakeTimeout(_sinirlar.bostaZamanAsimiMs);
        _sunucu = ssl;
    } else {
        _sunucu = new QTcpServer(this);
    }
    connect(_sunucu, &QTcpServer::pendingConnectionAvailable, this, &HttpSunucu::yeniBaglanti);
    if (!_sunucu->listen(adres, port)) {
        _hata = _sunucu->errorString();
        return false;
    }
    return true;
}

quint16 HttpSunucu::port() const { return _sunucu ? _sunucu->serverPort() : 0; }

void HttpSunucu::yeniBaglanti()
{
    while (QTcpSocket* soket = _sunucu->nextPendingConnection()) {
        Baglanti& b = _baglantilar[soket];
        b.bosta = new QTimer(soket);
        b.bosta->setSingleShot(true);
        connect(b.bosta, &QTimer::timeout, soket, [this, soket] {
            birak(soket);
            soket->abort();
        });
        b.bosta->start(_sinirlar.bostaZamanAsimiMs);
        connect(soket, &QTcpSocket::disconnected, this, [this, soket] {
            birak(soket);
            soket->deleteLater();
        });
        connect(soket, &QTcpSocket::readyRead, this, [this, soket] { oku(soket); });
        if (soket->bytesAvailable() > 0)
            oku(soket);
    }
}

void HttpSunucu::birak(QTcpSocket* soket)
{
    const auto it = _baglantilar.find(soket);
    if (it == _baglantilar.end())
        return;
    _tamponToplami -= it->tampon.size();
    if (it->bosta)
        it->bosta->stop();
    _baglantilar.erase(it);
}

void HttpSunucu::oku(QTcpSocket* soket)
{
    const auto it = _baglantilar.find(soket);
    if (it == _baglantilar.end()) {
        // The request is in: whatever follows is dropped.
        soket->readAll();
        return;
    }
    auto hataylaKapat = [this, soket](int durum) {
        birak(soket);
        soket->readAll();
        SunucuCevaplayici(soket).cevapla(durum, {}, {});
    };
    QByteArray& tampon = it->tampon;
    if (_tamponToplami + soket->bytesAvailable() > _sinirlar.toplamTampon)
        return hataylaKapat(503);
    const QByteArray yeni = soket->readAll();
    const qsizetype gelen = yeni.size();
    tampon += yeni;
    _tamponToplami += gelen;
    it->bosta->start(_sinirlar.bostaZamanAsimiMs);

    if (!it->istek) {
        const qsizetype basSonu = tampon.indexOf("\r\n\r\n", std::max<qsizetype>(0, tampon.size() - gelen - 3));
        if (basSonu < 0) {
            if (tampon.size() > enBuyukBaslik)
                return hataylaKapat(400);
            return;
        }
        SunucuIstek istek;
        const QList<QByteArray> satirlar = tampon.left(basSonu).split('\n');
        const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
        if (ilk.size() != 3)
            return hataylaKapat(400);
        istek.yontem = ilk[0];
        const QByteArray hedef = ilk[1];
        const int soru = hedef.indexOf('?');
        istek.yol = soru < 0 ? hedef : hedef.left(soru);
        istek.sorgu = soru < 0 ? QByteArray() : hedef.mid(soru + 1);
        for (qsizetype k = 1; k < satirlar.size(); ++k) {
            const QByteArray s = satirlar[k].trimmed();
            const int iki = s.indexOf(':');
            if (iki > 0)
                istek.basliklar.insert(s.left(iki).trimmed().toLower(), s.mid(iki + 1).trimmed());
        }
        bool sayiMi = true;
        const qsizetype uzunluk = istek.basliklar.value("content-length", "0").toLongLong(&sayiMi);
        if (!sayiMi || uzunluk < 0)
            return hataylaKapat(400);
        if (uzunluk > _sinirlar.enBuyukGovde)
            return hataylaKapat(413);
        it->istek = std::move(istek);
        it->govdeBasi = basSonu + 4;
        it->govdeUzunlugu = uzunluk;
    }
    if (tampon.size() - it->govdeBasi < it->govdeUzunlugu)
        return;
    SunucuIstek istek = std::move(*it->istek);
    istek.govde = tampon.mid(it->govdeBasi, it->govdeUzunlugu);
    birak(soket);
    _isleyici(istek, std::make_shared<SunucuCevaplayici>(soket));
}

SenaryoSunucu::SenaryoSunucu(QObject* ebeveyn)
    : QObject(ebeveyn), _sunucu([this](const SunucuIstek& i, std::shared_ptr<SunucuCevaplayici> c) { isle(i, std::move(c)); })
{
}

bool SenaryoSunucu::dinle(const QHostAddress& adres, const QSslCertificate& sertifika, const QSslKey& anahtar)
{
    return _sunucu.dinle(adres, 0, sertifika, anahtar);
}

void SenaryoSunucu::ayarla(const QByteArray& yontem, const QByteArray& yol, SenaryoYanit yanit)
{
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
    _istekler.append(istek);
    auto it = _senaryo.constFind(istek.yontem + ' ' + istek.yol);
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
