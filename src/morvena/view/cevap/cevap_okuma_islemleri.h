#pragma once

#include "morvena/view/cevap/metin_ayristirici.h"

#include <qcoro/qcorotask.h>

#include <vector>

class CevapController;

namespace cevap_okuma {
// Writes the answers read from a key text into the primary entries of the screen's selected course
// and booklet (inserts, then updates, in one transaction), reloads the exam and tells how many were
// read. Points, flag, text and custom answers stay.
QCoro::Task<void> metinCevaplariniYaz(CevapController& c, std::vector<MetinCevapData> cevaplar);
}
