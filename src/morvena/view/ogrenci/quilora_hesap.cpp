/*
 * Checks, creates and resets the sibling app's accounts for a list of students and reports the
 * outcome. These operations first pass _isUygun, which stops on an empty list or a shared e-mail,
 * then call the service, match its reply back to the students and fill the result lists. A single
 * student gets a notice or a dialog; several get one PDF per non-empty list through
 * _dosyalariGoster. The operations append to the result lists without clearing them, and the
 * object must outlive the running task, whose later steps use its members.
 */
#include "morvena/view/ogrenci/quilora_hesap.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/dagitim_ayar.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "arayuz/widget/rapor/font/font_servis.h"
#include "morvena/core/dil.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/servis/quilora/quilora_servis.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <exception>

namespace {
const DilGenel& quiloraDil() { return DilGenel::inst(); }
const Dil& uyg() { return Dil::inst(); }

// A missing e-mail becomes an empty one, so callers have a single case to test.
QString email(const QuiloraHesap::Ogrenci& o) { return o->l.value_or(QString()); }

QCoro::Task<void> bilgi(QString baslik, QString mesaj)
{
    DialogSecenek s;
    s.baslik = std::move(baslik);
    s.mesaj = std::move(mesaj);
    s.olumluYazi = quiloraDil().tamam();
    auto t = Dialoglar::goster(s);
    co_await t;
}

// Returns the dialog's answer; the operations take false as a refusal and leave before the service
// is called.
QCoro::Task<bool> onay(QString mesaj, QString olumlu)
{
    DialogSecenek s;
    s.baslik = quiloraDil().uyari();
    s.mesaj = std::move(mesaj);
    s.olumluYazi = std::move(olumlu);
    s.olumsuzYazi = quiloraDil().iptal();
    auto t = Dialoglar::goster(s);
    co_return co_await t;
}

void islemYapilamadi() { ServisBildirim::uyari(quiloraDil().islemGerceklestirilemedi()); }

// The sibling app's store pages from its own deployment values, as the other-apps screen has
// them; "" where the deployment gives none.
QString quiloraAndroidAdresi()
{
    return GenelAyar::googlePlayAdresi(DagitimAyar::deger(dagitim::digerUygulamaAndroid(dagitim::quiloraUygulamasi)));
}
QString quiloraIosAdresi()
{
    return GenelAyar::appStoreAdresi(DagitimAyar::deger(dagitim::digerUygulamaIos(dagitim::quiloraUygulamasi)));
}

QCoro::Task<bool> davetiyePaylas(QString metin)
{
    // Without either store page the text only explains: the teacher is told it carries no link.
    if (quiloraAndroidAdresi().isEmpty() && quiloraIosAdresi().isEmpty())
        ServisBildirim::uyari(uyg().davetiyeMagazaAdresiYok());
    auto t = InternetHelper::mesajPaylas(std::move(metin));
    co_return co_await t;
}

// Starts the sharing from a plain callback, which cannot await. QCoro runs a coroutine at once and
// lets it continue after its Task object is destroyed, so dropping the task does not cancel it.
// The text is moved in and does not depend on the caller's string.
void paylas(QString metin)
{
    auto t = davetiyePaylas(std::move(metin));
    Q_UNUSED(t);
}

// The four explanation paragraphs of the sibling app.
QString tanitim()
{
    return uyg().quiloraAciklama() + QStringLiteral("\n\n* ") + uyg().onlineSinavAciklama() + QStringLiteral("\n\n* ") +
           uyg().onlineSinavPaylasimAciklama() + QStringLiteral("\n\n* ") + uyg().ogrencilerinQuiloraHesabiOlmali();
}
}

// The pointers are shared with the caller, so an id, e-mail or password set by an operation shows
// in the caller's students too.
QuiloraHesap::QuiloraHesap(Liste ogrenciler) : _ogrenciler(std::move(ogrenciler)) {}

QuiloraHesap::Ogrenci QuiloraHesap::emailIle(const QString& e) const
{
    // Without this test an empty address would match the first student who has no e-mail, because
    // email() gives "" for a missing one.
    if (e.isEmpty())
        return {};
    for (const Ogrenci& o : _ogrenciler)
        if (email(o) == e)
            return o;
    return {};
}

