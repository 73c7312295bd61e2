/*
 * Shows the template form: a bar with close and save, the name with its error line, a button to
 * insert a placeholder and the message with highlighted "#" words. Typing goes to the controller
 * through setAd and setMesaj, and its observable texts come back through bindings that skip a text
 * already shown, which ends the loop. _kodla marks changes of the message made by code, so they
 * are not taken for typing. The message cursor is kept in the controller's imlec, so a placeholder
 * lands where the user last was.
 */
#include "morvena/view/mesaj_sablon/mesaj_sablon_edit_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "arayuz/widget/erisim.h"
#include "morvena/core/dil.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSyntaxHighlighter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Words starting with "#" in blue, the rest black, both at 15 points.
class MesajSablonVurgulayici : public QSyntaxHighlighter {
public:
    explicit MesajSablonVurgulayici(QTextDocument* belge) : QSyntaxHighlighter(belge) {}

protected:
    // In "Not #x 5" the words span 0-3, 4-6 and 7-8, and just 4-6 turns blue. A "#" inside a word,
    // as in "a#x", stays black.
    void highlightBlock(const QString& metin) override
    {
        QTextCharFormat duz;
        duz.setForeground(Qt::black);
        duz.setFontPointSize(15);
        QTextCharFormat mavi = duz;
        mavi.setForeground(Qt::blue);
        // The plain format covers the whole block first; the blue one then overrides it word by
        // word.
        setFormat(0, int(metin.size()), duz);
        qsizetype i = 0;
        while (i < metin.size()) {
            while (i < metin.size() && metin[i].isSpace())
                ++i;
            const qsizetype bas = i;
            while (i < metin.size() && !metin[i].isSpace())
                ++i;
            // After trailing blanks bas equals the text's length; i > bas keeps metin[bas] from
            // reading past the end.
            if (i > bas && metin[bas] == QLatin1Char('#'))
                setFormat(int(bas), int(i - bas), mavi);
        }
    }
};

}

