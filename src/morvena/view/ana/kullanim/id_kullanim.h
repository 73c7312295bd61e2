#pragma once

#include "morvena/view/ana/kullanim/base_kullanim.h"

// The usage-guide videos in Indonesian.
class IdKullanim final : public BaseKullanim {
public:
    QString urlFormuDisariAktar() const override { return video("oove2CVZ0k7"); }
    QString urlSinavOlustur() const override { return video("VxoUSLN3F1e"); }
    QString urlCevapAnahtariGir() const override { return video("M-yY0dzMAIV"); }
    QString urlKagitlariOku() const override { return video("IX1lhVeuQLG"); }
    QString urlRaporlariGoruntule() const override { return video("qhRoAzUZg6r"); }
    QString urlEokuldanOgrenciEkle() const override { return eokulYerTutucu(); }
    QString urlExceldenOgrenciEkle() const override { return video("9NaDMl8rddS"); }
    QString urlGelismisFormIleOgrenciEkle() const override { return video("bz-6z5-Tb4A"); }
    QString urlMenuelOgrenciEkle() const override { return video("N_VRkWKp2Zy"); }
};
