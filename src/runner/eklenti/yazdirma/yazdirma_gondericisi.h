#pragma once

// A PDF on its way to paper: the choices the print dialog made, and the submitters that hand the
// program's own PDF bytes on (to the printing system, or to a file). No submitter draws a page.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSizeF>
#include <QString>

struct YazdirmaData {
    enum class Yuz { tek, uzunKenar, kisaKenar };   // IPP "sides"

    QString yazici;      // the queue; empty when printing to a file
    QString dosyaYolu;   // print to file: the path chosen in the dialog
    QString belgeAdi;    // the job's title
    int kopya = 1;
    bool harmanla = true;   // copies one after another (1,2,3,1,2,3); otherwise each page n times (1,1,2,2,3,3)
    QList<QPair<int, int>> sayfaAraliklari;   // 1-based, inclusive, ascending; empty: every page
    // The paper the document is laid out on, by its IPP name ("iso_a4_210x297mm"), which the job
    // asks for whatever the queue's default; empty for a size without a name, or when the first
    // and the last page are not on one paper.
    QByteArray medya;
    Yuz yuz = Yuz::tek;
    bool renkli = true;
    bool sayfayaSigdir = false;   // otherwise the page reaches the paper unscaled
    // The dialog's further choices for the printing system (pages per sheet, banners, the driver's
    // options), by their CUPS names, passed on as they are.
    QList<QPair<QByteArray, QByteArray>> sistemSecenekleri;

    // "1-3,5" in IPP's own form; empty for every page.
    QString sayfaAraliklariMetni() const;
    // The IPP name of the paper all `sayfalar` (sizes in points, either way up) are: A3 to A7,
    // Letter, Legal; empty when they differ or the size has no name.
    static QByteArray medyaAdi(const QList<QSizeF>& sayfalar);
};

struct YazdirmaSonuc {
    enum class Durum {
        yazdirildi,   // the printing system (or the file) took the whole document
        iptal,        // the user closed the dialog without printing
        yaziciYok,    // no such printer, or no printing system to reach
        reddedildi,   // the printer would not take the job
        hata,         // anything else: an unwritable file, a broken connection, a page range past the end
    };
    // Why there is no printer to choose: the printing system cannot be reached, it took the
    // connection but did not answer in time, or it has no queue.
    enum class Neden { yok, sunucuYok, cevapYok, kuyrukYok };
    YazdirmaSonuc(Durum d = Durum::hata, QString m = {}, int is = 0, Neden n = Neden::yok)
        : durum(d), mesaj(std::move(m)), isNo(is), neden(n)
    {
    }
    Durum durum = Durum::hata;
    QString mesaj;    // the printing system's own words, for the log and the notice
    int isNo = 0;     // the printing system's job id, when it has one
    Neden neden = Neden::yok;

    // The channel's name of the outcome: "yazdirildi", "iptal", "yaziciYok", "reddedildi", "hata".
    static const char* durumAdi(Durum d);
    // "sunucuYok", "cevapYok", "kuyrukYok", or "" for none.
    static const char* nedenAdi(Neden n);
};

// What printers there are to choose from, asked before the dialog opens.
struct YaziciDurumu {
    YazdirmaSonuc::Neden neden = YazdirmaSonuc::Neden::yok;   // yok: there is at least one queue
    QString mesaj;                                           // the printing system's words
};

class YazdirmaGondericisi {
public:
    virtual ~YazdirmaGondericisi() = default;
    // Hands `pdf` on with the dialog's choices; blocks until the receiver took it or refused.
    // May run on a thread of its own.
    virtual YazdirmaSonuc gonder(const QByteArray& pdf, const YazdirmaData& secim) = 0;
};
