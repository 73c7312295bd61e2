/*
 * Runs the account operations against the service: a numbered request goes out, hataKodu and hataE
 * deal with missing or failed replies, and the remaining codes become a notice or a change of the
 * stored user. That user lives in three places which setKullaniciData writes together: the cache
 * _kullanici, one encrypted record in ServisYerel without its token, and the token in
 * OturumDeposu. Signing in and creating an account first pass hesapAlinabilirMi, which finishes a
 * wipe still owed by an earlier sign-out and refuses a second account while another one is here.
 */
#include "arayuz/io/servis/kullanici/kullanici_servis.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/cihaz/cihaz_servis.h"
#include "arayuz/io/servis/kullanici/dto/kullanici_dto.h"
#include "arayuz/io/servis/kullanici/oturum_deposu.h"
#include "arayuz/io/servis/rest_api_base.h"
#include "arayuz/io/servis/sayfa_type.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/motor/dialog_sunucu.h"

#include <exception>

namespace {

const QString kullaniciServisKonum = QStringLiteral("Kullanıcı Servis");

const DilGenel& dil() { return DilGenel::inst(); }

// islemGerceklestirilemedi, then: the reply is not of the shape the service sends.
QString bicimDisiMetni()
{
    return ServisHatasi{ServisHatasi::Tur::bicimDisi, 0, {}}.nedenIle(dil().islemGerceklestirilemedi());
}

// No reply, 0 or 2: the reply's text; without one, islemGerceklestirilemedi followed by what kept
// the call from an answer (no service in this installation, an unreachable server, an untrusted
// certificate, plain HTTP, a refusal, an unreadable reply...).
bool hataE(const std::optional<Cevap>& c, const ServisHatasi& hata)
{
    // The reply's own text wins whatever the code. Code 2 without a text falls to the last branch,
    // where hata supplies the cause.
    if (c && c->d)
        ServisBildirim::hata(QString::fromStdString(*c->d));
    else if (c && c->m == 0)
        // No result code at all: not the service's envelope.
        ServisBildirim::hata(bicimDisiMetni());
    else
        ServisBildirim::hata(hata.nedenIle(dil().islemGerceklestirilemedi()));
    // The fixed false lets an operation report and fail in one co_return.
    return false;
}

// A reply of code 1 that does not carry the record the operation expects: nothing is stored.
bool bicimDisi(const char* yer, const QString& neden)
{
    // The precise reason goes to the log only; the user sees the general text.
    if (!neden.isEmpty())
        ServisBildirim::log(neden, QStringLiteral("KullaniciServis->") + QLatin1String(yer));
    ServisBildirim::uyari(bicimDisiMetni());
    return false;
}

// No reply counts as an error too, so once this gives false the callers may read c->m and c->d
// without testing c.
bool hataKodu(const std::optional<Cevap>& c) { return !c || c->m == 0 || c->m == 2; }

// Waits until the dialog is answered and drops the answer. The text is taken by value because the
// coroutine may outlive the caller's string.
QCoro::Task<void> bilgiDialog(QString mesaj)
{
    DialogIstek d;
    d.tur = DialogIstek::Tur::bilgi;
    d.baslik = dil().uyari();
    d.mesaj = mesaj;
    d.onayMetni = dil().tamam();
    auto g = DialogSunucu::aktif().goster(d);
    co_await g;
}

// Shows the notice and gives false, so that a reply code turns into a refusal in one co_return.
bool uyar(const QString& metin)
{
    ServisBildirim::uyari(metin);
    return false;
}

// With bekliyor the wipe could not run yet, with basarisiz it threw and was logged. In both cases
// the mark stays set, so bekleyenSilmeyiTamamla tries again.
enum class SilmeSonucu { silindi, bekliyor, basarisiz };

// The database wipe a sign-out owes; the mark goes only once the rows are gone.
QCoro::Task<SilmeSonucu> silmeyiDene()
{
    ServisYerel& yerel = ServisYerel::aktif();
    try {
        auto sil = yerel.tumVerileriSil();
        if (!co_await sil)
            co_return SilmeSonucu::bekliyor;
    } catch (const std::exception& e) {
        ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("KullaniciServis->tumVerileriSil"));
        co_return SilmeSonucu::basarisiz;
    }
    yerel.setSilmeBekliyor(false);
    co_return SilmeSonucu::silindi;
}

} // namespace

