#pragma once
// The text of an INI file as QSettings writes it ("[Section]", "key=value", UTF-8), read and changed
// line by line so that every line this program does not set stays as it was: keys of a later version,
// comments, other sections. Reading and writing the file are the caller's (through the file layer).

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class IniText
{
public:
    explicit IniText(const QByteArray& bytes = {});

    // The value of key in section, without blanks around it and without enclosing double quotes.
    std::optional<QString> value(const QString& section, const QString& key) const;
    // Replaces the key's line, or adds it at the end of its section (made when there is none yet).
    void setValue(const QString& section, const QString& key, const QString& value);

    // The text in UTF-8 with LF line ends. When it would take more than maxBytes, lines that were not
    // set here are left out from the end until it fits; what was set always stays.
    QByteArray toBytes(qint64 maxBytes) const;

private:
    struct Line
    {
        QString text;
        bool set = false; // set here, or the header of a section a value was set in
    };

    // [from, to) of the section's key lines; from is -1 when there is no such section.
    std::pair<qsizetype, qsizetype> sectionRange(const QString& section) const;
    static std::optional<QString> sectionName(const QString& line);
    static std::optional<std::pair<QString, QString>> keyAndValue(const QString& line);

    QList<Line> m_lines;
};
