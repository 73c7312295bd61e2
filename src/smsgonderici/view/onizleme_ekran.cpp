/*
 * Lays out the preview screen and ties it to its OnizlemeController. The bar on top holds close,
 * search and send; below it the list draws the messages as text, and a single MesajTextWidget at
 * the bottom edits the current one. Changes of the current row or of the list's model lead to
 * alaniKur, which decides whether that editor must be replaced. Edits go from the editor to the
 * controller, which updates the shared message and the totals.
 */
#include "smsgonderici/view/onizleme_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "smsgonderici/view/mesaj_editor_widget.h"
#include "smsgonderici/view/mesaj_sayac.h"

#include <QLabel>
#include <QListView>
#include <QToolButton>
#include <QVBoxLayout>

namespace smsgonderici {

namespace {

// A null icon gives a text button. With an icon the text is not drawn, so the tooltip and the
// accessible name carry it in both cases.
QToolButton* onizlemeDugmesi(const QString& yazi, const QIcon& ikon, QWidget* ebeveyn)
{
    auto* d = new QToolButton(ebeveyn);
    d->setAutoRaise(true);
    if (ikon.isNull()) {
        d->setText(yazi);
        d->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; }"));
    } else {
        d->setIcon(QIcon(WidgetTema::boyaliIkon(ikon, Qt::white, 24)));
    }
    d->setToolTip(yazi);
    d->setAccessibleName(yazi);
    d->setFocusPolicy(Qt::StrongFocus);
    return d;
}

QString onizlemeEtiket(const OnizlemeData& d) { return d.telefon + QStringLiteral(" (") + d.etiket + QStringLiteral(")"); }

}

void OnizlemeEkran::kaydet()
{
    // The key is the one onIzleVeGonder pushes, so the factory has to be registered before a
    // preview is opened.
    Navigasyon::instance().kaydet(OnizlemeController::rota, [] { return new OnizlemeEkran; });
}

OnizlemeEkran::OnizlemeEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // controllerAta takes ownership; _c is a plain pointer for use here. It comes first because
    // the widgets below bind to the controller's observables.
    _c = controllerAta(std::make_unique<OnizlemeController>());
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto* kapat = onizlemeDugmesi(dil.kapat(), Ikonlar::kapat(), this);
    kapat->setObjectName(QStringLiteral("kapat"));
    // Popping without a value makes the waiting onIzleVeGonder return nullopt.
    connect(kapat, &QToolButton::clicked, this, [] { Navigasyon::instance().pop(); });
    _baslik = new QLabel(this);
    _baslik->setObjectName(QStringLiteral("ekranBasligi"));
    _baslik->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    auto* ara = onizlemeDugmesi(dil.ara(), Ikonlar::sembol(QStringLiteral("⌕")), this);
    ara->setObjectName(QStringLiteral("ara"));
    connect(ara, &QToolButton::clicked, this, [this] { _c->aramaModu.set(true); });
    _gonder = onizlemeDugmesi(dil.gonder(), QIcon(), this);
    _gonder->setObjectName(QStringLiteral("gonder"));
    connect(_gonder, &QToolButton::clicked, this, [this] {
        auto t = _c->onGonder();
        Q_UNUSED(t);
    });
    sutun->addWidget(new AppBarArama(
        [this](QString m) {
            auto t = _c->onTextDegisti(std::move(m));
            Q_UNUSED(t);
        },
        _baslik, _c->aramaModu, {.hint = dil.ara(), .leading = kapat, .actions = {ara, _gonder}}, this));

    // Rows are drawn by the list's delegate; only the current message has a real editor.
    _liste = new AnimasyonluListe(
        [](const ListeOgesi& o) {
            // The cast is unchecked and relies on the list holding OnizlemeData objects only.
            const auto& d = *std::static_pointer_cast<OnizlemeData>(o);
            // The limit of 6 matches the one in MesajTextWidget, so a row and its editor show the
            // same counters.
            const MesajSayac s = mesajSayaci(d.mesaj, 6);
            return SatirGorunum{onizlemeEtiket(d), s.kalan + QStringLiteral("   ") + s.kontor + QStringLiteral("\n") + d.mesaj,
                                Ikonlar::mesaj(), false};
        },
        _c->listeAnahtari, {.itemAd = QStringLiteral("Sms")}, this);
    _liste->gorunum()->setAccessibleName(QStringLiteral("Sms"));
    _liste->gorunum()->setFocusPolicy(Qt::StrongFocus);
    sutun->addWidget(_liste, 1);
    _alanKap = new QWidget(this);
    auto* alanDuzen = new QVBoxLayout(_alanKap);
    alanDuzen->setContentsMargins(16, 8, 16, 8);
    sutun->addWidget(_alanKap);
    connect(_liste->gorunum()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { alaniKur(); });
    connect(_liste->state(), &QAbstractItemModel::modelReset, this, [this] { alaniKur(); });
    // Inserted rows matter only while there is no editor, as when the first messages arrive; later
    // ones leave the open editor alone.
    connect(_liste->state(), &QAbstractItemModel::rowsInserted, this, [this] {
        if (!_alan)
            alaniKur();
    });

    auto* yukleniyor = new Loader(this);
    yukleniyor->bagla(_c->mesgul, &_c->mesgulMesaji);
    _c->baslik.bagla(this, [this](const QString& b) { _baslik->setText(b); });
    NavigasyonGeri::kisayollariKur(this, [this] { geri(); });
    setFocusProxy(_liste->gorunum());
}

// Picks the message to edit: the current row if it is valid and not marked by isKaybolan, else the
// first of the controller's list, else none.
void OnizlemeEkran::alaniKur()
{
    OnizlemeController::Oge item;
    const QModelIndex i = _liste->gorunum()->currentIndex();
    if (i.isValid() && !_liste->state()->isKaybolan(i.row()))
        item = std::static_pointer_cast<OnizlemeData>(_liste->state()->ogeAt(i.row()));
    if (!item) {
        const auto l = _c->liste();
        if (!l.empty())
            item = l.front();
    }
    // Typing refreshes the list through mesajDegisti. Keeping the editor for the same message
    // preserves its caret and focus.
    if (item == _alanItem && _alan)
        return;
    if (_alan) {
        // deleteLater waits for the event loop, so a handler of the old editor that is still
        // running can finish. Hiding it removes it from view at once.
        _alan->hide();
        _alan->deleteLater();
        _alan = nullptr;
    }
    _alanItem = item;
    if (!item)
        return;
    // The editor's callback holds the message weakly, so it does not extend its life; an edit
    // arriving after the message is gone is dropped.
    std::weak_ptr<OnizlemeData> zayif = item;
    _alan = new MesajTextWidget(onizlemeEtiket(*item), item->mesaj,
                                [this, zayif](QString m) {
                                    if (auto x = zayif.lock())
                                        _c->mesajDegisti(x, std::move(m));
                                },
                                _alanKap);
    _alanKap->layout()->addWidget(_alan);
}

// Going back during a search only ends the search; the next call closes the screen without a
// result.
void OnizlemeEkran::geri()
{
    if (_c->aramaModu()) {
        _c->aramaModu.set(false);
        return;
    }
    Navigasyon::instance().pop();
}

}
