// The layout of one field: its rectangle and, in the field frame, its lines, labels, bubbles and
// bands.
#include "morvena/view/optik_form/hesaplama/form_sabitleri.h"

#include "morvena/view/optik_form/hesaplama/koordinat_alan.h"
#include "morvena/view/optik_form/hesaplama/kutu_turleri/sayisal_kutu.h"

#include "arayuz/ayar/genel_ayar.h"

#include <set>

namespace {

// The measures every list of a multiple-choice field shares.
struct Olcu {
    explicit Olcu(const OptikFormAlanEntity& a)
        : alan(a),
          L(FormSabitleri::secenekSayisi(a)),
          D(FormSabitleri::etiketSatiri(a)),
          G(FormSabitleri::boslukMesafe(a)),
          Bw(FormSabitleri::getBlokGenislik(a)),
          Bh(FormSabitleri::getBlokYukseklik(a)),
          bloklar(FormSabitleri::blokSayisi(a)),
          dikey(!FormSabitleri::isYatayAlan(a)),
          kitapcik(a.m == FormSabitleri::alanKitapcik),
          cevap(a.m == FormSabitleri::alanCevap)
    {
    }

    // Held by reference, so an Olcu must not outlive the field record it was built from; the
    // layout functions here keep it as a local.
    const OptikFormAlanEntity& alan;
    int64_t L, D, G, Bw, Bh, bloklar;
    bool dikey, kitapcik, cevap;

    // Name, number and class: a column or row for the written character beside the options.
    bool karakterAlani() const { return !kitapcik && !cevap; }
    // Blocks stand side by side in a vertical field and one under another in a horizontal one,
    // each a block size plus the gap further on. With Bw = 6 and G = 1, block 2 of a vertical
    // field starts at x = 14.
    double blokX(int64_t i) const { return dikey ? double(i * (Bw + G)) : 0.0; }
    double blokY(int64_t i) const { return dikey ? 0.0 : double(i * (Bh + G)); }
    // The item at row or column `konum` of block i.
    int64_t soruNo(int64_t konum, int64_t i) const { return alan.n + konum + i * alan.f; }
    // The remainder keeps the index within the option count. The L > 0 test avoids a remainder by
    // zero, so a field without options gets bubbles without text.
    QString harf(int64_t sira) const { return L > 0 ? QString(alan.h.at(int(sira % L))) : QString(); }
};

// Numbers go through the language setting here, unlike the question number of a SayisalKutu, which
// keeps plain digits.
QString sayiYaz(int64_t sayi)
{
    return GenelAyar::inst().toStringDil(QString::number(sayi));
}

// Works for negative values too: an odd one leaves -1, which is not 0.
bool cift(int64_t v)
{
    return v % 2 == 0;
}

Dortgen daire(double x, double y, QString yazi)
{
    Dortgen d;
    d.setDortgen(x, y, 1, 1, FormSabitleri::daireBosluk);
    d.yazi = std::move(yazi);
    return d;
}

Dortgen kalinEtiket(double x, double y, double w, const QString& yazi)
{
    Dortgen d(x, y, w, 1, yazi);
    d.isKalin = true;
    return d;
}

}

// Returns one inner list per item with its bubbles in option order. Items run on block after
// block, so the index in the outer list keeps counting across blocks.
std::vector<std::vector<Dortgen>> FormSabitleri::getIsaretlemeAlanlari(const OptikFormAlanEntity& alan)
{
    const Olcu o(alan);
    std::vector<std::vector<Dortgen>> liste;
    for (int64_t i = 0; i < o.bloklar; ++i) {
        const double X = o.blokX(i), Y = o.blokY(i);
        if (o.dikey) {
            // Column 0 is kept for the question number or the written character, which a booklet
            // field does not have. Subtracting C0 below makes the first bubble the first option in
            // both cases.
            const int64_t C0 = o.kitapcik ? 0 : 1;
            for (int64_t y = o.D; y < o.Bh; ++y) {
                std::vector<Dortgen> madde;
                for (int64_t x = C0; x < o.Bw; ++x)
                    madde.push_back(daire(X + x, Y + y, o.harf(x - C0)));
                liste.push_back(std::move(madde));
            }
        } else {
            // The number or character row lies under the label row. With D = 1 the first bubble of
            // an answer field is in row 2, that of a booklet field in row 1.
            const int64_t R0 = o.kitapcik ? o.D : o.D + 1;
            for (int64_t x = 0; x < o.Bw; ++x) {
                std::vector<Dortgen> madde;
                for (int64_t y = R0; y < o.Bh; ++y)
                    madde.push_back(daire(X + x, Y + y, o.harf(y - R0)));
                liste.push_back(std::move(madde));
            }
        }
    }
    return liste;
}

