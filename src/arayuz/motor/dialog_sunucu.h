#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

// What a dialog asks. Screens and services describe dialogs with this record and let the
// active presenter show them: real dialogs in the program, scripted answers in tests.
struct DialogIstek {
    // altSayfa: a sheet at the bottom of the window; it answers nothing, it only closes.
    // tarihSec: a calendar between ilkTarih and sonTarih opening on tarih; saatSec: a time opening on saat.
    enum class Tur { bilgi, onay, metinGiris, sayiGiris, tekSecim, cokluSecim, altSayfa, tarihSec, saatSec };
    Tur tur = Tur::bilgi;
    QString baslik;
    QString mesaj;
    QString onayMetni;
    QString iptalMetni;       // altSayfa: the name of the sheet's close button
    QStringList secenekler;   // tekSecim, cokluSecim; altSayfa: the menu rows' titles
    QList<int> secililer;     // the choices marked when the dialog opens, in their order
    QString metin;            // metinGiris, sayiGiris: the starting text
    QString ipucu;            // input dialogs: the field's placeholder; date and time pickers: their name
    bool iptalEdilebilir = true;  // Escape or closing the window dismisses the dialog

    // A button shows only when its text is given (no default texts, no button row without both).
    bool sadeceVerilenDugmeler = false;
    // The positive answer deletes or replaces data: the negative button is the default and
    // holds the focus when the dialog opens, so a stray Return keeps the data.
    bool guvenliVarsayilan = false;
    // Run by the negative button instead of closing the dialog.
    std::function<void()> olumsuzEylem;
    // Builds the control shown under the message, parented to the dialog.
    std::function<QWidget*(QWidget* ebeveyn)> detay;
    // tekSecim, cokluSecim: a change of the choice closes the dialog as accepted.
    bool secinceKapat = false;
    // Secondary lines of the choices, by index; absent or empty: none.
    QStringList secenekAltMetinleri;
    // Input dialogs: the field takes digits only / several lines that grow with it.
    bool sadeceRakam = false;
    bool cokSatirli = false;
    // Input dialogs: the text shown under the field once the user has touched it (empty: fine).
    std::function<QString(const QString&)> dogrula;
    // Input dialogs: asked on the positive button; false keeps the dialog open.
    std::function<bool(const QString&)> onayla;
    // altSayfa: the action of each menu row, by index (empty for dividers).
    std::vector<std::function<void()>> satirEylemleri;
    QDate tarih;
    QDate ilkTarih;
    QDate sonTarih;
    QTime saat;
};

struct DialogCevap {
    bool kabul = false;       // false: cancelled or dismissed
    QString metin{};          // metinGiris, sayiGiris
    QList<int> secimler{};    // tekSecim (one), cokluSecim (any, in the order of ticking); altSayfa: rows tapped
    bool olumsuz = false;     // the negative button was pressed (not a dismissal)
    QDate tarih{};            // tarihSec
    QTime saat{};             // saatSec
};

class DialogSunucu {
public:
    virtual ~DialogSunucu() = default;
    virtual QCoro::Task<DialogCevap> goster(DialogIstek istek) = 0;

    // The presenter every dialog goes through; the program installs the Qt one at start.
    static DialogSunucu& aktif();
    static void setAktif(std::shared_ptr<DialogSunucu> sunucu);
};

// The working selection of a multiple choice: what was marked at the start, less what was
// unticked, followed by what was ticked later in the order of ticking.
class SecimSirasi {
public:
    explicit SecimSirasi(QList<int> baslangic = {}) : _secili(std::move(baslangic)) {}
    void degistir(int konum, bool secili)
    {
        _secili.removeAll(konum);
        if (secili)
            _secili.append(konum);
    }
    void tekSec(int konum) { _secili = {konum}; }
    bool secili(int konum) const { return _secili.contains(konum); }
    const QList<int>& liste() const { return _secili; }

private:
    QList<int> _secili;
};

// Answers dialogs from a script, in order, and records what was asked (each dialog once).
// With the script used up every further dialog is dismissed. A scripted answer acts as the
// user would: a negative press runs the dialog's negative action and leaves it open for the
// next answer; a positive press that the dialog refuses (onayla) leaves it open too; on a
// sheet the chosen rows' actions run.
class SenaryoDialogSunucu : public DialogSunucu {
public:
    using Uretici = std::function<DialogCevap(const DialogIstek&)>;

    void cevapEkle(DialogCevap cevap)
    {
        _cevaplar.push_back([c = std::move(cevap)](const DialogIstek&) { return c; });
    }
    // An answer worked out when the dialog opens (for instance after using its detail control).
    void cevapUret(Uretici uretici) { _cevaplar.push_back(std::move(uretici)); }
    void kabulEt(QString metin = {}, QList<int> secimler = {}) { cevapEkle({true, std::move(metin), std::move(secimler), false, {}, {}}); }
    void reddet() { cevapEkle({}); }
    void olumsuzBas() { cevapEkle({false, {}, {}, true, {}, {}}); }

    const std::vector<DialogIstek>& istekler() const { return _istekler; }
    size_t kalanCevap() const { return _cevaplar.size(); }

    QCoro::Task<DialogCevap> goster(DialogIstek istek) override;

private:
    std::deque<Uretici> _cevaplar;
    std::vector<DialogIstek> _istekler;
};

// Shows each request as a modal Qt dialog over the navigator's current screen, without blocking the loop.
class QtDialogSunucu : public DialogSunucu {
public:
    QCoro::Task<DialogCevap> goster(DialogIstek istek) override;
};
