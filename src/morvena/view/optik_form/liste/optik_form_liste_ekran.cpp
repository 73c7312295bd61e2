#include "morvena/view/optik_form/liste/optik_form_liste_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/core/dil.h"
#include "morvena/view/okul/ekran_parcalari.h"
#include "morvena/view/optik_form/liste/form_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

namespace {

// A menu entry that yields once to the event loop before it acts.
template <class F>
void ofleGiris(QMenu* menu, const QString& metin, QPointer<OptikFormListeController> c, F is)
{
    menu->addAction(metin, menu, [c, is] {
        QTimer::singleShot(0, [c, is] {
            if (c) {
                auto t = is(c.data());
                Q_UNUSED(t);
            }
        });
    });
}

}

void OptikFormListeEkran::kaydet()
{
    Navigasyon::instance().kaydet(OptikFormListeController::rota, [] { return new OptikFormListeEkran; });
}

OptikFormListeEkran::OptikFormListeEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<OptikFormListeController>());
    const DilGenel& dil = DilGenel::inst();
    const Dil& adil = Dil::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    _geri = ekran_parcalari::ikonDugme(QStringLiteral("←"), dil.geri(), [this] { _c->geri(); }, this);
    _geri->setObjectName(QStringLiteral("geri"));
    _sil = ekran_parcalari::ikonDugme(QStringLiteral("⌫"), dil.sil(), [this] {
        auto t = _c->onSilToplu(_c->secilenler());
        Q_UNUSED(t);
    }, this);
    _sil->setObjectName(QStringLiteral("sil"));
    auto* ara = ekran_parcalari::ikonDugme(QStringLiteral("⌕"), dil.ara(), [this] { _c->aramaModu.set(true); }, this);
    ara->setObjectName(QStringLiteral("ara"));
    _menuDugme = ekran_parcalari::ikonDugme(QStringLiteral("⋮"), dil.menuyuAc(), [] {}, this);
    _menuDugme->setObjectName(QStringLiteral("menu"));
    _menuDugme->setPopupMode(QToolButton::InstantPopup);
    _menu = new QMenu(_menuDugme);
    QPointer<OptikFormListeController> c(_c);
    _menu->addAction(dil.ayarlar(), this, [this] {
        auto t = _c->ayarDialog();
        Q_UNUSED(t);
    });
    _menu->addAction(dil.hepsiniSec(), this, [this] { _c->secimDegistir(true); });
    _menu->addAction(adil.formKlasorler(), this, [this] {
        auto t = _c->klasorListesiAc();
        Q_UNUSED(t);
    });
    _menu->addAction(StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemIceAktar(dil.tasarim())), this, [this] {
        auto t = _c->tasarimiIceAktar();
        Q_UNUSED(t);
    });
    _menu->addAction(StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemOlustur(adil.optikForm())) + QStringLiteral("  ▸"),
                     this, [this] { altMenuAc(formlariOlusturAltMenu()); });
    _menu->addAction(dil.diger() + QStringLiteral("  ▸"), this, [this] { altMenuAc(digerAltMenu()); });
    _menuDugme->setMenu(_menu);

    _baslik = new QLabel(this);
    _baslik->setObjectName(QStringLiteral("baslik"));
    auto* bar = new AppBarArama([this](QString m) {
        auto t = _c->onTextDegisti(m);
        Q_UNUSED(t);
    }, _baslik, _c->aramaModu, {.hint = dil.ara(), .leading = _geri, .actions = {_sil, ara, _menuDugme}, .elevation = std::nullopt}, this);
    sutun->addWidget(bar);
    const std::pair<QToolButton*, QString> aramaDugmeleri[] = {{bar->geriDugmesi(), dil.geri()},
                                                               {bar->temizleDugmesi(), dil.temizle()}};
    for (const auto& [d, ad] : aramaDugmeleri) {
        if (!d)
            continue;
        d->setFocusPolicy(Qt::StrongFocus);
        if (d->toolTip().isEmpty())
            d->setToolTip(ad);
        d->setAccessibleName(d->toolTip());
    }
    if (bar->aramaAlani())
        bar->aramaAlani()->setAccessibleName(dil.ara());

    const auto ciz = [this] {
        _baslik->setText(_c->ekranBasligi());
        const bool kapat = _c->secimModu() || _c->isTekilSec();
        _geri->setText(kapat ? QStringLiteral("✕") : QStringLiteral("←"));
        const QString ipucu = kapat ? DilGenel::inst().kapat() : DilGenel::inst().geri();
        _geri->setToolTip(ipucu);
        _geri->setAccessibleName(ipucu);
        _sil->setVisible(_c->secimModu());
    };
    _c->secimModu.bagla(_baslik, [ciz](bool) { ciz(); });
    _c->isTekilSec.bagla(_baslik, [ciz](bool) { ciz(); });
    _c->secilenSayisi.bagla(_baslik, [ciz](int) { ciz(); });
    _c->ayar.bagla(_baslik, [ciz](const optik_form::Ayar&) { ciz(); });

    auto* govde = new QWidget(this);
    auto* izgara = new QGridLayout(govde);
    izgara->setContentsMargins(0, 0, 0, 0);
    _agac = new FormAgacGorunum(_c, govde);
    _agac->setAccessibleName(_c->itemlerAd);
    connect(_agac->state(), &QAbstractItemModel::rowsInserted, _baslik, ciz);
    connect(_agac->state(), &QAbstractItemModel::rowsRemoved, _baslik, ciz);
    connect(_agac->state(), &QAbstractItemModel::modelReset, _baslik, ciz);
    izgara->addWidget(_agac, 0, 0);
    _ekle = ekran_parcalari::ikonDugme(
        QStringLiteral("+"), StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemEkle(_c->itemAd)), [this] {
            auto t = _c->ekleDialog();
            Q_UNUSED(t);
        }, govde);
    _ekle->setObjectName(QStringLiteral("ekle"));
    _ekle->setAutoRaise(false);
    _ekle->setMinimumSize(56, 56);
    // The floating add button keeps clear of the window's edges.
    auto* ekleYeri = new QWidget(govde);
    auto* ekleDuzen = new QVBoxLayout(ekleYeri);
    ekleDuzen->setContentsMargins(0, 0, 16, 16);
    ekleDuzen->addWidget(_ekle);
    _ekle->setParent(ekleYeri);
    izgara->addWidget(ekleYeri, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    sutun->addWidget(govde, 1);

    auto* yukleniyor = new Loader(this);
    yukleniyor->bagla(_c->mesgul);
    _c->ogretici.baglam = this;
    _c->ogretici.ekleme = _ekle;
    _c->ogretici.menu = _menuDugme;
    NavigasyonGeri::kisayollariKur(this, [this] { _c->geri(); });
    setFocusProxy(_ekle);
}

