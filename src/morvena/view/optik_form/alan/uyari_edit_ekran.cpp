/*
 * Builds the notice editor's widgets once and ties them to the controller in both directions. What
 * the user types goes into the controller's observables, and the bindings bring values set by the
 * controller back into the widgets. A new kind raises degisim, which runs ciz to pick the visible
 * rows, while typing only rewrites the messages. _ciziliyor and the comparisons before each text
 * is set keep the two directions from feeding each other.
 */
#include "morvena/view/optik_form/alan/uyari_edit_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/core/data_sabitleri.h"
#include "morvena/core/dil.h"
#include "morvena/view/okul/ekran_parcalari.h"
#include "morvena/view/optik_form/alan/optik_edit_parcalari.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

UyariEditEkran::UyariEditEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<UyariEditController>());
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = optik_edit_parcalari::sutun(this);
    const auto cubuk = optik_edit_parcalari::cubuk(this, sutun, _c, dil.tamam(), QStringLiteral("tamam"));
    _baslik = cubuk.baslik;
    QToolButton* tamam = cubuk.eylem;
    _c->baslik.bagla(_baslik, [this](const QString& m) { _baslik->setText(m); });

    auto* form = new QWidget;
    auto* fs = new QVBoxLayout(form);
    // Registers the row with its message line. ciz and mesajlariYaz look rows up with at, which
    // throws for a missing one, so the rows must exist before either runs.
    const auto kutu = [this, form](Satir ad, const QString& etiketMetni, QWidget* kontrol) {
        return _satirlar.kutu(ad, form, etiketMetni, kontrol);
    };
    const auto yanYana = [fs](QWidget* a, QWidget* b) { optik_edit_parcalari::yanYana(fs, a, b); };
    const auto dokun = [this](Satir ad) { _satirlar.dokun(ad); };

    _tur = new QComboBox(form);
    _tur->setObjectName(QStringLiteral("tur"));
    _tur->setFocusPolicy(Qt::StrongFocus);
    // The value is stored as a qlonglong, the same type ciz searches for with findData.
    for (const AdDeger& d : DataSabitleri::formUyariTypeListe())
        _tur->addItem(d.ad, QVariant::fromValue(d.deger.toLongLong()));
    fs->addWidget(kutu(tur, dil.tur(), _tur));
    // activated fires only when the user picks an item, so the index set in ciz does not come back
    // here.
    connect(_tur, &QComboBox::activated, this, [this, dokun](int i) {
        // Marked first, because onTurSecildi raises degisim and the redraw that follows writes
        // messages by the touched flags.
        dokun(tur);
        _c->onTurSecildi(_tur->itemData(i).toLongLong());
    });

    _aciklama = new QPlainTextEdit(form);
    _aciklama->setObjectName(QStringLiteral("aciklama"));
    _aciklama->setTabChangesFocus(true);
    const int satirBoy = _aciklama->fontMetrics().lineSpacing();
    // Room for five to ten lines: with a line spacing of 16 the box is 92 to 172 pixels high.
    _aciklama->setMinimumHeight(satirBoy * 5 + 12);
    _aciklama->setMaximumHeight(satirBoy * 10 + 12);
    fs->addWidget(kutu(aciklama, dil.aciklama(), _aciklama));
    connect(_aciklama, &QPlainTextEdit::textChanged, this, [this, dokun] {
        // textChanged also fires when the binding below fills the box; without this check, loading
        // a notice would mark the row as touched.
        if (_ciziliyor)
            return;
        dokun(aciklama);
        _c->aciklamaMetni.set(_aciklama->toPlainText());
        mesajlariYaz();
    });

    _sol = optik_edit_parcalari::sayiKutusu(form);
    _sol->setObjectName(QStringLiteral("sol"));
    _ust = optik_edit_parcalari::sayiKutusu(form);
    _ust->setObjectName(QStringLiteral("ust"));
    yanYana(kutu(sol, Dil::inst().solBosluk(), _sol), kutu(ust, Dil::inst().ustBosluk(), _ust));
    _genislik = optik_edit_parcalari::sayiKutusu(form);
    _genislik->setObjectName(QStringLiteral("genislik"));
    _yukseklik = optik_edit_parcalari::sayiKutusu(form);
    _yukseklik->setObjectName(QStringLiteral("yukseklik"));
    yanYana(kutu(genislik, dil.genislik(), _genislik), kutu(yukseklik, dil.yukseklik(), _yukseklik));
    const std::tuple<Satir, QLineEdit*, Gozlenebilir<QString>*> kutular[] = {{sol, _sol, &_c->solMetni},
                                                                             {ust, _ust, &_c->ustMetni},
                                                                             {genislik, _genislik, &_c->genislikMetni},
                                                                             {yukseklik, _yukseklik, &_c->yukseklikMetni}};
    for (const auto& [satirAdi, e, deger] : kutular) {
        // Plain copies for the lambdas, which live on after the kutular array is gone.
        const Satir sa = satirAdi;
        QLineEdit* alan = e;
        Gozlenebilir<QString>* d = deger;
        // textEdited, unlike textChanged, stays silent on setText, so loading values does not
        // touch the row.
        connect(alan, &QLineEdit::textEdited, this, [this, sa, d](const QString& m) {
            _satirlar.dokun(sa);
            d->set(m);
            mesajlariYaz();
        });
        d->bagla(alan, [alan](const QString& m) {
            // A typed text comes back here unchanged; setting it again would move the cursor to
            // the end.
            if (alan->text() != m)
                alan->setText(m);
        });
        connect(alan, &QLineEdit::returnPressed, tamam, &QToolButton::click);
    }

    auto* resimKutu = new QWidget(form);
    auto* rs = new QVBoxLayout(resimKutu);
    rs->setContentsMargins(0, 0, 0, 0);
    auto* dugmeler = new QHBoxLayout;
    const QString secYazi = StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemSec(dil.resim()));
    auto* sec = ekran_parcalari::metinDugme(secYazi, [this] {
        auto t = _c->onResimSec();
        Q_UNUSED(t);
    }, resimKutu);
    sec->setObjectName(QStringLiteral("resimSec"));
    auto* kirp = ekran_parcalari::metinDugme(dil.kirp(), [this] { _c->onResimKirp(); }, resimKutu);
    kirp->setObjectName(QStringLiteral("kirp"));
    dugmeler->addWidget(sec);
    dugmeler->addWidget(kirp);
    dugmeler->addStretch(1);
    rs->addLayout(dugmeler);
    _resim = new QLabel(resimKutu);
    _resim->setObjectName(QStringLiteral("resim"));
    _resim->setAccessibleName(dil.resim());
    _resim->setAlignment(Qt::AlignCenter);
    _resim->setMinimumHeight(40);
    rs->addWidget(_resim);
    // This row has no message line, so mesajlariYaz must not list it: yaz would throw on the
    // lookup.
    _satirlar.yerlestir(resim, resimKutu);
    fs->addWidget(resimKutu);
    _c->resim.bagla(_resim, [this](const std::optional<QByteArray>& b) {
        QPixmap p;
        // No bytes, or bytes that do not decode, clear the label. Only wide pictures are scaled,
        // keeping their ratio: 1200 x 900 is shown as 400 x 300.
        if (b && p.loadFromData(*b))
            _resim->setPixmap(p.width() > 400 ? p.scaledToWidth(400, Qt::SmoothTransformation) : p);
        else
            _resim->clear();
    });

    optik_edit_parcalari::govde(this, sutun, Dil::inst().bilgilendirmeAlani(), form);

    auto* yukleyici = new Loader(this);
    yukleyici->bagla(_c->isBusy);

    _c->degisim.bagla(this, [this](int) { ciz(); });
    _c->aciklamaMetni.bagla(_aciklama, [this](const QString& m) {
        if (_aciklama->toPlainText() != m) {
            // setPlainText emits textChanged before it returns, so the flag has to be up around
            // the call.
            _ciziliyor = true;
            _aciklama->setPlainText(m);
            _ciziliyor = false;
        }
    });
    // The count only grows, so after the first refused save all messages stay on while the screen
    // is open.
    _c->dogrulama.bagla(this, [this](int n) {
        _satirlar.hepsiniGoster(n > 0);
        mesajlariYaz();
    });
    // Escape and Alt+Left take the same path as the close button, so they ask about changes too.
    optik_edit_parcalari::geriVeOdak(this, _tur, [this] { _c->onKapat(); });
}

void UyariEditEkran::ciz()
{
    if (_ciziliyor)
        return;
    _ciziliyor = true;
    {
        const QSignalBlocker b(_tur);
        // findData gives -1 for a kind that is not in the list, which leaves the box with nothing
        // selected.
        _tur->setCurrentIndex(_tur->findData(QVariant::fromValue(qlonglong(_c->uyari.k))));
    }
    // A hidden row keeps its text but cannot block a save, since the controller checks the text
    // and the height only for kinds that show them.
    _satirlar.satir(aciklama)->setVisible(_c->isAciklamaSatiri());
    _satirlar.satir(yukseklik)->setVisible(_c->isYukseklikSatiri());
    _satirlar.satir(resim)->setVisible(_c->isResimSatiri());
    mesajlariYaz();
    _ciziliyor = false;
}

void UyariEditEkran::mesajlariYaz()
{
    // The left and top rows are left out because the controller has no check for them.
    _satirlar.yaz({
        {tur, _c->turHatasi()},
        {aciklama, _c->aciklamaHatasi()},
        {genislik, _c->genislikHatasi()},
        {yukseklik, _c->yukseklikHatasi()},
    });
}
