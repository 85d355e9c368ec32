#include "mixer/AlsaIdTable.h"

std::uint32_t AlsaIdTable::number(const std::string& name, unsigned index)
{
    auto [it, added] = m_numbers.try_emplace({name, index}, static_cast<std::uint32_t>(m_numbers.size() + 1));
    return it->second;
}
