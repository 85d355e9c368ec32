#include "extras/LanguageReader.h"

bool LanguageReader::atLineEnd() const
{
    return !atEnd() && (m_text[m_pos] == u'\r' || m_text[m_pos] == u'\n');
}

bool LanguageReader::atBlank() const
{
    return !atEnd() && (m_text[m_pos] == u' ' || m_text[m_pos] == u'\t');
}

void LanguageReader::endEntry()
{
    m_afterComma = false;
    if (atEnd())
        return;
    if (m_text[m_pos] == u',') {
        ++m_pos;
        m_afterComma = true;
        return;
    }
    if (m_text[m_pos] == u'\r')
        ++m_pos;
    if (!atEnd() && m_text[m_pos] == u'\n')
        ++m_pos;
}

std::optional<QString> LanguageReader::next()
{
    while (atBlank())
        ++m_pos;
    if (atEnd()) {
        if (!m_afterComma)
            return std::nullopt;
        m_afterComma = false;
        return QString();
    }
    QString entry;
    if (m_text[m_pos] == u'"') {
        const qsizetype start = ++m_pos;
        while (!atEnd() && !atLineEnd() && m_text[m_pos] != u'"')
            ++m_pos;
        entry = m_text.mid(start, m_pos - start);
        while (!atEnd() && !atLineEnd() && m_text[m_pos] != u',')
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (!atEnd() && !atLineEnd() && m_text[m_pos] != u',')
            ++m_pos;
        entry = m_text.mid(start, m_pos - start);
        while (entry.endsWith(u' ') || entry.endsWith(u'\t'))
            entry.chop(1);
    }
    endEntry();
    return entry;
}
