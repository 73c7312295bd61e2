/*
 * Fills the target lists of two tours: one points at the assistant's bubble, the other shows
 * release news with nothing highlighted. Each initTargets clears hedefler, builds a single target
 * with its text lines and appends it, so a repeated call does not pile up targets. Window size,
 * language and text direction are read at that moment, so a later change shows only after another
 * call.
 */
#include "morvena/view/ana/ogretici_ana.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme.h"
#include "morvena/core/dil.h"

namespace {
// QColor ignores the alpha bits of a plain RGB number, so this is opaque.
const QColor amber(0xFFC107);
}

QRectF OgreticiAna::yedekAlan(const QSize& pencere, bool rtl)
{
    // A 44 by 44 square: in a 1000 by 600 window it starts at x 956, y 278, or at x 0 when the
    // text runs right to left.
    const double x = rtl ? 0 : pencere.width() - 44;
    return QRectF(x, pencere.height() / 2.0 - 22, 44, 44);
}

QCoro::Task<void> OgreticiAna::initTargets()
{
    hedefler.clear();
    const DilGenel& dil = DilGenel::inst();
    OgreticiHedef h;
    h.kimlik = QStringLiteral("asistan");
    QWidget* pencere = baglam ? baglam->window() : nullptr;
    if (pencere)
        h.kontrol = pencere->findChild<QWidget*>(QString::fromLatin1(Asistan::keyAsistan));
    if (!h.kontrol || !h.kontrol->isVisible()) {
        // A hidden bubble is dropped as well as a missing one, leaving the fixed area as the
        // target. Without a window the invalid size (-1, -1) puts that area at x -45 for
        // left-to-right text, outside the view.
        h.kontrol = nullptr;
        h.alan = yedekAlan(pencere ? pencere->size() : QSize(), GenelAyar::inst().isRtl());
    }
    h.sekil = OgreticiHedef::Sekil::daire;
    h.altta = false;
    h.satirlar = {{.metin = dil.asistan(), .renk = amber, .boy = 25, .kalin = true},
                  {.metin = dil.asistanOgretici(), .renk = Qt::white, .boy = 20, .ustBosluk = 10}};
    hedefler.push_back(h);
    // Makes this a coroutine although nothing is awaited; the targets are in place when the call
    // returns.
    co_return;
}

QCoro::Task<void> OgreticiYenilikler::initTargets()
{
    hedefler.clear();
    const bool turkce = GenelAyar::inst().isTurkce();
    // Used only to indent the icon by a third of the width, 333 for a 1000 wide window; without a
    // window the indent is 0.
    const int pencereGenislik = baglam && baglam->window() ? baglam->window()->width() : 0;
    OgreticiHedef h;
    h.kimlik = ogreticiAd();
    // Moving this square shifts the text with it, so the icon's top gap of 215 would have to
    // change too.
    h.alan = QRectF(-100, -100, 10, 10);
    h.sekil = OgreticiHedef::Sekil::daire;
    h.altta = true;
    // The block starts 20 under the lit margin of the off-screen target (y -60); the icon stands
    // 155 from the window's top.
    h.satirlar.push_back({.metin = QStringLiteral("✺"), .renk = amber, .boy = 75, .ustBosluk = 215,
                          .solBosluk = pencereGenislik / 3});
    // Turkish names the new feature itself and adds a second headline below; other languages get
    // one general heading.
    h.satirlar.push_back({.metin = turkce ? QStringLiteral("Açık Uçlu Sınavları Okuyabilirsiniz")
                                          : DilGenel::inst().yenilikler(),
                          .renk = amber,
                          .boy = 25,
                          .kalin = true,
                          .ortali = true});
    if (turkce)
        h.satirlar.push_back({.metin = QStringLiteral("Yeni Yönetmeliğe Uyumlu Sınavlar Yapabilirsiniz"),
                              .renk = QColor(0xF44336),
                              .boy = 25,
                              .kalin = true,
                              .ortali = true});
    h.satirlar.push_back({.metin = Dil::inst().yenilikDetay(), .renk = Qt::white, .boy = 20, .ustBosluk = 10});
    hedefler.push_back(h);
    co_return;
}
