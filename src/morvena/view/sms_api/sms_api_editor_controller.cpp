/*
 * Drives the bulk SMS screen from opening to sending. Loading waits for a template choice, copies
 * the navigation argument, prepares the message service when there is an exam, and lists the
 * accounts; choosing an account builds the sender kept in gonderici. onIleri turns the text and
 * the students or papers into messages, expands each message into recipient entries through
 * getAlicilar, and hands entries and sender to the preview. Loading and the pickers check a
 * QPointer after each wait, because the controller may be gone by then.
 */
#include "morvena/view/sms_api/sms_api_editor_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/mesaj_sablon/gonderim/mesaj_gonderim_servis.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_liste_controller.h"
#include "morvena/view/mesaj_sablon/ozel_alan.h"
#include "morvena/view/sms_api/sms_api_liste_controller.h"
#include "morvenamodel/model/sms_api/sms_api_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"
#include "smsgonderici/sms_ayar.h"
#include "smsgonderici/sms_metinleri.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <set>

namespace {

const QString smsApiEditorHesapAdi = QStringLiteral("Toplu Sms Hesap");

void smsApiEditorLog(const QString& mesaj, const char* yer)
{
    LogHelper::inst().ekle(mesaj, QString::fromUtf8(yer));
}

// Only the length decides: a ten-character number passes, while the same number with a leading 0
// has 11 characters and is refused.
bool smsApiEditorTelefonVar(const std::optional<QString>& telefon)
{
    return telefon && telefon->size() == 10;
}

}

SmsApiEditorController::Baglantilar& SmsApiEditorController::baglantilar()
{
    // Built on the first call and shared by all editors after it, so a replaced function stays in
    // force until it is set again. The callers test an entry before calling it, which makes an
    // emptied one turn its action into a no-op.
    static Baglantilar b{
        [] { return MesajSablonListeController::tekilSec(); },
        [] { return OzelAlan::ozelAlanEkleDialog(); },
        [](std::vector<smsgonderici::OnizlemeData> l, std::shared_ptr<const smsgonderici::SmsGonderici> g) {
            return smsgonderici::OnizlemeController::onIzleVeGonder(std::move(l), std::move(g));
        },
        [] { return SmsApiListeController::onSmsApiEkle(); },
    };
    return b;
}

SmsApiEditorController::SmsApiEditorController() : mesajServis(std::make_unique<MesajGonderimServis>()) {}

SmsApiEditorController::~SmsApiEditorController() = default;

void SmsApiEditorController::onReady()
{
    // The task is started and let go: the coroutine runs up to its first wait here and finishes
    // loading later on its own.
    auto t = yuklendi();
    Q_UNUSED(t);
}

void SmsApiEditorController::onKapat()
{
    Dialoglar::degisiklikVarsaSorKapat(this, degisiklikVar(), [this] { ekraniKapat(); });
}

void SmsApiEditorController::ekraniKapat()
{
    Navigasyon& nav = Navigasyon::instance();
    EkranBase* ust = nav.mevcut();
    // Leaves unless the current screen is the one of this controller; a late return from an
    // awaited preview must not close some other screen that has come up since.
    if (!ust || ust->controller() != this)
        return;
    nav.overlaylariKapat();
    nav.pop();
}

QCoro::Task<void> SmsApiEditorController::yuklendi()
{
    QPointer<SmsApiEditorController> self(this);
    auto s = sablonSec();
    co_await s;
    if (!self)
        co_return;
    ogrenciler.clear();
    if (const auto* a = argumentAs<SmsApiEditorControllerArgument>()) {
        if (a->ogrenciler)
            ogrenciler.insert(ogrenciler.end(), a->ogrenciler->begin(), a->ogrenciler->end());
        if (a->kagitlar)
            kagitlar.insert(kagitlar.end(), a->kagitlar->begin(), a->kagitlar->end());
        sinav = a->sinav;
        if (a->aliciType)
            aliciType.set(*a->aliciType);
        if (sinav) {
            try {
                // The service gets its own copy of the exam. A failing init is logged and loading
                // goes on, so the accounts are still listed and change tracking still starts.
                auto i = mesajServis->init(std::make_shared<SinavEntity>(*sinav));
                co_await i;
            } catch (const std::exception& e) {
                smsApiEditorLog(QString::fromUtf8(e.what()), "SmsApiEditorController->yuklendi");
            }
            if (!self)
                co_return;
        }
    }
    _smsApileriListele();
    // The baseline is taken after the template was applied, so a template chosen on opening does
    // not count as a change. _yuklendi goes up last; until then degisiklikVar is false whatever
    // the text holds.
    _acilisMetni = metin();
    _yuklendi = true;
}

