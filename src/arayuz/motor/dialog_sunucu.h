#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <deque>
#include <memory>
#include <vector>

// What a dialog asks. Screens and services describe dialogs with this record and let the
// active presenter show them: real dialogs in the program, scripted answers in tests.
struct DialogIstek {
    enum class Tur { bilgi, onay, metinGiris, sayiGiris, tekSecim, cokluSecim };
    Tur tur = Tur::bilgi;
    QString baslik;
    QString mesaj;
    QString onayMetni;
    QString iptalMetni;
    QStringList secenekler;   // tekSecim, cokluSecim
    QList<int> secililer;     // the choices marked when the dialog opens
    QString metin;            // metinGiris, sayiGiris: the starting text
    QString ipucu;
    bool iptalEdilebilir = true;
};

struct DialogCevap {
    bool kabul = false;       // false: cancelled or dismissed
    QString metin;            // metinGiris, sayiGiris
    QList<int> secimler;      // tekSecim (one), cokluSecim (any)
};

class DialogSunucu {
public:
    virtual ~DialogSunucu() = default;
    virtual QCoro::Task<DialogCevap> goster(DialogIstek istek) = 0;

    // The presenter every dialog goes through; the program installs the Qt one at start.
    static DialogSunucu& aktif();
    static void setAktif(std::shared_ptr<DialogSunucu> sunucu);
};

// Answers dialogs from a script, in order, and records what was asked.
// With the script used up every further dialog is dismissed.
class SenaryoDialogSunucu : public DialogSunucu {
public:
    void cevapEkle(DialogCevap cevap) { _cevaplar.push_back(std::move(cevap)); }
    void kabulEt(QString metin = {}, QList<int> secimler = {}) { cevapEkle({true, std::move(metin), std::move(secimler)}); }
    void reddet() { cevapEkle({}); }

    const std::vector<DialogIstek>& istekler() const { return _istekler; }
    size_t kalanCevap() const { return _cevaplar.size(); }

    QCoro::Task<DialogCevap> goster(DialogIstek istek) override;

private:
    std::deque<DialogCevap> _cevaplar;
    std::vector<DialogIstek> _istekler;
};

// Shows each request as a modal Qt dialog over the navigator's current screen, without blocking the loop.
class QtDialogSunucu : public DialogSunucu {
public:
    QCoro::Task<DialogCevap> goster(DialogIstek istek) override;
};
