/*
 * Builds the bottom-sheet menus of the exam list and runs the flows behind their rows. A row's
 * action closes the open overlays, then either pushes a screen directly or starts a coroutine on
 * the controller. Flows that need an answer wait for the pushed screen to close, then bring the
 * shared exam objects and the list up to date and redraw. The controller can be destroyed during
 * such a wait, so the flows hold a QPointer to it and test that before touching members again.
 * Longer work keeps the mesgul flag on while it runs.
 */
#include "morvena/view/sinav/sinav_liste_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/varlik_paketi.h"
#include "arayuz/widget/ayar/genel/genel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/rapor/base/rapor_base.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/base/rapor_servis.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_controller.h"
#include "morvena/view/kagit/kagit_liste_controller_argument.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/kagit/paylas/ogrenci_sonuclarini_paylas_controller_argument.h"
#include "morvena/view/kazanim/sinav/sinav_kazanim_controller.h"
#include "morvena/view/mesaj_sablon/gonderim/mesaj_gonder_controller_argument.h"
#include "morvena/view/rapor/sinav/sinav_rapor_controller_argument.h"
#include "morvena/view/rapor/sinavlar/sinavlar_rapor_controller_argument.h"
#include "morvena/view/sinav/ayar/sinav_ayar_widgetlari.h"
#include "morvena/view/sinav/online_sinav/online_sinav_controller_argument.h"
#include "morvena/view/sinav/sinav_edit_controller.h"
#include "morvena/view/sinav_grup/sinav_grup_edit_controller.h"
#include "morvena/view/sinav_grup/sinav_grup_liste_controller.h"
#include "morvena/view/sms_api/sms_api_editor_controller_argument.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSvgRenderer>

#include <exception>

namespace {
const DilGenel& slmDil() { return DilGenel::inst(); }
const Dil& slmUDil() { return Dil::inst(); }

// The screens the menus open, by their navigator names; a name nobody registered opens nothing.
namespace slmRota {
const QString kagitListe = QStringLiteral("KagitListeEkran");
const QString sinavRapor = QStringLiteral("SinavRaporEkran");
const QString sinavlarRapor = QStringLiteral("SinavlarRaporEkran");
const QString mesajGonder = QStringLiteral("MesajGonderEkran");
const QString smsApiEditor = QStringLiteral("SmsApiEditorEkran");
const QString sonuclariPaylas = QStringLiteral("OgrenciSonuclariniPaylasEkran");
const QString onlineSinav = QStringLiteral("OnlineSinavEkran");
const QString rapor = QStringLiteral("RaporEkran");
}

// Renders a packaged SVG into a 48 by 48 transparent pixmap. A missing asset or one that
// QSvgRenderer rejects gives a null QIcon, so the row still appears, just without a picture.
QIcon slmSvg(const QString& ad)
{
    const auto bayt = VarlikPaketi::bayt(QStringLiteral("svg/") + ad);
    if (!bayt)
        return {};
    QSvgRenderer r(*bayt);
    if (!r.isValid())
        return {};
    QPixmap p(48, 48);
    p.fill(Qt::transparent);
    QPainter ciz(&p);
    r.render(&ciz, QRectF(0, 0, 48, 48));
    // The painter has to finish before the pixmap it draws on is handed to the icon.
    ciz.end();
    return QIcon(p);
}

// Makes one clickable row. The action must hold a callable: an empty std::function would throw
// std::bad_function_call when the row is clicked.
BottomDialogItem slmSatir(const QString& baslik, std::function<void()> eylem, QIcon ikon = {})
{
    BottomDialogItem b;
    b.baslik = baslik;
    b.icon = std::move(ikon);
    // Every entry closes the sheet first.
    b.eylem = [eylem = std::move(eylem)] {
        Navigasyon::instance().overlaylariKapat();
        eylem();
    };
    return b;
}

BottomDialogItem slmAyrac()
{
    BottomDialogItem b;
    b.isDivider = true;
    return b;
}

// Opens a screen without waiting for it. Flows that must act after the screen closes use pushBekle
// instead.
void slmAc(const QString& rota, std::any argument)
{
    auto* e = Navigasyon::instance().push(rota, std::move(argument));
    Q_UNUSED(e);
}

// Starts a flow from a plain callback, which cannot co_await. A QCoro task begins running as soon
// as it is called and carries on after its Task object is dropped, so discarding it here does not
// cancel the work.
void slmCalistir(QCoro::Task<void>&& t)
{
    Q_UNUSED(t);
}
}

