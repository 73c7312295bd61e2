#pragma once

#include <string>

// UTF-16 (the Windows command line) to UTF-8; absent or invalid input gives "".
std::string utf16yiUtf8e(const char16_t* metin);
// A command-line argument as the system gave it (UTF-8 on Linux), checked; invalid text gives "".
std::string yerelMetniUtf8e(const char* metin);
// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool gecerliUtf8(const std::string& bayt);
