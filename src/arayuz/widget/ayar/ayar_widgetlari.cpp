/*
 * Implements the generic settings rows and the painted switch. A tap runs satirTiklandi(), which
 * calls degistir(): this asks for permission or a choice where the row needs one, updates the
 * row's own copy of the value, then calls the caller's callback. That copy is the truth, and ticks
 * and subtitles are set from it. Rows that wait on a dialog or check hold a QPointer to
 * themselves, because they may be deleted before the answer arrives.
 */
#include "arayuz/widget/ayar/ayar_widgetlari.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/dialog/liste_dialog.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/tema.h"

#include <QCheckBox>
#include <QPainter>
#include <QPointer>

AnahtarDugme::AnahtarDugme(QWidget* ebeveyn) : QAbstractButton(ebeveyn)
{
    setObjectName(QStringLiteral("anahtar"));
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
}

void AnahtarDugme::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // At the 46x26 size hint the track is 44x20, and the radius of half its height rounds both
    // ends fully.
    const QRectF r = QRectF(rect()).adjusted(1, 3, -1, -3);
    const QColor acik = WidgetTema::birincil();
    p.setPen(isChecked() ? Qt::NoPen : QPen(QColor(0x79747E), 1.5));
    p.setBrush(isChecked() ? acik : QColor(0xE6E0E9));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    // With a 20 pixel high track the knob is 14 wide when on and 10 when off.
    const qreal cap = isChecked() ? r.height() - 6 : r.height() - 10;
    // On means the right end, mirrored in right-to-left layouts: checked there gives false, so the
    // knob goes left.
    const bool sagda = isChecked() != (layoutDirection() == Qt::RightToLeft);
    // Centres the knob in the rounded end. At the hinted size, on and to the right: 45 - (20 + 14)
    // / 2 = 28, so it spans 28 to 42 and leaves 3 pixels to the track's edge.
    const qreal x = sagda ? r.right() - (r.height() + cap) / 2 : r.left() + (r.height() - cap) / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? QColor(Qt::white) : QColor(0x79747E));
    p.drawEllipse(QRectF(x, r.center().y() - cap / 2, cap, cap));
}

// ---- switch

SwitchAyarWidget::SwitchAyarWidget(bool deger, QString baslik, std::function<void(bool)> onChanged, Secenek secenek,
                                   QWidget* ebeveyn)
    : AyarSatiri(ebeveyn), _deger(deger), _onChanged(std::move(onChanged)), _kontrol(std::move(secenek.kontrol))
{
    onAyarla(secenek.icon, secenek.leading);
    setBaslik(baslik);
    // An empty text counts as no subtitle here, so the line is hidden instead of staying blank.
    setAltBaslik(secenek.altBaslik.isEmpty() ? std::nullopt : std::optional<QString>(secenek.altBaslik));
    _anahtar = new AnahtarDugme(this);
    _anahtar->setAccessibleName(baslik);
    _anahtar->setChecked(_deger);
    // The switch shows the row's state only; a press asks for the change like a tap on the row.
    connect(_anahtar, &QAbstractButton::clicked, this, [this] {
        // The click has already toggled the button, so it is put back until the change is granted.
        // setChecked() does not emit clicked, so this cannot call itself again.
        _anahtar->setChecked(_deger);
        satirTiklandi();
    });
    sonaEkle(_anahtar);
}

void SwitchAyarWidget::satirTiklandi()
{
    // The coroutine starts at once and runs on after its task object is dropped; nobody waits for
    // the result.
    auto gorev = degistir(!_deger);
    Q_UNUSED(gorev);
}

QCoro::Task<void> SwitchAyarWidget::degistir(bool yeni)
{
    QPointer<SwitchAyarWidget> ben(this);
    if (_kontrol) {
        auto kontrol = _kontrol(yeni);
        const bool izin = co_await kontrol;
        // After the wait the row may be gone, so no member is touched before `ben` has been
        // tested. A refusal leaves value, switch and callback alone.
        if (!izin || !ben)
            co_return;
    }
    // Value and switch are set before the callback, which therefore reads the new state from
    // deger(). Asking for the state already held still calls it.
    _deger = yeni;
    _anahtar->setChecked(yeni);
    if (_onChanged)
        _onChanged(yeni);
}

