#include "arayuz/widget/liste_ekran_parcalari.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

class ListeEkraniSatirTuslari : public QObject {
public:
    ListeEkraniSatirTuslari(QListView* liste, std::function<void(int, bool)> eylem, bool shiftBosluk)
        : QObject(liste), _liste(liste), _eylem(std::move(eylem)), _shiftBosluk(shiftBosluk)
    {
        liste->installEventFilter(this);
    }
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (nesne != _liste || olay->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(olay);
        const QModelIndex i = _liste->currentIndex();
        if (!i.isValid())
            return false;
        if (k->key() == Qt::Key_Menu ||
            (_shiftBosluk && k->key() == Qt::Key_Space && (k->modifiers() & Qt::ShiftModifier))) {
            _eylem(i.row(), true);
            return true;
        }
        if (k->key() == Qt::Key_Space || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            _eylem(i.row(), false);
            return true;
        }
        return false;
    }

private:
    QListView* _liste;
    std::function<void(int, bool)> _eylem;
    bool _shiftBosluk;
};

}

namespace liste_ekrani {

void aramaCubugunuAdlandir(AppBarArama* bar)
{
    const DilGenel& dil = DilGenel::inst();
    const std::pair<QToolButton*, QString> dugmeler[] = {{bar->geriDugmesi(), dil.geri()},
                                                         {bar->temizleDugmesi(), dil.temizle()}};
    for (const auto& [d, ad] : dugmeler) {
        if (!d)
            continue;
        d->setFocusPolicy(Qt::StrongFocus);
        if (d->toolTip().isEmpty())
            d->setToolTip(ad);
        d->setAccessibleName(d->toolTip());
    }
    if (bar->aramaAlani())
        bar->aramaAlani()->setAccessibleName(dil.ara());
}

QToolButton* barDugmesi(const QIcon& ikon, const QString& ipucu, QWidget* ebeveyn)
{
    auto* d = new QToolButton(ebeveyn);
    d->setAutoRaise(true);
    d->setIcon(QIcon(WidgetTema::boyaliIkon(ikon, Qt::white, 24)));
    d->setToolTip(ipucu);
    d->setAccessibleName(ipucu);
    d->setFocusPolicy(Qt::StrongFocus);
    return d;
}

void satirTuslari(QListView* liste, std::function<void(int satir, bool uzun)> eylem, bool shiftBosluk)
{
    new ListeEkraniSatirTuslari(liste, std::move(eylem), shiftBosluk);
}

void altMenuAc(QWidget* ekran, QMenu* menu)
{
    const bool rtl = ekran->layoutDirection() == Qt::RightToLeft;
    const QPoint kose = rtl ? ekran->mapToGlobal(QPoint(0, 0))
                            : ekran->mapToGlobal(QPoint(ekran->width() - menu->sizeHint().width(), 0));
    menu->popup(kose);
}

void satirlarDegisince(QAbstractItemModel* model, QObject* baglam, std::function<void()> ciz)
{
    QObject::connect(model, &QAbstractItemModel::rowsInserted, baglam, ciz);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, baglam, ciz);
    QObject::connect(model, &QAbstractItemModel::modelReset, baglam, ciz);
}

IkonluListeCercevesi::IkonluListeCercevesi(QWidget* ekran, Gozlenebilir<bool>& aramaModu,
                                           IkonluCerceveSecenek secenek)
    : ekran(ekran), _geri(secenek.geri)
{
    const DilGenel& dil = DilGenel::inst();
    sutun = new QVBoxLayout(ekran);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto* bas = new QWidget(ekran);
    basYigin = new QStackedLayout(bas);
    basYigin->setContentsMargins(0, 0, 0, 0);
    geri = barDugmesi(Ikonlar::geri(), dil.geri(), bas);
    geri->setObjectName(QStringLiteral("geri"));
    QObject::connect(geri, &QToolButton::clicked, ekran, secenek.geri);
    kapat = barDugmesi(Ikonlar::kapat(), dil.kapat(), bas);
    kapat->setObjectName(QStringLiteral("secimKapat"));
    QObject::connect(kapat, &QToolButton::clicked, ekran, std::move(secenek.kapat));
    basYigin->addWidget(geri);
    basYigin->addWidget(kapat);

    baslik = new QLabel(ekran);
    baslik->setObjectName(QStringLiteral("ekranBasligi"));
    baslik->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));

    sil = barDugmesi(Ikonlar::sembol(QStringLiteral("🗑")), dil.sil(), ekran);
    sil->setObjectName(QStringLiteral("sil"));
    QObject::connect(sil, &QToolButton::clicked, ekran, std::move(secenek.sil));
    ara = barDugmesi(Ikonlar::sembol(QStringLiteral("⌕")), dil.ara(), ekran);
    ara->setObjectName(QStringLiteral("ara"));
    Gozlenebilir<bool>* mod = &aramaModu;
    QObject::connect(ara, &QToolButton::clicked, ekran, [mod] { mod->set(true); });
    menuDugme = barDugmesi(Ikonlar::sembol(QStringLiteral("⋮")), dil.menuyuAc(), ekran);
    menuDugme->setObjectName(QStringLiteral("menu"));
    menuDugme->setPopupMode(QToolButton::InstantPopup);
    menu = new QMenu(menuDugme);
    menu->addAction(Ikonlar::disli(), dil.ayarlar(), ekran, std::move(secenek.ayarlar));
    menu->addAction(Ikonlar::onayDairesi(), dil.hepsiniSec(), ekran, std::move(secenek.hepsiniSec));
    menuDugme->setMenu(menu);

    bar = new AppBarArama(std::move(secenek.aramaDegisti), baslik, aramaModu,
                          {.hint = dil.ara(), .leading = bas, .actions = {sil, ara, menuDugme}}, ekran);
    sutun->addWidget(bar);
}

void IkonluListeCercevesi::basDugmesi(bool kapatGoster, bool secim) const
{
    basYigin->setCurrentWidget(kapatGoster ? kapat : geri);
    sil->setVisible(secim);
}

QToolButton* IkonluListeCercevesi::yerlestir(QWidget* liste, const QString& ekleIpucu, std::function<void()> ekle)
{
    sutun->addWidget(liste, 1);
    auto* d = new QToolButton(ekran);
    d->setObjectName(QStringLiteral("ekle"));
    d->setText(QStringLiteral("+"));
    d->setToolTip(ekleIpucu);
    d->setAccessibleName(ekleIpucu);
    d->setFocusPolicy(Qt::StrongFocus);
    d->setFixedSize(56, 56);
    d->setStyleSheet(QStringLiteral("QToolButton { border-radius: 28px; color: white; font-size: 28px; background: %1; }")
                         .arg(WidgetTema::baslikZemini().name()));
    QObject::connect(d, &QToolButton::clicked, ekran, std::move(ekle));
    auto* ekleSatir = new QHBoxLayout;
    ekleSatir->setContentsMargins(16, 0, 16, 16);
    ekleSatir->addStretch(1);
    ekleSatir->addWidget(d);
    sutun->addLayout(ekleSatir);
    return d;
}

void IkonluListeCercevesi::bitir(QWidget* odak)
{
    NavigasyonGeri::kisayollariKur(ekran, _geri);
    ekran->setFocusProxy(odak);
}

}