std::vector<Dortgen> FormSabitleri::getAlanEtiketleri(const OptikFormAlanEntity& alan)
{
    const Olcu o(alan);
    std::vector<Dortgen> liste;
    for (int64_t i = 0; i < o.bloklar; ++i) {
        const double X = o.blokX(i), Y = o.blokY(i);
        // The label is repeated over each block, at the block's own width.
        if (o.D == 1)
            liste.push_back(kalinEtiket(X, Y, double(o.Bw), alan.k));
        // Only answer fields print item numbers; name, number and class fields leave these cells
        // empty for the written character.
        if (!o.cevap)
            continue;
        if (o.dikey) {
            // Subtracting D turns the row into an item position. With n = 1, f = 20 and D = 1, row
            // 3 of block 1 shows 1 + 2 + 20 = 23.
            for (int64_t y = o.D; y < o.Bh; ++y)
                liste.emplace_back(X, Y + y, 1, 1, sayiYaz(o.soruNo(y - o.D, i)));
        } else {
            for (int64_t x = 0; x < o.Bw; ++x)
                liste.emplace_back(X + x, Y + o.D, 1, 1, sayiYaz(o.soruNo(x, i)));
        }
    }
    return liste;
}

std::vector<Cizgi> FormSabitleri::getAlanCizgileri(const OptikFormAlanEntity& alan)
{
    const Olcu o(alan);
    std::vector<Cizgi> liste;
    for (int64_t i = 0; i < o.bloklar; ++i) {
        const double X = o.blokX(i), Y = o.blokY(i);
        const double Bw = double(o.Bw), Bh = double(o.Bh);
        // Horizontal lines top to bottom, each height once.
        std::set<int64_t> yatay;
        // A vertical field is ruled at every row, a horizontal one only at its edges, under the
        // label and under the character row. The set sorts the heights and drops repeats: a
        // horizontal name field with D = 0 gets 0, 1 and Bh.
        if (o.dikey) {
            for (int64_t y = 0; y <= o.Bh; ++y)
                yatay.insert(y);
        } else {
            yatay.insert(0);
            if (o.D == 1)
                yatay.insert(1);
            if (o.karakterAlani())
                yatay.insert(o.D + 1);
            yatay.insert(o.Bh);
        }
        // getCizgi takes both x values first, then both y values.
        for (int64_t y : yatay)
            liste.push_back(Cizgi::getCizgi(X, X + Bw, Y + y, Y + y));

        // Vertical lines left to right: the outer two run the whole height, the inner ones start
        // under the label row.
        std::set<int64_t> dikey;
        if (o.dikey) {
            dikey.insert(0);
            if (o.karakterAlani())
                dikey.insert(1);
            dikey.insert(o.Bw);
        } else {
            for (int64_t x = 0; x <= o.Bw; ++x)
                dikey.insert(x);
        }
        for (int64_t x : dikey) {
            const double bas = (x == 0 || x == o.Bw) ? 0.0 : double(o.D);
            liste.push_back(Cizgi::getCizgi(X + x, X + x, Y + bas, Y + Bh));
        }
    }
    return liste;
}

