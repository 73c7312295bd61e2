/*
 * Builds the paper editor's screen: an app bar, page-turning buttons and one card that shows the
 * current paper as an input form or as a picture. User actions go to the controller, which changes
 * the working copy and sends yenilendi, and the card's yenile then redraws from the controller's
 * state. That redraw keeps the form while paper and mode stay the same, yet replaces the totals,
 * the choosers' contents and the question rows. Pictures load asynchronously, and a request
 * counter discards late ones. A separate read-only table lists a paper's results.
 */
#include "morvena/view/kagit/edit/kagit_edit_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/resim_gosterici.h"
#include "arayuz/widget/tema.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/cevap/cevap_widget.h"
#include "morvena/view/ogrenci/ogrenci_widget.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include <cmath>

namespace {

const QString kagitEditYesil = QStringLiteral("#2e7d32");
const QString kagitEditKirmizi = QStringLiteral("#c62828");

// A line's parts joined by blanks, reversed under a right-to-left language.
QString kagitEditSatir(const std::vector<QString>& parcalar) { return ListeExtension::toDizDil(parcalar); }

// Rounds to two decimals before formatting: 12.346 becomes 1234.6, then 1235, then 12.35.
QString kagitEditSayi(double d) { return SayiExtension::toStringDil(std::round(d * 100.0) / 100.0); }

QString kagitEditIlkHarf(const QString& m) { return m.isEmpty() ? QString() : m.left(1); }

QFrame* kagitEditAyrac(QWidget* ebeveyn)
{
    auto* f = new QFrame(ebeveyn);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Plain);
    return f;
}

}  // namespace

// --- BaslikWidget ---

kagit::BaslikWidget::BaslikWidget(KagitEditController* c, QWidget* ebeveyn) : QWidget(ebeveyn)
{
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(0);
    _icerik = new QPushButton(DilGenel::inst().icerik(), this);
    _resim = new QPushButton(DilGenel::inst().resim(), this);
    for (QPushButton* b : {_icerik, _resim}) {
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        satir->addWidget(b, 1);
    }
    _icerik->setObjectName(QStringLiteral("icerik"));
    _resim->setObjectName(QStringLiteral("resim"));
    QPointer<KagitEditController> pc(c);
    connect(_icerik, &QPushButton::clicked, this, [pc] {
        if (pc)
            pc->isIcerikEkrani.set(true);
    });
    connect(_resim, &QPushButton::clicked, this, [pc] {
        if (pc)
            pc->isIcerikEkrani.set(false);
    });
    // Both checked states come from the one flag, so the buttons also follow a mode set elsewhere,
    // as yuklendi does after loading.
    c->isIcerikEkrani.bagla(this, [this](bool icerik) {
        _icerik->setChecked(icerik);
        _resim->setChecked(!icerik);
    });
}

// --- ToplamPuanWidget ---

ToplamPuanWidget::ToplamPuanWidget(const KagitEntity& kagit, bool isPuanGoster, QWidget* ebeveyn) : QWidget(ebeveyn)
{
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(8, 4, 8, 4);
    const DilGenel& d = DilGenel::inst();
    _net = new QLabel(kagitEditSatir({d.toplamItem(d.net()), QStringLiteral(":"), kagitEditSayi(kagit.getToplamNet())}), this);
    // Without points the label stays in the row with empty text, so _puan exists in both cases.
    _puan = new QLabel(isPuanGoster ? kagitEditSatir({d.toplamPuan(), QStringLiteral(":"), kagitEditSayi(kagit.getToplamPuan())})
                                    : QString(),
                       this);
    _net->setObjectName(QStringLiteral("toplamNet"));
    _puan->setObjectName(QStringLiteral("toplamPuan"));
    for (QLabel* l : {_net, _puan})
        l->setStyleSheet(QStringLiteral("color: %1; font-weight: 800;").arg(kagitEditYesil));
    satir->addWidget(_net);
    satir->addStretch(1);
    satir->addWidget(_puan);
}

// --- DogruYanlisBosNetPuanWidget ---

DogruYanlisBosNetPuanWidget::DogruYanlisBosNetPuanWidget(const SonucEntity& s, bool isPuanGoster, QWidget* ebeveyn)
    : QWidget(ebeveyn)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(8, 4, 8, 4);
    const Dil& d = Dil::inst();
    const DilGenel& g = DilGenel::inst();
    struct Oge {
        QString harf, sayi, renk;
    };
    // Each entry holds the first letter of the translated word, its number and a colour; an empty
    // colour leaves the text in the palette's own. Points join as a fifth entry when they are
    // shown.
    std::vector<Oge> ogeler = {
        {kagitEditIlkHarf(d.dogru()), SayiExtension::toStringDil(s.g), kagitEditYesil},
        {kagitEditIlkHarf(d.yanlis()), SayiExtension::toStringDil(s.h), kagitEditKirmizi},
        {kagitEditIlkHarf(d.bos()), SayiExtension::toStringDil(s.k), QString()},
        {kagitEditIlkHarf(g.net()), kagitEditSayi(s.l), kagitEditYesil},
    };
    if (isPuanGoster)
        ogeler.push_back({kagitEditIlkHarf(g.puan()), kagitEditSayi(s.m), kagitEditYesil});
    for (size_t i = 0; i < ogeler.size(); ++i) {
        // The stretches go between the entries and not around them, so the first and last sit at
        // the edges of the row.
        if (i > 0)
            satir->addStretch(1);
        auto* l = new QLabel(kagitEditSatir({ogeler[i].harf, QStringLiteral(":"), ogeler[i].sayi}), this);
        l->setStyleSheet(ogeler[i].renk.isEmpty() ? QStringLiteral("font-weight: 500;")
                                                  : QStringLiteral("color: %1; font-weight: 500;").arg(ogeler[i].renk));
        satir->addWidget(l);
        _etiketler << l;
    }
}

