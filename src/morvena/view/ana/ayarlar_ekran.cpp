#include "morvena/view/ana/ayarlar_ekran.h"

#include "arayuz/ayar/dil/dil_ayar_ekrani.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ayar/ayar_satiri.h"
#include "arayuz/widget/ayar/genel/genel_ayar_widgetlari.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "morvena/view/ana/ana_rotalari.h"

#include <QApplication>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The last row: the way to the data operations, with the cloud-upload icon in the secondary colour.
class DataIslemleriSatiri : public AyarSatiri {
public:
    explicit DataIslemleriSatiri(QWidget* ebeveyn) : AyarSatiri(ebeveyn)
    {
        setObjectName(QStringLiteral("dataIslemleri"));
        onAyarla(QIcon(WidgetTema::boyaliIkon(Ikonlar::sembol(QStringLiteral("☁")), WidgetTema::ikincil(), 24)), {});
        setBaslik(DilGenel::inst().dataIslemleri());
        setAltBaslik(DilGenel::inst().datalariYonetin());
    }

protected:
    void satirTiklandi() override { AyarlarController::dataIslemleriAc(); }
};
}

void AyarlarController::dataIslemleriAc()
{
    Navigasyon& nav = Navigasyon::instance();
    if (!nav.kayitli(AnaRotalari::dataIslemleri)) {
        qDebug() << "AyarlarController: no screen registered for" << AnaRotalari::dataIslemleri;
        return;
    }
    nav.push(AnaRotalari::dataIslemleri);
}

void AyarlarEkran::satirlariKur()
{
    QWidget* kart = _kart;
    auto* ks = static_cast<QVBoxLayout*>(kart->layout());
    // The row that had the focus last (the one whose chooser just closed) keeps it in its new make,
    // unless the keys have gone to another control of the screen since.
    QWidget* f = window()->focusWidget();
    const bool baskaKontrolde = f && isAncestorOf(f) && !_kart->isAncestorOf(f);
    const int odakli = baskaKontrolde || !isVisible() ? -1 : _sonSatir;
    while (QLayoutItem* oge = ks->takeAt(0)) {
        if (QWidget* w = oge->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete oge;
    }

    // Made in the order shown, which is the order Tab takes: Data Operations last.
    _satirlar = {new DilAyarWidget(kart),         new TemaAyarWidget(kart),         new TemaGorunumAyarWidget(kart),
                 new MetinYonuAyarWidget(kart),   new MetinOlcekWidget(kart),       new SayiSistemiAyarWidget(
                                                                                        QStringLiteral("0-1-2-3-4-5-6-7-8-9"), kart),
                 new SesliBildirimAyarWidget(kart), new AsistanAyarWidget(kart),    new SistemKaplamaAyarWidget(kart),
                 new ArkaplanIslemleriWidget(kart), new EkranAlintisiAyarWidget(kart), new DataIslemleriSatiri(kart)};
    for (int i = 0; i < _satirlar.size(); ++i) {
        if (i > 0) {
            auto* cizgi = new QFrame(kart);
            cizgi->setFrameShape(QFrame::HLine);
            cizgi->setFrameShadow(QFrame::Plain);
            cizgi->setStyleSheet(QStringLiteral("color: rgba(128, 128, 128, 70);"));
            ks->addWidget(cizgi);
        }
        ks->addWidget(_satirlar[i]);
    }
    // Once shown: the layout shows the new rows later in the loop, and a hidden row takes no focus.
    if (odakli >= 0 && odakli < _satirlar.size())
        QTimer::singleShot(0, _satirlar[odakli], [satir = _satirlar[odakli]] {
            if (satir->isVisible() && !QApplication::activePopupWidget())
                satir->setFocus(Qt::OtherFocusReason);
        });
}

AyarlarEkran::AyarlarEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    controllerAta(std::make_unique<AyarlarController>());
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto* geri = new QToolButton;
    geri->setObjectName(QStringLiteral("geri"));
    geri->setAutoRaise(true);
    geri->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::geri(), Qt::white, 24)));
    geri->setFocusPolicy(Qt::StrongFocus);
    geri->setToolTip(dil.geri());
    geri->setAccessibleName(dil.geri());
    connect(geri, &QToolButton::clicked, this, [] { Navigasyon::instance().pop(); });
    AppBarOzel::Secenek s;
    s.leading = geri;
    auto* baslik = new QLabel(dil.ayarlar());
    sutun->addWidget(new AppBarOzel(baslik, s, this));
    // It builds its rows and texts again on every redraw of the root (below), so it stays when
    // the navigator builds the screens above it anew.
    setProperty("dilDegisinceKendiniKurar", true);

    _kart = new QWidget;
    new QVBoxLayout(_kart);
    _kart->layout()->setContentsMargins(0, 0, 0, 0);
    _kart->layout()->setSpacing(0);
    satirlariKur();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* yeni) {
        for (int i = 0; yeni && i < _satirlar.size(); ++i)
            if (_satirlar[i] == yeni || _satirlar[i]->isAncestorOf(yeni))
                _sonSatir = i;
    });
    // A redraw of the interface (language, digits, look) builds the rows anew with their texts.
    if (UygulamaKoku* kok = UygulamaKoku::aktif())
        connect(kok, &UygulamaKoku::yenidenCizildi, this, [this, baslik, geri] {
            QTimer::singleShot(0, this, [this, baslik, geri] {
                baslik->setText(DilGenel::inst().ayarlar());
                // The arrow points the way back in the new direction too.
                geri->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::geri(), Qt::white, 24)));
                geri->setToolTip(DilGenel::inst().geri());
                geri->setAccessibleName(DilGenel::inst().geri());
                satirlariKur();
            });
        });

    auto* govde = new QWidget;
    auto* gs = new QVBoxLayout(govde);
    gs->addWidget(new Cerceve(QString(), _kart, nullptr, false, govde));
    gs->addStretch(1);
    auto* kaydirma = new QScrollArea(this);
    // Its controls are the Tab stops; the area itself is none.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);
}
