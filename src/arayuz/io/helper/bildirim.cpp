/*
 * Turns a request for a notification into a bar on screen, one at a time. The static calls pack
 * colour, title, icon, message and sound path into a BildirimIstek and hand it to the single
 * queue; ekle files it, siradaki takes the front one, builds its bar and starts the timer, and the
 * timeout runs kapat, which removes the bar and calls siradaki again. _gosterilen is the busy
 * mark: while it holds a request, new ones wait, even when no window was found to draw a bar on.
 * Widgets and a QTimer are involved, so the calls belong on the GUI thread.
 */
#include "arayuz/io/helper/bildirim.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/motor/navigasyon.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {
QStyle::StandardPixmap simge(Bildirim::Ikon ikon)
{
    switch (ikon) {
    case Bildirim::Ikon::uyari: return QStyle::SP_MessageBoxWarning;
    case Bildirim::Ikon::hata: return QStyle::SP_MessageBoxCritical;
    case Bildirim::Ikon::olumlu: return QStyle::SP_DialogApplyButton;
    case Bildirim::Ikon::bilgi: return QStyle::SP_MessageBoxInformation;
    }
    // Reached only by a value outside the enumerators; with no default case in the switch,
    // compilers can warn when a new icon is left out.
    return QStyle::SP_MessageBoxInformation;
}

// Tries the current screen's window, then the active one, then the first visible top-level widget.
// On null, siradaki draws no bar but still plays the sound and runs the timer.
QWidget* pencere()
{
    try {
        if (QWidget* b = Navigasyon::instance().baglam())
            return b->window();
    } catch (const std::exception&) {
        // no current screen: fall back to the active window
    }
    if (QWidget* w = QApplication::activeWindow())
        return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return w;
    return nullptr;
}

// The floating bar, laid over the bottom of the window: a window of its own that stays above the
// program's dialogs (they are windows over the window too), takes no input and no focus. It is
// opaque: its colour is laid over the window's ground, so nothing under it shows through its lines.
QWidget* cubukYap(QWidget* ust, const BildirimIstek& istek)
{
    auto* cubuk = new QFrame(ust, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                                      Qt::WindowDoesNotAcceptFocus);
    cubuk->setObjectName(QStringLiteral("bildirimCubugu"));
    cubuk->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Mixes each channel by the request's alpha. The error colour has alpha 0x9C, about 0.61, so
    // on a white ground its red 229 becomes 229 * 0.61 + 255 * 0.39, about 239, and its green 53
    // about 131.
    const QColor zemin = ust->palette().color(QPalette::Window);
    const double a = istek.renk.alphaF();
    const QColor renk = QColor::fromRgbF(float(istek.renk.redF() * a + zemin.redF() * (1 - a)),
                                         float(istek.renk.greenF() * a + zemin.greenF() * (1 - a)),
                                         float(istek.renk.blueF() * a + zemin.blueF() * (1 - a)));
    // Keeps show() from activating the bar, so typing goes on in the window the user is in.
    cubuk->setAttribute(Qt::WA_ShowWithoutActivating);
    cubuk->setStyleSheet(QStringLiteral("#bildirimCubugu { background: %1; border-radius: 8px; }"
                                        "QLabel { color: white; background: transparent; }")
                             .arg(renk.name()));
    auto* satir = new QHBoxLayout(cubuk);
    auto* ikon = new QLabel(cubuk);
    ikon->setPixmap(QApplication::style()->standardIcon(simge(istek.ikon)).pixmap(28, 28));
    satir->addWidget(ikon);
    auto* metinler = new QVBoxLayout;
    auto* baslik = new QLabel(istek.baslik, cubuk);
    QFont kalin = baslik->font();
    kalin.setBold(true);
    baslik->setFont(kalin);
    auto* mesaj = new QLabel(istek.mesaj, cubuk);
    mesaj->setWordWrap(true);
    metinler->addWidget(baslik);
    metinler->addWidget(mesaj);
    satir->addLayout(metinler, 1);
    const int kenar = 16;
    // A margin on both sides: a window 800 wide gives a bar of 768, and a very narrow one still
    // gets 200.
    const int genislik = qMax(200, ust->width() - 2 * kenar);
    cubuk->setFixedWidth(genislik);
    // A long message (many files at once) keeps its whole text but no more than half the window.
    cubuk->setMaximumHeight(qMax(80, ust->height() / 2));
    // The height must be settled before the move, which counts up from the window's bottom edge:
    // 600 high with a bar of 60 puts it at 600 - 60 - 16 = 524. The point is mapped to the screen
    // because the bar is a window of its own.
    cubuk->adjustSize();
    cubuk->move(ust->mapToGlobal(QPoint(kenar, qMax(0, ust->height() - cubuk->height() - kenar))));
    cubuk->raise();
    cubuk->show();
    return cubuk;
}
}

void Bildirim::uyari(const QString& mesaj)
{
    goster(QColor::fromRgba(uyariRengi), DilGenel::inst().uyari(), Ikon::uyari, true, mesaj, SesHelper::uyariSesi);
}

