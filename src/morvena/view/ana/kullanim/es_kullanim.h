/*
 * Holds the Spanish set of guide links, one getter per step or way of adding students.
 * KullanimHelper::dilSinifi picks it when the language code contains "es" but not "tr", which is
 * tested first.
 */
#pragma once

#include "morvena/view/ana/kullanim/base_kullanim.h"

// The usage-guide videos in Spanish.
class EsKullanim final : public BaseKullanim {
public:
    QString urlFormuDisariAktar() const override { return video("yENs2_QwA6O"); }
    QString urlSinavOlustur() const override { return video("hGWfS1E4VQM"); }
    QString urlCevapAnahtariGir() const override { return video("aG4YnzgqvMK"); }
    QString urlKagitlariOku() const override { return video("WxByd4BlwHz"); }
    QString urlRaporlariGoruntule() const override { return video("8AeaSBH9PsC"); }
    // A placeholder is enough here, since getListe asks for this link only under Turkish.
    QString urlEokuldanOgrenciEkle() const override { return eokulYerTutucu(); }
    QString urlExceldenOgrenciEkle() const override { return video("X1jU5CLgSYn"); }
    QString urlGelismisFormIleOgrenciEkle() const override { return video("ODcbZ3v06cn"); }
    QString urlMenuelOgrenciEkle() const override { return video("flbNKfAqX3-"); }
};