// The fallback of olustur when a reply's e-mail matches no student; null when the id is not in the
// list either.
QuiloraHesap::Ogrenci QuiloraHesap::idIle(int64_t id) const
{
    for (const Ogrenci& o : _ogrenciler)
        if (o->a == id)
            return o;
    return {};
}

// Compares the students pairwise and shows the first two that share an e-mail; true means the
// operation has to stop. The comparison is exact, so addresses that differ only in letter case
// count as different.
QCoro::Task<bool> QuiloraHesap::_isEmaillerAyni()
{
    for (const Ogrenci& o : _ogrenciler) {
        const QString e = email(o);
        if (e.isEmpty())
            continue;
        for (const Ogrenci& d : _ogrenciler) {
            // The same object, or another entry with the same a, is the same student and not a
            // clash.
            if (d == o || d->a == o->a || email(d) != e)
                continue;
            auto satir = [](const Ogrenci& x) { return x->f.value_or(QString()) + QStringLiteral(" ") + x->numaraAdSoyad(); };
            auto t = bilgi(quiloraDil().uyari(), quiloraDil().ogrencilerinEmailAdresleriFarkliOlmali() + QStringLiteral("\n\n") +
                                              quiloraDil().email() + QStringLiteral("\n") + e + QStringLiteral("\n\n") + satir(o) +
                                              QStringLiteral("\n\n") + satir(d));
            co_await t;
            co_return true;
        }
    }
    co_return false;
}

// Puts a student into exactly one of the three e-mail lists. They are cleared first, so a repeated
// check does not double the entries.
void QuiloraHesap::_emaiKontrol()
{
    emailYok.clear();
    emailGecerli.clear();
    emailGecersiz.clear();
    for (const Ogrenci& o : _ogrenciler) {
        const QString e = email(o);
        if (e.isEmpty())
            emailYok.push_back(o);
        else if (InternetHelper::isEmailGecerli(e))
            emailGecerli.push_back(o);
        else
            emailGecersiz.push_back(o);
    }
}

QCoro::Task<bool> QuiloraHesap::_isUygun(bool isEmailKontrolEt)
{
    if (_ogrenciler.empty()) {
        auto t = bilgi(quiloraDil().itemSecmediniz(quiloraDil().ogrenci()), uyg().ogrencileriUzerineUzunBasarakSecebilirsiniz() +
                                                                 QStringLiteral("\n\n") +
                                                                 quiloraDil().menuAltindanTumunuDeSecebilirsiniz());
        co_await t;
        co_return false;
    }
    // Shared addresses are refused before the service is called because emailIle returns the first
    // match: with two students on one address, the reply for the second would land on the first.
    auto ayni = _isEmaillerAyni();
    if (co_await ayni)
        co_return false;
    // On this path the e-mail lists are left unfilled, which is why olustur then sends _ogrenciler
    // instead of emailGecerli.
    if (!isEmailKontrolEt)
        co_return true;
    _emaiKontrol();
    // One valid address is enough. Of 5 students with 3 valid e-mails the operation goes on with
    // those 3, and the other 2 still appear on the sheets for invalid or missing e-mails.
    if (!emailGecerli.empty())
        co_return true;
    if (_ogrenciler.size() == 1) {
        ServisBildirim::uyari(quiloraDil().emailAdresiGecerliDegil());
    } else {
        auto t = bilgi(quiloraDil().itemBulunmuyor(quiloraDil().email()), uyg().ogrencilereQuiloraEmailAdresiGirin());
        co_await t;
    }
    co_return false;
}

