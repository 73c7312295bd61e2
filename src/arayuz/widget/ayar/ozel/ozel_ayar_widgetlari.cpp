/*
 * Builds the setting rows with fixed choices, a slider row for numbers, and the choice of who gets
 * a message. The radio rows hold no logic of their own: each constructor hands a title, its number
 * and label pairs and an icon to the generic row, and the caller's callback goes along unchanged.
 * The slider row works in whole steps and turns each one back into a value, which then feeds the
 * label, the drag tooltip and the callback. For messages, the number picked in the dialog is the
 * same number that later decides which phone numbers are collected.
 */
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/widget/dialog/liste_dialog.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/tema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace {
const DilGenel& ozelAyarDil()
{
    return DilGenel::inst();
}

// Sets the icon alone; the other row options keep their defaults. A null icon is passed on as it
// is, so a fallback has to be chosen before the call.
RadioListAyarSecenek ozelAyarIkonlu(QIcon ikon)
{
    RadioListAyarSecenek s;
    s.icon = std::move(ikon);
    return s;
}

// Halves away from zero.
qint64 yuvarla(double deger)
{
    // 2.5 becomes 3 and -2.5 becomes -3. This affects only the texts; the value given to the
    // callback keeps its fraction.
    return qint64(std::llround(deger));
}
}

SiralamaYonTypeWidget::SiralamaYonTypeWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn)
    : RadioListAyarWidget(deger, ozelAyarDil().siralamaYonu(), menuSecenekleri({{0, ozelAyarDil().artan()}, {1, ozelAyarDil().azalan()}}),
                          std::move(onChanged), ozelAyarIkonlu(Ikonlar::harfSiralama()), ebeveyn)
{
}

// A null icon is replaced by the eye here, whereas the active/passive row below passes a null icon
// through.
GorunurlukTypeWidget::GorunurlukTypeWidget(QString baslik, int deger, std::function<void(int)> onChanged, QIcon icon,
                                           QWidget* ebeveyn)
    : RadioListAyarWidget(deger, baslik, menuSecenekleri({{0, ozelAyarDil().goster()}, {1, ozelAyarDil().gosterme()}}), std::move(onChanged),
                          ozelAyarIkonlu(icon.isNull() ? Ikonlar::goz() : icon), ebeveyn)
{
}

AktifPasifTypeWidget::AktifPasifTypeWidget(QString baslik, int deger, std::function<void(int)> onChanged, QIcon icon,
                                           QWidget* ebeveyn)
    : RadioListAyarWidget(deger, baslik, menuSecenekleri({{0, ozelAyarDil().aktif()}, {1, ozelAyarDil().pasif()}}), std::move(onChanged),
                          ozelAyarIkonlu(icon), ebeveyn)
{
}

GoruntuKaliteWidget::GoruntuKaliteWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn)
    : RadioListAyarWidget(deger, ozelAyarDil().goruntuKalitesi(),
                          menuSecenekleri({{1, ozelAyarDil().cokDusuk()}, {2, ozelAyarDil().dusuk()}, {3, ozelAyarDil().normal()}, {4, ozelAyarDil().iyi()},
                                   {5, ozelAyarDil().cokIyi()}, {6, ozelAyarDil().yuksek()}, {7, ozelAyarDil().cokYuksek()}}),
                          std::move(onChanged), ozelAyarIkonlu(Ikonlar::resim()), ebeveyn)
{
}

// ---- AdetWidget

AdetWidget::AdetWidget(double deger, QString baslik, QString birim, std::function<void(double)> onChanged,
                       double minimum, double maksimum, int bolum, DialogKontrol leading, QWidget* ebeveyn)
    : QWidget(ebeveyn), _deger(deger), _birim(std::move(birim)), _onChanged(std::move(onChanged)), _min(minimum),
      _max(maksimum), _bolum(std::max(1, bolum))
{
    setObjectName(QStringLiteral("adetWidget"));
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(16, 6, 16, 6);
    satir->setSpacing(16);
    // The factory gets this widget as parent. With no factory, or one that returns null, the
    // number icon takes the slot, so the layout never receives a null widget.
    QWidget* onde = leading ? leading(this) : nullptr;
    if (!onde) {
        auto* ikon = new QLabel(this);
        ikon->setPixmap(WidgetTema::boyaliIkon(Ikonlar::rakamIki(), WidgetTema::ikincil()));
        onde = ikon;
    }
    satir->addWidget(onde);
    auto* sutun = new QVBoxLayout;
    auto* baslikYazisi = new QLabel(baslik, this);
    baslikYazisi->setObjectName(QStringLiteral("adetBaslik"));
    _kaydirici = new QSlider(Qt::Horizontal, this);
    _kaydirici->setObjectName(QStringLiteral("adetKaydirici"));
    // Named by what it counts; the count it stands at is told beside its steps.
    _kaydirici->setAccessibleName(baslik);
    _kaydirici->setFocusPolicy(Qt::StrongFocus);
    baslikYazisi->setBuddy(_kaydirici);
    // The slider counts steps, not values. The step count was raised to at least 1 in the
    // initialiser list, which keeps the division by it in the handler below defined.
    _kaydirici->setRange(0, _bolum);
    // An empty range (maximum not above minimum) would divide by zero, so it counts as ratio 0.
    // For 30 in 20 to 60 the ratio is 0.25, which with 8 steps puts the slider at step 2.
    const double oran = _max > _min ? (_deger - _min) / (_max - _min) : 0;
    // Done before the signal is connected, so building the row never calls the callback. The given
    // value is kept even when it lies between steps: 33 in 20 to 60 with 8 steps puts the slider
    // at 3 (35), while the label says 33 until the slider moves.
    _kaydirici->setValue(int(std::lround(std::clamp(oran, 0.0, 1.0) * _bolum)));
    _degerYazisi = new QLabel(this);
    _degerYazisi->setObjectName(QStringLiteral("adetDeger"));
    sutun->addWidget(baslikYazisi);
    sutun->addWidget(_kaydirici);
    sutun->addWidget(_degerYazisi);
    satir->addLayout(sutun, 1);
    // The single path for changes by mouse, keyboard or code. The value is set first because the
    // tooltip and label texts read it, and the callback runs last, when the row already shows the
    // new value. The arithmetic is in doubles, so 0 to 1 in 4 steps gives 0.25 at step 1.
    connect(_kaydirici, &QSlider::valueChanged, this, [this](int adim) {
        _deger = _min + (_max - _min) * adim / _bolum;
        // Only a drag shows the tooltip; key presses and calls from code change the label alone.
        // Its x position follows the step: step 2 of 8 on a 200 px slider is at 50 px.
        if (_kaydirici->isSliderDown())
            QToolTip::showText(_kaydirici->mapToGlobal(QPoint(_kaydirici->width() * adim / _bolum, -30)),
                               suruklemeMetni(), _kaydirici);
        ciz();
        if (_onChanged)
            _onChanged(_deger);
    });
    // Needed for the first text, since no signal has reached the handler yet.
    ciz();
}

