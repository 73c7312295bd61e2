#pragma once

// Route names of the data operations and backup screens.
namespace DataIslemleriRotalari {
inline constexpr const char* dataIslemleri = "DataIslemleriEkran";
inline constexpr const char* manuelYedekleme = "ManuelYedeklemeEkran";
inline constexpr const char* googleDriveYedekleme = "GoogleDriveYedeklemeEkran";

// Registers the three screens with the navigator.
void kaydet();
}
