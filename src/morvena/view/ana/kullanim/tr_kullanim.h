#pragma once

#include "morvena/view/ana/kullanim/base_kullanim.h"

// The usage-guide videos in Turkish.
class TrKullanim final : public BaseKullanim {
public:
    QString urlFormuDisariAktar() const override { return video("Z5eq4JmjPaU"); }
    QString urlSinavOlustur() const override { return video("rX5YdTs2AEu"); }
    QString urlCevapAnahtariGir() const override { return video("kENjJgBOIWK"); }
    QString urlKagitlariOku() const override { return video("IOlhONSMXbA"); }
    QString urlRaporlariGoruntule() const override { return video("SVOUq6BmnBv"); }
    QString urlEokuldanOgrenciEkle() const override { return video("qVyO5SX1Y79"); }
    QString urlExceldenOgrenciEkle() const override { return video("qcxk5n5ORE5"); }
    QString urlGelismisFormIleOgrenciEkle() const override { return video("K3hCNJhZRb8"); }
    QString urlMenuelOgrenciEkle() const override { return video("FBeZJ6KPPcI"); }
};
