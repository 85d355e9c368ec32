#pragma once
// Numbers for the card's elements that stay the same for the life of the back end, also when
// elements come and go, so line ids never change under the window.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class AlsaIdTable
{
public:
    // 1, 2, 3, ... in the order elements are first seen.
    std::uint32_t number(const std::string& name, unsigned index);

    static std::uint32_t lineId(std::uint32_t number) { return 0x10000 + number; }

private:
    std::map<std::pair<std::string, unsigned>, std::uint32_t> m_numbers;
};
