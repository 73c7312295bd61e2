/*
 * Draws one question of an answer sheet as a row of number, option bubbles or a numeric field,
 * score and key details, and turns taps and keys into callbacks. The static gorunum works out the
 * row as a flat list of parts from the key, the options, the flags and the response, and ciz turns
 * that list into widgets, skipping the work when the list equals the last one drawn. Parts are
 * found again by object name after a rebuild, and the numeric field is kept with its text while
 * its key stays the same. Keys reach the row through an event filter on its focusable parts and
 * work once setKlavye has been given a handler. The callbacks may lead to a rebuild, so the focus
 * is remembered as a question number and a place in the row, not as a pointer.
 */
#include "morvena/view/cevap/cevap_widget.h"

#include "arayuz/core/yon_helper.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/tema.h"
#include "morvena/core/dil.h"
#include "morvena/core/tema_sabitleri.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A circular option bubble with its letter.
class CevapWidgetSecenekDugme : public QAbstractButton {
public:
    CevapWidgetSecenekDugme(const CevapParca& p, QWidget* ebeveyn) : QAbstractButton(ebeveyn), _p(p)
    {
        setFixedSize(36, 36);
        setText(p.metin);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(p.metin);
        setToolTip(p.metin);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter ciz(this);
        ciz.setRenderHint(QPainter::Antialiasing);
        const double k = _p.halkaKalinlik;
        // A pen paints half its width outside the path, so the circle is inset by that half plus
        // one pixel. A 3 pixel ring gives an inset of 2.5 and a circle 31 wide in the 36 pixel
        // button; the outer pixel stays free for the focus ring.
        const QRectF r = QRectF(rect()).adjusted(k / 2 + 1, k / 2 + 1, -k / 2 - 1, -k / 2 - 1);
        ciz.setBrush(_p.dolgu);
        ciz.setPen(QPen(_p.halka, k));
        ciz.drawEllipse(r);
        if (hasFocus()) {
            ciz.setBrush(Qt::NoBrush);
            ciz.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
            ciz.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        }
        QFont f = font();
        f.setPixelSize(14);
        ciz.setFont(f);
        ciz.setPen(TemaSabitleri::cNormal());
        ciz.drawText(rect(), Qt::AlignCenter, YonHelper::ressamaGore(ciz, _p.metin));
    }
    void keyPressEvent(QKeyEvent* olay) override
    {
        // QAbstractButton presses itself on Space alone, so Return and Enter are added here.
        // click() sends the same signal as the mouse.
        if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(olay);
    }

private:
    CevapParca _p;
};

// Enter, Return and Space press the button, as a click does.
void cevapWidgetTuslar(QAbstractButton* d)
{
    // The accessible name is read at this call, so callers set it on the button first; a name set
    // later would not reach Erisim.
    Erisim::dugme(d, [d] { d->click(); }, d->accessibleName());
}

// HexArgb keeps the alpha in the style sheet text: yesil becomes #ff2e9d4a.
QString cevapWidgetRenkCss(const QColor& c) { return c.name(QColor::HexArgb); }

// These names tie the row together: ciz finds the focused part again by them, odakParcalari looks
// parts up by them and tusIsle reads the option index back out, so option 2 is "secenek_2". They
// must stay unique within a row, and "sayisal" must match the name the numeric field gives itself.
QString cevapWidgetNesneAdi(const CevapParca& p)
{
    switch (p.tur) {
    case CevapParca::Tur::secenek: return QStringLiteral("secenek_%1").arg(p.secenekIndis);
    case CevapParca::Tur::ozelDurum: return QStringLiteral("ozel");
    case CevapParca::Tur::veVeya: return QStringLiteral("veVeya");
    case CevapParca::Tur::puan: return QStringLiteral("puan");
    case CevapParca::Tur::eslesme: return QStringLiteral("eslesme");
    case CevapParca::Tur::eslesmeSil: return QStringLiteral("eslesmeSil");
    case CevapParca::Tur::anahtarMetni: return QStringLiteral("anahtarMetni");
    case CevapParca::Tur::aralik: return QStringLiteral("aralik");
    case CevapParca::Tur::soruNo: return QStringLiteral("soruNo");
    case CevapParca::Tur::sayisalAlan: return QStringLiteral("sayisal");
    }
    return {};
}

}  // namespace

QString toString(CevapTiklamaType tur)
{
    // Indexed by the enumerator's number, so the order here must follow the enum's own and a new
    // enumerator needs its entry, or the lookup reads the wrong name or past the end.
    static const char* const adlar[] = {"ozel", "puan", "eslesmeSec", "eslesmeSil", "veVeyaDegistir",
                                        "aralikDegerDegistir"};
    return QStringLiteral("CevapTiklamaType.") + QString::fromLatin1(adlar[int(tur)]);
}

// The row uses green for a right answer and for what belongs to the key, red for a wrong or
// cancelled one, grey blue where no key is entered, and grey as the neutral colour.
QColor CevapRenkleri::yesil() { return QColor(0x2E, 0x9D, 0x4A); }
QColor CevapRenkleri::kirmizi() { return QColor(0xE5, 0x39, 0x35); }
QColor CevapRenkleri::griMavi() { return QColor(0x60, 0x7D, 0x8B); }
QColor CevapRenkleri::gri() { return QColor(0x9E, 0x9E, 0x9E); }

// --- the row's look ---

