/*
 * Listens on the loopback address over HTTP or HTTPS and plays the provider's side of a bulk SMS
 * request. Each request is recorded, then offered to the scripted replies, and only if none
 * applies is it checked for path, method, envelope, account and message list, in that order. The
 * first failed check ends the request with its reply; passing them all yields an id, an SMS count
 * and a cost.
 */
#include "sms_saglayici.h"

#include <QFile>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>

namespace {

// Returns the text between the first <ad> and the next </ad>, with entities left as they are. A
// missing opening or closing tag gives a null string, which compares equal to an empty one.
QString oge(const QString& xml, const QString& ad)
{
    const QString bas = QLatin1Char('<') + ad + QLatin1Char('>');
    const QString son = QStringLiteral("</") + ad + QLatin1Char('>');
    const qsizetype i = xml.indexOf(bas);
    const qsizetype j = i < 0 ? -1 : xml.indexOf(son, i + bas.size());
    return j < 0 ? QString() : xml.mid(i + bas.size(), j - i - bas.size());
}

QByteArray duzMetin(const QString& s) { return s.toUtf8(); }

} // namespace

SmsSaglayiciSahte::SmsSaglayiciSahte(QObject* ebeveyn)
    : QObject(ebeveyn),
      _sunucu([this](const SunucuIstek& i, std::shared_ptr<SunucuCevaplayici> c) { isle(i, c); }, this)
{
}

bool SmsSaglayiciSahte::baslat(quint16 port, const QString& sertifikaYolu, const QString& anahtarYolu)
{
    QSslCertificate sertifika;
    QSslKey anahtar;
    // One path alone is enough to ask for HTTPS, and the empty other one then fails to open, so a
    // half-given pair never falls back to HTTP.
    if (!sertifikaYolu.isEmpty() || !anahtarYolu.isEmpty()) {
        QFile s(sertifikaYolu), a(anahtarYolu);
        if (!s.open(QIODevice::ReadOnly) || !a.open(QIODevice::ReadOnly)) {
            _hata = QStringLiteral("certificate or key cannot be read");
            return false;
        }
        sertifika = QSslCertificate(s.readAll(), QSsl::Pem);
        anahtar = QSslKey(a.readAll(), QSsl::Rsa, QSsl::Pem);
        if (sertifika.isNull() || anahtar.isNull()) {
            _hata = QStringLiteral("certificate or key is not PEM");
            return false;
        }
        _https = true;
    }
    if (!_sunucu.dinle(QHostAddress::LocalHost, port, sertifika, anahtar)) {
        _hata = _sunucu.hata();
        return false;
    }
    return true;
}

QString SmsSaglayiciSahte::adres() const
{
    return (_https ? QStringLiteral("https://") : QStringLiteral("http://")) + QStringLiteral("127.0.0.1:") +
           QString::number(port()) + QString::fromLatin1(yol);
}

void SmsSaglayiciSahte::setHesap(const QString& kno, const QString& kulad, const QString& sifre)
{
    _hesap = Hesap{kno, kulad, sifre};
}

void SmsSaglayiciSahte::isle(const SunucuIstek& istek, const std::shared_ptr<SunucuCevaplayici>& cevaplayici)
{
    // Recording comes first, so requests that get a scripted reply or are refused below are kept
    // too.
    _kaydedici.kaydet(istek);
    if (_kaydedici.cevapla(cevaplayici))
        return;
    const QByteArray tip = "text/html; charset=utf-8";
    if (istek.yol != yol)
        return cevaplayici->cevapla(404, {}, {});
    if (istek.yontem != "POST")
        return cevaplayici->cevapla(400, {}, {});
    // The body is "data=" and the document itself, not percent-encoded.
    const QString govde = QString::fromUtf8(istek.govde);
    // From here on a refusal is still HTTP 200; the "2:" prefix in the body carries the failure.
    if (!govde.startsWith(QLatin1String("data=<sms>")) || !govde.endsWith(QLatin1String("</sms>")))
        return cevaplayici->cevapla(200, duzMetin(QStringLiteral("2:İstek okunamadı")), tip);
    const QString xml = govde.mid(5);
    if (_hesap && (oge(xml, QStringLiteral("kno")) != _hesap->kno || oge(xml, QStringLiteral("kulad")) != _hesap->kulad ||
                   oge(xml, QStringLiteral("sifre")) != _hesap->sifre))
        return cevaplayici->cevapla(200, duzMetin(QStringLiteral("2:Kullanıcı bilgileri hatalı")), tip);
    const QString liste = oge(xml, QStringLiteral("telmesajlar"));
    static const QRegularExpression mesajDeseni(QStringLiteral("<telmesaj><tel>([0-9 ]*)</tel><mesaj>([^<]*)</mesaj></telmesaj>"));
    qint64 sms = 0;
    qsizetype okunan = 0;
    for (auto it = mesajDeseni.globalMatch(liste); it.hasNext();) {
        const auto m = it.next();
        // Matches must follow one another without a gap. Stray text stops the loop with okunan
        // short of the list's end, which the check below refuses.
        if (m.capturedStart() != okunan)
            break;
        okunan = m.capturedEnd();
        // One credit per 155 encoded characters, then per 147.
        const qsizetype n = m.captured(2).size();
        // Rounds the part beyond 155 up to whole blocks of 147: 155 gives 1, 156 and 302 give 2,
        // 303 gives 3. An empty message still counts as 1.
        sms += n <= 155 ? 1 : 1 + (n - 155 + 146) / 147;
    }
    if (okunan != liste.size() || sms == 0)
        return cevaplayici->cevapla(200, duzMetin(QStringLiteral("2:Mesaj listesi okunamadı")), tip);
    // The id rises only for accepted requests. A first request of 3 SMS answers
    // "1:1:Gönderildi:3:0.36".
    const QString cevap = QStringLiteral("1:%1:Gönderildi:%2:%3").arg(++_sonId).arg(sms).arg(double(sms) * 0.12, 0, 'f', 2);
    cevaplayici->cevapla(200, duzMetin(cevap), tip);
}
