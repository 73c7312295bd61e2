#pragma once

#include "morvena/view/optik_form/hesaplama/cizgi.h"
#include "morvena/view/optik_form/hesaplama/dortgen.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <QString>

#include <cstdint>
#include <vector>

// One numeric answer box of a numeric field: a question-number row, a writing cell per digit and,
// per digit, one bubble per option character. Everything is in the field frame. In orientation 2
// the digits run down (writing cell, then the options across); in orientation 1 they run across
// (writing cells in row 1, the options down from row 2).
class SayisalKutu {
public:
    SayisalKutu(OptikFormAlanEntity optikFormAlanEntity, int64_t satir, int64_t sutun,
                double daireDisBosluk = 0.09);

    std::vector<Cizgi> cizgiler;
    std::vector<Dortgen> etiketler;
    std::vector<Dortgen> isaretleme;  // digit by digit, options in order within a digit
    std::vector<Dortgen> zebraDesenleri;
    OptikFormAlanEntity optikFormAlanEntity;
    int64_t satir = 0;
    int64_t sutun = 0;
    double daireDisBosluk = 0.09;

    int64_t genislik() const;
    int64_t yukseklik() const;
    int64_t x() const { return sutun * (genislik() + boslukMesafe()); }
    int64_t y() const { return satir * (yukseklik() + boslukMesafe()) + (isEtiketGizle() ? 0 : 1); }
    int64_t soruNo() const { return optikFormAlanEntity.n + sutun + satir * optikFormAlanEntity.f; }
    bool isEtiketGizle() const { return optikFormAlanEntity.l == 1; }
    bool isBosluk() const { return optikFormAlanEntity.g == 1; }
    int64_t boslukMesafe() const { return isBosluk() ? 1 : 0; }

    // Fills the lines, bubbles, question-number label and bands anew.
    void init();

    // The bubble of an option at a digit position.
    Dortgen getDortgen(int64_t secenek, int64_t hane) const;
    // The bubbles of an answer text: per digit, the first option equal to its character; a
    // character that is no option marks nothing, characters beyond the digits are ignored.
    std::vector<Dortgen> getIsaretlemeKutucuklari(const QString& cevap) const;
    // The writing cell of each digit.
    std::vector<Dortgen> getTextKutucuklari() const;

private:
    bool isYatay() const { return optikFormAlanEntity.r == 1; }
    int64_t secenekSayisi() const { return optikFormAlanEntity.h.size(); }
    int64_t haneSayisi() const { return optikFormAlanEntity.t.value_or(1); }
    int64_t _isaretlemeUstBosluk() const { return isYatay() ? 2 : 1; }
    int64_t _isaretlemeSolBosluk() const { return isYatay() ? 0 : 1; }
};
