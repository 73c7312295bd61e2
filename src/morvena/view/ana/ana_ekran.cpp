#include "morvena/view/ana/ana_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/servis/mesaj/mesaj_servis.h"
#include "arayuz/io/servis/ogretici/ogretici_kontrol_servis.h"
#include "arayuz/motor/varlik_paketi.h"
#include "arayuz/view/yardim/kullanim_widget.h"
#include "arayuz/view/yardim/yardim_sol_menu.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "morvena/core/dil.h"
#include "morvena/view/ana/ana_controller.h"
#include "morvena/view/ana/ana_rotalari.h"
#include "morvena/view/ana/ekran_cercevesi.h"
#include "morvena/view/ana/sol_menu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The header band: the primary colour inside the clip, the menu button and the name in a row.
class BaslikBandi : public QWidget {
public:
    explicit BaslikBandi(QWidget* ebeveyn) : QWidget(ebeveyn) { setObjectName(QStringLiteral("anaBaslik")); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (_klip.isEmpty() || _klipBoy != size()) {
            _klip = ClipperHeader::getClip(QSizeF(size()));
            _klipBoy = size();
        }
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(_klip, WidgetTema::baslikZemini());
    }

private:
    QPainterPath _klip;
    QSize _klipBoy;
};

// A tap target without a look of its own (the menu button's picture and badges).
class DokunmaAlani : public TiklanabilirAlan {
public:
    DokunmaAlani(QWidget* icerik, std::function<void()> eylem, QWidget* ebeveyn)
        : TiklanabilirAlan(std::move(eylem), ebeveyn)
    {
        setObjectName(QStringLiteral("menuDugmesi"));
        // Named for what it opens, not by the counts of its badges.
        setAccessibleName(DilGenel::inst().menuyuAc());
        setToolTip(DilGenel::inst().menuyuAc());
        auto* d = new QHBoxLayout(this);
        d->setContentsMargins(8, 8, 8, 8);
        icerik->setParent(this);
        icerik->setAttribute(Qt::WA_TransparentForMouseEvents);
        d->addWidget(icerik);
    }
};

QPixmap beyazResim(const QString& varlik, int genislik)
{
    const QIcon ikon(VarlikPaketi::kok() + QLatin1Char('/') + varlik);
    return WidgetTema::boyaliIkon(ikon, Qt::white, genislik);
}

// A body column: the header band on top, then a stretch; the caller adds the rest below.
QVBoxLayout* govdeSutunu(QWidget* govde, QWidget* bant)
{
    auto* sutun = new QVBoxLayout(govde);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    bant->setParent(govde);
    sutun->addWidget(bant);
    sutun->addStretch(1);
    return sutun;
}

// Two tiles side by side without gaps; esneme is the share each takes of the row's width.
QWidget* ikiliSatir(QWidget* a, QWidget* b, QWidget* ebeveyn, int esneme)
{
    auto* satir = new QWidget(ebeveyn);
    auto* h = new QHBoxLayout(satir);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    a->setParent(satir);
    b->setParent(satir);
    h->addWidget(a, esneme);
    h->addWidget(b, esneme);
    return satir;
}

}

QPainterPath ClipperHeader::getClip(QSizeF boy)
{
    const double w = boy.width();
    const double h = boy.height();
    QPainterPath yol;
    yol.moveTo(0, 0);
    yol.lineTo(0, h - 10);
    yol.quadTo(w / 2, h, w, h - 10);
    yol.lineTo(w, 0);
    yol.closeSubpath();
    return yol;
}

AnaEkran::AnaEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<AnaController>());
    // It builds its layout and side menu again on every redraw of the root (below).
    setProperty("dilDegisinceKendiniKurar", true);
    _cerceve = new EkranCercevesi(this);
    AnaController* c = _c;
    c->ogreticiSol.cerceveAnahtari = _cerceve;
    c->ogreticiSol.cekmeceyiKapat = [](QWidget* cerceve) {
        if (auto* e = qobject_cast<EkranCercevesi*>(cerceve))
            e->cekmeceyiKapat();
    };
    menuKur();
    _yukleniyor = new Loader(this);
    _yukleniyor->bagla(c->isYukleniyor);
    c->isKullanimGoster.bagla(this, [this](bool) {
        if (_kuruldu)
            build();
    });
    // A redraw of the interface (language, look, direction, digits) builds the screen anew, the
    // side menu with it; later in the loop, so no control goes while its own handler runs.
    if (UygulamaKoku* kok = UygulamaKoku::aktif())
        connect(kok, &UygulamaKoku::yenidenCizildi, this, [this] {
            QTimer::singleShot(0, this, [this] {
                menuKur();
                build();
            });
        });
    resize(1280, 720);
    build();
}

void AnaEkran::menuKur()
{
    QPointer<EkranCercevesi> cerceve = _cerceve;
    _cerceve->cekmeceyiKapat();
    _cerceve->setMenu(new SolMenu(_c->ogreticiSol, [cerceve] {
        if (cerceve)
            cerceve->cekmeceyiKapat();
    }));
}