// Built on the first call and kept to the end of the program, so its callers share one cached
// user.
KullaniciServis& KullaniciServis::inst()
{
    static KullaniciServis tek;
    return tek;
}

// Decrypts and parses the stored records. The try surrounds the whole loop: the first unreadable
// record is logged and ends the reading, and the ones read before it are still returned.
// setKullaniciData stores no token, so b of its record is empty here until getKullaniciData fills
// it in.
std::vector<KullaniciData> KullaniciServis::getKullanicilar()
{
    std::vector<KullaniciData> liste;
    try {
        for (const auto& [anahtar, sifreli] : ServisYerel::aktif().kullaniciKayitlari()) {
            KullaniciData k = KullaniciData::getFromJson(ServisYerel::aktif().sifreCoz(sifreli).toStdString());
            k.kayitAnahtari = anahtar;
            liste.push_back(std::move(k));
        }
    } catch (const std::exception& e) {
        ServisBildirim::log(QString::fromUtf8(e.what()), kullaniciServisKonum);
    }
    return liste;
}

// Compares trimmed, lower-case addresses. It reads the store and not the cache, so the user it
// returns lacks the token kept in OturumDeposu.
std::optional<KullaniciData> KullaniciServis::getKullaniciFromEmail(const QString& email)
{
    const QString aranan = email.trimmed().toLower();
    for (const KullaniciData& k : getKullanicilar())
        if (k.d.trimmed().toLower() == aranan)
            return k;
    return std::nullopt;
}

// Gives a copy of the current user. The first call fills the cache from the first stored record
// and the token in OturumDeposu; without a record it caches an empty user, which counts as signed
// out, and does not ask for a token.
QCoro::Task<KullaniciData> KullaniciServis::getKullaniciData()
{
    // co_return moves from an lvalue it is given: hand it a copy, never the cache itself.
    if (_kullanici) {
        KullaniciData kopya = *_kullanici;
        co_return kopya;
    }
    const auto liste = getKullanicilar();
    KullaniciData k;
    if (!liste.empty())
        k = liste.front();
    if (!liste.empty()) {
        auto is = OturumDeposu::inst().oku();
        k.b = co_await is;
    }
    // Another caller may have filled it while the token was read.
    if (!_kullanici)
        _kullanici = k;
    KullaniciData kopya = *_kullanici;
    co_return kopya;
}

// Replaces the user in the record, the cache and the token store, in that order. An empty user is
// saved like any other and still leaves a record behind, which is why kullaniciyiSil clears the
// records afterwards.
QCoro::Task<bool> KullaniciServis::setKullaniciData(KullaniciData kullanici)
{
    // The stored record carries no token; it goes to OturumDeposu.
    KullaniciData kayit = kullanici;
    kayit.b.clear();
    const QString sifreli = ServisYerel::aktif().sifrele(QString::fromStdString(kayit.getJson()));
    const auto kayitlar = ServisYerel::aktif().kullaniciKayitlari();
    // Exactly one user record: a changed profile replaces it, so the next start sees the change.
    if (kayitlar.empty())
        kullanici.kayitAnahtari = ServisYerel::aktif().kullaniciEkle(sifreli);
    else {
        kullanici.kayitAnahtari = kayitlar.front().first;
        ServisYerel::aktif().kullaniciYaz(kayitlar.front().first, sifreli);
    }
    // Set before the first co_await, so a caller that runs while the token is being written
    // already gets the new user.
    _kullanici = kullanici;
    // An empty token must remove the old one: otherwise the next load would join this record with
    // the token of the former sign-in.
    if (kullanici.b.isEmpty()) {
        auto s = OturumDeposu::inst().sil();
        co_await s;
    } else {
        auto y = OturumDeposu::inst().yaz(kullanici.b);
        co_await y;
    }
    co_return true;
}

