/*
 * Draws the tree of forms and folders as rows of widgets and turns keys and mouse presses on them
 * into calls on the list controller. FormAgacGorunum listens to its list state and, after a
 * change, discards its rows and builds one FormWidget for each shown node; a folder row builds
 * nested rows for its forms. What must outlast such a rebuild, like a folder's open state, lives
 * in the shared FormItem and not in the widget. The controller is held through a QPointer, so a
 * row that outlives it stops reacting.
 */
#include "morvena/view/optik_form/liste/form_widget.h"

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_ingilizce.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/core/data_sabitleri.h"
#include "morvena/core/dil.h"
#include "morvena/view/optik_form/liste/optik_form_liste_controller.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel* fwEtiket(const QString& metin, bool soluk, QWidget* ebeveyn)
{
    auto* l = new QLabel(metin, ebeveyn);
    // QLabel guesses the format by default, and a form name that looks like HTML would then be
    // rendered as markup.
    l->setTextFormat(Qt::PlainText);
    if (soluk)
        l->setForegroundRole(QPalette::PlaceholderText);
    else {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Turns a controller step into a plain callback for a card action. The pointer is tested when the
// action fires, so a click after the controller is gone does nothing. QCoro tasks start at once
// and run on without their Task object, so dropping it doesn't stop the step.
template <class F>
std::function<void()> fwEylem(QPointer<OptikFormListeController> c, F is)
{
    return [c, is] {
        if (c) {
            auto t = is(c.data());
            Q_UNUSED(t);
        }
    };
}

}

FormWidget::FormWidget(OptikFormListeController* c, std::shared_ptr<FormItem> item, bool isUstSeviye, QWidget* ebeveyn)
    : QWidget(ebeveyn), _c(c), _item(std::move(item)), _ustSeviye(isUstSeviye), _uzunBasma(new QTimer(this))
{
    setObjectName(_item->isKlasor() ? QStringLiteral("klasorSatiri") : QStringLiteral("formSatiri"));
    setFocusPolicy(Qt::StrongFocus);
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    // getKlasor also fills _icerik as a side effect while getForm leaves it null, so the card has
    // to be built before the test below.
    sutun->addWidget(_item->isKlasor() ? getKlasor() : getForm());
    if (_icerik)
        sutun->addWidget(_icerik);
    setAccessibleName(_item->ad());
    setAccessibleDescription(_altBaslik ? _altBaslik->text() : QString());
    _uzunBasma->setSingleShot(true);
    _uzunBasma->setInterval(500);
    // Fires once, half a second into a held press. Setting _uzunBasildi tells mouseReleaseEvent
    // that this press has already been used.
    connect(_uzunBasma, &QTimer::timeout, this, [this] {
        _uzunBasildi = true;
        tikla(true);
    });
}

QString FormWidget::formAltBaslik(const OptikFormEntity& form)
{
    QString s = Dil::inst().soru() + QStringLiteral(" : ") + DilBase::sayiYaz(form.getToplamSoruSayisi());
    if (const auto kagit = DataSabitleri::getVal(form.d, DataSabitleri::kagitTypeListe()))
        s += QStringLiteral("    ") + kagit->ad;
    return s;
}

QString FormWidget::klasorAltBaslik(const FormItem& klasor)
{
    return ListeExtension::toDizDil(
        std::vector<QString>{DilBase::sayiYaz(qint64(klasor.formlar.size())),
                             DilIngilizce::adetliItem(qint64(klasor.formlar.size()), Dil::inst().optikForm())});
}

QWidget* FormWidget::getForm()
{
    const DilGenel& g = DilGenel::inst();
    auto* ic = new QWidget;
    auto* s = new QVBoxLayout(ic);
    s->setContentsMargins(12, 6, 36, 6);
    s->setSpacing(2);
    _baslik = fwEtiket(_item->ad(), false, ic);
    _baslik->setObjectName(QStringLiteral("baslik"));
    _altBaslik = fwEtiket(formAltBaslik(*_item->optikForm), true, ic);
    _altBaslik->setObjectName(QStringLiteral("altBaslik"));
    s->addWidget(_baslik);
    s->addWidget(_altBaslik);
    ItemSecenek secenek;
    secenek.yukseltilmis = _ustSeviye;
    // The actions capture shared pointers by value, so the form and its node stay alive for a step
    // even when a rebuild deletes this row meanwhile.
    auto form = _item->optikForm;
    auto item = _item;
    secenek.basEylemler = {
        {g.guncelle(), Ikonlar::sembol(QStringLiteral("✎")), QColor(0x1E88E5),
         fwEylem(_c, [form](OptikFormListeController* c) { return c->onGelismisGuncelleEkran(form); })},
        {g.disariAktar(), Ikonlar::sembol(QStringLiteral("⎙")), QColor(0x43A047),
         fwEylem(_c, [form](OptikFormListeController* c) { return c->onizlemeAc(form); })},
    };
    secenek.sonEylemler = {
        {g.sil(), Ikonlar::sembol(QStringLiteral("⌫")), QColor(0xE53935),
         fwEylem(_c, [item](OptikFormListeController* c) { return c->onSil(item); })},
        {QString(), Ikonlar::sembol(QStringLiteral("⋯")), QColor(0x607D8B),
         fwEylem(_c, [item](OptikFormListeController* c) { return c->itemDialog(item); })},
    };
    _kart = new Item(ic, _item->isSecildi, secenek, this);
    return _kart;
}

// Builds a folder row: the card with mark, name, form count and toggle, and _icerik with one
// nested row for each form. Only the card is returned; the constructor adds _icerik below it, so
// the two are siblings.
QWidget* FormWidget::getKlasor()
{
    const DilGenel& g = DilGenel::inst();
    auto* ic = new QWidget;
    auto* s = new QHBoxLayout(ic);
    s->setContentsMargins(8, 6, 36, 6);
    // The folder mark is a control of its own, so that it stands at the start edge before the
    // name in either direction.
    auto* isaret = fwEtiket(QStringLiteral("▤"), false, ic);
    isaret->setObjectName(QStringLiteral("klasorIsareti"));
    s->addWidget(isaret, 0, Qt::AlignTop);
    auto* metinler = new QVBoxLayout;
    metinler->setSpacing(2);
    _baslik = fwEtiket(_item->ad(), false, ic);
    _baslik->setObjectName(QStringLiteral("baslik"));
    _altBaslik = fwEtiket(klasorAltBaslik(*_item), true, ic);
    _altBaslik->setObjectName(QStringLiteral("altBaslik"));
    metinler->addWidget(_baslik);
    metinler->addWidget(_altBaslik);
    s->addLayout(metinler, 1);
    _acma = new QToolButton(ic);
    _acma->setObjectName(QStringLiteral("ac"));
    _acma->setAutoRaise(true);
    _acma->setFocusPolicy(Qt::StrongFocus);
    s->addWidget(_acma);

    ItemSecenek secenek;
    secenek.yukseltilmis = _ustSeviye;
    if (const auto renk = _item->formKlasor->getRenk())
        secenek.renk = *renk;
    auto item = _item;
    secenek.basEylemler = {
        {g.guncelle(), Ikonlar::sembol(QStringLiteral("✎")), QColor(0x1E88E5),
         fwEylem(_c, [item](OptikFormListeController* c) { return c->onKlasorGuncelleEkrani(item); })},
    };
    secenek.sonEylemler = {
        {g.sil(), Ikonlar::sembol(QStringLiteral("⌫")), QColor(0xE53935),
         fwEylem(_c, [item](OptikFormListeController* c) { return c->onSil(item); })},
        {QString(), Ikonlar::sembol(QStringLiteral("⋯")), QColor(0x607D8B),
         fwEylem(_c, [item](OptikFormListeController* c) { return c->itemDialog(item); })},
    };
    _kart = new Item(ic, _item->isSecildi, secenek, this);

    _icerik = new QWidget(this);
    _icerik->setObjectName(QStringLiteral("klasorIcerik"));
    auto* formlar = new QVBoxLayout(_icerik);
    formlar->setContentsMargins(18, 0, 0, 4);
    formlar->setSpacing(0);
    // Nested rows are not top level, so their cards are not raised. They must be direct children
    // of _icerik, as formSatirlari looks no deeper.
    for (const auto& f : _item->formlar)
        formlar->addWidget(new FormWidget(_c, f, false, _icerik));
    // Brings the content, the arrow and the texts in line with the node's isAcik. It also runs at
    // construction, so a folder that was open before a rebuild comes up open again.
    const auto goster = [this] {
        const bool acik = _item->isAcik;
        _icerik->setVisible(acik);
        _acma->setArrowType(acik ? Qt::UpArrow : Qt::DownArrow);
        const QString ipucu = acik ? DilGenel::inst().kapat() : DilGenel::inst().genislet();
        _acma->setToolTip(ipucu);
        _acma->setAccessibleName(ipucu);
    };
    goster();
    // The tile's own control keeps the new state in the node.
    connect(_acma, &QToolButton::clicked, this, [this, goster] {
        _item->isAcik = !_item->isAcik;
        goster();
    });
    return _kart;
}

QList<FormWidget*> FormWidget::formSatirlari() const
{
    if (!_icerik)
        return {};
    return _icerik->findChildren<FormWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

void FormWidget::tikla(bool uzun)
{
    if (!_c)
        return;
    auto t = uzun ? _c->onItemUzunTiklandi(_item) : _c->onItemTiklandi(_item);
    Q_UNUSED(t);
}

void FormWidget::keyPressEvent(QKeyEvent* olay)
{
    const bool enter = olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter;
    if (enter || olay->key() == Qt::Key_Space) {
        tikla(olay->key() == Qt::Key_Space && (olay->modifiers() & Qt::ControlModifier));
        olay->accept();
        return;
    }
    QWidget::keyPressEvent(olay);
}

void FormWidget::mousePressEvent(QMouseEvent* olay)
{
    if (olay->button() == Qt::LeftButton) {
        // Each press starts afresh, or the mark of an earlier long press would swallow this tap.
        // Accepting the event keeps it from the folder row around a nested form, whose own timer
        // would start as well.
        _uzunBasildi = false;
        _uzunBasma->start();
        olay->accept();
        return;
    }
    QWidget::mousePressEvent(olay);
}

void FormWidget::mouseReleaseEvent(QMouseEvent* olay)
{
    if (olay->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(olay);
    // This must be read before stop(), after which the timer is not active. A release after 300 ms
    // finds it running and taps; after 700 ms it has fired at 500 and the release adds nothing.
    const bool bekliyordu = _uzunBasma->isActive();
    _uzunBasma->stop();
    // A row slid open by dragging is not tapped.
    if (bekliyordu && !_uzunBasildi && (!_kart || _kart->kayma() == 0) && rect().contains(olay->position().toPoint()))
        tikla(false);
    olay->accept();
}

void FormWidget::focusInEvent(QFocusEvent* olay)
{
    QWidget::focusInEvent(olay);
    update();
}

void FormWidget::focusOutEvent(QFocusEvent* olay)
{
    QWidget::focusOutEvent(olay);
    update();
}

void FormWidget::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    // The keyboard focus: a frame around the row's card.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    const QRect r = _kart ? _kart->geometry() : rect();
    // The pen is 2 px wide and reaches 1 px to each side of its path, so this inset keeps the
    // stroke inside the card's area.
    p.drawRoundedRect(QRectF(r).adjusted(3, 2, -3, -2), 10, 10);
}

FormAgacGorunum::FormAgacGorunum(OptikFormListeController* c, QWidget* ebeveyn)
    : QWidget(ebeveyn), _c(c), _state(new AnimasyonluListeState(this))
{
    c->listeAnahtari.bagla(_state);
    auto* yigin = new QVBoxLayout(this);
    yigin->setContentsMargins(0, 0, 0, 0);
    auto* kaydirma = new QScrollArea(this);
    kaydirma->setObjectName(QStringLiteral("formlar"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setFocusPolicy(Qt::NoFocus);
    _satirKutusu = new QWidget(kaydirma);
    _duzen = new QVBoxLayout(_satirKutusu);
    _duzen->setContentsMargins(0, 4, 0, 80);
    _duzen->setSpacing(2);
    // The stretch pushes the rows to the top and stays last: ciz inserts three rows at 0 to 2,
    // which leaves it at 3.
    _duzen->addStretch(1);
    kaydirma->setWidget(_satirKutusu);
    yigin->addWidget(kaydirma);
    _bos = new KayitBulunmuyor(DilGenel::inst().itemBulunmuyor(c->itemAd), this);
    _bos->setObjectName(QStringLiteral("bos"));
    yigin->addWidget(_bos);
    _bos->hide();
    connect(_state, &QAbstractItemModel::modelReset, this, &FormAgacGorunum::cizimIste);
    connect(_state, &QAbstractItemModel::rowsInserted, this, &FormAgacGorunum::cizimIste);
    connect(_state, &QAbstractItemModel::rowsRemoved, this, &FormAgacGorunum::cizimIste);
    connect(_state, &QAbstractItemModel::dataChanged, this, &FormAgacGorunum::cizimIste);
    ciz();
}

// Merges a burst of model signals into one rebuild: when five arrive in one go, the first sets the
// flag and queues the timer, the other four return early. With the view as context, the timer
// doesn't call back a destroyed view.
void FormAgacGorunum::cizimIste()
{
    if (_cizimBekliyor)
        return;
    _cizimBekliyor = true;
    QTimer::singleShot(0, this, [this] { ciz(); });
}

void FormAgacGorunum::ciz()
{
    _cizimBekliyor = false;
    // The row that had the focus gets it back after the rows are built again.
    std::shared_ptr<FormItem> odakli;
    if (auto* w = qobject_cast<FormWidget*>(QApplication::focusWidget()); w && _satirKutusu->isAncestorOf(w))
        odakli = w->item();
    // Rows are only scheduled for deletion, since this can run inside an event handler of one of
    // them; removing and hiding takes them off the screen at once.
    for (FormWidget* w : _satirlar) {
        _duzen->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
    _satirlar.clear();
    // With the controller gone the list stays empty and the notice is shown. The cast is unchecked
    // and relies on this state holding nothing but FormItem nodes.
    std::vector<std::shared_ptr<FormItem>> ogeler;
    if (_c)
        for (const ListeOgesi& o : _state->gosterilenler())
            ogeler.push_back(std::static_pointer_cast<FormItem>(o));
    int konum = 0;
    for (const auto& o : ogeler) {
        auto* w = new FormWidget(_c, o, true, _satirKutusu);
        _duzen->insertWidget(konum++, w);
        _satirlar << w;
    }
    _bos->setVisible(_satirlar.isEmpty());
    if (!odakli)
        return;
    // Nodes are compared by pointer, since the rows themselves are new. If the node is no longer
    // listed, no row takes the focus here.
    for (FormWidget* w : _satirlar) {
        if (w->item() == odakli) {
            w->setFocus();
            return;
        }
        for (FormWidget* f : w->formSatirlari())
            if (f->item() == odakli) {
                f->setFocus();
                return;
            }
    }
}
