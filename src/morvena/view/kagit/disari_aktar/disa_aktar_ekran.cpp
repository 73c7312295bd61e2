/*
 * Builds the export screen: document types and a custom extension, then class and layout, then
 * sorting and decimals. Setting rows write their value through a kagit::Ayar object and pass it to
 * the controller's ayar, while the extension, class and layout go to controller methods. In the
 * other direction, the class and layout boxes are redrawn from the controller's observables. Save
 * and share start controller tasks from the app bar.
 */
#include "morvena/view/kagit/disari_aktar/disa_aktar_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/erisim.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_ayar_widgetlari.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Lays out label, control and an optional extra widget in one row; ek may be null. The buddy link
// and the accessible name tie the label's text to the control for keyboard and screen reader use.
QWidget* daeEtiketli(const QString& etiket, QWidget* kontrol, QWidget* ek, QWidget* ebeveyn)
{
    auto* w = new QWidget(ebeveyn);
    auto* s = new QHBoxLayout(w);
    s->setContentsMargins(16, 4, 16, 4);
    auto* l = new QLabel(etiket, w);
    l->setBuddy(kontrol);
    kontrol->setAccessibleName(etiket);
    s->addWidget(l);
    s->addWidget(kontrol, 1);
    if (ek)
        s->addWidget(ek);
    return w;
}
}

void DisaAktarEkran::kaydet()
{
    Navigasyon::instance().kaydet(DisariAktarController::rota, [] { return new DisaAktarEkran; });
}

