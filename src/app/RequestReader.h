#pragma once
// One request line as it arrives on the instance socket, in pieces of any size. Bounded: a line that
// grows past kMaxBytes without its end is refused at once, whatever follows.

#include <QByteArray>

class RequestReader
{
public:
    // The longest request the command line makes: "output " and 256 characters of up to 3 bytes.
    static constexpr qsizetype kMaxBytes = 1024;

    enum class State
    {
        Incomplete, // more to come
        Complete,   // line() holds the request
        TooLong,    // no line end within kMaxBytes: the connection is closed
    };

    // Takes the next piece; once the line is complete or refused, the rest is ignored.
    State add(const char* data, qsizetype size);
    State state() const { return m_state; }
    // The request without its line end (and a CR before it).
    QByteArray line() const { return m_line; }

private:
    QByteArray m_line;
    State m_state = State::Incomplete;
};
