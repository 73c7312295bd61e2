/*
 * Shows one table of a report at a time and lets the user pick it by its title parts. A change of
 * the bound list or a choice made through sec ends in ciz, which derives the options, corrects the
 * kept selection against them, finds the matching table and builds the selectors and the table
 * anew. _secim is what survives a rebuild, so a choice holds for as long as the new list still
 * offers it. A resize skips this path and hands the new width to the existing table.
 */
#include "arayuz/widget/rapor/tablo/tablo_widget.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/tablo/kaydirma_kontrol.h"
#include "arayuz/widget/rapor/tablo/sabit_baslikli_tablo.h"
#include "arayuz/widget/tema.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

TabloWidget::TabloWidget(GozlenebilirListe<TabloData>& tablolar, RaporController& controller, KaydirmaKontrol* dis,
                         QWidget* ebeveyn)
    : QWidget(ebeveyn), _tablolar(tablolar), _controller(controller), _dis(dis)
{
    setObjectName(QStringLiteral("tabloWidget"));
    _duzen = new QVBoxLayout(this);
    _duzen->setContentsMargins(4, 4, 4, 4);
    // The layout has to exist before the list is bound, because the callback runs ciz, which adds
    // to it.
    _duzen->setSpacing(0);
    _tablolar.bagla(this, [this](const std::vector<TabloData>&) { ciz(); });
}

// Absent values are skipped, so a label without a value in any table gets no entry, and an option
// list that exists holds at least one text. Repeated values are entered once.
TabloWidget::Secenekler TabloWidget::secenekler(const std::vector<TabloData>& tablolar)
{
    Secenekler s;
    for (const TabloData& t : tablolar) {
        for (const auto& [etiket, deger] : t.basliklar) {
            if (!deger)
                continue;
            auto it = std::find_if(s.begin(), s.end(), [&](const auto& e) { return e.first == etiket; });
            if (it == s.end()) {
                s.append({etiket, {}});
                // The append may move the list's storage, so the iterator is taken again.
                it = s.end() - 1;
            }
            if (!it->second.contains(*deger))
                it->second.append(*deger);
        }
    }
    for (auto& [etiket, liste] : s)
        std::stable_sort(liste.begin(), liste.end(), [](const QString& a, const QString& b) {
            return SiralamaHelper::compareTo(a, b) < 0;
        });
    return s;
}

// Labels that are no longer offered stay in the result with their value, so the choice returns if
// a later list offers it again. They do not disturb matching, since no table of the current list
// holds a value for them.
TabloWidget::Secim TabloWidget::secimiDuzelt(const Secim& secim, const Secenekler& secenekler)
{
    Secim yeni = secim;
    for (const auto& [etiket, liste] : secenekler) {
        auto it = std::find_if(yeni.begin(), yeni.end(), [&](const auto& e) { return e.first == etiket; });
        if (it == yeni.end()) {
            yeni.append({etiket, std::nullopt});
            it = yeni.end() - 1;
        }
        if (!it->second || !liste.contains(*it->second))
            it->second = liste.value(0);
    }
    return yeni;
}

int TabloWidget::secilenTablo(const std::vector<TabloData>& tablolar, const Secim& secim)
{
    if (tablolar.empty())
        return -1;
    QMap<QString, QString> harita;
    for (const auto& [etiket, deger] : secim)
        if (deger)
            harita.insert(etiket, *deger);
    for (size_t i = 0; i < tablolar.size(); ++i)
        if (tablolar[i].isTumuEslesiyor(harita))
            return int(i);
    // The selectors can form a combination that no table has: with tables (A=1, B=x) and (A=2,
    // B=y), the choice A=2, B=x matches neither and gives index 0.
    return 0;
}

// The value is not checked here: ciz swaps one that is not among the label's options for the first
// option.
void TabloWidget::sec(const QString& etiket, const QString& deger)
{
    auto it = std::find_if(_secim.begin(), _secim.end(), [&](const auto& e) { return e.first == etiket; });
    if (it == _secim.end())
        _secim.append({etiket, deger});
    else
        it->second = deger;
    ciz();
}

// A width of 500 gives 480; the layout's own margins take 8 of the 20 pixels. The lower bound of 1
// keeps the result positive before the widget has a usable size.
double TabloWidget::tabloGenisligi() const { return std::max(1, width() - 20); }