QStringList DogruYanlisBosNetPuanWidget::metinler() const
{
    QStringList l;
    for (QLabel* e : _etiketler)
        l << e->text();
    return l;
}

// --- KagitResimWidget ---

KagitResimWidget::KagitResimWidget(KagitEntity kagit, std::shared_ptr<KagitServis> ks, QWidget* ebeveyn)
    : QWidget(ebeveyn), _kagit(std::move(kagit)), _ks(std::move(ks))
{
    auto* sutun = new QVBoxLayout(this);
    auto* satir = new QHBoxLayout;
    const DilGenel& d = DilGenel::inst();
    _onizleme = ekran_parcalari::metinDugme(d.onizleme(), [this] { secimYaz(true); }, this);
    _fotograf = ekran_parcalari::metinDugme(d.resim(), [this] { secimYaz(false); }, this);
    _onizleme->setObjectName(QStringLiteral("onizleme"));
    _fotograf->setObjectName(QStringLiteral("fotograf"));
    satir->addWidget(_onizleme);
    satir->addStretch(1);
    satir->addWidget(_fotograf);
    sutun->addLayout(satir);
    // This message and the viewer share one place, and yukle shows one of them and hides the
    // other. It starts hidden, so it doesn't claim that the picture is missing while the first one
    // is still loading.
    _resim = new QLabel(d.itemBulunmuyor(d.resim()), this);
    _resim->setObjectName(QStringLiteral("kagitResimYok"));
    _resim->setAlignment(Qt::AlignCenter);
    _resim->setStyleSheet(QStringLiteral("color: #d32f2f; font-size: 22px;"));
    _resim->hide();
    sutun->addWidget(_resim, 1);
    _gorunum = new ResimGorunum(this);
    _gorunum->setObjectName(QStringLiteral("kagitResim"));
    _gorunum->setAccessibleName(d.resim());
    _gorunum->setFocusPolicy(Qt::StrongFocus);
    _gorunum->setMinimumHeight(200);
    sutun->addWidget(_gorunum, 1);
    dugmeRenkleri();
    // The first load starts from the constructor, after both widgets it switches between exist.
    // The dropped task runs on by itself.
    auto t = yukle();
    Q_UNUSED(t);
}

void KagitResimWidget::dugmeRenkleri()
{
    const bool onizleme = _ayar.isFormOnizlemeModu();
    const QString acik = QStringLiteral("color: %1; font-size: 16px;").arg(WidgetTema::birincil().name());
    const QString kapali = QStringLiteral("color: palette(mid); font-size: 16px;");
    _onizleme->setStyleSheet(onizleme ? acik : kapali);
    _fotograf->setStyleSheet(onizleme ? kapali : acik);
}

void KagitResimWidget::secimYaz(bool isOnizleme)
{
    // Written first, because the colours and the load below both read the setting back.
    _ayar.isFormOnizlemeModu(isOnizleme);
    dugmeRenkleri();
    auto t = yukle();
    Q_UNUSED(t);
}

QCoro::Task<void> KagitResimWidget::yukle()
{
    QPointer<KagitResimWidget> self(this);
    // Each load takes the next number. If loads 1 and 2 overlap, load 1 finds _istek at 2 when it
    // resumes and drops its picture.
    const int istek = ++_istek;
    _yuklendi = false;
    // A local share of the service keeps it alive until the picture is done, even if this widget
    // is deleted meanwhile.
    std::shared_ptr<KagitServis> ks = _ks;
    // Painted at the size it is shown: the viewer's box, or before it is laid out the window
    // less the 200 pixels of the rest of the page.
    QSize kutu = _gorunum->kutu();
    // The 200 are multiplied by the device pixel ratio: at ratio 1.5 a height of 1000 becomes 700.
    // The lower bound of 1 keeps the height positive in a very small window.
    if (!_gorunum->isVisible())
        kutu.rheight() = std::max(1, kutu.height() - int(200 * _gorunum->devicePixelRatioF()));
    // The first argument asks for the photograph, so the preview setting goes in negated.
    auto t = ks->getKagitResim(!_ayar.isFormOnizlemeModu(), _kagit, kutu);
    const std::optional<QByteArray> bayt = co_await t;
    // A later request wins over an earlier one still drawing.
    if (!self || istek != _istek)
        co_return;
    _gorunum->setResim(bayt.value_or(QByteArray()));
    // Whether there is a picture is asked of the viewer after setting it, not judged from the
    // bytes. A load without a result hands it an empty array.
    const bool var = _gorunum->resimVar();
    _gorunum->setVisible(var);
    _resim->setVisible(!var);
    _yuklendi = true;
}

// --- KagitItemWidget ---

