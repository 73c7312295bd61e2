/*
 * Builds the school editor's form in code and ties it to the controller. Typed text goes to
 * onAdDegisti and comes back through the ad binding, which fills the field and its message; the
 * save button and the Enter key lead to kaydet, the close button and the back shortcuts to
 * onKapat. The _dokunuldu flag is shared by the handlers and holds the message back until the user
 * has typed.
 */
#include "morvena/view/okul/okul_edit_ekran.h"

#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/erisim.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

OkulEditEkran::OkulEditEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<OkulEditController>());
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
    const auto basligiYaz = [this, baslik] { baslik->setText(_c->baslik()); };
    _c->isGuncelleme.bagla(baslik, [basligiYaz](bool) { basligiYaz(); });

    auto* form = new QWidget;
    auto* fs = new QVBoxLayout(form);
    auto* etiket = new QLabel(dil.okul(), form);
    _ad = new QLineEdit(form);
    _ad->setObjectName(QStringLiteral("ad"));
    _ad->setAccessibleName(dil.okul());
    _ad->setPlaceholderText(dil.okul());
    etiket->setBuddy(_ad);
    _mesaj = new QLabel(form);
    _mesaj->setObjectName(QStringLiteral("adMesaji"));
    _mesaj->setStyleSheet(QStringLiteral("color: #d32f2f;"));
    fs->addWidget(etiket);
    fs->addWidget(_ad);
    fs->addWidget(_mesaj);
    // textEdited fires for the user's typing but not for setText, so a name filled in by the
    // controller does not count as touched. The flag is set before onAdDegisti because the ad
    // binding reads it.
    connect(_ad, &QLineEdit::textEdited, this, [this](const QString& m) {
        _dokunuldu = true;
        _c->onAdDegisti(m);
    });
    connect(_ad, &QLineEdit::returnPressed, kaydet, &QToolButton::click);
    // The comparison avoids a needless setText while the user types, which would move the cursor
    // to the end of the text.
    _c->ad.bagla(_ad, [this](const QString& m) {
        if (_ad->text() != m)
            _ad->setText(m);
        _mesaj->setText(_dokunuldu ? OkulEditController::adHatasi(m) : QString());
    });
    // Lowering the flag keeps the emptied field from being reported as an error before the next
    // name is typed.
    _c->formSifirlama.bagla(_ad, [this](int) {
        _dokunuldu = false;
        _mesaj->clear();
    });
    auto* govde = new QWidget;
    auto* gs = new QVBoxLayout(govde);
    gs->addWidget(new Cerceve(StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemBilgileri(dil.okul())), form,
                              nullptr, false, govde));
    gs->addStretch(1);
    sutun->addWidget(govde, 1);
    NavigasyonGeri::kisayollariKur(this, [this] { _c->onKapat(); });
    // Focus waits for the next turn of the event loop, after construction is over; with _ad as
    // context the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, _ad, [this] { _ad->setFocus(); });
}
