#pragma once

#include "morvena/view/ana/kullanim/base_kullanim.h"

// The usage-guide videos in Portuguese.
class PtKullanim final : public BaseKullanim {
public:
    QString urlFormuDisariAktar() const override { return video("TKK4UOo3i6z"); }
    QString urlSinavOlustur() const override { return video("AtYJ84xAWC9"); }
    QString urlCevapAnahtariGir() const override { return video("zuY76pJKtCX"); }
    QString urlKagitlariOku() const override { return video("Q3TRlUqwqx0"); }
    QString urlRaporlariGoruntule() const override { return video("XKO2mmIM06u"); }
    QString urlEokuldanOgrenciEkle() const override { return eokulYerTutucu(); }
    QString urlExceldenOgrenciEkle() const override { return video("HjSCf_bl1Nr"); }
    QString urlGelismisFormIleOgrenciEkle() const override { return video("3bQKARgwPPg"); }
    QString urlMenuelOgrenciEkle() const override { return video("IWX8JMeCNlj"); }
};
