/*
 * Builds the layout editor's widgets and ties them to the controller. The constructor makes the
 * fixed parts once, while satirlariKur throws away and rebuilds the field rows each time
 * satirlarHazir changes. Edits go to the controller first and mesajlariYaz then reads its texts
 * back to choose the messages. _dokunuldu holds the messages back until the user types or saves,
 * and formSifirlama lowers it again for the next layout.
 */
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_edit_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/erisim.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QLabel* yeeMesajEtiketi(QWidget* ebeveyn)
{
    auto* l = new QLabel(ebeveyn);
    l->setStyleSheet(QStringLiteral("color: #d32f2f;"));
    return l;
}

QLineEdit* yeeSayiAlani(const QString& etiket, const QString& metin, QWidget* ebeveyn)
{
    auto* e = new QLineEdit(metin, ebeveyn);
    e->setAccessibleName(etiket);
    e->setPlaceholderText(etiket);
    // The pattern also accepts empty text, so clearing the input still reports an edit and the
    // message for an empty field can appear. The input owns the validator as its parent.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}
}

YerlesimEditEkran::YerlesimEditEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<YerlesimEditController>());
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto* kapat = ekran_parcalari::ikonDugme(QStringLiteral("✕"), dil.kapat(), [this] { _c->onKapat(); }, this);
    kapat->setObjectName(QStringLiteral("kapat"));
    auto* kaydet = ekran_parcalari::metinDugme(dil.kaydet(), [this] {
        // Trying to save counts as touching the form, so messages must be switched on before they
        // are written; otherwise a save on an untouched blank form would mark no input.
        _dokunuldu = true;
        mesajlariYaz();
        // The result is not awaited here: the controller reports the outcome itself and signals
        // the screen when the form has to change.
        auto t = _c->kaydet();
        Q_UNUSED(t);
    }, this);
    kaydet->setObjectName(QStringLiteral("kaydet"));
    Erisim::kaydetKisayolu(this, kaydet);
    _baslik = new QLabel(this);
    _baslik->setObjectName(QStringLiteral("baslik"));
    AppBarOzel::Secenek s;
    s.leading = kapat;
    s.actions = {kaydet};
    sutun->addWidget(new AppBarOzel(_baslik, s, this));

    auto* form = new QWidget;
    auto* fs = new QVBoxLayout(form);
    const QString adEtiketi = dil.ad();
    auto* etiket = new QLabel(adEtiketi, form);
    _ad = new QLineEdit(form);
    _ad->setObjectName(QStringLiteral("ad"));
    _ad->setAccessibleName(adEtiketi);
    _ad->setPlaceholderText(adEtiketi);
    etiket->setBuddy(_ad);
    _adMesaj = yeeMesajEtiketi(form);
    _adMesaj->setObjectName(QStringLiteral("adMesaji"));
    fs->addWidget(etiket);
    fs->addWidget(_ad);
    fs->addWidget(_adMesaj);
    _satirlar = new QWidget(form);
    _satirDuzeni = new QVBoxLayout(_satirlar);
    _satirDuzeni->setContentsMargins(0, 0, 0, 0);
    fs->addWidget(_satirlar);

    // textEdited fires for the user's typing but not for setText, so the refill in satirlariKur
    // neither marks the form as touched nor writes back to the controller.
    connect(_ad, &QLineEdit::textEdited, this, [this](const QString& m) {
        _dokunuldu = true;
        _c->onAdDegisti(m);
        mesajlariYaz();
    });
    connect(_ad, &QLineEdit::returnPressed, kaydet, &QToolButton::click);
    // Takes any arguments, since the title is computed from the controller and not from the value
    // that changed.
    const auto basligiYaz = [this](auto&&...) { _baslik->setText(_c->ekranBasligi()); };
    _c->isGuncelleme.bagla(_baslik, basligiYaz);
    _c->satirlarHazir.bagla(this, [this](int) { satirlariKur(); });
    // Runs before the rows are rebuilt, so the messages cleared here still belong to the old rows.
    // The counter starts at 0, and a call with 0 leaves the focus alone.
    _c->formSifirlama.bagla(this, [this](int n) {
        _dokunuldu = false;
        mesajlariYaz();
        // The field rows are made anew for the next layout; typing starts again at the name.
        if (n > 0)
            _ad->setFocus();
    });

    auto* govde = new QWidget;
    auto* gs = new QVBoxLayout(govde);
    gs->addWidget(new Cerceve(StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemBilgileri(_c->itemAd)), form,
                              nullptr, false, govde));
    gs->addStretch(1);
    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // No stop of its own for Tab: it scrolls to the control that has the focus.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);
    NavigasyonGeri::kisayollariKur(this, [this] { _c->onKapat(); });
    // The focus is asked for once control is back in the event loop, after the constructor has
    // ended. With _ad as context the call is dropped if the input is gone by then.
    QTimer::singleShot(0, _ad, [this] { _ad->setFocus(); });
}

