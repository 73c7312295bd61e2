#pragma once

#include <QLabel>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <initializer_list>
#include <map>
#include <type_traits>
#include <utility>

class QComboBox;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class QWidget;

// Pieces the form, field and notice editors' screens share.
namespace optik_edit_parcalari {

// The screen's column, without margins or spacing.
QVBoxLayout* sutun(QWidget* ekran);

// The bar: a close button (✕) that runs kapat, the title label ("baslik") and one text action
// named eylemAdi. The title is the caller's to fill.
struct Cubuk {
    QLabel* baslik;
    QToolButton* eylem;
};
Cubuk cubuk(QWidget* ekran, QVBoxLayout* sutun, const QString& eylemYazi, const QString& eylemAdi,
            std::function<void()> kapat, std::function<void()> eylem);
// The same bar for an editor controller: close runs onKapat, the action kaydet (not waited for).
template <class C>
Cubuk cubuk(QWidget* ekran, QVBoxLayout* sutun, C* c, const QString& eylemYazi, const QString& eylemAdi)
{
    return cubuk(ekran, sutun, eylemYazi, eylemAdi, [c] { c->onKapat(); }, [c] {
        if constexpr (std::is_void_v<decltype(c->kaydet())>) {
            c->kaydet();
        } else {
            auto t = c->kaydet();
            Q_UNUSED(t);
        }
    });
}

// Escape and Alt+Left run geri; the screen hands its focus to ilk, which takes it once shown.
void geriVeOdak(QWidget* ekran, QWidget* ilk, std::function<void()> geri);

// The body under the bar: the form in a framed group titled baslik, scrolling, taking the rest
// of the column.
void govde(QWidget* ekran, QVBoxLayout* sutun, const QString& baslik, QWidget* form);

// A labelled control with its message line under it. The label is the control's accessible name
// and, unless it has one, its tooltip; an empty label puts no label line. A trailing button sits
// beside the control.
struct Kutu {
    QWidget* kutu;
    QLabel* mesaj;
};
Kutu kutu(QWidget* ebeveyn, const QString& etiket, QWidget* kontrol, QToolButton* ekle = nullptr);

// The message line under an input, in the error colour.
QLabel* mesaj(QWidget* ebeveyn);

// Two boxes side by side, sharing the width.
void yanYana(QVBoxLayout* sutun, QWidget* a, QWidget* b);

// A text box for digits only, with the numeric keyboard.
QLineEdit* sayiKutusu(QWidget* ebeveyn);

// A drop-down that takes keyboard focus and is at least enAz characters wide.
QComboBox* secici(QWidget* ebeveyn, int enAz);

// A thin horizontal divider.
QWidget* ayrac(QWidget* ebeveyn);

// The rows of an editor and their message lines. A row's message shows once its input was
// touched, or for every row after a save was refused, until the inputs are reset.
template <class Satir>
class SatirMesajlari {
public:
    // A labelled row (as kutu), kept under s with its message line.
    QWidget* kutu(Satir s, QWidget* ebeveyn, const QString& etiket, QWidget* kontrol, QToolButton* ekle = nullptr)
    {
        const Kutu k = optik_edit_parcalari::kutu(ebeveyn, etiket, kontrol, ekle);
        _satirlar[s] = k.kutu;
        _mesajlar[s] = k.mesaj;
        _dokunuldu[s] = false;
        return k.kutu;
    }
    // The widget shown and hidden as row s (a row without a message line, or one wrapping it).
    void yerlestir(Satir s, QWidget* w) { _satirlar[s] = w; }
    QWidget* satir(Satir s) const { return _satirlar.at(s); }
    void dokun(Satir s) { _dokunuldu[s] = true; }
    void hepsiniGoster(bool goster) { _hepsiniGoster = goster; }
    void sifirla()
    {
        _hepsiniGoster = false;
        for (auto& [s, d] : _dokunuldu)
            d = false;
    }
    void yaz(std::initializer_list<std::pair<Satir, QString>> mesajlar)
    {
        for (const auto& [s, m] : mesajlar)
            _mesajlar.at(s)->setText(_dokunuldu[s] || _hepsiniGoster ? m : QString());
    }

private:
    std::map<Satir, QWidget*> _satirlar;
    std::map<Satir, QLabel*> _mesajlar;
    std::map<Satir, bool> _dokunuldu;
    bool _hepsiniGoster = false;
};

}
