/*
 * Exchanges support messages with the service and keeps them in two local boxes, one for the
 * message records and one for attachment bytes keyed by message id. esle fetches messages and
 * starts the downloads of missing attachments, mesajGonder and dosyaGonder send, and okundu
 * reports reading and marks the local records. The service's id ties a record, its bytes and later
 * esle runs together, so a successful send writes it into the record. Requests carry the stored
 * user's token when there is one, and replies that cannot be read are logged here.
 */
#include "arayuz/io/servis/mesaj/mesaj_servis.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/mesaj/dto/mesaj_dto.h"
#include "arayuz/io/servis/rest_api_base.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/motor/navigasyon.h"

#include <QFileInfo>

#include <any>
#include <exception>

namespace {
// Holds an empty function until setMesajDugmeGoster is called, so it must be tested before the
// call.
std::function<void()>& dugmeGosterRef()
{
    static std::function<void()> f;
    return f;
}
const QString mesajServisKonum = QStringLiteral("MesajServis");
} // namespace

// Cuts at the last slash and then at the last backslash, so both path styles work. A name without
// a dot, or whose only dot comes first (".abc"), has no extension here. The extension keeps its
// dot: "x/plan.abc" gives ".abc", compared with "." plus each listed entry.
bool MesajOzelDosyaIsleyici::isOzelDosya(const QString& yol) const
{
    const QString ad = yol.section(u'/', -1).section(u'\\', -1);
    const qsizetype nokta = ad.lastIndexOf(u'.');
    if (nokta <= 0)
        return false;
    const QString uzanti = ad.mid(nokta);
    for (const QString& u : ozelDosyaUzantilari())
        if (QStringLiteral(".") + u.toLower() == uzanti)
            return true;
    return false;
}

MesajServis& MesajServis::inst()
{
    static MesajServis tek;
    return tek;
}

// Looked up at the moment unread messages are found, so it must be set before the start-up count
// runs to have an effect.
void MesajServis::setMesajDugmeGoster(std::function<void()> goster) { dugmeGosterRef() = std::move(goster); }

QCoro::Task<void> MesajServis::init() { co_return; }

// An empty token becomes nullopt, so the request goes out without a session instead of with an
// empty one.
QCoro::Task<std::optional<std::string>> MesajServis::oturum()
{
    auto g = KullaniciServis::inst().getKullaniciData();
    const KullaniciData k = co_await g;
    if (k.b.isEmpty())
        co_return std::nullopt;
    co_return k.b.toStdString();
}

// Messages sent from here are stored with yon 0; only those with yon 1 can be unread, and a read
// time of 0 marks them so.
int MesajServis::okunmamisSay()
{
    int n = 0;
    for (const auto& m : GenelHiveServis::_mesaj().values())
        if (m->yon == 1 && m->okunmaUtc == 0)
            ++n;
    return n;
}

// Searches by the id field and not by box key, because a stored record's id can change later, as
// in dosyaTekrarGonder. Gives a null pointer when there is none.
QCoro::Task<std::shared_ptr<Mesaj>> MesajServis::_getMesajEntity(int64_t mesajId)
{
    for (const auto& m : GenelHiveServis::_mesaj().values())
        if (m->id == mesajId)
            co_return m;
    co_return std::shared_ptr<Mesaj>();
}

// Hands out a copy, so changes made by the caller do not reach the box's entry.
QCoro::Task<std::optional<MesajDosya>> MesajServis::getMesajDosya(int64_t mesajId)
{
    auto d = GenelHiveServis::_mesajDosya().get(mesajId);
    if (!d)
        co_return std::nullopt;
    MesajDosya kopya = *d;
    co_return kopya;
}

