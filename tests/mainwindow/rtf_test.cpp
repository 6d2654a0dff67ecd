/*
 * Runs RTF through the reader and checks the HTML that comes out. One test builds its own small
 * RTF text and calls RtfLesen and RtfNachHtml one after the other, so that the paragraph flags can
 * be checked in between. The other goes from a file path to HTML in one call of RtfDateiNachHtml,
 * also for a path that does not exist.
 */
#include "mainwindow/modRtf.h"
#include "support/testenv.h"

#include <QFile>

using namespace tipplisten;

TEST(RtfLeser, SampleWithUmlautsFormatsAndSkippedTables)
{
    // The control word uc2 announces two fallback characters after a Unicode value, so both 80
    // bytes go with 8364 and a single € remains. A negative value counts down from 65536: -3 is
    // 65533, U+FFFD.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier New;}}"
        "{\\colortbl;\\red0\\green0\\blue255;}{\\*\\generator Schreiber 1.0;}{\\info{\\title Titel}}\r\n"
        "\\pard\\qc\\b Lizenz f\\'fcr \\i Gr\\'f6\\'dfe\\i0\\b0\\par\r\n"
        "\\pard Stra\\u223?e, \\uc2\\u8364\\'80\\'80 und \\u-3\\'3f{\\b fett}\\b0  normal\\line neue Zeile\\tab x\\par\r\n"
        "\\par\r\n"
        "a < b & c \\{\\}\\\\\\~\\ul u\\ulnone , \\plain Ende}";
    const auto absaetze = RtfLesen(rtf);
    ASSERT_EQ(absaetze.size(), 4u);
    EXPECT_TRUE(absaetze[0].zentriert);
    EXPECT_FALSE(absaetze[1].zentriert);
    EXPECT_EQ(RtfNachHtml(absaetze),
              QString::fromUtf8("<html><body>\n"
                                "<p align=\"center\"><b>Lizenz für </b><b><i>Größe</i></b></p>\n"
                                "<p>Straße, € und \xEF\xBF\xBD<b>fett</b> normal<br>neue Zeile&nbsp;&nbsp;&nbsp;&nbsp;x</p>\n"
                                "<p>&nbsp;</p>\n"
                                "<p>a &lt; b &amp; c {}\\\xC2\xA0<u>u</u>, Ende</p>\n"
                                "</body></html>\n"));
}

TEST(RtfLeser, ShippedLicenceReadsAsGermanText)
{
    const QString html = RtfDateiNachHtml(QStringLiteral(QUOTARA_DIST "/Dokumente/Lizenztext.rtf"));
    EXPECT_TRUE(html.contains(QStringLiteral("Lizenz")));
    EXPECT_TRUE(html.contains(QString::fromUtf8("für")));
    EXPECT_FALSE(html.contains(QStringLiteral("Arial")));
    EXPECT_FALSE(html.contains(QLatin1Char('\\')));
    EXPECT_EQ(RtfDateiNachHtml(QStringLiteral("/nicht/vorhanden.rtf")), QString());
}
