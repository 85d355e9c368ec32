#include "tools/logic/ColourValue.h"
#include "window/SystemColors.h"

#include <QApplication>
#include <gtest/gtest.h>

// One table answers for every window: the main window's colours and the colour window's agree.
TEST(ColourValue, SystemColoursComeFromOneTable)
{
    QPalette p;
    p.setColor(QPalette::Button, QColor(1, 2, 3));
    p.setColor(QPalette::Dark, QColor(4, 5, 6));
    p.setColor(QPalette::Base, QColor(250, 251, 252));
    p.setColor(QPalette::Light, QColor(7, 8, 9));
    p.setColor(QPalette::Active, QPalette::Highlight, QColor(10, 20, 200));
    p.setColor(QPalette::Inactive, QPalette::Highlight, QColor(100, 100, 120));
    const struct
    {
        std::uint32_t colour;
        QColor shown;
    } cases[] = {
        {0x8000000F, QColor(1, 2, 3)},       {0x80000010, QColor(4, 5, 6)},
        {0x80000005, QColor(250, 251, 252)}, {0x80000016, QColor(7, 8, 9)},
        {0x80000002, QColor(10, 20, 200)},   {0x80000003, QColor(100, 100, 120)},
        {0x800000EE, QColor(1, 2, 3)},       {0x00336699, QColor(153, 102, 51)},
    };
    for (const auto& c : cases) {
        const auto colour = static_cast<std::int32_t>(c.colour);
        EXPECT_EQ(toQColor(colour, p), c.shown) << std::hex << c.colour;
        EXPECT_EQ(shownRgb(colour, p), (Rgb{c.shown.red(), c.shown.green(), c.shown.blue()}))
            << std::hex << c.colour;
    }
    p.setColor(QPalette::Inactive, QPalette::Highlight, QColor(10, 20, 200));
    p.setColor(QPalette::Mid, QColor(11, 12, 13));
    EXPECT_EQ(toQColor(static_cast<std::int32_t>(0x80000003), p), QColor(11, 12, 13)) << "an undimmed style";

    for (std::uint32_t colour :
         {0x80000002u, 0x80000003u, 0x80000005u, 0x8000000Fu, 0x80000010u, 0x80000016u})
        EXPECT_EQ(toQColor(static_cast<std::int32_t>(colour)),
                  toQColor(static_cast<std::int32_t>(colour), QApplication::palette()))
            << std::hex << colour;
}
