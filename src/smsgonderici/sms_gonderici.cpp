/*
 * Turns messages into one request body, posts it and reads the one-line answer into a
 * GonderimSonucData. getGonderici makes the client and loads its account through init; gonder then
 * checks account, phones and endpoint in that order, builds the body, waits for the HTTP answer
 * and hands its text to cevapOku. Account texts and phones enter the body as they are, so their
 * checks must come before it is built, while message texts are encoded. The counting methods play
 * no part in the send.
 */
#include "smsgonderici/sms_gonderici.h"

#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/http_istemci.h"
#include "smsgonderici/sms_ayar.h"
#include "smsgonderici/sms_metinleri.h"

#include <QStringDecoder>
#include <QStringList>
#include <QUrl>

#include <array>
#include <utility>

namespace smsgonderici {

namespace {

// The provider's codes, in the provider's order; no code holds a replaced character.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 38> kodlar{{
    {u"ç", u"|64|"}, {u"ğ", u"|66|"}, {u"ı", u"|67|"}, {u"ö", u"|62|"}, {u"ş", u"|65|"}, {u"ü", u"|63|"},
    {u"Ç", u"|70|"}, {u"Ğ", u"|73|"}, {u"İ", u"|72|"}, {u"Ö", u"|68|"}, {u"Ş", u"|71|"}, {u"Ü", u"|69|"},
    {u"@", u"|01|"}, {u"£", u"|02|"}, {u"$", u"|03|"}, {u"€", u"|05|"}, {u"_", u"|14|"},
    {u"!", u"|26|"}, {u"'", u"|27|"}, {u"#", u"|28|"}, {u"%", u"|30|"}, {u"&", u"|31|"}, {u"(", u"|33|"},
    {u")", u"|34|"}, {u"*", u"|35|"}, {u"+", u"|36|"}, {u"-", u"|38|"}, {u"/", u"|39|"}, {u":", u"|40|"},
    {u";", u"|41|"}, {u"<", u"|42|"}, {u"=", u"|43|"}, {u">", u"|44|"}, {u"?", u"|45|"}, {u"{", u"|46|"},
    {u"}", u"|47|"}, {u"~", u"|49|"}, {u"^", u"|51|"},
}};

// Characters the provider counts twice.
constexpr char16_t ciftler[] = u"\r\n€{}[~]^|çşğıŞİĞ";

// The phone goes into the request unencoded, so only ASCII digits and spaces pass: "12 34" does,
// "+12" does not. An empty text passes too.
bool isTelefonGecerli(const QString& telefon)
{
    for (const QChar ch : telefon)
        if (!(ch >= u'0' && ch <= u'9') && ch != u' ')
            return false;
    return true;
}

// The body as UTF-8 unless the content type names a character set.
QString cevapMetni(const HttpYanit& yanit)
{
    if (yanit.icerikTipi.contains(QLatin1String("charset="), Qt::CaseInsensitive))
        return yanit.metin();
    return QString::fromUtf8(yanit.govde);
}

GonderimSonucData hata(const QString& mesaj) { return GonderimSonucData{false, mesaj, 0, 0}; }

// What kept a request from its answer.
QString aktarimMetni(const HttpYanit& yanit)
{
    switch (yanit.hataTuru) {
    case HttpHata::ulasilamadi: return metin::ulasilamadi;
    case HttpHata::sertifika: return metin::sertifikaGuvenilmiyor;
    case HttpHata::duzHttp: return metin::duzHttp;
    case HttpHata::kapandi: return metin::baglantiKapandi;
    case HttpHata::zamanAsimi: return metin::zamanAsimi;
    case HttpHata::cokBuyuk: return metin::cevapCokBuyuk;
    default: return metin::cevapOkunamadi;
    }
}

} // namespace

std::unique_ptr<SmsGonderici> SmsGonderici::getGonderici(const QString& sifreliAyar, int saglayiciType)
{
    std::unique_ptr<SmsGonderici> g;
    if (saglayiciType == 1)
        g = std::make_unique<GuvenSmsGonderici>();
    else if (saglayiciType == 2)
        g = std::make_unique<VatanSmsGonderici>();
    else
        return nullptr;
    // init calls the virtual yeniSaglayici, which needs the finished derived object, so it cannot
    // run in the base constructor. If it throws, g frees the client.
    g->init(sifreliAyar);
    return g;
}

void SmsGonderici::init(const QString& sifreliAyar)
{
    auto s = yeniSaglayici();
    _saglayici = std::move(s);
    _saglayici->setSifreliJson(sifreliAyar);
}

// The body is not percent-encoded, so "&", "+", "%", "<" and ">" in a message would break the form
// or the XML; their codes avoid that. "a+b" becomes "a|36|b".
QString SmsGonderici::_getKodlanmisMesaj(const QString& mesaj)
{
    QString s = mesaj;
    for (const auto& [harf, kod] : kodlar)
        s.replace(QString::fromUtf16(harf), QString::fromUtf16(kod));
    return s.replace(QStringLiteral("\\n"), QStringLiteral("|61|"));
}

int SmsGonderici::getKarakterSayisi(const QString& mesaj)
{
    const QStringView cift(ciftler);
    // One per code unit, then one more for each character found in ciftler: "aş€" gives 3 + 2 = 5.
    // The text must not be encoded yet, as the code of "€" alone has four characters.
    int n = int(mesaj.size());
    for (const QChar ch : mesaj)
        if (cift.contains(ch))
            ++n;
    return n;
}