void TabloWidget::ciz()
{
    // The keys stay on the selector or the table they were on: both are built anew.
    QString odaktakiSecici;
    for (QComboBox* k : std::as_const(_seciciler))
        if (k->hasFocus())
            odaktakiSecici = k->objectName();
    const bool tablodaydi = _tablo && _tablo->govde()->hasFocus();
    // The selectors are children of this row and die with it, so _seciciler holds dangling
    // pointers until it is cleared below. The focus has to be read before this point.
    delete _seciciSatiri;
    delete _ayrac;
    delete _tablo;
    _seciciSatiri = nullptr;
    _ayrac = nullptr;
    _tablo = nullptr;
    _seciciler.clear();

    const auto& liste = _tablolar.liste();
    const Secenekler s = secenekler(liste);
    // Corrected before the selectors are built, so that the value set on each one is among its
    // items.
    _secim = secimiDuzelt(_secim, s);
    if (!s.isEmpty()) {
        _seciciSatiri = new QWidget(this);
        auto* satir = new QHBoxLayout(_seciciSatiri);
        satir->setContentsMargins(8, 8, 8, 8);
        satir->setSpacing(8);
        for (const auto& [etiket, secenekListesi] : s) {
            auto* kutu = new QWidget(_seciciSatiri);
            auto* kDuzen = new QVBoxLayout(kutu);
            kDuzen->setContentsMargins(8, 4, 8, 0);
            kDuzen->setSpacing(0);
            auto* yazi = new QLabel(etiket, kutu);
            kDuzen->addWidget(yazi);
            auto* secici = new QComboBox(kutu);
            secici->setObjectName(etiket);
            secici->setAccessibleName(etiket);
            yazi->setBuddy(secici);
            secici->addItems(secenekListesi);
            const auto it =
                std::find_if(_secim.cbegin(), _secim.cend(), [&](const auto& e) { return e.first == etiket; });
            // Setting the text from code does not emit textActivated, so filling a selector does
            // not start another rebuild.
            if (it != _secim.cend() && it->second)
                secici->setCurrentText(*it->second);
            kDuzen->addWidget(secici);
            kutu->setAutoFillBackground(true);
            QPalette pal = kutu->palette();
            const QColor zemin = WidgetTema::ikincil();
            pal.setColor(QPalette::Window, zemin);
            // The caption stands out from the fill, a dark or a light one.
            pal.setColor(QPalette::WindowText, zemin.lightnessF() < 0.5 ? QColor(Qt::white) : QColor(0x1B1B1F));
            kutu->setPalette(pal);
            // The label refers into s, which ends with this call; the connection needs a copy of
            // its own.
            const QString e = etiket;
            // The selector goes with the rebuild, so the rebuild waits until its signal has returned.
            connect(secici, &QComboBox::textActivated, this, [this, e](const QString& d) {
                QMetaObject::invokeMethod(this, [this, e, d] { sec(e, d); }, Qt::QueuedConnection);
            });
            satir->addWidget(kutu, 1);
            _seciciler << secici;
        }
        _duzen->addWidget(_seciciSatiri);
        _ayrac = new QFrame(this);
        _ayrac->setFrameShape(QFrame::HLine);
        _ayrac->setFrameShadow(QFrame::Plain);
        _duzen->addWidget(_ayrac);
    }
    const int i = secilenTablo(liste, _secim);
    // With no tables there are no selectors either, and _tablo stays null.
    if (i < 0)
        return;
    const bool sigdir = _controller.rapor && _controller.rapor->isSutunlariTabloyaSigdir();
    // Every build is a new table, so it starts scrolled to its top-left corner.
    _tablo = SabitBaslikliTablo::getTablo(this, SabitBaslikliTabloData::fromTabloData(liste[size_t(i)]),
                                          tabloGenisligi(), sigdir, _dis);
    // Named by what it shows: the table and the choices that picked it.
    QStringList ad{DilGenel::inst().tablo()};
    for (QComboBox* k : std::as_const(_seciciler))
        if (!k->currentText().isEmpty())
            ad << k->currentText();
    _tablo->govde()->setAccessibleName(ad.join(QStringLiteral(", ")));
    _duzen->addWidget(_tablo, 1);
    // Selectors are found again by their label, which is their object name. If the label is gone,
    // the focus is not put back.
    for (QComboBox* k : std::as_const(_seciciler))
        if (!odaktakiSecici.isEmpty() && k->objectName() == odaktakiSecici)
            k->setFocus(Qt::OtherFocusReason);
    if (tablodaydi)
        _tablo->govde()->setFocus(Qt::OtherFocusReason);
}

void TabloWidget::resizeEvent(QResizeEvent* olay)
{
    QWidget::resizeEvent(olay);
    if (_tablo)
        _tablo->boyutla(tabloGenisligi());
}

void TabloWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WidgetTema::kart());
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
}