CevapSatirGorunum CevapWidget::gorunum(const CevapAnahtariKume& kume, const QStringList& secenekler,
                                       const CevapWidgetBayraklar& b, const YanitData* yanit, bool isKoyu,
                                       const QColor& dolgu, const QColor& normal)
{
    // The order in which parts are pushed is their order on screen and the order the arrow keys
    // walk them.
    CevapSatirGorunum g;
    // The set must have a primary key; it is dereferenced here without a test.
    const CevapAnahtariEntity& p = *kume.birincilAnahtar;
    // An h of 1 means the question counts as correct and -1 that it is cancelled. Both override
    // the marked options; values above 1 are read as bits further down.
    const bool ozel = p.h == 1 || p.h == -1;
    const QColor yaziRengi = isKoyu ? QColor(Qt::white) : QColor(0x21, 0x21, 0x21);
    g.satirRengi = CevapRenkleri::gri();
    if (!b.isCevapAnahtariGirisi) {
        // A blank response keeps the normal colour, but a null response goes on to be graded like
        // a marked one. A special key skips the blank test, and with a key entered it turns the
        // row green whatever the grading says.
        if (!yanit || !yanit->isBosBirakildi() || ozel) {
            if (kume.isAnahtarGirilmis()) {
                const bool dogru = CevapAnahtariEntity::degerlendir(yanit, kume.girdiler(), b.isSayisal).isDogru;
                g.satirRengi = dogru || ozel ? CevapRenkleri::yesil() : CevapRenkleri::kirmizi();
            } else {
                g.satirRengi = CevapRenkleri::griMavi();
            }
        } else {
            g.satirRengi = normal;
        }
    }
    const bool giris = b.isCevapAnahtariGirisi;
    const QColor satirYazi = giris ? yaziRengi : g.satirRengi;
    // Eight options scroll sideways, seven do not. This is set before the parts are built because
    // puan reads it to decide whether the score may be pushed to the far end.
    g.isKaydirmali = !b.isSayisal && !b.isEslesme && secenekler.size() >= 8;

    CevapParca no;
    no.tur = CevapParca::Tur::soruNo;
    no.metin = SayiExtension::toStringDil(kume.soruNo) + QLatin1Char(')');
    no.renk = satirYazi;
    g.parcalar.push_back(no);

    // Adds nothing when reading with the key hidden, and nothing for an ordinary key outside
    // entry. In entry there is always a part to tap, so a special state can be set as well as
    // changed.
    auto ozelDurum = [&] {
        if (!giris && !b.isAnahtarGoster)
            return;
        CevapParca o;
        o.tur = CevapParca::Tur::ozelDurum;
        o.tiklama = CevapTiklamaType::ozel;
        if (p.h == 1) {
            o.metin = Dil::inst().dogruSayilacak();
            o.renk = CevapRenkleri::yesil();
        } else if (p.h == -1) {
            o.metin = DilGenel::inst().iptalEdildi();
            o.renk = CevapRenkleri::kirmizi();
        } else if (giris) {
            // parcaOlustur compares against this same character to give the button a readable
            // name, so the two must change together.
            o.metin = QStringLiteral("⋮");
            o.renk = yaziRengi;
        } else {
            return;
        }
        g.parcalar.push_back(o);
    };
    auto puan = [&] {
        if (!b.isPuanGoster)
            return;
        CevapParca o;
        o.tur = CevapParca::Tur::puan;
        o.metin = kume.getPuan();
        o.renk = satirYazi;
        o.altCizgili = giris;
        o.tiklama = CevapTiklamaType::puan;
        // In a scrolling row the score stays right behind the options, within the scrolled
        // content.
        o.sonaYasla = !g.isKaydirmali;
        g.parcalar.push_back(o);
    };
    auto secenekParcalari = [&] {
        for (qsizetype i = 0; i < secenekler.size(); ++i) {
            CevapParca s;
            s.tur = CevapParca::Tur::secenek;
            s.secenekIndis = int(i);
            s.metin = secenekler[i];
            // With a special key each option counts as part of the key, whatever its index.
            const bool anahtarda = ozel || CevapAnahtariEntity::isDogruCevapIsaretli(int(i), p.h);
            if (giris) {
                s.dolgu = anahtarda ? CevapRenkleri::yesil() : dolgu;
            } else {
                // Without a response all the options count as marked and take the row's colour;
                // with one, just the indices it lists do.
                const bool isaretli =
                    !yanit || std::find(yanit->yanitIndisleri.begin(), yanit->yanitIndisleri.end(), int64_t(i)) !=
                                  yanit->yanitIndisleri.end();
                s.dolgu = isaretli ? g.satirRengi : dolgu;
            }
            const bool halka = anahtarda && b.isAnahtarGoster;
            s.halka = halka ? CevapRenkleri::yesil() : CevapRenkleri::gri();
            // The thick green ring shows the key and the fill shows the mark, so both can be read
            // from one bubble: a wrong mark is filled but thinly ringed, a missed answer is ringed
            // but unfilled.
            s.halkaKalinlik = halka ? 3 : 1;
            s.renk = yaziRengi;
            g.parcalar.push_back(s);
        }
    };

    // This branch is for entry alone. When reading, a matching question goes through the numeric
    // or the option branch below like the others.
    if (giris && b.isEslesme) {
        CevapParca e;
        e.tur = CevapParca::Tur::eslesme;
        e.metin = Dil::inst().eslestigiSoru() + QStringLiteral(" : ");
        e.renk = yaziRengi;
        // Both e and g must be at least 1 for a match to count as chosen. With e = 2 and g = 5 the
        // control shows 5 and the remove button follows; with g = 0 it shows the prompt to choose
        // and no remove button.
        const bool secilmemis = p.e < 1 || p.g < 1;
        e.ekMetin = secilmemis ? DilGenel::inst().sec() : SayiExtension::toStringDil(p.g);
        e.ekRenk = secilmemis ? CevapRenkleri::yesil() : yaziRengi;
        e.altCizgili = true;
        e.tiklama = CevapTiklamaType::eslesmeSec;
        g.parcalar.push_back(e);
        if (p.g != 0) {
            CevapParca s;
            s.tur = CevapParca::Tur::eslesmeSil;
            s.metin = QStringLiteral("✕");
            s.renk = CevapRenkleri::kirmizi();
            s.tiklama = CevapTiklamaType::eslesmeSil;
            g.parcalar.push_back(s);
        }
    } else if (b.isSayisal) {
        // In entry a special key replaces the field, so there is no number to type until the
        // special state is taken off.
        if (!(giris && ozel)) {
            CevapParca a;
            a.tur = CevapParca::Tur::sayisalAlan;
            a.metin = SayisalCevapWidget::cevap(kume, giris, yanit);
            a.renk = giris ? CevapRenkleri::yesil() : g.satirRengi;
            a.dolgu = dolgu;
            g.parcalar.push_back(a);
        }
        ozelDurum();
        if (!ozel) {
            // A missing key text is treated as an empty one, which drops both the key text and the
            // range part.
            const QString n = p.n.value_or(QString());
            if (!giris && b.isAnahtarGoster && !n.isEmpty()) {
                CevapParca m;
                m.tur = CevapParca::Tur::anahtarMetni;
                m.metin = n;
                m.renk = CevapRenkleri::yesil();
                g.parcalar.push_back(m);
            }
            // The control is offered just where the key text parses as a range. An m of 1 labels
            // it as a plain value, other numbers as a mathematical interval.
            if ((giris || b.isAnahtarGoster) && !n.isEmpty() && AralikData::getAralik(n)) {
                CevapParca a;
                a.tur = CevapParca::Tur::aralik;
                a.metin = p.m == 1 ? DilGenel::inst().deger() : DilGenel::inst().matematikselAralik();
                a.renk = CevapRenkleri::yesil();
                a.altCizgili = giris;
                a.tiklama = CevapTiklamaType::aralikDegerDegistir;
                g.parcalar.push_back(a);
            }
        }
        puan();
    } else {
        if (!giris || !ozel)
            secenekParcalari();
        // An option row shows the special state in entry only; when reading, it shows through the
        // row colour and the rings.
        if (giris)
            ozelDurum();
        // Clearing the lowest set bit leaves something only if more than one bit is set: 6 & 5 is
        // 4, so the and/or part appears, while 4 & 3 is 0 and a single answer gets none. The h > 1
        // test keeps out 0, 1 and -1.
        if (p.h > 1 && (p.h & (p.h - 1)) != 0) {
            CevapParca v;
            v.tur = CevapParca::Tur::veVeya;
            v.metin = p.isCokluCevapVeya() ? DilGenel::inst().veya() : DilGenel::inst().ve();
            v.renk = CevapRenkleri::yesil();
            v.altCizgili = giris;
            v.tiklama = CevapTiklamaType::veVeyaDegistir;
            g.parcalar.push_back(v);
        }
        puan();
    }
    return g;
}

