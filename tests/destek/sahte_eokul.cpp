/*
 * Starts four scripted HTTPS servers on the local machine and points the e-Okul settings and the
 * HTTP client at them for as long as the object lives. Tests then set replies by method and path,
 * through the page helper, the reply builders or liseKur(), which scripts a whole school at once.
 * A reply can be fixed or a function that is run for each request.
 */
#include "destek/sahte_eokul.h"

#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/io/servis/servis_ayar.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSslCertificate>
#include <QSslKey>
#include <QUrl>

#include <stdexcept>

namespace {

// Throws instead of returning an empty array, so a missing certificate or key shows up by its path
// and not as a failed handshake later.
QByteArray dosya(const char* yol)
{
    QFile f(QString::fromUtf8(yol));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("cannot read ") + yol);
    return f.readAll();
}

} // namespace

SahteEokul::SahteEokul()
{
    const QSslCertificate sertifika(dosya(MORVENA_SERVIS_SERTIFIKA), QSsl::Pem);
    const QSslKey anahtar(dosya(MORVENA_SERVIS_ANAHTAR), QSsl::Rsa, QSsl::Pem);
    // The index doubles as the Site value, here and in site() and host(), so the Site values have
    // to run from 0 to 3. A server must be listening before its host is set, because host() reads
    // the port from it.
    for (size_t i = 0; i < _siteler.size(); ++i) {
        _siteler[i] = std::make_unique<SenaryoSunucu>();
        if (!_siteler[i]->dinle(QHostAddress::LocalHost, sertifika, anahtar))
            throw std::runtime_error(_siteler[i]->hata().toStdString());
        eokul::EokulAyar::setHost(Site(i), host(Site(i)));
    }
    ServisAyar::setEkSertifikaYolu(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
    HttpIstemci::inst().sifirla();
}

SahteEokul::~SahteEokul()
{
    // The destructor's body runs before the members go, so settings and client are reset while the
    // servers still exist.
    eokul::EokulAyar::sifirla();
    HttpIstemci::inst().sifirla();
}

QString SahteEokul::host(Site s) const { return QStringLiteral("127.0.0.1:%1").arg(_siteler[size_t(s)]->port()); }

void SahteEokul::sayfa(const QByteArray& yol, const QByteArray& html, int durum)
{
    SenaryoYanit y;
    y.durum = durum;
    y.govde = html;
    eokul().ayarla("GET", yol, y);
}

QList<QPair<QString, QString>> SahteEokul::formAlanlari(const QByteArray& govde)
{
    QList<QPair<QString, QString>> alanlar;
    // Splitting an empty body would give one empty part, and with it a field with no name.
    if (govde.isEmpty())
        return alanlar;
    for (const QByteArray& parca : govde.split('&')) {
        // Only the first "=" divides, so a value may contain more of them. A part without one
        // becomes a field with an empty value, and repeated names are kept: "a=1+2&b&a=%2B" gives
        // a "1 2", b "" and a "+".
        const qsizetype esit = parca.indexOf('=');
        const QByteArray ad = esit < 0 ? parca : parca.left(esit);
        const QByteArray deger = esit < 0 ? QByteArray() : parca.mid(esit + 1);
        // "+" is a blank in this encoding; the client writes a real "+" as %2B.
        auto coz = [](QByteArray b) { return QString::fromUtf8(QByteArray::fromPercentEncoding(b.replace('+', ' '))); };
        // `coz` turns "+" into a blank before it decodes the percent codes; the other way round, a
        // decoded %2B would be lost as a blank.
        alanlar.append({coz(ad), coz(deger)});
    }
    return alanlar;
}

QByteArray SahteEokul::png(int genislik)
{
    // The height is half the width, so 100 gives 100 x 50. A width of 1 gives height 0, a null
    // image that saves nothing, and the result is empty.
    QImage resim(genislik, genislik / 2, QImage::Format_RGB32);
    resim.fill(Qt::darkCyan);
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    return bayt;
}

SenaryoYanit SahteEokul::html(QByteArray govde, int durum)
{
    SenaryoYanit y;
    y.durum = durum;
    y.govde = std::move(govde);
    return y;
}

SenaryoYanit SahteEokul::json(QByteArray govde)
{
    SenaryoYanit y;
    y.govde = std::move(govde);
    y.icerikTipi = "application/json; charset=utf-8";
    return y;
}

QByteArray SahteEokul::xmlListe(const QList<QList<std::pair<const char*, QByteArray>>>& kayitlar)
{
    QByteArray x = "<NewDataSet>";
    for (const auto& k : kayitlar) {
        x += "<Table>";
        // Names and values go in as they are, so a value with "&" or "<" has to arrive already
        // escaped.
        for (const auto& [ad, deger] : k)
            x += QByteArray("<") + ad + ">" + deger + "</" + ad + ">";
        x += "</Table>";
    }
    return x + "</NewDataSet>";
}

void SahteEokul::liseKur(std::function<QByteArray(int tur)> liste)
{
    sayfa("/Main.aspx", "<div id=\"mdlOOK\"></div>");
    sayfa("/OrtaOgretim/OGR/OOG00001.aspx", "<p>giris</p>");
    // The option values 3 and 5 are the kinds that `liste` is later called with; -1 is the entry
    // for nothing chosen.
    sayfa("/OrtaOgretim/OGR/OOG01001.aspx",
          R"(<span id="OOMPageHeader1_lblKurumIlIlceYeni">ANKARA/ÇANKAYA/FEN LİSESİ(99)</span><input type="hidden" name="__VS" value="x"/>)"
          R"(<select id="OGRMenu1_ddlOkulAltTurYeni"><option value="-1">Seç</option><option value="3">Anadolu Lisesi</option><option value="5">Fen Lisesi</option></select>)"
          R"(<select id="OGRMenu1_ddlHizliOgretimYiliYeni"><option selected value="2025">2025</option></select>)");
    eokul().ayarla("POST", "/OrtaOgretim/OGR/OOG01001.aspx", html("<p>secildi</p>"));
    // This query goes to the second e-Okul address, unlike the pages around it. `liste` is
    // captured by value because the handler runs long after liseKur() has returned.
    site(Site::eokulIkinci).ayarla("POST", "/OrtaOgretim/OGR/OOG01001.aspx/GetKayitlar", [liste](const SunucuIstek& i) {
        SenaryoYanit y;
        y.icerikTipi = "text/xml; charset=utf-8";
        // Only a body with the kind 3 in this exact spelling counts as 3; every other body is
        // answered as 5.
        y.govde = liste(i.govde.contains("\"3\",\"0\"]") ? 3 : 5);
        return y;
    });
    SenaryoYanit foto;
    foto.govde = png(100);
    foto.icerikTipi = "image/png";
    eokul().ayarla("GET", "/OrtaOgretim/OKL/OKLResimGosterListe.aspx", foto);
    sayfa("/OrtaOgretim/OGR/OOG02005.aspx", "<p>baba</p>");
    sayfa("/OrtaOgretim/OGR/OOG02006.aspx", "<p>anne</p>");
    // The first number has eleven digits and the second only five, so callers meet both a full and
    // a short one.
    eokul().ayarla("POST", "/OrtaOgretim/OGR/OOG02005.aspx/getVeri", json(R"({"d":[{"cepTel":"05001112233"}]})"));
    eokul().ayarla("POST", "/OrtaOgretim/OGR/OOG02006.aspx/getVeri", json(R"({"d":[{"cepTel":"12345"}]})"));
}