void YerlesimEditEkran::satirlariKur()
{
    const DilGenel& dil = DilGenel::inst();
    // takeAt hands over the layout item but not its widget, so each is released separately. The
    // row widget goes through deleteLater, which lets events under way finish before it is
    // destroyed.
    while (QLayoutItem* i = _satirDuzeni->takeAt(0)) {
        if (QWidget* w = i->widget())
            w->deleteLater();
        delete i;
    }
    // These lists point into the rows just given up, so they are emptied before new rows fill
    // them.
    _basliklar.clear();
    _siralamalar.clear();
    _genislikler.clear();
    _siralamaMesajlari.clear();
    _genislikMesajlari.clear();
    // Writing only a differing text keeps the cursor and the undo history, which setText would
    // reset.
    if (_ad->text() != _c->adMetni)
        _ad->setText(_c->adMetni);
    const YerlesimPtr y = _c->calisan();
    // Remembers the last input of the chain so that Tab runs from the name to the first order, its
    // width, then the next row's order.
    QWidget* onceki = _ad;
    // Each row needs a field and its texts. The width texts need no check of their own, as
    // calisanAta fills both text lists in the same loop.
    for (size_t i = 0; i < y->c.size() && i < _c->siralamaMetinleri.size(); ++i) {
        auto* satir = new QWidget(_satirlar);
        auto* izgara = new QGridLayout(satir);
        izgara->setContentsMargins(0, 8, 0, 0);
        auto* baslik = new QLabel(_c->getAlanAdi(y->c[i]), satir);
        QFont kalin = baslik->font();
        kalin.setBold(true);
        baslik->setFont(kalin);
        izgara->addWidget(baslik, 0, 0, 1, 2);
        auto* siralama = yeeSayiAlani(dil.siralama(), _c->siralamaMetinleri[i], satir);
        auto* genislik = yeeSayiAlani(dil.genislik(), _c->genislikMetinleri[i], satir);
        // Every row uses the same two input names, so the field's heading is added as description
        // to let a screen reader tell the rows apart.
        siralama->setAccessibleDescription(baslik->text());
        genislik->setAccessibleDescription(baslik->text());
        auto* siralamaEtiket = new QLabel(dil.siralama(), satir);
        siralamaEtiket->setBuddy(siralama);
        auto* genislikEtiket = new QLabel(dil.genislik(), satir);
        genislikEtiket->setBuddy(genislik);
        izgara->addWidget(siralamaEtiket, 1, 0);
        izgara->addWidget(genislikEtiket, 1, 1);
        izgara->addWidget(siralama, 2, 0);
        izgara->addWidget(genislik, 2, 1);
        auto* siralamaMesaj = yeeMesajEtiketi(satir);
        auto* genislikMesaj = yeeMesajEtiketi(satir);
        izgara->addWidget(siralamaMesaj, 3, 0);
        izgara->addWidget(genislikMesaj, 3, 1);
        // The row's position is captured by value and serves as the field index in the controller.
        // It holds as long as the field order stays the same, and a new layout brings new rows.
        connect(siralama, &QLineEdit::textEdited, this, [this, i](const QString& m) {
            _dokunuldu = true;
            _c->onSiralamaDegisti(i, m);
            mesajlariYaz();
        });
        connect(genislik, &QLineEdit::textEdited, this, [this, i](const QString& m) {
            _dokunuldu = true;
            _c->onGenislikDegisti(i, m);
            mesajlariYaz();
        });
        setTabOrder(onceki, siralama);
        setTabOrder(siralama, genislik);
        onceki = genislik;
        _basliklar.push_back(baslik);
        _siralamalar.push_back(siralama);
        _genislikler.push_back(genislik);
        _siralamaMesajlari.push_back(siralamaMesaj);
        _genislikMesajlari.push_back(genislikMesaj);
        _satirDuzeni->addWidget(satir);
    }
    _baslik->setText(_c->ekranBasligi());
    mesajlariYaz();
}

void YerlesimEditEkran::mesajlariYaz()
{
    // Messages show once the user has typed or tried to save, as a form validated while typing.
    _adMesaj->setText(_dokunuldu ? YerlesimEditController::adHatasi(_c->adMetni) : QString());
    // Labels and texts can differ in number for a moment: after an add the controller already
    // holds the next layout's texts while the old rows still stand. Stopping at the shorter list
    // keeps both accesses in range; the width labels are added in step with the order labels.
    for (size_t i = 0; i < _siralamaMesajlari.size() && i < _c->siralamaMetinleri.size(); ++i) {
        _siralamaMesajlari[i]->setText(_dokunuldu ? YerlesimEditController::siralamaHatasi(_c->siralamaMetinleri[i])
                                                  : QString());
        _genislikMesajlari[i]->setText(_dokunuldu ? YerlesimEditController::genislikHatasi(_c->genislikMetinleri[i])
                                                  : QString());
    }
}
