/*
 * Runs the help module's prompts and store actions, and draws the star widget used for rating.
 * oneriVeTalepleriSor() shows at most one prompt per process and tries them in a fixed order:
 * rating, sharing, other applications. The rating dialog hands its stars to puanVerildi(), which
 * sends a score below five to the support chat and offers the store page for five. Answers and
 * times are kept in AyarServis, so they decide what later runs ask, while _soruldu guards only the
 * running process. guncellemeKontrol() is independent of the prompts and has its own daily limit.
 */
#include "arayuz/view/yardim/yardim_servis.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/firebase_helper.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/cihaz/surum_data.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/platform_kanal.h"
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/view/yardim/yardim_sol_menu.h"
#include "arayuz/widget/dialog/dialoglar.h"

#include <nlohmann/json.hpp>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>
#include <memory>

// --- version check ---

bool AppCheckerResult::canUpdate() const
{
    // An absent store version ends the test before the optional is dereferenced, so no answer from
    // a store counts as no update.
    return newVersion && _shouldUpdate(currentVersion, *newVersion);
}

bool AppCheckerResult::_shouldUpdate(const QString& a, const QString& b)
{
    return SurumData::isYeniSurumVar(a, b);
}

QString AppCheckerResult::toString() const
{
    return QStringLiteral("Current Version: ") + currentVersion + QStringLiteral("\nNew Version: ") +
           newVersion.value_or(QStringLiteral("null")) + QStringLiteral("\nApp URL: ") + appUrl +
           QStringLiteral("\ncan update: ") + (canUpdate() ? QStringLiteral("true") : QStringLiteral("false")) +
           QStringLiteral("\nerror: ") + errorMessage;
}

// The failure is reported in errorMessage, not thrown. newVersion stays empty, so canUpdate() is
// false and guncellemeKontrol() ends before its dialog.
QCoro::Task<AppCheckerResult> AppVersionChecker::checkUpdate()
{
    AppCheckerResult r;
    r.currentVersion = CihazData::inst().surum;
    r.errorMessage = QStringLiteral("The target platform \"windows\" is not yet supported by this package.");
    co_return r;
}

// --- stars ---

PuanlamaWidget::PuanlamaWidget(QWidget* ebeveyn) : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("puanlama"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("★ 1/5"));
}

void PuanlamaWidget::setPuan(int puan)
{
    // Callers may pass values out of range: the keys send _puan + 1 or - 1 unchecked, so 6 becomes
    // 5 and 0 becomes 1 here. The signal goes out even when the count stays the same.
    _puan = std::clamp(puan, 1, 5);
    setAccessibleName(QStringLiteral("★ %1/5").arg(_puan));
    update();
    emit puanDegisti(_puan);
}

void PuanlamaWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double boy = 40;
    for (int i = 0; i < 5; ++i) {
        // Each star has a cell 44 pixels wide with its centre in the middle: star index 2 sits at
        // x = 110. mousePressEvent() divides by the same 44, so the two must change together.
        const QPointF m(i * 44 + 22, height() / 2.0);
        QPainterPath yildiz;
        // Ten corners, 36 degrees apart, alternate between the outer radius 20 and the inner
        // radius 8. The start at -90 degrees puts the first point at the top.
        for (int k = 0; k < 10; ++k) {
            const double r = k % 2 == 0 ? boy / 2 : boy / 5;
            const double a = -M_PI / 2 + k * M_PI / 5;
            const QPointF n = m + QPointF(r * std::cos(a), r * std::sin(a));
            k == 0 ? yildiz.moveTo(n) : yildiz.lineTo(n);
        }
        yildiz.closeSubpath();
        p.setPen(QPen(QColor(0xFFC107), 1.5));
        p.setBrush(i < _puan ? QColor(0xFFC107) : QColor(Qt::transparent));
        p.drawPath(yildiz);
    }
}

void PuanlamaWidget::mousePressEvent(QMouseEvent* e)
{
    // A press at x = 100 gives 100 / 44 = 2, plus one is three stars. A press beyond the fifth
    // cell is clamped by setPuan().
    setPuan(int(e->position().x() / 44) + 1);
}

void PuanlamaWidget::keyPressEvent(QKeyEvent* e)
{
    // Other keys go to the base class, so they can still reach the parent widget.
    if (e->key() == Qt::Key_Right || e->key() == Qt::Key_Up)
        setPuan(_puan + 1);
    else if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Down)
        setPuan(_puan - 1);
    else
        QWidget::keyPressEvent(e);
}

// --- service ---

YardimServis& YardimServis::inst()
{
    static YardimServis s;
    return s;
}

// The result is empty when neither store id is set, and uygulamayiPaylas() relies on that to tell
// that there is nothing to share.
QString YardimServis::paylasimMetni()
{
    const GenelAyar& g = GenelAyar::inst();
    QString metin;
    if (g.androidPaketAdi && !g.androidPaketAdi->isEmpty())
        metin += QStringLiteral("\n\nAndroid\n") + g.googlePlayUrl();
    if (g.iosMagazaYolu && !g.iosMagazaYolu->isEmpty())
        metin += QStringLiteral("\n\nIos\n") + g.iosAppStoreUrl();
    return metin;
}