QString KagitItemWidget::numaraHatasi(const QString& m)
{
    // The three check functions return the message to show, or an empty string for valid text;
    // dogrula and the edit handler both rely on that. Eleven characters pass, twelve do not.
    if (m.isEmpty())
        return DilGenel::inst().bosBirakmayiniz();
    if (m.size() > 11)
        return DilGenel::inst().enFazlaAdetKarakterOlabilir(11);
    return {};
}

QString KagitItemWidget::sinifHatasi(const QString& m)
{
    // Unlike the number and the name, the class may stay empty here. Fifty characters still pass.
    return m.size() > 50 ? DilGenel::inst().enFazlaAdetKarakterOlabilir(50) : QString();
}

QString KagitItemWidget::adSoyadHatasi(const QString& m)
{
    if (m.isEmpty())
        return DilGenel::inst().bosBirakmayiniz();
    if (m.size() > 100)
        return DilGenel::inst().enFazlaAdetKarakterOlabilir(100);
    return {};
}

KagitItemWidget::KagitItemWidget(KagitEditController* c, QWidget* ebeveyn) : QWidget(ebeveyn), _c(c)
{
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(8, 8, 8, 8);
    _kart = new QFrame(this);
    _kart->setObjectName(QStringLiteral("kagitKart"));
    _kart->setStyleSheet(QStringLiteral("#kagitKart { border: 1px solid palette(mid); border-radius: 6px; }"));
    dis->addWidget(_kart);
    auto* sutun = new QVBoxLayout(_kart);
    _baslik = new kagit::BaslikWidget(c, _kart);
    sutun->addWidget(_baslik);
    // In content mode the controller validates through this callback. It captures this widget, and
    // the controller lets go of it when it closes.
    c->formDogrula = [this] { return dogrula(); };
    // A redraw signal and a change of mode lead to the same yenile, which works out by itself how
    // much has to be rebuilt.
    connect(c, &KagitEditController::yenilendi, this, [this] { yenile(); });
    c->isIcerikEkrani.bagla(this, [this](bool) { yenile(); });
}

QLabel* KagitItemWidget::mesaj(QLineEdit* alan) const
{
    auto it = _mesajlar.find(alan);
    return it == _mesajlar.end() ? nullptr : it->second;
}

std::vector<CevapWidget*> KagitItemWidget::satirlar() const
{
    // The rows are looked up among the box's direct children instead of being kept in a list, so
    // yenile has to detach old rows at once and not just schedule their deletion. In image mode
    // there is no box and the result is empty.
    std::vector<CevapWidget*> l;
    if (_satirKutu)
        for (CevapWidget* w : _satirKutu->findChildren<CevapWidget*>(Qt::FindDirectChildrenOnly))
            l.push_back(w);
    return l;
}

bool KagitItemWidget::dogrula()
{
    // Without a number field there is no form, as in image mode, so there is nothing to object to.
    if (!_numara)
        return true;
    bool tamam = true;
    const std::pair<QLineEdit*, QString (*)(const QString&)> alanlar[] = {
        {_numara, &numaraHatasi}, {_sinif, &sinifHatasi}, {_ad, &adSoyadHatasi}};
    // The loop doesn't stop at the first error, so all wrong fields show their messages together.
    // A field that has been corrected loses its message in the same pass.
    for (const auto& [alan, kontrol] : alanlar) {
        const QString h = kontrol(alan->text());
        if (QLabel* m = mesaj(alan)) {
            m->setText(h);
            m->setVisible(!h.isEmpty());
        }
        tamam = tamam && h.isEmpty();
    }
    return tamam;
}

void KagitItemWidget::mousePressEvent(QMouseEvent* e)
{
    // A click on the page beside the controls takes the focus away from the field that had it.
    if (QWidget* f = focusWidget())
        f->clearFocus();
    QWidget::mousePressEvent(e);
}

// Builds a field with its label and a hidden error line, and hands the line edit back through the
// reference into the caller's member. The error label is entered in _mesajlar, where dogrula finds
// it.
QWidget* KagitItemWidget::alanOlustur(QLineEdit*& alan, const QString& etiket, OgrenciAramaType tur,
                                      std::function<void(const QString&)> degisti, QWidget* ebeveyn)
{
    auto* kutu = new QWidget(ebeveyn);
    auto* sutun = new QVBoxLayout(kutu);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(2);
    auto* yazi = new QLabel(etiket, kutu);
    sutun->addWidget(yazi);
    alan = new QLineEdit(kutu);
    alan->setAccessibleName(etiket);
    Erisim::temizlemeDugmesi(alan, DilGenel::inst().temizle());
    yazi->setBuddy(alan);
    sutun->addWidget(alan);
    auto* m = new QLabel(kutu);
    m->setStyleSheet(QStringLiteral("color: #d32f2f;"));
    m->hide();
    sutun->addWidget(m);
    _mesajlar[alan] = m;
    QLineEdit* a = alan;
    // textEdited comes from the user's typing and not from setText, so filling a field from the
    // controller neither writes back nor opens the suggestions. The paper receives the text even
    // if it fails the check; the message shows at once, and dogrula refuses the save later.
    connect(alan, &QLineEdit::textEdited, this, [this, a, m, tur, degisti](const QString& metin) {
        degisti(metin);
        const QString h = a == _numara ? numaraHatasi(metin) : a == _sinif ? sinifHatasi(metin) : adSoyadHatasi(metin);
        m->setText(h);
        m->setVisible(!h.isEmpty());
        onerileriGoster(tur, metin, a);
    });
    return kutu;
}

