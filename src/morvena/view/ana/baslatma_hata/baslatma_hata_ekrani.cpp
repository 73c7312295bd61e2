/*
 * Builds the page of a failed start and ties it to its controller. Clicks start the controller's
 * coroutines; results come back through its observable values, which set the explanation, show or
 * hide the restore offer and drive the loader. The widgets therefore hold no state of their own
 * about the failure.
 */
#include "morvena/view/ana/baslatma_hata/baslatma_hata_ekrani.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/core/dil.h"
#include "morvena/view/ana/baslatma_hata/baslatma_hata_controller.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void BaslatmaHataEkrani::kaydet()
{
    // Has to run before anything opens this screen by name; the factory makes a new screen, with a
    // new controller, each time it is called.
    Navigasyon::instance().kaydet(QString::fromLatin1(rota), [] { return new BaslatmaHataEkrani; });
}

BaslatmaHataEkrani::BaslatmaHataEkrani(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // The base class takes the controller over; _c is a plain pointer for use here and must not be
    // deleted.
    _c = controllerAta(std::make_unique<BaslatmaHataController>());
    const DilGenel& dil = DilGenel::inst();
    const Dil& uygulama = Dil::inst();

    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(32, 32, 32, 32);
    sutun->setSpacing(16);
    sutun->addStretch();
    auto* ikon = new QLabel(QStringLiteral("⚠"), this);
    ikon->setAlignment(Qt::AlignCenter);
    ikon->setStyleSheet(QStringLiteral("font-size: 64px; color: #e53935;"));
    sutun->addWidget(ikon);
    auto* baslik = new QLabel(uygulama.baslatmaHatasi(), this);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setAlignment(Qt::AlignCenter);
    baslik->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold;"));
    sutun->addWidget(baslik);
    // The general text is a starting value; the binding on nedenMetni below replaces it when a
    // cause is known.
    auto* aciklama = new QLabel(uygulama.verilerAcilamadiAciklama(), this);
    aciklama->setObjectName(QStringLiteral("aciklama"));
    aciklama->setWordWrap(true);
    aciklama->setAlignment(Qt::AlignCenter);
    sutun->addWidget(aciklama);
    auto* gunluk = new QLabel(this);
    gunluk->setObjectName(QStringLiteral("gunluk"));
    gunluk->setAlignment(Qt::AlignCenter);
    gunluk->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
    sutun->addWidget(gunluk);

    auto* paylas = new QPushButton(dil.gunlukleriPaylas(), this);
    paylas->setObjectName(QStringLiteral("gunlukleriPaylas"));
    auto* tekrar = new QPushButton(dil.tekrarDene(), this);
    tekrar->setObjectName(QStringLiteral("tekrarDene"));
    // Explains the restore button under it, so the two are shown and hidden together by the
    // binding below.
    auto* yedekAciklama = new QLabel(uygulama.yukseltmeOncesiVeriAciklama(), this);
    yedekAciklama->setWordWrap(true);
    yedekAciklama->setAlignment(Qt::AlignCenter);
    auto* geriYukle = new QPushButton(uygulama.yukseltmeOncesiVeriyiGeriYukle(), this);
    geriYukle->setObjectName(QStringLiteral("yukseltmeYedeginiGeriYukle"));
    for (QPushButton* d : {paylas, tekrar})
        sutun->addWidget(d, 0, Qt::AlignHCenter);
    sutun->addWidget(yedekAciklama);
    sutun->addWidget(geriYukle, 0, Qt::AlignHCenter);
    sutun->addStretch();

    connect(paylas, &QPushButton::clicked, this, [this] {
        // A QCoro coroutine runs at once up to its first real wait and goes on after its Task is
        // dropped, so the handler returns without waiting for the result. The other two buttons
        // work the same way.
        auto t = _c->gunlukleriPaylas();
        Q_UNUSED(t);
    });
    connect(tekrar, &QPushButton::clicked, this, [this] {
        auto t = _c->tekrarDene();
        Q_UNUSED(t);
    });
    connect(geriYukle, &QPushButton::clicked, this, [this] {
        auto t = _c->yukseltmeYedeginiGeriYukle();
        Q_UNUSED(t);
    });
    _c->isYukseltmeYedegiVar.bagla(this, [geriYukle, yedekAciklama](bool var) {
        geriYukle->setVisible(var);
        yedekAciklama->setVisible(var);
    });
    // A known cause is said as it is; only an unknown one asks for the log.
    _c->nedenMetni.bagla(this, [aciklama](const QString& neden) {
        aciklama->setText(neden.isEmpty() ? Dil::inst().verilerAcilamadiAciklama() : neden);
    });
    // Not part of the column: it is a direct child made after the other widgets, and Qt stacks
    // later children above earlier ones. It follows isBusy, which the controller raises while a
    // copy is being put in place.
    auto* yukleniyor = new Loader(this);
    yukleniyor->bagla(_c->isBusy);
    // Read once, as the name is not an observable value; the label has been empty until here.
    gunluk->setText(_c->gunlukDosyaAdi());
}