QCoro::Task<void> SmsApiEditorController::sablonSec()
{
    if (!baglantilar().sablonSec)
        co_return;
    QPointer<SmsApiEditorController> self(this);
    auto t = baglantilar().sablonSec();
    const std::shared_ptr<MesajSablonEntity> sablon = co_await t;
    // A null template leaves the text alone; a chosen one replaces the whole text instead of being
    // inserted at the cursor.
    if (self && sablon)
        metin.set(sablon->d);
}

void SmsApiEditorController::_smsApileriListele()
{
    std::vector<SmsApiEntity> liste;
    // A read that throws is logged and then handled like an empty list.
    try {
        liste = Veritabani::inst().smsApi().listele();
    } catch (const std::exception& e) {
        smsApiEditorLog(QString::fromUtf8(e.what()), "SmsApiEditorController->_smsApileriListele");
    }
    // Capitals sort before lower-case letters, so "Zeta" comes ahead of "alfa"; accounts equal in
    // c keep the order of the listing.
    std::stable_sort(liste.begin(), liste.end(), [](const SmsApiEntity& a, const SmsApiEntity& b) {
        return QStringView(a.c).compare(QStringView(b.c), Qt::CaseSensitive) < 0;
    });
    hesaplar = std::move(liste);
    // The list is in place before the counter moves, because the listeners of hesapNesli read
    // hesaplar at once. After every non-empty listing the first account becomes the selected one.
    hesapNesli.set(hesapNesli() + 1);
    if (!hesaplar.empty())
        onApiHesapDegisti(hesaplar.front());
}

void SmsApiEditorController::onApiHesapDegisti(const SmsApiEntity& hesap)
{
    // The id is set even when no sender can be built: the selector then shows the picked account,
    // while the null gonderici keeps onIleri from going on.
    seciliHesapId.set(hesap.a);
    std::shared_ptr<const smsgonderici::SmsGonderici> yeni;
    try {
        yeni = smsgonderici::SmsGonderici::getGonderici(hesap.e, int(hesap.d));
    } catch (const std::exception& e) {
        smsApiEditorLog(QString::fromUtf8(e.what()), "SmsApiEditorController->onApiHesapDegisti");
    }
    // An account that yields no sender leaves none: nothing may go out through the one before.
    gonderici = yeni;
    if (!gonderici)
        ServisBildirim::uyari(hesap.c + QStringLiteral(": ") + DilGenel::inst().islemGerceklestirilemedi());
}

QCoro::Task<void> SmsApiEditorController::onHesapEkle()
{
    if (!baglantilar().hesapEkle)
        co_return;
    QPointer<SmsApiEditorController> self(this);
    auto t = baglantilar().hesapEkle();
    const std::vector<SmsApiEntity> eklenen = co_await t;
    // When no account was added nothing is listed again, which keeps the present account choice.
    if (self && !eklenen.empty())
        _smsApileriListele();
}

QString SmsApiEditorController::ozelAlanYerlestir(const QString& metin, int imlec, const QString& etiket)
{
    const QString parca = QLatin1Char(' ') + etiket + QLatin1Char(' ');
    // For "Merhaba" and the tag "X", imlec 3 gives "Mer X haba", while 7 or -1 gives "Merhaba X ".
    // A cursor at the very end may take the append path because the result is the same.
    if (imlec < 0 || imlec >= metin.size())
        return metin + parca;
    return metin.left(imlec) + parca + metin.mid(imlec);
}

QCoro::Task<void> SmsApiEditorController::onOzelAlanEkle()
{
    if (!baglantilar().ozelAlanSec)
        co_return;
    QPointer<SmsApiEditorController> self(this);
    auto t = baglantilar().ozelAlanSec();
    const std::optional<QString> etiket = co_await t;
    if (!self || !etiket)
        co_return;
    // Text and cursor are read after the wait, so the tag lands where they stand once the picker
    // has closed.
    metin.set(ozelAlanYerlestir(metin(), imlec, *etiket));
}