// True only when the reply held at least one message. False covers no connection, no data and an
// unreadable reply, but also a successful run with nothing new, so it is no sign of an error.
QCoro::Task<bool> MesajServis::esle(bool isTumMesajlariGetir, bool isArkaPlan)
{
    auto baglanti = ServisYerel::aktif().internetVar(false);
    if (!co_await baglanti)
        co_return false;
    AyarServis& ayar = GenelAyar::inst().ayarServis();
    MesajEslemeTalepDto talep{CihazData::inst().id, isTumMesajlariGetir ? 0 : ayar.mesajSonEsitlemeUtc()};
    auto o = oturum();
    PostSecenek secenek;
    secenek.data = talep.toJson();
    secenek.oturum = co_await o;
    secenek.isArkaPlan = isArkaPlan;
    auto is = LumarkaServis::inst().postJson(3, sayfa, std::move(secenek));
    const std::optional<Cevap> cevap = co_await is;
    if (!cevap || !cevap->d)
        co_return false;
    MesajEslemeCevapDto liste;
    try {
        // The whole reply is read before the first box write, so a bad record leaves both boxes as
        // they were.
        liste = MesajEslemeCevapDto::fromJson(*cevap->d);
    } catch (const std::exception& e) {
        ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("MesajServis->esle"));
        co_return false;
    }
    for (const MesajDto& dto : liste.a) {
        Mesaj m = Mesaj::bos();
        m.id = dto.a;
        m.zamanUtc = dto.b;
        m.okunmaUtc = dto.c;
        m.yon = int(dto.d);
        m.mesaj = dto.e;
        m.ikinciMetin = dto.f;
        m.dosyaAd = dto.g;
        // A known id is updated in place and an unknown one added, so fetching the same message
        // again makes no second record.
        auto t = _getMesajEntity(m.id);
        std::shared_ptr<Mesaj> kayitli = co_await t;
        // dosyaIndir takes its message by value, so the download has its own copy when m is moved
        // into the box below.
        if (m.yon == 1 && m.isDosya() && !m.isDosyaMevcut())
            dosyaIndir(m);  // on its own, unawaited
        if (kayitli) {
            kayitli->guncelle(m);
            kayitli->save();
        } else {
            GenelHiveServis::_mesaj().add(std::move(m));
        }
    }
    // Reached only after a readable reply, even an empty one; a failed run keeps the old time and
    // the next one asks for the same stretch again.
    ayar.setMesajSonEsitlemeUtc(ZamanHelper::getTimeStamp());
    co_return !liste.a.empty();
}

// The message is stored whether or not it could be sent: with the service's id and time on
// success, otherwise with the values it came with. The caller should go on with the returned
// pointer, which is the box's record.
QCoro::Task<std::shared_ptr<Mesaj>> MesajServis::mesajGonder(std::shared_ptr<Mesaj> mesaj)
{
    auto baglanti = ServisYerel::aktif().internetVar(true);
    if (co_await baglanti) {
        auto k = KullaniciServis::inst().getKullaniciData();
        const KullaniciData kullanici = co_await k;
        MesajEkleTalepDto talep{CihazData::inst().id, mesaj->mesaj, kullanici.a};
        PostSecenek secenek;
        secenek.data = talep.toJson();
        if (!kullanici.b.isEmpty())
            secenek.oturum = kullanici.b.toStdString();
        auto is = LumarkaServis::inst().postJson(1, sayfa, std::move(secenek));
        const std::optional<Cevap> cevap = co_await is;
        if (cevap && cevap->d) {
            try {
                // Parsed in full before either assignment, so id and time change together or not
                // at all.
                const MesajEkleCevapDto c = MesajEkleCevapDto::fromJson(*cevap->d);
                mesaj->id = c.a;
                mesaj->zamanUtc = c.b;
            } catch (const std::exception& e) {
                // A refusal text in place of the record: the message stays unsent.
                ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("MesajServis->mesajGonder"));
            }
        }
    }
    // A message already stored is saved in place; resending it must not make a second record.
    if (mesaj->isInBox()) {
        mesaj->save();
        co_return mesaj;
    }
    auto& kutu = GenelHiveServis::_mesaj();
    // With an id of 57 from the service the record goes under key 57; an id below 1 is no usable
    // key, so add() stores it.
    std::shared_ptr<Mesaj> kayitli = mesaj->id >= 1 ? kutu.put(mesaj->id, *mesaj) : kutu.add(*mesaj);
    co_return kayitli;
}

