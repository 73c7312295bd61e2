/*
 * Runs the Quilora account and notice operations as coroutines over the application's API service.
 * Each public operation builds its request text, passes it to gonder with an operation number, and
 * has oku turn the reply text into a record. gonder checks the sign-in, attaches the session value
 * and filters out failed replies. An empty result means the operation ended early; failed replies
 * and unreadable data have by then been reported to the user, so callers need no message of their
 * own for them.
 */
#include "morvenamodel/servis/quilora/quilora_servis.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/servis/talep.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "morvenamodel/servis/api_servis.h"

#include <exception>

namespace {

// Holds the one sign-in offer shared by the setter and isOturumAcilmis; it is empty until the
// setter is called, and then no offer is made.
std::function<QCoro::Task<void>()>& teklifRef()
{
    static std::function<QCoro::Task<void>()> t;
    return t;
}

constexpr int sayfa = 50;

template <class T, class F>
std::optional<T> oku(const std::optional<std::string>& d, F f)
{
    // Missing text passes through silently, because gonder has already dealt with the reason; a
    // second message here would be a repeat.
    if (!d)
        return std::nullopt;
    try {
        return f(*d);
    } catch (const std::exception& e) {
        ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("QuiloraServis"));
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        return std::nullopt;
    }
}

} // namespace

QuiloraServis& QuiloraServis::inst()
{
    static QuiloraServis tek;
    return tek;
}

void QuiloraServis::setOturumAcmaTeklifi(std::function<QCoro::Task<void>()> teklif) { teklifRef() = std::move(teklif); }

QCoro::Task<bool> QuiloraServis::isOturumAcilmis()
{
    auto g = KullaniciServis::inst().isGirisYapilmis();
    if (co_await g)
        co_return true;
    if (auto& t = teklifRef()) {
        auto is = t();
        co_await is;
    }
    // Stays false even if the user signs in during the offer, so the current operation stops and
    // has to be started again.
    co_return false;
}

// Reports the failure itself, so callers only need to stop. With m at 0 or 2, d is shown as the
// error text if present; 14 asks for a sign-in; any other value counts as success.
bool QuiloraServis::_isBasarili(const std::optional<Cevap>& c)
{
    const DilGenel& dil = DilGenel::inst();
    if (!c) {
        ServisBildirim::hata(dil.islemGerceklestirilemedi());
        return false;
    }
    if (c->m == 0 || c->m == 2) {
        ServisBildirim::hata(c->d ? QString::fromStdString(*c->d) : dil.islemGerceklestirilemedi());
        return false;
    }
    if (c->m == 14) {
        ServisBildirim::uyari(dil.oturumAcmanizGerekiyor());
        return false;
    }
    return true;
}

// The frame every operation shares; gives the reply's data text, or nothing after telling why.
QCoro::Task<std::optional<std::string>> QuiloraServis::gonder(int islem, std::string data)
{
    auto oturum = isOturumAcilmis();
    if (!co_await oturum)
        co_return std::nullopt;
    // Read after the sign-in check, so the session value sent belongs to the user present at that
    // moment.
    auto ki = KullaniciServis::inst().getKullaniciData();
    const KullaniciData k = co_await ki;
    PostSecenek s;
    s.data = std::move(data);
    s.oturum = k.b.toStdString();
    auto is = ApiServis::inst().postJson(islem, sayfa, s);
    const std::optional<Cevap> c = co_await is;
    if (!_isBasarili(c))
        co_return std::nullopt;
    // _isBasarili has already ruled out an empty c, so it can be dereferenced here. A reply may
    // pass that check and still carry no data.
    if (!c->d) {
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        co_return std::nullopt;
    }
    co_return c->d;
}

// The list is taken by value, so the coroutine keeps its own copy while suspended; the other
// operations do likewise.
QCoro::Task<std::optional<std::vector<HesapBilgiDto>>> QuiloraServis::ogrenciHesapIdleriniGetir(QStringList emailler)
{
    auto is = gonder(3, quilora_dto::hesapBilgiTalep(emailler));
    const auto d = co_await is;
    co_return oku<std::vector<HesapBilgiDto>>(d, quilora_dto::hesapBilgiCevap);
}

QCoro::Task<std::optional<HesapOlusturCevapDto>> QuiloraServis::ogrenciHesapOlustur(std::vector<EklenecekDto> ogrenciler)
{
    auto is = gonder(4, quilora_dto::hesapOlusturTalep(CihazData::inst().dil, ogrenciler));
    const auto d = co_await is;
    // T cannot be deduced from the arguments, so the record type is named in the call.
    co_return oku<HesapOlusturCevapDto>(d, HesapOlusturCevapDto::fromJson);
}

QCoro::Task<std::optional<SifreGuncelleCevapDto>> QuiloraServis::ogrenciSifreleriniGuncelle(std::vector<int64_t> hesaplar)
{
    auto is = gonder(9, quilora_dto::sifreGuncelleTalep(hesaplar));
    const auto d = co_await is;
    co_return oku<SifreGuncelleCevapDto>(d, SifreGuncelleCevapDto::fromJson);
}

QCoro::Task<std::optional<BildirimGonderCevapDto>> QuiloraServis::bildirimGonder(QString metin, std::vector<int64_t> hesaplar)
{
    // The user is needed before gonder runs because k.e goes into the request body; gonder then
    // makes its own sign-in check and reads the user again.
    auto ki = KullaniciServis::inst().getKullaniciData();
    const KullaniciData k = co_await ki;
    auto is = gonder(6, quilora_dto::bildirimGonderTalep(k.e, metin, hesaplar));
    const auto d = co_await is;
    std::optional<BildirimGonderCevapDto> c = oku<BildirimGonderCevapDto>(d, BildirimGonderCevapDto::fromJson);
    if (!c)
        co_return std::nullopt;
    const DilGenel& dil = DilGenel::inst();
    // Builds one line of the summary: a label and a count of 3 give "label : 3".
    auto satir = [](const QString& metin, size_t n) { return metin + QStringLiteral(" : ") + QString::number(n); };
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::bilgi;
    istek.baslik = dil.uyari();
    istek.onayMetni = dil.tamam();
    // The lists are shown in the order d, a, b, c, with a blank line between entries; only their
    // sizes appear.
    istek.mesaj = QStringList{satir(dil.bildirimGonderildi(), c->d.size()), satir(dil.hesabiOlmayan(), c->a.size()),
                              satir(dil.cihaziOlmayan(), c->b.size()), satir(dil.bildirimAlamayan(), c->c.size())}
                      .join(QStringLiteral("\n\n"));
    auto g = DialogSunucu::aktif().goster(istek);
    // Waits for the dialog task before returning, so the caller continues only after it has
    // finished.
    co_await g;
    co_return c;
}
