#include "morvena/view/mesaj_sablon/mesaj_sablon_liste_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* mesajSablonBarDugmesi(const QIcon& ikon, const QString& ipucu, QWidget* ebeveyn)
{
    auto* d = new QToolButton(ebeveyn);
    d->setAutoRaise(true);
    d->setIcon(QIcon(WidgetTema::boyaliIkon(ikon, Qt::white, 24)));
    d->setToolTip(ipucu);
    d->setAccessibleName(ipucu);
    d->setFocusPolicy(Qt::StrongFocus);
    return d;
}

// Enter and Space on the current row tap it; the menu key or Shift+Space press it long.
class MesajSablonSatirTuslari : public QObject {
public:
    MesajSablonSatirTuslari(QListView* liste, std::function<void(const QModelIndex&, bool)> eylem)
        : QObject(liste), _liste(liste), _eylem(std::move(eylem))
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
        if (k->key() == Qt::Key_Menu || (k->key() == Qt::Key_Space && (k->modifiers() & Qt::ShiftModifier))) {
            _eylem(i, true);
            return true;
        }
        if (k->key() == Qt::Key_Space || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            _eylem(i, false);
            return true;
        }
        return false;
    }

private:
    QListView* _liste;
    std::function<void(const QModelIndex&, bool)> _eylem;
};

}

