#include "arayuz/motor/dialog_sunucu.h"

#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/zemin_rengi.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QDoubleValidator>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <qcoro/qcorosignal.h>

namespace {
std::shared_ptr<DialogSunucu>& aktifRef()
{
    static std::shared_ptr<DialogSunucu> sunucu = std::make_shared<SenaryoDialogSunucu>();
    return sunucu;
}

// A modal dialog over the screen it belongs to. With a window under it, it covers that window
// with a dimmed picture of it (the barrier) and holds its panel in the middle, or along the
// bottom edge for a sheet; a press on the barrier dismisses it when dismissing is allowed.
class DialogPenceresi : public QDialog {
public:
    DialogPenceresi(QWidget* ebeveyn, bool kapatilabilir, bool altta)
        : QDialog(ebeveyn), _kapatilabilir(kapatilabilir), _altta(altta)
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("dialogPanel"));
        panel->setAutoFillBackground(true);
        panel->setFrameShape(QFrame::StyledPanel);
        if (ebeveyn && ebeveyn->window() && ebeveyn->window()->isVisible()) {
            QWidget* pencere = ebeveyn->window();
            setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
            // Not modal for the window system: a blocked window ignores its close button, and
            // closing the window must always end the program. Input to the window under the
            // barrier is held back here instead.
            _alt = pencere;
            _oncekiOdak = pencere->focusWidget();
            qApp->installEventFilter(this);
            // The window system's activation may come after the dialog has closed: it goes back.
            connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
                if (w && w == windowHandle() && !isVisible())
                    QTimer::singleShot(0, this, [this] { altaDon(); });
            });
            _perde = pencere->grab();
            {
                QPainter p(&_perde);
                p.fillRect(_perde.rect(), QColor(0, 0, 0, 0x8A));
            }
            setGeometry(QRect(pencere->mapToGlobal(QPoint(0, 0)), pencere->size()));
            _ortulu = true;
        } else {
            auto* duzen = new QVBoxLayout(this);
            duzen->setContentsMargins(0, 0, 0, 0);
            duzen->addWidget(panel);
        }
    }

    void bitir(int sonuc)
    {
        _bitiyor = true;
        done(sonuc);
    }

    QFrame* panel = nullptr;
    bool ortulu() const { return _ortulu; }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        // The window system hands the window under back after the dialog has gone (a window
        // manager activates it on its own, later): once it is active, the keys go back too.
        if (olay->type() == QEvent::WindowActivate && nesne == _alt && _teslimEdilecek && !isVisible()) {
            _teslimEdilecek = false;
            // Seen before the window's own handlers: the control it had the keys on until now.
            _sonOdak = _alt->focusWidget();
            QTimer::singleShot(0, this, [this] { odagiTeslimEt(); });
            return false;
        }
        if (!_alt || !isVisible() || !nesne->isWidgetType())
            return false;
        switch (olay->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            break;
        default:
            return false;
        }
        // Until the window system makes the dialog active, Qt matches the window's shortcuts (Escape
        // for back) against keys typed into the dialog: they are the dialog's.
        if (olay->type() == QEvent::ShortcutOverride && static_cast<QWidget*>(nesne)->window() == this &&
            !isActiveWindow()) {
            olay->accept();
            return true;
        }
        if (static_cast<QWidget*>(nesne)->window() != _alt)
            return false;
        // Accepted: the window's shortcuts stay quiet too.
        if (olay->type() == QEvent::ShortcutOverride)
            olay->accept();
        if (olay->type() == QEvent::MouseButtonPress || olay->type() == QEvent::KeyPress) {
            raise();
            activateWindow();
        }
        // A key typed before the window system made the dialog active is the dialog's: Escape
        // closes it even then.
        if (olay->type() == QEvent::KeyPress) {
            auto* tus = static_cast<QKeyEvent*>(olay);
            QKeyEvent kopya(tus->type(), tus->key(), tus->modifiers(), tus->text(), tus->isAutoRepeat(), tus->count());
            QPointer<QWidget> once = focusWidget();
            QCoreApplication::sendEvent(once ? once.data() : static_cast<QWidget*>(this), &kopya);
            // Qt announces a focus change only in the active window: assistive technology hears
            // the entry the key moved to, not the dialog's title.
            if (QWidget* simdi = isVisible() && !isActiveWindow() ? focusWidget() : nullptr; simdi && simdi != once) {
                QAccessibleEvent ev(simdi, QAccessible::Focus);
                QAccessible::updateAccessibility(&ev);
            }
        }
        return true;
    }
    void resizeEvent(QResizeEvent* olay) override
    {
        QDialog::resizeEvent(olay);
        yerlestir();
    }
    void showEvent(QShowEvent* olay) override
    {
        QDialog::showEvent(olay);
        yerlestir();
    }
    void hideEvent(QHideEvent* olay) override
    {
        QDialog::hideEvent(olay);
        // The keys go back to the window under it: with no window manager nothing else hands
        // them back, and that window's shortcuts (Escape for back) would stay deaf.
        altaDon();
        if (_alt && _alt->isActiveWindow())
            odagiTeslimEt();
        // A window manager may take the window's activation and hand it back after this, once:
        // the keys go back then too.
        _teslimEdilecek = _alt != nullptr;
    }
    bool event(QEvent* olay) override
    {
        // An activation the window system hands over after the dialog closed (it was shown and
        // closed before its activation came) goes back to the window under it: a closed dialog
        // takes no key.
        if (olay->type() == QEvent::WindowActivate && !isVisible()) {
            QTimer::singleShot(0, this, [this] { altaDon(); });
            return true;
        }
        return QDialog::event(olay);
    }
    void paintEvent(QPaintEvent*) override
    {
        if (!_ortulu)
            return;
        QPainter p(this);
        p.drawPixmap(rect(), _perde);
    }
    void mousePressEvent(QMouseEvent* olay) override
    {
        if (_ortulu && !panel->geometry().contains(olay->position().toPoint()) && _kapatilabilir)
            bitir(QDialog::Rejected);
        else
            QDialog::mousePressEvent(olay);
    }
    void keyPressEvent(QKeyEvent* olay) override
    {
        if (olay->key() == Qt::Key_Escape) {
            if (_kapatilabilir)
                bitir(QDialog::Rejected);
            return;
        }
        QDialog::keyPressEvent(olay);
    }
    void closeEvent(QCloseEvent* olay) override
    {
        if (!_kapatilabilir && !_bitiyor) {
            olay->ignore();
            return;
        }
        _bitiyor = true;
        QDialog::closeEvent(olay);
    }

