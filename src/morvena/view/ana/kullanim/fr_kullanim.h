/*
 * Holds the French set of guide links, one getter per step or way of adding students.
 * KullanimHelper::dilSinifi picks it when the language code contains "fr" and none of "tr", "es"
 * and "ar", which are tested earlier.
 */
#pragma once

#include "morvena/view/ana/kullanim/base_kullanim.h"

// The usage-guide videos in French.
class FrKullanim final : public BaseKullanim {
public:
    QString urlFormuDisariAktar() const override { return video("nQ0YMKjjJyz"); }
    QString urlSinavOlustur() const override { return video("Y055Zp3gbj_"); }
    QString urlCevapAnahtariGir() const override { return video("zKTSS6WICtl"); }
    QString urlKagitlariOku() const override { return video("ZKNSpCCRTxk"); }
    QString urlRaporlariGoruntule() const override { return video("KxBC59YXEc1"); }
    // A placeholder is enough here, since getListe asks for this link only under Turkish.
    QString urlEokuldanOgrenciEkle() const override { return eokulYerTutucu(); }
    QString urlExceldenOgrenciEkle() const override { return video("hOP87AczlSg"); }
    QString urlGelismisFormIleOgrenciEkle() const override { return video("HdoLE90SW65"); }
    QString urlMenuelOgrenciEkle() const override { return video("vrIbePZyWUS"); }
};
