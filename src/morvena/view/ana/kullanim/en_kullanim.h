#pragma once

#include "morvena/view/ana/kullanim/base_kullanim.h"

// The usage-guide videos in English, and every language without a class of its own.
class EnKullanim final : public BaseKullanim {
public:
    QString urlFormuDisariAktar() const override { return video("g5HitO1g5B6"); }
    QString urlSinavOlustur() const override { return video("ln8x4gG3rIP"); }
    QString urlCevapAnahtariGir() const override { return video("9eEPo173K3p"); }
    QString urlKagitlariOku() const override { return video("IaYJOrSbIUH"); }
    QString urlRaporlariGoruntule() const override { return video("MpD3NUvInyT"); }
    QString urlEokuldanOgrenciEkle() const override { return eokulYerTutucu(); }
    QString urlExceldenOgrenciEkle() const override { return video("KOBpk_LrSjE"); }
    QString urlGelismisFormIleOgrenciEkle() const override { return video("jRw7P46a5g9"); }
    QString urlMenuelOgrenciEkle() const override { return video("rWOowQghVej"); }
};
