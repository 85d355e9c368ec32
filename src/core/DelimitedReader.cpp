#include "core/DelimitedReader.h"

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

bool DelimitedReader::atLineEnd() const
{
    return m_pos >= m_text.size() || m_text[m_pos] == u'\r' || m_text[m_pos] == u'\n';
}

void DelimitedReader::skipBlanks()
{
    while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
        ++m_pos;
}

void DelimitedReader::finishValue()
{
    m_afterComma = false;
    if (m_pos >= m_text.size())
        return;
    const QChar c = m_text[m_pos++];
    if (c == u',') {
        m_afterComma = true;
        return;
    }
    if (c == u'\r' && m_pos < m_text.size() && m_text[m_pos] == u'\n')
        ++m_pos;
    ++m_line;
}

std::optional<DelimitedReader::Value> DelimitedReader::next()
{
    if (m_pos >= m_text.size() && !m_afterComma)
        return std::nullopt;

    Value value;
    value.line = m_line;
    skipBlanks();
    if (m_pos < m_text.size() && m_text[m_pos] == u'"') {
        value.quoted = true;
        const qsizetype start = ++m_pos;
        while (!atLineEnd() && m_text[m_pos] != u'"')
            ++m_pos;
        value.text = m_text.mid(start, m_pos - start);
        while (!atLineEnd() && m_text[m_pos] != u',')
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (!atLineEnd() && m_text[m_pos] != u',')
            ++m_pos;
        qsizetype end = m_pos;
        while (end > start && isBlank(m_text[end - 1]))
            --end;
        value.text = m_text.mid(start, end - start);
    }
    finishValue();
    return value;
}