void KagitItemWidget::onerileriGoster(OgrenciAramaType tur, const QString& metin, QLineEdit* alan)
{
    if (!_oneriler)
        return;
    // Every search starts from an empty list, so results of an earlier text can't stay behind. An
    // empty text or a missing service ends with the list hidden.
    _oneriler->clear();
    if (metin.isEmpty() || !_c->kagitServis) {
        _oneriler->hide();
        return;
    }
    const std::vector<OgrenciPtr> bulunan = _c->kagitServis->ogrenciAra(tur, metin);
    if (bulunan.empty()) {
        _oneriler->addItem(DilGenel::inst().itemBulunmuyor(DilGenel::inst().ogrenci()));
        // Without item flags the message row can be neither selected nor activated. The handler
        // below would reject it too, as row 0 lies outside an empty result.
        _oneriler->item(0)->setFlags(Qt::NoItemFlags);
    }
    for (const OgrenciPtr& o : bulunan) {
        auto* oge = new QListWidgetItem(_oneriler);
        oge->setData(Qt::AccessibleTextRole, OgrenciWidget::baslikMetni(*o));
        // The row is drawn by this widget, so the item takes its size from it and carries the text
        // separately for screen readers. setItemWidget gives the widget to the list, which deletes
        // it with the row.
        auto* w = new OgrenciWidget(o);
        oge->setSizeHint(w->sizeHint());
        _oneriler->setItemWidget(oge, w);
    }
    // As wide as the row less 16, from the row's left edge.
    if (QWidget* satir = alan->parentWidget() ? alan->parentWidget()->parentWidget() : nullptr)
        _oneriler->setFixedWidth(std::max(100, satir->width() - 16));
    // Up to five rows in sight; more scroll.
    int yukseklik = 2 * _oneriler->frameWidth();
    // With eight matches the first five heights are added, with two just two. The larger of the
    // two hints counts, so that neither the view's nor the item's idea of the height cuts off a
    // row.
    for (int i = 0; i < std::min(5, _oneriler->count()); ++i)
        yukseklik += std::max(_oneriler->sizeHintForRow(i), _oneriler->item(i)->sizeHint().height());
    _oneriler->setFixedHeight(yukseklik);
    _oneriler->setProperty("bulunan", QVariant::fromValue(static_cast<int>(bulunan.size())));
    QPointer<KagitEditController> pc(_c);
    // Handlers of the previous search hold its result list. Without this step a click would run
    // them as well and could apply a student who is no longer shown.
    disconnect(_oneriler, &QListWidget::itemActivated, nullptr, nullptr);
    disconnect(_oneriler, &QListWidget::itemClicked, nullptr, nullptr);
    // The handler owns a copy of the results in the order of the rows, so a row number leads
    // straight to its student.
    const auto sec = [this, pc, bulunan](QListWidgetItem* oge) {
        const int i = _oneriler->row(oge);
        // One click is a choice, as in a drop-down; a style that also activates on it chooses once.
        if (!pc || _oneriler->isHidden() || i < 0 || i >= static_cast<int>(bulunan.size()))
            return;
        // Hidden before the student is applied, because the hidden state is what turns away a
        // second signal from the same click.
        _oneriler->hide();
        pc->setEslesenOgrenci(*bulunan[static_cast<size_t>(i)]);
    };
    connect(_oneriler, &QListWidget::itemActivated, this, sec);
    connect(_oneriler, &QListWidget::itemClicked, this, sec);
    _oneriler->show();
}

