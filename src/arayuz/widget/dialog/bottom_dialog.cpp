/*
 * Turns a bottom sheet request into a DialogIstek and waits until the active presenter is done
 * with it. goster fills the sheet in one of two ways: with ready widgets, which Sahipsizler holds
 * until the detail builder puts them in a box, or with menu items, which menuOlustur turns into
 * MenuSatiri rows and dividers. The detail builders run later, when the presenter calls them, so
 * they capture what they need by value.
 */
#include "arayuz/widget/dialog/bottom_dialog.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"

#include "arayuz/widget/erisim.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// One menu row: a tap anywhere on it, or Enter and Space while it has the focus, runs its action.
class MenuSatiri : public QWidget {
public:
    MenuSatiri(const BottomDialogItem& item, QWidget* ebeveyn) : QWidget(ebeveyn), _eylem(item.eylem)
    {
        setObjectName(QStringLiteral("menuSatiri"));
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(48);
        auto* duzen = new QHBoxLayout(this);
        duzen->setContentsMargins(16, 8, 16, 8);
        duzen->setSpacing(24);
        QWidget* onde = item.leading ? item.leading(this) : nullptr;
        // The icon is the fallback both when no leading control is given and when its builder
        // returns null.
        if (!onde && !item.icon.isNull()) {
            auto* ikon = new QLabel(this);
            ikon->setObjectName(QStringLiteral("menuIkon"));
            QPixmap resim = item.icon.pixmap(24, 24);
            if (item.iconRenk.isValid()) {
                QPainter p(&resim);
                // SourceIn keeps the alpha of the icon and takes the colour from the fill, so the
                // drawn shape is tinted and its transparent surroundings stay clear.
                p.setCompositionMode(QPainter::CompositionMode_SourceIn);
                p.fillRect(resim.rect(), item.iconRenk);
            }
            ikon->setPixmap(resim);
            onde = ikon;
        }
        if (onde)
            duzen->addWidget(onde);
        auto* yazi = new QLabel(item.baslik, this);
        yazi->setObjectName(QStringLiteral("menuBaslik"));
        duzen->addWidget(yazi, 1);
        Erisim::dugme(this, [this] {
            if (_eylem)
                _eylem();
        }, item.baslik);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* olay) override
    {
        // A release outside the row runs nothing, so a press can be called off by dragging away.
        if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()) && _eylem)
            _eylem();
    }
    void paintEvent(QPaintEvent*) override
    {
        if (!hasFocus())
            return;
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // The 2 wide pen reaches one pixel to each side of its line; the inset of 1 keeps the
        // whole focus frame inside the widget.
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
    void focusInEvent(QFocusEvent* olay) override
    {
        QWidget::focusInEvent(olay);
        update();
    }
    void focusOutEvent(QFocusEvent* olay) override
    {
        QWidget::focusOutEvent(olay);
        update();
    }

private:
    std::function<void()> _eylem;
};

// Rows handed to a sheet that never showed them go with the request.
struct Sahipsizler {
    QList<QPointer<QWidget>> satirlar;
    ~Sahipsizler()
    {
        // A row that was placed in a layout has a parent, which deletes it. The QPointer is null
        // for a row already deleted elsewhere, so what is left to delete here is a live row
        // without a parent.
        for (const QPointer<QWidget>& w : satirlar)
            if (w && !w->parent())
                delete w.data();
    }
};
}

QWidget* BottomDialog::menuOlustur(const QList<BottomDialogItem>& itemListe, QWidget* ebeveyn)
{
    auto* kutu = new QWidget(ebeveyn);
    auto* duzen = new QVBoxLayout(kutu);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    for (const BottomDialogItem& item : itemListe) {
        if (item.isDivider) {
            auto* cizgi = new QFrame(kutu);
            cizgi->setObjectName(QStringLiteral("menuAyrac"));
            cizgi->setFrameShape(QFrame::HLine);
            cizgi->setFrameShadow(QFrame::Plain);
            duzen->addWidget(cizgi);
            continue;
        }
        duzen->addWidget(new MenuSatiri(item, kutu));
    }
    return kutu;
}

QCoro::Task<void> BottomDialog::goster(QString baslik, Secenek secenek)
{
    Navigasyon::instance().baglam();
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::altSayfa;
    istek.baslik = baslik;
    istek.iptalMetni = DilGenel::inst().kapat();
    // Shared by this coroutine and the detail builder: the rows are looked after until the last of
    // the two lets go.
    auto sahipsiz = std::make_shared<Sahipsizler>();
    const bool ikonBosluk = Applikasyon::isIos();
    if (!secenek.icerik.isEmpty()) {
        for (QWidget* w : secenek.icerik)
            sahipsiz->satirlar << QPointer<QWidget>(w);
        istek.detay = [sahipsiz, ikonBosluk](QWidget* ebeveyn) -> QWidget* {
            auto* kutu = new QWidget(ebeveyn);
            auto* duzen = new QVBoxLayout(kutu);
            duzen->setContentsMargins(0, 0, 0, 0);
            duzen->setSpacing(0);
            for (const QPointer<QWidget>& w : sahipsiz->satirlar)
                if (w)
                    duzen->addWidget(w);
            if (ikonBosluk)
                duzen->addSpacing(25);
            // The stretch takes up spare height, so the rows stay together at the top.
            duzen->addStretch();
            return kutu;
        };
    } else {
        const QList<BottomDialogItem> itemListe = secenek.itemListe;
        for (const BottomDialogItem& item : itemListe) {
            // A divider adds an empty title and an empty action, which keeps both lists in step
            // with itemListe: for A, divider, B the action of B stays at index 2.
            istek.secenekler << (item.isDivider ? QString() : item.baslik);
            istek.satirEylemleri.push_back(item.isDivider ? std::function<void()>() : item.eylem);
        }
        istek.detay = [itemListe, ikonBosluk](QWidget* ebeveyn) -> QWidget* {
            QWidget* menu = menuOlustur(itemListe, ebeveyn);
            // The cast relies on menuOlustur giving its box a QVBoxLayout; change both together.
            if (ikonBosluk)
                static_cast<QVBoxLayout*>(menu->layout())->addSpacing(25);
            return menu;
        };
    }
    auto gorev = DialogSunucu::aktif().goster(std::move(istek));
    co_await gorev;
}