private:
    // The window under it takes the keys again, with the focus where it was before it opened.
    void altaDon()
    {
        QWidget* alt = parentWidget() ? parentWidget()->window() : nullptr;
        if (!alt || alt == this || !alt->isVisible() || isVisible())
            return;
        QWidget* etkin = QApplication::activeWindow();
        if (!etkin || etkin == this)
            alt->activateWindow();
        if (_oncekiOdak && _oncekiOdak->window() == alt && _oncekiOdak->isVisible() && _oncekiOdak->isEnabled())
            _oncekiOdak->setFocus(Qt::OtherFocusReason);
    }

    // With the window under active again and the keys on no control of it (its host, a control
    // hidden meanwhile): back to the control the window had them on before its activation (the
    // one that opened the dialog, or one chosen since it closed), else to the one that opened it,
    // else to the first control of the screen on show.
    void odagiTeslimEt()
    {
        QWidget* alt = _alt;
        if (!alt || isVisible() || QApplication::activeWindow() != alt)
            return;
        const auto kontrol = [alt](const QWidget* w) {
            return w && w != alt && w->window() == alt && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
        };
        if (kontrol(QApplication::focusWidget()))
            return;
        // A dialog opened over it since takes the keys as it is activated.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<DialogPenceresi*>(w); d && d != this && d->isVisible() && d->_alt == alt)
                return;
        if (kontrol(_sonOdak))
            _sonOdak->setFocus(Qt::OtherFocusReason);
        else if (kontrol(_oncekiOdak))
            _oncekiOdak->setFocus(Qt::OtherFocusReason);
        else if (EkranBase* ekran = Navigasyon::instance().mevcut(); ekran && ekran->window() == alt)
            ekran->ilkKontroleOdaklan();
    }

    void yerlestir()
    {
        if (!_ortulu)
            return;
        const QSize ipucu = panel->sizeHint();
        if (_altta) {
            const int yukseklik = std::min(ipucu.height(), height() * 9 / 10);
            panel->setGeometry(0, height() - yukseklik, width(), yukseklik);
        } else {
            const int en = std::clamp(ipucu.width(), std::min(280, width()), std::max(280, width() * 4 / 5));
            const int yukseklik = std::min(panel->heightForWidth(en) > 0 ? panel->heightForWidth(en) : ipucu.height(),
                                           height() * 9 / 10);
            panel->setGeometry((width() - en) / 2, (height() - yukseklik) / 2, en, yukseklik);
        }
    }

    QPointer<QWidget> _alt;
    QPointer<QWidget> _oncekiOdak;
    QPointer<QWidget> _sonOdak;
    bool _kapatilabilir;
    bool _altta;
    bool _ortulu = false;
    bool _bitiyor = false;
    // Closed, and the window under not yet handed its keys back on its next activation.
    bool _teslimEdilecek = false;
    QPixmap _perde;
};

