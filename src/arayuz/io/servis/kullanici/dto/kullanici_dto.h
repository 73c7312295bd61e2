#pragma once

#include <QString>

#include <cstdint>
#include <string>

// Request and reply records of the account page. Requests write their keys in order; reply
// readers throw when the text is not a record of their form.

struct KullaniciGirisTalepDto {           // operation 2
    QString a, b;                         // e-mail, password (trimmed)
    std::string getJson() const;
};

struct KullaniciGirisCevapDto {
    int64_t a = 0;
    QString b, c, d, e;
    int64_t f = 0;
    static KullaniciGirisCevapDto fromJson(const std::string& metin);
};

struct KullaniciEkleTalepDto {            // operation 1
    QString a, b, c, d, e;                // phone, e-mail, password, name, language
    int64_t f = 0;
    std::string getJson() const;
};

struct KullaniciEkleCevapDto {
    QString a;                            // token
    int64_t b = 0;                        // user id
    static KullaniciEkleCevapDto fromJson(const std::string& metin);
};

struct KullaniciBilgiGuncelleTalepDto {   // operation 3
    QString a, b, c, d;                   // phone, e-mail, name, always empty
    std::string getJson() const;
};

struct KullaniciSifreGuncelleTalepDto {   // operation 4
    QString a;
    std::string getJson() const;
};

struct KullaniciSifreGuncelleCevapDto {
    QString a;                            // the new token
    static KullaniciSifreGuncelleCevapDto fromJson(const std::string& metin);
};

struct KullaniciSifirlamaKoduGonderTalepDto {   // operation 5
    QString a;
    std::string getJson() const;
};

struct KullaniciSifreSifirlaTalepDto {    // operation 6
    QString a, b, c;                      // e-mail, code, new password
    std::string getJson() const;
};

struct KullaniciQrKodTalepDto {           // operation 7
    int64_t a = 0, b = 0;                 // application kind, platform kind
    QString c, d, e;                      // system summary, device uid, one-time code
    std::string getJson() const;
};

struct KullaniciWebArayuzuAcTalepDto {    // operation 8
    int64_t a = 0;
    QString b;
    std::string getJson() const;
};

struct KullaniciHesapSilTalepDto {        // operation 9
    std::string getJson() const { return "{}"; }
};

struct WebCihazCikisTalepDto {            // operation 10
    std::string getJson() const { return R"({"a":0,"b":0,"c":1})"; }
};
