#pragma once
// A small icon theme of the test's own in a temporary folder: solid squares of one colour under the
// names and sizes asked for, laid out as freedesktop icon themes are (index.theme, size folders).

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

class TestIconTheme
{
public:
    struct Icon
    {
        QString name;
        int size; // pixels, square
        QColor colour;
    };

    explicit TestIconTheme(const std::vector<Icon>& icons);
    // The folder to put in XDG_DATA_DIRS: it holds icons/hicolor.
    QString dataDir() const { return m_dir.path(); }
    QString iconsDir() const { return m_dir.filePath(QStringLiteral("icons")); }

private:
    QTemporaryDir m_dir;
};

// The theme in use by this process while it lives; the previous one comes back afterwards.
class UseIconTheme
{
public:
    explicit UseIconTheme(const TestIconTheme& theme);
    ~UseIconTheme();

private:
    QStringList m_paths;
    QString m_name;
};
