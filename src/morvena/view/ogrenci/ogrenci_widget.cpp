/*
 * Presents a student in two forms: a live widget with a photo button and labels, and a
 * SatirGorunum value for the animated list. Both take the name, the number and the round photo
 * from the same static helpers, so a change there shows in both. The widget fills its labels and
 * icon once, in the constructor, and later edits to the shared student do not refresh them, while
 * resmiAc reads the photo at the moment of the tap.
 */
#include "morvena/view/ogrenci/ogrenci_widget.h"

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/resim_gosterici.h"
#include "arayuz/widget/tema.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A student of the online-exam app carries a globe after the name.
bool ogrWidgetKureVar(const OgrenciEntity& o)
{
    // A missing value counts as 0 and gives no globe.
    return o.n.value_or(0) != 0;
}
}

QString OgrenciWidget::baslikMetni(const OgrenciEntity& o)
{
    return o.d;
}

QString OgrenciWidget::numaraMetni(const OgrenciEntity& o)
{
    return DilBase::sayiYaz(o.e);
}

QPixmap OgrenciWidget::yuvarlakResim(const OgrenciEntity& o, int cap)
{
    QPixmap sonuc(cap, cap);
    // The corners outside the circle stay transparent; the clip set below cuts the photo and the
    // placeholder alike.
    sonuc.fill(Qt::transparent);
    QPainter p(&sonuc);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath daire;
    daire.addEllipse(0, 0, cap, cap);
    p.setClipPath(daire);
    QPixmap foto;
    // Missing, empty and undecodable image data all end in the placeholder.
    if (o.resim && !o.resim->isEmpty() && foto.loadFromData(*o.resim)) {
        // Expanding fills the circle without distortion: at cap 42 a 100x200 photo becomes 42x84
        // and, drawn from the top left, shows its upper half.
        p.drawPixmap(0, 0, foto.scaled(cap, cap, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    } else {
        // The placeholder: a grey head and shoulders.
        p.fillRect(0, 0, cap, cap, QColor(0xE0, 0xE0, 0xE0));
        p.setBrush(QColor(0x9E, 0x9E, 0x9E));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(cap * 0.32, cap * 0.18, cap * 0.36, cap * 0.36));
        // The shoulders run past the lower edge: at cap 42 the ellipse spans 25.2 to 50.4, and the
        // pixmap ends at 42.
        p.drawEllipse(QRectF(cap * 0.15, cap * 0.6, cap * 0.7, cap * 0.6));
    }
    return sonuc;
}

SatirGorunum OgrenciWidget::satirGorunum(const OgrenciEntity& o)
{
    const QString sinif = o.f.value_or(QString());
    // Number 12 in class 9-A reads "12, 9-A"; without a class the comma goes too.
    SatirGorunum g{baslikMetni(o), sinif.isEmpty() ? numaraMetni(o) : numaraMetni(o) + QStringLiteral(", ") + sinif,
                   QIcon(yuvarlakResim(o, 42))};
    g.altBaslikSutunlari = {{numaraMetni(o), numaraPayi}, {sinif, sinifPayi}};
    if (ogrWidgetKureVar(o))
        g.baslikIkonu = Ikonlar::kure();
    g.secili = o.isSecildi;
    return g;
}

OgrenciWidget::OgrenciWidget(std::shared_ptr<OgrenciEntity> ogrenci, QWidget* ebeveyn)
    : QWidget(ebeveyn), _ogrenci(std::move(ogrenci))
{
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(8, 4, 8, 4);
    _resim = new QToolButton(this);
    _resim->setObjectName(QStringLiteral("resim"));
    _resim->setAutoRaise(true);
    _resim->setIcon(QIcon(yuvarlakResim(*_ogrenci, 42)));
    _resim->setIconSize(QSize(42, 42));
    _resim->setFocusPolicy(Qt::StrongFocus);
    _resim->setToolTip(_ogrenci->d);
    _resim->setAccessibleName(_ogrenci->d);
    connect(_resim, &QToolButton::clicked, this, [this] { resmiAc(); });
    satir->addWidget(_resim);
    auto* sutun = new QVBoxLayout;
    _baslik = new QLabel(baslikMetni(*_ogrenci), this);
    _baslik->setObjectName(QStringLiteral("ad"));
    QFont f = _baslik->font();
    f.setPointSizeF(f.pointSizeF() * 1.2);
    _baslik->setFont(f);
    if (ogrWidgetKureVar(*_ogrenci)) {
        auto* baslikSatiri = new QHBoxLayout;
        baslikSatiri->addWidget(_baslik);
        auto* kure = new QLabel(this);
        kure->setObjectName(QStringLiteral("kure"));
        kure->setPixmap(WidgetTema::boyaliIkon(Ikonlar::kure(), _baslik->palette().color(QPalette::WindowText), 18));
        baslikSatiri->addWidget(kure);
        baslikSatiri->addStretch(1);
        sutun->addLayout(baslikSatiri);
    } else {
        sutun->addWidget(_baslik);
    }
    auto* alt = new QHBoxLayout;
    _numara = new QLabel(numaraMetni(*_ogrenci), this);
    _sinif = new QLabel(_ogrenci->f.value_or(QString()), this);
    for (QLabel* l : {_numara, _sinif}) {
        l->setForegroundRole(QPalette::PlaceholderText);
        // Ignored takes the text's own width out of the layout, so the 1 to 3 stretch alone
        // divides the line and long class names do not shift the columns.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    alt->addWidget(_numara, numaraPayi);
    alt->addWidget(_sinif, sinifPayi);
    sutun->addLayout(alt);
    satir->addLayout(sutun, 1);
}

bool OgrenciWidget::resmiAc() const
{
    return resmiAc(*_ogrenci);
}

bool OgrenciWidget::resmiAc(const OgrenciEntity& o)
{
    if (!o.resim || o.resim->isEmpty())
        return false;
    Navigasyon::instance().push(ResimGostericiController::rota, ResimGostericiControllerArgument{o.d, *o.resim});
    return true;
}