std::vector<Dortgen> FormSabitleri::getZebraDesenleri(const OptikFormAlanEntity& alan)
{
    const Olcu o(alan);
    std::vector<Dortgen> liste;
    if (o.kitapcik)
        return liste;
    // A hidden label puts the first item in row 0; the bands then follow the question numbers.
    const bool noIleSina = o.cevap && o.D == 0;
    // With D = 0 and n = 5 an answer field has bands at positions 1 and 3, questions 6 and 8 in
    // the first block. The block index is not part of the test, so the same positions are banded
    // in each block.
    auto bantVar = [&](int64_t konum) { return noIleSina ? cift(konum + alan.n) : cift(konum); };
    for (int64_t i = 0; i < o.bloklar; ++i) {
        const double X = o.blokX(i), Y = o.blokY(i);
        if (o.dikey) {
            for (int64_t y = o.D; y < o.Bh; ++y) {
                if (!bantVar(y))
                    continue;
                const QString no = sayiYaz(o.soruNo(y - o.D, i));
                // An answer band also covers the number cell, hence L + 1. In the other kinds it
                // starts one cell later, so the cell for the written character stays unshaded.
                if (o.cevap)
                    liste.emplace_back(X, Y + y, double(o.L + 1), 1, no);
                else
                    liste.emplace_back(X + 1, Y + y, double(o.L), 1, no);
            }
        } else {
            for (int64_t x = 0; x < o.Bw; ++x) {
                if (!bantVar(x))
                    continue;
                const QString no = sayiYaz(o.soruNo(x, i));
                if (o.cevap)
                    liste.emplace_back(X + x, Y + o.D, 1, double(o.L + 1), no);
                else
                    liste.emplace_back(X + x, Y + o.D + 1, 1, double(o.L), no);
            }
        }
    }
    return liste;
}

// The field's position goes into `ana`, while ustForm is only stored, not read. Multiple-choice
// fields take their lists from the four functions above; numeric fields collect them from one
// SayisalKutu per question.
KoordinatAlan FormSabitleri::getKoordinatAlan(const KoordinatForm* ustForm, const OptikFormAlanEntity& alan)
{
    KoordinatAlan k;
    k.koordinatForm = ustForm;
    k.optikFormAlanEntity = alan;
    k.ana = Dortgen(double(alan.o), double(alan.p), double(getAlanGenislik(alan)), double(getAlanYukseklik(alan)));

    if (!isSayisalAlan(alan)) {
        k.isaretleme = getIsaretlemeAlanlari(alan);
        k.etiketler = getAlanEtiketleri(alan);
        k.cizgiler = getAlanCizgileri(alan);
        k.zebraDesenleri = getZebraDesenleri(alan);
        return k;
    }

    // Item j of the bubbles is the box of question n + j, row by row.
    for (int64_t satir = 0; satir < alan.e; ++satir) {
        for (int64_t sutun = 0; sutun < alan.f; ++sutun) {
            SayisalKutu kutu(alan, satir, sutun, daireBosluk);
            // The constructor only stores its arguments, so the lists are empty until init has
            // run.
            kutu.init();
            k.cizgiler.insert(k.cizgiler.end(), kutu.cizgiler.begin(), kutu.cizgiler.end());
            k.etiketler.insert(k.etiketler.end(), kutu.etiketler.begin(), kutu.etiketler.end());
            // The whole box becomes one entry, which keeps the row-by-row numbering: with f = 3,
            // the box at row 1, column 2 is entry 5.
            k.isaretleme.push_back(std::move(kutu.isaretleme));
            k.zebraDesenleri.insert(k.zebraDesenleri.end(), kutu.zebraDesenleri.begin(), kutu.zebraDesenleri.end());
        }
    }
    // Each box carries only its question number, so the field's label is added once here, as a
    // strip one cell high across the full width, closed by left, right, top and bottom lines.
    if (!alan.isEtiketGizle()) {
        const double W = k.ana.w;
        k.etiketler.push_back(kalinEtiket(0, 0, W, alan.k));
        k.cizgiler.push_back(Cizgi::getCizgi(0, 0, 0, 1));
        k.cizgiler.push_back(Cizgi::getCizgi(W, W, 0, 1));
        k.cizgiler.push_back(Cizgi::getCizgi(0, W, 0, 0));
        k.cizgiler.push_back(Cizgi::getCizgi(0, W, 1, 1));
    }
    return k;
}
