#pragma once

#include "arayuz/io/dokuman/pdf/pdf_dokuman.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <functional>
#include <memory>
#include <optional>

// One unit of laid-out content: the pager never splits it. Commands are relative to the unit's
// top-left corner at the content's left edge.
struct PdfBirim {
    double yukseklik = 0;
    QList<PdfKomut> komutlar;
    bool sayfaSonu = false;
    // A gap: dropped at the top of a page.
    bool bosluk = false;
    // Moves to the next page together with the unit after it (a table's header row).
    bool sonrakiyleBirlikte = false;
    // Placed first when this unit opens a new page (the repeated header row of its table).
    std::shared_ptr<const PdfBirim> tekrar;
};

Q_DECLARE_TYPEINFO(PdfBirim, Q_RELOCATABLE_TYPE);

struct PdfYaziSatiri {
    QString yazi;
    double genislik = 0;
};

// Measures text for pages at 72 dots per inch, so one device unit is one point, the same as the
// renderer's. Holds the document's font family and direction.
class PdfYerlesim {
public:
    PdfYerlesim(QString aile, bool rtl);

    QFont font(const PdfYaziStili& stil) const;
    const QFontMetricsF& olcu(const PdfYaziStili& stil);
    double satirYukseklik(const PdfYaziStili& stil) { return olcu(stil).height(); }
    // Widest line of the text, unbroken.
    double dogalGenislik(const QString& yazi, const PdfYaziStili& stil);
    // Lines of the text within `genislik`; at least one (possibly empty) line.
    QList<PdfYaziSatiri> bol(const QString& yazi, const PdfYaziStili& stil, double genislik, bool rtl);

    QList<PdfBirim> yerlestir(const QList<PdfBlok>& bloklar, double genislik);

    const QString& aile() const { return _aile; }
    bool rtl() const { return _rtl; }

    // A text command for one line, placed in `kutu` by `hiza`.
    PdfKomut yazi(const QString& yazi, const PdfYaziStili& stil, QRectF kutu, Qt::Alignment hiza, bool rtl) const;

    // Lays units out over pages of `icerikYukseklik`, each page's commands offset by `koken`.
    static QList<PdfSayfa> sayfala(QList<PdfBirim> birimler, double icerikYukseklik, QPointF koken);

private:
    QString _aile;
    bool _rtl;
    // Metrics of one text style, with the widths measured in it so far: a document repeats the
    // same short texts (answers, digits, values) thousands of times.
    struct Olcu {
        QFontMetricsF metrik;
        QHash<QString, double> genislikler;
    };
    Olcu& _olcu(const PdfYaziStili& stil);
    double _genislik(Olcu& o, const QString& yazi);

    QImage _cihaz;
    QHash<quint64, std::shared_ptr<Olcu>> _olculer;
};

// Lays units out over pages as they are made, so each unit is placed while its commands are still
// fresh in memory: the same pages as laying out every unit first. Each finished page goes to
// `sayfaBitti`; the last one when `bitir` is called.
class PdfSayfalayici {
public:
    using SayfaBitti = std::function<void(PdfSayfa&&)>;
    PdfSayfalayici(double icerikYukseklik, QPointF koken, SayfaBitti sayfaBitti);

    void ekle(QList<PdfBirim>&& birimler);
    void bitir();

private:
    void _yerlestir(PdfBirim& b, const PdfBirim* sonraki);
    void _koy(const PdfBirim& b, QList<PdfKomut>* tasinacak);
    void _sayfaAc();

    double _icerikYukseklik;
    QPointF _koken;
    SayfaBitti _sayfaBitti;
    PdfSayfa _sayfa;
    double _y = 0;
    bool _yeniSayfa = false;
    // A unit kept with the next one waits until that one is known.
    std::optional<PdfBirim> _bekleyen;
};

class PdfBlok::Temel {
public:
    virtual ~Temel() = default;
    virtual void yerlestir(PdfYerlesim& y, double genislik, QList<PdfBirim>& cikti) const = 0;
    // The block's units stacked as one piece, their commands appended to `hedef` moved by
    // `konum`; returns the height. Blocks inside rows and boxes write straight into their
    // parent's commands this way, without units of their own.
    virtual double tekParca(PdfYerlesim& y, double genislik, QList<PdfKomut>& hedef, QPointF konum) const;
};

// Moves every command by `d`.
void pdfKaydir(QList<PdfKomut>& komutlar, QPointF d);

// How a table shares its width: the text styles it is set in and the width of each column.
struct PdfTabloSutunlari {
    PdfYaziStili baslikStil;
    PdfYaziStili govdeStil;
    QList<double> genislikler;
};
// The width a table needs with every cell on one line, in its own styles.
double pdfTabloDogalGenislik(PdfYerlesim& y, const PdfBlok::Tablo& t);
// The columns of a table within `genislik`: by its fixed shares; else by the widest content of
// each column when it fits; else in smaller text down to the table's least size; else, at that
// size, each column at least as wide as its widest number and short word, the rest of the width
// going to the columns whose text can move onto further lines.
PdfTabloSutunlari pdfTabloSutunlari(PdfYerlesim& y, const PdfBlok::Tablo& t, double genislik);
