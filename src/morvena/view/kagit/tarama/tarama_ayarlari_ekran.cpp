/*
 * Shows the scanning settings in three framed sections: saving, information and camera. The
 * constructor sets up only the bar and an empty scroll body; the sections are added when the
 * controller first announces the settings in its ready stage. Rows that matter only to the stored
 * settings write them directly, while rows whose change needs a flag, a notice or a conversion go
 * through the controller. Every way of closing set up here runs through onKapat, so that the
 * opener receives the change record.
 */
#include "morvena/view/kagit/tarama/tarama_ayarlari_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_ayar_widgetlari.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Stacks the rows in a titled frame. The rows arrive without a parent, and adding them to the
// layout makes them children of the body.
QWidget* taramaAyarBolum(const QString& baslik, const QString& ad, const QList<QWidget*>& satirlar, QWidget* ebeveyn)
{
    auto* govde = new QWidget;
    auto* s = new QVBoxLayout(govde);
    s->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < satirlar.size(); ++i) {
        // Lines go between rows only, so three rows get two lines and a single row none.
        if (i > 0) {
            auto* cizgi = new QFrame(govde);
            cizgi->setFrameShape(QFrame::HLine);
            s->addWidget(cizgi);
        }
        s->addWidget(satirlar[i]);
    }
    auto* c = new Cerceve(baslik, govde, nullptr, false, ebeveyn);
    c->setObjectName(ad);
    return c;
}

SwitchAyarWidget* taramaAyarSwitch(const QString& ad, bool deger, const QString& baslik, const QString& aciklama,
                                   std::function<void(bool)> degisti, SwitchAyarSecenek s = {})
{
    // The options come by value: what the caller set, such as an extra confirmation, is kept, and
    // only the subtitle is overwritten.
    s.altBaslik = aciklama;
    auto* w = new SwitchAyarWidget(deger, baslik, std::move(degisti), s);
    w->setObjectName(ad);
    return w;
}

// Names a widget inside the expression that creates it and returns its own type, so it can go
// straight into a row list.
template <class W>
W* taramaAyarAdli(W* w, const QString& ad)
{
    w->setObjectName(ad);
    return w;
}

}  // namespace

namespace kagit {

TaramaAyarlariEkran::TaramaAyarlariEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // The base takes ownership of the controller; _c stays valid as long as the base keeps it.
    _c = controllerAta(std::make_unique<TaramaAyarlariController>());
    const DilGenel& g = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    auto* kapat = new QToolButton(this);
    kapat->setObjectName(QStringLiteral("kapat"));
    kapat->setIcon(Ikonlar::kapat());
    kapat->setToolTip(g.kapat());
    kapat->setAccessibleName(g.kapat());
    kapat->setFocusPolicy(Qt::StrongFocus);
    // Closing must go through onKapat: a plain pop would drop the change record, and the opener
    // would renew nothing.
    connect(kapat, &QToolButton::clicked, this, [this] { _c->onKapat(); });
    AppBarOzel::Secenek s;
    s.leading = kapat;
    sutun->addWidget(new AppBarOzel(new QLabel(g.ayarlar(), this), s, this));

    auto* govde = new QWidget;
    // Stays empty until bolumleriKur fills it, because the settings aren't known yet at this
    // point.
    _bolumler = new QVBoxLayout(govde);
    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    // No stop of its own for Tab: it scrolls to the control that has the focus.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);
    // Built once the ready step has bound the settings; each row keeps its own shown value.
    _c->ayar.bagla(this, [this](const Ayar&) {
        // The controller notifies again after many of the changes, so without _kuruldu each of
        // those would add the sections once more. A notice before the ready stage is ignored, as
        // the settings may not be set yet.
        if (_c->asama() == ControllerBase::Asama::hazir && !_kuruldu)
            bolumleriKur();
    });
    // The back shortcuts take the same path as the close button, so they hand over the changes
    // too.
    NavigasyonGeri::kisayollariKur(this, [this] { _c->onKapat(); });
}

