// The KENO-type window's model: the chosen numbers, ticks and counts with their tags, the
// check values, the option locks, "&Löschen", the sort order, the run's orders and its end.
#include "core/globals.h"
#include "core/records.h"
#include "selection/modKenoTypeModell.h"
#include "support/testenv.h"

#include <QFile>

using namespace auswahl;

namespace {

// WahlFlags, Wahlzahlen and WahlzahlenText are globals that outlive a test, so the fixture resets
// them afterwards; otherwise the next model could pick up the numbers of the previous one. The
// folder that path() points into belongs to the base class.
class KenoTypeModellTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        // Wahlzahlen is reset to a single 0 and not to an empty list: slot 0 is a placeholder, and
        // the chosen numbers start at index 1.
        WahlFlags.fill(0);
        Wahlzahlen.assign(1, 0);
        WahlzahlenText.clear();
        ProgramFolderTest::TearDown();
    }
    // The model for the numbers 1..n handed over as the selection hands them.
    void laden(KenoTypeModell& m, int n)
    {
        QStringList t;
        // Two digits with a leading zero, so n = 12 gives "01 02 03 ... 12".
        for (int z = 1; z <= n; ++z)
            t << QStringLiteral("%1").arg(z, 2, 10, QLatin1Char('0'));
        WahlzahlenText = t.join(QLatin1Char(' '));
        m.laden(WahlzahlenText, path("Systeme"));
    }
};

} // namespace

TEST_F(KenoTypeModellTest, NumbersComeFromTheHandOverOrTheFlags)
{
    struct Fall {
        const char* uebergabe;
        std::vector<int> flags;
        std::vector<int> erwartet;
    };
    // The first text keeps its order 17, 3, 45; the second 03 is dropped as a duplicate, 99 and 0
    // as out of range. A text of blanks counts as no hand-over, so the flags decide and give
    // ascending numbers. With neither, just the placeholder in slot 0 remains.
    for (const Fall& f : {Fall{"17 03 45 03 99 0", {}, {0, 17, 3, 45}}, Fall{"  ", {9, 2, 70}, {0, 2, 9, 70}},
                          Fall{"", {}, {0}}}) {
        SCOPED_TRACE(f.uebergabe);
        // Without this the flags 2, 9 and 70 of the second case would still be set in the third,
        // which expects no numbers.
        WahlFlags.fill(0);
        for (int z : f.flags)
            WahlFlags[static_cast<size_t>(z)] = 1;
        KenoTypeModell m;
        m.laden(QString::fromLatin1(f.uebergabe), path("Systeme"));
        EXPECT_EQ(m.wahlzahlen(), f.erwartet);
        // types above the count are locked, their options off and disabled
        for (int i = 0; i < KenoTypeModell::Typen; ++i) {
            // Index i stands for type i + 2, which needs at least that many numbers. With the
            // three numbers of the first case, i = 0 and 1 (types 2 and 3) can be chosen and i = 2
            // is locked.
            EXPECT_EQ(m.typ(i).waehlbar, m.N() >= i + 2) << i;
            EXPECT_EQ(m.typ(i).optionen[0].aktiv, m.N() >= i + 2) << i;
        }
    }
}

