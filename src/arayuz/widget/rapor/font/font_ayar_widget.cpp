/*
 * Shows the chosen report font as a settings row and starts the choice of another. A tap, Enter or
 * Space ends in the same coroutine, which checks the connection, opens the group screen, waits for
 * its result and then reads the stored font's name again.
 */
#include "arayuz/widget/rapor/font/font_ayar_widget.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/rapor/font/font_servis.h"

#include <QDebug>
#include <QKeyEvent>
#include <QPointer>

#include <exception>

FontAyarWidget::FontAyarWidget(QWidget* ebeveyn) : AyarSatiri(ebeveyn)
{
    onAyarla(Ikonlar::sembol(QStringLiteral("⤓")), {});
    setBaslik(DilGenel::inst().font());
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(DilGenel::inst().font());
    yenile();
}

void FontAyarWidget::keyPressEvent(QKeyEvent* olay)
{
    const int k = olay->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) && olay->modifiers() == Qt::NoModifier) {
        satirTiklandi();
        return;
    }
    AyarSatiri::keyPressEvent(olay);
}

void FontAyarWidget::yenile()
{
    QString ad;
    // A failed read is only logged: the name stays empty and the row looks as it does with no font
    // chosen.
    try {
        if (auto font = FontServis::getFont())
            ad = font->ad;
    } catch (const std::exception& e) {
        qWarning().noquote() << "FontAyarWidget->yenile:" << e.what();
    }
    setAltBaslik(ad);
    setAccessibleDescription(ad);
}

void FontAyarWidget::satirTiklandi()
{
    auto gorev = _fontSec();
    Q_UNUSED(gorev);
}

QCoro::Task<void> FontAyarWidget::_fontSec()
{
    // The row may be destroyed during either wait, so it is tested after each one before it is
    // used.
    QPointer<FontAyarWidget> ben(this);
    auto baglanti = InternetHelper::internetVar(true);
    const bool var = co_await baglanti;
    if (!var || !ben)
        co_return;
    Navigasyon& nav = Navigasyon::instance();
    if (!nav.kayitli(FontServis::grupEkranRota))
        co_return;
    auto ekran = nav.pushBekle(FontServis::grupEkranRota);
    const std::any sonuc = co_await ekran;
    // A screen that closes without a result leaves the shown name as it is.
    if (ben && sonuc.has_value())
        ben->yenile();
}
