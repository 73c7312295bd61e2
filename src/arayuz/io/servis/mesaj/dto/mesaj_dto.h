#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// Records of the support-message page. Requests are written with their keys in the order below;
// in replies a missing integer reads 0 and a missing text "", and a value of another type throws
// json_alan::HataliKayit, which fails the whole reply.

struct MesajEslemeTalepDto {
    int64_t a = 0;  // device number
    int64_t b = 0;  // since-time, UTC seconds; 0 fetches every message
    std::string toJson() const;
};

struct MesajDto {
    int64_t a = 0;  // id
    int64_t b = 0;  // time
    int64_t c = 0;  // read time
    int64_t d = 0;  // direction
    QString e;      // text
    QString f;      // second text
    QString g;      // file name on the service
};

// {"a": [MesajDto...]}; the list must be present.
struct MesajEslemeCevapDto {
    std::vector<MesajDto> a;
    static MesajEslemeCevapDto fromJson(const std::string& metin);
};

struct MesajEkleTalepDto {
    int64_t a = 0;  // device number
    QString b;      // text, or the file name of an upload
    int64_t d = 0;  // stored user's id, 0 without one
    std::string toJson() const;  // c 0, e -1 and f "" are fixed
};

struct MesajEkleCevapDto {
    int64_t a = 0;  // id given by the service
    int64_t b = 0;  // time
    QString c;      // file name under which the service keeps an upload
    static MesajEkleCevapDto fromJson(const std::string& metin);
};

struct MesajOkunduTalepDto {
    int64_t a = 0;
    std::string toJson() const;  // b is always 1
};

struct MesajDosyaIndirTalepDto {
    int64_t a = 0;  // message id
    std::string toJson() const;
};