TEST_F(KenoTypeModellTest, TickKeepsTheCountInItsTagAndKeysCutToTheFullSystem)
{
    KenoTypeModell m;
    laden(m, 12);
    // The full system of type 3 is the number of ways to take 3 out of 12: 12 * 11 * 10 / 6 = 220.
    EXPECT_EQ(m.MaxTipps[1], 220.0);
    EXPECT_FALSE(m.berechnenAktiv());

    // type 3, full system 220: 225 is cut to 220 with a message, and the type is ticked
    m.anzahlSetzen(1, QStringLiteral("225"));
    const Ergebnis e = m.anzahlTaste(1);
    EXPECT_TRUE(e.istFehler());
    EXPECT_EQ(e.titel, QStringLiteral("Eingabefehler"));
    EXPECT_EQ(m.typ(1).anzahl, QStringLiteral("220"));
    EXPECT_TRUE(m.typ(1).gewaehlt);
    EXPECT_TRUE(m.berechnenAktiv());
    EXPECT_TRUE(m.loeschenAktiv());

    // unticking a type with count 250 keeps 250 in the tag, ticking it again brings it back;
    // unticking a type whose count is "0" stores "0"
    m.anzahlSetzen(1, QStringLiteral("219"));
    m.anzahlTaste(1);
    // Unticking moves 219 from the count into the tag and shows "0". No ticked type is left then,
    // so calculating is disabled until the next tick fetches 219 back.
    m.typKlick(1, false);
    EXPECT_EQ(m.typ(1).anzahl, QStringLiteral("0"));
    EXPECT_EQ(m.typ(1).anzahlTag, QStringLiteral("219"));
    EXPECT_FALSE(m.berechnenAktiv());
    m.typKlick(1, true);
    EXPECT_EQ(m.typ(1).anzahl, QStringLiteral("219"));
    m.typKlick(4, true);
    m.typKlick(4, false);
    EXPECT_EQ(m.typ(4).anzahlTag, QStringLiteral("0"));

    // a key that leaves the count at 0 clears the type
    m.anzahlSetzen(1, QString());
    // An empty field counts as 0 and brings no message, unlike a count that is too high.
    EXPECT_FALSE(m.anzahlTaste(1).istFehler());
    EXPECT_FALSE(m.typ(1).gewaehlt);
}

TEST_F(KenoTypeModellTest, CheckValueIsHeldBetweenKMinusTwoAndK)
{
    KenoTypeModell m;
    laden(m, 12);
    // type 7: 4 -> message, 5; 9 -> 7; empty -> 7
    struct Fall {
        const char* eingabe;
        const char* ergebnis;
        bool meldung;
    } faelle[] = {{"4", "5", true}, {"9", "7", false}, {"", "7", false}, {"6", "6", false}};
    for (const Fall& f : faelle) {
        // All cases run on the same model, so each one overwrites the value the previous case
        // left. Index 5 is type 7, whose range is 5 to 7; a value below it is raised with a
        // message, while one above it or an empty field becomes 7 silently.
        m.pruefzahlSetzen(5, QString::fromLatin1(f.eingabe));
        const Ergebnis e = m.pruefzahlVerlassen(5);
        EXPECT_EQ(m.typ(5).pruefzahl, QString::fromLatin1(f.ergebnis)) << f.eingabe;
        EXPECT_EQ(e.istFehler(), f.meldung) << f.eingabe;
    }
}

TEST_F(KenoTypeModellTest, LeavingTheCountLocksTheOptionsOnlyAtTheFullSystem)
{
    KenoTypeModell m;
    laden(m, 12);
    m.optionSetzen(1, KenoTypeModell::Wiederholungen, 1);
    m.anzahlSetzen(1, QStringLiteral("220"));
    // The lock follows from leaving the field; anzahlTaste is not called in this test.
    m.anzahlVerlassen(1);
    // The three values are the state shown, the state remembered and whether the box is enabled.
    // Locking shows 2 and remembers the former tick: 1 for the box set above, 0 for the untouched
    // one. Unlocking moves the remembered 1 back and resets the memory to 0.
    EXPECT_EQ(m.typ(1).optionen[KenoTypeModell::Wiederholungen], (Optionsbox{2, 1, false}));
    EXPECT_EQ(m.typ(1).optionen[KenoTypeModell::Tippsumme], (Optionsbox{2, 0, false}));
    m.anzahlSetzen(1, QStringLiteral("219"));
    m.anzahlVerlassen(1);
    EXPECT_EQ(m.typ(1).optionen[KenoTypeModell::Wiederholungen], (Optionsbox{1, 0, true}));   // the tick comes back
}

