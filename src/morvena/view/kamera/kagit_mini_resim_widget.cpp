/*
 * Loads a sheet's photo once and swaps the spinner for the viewer. The constructor queues yukle,
 * which waits for the path, reads the file, hands the bytes to the viewer and emits yuklendi. A
 * missing path or a file that cannot be opened takes the same way with empty bytes, so the spinner
 * ends then too.
 */
#include "morvena/view/kamera/kagit_mini_resim_widget.h"

#include "arayuz/widget/resim_gosterici.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"

#include <QFile>
#include <QPixmapCache>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace kamera {

KagitMiniResimWidget::KagitMiniResimWidget(OptikOkumaSonuc sonuc, QWidget* ebeveyn)
    : QWidget(ebeveyn), _sonuc(std::move(sonuc))
{
    setObjectName(QStringLiteral("kagitMiniResim"));
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    _donen = new QProgressBar(this);
    _donen->setObjectName(QStringLiteral("yukleniyor"));
    // An empty range turns the bar into a busy indicator without a percentage.
    _donen->setRange(0, 0);
    _donen->setTextVisible(false);
    _donen->setMaximumWidth(160);
    sutun->addWidget(_donen, 0, Qt::AlignCenter);
    _gorunum = new ResimGorunum(this);
    _gorunum->setObjectName(QStringLiteral("resim"));
    _gorunum->setAccessibleName(Dil::inst().okunamayan());
    _gorunum->setFocusPolicy(Qt::StrongFocus);
    _gorunum->setMinimumHeight(360);
    _gorunum->hide();
    sutun->addWidget(_gorunum, 1);
    // Queued, so a caller can connect to yuklendi after construction without missing it.
    QTimer::singleShot(0, this, [this] { yukle(); });
}

QCoro::Task<QString> KagitMiniResimWidget::resimYol()
{
    if (!_sonuc.kagit)
        co_return QString();
    co_return KagitServis::getKagitOrijinalGeciciResimYol(*_sonuc.kagit).value_or(QString());
}

QCoro::Task<void> KagitMiniResimWidget::yukle()
{
    QPointer<KagitMiniResimWidget> ben(this);
    const QString yol = co_await resimYol();
    // The widget may be deleted during the wait; the QPointer is then null and no member may be
    // touched.
    if (!ben)
        co_return;
    // A photo replaced under the same path must show anew.
    QPixmapCache::clear();
    QByteArray bayt;
    QFile dosya(yol);
    if (!yol.isEmpty() && dosya.open(QIODevice::ReadOnly))
        bayt = dosya.readAll();
    _gorunum->setResim(bayt);
    _donen->hide();
    _gorunum->show();
    _yuklendi = true;
    emit yuklendi();
}

}
