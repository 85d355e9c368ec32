#include "extras/LanguageFile.h"
#include "core/DelimitedReader.h"

#ifndef Q_OS_WIN
#include "DeviceNode.h"
#endif

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sys/stat.h>

namespace {

const QString kHeader = QStringLiteral("Sonabar language file\r\nfree text\r\nmore free text\r\n");

// Entries 4.. as lines after the three free ones.
QString file(const QStringList& lines)
{
    return kHeader + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QStringList allEntries(const QString& prefix)
{
    QStringList lines;
    for (int e = LanguageTable::kFirstEntry; e <= LanguageTable::kLastEntry; ++e)
        lines << QStringLiteral("{%1%2} label %2").arg(prefix).arg(e);
    return lines;
}

QStringList readAll(const QString& text)
{
    DelimitedReader reader(text);
    QStringList entries;
    while (const auto e = reader.next())
        entries << e->text;
    return entries;
}

LanguageTexts loadBytes(const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Language.txt"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    return LoadLanguageFile(path);
}

} // namespace

TEST(LanguageReader, SplitsLikeTheConfigurationFile)
{
    const struct
    {
        const char* text;
        QStringList entries;
    } rows[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"  padded \t\r\n", {"padded"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"{A},{B} rest\r\n", {"{A}", "{B} rest"}},
        {"\"{Stumm, laut}\" ignored, next\r\n", {"{Stumm, laut}", "next"}},
        {"a,\r\nb", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"", {}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(readAll(QString::fromUtf8(r.text)), r.entries) << r.text;
}

TEST(LanguageFile, ExtractCaptionTakesTheBracesAndTheFirstAt)
{
    const struct
    {
        const char* entry;
        std::optional<QString> caption;
    } rows[] = {
        {"{@Stumm} 35 mute", "&Stumm"},
        {"{@Datei @Neu}", "&Datei @Neu"},
        {"{&Exit && Close}", "&Exit && Close"},
        {"{}", ""},
        {"label {x} {y}", "x"},
        {"no opening brace}", "no opening brace"},
        {"{no closing brace", std::nullopt},
        {"plain text", std::nullopt},
        {"", std::nullopt},
        {"}{reversed}", std::nullopt},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ExtractCaption(QString::fromUtf8(r.entry)), r.caption) << r.entry;
}

TEST(LanguageFile, ReadingStopsAtTheFirstBadEntryAndKeepsWhatCameBefore)
{
    const struct
    {
        const char* label;
        QString text;
        QStringList captions;
    } rows[] = {
        {"only three entries", kHeader, {}},
        {"fewer than three", QStringLiteral("one\r\ntwo\r\n"), {}},
        {"empty braces", file({"{}", "{B}"}), {"", "B"}},
        {"an empty line", file({"{A}", "{B}", "", "{D}"}), {"A", "B"}},
        {"a blank line", file({"{A}", "   ", "{C}"}), {"A"}},
        {"text without braces", file({"{A}", "Help", "{C}"}), {"A"}},
        {"a comma splits a line", file({"{A}, a label", "{C}"}), {"A"}},
        {"both pieces braced shift the rows", file({"{A},{B}", "{C}"}), {"A", "B", "C"}},
        {"a quoted entry keeps its comma", file({"\"{Stumm, laut}\" label", "{C}"}), {"Stumm, laut", "C"}},
    };
    for (const auto& r : rows) {
        const std::vector<QString> captions = ReadLanguageText(r.text).captions;
        EXPECT_EQ(QStringList(captions.begin(), captions.end()), r.captions) << r.label;
    }
}

TEST(LanguageFile, EntriesAfterTheLastAreNotRead)
{
    const int next = LanguageTable::kLastEntry + 1;
    QStringList lines = allEntries("x");
    lines << QStringLiteral("{%1}").arg(next) << "not an entry";
    const LanguageTexts t = ReadLanguageText(file(lines));
    EXPECT_TRUE(t.complete());
    EXPECT_EQ(t.caption(57), "x57");
    EXPECT_EQ(t.caption(LanguageTable::kLastEntry), QStringLiteral("x%1").arg(LanguageTable::kLastEntry));
    EXPECT_EQ(t.caption(next), std::nullopt);
}

TEST(LanguageFile, AFileThatEndsAfterEntry57SetsAllItsCaptions)
{
    // The files written before the program's own items were added: theirs stay in English.
    const QStringList classic = allEntries("c").mid(0, LanguageTable::kLastClassicEntry - 3);
    for (const QString& tail : {QString(), QStringLiteral("\r\n"), QStringLiteral("a note without braces")}) {
        const LanguageTexts t = ReadLanguageText(file(classic) + tail);
        EXPECT_EQ(t.captions.size(), std::size_t(LanguageTable::kLastClassicEntry - 3)) << tail.toStdString();
        EXPECT_EQ(t.caption(57), "c57");
        EXPECT_EQ(t.caption(58), std::nullopt);
        for (const auto& [target, text] : t.assignments())
            EXPECT_NE(target, TextTarget{Submenu::OutputDevice});
    }
}

TEST(LanguageTable, EveryEntrySetsItsTargets)
{
    std::map<int, int> entryOfCommand;
    std::vector<UiTextField> uiTexts;
    int checks = 0;
    for (int e = LanguageTable::kFirstEntry; e <= LanguageTable::kLastEntry; ++e) {
        const auto targets = LanguageTable::targets(e);
        ASSERT_FALSE(targets.empty()) << e;
        for (const TextTarget& t : targets) {
            if (const auto* c = std::get_if<Command>(&t)) {
                EXPECT_TRUE(entryOfCommand.emplace(int(*c), e).second) << "command set twice, entry " << e;
            }
            if (const auto* f = std::get_if<UiTextField>(&t)) {
                EXPECT_EQ(std::count(uiTexts.begin(), uiTexts.end(), *f), 0) << "text set twice, entry " << e;
                uiTexts.push_back(*f);
            }
            if (const auto* tc = std::get_if<ToolControl>(&t);
                tc && tc->which == ToolControl::SettingsCheck) {
                EXPECT_EQ(tc->index, e - 10);
                ++checks;
            }
        }
    }
    EXPECT_EQ(uiTexts.size(), 21u);
    EXPECT_EQ(checks, 10);
    // The menu items the file leaves in English.
    std::set<int> untouched;
    for (int c = 0; c < int(Command::Count); ++c) {
        if (!entryOfCommand.count(c))
            untouched.insert(c);
    }
    EXPECT_EQ(untouched,
              (std::set<int>{int(Command::Email), int(Command::ControlKeysInfo), int(Command::ResetDefault),
                             int(Command::AudioProfiles), int(Command::Tiny)}));
    EXPECT_EQ(entryOfCommand[int(Command::AutoHide)], 10);
    EXPECT_EQ(entryOfCommand[int(Command::ExitAndCloseSonabar)], 39);

    const auto row = [](int e) {
        const auto targets = LanguageTable::targets(e);
        return std::vector<TextTarget>(targets.begin(), targets.end());
    };
    EXPECT_EQ(row(4), std::vector<TextTarget>{Submenu::AboutSonabar});
    EXPECT_EQ(row(33), (std::vector<TextTarget>{Command::SizeToWinAmp, WinAmpCaptionBase{}}));
    EXPECT_EQ(row(40), (std::vector<TextTarget>{ToolControl{ToolControl::SettingsOk},
                                                ToolControl{ToolControl::TimerOk},
                                                ToolControl{ToolControl::ColorOk}, &UiTexts::OkText}));
    EXPECT_EQ(row(46),
              (std::vector<TextTarget>{ToolControl{ToolControl::ColorOption, 1}, &UiTexts::DefaultText}));
    EXPECT_EQ(row(54), std::vector<TextTarget>{LineName::Treble});
    EXPECT_EQ(row(55), std::vector<TextTarget>{LineName::Bass});
    EXPECT_EQ(row(58), std::vector<TextTarget>{Submenu::OutputDevice});
    EXPECT_EQ(row(59), std::vector<TextTarget>{Command::MediaKeys});
    EXPECT_EQ(row(60), std::vector<TextTarget>{Command::ShowLevelChanges});
    EXPECT_EQ(row(61), std::vector<TextTarget>{Command::ApplicationIcons});
    EXPECT_EQ(row(62), std::vector<TextTarget>{Command::ReverseTrayWheel});
    EXPECT_EQ(row(63), std::vector<TextTarget>{Command::MuteMicrophone});
    EXPECT_EQ(row(64), std::vector<TextTarget>{Command::InputStrip});
    EXPECT_EQ(row(65), std::vector<TextTarget>{Command::NextOutput});
    EXPECT_EQ(row(66), std::vector<TextTarget>{&UiTexts::PlayOnText});
    EXPECT_EQ(row(68), std::vector<TextTarget>{&UiTexts::MicrophoneMutedText});
    EXPECT_TRUE(LanguageTable::targets(3).empty());
    EXPECT_TRUE(LanguageTable::targets(LanguageTable::kLastEntry + 1).empty());
}

TEST(LanguageFile, Entry54RenamesTheTrebleLineOnly)
{
    QStringList lines = allEntries("e");
    lines[54 - 4] = "{Höhen} treble";
    const auto assignments = ReadLanguageText(file(lines)).assignments();
    std::vector<QString> treble;
    for (const auto& [target, text] : assignments) {
        if (target == TextTarget{LineName::Treble})
            treble.push_back(text);
    }
    EXPECT_EQ(treble, std::vector<QString>{QStringLiteral("Höhen")});
}

TEST(LanguageFile, PartialFileSetsTheUiTextsItReached)
{
    QStringList lines = allEntries("t");
    lines = lines.mid(0, 44 - 4 + 1); // entries 4..44, the file ends there
    UiTexts ui;
    ApplyToUiTexts(ReadLanguageText(file(lines)), ui);
    EXPECT_EQ(ui.AdvancedControlText, "t34");
    EXPECT_EQ(ui.MuteText, "t35");
    EXPECT_EQ(ui.OkText, "t40");
    EXPECT_EQ(ui.DeactivatedText, "t44");
    EXPECT_EQ(ui.BackColorText, UiTexts{}.BackColorText);
    EXPECT_EQ(ui.ProductText, UiTexts{}.ProductText);
}

TEST(LanguageFile, Windows1252AndUtf8GiveTheSameCaptions)
{
    const QString caption = QStringLiteral("Über € „Zitat“ Straße • Grün");
    const QByteArray utf8 = (kHeader + "{" + caption + "}\r\n").toUtf8();
    const QByteArray cp1252 = kHeader.toLatin1() + "{\xDC"
                                                   "ber \x80 \x84Zitat\x93 Stra\xDF"
                                                   "e \x95 Gr\xFCn}\r\n";
    const QByteArray bom = "\xEF\xBB\xBF" + utf8;
    for (const QByteArray& bytes : {utf8, cp1252, bom}) {
        const LanguageTexts t = loadBytes(bytes);
        EXPECT_EQ(t.caption(4), caption);
    }
}

TEST(LanguageFile, MissingFileReadsNothing)
{
    EXPECT_TRUE(LoadLanguageFile(QStringLiteral("/nonexistent/Language.txt")).captions.empty());
}

TEST(LanguageFile, ShippedGermanFileLoadsCompletely)
{
    const LanguageTexts t =
        LoadLanguageFile(QStringLiteral(SONABAR_SOURCE_DIR "/src/resources/Language.de.txt"));
    ASSERT_TRUE(t.complete()) << "stopped after " << t.captions.size() << " captions";
    for (int e = LanguageTable::kFirstEntry; e <= LanguageTable::kLastEntry; ++e)
        EXPECT_FALSE(t.caption(e)->isEmpty()) << e;
    EXPECT_EQ(t.caption(4), "&Über Sonabar");
    EXPECT_EQ(t.caption(35), "&Stumm") << "the quoted entry";
    EXPECT_EQ(t.caption(39), "&Beenden && Sonabar schließen");
    EXPECT_EQ(t.caption(54), "Höhen");
    EXPECT_EQ(t.caption(58), "A&usgabegerät");
    UiTexts ui;
    ApplyToUiTexts(t, ui);
    EXPECT_EQ(ui.MuteText, "Stumm") << "a tool-tip word shows no access-key mark";
    EXPECT_EQ(ui.AdvancedControlText, "Erweiterte Steuerung #1");
    EXPECT_EQ(ui.GreenText, "Grün");
    EXPECT_EQ(ui.DefaultText, "&Standard");
}

TEST(LanguageFile, CaptionsAreCutAt256Characters)
{
    const QString a255(255, u'a');
    const QString smiley = QStringLiteral("\U0001F600"); // two UTF-16 units
    const struct
    {
        QString caption;
        QString expected;
    } rows[] = {
        {a255, a255},
        {a255 + u'b', a255 + u'b'},
        {a255 + QStringLiteral("bc"), a255 + u'b'},
        {QStringLiteral("@x@") + QString(300, u'y'), QStringLiteral("&x@") + QString(253, u'y')},
        {a255 + smiley, a255}, // never half a character
    };
    for (const auto& row : rows) {
        const auto caption = ExtractCaption(u'{' + row.caption + QStringLiteral("} label"));
        ASSERT_TRUE(caption.has_value());
        EXPECT_EQ(*caption, row.expected) << row.caption.size();
    }
}

TEST(LanguageFile, OfAFileBeyondTheBoundTheLineThatCrossesItEndsTheReading)
{
    QByteArray bytes = kHeader.toLatin1();
    for (int e = 4; e <= 10; ++e)
        bytes += "{E" + QByteArray::number(e) + "}\r\n";
    // Entry 11 runs across the bound; entry 12 lies behind it.
    bytes += "{" + QByteArray(static_cast<qsizetype>(LanguageLimits::kMaxFileBytes), 'W') + "}\r\n{E12}\r\n";
    const LanguageTexts cut = loadBytes(bytes);
    EXPECT_EQ(cut.captions.size(), 7u);
    EXPECT_EQ(cut.caption(10), "E10");

    // The whole translation within the bound, then lines of padding: all of it is read.
    QByteArray padded = file(allEntries(QStringLiteral("p"))).toUtf8();
    while (padded.size() <= LanguageLimits::kMaxFileBytes)
        padded += QByteArray(1000, 'x') + "\r\n";
    EXPECT_TRUE(loadBytes(padded).complete());
}

#ifndef Q_OS_WIN // POSIX cases: Windows has no pipes in its file system, nor links to devices
TEST(LanguageFile, APathThatIsNoRegularFileReadsNothingAndDoesNotWait)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("Language.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_TRUE(LoadLanguageFile(pipe).captions.empty());
    const QString node = dir.filePath(QStringLiteral("node"));
    if (const QString why = DeviceNode::makeEndless(node); !why.isEmpty())
        GTEST_SKIP() << "the pipe's case passed; " << why.toStdString();
    const QString link = dir.filePath(QStringLiteral("zero.txt"));
    ASSERT_TRUE(QFile::link(node, link));
    EXPECT_TRUE(LoadLanguageFile(link).captions.empty());
}
#endif

TEST(LanguageFile, AccessKeyMarksLeaveTheToolTipWordsOfMenuEntries)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&Stumm", "Stumm"}, {"Rock && Roll", "Rock & Roll"}, {"A&b&&c&", "Ab&c&"}, {"", ""}};
    for (const auto& [caption, plain] : cases)
        EXPECT_EQ(withoutAccessKeys(QString::fromUtf8(caption)), QString::fromUtf8(plain)) << caption;
}
