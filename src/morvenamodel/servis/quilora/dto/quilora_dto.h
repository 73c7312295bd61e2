#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

// Records of the sibling online-exam app's student accounts. Readers take a missing integer as 0,
// a missing text as empty and a list key that is not a list as empty; an element of the wrong
// type throws.

struct HesapBilgiDto {
    int64_t a = 0;    // account id, 0 without a usable account
    QString b;        // e-mail
    int64_t c = 0;    // the student's record id here
};

struct EklenecekDto {
    QString a, b, c, d;   // name, e-mail, phone, password given earlier in this run
    int64_t e = 0, f = 0; // student number, record id
};

struct EklenmisDto {
    int64_t a = 0;
    QString b, c;         // e-mail, the new password (kept in memory only)
    int64_t d = 0;
};

struct HesapOlusturCevapDto {
    std::vector<EklenmisDto> a;
    std::vector<HesapBilgiDto> b;
    QStringList c;
    static HesapOlusturCevapDto fromJson(const std::string& metin);
};

struct SifreGuncelleCevapDto {
    std::vector<EklenmisDto> a;
    std::vector<int64_t> b, c, d;
    static SifreGuncelleCevapDto fromJson(const std::string& metin);
};

struct BildirimGonderCevapDto {
    std::vector<int64_t> a, b, c, d;
    static BildirimGonderCevapDto fromJson(const std::string& metin);
};

namespace quilora_dto {
std::string hesapBilgiTalep(const QStringList& emailler);
std::vector<HesapBilgiDto> hesapBilgiCevap(const std::string& metin);
std::string hesapOlusturTalep(const QString& dil, const std::vector<EklenecekDto>& ogrenciler);
std::string sifreGuncelleTalep(const std::vector<int64_t>& hesaplar);
std::string bildirimGonderTalep(const QString& gonderen, const QString& metin, const std::vector<int64_t>& hesaplar);
}