// Asks only for a token, where isGecerli wants the e-mail too. A user whose token is gone is
// signed out here, yet hesapAlinabilirMi still counts that account as present.
QCoro::Task<bool> KullaniciServis::isGirisYapilmis()
{
    auto is = getKullaniciData();
    const KullaniciData k = co_await is;
    co_return !k.b.isEmpty();
}

// Sends one operation of the account page and returns its reply with the code not yet looked at.
// With token set, the current user's token goes along; when nobody is signed in that is an empty
// text and the request still goes out. hata must live until the task ends, so the callers keep it
// in their own frame and await the task there.
QCoro::Task<std::optional<Cevap>> KullaniciServis::gonder(int islem, std::string data, bool token, ServisHatasi* hata)
{
    PostSecenek s;
    s.data = std::move(data);
    s.hata = hata;
    // A caller that takes the failure says it itself, with its cause: one failure, one notice.
    s.isHataGoster = hata == nullptr;
    if (token) {
        auto is = getKullaniciData();
        const KullaniciData k = co_await is;
        s.oturum = k.b.toStdString();
    }
    auto is = LumarkaServis::inst().postJson(islem, SayfaType::kullanici, s);
    co_return co_await is;
}

// Handles reply code 14, on which the user has to sign in again. The result of cikisYap is not
// used: the redraw follows and the operation that met the code fails either way.
QCoro::Task<bool> KullaniciServis::zorunluCikis()
{
    ServisBildirim::uyari(dil().oturumAcmanizGerekiyor());
    auto c = cikisYap();
    co_await c;
    ServisYerel::aktif().arayuzuYenidenCiz();
    co_return false;
}

QCoro::Task<bool> KullaniciServis::girisYap(QString email, QString sifre)
{
    // The account's id is unknown before the reply, so 0 is passed and the check goes by e-mail.
    // It comes before the request, so a refused account is never sent to the service.
    auto acik = hesapAlinabilirMi(0, email);
    if (!co_await acik)
        co_return false;
    // No local refusal of a stored e-mail: the service checks the password, and a stored user
    // (one whose sign-in has lapsed, or one just created) must be able to sign in again.
    KullaniciGirisTalepDto t;
    t.a = email.trimmed();
    t.b = sifre.trimmed();
    ServisHatasi hata;
    auto is = gonder(2, t.getJson(), false, &hata);
    const auto c = co_await is;
    if (hataKodu(c))
        co_return hataE(c, hata);
    // Codes not listed, 1 among them, go on to the checks below: the sign-in succeeds only with a
    // readable record that holds a token.
    switch (c->m) {
    case 10: co_return uyar(dil().itemGecersiz(dil().email()));
    case 12: co_return uyar(dil().itemBulunamadi(dil().hesap()));
    case 13: co_return uyar(dil().itemHatali(dil().sifre()));
    case 15: co_return uyar(dil().itemGecersiz(dil().sifre()));
    default: break;
    }
    if (!c->d)
        co_return bicimDisi("girisYap", QStringLiteral("a sign-in reply without its record"));
    KullaniciGirisCevapDto dto;
    try {
        dto = KullaniciGirisCevapDto::fromJson(*c->d);
    } catch (const std::exception& e) {
        co_return bicimDisi("girisYap", QString::fromUtf8(e.what()));
    }
    // A sign-in without a token signs nobody in.
    if (dto.b.trimmed().isEmpty())
        co_return bicimDisi("girisYap", QStringLiteral("a sign-in reply without a token"));
    // Keys a to f are all overwritten below, and setKullaniciData sets the record key anew, so
    // nothing of the previous user carries over.
    auto ki = getKullaniciData();
    KullaniciData k = co_await ki;
    k.a = dto.a;
    k.b = dto.b;
    k.e = dto.e.trimmed();
    k.c = dto.c.trimmed();
    // Keeps the address that was typed, not dto.d; later sign-ins are compared with this one in
    // hesapAlinabilirMi.
    k.d = email.trimmed();
    k.f = dto.f;
    auto kay = setKullaniciData(k);
    co_return co_await kay;
}

