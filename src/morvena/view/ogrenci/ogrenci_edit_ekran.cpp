/*
 * Builds the student form and ties it to its controller, which holds the state; the widgets show
 * it and pass input on. satir makes each text field and wires both directions: typing calls
 * metinDegisti, while text and messages come back through bagla. okullariDoldur refills the school
 * picker when the list or the selection changes, and onerileriGoster feeds the suggestions under
 * the class field. Order matters in the constructor: the controller is created first, and code
 * that reads an entry of _alanlar must run after satir has filled it.
 */
#include "morvena/view/ogrenci/ogrenci_edit_ekran.h"

#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/core/dil.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using C = OgrenciEditController;

QLabel* mesajEtiketi(QWidget* ebeveyn)
{
    auto* l = new QLabel(ebeveyn);
    l->setStyleSheet(QStringLiteral("color: #d32f2f;"));
    l->setWordWrap(true);
    return l;
}
}

// `telefon` must be one of the three phone fields, which follow each other in Alan and so give
// offsets 0 to 2; `tur` runs from 0 to 2 as in iletisim.
QToolButton* OgrenciEditEkran::iletisimDugmesi(Alan telefon, int tur) const
{
    return _iletisim[telefon - C::anneTelefon][tur];
}

// Makes a label, field, trailing buttons and message line for one field, and records the field and
// message under `a`. Call it once per field, since a second call would replace those entries.
QWidget* OgrenciEditEkran::satir(Alan a, const QString& etiket, QList<QToolButton*> dugmeler, QWidget* ebeveyn)
{
    auto* kutu = new QWidget(ebeveyn);
    auto* sutun = new QVBoxLayout(kutu);
    sutun->setContentsMargins(0, 4, 0, 4);
    sutun->setSpacing(2);
    auto* yazi = new QLabel(etiket, kutu);
    sutun->addWidget(yazi);
    auto* ic = new QHBoxLayout;
    auto* alan = new QLineEdit(kutu);
    alan->setObjectName(QStringLiteral("alan%1").arg(int(a)));
    alan->setAccessibleName(etiket);
    yazi->setBuddy(alan);
    ic->addWidget(alan, 1);
    // The trailing buttons come after their field, in reading order, although they were made first.
    QWidget* onceki = alan;
    for (QToolButton* d : dugmeler) {
        // The buttons were created with the form as parent; from here they belong to the row.
        d->setParent(kutu);
        ic->addWidget(d);
        QWidget::setTabOrder(onceki, d);
        onceki = d;
    }
    sutun->addLayout(ic);
    auto* mesaj = mesajEtiketi(kutu);
    sutun->addWidget(mesaj);
    _alanlar[a] = alan;
    _mesajlar[a] = mesaj;
    // textEdited fires for typing but not for setText, so a text coming back from the controller
    // does not call metinDegisti again.
    connect(alan, &QLineEdit::textEdited, this, [this, a](const QString& m) { _c->metinDegisti(a, m); });
    _c->metinler[a].bagla(alan, [alan](const QString& m) {
        // setText moves the cursor to the end. Skipping an equal text keeps the cursor in place
        // while the user types in the middle.
        if (alan->text() != m)
            alan->setText(m);
    });
    _c->mesajlar[a].bagla(mesaj, [mesaj](const QString& m) {
        mesaj->setText(m);
        // An empty message hides its label, so a field without an error takes no extra space.
        mesaj->setVisible(!m.isEmpty());
    });
    return kutu;
}