TEST_F(KenoTypeModellTest, LoeschenUnticksAndClearsTheEnabledOptions)
{
    KenoTypeModell m;
    laden(m, 12);
    m.anzahlSetzen(2, QStringLiteral("40"));
    m.anzahlTaste(2);
    m.optionSetzen(2, KenoTypeModell::Tippsumme, 1);
    m.anzahlSetzen(3, QStringLiteral("792"));   // type 5 of 12: the full system locks its boxes
    m.anzahlTaste(3);
    // The option has to be set before the count field is left, because leaving it at 792 locks the
    // box and stores this tick as the remembered state.
    m.optionSetzen(3, KenoTypeModell::Wiederholungen, 1);
    m.anzahlVerlassen(3);
    m.pruefzahlSetzen(6, QStringLiteral("7"));
    m.loeschen();
    EXPECT_FALSE(m.typ(2).gewaehlt);
    EXPECT_EQ(m.typ(2).anzahl, QStringLiteral("0"));
    // Clearing saves the count in the tag just as unticking does, so 40 is not lost.
    EXPECT_EQ(m.typ(2).anzahlTag, QStringLiteral("40"));
    EXPECT_EQ(m.typ(2).optionen[KenoTypeModell::Tippsumme].wert, 0);
    EXPECT_EQ(m.typ(3).optionen[KenoTypeModell::Wiederholungen], (Optionsbox{2, 1, false}));   // locked: kept
    // Index 6 is type 8, so the 7 entered above was a valid check value; clearing still puts it
    // back to the upper end, 8.
    EXPECT_EQ(m.typ(6).pruefzahl, QStringLiteral("8"));
    EXPECT_FALSE(m.loeschenAktiv());
    EXPECT_FALSE(m.berechnenAktiv());
}

TEST_F(KenoTypeModellTest, SortButtonShufflesThenSortsAndTheListFollows)
{
    KenoTypeModell m;
    laden(m, 20);
    // The caption names what the next click will do, not the present state: a freshly loaded,
    // sorted selection offers "Mischen".
    EXPECT_EQ(m.sortierBeschriftung(), QStringLiteral("Mischen"));
    m.umordnen();
    EXPECT_EQ(m.sortierBeschriftung(), QStringLiteral("Sortieren"));
    // Slot 0 is left out of the copy; sorting it along with the numbers would put the placeholder
    // 0 in front and break the checks for 1 and 20.
    std::vector<int> gemischt(m.wahlzahlen().begin() + 1, m.wahlzahlen().end());
    std::vector<int> sortiert = gemischt;
    std::sort(sortiert.begin(), sortiert.end());
    ASSERT_EQ(sortiert.size(), 20u);
    EXPECT_EQ(sortiert.front(), 1);
    EXPECT_EQ(sortiert.back(), 20);
    // Reordering also writes the global Wahlzahlen, and in the same order as the model's own list.
    EXPECT_EQ(gemischt, std::vector<int>(Wahlzahlen.begin() + 1, Wahlzahlen.end()));   // as handed over
    m.umordnen();
    EXPECT_EQ(m.sortierBeschriftung(), QStringLiteral("Mischen"));
    EXPECT_EQ(std::vector<int>(m.wahlzahlen().begin() + 1, m.wahlzahlen().end()), sortiert);
}