MesajSablonListeEkran::MesajSablonListeEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<MesajSablonListeController>());
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto* bas = new QWidget(this);
    auto* basYigin = new QStackedLayout(bas);
    basYigin->setContentsMargins(0, 0, 0, 0);
    _geri = mesajSablonBarDugmesi(Ikonlar::geri(), dil.geri(), bas);
    _geri->setObjectName(QStringLiteral("geri"));
    connect(_geri, &QToolButton::clicked, this, [this] { geri(); });
    _kapat = mesajSablonBarDugmesi(Ikonlar::kapat(), dil.kapat(), bas);
    _kapat->setObjectName(QStringLiteral("secimKapat"));
    connect(_kapat, &QToolButton::clicked, this, [this] { _c->onKapatIkonu(); });
    basYigin->addWidget(_geri);
    basYigin->addWidget(_kapat);

    _baslik = new QLabel(this);
    _baslik->setObjectName(QStringLiteral("ekranBasligi"));
    _baslik->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));

    _sil = mesajSablonBarDugmesi(Ikonlar::sembol(QStringLiteral("🗑")), dil.sil(), this);
    _sil->setObjectName(QStringLiteral("sil"));
    connect(_sil, &QToolButton::clicked, this, [this] {
        auto t = _c->onSilToplu(_c->secilenler());
        Q_UNUSED(t);
    });
    auto* ara = mesajSablonBarDugmesi(Ikonlar::sembol(QStringLiteral("⌕")), dil.ara(), this);
    ara->setObjectName(QStringLiteral("ara"));
    connect(ara, &QToolButton::clicked, this, [this] { _c->aramaModu.set(true); });
    auto* menuDugme = mesajSablonBarDugmesi(Ikonlar::sembol(QStringLiteral("⋮")), dil.ayarlar(), this);
    menuDugme->setObjectName(QStringLiteral("menu"));
    menuDugme->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(menuDugme);
    menu->addAction(Ikonlar::disli(), dil.ayarlar(), this, [this] {
        auto t = _c->ayarDialog();
        Q_UNUSED(t);
    });
    menu->addAction(Ikonlar::onayDairesi(), dil.hepsiniSec(), this, [this] { _c->secimDegistir(true); });
    menu->addAction(Ikonlar::sembol(QStringLiteral("▦")), dil.itemOlustur(dil.standartItem(_c->item)), this, [this] {
        auto t = _c->varsayilanSablonlariOlustur();
        Q_UNUSED(t);
    });
    menuDugme->setMenu(menu);

    auto* bar = new AppBarArama(
        [this](QString m) {
            auto t = _c->onTextDegisti(m);
            Q_UNUSED(t);
        },
        _baslik, _c->aramaModu, {.hint = dil.ara(), .leading = bas, .actions = {_sil, ara, menuDugme}}, this);
    sutun->addWidget(bar);

    _liste = new AnimasyonluListe(
        [](const ListeOgesi& o) {
            const auto& s = *std::static_pointer_cast<MesajSablonEntity>(o);
            return SatirGorunum{s.c, s.d, Ikonlar::sembol(QStringLiteral("✉")), s.isSecildi};
        },
        _c->listeAnahtari, {.itemAd = _c->item}, this);
    _liste->gorunum()->setAccessibleName(_c->baslik);
    _liste->gorunum()->setFocusPolicy(Qt::StrongFocus);
    connect(_liste, &AnimasyonluListe::tiklandi, this, [this](ListeOgesi o) {
        auto t = _c->onItemTiklandi(std::static_pointer_cast<MesajSablonEntity>(o));
        Q_UNUSED(t);
    });
    connect(_liste, &AnimasyonluListe::uzunTiklandi, this, [this](ListeOgesi o) {
        auto t = _c->onItemUzunTiklandi(std::static_pointer_cast<MesajSablonEntity>(o));
        Q_UNUSED(t);
    });
    new MesajSablonSatirTuslari(_liste->gorunum(), [this](const QModelIndex& i, bool uzun) {
        ListeOgesi o = _liste->state()->ogeAt(i.row());
        if (!o || _liste->state()->isKaybolan(i.row()))
            return;
        auto s = std::static_pointer_cast<MesajSablonEntity>(o);
        auto t = uzun ? _c->onItemUzunTiklandi(s) : _c->onItemTiklandi(s);
        Q_UNUSED(t);
    });
    sutun->addWidget(_liste, 1);

    _ekle = new QToolButton(this);
    _ekle->setObjectName(QStringLiteral("ekle"));
    _ekle->setText(QStringLiteral("+"));
    _ekle->setToolTip(dil.itemEkle(_c->item));
    _ekle->setAccessibleName(dil.itemEkle(_c->item));
    _ekle->setFocusPolicy(Qt::StrongFocus);
    _ekle->setFixedSize(56, 56);
    _ekle->setStyleSheet(QStringLiteral("QToolButton { border-radius: 28px; color: white; font-size: 28px; background: %1; }")
                             .arg(WidgetTema::birincil().name()));
    connect(_ekle, &QToolButton::clicked, this, [this] {
        auto t = _c->onEkleEkrani();
        Q_UNUSED(t);
    });
    auto* ekleSatir = new QHBoxLayout;
    ekleSatir->setContentsMargins(16, 0, 16, 16);
    ekleSatir->addStretch(1);
    ekleSatir->addWidget(_ekle);
    sutun->addLayout(ekleSatir);

    const auto yaz = [this] { basligiYaz(); };
    const auto basDugmesi = [this, basYigin] {
        basYigin->setCurrentWidget(_c->secimModu() || _c->secimIcin() ? _kapat : _geri);
        _sil->setVisible(_c->secimModu());
        basligiYaz();
    };
    _c->secimModu.bagla(this, [basDugmesi](bool) { basDugmesi(); });
    _c->secimIcin.bagla(this, [basDugmesi](bool) { basDugmesi(); });
    _c->secilenSayisi.bagla(this, [yaz](int) { yaz(); });
    _c->ayarNesli.bagla(this, [yaz](int) { yaz(); });
    AnimasyonluListeState* s = _liste->state();
    connect(s, &QAbstractItemModel::rowsInserted, this, yaz);
    connect(s, &QAbstractItemModel::rowsRemoved, this, yaz);
    connect(s, &QAbstractItemModel::modelReset, this, yaz);

    NavigasyonGeri::kisayollariKur(this, [this] { geri(); });
    setFocusProxy(_liste->gorunum());
}

void MesajSablonListeEkran::basligiYaz()
{
    _baslik->setText(_c->ekranBasligi());
}

void MesajSablonListeEkran::geri()
{
    if (_c->aramaModu()) {
        _c->aramaModu.set(false);
        return;
    }
    if (_c->secimModu() && !_c->secimIcin()) {
        _c->secimModunuDegistir();
        return;
    }
    Navigasyon::instance().pop();
}
