#include "core/ConfigFile.h"
#include "core/ConfigLayout.h"
#include "core/ConfigValue.h"

#ifndef Q_OS_WIN
#include "DeviceNode.h"
#endif

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace {

const WindowTwips kStartWindow{2400, 1800, 6900, 1740};

// Every setting away from its default, so each line shows whether it was read.
Settings customSettings()
{
    Settings s;
    s.MixerVisible = false;
    s.ShowGraduations = true;
    s.SpaceSlidersEvenly = true;
    s.AutoHide = true;
    s.AlwaysOnTop = true;
    s.ShowToolTips = false;
    s.SaveMarker = false;
    s.ShowSkin = true;
    s.PointedSliders = true;
    s.SingleSliderMode = true;
    s.SelectedSlider = 7;
    s.ReverseTrebBassLogic = true;
    s.ShowTrebBass = true;
    s.TimerWindowLeft = -120;
    s.TimerWindowTop = 32767;
    s.TimedMuteHour = 23;
    s.TimedMuteMinute = 59;
    s.TimedUnmuteHour = 6;
    s.TimedUnmuteMinute = 30;
    s.TimedMuteActive = true;
    s.TimedUnmuteActive = true;
    s.BackColor = 0x00C0FFEE;
    s.SettingsWindowLeft = -32768;
    s.SettingsWindowTop = 15;
    s.ColorWindowLeft = 300;
    s.ColorWindowTop = 450;
    s.ProfilesWindowLeft = 600;
    s.ProfilesWindowTop = 750;
    for (int i = 0; i < Settings::kSlots; ++i)
        s.ProfileSlots[i] = QStringLiteral("Night %1\u2022\u00B7%2\u00B71\u00B7050\u00B70")
                                .arg(i)
                                .arg(i * 10, 3, 10, QChar(u'0'));
    s.StartWithDefaultProfile = true;
    return s;
}

const WindowTwips kCustomWindow{1234.5f, -300, 7215, 2055};

class ConfigFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("Sonabar.ini");

    QByteArray savedBytes(const Settings& s, const WindowTwips& w)
    {
        const QString p = dir.filePath("compare.ini");
        EXPECT_TRUE(SaveConfiguration(p, s, w));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    static QList<QByteArray> linesOf(const QByteArray& bytes)
    {
        QList<QByteArray> lines = bytes.split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        for (QByteArray& l : lines)
            l.chop(1); // the CR
        return lines;
    }
    void writeLines(const QList<QByteArray>& lines)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QByteArray& l : lines)
            f.write(l + "\r\n");
    }
    QByteArray fileBytes()
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    struct Loaded
    {
        Settings settings;
        WindowTwips window = kStartWindow;
        ConfigLoadResult result;
    };
    Loaded load()
    {
        Loaded l;
        l.result = LoadConfiguration(path, l.settings, l.window);
        return l;
    }
};

} // namespace

TEST_F(ConfigFileTest, DefaultFileHasTheExactBytes)
{
    ASSERT_TRUE(SaveConfiguration(path, Settings{}, WindowTwips{0, 0, 6900, 1740}));
    const QByteArray bytes = fileBytes();
    EXPECT_EQ(bytes.count("\r\n"), 44);
    EXPECT_EQ(bytes.count('\n'), 44);
    EXPECT_EQ(bytes.count('\r'), 44);
    EXPECT_TRUE(bytes.endsWith("\r\n"));

    const QList<QByteArray> lines = linesOf(bytes);
    ASSERT_EQ(lines.size(), 44);
    EXPECT_EQ(lines[0], "This is the Sonabar initialization file. It can safely be deleted anytime.");
    EXPECT_EQ(lines[1], " 0 ");
    EXPECT_EQ(lines[3], " 6900 ");
    EXPECT_EQ(lines[5], "True");
    EXPECT_EQ(lines[6], "False");
    EXPECT_EQ(lines[11], "True");
    EXPECT_EQ(lines[15], " 0 ");
    EXPECT_EQ(lines[26], "-2147483633 ");
    QByteArray groups;
    for (int i = 0; i < 19; ++i)
        groups += "\xB7"
                  "000"
                  "\xB7"
                  "0";
    EXPECT_EQ(lines[33], "Default Profile\x95" + groups);
    EXPECT_EQ(lines[42], "User Profile 9\x95" + groups);
    EXPECT_EQ(lines[43], "False");
}

