// The German number patterns and the escaped tool tips.
#include "core/formate.h"
#include "platform/tooltip.h"

#include <gtest/gtest.h>

TEST(Formate, GermanPatternsAsTheWindowsShowThem)
{
    struct Fall {
        double wert;
        QStringView muster;
        const char* text;
    };
    // Halves round away from zero: 2.5 gives 3, where rounding to even would give 2, and 0.125
    // gives 0,13. A pattern ending in # leaves zero blank, also when the value only rounds to
    // zero, as 0.4 does; one ending in 0 prints it. -0.001 rounds to zero and must lose its minus
    // sign.
    const Fall faelle[] = {
        {0, u"#,##0", "0"},           {1240, u"#,##0", "1.240"},         {-1234567, u"#,##0", "-1.234.567"},
        {0, u"###,##0", "0"},         {999999, u"###,##0", "999.999"},   {2.5, u"#,##0", "3"},
        {0, u"###,###", ""},          {0, u"#,###", ""},                 {12345, u"###,###", "12.345"},
        {0.4, u"#,###", ""},          {1234.5, u"###,##0.00", "1.234,50"}, {0, u"###,##0.00", "0,00"},
        {-0.001, u"###,##0.00", "0,00"}, {0.125, u"###,##0.00", "0,13"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FormatDeutsch(f.wert, f.muster), QString::fromUtf8(f.text)) << f.wert << " " << f.muster.toString().toStdString();
    // Whole numbers beyond a double's precision stay exact.
    EXPECT_EQ(FormatDeutsch(qint64(9007199254740993), kFormatAnzahl), "9.007.199.254.740.993");
    EXPECT_EQ(FormatDeutsch(0, kFormatLeerBeiNull), "");
    EXPECT_EQ(formatAnzahl(5000), "5.000");
}

TEST(Formate, ToolTipsAreEscaped)
{
    EXPECT_EQ(platform::ToolTipText("A & B", "x < 3"), "<b>A &amp; B</b><br>x &lt; 3");
    EXPECT_EQ(platform::ToolTipText("", ""), "");
    // Without a title the escaped text stands alone, with neither the bold part nor the line
    // break.
    EXPECT_EQ(platform::ToolTipText("", "<i>"), "&lt;i&gt;");
}
