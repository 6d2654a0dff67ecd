// What the main window remembers between its commands, without the window.
#include "core/basINI.h"
#include "mainwindow/modHauptfensterModell.h"
#include "platform/fileerror.h"
#include "platform/profile.h"
#include "support/testenv.h"

using tipplisten::HauptfensterModell;

// Reads settings back from the ini file rather than from the model, so a check on them proves what
// was really stored. The fallback "-" tells a missing key from a stored value.
class HauptfensterModellTest : public ProgramFolderTest {
protected:
    QString ini() const { return path("Quotara.ini"); }
    QString gespeichert(const QString& key) const { return ReadINI("Programm", key, "-", ini()); }
};

TEST_F(HauptfensterModellTest, TheButtonsBesideTheGridWaitWhileARowIsEnteredOrACellEdited)
{
    struct Fall {
        const char* was;
        bool neueZeile, bearbeitung;
        bool frei[4];   // Hinzufügen, Löschen, HTML-Report, Sortieren
    };
    // A new row blocks the first three buttons and a cell being edited blocks only deleting. With
    // both at once the blocks add up, which here equals the new row alone. The position in frei is
    // the index given to knopfFrei.
    const Fall faelle[] = {
        {"nichts", false, false, {true, true, true, true}},
        {"Zelle", false, true, {true, false, true, true}},
        {"neue Reihe", true, false, {false, false, false, true}},
        {"neue Reihe, Zelle", true, true, {false, false, false, true}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        HauptfensterModell m;
        if (f.neueZeile)
            m.neueZeileBeginnen();
        if (f.bearbeitung)
            m.bearbeitungBeginnen();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m.knopfFrei(i), f.frei[i]) << i;
        // One call has to end both states, whichever of them was active.
        m.escape();   // Escape gives up the row: every button acts again
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(m.knopfFrei(i)) << i;
        EXPECT_FALSE(m.neueZeileAktiv());
    }
}

TEST_F(HauptfensterModellTest, TheRowChosenBelongsToTheListShown)
{
    // listeZeigen answers true when the list differs from the one shown before, and only then does
    // the chosen row fall back to 0, meaning none.
    HauptfensterModell m;
    EXPECT_TRUE(m.listeZeigen("A.KENO"));
    m.zeileWaehlen(3);
    EXPECT_FALSE(m.listeZeigen("A.KENO"));   // a refill keeps it
    EXPECT_EQ(m.aktuelleZeile(), 3);
    EXPECT_TRUE(m.listeZeigen("B.KENO"));    // another list does not
    EXPECT_EQ(m.aktuelleZeile(), 0);
    m.zeileWaehlen(2);
    m.listeVergessen();                      // the grid released
    EXPECT_EQ(m.aktuelleZeile(), 0);
    // B.KENO was the last list shown, yet it counts as new again, because forgetting drops the
    // name along with the row.
    EXPECT_TRUE(m.listeZeigen("B.KENO"));
}

TEST_F(HauptfensterModellTest, TheNumberSelectionWaitsForTheLastModalChild)
{
    // Modal children are counted, since they can be nested. A request made at depth 2 is
    // remembered, the first end brings the depth to 1 and answers false, the second reaches 0,
    // answers true and uses the request up. Each modalBeginnt therefore needs its modalEndet.
    HauptfensterModell m;
    EXPECT_TRUE(m.zahlenauswahlJetzt());     // nothing modal: at once
    m.modalBeginnt();
    m.modalBeginnt();
    EXPECT_FALSE(m.zahlenauswahlJetzt());
    EXPECT_FALSE(m.modalEndet());            // one child still open
    EXPECT_TRUE(m.modalEndet());             // now it opens
    m.modalBeginnt();
    EXPECT_FALSE(m.modalEndet());            // asked for once, opened once
}

TEST_F(HauptfensterModellTest, StoredSettingsAreReadAsTheWindowShowsThem)
{
    struct Fall {
        const char* hervorheben;   // nullptr: no key
        const char* menuebar;
        bool an, menue;
    };
    // Only "JA" in capitals switches highlighting on. For the menu bar a missing or blank value
    // means visible, "0" hides it, "2" shows it, and text that is no number, such as "abc", hides
    // it like 0.
    const Fall faelle[] = {
        {nullptr, nullptr, false, true},
        {"JA", "", true, true},
        {"ja", " ", false, true},
        {"NEIN", "0", false, false},
        {"JA", "2", true, true},
        {"JA ", "abc", true, false},   // blanks around a value are dropped when it is read
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.menuebar ? f.menuebar : "(none)");
        // Start each case without a file, so that no key from the case before is read.
        QFile::remove(ini());
        if (f.hervorheben)
            platform::WritePrivateProfileString("Programm", "Gewinnzahlen hervorheben", f.hervorheben, ini());
        if (f.menuebar)
            platform::WritePrivateProfileString("Programm", "Menuebar", f.menuebar, ini());
        HauptfensterModell m(ini());
        m.laden();
        EXPECT_EQ(m.hervorheben(), f.an);
        EXPECT_EQ(m.menueSichtbar(), f.menue);
    }
}

TEST_F(HauptfensterModellTest, ASettingThatCannotBeStoredStaysInForceAndSaysWhy)
{
    HauptfensterModell m(ini());
    // Highlighting starts switched off, so the first toggle turns it on and stores "JA".
    ASSERT_TRUE(m.hervorhebenUmschalten().istOk());
    EXPECT_TRUE(m.hervorheben());
    EXPECT_EQ(gespeichert("Gewinnzahlen hervorheben"), "JA");
    ASSERT_TRUE(m.menueleisteZeigen(false).istOk());
    EXPECT_EQ(gespeichert("Menuebar"), "0");

    // With no disk space both writes fail. The results are kept in variables and the limit is
    // lifted before any check, because a failed ASSERT leaves the test at once and later tests
    // would inherit the full disk.
    platform::setDiskSpaceForTests(0);
    const Ergebnis aus = m.hervorhebenUmschalten();
    const Ergebnis menue = m.menueleisteZeigen(true);
    platform::setDiskSpaceForTests(-1);
    // The model follows the user's choice even though storing it failed, so window and file now
    // differ.
    EXPECT_FALSE(m.hervorheben());
    EXPECT_TRUE(m.menueSichtbar());
    ASSERT_TRUE(aus.istFehler());
    EXPECT_EQ(aus.grund, EinstellungNichtGespeichert("Gewinnzahlen hervorheben", ini()));
    EXPECT_EQ(aus.titel, "Einstellungen");
    ASSERT_TRUE(menue.istFehler());
    EXPECT_EQ(menue.grund, EinstellungNichtGespeichert("Menuebar", ini()));
    // The failed writes must leave the earlier values in the file intact, neither emptied nor half
    // replaced.
    EXPECT_EQ(gespeichert("Gewinnzahlen hervorheben"), "JA");
    EXPECT_EQ(gespeichert("Menuebar"), "0");
}