void QuiloraHesap::hesaplariKaydet(const Liste& ogrenciler, bool isEmailYaz)
{
    if (ogrenciler.empty())
        return;
    try {
        OgrenciDbTablo& tablo = Veritabani::inst().ogrenci();
        std::vector<OgrenciEntity> satirlar;
        // Only the account columns change: a student open in the editor keeps its unsaved edits.
        for (const Ogrenci& o : ogrenciler) {
            std::optional<OgrenciEntity> kayitli = tablo.getirFromUid(o->a, false);
            // A student whose row is not found is left out, not inserted.
            if (!kayitli)
                continue;
            kayitli->m = o->m;
            if (isEmailYaz)
                kayitli->l = o->l;
            satirlar.push_back(std::move(*kayitli));
        }
        if (satirlar.empty())
            return;
        // The change event follows the write, so an update that throws skips it and announces
        // nothing.
        tablo.guncelleToplu(satirlar);
        auto t = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
        Q_UNUSED(t);
    } catch (const std::exception& e) {
        // The error is logged and shown but not rethrown, so the calling operation goes on to
        // present what the service has already done.
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("QuiloraHesap->hesaplariKaydet"));
        islemYapilamadi();
    }
}

// Asks the service which of the valid e-mails have an account, stores the ids found and reports.
// Only the ids are written to the rows, not the e-mails.
QCoro::Task<void> QuiloraHesap::kontrolEt()
{
    auto u = _isUygun();
    if (!co_await u)
        co_return;
    QStringList emailler;
    for (const Ogrenci& o : emailGecerli)
        emailler << email(o);
    auto s = QuiloraServis::inst().ogrenciHesapIdleriniGetir(emailler);
    const std::optional<std::vector<HesapBilgiDto>> cevap = co_await s;
    bool tekMevcut = false;
    if (cevap) {
        for (const HesapBilgiDto& h : *cevap) {
            Ogrenci o = emailIle(h.b);
            if (!o)
                continue;
            // An id of 0 means no account. Any other id is set on the student in memory, but only
            // a student with a above 0 joins hesapMevcut and so reaches the table and the sheet.
            if (h.a != 0) {
                o->m = h.a;
                tekMevcut = tekMevcut || _ogrenciler.size() == 1;
                if (o->a > 0)
                    hesapMevcut.push_back(o);
            } else {
                hesapYok.push_back(o);
            }
        }
        hesaplariKaydet(hesapMevcut, false);
    }
    // A failed or empty reply, or a single student whose account was not confirmed, falls through
    // to the general notice at the end.
    if (cevap && !cevap->empty()) {
        if (_ogrenciler.size() > 1) {
            auto t = _dosyalariGoster();
            co_await t;
            co_return;
        }
        if (tekMevcut) {
            ServisBildirim::olumlu(quiloraDil().hesapDogrulandi());
            co_return;
        }
    }
    islemYapilamadi();
}