OgrenciEditEkran::OgrenciEditEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<OgrenciEditController>());
    const DilGenel& dil = DilGenel::inst();
    const Dil& uyg = Dil::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto* kapat = ekran_parcalari::ikonDugme(QStringLiteral("✕"), dil.kapat(), [this] { _c->onKapat(); }, this);
    kapat->setObjectName(QStringLiteral("kapat"));
    auto* kaydet = ekran_parcalari::metinDugme(dil.kaydet(), [this] {
        // The task runs on after its object is dropped, so the click handler returns at once even
        // if saving waits on a dialog.
        auto t = _c->kaydet();
        Q_UNUSED(t);
    }, this);
    kaydet->setObjectName(QStringLiteral("kaydet"));
    Erisim::kaydetKisayolu(this, kaydet);
    _baslik = new QLabel(this);
    _baslik->setObjectName(QStringLiteral("baslik"));
    AppBarOzel::Secenek bs;
    bs.leading = kapat;
    bs.actions = {kaydet};
    sutun->addWidget(new AppBarOzel(_baslik, bs, this));

    auto* form = new QWidget;
    auto* fs = new QVBoxLayout(form);

    // 1. Photo with its camera button.
    auto* resimSatiri = new QHBoxLayout;
    auto* resimKutu = new QWidget(form);
    auto* rk = new QVBoxLayout(resimKutu);
    rk->setContentsMargins(0, 0, 0, 0);
    auto* kamera = ekran_parcalari::ikonDugme(QStringLiteral("▣"), dil.fotograf(), [this] { _c->onResimDegistir(); },
                                              resimKutu);
    kamera->setObjectName(QStringLiteral("kamera"));
    resimSatiri->addStretch(1);
    resimSatiri->addWidget(resimKutu);
    resimSatiri->addStretch(1);
    fs->addLayout(resimSatiri);
    // Replaces the picture widget with one for the current student. deleteLater leaves the old one
    // alive until the event loop runs again. The first call also puts the camera button into the
    // layout; later calls move it back below the picture.
    auto resmiCiz = [this, resimKutu, rk, kamera] {
        if (_resim)
            _resim->deleteLater();
        _resim = new DaireselResim(_c->ogrenci->resim.value_or(QByteArray()), 96, 52, resimKutu);
        rk->insertWidget(0, _resim, 0, Qt::AlignHCenter);
        rk->addWidget(kamera, 0, Qt::AlignHCenter);
    };

    // 2. School picker.
    auto* okulYazi = new QLabel(dil.okul(), form);
    fs->addWidget(okulYazi);
    auto* okulSatiri = new QHBoxLayout;
    _okul = new QComboBox(form);
    _okul->setObjectName(QStringLiteral("okul"));
    _okul->setAccessibleName(dil.okul());
    // The width follows the twelve characters set below and not the longest school name, which
    // could otherwise widen the whole form.
    _okul->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    _okul->setMinimumContentsLength(12);
    okulYazi->setBuddy(_okul);
    okulSatiri->addWidget(_okul, 1);
    auto* okulEkle = ekran_parcalari::ikonDugme(QStringLiteral("+"), dil.itemEkle(dil.okul()), [this] {
        auto t = _c->onOkulEkle();
        Q_UNUSED(t);
    }, form);
    okulEkle->setObjectName(QStringLiteral("okulEkle"));
    okulSatiri->addWidget(okulEkle);
    fs->addLayout(okulSatiri);
    _okulMesaji = mesajEtiketi(form);
    fs->addWidget(_okulMesaji);
    connect(_okul, &QComboBox::activated, this, [this](int i) {
        if (!_dolduruluyor)
            _c->okulSec(_okul->itemData(i).toLongLong());
    });
    _c->okullar.bagla(_okul, [this](const std::vector<OkulEntity>&) { okullariDoldur(); });
    _c->seciliOkul.bagla(_okul, [this](int64_t) { okullariDoldur(); });
    _c->okulMesaji.bagla(_okulMesaji, [this](const QString& m) {
        _okulMesaji->setText(m);
        _okulMesaji->setVisible(!m.isEmpty());
    });

    // 3. Class with its suggestions.
    auto* sinifTemizle = ekran_parcalari::ikonDugme(QStringLiteral("✕"), dil.kapat(), [this] {
        // This does not emit textEdited, so the suggestions would stay open unless hidden here.
        _c->metinDegisti(C::sinif, QString());
        _oneriler->hide();
    }, form);
    fs->addWidget(satir(C::sinif, uyg.sinif(), {sinifTemizle}, form));
    _oneriler = new QListWidget(form);
    _oneriler->setObjectName(QStringLiteral("sinifOnerileri"));
    _oneriler->setAccessibleName(uyg.siniflar());
    _oneriler->setMaximumHeight(140);
    _oneriler->hide();
    fs->addWidget(_oneriler);
    Erisim::oneriListesi(_alanlar[C::sinif], _oneriler);
    connect(_alanlar[C::sinif], &QLineEdit::textEdited, this, [this](const QString& m) { onerileriGoster(m); });
    connect(_oneriler, &QListWidget::itemActivated, this, [this](QListWidgetItem* oge) {
        // The "none found" row carries no flags and must not end up as a class name.
        if (!(oge->flags() & Qt::ItemIsEnabled))
            return;
        _c->metinDegisti(C::sinif, oge->text());
        _oneriler->hide();
        _alanlar[C::sinif]->setFocus();
    });
    // Makes a single click pick a suggestion, also where the platform activates items by double
    // click.
    connect(_oneriler, &QListWidget::itemClicked, _oneriler, &QListWidget::itemActivated);

    // 4. Number, 5. name, 6. e-mail.
    auto* uret = ekran_parcalari::ikonDugme(QStringLiteral("⟳"), dil.olustur(),
                                            [this] { _c->onNumaraUret(); }, form);
    uret->setObjectName(QStringLiteral("numaraUret"));
    fs->addWidget(satir(C::numara, dil.ogrenciKimligi(), {uret}, form));
    auto* adTemizle = ekran_parcalari::ikonDugme(QStringLiteral("✕"), dil.temizle(),
                                                 [this] { _c->metinDegisti(C::ad, QString()); }, form);
    fs->addWidget(satir(C::ad, dil.adSoyad(), {adTemizle}, form));
    fs->addSpacing(12);
    auto* hesap = ekran_parcalari::ikonDugme(QStringLiteral("⋮"), dil.itemIslemleri(dil.hesap()), [this] {
        auto t = _c->hesapDialog();
        Q_UNUSED(t);
    }, form);
    hesap->setObjectName(QStringLiteral("hesap"));
    fs->addWidget(satir(C::email, dil.email(), {hesap}, form));

    // 7-9. Phones with their contact buttons.
    const std::pair<Alan, QString> telefonlar[] = {{C::anneTelefon, uyg.anneTelefon()},
                                                   {C::babaTelefon, uyg.babaTelefon()},
                                                   {C::ogrenciTelefon, uyg.ogrenciTelefon()}};
    // Both tables follow the numbers iletisim expects: 0 call, 1 SMS, 2 WhatsApp. The loop index
    // picks the name and symbol and is passed on as `tur`.
    const QString turler[] = {dil.telefon(), dil.smsGonder(), QStringLiteral("WhatsApp")};
    const QString semboller[] = {QStringLiteral("☎"), QStringLiteral("✉"), QStringLiteral("◔")};
    for (const auto& [a, etiket] : telefonlar) {
        QList<QToolButton*> dugmeler;
        for (int tur = 0; tur < 3; ++tur) {
            auto* d = ekran_parcalari::ikonDugme(semboller[tur], etiket + QStringLiteral(" - ") + turler[tur],
                                                 [this, a = a, tur] {
                                                     auto t = _c->iletisim(a, tur);
                                                     Q_UNUSED(t);
                                                 }, form);
            _iletisim[a - C::anneTelefon][tur] = d;
            dugmeler << d;
        }
        fs->addWidget(satir(a, etiket, dugmeler, form));
    }
    // Lets only digits be typed and allows an empty field. Length is left to alanHatasi, which can
    // explain the problem in a message.
    auto* rakam = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (Alan a : {C::numara, C::anneTelefon, C::babaTelefon, C::ogrenciTelefon})
        _alanlar[a]->setValidator(rakam);

    // 10-14. The trial defaults.
    _deneme = new QWidget(form);
    _deneme->setObjectName(QStringLiteral("denemeBlogu"));
    auto* ds = new QVBoxLayout(_deneme);
    ds->setContentsMargins(0, 12, 0, 0);
    // The order here is the order on screen, with sosyal before matematik, unlike in Alan. That
    // does no harm because each row is tied to its field by the enum value and not by position.
    const std::pair<Alan, QString> netler[] = {{C::diploma, QStringLiteral("Diploma Puanı")},
                                               {C::turkce, QStringLiteral("TYT Türkçe Net")},
                                               {C::sosyal, QStringLiteral("TYT Sosyal Net")},
                                               {C::matematik, QStringLiteral("TYT Matematik Net")},
                                               {C::fen, QStringLiteral("TYT Fen Net")}};
    // Digits with at most one point or comma: 12, 12.5 and 12,5 can be typed, 1.2.3 and -4 cannot.
    auto* ondalik = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*([.,][0-9]*)?")), this);
    for (const auto& [a, etiket] : netler) {
        ds->addWidget(satir(a, etiket, {}, _deneme));
        _alanlar[a]->setValidator(ondalik);
    }
    fs->addWidget(_deneme);
    // The same flag decides whether _isGecerli checks these fields and yaz stores them, so what is
    // hidden is neither checked nor written.
    _c->isDenemeVarsayilanlari.bagla(_deneme, [this](bool acik) { _deneme->setVisible(acik); });
    fs->addStretch(1);

    const auto basligiYaz = [this, resmiCiz] {
        _baslik->setText(_c->baslik());
        resmiCiz();
    };
    // On loading, isGuncelleme changes before the student is copied in, so its binding alone would
    // write the title too early. ogrenciYenilendi comes at the end and brings the final name and
    // picture.
    connect(&_c->ogrenciYenilendi, &GozlenebilirTemel::degisti, _baslik, basligiYaz);
    _c->isGuncelleme.bagla(_baslik, [basligiYaz](bool) { basligiYaz(); });
    // A reset sets the class text from code, which emits no textEdited, so the list is closed
    // here.
    _c->formSifirlama.bagla(form, [this](int) { _oneriler->hide(); });

    auto* govde = new QWidget;
    auto* gs = new QVBoxLayout(govde);
    gs->addWidget(new Cerceve(StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemBilgileri(dil.ogrenci())), form,
                              nullptr, false, govde));
    auto* kaydirma = new QScrollArea(this);
    // Its fields are the Tab stops; the area itself is none (it follows the focus).
    kaydirma->setFocusPolicy(Qt::NoFocus);
    // Lets the form take the width of the scroll area instead of staying at its own preferred
    // size.
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);

    auto* yukleniyor = new Loader(this);
    yukleniyor->bagla(_c->mesgul);
    // Back keys take the same way as the close button, so unsaved text is asked about there too.
    NavigasyonGeri::kisayollariKur(this, [this] { _c->onKapat(); });
    // Runs once control is back in the event loop, after construction. With _okul as context, the
    // call is dropped if the picker is destroyed first.
    QTimer::singleShot(0, _okul, [this] { _okul->setFocus(); });
}

