#pragma once
// While the application object opens the display. Qt's own lines meanwhile are held back and passed on
// once it has opened; when no display can be opened (Qt would abort), the program prints one line of
// its own, "sonabar: cannot open the display …", and ends with status 1.

#include <QProcessEnvironment>
#include <QString>
#include <functional>

class DisplayOpening
{
public:
    // beforeExit runs when the display cannot be opened, just before the program ends.
    explicit DisplayOpening(std::function<void()> beforeExit);
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;

    // The line for a display that could not be opened, naming the one the environment asks for.
    static QString failureLine(const QProcessEnvironment& env);
};