QCoro::Task<void> YardimServis::uygulamayiPaylas()
{
    // No store page in this installation: nothing to share, and the user is told so.
    if (paylasimMetni().isEmpty()) {
        ServisBildirim::uyari(DilGenel::inst().buKurulumdaKullanilamiyor());
        co_return;
    }
    nlohmann::ordered_json a;
    a["metin"] = paylasimMetni().toStdString();
    a["konu"] = GenelAyar::inst().uygulamaAdi.toStdString();
    auto t = PlatformKanal::cagir(KanalAdlari::paylas, "paylas", std::move(a));
    co_await t;
}

// Zero means no rating was submitted yet. After that the dialog is due again only for a score
// other than five, once three months have passed since puanVerildi() stored the time.
QCoro::Task<bool> YardimServis::_isPuanlamaDialogTalepEdilebilir()
{
    const AyarServis& a = GenelAyar::inst().ayarServis();
    if (a.uygulamaPuanlamaUtc() == 0)
        co_return true;
    co_return a.uygulamayaVerilenPuan() != 5 &&
        a.uygulamaPuanlamaUtc() + 3 * ZamanHelper::getBirAy() < ZamanHelper::getTimeStamp();
}

QCoro::Task<void> YardimServis::oneriVeTalepleriSor()
{
    try {
        GenelAyar& g = GenelAyar::inst();
        if (!g.isTurkce())
            co_return;
        AyarServis& a = g.ayarServis();
        if (a.isHedefKitleDisindanKullanici())
            co_return;
        // The language and audience checks come first, so leaving there doesn't use up the one
        // attempt of this process; the age check below does.
        if (_soruldu)
            co_return;
        // Set before the first co_await: a second call made while a dialog is open then returns at
        // once and can't stack another prompt.
        _soruldu = true;
        const int64_t kurulum = a.kurulumTarihi();
        // 604800 seconds are seven days. With an installation at 1000000 the last moment that
        // still asks is 1604800; an unknown installation date, stored as 0, never asks.
        if (kurulum == 0 || ZamanHelper::getTimeStamp() - kurulum > 604800)
            co_return;
        auto p = _isPuanlamaDialogTalepEdilebilir();
        // A due rating takes the whole turn, even when the user closes it without submitting.
        if (co_await p) {
            auto d = _puanlamaDialogGoster();
            co_await d;
            co_return;
        }
        const DilGenel& dil = DilGenel::inst();
        if (!a.uygulamaPaylasimSoruldu()) {
            // Stored before the dialog opens, so the question isn't repeated whatever the answer
            // is, or if the application ends while it is open.
            a.setUygulamaPaylasimSoruldu();
            DialogSecenek s;
            s.baslik = dil.geriBildirim();
            s.mesaj = dil.uygulamayiPaylasmakIstermisiniz();
            s.olumsuzYazi = dil.hayir();
            s.olumluYazi = dil.evet();
            auto d = Dialoglar::goster(std::move(s));
            const bool evet = co_await d;
            FirebaseHelper::uygulamayiPaylasSoruldu(evet);
            if (evet) {
                auto t = uygulamayiPaylas();
                co_await t;
            }
            co_return;
        }
        if (!a.isDigerUygulamalariInceleSoruldu()) {
            a.setIsDigerUygulamalariInceleSoruldu();
            DialogSecenek s;
            s.baslik = dil.digerUygulamalar();
            s.mesaj = dil.digerUygulamalariIncele();
            s.olumsuzYazi = dil.hayir();
            s.olumluYazi = dil.evet();
            auto d = Dialoglar::goster(std::move(s));
            if (co_await d)
                Navigasyon::instance().push(YardimRota::digerUygulamalar);
            co_return;
        }
        if (!a.isDilDosyasiDuzenlemeSoruldu())
            a.setIsDilDosyasiDuzenlemeSoruldu();
    } catch (const std::exception& e) {
        // A failing prompt is logged and ends here, so it doesn't reach the awaiting caller.
        qWarning("YardimServis->oneriVeTalepleriSor: %s", e.what());
    }
}