// Rebuilds the picker from the controller's list. Row 0 is blank with id 0, which okulSec takes as
// no school; it stays selected when no school has the chosen id.
void OgrenciEditEkran::okullariDoldur()
{
    // Clearing and adding rows moves the current index. The flag keeps the activated handler from
    // passing such a move on as the user's choice.
    _dolduruluyor = true;
    _okul->clear();
    _okul->addItem(QString(), QVariant::fromValue<qlonglong>(0));
    int secili = 0;
    for (const OkulEntity& o : _c->okullar.liste()) {
        _okul->addItem(o.c, QVariant::fromValue<qlonglong>(o.a));
        if (o.a == _c->seciliOkul())
            secili = _okul->count() - 1;
    }
    _okul->setCurrentIndex(secili);
    _dolduruluyor = false;
}

void OgrenciEditEkran::onerileriGoster(const QString& metin)
{
    _oneriler->clear();
    // getSinifOnerileri would return every class for an empty text, so an emptied field closes the
    // list instead.
    if (metin.isEmpty()) {
        _oneriler->hide();
        return;
    }
    const QStringList oneriler = _c->getSinifOnerileri(metin);
    for (const QString& s : oneriler)
        _oneriler->addItem(s);
    if (oneriler.isEmpty()) {
        // Passing the list to the constructor already adds the item. Without flags it can be
        // neither selected nor activated and only informs.
        auto* yok = new QListWidgetItem(DilGenel::inst().itemBulunmuyor(Dil::inst().sinif()), _oneriler);
        yok->setFlags(Qt::NoItemFlags);
    }
    _oneriler->show();
}
