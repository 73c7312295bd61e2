/*
 * Lays out the box of one numeric question: a heading with the question number, cells for the
 * written answer and a grid of bubbles, one line of options per digit. The constructor only stores
 * its inputs; init fills the four lists. getDortgen places each bubble for both init and the
 * marking of a given answer, so the two always coincide.
 */
#include "morvena/view/optik_form/hesaplama/kutu_turleri/sayisal_kutu.h"

SayisalKutu::SayisalKutu(OptikFormAlanEntity alan, int64_t satir, int64_t sutun, double daireDisBosluk)
    : optikFormAlanEntity(std::move(alan)), satir(satir), sutun(sutun), daireDisBosluk(daireDisBosluk)
{
}

// One writing column plus the options, or one column per digit when horizontal. With 10 options
// and 4 digits the box is 11 × 5 cells, or 4 × 12 when horizontal.
int64_t SayisalKutu::genislik() const
{
    return isYatay() ? haneSayisi() : secenekSayisi() + 1;
}

int64_t SayisalKutu::yukseklik() const
{
    return isYatay() ? secenekSayisi() + 2 : haneSayisi() + 1;
}

void SayisalKutu::init()
{
    // Cleared first so that a repeated call does not double the contents.
    cizgiler.clear();
    isaretleme.clear();
    etiketler.clear();
    zebraDesenleri.clear();

    const double X = x();
    const double Y = y();
    const int64_t W = genislik();
    const int64_t H = yukseklik();
    auto cizgi = [&](double x1, double y1, double x2, double y2, bool koyu) {
        // The lambda takes points as x, y pairs, while getCizgi wants both x values first.
        Cizgi c = Cizgi::getCizgi(X + x1, X + x2, Y + y1, Y + y2);
        c.isKesinKoyu = koyu;
        cizgiler.push_back(c);
    };
    if (!isYatay()) {
        cizgi(0, 0, 0, H, true);
        cizgi(W, 0, W, H, true);
        cizgi(1, 1, 1, H, false);
        for (int64_t i = 0; i <= H; ++i)
            cizgi(0, i, W, i, false);
    } else {
        for (int64_t i = 1; i < W; ++i)
            cizgi(i, 1, i, H, false);
        cizgi(0, 0, 0, H, true);
        cizgi(W, 0, W, H, true);
        cizgi(0, 0, W, 0, true);
        cizgi(0, 1, W, 1, false);
        cizgi(0, 2, W, 2, false);
        cizgi(0, H, W, H, true);
    }

    // Digit by digit, so option s of digit h is at index h × L + s: with 10 options, option 3 of
    // digit 2 is at 23.
    for (int64_t hane = 0; hane < haneSayisi(); ++hane)
        for (int64_t secenek = 0; secenek < secenekSayisi(); ++secenek)
            isaretleme.push_back(getDortgen(secenek, hane));

    // Plain digits: the number is read back from the printed form.
    Dortgen etiket(X, Y, W, 1, QString::number(soruNo()));
    etiket.isKalin = true;
    etiketler.push_back(etiket);

    const int64_t no = soruNo();
    if (!isYatay()) {
        // Parity follows the question number: question 4 bands rows 0, 2 and 4, heading included,
        // question 5 rows 1 and 3. A negative odd difference leaves -1 and is not banded.
        for (int64_t i = 0; i < H; ++i)
            if ((i - no) % 2 == 0)
                zebraDesenleri.emplace_back(X + 1, Y + i, W - 1, 1);
    } else {
        for (int64_t i = 0; i < W; ++i)
            if ((i - no) % 2 == 0)
                zebraDesenleri.emplace_back(X + i, Y + 2, 1, H - 2);
    }
}

Dortgen SayisalKutu::getDortgen(int64_t secenek, int64_t hane) const
{
    const bool yatay = isYatay();
    Dortgen d;
    d.setDortgen(double(x() + _isaretlemeSolBosluk() + (yatay ? hane : secenek)),
                 double(y() + _isaretlemeUstBosluk() + (yatay ? secenek : hane)), 1, 1, daireDisBosluk);
    const int64_t L = secenekSayisi();
    // Only the text wraps round, also for negative options (-1 of 10 gives 9); the position uses
    // the option as passed.
    if (L > 0)
        d.yazi = QString(optikFormAlanEntity.h.at(int((secenek % L + L) % L)));
    return d;
}

std::vector<Dortgen> SayisalKutu::getIsaretlemeKutucuklari(const QString& cevap) const
{
    std::vector<Dortgen> l;
    // Characters beyond the digit count are ignored, and one that is not an option leaves its
    // digit unmarked without shifting the rest.
    for (int64_t i = 0; i < cevap.size() && i < haneSayisi(); ++i) {
        const qsizetype p = optikFormAlanEntity.h.indexOf(cevap.at(i));
        if (p >= 0)
            l.push_back(getDortgen(p, i));
    }
    return l;
}

std::vector<Dortgen> SayisalKutu::getTextKutucuklari() const
{
    std::vector<Dortgen> l;
    for (int64_t i = 0; i < haneSayisi(); ++i) {
        if (isYatay())
            l.emplace_back(x() + i, y() + 1, 1, 1);
        else
            l.emplace_back(x(), y() + i + 1, 1, 1);
    }
    return l;
}
