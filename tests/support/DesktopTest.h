#pragma once
// The usual start of an end-to-end test: a private display and sound server with the demo streams,
// skipped when a program it needs is not installed; the program itself when the test asks.

#include "DesktopSession.h"

#include <gtest/gtest.h>

class DesktopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const QString missing = DesktopSession::missingProgram(false); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString() << " is not installed";
        ASSERT_TRUE(session.startDisplay()) << session.logs().toStdString();
        ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
    }
    // Whether SetUp got the session going; a subclass's SetUp goes on only then.
    bool ready() const { return !IsSkipped() && !HasFatalFailure(); }

    // Starts Sonabar and waits for its window, with these options.
    void startSonabar(const QStringList& args = {})
    {
        ASSERT_TRUE(session.startSonabar(args)) << session.logs().toStdString();
        ASSERT_TRUE(session.waitForMainWindow()) << session.logs().toStdString();
    }
    void setSinkPercent(int percent)
    {
        ASSERT_TRUE(session.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("demo"),
                                   QString::number(percent) + QLatin1Char('%')}));
    }

    DesktopSession session;
};
