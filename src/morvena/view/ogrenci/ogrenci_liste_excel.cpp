// The student list's spreadsheet operations: export, template and import.
#include "morvena/view/ogrenci/ogrenci_liste_controller.h"

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dialog/liste_dialog.h"
#include "morvena/core/dil.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/tyt_net/tyt_net_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>

#include <exception>
#include <map>
#include <set>

namespace {
QString ogrListeExcelKimlik(const OgrenciEntity& o)
{
    // An `e` of 0 is left out but its separators stay: `f` "9A", `e` 0 and `d` "X" give "9A  X"
    // with two spaces.
    return o.f.value_or(QString()) + QLatin1Char(' ') + (o.e == 0 ? QString() : DilBase::sayiYaz(o.e)) +
           QLatin1Char(' ') + o.d;
}

// The message is taken by value, so it lives in the coroutine's frame while the dialog is open,
// even when the caller passed a temporary.
QCoro::Task<void> ogrListeExcelUyari(QString mesaj)
{
    DialogSecenek ds;
    ds.baslik = DilGenel::inst().uyari();
    ds.mesaj = std::move(mesaj);
    ds.olumluYazi = DilGenel::inst().tamam();
    auto t = Dialoglar::goster(ds);
    co_await t;
}
}

// Takes a snapshot of the roster made of copies, so a spreadsheet operation that suspends is not
// affected when the screen reloads its schools meanwhile. With `netlerle` false it works from
// memory alone and reads no table.
OgrenciExcel OgrenciListeController::ogrenciExcel(bool netlerle) const
{
    OgrenciExcel e;
    e.isDenemeVarsayilanlari = isDenemeVarsayilanlari();
    std::set<int64_t> idler;
    for (const RosterOkul& r : okullar) {
        OkulEntity okul = r.okul->getKopya();
        // The copy's own student list is dropped and filled again from the roster entry, which is
        // the source for the list.
        okul.ogrenciler.clear();
        for (const Oge& o : r.ogrenciler) {
            okul.ogrenciler.push_back(o->getKopya());
            idler.insert(o->a);
        }
        e.okullar.push_back(std::move(okul));
    }
    if (netlerle && e.isDenemeVarsayilanlari)
        for (TytNetEntity& n : Veritabani::inst().tytNet().listele(false))
            if (idler.count(n.c))
                e.tytNetler.push_back(std::move(n));
    return e;
}

QCoro::Task<void> OgrenciListeController::exceleAktar(bool isSablon)
{
    // The screen may close during the await, destroying the controller. `self` then turns null,
    // and members may be touched only after checking it.
    QPointer<OgrenciListeController> self(this);
    mesgul.set(true);
    try {
        // Built inside the try because reading the nets can throw; the handler then reports the
        // error and the busy flag is still turned off below. A template asks for no nets.
        const OgrenciExcel e = ogrenciExcel(!isSablon);
        auto t = isSablon ? e.excelBosSablonOlustur() : e.exceleAktar();
        co_await t;
    } catch (const std::exception& ex) {
        LogHelper::ekleStatik(QString::fromUtf8(ex.what()), QStringLiteral("OgrenciListeController->exceleAktar"));
        ServisBildirim::hata(QString::fromUtf8(ex.what()));
    }
    if (self)
        mesgul.set(false);
}