MesajSablonEditEkran::MesajSablonEditEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // Comes first because the bindings and handlers below use _c.
    _c = controllerAta(std::make_unique<MesajSablonEditController>());
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    _kapat = new QToolButton(this);
    _kapat->setObjectName(QStringLiteral("kapat"));
    _kapat->setAutoRaise(true);
    _kapat->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::kapat(), Qt::white, 24)));
    _kapat->setToolTip(dil.kapat());
    _kapat->setAccessibleName(dil.kapat());
    _kapat->setFocusPolicy(Qt::StrongFocus);
    connect(_kapat, &QToolButton::clicked, this, [this] { _c->onKapat(); });
    _kaydet = new QPushButton(dil.kaydet(), this);
    _kaydet->setObjectName(QStringLiteral("kaydet"));
    Erisim::kaydetKisayolu(this, _kaydet);
    _kaydet->setFlat(true);
    _kaydet->setAccessibleName(dil.kaydet());
    _kaydet->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    connect(_kaydet, &QPushButton::clicked, this, [this] {
        auto t = _c->onKaydet();
        Q_UNUSED(t);
    });
    auto* baslik = new QLabel(this);
    baslik->setObjectName(QStringLiteral("ekranBasligi"));
    baslik->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    _c->baslik.bagla(baslik, [baslik](const QString& b) { baslik->setText(b); });
    AppBarOzel::Secenek bar;
    bar.leading = _kapat;
    bar.actions = {_kaydet};
    sutun->addWidget(new AppBarOzel(baslik, bar, this));

    auto* form = new QWidget;
    auto* fs = new QVBoxLayout(form);
    const QString adEtiket = dil.itemAd(Dil::inst().mesajSablon());
    auto* adE = new QLabel(adEtiket, form);
    _ad = new QLineEdit(form);
    _ad->setObjectName(QStringLiteral("ad"));
    _ad->setAccessibleName(adEtiket);
    _ad->setPlaceholderText(adEtiket);
    adE->setBuddy(_ad);
    _adMesaji = new QLabel(form);
    _adMesaji->setObjectName(QStringLiteral("adMesaji"));
    _adMesaji->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    _adMesaji->setVisible(false);
    fs->addWidget(adE);
    fs->addWidget(_ad);
    fs->addWidget(_adMesaji);
    _c->adText.bagla(_ad, [this](const QString& m) {
        // setText moves the cursor to the end, so setting the same text again would disturb typing
        // in the middle of the name.
        if (_ad->text() != m)
            _ad->setText(m);
    });
    // textEdited fires for the user's edits and not for setText, so loading a template does not
    // mark the name as touched.
    connect(_ad, &QLineEdit::textEdited, this, [this](const QString& m) {
        _adDokunuldu = true;
        _c->setAd(m);
        mesajiYaz();
    });

    const QString ozelAlanYazi = dil.itemEkle(Dil::inst().ozelAlan());
    _ozelAlan = new QPushButton(ozelAlanYazi, form);
    _ozelAlan->setObjectName(QStringLiteral("ozelAlan"));
    _ozelAlan->setFlat(true);
    _ozelAlan->setAccessibleName(ozelAlanYazi);
    connect(_ozelAlan, &QPushButton::clicked, this, [this] {
        auto t = _c->ozelAlanEkle();
        Q_UNUSED(t);
    });
    auto* dugmeSatir = new QHBoxLayout;
    dugmeSatir->addWidget(_ozelAlan);
    dugmeSatir->addStretch(1);
    fs->addLayout(dugmeSatir);

    const QString mesajEtiket = dil.mesaj();
    auto* mesajE = new QLabel(mesajEtiket, form);
    _mesaj = new QPlainTextEdit(form);
    _mesaj->setObjectName(QStringLiteral("mesaj"));
    _mesaj->setAccessibleName(mesajEtiket);
    _mesaj->setPlaceholderText(mesajEtiket);
    _mesaj->setTabChangesFocus(true);
    QFont yazi = _mesaj->font();
    yazi.setPointSize(15);
    _mesaj->setFont(yazi);
    // Room for five lines of the 15 point font plus 16 pixels; a longer message scrolls inside the
    // field.
    _mesaj->setMaximumHeight(QFontMetrics(yazi).lineSpacing() * 5 + 16);
    // The document is the highlighter's parent and deletes it.
    new MesajSablonVurgulayici(_mesaj->document());
    mesajE->setBuddy(_mesaj);
    fs->addWidget(mesajE);
    fs->addWidget(_mesaj);
    _mesaj->installEventFilter(this);
    _c->mesajText.bagla(_mesaj, [this](const QString& m) {
        // Typed text comes back here unchanged through setMesaj; without this return each
        // keystroke would reset the text and the cursor.
        if (_mesaj->toPlainText() == m)
            return;
        // setPlainText puts the cursor at the start. Unmarked, that move would overwrite imlec
        // with 0 in a focused field, and the change would be handled as typing.
        _kodla = true;
        _mesaj->setPlainText(m);
        _kodla = false;
        // A text set from outside has no cursor until the field has the focus again.
        if (_c->imlec) {
            QTextCursor k = _mesaj->textCursor();
            // The position is capped at the text's length, since Qt refuses one beyond the end.
            k.setPosition(std::min(*_c->imlec, int(m.size())));
            _mesaj->setTextCursor(k);
        }
    });
    connect(_mesaj, &QPlainTextEdit::textChanged, this, [this] {
        if (_kodla)
            return;
        QString m = _mesaj->toPlainText();
        // Typing stops at the limit; longer texts from a clone or an insertion are refused at saving.
        if (m.size() > MesajSablonEditController::mesajEnFazla && m.size() > _c->kayit.d.size()) {
            m.truncate(std::max<qsizetype>(_c->kayit.d.size(), MesajSablonEditController::mesajEnFazla));
            _kodla = true;
            _mesaj->setPlainText(m);
            _mesaj->moveCursor(QTextCursor::End);
            _kodla = false;
        }
        _c->setMesaj(m);
    });
    // Moves are recorded only while the field has the focus, so imlec keeps the last position when
    // the user goes to the placeholder button.
    connect(_mesaj, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (_mesaj->hasFocus() && !_kodla)
            _c->imlec = _mesaj->textCursor().position();
    });

    _c->hatalariGoster.bagla(this, [this](bool goster) {
        // Clearing the flag lets the form emptied after an add start without an error under its
        // blank name.
        if (!goster)
            _adDokunuldu = false;
        mesajiYaz();
    });

    auto* govde = new QWidget;
    auto* gs = new QVBoxLayout(govde);
    gs->addWidget(new Cerceve(dil.itemBilgileri(_c->item), form, nullptr, false, govde));
    gs->addStretch(1);
    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // No stop of its own for Tab: it scrolls to the control that has the focus.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);

    // The back keys take the same way as the close button, so unsaved text is asked about there
    // too.
    NavigasyonGeri::kisayollariKur(this, [this] { _c->onKapat(); });
    // Giving the focus to the screen puts it in the name field.
    setFocusProxy(_ad);
}

// Entering the field need not move its cursor, in which case cursorPositionChanged stays silent;
// the position is therefore taken on FocusIn too. The event is passed on, so the field still
// handles it.
bool MesajSablonEditEkran::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == _mesaj && olay->type() == QEvent::FocusIn)
        _c->imlec = _mesaj->textCursor().position();
    return EkranBase::eventFilter(nesne, olay);
}

// The error stays hidden until the name has been edited or a save was refused, so a new form does
// not open with a complaint about its empty name.
void MesajSablonEditEkran::mesajiYaz()
{
    const QString m = (_adDokunuldu || _c->hatalariGoster()) ? _c->adHatasi() : QString();
    _adMesaji->setText(m);
    _adMesaji->setVisible(!m.isEmpty());
}