// The keys of a chooser's options, as in a radio group: the arrows (Left and Right in the reading
// direction) move the focus from option to option without choosing, Space chooses the focused
// one, and so does Return when a choice closes the chooser (otherwise Return is the dialog's).
class SecenekTuslari : public QObject {
public:
    SecenekTuslari(QList<QAbstractButton*> secenekler, bool donusSecer, QObject* ebeveyn)
        : QObject(ebeveyn), _secenekler(std::move(secenekler)), _donusSecer(donusSecer)
    {
        for (QAbstractButton* b : _secenekler)
            b->installEventFilter(this);
    }

    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (olay->type() != QEvent::KeyPress)
            return false;
        auto* b = static_cast<QAbstractButton*>(nesne);
        const int i = int(_secenekler.indexOf(b));
        if (i < 0)
            return false;
        auto* k = static_cast<QKeyEvent*>(olay);
        if (k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
            return false;
        const bool rtl = b->layoutDirection() == Qt::RightToLeft;
        int adim = 0;
        switch (k->key()) {
        case Qt::Key_Down:
            adim = 1;
            break;
        case Qt::Key_Up:
            adim = -1;
            break;
        case Qt::Key_Right:
            adim = rtl ? -1 : 1;
            break;
        case Qt::Key_Left:
            adim = rtl ? 1 : -1;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!_donusSecer)
                return false;
            b->click();
            return true;
        default:
            return false;
        }
        const int n = int(_secenekler.size());
        for (int j = 1; j <= n; ++j) {
            QAbstractButton* sonraki = _secenekler[((i + adim * j) % n + n) % n];
            if (sonraki->isEnabled() && sonraki->isVisibleTo(b->window())) {
                sonraki->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        return true;
    }

private:
    QList<QAbstractButton*> _secenekler;
    bool _donusSecer;
};

// A multi-line field that grows with its lines.
void buyuyenAlan(QPlainTextEdit* alan)
{
    auto ayarla = [alan] {
        const int satir = std::max(1, alan->document()->blockCount());
        const int yukseklik = alan->fontMetrics().lineSpacing() * std::min(satir, 8) + 14;
        alan->setFixedHeight(yukseklik);
    };
    QObject::connect(alan, &QPlainTextEdit::textChanged, alan, ayarla);
    ayarla();
}
}

