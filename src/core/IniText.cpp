#include "core/IniText.h"

#include <utility>

IniText::IniText(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    for (QString line : lines) {
        // Every CR before the LF goes, not just one: a line ending "\r\r" would otherwise change at
        // each save.
        while (line.endsWith(u'\r'))
            line.chop(1);
        m_lines.append({line});
    }
    // The last line end does not start one more line.
    if (!m_lines.isEmpty() && m_lines.last().text.isEmpty())
        m_lines.removeLast();
}

std::optional<QString> IniText::sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(u'[') || !t.endsWith(u']'))
        return std::nullopt;
    return t.mid(1, t.size() - 2).trimmed();
}

std::optional<std::pair<QString, QString>> IniText::keyAndValue(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(u';') || t.startsWith(u'#'))
        return std::nullopt;
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return std::nullopt;
    QString value = t.mid(eq + 1).trimmed();
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    return std::pair{t.left(eq).trimmed(), value};
}

std::pair<qsizetype, qsizetype> IniText::sectionRange(const QString& section) const
{
    qsizetype from = -1, firstHeader = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const std::optional<QString> name = sectionName(m_lines[i].text);
        if (!name)
            continue;
        if (from >= 0)
            return {from, i};
        if (firstHeader < 0)
            firstHeader = i;
        if (*name == section)
            from = i + 1;
    }
    if (from >= 0)
        return {from, m_lines.size()};
    // Without a header of its own, the lines before the first header are [General], as QSettings reads.
    if (section == QLatin1String("General"))
        return {0, firstHeader >= 0 ? firstHeader : m_lines.size()};
    return {-1, -1};
}

std::optional<QString> IniText::value(const QString& section, const QString& key) const
{
    const auto [from, to] = sectionRange(section);
    for (qsizetype i = std::max<qsizetype>(from, 0); from >= 0 && i < to; ++i) {
        const auto kv = keyAndValue(m_lines[i].text);
        if (kv && kv->first == key)
            return kv->second;
    }
    return std::nullopt;
}

void IniText::setValue(const QString& section, const QString& key, const QString& value)
{
    const Line line{key + u'=' + value, true};
    auto [from, to] = sectionRange(section);
    if (from < 0) {
        m_lines.append({u'[' + section + u']', true});
        m_lines.append(line);
        return;
    }
    // The header stays with the values; written plainly, it cannot grow the file past its bound.
    if (from > 0)
        m_lines[from - 1] = {u'[' + section + u']', true};
    qsizetype lastKey = from - 1;
    for (qsizetype i = from; i < to; ++i) {
        const auto kv = keyAndValue(m_lines[i].text);
        if (kv && kv->first == key) {
            m_lines[i] = line;
            return;
        }
        if (kv)
            lastKey = i;
    }
    if (from == 0 && lastKey < 0 && section == QLatin1String("General")) {
        // No header and no key yet: the section starts here, before any other.
        m_lines.insert(0, line);
        m_lines.insert(0, {QStringLiteral("[General]"), true});
        return;
    }
    m_lines.insert(lastKey + 1, line);
}

QByteArray IniText::toBytes(qint64 maxBytes) const
{
    QList<QByteArray> encoded;
    qint64 total = 0;
    for (const Line& line : m_lines) {
        encoded.append(line.text.toUtf8() + '\n');
        total += encoded.last().size();
    }
    QList<bool> kept(m_lines.size(), true);
    for (qsizetype i = m_lines.size() - 1; i >= 0 && total > maxBytes; --i) {
        if (!m_lines[i].set) {
            kept[i] = false;
            total -= encoded[i].size();
        }
    }
    QByteArray bytes;
    bytes.reserve(total);
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (kept[i])
            bytes += encoded[i];
    }
    return bytes;
}
