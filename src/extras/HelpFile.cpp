#include "extras/HelpFile.h"

#include <QDir>

namespace {

// The help file in the data folder, else in the program folder, else in the shared one; empty when in none.
QString locate(const HelpFolders& f, const QString& name, const std::function<bool(const QString&)>& exists)
{
    for (const QString& folder : {f.dataFolder, f.programFolder, f.sharedFolder}) {
        if (folder.isEmpty())
            continue;
        const QString path = QDir(folder).filePath(name);
        if (exists(path))
            return path;
    }
    return {};
}

} // namespace

HelpChoice ChooseHelp(const HelpFolders& folders, const std::function<bool(const QString& path)>& exists)
{
    using Kind = HelpChoice::Kind;
    if (QString page = locate(folders, QStringLiteral("sonabar.html"), exists); !page.isEmpty())
        return {Kind::OpenDocument, page, {}};
#ifdef _WIN32
    const QString wordPad =
        QDir(folders.root).filePath(QStringLiteral("program files/accessories/wordpad.exe"));
    const QString notepad = QDir(folders.root).filePath(QStringLiteral("windows/notepad.exe"));
    if (QString doc = locate(folders, QStringLiteral("Sonabar.doc"), exists);
        !doc.isEmpty() && exists(wordPad))
        return {Kind::StartViewer, doc, wordPad};
    if (QString txt = locate(folders, QStringLiteral("Sonabar.txt"), exists);
        !txt.isEmpty() && exists(notepad))
        return {Kind::StartViewer, txt, notepad};
#else
    if (QString txt = locate(folders, QStringLiteral("Sonabar.txt"), exists); !txt.isEmpty())
        return {Kind::OpenDocument, txt, {}};
#endif
    return {};
}
