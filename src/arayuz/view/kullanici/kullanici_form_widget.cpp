/*
 * Builds the parts of the account form screens and assembles them into a page. A field is tied
 * both ways to its FormAlani: edits go in through yaz, and observers on the text and the touched
 * flag bring the text and the message back. The lambdas hold the FormAlani by reference and the
 * mask flag by pointer, so both must outlive the widgets' connections. sayfaKur takes the finished
 * controls in page order and puts the busy overlay above them.
 */
#include "arayuz/view/kullanici/kullanici_form_widget.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/view/kullanici/kullanici_form.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace KullaniciFormWidget {

QWidget* alan(FormAlani& a, const QString& etiket, QWidget* ebeveyn, Gozlenebilir<bool>* gizli)
{
    auto* kutu = new QWidget(ebeveyn);
    auto* sutun = new QVBoxLayout(kutu);
    sutun->setContentsMargins(0, 4, 0, 4);
    auto* giris = new QLineEdit(kutu);
    giris->setPlaceholderText(etiket);
    giris->setAccessibleName(etiket);
    auto* hata = new QLabel(kutu);
    hata->setStyleSheet(QStringLiteral("color: #c62828;"));
    auto* satir = new QHBoxLayout;
    satir->setContentsMargins(0, 0, 0, 0);
    satir->addWidget(giris, 1);
    sutun->addLayout(satir);
    sutun->addWidget(hata);

    // Every change of the shown text, typed or set from outside (assistive technology, input
    // tools); the field's own echo of the state is equal and changes nothing.
    QObject::connect(giris, &QLineEdit::textChanged, kutu, [&a](const QString& m) {
        // Without this test, text loaded by a controller would come back through yaz and mark the
        // field touched, showing messages before the user has done anything.
        if (m != a.metin())
            a.yaz(m);
    });
    a.metin.bagla(giris, [giris](const QString& m) {
        // setText moves the cursor to the end, so writing back the text just typed would disturb
        // editing in the middle of it.
        if (giris->text() != m)
            giris->setText(m);
    });
    // The message depends on both the text and the touched flag, so one lambda serves both
    // observers, ignores the value handed to it and asks the field again.
    auto hataGoster = [&a, hata](auto&&...) {
        const QString h = a.gosterilenHata();
        hata->setText(h);
        hata->setVisible(!h.isEmpty());
    };
    a.metin.bagla(hata, hataGoster);
    a.dokunuldu.bagla(hata, hataGoster);

    if (gizli) {
        // A button of its own beside the field, so that Tab reaches it.
        auto* goz = new QToolButton(kutu);
        goz->setObjectName(QStringLiteral("sifreGoz"));
        goz->setAutoRaise(true);
        goz->setFocusPolicy(Qt::StrongFocus);
        satir->addWidget(goz);
        QObject::connect(goz, &QToolButton::clicked, kutu, [gizli] { gizli->set(!gizli->deger()); });
        gizli->bagla(giris, [giris, goz, etiket](bool g) {
            giris->setEchoMode(g ? QLineEdit::Password : QLineEdit::Normal);
            // Struck-through eye while masked, open eye while shown; the name says what a press does.
            goz->setIcon(g ? Ikonlar::gozKapali() : Ikonlar::goz());
            const DilGenel& dil = DilGenel::inst();
            const QString ad = etiket + QStringLiteral(": ") + (g ? dil.goster() : dil.gosterme());
            goz->setToolTip(ad);
            goz->setAccessibleName(ad);
        });
    }
    return kutu;
}

QWidget* link(const QString& metin, QWidget* ebeveyn, std::function<void()> eylem)
{
    auto* b = new QPushButton(metin, ebeveyn);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    QObject::connect(b, &QPushButton::clicked, b, [eylem = std::move(eylem)] { eylem(); });
    return b;
}

void sayfaKur(EkranBase* ekran, const QString& baslik, const QString& cerceveBaslik, const QList<QWidget*>& icerik,
              Gozlenebilir<bool>& mesgul)
{
    auto* sutun = new QVBoxLayout(ekran);
    sutun->setContentsMargins(0, 0, 0, 0);
    auto* baslikYazi = new QLabel(baslik);
    baslikYazi->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    sutun->addWidget(new AppBarOzel(baslikYazi, {}, ekran));

    auto* form = new QWidget;
    auto* formSutun = new QVBoxLayout(form);
    // addWidget moves each control under `form`, including those made without a parent.
    for (QWidget* w : icerik)
        formSutun->addWidget(w);
    auto* kaydirma = new QScrollArea(ekran);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // The fields are the stops; the area only scrolls to the focused one.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    auto* govde = new QWidget;
    auto* govdeSutun = new QVBoxLayout(govde);
    govdeSutun->addWidget(new Cerceve(cerceveBaslik, form, nullptr, false, govde));
    // Takes the spare height, so a short form stays at the top.
    govdeSutun->addStretch();
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);

    // Made last and kept out of the layout, so it lies above the earlier children of the screen.
    auto* yukleniyor = new Loader(ekran);
    yukleniyor->bagla(mesgul);
}

} // namespace KullaniciFormWidget