// --- the item menu of an exam ---

QStringList SinavListeController::itemDialogMetinleri(const SinavEntity& sinav) const
{
    // The positions are a contract with itemDialog, which picks its labels by index. Entries 6, 10
    // and 14 stand where the sheet has its dividers and are not read there. A label inserted in
    // the middle shifts the later ones, so both lists must change together.
    QStringList s{slmDil().guncelle(), slmDil().sil(), slmUDil().kameradanOku(), slmUDil().cevaplar(),
                  slmUDil().kagitlar(),
                  isAcikUcluForm(sinav.e) ? slmUDil().acikUcluSinavAnaliz() : slmDil().raporlar(), QString(),
                  slmUDil().onlineSinav(), slmDil().bildirimGonder(), slmUDil().quiloraIlePaylas(), QString(),
                  slmUDil().kazanimlar(), slmDil().istatistik(), slmUDil().sonuclariVelilereGonder(), QString(),
                  sinav.k == 1 ? slmDil().arsivdenCikart() : slmDil().arsivle(),
                  sinav.f == 0 ? slmDil().klasoreAktar() : slmDil().klasordenCikart(), slmDil().klonla(),
                  slmUDil().kagitResimleriniSil()};
    return s;
}

// Shows the menu of one exam. The rows capture the SinavPtr by value, which keeps the exam alive
// while the sheet is open even if the list drops it.
QCoro::Task<void> SinavListeController::itemDialog(SinavPtr sinav)
{
    QPointer<SinavListeController> ben(this);
    const QStringList m = itemDialogMetinleri(*sinav);
    // Wraps an action so that it runs only while the controller still exists. The sheet's rows can
    // outlive it, and a click after that does nothing. Rows that merely push a screen need no
    // controller and skip the wrapper.
    const auto calis = [ben](auto f) {
        return [ben, f] {
            if (ben)
                f(ben.data());
        };
    };
    QList<BottomDialogItem> satirlar{
        slmSatir(m[0], calis([sinav](SinavListeController* c) { slmCalistir(c->onGuncelleEkrani(sinav)); })),
        slmSatir(m[1], calis([sinav](SinavListeController* c) { slmCalistir(c->onSil(sinav)); })),
        slmSatir(m[2], [] { Bildirim::uyari(slmDil().buIslemiMobildeYapabilirsiniz()); }),
        slmSatir(m[3], [sinav] { slmAc(CevapController::rota, CevapControllerArgument{sinav, true}); },
                 slmSvg(QStringLiteral("cevaplar.svg"))),
        slmSatir(m[4], calis([sinav](SinavListeController* c) { slmCalistir(c->kagitListesiniAc(sinav)); }),
                 slmSvg(QStringLiteral("kagitlar.svg"))),
        isAcikUcluForm(sinav->e)
            ? slmSatir(m[5], calis([sinav](SinavListeController* c) { slmCalistir(c->acikUcluAnaliz(sinav)); }))
            : slmSatir(m[5], [sinav] { slmAc(slmRota::sinavRapor, SinavRaporControllerArgument{sinav}); },
                       slmSvg(QStringLiteral("raporlar.svg"))),
        slmAyrac(),
        slmSatir(m[7], calis([sinav](SinavListeController* c) { slmCalistir(c->onlineSinavAc(sinav)); })),
        slmSatir(m[8], calis([sinav](SinavListeController* c) { slmCalistir(c->onlineIslem(sinav, false)); })),
        slmSatir(m[9], calis([sinav](SinavListeController* c) { slmCalistir(c->onlineIslem(sinav, true)); })),
        slmAyrac(),
        slmSatir(m[11], [sinav] { slmAc(SinavKazanimController::rota, SinavKazanimControllerArgument{sinav}); }),
        slmSatir(m[12], calis([sinav](SinavListeController* c) { slmCalistir(c->istatistikAc(sinav)); })),
        slmSatir(m[13], calis([sinav](SinavListeController* c) { slmCalistir(c->itemDialogSonuclariPaylas(sinav)); })),
        slmAyrac(),
        slmSatir(m[15], calis([sinav](SinavListeController* c) {
                     // The exam goes in as a list of one, because the same method also takes all
                     // the exams of a group row.
                     auto t = c->arsivDegistir({sinav});
                     Q_UNUSED(t);
                 })),
        slmSatir(m[16], calis([sinav](SinavListeController* c) {
                     auto t = c->gruplandirmaDegistir({sinav});
                     Q_UNUSED(t);
                 })),
        slmSatir(m[17], calis([sinav](SinavListeController* c) { slmCalistir(c->onEkleEkrani(false, sinav)); })),
        slmSatir(m[18], calis([sinav](SinavListeController* c) {
                     auto t = c->kagitResimleriniSil({sinav}, true);
                     Q_UNUSED(t);
                 })),
    };
    auto t = BottomDialog::goster(sinav->c, {.icerik = {}, .itemListe = satirlar});
    co_await t;
}

