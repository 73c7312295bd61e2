/*
 * Builds two message editors from the same parts: a plain text field over two counter labels that
 * mesajSayaci fills. The first is tied both ways to an observable text, with a flag that stops a
 * change from echoing between the two. The second starts from a given string and hands its edits
 * to a callback.
 */
#include "smsgonderici/view/mesaj_editor_widget.h"

#include "smsgonderici/sms_gonderici.h"
#include "smsgonderici/view/mesaj_sayac.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QVBoxLayout>

namespace smsgonderici {

namespace {

// The words that begin with "#" in blue.
class MesajEditorVurgu : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& metin) override
    {
        // A match runs to the next whitespace, so "#ad, merhaba" colours "#ad," with its comma,
        // and a lone "#" is coloured too. Static, because highlightBlock runs again for changed
        // blocks and the pattern stays the same.
        static const QRegularExpression kelime(QStringLiteral("#\\S*"));
        QTextCharFormat mavi;
        mavi.setForeground(QColor(33, 150, 243));
        for (auto it = kelime.globalMatch(metin); it.hasNext();) {
            const auto m = it.next();
            setFormat(int(m.capturedStart()), int(m.capturedLength()), mavi);
        }
    }
};

QPlainTextEdit* mesajEditorAlani(const QString& ad, QWidget* ebeveyn)
{
    auto* alan = new QPlainTextEdit(ebeveyn);
    alan->setAccessibleName(ad);
    alan->setToolTip(ad);
    alan->setPlaceholderText(ad);
    alan->setTabChangesFocus(true);
    alan->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid palette(mid); border-radius: 8px; font-size: 15px; }"));
    alan->setMinimumHeight(alan->fontMetrics().lineSpacing() * 8 + 16);
    return alan;
}

QLabel* mesajEditorSayac(const QString& ad, QWidget* ebeveyn)
{
    auto* l = new QLabel(ebeveyn);
    l->setObjectName(ad);
    l->setEnabled(false);
    return l;
}

// The new layout installs itself on w. ust may be null, and the stretch of 1 gives the field the
// spare height.
QVBoxLayout* mesajEditorDuzen(QWidget* w, QWidget* ust, QPlainTextEdit* alan, QLabel* kalan, QLabel* kontor)
{
    auto* sutun = new QVBoxLayout(w);
    sutun->setContentsMargins(0, 0, 0, 0);
    if (ust)
        sutun->addWidget(ust);
    sutun->addWidget(alan, 1);
    auto* satir = new QHBoxLayout;
    satir->addWidget(kalan);
    satir->addStretch(1);
    satir->addWidget(kontor);
    sutun->addLayout(satir);
    return sutun;
}

}

MesajEditorWidget::MesajEditorWidget(Gozlenebilir<QString>& metin, const SmsGonderici* gonderici, QWidget* ebeveyn)
    : QWidget(ebeveyn), _metin(metin)
{
    Q_UNUSED(gonderici);
    _alan = mesajEditorAlani(QStringLiteral("Mesaj"), this);
    _alan->setObjectName(QStringLiteral("mesaj"));
    // The document is the highlighter's parent and deletes it, so no pointer is kept.
    new MesajEditorVurgu(_alan->document());
    _kalan = mesajEditorSayac(QStringLiteral("kalan"), this);
    _kontor = mesajEditorSayac(QStringLiteral("kontor"), this);
    mesajEditorDuzen(this, nullptr, _alan, _kalan, _kontor);
    _yaziliyor = true;
    // Loaded before the signals are connected, so filling the field here does not write back to
    // the observable.
    _alan->setPlainText(_metin());
    _yaziliyor = false;
    connect(_alan, &QPlainTextEdit::textChanged, this, [this] {
        // The change came from the handler below, which refreshes the counters itself.
        if (_yaziliyor)
            return;
        _yaziliyor = true;
        _metin.set(_alan->toPlainText());
        _yaziliyor = false;
        sayaclariYaz(_alan->toPlainText());
    });
    // Texts set by the owner (a chosen template) show at once, with their counters.
    connect(&_metin, &GozlenebilirTemel::degisti, this, [this] {
        if (_yaziliyor)
            return;
        _yaziliyor = true;
        // setPlainText drops the caret position and the undo history, so equal text is left alone.
        if (_alan->toPlainText() != _metin())
            _alan->setPlainText(_metin());
        _yaziliyor = false;
        sayaclariYaz(_metin());
    });
    setFocusProxy(_alan);
}

void MesajEditorWidget::sayaclariYaz(const QString& metin)
{
    const MesajSayac s = mesajSayaci(metin, SmsGonderici::maxKontorSayisi);
    _kalan->setText(s.kalan);
    _kontor->setText(s.kontor);
}

MesajTextWidget::MesajTextWidget(QString etiket, QString mesaj, std::function<void(QString)> onChanged, QWidget* ebeveyn)
    : QWidget(ebeveyn), _onChanged(std::move(onChanged))
{
    _etiket = new QLabel(etiket, this);
    _etiket->setObjectName(QStringLiteral("etiket"));
    _alan = mesajEditorAlani(etiket, this);
    _alan->setObjectName(QStringLiteral("mesaj"));
    // Set before the connection below, so _onChanged is not called for the starting text; the
    // counters therefore need their own first call.
    _alan->setPlainText(mesaj);
    _etiket->setBuddy(_alan);
    _kalan = mesajEditorSayac(QStringLiteral("kalan"), this);
    _kontor = mesajEditorSayac(QStringLiteral("kontor"), this);
    mesajEditorDuzen(this, _etiket, _alan, _kalan, _kontor);
    sayaclariYaz();
    connect(_alan, &QPlainTextEdit::textChanged, this, [this] {
        // Calling an empty std::function throws, so a widget without a listener skips it.
        if (_onChanged)
            _onChanged(_alan->toPlainText());
        sayaclariYaz();
    });
    setFocusProxy(_alan);
}

void MesajTextWidget::sayaclariYaz()
{
    const MesajSayac s = mesajSayaci(_alan->toPlainText(), 6);
    _kalan->setText(s.kalan);
    _kontor->setText(s.kontor);
}

}