DisaAktarEkran::DisaAktarEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // Comes first because the bindings and initial fills below all go through _c.
    _c = controllerAta(std::make_unique<DisariAktarController>());
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto* kapat = ekran_parcalari::ikonDugme(QStringLiteral("✕"), dil.kapat(), [] { Navigasyon::instance().pop(); }, this);
    kapat->setObjectName(QStringLiteral("kapat"));
    auto* kaydetDugme = ekran_parcalari::ikonDugme(QStringLiteral("💾"), dil.kaydet(), [this] {
        // The click handler is no coroutine: it starts the task and returns without waiting for
        // its result.
        auto t = _c->onKaydet();
        Q_UNUSED(t);
    }, this);
    kaydetDugme->setObjectName(QStringLiteral("kaydet"));
    Erisim::kaydetKisayolu(this, kaydetDugme);
    auto* paylas = ekran_parcalari::ikonDugme(QStringLiteral("⇪"), dil.paylas(), [this] {
        auto t = _c->onPaylas();
        Q_UNUSED(t);
    }, this);
    paylas->setObjectName(QStringLiteral("paylas"));
    auto* baslik = new QLabel(dil.disariAktar(), this);
    AppBarOzel::Secenek s;
    s.leading = kapat;
    s.actions = {kaydetDugme, paylas};
    sutun->addWidget(new AppBarOzel(baslik, s, this));

    auto* govde = new QWidget;
    auto* gs = new QVBoxLayout(govde);
    gs->setContentsMargins(0, 8, 0, 8);
    // Only supplies the starting values. It is gone once the constructor returns, so each callback
    // below creates its own settings object instead of capturing this one.
    const kagit::Ayar a;
    gs->addWidget(new BaslikWidget(dil.dokumanTuru(), govde));
    gs->addWidget(new TextWidget(a.isTextDisaAktar(), [this](bool d) {
        kagit::Ayar y;
        y.isTextDisaAktar(d);
        _c->ayar.set(y);
    }));
    gs->addWidget(new CsvWidget(a.isCsvDisaAktar(), [this](bool d) {
        kagit::Ayar y;
        y.isCsvDisaAktar(d);
        _c->ayar.set(y);
    }));
    gs->addWidget(new ResimWidget(a.isResimDisaAktar(), [this](bool d) {
        kagit::Ayar y;
        y.isResimDisaAktar(d);
        _c->ayar.set(y);
    }));
    _uzanti = new QLineEdit(a.disariAktarOzelUzanti(), govde);
    _uzanti->setObjectName(QStringLiteral("uzanti"));
    _uzanti->setMaxLength(DisariAktarController::ozelUzantiEnFazla);
    // The pattern must fit the whole text: letters and digits of any script are accepted, as is an
    // empty field, while a dot or a space is refused. "tar2" can be typed, ".csv" cannot.
    _uzanti->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\p{L}\\p{N}]*")), _uzanti));
    // The two words swap places under a right-to-left interface.
    const QString uzantiEtiket = GenelAyar::inst().textDirection() == Qt::RightToLeft
                                     ? dil.dosya() + QLatin1Char(' ') + dil.ozel()
                                     : dil.ozel() + QLatin1Char(' ') + dil.dosya();
    // textEdited fires for the user's typing only, so text set by code would not reach the
    // controller.
    connect(_uzanti, &QLineEdit::textEdited, this, [this](const QString& m) { _c->onOzelUzantiDegisti(m); });
    gs->addWidget(daeEtiketli(uzantiEtiket, _uzanti, nullptr, govde));
    auto* cizgi = new QFrame(govde);
    cizgi->setFrameShape(QFrame::HLine);
    gs->addWidget(cizgi);

    gs->addWidget(new BaslikWidget(StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemAyarlari(Dil::inst().kagit())), govde));
    _sinif = new QComboBox(govde);
    _sinif->setObjectName(QStringLiteral("sinif"));
    gs->addWidget(daeEtiketli(Dil::inst().sinif(), _sinif, nullptr, govde));
    _yerlesim = new QComboBox(govde);
    _yerlesim->setObjectName(QStringLiteral("yerlesim"));
    // Sizes the box for about 12 characters instead of its longest entry, so a long layout name
    // cannot widen the row.
    _yerlesim->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    _yerlesim->setMinimumContentsLength(12);
    _yerlesimEkle = ekran_parcalari::ikonDugme(QStringLiteral("⊕"), StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemEkle(dil.yerlesim())), [this] {
        auto t = _c->onYerlesimEkle();
        Q_UNUSED(t);
    }, govde);
    _yerlesimEkle->setObjectName(QStringLiteral("yerlesimEkle"));
    gs->addWidget(daeEtiketli(dil.yerlesim(), _yerlesim, _yerlesimEkle, govde));

    gs->addWidget(new BaslikWidget(StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemAyarlari(dil.data())), govde));
    gs->addWidget(new kagit::SiralamaWidget(int(a.siralamaType()), [this](int d) {
        kagit::Ayar y;
        y.siralamaType(d);
        _c->ayar.set(y);
    }, govde));
    gs->addWidget(new SiralamaYonTypeWidget(int(a.siralamaYonType()), [this](int d) {
        kagit::Ayar y;
        y.siralamaYonType(d);
        _c->ayar.set(y);
    }, govde));
    gs->addWidget(new OndalikliSayiBasamakAdedWidget(int(a.ondalikliSayiBasamakAdedDisariAktar()), [this](int d) {
        kagit::Ayar y;
        y.ondalikliSayiBasamakAdedDisariAktar(d);
        _c->ayar.set(y);
    }));
    gs->addStretch(1);
    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // No stop of its own for Tab: it scrolls to the control that has the focus.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    // The scroll area takes ownership of govde, which was created without a parent.
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);

    // Rebuilds the whole class box from the controller. It serves both bindings below, since a new
    // list and a new choice each need the selected entry found again.
    const auto siniflariCiz = [this] {
        // Keeps the box silent while it is emptied and refilled, when its current index changes
        // several times.
        const QSignalBlocker b(_sinif);
        _sinif->clear();
        for (const QString& s : _c->sinifListe.liste())
            _sinif->addItem(s);
        // If the chosen class is not in the list, findText() returns -1 and the box shows no
        // selection.
        _sinif->setCurrentIndex(_sinif->findText(_c->secilenSinif(), Qt::MatchExactly));
    };
    _c->sinifListe.bagla(_sinif, [siniflariCiz](const std::vector<QString>&) { siniflariCiz(); });
    _c->secilenSinif.bagla(_sinif, [siniflariCiz](const QString&) { siniflariCiz(); });
    // activated comes from the user's choice and not from setCurrentIndex(), so a redraw does not
    // report back to the controller. A negative index is passed on as the text for all classes.
    connect(_sinif, &QComboBox::activated, this, [this](int i) {
        _c->onSinifSecildi(i < 0 ? DilGenel::inst().tumu() : _sinif->itemText(i));
    });
    _c->yerlesimDegisti.bagla(_yerlesim, [this](int) { yerlesimleriDoldur(); });
    connect(_yerlesim, &QComboBox::activated, this, [this](int i) {
        // The box index is used directly as an index into yerlesimler; one outside the vector is
        // passed on as null.
        _c->onYerlesimSecildi(i >= 0 && size_t(i) < _c->yerlesimler.size() ? _c->yerlesimler[size_t(i)] : nullptr);
    });

    // Created after the other children, so Qt stacks it above them.
    auto* yukleniyor = new Loader(this);
    yukleniyor->bagla(_c->mesgul);
    // No focus proxy: the screen opens on its first row, and Tab, coming round to the screen,
    // goes on from it rather than jumping to a field further down.
    NavigasyonGeri::kisayollariKur(this, [] { Navigasyon::instance().pop(); });
}

// Adds the entries in the order of yerlesimler, without filtering or sorting, because the
// selection handler uses the box index to find the layout in that vector.
void DisaAktarEkran::yerlesimleriDoldur()
{
    const QSignalBlocker b(_yerlesim);
    _yerlesim->clear();
    for (const YerlesimPtr& y : _c->yerlesimler)
        _yerlesim->addItem(y->b);
    // Qt selects the first item added to an empty box; this clears that choice, so no layout
    // appears picked after a refill.
    _yerlesim->setCurrentIndex(-1);
}
