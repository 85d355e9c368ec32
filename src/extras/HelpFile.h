#pragma once
// Which help file the Help item opens, and with what. Each help file is looked for in the data folder,
// then in the program folder, then among the files installed with the program; the HTML page wins over
// the others.

#include <QString>
#include <functional>

struct HelpChoice
{
    enum class Kind
    {
        None,         // no help: the item stays hidden
        OpenDocument, // open `file` with the system's viewer for it
        StartViewer,  // start `program` with `file` as its one argument
    };
    Kind kind = Kind::None;
    QString file;
    QString program;

    friend bool operator==(const HelpChoice&, const HelpChoice&) = default;
};

struct HelpFolders
{
    QString dataFolder;
    QString programFolder;
    QString root;         // where the viewers live on Windows ("c:/"); unused elsewhere
    QString sharedFolder; // the files installed with the program; may be empty
};

// Linux: sonabar.html, else Sonabar.txt, each opened as a document. Windows: sonabar.html; else
// Sonabar.doc when WordPad exists; else Sonabar.txt when Notepad exists.
HelpChoice ChooseHelp(const HelpFolders& folders, const std::function<bool(const QString& path)>& exists);
