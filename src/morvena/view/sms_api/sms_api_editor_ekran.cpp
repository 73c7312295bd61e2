/*
 * Builds the bulk SMS screen and ties its widgets to the controller. Clicks and selections call
 * the controller, whose observables write back into the account and recipient boxes; the message
 * editor is given the controller's metin, and its cursor is copied to imlec. The account box is
 * refilled from the controller's list whenever the list or the selected id changes, so the
 * controller stays the source of what is shown.
 */
#include "morvena/view/sms_api/sms_api_editor_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "morvena/core/dil.h"
#include "smsgonderici/view/mesaj_editor_widget.h"
#include "smsgonderici/view/onizleme_ekran.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Stacks a label over a row in which the box takes the spare width and yanindaki, when given, sits
// beside it. The label is made the box's buddy and its text also serves as the accessible name, so
// both stay in step.
QComboBox* smsApiEditorSecici(const QString& etiket, QWidget* ebeveyn, QVBoxLayout* duzen, QWidget* yanindaki = nullptr)
{
    auto* l = new QLabel(etiket, ebeveyn);
    auto* k = new QComboBox(ebeveyn);
    k->setAccessibleName(etiket);
    k->setFocusPolicy(Qt::StrongFocus);
    l->setBuddy(k);
    duzen->addWidget(l);
    auto* satir = new QHBoxLayout;
    satir->addWidget(k, 1);
    if (yanindaki)
        satir->addWidget(yanindaki);
    duzen->addLayout(satir);
    return k;
}

QPushButton* smsApiEditorMetinDugmesi(const QString& yazi, QWidget* ebeveyn)
{
    auto* d = new QPushButton(yazi, ebeveyn);
    d->setFlat(true);
    d->setAccessibleName(yazi);
    d->setFocusPolicy(Qt::StrongFocus);
    return d;
}

}

void SmsApiEditorEkran::kaydet()
{
    // The factory builds a new screen with a new controller at each call, so no text or selection
    // carries over from one opening to the next.
    Navigasyon::instance().kaydet(SmsApiEditorController::rota, [] { return new SmsApiEditorEkran; });
    smsgonderici::OnizlemeEkran::kaydet();
}