// --- numeric field ---

SayisalCevapWidget::SayisalCevapWidget(const CevapWidget& satir, std::function<void(const QString&)> degisti,
                                       QWidget* ebeveyn)
    : QLineEdit(ebeveyn),
      _anahtar(satir.kume().birincilAnahtar.get()),
      _d(satir.kume().birincilAnahtar->d),
      _e(satir.kume().birincilAnahtar->e),
      _f(satir.kume().birincilAnahtar->f)
{
    // The field remembers the key's address and copies of d, e and f, for isAyniAnahtar. The
    // address is for comparison and does not keep the key alive.
    setObjectName(QStringLiteral("sayisal"));
    setText(cevap(satir.kume(), satir.bayraklar().isCevapAnahtariGirisi, satir.yanit()));
    setFixedSize(80, 30);
    setPlaceholderText(Dil::inst().cevap());
    setAccessibleName(Dil::inst().cevap());
    setToolTip(Dil::inst().cevap());
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    setFrame(false);
    // textEdited fires for the user's edits and not for setText, so the correction below cannot
    // call this handler again. Typing 3.5 leaves 3,5 in the field; point and comma are both one
    // character, so the saved cursor position still fits after setText has moved it to the end.
    connect(this, &QLineEdit::textEdited, this, [this, d = std::move(degisti)](const QString& metin) {
        QString virgullu = metin;
        virgullu.replace(QLatin1Char('.'), QLatin1Char(','));
        if (virgullu != metin) {
            const int imlec = cursorPosition();
            setText(virgullu);
            setCursorPosition(imlec);
        }
        if (d)
            d(virgullu);
    });
}

// In entry the field holds the key's own text, otherwise the response's, and empty text where
// either is missing. gorunum and the field's constructor both ask here, so the look compared and
// the text shown start out the same.
QString SayisalCevapWidget::cevap(const CevapAnahtariKume& kume, bool isCevapAnahtariGirisi, const YanitData* yanit)
{
    if (isCevapAnahtariGirisi)
        return kume.birincilAnahtar->n.value_or(QString());
    return yanit ? yanit->sayisalCevap : QString();
}

bool SayisalCevapWidget::isAyniAnahtar(const CevapAnahtariEntity* anahtar) const
{
    // The address alone is not enough, since a key can be edited in place or another can take its
    // address. It is compared first, and the stored pointer is never followed, so a key that has
    // since gone does no harm here.
    return anahtar == _anahtar && anahtar->d == _d && anahtar->e == _e && anahtar->f == _f;
}

