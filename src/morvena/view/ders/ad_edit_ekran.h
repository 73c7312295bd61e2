/*
 * Lays out a single-name editor and keeps it in step with its controller, whose type is the
 * template parameter. Typing goes to the controller, which publishes the name back through an
 * observable; that callback refreshes the field and its message. Whether a message may appear
 * depends on a flag kept here, set by the user's typing and cleared when the controller resets the
 * form for another record.
 */
#pragma once

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/erisim.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// The editor screen of one name: close, title and save in the bar; a frame with the name field
// and its message (shown once the user has typed). Enter saves, Escape closes with the result.
template <class C>
class AdEditEkran : public EkranBase {
public:
    explicit AdEditEkran(QWidget* ebeveyn = nullptr) : EkranBase(ebeveyn)
    {
        _c = controllerAta(std::make_unique<C>());
        const DilGenel& dil = DilGenel::inst();
        auto* sutun = new QVBoxLayout(this);
        sutun->setContentsMargins(0, 0, 0, 0);
        sutun->setSpacing(0);

        auto* kapat = ekran_parcalari::ikonDugme(QStringLiteral("✕"), dil.kapat(), [this] { _c->onKapat(); }, this);
        kapat->setObjectName(QStringLiteral("kapat"));
        _kaydet = ekran_parcalari::metinDugme(dil.kaydet(), [this] {
            // The task object is dropped at once, but the coroutine runs on without it.
            auto t = _c->kaydet();
            Q_UNUSED(t);
        }, this);
        _kaydet->setObjectName(QStringLiteral("kaydet"));
        Erisim::kaydetKisayolu(this, _kaydet);
        auto* baslik = new QLabel(this);
        baslik->setObjectName(QStringLiteral("baslik"));
        AppBarOzel::Secenek s;
        s.leading = kapat;
        s.actions = {_kaydet};
        sutun->addWidget(new AppBarOzel(baslik, s, this));
        // The controller stores the opening name before it switches the mode, so baslik() already
        // has it when this runs.
        _c->isGuncelleme.bagla(baslik, [this, baslik](bool) { baslik->setText(_c->baslik()); });

        auto* form = new QWidget;
        _form = new QVBoxLayout(form);
        auto* etiket = new QLabel(_c->itemAd, form);
        _ad = new QLineEdit(form);
        _ad->setObjectName(QStringLiteral("ad"));
        _ad->setAccessibleName(_c->itemAd);
        _ad->setPlaceholderText(_c->itemAd);
        etiket->setBuddy(_ad);
        _mesaj = new QLabel(form);
        _mesaj->setObjectName(QStringLiteral("adMesaji"));
        _mesaj->setStyleSheet(QStringLiteral("color: #d32f2f;"));
        _form->addWidget(etiket);
        _form->addWidget(_ad);
        _form->addWidget(_mesaj);
        // textEdited fires for the user's typing but not for setText, so a name filled in by the
        // controller does not count as touched.
        QObject::connect(_ad, &QLineEdit::textEdited, this, [this](const QString& m) {
            // Set before the controller is told, because that call updates the name and the
            // message callback reads this flag.
            _dokunuldu = true;
            _c->onAdDegisti(m);
        });
        // Enter goes through the button's click, so it takes the same path as the mouse and does
        // nothing while the button is disabled.
        QObject::connect(_ad, &QLineEdit::returnPressed, _kaydet, &QToolButton::click);
        _c->ad.bagla(_ad, [this](const QString& m) {
            // Writing back identical text would move the cursor to the end while the user types in
            // the middle.
            if (_ad->text() != m)
                _ad->setText(m);
            _mesaj->setText(_dokunuldu ? C::adHatasi(m) : QString());
        });
        // After an add the controller empties the name first, which can bring up the empty-field
        // message; this reset comes second and removes it.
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
        // Focus waits for the event loop, after construction has finished; with the field as
        // context, the call is dropped if the field is gone by then.
        QTimer::singleShot(0, _ad, [this] { _ad->setFocus(); });
    }

    C* c() const { return _c; }
    QLineEdit* adAlani() const { return _ad; }
    QLabel* adMesaji() const { return _mesaj; }

protected:
    C* _c;
    // Open to subclasses, which can add rows below the message.
    QVBoxLayout* _form;
    QToolButton* _kaydet;
    QLineEdit* _ad;
    QLabel* _mesaj;
    bool _dokunuldu = false;
};