void OptikFormListeEkran::altMenuAc(QMenu* menu)
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QPoint kose = rtl ? mapToGlobal(QPoint(0, 0)) : mapToGlobal(QPoint(width() - menu->sizeHint().width(), 0));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(kose);
}

QMenu* OptikFormListeEkran::formlariOlusturAltMenu()
{
    const Dil& dil = Dil::inst();
    auto* m = new QMenu(this);
    m->setObjectName(QStringLiteral("formlariOlustur"));
    QPointer<OptikFormListeController> c(_c);
    ofleGiris(m, dil.varsayilanFormlariOlustur(), c, [](OptikFormListeController* x) { return x->standartFormlariOlustur(); });
    ofleGiris(m, dil.sayisalFormlariOlustur(), c, [](OptikFormListeController* x) { return x->sayisalFormlariOlustur(); });
    if (GenelAyar::inst().isTurkce())
        ofleGiris(m, QStringLiteral("ÖSYM Formlarını Oluştur"), c,
                  [](OptikFormListeController* x) { return x->osymformlariOlustur(); });
    QPointer<OptikFormListeEkran> bu(this);
    m->addAction(dil.ozelFormOlustur() + QStringLiteral("  ▸"), m, [bu] {
        QTimer::singleShot(0, [bu] {
            if (bu)
                bu->altMenuAc(bu->ozelformAltMenu());
        });
    });
    return m;
}

QMenu* OptikFormListeEkran::ozelformAltMenu()
{
    auto* m = new QMenu(this);
    m->setObjectName(QStringLiteral("ozelForm"));
    QPointer<OptikFormListeController> c(_c);
    if (GenelAyar::inst().isTurkce())
        ofleGiris(m, QStringLiteral("Bursluluk Sınavı"), c,
                  [](OptikFormListeController* x) { return x->burslulukFormlariOlustur(); });
    for (int adet : {10, 16, 26, 30, 40})
        ofleGiris(m, Dil::inst().standartAdetSoru(adet), c,
                  [adet](OptikFormListeController* x) { return x->ozelSoruluFormlariOlustur(adet); });
    return m;
}

QMenu* OptikFormListeEkran::digerAltMenu()
{
    auto* m = new QMenu(this);
    m->setObjectName(QStringLiteral("diger"));
    m->addAction(Dil::inst().dersler(), m, [] {
        QTimer::singleShot(0, [] { Navigasyon::instance().push(OptikFormListeController::dersListeRota); });
    });
    m->addAction(Dil::inst().desenler(), m, [] {
        QTimer::singleShot(0, [] { Navigasyon::instance().push(OptikFormListeController::desenListeRota); });
    });
    return m;
}