DialogSunucu& DialogSunucu::aktif()
{
    return *aktifRef();
}

void DialogSunucu::setAktif(std::shared_ptr<DialogSunucu> sunucu)
{
    aktifRef() = sunucu ? std::move(sunucu) : std::make_shared<SenaryoDialogSunucu>();
}

QCoro::Task<DialogCevap> SenaryoDialogSunucu::goster(DialogIstek istek)
{
    _istekler.push_back(istek);
    while (!_cevaplar.empty()) {
        Uretici uretici = std::move(_cevaplar.front());
        _cevaplar.pop_front();
        DialogCevap cevap = uretici(istek);
        if (cevap.olumsuz) {
            if (istek.olumsuzEylem) {
                // The action may open further dialogs; they take the next answers.
                istek.olumsuzEylem();
                continue;
            }
            cevap.kabul = false;
            co_return cevap;
        }
        if (cevap.kabul && istek.onayla && !istek.onayla(cevap.metin))
            continue;
        if (istek.tur == DialogIstek::Tur::altSayfa) {
            for (int i : cevap.secimler)
                if (i >= 0 && i < static_cast<int>(istek.satirEylemleri.size()) && istek.satirEylemleri[i])
                    istek.satirEylemleri[i]();
        }
        co_return cevap;
    }
    co_return DialogCevap{};
}

