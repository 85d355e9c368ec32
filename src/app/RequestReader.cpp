#include "app/RequestReader.h"

#include <cstring>

RequestReader::State RequestReader::add(const char* data, qsizetype size)
{
    if (m_state != State::Incomplete || size <= 0)
        return m_state;
    const void* end = std::memchr(data, '\n', static_cast<std::size_t>(size));
    const qsizetype take = end ? static_cast<const char*>(end) - data : size;
    if (m_line.size() + take > kMaxBytes) {
        m_line.clear();
        m_state = State::TooLong;
        return m_state;
    }
    m_line.append(data, take);
    if (end) {
        if (m_line.endsWith('\r'))
            m_line.chop(1);
        m_state = State::Complete;
    }
    return m_state;
}