SmsApiEditorEkran::SmsApiEditorEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // Ownership goes to the base with this call and _c only points at the controller. It has to
    // come first, as the connections and bindings below use _c.
    _c = controllerAta(std::make_unique<SmsApiEditorController>());
    const DilGenel& dil = DilGenel::inst();
    const Dil& udil = Dil::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto* geri = new QToolButton(this);
    geri->setObjectName(QStringLiteral("geri"));
    geri->setAutoRaise(true);
    geri->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::geri(), Qt::white, 24)));
    geri->setToolTip(dil.geri());
    geri->setAccessibleName(dil.geri());
    geri->setFocusPolicy(Qt::StrongFocus);
    connect(geri, &QToolButton::clicked, this, [this] { _c->onKapat(); });
    auto* baslik = new QLabel(QStringLiteral("Toplu Sms Mesaj"), this);
    baslik->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    _ileri = new QToolButton(this);
    _ileri->setObjectName(QStringLiteral("ileri"));
    _ileri->setAutoRaise(true);
    _ileri->setText(dil.devamEt());
    _ileri->setAccessibleName(dil.devamEt());
    _ileri->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; }"));
    _ileri->setFocusPolicy(Qt::StrongFocus);
    connect(_ileri, &QToolButton::clicked, this, [this] {
        // The task is dropped on purpose: the handler returns at the coroutine's first wait, and
        // the coroutine carries on by itself.
        auto t = _c->onIleri();
        Q_UNUSED(t);
    });
    sutun->addWidget(new AppBarOzel(baslik, {.leading = geri, .actions = {_ileri}}, this));

    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // Created without a parent; setWidget further down hands it to the scroll area, which owns it
    // from then on.
    auto* cerceve = new QGroupBox(dil.itemBilgileri(QStringLiteral("Mesaj")));
    auto* govde = new QVBoxLayout(cerceve);
    auto* ekle = new QToolButton(cerceve);
    ekle->setObjectName(QStringLiteral("hesapEkle"));
    ekle->setText(QStringLiteral("+"));
    ekle->setToolTip(dil.itemEkle(QStringLiteral("Toplu Sms Hesap")));
    ekle->setAccessibleName(ekle->toolTip());
    ekle->setFocusPolicy(Qt::StrongFocus);
    connect(ekle, &QToolButton::clicked, this, [this] {
        auto t = _c->onHesapEkle();
        Q_UNUSED(t);
    });
    _hesap = smsApiEditorSecici(QStringLiteral("Toplu Sms Hesap"), cerceve, govde, ekle);
    _hesap->setObjectName(QStringLiteral("hesap"));
    // activated comes from the user's choice and not from setCurrentIndex, so refilling the box
    // does not choose an account. Row i stands for hesaplar[i] because hesaplariYaz adds the rows
    // in that order; both must keep the same order.
    connect(_hesap, &QComboBox::activated, this, [this](int i) {
        if (!_yaziliyor && i >= 0 && i < int(_c->hesaplar.size()))
            _c->onApiHesapDegisti(_c->hesaplar[size_t(i)]);
    });
    _alici = smsApiEditorSecici(QStringLiteral("Sms Kime Gönderilecek"), cerceve, govde);
    _alici->setObjectName(QStringLiteral("alici"));
    // The recipient kind travels as item data rather than as the row number, so reordering the
    // rows does not change who gets the message.
    for (const AdDeger& a : MesajAliciType::mesajAliciTypeListe())
        _alici->addItem(a.ad, a.deger);
    connect(_alici, &QComboBox::activated, this, [this](int i) { _c->aliciType.set(_alici->itemData(i).toInt()); });
    // A kind that is not among the rows makes findData return -1, which leaves the box without a
    // choice.
    _c->aliciType.bagla(this, [this](int t) { _alici->setCurrentIndex(_alici->findData(t)); });

    auto* dugmeler = new QHBoxLayout;
    auto* sablon = smsApiEditorMetinDugmesi(dil.itemSec(udil.mesajSablon()), cerceve);
    sablon->setObjectName(QStringLiteral("sablonSec"));
    connect(sablon, &QPushButton::clicked, this, [this] {
        auto t = _c->sablonSec();
        Q_UNUSED(t);
    });
    auto* ozel = smsApiEditorMetinDugmesi(dil.itemEkle(udil.ozelAlan()), cerceve);
    ozel->setObjectName(QStringLiteral("ozelAlanEkle"));
    connect(ozel, &QPushButton::clicked, this, [this] {
        auto t = _c->onOzelAlanEkle();
        Q_UNUSED(t);
    });
    dugmeler->addWidget(sablon);
    dugmeler->addStretch(1);
    dugmeler->addWidget(ozel);
    govde->addLayout(dugmeler);
    _editor = new smsgonderici::MesajEditorWidget(_c->metin, nullptr, cerceve);
    // The start of the selection is stored, not the cursor end: with characters 3 to 8 selected
    // the tag goes in at 3 and the selected text stays behind it.
    connect(_editor->alan(), &QPlainTextEdit::cursorPositionChanged, this,
            [this] { _c->imlec = _editor->alan()->textCursor().selectionStart(); });
    govde->addWidget(_editor, 1);
    // No stop of its own for Tab: it scrolls to the control that has the focus.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    kaydirma->setWidget(cerceve);
    // Read as shown: the chooser, then the "+" beside it (set once the frame is in the screen).
    QWidget::setTabOrder(_hesap, ekle);
    sutun->addWidget(kaydirma, 1);

    // A listing moves hesapNesli before seciliHesapId, so the first refill may still look for the
    // former id; the change of the id then refills the box with the right row.
    _c->hesapNesli.bagla(this, [this](int) { hesaplariYaz(); });
    _c->seciliHesapId.bagla(this, [this](int64_t) { hesaplariYaz(); });
    NavigasyonGeri::kisayollariKur(this, [this] { _c->onKapat(); });
    // Opens on the message; not as the screen's focus proxy, which would pull the message box
    // ahead in the Tab chain and leave the controls above it out of the loop.
    EkranBase::ilkKontrolAta(this, _editor);
}

void SmsApiEditorEkran::showEvent(QShowEvent* olay)
{
    EkranBase::showEvent(olay);
    // The template chooser covers the screen before it ever had the keys: once it closes the
    // keys go to the message, not to the first control of the stack's chain (the back button).
    if (QWidget* f = focusWidget(); !f || !isAncestorOf(f))
        _editor->alan()->setFocus(Qt::OtherFocusReason);
}

void SmsApiEditorEkran::hesaplariYaz()
{
    // Raised for the whole refill, so that the handler of the box ignores anything arriving while
    // rows and list do not match yet.
    _yaziliyor = true;
    _hesap->clear();
    // Stays -1 when the selected id is not in the list. It is set explicitly after the loop,
    // because Qt selects the first row by itself when an empty box gets its first item.
    int secili = -1;
    for (size_t i = 0; i < _c->hesaplar.size(); ++i) {
        _hesap->addItem(_c->hesaplar[i].c);
        if (_c->hesaplar[i].a == _c->seciliHesapId())
            secili = int(i);
    }
    _hesap->setCurrentIndex(secili);
    _yaziliyor = false;
}
