#pragma once

#include "morvena/core/dil.h"
#include "morvena/view/optik_form/hesaplama/cizgi.h"
#include "morvena/view/optik_form/hesaplama/dortgen.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include "arayuz/ayar/dil/dil_genel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>

constexpr double tolerans = 1e-9;

inline void PrintTo(const Dortgen& d, std::ostream* os)
{
    *os << "(" << d.x << ", " << d.y << ", " << d.w << ", " << d.h << ", \"" << d.yazi.toStdString() << "\")";
}

inline void PrintTo(const Cizgi& c, std::ostream* os)
{
    *os << "(" << c.p1.x << ", " << c.p1.y << ")-(" << c.p2.x << ", " << c.p2.y << ")" << (c.isKesinKoyu ? " dark" : "");
}

// The rectangle's four values within the tolerance.
inline ::testing::AssertionResult ayniDortgen(const Dortgen& d, double x, double y, double w, double h,
                                              double tol = tolerans)
{
    if (std::abs(d.x - x) <= tol && std::abs(d.y - y) <= tol && std::abs(d.w - w) <= tol && std::abs(d.h - h) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << d.x << ", " << d.y << ", " << d.w << ", " << d.h
                                         << "), expected (" << x << ", " << y << ", " << w << ", " << h << ")";
}

inline ::testing::AssertionResult ayniCizgi(const Cizgi& c, double x1, double y1, double x2, double y2)
{
    if (std::abs(c.p1.x - x1) <= tolerans && std::abs(c.p1.y - y1) <= tolerans && std::abs(c.p2.x - x2) <= tolerans &&
        std::abs(c.p2.y - y2) <= tolerans)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << c.p1.x << ", " << c.p1.y << ")-(" << c.p2.x << ", " << c.p2.y
                                         << "), expected (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ")";
}

// A field record with the values the layout reads.
struct AlanTanim {
    int64_t m = 5;
    QString h;
    int64_t e = 1;
    int64_t f = 1;
    int64_t r = 2;
    bool bosluk = false;
    bool etiketGizle = false;
    int64_t n = 1;
    bool sayisal = false;
    std::optional<int64_t> t = 1;
    int64_t o = 0;
    int64_t p = 0;
    QString k = QStringLiteral("Etiket");
};

inline OptikFormAlanEntity alanYap(const AlanTanim& t)
{
    OptikFormAlanEntity::Secenekler s;
    s.bloklarArasinaBoslukBirak = t.bosluk;
    s.isEtiketGizle = t.etiketGizle;
    s.ilkSoruNumarasi = t.n;
    s.isSayisalCevap = t.sayisal;
    auto a = OptikFormAlanEntity::olustur(t.e, t.f, t.h, t.k, t.m, t.o, t.p, t.r, s);
    a.t = t.t;
    return a;
}

// Catalogue texts the layouts read, in lower case so that the capitalisation shows.
inline void katalogYukle()
{
    DilGenel::inst().setDilFromJson(nlohmann::ordered_json{{"adSoyad", "ad soyad"},
                                                           {"ogrenciNumara", "öğrenci numara"},
                                                           {"itemAd", "_item adı"},
                                                           {"fotograf", "fotoğraf"}});
    Dil::inst().setDilFromJson(nlohmann::ordered_json{{"sinif", "sınıf"},
                                                      {"sinav", "sınav"},
                                                      {"kitapcik", "kitapçık"},
                                                      {"kitapcikTuru", "kitapçık türü"},
                                                      {"cevaplar", "cevaplar"},
                                                      {"itemAlani", "_item alanı"},
                                                      {"itemAlanaSigmiyor", "_item alana sığmıyor"},
                                                      {"alan1alan2UstUsteGeldi", "_alan1 ile _alan2 üst üste"},
                                                      {"kamerayiOptikFormaTutun", "kamerayı forma tutun"}});
}