// Creates the fields, the suggestion list, the choosers and an empty box for the question rows.
// yenile fills the choosers and the box afterwards and calls this again when the paper changes or
// the form comes back from image mode.
QWidget* KagitItemWidget::formOlustur(QWidget* ebeveyn)
{
    auto* kaydirma = new QScrollArea(ebeveyn);
    kaydirma->setWidgetResizable(true);
    // No stop of its own for Tab: it scrolls to the control that has the focus.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget;
    auto* fs = new QVBoxLayout(form);
    const Dil& d = Dil::inst();
    const DilGenel& g = DilGenel::inst();
    QPointer<KagitEditController> pc(_c);

    auto* ns = new QWidget(form);
    ns->setObjectName(QStringLiteral("numaraSinif"));
    auto* nsSatir = new QHBoxLayout(ns);
    nsSatir->setContentsMargins(0, 0, 0, 0);
    nsSatir->addWidget(alanOlustur(_numara, g.ogrenciNumara(), OgrenciAramaType::numara,
                                   [pc](const QString& m) { if (pc) pc->numaraDegisti(m); }, ns), 1);
    nsSatir->addWidget(alanOlustur(_sinif, d.sinif(), OgrenciAramaType::sinif,
                                   [pc](const QString& m) { if (pc) pc->sinifDegisti(m); }, ns), 1);
    _numara->setObjectName(QStringLiteral("numara"));
    _sinif->setObjectName(QStringLiteral("sinif"));
    // The pattern stops anything but digits while typing, yet it accepts an empty text and any
    // length; numaraHatasi reports those two.
    _numara->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), _numara));
    _numara->setInputMethodHints(Qt::ImhDigitsOnly);
    fs->addWidget(ns);
    fs->addWidget(alanOlustur(_ad, g.adSoyad(), OgrenciAramaType::adSoyad,
                              [pc](const QString& m) { if (pc) pc->adSoyadDegisti(m); }, form));
    _ad->setObjectName(QStringLiteral("adSoyad"));
    _numara->setText(_c->numara());
    _sinif->setText(_c->sinif());
    _ad->setText(_c->adSoyad());
    // A typed character comes back here through the observable, and setText would move the cursor
    // to the end. So the text is set just when it differs, as after a suggestion has been chosen.
    _c->numara.bagla(_numara, [this](const QString& m) { if (_numara->text() != m) _numara->setText(m); });
    _c->sinif.bagla(_sinif, [this](const QString& m) { if (_sinif->text() != m) _sinif->setText(m); });
    _c->adSoyad.bagla(_ad, [this](const QString& m) { if (_ad->text() != m) _ad->setText(m); });
    _oneriler = new QListWidget(form);
    _oneriler->setObjectName(QStringLiteral("oneriler"));
    _oneriler->setAccessibleName(g.ogrenci());
    _oneriler->hide();
    // The three fields share one suggestion list; the search started last decides what it holds.
    for (QLineEdit* alan : {_numara, _sinif, _ad})
        Erisim::oneriListesi(alan, _oneriler);
    fs->addWidget(_oneriler, 0, Qt::AlignLeft);

    auto* dk = new QWidget(form);
    auto* dkSatir = new QHBoxLayout(dk);
    dkSatir->setContentsMargins(0, 0, 0, 0);
    _ders = new QComboBox(dk);
    _ders->setObjectName(QStringLiteral("ders"));
    _ders->setAccessibleName(d.ders());
    _ders->setToolTip(d.ders());
    _kitapcik = new QComboBox(dk);
    _kitapcik->setObjectName(QStringLiteral("kitapcik"));
    _kitapcik->setAccessibleName(d.kitapcikTuru());
    _kitapcik->setToolTip(d.kitapcikTuru());
    dkSatir->addWidget(_ders, 1);
    dkSatir->addWidget(_kitapcik, 1);
    fs->addWidget(dk);
    // activated reports the user's choice and not changes made by code, so yenile can clear and
    // refill the box without starting a course change. The index is valid for dersSecenekleri
    // because yenile adds the items in that order.
    connect(_ders, &QComboBox::activated, this, [this, pc](int i) {
        if (!pc || !pc->cevapServis())
            return;
        const auto& l = pc->cevapServis()->dersSecenekleri;
        if (i < 0 || i >= static_cast<int>(l.size()))
            return;
        auto t = pc->onDersDegisti(l[static_cast<size_t>(i)]);
        Q_UNUSED(t);
    });
    connect(_kitapcik, &QComboBox::activated, this, [this, pc](int i) {
        if (!pc || !pc->cevapServis())
            return;
        const auto& l = pc->cevapServis()->kitapcikListe;
        // The list is read anew at the time of the choice, so the bounds check covers one that has
        // become shorter since the box was filled.
        if (i < 0 || i >= static_cast<int>(l.size()))
            return;
        auto t = pc->onKitapcikDegisti(l[static_cast<size_t>(i)]);
        Q_UNUSED(t);
    });

    _satirKutu = new QWidget(form);
    _satirKutu->setObjectName(QStringLiteral("cevapListe"));
    auto* ss = new QVBoxLayout(_satirKutu);
    ss->setContentsMargins(0, 0, 0, 0);
    ss->setSpacing(0);
    fs->addWidget(_satirKutu);
    // Takes up the spare height, so a few questions stay together at the top.
    fs->addStretch(1);
    kaydirma->setWidget(form);
    return kaydirma;
}