// Creates an account and signs it in at once. The reply brings only a token and an id, so the rest
// of the stored user comes from the same trimmed values that were sent.
QCoro::Task<bool> KullaniciServis::ekle(QString adSoyad, QString email, QString sifre, QString telefon)
{
    auto acik = hesapAlinabilirMi(0, email);
    if (!co_await acik)
        co_return false;
    // 1 for application kind 3, otherwise 0. The same value is sent and then stored as f, since
    // the reply does not return it.
    const int64_t bayrak = ServisAyar::uygulamaTuru() == 3 ? 1 : 0;
    KullaniciEkleTalepDto t;
    t.a = telefon.trimmed();
    t.b = email.trimmed();
    t.c = sifre.trimmed();
    t.d = adSoyad.trimmed();
    t.e = CihazData::inst().dil;
    t.f = bayrak;
    ServisHatasi hata;
    auto is = gonder(1, t.getJson(), false, &hata);
    const auto c = co_await is;
    if (hataKodu(c))
        co_return hataE(c, hata);
    switch (c->m) {
    case 10: co_return uyar(dil().itemGecersiz(dil().email()));
    // The address already has an account. The user must close a dialog here instead of getting a
    // notice, and the result is still false, as nobody has been signed in.
    case 11: {
        auto d = bilgiDialog(dil().emailZatenMevcutBuHesaplaOturumAcabilirsiniz());
        co_await d;
        co_return false;
    }
    case 13: co_return uyar(dil().itemHatali(dil().sifre()));
    case 15: co_return uyar(dil().itemGecersiz(dil().sifre()));
    default: break;
    }
    if (!c->d)
        co_return bicimDisi("ekle", QStringLiteral("an account reply without its record"));
    KullaniciEkleCevapDto dto;
    try {
        dto = KullaniciEkleCevapDto::fromJson(*c->d);
    } catch (const std::exception& e) {
        co_return bicimDisi("ekle", QString::fromUtf8(e.what()));
    }
    if (dto.a.trimmed().isEmpty())
        co_return bicimDisi("ekle", QStringLiteral("an account reply without a token"));
    auto ki = getKullaniciData();
    KullaniciData k = co_await ki;
    // The letters cross over: the reply holds the token in a and the id in b, the user record the
    // id in a and the token in b.
    k.a = dto.b;
    k.b = dto.a;
    k.e = adSoyad.trimmed();
    k.c = telefon.trimmed();
    k.d = email.trimmed();
    k.f = bayrak;
    auto kay = setKullaniciData(k);
    co_return co_await kay;
}

// Sends the changed profile and touches the local user only on code 1, so a refused or failed
// change leaves the old details in place.
QCoro::Task<bool> KullaniciServis::bilgiGuncelle(QString adSoyad, QString email, QString telefon)
{
    KullaniciBilgiGuncelleTalepDto t;
    t.a = telefon.trimmed();
    t.b = email.trimmed();
    t.c = adSoyad.trimmed();
    ServisHatasi hata;
    auto is = gonder(3, t.getJson(), true, &hata);
    const auto c = co_await is;
    if (hataKodu(c))
        co_return hataE(c, hata);
    if (c->m == 1) {
        // Fetched after the reply, so that the id, token and flag are the current ones and only
        // the three profile fields change.
        auto ki = getKullaniciData();
        KullaniciData k = co_await ki;
        k.c = telefon.trimmed();
        k.d = email.trimmed();
        k.e = adSoyad.trimmed();
        auto kay = setKullaniciData(k);
        co_return co_await kay;
    }
    if (c->m == 11)
        co_return uyar(dil().itemZatenMevcut(dil().email()));
    if (c->m == 14) {
        auto z = zorunluCikis();
        co_return co_await z;
    }
    co_return false;
}