// Creates accounts after a confirmation. With the flag only students with a valid e-mail are sent;
// without it the whole list goes, including those with no e-mail, and the confirmation text
// differs. The reply is handled in three parts: accounts that already existed, accounts created,
// and addresses that failed.
QCoro::Task<void> QuiloraHesap::olustur(bool isEmailKontrolEt)
{
    auto u = _isUygun(isEmailKontrolEt);
    if (!co_await u)
        co_return;
    const QString mesaj = isEmailKontrolEt ? QStringLiteral("* ") + uyg().quiloraHesapOlusturmaUyarisi() +
                                                 QStringLiteral("\n\n* ") + quiloraDil().emailiOgrenciKullaniyorOlmali()
                                           : quiloraDil().otomatikHesapOlusturUyari() + QStringLiteral("\n\n") +
                                                 quiloraDil().devamEtmekIstediginizdenEminMisiniz();
    auto o = onay(mesaj, isEmailKontrolEt ? quiloraDil().olustur() : quiloraDil().devamEt());
    if (!co_await o)
        co_return;
    const Liste& gonderilen = isEmailKontrolEt ? emailGecerli : _ogrenciler;
    std::vector<EklenecekDto> talep;
    // The student's a travels with the request so that the reply can be matched by id where the
    // e-mail is of no help.
    for (const Ogrenci& x : gonderilen)
        talep.push_back({x->d, email(x), x->k.value_or(QString()), x->sifre, x->e, x->a});
    auto s = QuiloraServis::inst().ogrenciHesapOlustur(std::move(talep));
    const std::optional<HesapOlusturCevapDto> cevap = co_await s;
    if (!cevap) {
        islemYapilamadi();
        co_return;
    }
    // Null when there are several students. The comparisons with tek below are then false, since x
    // is not null there, and the null later selects the sheets.
    const Ogrenci tek = _ogrenciler.size() == 1 ? _ogrenciler.front() : Ogrenci();
    bool tekMevcut = false;
    bool tekOlustu = false;
    for (const HesapBilgiDto& h : cevap->b) {
        Ogrenci x = emailIle(h.b);
        if (!x)
            x = idIle(h.c);
        if (!x)
            continue;
        x->m = h.a;
        tekMevcut = tekMevcut || x == tek;
        if (x->a > 0)
            hesapMevcut.push_back(x);
    }
    // Existing accounts save only the id; the created ones below also save the e-mail, because
    // x->l is replaced there by the address in the reply.
    hesaplariKaydet(hesapMevcut, false);
    for (const EklenmisDto& h : cevap->a) {
        Ogrenci x = emailIle(h.b);
        if (!x)
            x = idIle(h.d);
        if (!x)
            continue;
        // The password is kept on the student in memory for the dialog or the sheet;
        // hesaplariKaydet does not copy it to the row.
        x->m = h.a;
        x->sifre = h.c;
        x->l = h.b;
        tekOlustu = tekOlustu || x == tek;
        if (x->a > 0)
            olusturulan.push_back(x);
    }
    hesaplariKaydet(olusturulan, true);
    for (const QString& e : cevap->c)
        if (Ogrenci x = emailIle(e))
            basarisiz.push_back(x);
    if (!tek) {
        auto t = _dosyalariGoster();
        co_await t;
        co_return;
    }
    if (tekMevcut) {
        ServisBildirim::uyari(quiloraDil().itemZatenMevcut(quiloraDil().hesap()));
    } else if (tekOlustu) {
        auto t = hesapDialog(tek);
        co_await t;
    } else {
        islemYapilamadi();
    }
}

// Asks for new passwords for the students whose account id is known. The new passwords are put on
// the students in memory and shown, and no row is written here.
QCoro::Task<void> QuiloraHesap::sifreGuncelle()
{
    auto u = _isUygun();
    if (!co_await u)
        co_return;
    auto o = onay(StringExtension::cumleEkle(quiloraDil().itemDegisecek(quiloraDil().sifre()), quiloraDil().devamEtmekIstediginizdenEminMisiniz()),
                  quiloraDil().devamEt());
    if (!co_await o)
        co_return;
    std::vector<int64_t> idler;
    for (const Ogrenci& x : emailGecerli) {
        // A student with m at 0 has no id to send and is reported under hesapYok without asking
        // the service.
        if (x->m != 0)
            idler.push_back(x->m);
        else
            hesapYok.push_back(x);
    }
    auto s = QuiloraServis::inst().ogrenciSifreleriniGuncelle(idler);
    const std::optional<SifreGuncelleCevapDto> cevap = co_await s;
    if (!cevap) {
        islemYapilamadi();
        co_return;
    }
    // Appends the students holding an account id to a result list. The test for 0 keeps an id of 0
    // from matching all the students without an account.
    auto hesapIle = [this](int64_t id, Liste& hedef) {
        for (const Ogrenci& x : _ogrenciler)
            if (id != 0 && x->m == id)
                hedef.push_back(x);
    };
    for (int64_t id : cevap->b)
        hesapIle(id, basarisiz);
    Ogrenci yenilenen;
    for (const EklenmisDto& h : cevap->a) {
        Ogrenci x = emailIle(h.b);
        if (!x)
            continue;
        if (x->a > 0)
            sifreGuncellenen.push_back(x);
        x->m = h.a;
        x->sifre = h.c;
        // Remembered for the single-student dialog even when a is not above 0, in which case
        // sifreGuncellenen stays without the student.
        yenilenen = x;
    }
    for (int64_t id : cevap->d)
        hesapIle(id, hesapYok);
    for (int64_t id : cevap->c)
        hesapIle(id, yetkisiz);
    if (_ogrenciler.size() > 1) {
        auto t = _dosyalariGoster();
        co_await t;
        co_return;
    }
    // For a single student the first reason that applies wins: no permission, then no known
    // account, then the new password, and otherwise the general notice.
    if (!yetkisiz.empty()) {
        ServisBildirim::uyari(quiloraDil().sadeceKendiOlusturdugunuzHesaplaIslemYapilabilirsiniz());
    } else if (!hesapYok.empty()) {
        ServisBildirim::uyari(quiloraDil().hesabiDogrulamadiniz());
    } else if (yenilenen) {
        auto t = hesapDialog(yenilenen);
        co_await t;
    } else {
        islemYapilamadi();
    }
}