void Bildirim::hata(const QString& mesaj)
{
    goster(QColor::fromRgba(hataRengi), DilGenel::inst().hata(), Ikon::hata, true, mesaj, SesHelper::uyariSesi);
}

void Bildirim::olumlu(const QString& mesaj, bool isSesCal)
{
    goster(QColor::fromRgba(olumluRengi), DilGenel::inst().basarili(), Ikon::olumlu, isSesCal, mesaj,
           SesHelper::olumluSesi);
}

void Bildirim::bilgi(const QString& mesaj)
{
    goster(QColor::fromRgba(bilgiRengi), DilGenel::inst().bilgi(), Ikon::bilgi, true, mesaj, SesHelper::olumluSesi);
}

void Bildirim::arkaPlanUyari(const QString& mesaj)
{
    goster(QColor::fromRgba(uyariRengi), DilGenel::inst().uyari(), Ikon::uyari, true, mesaj, SesHelper::uyariSesi, true);
}

void Bildirim::arkaPlanHata(const QString& mesaj)
{
    goster(QColor::fromRgba(hataRengi), DilGenel::inst().hata(), Ikon::hata, true, mesaj, SesHelper::uyariSesi, true);
}

void Bildirim::goster(QColor renk, const QString& baslik, Ikon ikon, bool isSesCal, const QString& mesaj,
                      const QString& sesYolu, bool isArkaPlan)
{
    // Filled by position, so the order here must match the order of the fields in BildirimIstek.
    BildirimKuyrugu::inst().ekle({renk, baslik, ikon, isSesCal, mesaj, sesYolu, isArkaPlan});
}

BildirimKuyrugu& BildirimKuyrugu::inst()
{
    // Made on first use and never deleted, so no destructor of it runs at exit after the
    // application object is gone.
    static BildirimKuyrugu* k = new BildirimKuyrugu;
    return *k;
}

BildirimKuyrugu::BildirimKuyrugu()
{
    // One shot per bar: a repeating timer would go on calling kapat, and so emitting kapandi,
    // after the queue has run empty.
    _zamanlayici.setSingleShot(true);
    connect(&_zamanlayici, &QTimer::timeout, this, &BildirimKuyrugu::kapat);
}

void BildirimKuyrugu::ekle(BildirimIstek istek)
{
    if (istek.arkaPlan) {
        _bekleyenler.push_back(std::move(istek));
    } else {
        // The user's requests stand before all background ones, each group in its own order: with
        // U1, U2, B1 waiting, U3 goes in before B1. With no background request waiting, the search
        // gives the end and this is a plain append.
        const auto ilkArkaPlan = std::find_if(_bekleyenler.begin(), _bekleyenler.end(),
                                              [](const BildirimIstek& b) { return b.arkaPlan; });
        _bekleyenler.insert(ilkArkaPlan, std::move(istek));
        // What the user asked for is answered on screen now, not after a background notice.
        if (_gosterilen && _gosterilen->arkaPlan) {
            // The interrupted background bar is dropped, not queued again. kapat goes on to
            // siradaki by itself, so nothing is left to do here.
            _zamanlayici.stop();
            kapat();
            return;
        }
    }
    if (!_gosterilen)
        siradaki();
}

void BildirimKuyrugu::siradaki()
{
    if (_bekleyenler.empty())
        return;
    // Marked as shown before any bar or sound is made, so a request arriving meanwhile waits its
    // turn.
    _gosterilen = std::move(_bekleyenler.front());
    _bekleyenler.pop_front();
    // A failure here is only logged; if the bar cannot be built, its sound is skipped too.
    try {
        if (QWidget* ust = pencere())
            _cubuk = cubukYap(ust, *_gosterilen);
        if (_gosterilen->isSesCal)
            SesHelper::cal(_gosterilen->sesYolu, SesHelper::isSesAcik());
    } catch (const std::exception& e) {
        qDebug().noquote() << "Bildirim:" << e.what();
    }
    // Outside the try so that it also runs after a failure: without the timeout _gosterilen would
    // stay set and later requests of the same kind would wait for good. The duration is read here,
    // so setSureMs takes effect from the next bar.
    _zamanlayici.start(_sureMs);
    emit gosterildi(*_gosterilen);
}

void BildirimKuyrugu::kapat()
{
    // Null when no window was found, or when the parent window was destroyed in the meantime and
    // took the bar with it; the QPointer clears itself then.
    if (_cubuk) {
        _cubuk->hide();
        // Deletion waits for the event loop, so the bar is hidden first to vanish at once.
        _cubuk->deleteLater();
    }
    _cubuk = nullptr;
    // Cleared before the signal, so gosterilen() is already empty for whoever listens to kapandi.
    _gosterilen.reset();
    emit kapandi();
    siradaki();
}

void BildirimKuyrugu::temizle()
{
    // Stopped first, so no timeout is left to run kapat on an emptied queue. Unlike kapat, this
    // emits no signal and shows nothing next.
    _zamanlayici.stop();
    _bekleyenler.clear();
    if (_cubuk)
        _cubuk->deleteLater();
    _cubuk = nullptr;
    _gosterilen.reset();
}
