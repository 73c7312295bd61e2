/*
 * Sends requests to the service over HTTP and turns the outcome into a typed reply or a reason for
 * the failure. A call checks that a host is set, completes the base address, wraps its data in an
 * envelope, awaits the HTTP client, sorts the result by status and only then reads the body.
 * postJson and postGenerik do this themselves, while postDosya and dosyaIndir share
 * _cokParcaliGonder. ServisHatasi carries the reason and words it for the user. One dialog state
 * for the whole program keeps outage dialogs from piling up.
 */
#include "arayuz/io/servis/rest_api_base.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/dialog_sunucu.h"

#include <exception>

namespace {

// Shared by all service objects: the second of the latest outage report, whether the dialog is
// open now, and the action behind its "write to us" button.
struct DialogDurum {
    int64_t sonBildirim = 0;
    bool acik = false;
    std::function<void()> iletisim;
};

DialogDurum& dialogDurum()
{
    static DialogDurum d;
    return d;
}

const QString restApiKonum = QStringLiteral("RestApiBase");

void logla(const QString& yer, const QString& neden) { ServisBildirim::log(neden, restApiKonum + QStringLiteral("->") + yer); }

// Picks the most telling cause for the log: a timeout first, then the client's own error text, and
// the bare status last. A 503 without an error text gives "HTTP status 503".
QString hataMetni(const HttpYanit& y)
{
    if (y.zamanAsimi)
        return QStringLiteral("no reply: ") + y.hata;
    if (!y.hata.isEmpty())
        return y.hata;
    return QStringLiteral("HTTP status %1").arg(y.durum);
}

QByteArray talepJson(int islem, int sayfa, std::optional<std::string> data, std::optional<std::string> oturum)
{
    Talep talep;
    talep.s = sayfa;
    talep.i = islem;
    talep.d = std::move(data);
    talep.o = std::move(oturum);
    return QByteArray::fromStdString(talep.getJson());
}

// The error notification of a call: a background one when nobody asked for the call.
void hataGoster(bool arkaPlan, const QString& metin)
{
    if (arkaPlan)
        ServisBildirim::arkaPlanHata(metin);
    else
        ServisBildirim::hata(metin);
}

// The reason is optional for callers, so a null target is accepted and the reason dropped.
void hataYaz(ServisHatasi* hedef, ServisHatasi hata)
{
    if (hedef)
        *hedef = std::move(hata);
}

} // namespace

// Words the reason in the application's language. The kind yok gives an empty text, which nedenIle
// takes as nothing to add.
QString ServisHatasi::metin() const
{
    const DilGenel& dil = DilGenel::inst();
    switch (tur) {
    case Tur::yok: return {};
    case Tur::adresYok: return dil.buKurulumdaKullanilamiyor();
    case Tur::ulasilamadi: return dil.sunucuyaUlasilamiyor();
    case Tur::sertifika: return dil.sunucuSertifikasiGuvenilmiyor();
    case Tur::duzHttp: return dil.sunucuDuzHttpKonusuyor();
    case Tur::kapandi: return dil.sunucuBaglantiyiKapatti();
    case Tur::zamanAsimi: return dil.sunucuZamanindaCevapVermedi();
    case Tur::cokBuyuk: return dil.sunucuCevabiCokBuyuk();
    case Tur::okunamadi: return dil.sunucuCevabiOkunamadi();
    case Tur::bicimDisi: return dil.sunucuCevabiBeklenenBicimdeDegil();
    case Tur::iptal: return dil.iptalEdildi();
    case Tur::reddetti: {
        QString m = dil.sunucuIstegiReddetti();
        // A refusal by HTTP status carries a number and one by the service carries a text, so each
        // part is added only when present. Status 503 ends in "(HTTP 503)"; a reply with m 2 has
        // durum 0 here and appends its own text instead.
        if (durum != 0)
            m += QStringLiteral(" (HTTP %1)").arg(durum);
        if (!mesaj.trimmed().isEmpty())
            m += QLatin1Char(' ') + mesaj.trimmed();
        return m;
    }
    }
    return {};
}