// --- symbol bar ---

const QStringList& MatematikSembolBarWidget::semboller()
{
    static const QStringList l = {QStringLiteral("-"), QStringLiteral(","), QStringLiteral("/"), QStringLiteral("("),
                                  QStringLiteral(")"), QStringLiteral("["), QStringLiteral("]"), QStringLiteral("∞")};
    return l;
}

// Works on plain values, without the field. A comma put into "12" at cursor 1 gives "1,2" with the
// cursor at 2; with no cursor it goes to the end.
MatematikSembolBarWidget::Sonuc MatematikSembolBarWidget::ekle(const QString& metin, std::optional<int> imlec,
                                                               const QString& sembol)
{
    if (metin.isEmpty())
        return {sembol, int(sembol.size())};
    // The clamp keeps a cursor left over from longer text inside the present one: 9 in "12"
    // becomes 2.
    const int konum = std::clamp(imlec.value_or(int(metin.size())), 0, int(metin.size()));
    return {metin.left(konum) + sembol + metin.mid(konum), konum + int(sembol.size())};
}

MatematikSembolBarWidget::MatematikSembolBarWidget(QLineEdit* alan, std::function<void(const QString&)> degisti,
                                                   QWidget* ebeveyn)
    : QWidget(ebeveyn), _alan(alan), _degisti(std::move(degisti))
{
    setObjectName(QStringLiteral("sembolBar"));
    setAutoFillBackground(true);
    setMinimumHeight(40);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(4, 2, 4, 2);
    for (const QString& s : semboller()) {
        auto* d = new QPushButton(s, this);
        d->setFlat(true);
        // A clicked symbol button takes the focus from the field. odakDegisti therefore counts the
        // bar's own buttons as part of the field, and setKarakter hands the focus back.
        d->setFocusPolicy(Qt::StrongFocus);
        d->setAccessibleName(s);
        d->setToolTip(s);
        QFont f = d->font();
        f.setPixelSize(18);
        d->setFont(f);
        connect(d, &QPushButton::clicked, this, [this, s] { setKarakter(s); });
        cevapWidgetTuslar(d);
        satir->addWidget(d, 1);
    }
    // The bar starts hidden and appears when the focus reaches the field.
    hide();
    // Typing or moving the cursor gives the field a cursor as focusing it does.
    connect(alan, &QLineEdit::cursorPositionChanged, this, [this] { _imlecVar = true; });
    _odakIzleme = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* yeni) { odakDegisti(yeni); });
}

// A symbol button going with the base class while it holds the focus reports a focus change,
// which must not reach this half-gone bar.
MatematikSembolBarWidget::~MatematikSembolBarWidget()
{
    disconnect(_odakIzleme);
}

void MatematikSembolBarWidget::odakDegisti(QWidget* yeni)
{
    if (!_alan)
        return;
    if (yeni == _alan)
        _imlecVar = true;
    // Focus on one of the bar's buttons must keep the bar open, or it would vanish under the
    // click. A null widget, as when the application loses the focus, hides it.
    const bool goster = yeni && (yeni == _alan || isAncestorOf(yeni));
    setVisible(goster);
}

void MatematikSembolBarWidget::setKarakter(const QString& sembol)
{
    if (!_alan)
        return;
    std::optional<int> imlec;
    // Until the field has had a cursor, the symbol is appended. With a selection the symbol goes
    // in at its start and the selected text stays.
    if (_imlecVar)
        imlec = _alan->hasSelectedText() ? _alan->selectionStart() : _alan->cursorPosition();
    const Sonuc s = ekle(_alan->text(), imlec, sembol);
    _alan->setText(s.metin);
    // setText leaves the cursor at the end, so it is placed after the text is set.
    _alan->setCursorPosition(s.imlec);
    _imlecVar = true;
    _alan->setFocus(Qt::OtherFocusReason);
    // setText sends no textEdited, so the change has to be reported here or the owner would miss
    // symbols put in from the bar. It comes last, when text, cursor and focus are settled.
    if (_degisti)
        _degisti(s.metin);
}

// --- the row ---

CevapWidget::CevapWidget(CevapAnahtariKume kume, QStringList secenekler, CevapWidgetBayraklar bayraklar,
                         SecenekTiklandi onCevapTiklandi, OzelTiklandi onOzelTiklandi,
                         SayisalDegisti onSayisalCevapDegisti, std::optional<YanitData> yanitData, QWidget* ebeveyn)
    : QWidget(ebeveyn),
      _kume(std::move(kume)),
      _secenekler(std::move(secenekler)),
      _bayraklar(bayraklar),
      _onCevapTiklandi(std::move(onCevapTiklandi)),
      _onOzelTiklandi(std::move(onOzelTiklandi)),
      _onSayisalCevapDegisti(std::move(onSayisalCevapDegisti)),
      _yanit(std::move(yanitData))
{
    setObjectName(QStringLiteral("soru_%1").arg(_kume.soruNo));
    // The bubbles are 36 high; a list of rows never squeezes them.
    setMinimumHeight(42);
    _sutun = new QVBoxLayout(this);
    _sutun->setContentsMargins(4, 2, 4, 2);
    _sutun->setSpacing(2);
    // Needs _sutun and the members above in place, as the parts are added to that column.
    ciz();
}

DegerlendirmeSonucData CevapWidget::degerlendir() const
{
    // The same grading gorunum uses for the row's colour, but without its rule that a special key
    // is always green.
    return CevapAnahtariEntity::degerlendir(yanit(), _kume.girdiler(), _bayraklar.isSayisal);
}

