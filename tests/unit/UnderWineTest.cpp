// What the Windows program does Wine's way is done only where Wine is; these tests run under Wine
// here, natively on a Windows machine.
#include <QtGlobal>
#ifdef Q_OS_WIN
#include "core/win/UnderWine.h"

#include <gtest/gtest.h>

TEST(UnderWine, WineIsToldFromWindowsByItsOwnNtdll)
{
    // Wine hands the Unix environment on; Windows has no such variable of its own.
    EXPECT_EQ(runningUnderWine(), qEnvironmentVariableIsSet("WINEPREFIX"));
}
#endif