// The second sheet, opened from the results row of the exam menu. Its rows need just the exam, so
// they carry no guard for the controller.
QCoro::Task<void> SinavListeController::itemDialogSonuclariPaylas(SinavPtr sinav)
{
    QList<BottomDialogItem> satirlar{
        slmSatir(slmUDil().mesajOlarakGonder(),
                 [sinav] { slmAc(slmRota::mesajGonder, MesajGonderControllerArgument{sinav}); }),
        slmSatir(slmUDil().sonucRaporunuPaylas(),
                 [sinav] { slmAc(slmRota::sonuclariPaylas, OgrenciSonuclariniPaylasControllerArgument{sinav, {}}); }),
    };
    // The bulk SMS row is added only when the app language is Turkish, which is also why its label
    // is a fixed string and not a translated one.
    if (GenelAyar::inst().isTurkce())
        satirlar << slmSatir(QStringLiteral("Toplu Sms Gönder"), [sinav] {
            slmAc(slmRota::smsApiEditor, SmsApiEditorControllerArgument{*sinav, std::nullopt, std::nullopt});
        });
    auto t = BottomDialog::goster(slmUDil().sonuclariVelilereGonder(), {.icerik = {}, .itemListe = satirlar});
    co_await t;
}

// The menu of a group row. An empty row, or one that carries no group, opens nothing.
QCoro::Task<void> SinavListeController::itemDialogGrup(Oge grupSatiri)
{
    if (!grupSatiri || !grupSatiri->grup)
        co_return;
    QPointer<SinavListeController> ben(this);
    // The rows share ownership of the group item, so it survives a rebuild of the list while the
    // sheet is open. They read grup->sinavlar at the click, not when the sheet is built, and so
    // act on the exams the item holds at that moment.
    const std::shared_ptr<GrupItem> grup = grupSatiri->grup;
    const auto calis = [ben](auto f) {
        return [ben, f] {
            if (ben)
                f(ben.data());
        };
    };
    QList<BottomDialogItem> satirlar{
        slmSatir(slmDil().guncelle(),
                 calis([grupSatiri](SinavListeController* c) { slmCalistir(c->onGuncelleEkraniGrup(grupSatiri)); })),
        slmSatir(slmDil().sil(), calis([grupSatiri](SinavListeController* c) { slmCalistir(c->onSilGrup(grupSatiri)); })),
        slmSatir(StringExtension::kelimelerinIlkHarfiniBuyut(slmDil().itemRaporlari(slmDil().karsilastirma())),
                 [grup] { slmAc(slmRota::sinavlarRapor, SinavlarRaporControllerArgument{grup->sinavlar}); },
                 slmSvg(QStringLiteral("raporlar.svg"))),
        slmAyrac(),
        slmSatir(arsivModu() ? slmDil().arsivdenCikart() : slmDil().arsivle(), calis([grup](SinavListeController* c) {
                     // Acts on the whole group at once. The label above follows the mode of the
                     // list, while the menu of a single exam looks at the exam itself.
                     auto t = c->arsivDegistir(grup->sinavlar);
                     Q_UNUSED(t);
                 })),
        slmSatir(slmUDil().kagitResimleriniSil(), calis([grup](SinavListeController* c) {
                     auto t = c->kagitResimleriniSil(grup->sinavlar, true);
                     Q_UNUSED(t);
                 })),
    };
    auto t = BottomDialog::goster(grup->grup->c, {.icerik = {}, .itemListe = satirlar});
    co_await t;
}

