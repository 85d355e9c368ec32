#include "tools/logic/ControlKeysText.h"

#include <QStringList>

const std::array<const char*, kControlKeysLines>& controlKeysLines()
{
    // The ALT+digit lines end in a note read downwards, padded with blanks to the same column.
    static const std::array<const char*, kControlKeysLines> lines{{
        "TAB ................ Rotates the selected slider and device-icon forward.",
        "SHIFT+TAB .......... Rotates the selected slider and device-icon backward.",
        "UP ARROW ........... Turns up volume of selected slider.",
        "DOWN ARROW ......... Turns down volume of selected slider.",
        "PAGE UP ............ Turns up volume of selected slider quickly.",
        "PAGE DOWN .......... Turns down volume of selected slider quickly.",
        "ESC ................ Escapes from the menu without doing anything.",
        "SPACEBAR ........... Hides Sonabar.",
        "SHIFT+F4 ........... Close and exit Sonabar.",
        "F4 ................. Audio profiles tool-window.",
        "F5 ................. Runs WinAmp if installed in default location.",
        "F6 ................. General settings multi-select tool-window.",
        "F7 ................. Timed mute/unmute tool-window.",
        "F8 ................. Background color tool-window.",
        "F9 ................. Runs SNDVOL32.EXE if installed in default location.",
        "F10 ................ Pops up menu where mouse is located.",
        "F11 ................ Toggle master mute on/off.",
        "F12 ................ Toggle special-control on/off. eg. stereo enhancement",
        "CONTROL+A .......... Toggle Auto-Hide mode on/off.",
        "CONTROL+O .......... Toggle On-Top mode on/off.",
        "CONTROL+E .......... Toggle Space Sliders Evenly mode on/off.",
        "CONTROL+R .......... Toggle Single Slider Mode on/off.",
        "CONTROL+P .......... Toggle Pointed Sliders mode on/off.",
        "CONTROL+G .......... Toggle Show Graduations mode on/off.",
        "CONTROL+K .......... Toggle Show Skin mode on/off.",
        "CONTROL+T .......... Toggle Show Tool Tips mode on/off.",
        "CONTROL+B .......... Toggle Show Treble/Bass Sliders mode on/off.",
        "CONTROL+V .......... Toggle Reverse Treble/Bass Logic mode on/off.",
        "CONTROL+Q .......... Quiet mode, all volumes turned down to 20%.",
        "CONTROL+Z .......... Zero All Sliders.",
        "CONTROL+M .......... Toggle microphone mute on/off.",
        "CONTROL+N .......... Next output device becomes the default.",
        "ALT+0 .............. Load default audio profile ............ These   ",
        "ALT+1 .............. Load user audio profile number 1 ...... also    ",
        "ALT+2 .............. Load user audio profile number 2 ...... work    ",
        "ALT+3 .............. Load user audio profile number 3 ...... with    ",
        "ALT+4 .............. Load user audio profile number 4 ...... the ALT ",
        "ALT+5 .............. Load user audio profile number 5 ...... NUMPAD  ",
        "ALT+6 .............. Load user audio profile number 6 ...... keys,   ",
        "ALT+7 .............. Load user audio profile number 7 ...... zero    ",
        "ALT+8 .............. Load user audio profile number 8 ...... through ",
        "ALT+9 .............. Load user audio profile number 9 ...... nine.   ",
        "ALT+UP ARROW ....... Move Sonabar up one pixel.",
        "ALT+DOWN ARROW ..... Move Sonabar down one pixel.",
        "ALT+LEFT ARROW ..... Move Sonabar left one pixel.",
        "ALT+RIGHT ARROW .... Move Sonabar right one pixel.",
        "NUMPAD 1 ........... Move Sonabar down and to the left one pixel.",
        "NUMPAD 2 ........... Move Sonabar down one pixel.",
        "NUMPAD 3 ........... Move Sonabar down and to the right one pixel.",
        "NUMPAD 4 ........... Move Sonabar to the left one pixel.",
        "NUMPAD 6 ........... Move Sonabar to the right one pixel.",
        "NUMPAD 7 ........... Move Sonabar up and to the left one pixel.",
        "NUMPAD 8 ........... Move Sonabar up one pixel.",
        "NUMPAD 9 ........... Move Sonabar up and to the right one pixel.",
        "CONTROL+NUMPAD 1 ... Move Sonabar down and to the left ten pixels.",
        "CONTROL+NUMPAD 2 ... Move Sonabar down ten pixels.",
        "CONTROL+NUMPAD 3 ... Move Sonabar down and to the right ten pixels.",
        "CONTROL+NUMPAD 4 ... Move Sonabar to the left ten pixels.",
        "CONTROL+NUMPAD 6 ... Move Sonabar to the right ten pixels.",
        "CONTROL+NUMPAD 7 ... Move Sonabar up and to the left ten pixels.",
        "CONTROL+NUMPAD 8 ... Move Sonabar up ten pixels.",
        "CONTORL+NUMPAD 9 ... Move Sonabar up and to the right ten pixels.",
    }};
    return lines;
}

QString controlKeysText()
{
    QStringList all;
    for (const char* line : controlKeysLines())
        all.append(QString::fromLatin1(line));
    return all.join(QStringLiteral("\r\n"));
}

QString controlKeysCaption()
{
    return QStringLiteral("Sonabar's Control Keys") + QString(58, u' ') +
           QStringLiteral("(Press ESCAPE to exit)");
}