// Brings the card in line with the controller and does nothing before the first paper is set.
// Totals are replaced first, then the body if it no longer fits, then the layout is put in order;
// in content mode the choosers and question rows follow.
void KagitItemWidget::yenile()
{
    KagitPtr k = _c->kagit();
    if (!k)
        return;
    auto* sutun = static_cast<QVBoxLayout*>(_kart->layout());
    const bool puanGoster = _c->isPuanGoster();
    const bool icerik = _c->isIcerikEkrani();
    // Totals and counts are rebuilt each time.
    if (_toplam)
        _toplam->deleteLater();
    if (_sayilar)
        _sayilar->deleteLater();
    // The old widgets are deleted later by the event loop, but the members point to the new ones
    // from here on.
    _toplam = new ToplamPuanWidget(*k, puanGoster, _kart);
    _sayilar = new DogruYanlisBosNetPuanWidget(_c->sonuc(), puanGoster, _kart);
    // The body is rebuilt only when the mode or the paper changes, so typing keeps its focus.
    const bool govdeGecerli = property("govdeKagit").value<quintptr>() == reinterpret_cast<quintptr>(k.get()) &&
                              property("govdeIcerik").toBool() == icerik && property("govdeVar").toBool();
    // The paper is recognised by its address, which this widget keeps as a property together with
    // the mode. On the first run govdeVar is unset, so the body is built.
    QWidget* govde = findChild<QWidget*>(QStringLiteral("kagitGovde"));
    // In image mode a changed preview or key-dot setting redraws the picture.
    const bool resimAyarDegisti =
        !icerik && (property("govdeOnizleme").toBool() != _c->ayar.isFormOnizlemeModu() ||
                    property("govdeAnahtar").toBool() != _c->ayar.isCevapAnahtariniIsaretle());
    // A paper shown anew opens on its number, the first field.
    const bool yeniKagit = property("govdeKagit").value<quintptr>() != reinterpret_cast<quintptr>(k.get());
    // yeniKagit has to be worked out before this block, which overwrites the stored address it is
    // compared with.
    if (!govdeGecerli || resimAyarDegisti) {
        if (govde) {
            // The old body remains a child until the event loop deletes it. Without its name,
            // findChild in the next yenile can't return it in place of the new one.
            govde->setObjectName(QString());
            govde->hide();
            govde->deleteLater();
        }
        // These members lead into the body that is going away. Null also tells dogrula, satirlar
        // and onerileriGoster that there is no form, the state that lasts through image mode.
        _numara = _sinif = _ad = nullptr;
        _ders = _kitapcik = nullptr;
        _oneriler = nullptr;
        _satirKutu = nullptr;
        _resimW = nullptr;
        _mesajlar.clear();
        if (icerik) {
            govde = formOlustur(_kart);
        } else {
            _resimW = new KagitResimWidget(*k, _c->kagitServis, _kart);
            govde = _resimW;
        }
        govde->setObjectName(QStringLiteral("kagitGovde"));
        // Records what this body was built for; the comparisons above read these properties in the
        // next call.
        setProperty("govdeKagit", QVariant::fromValue(reinterpret_cast<quintptr>(k.get())));
        setProperty("govdeIcerik", icerik);
        setProperty("govdeVar", true);
        setProperty("govdeOnizleme", _c->ayar.isFormOnizlemeModu());
        setProperty("govdeAnahtar", _c->ayar.isCevapAnahtariniIsaretle());
    }
    // Rebuild the card's order: header, totals, divider, body, divider, counts.
    while (sutun->count() > 0)
        delete sutun->takeAt(0);
    // Deleting the layout items frees the places and not the widgets in them, so the old dividers
    // would stay on the card unless they are removed themselves.
    for (QFrame* f : _kart->findChildren<QFrame*>(QStringLiteral("kagitAyrac"), Qt::FindDirectChildrenOnly))
        f->deleteLater();
    auto* a1 = kagitEditAyrac(_kart);
    auto* a2 = kagitEditAyrac(_kart);
    a1->setObjectName(QStringLiteral("kagitAyrac"));
    a2->setObjectName(QStringLiteral("kagitAyrac"));
    sutun->addWidget(_baslik);
    sutun->addWidget(_toplam);
    sutun->addWidget(a1);
    sutun->addWidget(govde, 1);
    // Shown now, not later in the loop, so the focus can go into it below.
    govde->show();
    sutun->addWidget(a2);
    sutun->addWidget(_sayilar);
    // Image mode ends here, as the rest fills controls that just the form has.
    if (!icerik || !_satirKutu)
        return;
    // The number field is a new object whenever the body was rebuilt, so the screen has to be told
    // its first control again.
    if (auto* ekran = qobject_cast<EkranBase*>(parentWidget()))
        EkranBase::ilkKontrolAta(ekran, _numara);
    // The focus moves for another paper only, so a redraw after an edit leaves it where the user
    // is working.
    if (yeniKagit && _numara && isVisible())
        _numara->setFocus(Qt::OtherFocusReason);

    // Choosers.
    CevapServis* cs = _c->cevapServis();
    // Each option's value is stored as item data and the selection is found through it. findData
    // gives -1 for no match, which leaves the box without a selection.
    _ders->clear();
    for (const AdDeger& a : cs->dersSecenekleri)
        _ders->addItem(a.ad, a.deger);
    _ders->setVisible(!cs->dersSecenekleri.empty());
    _ders->setCurrentIndex(_ders->findData(cs->secilenDers.deger));
    _kitapcik->clear();
    for (const AdDeger& a : cs->kitapcikListe)
        _kitapcik->addItem(a.ad, a.deger);
    _kitapcik->setVisible(!cs->kitapcikListe.empty());
    // The paper's own booklet is tried first. If the list has no such value, the line below falls
    // back to the one selected in the answer service.
    _kitapcik->setCurrentIndex(_kitapcik->findData(QVariant::fromValue<qint64>(k->g)));
    if (_kitapcik->currentIndex() < 0)
        _kitapcik->setCurrentIndex(_kitapcik->findData(cs->secilenKitapcik.deger));

    // Question rows; the focused control keeps its focus in the new row, a typed answer its cursor.
    int odakSoru = -1, imlec = 0;
    // Read before the rows are taken out, since hiding a row takes its focus away. The loop after
    // it adds what this value is not used for: the cursor position inside a numeric answer.
    const CevapWidget::Odak odak = CevapWidget::odak(_satirKutu);
    for (CevapWidget* w : satirlar())
        if (w->sayisalAlan() && w->sayisalAlan()->hasFocus()) {
            odakSoru = static_cast<int>(w->kume().soruNo);
            imlec = w->sayisalAlan()->cursorPosition();
        }
    QLayout* ss = _satirKutu->layout();
    while (QLayoutItem* it = ss->takeAt(0)) {
        // This can run inside a signal from one of these rows: a click scores the paper, and the
        // scoring calls yenile. So the row is deleted later but detached now, and satirlar no
        // longer finds it. The dividers between the rows go the same way.
        if (QWidget* w = it->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete it;
    }
    // These flags are the same for all rows of this redraw. The numeric flag depends on the
    // current course, so a change of course can turn the rows from options into typed answers.
    CevapWidgetBayraklar b;
    b.isAnahtarGoster = _c->ayar.isCevapAnahtariniIsaretle();
    b.isCevapAnahtariGirisi = false;
    b.isPuanGoster = puanGoster;
    b.isEslesme = false;
    b.isSayisal = _c->isSayisal();
    const SonucEntity s = _c->sonuc();
    bool ilk = true;
    for (const CevapAnahtariKume& kume : _c->kumeler.liste()) {
        if (!ilk) {
            auto* ayrac = kagitEditAyrac(_satirKutu);
            ayrac->setStyleSheet(QStringLiteral("color: palette(midlight);"));
            ss->addWidget(ayrac);
        }
        ilk = false;
        // The answer is found by question number and not by position. It stays empty when the
        // paper has none for this question, and the row is still built.
        std::optional<YanitData> yanit;
        if (const YanitData* y = s.getYanitFromSoruNo(static_cast<int>(kume.soruNo)))
            yanit = *y;
        // Clicks and typed answers go to different controller methods, each through a guarded
        // pointer, as a callback may come after the controller is gone. The second callback does
        // nothing in this editor.
        auto* w = new CevapWidget(
            kume, cs->cevapDesenListe, b,
            [pc = QPointer<KagitEditController>(_c)](const CevapAnahtariKume& k2, int i) {
                if (!pc)
                    return;
                auto t = pc->onCevapTiklandi(k2, i);
                Q_UNUSED(t);
            },
            [](const CevapAnahtariKume&, CevapTiklamaType) {},
            [pc = QPointer<KagitEditController>(_c)](const CevapAnahtariKume& k2, const QString& m) {
                if (!pc)
                    return;
                auto t = pc->onSayisalCevapDegisti(k2, m);
                Q_UNUSED(t);
            },
            yanit, _satirKutu);
        // Keys take their own path because the controller treats them differently: on a
        // single-answer question a key can replace the mark where a click would add one.
        w->setKlavye([pc = QPointer<KagitEditController>(_c)](const CevapAnahtariKume& k2, CevapKlavyeIslem islem,
                                                              int i) {
            if (!pc)
                return;
            auto t = pc->onCevapKlavye(k2, islem, i);
            Q_UNUSED(t);
        });
        ss->addWidget(w);
        w->show();
        // odakSoru stays -1 unless a numeric field had the focus. Each typed digit rebuilds the
        // rows, so after the 1 of 12 the new field gets focus and cursor back and the 2 lands
        // behind it. Another focused part is restored through odakla.
        if (odakSoru >= 0 && kume.soruNo == odakSoru && w->sayisalAlan()) {
            w->sayisalAlan()->setFocus();
            w->sayisalAlan()->setCursorPosition(imlec);
        } else if (kume.soruNo == odak.soruNo) {
            w->odakla(odak.parca);
        }
    }
}

// --- KagitEditEkran ---

void KagitEditEkran::kaydet()
{
    // Registers a factory, so each opening gets a new screen with a controller of its own.
    Navigasyon::instance().kaydet(QLatin1String(rota), [] { return new KagitEditEkran; });
}

KagitEditEkran::KagitEditEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // controllerAta takes over the ownership; _c is a plain pointer for the handlers of this
    // screen.
    _c = controllerAta(std::make_unique<KagitEditController>());
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    auto* kapat = ekran_parcalari::ikonDugme(QStringLiteral("✕"), dil.kapat(), [this] { _c->onKapat(); }, this);
    kapat->setObjectName(QStringLiteral("kapat"));
    _kaydet = ekran_parcalari::metinDugme(dil.kaydet(), [this] {
        auto t = _c->onKaydet();
        Q_UNUSED(t);
    }, this);
    _kaydet->setObjectName(QStringLiteral("kaydet"));
    Erisim::kaydetKisayolu(this, _kaydet);
    _kaydet->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    auto* ayar = ekran_parcalari::ikonDugme(QStringLiteral("⚙"), dil.ayarlar(), [this] {
        auto t = _c->ayarDialog();
        Q_UNUSED(t);
    }, this);
    ayar->setObjectName(QStringLiteral("ayarlar"));
    _baslikYazi = new QLabel(this);
    _baslikYazi->setObjectName(QStringLiteral("baslik"));
    AppBarOzel::Secenek bs;
    bs.leading = kapat;
    bs.actions = {_kaydet, ayar};
    sutun->addWidget(new AppBarOzel(_baslikYazi, bs, this));
    _c->baslik.bagla(_baslikYazi, [this](const QString& b) { _baslikYazi->setText(b); });
    // The disabled button covers clicks during a save; onKaydet also checks the flag itself for
    // calls that come another way.
    _c->isKaydediliyor.bagla(_kaydet, [this](bool k) { _kaydet->setEnabled(!k); });

    // Page turning: the previous and next buttons, Page Up and Page Down.
    auto* sayfaSatir = new QHBoxLayout;
    _onceki = ekran_parcalari::ikonDugme(QStringLiteral("‹"), DilGenel::inst().geri(), [this] {
        // The index needs no range check here or in the next button, because setSiradakiKagit
        // clamps it.
        auto t = _c->setSiradakiKagit(_c->indis - 1);
        Q_UNUSED(t);
    }, this);
    _sonraki = ekran_parcalari::ikonDugme(QStringLiteral("›"), DilGenel::inst().devamEt(), [this] {
        auto t = _c->setSiradakiKagit(_c->indis + 1);
        Q_UNUSED(t);
    }, this);
    _onceki->setObjectName(QStringLiteral("onceki"));
    _sonraki->setObjectName(QStringLiteral("sonraki"));
    sayfaSatir->addWidget(_onceki);
    sayfaSatir->addStretch(1);
    sayfaSatir->addWidget(_sonraki);
    sutun->addLayout(sayfaSatir);
    auto* pgUp = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    // The keys click the buttons instead of calling the controller. click does nothing on a
    // disabled button, so the keys stop at the first and the last paper as well.
    connect(pgUp, &QShortcut::activated, _onceki, &QToolButton::click);
    auto* pgDn = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    connect(pgDn, &QShortcut::activated, _sonraki, &QToolButton::click);
    // With three papers at index 0 just the next button is enabled, at index 2 just the previous
    // one. With one paper or none both are hidden and disabled, which turns the page keys off too.
    auto sayfaDugmeleri = [this] {
        const int n = static_cast<int>(_c->kopyalar.size());
        _onceki->setVisible(n > 1);
        _sonraki->setVisible(n > 1);
        _onceki->setEnabled(_c->indis > 0);
        _sonraki->setEnabled(_c->indis < n - 1);
    };
    // indis itself sends no signal. The change of kagit stands in for it, since setSiradakiKagit
    // stores the index first; the list's signal covers a changed number of papers.
    connect(&_c->kopyalar, &GozlenebilirTemel::degisti, this, sayfaDugmeleri);
    connect(&_c->kagit, &GozlenebilirTemel::degisti, this, sayfaDugmeleri);
    sayfaDugmeleri();

    _sayfa = new KagitItemWidget(_c, this);
    sutun->addWidget(_sayfa, 1);
    // The back keys take the same way as the close button, so they ask about unsaved changes too.
    NavigasyonGeri::kisayollariKur(this, [this] { _c->onKapat(); });
}