// Imports a spreadsheet into one school: finds the target, reads the rows, checks them, offers
// numbers for rows without one, saves through `_ogrencileriKaydet` and reloads the list. After
// each await the controller may be gone, so `self` is tested before any member is used.
QCoro::Task<void> OgrenciListeController::exceldenAl()
{
    const DilGenel& d = DilGenel::inst();
    QPointer<OgrenciListeController> self(this);
    if (okullar.empty()) {
        auto u = ogrListeExcelUyari(StringExtension::cumleEkle(StringExtension::cumleninIlkHarfiniBuyut(d.itemBulunmuyor(d.okul())),
                                                               StringExtension::cumleninIlkHarfiniBuyut(d.itemEkle(d.okul()))));
        co_await u;
        if (!self)
            co_return;
        auto e = onOkulEkle();
        co_await e;
        if (!self)
            co_return;
        // The add flow returns nothing, so the roster itself tells whether a school was added or
        // the user gave up.
        if (okullar.empty()) {
            ServisBildirim::uyari(StringExtension::cumleninIlkHarfiniBuyut(d.itemBulunmuyor(d.okul())));
            co_return;
        }
    }

    OkulOge hedef;
    // The target is the selected school if it is in the roster, else the only school there is,
    // else the one the user picks. A selection whose `a` is 0 does not count as a choice.
    if (seciliOkul() && seciliOkul()->a != 0)
        for (const RosterOkul& r : okullar)
            if (r.okul->a == seciliOkul()->a)
                hedef = r.okul;
    if (!hedef && okullar.size() == 1)
        hedef = okullar.front().okul;
    if (!hedef) {
        MenuElemanListe secenekler;
        // The entries carry ids instead of pointers, and the answer is looked up in the roster
        // again, which may have been reloaded while the dialog was open.
        for (const RosterOkul& r : okullar)
            secenekler << MenuEleman::yeni(QVariant::fromValue(qint64(r.okul->a)), r.okul->c);
        auto sec = ListeDialog::radioDialog(StringExtension::cumleninIlkHarfiniBuyut(d.itemSec(d.okul())), secenekler);
        const MenuElemanPtr secilen = co_await sec;
        if (!self)
            co_return;
        if (secilen)
            for (const RosterOkul& r : okullar)
                if (r.okul->a == secilen->deger.toLongLong())
                    hedef = r.okul;
        if (!hedef) {
            ServisBildirim::uyari(d.itemSecmediniz(d.okul()));
            co_return;
        }
    }
    seciliOkul.set(hedef);

    // From here on, every exit with the controller still alive has to turn the busy flag off.
    mesgul.set(true);
    const OgrenciExcel excel = ogrenciExcel(false);
    auto oku = excel.exceldenAl();
    std::optional<QList<OgrenciAktarimData>> okunan = co_await oku;
    if (!self)
        co_return;
    // An empty optional means there are no rows to import, so the operation ends without a message
    // from here.
    if (!okunan) {
        mesgul.set(false);
        co_return;
    }
    QList<OgrenciAktarimData>& satirlar = *okunan;

    // Checks, in file order; the first failure ends the import with nothing saved.
    QList<qsizetype> numarasizlar;
    std::map<QString, qsizetype> emailler;
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        const OgrenciEntity& o = satirlar[i].ogrenci;
        if (o.e == 0)
            numarasizlar << i;
        const QString email = o.l.value_or(QString());
        const QString kirpik = email.trimmed();
        // Blank emails are neither validated nor compared, so many students may go without one.
        if (kirpik.isEmpty())
            continue;
        if (!InternetHelper::isEmailGecerli(email)) {
            auto u = ogrListeExcelUyari(d.emailAdresiGecerliDegil() + QStringLiteral("\n\n") + d.email() +
                                        QLatin1Char('\n') + email + QStringLiteral("\n\n") + d.ogrenci() +
                                        QLatin1Char('\n') + ogrListeExcelKimlik(o));
            co_await u;
            if (self)
                mesgul.set(false);
            co_return;
        }
        // The map keeps the first row for each trimmed email. When rows 0 and 4 share one, the
        // second insertion fails and `it` points to row 0, so the warning can name both students.
        const auto [it, yeni] = emailler.emplace(kirpik, i);
        if (!yeni) {
            const OgrenciEntity& ilk = satirlar[it->second].ogrenci;
            auto u = ogrListeExcelUyari(d.ogrencilerinEmailAdresleriFarkliOlmali() + QStringLiteral("\n\n") + d.email() +
                                        QLatin1Char('\n') + kirpik + QStringLiteral("\n\n") + d.ogrenciler() +
                                        QLatin1Char('\n') + ogrListeExcelKimlik(ilk) + QLatin1Char('\n') +
                                        ogrListeExcelKimlik(o));
            co_await u;
            if (self)
                mesgul.set(false);
            co_return;
        }
    }

    if (!numarasizlar.isEmpty()) {
        DialogSecenek ds;
        ds.baslik = d.uyari();
        ds.mesaj = d.adetOgrencininNumarasiYok(numarasizlar.size()) + QStringLiteral("\n\n") +
                   d.ogrencilereNumaraAtamakIstermisiniz();
        ds.olumsuzYazi = d.hayir();
        ds.olumluYazi = d.evet();
        auto soru = Dialoglar::goster(ds);
        const bool ata = co_await soru;
        if (!self)
            co_return;
        // Declining does not stop the import; those rows go on with `e` still 0.
        if (ata) {
            std::set<int64_t> kullanilan;
            for (const OgrenciAktarimData& s : satirlar)
                kullanilan.insert(s.ogrenci.e);
            // Numbers of every school in the roster are avoided, not just those of the target. The
            // 0 taken over from the file does no harm, as candidates start at 1.
            for (const RosterOkul& r : okullar)
                for (const Oge& o : r.ogrenciler)
                    kullanilan.insert(o->e);
            int64_t aday = 1;
            for (qsizetype i : numarasizlar) {
                // The candidate only moves forward. With 1, 2 and 4 in use and two rows waiting,
                // the first gets 3 and the second 5.
                while (kullanilan.count(aday))
                    ++aday;
                satirlar[i].ogrenci.e = aday;
                kullanilan.insert(aday);
            }
        }
    }

    auto kaydet = _ogrencileriKaydet(std::move(satirlar), hedef);
    const bool tamam = co_await kaydet;
    if (!self)
        co_return;
    if (tamam) {
        // The id is kept because the reload may replace the school objects. The selection is then
        // set to the object in the new choices, since the filter bar matches by pointer.
        const int64_t hedefId = hedef->a;
        auto y = yuklendi();
        co_await y;
        if (!self)
            co_return;
        for (const OkulOge& o : okulSecenekleri())
            if (o->a == hedefId) {
                seciliOkul.set(o);
                auto s = onOkulDegisti(hedefId);
                co_await s;
                // Leaving right after the await matters: the choices being looped over may have
                // changed, or the controller may be gone.
                break;
            }
    }
    if (self)
        mesgul.set(false);
}