// ---- check box

CheckboxAyarWidget::CheckboxAyarWidget(bool deger, QString baslik, std::function<void(bool)> onChanged, QString altBaslik,
                                       QWidget* ebeveyn)
    : AyarSatiri(ebeveyn), _deger(deger), _onChanged(std::move(onChanged))
{
    _kutu = new QCheckBox(this);
    _kutu->setObjectName(QStringLiteral("kutu"));
    _kutu->setChecked(deger);
    connect(_kutu, &QCheckBox::clicked, this, [this] {
        _kutu->setChecked(_deger);
        satirTiklandi();
    });
    // The box takes the leading place of an icon. It has to be created before this call, since
    // onAyarla() runs the builder immediately.
    onAyarla({}, [this](QWidget*) -> QWidget* { return _kutu; });
    // The box is a Tab stop of its own: it is named as its row, its tick is its value.
    _kutu->setAccessibleName(baslik);
    setBaslik(baslik);
    setAltBaslik(altBaslik.isEmpty() ? std::nullopt : std::optional<QString>(altBaslik));
}

void CheckboxAyarWidget::satirTiklandi()
{
    degistir(!_deger);
}

void CheckboxAyarWidget::degistir(bool yeni)
{
    _deger = yeni;
    _kutu->setChecked(yeni);
    if (_onChanged)
        _onChanged(yeni);
}

// ---- multiple choice

CheckboxListAyarWidget::CheckboxListAyarWidget(QString secilenler, std::vector<AdDeger> secenekler, QString baslik,
                                               std::function<void(QString)> onChanged, QWidget* ebeveyn)
    : AyarSatiri(ebeveyn), _secili(secilenler.split(QLatin1Char(','))), _secenekler(std::move(secenekler)),
      _onChanged(std::move(onChanged))
{
    onAyarla(Ikonlar::gozKapali(), {});
    setBaslik(baslik);
    ciz();
}

void CheckboxListAyarWidget::ciz()
{
    // Names follow the order of the options, not of the selection: with options 1=A, 2=B, 3=C, a
    // selection of "3,1" shows "A,C". A selected value that matches no option is not shown but
    // stays in _secili until the next confirmed dialog.
    QStringList adlar;
    for (const AdDeger& s : _secenekler)
        if (_secili.contains(s.deger.toString()))
            adlar << s.ad;
    setAltBaslik(adlar.isEmpty() ? DilGenel::inst().yok() : adlar.join(QLatin1Char(',')));
}

void CheckboxListAyarWidget::satirTiklandi()
{
    auto gorev = degistir();
    Q_UNUSED(gorev);
}

QCoro::Task<void> CheckboxListAyarWidget::degistir()
{
    QPointer<CheckboxListAyarWidget> ben(this);
    MenuElemanListe items;
    ListeDialog::Secenek secenek;
    secenek.isTopluSecim = true;
    for (const AdDeger& s : _secenekler) {
        MenuElemanPtr m = MenuEleman::yeni(s.deger, s.ad);
        items << m;
        if (_secili.contains(s.deger.toString()))
            secenek.secilmisler << m;
    }
    auto gorev = ListeDialog::getSecilenler(baslik(), items, DilGenel::inst().tamam(), std::move(secenek));
    const std::optional<MenuElemanListe> cevap = co_await gorev;
    // No answer changes nothing, whereas an answer with no items is a valid choice: it clears the
    // selection and the subtitle becomes the yok() text.
    if (!cevap || !ben)
        co_return;
    _secili.clear();
    for (const MenuElemanPtr& m : *cevap)
        _secili << m->deger.toString();
    if (_onChanged)
        _onChanged(_secili.join(QLatin1Char(',')));
    ciz();
}

// ---- single choice, integer values