// --- the title bar's menu ---

QCoro::Task<void> SinavListeController::baslikMenusu(int deger)
{
    // The numbers are the values of the title menu's entries and must match the menu that sends
    // them. A value without a case is ignored.
    switch (deger) {
    case 1: {
        auto t = ayarDialog();
        co_await t;
        break;
    }
    // Turns selection mode on; entry 4 then works on whatever is selected when it is chosen.
    case 2: secimDegistir(true); break;
    case 6: slmAc(SinavGrupListeController::rota, {}); break;
    // Passing true makes this the open-ended variant of the add flow, which may show its
    // explanation before the editor.
    case 5: {
        auto t = onEkleEkrani(true);
        co_await t;
        break;
    }
    case 3: Bildirim::uyari(slmDil().buIslemiMobildeYapabilirsiniz()); break;
    case 4: {
        auto t = kagitResimleriniSil(secilenSinavlar(), true);
        co_await t;
        break;
    }
    default: break;
    }
}

// --- per-exam flows ---

QCoro::Task<void> SinavListeController::kagitListesiniAc(SinavPtr sinav)
{
    // The exam arrives by value, so the coroutine frame owns a reference to it for as long as the
    // paper screen stays open.
    QPointer<SinavListeController> ben(this);
    auto t = Navigasyon::instance().pushBekle(slmRota::kagitListe, KagitListeControllerArgument{sinav, std::nullopt});
    co_await t;
    // Papers may have been added or removed on that screen, so the count is read again, but only
    // if the setting shows it. With paper details hidden the flow ends here without a query or a
    // redraw.
    if (!ben || !sinav::Ayar().isKagitBilgileriniGoster())
        co_return;
    try {
        // The count is the number of papers the database lists for the exam. If the query throws,
        // the old number stays, the error is logged and the list is still redrawn.
        sinav->kagitSayisi = int64_t(Veritabani::inst().kagit().listeleFromSinav(sinav->a).size());
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("SinavListeController->kagitListesiniAc"));
    }
    yenidenCiz();
}

// Prepares the papers of an open-ended exam and saves its analysis report. The report maker is a
// hook in baglantilar(); when it is not set, baglantiYok is told and the busy flag is never
// raised.
QCoro::Task<void> SinavListeController::acikUcluAnaliz(SinavPtr sinav)
{
    if (!baglantilar().acikUcluSinavAnaliz) {
        baglantiYok("acikUcluAnaliz");
        co_return;
    }
    QPointer<SinavListeController> ben(this);
    mesgul.set(true);
    auto servis = std::make_shared<KagitServis>();
    // Stays false both when setSinav answers false and when it throws. In either case the report
    // is skipped and the flow goes on to clear the busy flag.
    bool hazir = false;
    try {
        auto t = servis->setSinav(sinav);
        hazir = co_await t;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("SinavListeController->acikUcluAnaliz"));
        Bildirim::hata(QString::fromUtf8(e.what()));
    }
    if (!ben)
        co_return;
    if (hazir) {
        // The pointer stays in the coroutine frame across the wait below, because the report
        // service is given the object and not the shared pointer. A null report means there is
        // nothing to save.
        std::shared_ptr<RaporBase> rapor = baglantilar().acikUcluSinavAnaliz(servis);
        if (rapor) {
            // The report service drives the busy flag while it writes.
            RaporServis raporServis(mesgul, *rapor);
            auto k = raporServis.kaydet();
            co_await k;
        }
    }
    // Saving was another wait, so the controller is tested a second time. Clearing the flag here
    // also covers the paths that never reached the report service.
    if (ben)
        mesgul.set(false);
}