QCoro::Task<void> QuiloraHesap::hesapDialog(Ogrenci ogrenci)
{
    const QString e = email(ogrenci);
    const QString sifre = ogrenci->sifre;
    DialogSecenek s;
    s.baslik = quiloraDil().hesap();
    s.mesaj = quiloraDil().hesapOlusturuldu() + QStringLiteral("\n\n\n") + quiloraDil().email() + QStringLiteral(" : ") + e +
              QStringLiteral("\n\n") + quiloraDil().sifre() + QStringLiteral(" : ") + sifre;
    s.olumluYazi = quiloraDil().tamam();
    s.olumsuzYazi = quiloraDil().paylas();
    // The address and password are captured by value, so the callback does not rely on the student
    // or on this function's locals.
    s.olumsuzEylem = [e, sifre] { paylas(davetiyeMetni(e, sifre)); };
    auto t = Dialoglar::goster(s);
    co_await t;
}

// Builds the text from the introduction, the store pages and the account details. nullopt leaves
// out a detail with its heading, while an empty string that is passed still prints the heading.
QString QuiloraHesap::davetiyeMetni(const std::optional<QString>& email, const std::optional<QString>& sifre)
{
    QString metin = QStringLiteral("QUILORA\n\n ") + tanitim();
    // A store whose address the deployment does not give has no line.
    if (const QString a = quiloraAndroidAdresi(); !a.isEmpty())
        metin += QStringLiteral("\n\nAndroid\n") + a;
    if (const QString a = quiloraIosAdresi(); !a.isEmpty())
        metin += QStringLiteral("\n\nIOS\n") + a;
    if (email)
        metin += QStringLiteral("\n\n") + quiloraDil().email() + QStringLiteral("\n") + *email;
    if (sifre)
        metin += QStringLiteral("\n\n") + quiloraDil().sifre() + QStringLiteral("\n") + *sifre;
    return metin;
}

QCoro::Task<void> QuiloraHesap::davetiyeGonder(std::optional<QString> email, std::optional<QString> sifre)
{
    auto t = davetiyePaylas(davetiyeMetni(email, sifre));
    co_await t;
}

QCoro::Task<void> QuiloraHesap::aciklama()
{
    DialogSecenek s;
    s.baslik = QStringLiteral("Quilora");
    s.mesaj = tanitim();
    s.olumluYazi = quiloraDil().tamam();
    s.olumsuzYazi = quiloraDil().paylas();
    s.olumsuzEylem = [] { paylas(davetiyeMetni(std::nullopt, std::nullopt)); };
    auto t = Dialoglar::goster(s);
    co_await t;
}

TabloData QuiloraHesap::_getTablo(const Liste& ogrenciler, bool isSifreGoster)
{
    TabloData t;
    QStringList baslik{quiloraDil().no(), quiloraDil().ogrenciNumara(), uyg().sinif(), quiloraDil().adSoyad(), quiloraDil().email()};
    if (isSifreGoster)
        baslik << quiloraDil().sifre();
    t.satirlar << baslik;
    // Column 3, the name, is aligned left and the others are centred. The cells below must keep
    // the order of the headings, with the password last in both, or text and alignment drift
    // apart.
    for (int i = 0; i < baslik.size(); ++i)
        t.hizalamalar << (i == 3 ? HizalamaType::sol : HizalamaType::orta);
    int sira = 0;
    for (const Ogrenci& o : ogrenciler) {
        QStringList satir{DilBase::sayiYaz(++sira), DilBase::sayiYaz(o->e), o->f.value_or(QString()), o->d,
                          o->l.value_or(QString())};
        if (isSifreGoster)
            satir << o->sifre;
        t.satirlar << satir;
    }
    return t;
}