// Puts the general sentence first and the reason after it, with one blank between. When one of the
// two is empty the other stands alone, without a stray blank.
QString ServisHatasi::nedenIle(const QString& m) const
{
    const QString neden = metin();
    if (neden.isEmpty())
        return m;
    return m.trimmed().isEmpty() ? neden : m.trimmed() + QLatin1Char(' ') + neden;
}

ServisHatasi ServisHatasi::yanittan(const HttpYanit& y) { return aktarimdan(y.hataTuru, y.durum); }

// Finds the reason for a call from its reply, and falls back on the transport's reason when there
// is no reply. With m 1 and a d present there is no error; m 0, or m 1 without d, counts as
// malformed; other values of m are a refusal with the service's text.
ServisHatasi ServisHatasi::cevaptan(const std::optional<Cevap>& c, const ServisHatasi& aktarim)
{
    if (!c)
        return aktarim;
    if (c->m == 0 || (c->m == 1 && !c->d))
        return ServisHatasi{Tur::bicimDisi, 0, {}};
    if (c->m == 1)
        return {};
    return ServisHatasi{Tur::reddetti, 0, c->d ? QString::fromStdString(*c->d) : QString()};
}

// A transfer without an error can still be a failure: a 404 that arrived intact becomes reddetti
// with durum 404. The switch has no default, so a compiler can warn when a new HttpHata value is
// not handled.
ServisHatasi ServisHatasi::aktarimdan(HttpHata tur, int durum)
{
    ServisHatasi h;
    switch (tur) {
    case HttpHata::yok:
        if (durum != 200) {
            h.tur = Tur::reddetti;
            h.durum = durum;
        }
        break;
    case HttpHata::ulasilamadi: h.tur = Tur::ulasilamadi; break;
    case HttpHata::sertifika: h.tur = Tur::sertifika; break;
    case HttpHata::duzHttp: h.tur = Tur::duzHttp; break;
    case HttpHata::kapandi: h.tur = Tur::kapandi; break;
    case HttpHata::zamanAsimi: h.tur = Tur::zamanAsimi; break;
    case HttpHata::cokBuyuk: h.tur = Tur::cokBuyuk; break;
    case HttpHata::iptal: h.tur = Tur::iptal; break;
    // Both values get the same wording for the user, that the reply could not be read.
    case HttpHata::kesik:
    case HttpHata::yazilamadi: h.tur = Tur::okunamadi; break;
    }
    return h;
}

// Comes first in each sending method, because a blank host would still give a non-empty base
// address. A host of spaces alone counts as blank too; the call then ends with adresYok and no
// request goes out.
bool RestApiBase::isAdresVar(const QString& yer, ServisHatasi* hata) const
{
    if (!ServisAyar::host().trimmed().isEmpty())
        return true;
    logla(yer, QStringLiteral("no service host in this installation"));
    hataYaz(hata, ServisHatasi{ServisHatasi::Tur::adresYok, 0, {}});
    return false;
}

const QString& RestApiBase::baseUrl()
{
    setBaglantiNoktasi();
    return _baseUrl;
}

// The address is built while _baseUrl is empty and then kept, so a host changed later is not
// picked up here. The sending methods use _baseUrl directly and must call this first.
void RestApiBase::setBaglantiNoktasi()
{
    if (_baseUrl.isEmpty())
        _baseUrl = QStringLiteral("https://") + servisUrl();
}

void RestApiBase::setIletisimAcici(std::function<void()> acici) { dialogDurum().iletisim = std::move(acici); }

// Clears the time and the open flag but keeps the registered contact action.
void RestApiBase::_dialogDurumunuSifirla()
{
    dialogDurum().sonBildirim = 0;
    dialogDurum().acik = false;
}

