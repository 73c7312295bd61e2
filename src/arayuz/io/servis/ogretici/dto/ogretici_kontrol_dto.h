#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// Records of the tutorial-catalogue page. Requests are written with their keys in the order
// below. In replies a missing value reads 0 or ""; a value of another type, also in a key that
// is not kept, throws json_alan::HataliKayit and fails the whole reply.

struct OgreticiKontrolTalepDto {
    int64_t a = 0;  // since-time, UTC seconds; 0 for a full check
    int64_t b = 0;  // application number
    int64_t c = 0;  // device kind
    QString d;      // device language
    QString e;      // application version text
    std::string toJson() const;
};

struct OgreticiDto {
    int64_t a = 0, d = 0, f = 0, m = 0, n = 0;
    QString g, h, k, l, o;
};

struct OgreticiResimDto {
    int64_t a = 0, d = 0, k = 0;
    QString f;
};

struct OgreticiAdimDto {
    int64_t a = 0, f = 0, g = 0, h = 0;
};

struct OgreticiGrupDto {
    int64_t a = 0, g = 0;
    QString f;
};

struct OgreticiSilinenDto {
    int64_t a = 0;  // record id
    int64_t b = 0;  // kind: 1 tutorial, 2 step, 3 group, 4 image record; others are ignored
};

// The five lists, each required. An empty text is an empty reply.
struct OgreticiKontrolCevapDto {
    std::vector<OgreticiDto> a;
    std::vector<OgreticiResimDto> b;
    std::vector<OgreticiAdimDto> c;
    std::vector<OgreticiGrupDto> d;
    std::vector<OgreticiSilinenDto> e;
    static OgreticiKontrolCevapDto fromJson(const std::string& metin);
};

struct OgreticiResimDosyaDto {
    int64_t a = 0;  // image record id
    QString b;      // device language
    std::string toJson() const;
};
