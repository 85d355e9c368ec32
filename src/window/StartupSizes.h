#pragma once
// Start-up passes the window through several sizes (its saved one, the layout's, then single slider
// mode's) before it settles. A window manager answers each size asked for, and its answers can come
// after the last one was asked: openbox, mapping the window, answers an early size last. For a short
// time after start-up, a size the window had on the way and left is such a late answer, not the user's:
// the window goes back to where start-up ended.

#include <QSize>

#include <vector>

class StartupSizes
{
public:
    // A size the window is given while it starts.
    void passed(QSize size);
    // Start-up ended at this size; late answers count until expire().
    void finish(QSize size);
    void expire() { m_passed.clear(); }
    // Whether a resize that just arrived is a late answer: the window then goes back to settled().
    bool isLateAnswer(QSize size) const;
    QSize settled() const { return m_settled; }

private:
    std::vector<QSize> m_passed;
    QSize m_settled;
    bool m_finished = false;
};