// Matches the rows against the school's stored students and writes the difference. Returns true
// only after the commit; a null school, a table error or a vanished controller gives false.
QCoro::Task<bool> OgrenciListeController::_ogrencileriKaydet(QList<OgrenciAktarimData> satirlar, OkulOge okul)
{
    const DilGenel& d = DilGenel::inst();
    QPointer<OgrenciListeController> self(this);
    if (!okul)
        co_return false;
    Veritabani& vt = Veritabani::inst();
    std::vector<OgrenciEntity> kayitli;
    std::vector<OgrenciEntity> gelen;
    gelen.reserve(size_t(satirlar.size()));
    try {
        kayitli = vt.ogrenci().listeleFromOkul(okul->a);
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("OgrenciListeController->_ogrencileriKaydet"));
        ServisBildirim::uyari(d.islemGerceklestirilemedi());
        co_return false;
    }
    // `gelen` keeps the order of `satirlar`, so index i means the same row in both. The nets below
    // rely on that.
    for (const OgrenciAktarimData& s : satirlar)
        gelen.push_back(s.ogrenci);
    OgrenciEsitleme es(std::move(kayitli), std::move(gelen));
    es.hesapla();

    bool sil = false;
    if (!es.silinecekler.empty()) {
        DialogSecenek ds;
        ds.baslik = d.uyari();
        ds.mesaj = Dil::inst().adetOgrenciYeniListedeYokSilinsinmi(qint64(es.silinecekler.size()));
        ds.olumluYazi = d.sil();
        ds.yikici = true;
        ds.olumsuzYazi = d.hayir();
        auto soru = Dialoglar::goster(ds);
        // Asked before the transaction opens, so no transaction stays open while the user thinks.
        // Declining only keeps the missing students; updates and inserts still go ahead.
        sil = co_await soru;
        if (!self)
            co_return false;
    }
    es.degismeyecekleriYenilerdenGuncelle();
    for (OgrenciEntity& o : es.eklenecekler) {
        // Incoming rows are made new records of the target school, whatever ids they carried.
        o.a = 0;
        o.c = okul->a;
    }

    // Deletes, updates, inserts and nets take effect together or not at all.
    try {
        SqliteIslem islem(vt.baglanti());
        if (sil)
            vt.ogrenci().silToplu(es.silinecekler);
        vt.ogrenci().guncelleToplu(es.guncellenecekler);
        vt.ogrenci().ekleToplu(es.eklenecekler);
        for (qsizetype i = 0; i < satirlar.size(); ++i) {
            if (!satirlar[i].tytNet)
                continue;
            // One number encodes two lists: 2 means `guncellenecekler[2]`, while -1 means
            // `eklenecekler[0]` and -3 means `eklenecekler[2]`. The inserts must come first,
            // because the id of a new student is read back from its entry.
            const int h = es.hedefler[size_t(i)];
            const int64_t ogrenciId = h >= 0 ? es.guncellenecekler[size_t(h)].a : es.eklenecekler[size_t(-1 - h)].a;
            TytNetEntity net = *satirlar[i].tytNet;
            if (std::optional<TytNetEntity> eski = vt.tytNet().getirFromOgrenciUid(ogrenciId)) {
                // Only the values are copied over, so the stored record keeps its own `a` and `c`.
                eski->d = net.d;
                eski->e = net.e;
                eski->f = net.f;
                eski->g = net.g;
                eski->h = net.h;
                if (!vt.tytNet().guncelle(*eski))
                    throw std::runtime_error("the net record was not updated");
            } else {
                net.a = 0;
                net.c = ogrenciId;
                if (!vt.tytNet().ekle(net))
                    throw std::runtime_error("the net record was not stored");
            }
        }
        islem.commit();
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("OgrenciListeController->_ogrencileriKaydet"));
        ServisBildirim::uyari(d.islemGerceklestirilemedi());
        co_return false;
    }
    // No await lies between the last `self` check and this point, so the member can be written
    // without another test.
    veriDegisti = true;
    auto t = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
    Q_UNUSED(t);
    co_return true;
}