int SmsGonderici::kontorSayisi(int karakterSayisi)
{
    if (karakterSayisi <= 155)
        return 1;
    // Adding 146 rounds the division up: 156 gives 1 + 147 / 147 = 2, 302 gives 1 + 293 / 147 = 2
    // and 303 gives 1 + 294 / 147 = 3.
    return 1 + (karakterSayisi - 155 + 146) / 147;
}

int SmsGonderici::getKontorSayisi(const QString& mesaj) { return kontorSayisi(getKarakterSayisi(mesaj)); }

QByteArray SmsGonderici::istekGovdesi(const std::vector<SmsData>& mesajlar) const
{
    // init must have run: gonder checks the pointer before it calls this.
    const SaglayiciBase& s = *_saglayici;
    QString parcalar;
    for (const SmsData& m : mesajlar)
        parcalar += QStringLiteral("<telmesaj><tel>") + m.telefon + QStringLiteral("</tel><mesaj>") +
                    _getKodlanmisMesaj(m.mesaj) + QStringLiteral("</mesaj></telmesaj>");
    const QString govde = QStringLiteral("data=<sms><kno>") + s.a + QStringLiteral("</kno><kulad>") + s.b +
                          QStringLiteral("</kulad><sifre>") + s.c +
                          QStringLiteral("</sifre><tur>Turkce</tur><gonderen>") + s.d +
                          QStringLiteral("</gonderen><telmesajlar>") + parcalar +
                          QStringLiteral("</telmesajlar></sms>");
    return govde.toUtf8();
}

std::optional<GonderimSonucData> SmsGonderici::cevapOku(const QString& cevap)
{
    const QStringList alanlar = cevap.split(u':');
    bool sayi = false;
    int kod = alanlar.value(0).trimmed().toInt(&sayi);
    // A first field that is not a number is read as a failure: "abc:def" gives a failed result
    // with the text "def".
    if (!sayi)
        kod = 2;
    if (kod == 2) {
        if (alanlar.size() < 2)
            return std::nullopt;
        return hata(alanlar[1]);
    }
    // A code other than 2 counts as success and needs five fields: "1:7:OK:3:0.45" gives the text
    // "OK", 3 SMS and a cost of 0.45. The second field is not used.
    if (alanlar.size() < 5)
        return std::nullopt;
    GonderimSonucData sonuc;
    sonuc.isBasarili = true;
    sonuc.mesaj = alanlar[2];
    bool tamam = false;
    const qint64 adet = alanlar[3].trimmed().toLongLong(&tamam);
    // A count or cost that does not parse becomes 0, and the result stays a success.
    sonuc.smsSayisi = tamam ? adet : 0;
    const double tutar = alanlar[4].trimmed().toDouble(&tamam);
    sonuc.tutar = tamam ? tutar : 0;
    return sonuc;
}

QCoro::Task<GonderimSonucData> SmsGonderici::gonder(std::vector<SmsData> mesajlar) const
{
    // Everything the request needs is taken now: the client may go while the request runs.
    const QString konum = sinifAdi() + QStringLiteral("->gonder");
    const auto basarisiz = [&konum](const QString& mesaj) {
        LogHelper::ekleStatik(mesaj, konum);
        return hata(mesaj);
    };
    if (!_saglayici)
        co_return basarisiz(metin::hesapYok);
    if (_saglayici->isGecersiz())
        co_return basarisiz(metin::hesapGecersiz);
    for (const SmsData& m : mesajlar)
        if (!isTelefonGecerli(m.telefon))
            co_return basarisiz(metin::telefonGecersiz);
    // Comes before the address check, which an empty endpoint would also fail, but with the text
    // about https.
    if (!SmsAyar::isKullanilabilir(saglayiciType()))
        co_return basarisiz(metin::kurulumdaYok);
    const QUrl adres(SmsAyar::adres(saglayiciType()), QUrl::StrictMode);
    if (!adres.isValid() || adres.scheme() != QLatin1String("https") || adres.host().isEmpty())
        co_return basarisiz(metin::adresGecersiz);

    const QByteArray govde = istekGovdesi(mesajlar);
    const int zamanAsimi = SmsAyar::zamanAsimiMs();
    HttpIstemci::Secenekler secenek;
    // The answer is one short line.
    secenek.enBuyukGovde = yanit_siniri::smsCevabi;
    auto istek = HttpIstemci::inst().gonder(
        "POST", adres, {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}}, govde, zamanAsimi,
        secenek);
    // After this wait only locals and static functions may be used, no member of the client.
    const HttpYanit yanit = co_await istek;
    if (yanit.durum == 0)
        co_return basarisiz(aktarimMetni(yanit));
    if (!yanit.isBasarili())
        co_return basarisiz(metin::durumHatasi + QString::number(yanit.durum));
    // A refusal by the provider is a result of cevapOku too: it is returned as read, past
    // basarisiz, so it is not logged here.
    if (auto sonuc = cevapOku(cevapMetni(yanit)))
        co_return *sonuc;
    co_return basarisiz(metin::cevapOkunamadi);
}

}
