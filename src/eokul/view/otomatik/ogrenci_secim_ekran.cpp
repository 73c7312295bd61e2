/*
 * Shows the controller's class groups as a two-level check tree and writes ticks back to the
 * controller. When the controller emits degisti, the screen has the widget build its rows, reveals
 * the body and focuses the tree. From then on a changed row reaches the controller through the
 * widget's own degisti, and a class tick is copied down to its student rows. Rows store indexes
 * into the controller's vectors, not pointers, so they must be rebuilt after the groups are
 * rebuilt or reordered.
 */
#include "eokul/view/otomatik/ogrenci_secim_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "eokul/view/eokul_ekran_parcalari.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Holds a row's index: into siniflar for a class row, into that class's ogrenciler for a student
// row.
constexpr int eokulSecimSinifRol = Qt::UserRole + 1;

// Enter and Return tick the current row as Space does.
class EokulSecimEnterFiltresi : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (olay->type() == QEvent::KeyPress) {
            const int tus = static_cast<QKeyEvent*>(olay)->key();
            auto* agac = qobject_cast<QTreeWidget*>(nesne);
            if (agac && (tus == Qt::Key_Return || tus == Qt::Key_Enter) && agac->currentItem()) {
                QTreeWidgetItem* oge = agac->currentItem();
                // Setting the state makes the tree emit itemChanged, so a key takes the same path
                // to the controller as a mouse click.
                oge->setCheckState(0, oge->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
                // The key is consumed here, so the tree's own handling of Enter does not run as
                // well.
                return true;
            }
        }
        return QObject::eventFilter(nesne, olay);
    }
};

} // namespace

namespace eokul {

SinifSecimWidget::SinifSecimWidget(OgrenciSecimController* c, QWidget* ebeveyn) : QWidget(ebeveyn), _c(c)
{
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    _agac = new QTreeWidget(this);
    _agac->setObjectName(QStringLiteral("siniflar"));
    _agac->setHeaderHidden(true);
    _agac->setColumnCount(1);
    _agac->setFocusPolicy(Qt::StrongFocus);
    _agac->setAccessibleName(QStringLiteral("Öğrenci Seç"));
    // The tree is the filter's parent and deletes it with itself.
    _agac->installEventFilter(new EokulSecimEnterFiltresi(_agac));
    sutun->addWidget(_agac);
    // itemChanged reports text, data and flag changes as well as ticks, so code that edits rows
    // must block the tree's signals.
    connect(_agac, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* oge) { degisti(oge); });
}

void SinifSecimWidget::kur()
{
    // Unblocked, the first setText would already call degisti: the row has no index yet, which
    // reads as 0, and is unticked, so sinifSec would clear the marks of the first class.
    QSignalBlocker sus(_agac);
    _agac->clear();
    for (size_t i = 0; i < _c->siniflar.size(); ++i) {
        const SinifData& s = *_c->siniflar[i];
        auto* sinif = new QTreeWidgetItem(_agac);
        sinif->setText(0, s.ad + QStringLiteral("   ") + SayiExtension::toStringDil(int64_t(s.ogrenciler.size())) +
                              QStringLiteral(" Öğrenci"));
        sinif->setData(0, eokulSecimSinifRol, qlonglong(i));
        // The class row has no automatic tristate flag, so Qt does not derive its tick from the
        // students below it.
        sinif->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        sinif->setCheckState(0, s.isTumuSecili ? Qt::Checked : Qt::Unchecked);
        for (size_t j = 0; j < s.ogrenciler.size(); ++j) {
            const OgrenciData& o = *s.ogrenciler[j];
            auto* ogr = new QTreeWidgetItem(sinif);
            const QString numara = o.numara ? SayiExtension::toStringDil(*o.numara) : QString();
            ogr->setText(0, numara + QLatin1Char(' ') + o.adSoyad());
            ogr->setData(0, eokulSecimSinifRol, qlonglong(j));
            ogr->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            // The tick comes from the student object, so marks present before the screen opened
            // show up, even under an unticked class row.
            ogr->setCheckState(0, o.isSecildi ? Qt::Checked : Qt::Unchecked);
        }
        sinif->setExpanded(false);
    }
    // A current row lets the keyboard tick and move without a first click.
    if (_agac->topLevelItemCount() > 0)
        _agac->setCurrentItem(_agac->topLevelItem(0));
}

