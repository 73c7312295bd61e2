#pragma once

#include "morvenamodel/model/sinav/sinav_entity.h"

#include <cstdint>
#include <memory>

// The sample exam of the exam reports, in the open test database (testVeritabaniniAc first),
// made through the program's tables and the answer-key cache and scored by CevapServis. Later
// reports add named variants beside it; this one stays as it is.
//
// School "Örnek Ortaokulu": 8-A 101 Ada Yılmaz, 102 Bora Kaya, 103 Cem Demir; 8-B 201 Deniz Ak,
// 202 Ece Tan, 203 Filiz Er and 204 Gül Su, who has no paper. Form "Örnek Deneme Formu": booklets
// "AB", Türkçe then Matematik, 10 questions each, options ABCDE. Exam "Örnek Deneme", divisor 4.
//
// Key of booklet A, Türkçe: 1 A, 2 B, 3 C, 4 cancelled, 5 correct for everyone, 6 A plus an
// additional E, 7 B plus wrong-answer points -1, 8 A or B, 9 C and D, 10 never entered.
// Matematik: A everywhere but 4, cancelled with an additional D.
// Booklet B, Türkçe: question 1 is A's 3, 2 is 1, 3 is 2, the others their own numbers;
// Matematik: no references, B everywhere.
// Outcome links, Türkçe: 1, 2 "Sözcükte anlam"; 3, 5 "Cümlede anlam"; 4, 9 "Paragraf"; 10 a
// second outcome also named "Paragraf"; 6 an outcome deleted since; 7 outcome 0; 8 none.
// Matematik: 1-5 "Sayılar", 6-10 "Geometri".
// Papers (Türkçe / Matematik, in the paper's booklet, "-" blank):
//   101 A  A B C D A E B A CD -   /  A A A D A A B A - A
//   102 A  B - - A - C C B C -    /  B A - C A A A A A A
//   103 B  C A A D A A A A D E    /  B B B B B A A - B B
//   201 A  A A C - B A B AB C -   /  A A A A A A A A A A
//   202 B  B C B - A A - A CD A   /  A B B B B B B B B B
//   203 A  every answer blank
struct OrnekSinav {
    std::shared_ptr<SinavEntity> sinav;
    int64_t okulId = 0;
    int64_t formId = 0;
    int64_t turkceId = 0;
    int64_t matematikId = 0;
    // The outcome "Cümlede anlam".
    int64_t cumledeAnlamId = 0;

    static OrnekSinav olustur();
    // Variant: form "Uzun Test Formu" without an exam type, booklet "A"; "Fen Bilimleri" of 50
    // questions (key A, in turkceId) then "İngilizce" of 20 (key B, in matematikId). Exam "Uzun
    // Deneme", divisor 4; one paper: 8-C 301 Hale Tur, Fen all A but questions 41-45 B, İngilizce
    // all B but 20 blank.
    static OrnekSinav olusturUzunTestli();
};