// Prepares the papers like the open-ended analysis, but shows the report on a screen instead of
// saving it.
QCoro::Task<void> SinavListeController::istatistikAc(SinavPtr sinav)
{
    if (!baglantilar().istatistik) {
        baglantiYok("istatistikAc");
        co_return;
    }
    QPointer<SinavListeController> ben(this);
    mesgul.set(true);
    auto servis = std::make_shared<KagitServis>();
    bool hazir = false;
    try {
        auto t = servis->setSinav(sinav);
        hazir = co_await t;
        // Computing the online scores is an optional hook that runs after the papers are loaded
        // and before the report is made. Since hazir is already true by then, an exception from
        // the hook is logged and shown, and the report still opens.
        if (hazir && baglantilar().onlinePuanlariHesapla) {
            auto p = baglantilar().onlinePuanlariHesapla({sinav});
            co_await p;
        }
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("SinavListeController->istatistikAc"));
        Bildirim::hata(QString::fromUtf8(e.what()));
    }
    if (!ben)
        co_return;
    if (hazir)
        if (std::shared_ptr<RaporBase> rapor = baglantilar().istatistik(servis))
            slmAc(slmRota::rapor, RaporControllerArgument{rapor});
    mesgul.set(false);
}

// Opens the online exam screen and afterwards takes over what it left in the database.
QCoro::Task<void> SinavListeController::onlineSinavAc(SinavPtr sinav)
{
    QPointer<SinavListeController> ben(this);
    auto t = Navigasyon::instance().pushBekle(slmRota::onlineSinav, OnlineSinavControllerArgument{sinav});
    co_await t;
    if (!ben)
        co_return;
    try {
        // The fresh record is copied into the existing object instead of replacing the pointer, so
        // whoever shares this SinavPtr sees the new values. If no record is found, the object
        // keeps what it had.
        if (auto kayit = Veritabani::inst().sinav().getirFromUid(sinav->a))
            sinav->setKopya(*kayit);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("SinavListeController->onlineSinavAc"));
    }
    yenidenCiz();
}

// One flow for two hooks: isPaylas true shares the exam online, false sends the notification. An
// unset hook is reported by name and ends the flow before the busy flag is raised.
QCoro::Task<void> SinavListeController::onlineIslem(SinavPtr sinav, bool isPaylas)
{
    const auto& islem = isPaylas ? baglantilar().onlinePaylas : baglantilar().onlineMesajGonder;
    if (!islem) {
        baglantiYok(isPaylas ? "paylas" : "mesajGonder");
        co_return;
    }
    QPointer<SinavListeController> ben(this);
    mesgul.set(true);
    auto t = islem(sinav);
    co_await t;
    if (!ben)
        co_return;
    // Only sharing reads the exam back from the database and redraws. After a notification the
    // object in the list is left as it is.
    if (isPaylas) {
        try {
            if (auto kayit = Veritabani::inst().sinav().getirFromUid(sinav->a))
                sinav->setKopya(*kayit);
        } catch (const std::exception& e) {
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("SinavListeController->onlineIslem"));
        }
        yenidenCiz();
    }
    mesgul.set(false);
}

// --- add and edit ---