// --- KagitSonuclarWidget ---

std::vector<QStringList> KagitSonuclarWidget::metinler(bool dersli, const KagitEntity& kagit,
                                                       const std::map<int64_t, QString>& dersAdlari)
{
    const Dil& d = Dil::inst();
    const DilGenel& g = DilGenel::inst();
    // Row 0 of the result holds the headings, on which the table widget relies. The rows after it
    // keep the same column order: six columns, or seven with the course name.
    QStringList basliklar{g.sira()};
    if (dersli)
        basliklar << d.ders();
    basliklar << d.dogru() << d.yanlis() << d.bos() << g.net() << g.puan();
    std::vector<QStringList> tablo{basliklar};
    for (size_t i = 0; i < kagit.sonuclar.size(); ++i) {
        const SonucEntity& s = kagit.sonuclar[i];
        QStringList h{SayiExtension::toStringDil(static_cast<int64_t>(i + 1))};
        if (dersli) {
            auto it = dersAdlari.find(s.e);
            // A course id without a known name gives an empty cell, so the columns after it stay
            // under their headings.
            h << (it == dersAdlari.end() ? QString() : it->second);
        }
        h << SayiExtension::toStringDil(s.g) << SayiExtension::toStringDil(s.h) << SayiExtension::toStringDil(s.k)
          << kagitEditSayi(s.l) << kagitEditSayi(s.m);
        tablo.push_back(std::move(h));
    }
    return tablo;
}