QCoro::Task<void> YardimServis::_puanlamaDialogGoster()
{
    const DilGenel& dil = DilGenel::inst();
    // The count outlives the dialog's controls, which go when it closes.
    auto secilen = std::make_shared<int>(1);
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::bilgi;
    istek.baslik = dil.geriBildirim();
    istek.mesaj = dil.uygulamayiPuanlayin();
    istek.onayMetni = dil.gonder();
    istek.sadeceVerilenDugmeler = true;
    istek.iptalEdilebilir = true;
    // The dialog builds the stars under its own parent, and the signal copies each change into the
    // shared count. That count and the widget both start at 1, so submitting untouched stars sends
    // 1.
    istek.detay = [secilen](QWidget* ebeveyn) -> QWidget* {
        auto* w = new PuanlamaWidget(ebeveyn);
        QObject::connect(w, &PuanlamaWidget::puanDegisti, w, [secilen](int p) { *secilen = p; });
        return w;
    };
    auto d = DialogSunucu::aktif().goster(std::move(istek));
    const DialogCevap cevap = co_await d;
    const int puan = *secilen;
    // The display time is stored for both outcomes; the rating time and score only after a submit,
    // in puanVerildi().
    GenelAyar::inst().ayarServis().setUygulamayaPuanlamaDialogGosterimUtc(ZamanHelper::getTimeStamp());
    // The dialog itself never gives a result; the submit is what acts.
    FirebaseHelper::degerlendirmeIstendi(false);
    if (cevap.kabul) {
        auto t = puanVerildi(puan);
        co_await t;
    }
}

// Time and score are stored before any dialog, so a user who gives five stars and then declines
// the store still counts as having rated. Only that refusal returns false.
QCoro::Task<bool> YardimServis::puanVerildi(double puan)
{
    AyarServis& a = GenelAyar::inst().ayarServis();
    a.setUygulamaPuanlamaUtc(ZamanHelper::getTimeStamp());
    // The fraction is cut: 4.5 is stored as 4, and the comparison with 5.0 below sends it down the
    // low-score path.
    a.setUygulamayaVerilenPuan(int(puan));
    const DilGenel& dil = DilGenel::inst();
    if (puan != 5.0) {
        FirebaseHelper::dusukPuanVerildi(int(puan));
        // The chat is pushed before the message is shown, so the user is already there when the
        // message closes.
        Navigasyon::instance().push(YardimRota::mesaj);
        DialogSecenek s;
        s.baslik = dil.yardim();
        s.mesaj = dil.sorunlariBizeBildirin() + QStringLiteral(". \n\n") + dil.ekranAlintisiMasaustuAciklama();
        s.olumluYazi = dil.tamam();
        auto d = Dialoglar::goster(std::move(s));
        co_await d;
        co_return true;
    }
    DialogSecenek s;
    s.baslik = dil.destekOlabilirsiniz();
    s.mesaj = dil.yorum5puanDestekOlabilirsiniz();
    s.olumsuzYazi = dil.iptal();
    s.olumluYazi = dil.evet();
    s.barrierDismissible = false;
    auto d = Dialoglar::goster(std::move(s));
    if (!co_await d)
        co_return false;
    // No in-application review on the desktop: the store page, which the desktop lacks too.
    auto m = magazaPuanlamaEkraninaGit();
    co_await m;
    FirebaseHelper::tamPuanVerildi();
    co_return true;
}

// On platforms other than Android and iOS this completes without opening anything.
QCoro::Task<void> YardimServis::magazaPuanlamaEkraninaGit()
{
    const GenelAyar& g = GenelAyar::inst();
    if (Applikasyon::isAndroid()) {
        auto t = InternetHelper::webSayfasiniAc(g.googlePlayUrl());
        co_await t;
    } else if (Applikasyon::isIos()) {
        auto t = InternetHelper::webSayfasiniAc(g.iosAppStoreUrl());
        co_await t;
    }
}

QCoro::Task<void> YardimServis::guncellemeKontrol()
{
    try {
        AyarServis& a = GenelAyar::inst().ayarServis();
        const int64_t simdi = ZamanHelper::getTimeStamp();
        // At most one dialog in 24 hours: after one at 1000000 the next check runs from 1086400
        // on. The time is stored only when an update is found, so a check without a result starts
        // no waiting period.
        if (simdi < a.guncellemeDialogSonUtc() + 86400)
            co_return;
        if (!Applikasyon::isAndroid() && !Applikasyon::isIos())
            co_return;
        auto c = AppVersionChecker::checkUpdate();
        const AppCheckerResult r = co_await c;
        if (!r.canUpdate())
            co_return;
        a.setGuncellemeDialogSonUtc(simdi);
        const DilGenel& dil = DilGenel::inst();
        DialogSecenek s;
        s.baslik = dil.guncellemeBulunuyor();
        s.mesaj = dil.uygulamayiGuncellemekIstermisiniz() + QStringLiteral("\n\n") + dil.mevcutSurum() +
                  QStringLiteral(" : ") + r.currentVersion + QStringLiteral("\n") + dil.yeniSurum() +
                  QStringLiteral(" : ") + r.newVersion.value_or(QString());
        s.olumsuzYazi = dil.iptal();
        s.olumluYazi = dil.guncelle();
        auto d = Dialoglar::goster(std::move(s));
        if (co_await d) {
            // Without a store address the accepted dialog simply closes.
            if (auto adres = GenelAyar::inst().getMagazaUrl()) {
                auto t = InternetHelper::webSayfasiniAc(*adres);
                co_await t;
            }
        }
    } catch (const std::exception& e) {
        qWarning("YardimServis->guncellemeKontrol: %s", e.what());
    }
}