// Unlike a text message, a file whose upload fails is not stored, and the caller gets nullopt.
QCoro::Task<std::optional<Mesaj>> MesajServis::dosyaGonder(QString dosyaAdi, QByteArray bayt)
{
    // An image goes through the drawing screen only where that route is registered; otherwise it
    // is sent as it was picked.
    if (FileHelper::isResimDosyasi(dosyaAdi) && Navigasyon::instance().kayitli(QString::fromLatin1(resimCizimRota))) {
        auto cizim = Navigasyon::instance().pushBekle(QString::fromLatin1(resimCizimRota), bayt);
        const std::any sonuc = co_await cizim;
        // The pointer form of any_cast gives null instead of throwing when the screen returns
        // something other than bytes; that ends the send before any upload.
        const QByteArray* cizilen = std::any_cast<QByteArray>(&sonuc);
        if (!cizilen)
            co_return std::nullopt;
        bayt = *cizilen;
    }
    auto y = yukle(dosyaAdi, bayt);
    const std::optional<MesajEkleCevapDto> cevap = co_await y;
    if (!cevap)
        co_return std::nullopt;
    const MesajEkleCevapDto& c = *cevap;
    Mesaj m = Mesaj::bos();
    m.yon = 0;
    m.mesaj = dosyaAdi;
    m.id = c.a;
    m.zamanUtc = c.b;
    m.dosyaAd = c.c;
    // An attachment needs a key of its own even when the service gave no id.
    if (m.id < 1)
        m.id = -UniqIdHelper::getUniqueInt();
    // The bytes go under the same id as the record's, which is how getMesajDosya and
    // dosyaTekrarGonder find them.
    GenelHiveServis::_mesaj().add(m);
    GenelHiveServis::_mesajDosya().put(m.id, MesajDosya(bayt));
    co_return m;
}

// Does the upload for both dosyaGonder and dosyaTekrarGonder and stores nothing itself. No reply,
// a reply without data and an unreadable record all give nullopt.
QCoro::Task<std::optional<MesajEkleCevapDto>> MesajServis::yukle(QString dosyaAdi, QByteArray bayt)
{
    auto k = KullaniciServis::inst().getKullaniciData();
    const KullaniciData kullanici = co_await k;
    MesajEkleTalepDto talep{CihazData::inst().id, dosyaAdi, kullanici.a};
    std::optional<std::string> token;
    if (!kullanici.b.isEmpty())
        token = kullanici.b.toStdString();
    auto is = LumarkaServis::inst().postDosya(dosyaAdi, 2, sayfa, talep.toJson(), bayt, token);
    const std::optional<Cevap> cevap = co_await is;
    if (!cevap || !cevap->d)
        co_return std::nullopt;
    try {
        co_return MesajEkleCevapDto::fromJson(*cevap->d);
    } catch (const std::exception& e) {
        ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("MesajServis->dosyaGonder"));
        co_return std::nullopt;
    }
}

