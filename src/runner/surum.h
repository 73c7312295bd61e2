#pragma once

// The program's version, as its version resource carries it.
namespace RunnerSurum {
inline constexpr int ana = 6;
inline constexpr int ara = 1;
inline constexpr int yama = 8;
inline constexpr int derleme = 188;
inline constexpr const char* metin = "6.1.8+188";
inline constexpr const char* urunAdi = "morvena";
}