TEST_F(ConfigFileTest, RoundTripGivesEverySettingBackByteForByte)
{
    ASSERT_TRUE(SaveConfiguration(path, customSettings(), kCustomWindow));
    const QByteArray first = fileBytes();
    const Loaded l = load();
    EXPECT_TRUE(l.result.complete()) << l.result.error.toStdString();
    EXPECT_EQ(l.result.linesApplied, 44);
    EXPECT_TRUE(l.result.SingleSliderAtStart);
    EXPECT_TRUE(l.settings == customSettings());
    EXPECT_EQ(l.window, kCustomWindow);
    EXPECT_EQ(savedBytes(l.settings, l.window), first);
}

TEST_F(ConfigFileTest, SaveMarkerReadAsFalseIsWrittenTrueOnceTheCallerSetsIt)
{
    ASSERT_TRUE(SaveConfiguration(path, customSettings(), kCustomWindow));
    ASSERT_EQ(linesOf(fileBytes())[11], "False");
    Loaded l = load();
    EXPECT_FALSE(l.settings.SaveMarker);
    l.settings.SaveMarker = true;
    ASSERT_TRUE(SaveConfiguration(path, l.settings, l.window));
    EXPECT_EQ(linesOf(fileBytes())[11], "True");
}

TEST_F(ConfigFileTest, NumbersAreWrittenWithTheirBlanks)
{
    using namespace ConfigValue;
    EXPECT_EQ(formatInteger(0), " 0 ");
    EXPECT_EQ(formatInteger(-7), "-7 ");
    EXPECT_EQ(formatInteger(-2147483633), "-2147483633 ");
    const std::pair<float, const char*> singles[] = {
        {0.0f, " 0 "},         {-0.0f, " 0 "},  {6900.0f, " 6900 "},      {-300.0f, "-300 "},
        {1234.5f, " 1234.5 "}, {0.1f, " 0.1 "}, {1e10f, " 10000000000 "},
    };
    for (const auto& [value, text] : singles)
        EXPECT_EQ(formatSingle(value), QString::fromLatin1(text)) << value;
}

TEST_F(ConfigFileTest, AcceptedValuesOnEachKindOfLine)
{
    const struct
    {
        int line;
        QByteArray text;
        QByteArray savedAs;
    } cases[] = {
        {7, "true", "True"},
        {7, "TRUE", "True"},
        {7, " False ", "False"},
        {7, "1", "True"},
        {7, "-1", "True"},
        {7, "0", "False"},
        {7, "0.0", "False"},
        {7, "", "False"},
        {7, "\"True\"", "True"},
        {16, "2.5", " 2 "},
        {16, "3.5", " 4 "},
        {16, "-2.5", "-2 "},
        {16, "+7", " 7 "},
        {16, "", " 0 "},
        {16, "  -32768.5 ", "-32768 "},
        {27, "-2147483648", "-2147483648 "},
        {27, "1e3", " 1000 "},
        {27, "", " 0 "},
        {2, "-.5", "-0.5 "},
        {2, "6900.", " 6900 "},
        {2, "", " 0 "},
        {34, "  Spaced  Name  ", "Spaced  Name"},
        {34, "\"Night, late\"", "\"Night, late\""}, // quoted again, or it would read back as two values
        {34, "", ""},
    };
    ASSERT_TRUE(SaveConfiguration(path, customSettings(), kCustomWindow));
    const QList<QByteArray> base = linesOf(fileBytes());
    for (const auto& c : cases) {
        QList<QByteArray> lines = base;
        lines[c.line - 1] = c.text;
        writeLines(lines);
        const Loaded l = load();
        EXPECT_TRUE(l.result.complete())
            << c.line << " '" << c.text.toStdString() << "': " << l.result.error.toStdString();
        EXPECT_EQ(linesOf(savedBytes(l.settings, l.window))[c.line - 1], c.savedAs)
            << "line " << c.line << " '" << c.text.toStdString() << "'";
    }
}