std::vector<smsgonderici::OnizlemeData> SmsApiEditorController::getAlicilar(int tur, const MesajData& mesaj)
{
    std::vector<smsgonderici::OnizlemeData> l;
    const QString ad = mesaj.ogrenciEntity ? mesaj.ogrenciEntity->numaraAdSoyad() : QString();
    // Returns whether an entry was added, which is what lets kinds 4 and 5 fall back to the other
    // parent.
    const auto ekle = [&](const std::optional<QString>& telefon, const char* ek) {
        if (!smsApiEditorTelefonVar(telefon))
            return false;
        l.emplace_back(ad + QString::fromUtf8(ek), *telefon, mesaj.mesaj);
        return true;
    };
    const auto ogrenciEkle = [&] { return ekle(mesaj.ogrenciTelefon, " Kendisi"); };
    const auto babaEkle = [&] { return ekle(mesaj.babaTelefon, " Babası"); };
    const auto anneEkle = [&] { return ekle(mesaj.anneTelefon, " Annesi"); };
    switch (tur) {
    case 1: anneEkle(); break;
    case 2: babaEkle(); break;
    case 3: ogrenciEkle(); break;
    // Kind 4, the initial value of aliciType, prefers the mother: if her number has 9 characters
    // and the father's has 10, the result is a single entry for the father. Kinds 6 and 7 add
    // every usable number instead, so 7 can give three entries for one message.
    case 4:
        if (!anneEkle())
            babaEkle();
        break;
    case 5:
        if (!babaEkle())
            anneEkle();
        break;
    case 6:
        anneEkle();
        babaEkle();
        break;
    case 7:
        anneEkle();
        babaEkle();
        ogrenciEkle();
        break;
    default: break;
    }
    return l;
}

QCoro::Task<void> SmsApiEditorController::onIleri()
{
    QPointer<SmsApiEditorController> self(this);
    const DilGenel& dil = DilGenel::inst();
    // Both are tested, since an account whose sender could not be built leaves an id without a
    // gonderici.
    if (seciliHesapId() == 0 || !gonderici) {
        ServisBildirim::uyari(dil.itemSecmediniz(smsApiEditorHesapAdi));
        co_return;
    }
    // An account of a provider without an endpoint in this installation cannot send.
    if (!smsgonderici::SmsAyar::isKullanilabilir(gonderici->saglayiciType())) {
        ServisBildirim::uyari(smsgonderici::metin::kurulumdaYok);
        co_return;
    }
    std::vector<std::shared_ptr<MesajData>> mesajlar;
    if (!sinav) {
        std::vector<std::shared_ptr<OgrenciEntity>> liste;
        for (const OgrenciEntity& o : ogrenciler)
            liste.push_back(std::make_shared<OgrenciEntity>(o));
        auto t = mesajServis->getMesajOgrenciler(metin(), std::move(liste));
        mesajlar = co_await t;
    } else {
        auto kopya = mesajServis->kagitServis->kagitlar;
        auto t = mesajServis->getMesajKagitlar(metin(), kopya);
        mesajlar = co_await t;
        if (!kagitlar.empty()) {
            std::set<int64_t> secilen;
            for (const KagitEntity& k : kagitlar)
                secilen.insert(k.a);
            // With messages for papers 1, 2 and 3 and only paper 2 chosen, one message remains.
            // When no papers were chosen this filter is skipped and the whole exam is kept.
            std::erase_if(mesajlar, [&secilen](const auto& m) { return !secilen.contains(m->kagit->a); });
        }
    }
    if (!self)
        co_return;
    std::vector<smsgonderici::OnizlemeData> girdiler;
    for (const auto& m : mesajlar) {
        auto a = getAlicilar(aliciType(), *m);
        girdiler.insert(girdiler.end(), std::make_move_iterator(a.begin()), std::make_move_iterator(a.end()));
    }
    // Messages can exist without one usable phone number among them; the user is then warned and
    // no preview opens.
    if (girdiler.empty()) {
        ServisBildirim::uyari(dil.itemSecmediniz(QStringLiteral("alıcı")));
        co_return;
    }
    if (!baglantilar().onizle)
        co_return;
    auto o = baglantilar().onizle(std::move(girdiler), gonderici);
    const std::optional<smsgonderici::GonderimSonucData> sonuc = co_await o;
    // Only a successful send closes the editor, and without the question about changes. Otherwise
    // the text and the choices stay for another try.
    if (self && sonuc && sonuc->isBasarili)
        ekraniKapat();
}