QCoro::Task<void> SinavListeController::editSonucuIsle(const SinavEditSonuc& sonuc)
{
    // Takes over forms and groups created inside the editor. Both callers run this before they
    // change the list. The body never suspends, so the reference parameter stays valid throughout;
    // a co_await added here would make it depend on the caller keeping the result alive.
    for (const OptikFormEntity& f : sonuc.eklenenOptikFormlar)
        formlar.push_back(std::make_shared<OptikFormEntity>(f));
    // A group whose id is already known is skipped. With groups 3 and 5 loaded and 5 and 8 in the
    // result, only 8 is added, as a copy of its own.
    for (const SinavGrupEntity& g : sonuc.eklenenSinavGruplari)
        if (!getSinavGrupEntity(g.a))
            gruplar.push_back(std::make_shared<SinavGrupEntity>(g.getKopya()));
    co_return;
}

// Opens the editor for a new exam, or for a clone when klonlanacak is set, and puts what was
// created into the list.
QCoro::Task<void> SinavListeController::onEkleEkrani(bool isAcikUcluSinav, SinavPtr klonlanacak)
{
    QPointer<SinavListeController> ben(this);
    if (isAcikUcluSinav && !acikUcluUyariGosterildi()) {
        // The flag is set before the dialog is awaited, so a second call made while the dialog is
        // still open does not show it again.
        acikUcluUyariGosterildi() = true;
        QString mesaj = slmUDil().acikUcluSinavAciklama();
        if (GenelAyar::inst().isTurkce())
            mesaj += QStringLiteral("\n\nİsterseniz öğrencilerin puanlarını e-okula otomatik olarak aktarabilirsiniz");
        DialogSecenek ds;
        ds.baslik = slmDil().uyari();
        ds.mesaj = mesaj;
        ds.olumluYazi = slmDil().tamam();
        auto t = Dialoglar::goster(ds);
        co_await t;
        if (!ben)
            co_return;
    }
    SinavEditControllerArgument arg;
    arg.klonlanacak = klonlanacak;
    arg.isAcikUcluSinav = isAcikUcluSinav;
    auto t = Navigasyon::instance().pushBekle(SinavEditController::rota, arg);
    const std::any sonuc = co_await t;
    if (!ben)
        co_return;
    // The pointer form of any_cast gives null on an empty or different result instead of throwing.
    // The pointer it returns looks into sonuc, which therefore has to live until the loop below is
    // done.
    const auto* s = std::any_cast<SinavEditSonuc>(&sonuc);
    // Without an editor result there is nothing to merge, so the list goes through yuklendi
    // instead.
    if (!s) {
        auto y = yuklendi();
        co_await y;
        co_return;
    }
    auto e = editSonucuIsle(*s);
    co_await e;
    for (const SinavEntity& yeni : s->eklenenSinavlar) {
        // The list gets its own copy, and the same pointer goes to the list rows and to
        // mevcutSinavlar. The controller is tested in every round because each insertion is a
        // wait.
        auto p = std::make_shared<SinavEntity>(yeni.getKopya());
        auto l = sinaviListeyeEkle(p);
        co_await l;
        if (!ben)
            co_return;
        mevcutSinavlar.push_back(p);
    }
    yenidenCiz();
}

// Edits an existing exam. Closing the editor without a result changes nothing here.
QCoro::Task<void> SinavListeController::onGuncelleEkrani(SinavPtr sinav)
{
    QPointer<SinavListeController> ben(this);
    // Must be read before the editor opens, since the editor works on the same object and may move
    // the exam. If it goes from group 3 to group 7, the list update still receives 3 and knows
    // where the row was.
    const int64_t eskiGrup = sinav->f;
    SinavEditControllerArgument arg;
    arg.sinav = sinav;
    auto t = Navigasyon::instance().pushBekle(SinavEditController::rota, arg);
    const std::any sonuc = co_await t;
    if (!ben)
        co_return;
    const auto* s = std::any_cast<SinavEditSonuc>(&sonuc);
    if (!s)
        co_return;
    auto e = editSonucuIsle(*s);
    co_await e;
    // Forms and groups made in the editor are kept even when the exam itself was not updated; only
    // the move of its row depends on this flag.
    if (s->guncellendi) {
        auto g = sinaviListedenGuncelle(eskiGrup, sinav);
        co_await g;
    }
    if (ben)
        yenidenCiz();
}

