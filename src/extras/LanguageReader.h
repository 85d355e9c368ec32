#pragma once
// Splits the language file into entries by the classic comma-delimited input rules, the same the
// configuration file is read with: an entry ends at a comma or at its line's end (CR LF, CR or LF);
// blanks (space, tab) around it are dropped; an entry that begins with a double quote runs to the next
// quote on its line, keeps commas and blanks, loses the quotes, and whatever follows the closing quote up
// to the next comma or line end is skipped. An empty line is one empty entry, and so is the piece after
// a comma that ends a line or the text.

#include <QString>
#include <optional>

class LanguageReader
{
public:
    explicit LanguageReader(QString text) : m_text(std::move(text)) {}

    // The next entry, or nothing when the text is used up.
    std::optional<QString> next();

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    bool atLineEnd() const;
    bool atBlank() const;
    // Consumes the comma or line end after an entry.
    void endEntry();

    QString m_text;
    qsizetype m_pos = 0;
    bool m_afterComma = false;
};