DokumanData QuiloraHesap::_getDokumanData(const QString& baslik, const TabloData& tablo,
                                          std::optional<QByteArray> font) const
{
    DokumanData::Secenekler s;
    s.tablolar = QList<TabloData>{tablo};
    s.headerSol = baslik;
    return DokumanData(quiloraDil(), 0, 0, std::move(font), GenelAyar::inst().isRtl(), 1,
                       DokumanTema::koyu(), s);
}

// Loads the font, lays out the table and turns the PDF bytes into a named file. The list comes by
// value, so the coroutine holds its own copy across the awaits. nullopt means the PDF could not be
// made, and the caller then drops that sheet.
QCoro::Task<std::optional<DosyaData>> QuiloraHesap::_getPdfDosya(QString baslik, QString dosyaAdi, Liste ogrenciler,
                                                                 bool isSifreGoster)
{
    auto f = FontServis::getByteData();
    std::optional<QByteArray> font = co_await f;
    auto t = _pdf.getFileFromDokumanData(_getDokumanData(baslik, _getTablo(ogrenciler, isSifreGoster), std::move(font)));
    const std::optional<QByteArray> bytes = co_await t;
    if (!bytes)
        co_return std::nullopt;
    co_return DosyaData::fromByteArray(dosyaAdi, *bytes, QStringLiteral("pdf"));
}

// Makes one PDF per non-empty result list and opens them together. If 3 accounts were created and
// 2 failed, two files appear. The general notice comes only when no file could be made.
QCoro::Task<void> QuiloraHesap::_dosyalariGoster()
{
    struct Dosya {
        const Liste* liste;
        QString baslik;
        QString ad;
        bool sifre;
    };
    const QString mevcut = quiloraDil().itemZatenMevcut(quiloraDil().hesap());
    const QString guncellenen = quiloraDil().itemGuncellendi(quiloraDil().sifre());
    const QString yok = quiloraDil().itemBulunmuyor(quiloraDil().hesap());
    // Only the created and the reset accounts carry the password column, as these are the lists
    // with new passwords. The rows point at the member lists, so nothing is copied until a sheet
    // is built. Invalid and missing e-mails share a title but have different file names.
    const std::vector<Dosya> dosyalar{
        {&hesapMevcut, mevcut, mevcut, false},
        {&olusturulan, quiloraDil().hesapOlusturuldu(), quiloraDil().hesapOlusturuldu(), true},
        {&basarisiz, quiloraDil().basarisiz(), quiloraDil().basarisiz(), false},
        {&emailGecersiz, quiloraDil().emailAdresiGecerliDegil(), quiloraDil().itemGecersiz(quiloraDil().email()), false},
        {&emailYok, quiloraDil().emailAdresiGecerliDegil(), quiloraDil().itemBulunmuyor(quiloraDil().email()), false},
        {&sifreGuncellenen, guncellenen, guncellenen, true},
        {&hesapYok, yok, yok, false},
        {&yetkisiz, quiloraDil().sadeceKendiOlusturdugunuzHesaplaIslemYapilabilirsiniz(), quiloraDil().islemIcinYetkinizYok(), false},
    };
    QList<DosyaData> hazir;
    for (const Dosya& d : dosyalar) {
        if (d.liste->empty())
            continue;
        auto t = _getPdfDosya(d.baslik, d.ad, *d.liste, d.sifre);
        if (std::optional<DosyaData> dosya = co_await t)
            hazir << *dosya;
    }
    if (hazir.isEmpty()) {
        islemYapilamadi();
        co_return;
    }
    // When set, the callback takes the files and the navigator is not touched.
    if (dosyaGosterici) {
        dosyaGosterici(hazir);
        co_return;
    }
    Navigasyon::instance().push(DosyaController::rota, DosyaControllerArguments{hazir, std::nullopt});
}