KagitSonuclarWidget::KagitSonuclarWidget(const OptikFormEntity& form, const KagitEntity& kagit,
                                         const std::map<int64_t, QString>& dersAdlari, QWidget* ebeveyn)
    : QWidget(ebeveyn)
{
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    const std::vector<QStringList> metin = metinler(form.f == 2, kagit, dersAdlari);
    const QStringList& basliklar = metin.front();
    // The headings are not a table row, so the table has one row fewer than the text, and text row
    // i goes to table row i - 1.
    _tablo = new QTableWidget(static_cast<int>(metin.size() - 1), static_cast<int>(basliklar.size()), this);
    _tablo->setObjectName(QStringLiteral("sonuclar"));
    _tablo->setAccessibleName(Dil::inst().dersSonuclari());
    _tablo->setHorizontalHeaderLabels(basliklar);
    _tablo->verticalHeader()->hide();
    _tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _tablo->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    QColor ana = palette().color(QPalette::Highlight);
    QColor baslikRenk = ana;
    baslikRenk.setAlpha(150);
    // The colour is written with its alpha part; the plain name would drop the 150 and give a
    // solid heading.
    _tablo->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; font-weight: bold; border: 0.5px solid palette(mid); }")
            .arg(baslikRenk.name(QColor::HexArgb)));
    for (size_t i = 1; i < metin.size(); ++i) {
        QColor renk = ana;
        // i starts at 1, so the first row gets the lighter alpha of 20, the second 60, and so on
        // in turn.
        renk.setAlpha(i % 2 == 1 ? 20 : 60);
        for (int j = 0; j < metin[i].size(); ++j) {
            auto* oge = new QTableWidgetItem(metin[i][j]);
            oge->setBackground(renk);
            _tablo->setItem(static_cast<int>(i - 1), j, oge);
        }
    }
    sutun->addWidget(_tablo);
}
