/*
 * Shows the account section of the side menu: a heading button that folds a list of actions. The
 * constructor draws the signed-out form, then reads the stored user in the background and has ciz
 * redraw. ciz takes the texts and routes from baslik and girdiler and turns each entry into a
 * button that either opens its route or starts cikisYap. The callback that closes the drawer is
 * kept in the widget and may be empty.
 */
#include "arayuz/view/kullanici/kullanici_sol_menu_widget.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/kullanici/kullanici_rotalari.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/ikonlar.h"

#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const DilGenel& kullaniciMenuDil() { return DilGenel::inst(); }
}

QString KullaniciSolMenuWidget::baslik(const KullaniciData& k)
{
    if (!k.isGecerli())
        return StringExtension::kelimelerinIlkHarfiniBuyut(kullaniciMenuDil().itemBilgileri(kullaniciMenuDil().hesap()));
    return k.e;
}

// Signed out gives 2 entries; signed in gives 4, or 5 with `esitlemeVar`.
std::vector<KullaniciSolMenuWidget::Girdi> KullaniciSolMenuWidget::girdiler(const KullaniciData& k, bool esitlemeVar)
{
    namespace R = KullaniciRotalari;
    if (!k.isGecerli())
        return {{kullaniciMenuDil().girisYap(), QStringLiteral("⇥"), R::giris},
                {kullaniciMenuDil().hesapOlustur(), QStringLiteral("+"), R::hesapOlustur}};
    std::vector<Girdi> g{
        {StringExtension::kelimelerinIlkHarfiniBuyut(kullaniciMenuDil().itemBilgileri(kullaniciMenuDil().kullanici())), QStringLiteral("☻"),
         R::guncelle},
        {kullaniciMenuDil().itemGuncelle(kullaniciMenuDil().sifre()), QStringLiteral("✎"), R::sifreGuncelle},
        {kullaniciMenuDil().itemAyarlari(kullaniciMenuDil().kullanici()), QStringLiteral("⚙"), R::ayar}};
    if (esitlemeVar)
        g.push_back({kullaniciMenuDil().cihaziBagla(), QStringLiteral("▦"), R::cihazBagla});
    // The empty route marks signing out; the click handler in ciz tests for it.
    g.push_back({kullaniciMenuDil().cikisYap(), QStringLiteral("⇤"), {}});
    return g;
}

// The callback is taken by value, so it lives in the coroutine, and the steps after each wait
// touch no member of the widget.
QCoro::Task<bool> KullaniciSolMenuWidget::cikisYap(std::function<void()> cekmeceyiKapat)
{
    Dialoglar::Secenek s;
    s.baslik = kullaniciMenuDil().uyari();
    s.mesaj = kullaniciMenuDil().cikisYapmakIstediginizdenEminMisiniz();
    s.olumluYazi = kullaniciMenuDil().evet();
    s.olumsuzYazi = kullaniciMenuDil().iptal();
    auto d = Dialoglar::goster(s);
    const bool evet = co_await d;
    if (!evet)
        co_return false;
    // Called only after a yes, so that cancelling leaves the drawer as it was.
    if (cekmeceyiKapat)
        cekmeceyiKapat();
    auto c = KullaniciServis::inst().cikisYap();
    const bool cikildi = co_await c;
    if (!cikildi)
        co_return false;
    auto git = GenelAyar::inst().karsilamaEkraninaGit();
    co_await git;
    ServisBildirim::bilgi(kullaniciMenuDil().cikisYapildi());
    co_return true;
}

KullaniciSolMenuWidget::KullaniciSolMenuWidget(std::function<void()> cekmeceyiKapat, QWidget* ebeveyn)
    : QWidget(ebeveyn), _cekmeceyiKapat(std::move(cekmeceyiKapat))
{
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    _baslik = new QToolButton(this);
    _baslik->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    _baslik->setIcon(Ikonlar::sembol(QStringLiteral("◉")));
    _baslik->setCheckable(true);
    _baslik->setAutoRaise(true);
    _baslik->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _govde = new QWidget(this);
    new QVBoxLayout(_govde);
    _govde->layout()->setContentsMargins(24, 0, 0, 0);
    _govde->setVisible(false);
    // The body follows the checked state; it starts hidden because the button starts unchecked.
    connect(_baslik, &QToolButton::toggled, _govde, &QWidget::setVisible);
    sutun->addWidget(_baslik);
    sutun->addWidget(_govde);

    // Signed out until the stored user is read.
    ciz({});
    QPointer<KullaniciSolMenuWidget> ben(this);
    // Captures nothing: the lambda object can be gone before the coroutine resumes, while
    // parameters are copied into the coroutine's own frame.
    auto yukle = [](QPointer<KullaniciSolMenuWidget> w) -> QCoro::Task<void> {
        auto g = KullaniciServis::inst().getKullaniciData();
        const KullaniciData k = co_await g;
        if (w)
            w->ciz(k);
    };
    QCoro::connect(yukle(ben), this, [] {});
}

void KullaniciSolMenuWidget::ciz(const KullaniciData& k)
{
    _baslik->setText(baslik(k));
    auto* sutun = _govde->layout();
    // takeAt hands over the layout item, and deleting that does not delete its widget, so both are
    // disposed of. The widget's deletion waits for the event loop, hence the hide, which keeps old
    // and new rows from showing together.
    while (auto* oge = sutun->takeAt(0)) {
        if (QWidget* w = oge->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete oge;
    }
    for (const Girdi& g : girdiler(k, bool(GenelAyar::inst().esitlemeFonksiyonu))) {
        auto* b = new QToolButton(_govde);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        b->setIcon(Ikonlar::sembol(g.ikon));
        b->setText(g.metin);
        // The route doubles as the object name; signing out has no route and gets a name of its
        // own.
        b->setObjectName(g.rota.isEmpty() ? QStringLiteral("cikis") : g.rota);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Copied for the lambda, since `g` belongs to a list that ends with the loop.
        const QString rota = g.rota;
        connect(b, &QToolButton::clicked, this, [this, rota] {
            if (rota.isEmpty()) {
                QCoro::connect(cikisYap(_cekmeceyiKapat), this, [](bool) {});
                return;
            }
            if (_cekmeceyiKapat)
                _cekmeceyiKapat();
            Navigasyon::instance().push(rota);
        });
        sutun->addWidget(b);
    }
}

QString KullaniciSolMenuWidget::gosterilenBaslik() const { return _baslik->text(); }
bool KullaniciSolMenuWidget::acik() const { return _baslik->isChecked(); }
// Goes through the button, whose toggled signal shows or hides the body.
void KullaniciSolMenuWidget::setAcik(bool acik) { _baslik->setChecked(acik); }
