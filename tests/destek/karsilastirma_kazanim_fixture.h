#pragma once

#include "destek/karsilastirma_fixture.h"

#include <cstdint>

// The three exams of KarsilastirmaFixture::ucSinav with learning outcomes linked to questions.
// Questions of a course are numbered 1..10; a paper answers its first `correct` questions right,
// the next `wrong` ones wrong and leaves the rest blank. Links:
//   Sayılar (Matematik):    Deneme 1 q1 q2, Deneme 2 q1 q2, Deneme 3 q1
//   Denklemler (Matematik): Deneme 1 q6, Deneme 2 q3 q7
//   Okuma (Türkçe):         Deneme 1 q1, Deneme 2 q1 q2 q4
//   a deleted outcome:      Deneme 1 Matematik q5
//   Sayılar in Fen, a course no paper has: Deneme 1 q1
// Then the form of Deneme 3 (Matematik alone) is deleted, so its answer key cannot be loaded.
struct KarsilastirmaKazanimFixture {
    KarsilastirmaFixture temel;
    int64_t sayilarId = 0;
    int64_t denklemlerId = 0;
    int64_t okumaId = 0;
    int64_t fenId = 0;

    static KarsilastirmaKazanimFixture kazanimli();
};