TEST_F(ConfigFileTest, ProfileBytesReadBackAsBulletAndMiddleDot)
{
    ASSERT_TRUE(SaveConfiguration(path, Settings{}, kStartWindow));
    QList<QByteArray> lines = linesOf(fileBytes());
    lines[35] = "Caf\xE9\x95\xB7"
                "100\xB7"
                "1";
    writeLines(lines);
    const Loaded l = load();
    EXPECT_EQ(l.settings.ProfileSlots[2], QStringLiteral("Caf\u00E9\u2022\u00B7100\u00B71"));
}

// Windows-1252 whenever every character fits; a profile name 1252 lacks makes the whole file UTF-8.
TEST_F(ConfigFileTest, ProfileNamesOutside1252AreKeptInAUtf8File)
{
    const struct
    {
        QString name;
        QByteArray line;  // line 35 as written
        QByteArray other; // the end of line 34, a default slot, in the same encoding
    } cases[] = {
        {QStringLiteral("Caf\u00E9"),
         "Caf\xE9\x95\xB7"
         "042\xB7"
         "1",
         "\xB7"
         "000\xB7"
         "0"},
        {QStringLiteral("\u039D\u03CD\u03C7\u03C4\u03B1"),
         "\xCE\x9D\xCF\x8D\xCF\x87\xCF\x84\xCE\xB1\xE2\x80\xA2\xC2\xB7"
         "042\xC2\xB7"
         "1",
         "\xC2\xB7"
         "000\xC2\xB7"
         "0"},
        {QString::fromUtf8("Caf\xC3\xA9 \xF0\x9F\x8E\xB5"),
         "Caf\xC3\xA9 \xF0\x9F\x8E\xB5\xE2\x80\xA2\xC2\xB7"
         "042\xC2\xB7"
         "1",
         "\xC2\xB7"
         "000\xC2\xB7"
         "0"},
    };
    for (const auto& c : cases) {
        Settings s;
        s.ProfileSlots[1] = c.name + QChar(0x2022) + QChar(0x00B7) + "042" + QChar(0x00B7) + "1";
        ASSERT_TRUE(SaveConfiguration(path, s, kStartWindow));
        const QList<QByteArray> lines = linesOf(fileBytes());
        ASSERT_EQ(lines.size(), 44);
        EXPECT_EQ(lines[34], c.line) << c.name.toStdString();
        EXPECT_TRUE(lines[33].endsWith(c.other)) << c.name.toStdString();
        EXPECT_EQ(load().settings, s) << c.name.toStdString();
    }
}

// A bad or missing line ends the reading: lines before it are in effect, the rest keep their defaults.
TEST_F(ConfigFileTest, BadFilesStopAtTheFirstProblem)
{
    const struct
    {
        const char* name;
        std::function<void(QList<QByteArray>&)> change;
        int applied;
        int errorLine;
    } cases[] = {
        {"empty file", [](auto& l) { l.clear(); }, 0, 1},
        {"header only", [](auto& l) { l = l.mid(0, 1); }, 1, 2},
        {"cut after 15 lines", [](auto& l) { l = l.mid(0, 15); }, 15, 16},
        {"cut after 43 lines", [](auto& l) { l = l.mid(0, 43); }, 43, 44},
        {"letters on line 20", [](auto& l) { l[19] = "abc"; }, 19, 20},
        {"70000 on line 16", [](auto& l) { l[15] = "70000"; }, 15, 16},
        {"32767.5 rounds out of range", [](auto& l) { l[18] = "32767.5"; }, 18, 19},
        {"long out of range", [](auto& l) { l[26] = "2147483648"; }, 26, 27},
        {"single out of range", [](auto& l) { l[1] = "1e39"; }, 1, 2},
        {"word on a Boolean line", [](auto& l) { l[5] = "yes"; }, 5, 6},
        {"two numbers", [](auto& l) { l[20] = "1 2"; }, 20, 21},
        {"hex number", [](auto& l) { l[26] = "&HFF"; }, 26, 27},
        {"50 lines",
         [](auto& l) {
             for (int i = 45; i <= 50; ++i)
                 l << "junk " + QByteArray::number(i);
         },
         44, 0},
    };
    ASSERT_TRUE(SaveConfiguration(path, customSettings(), kCustomWindow));
    const QList<QByteArray> custom = linesOf(fileBytes());
    const QList<QByteArray> defaults = linesOf(savedBytes(Settings{}, kStartWindow));
    for (const auto& c : cases) {
        QList<QByteArray> lines = custom;
        c.change(lines);
        writeLines(lines);
        const Loaded l = load();
        EXPECT_EQ(l.result.linesApplied, c.applied) << c.name;
        EXPECT_EQ(l.result.errorLine, c.errorLine) << c.name << ": " << l.result.error.toStdString();
        EXPECT_EQ(l.result.SingleSliderAtStart, c.applied >= 15) << c.name;
        const QList<QByteArray> now = linesOf(savedBytes(l.settings, l.window));
        for (int i = 2; i <= 44; ++i)
            EXPECT_EQ(now[i - 1], i <= c.applied ? custom[i - 1] : defaults[i - 1])
                << c.name << ", line " << i;
    }
}

