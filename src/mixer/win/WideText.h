#pragma once
// Windows' UTF-16 texts as the UTF-8 the mixer's lines carry.

#include <string>

std::string utf8FromWide(const wchar_t* text);
inline std::string utf8FromWide(const std::wstring& text)
{
    return utf8FromWide(text.c_str());
}