// Takes over new key data and leaves the response and the callbacks as they were. The new data is
// stored before ciz, which compares the look it gives with the one on screen.
void CevapWidget::yenile(CevapAnahtariKume kume, QStringList secenekler, CevapWidgetBayraklar bayraklar)
{
    _kume = std::move(kume);
    _secenekler = std::move(secenekler);
    _bayraklar = bayraklar;
    ciz();
}

QWidget* CevapWidget::parcaOlustur(const CevapParca& p, QWidget* ebeveyn)
{
    const CevapAnahtariKume& kume = _kume;
    QWidget* w = nullptr;
    // The part is captured by value because the list it comes from is replaced at the next redraw.
    // The key set is read at the tap, so a button left standing by an unchanged look still reports
    // the latest data.
    auto tikla = [this, p] {
        if (p.tiklama && _onOzelTiklandi)
            _onOzelTiklandi(_kume, *p.tiklama);
    };
    switch (p.tur) {
    case CevapParca::Tur::soruNo: {
        // The question's number reads as every numbering of the screens does in the language.
        auto* l = new QLabel(YonHelper::siraNumarasi(p.metin, GenelAyar::inst().isRtl()), ebeveyn);
        l->setFixedWidth(50);
        l->setStyleSheet(QStringLiteral("color: %1;").arg(cevapWidgetRenkCss(p.renk)));
        w = l;
        break;
    }
    case CevapParca::Tur::secenek: {
        auto* d = new CevapWidgetSecenekDugme(p, ebeveyn);
        const int i = p.secenekIndis;
        connect(d, &QAbstractButton::clicked, this, [this, d, i] {
            if (!_onCevapTiklandi)
                return;
            // The row may be built again under the tap; the focus stays on the option tapped.
            const bool odakta = d->hasFocus();
            // Number and place are taken before the callback, since a rebuild would move the
            // focus. The callback gets its own copy of the key set, so yenile may replace _kume
            // while it runs, and afterwards nothing but locals is read.
            const Odak o{_kume.soruNo, odakParca()};
            QPointer<QWidget> kutu(parentWidget());
            _onCevapTiklandi(CevapAnahtariKume(_kume), i);
            if (odakta && kutu)
                odakYukle(kutu, o);
        });
        w = d;
        break;
    }
    case CevapParca::Tur::anahtarMetni: {
        auto* l = new QLabel(p.metin, ebeveyn);
        l->setStyleSheet(QStringLiteral("color: %1;").arg(cevapWidgetRenkCss(p.renk)));
        w = l;
        break;
    }
    case CevapParca::Tur::eslesmeSil: {
        auto* d = new QToolButton(ebeveyn);
        d->setText(p.metin);
        d->setAutoRaise(true);
        d->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(cevapWidgetRenkCss(p.renk)));
        d->setToolTip(DilGenel::inst().sil());
        d->setAccessibleName(DilGenel::inst().sil());
        d->setFocusPolicy(Qt::StrongFocus);
        connect(d, &QToolButton::clicked, this, tikla);
        cevapWidgetTuslar(d);
        w = d;
        break;
    }
    // Takes the matching control, the special state, and/or, the range and the score. The numeric
    // field does not come here, as ciz makes it itself.
    default: {
        QString metin = p.metin;
        QString css = QStringLiteral("color: %1;").arg(cevapWidgetRenkCss(p.renk));
        if (p.tur == CevapParca::Tur::eslesme) {
            // Both texts are escaped because they go into HTML. The two values are filled in by
            // one arg call, so a percent sign in the second is not taken for a placeholder.
            metin = p.metin.toHtmlEscaped() + QStringLiteral("<span style=\"color:%1; text-decoration:underline;\">%2</span>")
                                                  .arg(cevapWidgetRenkCss(p.ekRenk), p.ekMetin.toHtmlEscaped());
        } else if (p.altCizgili) {
            css += QStringLiteral(" text-decoration: underline;");
        }
        if (!p.tiklama) {
            auto* l = new QLabel(metin, ebeveyn);
            l->setStyleSheet(css);
            w = l;
            break;
        }
        // A flat button that keeps the part's colour; the matching control carries rich text.
        auto* d = new QPushButton(ebeveyn);
        d->setFlat(true);
        d->setFocusPolicy(Qt::StrongFocus);
        d->setCursor(Qt::PointingHandCursor);
        d->setStyleSheet(css + QStringLiteral(" border: none; padding: 2px 6px;"));
        if (p.tur == CevapParca::Tur::eslesme) {
            // QPushButton cannot show rich text, so a label lies on top of it. The label lets
            // mouse events through, or clicks on the words would not reach the button.
            auto* l = new QLabel(metin, d);
            l->setTextFormat(Qt::RichText);
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            auto* ic = new QHBoxLayout(d);
            ic->setContentsMargins(6, 2, 6, 2);
            ic->addWidget(l);
            // The button has no text of its own to size itself by, so the label sets the minimum;
            // the 12 covers the two side margins of 6.
            d->setMinimumSize(l->sizeHint().width() + 12, l->sizeHint().height() + 8);
            d->setAccessibleName(p.metin + p.ekMetin);
        } else {
            d->setText(metin);
            d->setAccessibleName(p.tur == CevapParca::Tur::ozelDurum && metin == QStringLiteral("⋮")
                                     ? Dil::inst().ozelCevap()
                                     : metin);
        }
        d->setToolTip(d->accessibleName());
        connect(d, &QPushButton::clicked, this, tikla);
        cevapWidgetTuslar(d);
        w = d;
        break;
    }
    }
    Q_UNUSED(kume);
    w->setObjectName(cevapWidgetNesneAdi(p));
    // Plain labels take no focus and need no filter. On the other parts the row sees each key
    // before the part does, which lets tusIsle take over Space and the arrows.
    if (w->focusPolicy() != Qt::NoFocus)
        w->installEventFilter(this);
    return w;
}