// Shows the outage dialog unless it is already open or the previous report is less than 10 seconds
// old. The status code, when given, is added under the message.
QCoro::Task<void> RestApiBase::_servisKullanilamiyor(std::optional<int> durum)
{
    DialogDurum& d = dialogDurum();
    const int64_t simdi = ZamanHelper::getTimeStamp();
    const int64_t fark = simdi - d.sonBildirim;
    // The time is renewed even when no dialog follows, so a steady run of failures stays quiet. Of
    // reports at seconds 1000, 1005 and 1012 only the first shows a dialog: 1012 - 1005 is 7,
    // although 12 seconds have passed since it.
    d.sonBildirim = simdi;
    if (fark < 10 || d.acik)
        co_return;
    // Set before the wait, so that calls failing while the dialog is open turn back at the check
    // above.
    d.acik = true;
    const DilGenel& dil = DilGenel::inst();
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::onay;
    istek.baslik = dil.uyari();
    istek.mesaj = dil.servislerGeciciOlarakKullanilamiyor();
    if (durum)
        istek.mesaj += QStringLiteral("\n\nStatus code ") + QString::number(*durum);
    istek.onayMetni = dil.tamam();
    istek.iptalMetni = dil.mesajYazin();
    // Not dismissable: a negative answer is the "write to us" button.
    istek.iptalEdilebilir = false;
    auto gosterim = DialogSunucu::aktif().goster(istek);
    const DialogCevap cevap = co_await gosterim;
    // Cleared before the contact action runs, so that action does not count as an open dialog.
    d.acik = false;
    if (!cevap.kabul && d.iletisim)
        d.iletisim();
}

// Gives a Cevap for every body that could be read, also for a refusal, so callers must still look
// at m. An empty result means that no readable reply came, and secenek.hata then holds the reason.
QCoro::Task<std::optional<Cevap>> RestApiBase::postJson(int islem, int sayfa, PostSecenek secenek)
{
    const QString yer = QStringLiteral("postJson %1/%2").arg(sayfa).arg(islem);
    if (!isAdresVar(yer, secenek.hata))
        co_return std::nullopt;
    setBaglantiNoktasi();
    const QByteArray talep = talepJson(islem, sayfa, secenek.data, secenek.oturum);
    // foksiyon is the last part of the address, and the value "Long" also selects the longer
    // timeout and the smaller reply limit.
    const bool uzun = secenek.foksiyon == QLatin1String("Long");
    const int sure = uzun ? ServisAyar::uzunZamanAsimiMs() : ServisAyar::zamanAsimiMs();
    // The long wait only ever brings one sign-in record.
    const qint64 sinir = uzun ? yanit_siniri::kucuk : yanit_siniri::json;
    const QUrl adres(_baseUrl + u'/' + secenek.foksiyon);
    const bool dialog = isDialogGoster();
    auto is = HttpIstemci::inst().postJson(adres, talep, sure, secenek.sahip, sinir);
    const HttpYanit yanit = co_await is;
    // Status 0 stands for a call without an HTTP answer. It is logged and handed back through
    // hata, but not shown, whatever isHataGoster says.
    if (yanit.durum == 0) {
        logla(yer, hataMetni(yanit));
        hataYaz(secenek.hata, ServisHatasi::yanittan(yanit));
        co_return std::nullopt;
    }
    if (yanit.durum != 200) {
        logla(yer, hataMetni(yanit));
        const ServisHatasi hata = ServisHatasi::yanittan(yanit);
        hataYaz(secenek.hata, hata);
        // The outage dialog is not awaited: a QCoro task starts at once and runs on by itself, so
        // the caller gets its result without waiting for the user to answer.
        if (secenek.isHataGoster && dialog) {
            if (secenek.isArkaPlan)
                ServisBildirim::arkaPlanUyari(hata.nedenIle(DilGenel::inst().servislerGeciciOlarakKullanilamiyor()));
            else
                _servisKullanilamiyor(yanit.durum);
        }
        co_return std::nullopt;
    }
    try {
        const std::string metin = yanit.metin().toStdString();
        // The bare word null is valid JSON but holds no record, so it is sorted out before the
        // parser sees it.
        if (QByteArray(yanit.govde).trimmed() == "null") {
            hataYaz(secenek.hata, ServisHatasi{ServisHatasi::Tur::okunamadi, 0, {}});
            if (secenek.isHataGoster)
                hataGoster(secenek.isArkaPlan, QStringLiteral("HTTP Error no data"));
            co_return std::nullopt;
        }
        Cevap cevap = Cevap::getFromJson(metin);
        // A refusal is recorded and, if wanted, shown, yet the reply is still returned below. A
        // caller that shows d itself should switch isHataGoster off.
        if (cevap.m == 2) {
            hataYaz(secenek.hata, ServisHatasi{ServisHatasi::Tur::reddetti, 0,
                                               cevap.d ? QString::fromStdString(*cevap.d) : QString()});
            if (secenek.isHataGoster)
                hataGoster(secenek.isArkaPlan,
                           cevap.d ? QString::fromStdString(*cevap.d) : QStringLiteral("Server Error no data"));
        }
        co_return cevap;
    } catch (const JsonDegilHatasi& e) {
        // This handler stands before the general one to keep two causes apart: a body that is not
        // JSON becomes okunamadi, while other failures in reading it become bicimDisi.
        logla(yer, QString::fromUtf8(e.what()));
        hataYaz(secenek.hata, ServisHatasi{ServisHatasi::Tur::okunamadi, 0, {}});
        co_return std::nullopt;
    } catch (const std::exception& e) {
        logla(yer, QString::fromUtf8(e.what()));
        hataYaz(secenek.hata, ServisHatasi{ServisHatasi::Tur::bicimDisi, 0, {}});
        co_return std::nullopt;
    }
}