QCoro::Task<void> SinavListeController::onGuncelleEkraniGrup(Oge grupSatiri)
{
    if (!grupSatiri || !grupSatiri->grup)
        co_return;
    QPointer<SinavListeController> ben(this);
    auto t = Navigasyon::instance().pushBekle(SinavGrupEditController::rota,
                                              SinavGrupEditControllerArgument{grupSatiri->grup->grup});
    const std::any sonuc = co_await t;
    // Tests whether a bool came back, not its value, so false redraws as well. Closing the editor
    // without a result does not.
    if (ben && std::any_cast<bool>(&sonuc))
        yenidenCiz();
}

// --- settings ---

void SinavListeController::ayarDegistir(int64_t id, int deger)
{
    // The value is stored first, because a fresh Ayar is published to ayar further down and the
    // relisting follows that.
    sinav::Ayar().setDeger(id, deger);
    // Once a click on a group no longer brings up its menu, the user is told that a long press
    // does. The dialog is not awaited, so the setting takes effect beneath it.
    if (id == sinav::Ayar::klasorTiklamaTypeId && deger == 1) {
        DialogSecenek ds;
        ds.baslik = slmDil().bilgi();
        ds.mesaj = slmDil().uzunBasarakMenuyuAcabilirsiniz();
        ds.olumluYazi = slmDil().tamam();
        auto t = Dialoglar::goster(ds);
        Q_UNUSED(t);
    }
    ayar.set(sinav::Ayar());
    // Sorting, its direction, paper details and the view type change which rows are built or their
    // order, so the exams are listed again. Others, such as the record count, need just a redraw.
    const bool yenidenListele = id == sinav::Ayar::siralamaTypeId || id == sinav::Ayar::siralamaYonTypeId ||
                                id == sinav::Ayar::kagitBilgileriniGosterId || id == sinav::Ayar::listeGorunumTypeId;
    if (yenidenListele) {
        // A restricted list passes its own selectable exams again, so that a changed sort order
        // does not widen what it offers.
        auto t = sinavlariListele(kisitliListe() ? std::optional(secilebilirSinavlar) : std::nullopt);
        Q_UNUSED(t);
    } else {
        yenidenCiz();
    }
}

QCoro::Task<void> SinavListeController::ayarDialog()
{
    QPointer<SinavListeController> ben(this);
    // Supplies the starting values of the widgets. Later changes do not go through this object but
    // through ayarDegistir, under the id bound to each widget.
    const sinav::Ayar a;
    const auto degistir = [ben](int64_t id) {
        return [ben, id](int d) {
            if (ben)
                ben->ayarDegistir(id, d);
        };
    };
    BottomDialogSecenek s;
    s.icerik = {
        new GorunurlukTypeWidget(slmDil().kayitSayisi(), a.kayitSayisiniGoster(), degistir(sinav::Ayar::kayitSayisiId)),
        new sinav::SiralamaTypeWidget(a.siralamaType(), degistir(sinav::Ayar::siralamaTypeId)),
        new SiralamaYonTypeWidget(a.siralamaYonType(), degistir(sinav::Ayar::siralamaYonTypeId)),
        new AktifPasifTypeWidget(slmDil().buyukYazi(), a.buyukYaziAktif(), degistir(sinav::Ayar::buyukYaziAktifId)),
        new KlasorTiklamaWidget(a.klasorTiklamaType(), degistir(sinav::Ayar::klasorTiklamaTypeId)),
        new EylemDugmesiKaydirmaAyarWidget(a.eylemDugmesiKaydirmaType(),
                                           degistir(sinav::Ayar::eylemDugmesiKaydirmaTypeId)),
        new GorunurlukTypeWidget(slmUDil().kagitBilgileri(), a.kagitBilgileriniGoster(),
                                 degistir(sinav::Ayar::kagitBilgileriniGosterId)),
        new ListeGorunumWidget(a.listeGorunumType(), degistir(sinav::Ayar::listeGorunumTypeId)),
    };
    auto t = BottomDialog::goster(slmDil().ayarlar(), s);
    co_await t;
}
