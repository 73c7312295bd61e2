#pragma once

// A PDF on its way to paper: the choices the print dialog made, and the submitters that hand the
// program's own PDF bytes on (to the printing system, or to a file). No submitter draws a page.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct YazdirmaData {
    enum class Yuz { tek, uzunKenar, kisaKenar };   // IPP "sides"

    QString yazici;      // the queue; empty when printing to a file
    QString dosyaYolu;   // print to file: the path chosen in the dialog
    QString belgeAdi;    // the job's title
    int kopya = 1;
    QList<QPair<int, int>> sayfaAraliklari;   // 1-based, inclusive, ascending; empty: every page
    Yuz yuz = Yuz::tek;
    bool renkli = true;
    bool sayfayaSigdir = false;   // otherwise the page reaches the paper unscaled
    // The dialog's further choices for the printing system (pages per sheet, banners, the driver's
    // options), by their CUPS names, passed on as they are.
    QList<QPair<QByteArray, QByteArray>> sistemSecenekleri;

    // "1-3,5" in IPP's own form; empty for every page.
    QString sayfaAraliklariMetni() const;
};

struct YazdirmaSonuc {
    enum class Durum {
        yazdirildi,   // the printing system (or the file) took the whole document
        iptal,        // the user closed the dialog without printing
        yaziciYok,    // no such printer, or no printing system to reach
        reddedildi,   // the printer would not take the job
        hata,         // anything else: an unwritable file, a broken connection, a page range past the end
    };
    Durum durum = Durum::hata;
    QString mesaj;    // the printing system's own words, for the log and the notice
    int isNo = 0;     // the printing system's job id, when it has one

    // The channel's name of the outcome: "yazdirildi", "iptal", "yaziciYok", "reddedildi", "hata".
    static const char* durumAdi(Durum d);
};

class YazdirmaGondericisi {
public:
    virtual ~YazdirmaGondericisi() = default;
    // Hands `pdf` on with the dialog's choices; blocks until the receiver took it or refused.
    // May run on a thread of its own.
    virtual YazdirmaSonuc gonder(const QByteArray& pdf, const YazdirmaData& secim) = 0;
};
