#pragma once

#include "arayuz/widget/rapor/base/rapor_base.h"
#include "arayuz/widget/rapor/tablo/tablo_data.h"
#include "morvena/view/rapor/sinav/ders_sonuclari/_hesap/ders_sonuclari_data.h"

#include <QStringList>

// What every course-results table shares: the total net and point columns of the students and
// the class summary ending in them.
namespace sinav::ders_sonuclari {

// A point figure: count mode value over count, percentage mode 100 x value over the scale
// maximum; 0 without the figure.
double dersSonuclariFigur(const DenemePuanData* p, bool yuzde);

// The net column, then one point column, or one per national-exam point figure of the class.
void dersSonuclariNetPuanBasliklari(const SinifData& sinif, QStringList& baslik, QList<HizalamaType>& hizalamalar);
// Those cells of one student, each point figure under its own header whatever order the
// student holds them in.
void dersSonuclariNetPuanHucreleri(const RaporBase& rapor, const SinifData& sinif, const OgrenciData& ogrenci,
                                   bool yuzde, QStringList& satir);
// Ends the class summary: the net and point columns after what the header, average and
// percentage rows already hold, then the three rows, the first column left and the rest centred.
void dersSonuclariOzetBitir(const RaporBase& rapor, const SinifData& sinif, TabloData& tablo, QStringList baslik,
                            QStringList ortalama, QStringList yuzde);

}