QCoro::Task<bool> KullaniciServis::sifreGuncelle(QString sifre)
{
    KullaniciSifreGuncelleTalepDto t;
    t.a = sifre.trimmed();
    ServisHatasi hata;
    auto is = gonder(4, t.getJson(), true, &hata);
    const auto c = co_await is;
    if (hataKodu(c))
        co_return hataE(c, hata);
    if (c->m == 1) {
        if (!c->d)
            co_return false;
        KullaniciSifreGuncelleCevapDto dto;
        try {
            dto = KullaniciSifreGuncelleCevapDto::fromJson(*c->d);
        } catch (const std::exception& e) {
            ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("KullaniciServis->sifreGuncelle"));
            co_return false;
        }
        auto ki = getKullaniciData();
        KullaniciData k = co_await ki;
        // The reply's new token replaces the old one in the cache and in OturumDeposu; the other
        // fields stay as they are.
        k.b = dto.a;
        auto kay = setKullaniciData(k);
        co_return co_await kay;
    }
    if (c->m == 14) {
        auto z = zorunluCikis();
        co_return co_await z;
    }
    if (c->m == 15)
        co_return uyar(dil().itemGecersiz(dil().sifre()));
    co_return false;
}

// Needs no signed-in user: the token goes along when there is one and is empty otherwise. Nothing
// is stored here; the code that arrives by e-mail is later handed to sifreSifirla.
QCoro::Task<bool> KullaniciServis::sifreSifirlamaKoduGonder(QString email)
{
    KullaniciSifirlamaKoduGonderTalepDto t;
    t.a = email;
    ServisHatasi hata;
    auto is = gonder(5, t.getJson(), true, &hata);
    const auto c = co_await is;
    if (hataKodu(c))
        co_return hataE(c, hata);
    if (c->m == 1) {
        ServisBildirim::uyari(dil().sifreSifirlamaKoduEmailAdresinizeGonderildi());
        co_return true;
    }
    if (c->m == 12)
        co_return uyar(dil().itemBulunamadi(dil().email()));
    co_return uyar(dil().islemGerceklestirilemedi());
}

// Sets a new password with the e-mailed code. No token is read from the reply and the stored user
// does not change, so a signed-out user still has to go through girisYap afterwards.
QCoro::Task<bool> KullaniciServis::sifreSifirla(QString email, QString kod, QString sifre)
{
    KullaniciSifreSifirlaTalepDto t;
    t.a = email.trimmed();
    t.b = kod.trimmed();
    t.c = sifre.trimmed();
    ServisHatasi hata;
    auto is = gonder(6, t.getJson(), true, &hata);
    const auto c = co_await is;
    if (hataKodu(c))
        co_return hataE(c, hata);
    switch (c->m) {
    case 1: co_return true;
    case 12: co_return uyar(dil().itemBulunamadi(dil().email()));
    case 15: co_return uyar(dil().itemGecersiz(dil().sifre()));
    case 16: co_return uyar(dil().sifirlamaKoduSuresiDolmus());
    case 17: co_return uyar(dil().sifirlamaKoduYanlis());
    default: co_return uyar(dil().islemGerceklestirilemedi());
    }
}

// Fills its own PostSecenek because gonder has no way to pass foksiyon and an owner. The reply
// goes back as it came, code 14 included, so the caller has to act on the codes, and on failures
// too when it gives hata.
QCoro::Task<std::optional<Cevap>> KullaniciServis::webArayuzuQrKodAl(QString kod, QPointer<QObject> sahip,
                                                                    ServisHatasi* hata)
{
    const CihazData& cihaz = CihazData::inst();
    KullaniciQrKodTalepDto t;
    t.a = ServisAyar::uygulamaTuru();
    t.b = cihaz.cihazType;
    t.c = cihaz.cihazDetay;
    t.d = cihaz.cihazUid;
    t.e = kod;
    auto ki = getKullaniciData();
    const KullaniciData k = co_await ki;
    PostSecenek s;
    s.data = t.getJson();
    s.oturum = k.b.toStdString();
    s.foksiyon = QStringLiteral("Long");
    s.sahip = sahip;
    s.hata = hata;
    s.isHataGoster = hata == nullptr;
    auto is = LumarkaServis::inst().postJson(7, SayfaType::kullanici, s);
    co_return co_await is;
}

