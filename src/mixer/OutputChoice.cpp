#include "mixer/OutputChoice.h"

#include <QString>
#include <algorithm>

namespace {

std::optional<std::uint32_t> indexOf(const std::string& word)
{
    if (word.empty() || word.size() > 9 ||
        !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(word));
}

} // namespace

std::optional<OutputDevice> findOutputDevice(const std::vector<OutputDevice>& devices,
                                             const std::string& word)
{
    auto first = [&](auto&& match) -> std::optional<OutputDevice> {
        const auto it = std::find_if(devices.begin(), devices.end(), match);
        return it == devices.end() ? std::nullopt : std::optional<OutputDevice>(*it);
    };
    if (word.empty())
        return std::nullopt;
    if (auto byName = first([&](const OutputDevice& d) { return d.name == word; }))
        return byName;
    if (const auto index = indexOf(word))
        if (auto byIndex = first([&](const OutputDevice& d) { return d.index == *index; }))
            return byIndex;
    const QString text = QString::fromStdString(word);
    return first([&](const OutputDevice& d) {
        return QString::fromStdString(d.description).compare(text, Qt::CaseInsensitive) == 0;
    });
}
