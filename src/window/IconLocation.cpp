#include "window/IconLocation.h"

std::optional<IconLocation> parseIconLocation(QString text)
{
    text = text.trimmed();
    if (text.startsWith(u'@'))
        text.remove(0, 1);
    // A theme name has no folder in it.
    if (!text.contains(u'\\') && !text.contains(u'/'))
        return std::nullopt;
    IconLocation location;
    const qsizetype comma = text.lastIndexOf(u',');
    bool numbered = false;
    if (comma > 0) {
        const int index = text.mid(comma + 1).trimmed().toInt(&numbered);
        if (numbered) {
            location.index = index;
            text.truncate(comma);
        }
    }
    text = text.trimmed();
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        text = text.mid(1, text.size() - 2);
    if (text.isEmpty())
        return std::nullopt;
    location.file = text;
    return location;
}
