/*
 * Draws the student picker: a bar to close or confirm, over a scrolling group of expandable class
 * rows. The controller holds the data, and its siniflarOlusturuldu signal makes satirlariKur
 * replace the rows. A tick on a student box goes to ogrenciSec; a tick on a class box goes to
 * sinifSec, and the new flags are then copied back into the student boxes of that row. kaydet has
 * to run before the screen can be opened by its route.
 */
#include "morvena/view/kagit/ogrenci_secim_ekran.h"

#include "arayuz/ayar/dil/dil_ingilizce.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Enter and Return tick a box as Space does.
class OgrenciSecimEnterFiltresi : public QObject {
public:
    using QObject::QObject;
    // Returning true ends the key press at the box, so Enter does not travel on to the parent
    // widgets. Other keys, and other kinds of widget, take the normal path.
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (olay->type() == QEvent::KeyPress) {
            const int tus = static_cast<QKeyEvent*>(olay)->key();
            if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
                if (auto* kutu = qobject_cast<QCheckBox*>(nesne)) {
                    kutu->click();
                    return true;
                }
            }
        }
        return QObject::eventFilter(nesne, olay);
    }
};

// The starting value is set before the caller connects to toggled, so building a row is not taken
// for a tick. The filter is a child of the box and is deleted with it.
QCheckBox* ogrenciSecimKutusu(const QString& metin, bool deger, QWidget* ebeveyn)
{
    auto* kutu = new QCheckBox(metin, ebeveyn);
    kutu->setChecked(deger);
    kutu->setFocusPolicy(Qt::StrongFocus);
    kutu->setAccessibleName(metin);
    kutu->installEventFilter(new OgrenciSecimEnterFiltresi(kutu));
    return kutu;
}

}  // namespace

