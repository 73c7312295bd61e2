#pragma once

namespace smsgonderici {

// The provider kind stored with each account; 0 while none was chosen.
namespace SaglayiciType {
inline constexpr int secilmedi = 0;
inline constexpr int guvenSms = 1;
inline constexpr int vatanSms = 2;
}

}
