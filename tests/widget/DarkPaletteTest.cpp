// Every tool window under a dark palette (as qt6ct's "darker" or Plasma's Breeze Dark give): each text
// stands out from what is painted behind it by at least 4.5 : 1, the fixed light boxes included, and
// also while a box or button flashes.
#include "FakeToolHost.h"
#include "tools/FrmAudioProfiles.h"
#include "tools/FrmColor.h"
#include "tools/FrmControlKeysInfo.h"
#include "tools/FrmSettings.h"
#include "tools/FrmTimer.h"
#include "tools/ToolWindows.h"
#include "tools/logic/ColourSweep.h"
#include "tools/logic/TextContrast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

QPalette darkPalette()
{
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(238, 238, 238);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Light, QColor(90, 90, 90));
        p.setColor(group, QPalette::Midlight, QColor(70, 70, 70));
        p.setColor(group, QPalette::Mid, QColor(45, 45, 45));
        p.setColor(group, QPalette::Dark, QColor(30, 30, 30));
        p.setColor(group, QPalette::Shadow, QColor(15, 15, 15));
        // Dark enough for its own white text: the style's drawing of it is not ours to judge.
        p.setColor(group, QPalette::Highlight, QColor(0, 70, 140));
        p.setColor(group, QPalette::HighlightedText, QColor(255, 255, 255));
        p.setColor(group, QPalette::ToolTipBase, window);
        p.setColor(group, QPalette::ToolTipText, text);
    }
    return p;
}

// The colour most pixels of the widget's area have in the window's picture: what its text is drawn on.
QColor backgroundOf(const QImage& picture, const QWidget* window, const QWidget* w)
{
    const QRect area = QRect(w->mapTo(window, QPoint(0, 0)), w->size()).intersected(picture.rect());
    QHash<QRgb, int> counts;
    QRgb best = 0;
    int most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = picture.pixel(x, y) | 0xff000000u;
            if (int n = ++counts[c]; n > most) {
                most = n;
                best = c;
            }
        }
    return QColor(best);
}

QString textOf(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    return {};
}

// Every shown text of the window, against its background; what fails, one line each.
QStringList unreadable(QWidget* window)
{
    const QImage picture = window->grab().toImage();
    QStringList bad;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || textOf(w).trimmed().isEmpty())
            continue;
        const QColor text = w->palette().color(w->foregroundRole());
        const QColor back = backgroundOf(picture, window, w);
        const double ratio = TextContrast::ratio(text, back);
        if (ratio < TextContrast::kReadable)
            bad << QStringLiteral("%1 \"%2\": %3 on %4, %5 : 1")
                       .arg(w->objectName(), textOf(w).left(20), text.name(), back.name())
                       .arg(ratio, 0, 'f', 1);
    }
    return bad;
}

class DarkPalette : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_before = QApplication::palette();
        QApplication::setPalette(darkPalette());
    }
    void TearDown() override { QApplication::setPalette(m_before); }

    QPalette m_before;
};

} // namespace

TEST_F(DarkPalette, EveryToolWindowsTextReadsOnItsBackground)
{
    FakeToolHost host;
    ToolWindows tools(host);
    const struct
    {
        const char* name;
        std::function<QWidget*()> open;
    } windows[] = {
        {"Audio Profiles",
         [&]() -> QWidget* {
             tools.openAudioProfiles();
             tools.audioProfiles()->toggleHelp(); // the help panels too
             return tools.audioProfiles();
         }},
        {"Timed Mute",
         [&]() -> QWidget* {
             tools.openTimedMute();
             return tools.timedMute();
         }},
        {"General Settings",
         [&]() -> QWidget* {
             tools.openGeneralSettings();
             return tools.generalSettings();
         }},
        {"Background Color",
         [&]() -> QWidget* {
             tools.openBackColor();
             return tools.backColor();
         }},
        {"Control Keys Info",
         [&]() -> QWidget* {
             tools.openControlKeysInfo();
             return tools.controlKeysInfo();
         }},
    };
    for (const auto& w : windows) {
        QWidget* window = w.open();
        ASSERT_NE(window, nullptr) << w.name;
        QTest::qWait(20);
        const QStringList bad = unreadable(window);
        EXPECT_TRUE(bad.isEmpty()) << w.name << ":\n" << bad.join(QLatin1Char('\n')).toStdString();
    }

    // Mid-flash: the name box's red and the buttons' pulse.
    FrmAudioProfiles* profiles = tools.audioProfiles();
    profiles->FlashNameBox(3);
    profiles->Load(2);
    QTest::qWait(ColourSweep::kDurationMs / 3);
    const QStringList bad = unreadable(profiles);
    EXPECT_TRUE(bad.isEmpty()) << "flashing:\n" << bad.join(QLatin1Char('\n')).toStdString();
}