namespace kagit {

SinifSecimWidget::SinifSecimWidget(SinifDataPtr sinif, OgrenciSecimController* c, QWidget* ebeveyn)
    : QWidget(ebeveyn), _sinif(std::move(sinif))
{
    const QString ogrenciMetni = DilGenel::inst().ogrenci();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto* baslik = new QWidget(this);
    auto* satir = new QHBoxLayout(baslik);
    satir->setContentsMargins(8, 4, 8, 4);
    _sinifKutusu = ogrenciSecimKutusu(QString(), _sinif->secili, baslik);
    _sinifKutusu->setObjectName(QStringLiteral("sinif_") + _sinif->sinifAd);
    // This box has no text, so the helper gave it an empty accessible name; the class name
    // replaces it.
    _sinifKutusu->setAccessibleName(_sinif->sinifAd);
    satir->addWidget(_sinifKutusu);
    _acKapat = new QToolButton(baslik);
    _acKapat->setObjectName(QStringLiteral("ac_") + _sinif->sinifAd);
    _acKapat->setAutoRaise(true);
    _acKapat->setCheckable(true);
    _acKapat->setText(_sinif->sinifAd);
    _acKapat->setFocusPolicy(Qt::StrongFocus);
    _acKapat->setAccessibleName(_sinif->sinifAd);
    _acKapat->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The stretch gives the free width to this cell and pushes the count to the far edge, while
    // the alignment keeps the button as wide as its text.
    satir->addWidget(_acKapat, 1, Qt::AlignLeading);
    const QString adet = SayiExtension::toStringDil(int64_t(_sinif->ogrenciler.size())) + QLatin1Char(' ') +
                         DilIngilizce::adetliItem(qint64(_sinif->ogrenciler.size()), ogrenciMetni);
    auto* adetYazi = new QLabel(adet, baslik);
    adetYazi->setObjectName(QStringLiteral("adet"));
    adetYazi->setTextFormat(Qt::PlainText);
    satir->addWidget(adetYazi);
    sutun->addWidget(baslik);

    _icerik = new QWidget(this);
    auto* icSutun = new QVBoxLayout(_icerik);
    icSutun->setContentsMargins(32, 0, 8, 0);
    icSutun->setSpacing(0);
    // Boxes are added in the order of _sinif->ogrenciler. The class tick pairs the two lists by
    // index, so skipping or reordering a student here would show flags on the wrong boxes.
    for (const OgrenciPtr& o : _sinif->ogrenciler) {
        const QString metin = SayiExtension::toStringDil(o->e) + QLatin1Char(' ') + o->d;
        QCheckBox* kutu = ogrenciSecimKutusu(metin, o->isSecildi, _icerik);
        kutu->setObjectName(QStringLiteral("ogrenci_%1").arg(o->a));
        connect(kutu, &QCheckBox::toggled, this, [c, o](bool deger) { c->ogrenciSec(o, deger); });
        icSutun->addWidget(kutu);
        auto* cizgi = new QFrame(_icerik);
        cizgi->setFrameShape(QFrame::HLine);
        cizgi->setFrameShadow(QFrame::Plain);
        icSutun->addWidget(cizgi);
        _ogrenciKutulari.push_back(kutu);
    }
    sutun->addWidget(_icerik);
    // Hidden to match the unchecked _acKapat; the toggled connection below keeps the two in step
    // from here on.
    _icerik->setVisible(false);

    connect(_acKapat, &QToolButton::toggled, this, [this](bool acik) { _icerik->setVisible(acik); });
    connect(_sinifKutusu, &QCheckBox::toggled, this, [this, c](bool deger) {
        c->sinifSec(_sinif, deger);
        for (size_t i = 0; i < _ogrenciKutulari.size(); ++i) {
            // sinifSec has already set the flags, so the boxes change silently; unblocked, their
            // toggled signals would call ogrenciSec again for the same values.
            QSignalBlocker sus(_ogrenciKutulari[i]);
            _ogrenciKutulari[i]->setChecked(_sinif->ogrenciler[i]->isSecildi);
        }
    });
}

bool SinifSecimWidget::isAcik() const { return _acKapat->isChecked(); }
// Works through the button: its toggled signal shows or hides the student list, and setting the
// state it already has does nothing.
void SinifSecimWidget::setAcik(bool acik) { _acKapat->setChecked(acik); }

void OgrenciSecimEkran::kaydet()
{
    Navigasyon::instance().kaydet(rota, [] { return new OgrenciSecimEkran; });
}

QVBoxLayout* ogrenciSecimIskeleti(EkranBase* ekran, std::function<void()> tamamEylem, const QString& grupBaslik,
                                  QWidget* baslikKontrol)
{
    const DilGenel& genel = DilGenel::inst();
    auto kapat = [] {
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop();
    };

    auto* kapatDugme = kapatDugmesiOlustur(ekran, kapat);

    auto* baslik = new QLabel(genel.itemSec(genel.ogrenci()));
    baslik->setTextFormat(Qt::PlainText);
    baslik->setStyleSheet(QStringLiteral("color: white;"));
    auto* tamam = new QPushButton(genel.tamam());
    tamam->setObjectName(QStringLiteral("tamam"));
    tamam->setFlat(true);
    tamam->setFocusPolicy(Qt::StrongFocus);
    tamam->setAccessibleName(genel.tamam());
    tamam->setStyleSheet(QStringLiteral("color: white;"));
    QObject::connect(tamam, &QPushButton::clicked, ekran, std::move(tamamEylem));
    AppBarOzel::Secenek secenek;
    secenek.leading = kapatDugme;
    secenek.actions = {tamam};

    auto* sutun = new QVBoxLayout(ekran);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(new AppBarOzel(baslik, secenek, ekran));

    auto* kaydirma = new QScrollArea(ekran);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFocusPolicy(Qt::NoFocus);
    auto* govde = new QWidget;
    auto* govdeSutun = new QVBoxLayout(govde);
    auto* kutu = new QWidget;
    auto* satirlar = new QVBoxLayout(kutu);
    satirlar->setContentsMargins(0, 0, 0, 0);
    satirlar->setSpacing(0);
    govdeSutun->addWidget(new Cerceve(grupBaslik, kutu, baslikKontrol, false, govde));
    // Takes up the spare height, so a short group stays at the top.
    govdeSutun->addStretch(1);
    // The body's layout has to be in place by now, because QScrollArea does not show a widget
    // whose layout is set after setWidget. Rows can still come later, as they go into a layout
    // that is already there.
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);
    return satirlar;
}

OgrenciSecimEkran::OgrenciSecimEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<OgrenciSecimController>());
    auto* c = _c;
    _satirlar = ogrenciSecimIskeleti(this, [c] { c->onTamam(); }, DilGenel::inst().ogrenciler());
    // satirlariKur runs from this signal alone, so the connection must exist before the controller
    // first builds its classes.
    connect(c, &OgrenciSecimController::siniflarOlusturuldu, this, [this] { satirlariKur(); });
}

void OgrenciSecimEkran::satirlariKur()
{
    // Rows are made afresh on every build, so each starts collapsed.
    ogrenciSecimSatirlariniKaldir<SinifSecimWidget>(_satirlar);
    for (const SinifDataPtr& s : _c->siniflar.liste())
        _satirlar->addWidget(new SinifSecimWidget(s, _c, _satirlar->parentWidget()));
}

std::vector<SinifSecimWidget*> OgrenciSecimEkran::sinifSatirlari() const
{
    return ogrenciSecimSatirlari<SinifSecimWidget>(_satirlar);
}

}