QCoro::Task<DialogCevap> QtDialogSunucu::goster(DialogIstek istek)
{
    using Tur = DialogIstek::Tur;
    QWidget* ebeveyn = nullptr;
    try {
        ebeveyn = Navigasyon::instance().baglam();
    } catch (const std::exception&) {
        ebeveyn = nullptr;
    }
    const bool sayfa = istek.tur == Tur::altSayfa;
    QPointer<DialogPenceresi> dialog = new DialogPenceresi(ebeveyn, istek.iptalEdilebilir, sayfa);
    dialog->setWindowTitle(istek.baslik);
    QFrame* panel = dialog->panel;
    auto* duzen = new QVBoxLayout(panel);
    auto olumsuzBasildi = std::make_shared<bool>(false);

    if (sayfa) {
        duzen->setContentsMargins(0, 0, 0, 0);
        duzen->setSpacing(0);
        if (!istek.baslik.isEmpty()) {
            auto* baslik = new QFrame(panel);
            baslik->setObjectName(QStringLiteral("sayfaBasligi"));
            baslik->setFixedHeight(56);
            baslik->setStyleSheet(QStringLiteral("#sayfaBasligi { background: %1; border-top-left-radius: 15px;"
                                                 " border-top-right-radius: 15px; }")
                                      .arg(beyazOkunanZemin(QApplication::palette().color(QPalette::Highlight)).name()));
            auto* satir = new QHBoxLayout(baslik);
            auto* yazi = new QLabel(istek.baslik, baslik);
            yazi->setStyleSheet(QStringLiteral("color: white; font-size: 18px; font-weight: 500;"));
            auto* kapat = new QToolButton(baslik);
            kapat->setObjectName(QStringLiteral("sayfaKapat"));
            kapat->setText(QStringLiteral("✕"));
            kapat->setToolTip(istek.iptalMetni);
            kapat->setAccessibleName(istek.iptalMetni);
            kapat->setAutoRaise(true);
            // White on the header's colour in every state: hover lightens it, a press darkens it.
            kapat->setStyleSheet(QStringLiteral(
                "QToolButton { color: white; font-size: 18px; border: 1px solid transparent; border-radius: 6px;"
                " padding: 2px 6px; background: transparent; }"
                "QToolButton:hover { background: rgba(255, 255, 255, 40); }"
                "QToolButton:pressed { background: rgba(0, 0, 0, 70); }"
                "QToolButton:focus { border: 1px solid white; }"
                "QToolButton:disabled { color: rgba(255, 255, 255, 180); }"));
            QObject::connect(kapat, &QToolButton::clicked, dialog, [d = dialog.data()] { d->bitir(QDialog::Rejected); });
            satir->addWidget(yazi, 1);
            satir->addWidget(kapat);
            duzen->addWidget(baslik);
        }
        auto* alan = new QScrollArea(panel);
        alan->setObjectName(QStringLiteral("sayfaIcerigi"));
        alan->setFrameShape(QFrame::NoFrame);
        alan->setWidgetResizable(true);
        // The rows' area is a focus stop of its own (the keys scroll it): named by the sheet's
        // title, or left out of the tab order when the sheet has none.
        if (istek.baslik.isEmpty())
            alan->setFocusPolicy(Qt::NoFocus);
        else
            alan->setAccessibleName(istek.baslik);
        QWidget* icerik = istek.detay ? istek.detay(alan) : nullptr;
        if (!icerik)
            icerik = new QWidget(alan);
        alan->setWidget(icerik);
        duzen->addWidget(alan);
    } else {
        if (!istek.baslik.isEmpty() && dialog->windowFlags().testFlag(Qt::FramelessWindowHint)) {
            auto* baslik = new QLabel(istek.baslik, panel);
            baslik->setObjectName(QStringLiteral("dialogBasligi"));
            QFont f = baslik->font();
            f.setPointSizeF(f.pointSizeF() * 1.3);
            baslik->setFont(f);
            baslik->setWordWrap(true);
            duzen->addWidget(baslik);
        }
        if (!istek.mesaj.isEmpty()) {
            auto* etiket = new QLabel(istek.mesaj, panel);
            etiket->setObjectName(QStringLiteral("dialogMesaji"));
            etiket->setWordWrap(true);
            etiket->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            duzen->addWidget(etiket);
        }
        if (istek.detay)
            if (QWidget* detay = istek.detay(panel))
                duzen->addWidget(detay);
    }

    // Input field, with the rule's text under it once touched.
    QLineEdit* giris = nullptr;
    QPlainTextEdit* cokluGiris = nullptr;
    std::function<QString()> girisMetni = [] { return QString(); };
    if (istek.tur == Tur::metinGiris || istek.tur == Tur::sayiGiris) {
        auto* hata = new QLabel(panel);
        hata->setObjectName(QStringLiteral("girisHatasi"));
        hata->setStyleSheet(QStringLiteral("color: #B00020;"));
        hata->hide();
        auto guncelle = [hata, dogrula = istek.dogrula](const QString& t) {
            const QString mesaj = dogrula ? dogrula(t) : QString();
            hata->setText(mesaj);
            hata->setVisible(!mesaj.isEmpty());
        };
        if (istek.cokSatirli) {
            cokluGiris = new QPlainTextEdit(istek.metin, panel);
            cokluGiris->setPlaceholderText(istek.ipucu);
            // Named by its hint (a text box has no placeholder name of its own); Tab leaves it for
            // the buttons, as it leaves a one-line field.
            cokluGiris->setAccessibleName(istek.ipucu.isEmpty() ? istek.baslik : istek.ipucu);
            cokluGiris->setTabChangesFocus(true);
            buyuyenAlan(cokluGiris);
            QObject::connect(cokluGiris, &QPlainTextEdit::textChanged, hata,
                             [cokluGiris, guncelle] { guncelle(cokluGiris->toPlainText()); });
            girisMetni = [cokluGiris] { return cokluGiris->toPlainText(); };
            duzen->addWidget(cokluGiris);
            cokluGiris->setFocus();
        } else {
            giris = new QLineEdit(istek.metin, panel);
            giris->setPlaceholderText(istek.ipucu);
            if (istek.sadeceRakam)
                giris->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), giris));
            else if (istek.tur == Tur::sayiGiris)
                giris->setValidator(new QDoubleValidator(giris));
            QObject::connect(giris, &QLineEdit::textEdited, hata, guncelle);
            girisMetni = [giris] { return giris->text(); };
            duzen->addWidget(giris);
            giris->setFocus();
        }
        duzen->addWidget(hata);
    }

    // Date and time pickers.
    QCalendarWidget* takvim = nullptr;
    QTimeEdit* saatAlani = nullptr;
    if (istek.tur == Tur::tarihSec) {
        takvim = new QCalendarWidget(panel);
        if (istek.ilkTarih.isValid())
            takvim->setMinimumDate(istek.ilkTarih);
        if (istek.sonTarih.isValid())
            takvim->setMaximumDate(istek.sonTarih);
        if (istek.tarih.isValid())
            takvim->setSelectedDate(istek.tarih);
        // The keys are on the calendar's day grid: it is named as the picker is.
        const QString ad = istek.ipucu.isEmpty() ? istek.baslik : istek.ipucu;
        takvim->setAccessibleName(ad);
        if (auto* gun = takvim->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")))
            gun->setAccessibleName(ad);
        duzen->addWidget(takvim);
    } else if (istek.tur == Tur::saatSec) {
        saatAlani = new QTimeEdit(istek.saat.isValid() ? istek.saat : QTime(0, 0), panel);
        saatAlani->setDisplayFormat(QStringLiteral("HH:mm"));
        // Named by its hint: the time it shows is its value.
        saatAlani->setAccessibleName(istek.ipucu.isEmpty() ? istek.baslik : istek.ipucu);
        duzen->addWidget(saatAlani);
    }

    // Choices; the working selection keeps the order of ticking.
    auto secim = std::make_shared<SecimSirasi>(istek.secililer);
    QAbstractButton* secimOdagi = nullptr;
    if (istek.tur == Tur::tekSecim || istek.tur == Tur::cokluSecim) {
        const bool tek = istek.tur == Tur::tekSecim;
        auto* alan = new QScrollArea(panel);
        alan->setFrameShape(QFrame::NoFrame);
        // The options are the stops; the area only scrolls to the focused one.
        alan->setFocusPolicy(Qt::NoFocus);
        auto* icerik = new QWidget(alan);
        auto* liste = new QVBoxLayout(icerik);
        // One choice: a radio group, one Tab stop walked by the arrows. Several: each box its own
        // Tab stop (a group, even a non-exclusive one, would make Tab leave after its first).
        auto* grup = tek ? new QButtonGroup(icerik) : nullptr;
        QList<QAbstractButton*> secenekler;
        for (int i = 0; i < istek.secenekler.size(); ++i) {
            QString yazi = istek.secenekler[i];
            if (i < istek.secenekAltMetinleri.size() && !istek.secenekAltMetinleri[i].isEmpty())
                yazi += QLatin1Char('\n') + istek.secenekAltMetinleri[i];
            QAbstractButton* b = tek ? static_cast<QAbstractButton*>(new QRadioButton(yazi, icerik))
                                     : static_cast<QAbstractButton*>(new QCheckBox(yazi, icerik));
            b->setChecked(tek ? (!istek.secililer.isEmpty() && istek.secililer.first() == i) : istek.secililer.contains(i));
            if (grup)
                grup->addButton(b, i);
            liste->addWidget(b);
            secenekler << b;
            // The focus opens on the chosen option, else on the first.
            if (!secimOdagi || (b->isChecked() && !secimOdagi->isChecked()))
                secimOdagi = b;
            QObject::connect(b, &QAbstractButton::clicked, dialog,
                             [d = dialog.data(), secim, i, tek, b, kapat = istek.secinceKapat] {
                                 if (tek)
                                     secim->tekSec(i);
                                 else
                                     secim->degistir(i, b->isChecked());
                                 if (kapat)
                                     d->bitir(QDialog::Accepted);
                             });
        }
        new SecenekTuslari(secenekler, istek.secinceKapat, icerik);
        liste->addStretch();
        alan->setWidget(icerik);
        alan->setWidgetResizable(true);
        duzen->addWidget(alan);
    }

    // Buttons, negative first.
    QPushButton* guvenliDugme = nullptr;
    if (!sayfa) {
        const bool sadece = istek.sadeceVerilenDugmeler;
        const bool olumsuzVar = sadece ? !istek.iptalMetni.isEmpty()
                                       : (istek.tur != Tur::bilgi && istek.iptalEdilebilir);
        const bool olumluVar = sadece ? !istek.onayMetni.isEmpty() : true;
        if (olumsuzVar || olumluVar) {
            auto* satir = new QHBoxLayout;
            satir->addStretch();
            if (olumsuzVar) {
                auto* b = new QPushButton(istek.iptalMetni.isEmpty() ? QStringLiteral("İptal") : istek.iptalMetni, panel);
                b->setObjectName(QStringLiteral("olumsuzDugme"));
                b->setFlat(true);
                QObject::connect(b, &QPushButton::clicked, dialog,
                                 [d = dialog.data(), eylem = istek.olumsuzEylem, olumsuzBasildi] {
                                     if (eylem) {
                                         eylem();
                                         return;
                                     }
                                     *olumsuzBasildi = true;
                                     d->bitir(QDialog::Rejected);
                                 });
                satir->addWidget(b);
                if (istek.guvenliVarsayilan) {
                    b->setDefault(true);
                    guvenliDugme = b;
                }
            }
            if (olumluVar) {
                auto* b = new QPushButton(istek.onayMetni.isEmpty() ? QStringLiteral("Tamam") : istek.onayMetni, panel);
                b->setObjectName(QStringLiteral("olumluDugme"));
                b->setFlat(true);
                b->setDefault(!guvenliDugme);
                QObject::connect(b, &QPushButton::clicked, dialog,
                                 [d = dialog.data(), onayla = istek.onayla, girisMetni] {
                                     if (onayla && !onayla(girisMetni()))
                                         return;
                                     d->bitir(QDialog::Accepted);
                                 });
                satir->addWidget(b);
            }
            duzen->addLayout(satir);
        }
    }

    Navigasyon& nav = Navigasyon::instance();
    const int overlay = nav.overlayEkle([dialog] {
        if (dialog)
            dialog->bitir(QDialog::Rejected);
    });
    // open() would make it window-modal; over a window the barrier holds the input instead.
    if (dialog->ortulu())
        dialog->show();
    else
        dialog->open();
    // After showing: the dialog hands the focus to its default button as it opens. The safe
    // button keeps it; Return presses whichever button holds the focus.
    if (guvenliDugme)
        guvenliDugme->setFocus(Qt::OtherFocusReason);
    else if (secimOdagi)
        secimOdagi->setFocus(Qt::OtherFocusReason);
    const int sonuc = co_await qCoro(static_cast<QDialog*>(dialog.data()), &QDialog::finished);
    nav.overlayKaldir(overlay);

    DialogCevap cevap;
    cevap.kabul = sonuc == QDialog::Accepted && !sayfa;
    cevap.olumsuz = *olumsuzBasildi;
    if (dialog) {
        cevap.metin = girisMetni();
        cevap.secimler = secim->liste();
        if (takvim)
            cevap.tarih = takvim->selectedDate();
        if (saatAlani)
            cevap.saat = saatAlani->time();
        // Kept hidden until the next dialog opens: an activation the window system still hands
        // to it goes back to the window under it (a deleted one would leave no window active).
        static QPointer<QDialog> sonKapanan;
        if (sonKapanan && sonKapanan != dialog.data())
            sonKapanan->deleteLater();
        sonKapanan = dialog.data();
    }
    co_return cevap;
}
