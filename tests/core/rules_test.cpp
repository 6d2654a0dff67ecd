/*
 * Checks the rules that hang on the chosen federal state, the window caption and the message
 * boxes. The state functions for code, number and settings file read the global Bundesland,
 * whereas the rows per slip take the state as an argument. Message boxes are answered from a queue
 * filled beforehand and recorded with their sound and request, so the tests can look at them
 * afterwards.
 */
#include "core/globals.h"
#include "core/modLAND.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/msgbox.h"
#include "support/testenv.h"

class RulesTest : public ProgramFolderTest {};

TEST_F(RulesTest, StateCodesAndNumbers)
{
    // The order counts: a state's number is its place in this table, starting at 1.
    const char* const table[16][2] = {
        {"Baden-Württemberg", "BWB"}, {"Bayern", "BAY"}, {"Berlin", "BER"}, {"Brandenburg", "BBG"},
        {"Bremen", "BRE"}, {"Hamburg", "HAM"}, {"Hessen", "HES"}, {"Mecklenburg-Vorpommern", "MVP"},
        {"Niedersachsen", "NDS"}, {"Nordrhein-Westfalen", "NRW"}, {"Rheinland-Pfalz", "RLP"},
        {"Saarland", "SRL"}, {"Sachsen", "SXN"}, {"Sachsen-Anhalt", "SAH"},
        {"Schleswig-Holstein", "SHS"}, {"Thüringen", "THU"}};
    for (int i = 0; i < 16; ++i) {
        Bundesland = QString::fromUtf8(table[i][0]);
        EXPECT_EQ(LandKuerzel(), table[i][1]);
        EXPECT_EQ(LandNummer(), QString::number(i + 1));
    }
    // Names are matched exactly; another letter case, a stray space, a spelling without the umlaut
    // or the code itself finds no state.
    for (const char* other : {"berlin", " Berlin", "Berlin ", "Thueringen", "BER", ""}) {
        Bundesland = QString::fromUtf8(other);
        EXPECT_EQ(LandKuerzel(), "") << other;
        EXPECT_EQ(LandNummer(), "") << other;
    }

    // The per-state settings file, also when copied from Windows in other letter cases.
    EXPECT_EQ(LandINI(), path("INI/.ini"));
    Bundesland = "Nordrhein-Westfalen";
    EXPECT_EQ(LandINI(), path("INI/NRW.ini"));
    // Both folder and file differ in letter case from INI/NRW.ini, and the existing file must win
    // over the standard spelling.
    testenv::writeFile(path("ini/nrw.INI"), "");
    EXPECT_EQ(LandINI(), path("ini/nrw.INI"));
}

TEST(Rules, TipRowsPerSlipFollowTheState)
{
    // A state without a rule of its own gets 5 rows, and so does "bremen", since the letter case
    // counts here too.
    const std::pair<const char*, int> cases[] = {
        {"Bremen", 6}, {"Bayern", 6}, {"Berlin", 8}, {"Hessen", 5}, {"Thüringen", 5},
        {"bremen", 5}, {"", 5}};
    for (const auto& [land, rows] : cases)
        EXPECT_EQ(TippsJeScheinFuer(QString::fromUtf8(land)), rows) << land;
}

TEST_F(RulesTest, CaptionFromNameVersionAndTipList)
{
    Version = "4.12.0";
    EXPECT_EQ(Get_Caption("", true), "Quotara 4.12.0  <kein Tipp geladen>");
    EXPECT_EQ(Get_Caption("Liste", true), "Quotara 4.12.0  <Liste>");
    EXPECT_EQ(Get_Caption("Liste", false), "Quotara  <Liste>");
    // While the program is ending the caption is empty. ProgrammEnde and Version are globals, so
    // both are put back for the tests that run later in the same process.
    ProgrammEnde = -1;
    EXPECT_EQ(Get_Caption("Liste", true), "");
    ProgrammEnde = 0;
    Version = QStringLiteral("%1.%2.%3").arg(QUOTARA_VERSION_MAJOR).arg(QUOTARA_VERSION_MINOR).arg(QUOTARA_VERSION_PATCH);
}

TEST_F(RulesTest, MessageBoxPlaysTheSoundOfItsFlagsAndReturnsTheAnswer)
{
    struct Case { int flags; const char* sound; int answer; };
    // The sound goes by the whole flags value, not by single bits: 36 plays the question sound,
    // but 292 = 36 + 256 just beeps, and likewise 16 and 21 play SystemHand while 23 does not.
    const Case cases[] = {
        {64, "SystemExclamation", 1}, {68, "SystemExclamation", 6}, {48, "SystemHand", 1},
        {16, "SystemHand", 1}, {21, "SystemHand", 4}, {36, "SystemQuestion", 7},
        {32, "SystemQuestion", 1}, {0, "Beep", 1}, {23, "Beep", 1}, {292, "Beep", 7},
        {70, "Beep", 1}, {4, "Beep", 6}};
    for (const Case& c : cases) {
        // Clearing first makes entry 0 the box of this case. The answer has to be queued before
        // the call, because ShowMsgBox returns it.
        platform::clearMessages();
        platform::queueMessageAnswer(c.answer);
        EXPECT_EQ(ShowMsgBox("Text", c.flags, "Titel"), c.answer) << c.flags;
        ASSERT_EQ(platform::shownMessages().size(), 1u);
        const platform::ShownMessage& m = platform::shownMessages()[0];
        EXPECT_EQ(m.sound.toStdString(), c.sound) << c.flags;
        EXPECT_EQ(m.request.flags, c.flags);
        EXPECT_EQ(m.request.title, "Titel");
        EXPECT_FALSE(m.request.plainSystemBox);
    }
    // The plain box and the box with a check box play nothing (a beep of an entry field
    // just before is not theirs); unanswered boxes give the default button of their flags.
    platform::clearMessages();
    int key = 'x';
    KeyAsciiFilter(key, 0, 9, 8, 8);
    EXPECT_EQ(ShowPlainMsgBox("a", 64, "t"), 1);
    // No answer is queued, so the flags decide: 256 makes the second button of the pair the
    // default, which gives 7 instead of 6.
    EXPECT_EQ(ShowPlainMsgBox("a", 4 + 256, "t"), 7);
    // The second argument is the state of the check box, which comes back through the pointer
    // handed to ShowCheckMsgBox.
    platform::queueMessageAnswer(6, true);
    bool checked = false;
    EXPECT_EQ(ShowCheckMsgBox("b", 36, "t", "Nicht mehr fragen", &checked, "Ja, gern", "Nein"), 6);
    EXPECT_TRUE(checked);
    ASSERT_EQ(platform::shownMessages().size(), 3u);
    for (const auto& m : platform::shownMessages())
        EXPECT_EQ(m.sound, "");
    EXPECT_TRUE(platform::shownMessages()[0].request.plainSystemBox);
    EXPECT_EQ(platform::shownMessages()[2].request.checkBoxText, "Nicht mehr fragen");
    EXPECT_EQ(platform::shownMessages()[2].request.caption6, "Ja, gern");
}