// Posts ready JSON to the synchronisation address and gives the reply with the clock difference
// filled in. There is no quiet mode: a null body or a refusal is shown to the user without asking
// the caller.
QCoro::Task<std::optional<CevapGenel>> RestApiBase::postGenerik(std::string istekJson, std::optional<std::string> oturum,
                                                                ServisHatasi* hata)
{
    const QString yer = QStringLiteral("postGenerik");
    if (!isAdresVar(yer, hata))
        co_return std::nullopt;
    setBaglantiNoktasi();
    const bool dialog = isDialogGoster();
    std::string govde;
    try {
        TalepGenel talep;
        talep.o = oturum;
        talep.dJson = std::move(istekJson);
        govde = talep.getJson();
    } catch (const std::exception& e) {
        logla(yer, QString::fromUtf8(e.what()));
        co_return std::nullopt;
    }
    auto is = HttpIstemci::inst().postJson(QUrl(_baseUrl + QStringLiteral("/esitle")), QByteArray::fromStdString(govde),
                                           ServisAyar::zamanAsimiMs(), {}, yanit_siniri::esitleme);
    const HttpYanit yanit = co_await is;
    // Read as the reply arrives. The header's second is cut down, so the difference errs towards
    // an earlier service time, never a later one.
    const int64_t varisMs = ZamanHelper::simdi().toMSecsSinceEpoch();
    if (yanit.durum != 200) {
        logla(yer, hataMetni(yanit));
        hataYaz(hata, ServisHatasi::yanittan(yanit));
        // Only a real status such as 503 leads to the dialog, which again runs on without being
        // awaited; with status 0 the reason goes to the log and to hata.
        if (yanit.durum != 0 && dialog)
            _servisKullanilamiyor(yanit.durum);
        co_return std::nullopt;
    }
    try {
        if (yanit.govde.trimmed() == "null") {
            hataYaz(hata, ServisHatasi{ServisHatasi::Tur::okunamadi, 0, {}});
            ServisBildirim::hata(QStringLiteral("HTTP Error no data"));
            co_return std::nullopt;
        }
        CevapGenel cevap = CevapGenel::fromJson(yanit.metin().toStdString());
        // Service time minus device time in milliseconds. A header at second 1000 and an arrival
        // at 998500 ms give 1000000 - 998500 = 1500, a device clock 1.5 seconds behind. Without a
        // date the field keeps its initial value.
        if (const std::optional<int64_t> tarih = yanit.tarih())
            cevap.saatFarkiMs = *tarih * 1000 - varisMs;
        // The reply is returned after the notice as well, so callers must check m before they use
        // its data.
        if (cevap.m == 2) {
            hataYaz(hata, ServisHatasi{ServisHatasi::Tur::reddetti, 0, {}});
            ServisBildirim::hata(QStringLiteral("Server Error"));
        }
        co_return cevap;
    } catch (const JsonDegilHatasi& e) {
        logla(yer, QString::fromUtf8(e.what()));
        hataYaz(hata, ServisHatasi{ServisHatasi::Tur::okunamadi, 0, {}});
        co_return std::nullopt;
    } catch (const std::exception& e) {
        logla(yer, QString::fromUtf8(e.what()));
        hataYaz(hata, ServisHatasi{ServisHatasi::Tur::bicimDisi, 0, {}});
        co_return std::nullopt;
    }
}