void CevapWidget::ciz()
{
    const QColor dolgu = WidgetTema::isKoyu() ? QColor(0x42, 0x42, 0x42) : QColor(0xEE, 0xEE, 0xEE);
    CevapSatirGorunum yeni =
        gorunum(_kume, _secenekler, _bayraklar, yanit(), WidgetTema::isKoyu(), dolgu, TemaSabitleri::cNormal());
    // A row drawn as it stands is left as it is: the list refreshes every row each time one comes in.
    const bool alanAyni = !_sayisal || _sayisal->isAyniAnahtar(_kume.birincilAnahtar.get());
    // An equal look is not enough: two keys can look alike while the field still belongs to the
    // old one, so the field's key is checked too.
    if (_parcalar && alanAyni && yeni == _gorunum)
        return;
    _gorunum = std::move(yeni);

    // The focused part is focused again after the redraw, so keyboard users keep their place.
    QString odakAdi;
    if (_parcalar && QApplication::focusWidget() && _parcalar->isAncestorOf(QApplication::focusWidget())) {
        QWidget* f = QApplication::focusWidget();
        // The numeric field is left out because it keeps its focus by itself when it outlives the
        // redraw.
        if (f != _sayisal)
            odakAdi = f->objectName();
    }

    const auto alanIt = std::find_if(_gorunum.parcalar.begin(), _gorunum.parcalar.end(),
                                     [](const CevapParca& p) { return p.tur == CevapParca::Tur::sayisalAlan; });
    const bool alanVar = alanIt != _gorunum.parcalar.end();
    // The field goes when the row no longer has one or its key has changed; otherwise text typed
    // for one key would stand under another. Deletion is deferred, since the redraw may have been
    // started by a signal of the field or its bar.
    if (_sayisal && (!alanVar || !_sayisal->isAyniAnahtar(_kume.birincilAnahtar.get()))) {
        if (_bar)
            _bar->deleteLater();
        _sayisal->hide();
        _sayisal->deleteLater();
        // Once this is null, the sweep below treats the old field like the other parts and clears
        // its name too, so it cannot be taken for its successor.
        _sayisal = nullptr;
        _bar = nullptr;
    }

    if (!_parcalar) {
        _parcalar = new QWidget(this);
        _parcalar->setMinimumHeight(38);
        auto* satir = new QHBoxLayout(_parcalar);
        satir->setContentsMargins(0, 0, 0, 0);
        _sutun->addWidget(_parcalar);
    }
    auto* satir = static_cast<QHBoxLayout*>(_parcalar->layout());
    // Everything but the numeric field is built again; the field keeps its text and focus.
    while (QLayoutItem* oge = satir->takeAt(0)) {
        if (QWidget* w = oge->widget(); w && w != _sayisal) {
            // Nameless until deleted, so a search by name finds only the new parts.
            w->setObjectName(QString());
            w->hide();
            w->deleteLater();
        }
        // takeAt hands over the layout item but not its widget. The kept field thus leaves the
        // layout, stays a child of _parcalar and is added again below.
        delete oge;
    }

    QWidget* hedef = _parcalar;
    QHBoxLayout* hedefSatir = satir;
    // Numeric rows never scroll, so the kept field is never inside a scroll area that is deleted
    // with the old parts.
    if (_gorunum.isKaydirmali) {
        auto* kaydirma = new QScrollArea(_parcalar);
        kaydirma->setObjectName(QStringLiteral("kaydirma"));
        kaydirma->setFocusPolicy(Qt::NoFocus);
        kaydirma->setFixedHeight(40 + 16);
        kaydirma->setFrameShape(QFrame::NoFrame);
        kaydirma->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        kaydirma->setWidgetResizable(true);
        auto* ic = new QWidget;
        hedefSatir = new QHBoxLayout(ic);
        hedefSatir->setContentsMargins(0, 0, 0, 0);
        kaydirma->setWidget(ic);
        satir->addWidget(kaydirma, 1);
        hedef = ic;
    }
    bool sonaYaslandi = false;
    for (const CevapParca& p : _gorunum.parcalar) {
        // The stretch goes before the first part meant for the far end and pushes it and what
        // follows there. Without such a part the stretch is added after the loop and keeps the row
        // packed at its start.
        if (p.sonaYasla && !sonaYaslandi) {
            hedefSatir->addStretch(1);
            sonaYaslandi = true;
        }
        if (p.tur == CevapParca::Tur::sayisalAlan) {
            if (!_sayisal) {
                _sayisal = new SayisalCevapWidget(*this, [this](const QString& m) {
                    if (_onSayisalCevapDegisti)
                        _onSayisalCevapDegisti(_kume, m);
                }, hedef);
                // The bar belongs to the row and sits in the column under the parts, so clearing
                // the parts does not touch it. It reports through the same callback as typing
                // does.
                _bar = new MatematikSembolBarWidget(_sayisal, [this](const QString& m) {
                    if (_onSayisalCevapDegisti)
                        _onSayisalCevapDegisti(_kume, m);
                }, this);
                _sutun->addWidget(_bar);
                _sayisal->installEventFilter(this);
            }
            // A kept field gets new colours but not the part's text, so a redraw while typing
            // disturbs neither the text nor the cursor.
            _sayisal->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; border: none; }")
                                        .arg(cevapWidgetRenkCss(p.renk), cevapWidgetRenkCss(p.dolgu)));
            hedefSatir->addWidget(_sayisal);
            _sayisal->show();
            continue;
        }
        QWidget* w = parcaOlustur(p, hedef);
        hedefSatir->addWidget(w);
        // Shown now, not later in the loop, so the focus can be put back on it below.
        w->show();
    }
    if (!sonaYaslandi)
        hedefSatir->addStretch(1);
    // One Tab stop a row, as a radio group has: Tab walks the rows, the arrows a row's parts.
    bool ilkParca = true;
    for (QWidget* w : odakParcalari()) {
        // The other parts get ClickFocus, not NoFocus: odakParcalari drops NoFocus widgets, and
        // the arrow keys could no longer reach them.
        w->setFocusPolicy(ilkParca ? Qt::StrongFocus : Qt::ClickFocus);
        ilkParca = false;
    }
    // If the part is gone after the redraw, as when an option was removed, the focus is left
    // alone.
    if (!odakAdi.isEmpty())
        if (auto* w = _parcalar->findChild<QWidget*>(odakAdi); w && w->isVisibleTo(this))
            w->setFocus(Qt::OtherFocusReason);
}

