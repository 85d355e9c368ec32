#include "tools/FrmTimer.h"
#include "FakeToolHost.h"
#include "ShowActive.h"
#include "tools/ClickLabel.h"
#include "tools/ShapeBox.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <optional>

namespace {
struct TimerWindow : ::testing::Test
{
    FakeToolHost host;
    std::unique_ptr<FrmTimer> window;

    void open()
    {
        window = std::make_unique<FrmTimer>(host);
        ASSERT_TRUE(showActive(*window));
    }
    template <class T> T* control(const char* name, int k)
    {
        return window->findChild<T*>(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(k));
    }
    QString text(const char* name, int k) { return control<QLabel>(name, k)->text(); }
};
} // namespace

TEST_F(TimerWindow, ANewWindowShowsTheStoredTimes)
{
    open();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(text("Label1", k), QStringLiteral("00"));
    EXPECT_EQ(text("Label3", 0), QStringLiteral("12:00 AM"));
    EXPECT_EQ(text("Label3", 1), QStringLiteral("12:00 AM"));
    EXPECT_EQ(control<QCheckBox>("ChkActivated", 0)->text(), QStringLiteral("Deactivated"));

    window->close();
    host.s.TimedMuteHour = 13;
    host.s.TimedMuteMinute = 7;
    host.s.TimedUnmuteHour = 7;
    host.s.TimedUnmuteMinute = 30;
    host.s.TimedUnmuteActive = true;
    open();
    EXPECT_EQ(control<QScrollBar>("VScroll1", 0)->value(), 23 - 13);
    EXPECT_EQ(text("Label1", 0), QStringLiteral("13"));
    EXPECT_EQ(text("Label1", 1), QStringLiteral("07"));
    EXPECT_EQ(text("Label3", 0), QStringLiteral("1:07 PM"));
    EXPECT_EQ(text("Label3", 1), QStringLiteral("7:30 AM"));
    EXPECT_TRUE(control<QCheckBox>("ChkActivated", 1)->isChecked());
    EXPECT_EQ(control<QCheckBox>("ChkActivated", 1)->text(), QStringLiteral("Activated!"));
    EXPECT_EQ(control<ShapeBox>("Shape2", 1)->borderColor(), QColor(0, 192, 0));
}

TEST_F(TimerWindow, BarsShowMaximumMinusValue)
{
    open();
    QScrollBar* hour = control<QScrollBar>("VScroll1", 2);
    QScrollBar* minute = control<QScrollBar>("VScroll1", 3);
    hour->setValue(23 - 12);
    minute->setValue(59 - 5);
    EXPECT_EQ(host.s.TimedUnmuteHour, 12);
    EXPECT_EQ(host.s.TimedUnmuteMinute, 5);
    EXPECT_EQ(text("Label1", 2), QStringLiteral("12"));
    EXPECT_EQ(text("Label3", 1), QStringLiteral("12:05 PM"));

    // The up arrow counts up; at the top end (23) it does nothing more.
    hour->setValue(1);
    hour->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(host.s.TimedUnmuteHour, 23);
    hour->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(host.s.TimedUnmuteHour, 23);
}

TEST_F(TimerWindow, TitleAndCaptionClicksToggleTheBox)
{
    open();
    QCheckBox* box = control<QCheckBox>("ChkActivated", 1);
    for (const char* label : {"Label4", "Label3"}) {
        emit control<ClickLabel>(label, 1)->clicked();
        EXPECT_TRUE(box->isChecked()) << label;
        EXPECT_TRUE(host.s.TimedUnmuteActive);
        EXPECT_EQ(box->text(), QStringLiteral("Activated!"));
        EXPECT_EQ(control<ShapeBox>("Shape2", 1)->borderColor(), QColor(0, 192, 0));
        EXPECT_TRUE(host.commandChecked(Command::TimedMute));

        emit control<ClickLabel>(label, 1)->clicked();
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(host.s.TimedUnmuteActive);
        EXPECT_EQ(box->text(), QStringLiteral("Deactivated"));
        EXPECT_EQ(control<ShapeBox>("Shape2", 1)->borderColor(), window->palette().color(QPalette::Dark));
        EXPECT_FALSE(host.commandChecked(Command::TimedMute));
    }
    control<QCheckBox>("ChkActivated", 0)->click();
    EXPECT_EQ(control<ShapeBox>("Shape2", 0)->borderColor(), QColor(192, 0, 0));
    EXPECT_TRUE(host.commandChecked(Command::TimedMute));
}

// Translated titles never lose a word: they wrap at blanks, and a word too wide for the room widens the
// window.
TEST_F(TimerWindow, LongTitlesWrapOrWidenTheWindowButAreNeverCut)
{
    const struct
    {
        QString mute;
        QString unmute;
        std::optional<bool> wider; // none: it depends on the font
    } cases[] = {
        {QStringLiteral("Timed Mute"), QStringLiteral("Timed Unmute"), false},
#ifdef Q_OS_WIN // Wine's and Windows' fonts set "Zeitgesteuert" wider or narrower than the room
        {QStringLiteral("Zeitgesteuert stumm"), QStringLiteral("Zeitgesteuert wieder laut"), std::nullopt},
#else
        {QStringLiteral("Zeitgesteuert stumm"), QStringLiteral("Zeitgesteuert wieder laut"), false},
#endif
        {QStringLiteral("Zeitgesteuerte"), QStringLiteral("Stummschaltungsaufhebungszeitpunkt"), true},
    };
    for (const auto& c : cases) {
        host.texts.TimedMuteText = c.mute;
        host.texts.TimedUnmuteText = c.unmute;
        open();
        if (c.wider) {
            EXPECT_EQ(window->width() > FrmTimer::designClientSize().width(), *c.wider)
                << c.unmute.toStdString();
        }
        for (int k = 0; k < 2; ++k) {
            auto* title = control<QLabel>("Label4", k);
            const QFontMetrics metrics(title->font());
            for (const QString& word : title->text().split(u' '))
                EXPECT_LE(metrics.horizontalAdvance(word), title->width()) << word.toStdString();
            const int height = title->wordWrap() ? title->heightForWidth(title->width()) : metrics.height();
            EXPECT_LE(height, title->height()) << title->text().toStdString();
            const QRect inFrame = title->geometry();
            EXPECT_TRUE(title->parentWidget()->rect().contains(inFrame)) << title->text().toStdString();
            EXPECT_LE(inFrame.bottom(), control<QCheckBox>("ChkActivated", k)->y()) << "above the check box";
            EXPECT_LE(title->parentWidget()->geometry().right(), window->width() - 1) << "the frame fits";
        }
    }
}