QCoro::Task<bool> KullaniciServis::webArayuzunuAc(QString kod)
{
    KullaniciWebArayuzuAcTalepDto t;
    t.a = CihazData::inst().uygulamaId;
    t.b = kod;
    ServisHatasi hata;
    auto is = gonder(8, t.getJson(), true, &hata);
    const auto c = co_await is;
    if (hataKodu(c))
        co_return hataE(c, hata);
    switch (c->m) {
    case 1:
        // The synchronisation event and the web-interface-opened screen belong to the screens.
        co_return true;
    case 14: {
        auto z = zorunluCikis();
        co_return co_await z;
    }
    case 15: co_return uyar(dil().itemGecersiz(dil().sifre()));
    // The scanned code belongs to a different application; the dialog names this one, so that the
    // user knows which code to look for.
    case 18: {
        auto d = bilgiDialog(dil().taradiginizKodUygulamayaAitDegil(ServisAyar::uygulamaAdi()));
        co_await d;
        co_return false;
    }
    default: co_return false;
    }
}

// Passes no hata, so gonder leaves the failure notice to the layer below. hataKodu is not used
// either, which is why c is tested for presence before each look at its code.
QCoro::Task<bool> KullaniciServis::webUzaktanCikis()
{
    auto is = gonder(10, WebCihazCikisTalepDto{}.getJson(), true);
    const auto c = co_await is;
    if (c && c->m == 1)
        co_return true;
    if (c && c->m == 14) {
        auto z = zorunluCikis();
        co_return co_await z;
    }
    co_return false;
}

QCoro::Task<bool> KullaniciServis::hesabimiSil()
{
    ServisHatasi hata;
    auto is = gonder(9, KullaniciHesapSilTalepDto{}.getJson(), true, &hata);
    const auto c = co_await is;
    if (hataKodu(c))
        co_return hataE(c, hata);
    if (c->m == 1) {
        ServisBildirim::uyari(dil().itemSilindi(dil().hesap()));
        // The account no longer exists at the service, so sending local changes is skipped. With
        // false there is also no question the user could decline, hence the result needs no check.
        auto cik = cikisYap(false);
        co_await cik;
        co_return true;
    }
    if (c->m == 14) {
        auto z = zorunluCikis();
        co_return co_await z;
    }
    co_return false;
}

// Signs out in a fixed order: send the unsent changes, mark the wipe as owed, remove the user,
// wipe the rows. It gives false only when the user declines in the dialog, and up to that point
// nothing has been removed.
QCoro::Task<bool> KullaniciServis::cikisYap(bool isVerileriSunucuyaAktar)
{
    ServisYerel& yerel = ServisYerel::aktif();
    if (isVerileriSunucuyaAktar && Applikasyon::isMasaustu()) {
        auto kontrol = CihazServis::inst().kontrolEt();
        co_await kontrol;
        // Local changes go up first; when they cannot, the user decides before anything is lost.
        if (yerel.esitlenmemisDegisiklikVar()) {
            auto es = yerel.esitle();
            const bool gitti = co_await es;
            // A failed synchronisation alone does not bring up the question. If it reports failure
            // but no unsent change is left, nothing would be lost and the sign-out goes on.
            if (!gitti && yerel.esitlenmemisDegisiklikVar()) {
                DialogIstek d;
                d.tur = DialogIstek::Tur::onay;
                d.baslik = dil().uyari();
                d.mesaj = dil().verilerEsitlenemedi() + QStringLiteral("\n\n") + dil().gonderilmemisDegisikliklerSilinecek() +
                          QStringLiteral("\n\n") + dil().cikisYapmakIstediginizdenEminMisiniz();
                d.onayMetni = dil().cikisYap();
                d.iptalMetni = dil().iptal();
                // Signing out here deletes the changes not sent.
                d.guvenliVarsayilan = true;
                auto g = DialogSunucu::aktif().goster(d);
                const DialogCevap cevap = co_await g;
                if (!cevap.kabul)
                    co_return false;
            }
        }
    }
    // Elsewhere than on the desktop the sign-out ends with kullaniciyiSil, with neither mark nor
    // wipe.
    const bool masaustu = Applikasyon::isMasaustu();
    // Marked before anything goes, so that a sign-out cut short anywhere is finished at the next start.
    if (masaustu)
        yerel.setSilmeBekliyor(true);
    // The user goes before the rows: if the program stops in between, the next start finds nobody
    // signed in over half-wiped data, and the mark makes it finish the wipe.
    auto kullanici = kullaniciyiSil();
    co_await kullanici;
    if (masaustu) {
        auto sil = silmeyiDene();
        const SilmeSonucu sonuc = co_await sil;
        // Runs whatever the wipe gave. An error here is logged and does not stop the sign-out,
        // because the user is already gone.
        try {
            yerel.hesapKutulariniTemizle();
        } catch (const std::exception& e) {
            ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("KullaniciServis->cikisYap"));
        }
        // A wipe that waits for the database is done when the start opens it; a failed one is told.
        if (sonuc == SilmeSonucu::basarisiz)
            ServisBildirim::hata(dil().oncekiHesabinVerileriSilinemedi());
    }
    co_return true;
}