RadioListAyarWidget::RadioListAyarWidget(int deger, QString baslik, MenuElemanListe secenekler,
                                         std::function<void(int)> onChanged, Secenek secenek, QWidget* ebeveyn)
    : AyarSatiri(ebeveyn), _deger(deger), _baslikMetni(baslik), _secenekler(std::move(secenekler)),
      _onChanged(std::move(onChanged)), _altMetinGoster(secenek.altMetinGoster), _kontrol(std::move(secenek.kontrol))
{
    onAyarla(secenek.icon, secenek.leading);
    setBaslik(baslik);
    ciz();
}

MenuElemanPtr RadioListAyarWidget::eslesen() const
{
    for (const MenuElemanPtr& m : _secenekler) {
        // toInt() gives 0 for a value that is no integer, so without the flag such an option would
        // match a shown value of 0.
        bool tamsayi = false;
        const int v = m->deger.toInt(&tamsayi);
        if (tamsayi && v == _deger)
            return m;
    }
    return nullptr;
}

void RadioListAyarWidget::ciz()
{
    const MenuElemanPtr m = eslesen();
    if (!m)
        setAltBaslik(std::nullopt);
    else
        setAltBaslik(_altMetinGoster ? m->altBaslik : m->baslik);
}

void RadioListAyarWidget::satirTiklandi()
{
    auto gorev = degistir();
    Q_UNUSED(gorev);
}

QCoro::Task<void> RadioListAyarWidget::degistir()
{
    QPointer<RadioListAyarWidget> ben(this);
    if (_kontrol) {
        auto kontrol = _kontrol(_deger);
        const bool izin = co_await kontrol;
        if (!izin || !ben)
            co_return;
    }
    ListeDialog::RadioSecenek secenek;
    // Looked up after the check has finished, so the dialog marks the value held at that moment;
    // with no matching option nothing is preselected.
    secenek.secilmis = eslesen();
    auto gorev = ListeDialog::radioDialog(_baslikMetni, _secenekler, std::move(secenek));
    const MenuElemanPtr secilen = co_await gorev;
    if (!secilen || !ben)
        co_return;
    // Choosing the option already selected also reaches the callback. The subtitle is redrawn from
    // the new value afterwards.
    _deger = secilen->deger.toInt();
    if (_onChanged)
        _onChanged(_deger);
    ciz();
}

// ---- single choice, text values

RadioStringListAyarWidget::RadioStringListAyarWidget(QString deger, QString baslik, MenuElemanListe secenekler,
                                                     std::function<void(QString)> onChanged, QIcon icon,
                                                     QWidget* ebeveyn)
    : AyarSatiri(ebeveyn), _deger(std::move(deger)), _baslikMetni(baslik), _secenekler(std::move(secenekler)),
      _onChanged(std::move(onChanged))
{
    onAyarla(icon, {});
    setBaslik(baslik);
    ciz();
}

MenuElemanPtr RadioStringListAyarWidget::eslesen() const
{
    // Compared as text, so an option holding the number 5 matches "5". The first match wins.
    for (const MenuElemanPtr& m : _secenekler)
        if (m->deger.toString() == _deger)
            return m;
    return nullptr;
}

void RadioStringListAyarWidget::ciz()
{
    const MenuElemanPtr m = eslesen();
    setAltBaslik(m ? std::optional<QString>(m->baslik) : std::nullopt);
}

void RadioStringListAyarWidget::satirTiklandi()
{
    auto gorev = degistir();
    Q_UNUSED(gorev);
}

QCoro::Task<void> RadioStringListAyarWidget::degistir()
{
    QPointer<RadioStringListAyarWidget> ben(this);
    ListeDialog::RadioSecenek secenek;
    secenek.secilmis = eslesen();
    auto gorev = ListeDialog::radioDialog(_baslikMetni, _secenekler, std::move(secenek));
    const MenuElemanPtr secilen = co_await gorev;
    if (!secilen || !ben)
        co_return;
    _deger = secilen->deger.toString();
    if (_onChanged)
        _onChanged(_deger);
    ciz();
}