void AnaEkran::resizeEvent(QResizeEvent*)
{
    _cerceve->setGeometry(rect());
    if (size() == _sonBoy)
        return;
    _sonBoy = size();
    // Coalesced: a drag of the window edge builds once the size has settled for this turn.
    QTimer::singleShot(0, this, [this] {
        if (size() == _sonBoy)
            build();
    });
    if (!_kuruldu)
        build();
}

void AnaEkran::build()
{
    _kuruldu = true;
    // The tours show themselves over this screen.
    _c->ogreticiAna.baglam = this;
    _c->ogreticiSol.baglam = this;
    _c->ogreticiYenilikler.baglam = this;
    _dikey = AnaController::isDikey(width(), height());
    // The keys on a control of the old build go to the control of the same name in the new one
    // (a tile, the menu button), else to the screen's first control: they never stay on nothing.
    QWidget* eski = _cerceve->govde();
    QWidget* odak = window()->focusWidget();
    const bool odakGidiyor = eski && eski->isAncestorOf(odak);
    const QString odakAdi = odakGidiyor ? odak->objectName() : QString();
    QWidget* yeni = _dikey ? dikeyEkran() : genisEkran();
    _cerceve->setGovde(yeni);
    _yukleniyor->raise();
    // Out of the Tab chain's reach until it is deleted.
    if (eski && eski != yeni)
        eski->hide();
    if (odakGidiyor) {
        QWidget* ayni = odakAdi.isEmpty() ? nullptr : yeni->findChild<QWidget*>(odakAdi);
        if (!ayni || !ayni->isVisibleTo(this))
            ayni = ilkKontrol();
        if (ayni)
            ayni->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* AnaEkran::header(int yukseklik)
{
    auto* bant = new BaslikBandi(nullptr);
    bant->setFixedHeight(std::max(1, yukseklik));
    auto* satir = new QHBoxLayout(bant);
    satir->setContentsMargins(12, 0, 12, 10);
    satir->setSpacing(8);

    auto* menuResmi = new QLabel;
    menuResmi->setFixedSize(24, 24);
    menuResmi->setPixmap(beyazResim(QStringLiteral("_standart/images/menu.png"), 24));
    menuResmi->setScaledContents(true);
    // Unread messages inside, new tutorial items outside.
    auto* ic = new YeniBildirimAdedWidget(menuResmi, MesajServis::inst().okunmamisMesajSayisi);
    auto* dis = new YeniBildirimAdedWidget(ic, OgreticiKontrolServis::inst().yeniOgeSayisi);
    QPointer<AnaController> c = _c;
    satir->addWidget(new DokunmaAlani(dis, [c] {
        if (c)
            c->solMenuyuAc();
    }, bant));
    const QString ad = GenelAyar::inst().uygulamaAdi.isEmpty() ? QStringLiteral("Morvena")
                                                                : GenelAyar::inst().uygulamaAdi;
    auto* yazi = new VurguluYazi(ad, 38, 3, WidgetTema::baslikZemini(), Qt::white, bant);
    yazi->setObjectName(QStringLiteral("uygulamaAdi"));
    satir->addWidget(yazi);
    satir->addStretch(1);
    return bant;
}

QWidget* AnaEkran::kullanimPaneli(QWidget* ebeveyn)
{
    auto* kutu = new QWidget(ebeveyn);
    auto* d = new QHBoxLayout(kutu);
    d->setContentsMargins(16, 4, 16, 4);
    d->addWidget(new KullanimWidget(kutu));
    kutu->setObjectName(QStringLiteral("kullanimPaneli"));
    return kutu;
}

DekoratifDugme* AnaEkran::tile(const QString& metin, const QString& ikon, QList<KoseBorder> koseler,
                               const QString& rota, double yaricap, QMargins disBosluk, QMargins icBosluk)
{
    auto* icerik = new QWidget;
    auto* sutun = new QVBoxLayout(icerik);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(6);
    sutun->addStretch(1);
    if (!ikon.isEmpty()) {
        auto* resim = new QLabel(icerik);
        resim->setPixmap(beyazResim(ikon, 70));
        resim->setAlignment(Qt::AlignCenter);
        sutun->addWidget(resim);
    }
    auto* yazi = new QLabel(metin, icerik);
    yazi->setObjectName(QStringLiteral("tileYazi"));
    QFont f = yazi->font();
    f.setPixelSize(18);
    yazi->setFont(f);
    yazi->setStyleSheet(QStringLiteral("color: white;"));
    yazi->setAlignment(Qt::AlignCenter);
    yazi->setWordWrap(true);
    sutun->addWidget(yazi);
    sutun->addStretch(1);
    icerik->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* d = new DekoratifDugme(icerik, [rota] { AnaRotalari::ekranAc(rota); }, std::move(koseler), yaricap,
                                 icBosluk, disBosluk);
    d->setObjectName(rota);
    return d;
}

DekoratifDugme* AnaEkran::optikFormlar(double r, QMargins dis, QMargins ic)
{
    return tile(Dil::inst().formlar(), {}, {KoseBorder::solUst, KoseBorder::solAlt}, AnaRotalari::optikFormListe, r,
                dis, ic);
}
DekoratifDugme* AnaEkran::ogrenciler(double r, QMargins dis, QMargins ic)
{
    return tile(DilGenel::inst().ogrenciler(), {}, {KoseBorder::sagUst, KoseBorder::sagAlt}, AnaRotalari::ogrenciListe,
                r, dis, ic);
}
DekoratifDugme* AnaEkran::sinavlar(double r, QMargins dis, QMargins ic)
{
    return tile(Dil::inst().sinavlar(), QStringLiteral("svg/sinavlar.svg"), {KoseBorder::solUst},
                AnaRotalari::sinavListe, r, dis, ic);
}
DekoratifDugme* AnaEkran::cevaplar(double r, QMargins dis, QMargins ic)
{
    return tile(Dil::inst().cevaplar(), QStringLiteral("svg/cevaplar.svg"), {KoseBorder::sagUst}, AnaRotalari::cevap,
                r, dis, ic);
}
DekoratifDugme* AnaEkran::kagitlar(double r, QMargins dis, QMargins ic)
{
    return tile(Dil::inst().kagitlar(), QStringLiteral("svg/kagitlar.svg"), {KoseBorder::solAlt},
                AnaRotalari::kagitListe, r, dis, ic);
}
DekoratifDugme* AnaEkran::raporlar(double r, QMargins dis, QMargins ic)
{
    return tile(DilGenel::inst().raporlar(), QStringLiteral("svg/raporlar.svg"), {KoseBorder::sagAlt},
                AnaRotalari::raporListe, r, dis, ic);
}

QWidget* AnaEkran::genisEkran()
{
    auto* govde = new QWidget;
    govde->setObjectName(QStringLiteral("genisEkran"));
    QWidget* bant = header(height() / 5);
    QVBoxLayout* sutun = govdeSutunu(govde, bant);

    const double r = 80;
    const QMargins dis(6, 6, 6, 6);
    const QMargins ic(12, 12, 12, 12);
    auto* liste = new QWidget;
    auto* ls = new QVBoxLayout(liste);
    ls->setContentsMargins(10, 0, 10, 10);
    ls->setSpacing(0);
    ls->addWidget(ikiliSatir(optikFormlar(r, dis, ic), ogrenciler(r, dis, ic), liste, 1));
    if (_c->isKullanimGoster()) {
        ls->addWidget(kullanimPaneli(liste));
    } else {
        ls->addSpacing(70);
    }
    ls->addWidget(ikiliSatir(sinavlar(r, dis, ic), cevaplar(r, dis, ic), liste, 1));
    ls->addWidget(ikiliSatir(kagitlar(r, dis, ic), raporlar(r, dis, ic), liste, 1));
    auto* kaydirma = new QScrollArea(govde);
    // Its controls are the Tab stops; the area itself is none.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma->setWidget(liste);
    // As tall as the tiles need, within what the header leaves; the space above takes the rest.
    const int icerik = liste->sizeHint().height();
    kaydirma->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    kaydirma->setMaximumHeight(icerik);
    kaydirma->setMinimumHeight(std::max(0, std::min(icerik, height() - bant->height())));
    sutun->addWidget(kaydirma);
    return govde;
}

QWidget* AnaEkran::dikeyEkran()
{
    const int w = width();
    const int h = height();
    auto* govde = new QWidget;
    govde->setObjectName(QStringLiteral("dikeyEkran"));
    const int besteBir = h / 5;
    QVBoxLayout* sutun = govdeSutunu(govde, header(besteBir));

    const double r = w / 4.2;
    const QMargins dis(6, 6, 6, 6);
    const QMargins ic(8, 8, 8, 8);
    // The panel above the forms | students row, in a box of a fifth of the height.
    auto* kutu = new QWidget(govde);
    kutu->setFixedHeight(besteBir);
    auto* ks = new QVBoxLayout(kutu);
    ks->setContentsMargins(0, 0, 0, 0);
    ks->setSpacing(0);
    if (_c->isKullanimGoster())
        ks->addWidget(kullanimPaneli(kutu));
    auto* f = optikFormlar(r, dis, ic);
    auto* o = ogrenciler(r, dis, ic);
    ks->addWidget(ikiliSatir(f, o, kutu, 1), 1);
    sutun->addWidget(kutu);
    sutun->addStretch(1);

    // The 2 by 2 block of squares, each half the window wide.
    auto* blok = new QWidget(govde);
    auto* bs = new QVBoxLayout(blok);
    bs->setContentsMargins(0, 0, 0, 0);
    bs->setSpacing(0);
    const int kenar = w / 2;
    auto kare = [kenar](DekoratifDugme* d) {
        d->setFixedSize(kenar, kenar);
        return d;
    };
    bs->addWidget(ikiliSatir(kare(sinavlar(r, dis, ic)), kare(cevaplar(r, dis, ic)), blok, 0));
    bs->addWidget(ikiliSatir(kare(kagitlar(r, dis, ic)), kare(raporlar(r, dis, ic)), blok, 0));
    sutun->addWidget(blok);
    return govde;
}