// --- keyboard ---

void CevapWidget::setKlavye(KlavyeIslendi islendi) { _klavye = std::move(islendi); }

// Gives the focusable parts in screen order. The places differ from those in _gorunum.parcalar:
// the number label takes no focus, so in an option row the first bubble is place 0 though it is
// the second part.
std::vector<QWidget*> CevapWidget::odakParcalari() const
{
    std::vector<QWidget*> l;
    if (!_parcalar)
        return l;
    for (const CevapParca& p : _gorunum.parcalar) {
        auto* w = _parcalar->findChild<QWidget*>(cevapWidgetNesneAdi(p));
        if (w && w->focusPolicy() != Qt::NoFocus && w->isEnabled())
            l.push_back(w);
    }
    return l;
}

// Returns the place of the focused part, or -1 when the focus is outside this row.
int CevapWidget::odakParca() const
{
    const std::vector<QWidget*> l = odakParcalari();
    QWidget* f = QApplication::focusWidget();
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == f || l[i]->isAncestorOf(f))
            return int(i);
    return -1;
}

void CevapWidget::odakla(int parca)
{
    const std::vector<QWidget*> l = odakParcalari();
    if (l.empty())
        return;
    // The place may come from a longer row: place 5 in a row of three parts becomes 2. Negative
    // places become 0.
    QWidget* w = l[size_t(std::clamp(parca, 0, int(l.size()) - 1))];
    // A hidden widget cannot take the focus, so the row is shown first.
    if (isHidden())
        show();
    w->setFocus(Qt::OtherFocusReason);
    // The inner sideways row first, then the list around the row.
    for (QWidget* a = w->parentWidget(); a; a = a->parentWidget())
        if (auto* k = qobject_cast<QScrollArea*>(a)) {
            // An area inside the row is scrolled to the part, the first one around it to the whole
            // row, and there the walk ends.
            k->ensureWidgetVisible(a == this || isAncestorOf(a) ? w : this);
            if (!isAncestorOf(a))
                break;
        }
}

// Rows come in layout order; spacers and other widgets are skipped, and a box that is null or has
// no layout gives an empty list.
std::vector<CevapWidget*> CevapWidget::satirlar(const QWidget* kutu)
{
    std::vector<CevapWidget*> l;
    if (!kutu || !kutu->layout())
        return l;
    QLayout* d = kutu->layout();
    for (int i = 0; i < d->count(); ++i)
        if (auto* w = qobject_cast<CevapWidget*>(d->itemAt(i)->widget()))
            l.push_back(w);
    return l;
}

CevapWidget::Odak CevapWidget::odak(const QWidget* kutu)
{
    for (CevapWidget* w : satirlar(kutu))
        if (const int p = w->odakParca(); p >= 0)
            return {w->kume().soruNo, p};
    return {};
}

// Focuses the row with the given number at once and checks again when the event loop next runs,
// because the owner may rebuild the rows later than its callback. A negative number means there is
// nothing to restore.
void CevapWidget::odakYukle(QWidget* kutu, Odak o)
{
    if (!kutu || o.soruNo < 0)
        return;
    auto uygula = [](QWidget* k, Odak hedef) {
        for (CevapWidget* w : satirlar(k))
            if (w->kume().soruNo == hedef.soruNo) {
                w->odakla(hedef.parca);
                return;
            }
    };
    uygula(kutu, o);
    // Only when a later build of the rows took the focus away; a key typed meanwhile keeps its place.
    QTimer::singleShot(0, kutu, [k = QPointer<QWidget>(kutu), o, uygula] {
        QWidget* f = QApplication::focusWidget();
        if (k && !(f && k->isAncestorOf(f) && f->isVisible()))
            uygula(k, o);
    });
}

// Keeps the place in the row, so Down from place 4 lands on place 4 of the next row, or on its
// last part if it is shorter. Past either end nothing happens.
void CevapWidget::satiraGec(int fark, int parca)
{
    QWidget* kutu = parentWidget();
    const std::vector<CevapWidget*> l = satirlar(kutu);
    const auto it = std::find(l.begin(), l.end(), this);
    if (it == l.end())
        return;
    const auto i = std::distance(l.begin(), it) + fark;
    if (i >= 0 && i < std::ssize(l))
        l[size_t(i)]->odakla(parca);
}