// Uploads a stored attachment again and moves its record to the id the service gives. For old id
// -7 and new id 120 the bytes are put under 120, the record is saved with id 120, then key -7 is
// deleted. A null pointer means no attachment, no stored bytes, a failed upload or no stored
// record; the boxes are then unchanged.
QCoro::Task<std::shared_ptr<Mesaj>> MesajServis::dosyaTekrarGonder(std::shared_ptr<Mesaj> mesaj)
{
    if (!mesaj || !mesaj->isDosya())
        co_return std::shared_ptr<Mesaj>();
    auto& dosyalar = GenelHiveServis::_mesajDosya();
    // Kept apart because kayitli may be the same object as mesaj, whose id is overwritten before
    // the old key is deleted.
    const int64_t eskiId = mesaj->id;
    auto kayitliDosya = dosyalar.get(eskiId);
    if (!kayitliDosya)
        co_return std::shared_ptr<Mesaj>();
    const QByteArray bayt = kayitliDosya->dosya;
    // The box's own entry, so that the message stays one stored record.
    std::shared_ptr<Mesaj> kayitli = mesaj->isInBox() ? mesaj : nullptr;
    if (!kayitli) {
        auto t = _getMesajEntity(eskiId);
        kayitli = co_await t;
    }
    auto y = yukle(mesaj->mesaj, bayt);
    const std::optional<MesajEkleCevapDto> cevap = co_await y;
    if (!cevap)
        co_return std::shared_ptr<Mesaj>();
    if (!kayitli)
        co_return std::shared_ptr<Mesaj>();
    if (cevap->a >= 1) {
        // The bytes go under the new key before the old one is dropped: nothing is lost midway.
        dosyalar.put(cevap->a, MesajDosya(bayt));
        kayitli->id = cevap->a;
        kayitli->zamanUtc = cevap->b;
        // An empty name in the reply keeps the one the record has.
        if (!cevap->c.isEmpty())
            kayitli->dosyaAd = cevap->c;
        kayitli->save();
        // If the service gives the same id again, the put above has already replaced the entry,
        // and deleting that key would remove the bytes just stored.
        if (eskiId != cevap->a)
            dosyalar.deleteKey(eskiId);
    }
    co_return kayitli;
}

// esle starts this without awaiting it, so nobody would receive an exception; errors are caught
// and logged here.
QCoro::Task<void> MesajServis::dosyaIndir(Mesaj mesaj)
{
    try {
        // Bytes already in the box are not fetched again, however often the message comes back in
        // a reply.
        if (GenelHiveServis::_mesajDosya().containsKey(mesaj.id))
            co_return;
        auto o = oturum();
        auto token = co_await o;
        auto is = LumarkaServis::inst().dosyaIndir(MesajDosyaIndirTalepDto{mesaj.id}.toJson(), 8, sayfa, token);
        const std::optional<QByteArray> bayt = co_await is;
        if (!bayt)
            co_return;
        GenelHiveServis::_mesajDosya().put(mesaj.id, MesajDosya(*bayt));
    } catch (const std::exception& e) {
        ServisBildirim::log(QString::fromUtf8(e.what()), mesajServisKonum);
    }
}

QCoro::Task<void> MesajServis::okundu()
{
    auto o = oturum();
    PostSecenek secenek;
    secenek.data = MesajOkunduTalepDto{CihazData::inst().id}.toJson();
    secenek.oturum = co_await o;
    auto is = LumarkaServis::inst().postJson(4, sayfa, std::move(secenek));
    co_await is;
    // Taken once, so all messages marked in this run share one read time; those that already have
    // one keep it.
    const int64_t simdi = ZamanHelper::getTimeStamp();
    for (const auto& m : GenelHiveServis::_mesaj().values())
        if (m->yon == 1 && m->okunmaUtc == 0) {
            m->okunmaUtc = simdi;
            m->save();
        }
}

QCoro::Task<void> MesajServis::esitleVeOkunmamisMesajSayisiniHesapla()
{
    // Only the start-up runs this: nobody asked for it.
    auto e = esle(false, true);
    // The result is not needed: the count comes from the box, so messages left unread from earlier
    // runs count even when the fetch fails.
    co_await e;
    const int n = okunmamisSay();
    // Set for 0 as well, so that an earlier count does not stay on display; only the button and
    // the sound need n > 0.
    okunmamisMesajSayisi.set(n);
    if (n > 0) {
        if (auto& goster = dugmeGosterRef())
            goster();
        auto ses = SesHelper::cal(QStringLiteral("assets/_standart/ses/bildirim_geldi.mp3"));
        co_await ses;
    }
}