TEST_F(ConfigFileTest, MissingFileChangesNothing)
{
    const Loaded l = load();
    EXPECT_FALSE(l.result.complete());
    EXPECT_EQ(l.result.linesApplied, 0);
    EXPECT_FALSE(l.result.SingleSliderAtStart);
    EXPECT_TRUE(l.settings == Settings{});
    EXPECT_EQ(l.window, kStartWindow);
}

TEST_F(ConfigFileTest, CommaShiftsTheFollowingValues)
{
    ASSERT_TRUE(SaveConfiguration(path, customSettings(), kCustomWindow));
    QList<QByteArray> lines = linesOf(fileBytes());
    lines[39] = "Early,Late";        // slot 6
    lines[41] = "\"Eight, quoted\""; // slot 8, no shift of its own
    writeLines(lines);
    const Loaded l = load();
    const Settings custom = customSettings();
    EXPECT_EQ(l.settings.ProfileSlots[5], custom.ProfileSlots[5]);
    EXPECT_EQ(l.settings.ProfileSlots[6], "Early");
    EXPECT_EQ(l.settings.ProfileSlots[7], "Late");
    EXPECT_EQ(l.settings.ProfileSlots[8], custom.ProfileSlots[7]);
    EXPECT_EQ(l.settings.ProfileSlots[9], "Eight, quoted");
    // Line 43's profile text lands on the Boolean of line 44 and ends the reading.
    EXPECT_EQ(l.result.errorLine, 43);
    EXPECT_EQ(l.result.linesApplied, 43);
    EXPECT_FALSE(l.settings.StartWithDefaultProfile);
}

TEST_F(ConfigFileTest, FileExistsOnlyForReadableFiles)
{
    ASSERT_TRUE(SaveConfiguration(path, Settings{}, kStartWindow));
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FileExists(dir.filePath("absent.ini")));
    EXPECT_FALSE(FileExists(dir.path()));
}

#ifndef _WIN32
// A write that fails part-way must not leave a cut-short file in place of the old one. The file size
// limit stops writes even for the super-user, who ignores permissions.
TEST_F(ConfigFileTest, FailedSaveLeavesTheOldFileIntact)
{
    ASSERT_TRUE(SaveConfiguration(path, customSettings(), kCustomWindow));
    const QByteArray before = fileBytes();

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 100;
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = SaveConfiguration(path, Settings{}, kStartWindow);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Sonabar.ini"});
}
#endif