void SinifSecimWidget::degisti(QTreeWidgetItem* oge)
{
    // Only Checked counts as a tick.
    const bool deger = oge->checkState(0) == Qt::Checked;
    // A row with a parent is a student. Its class row stays as it is, so unticking one student
    // leaves the class ticked.
    if (QTreeWidgetItem* ust = oge->parent()) {
        const auto i = size_t(ust->data(0, eokulSecimSinifRol).toLongLong());
        const auto j = size_t(oge->data(0, eokulSecimSinifRol).toLongLong());
        if (i < _c->siniflar.size() && j < _c->siniflar[i]->ogrenciler.size())
            _c->ogrenciSec(*_c->siniflar[i]->ogrenciler[j], deger);
        return;
    }
    const auto i = size_t(oge->data(0, eokulSecimSinifRol).toLongLong());
    if (i >= _c->siniflar.size())
        return;
    SinifData& sinif = *_c->siniflar[i];
    _c->sinifSec(sinif, deger);
    // The marks are already set by sinifSec. Without the blocker each child updated below would
    // come back here and store the value it has just been given.
    QSignalBlocker sus(_agac);
    for (int j = 0; j < oge->childCount() && size_t(j) < sinif.ogrenciler.size(); ++j)
        oge->child(j)->setCheckState(0, sinif.ogrenciler[size_t(j)]->isSecildi ? Qt::Checked : Qt::Unchecked);
}

void OgrenciSecimEkran::kaydet()
{
    Navigasyon::instance().kaydet(QLatin1String(rota), [] { return new OgrenciSecimEkran; });
}

OgrenciSecimEkran::OgrenciSecimEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<OgrenciSecimController>());
    auto* c = _c;
    const DilGenel& genel = DilGenel::inst();
    // Closing pops without a value, while confirming with no ticks returns an empty vector, so the
    // opener can tell the two apart.
    auto kapat = [] {
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop();
    };

    auto* kapatDugme = kapatDugmesiOlustur(this, kapat);

    auto* baslik = eokulBarBasligi(QStringLiteral("Öğrenci Seç"));
    auto* tamam = new QPushButton(genel.tamam());
    tamam->setObjectName(QStringLiteral("tamam"));
    tamam->setFlat(true);
    tamam->setFocusPolicy(Qt::StrongFocus);
    tamam->setAccessibleName(genel.tamam());
    tamam->setStyleSheet(QStringLiteral("color: white;"));
    connect(tamam, &QPushButton::clicked, this, [c] { c->onTamam(); });
    AppBarOzel::Secenek secenek;
    secenek.leading = kapatDugme;
    secenek.actions = {tamam};

    auto* sutun = eokulBarliSutun(this, baslik, secenek);

    auto* govde = new QWidget;
    auto* govdeSutun = new QVBoxLayout(govde);
    govdeSutun->setContentsMargins(0, 0, 0, 0);
    auto* baslikYazi = new QLabel(QStringLiteral("Bilgileri Alınacak Öğrencileri Seçin"), govde);
    baslikYazi->setObjectName(QStringLiteral("secimBasligi"));
    baslikYazi->setTextFormat(Qt::PlainText);
    baslikYazi->setAlignment((GenelAyar::inst().isRtl() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    // With the width ignored, a long heading does not force a minimum width on the screen.
    baslikYazi->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    govdeSutun->addWidget(baslikYazi);
    auto* cizgi = new QFrame(govde);
    cizgi->setFrameShape(QFrame::HLine);
    govdeSutun->addWidget(cizgi);
    _siniflar = new SinifSecimWidget(c, govde);
    govdeSutun->addWidget(_siniflar, 1);
    // The body stays empty until the groups are built.
    govde->setVisible(false);
    sutun->addWidget(new Cerceve(QString(), govde, nullptr, true, this), 1);

    // Connected in the constructor so that the signal sent from the controller's onReady finds the
    // screen listening.
    connect(c, &OgrenciSecimController::degisti, this, [this, govde] {
        _siniflar->kur();
        govde->setVisible(true);
        _siniflar->agac()->setFocus();
    });
}

} // namespace eokul