QString AdetWidget::degerMetni() const
{
    QString metin = DilBase::sayiYaz(yuvarla(_deger));
    if (!_birim.isEmpty())
        metin += QLatin1Char(' ') + _birim;
    return metin;
}

QString AdetWidget::suruklemeMetni() const
{
    return QString::number(yuvarla(_deger));
}

void AdetWidget::adimaGit(int adim)
{
    // Goes through the slider so that the handler does the rest. QSlider limits the step to its
    // range, and a step equal to the current one emits no signal, so the callback stays silent.
    _kaydirici->setValue(adim);
}

void AdetWidget::ciz()
{
    _degerYazisi->setText(degerMetni());
    _kaydirici->setAccessibleDescription(degerMetni());
}

// ---- MesajAliciType

const std::vector<AdDeger>& MesajAliciType::mesajAliciTypeListe()
{
    // The labels are fetched once, on the first call, and the list is not rebuilt afterwards. The
    // numbers must stay in line with the cases in getAlicilar.
    static const std::vector<AdDeger> liste = {
        AdDeger(ozelAyarDil().sadeceAnneye(), 1),
        AdDeger(ozelAyarDil().sadeceBabaya(), 2),
        AdDeger(ozelAyarDil().sadeceOgrenciye(), 3),
        AdDeger(ozelAyarDil().anneyeNumaraYoksaBabaya(), 4),
        AdDeger(ozelAyarDil().babayaNumaraYoksaAnneye(), 5),
        AdDeger(ozelAyarDil().anneVeBabaya(), 6),
        AdDeger(ozelAyarDil().anneyeBabayaVeOgrenciye(), 7),
    };
    return liste;
}

QCoro::Task<std::optional<int>> MesajAliciType::aliciTypeSecDialog()
{
    MenuElemanListe items;
    for (const AdDeger& a : mesajAliciTypeListe())
        items << MenuEleman::yeni(a.deger, a.ad);
    auto gorev = ListeDialog::radioDialog(ozelAyarDil().kimeGonderilecek(), items);
    const MenuElemanPtr secilen = co_await gorev;
    if (!secilen)
        co_return std::nullopt;
    co_return secilen->deger.toInt();
}

QStringList MesajAliciType::getAlicilar(const std::optional<QString>& anne, const std::optional<QString>& baba, int tur,
                                        const std::optional<QString>& ogrenci)
{
    const int uzunluk = GenelAyar::inst().ayarServis().telefonUzunluk();
    auto gecerli = [uzunluk](const std::optional<QString>& n) { return InternetHelper::isNumaraGecerli(n, uzunluk); };
    QStringList alicilar;
    // Reports whether the number was added, which the fallback kinds depend on. The dereference
    // relies on the validity check turning down an absent number.
    auto ekle = [&](const std::optional<QString>& n) {
        if (!gecerli(n))
            return false;
        alicilar << *n;
        return true;
    };
    switch (tur) {
    case 1: ekle(anne); break;
    case 2: ekle(baba); break;
    case 3: ekle(ogrenci); break;
    // The father is tried only when the mother's number is refused. With a required length of 10,
    // a 9-digit mother's number and a 10-digit father's number give the father's alone; kind 5
    // mirrors this.
    case 4:
        if (!ekle(anne))
            ekle(baba);
        break;
    case 5:
        if (!ekle(baba))
            ekle(anne);
        break;
    case 6:
        ekle(anne);
        ekle(baba);
        break;
    case 7:
        ekle(anne);
        ekle(baba);
        ekle(ogrenci);
        break;
    // An unknown kind selects nobody and gives an empty list, as does a known kind whose numbers
    // are all refused.
    default: break;
    }
    return alicilar;
}