// The common path of upload and download: posts a form with the part "talep" and, when a file is
// given, the part "file". Only status 200 gives the raw body, which the callers interpret
// themselves. Callers get no reason for a failure, hence the null passed to isAdresVar.
QCoro::Task<std::optional<QByteArray>> RestApiBase::_cokParcaliGonder(QString uc, QString yer, QByteArray talep,
                                                                     std::optional<std::pair<QString, QByteArray>> dosya,
                                                                     qint64 enBuyukGovde)
{
    if (!isAdresVar(yer, nullptr))
        co_return std::nullopt;
    setBaglantiNoktasi();
    const bool dialog = isDialogGoster();
    QList<FormParca> parcalar{{QStringLiteral("talep"), talep, QString()}};
    // A part takes its name, its bytes and then its file name, while the pair holds the file name
    // first; that is why second comes before first.
    if (dosya)
        parcalar.append({QStringLiteral("file"), dosya->second, dosya->first});
    auto is = HttpIstemci::inst().postCokParcali(QUrl(_baseUrl + uc), parcalar, ServisAyar::dosyaZamanAsimiMs(), {},
                                                 enBuyukGovde);
    const HttpYanit yanit = co_await is;
    if (yanit.durum > 200 && yanit.durum <= 299) {
        if (dialog)
            _servisKullanilamiyor(yanit.durum);
        co_return std::nullopt;
    }
    // Status 0 is caught here too, so a call without an answer ends like one with an error status:
    // a log entry and no body.
    if (yanit.durum != 200) {
        logla(yer, hataMetni(yanit));
        co_return std::nullopt;
    }
    co_return yanit.govde;
}

QCoro::Task<std::optional<Cevap>> RestApiBase::postDosya(QString dosyaAdi, int islem, int sayfa,
                                                         std::optional<std::string> data, QByteArray bayt,
                                                         std::optional<std::string> oturum)
{
    const QString yer = QStringLiteral("postDosya %1/%2").arg(sayfa).arg(islem);
    // data and oturum are moved into the envelope and are spent after this call. A null file name
    // is replaced by an empty one before it goes into the form.
    auto is = _cokParcaliGonder(QStringLiteral("/DosyaYukle"), yer,
                                talepJson(islem, sayfa, std::move(data), std::move(oturum)),
                                std::make_pair(dosyaAdi.isNull() ? QStringLiteral("") : dosyaAdi, bayt),
                                yanit_siniri::json);
    const std::optional<QByteArray> govde = co_await is;
    if (!govde)
        co_return std::nullopt;
    try {
        Cevap cevap = Cevap::getFromJson(QString::fromUtf8(*govde).toStdString());
        // The refusal is shown here and the reply still returned, so callers check m but need not
        // show the text again.
        if (cevap.m == 2)
            ServisBildirim::hata(cevap.d ? QString::fromStdString(*cevap.d) : QStringLiteral("Server Error no data"));
        co_return cevap;
    } catch (const std::exception& e) {
        // Bodies that are not JSON and bodies of the wrong shape end alike here, since this method
        // has no way to hand back a reason.
        logla(yer, QString::fromUtf8(e.what()));
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QByteArray>> RestApiBase::dosyaIndir(std::optional<std::string> data, int islem, int sayfa,
                                                               std::optional<std::string> oturum)
{
    auto is = _cokParcaliGonder(QStringLiteral("/DosyaIndir"), QStringLiteral("dosyaIndir %1/%2").arg(sayfa).arg(islem),
                                talepJson(islem, sayfa, std::move(data), std::move(oturum)), std::nullopt,
                                yanit_siniri::dosya);
    const std::optional<QByteArray> govde = co_await is;
    // The body is the file itself, without a Cevap around it. An empty one counts as no file, so a
    // caller that gets a value has at least one byte.
    if (!govde || govde->isEmpty())
        co_return std::nullopt;
    co_return *govde;
}

LumarkaServis& LumarkaServis::inst()
{
    static LumarkaServis tek;
    return tek;
}

QString LumarkaServis::servisUrl() const { return ServisAyar::host() + QStringLiteral("/servis"); }
