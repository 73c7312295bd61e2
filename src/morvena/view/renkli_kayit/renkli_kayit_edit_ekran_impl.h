/*
 * Builds the editor's widgets in its constructor and ties them to the controller in both
 * directions. Typed text and the buttons call the controller, and the handler bound to `degisim`
 * copies the record back into the title, name field, message and colour button. `_dokunuldu` links
 * the two paths: it holds back the name error until the user has typed, and a form reset lowers it
 * again.
 */
#pragma once

#include "morvena/view/renkli_kayit/renkli_kayit_edit_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/erisim.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

template <class C>
RenkliKayitEditEkran<C>::RenkliKayitEditEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // Has to come first: the button handlers and the label texts below read `_c`. Ownership goes
    // to the base with the unique_ptr, and `_c` is a plain pointer to the same object.
    _c = controllerAta(std::make_unique<C>());
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto* kapat = ekran_parcalari::ikonDugme(QStringLiteral("✕"), dil.kapat(), [this] { _c->onKapat(); }, this);
    kapat->setObjectName(QStringLiteral("kapat"));
    auto* kaydet = ekran_parcalari::metinDugme(dil.kaydet(), [this] {
        auto t = _c->kaydet();
        Q_UNUSED(t);
    }, this);
    kaydet->setObjectName(QStringLiteral("kaydet"));
    Erisim::kaydetKisayolu(this, kaydet);
    auto* baslik = new QLabel(this);
    baslik->setObjectName(QStringLiteral("baslik"));
    AppBarOzel::Secenek s;
    s.leading = kapat;
    s.actions = {kaydet};
    sutun->addWidget(new AppBarOzel(baslik, s, this));

    const QString adEtiketi = StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemAd(_c->itemAd));
    auto* form = new QWidget;
    auto* fs = new QVBoxLayout(form);
    auto* etiket = new QLabel(adEtiketi, form);
    _ad = new QLineEdit(form);
    _ad->setObjectName(QStringLiteral("ad"));
    _ad->setAccessibleName(adEtiketi);
    _ad->setPlaceholderText(adEtiketi);
    etiket->setBuddy(_ad);
    _mesaj = new QLabel(form);
    _mesaj->setObjectName(QStringLiteral("adMesaji"));
    _mesaj->setStyleSheet(QStringLiteral("color: #d32f2f;"));
    fs->addWidget(etiket);
    fs->addWidget(_ad);
    fs->addWidget(_mesaj);

    // The colour row: picking opens the palette, the clear button shows only while a colour is set.
    auto* renkSatiri = new QWidget(form);
    auto* rs = new QHBoxLayout(renkSatiri);
    rs->setContentsMargins(0, 0, 0, 0);
    const QString renkYazi = StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemSec(dil.renk()));
    _renk = ekran_parcalari::metinDugme(renkYazi, [this] {
        auto t = _c->renkSec();
        Q_UNUSED(t);
    }, renkSatiri);
    _renk->setObjectName(QStringLiteral("renk"));
    _renk->setAutoRaise(false);
    _renk->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _renk->setMinimumHeight(40);
    _temizle = ekran_parcalari::ikonDugme(QStringLiteral("✕"), dil.temizle(), [this] { _c->setRenk(std::nullopt); },
                                          renkSatiri);
    _temizle->setObjectName(QStringLiteral("renkTemizle"));
    rs->addWidget(_renk, 1);
    rs->addWidget(_temizle);
    fs->addWidget(renkSatiri);

    // `textEdited` reports the user's typing but not `setText`, so filling the field from the
    // record neither marks it as touched nor loops back here. The flag is raised before the call
    // so that a redraw started by it can already show the error.
    connect(_ad, &QLineEdit::textEdited, this, [this](const QString& m) {
        _dokunuldu = true;
        _c->onAdDegisti(m);
    });
    // Enter goes through the button's own click, so it takes the same path as the mouse and does
    // nothing while the button is disabled.
    connect(_ad, &QLineEdit::returnPressed, kaydet, &QToolButton::click);
    _c->degisim.bagla(this, [this, baslik](int) {
        baslik->setText(_c->baslik());
        // `setText` moves the cursor to the end. Skipping it when the texts agree lets the user
        // type in the middle of a name.
        if (_ad->text() != _c->kayit.c)
            _ad->setText(_c->kayit.c);
        _mesaj->setText(_dokunuldu ? C::adHatasi(_c->kayit.c) : QString());
        const auto renk = _c->kayit.getRenk();
        // HexArgb keeps the alpha: half-transparent red becomes #80ff0000. Without a colour the
        // empty style sheet brings back the normal look.
        _renk->setStyleSheet(renk ? QStringLiteral("QToolButton { background-color: %1; }").arg(renk->name(QColor::HexArgb))
                                  : QString());
        _temizle->setVisible(renk.has_value());
    });
    _c->isGuncelleme.bagla(baslik, [this, baslik](bool) { baslik->setText(_c->baslik()); });
    // With the flag lowered, a later `degisim` also leaves the message empty until the user types
    // again.
    _c->formSifirlama.bagla(_ad, [this](int) {
        _dokunuldu = false;
        _mesaj->clear();
    });
    auto* govde = new QWidget;
    auto* gs = new QVBoxLayout(govde);
    gs->addWidget(new Cerceve(StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemBilgileri(_c->itemAd)), form,
                              nullptr, false, govde));
    gs->addStretch(1);
    sutun->addWidget(govde, 1);
    NavigasyonGeri::kisayollariKur(this, [this] { _c->onKapat(); });
    // The zero timer puts the focus off until the event loop runs, after this constructor has
    // returned. With `_ad` as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, _ad, [this] { _ad->setFocus(); });
}
