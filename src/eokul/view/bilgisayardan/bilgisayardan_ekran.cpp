/*
 * Builds the screen that offers two ways of taking over a session: scanning a QR code and typing
 * the id. Each way is a framed section with an action button and two help links, made by the same
 * helpers. The buttons start the controller's coroutines, and the controller closes the screen
 * itself on success. The loader follows the controller's loading flag, so the screen keeps no
 * state of its own beyond the controller pointer.
 */
#include "eokul/view/bilgisayardan/bilgisayardan_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "eokul/view/eokul_ekran_parcalari.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace eokul {

namespace {

// yol must begin with a slash, because nothing is put between the host and the path.
QString bilgisayardanYardim(const char* yol)
{
    return QStringLiteral("https://") + ServisAyar::siteHost() + QLatin1String(yol);
}

QPushButton* bilgisayardanBaglanti(const QString& metin, const QString& ad, QWidget* ebeveyn)
{
    auto* d = new QPushButton(metin, ebeveyn);
    d->setObjectName(ad);
    d->setFlat(true);
    d->setCursor(Qt::PointingHandCursor);
    // Focus comes by Tab as well as by click; the scroll area takes none itself and relies on
    // these buttons for keyboard use.
    d->setFocusPolicy(Qt::StrongFocus);
    d->setAccessibleName(metin);
    d->setStyleSheet(QStringLiteral("text-decoration: underline; text-align: left;"));
    return d;
}

// One way of taking the session: the action row, then the video and document links.
QWidget* bilgisayardanBolum(const QString& isaret, QPushButton* eylem, const QString& video, const QString& belge,
                           const QString& onEk, QWidget* ebeveyn)
{
    auto* w = new QWidget(ebeveyn);
    auto* sutun = new QVBoxLayout(w);
    auto* satir = new QHBoxLayout;
    auto* ikon = new QLabel(isaret, w);
    ikon->setStyleSheet(QStringLiteral("font-size: 32px;"));
    satir->addWidget(ikon);
    // The action button is created without a parent, and from here on the section owns it.
    eylem->setParent(w);
    satir->addWidget(eylem, 1);
    sutun->addLayout(satir);
    auto* linkler = new QHBoxLayout;
    // The prefix keeps object names apart between the sections: "qr" gives qrIzle and qrOku,
    // "elle" gives elleIzle and elleOku.
    auto* izle = bilgisayardanBaglanti(QStringLiteral("▶ İzle"), onEk + QStringLiteral("Izle"), w);
    auto* oku = bilgisayardanBaglanti(QStringLiteral("PDF Oku"), onEk + QStringLiteral("Oku"), w);
    // Replaces the name the helper took from the label, so that the play symbol is not part of
    // what a screen reader gets.
    izle->setAccessibleName(QStringLiteral("İzle"));
    oku->setAccessibleName(QStringLiteral("Oku"));
    // The address is captured by value, since the parameter is gone by the time of a click. The
    // returned task is dropped: nothing waits for the page to open.
    QObject::connect(izle, &QPushButton::clicked, w, [video] { auto t = InternetHelper::webSayfasiniAc(video); Q_UNUSED(t); });
    QObject::connect(oku, &QPushButton::clicked, w, [belge] { auto t = InternetHelper::webSayfasiniAc(belge); Q_UNUSED(t); });
    // The pages are on the deployment's site: without one they are not offered.
    izle->setVisible(InternetHelper::isKurulumdaVar(video));
    oku->setVisible(InternetHelper::isKurulumdaVar(belge));
    linkler->addWidget(izle);
    // The stretch keeps the document link at the right edge even when the video link is hidden.
    linkler->addStretch(1);
    linkler->addWidget(oku);
    sutun->addLayout(linkler);
    return w;
}

} // namespace

QString BilgisayardanEkran::qrVideoAdres() { return bilgisayardanYardim("/yardim/eokul/qr_video.html"); }
QString BilgisayardanEkran::qrBelgeAdres() { return bilgisayardanYardim("/yardim/eokul/qr_oturum.pdf"); }
QString BilgisayardanEkran::elleVideoAdres() { return bilgisayardanYardim("/yardim/eokul/oturum_video.html"); }
QString BilgisayardanEkran::elleBelgeAdres() { return bilgisayardanYardim("/yardim/eokul/oturum_tarayici.pdf"); }

// Must run before the route is opened by name; each opening then gets a new screen from the
// factory.
void BilgisayardanEkran::kaydet()
{
    Navigasyon::instance().kaydet(QLatin1String(rota), [] { return new BilgisayardanEkran; });
}

BilgisayardanEkran::BilgisayardanEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // The screen base receives the controller's ownership; _c is a plain pointer for access and
    // must not be deleted here.
    _c = controllerAta(std::make_unique<BilgisayardanController>());
    auto* c = _c;
    // Closing by the button pops without a value, which sets it apart from the controller's pop
    // with true.
    auto kapat = [] { Navigasyon::instance().pop(); };

    auto* kapatDugme = kapatDugmesiOlustur(this, kapat);
    AppBarOzel::Secenek secenek;
    secenek.leading = kapatDugme;
    auto* sutun = eokulBarliSutun(this, eokulBarBasligi(QStringLiteral("Oturum Bilgisini Al")), secenek);

    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // The controls are the stops; the area only scrolls to the focused one.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    // Has no parent until setWidget below hands it to the scroll area, which then owns it and the
    // sections in it.
    auto* govde = new QWidget;
    auto* govdeSutun = new QVBoxLayout(govde);
    govdeSutun->setSpacing(30);

    auto* qr = bilgisayardanBaglanti(QStringLiteral("QR kodu tara"), QStringLiteral("qrTara"), nullptr);
    // The screen is the context of the running task. The continuation is empty because the
    // controller handles the result, the closing and the warning itself.
    connect(qr, &QPushButton::clicked, this, [this, c] { QCoro::connect(c->oturumuQrDanKaydet(), this, [] {}); });
    govdeSutun->addWidget(new Cerceve(QStringLiteral("Uygulama Üzerinden"),
                                      bilgisayardanBolum(QStringLiteral("▦"), qr, qrVideoAdres(), qrBelgeAdres(),
                                                         QStringLiteral("qr"), govde),
                                      nullptr, false, govde));
    auto* elle = bilgisayardanBaglanti(QStringLiteral("Oturum bilgisini elden gir"), QStringLiteral("eldenGir"), nullptr);
    connect(elle, &QPushButton::clicked, this, [this, c] { QCoro::connect(c->oturumuManuelKaydet(), this, [] {}); });
    govdeSutun->addWidget(new Cerceve(QStringLiteral("Tarayıcı Üzerinden"),
                                      bilgisayardanBolum(QStringLiteral("▤"), elle, elleVideoAdres(), elleBelgeAdres(),
                                                         QStringLiteral("elle"), govde),
                                      nullptr, false, govde));
    govdeSutun->addStretch(1);
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);

    // Created after the other children, so it starts above them in the stacking order.
    auto* yukleniyor = new Loader(this);
    yukleniyor->bagla(c->isYukleniyor);
}

} // namespace eokul