TEST_F(ConfigFileTest, SaveFailsWhereNoFileCanBeMade)
{
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(SaveConfiguration(dir.filePath("blocker/Sonabar.ini"), Settings{}, kStartWindow));

    ASSERT_TRUE(QDir(dir.path()).mkdir("Sonabar.ini"));
    EXPECT_FALSE(SaveConfiguration(path, Settings{}, kStartWindow));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(ConfigFileTest, SaveCreatesTheMissingFolder)
{
    const QString nested = dir.filePath("config/sonabar/Sonabar.ini");
    EXPECT_TRUE(SaveConfiguration(nested, Settings{}, kStartWindow));
    EXPECT_TRUE(FileExists(nested));
}

// Lines after 44 are ignored, so the padding changes nothing until the file passes the bound.
TEST_F(ConfigFileTest, OnlyARegularFileOfSettingsSizeIsReadTheRestCountsAsNoFile)
{
    const QByteArray custom = savedBytes(customSettings(), kCustomWindow);
    QString noNode;
    const auto writePadded = [&](qint64 size) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(custom + QByteArray(static_cast<qsizetype>(size - custom.size()), 'x'));
    };
    const struct
    {
        const char* what;
        std::function<void()> place;
        bool read;
    } rows[] = {
        {"at the bound", [&] { writePadded(ConfigLayout::kMaxFileBytes); }, true},
        {"one byte over", [&] { writePadded(ConfigLayout::kMaxFileBytes + 1); }, false},
#ifndef Q_OS_WIN // POSIX cases: Windows has no pipes in its file system, nor links to devices
        {"a link to an endless device of the test's own",
         [&] {
             const QString node = dir.filePath(QStringLiteral("node"));
             noNode = DeviceNode::makeEndless(node);
             ASSERT_TRUE(QFile::link(noNode.isEmpty() ? node : dir.path(), path));
         },
         false},
        {"a pipe nobody writes to",
         [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }, false},
#endif
    };
    for (const auto& row : rows) {
        QFile::remove(path);
        row.place();
        const Loaded l = load();
        EXPECT_EQ(l.result.complete(), row.read) << row.what;
        EXPECT_TRUE(l.settings == (row.read ? customSettings() : Settings{})) << row.what;
        EXPECT_EQ(l.window, row.read ? kCustomWindow : kStartWindow) << row.what;
        EXPECT_EQ(l.result.linesApplied, row.read ? 44 : 0) << row.what;
    }
    if (!noNode.isEmpty())
        GTEST_SKIP() << "the other cases passed; the device's was a link to a folder: "
                     << noNode.toStdString();
}

#ifndef Q_OS_WIN // a POSIX case: Windows has no pipes in its file system
TEST_F(ConfigFileTest, FileExistsAnswersAtOnceForAPipe)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_TRUE(FileExists(path)) << "it can be opened, so the reset command is offered for it";
}
#endif

// Read back from a quoted value, a text with a comma must not split into two lines at the next start.
TEST_F(ConfigFileTest, ATextWithACommaIsWrittenQuotedAndReadsBackWhole)
{
    ASSERT_TRUE(SaveConfiguration(path, customSettings(), kCustomWindow));
    QList<QByteArray> lines = linesOf(fileBytes());
    lines[41] = "\"Eight, quoted\"";
    writeLines(lines);
    const Loaded first = load();
    ASSERT_EQ(first.settings.ProfileSlots[8], "Eight, quoted");

    ASSERT_TRUE(SaveConfiguration(path, first.settings, first.window));
    EXPECT_EQ(linesOf(fileBytes())[41], "\"Eight, quoted\"");
    const Loaded again = load();
    EXPECT_TRUE(again.result.complete()) << again.result.error.toStdString();
    EXPECT_TRUE(again.settings == first.settings);
}

