#include "window/StartupSizes.h"

#include <algorithm>

void StartupSizes::passed(QSize size)
{
    if (!m_finished && std::find(m_passed.begin(), m_passed.end(), size) == m_passed.end())
        m_passed.push_back(size);
}

void StartupSizes::finish(QSize size)
{
    m_finished = true;
    m_settled = size;
    std::erase(m_passed, size);
}

bool StartupSizes::isLateAnswer(QSize size) const
{
    return m_finished && size != m_settled &&
           std::find(m_passed.begin(), m_passed.end(), size) != m_passed.end();
}