TEST_F(KenoTypeModellTest, RunTakesTheTickedTypesWithACountAndLocksFullSystems)
{
    KenoTypeModell m;
    laden(m, 12);
    m.anzahlSetzen(0, QStringLiteral("66"));       // type 2, full system
    m.anzahlTaste(0);
    m.anzahlSetzen(3, QStringLiteral("40"));       // type 5, tip-sum range: random-rank
    m.anzahlTaste(3);
    m.optionSetzen(3, KenoTypeModell::Tippsumme, 1);
    m.typKlick(5, true);                            // ticked with count 0: skipped
    m.anzahlSetzen(6, QStringLiteral("25"));       // type 8, unticked again: skipped
    m.anzahlTaste(6);
    m.typKlick(6, false);
    m.filter().dekadenAnzahl = true;
    const KenoTypeModell::Lauf l = m.laufVorbereiten(QStringLiteral("liste.KENO"));
    // A hard stop, since the checks below index both orders.
    ASSERT_EQ(l.auftraege.size(), 2u);
    EXPECT_EQ(l.auftraege[0].kenoTyp, 2);
    EXPECT_EQ(l.auftraege[0].generator, Generatorwahl::Vollsystem);
    EXPECT_EQ(l.auftraege[1].kenoTyp, 5);
    // 40 is below the 792 rows of the full system, so this order draws at random; with the tip-sum
    // range set it is not the evenly distributed kind either.
    EXPECT_EQ(l.auftraege[1].generator, Generatorwahl::Zufall);
    EXPECT_TRUE(l.auftraege[1].tippsumme);
    EXPECT_TRUE(l.auftraege[1].filter.dekadenAnzahl);
    EXPECT_EQ(l.auftraege[1].wahlzahlen, m.wahlzahlen());
    EXPECT_FALSE(l.gleichverteilt);
    // The total counts the orders that will run: 66 rows of type 2 and 40 of type 5. The 25 of the
    // unticked type 8 do not enter into it.
    EXPECT_EQ(l.zeilen, 66 + 40);
    EXPECT_FALSE(m.typ(0).optionen[0].aktiv);      // the full system's options are locked
    // Preparing the run already disables calculating and sets the waiting text, before a generator
    // has been called.
    EXPECT_FALSE(m.berechnenAktiv());
    EXPECT_EQ(m.status(), QStringLiteral("erstelle Tippreihen,bitte warten..."));

    // A cancelled result still carries its row count, which the status reports as the rows made so
    // far.
    m.laufBeendet({Ergebnis::abgebrochen(), qint64{120}});
    EXPECT_EQ(m.status(), QStringLiteral("ABBRUCH: 120 Tippreihen"));
    m.laufBeendet(ErgebnisMit<qint64>(qint64{1270}));
    // The count is shown with the German thousands point: 1270 becomes "1.270".
    EXPECT_EQ(m.status(), QStringLiteral("FERTIG: 1.270 Tippreihen"));
}

TEST_F(KenoTypeModellTest, ACancelBetweenTwoTypesStartsNoFurtherType)
{
    const QString liste = testenv::writeFile(path("TIPPS/liste.KENO"), {});
    KenoTypeModell m;
    laden(m, 6);
    // Six numbers give 15 pairs and 20 triples, so a complete run writes 35 rows and one stopped
    // after type 2 leaves 15.
    m.anzahlSetzen(0, QStringLiteral("15"));       // the full systems of types 2 and 3
    m.anzahlTaste(0);
    m.anzahlSetzen(1, QStringLiteral("20"));
    m.anzahlTaste(1);
    const KenoTypeModell::Lauf l = m.laufVorbereiten(liste);
    ASSERT_EQ(l.auftraege.size(), 2u);
    struct Fall {
        bool abbrechen;
        qint64 zeilen;
    };
    for (const Fall& f : {Fall{false, 35}, Fall{true, 15}}) {
        // The file is emptied for each case, so the size checked below belongs to this run alone.
        testenv::writeFile(liste, {});
        // "Ab&brechen" right after the first type has said "FERTIG"
        bool fertig = false;
        // The callback returns true to go on and false to cancel. The answer is worked out before
        // fertig is updated, so the call that reports "FERTIG" still returns true and the cancel
        // comes with the next call, after type 2 is complete.
        const ErgebnisMit<qint64> e = Typen_Generieren(l.auftraege, [&](qint64, qint64, const QString& text) {
            const bool weiter = !(f.abbrechen && fertig);
            fertig = fertig || text.startsWith(QLatin1String("FERTIG"));
            return weiter;
        });
        EXPECT_EQ(e.istAbgebrochen(), f.abbrechen);
        // The row count can be read after a cancel too. The file must agree with it: the 15
        // finished rows stay, and no part of a type 3 row follows them.
        EXPECT_EQ(*e, f.zeilen);
        EXPECT_EQ(QFile(liste).size(), f.zeilen * TippSatz::Size);
    }
}
