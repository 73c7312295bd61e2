/*
 * Builds a title row whose label and search field take turns, driven by one observable flag. The
 * button flips the flag, the flag's observer swaps the two widgets, and text changes go on to the
 * caller's handler. The flag is held by reference, so it has to live as long as the screen's
 * connections.
 */
#include "arayuz/ayar/dil/dil_arama_basligi.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/geri_dugmesi.h"
#include "arayuz/widget/tema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

DilAramaBasligi dilAramaBasligiKur(QWidget* ekran, QBoxLayout* kok, const QString& baslikMetni,
                                   Gozlenebilir<bool>& aramaModu, std::function<void(const QString&)> onAra,
                                   bool odakla)
{
    const DilGenel& g = DilGenel::inst();
    auto* ust = new QHBoxLayout;
    auto* baslik = new QLabel(baslikMetni);
    auto* arama = new QLineEdit;
    arama->setPlaceholderText(g.ara());
    arama->setVisible(false);
    auto* araDugme = new QToolButton;
    const QColor yaziRengi = ekran->palette().color(QPalette::WindowText);
    araDugme->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::ara(), yaziRengi)));
    araDugme->setToolTip(g.ara());
    araDugme->setAccessibleName(g.ara());
    araDugme->setFocusPolicy(Qt::StrongFocus);
    arama->setAccessibleName(g.ara());
    auto* geri = new GeriDugmesi(ekran);
    geri->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::geri(), yaziRengi)));
    ust->addWidget(geri);
    // Title and field have the same stretch; the hidden one takes no room, so the visible one
    // fills the row between the two buttons.
    ust->addWidget(baslik, 1);
    ust->addWidget(arama, 1);
    ust->addWidget(araDugme);
    kok->addLayout(ust);

    QObject::connect(araDugme, &QToolButton::clicked, ekran, [&aramaModu] { aramaModu.set(!aramaModu()); });
    aramaModu.bagla(ekran, [baslik, arama, odakla](bool acik) {
        baslik->setVisible(!acik);
        arama->setVisible(acik);
        if (acik) {
            if (odakla)
                arama->setFocus();
        } else if (!arama->text().isEmpty()) {
            // Clearing emits textChanged, which is how the handler learns that the filter is gone.
            arama->clear();
        }
    });
    QObject::connect(arama, &QLineEdit::textChanged, ekran, [onAra = std::move(onAra)](const QString& t) { onAra(t); });
    return {baslik, arama};
}