// A value's meaning is its line number alone. Each line in turn holds a value away from its default:
// the writer must put it on that line and nowhere else, and the reader must take it from there into
// that setting alone. Two lines swapped in both the writer and the reader fail here.
TEST_F(ConfigFileTest, EachLineHoldsItsOwnSettingAtItsNumber)
{
    using Change = std::function<void(Settings&, WindowTwips&)>;
    struct Row
    {
        int line;
        QByteArray text;
        Change change;
    };
    std::vector<Row> rows = {
        {2, " 1234.5 ", [](Settings&, WindowTwips& w) { w.Left = 1234.5f; }},
        {3, "-300 ", [](Settings&, WindowTwips& w) { w.Top = -300; }},
        {4, " 7215 ", [](Settings&, WindowTwips& w) { w.Width = 7215; }},
        {5, " 2055 ", [](Settings&, WindowTwips& w) { w.Height = 2055; }},
        {6, "False", [](Settings& s, WindowTwips&) { s.MixerVisible = false; }},
        {7, "True", [](Settings& s, WindowTwips&) { s.ShowGraduations = true; }},
        {8, "True", [](Settings& s, WindowTwips&) { s.SpaceSlidersEvenly = true; }},
        {9, "True", [](Settings& s, WindowTwips&) { s.AutoHide = true; }},
        {10, "True", [](Settings& s, WindowTwips&) { s.AlwaysOnTop = true; }},
        {11, "False", [](Settings& s, WindowTwips&) { s.ShowToolTips = false; }},
        {12, "False", [](Settings& s, WindowTwips&) { s.SaveMarker = false; }},
        {13, "True", [](Settings& s, WindowTwips&) { s.ShowSkin = true; }},
        {14, "True", [](Settings& s, WindowTwips&) { s.PointedSliders = true; }},
        {15, "True", [](Settings& s, WindowTwips&) { s.SingleSliderMode = true; }},
        {16, " 7 ", [](Settings& s, WindowTwips&) { s.SelectedSlider = 7; }},
        {17, "True", [](Settings& s, WindowTwips&) { s.ReverseTrebBassLogic = true; }},
        {18, "True", [](Settings& s, WindowTwips&) { s.ShowTrebBass = true; }},
        {19, "-120 ", [](Settings& s, WindowTwips&) { s.TimerWindowLeft = -120; }},
        {20, " 32767 ", [](Settings& s, WindowTwips&) { s.TimerWindowTop = 32767; }},
        {21, " 23 ", [](Settings& s, WindowTwips&) { s.TimedMuteHour = 23; }},
        {22, " 59 ", [](Settings& s, WindowTwips&) { s.TimedMuteMinute = 59; }},
        {23, " 6 ", [](Settings& s, WindowTwips&) { s.TimedUnmuteHour = 6; }},
        {24, " 30 ", [](Settings& s, WindowTwips&) { s.TimedUnmuteMinute = 30; }},
        {25, "True", [](Settings& s, WindowTwips&) { s.TimedMuteActive = true; }},
        {26, "True", [](Settings& s, WindowTwips&) { s.TimedUnmuteActive = true; }},
        {27, " 12648430 ", [](Settings& s, WindowTwips&) { s.BackColor = 0x00C0FFEE; }},
        {28, "-32768 ", [](Settings& s, WindowTwips&) { s.SettingsWindowLeft = -32768; }},
        {29, " 15 ", [](Settings& s, WindowTwips&) { s.SettingsWindowTop = 15; }},
        {30, " 300 ", [](Settings& s, WindowTwips&) { s.ColorWindowLeft = 300; }},
        {31, " 450 ", [](Settings& s, WindowTwips&) { s.ColorWindowTop = 450; }},
        {32, " 600 ", [](Settings& s, WindowTwips&) { s.ProfilesWindowLeft = 600; }},
        {33, " 750 ", [](Settings& s, WindowTwips&) { s.ProfilesWindowTop = 750; }},
        {44, "True", [](Settings& s, WindowTwips&) { s.StartWithDefaultProfile = true; }},
    };
    for (int slot = 0; slot < Settings::kSlots; ++slot)
        rows.push_back({34 + slot, "Night " + QByteArray::number(slot), [slot](Settings& s, WindowTwips&) {
                            s.ProfileSlots[slot] = QStringLiteral("Night %1").arg(slot);
                        }});
    ASSERT_EQ(rows.size(), std::size_t{ConfigLayout::kLines - 1}) << "every line after the header";

    const QList<QByteArray> defaults = linesOf(FormatConfiguration(Settings{}, kStartWindow));
    ASSERT_EQ(defaults.size(), ConfigLayout::kLines);
    for (const Row& row : rows) {
        SCOPED_TRACE("line " + std::to_string(row.line));
        const std::size_t at = static_cast<std::size_t>(row.line - 1);
        ASSERT_NE(defaults[at], row.text) << "the value is not the default";
        Settings changed;
        WindowTwips changedWindow = kStartWindow;
        row.change(changed, changedWindow);

        QList<QByteArray> expected = defaults;
        expected[at] = row.text;
        EXPECT_EQ(linesOf(FormatConfiguration(changed, changedWindow)), expected) << "written";

        ASSERT_NO_FATAL_FAILURE(writeLines(expected));
        const Loaded l = load();
        EXPECT_TRUE(l.result.complete()) << l.result.error.toStdString();
        EXPECT_TRUE(l.settings == changed) << "read";
        EXPECT_EQ(l.window, changedWindow) << "read";
    }
}
