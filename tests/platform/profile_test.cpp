/*
 * Runs the Windows-style settings calls against files in a test folder and compares the values
 * read or the exact bytes left on disk. Values go in through WritePrivateProfileString or, as if
 * from another program, through testenv::writeFile, and come back through GetPrivateProfileString,
 * whose default tells a missing key from an empty one. Later steps of a test build on the file the
 * earlier ones left, so their order matters. The conversion to and from Windows-1252 is also
 * checked by itself, without a file.
 */
#include "platform/codec1252.h"
#include "platform/profile.h"
#include "support/testenv.h"

#include <QFileInfo>

using platform::GetPrivateProfileString;
using platform::WritePrivateProfileString;

class ProfileTest : public ProgramFolderTest {};

TEST_F(ProfileTest, ReadsWithWindowsRules)
{
    // The second [Printer] must not win: Land is Bayern from the first, its trailing blank cut. Eq
    // splits at its first equals sign only, so its value is a=b.
    const QString ini = testenv::writeFile(path("a.ini"),
        "Vorab=ohne Abschnitt\r\n"
        "[Printer]\r\nLand = Bayern \r\nQ=\"quoted\"\r\nS='x'\r\nBlank= \r\n"
        "  Spaced Key  =  \" a b \"  \r\nTwice=\"\"x\"\"\r\nHalf=\"open\r\nMixed=\"x'\r\n"
        "Eq=a=b\r\nEmpty=\r\n"
        "[Programm]\r\nFormat=1;2;3;4\r\n[Printer]\r\nLand=Zweiter Abschnitt\r\n");
    struct Case { const char* section; const char* key; const char* expected; };
    const Case cases[] = {
        {"Printer", "Land", "Bayern"},
        {"PRINTER", "LAND", "Bayern"},
        {"printer", "land", "Bayern"},
        {"Printer", "Q", "quoted"},
        {"Printer", "S", "x"},
        {"Printer", "Blank", ""},
        {"Printer", "spaced key", " a b "},          // blanks around, then one pair of quotes
        {"Printer", "Twice", "\"x\""},               // only one pair goes
        {"Printer", "Half", "\"open"},
        {"Printer", "Mixed", "\"x'"},
        {"Printer", "Eq", "a=b"},
        {"Printer", "Empty", ""},
        {"Printer", "Vorab", "dflt"},                 // keys before the first section belong to none
        {"Programm", "Format", "1;2;3;4"},
        {"Programm", "Missing", "dflt"},
        {"Nosection", "Land", "dflt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "dflt", ini).toStdString(), c.expected)
            << c.section << "/" << c.key;
    EXPECT_EQ(GetPrivateProfileString("a", "b", "dflt", path("missing.ini")), "dflt");
}

TEST_F(ProfileTest, LongValueIsCutTo2047)
{
    const QString ini = path("a.ini");
    WritePrivateProfileString("S", "K", QString(3000, 'x'), ini);
    // One place of the buffer goes to the closing null, as in the Windows call: a size of 10 gives
    // nine characters, and without a size the read acts like one of 2048.
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", ini).size(), 2047);
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", ini, 10), "xxxxxxxxx");
}

TEST_F(ProfileTest, EveryReadSeesTheFileAsItIsNow)
{
    const QString ini = path("c.ini");
    WritePrivateProfileString("Programm", "MaxBar", " ", ini);
    EXPECT_EQ(GetPrivateProfileString("Programm", "MaxBar", "dflt", ini), "");   // one blank reads as ""
    testenv::writeFile(ini, "[Programm]\r\nMaxBar=2\r\n");                    // changed from outside
    // A copy kept in memory would still return the blank written first.
    EXPECT_EQ(GetPrivateProfileString("Programm", "MaxBar", "", ini), "2");
    WritePrivateProfileString("Programm", "MaxBar", "1", ini);
    EXPECT_EQ(GetPrivateProfileString("Programm", "MaxBar", "", ini), "1");
}

TEST_F(ProfileTest, WriteFailuresAreReportedNotThrown)
{
    // The folder is missing and is not created for the write, which returns false; the read falls
    // back to its default.
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", path("fehlt/x.ini")));
    EXPECT_FALSE(QFileInfo::exists(path("fehlt")));
    EXPECT_EQ(GetPrivateProfileString("S", "K", "dflt", path("fehlt/x.ini")), "dflt");
}

TEST_F(ProfileTest, WritesCreateReplaceAndDelete)
{
    const QString ini = path("b.ini");
    WritePrivateProfileString("Layout", "Color", "1", ini);
    WritePrivateProfileString("Programm", "State", "2", ini);
    // Replaces the line where it stands and takes the new spelling of the key, while the header
    // keeps its own: COLOR=2 under [Layout]. Neu then goes to the end of that section, ahead of
    // [Programm].
    WritePrivateProfileString("layout", "COLOR", "2", ini);     // same key, other case
    WritePrivateProfileString("Layout", "Neu", "Ä", ini);
    EXPECT_EQ(testenv::readFile(ini),
              QByteArray("[Layout]\r\nCOLOR=2\r\nNeu=\xC4\r\n[Programm]\r\nState=2\r\n"));
    platform::DeleteProfileKey("LAYOUT", "color", ini);
    EXPECT_EQ(GetPrivateProfileString("Layout", "Color", "none", ini), "none");
    EXPECT_EQ(GetPrivateProfileString("Layout", "Neu", "", ini), QString::fromUtf8("Ä"));
    platform::DeleteProfileKey("X", "Y", path("never.ini"));
    EXPECT_FALSE(QFile::exists(path("never.ini")));
}

TEST(Codec1252, RoundTripsTheHighTable)
{
    QByteArray all;
    // Zero is left out, so byte b stands at index b - 1 of the text. The run includes the values
    // Windows-1252 leaves unassigned, such as 0x81, which must survive the way back too.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const QString text = platform::fromCp1252(all);
    EXPECT_EQ(text[0x80 - 1], QChar(0x20AC));
    EXPECT_EQ(text[0xE4 - 1], QChar(0xE4));
    EXPECT_EQ(platform::toCp1252(text), all);
    // A character the code page lacks, here the arrow, becomes a question mark.
    EXPECT_EQ(platform::toCp1252(QString::fromUtf8("€ü→")), QByteArray("\x80\xFC?"));
}

TEST_F(ProfileTest, ASettingsFileSavedAsUnicodeIsReadAndWrittenBackAsWindows1252)
{
    const QString inhalt = QString::fromUtf8("[Printer]\r\nLand=Thüringen\r\n[Programm]\r\nFormat=1;2;3;4\r\n");
    QByteArray le("\xFF\xFE"), be("\xFE\xFF");
    for (const QChar c : inhalt) {
        // For example ü, U+00FC, becomes FC 00 in le and 00 FC in be, after the byte order mark
        // each began with.
        le += static_cast<char>(c.unicode() & 0xFF);
        le += static_cast<char>(c.unicode() >> 8);
        be += static_cast<char>(c.unicode() >> 8);
        be += static_cast<char>(c.unicode() & 0xFF);
    }
    const std::pair<const char*, QByteArray> faelle[] = {
        {"UTF-8", "\xEF\xBB\xBF" + inhalt.toUtf8()}, {"UTF-16LE", le}, {"UTF-16BE", be}};
    for (const auto& [name, bytes] : faelle) {
        SCOPED_TRACE(name);
        const QString ini = testenv::writeFile(path("u.ini"), bytes);
        EXPECT_EQ(GetPrivateProfileString("Printer", "Land", "", ini), QString::fromUtf8("Thüringen"));
        EXPECT_EQ(GetPrivateProfileString("Programm", "Format", "", ini), "1;2;3;4");
        // Changing one key rewrites the whole file: the mark is gone, ü is the single byte FC, and
        // the other values are kept.
        WritePrivateProfileString("Programm", "State", "0", ini);
        EXPECT_EQ(testenv::readFile(ini),
                  QByteArray("[Printer]\r\nLand=Th\xFCringen\r\n[Programm]\r\nFormat=1;2;3;4\r\nState=0\r\n"));
    }
}
