/*
 * Holds the Arabic set of guide links, one getter per step or way of adding students.
 * KullanimHelper::dilSinifi picks it when the language code contains "ar" and neither "tr" nor
 * "es", which are tested earlier.
 */
#pragma once

#include "morvena/view/ana/kullanim/base_kullanim.h"

// The usage-guide videos in Arabic.
class ArKullanim final : public BaseKullanim {
public:
    QString urlFormuDisariAktar() const override { return video("AmN_YTkJuea"); }
    QString urlSinavOlustur() const override { return video("3HXZZ1Hm7Kx"); }
    QString urlCevapAnahtariGir() const override { return video("VK06Bn0Wceo"); }
    QString urlKagitlariOku() const override { return video("C53vihBXyIk"); }
    QString urlRaporlariGoruntule() const override { return video("WtPak-Rtvxo"); }
    // A placeholder is enough here, since getListe asks for this link only under Turkish.
    QString urlEokuldanOgrenciEkle() const override { return eokulYerTutucu(); }
    QString urlExceldenOgrenciEkle() const override { return video("KdcbxKuOuL8"); }
    QString urlGelismisFormIleOgrenciEkle() const override { return video("whws_YPc2_u"); }
    QString urlMenuelOgrenciEkle() const override { return video("4lYBQ1V6b4R"); }
};