bool CevapWidget::eventFilter(QObject* nesne, QEvent* olay)
{
    if (olay->type() == QEvent::KeyPress && _klavye)
        if (auto* w = qobject_cast<QWidget*>(nesne); w && tusIsle(w, static_cast<QKeyEvent*>(olay)))
            return true;
    return QWidget::eventFilter(nesne, olay);
}

bool CevapWidget::tusIsle(QWidget* parca, QKeyEvent* olay)
{
    const std::vector<QWidget*> l = odakParcalari();
    // Parts swept out by a redraw are not in this list, so a late key to one of them is not
    // handled here.
    const auto it = std::find(l.begin(), l.end(), parca);
    if (it == l.end())
        return false;
    const int i = int(std::distance(l.begin(), it));
    // Shift and the keypad flag are dropped, so Shift+Tab and keypad digits work; with Ctrl, Alt
    // or Meta held the key is passed on, leaving shortcuts alone.
    const Qt::KeyboardModifiers m = olay->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool shift = olay->modifiers() & Qt::ShiftModifier;
    const bool alan = parca == _sayisal;
    const std::vector<CevapWidget*> kardesler = satirlar(parentWidget());
    const auto konum = std::find(kardesler.begin(), kardesler.end(), this);
    const bool ilk = konum == kardesler.begin();
    // Also true when the row is not in the list, which keeps the code below from reading past its
    // end.
    const bool son = konum == kardesler.end() || konum + 1 == kardesler.end();
    if (m != Qt::NoModifier)
        return false;

    switch (olay->key()) {
    // Up and Down are consumed at the first and last row too, so there the focus stays where it
    // is.
    case Qt::Key_Up: satiraGec(-1, i); return true;
    case Qt::Key_Down: satiraGec(1, i); return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool geri = olay->key() == Qt::Key_Backtab || shift;
        if (geri ? !ilk : !son) {
            satiraGec(geri ? -1 : 1, i);
            return true;
        }
        // Out of the list: the first control around the rows in that direction. The rows' parts
        // are built anew, so their places in Qt's focus chain say nothing.
        QWidget* kutu = parentWidget();
        QWidget* uc = geri ? kardesler.front() : kardesler.back();
        // Starts from the outermost row and walks the chain until it comes round to it again. A
        // candidate must lie outside the box, accept Tab, and be visible, enabled and in the same
        // window; if there is none, Qt gets the key.
        for (QWidget* x = geri ? uc->previousInFocusChain() : uc->nextInFocusChain(); x && x != uc;
             x = geri ? x->previousInFocusChain() : x->nextInFocusChain())
            if (!(kutu && kutu->isAncestorOf(x)) && (x->focusPolicy() & Qt::TabFocus) && x->isVisible() &&
                x->isEnabled() && x->window() == window()) {
                x->setFocus(geri ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                return true;
            }
        return false;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Right means forward in a left to right layout and back in a right to left one; Left is
        // the reverse.
        const bool ileri = (olay->key() == Qt::Key_Right) != isRightToLeft();
        if (alan) {
            const int imlec = _sayisal->cursorPosition();
            // Inside the field the arrows move its cursor; at its edge they leave it.
            const bool sona = isRightToLeft() ? !ileri : ileri;
            if (_sayisal->hasSelectedText() || (sona ? imlec < _sayisal->text().size() : imlec > 0))
                return false;
        }
        const int j = i + (ileri ? 1 : -1);
        if (j >= 0 && j < int(l.size()))
            l[size_t(j)]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    default: break;
    }
    // From here on the numeric field keeps its keys: digits, Space and Backspace edit its text.
    if (alan)
        return false;

    const bool secenekli = !_bayraklar.isSayisal && !_bayraklar.isEslesme;
    // Copied because the handler may lead to yenile, which replaces _kume; the copy is still
    // needed afterwards to restore the focus.
    const CevapAnahtariKume kume = _kume;
    QPointer<QWidget> kutu(parentWidget());
    if (olay->key() == Qt::Key_Space) {
        const QString ad = parca->objectName();
        if (!secenekli || !ad.startsWith(QStringLiteral("secenek_")))
            return false;
        // A held Space acts once, but its repeats are still consumed, or the button would react to
        // them itself. The index comes from the name: "secenek_3" gives 3.
        if (!olay->isAutoRepeat())
            _klavye(kume, shift ? CevapKlavyeIslem::ekle : CevapKlavyeIslem::degistir,
                    ad.mid(int(qstrlen("secenek_"))).toInt());
        odakYukle(kutu, {kume.soruNo, i});
        return true;
    }
    if (olay->key() == Qt::Key_Delete || olay->key() == Qt::Key_Backspace) {
        if (!secenekli)
            return false;
        // Clearing concerns the whole question, so -1 goes in place of an option.
        _klavye(kume, CevapKlavyeIslem::temizle, -1);
        odakYukle(kutu, {kume.soruNo, i});
        return true;
    }
    const QString harf = olay->text();
    if (!secenekli || harf.size() != 1 || !harf.at(0).isLetterOrNumber())
        return false;
    int secenek = -1;
    for (qsizetype k = 0; k < _secenekler.size() && secenek < 0; ++k)
        if (_secenekler[k].compare(harf, Qt::CaseInsensitive) == 0 ||
            _secenekler[k].toUpper() == harf.toUpper())
            secenek = int(k);
    if (secenek < 0)
        return false;
    // The next row is known before the mark, which may build the rows again.
    const int64_t sonraki = son ? kume.soruNo : (*(konum + 1))->kume().soruNo;
    _klavye(kume, CevapKlavyeIslem::sec, secenek);
    odakYukle(kutu, {sonraki, i});
    return true;
}
