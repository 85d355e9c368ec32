#include "session/ProfileString.h"

#include "core/Settings.h"
#include "mixer/ValueScale.h"

#include <algorithm>

namespace {

QStringView tailOf(const QString& profile)
{
    const qsizetype bullet = profile.indexOf(QChar(kProfileBullet));
    return bullet < 0 ? QStringView() : QStringView(profile).sliced(bullet + 1);
}

QStringView field(QStringView tail, qsizetype from, qsizetype length)
{
    if (from >= tail.size())
        return {};
    return tail.sliced(from, std::min(length, tail.size() - from));
}

// The leading decimal number of a field after optional blanks and sign; 0 when there is none.
int leadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    int value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    return negative ? -value : value;
}

bool isControlChar(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

} // namespace

QString profileName(const QString& profile)
{
    const qsizetype bullet = profile.indexOf(QChar(kProfileBullet));
    return bullet < 0 ? profile : profile.left(bullet);
}

ProfileEntry profileEntry(const QString& profile, int strip)
{
    const QStringView tail = tailOf(profile);
    ProfileEntry entry;
    entry.level = std::clamp(leadingNumber(field(tail, 6 * strip + 1, 3)), 0, 100);
    entry.muted = field(tail, 6 * strip + 5, 1) == u"1";
    return entry;
}

QString formatProfile(const QString& name, const std::vector<ProfileEntry>& entries)
{
    QString s = name + QChar(kProfileBullet);
    for (const ProfileEntry& e : entries) {
        s += QChar(kProfileDot);
        s += QStringLiteral("%1").arg(std::clamp(e.level, 0, 100), 3, 10, QLatin1Char('0'));
        s += QChar(kProfileDot);
        s += e.muted ? u'1' : u'0';
    }
    return s;
}

QString defaultProfileName(int slot)
{
    return slot == 0 ? QStringLiteral("Default Profile") : QStringLiteral("User Profile %1").arg(slot);
}

bool isNeverSavedProfile(const QString& profile, int slot)
{
    return slot >= 0 && slot < Settings::kSlots && profile == Settings::defaultProfileSlot(slot);
}

bool isForbiddenNameChar(QChar c)
{
    static const QString forbidden = QStringLiteral(",\u00B7\u2022|\\^&:;\"\r\n");
    return forbidden.contains(c);
}

QString cleanProfileName(const QString& text, int slot)
{
    QString name;
    for (QChar c : text) {
        if (!isForbiddenNameChar(c) && !isControlChar(c))
            name += c;
    }
    if (name.isEmpty() || name == u" ")
        name = defaultProfileName(slot);
    if (name.front() >= u'0' && name.front() <= u'9')
        name.prepend(u'_');
    if (name.size() > kProfileNameMax) {
        // Never keep half of a surrogate pair.
        name.truncate(name.at(kProfileNameMax - 1).isHighSurrogate() ? kProfileNameMax - 1 : kProfileNameMax);
    }
    return name;
}

NameKey filterNameKey(char16_t code, int boxLength)
{
    if (isForbiddenNameChar(QChar(code)))
        return NameKey::Refuse;
    if (boxLength >= kNameBoxKeyLimit)
        return NameKey::Backspace;
    return NameKey::Accept;
}

int sliderForLevel(int level)
{
    return ValueScale::positionFromPercent(std::clamp(level, 0, 100));
}

int levelForSlider(int value)
{
    return ValueScale::readoutPercent(ValueScale::clampPosition(value));
}
