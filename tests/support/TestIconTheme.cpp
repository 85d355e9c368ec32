#include "TestIconTheme.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <set>

TestIconTheme::TestIconTheme(const std::vector<Icon>& icons)
{
    std::set<int> sizes;
    for (const Icon& icon : icons) {
        const QString folder = m_dir.filePath(QStringLiteral("icons/hicolor/%1x%1/apps").arg(icon.size));
        QDir().mkpath(folder);
        QImage picture(icon.size, icon.size, QImage::Format_ARGB32);
        picture.fill(icon.colour);
        picture.save(folder + QLatin1Char('/') + icon.name + QStringLiteral(".png"));
        sizes.insert(icon.size);
    }
    QStringList directories;
    QString sections;
    for (int s : sizes) {
        const QString dir = QStringLiteral("%1x%1/apps").arg(s);
        directories << dir;
        sections += QStringLiteral("\n[%1]\nSize=%2\nContext=Applications\nType=Threshold\n").arg(dir).arg(s);
    }
    QFile index(m_dir.filePath(QStringLiteral("icons/hicolor/index.theme")));
    QDir().mkpath(m_dir.filePath(QStringLiteral("icons/hicolor")));
    if (index.open(QIODevice::WriteOnly))
        index.write((QStringLiteral("[Icon Theme]\nName=Hicolor\nComment=Test icons\nDirectories=") +
                     directories.join(QLatin1Char(',')) + QLatin1Char('\n') + sections)
                        .toUtf8());
}

UseIconTheme::UseIconTheme(const TestIconTheme& theme)
    : m_paths(QIcon::themeSearchPaths()), m_name(QIcon::themeName())
{
    QIcon::setThemeSearchPaths({theme.iconsDir()});
    QIcon::setThemeName(QStringLiteral("hicolor"));
}

UseIconTheme::~UseIconTheme()
{
    QIcon::setThemeSearchPaths(m_paths);
    QIcon::setThemeName(m_name);
}