// Creates every row with its present value and adds the three sections to the scroll body. It must
// run only once, since it appends and never clears.
void TaramaAyarlariEkran::bolumleriKur()
{
    _kuruldu = true;
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    // A local copy of the pointer, so that the row callbacks can capture the controller without
    // capturing the screen.
    TaramaAyarlariController* c = _c;
    // Supplies the starting values only. Later changes are written through a new Ayar or by the
    // controller, not through this object.
    Ayar a = c->ayar();
    QWidget* p = _bolumler->parentWidget();

    // Nothing in this section touches the camera, the reader or the view, so its rows store
    // directly and leave the change record alone.
    QList<QWidget*> kaydetme;
    kaydetme << taramaAyarSwitch(QStringLiteral("otomatikKaydet"), a.isOtomatikKaydet(), d.otomatikKaydet(),
                                 d.otomatikKaydetAciklama(), [](bool v) { Ayar().isOtomatikKaydet(v); });
    kaydetme << taramaAyarSwitch(QStringLiteral("otomatikEslestir"), a.isKagidiOgrencilerIleEslestir(),
                                 d.otomatikEslestir(), d.otomatikEslestirAciklama(),
                                 [](bool v) { Ayar().isKagidiOgrencilerIleEslestir(v); });
    kaydetme << taramaAyarSwitch(QStringLiteral("ogrencilereKaydet"), a.isKagidiOgrencilereKaydet(),
                                 d.okunanKagidiOgrencilereKaydet(), d.okunanKagidiOgrencilereKaydetAciklama(),
                                 [](bool v) { Ayar().isKagidiOgrencilereKaydet(v); });
    // The choice rows work with plain numbers: the stored type is cast to int for the widget, and
    // the callback stores the number it gets back.
    kaydetme << taramaAyarAdli(new CiftKayitWidget(int(a.ciftKayitType()), [](int v) { Ayar().ciftKayitType(v); }),
                               QStringLiteral("ciftKayit"));
    kaydetme << taramaAyarAdli(
        new EksikBilgilerWidget(int(a.eksikBilgilerType()), [](int v) { Ayar().eksikBilgilerType(v); }),
        QStringLiteral("eksikBilgiler"));
    kaydetme << taramaAyarAdli(
        new CiftIsaretliWidget(int(a.ciftIsaretliType()), [](int v) { Ayar().ciftIsaretliType(v); }),
        QStringLiteral("ciftIsaretli"));
    kaydetme << taramaAyarAdli(
        new CevaplanmamisSoruWidget(int(a.cevaplanmamisSoruType()), [](int v) { Ayar().cevaplanmamisSoruType(v); }),
        QStringLiteral("cevaplanmamisSoru"));
    kaydetme << taramaAyarAdli(
        new CevapAnahtariYoksaWidget(int(a.cevapAnahtariYoksaType()), [](int v) { Ayar().cevapAnahtariYoksaType(v); }),
        QStringLiteral("cevapAnahtariYoksa"));

    QList<QWidget*> bilgi;
    // The widget works in doubles, and the controller cuts the value to whole seconds before
    // storing it.
    bilgi << taramaAyarAdli(new AdetWidget(double(a.kagitEkrandaKalmaSaniye()), d.okumalarArasiBeklemeSuresi(),
                                           g.saniye(), [c](double v) { c->beklemeSuresiDegistir(v); }, 1, 10, 9),
                            QStringLiteral("beklemeSuresi"));
    bilgi << taramaAyarSwitch(QStringLiteral("kagitGoster"), a.isOkunanKagitResminiGoster(), g.itemGoster(d.kagit()),
                              d.okunanKagitGosterAciklama(), [](bool v) { Ayar().isOkunanKagitResminiGoster(v); });
    // This row and the next go through the controller because the opener's camera view must be
    // redrawn after a change.
    bilgi << taramaAyarAdli(new SinavBilgiWidget(int(a.sinavBilgiType()), [c](int v) { c->sinavBilgiDegistir(v); }),
                            QStringLiteral("sinavBilgi"));
    bilgi << taramaAyarAdli(new AktifPasifTypeWidget(g.itemGoster(d.kagitlar()), int(a.kagitlarDugmesi()),
                                                     [c](int v) { c->kagitlarDugmesiDegistir(v); }),
                            QStringLiteral("kagitlarDugmesi"));
    bilgi << taramaAyarSwitch(QStringLiteral("cevapAnahtariniIsaretle"), a.isCevapAnahtariniIsaretle(),
                              d.cevapAnahtariniIsaretle(), d.cevapAnahtariniIsaretleAciklama(),
                              [](bool v) { Ayar().isCevapAnahtariniIsaretle(v); });
    bilgi << taramaAyarSwitch(QStringLiteral("adSoyadSeslendir"), a.isAdSoyadSeslendir(), d.adSoyadSeslendir(),
                              d.adSoyadSeslendirAciklama(), [](bool v) { Ayar().isAdSoyadSeslendir(v); });
    bilgi << taramaAyarSwitch(QStringLiteral("puaniSeslendir"), a.isPuanSeslendir(), d.puaniSeslendir(),
                              d.puaniSeslendirAciklama(), [](bool v) { Ayar().isPuanSeslendir(v); });
    bilgi << taramaAyarSwitch(QStringLiteral("uyariSeslendir"), a.isUyariSeslendir(), d.uyariSeslendir(),
                              d.uyariSeslendirAciklama(), [](bool v) { Ayar().isUyariSeslendir(v); });
    bilgi << taramaAyarSwitch(QStringLiteral("okunduBildirimi"), a.isOkunduBildiriminiDetaylandir(),
                              d.okunduBildiriminiDetaylandir(), d.okunduBildiriminiDetaylandirAciklama(),
                              [](bool v) { Ayar().isOkunduBildiriminiDetaylandir(v); });
    // This check and the next are stored as 0 or 1 rather than as a bool, and the controller does
    // that conversion.
    bilgi << taramaAyarSwitch(QStringLiteral("kitapcikKontrol"), a.isKitapcikTuruBosUyari(),
                              g.itemKontrolEt(d.kitapcikTuru()), d.kitapcikTuruBosUyariAyariAciklama(),
                              [c](bool v) { c->kitapcikKontroluDegistir(v); });
    bilgi << taramaAyarSwitch(QStringLiteral("eslemeKontrol"), a.isOtomatikEslemeDevredisiUyari(),
                              g.itemKontrolEt(d.otomatikEslestir()), d.otomatikEslemeKontrolAciklama(),
                              [c](bool v) { c->eslemeKontroluDegistir(v); });
    SwitchAyarSecenek yonlendirme;
    // The confirmation hangs on this hook: yonlendirmeOnayla answers true at once for switching on
    // and asks the user for switching off. The callback below only stores the value.
    yonlendirme.kontrol = [c](bool yeni) { return c->yonlendirmeOnayla(yeni); };
    bilgi << taramaAyarSwitch(QStringLiteral("yonlendirmeUyarilari"), a.isYonlendirmeUyarilariniGoster(),
                              d.yonlendirmeUyarilari(), d.formOkunamadiAyarAciklama(),
                              [](bool v) { Ayar().isYonlendirmeUyarilariniGoster(v); }, yonlendirme);

    // All rows of this section go through the controller, since each change means that the opener
    // must restart the camera or give the reader its settings again.
    QList<QWidget*> kamera;
    kamera << taramaAyarAdli(new KameraCozunurlukWidget(int(a.kameraCozunurlukType()),
                                                        [c](int v) {
                                                            // The callback returns while the one-time notice may
                                                            // still be open. The coroutine goes on without its
                                                            // handle and stores the value once the notice is
                                                            // closed.
                                                            auto t = c->kameraCozunurlukDegistir(v);
                                                            Q_UNUSED(t);
                                                        }),
                             QStringLiteral("kameraCozunurluk"));
    kamera << taramaAyarSwitch(QStringLiteral("parlamaTespitEt"), a.isParlamaTespitEt(), d.parlamaTespitEt(),
                               d.parlamaTespitEtAciklama(), [c](bool v) {
                                   // Runs on in the same way; switching off may wait for the
                                   // notice, switching on doesn't.
                                   auto t = c->parlamaTespitDegistir(v);
                                   Q_UNUSED(t);
                               });
    kamera << taramaAyarAdli(new GoruntuOdaklamaWidget(int(a.goruntuOdaklamaType()), [c](int v) { c->odaklamaDegistir(v); }),
                             QStringLiteral("goruntuOdaklama"));
    kamera << taramaAyarAdli(new DoluKabulEdilmeSiniriWidget(int(a.doluKabulEdilmeSiniri()),
                                                             [c](int v) {
                                                                 // Here too the new limit is stored only after the
                                                                 // first change's notice has been closed.
                                                                 auto t = c->doluKabulDegistir(v);
                                                                 Q_UNUSED(t);
                                                             }),
                             QStringLiteral("doluKabul"));

    // The order of these calls is the order on the screen. The object names don't depend on the
    // language, unlike the titles.
    _bolumler->addWidget(taramaAyarBolum(d.kaydetmeAyarlari(), QStringLiteral("kaydetmeAyarlari"), kaydetme, p));
    _bolumler->addWidget(taramaAyarBolum(d.bilgilendirmeAyarlari(), QStringLiteral("bilgilendirmeAyarlari"), bilgi, p));
    _bolumler->addWidget(taramaAyarBolum(d.kameraAyarlari(), QStringLiteral("kameraAyarlari"), kamera, p));
    // Takes up the spare height, so the sections stay at the top of a tall window instead of
    // spreading out.
    _bolumler->addStretch(1);
}

// Uses the same route constant that taramaAyarlariEkraniAc pushes, and must have run before that
// function is first called.
void TaramaAyarlariEkran::kaydet()
{
    Navigasyon::instance().kaydet(QLatin1String(TaramaAyarlariController::rota), [] { return new TaramaAyarlariEkran; });
}

}
