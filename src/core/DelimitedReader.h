#pragma once
// Reads a text as a sequence of values, the classic way of comma-delimited files: a value ends at a
// comma or at the end of its line (CR LF, CR or LF); blanks (space, tab) around it are dropped; a value
// that begins with a double quote runs to the next quote on its line, keeps commas and blanks, and
// anything after the closing quote up to the next comma or line end is skipped. An empty line is one
// empty value, and so is the piece after a comma that ends a line.

#include <QString>
#include <optional>

class DelimitedReader
{
public:
    struct Value
    {
        QString text;
        int line = 0; // 1-based line on which the value starts
        bool quoted = false;
    };

    explicit DelimitedReader(QString text) : m_text(std::move(text)) {}

    // The next value, or nothing when the text is used up.
    std::optional<Value> next();

    // The line the next value would start on.
    int line() const { return m_line; }

private:
    bool atLineEnd() const;
    void skipBlanks();
    void finishValue();

    QString m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    bool m_afterComma = false;
};
