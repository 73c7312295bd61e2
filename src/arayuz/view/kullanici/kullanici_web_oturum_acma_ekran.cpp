/*
 * Lays out the desktop sign-in gate: numbered steps and a password link in one column, the QR box
 * in the other. kodKutusu stacks a veil over the QR code; a tap on the veil runs the controller's
 * kodAl, whose changes to kod and isKodGoster come back through the bindings to redraw the code
 * and to hide or show the veil. The box needs just a controller and a parent, so it does not
 * depend on this screen. It keeps a plain pointer to the controller, which must therefore outlive
 * it.
 */
#include "arayuz/view/kullanici/kullanici_web_oturum_acma_ekran.h"

#include "arayuz/io/helper/cumle_extension.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/kullanici/kullanici_rotalari.h"
#include "arayuz/view/kullanici/qr_kod_widget.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/erisim.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The white veil over the QR code; a tap asks for a code.
class KodOrtusu : public QWidget {
public:
    KodOrtusu(std::function<void()> tik, QWidget* ebeveyn) : QWidget(ebeveyn), _tik(std::move(tik))
    {
        setObjectName(QStringLiteral("kodOrtusu"));
        // The palette colour is painted as a background only with this on. Its alpha 0xDE is 222
        // of 255, about 87 percent, so the code shows faintly through.
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor::fromRgba(0xDEFFFFFF));
        setPalette(p);
        auto* s = new QVBoxLayout(this);
        auto* goz = new QLabel(QStringLiteral("◌"), this);
        goz->setStyleSheet(QStringLiteral("font-size: 48px;"));
        goz->setAlignment(Qt::AlignCenter);
        auto* yazi = new QLabel(DilGenel::inst().qrKoduGormekIcinTikla(), this);
        yazi->setAlignment(Qt::AlignCenter);
        yazi->setWordWrap(true);
        s->addStretch();
        s->addWidget(goz);
        s->addWidget(yazi);
        s->addStretch();
        setCursor(Qt::PointingHandCursor);
        // A plain QWidget is no button to the keyboard or a screen reader, so the same action and
        // text are given to Erisim::dugme.
        Erisim::dugme(this, [this] { _tik(); }, DilGenel::inst().qrKoduGormekIcinTikla());
    }

protected:
    // The labels inside leave mouse events unhandled, so a release over them arrives here as well.
    void mouseReleaseEvent(QMouseEvent*) override { _tik(); }

private:
    std::function<void()> _tik;
};
} // namespace

QString KullaniciWebOturumAcmaEkran::telefonAdimlari()
{
    const DilGenel& dil = DilGenel::inst();
    // Pieces A, B, C and D give "A ☰ B ◉ (C + D ⇥)".
    return dil.webArayuzOturumAcmaAciklama2Cumle1() + QStringLiteral(" ☰ ") + dil.webArayuzOturumAcmaAciklama2Cumle2() +
           QStringLiteral(" ◉ (") + dil.webArayuzOturumAcmaAciklama2Cumle3() + QStringLiteral(" + ") +
           dil.webArayuzOturumAcmaAciklama2Cumle4() + QStringLiteral(" ⇥)");
}

QWidget* KullaniciWebOturumAcmaEkran::kodKutusu(KullaniciWebOturumAcmaController* c, QWidget* ebeveyn)
{
    // No layout is used here: the box, QrKodWidget's own fixed size and the veil's geometry are
    // all 300 by 300 and must change together.
    auto* qrKutu = new QWidget(ebeveyn);
    qrKutu->setObjectName(QStringLiteral("kodKutusu"));
    qrKutu->setFixedSize(300, 300);
    auto* qr = new QrKodWidget(qrKutu);
    // Created after `qr`, so it lies above it and takes the clicks.
    auto* ortu = new KodOrtusu([qrKutu, c] { QCoro::connect(c->kodAl(), qrKutu, [] {}); }, qrKutu);
    ortu->setGeometry(0, 0, 300, 300);
    c->kod.bagla(qr, [qr](const QString& k) { qr->setMetin(k); });
    // While the code is on show the veil is hidden, and with it the way to ask for a second code
    // during the wait.
    c->isKodGoster.bagla(ortu, [ortu](bool g) { ortu->setVisible(!g); });
    return qrKutu;
}

KullaniciWebOturumAcmaEkran::KullaniciWebOturumAcmaEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // The controller is handed over as a unique_ptr; _c is a plain pointer for c() and the
    // bindings.
    _c = controllerAta(std::make_unique<KullaniciWebOturumAcmaController>());
    auto* c = _c;
    const DilGenel& dil = DilGenel::inst();

    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    auto* ad = new QLabel(GenelAyar::inst().uygulamaAdi);
    ad->setStyleSheet(QStringLiteral("color: white; font-size: 22px;"));
    auto* bar = new AppBarOzel(ad, {}, this);
    bar->setFixedHeight(112);
    sutun->addWidget(bar);

    auto* baslik = new QLabel(dil.webArayuzOturumAcmaBaslik(), this);
    baslik->setStyleSheet(QStringLiteral("font-size: 22px;"));
    baslik->setWordWrap(true);
    sutun->addWidget(baslik);

    auto* kolonlar = new QHBoxLayout;
    auto* sol = new QVBoxLayout;
    const QStringList adimlar{dil.webArayuzOturumAcmaAciklama1(), telefonAdimlari(),
                              dil.webArayuzOturumAcmaAciklama3() + QStringLiteral(" ▦"), dil.webArayuzOturumAcmaAciklama4()};
    // The list order is the numbering: indexes 0 to 3 become "1. " to "4. ".
    for (int i = 0; i < adimlar.size(); ++i) {
        auto* l = new QLabel(QString::number(i + 1) + QStringLiteral(". ") + adimlar[i], this);
        l->setWordWrap(true);
        sol->addWidget(l);
    }
    auto* parola = new QHBoxLayout;
    parola->addWidget(new QLabel(StringExtension::cumleEkle(dil.kullaniciAdiVeSifreIleGirisYapAciklama(), {}), this));
    auto* giris = new QPushButton(dil.girisYap(), this);
    giris->setObjectName(QStringLiteral("girisLinki"));
    giris->setFlat(true);
    giris->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    connect(giris, &QPushButton::clicked, this, [] { Navigasyon::instance().push(KullaniciRotalari::giris); });
    parola->addWidget(giris);
    parola->addStretch();
    sol->addLayout(parola);
    sol->addStretch();
    // Stretch 2 here against 1 for the code's column gives the steps about two thirds of the
    // width.
    kolonlar->addLayout(sol, 2);

    auto* qrKutu = kodKutusu(c, this);
    auto* sag = new QVBoxLayout;
    sag->addStretch();
    sag->addWidget(qrKutu, 0, Qt::AlignCenter);
    sag->addStretch();
    kolonlar->addLayout(sag, 1);
    sutun->addLayout(kolonlar, 1);

    // Stands in no layout and is made last, so it lies above the rest. kodAl sets isBusy after the
    // answer comes, not while the code waits for a phone.
    auto* yukleniyor = new Loader(this);
    yukleniyor->bagla(c->isBusy);
}