// Removes the user from the cache, the record and the token store. The order matters: saving the
// empty user deletes the token but also writes a record, creating one if there was none, so the
// records may be cleared only after it.
QCoro::Task<void> KullaniciServis::kullaniciyiSil()
{
    ServisYerel& yerel = ServisYerel::aktif();
    yerel.setSonEsitlemeUtc(0);
    KullaniciData bos;
    auto kay = setKullaniciData(bos);
    co_await kay;
    yerel.kullanicilariTemizle();
    // setKullaniciData put the key of the record just cleared into the cache; this leaves an empty
    // user without a key.
    _kullanici = bos;
}

// Finishes a sign-out that was cut short, going by the mark cikisYap sets. True means no wipe is
// owed any more; after false the mark is still there, and the next call tries again. Repeating it
// does no harm, since without the mark it returns at once.
QCoro::Task<bool> KullaniciServis::bekleyenSilmeyiTamamla()
{
    ServisYerel& yerel = ServisYerel::aktif();
    if (!yerel.isSilmeBekliyor())
        co_return true;
    // A sign-out that stopped before the user record went.
    if (!yerel.kullaniciKayitlari().empty()) {
        auto kullanici = kullaniciyiSil();
        co_await kullanici;
    }
    auto sil = silmeyiDene();
    // co_await binds tighter than ==, so the awaited result is compared, not the task.
    co_return co_await sil == SilmeSonucu::silindi;
}

// Lets an account in only when no wipe is owed. Each attempt retries the wipe first, so a sign-in
// can succeed without a restart once the database can be cleared.
QCoro::Task<bool> KullaniciServis::girisAcikMi()
{
    auto tamamla = bekleyenSilmeyiTamamla();
    if (co_await tamamla)
        co_return true;
    ServisBildirim::hata(dil().oncekiHesabinVerileriSilinemedi());
    co_return false;
}

// Decides whether an account may be used here, where the local rows belong to one account at a
// time. The owed wipe comes first, because only then does the stored user tell whose rows are
// left.
QCoro::Task<bool> KullaniciServis::hesapAlinabilirMi(int64_t id, QString email)
{
    auto acik = girisAcikMi();
    if (!co_await acik)
        co_return false;
    auto ki = getKullaniciData();
    const KullaniciData k = co_await ki;
    // Nobody here. A record whose token is gone still counts: its account's rows are here.
    if (k.a == 0 && k.b.isEmpty() && k.d.trimmed().isEmpty())
        co_return true;
    // The service's id names the account; the e-mail only until an id is known (a password sign-in).
    const QString aranan = email.trimmed().toLower();
    // When both ids are known they alone decide: 7 against a stored 7 passes even if the e-mail
    // has changed, 7 against 9 fails even if it is the same. With id 0, as girisYap and ekle pass
    // it, the trimmed lower-case e-mails are compared, and an empty one matches nothing.
    if ((id != 0 && k.a != 0) ? k.a == id : (!aranan.isEmpty() && k.d.trimmed().toLower() == aranan))
        co_return true;
    // The log gets the two ids and not the e-mails; an id of 0 there means that it was not known.
    ServisBildirim::log(QStringLiteral("refused account %1 while account %2 is here").arg(id).arg(k.a),
                        QStringLiteral("KullaniciServis->hesapAlinabilirMi"));
    ServisBildirim::uyari(dil().baskaHesaplaOturumAcik());
    co_return false;
}
