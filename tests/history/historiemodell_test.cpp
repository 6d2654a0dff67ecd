// The draw-history window's model: which buttons are open, the entry of a new draw by clicks,
// typing and pasting, storing, deleting, correcting, and the text forms afterwards.
#include "core/globals.h"
#include "core/modOptionen.h"
#include "core/modZiehungen.h"
#include "history/dreiziehungen.h"
#include "history/modHistorieModell.h"

#include <QFile>
#include <cstring>
#include <functional>

using historie::HistorieModell;

namespace {

// Lets one string stand for the state of all buttons, with button 0 leftmost. In "1111110100" the
// buttons 6, 8 and 9 are closed.
class HistorieModellTest : public DreiZiehungen {
protected:
    // The open buttons 0 to 9 as "1" and "0".
    static QString offen(const HistorieModell& m)
    {
        QString s;
        for (int i = 0; i < HistorieModell::kKnoepfe; ++i)
            s += m.frei(i) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
};

} // namespace

TEST_F(HistorieModellTest, ButtonsFollowThePanelTheEditsAndTheLastRow)
{
    HistorieModell m;
    ASSERT_TRUE(m.oeffnen());
    EXPECT_EQ(m.anzahl(), 3);
    EXPECT_FALSE(m.sortiert());
    EXPECT_TRUE(m.ZiehungsDatei().endsWith(QStringLiteral("/KENO.dat")));
    EXPECT_EQ(offen(m), "1111110100");   // "&Löschen", "&Speichern" and "&neue Zhg." closed
    struct Schritt {
        const char* was;
        std::function<void()> tun;
        const char* offen;
    };
    // The steps run on one model, so each expected string includes what the earlier steps left
    // behind, and the order of the rows matters. Beginning an edit closes button 1, ending it
    // opens 1 and closes 2, and that survives opening and closing the panel until the report opens
    // 2 again. The open panel leaves only button 7.
    const Schritt schritte[] = {
        {"vorletzte Zeile", [&] { m.zeileGewaehlt(2); }, "1111110100"},
        {"letzte Zeile", [&] { m.zeileGewaehlt(3); }, "1111111100"},
        {"Zelle bearbeitet", [&] { m.bearbeitungBeginnt(); }, "1011111100"},
        {"Bearbeitung beendet", [&] { m.bearbeitungEndet(); }, "1101111100"},
        {"Panel offen", [&] { m.panelOeffnen(); }, "0000000100"},
        {"Panel zu: die letzte Zeile mag sich geändert haben", [&] { m.panelSchliessen(); }, "1101110100"},
        {"Report", [&] { m.reportBeginnt(); }, "1111110100"},
        {"letzte Zeile, neu gelesen", [&] {
             // Choosing row 3 alone would open "&Löschen", as in the second step. Reading the file
             // again drops the choice, so the button ends up closed.
             m.zeileGewaehlt(3);
             m.laden(m.ZiehungsDatei());
         }, "1111110100"},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        s.tun();
        EXPECT_EQ(offen(m), s.offen);
    }
}

TEST_F(HistorieModellTest, ClicksMarkNumbersIntoTheFirstEmptyBoxAndTheDrawIsStored)
{
    HistorieModell m;
    ASSERT_TRUE(m.oeffnen());
    m.panelOeffnen();
    // Both values follow from the last stored draw, number 3 of 03.03.2024: one day later and one
    // number higher.
    EXPECT_EQ(m.NeuesDatum(), QStringLiteral("04.03.2024"));
    EXPECT_EQ(m.NeueZhgNr(), 4);
    // A click passes an index from 0, so number n is index n - 1. The result is the box that was
    // filled: 50 goes to box 0 and 69 to box 19.
    for (int n = 50; n <= 69; ++n)
        EXPECT_EQ(m.zahlKlick(n - 1), n - 50);
    EXPECT_EQ(m.zahlKlick(69), -1);   // a 21st mark is not set
    EXPECT_FALSE(m.markiert(69));
    EXPECT_EQ(m.zahlText(0), QStringLiteral("50"));
    EXPECT_EQ(m.zahlText(19), QStringLiteral("69"));
    // a click on a mark clears it and empties its box
    EXPECT_EQ(m.zahlKlick(54), 5);
    // Index 54 is the number 55, the sixth one clicked, so box 5 becomes empty while the boxes
    // after it keep their numbers.
    EXPECT_TRUE(m.zahlText(5).isEmpty());
    EXPECT_FALSE(m.markiert(54));
    // The state of the button is read after eingabePruefen(), which has to run after each change
    // of the boxes. Nineteen numbers are not enough for storing.
    m.eingabePruefen();
    EXPECT_FALSE(m.frei(HistorieModell::Speichern));
    // The gap in the middle is the first empty box, so 70 lands there and not behind 69.
    EXPECT_EQ(m.zahlKlick(69), 5);   // 70 fills box 5
    EXPECT_EQ(m.zahlText(5), QStringLiteral("70"));
    m.eingabePruefen();
    ASSERT_TRUE(m.frei(HistorieModell::Speichern));

    ASSERT_TRUE(m.speichern().istOk());
    // The expected record follows the order of the boxes, not that of the clicks: 70 was clicked
    // last but stands at index 5. Only the sorted file moves it to the end.
    ZiehungsSatz neu = draw("04.03.2024", 50);
    for (int i = 0; i < 20; ++i)
        neu.z[static_cast<size_t>(i)] = static_cast<uint8_t>(i == 5 ? 70 : 50 + i);
    keno.push_back(neu);
    EXPECT_EQ(readAllZiehungen(path("KENO.dat")), keno);
    EXPECT_EQ(readAllZiehungen(path("KENOsort.dat")).back(), historie::sortiert(neu));
    // Storing changes the two draw files only; the text forms are now behind and have to be
    // written separately.
    EXPECT_TRUE(m.textformenVeraltet());
    EXPECT_EQ(offen(m), "0000000101");   // stored: "&neue Zhg." open
    // Moving on empties the boxes and marks and takes the next number and date, here 5 and
    // 05.03.2024. Storing then stays closed until twenty new numbers are there.
    m.naechsteZiehung();
    EXPECT_EQ(offen(m), "0000000100");
    EXPECT_EQ(m.NeueZhgNr(), 5);
    EXPECT_EQ(m.NeuesDatum(), QStringLiteral("05.03.2024"));
    EXPECT_TRUE(m.zahlText(0).isEmpty());
    EXPECT_FALSE(m.markiert(49));
}

TEST_F(HistorieModellTest, TypedBoxesNeedTwentyDifferentNumbers)
{
    HistorieModell m;
    ASSERT_TRUE(m.oeffnen());
    m.panelOeffnen();
    for (int i = 0; i < 20; ++i)
        m.zahlEingeben(i, QString::number(i + 1));
    // A null string means that the status bar needs no new text.
    EXPECT_TRUE(m.eingabePruefen().isNull());
    EXPECT_TRUE(m.frei(HistorieModell::Speichern));
    EXPECT_EQ(m.aufforderung(), QStringLiteral("geben Sie die Ziehungszahlen vom 04.03.2024 ein"));
    m.zahlEingeben(19, QStringLiteral("7"));   // 7 twice: the status bar says so
    // The message shows the number with two digits, although 7 was typed.
    EXPECT_EQ(m.eingabePruefen(), QStringLiteral("die Zahl 07 steht zweimal in der Ziehung"));
    EXPECT_FALSE(m.frei(HistorieModell::Speichern));
    m.zahlEingeben(19, QStringLiteral("20"));
    // Once the double number is gone, the prompt comes back a single time to replace the
    // complaint. The check after that is null again.
    EXPECT_EQ(m.eingabePruefen(), m.aufforderung());
    EXPECT_TRUE(m.frei(HistorieModell::Speichern));
    EXPECT_TRUE(m.eingabePruefen().isNull());   // said once
    // The return value is the text the box keeps. An emptied box leaves nineteen numbers, which
    // closes storing again.
    EXPECT_TRUE(m.zahlEingeben(19, QStringLiteral("75")).isEmpty());   // above 70: emptied
    EXPECT_TRUE(m.zahlText(19).isEmpty());
    m.eingabePruefen();
    EXPECT_FALSE(m.frei(HistorieModell::Speichern));
}

TEST_F(HistorieModellTest, LeavingABoxMarksTheNumbersOfAllBoxesOnce)
{
    HistorieModell m;
    ASSERT_TRUE(m.oeffnen());
    m.panelOeffnen();
    // "07" and "7" are the same number, so three filled boxes lead to only two marks, at the
    // indexes 6 and 11.
    m.zahlEingeben(0, QStringLiteral("07"));
    m.zahlEingeben(1, QStringLiteral("7"));
    m.zahlEingeben(2, QStringLiteral("12"));
    EXPECT_FALSE(m.markiert(6));   // a typed number has no mark until its box is left
    m.boxVerlassen(2);
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(m.markiert(i), i == 6 || i == 11) << i;
    // the mark of 7 cleared by a click empties the first box holding it
    EXPECT_EQ(m.zahlKlick(6), 0);
    // One click empties one box: the "07" in box 0 goes and the 7 in box 1 stays.
    EXPECT_EQ(m.zahlText(1), QStringLiteral("7"));
}

TEST_F(HistorieModellTest, PasteIsNormalisedAndFillsTheBoxesOrIsRefusedOncePerPaste)
{
    // The command line is shared by the whole program and not held by the model. The single word
    // DATA allows pasting and also turns downloading into uploading.
    SetKommandozeile(QStringList{QStringLiteral("DATA")});
    HistorieModell m;
    ASSERT_TRUE(m.oeffnen());
    EXPECT_TRUE(m.einfuegenMoeglich());
    EXPECT_TRUE(m.hochladenStattHerunterladen());
    m.panelOeffnen();
    // Twenty-one numbers: the text still comes back normalised, but no box is filled.
    HistorieModell::Einfuegung e = m.einfuegen(QStringLiteral("1-2-3;4;5\t6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21"));
    EXPECT_EQ(e.text, QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21"));
    EXPECT_TRUE(e.meldung);
    EXPECT_FALSE(e.gefuellt);
    EXPECT_TRUE(m.zahlText(0).isEmpty());
    // The count is right this time, but "2x" is no number. It is refused like the first text, only
    // without a message, because one was already given since the field was last emptied.
    e = m.einfuegen(QStringLiteral("1-2-3;4;5\t6 7 8 9 10 11 12 13 14 15 16 17 18 19 2x"));
    EXPECT_FALSE(e.meldung);   // once per paste
    // Emptying the field ends the paste, and the next text counts as a new one.
    m.einfuegenGeleert();
    e = m.einfuegen(QStringLiteral("1-2-3;4;5\t6 7 8 9 10 11 12 13 14 15 16 17 18 19 70"));
    EXPECT_TRUE(e.gefuellt);
    EXPECT_FALSE(e.meldung);
    EXPECT_EQ(m.zahlText(0), QStringLiteral("1"));
    EXPECT_EQ(m.zahlText(19), QStringLiteral("70"));
    m.eingabePruefen();
    EXPECT_TRUE(m.frei(HistorieModell::Speichern));

    struct Wort {
        const char* zeile;
        bool einfuegen, hochladen;
    };
    // The same model answers differently after each change, so it looks at the command line on
    // every call. CODE allows pasting without uploading, and a second word after DATA takes away
    // both.
    for (const Wort& w : {Wort{"CODE", true, false}, Wort{"", false, false}, Wort{"DATA x", false, false}}) {
        SCOPED_TRACE(w.zeile);
        SetKommandozeile(QString::fromLatin1(w.zeile).split(QLatin1Char(' '), Qt::SkipEmptyParts));
        EXPECT_EQ(m.einfuegenMoeglich(), w.einfuegen);
        EXPECT_EQ(m.hochladenStattHerunterladen(), w.hochladen);
    }
}

TEST_F(HistorieModellTest, TheLastDrawGoesFromBothFilesAndACorrectionFromTheFileShown)
{
    HistorieModell m;
    ASSERT_TRUE(m.oeffnen());
    m.zeileGewaehlt(3);
    ASSERT_TRUE(m.letzteLoeschen().istOk());
    // The deleted row was the chosen one. The new last row is not chosen in its place, so a second
    // deletion needs a new choice.
    EXPECT_FALSE(m.frei(HistorieModell::Loeschen));
    EXPECT_TRUE(m.textformenVeraltet());
    EXPECT_EQ(readAllZiehungen(path("KENO.dat")).size(), 2u);
    EXPECT_EQ(readAllZiehungen(path("KENOsort.dat")).size(), 2u);

    // A second model keeps its own textformenVeraltet(), which is still false although m left its
    // own true. Only so can the check below show that a refused correction does not set it.
    HistorieModell k;
    ASSERT_TRUE(k.oeffnen());
    const historie::Aenderung nein = k.zelleKorrigieren(1, 5, QStringLiteral("71"));
    EXPECT_TRUE(nein.istFehler());
    EXPECT_EQ(nein.grund, QStringLiteral("Die Zahl in Spalte 5 liegt nicht zwischen 1 und 70.Bitte korregieren Sie die Eingabe"));
    EXPECT_FALSE(k.textformenVeraltet());
    // the sorted view: the number shown there changes, and in KENO.dat too
    ASSERT_TRUE(k.sortierungWaehlen(true).istOk());
    EXPECT_TRUE(k.sortiert());
    EXPECT_TRUE(k.ZiehungsDatei().endsWith(QStringLiteral("/KENOsort.dat")));
    // The first number in the sorted file may stand anywhere in KENO.dat, so both files are
    // checked by counting: 69 is there once and the old number is gone.
    const int alt = readAllZiehungen(path("KENOsort.dat"))[0].z[0];
    ASSERT_TRUE(k.zelleKorrigieren(1, 5, QStringLiteral("69")).istOk());
    EXPECT_TRUE(k.textformenVeraltet());
    for (const char* datei : {"KENOsort.dat", "KENO.dat"}) {
        SCOPED_TRACE(datei);
        const ZiehungsSatz z = readAllZiehungen(path(datei))[0];
        EXPECT_EQ(std::count(z.z.begin(), z.z.end(), 69), 1);
        EXPECT_EQ(std::count(z.z.begin(), z.z.end(), alt), 0);
    }
}

TEST_F(HistorieModellTest, AMissingSortedFileIsBuiltFromItsTextOrSaysWhyNot)
{
    // geschrieben[0] is the result for keno.txt and geschrieben[1] the one for KENOsort.txt.
    ASSERT_TRUE(HistorieModell::textformenSchreiben().geschrieben[1].istOk());
    const QByteArray text = testenv::readFile(path("KENOsort.txt"));
    QFile::remove(path("KENOsort.txt"));
    QFile::remove(path("KENOsort.dat"));
    HistorieModell m;
    // With both the file and its text gone there is nothing to build from. The model then holds no
    // draws.
    EXPECT_TRUE(m.sortierungWaehlen(true).istFehler());
    EXPECT_EQ(m.anzahl(), 0);
    testenv::writeFile(path("KENOsort.txt"), text);
    ASSERT_TRUE(m.sortierungWaehlen(true).istOk());
    ASSERT_EQ(m.anzahl(), 3);
    EXPECT_EQ(m.ziehungen()[2], historie::sortiert(keno[2]));
    ASSERT_TRUE(m.sortierungWaehlen(false).istOk());
    EXPECT_EQ(m.ziehungen()[2], keno[2]);
}

// Both text forms written, or the window is told why not and they stay behind: KENOsort.txt is
// not tried after keno.txt failed.
TEST_F(HistorieModellTest, TheTextFormsFollowTheFilesOrStayBehindWithTheirMessage)
{
    HistorieModell m;
    ASSERT_TRUE(m.oeffnen());
    m.zeileGewaehlt(3);
    ASSERT_TRUE(m.letzteLoeschen().istOk());
    // Writing and taking over are two steps: the static function writes the files without a model,
    // and the model then uses the result to clear its mark.
    ASSERT_TRUE(m.textformenUebernehmen(HistorieModell::textformenSchreiben()).istOk());
    EXPECT_FALSE(m.textformenVeraltet());
    EXPECT_EQ(AnzahlZiehungen, 2);
    EXPECT_EQ(LetzteZiehungDatum, QStringLiteral("02.03.2024"));
    EXPECT_FALSE(testenv::readFile(path("keno.txt")).contains("03\t03\t2024"));

    // The impossible date fills the ten bytes of the field exactly, with no terminating zero. The
    // record can still be read, but not turned into text.
    ZiehungsSatz kaputt = keno[0];
    std::memcpy(kaputt.datum.data(), "31.02.2024", 10);
    testenv::writeFile(path("KENO.dat"), serialize({kaputt, keno[1], keno[2]}));
    testenv::writeFile(path("KENOsort.txt"), "alt sortiert");
    // Draw 2 can be corrected although draw 1 is damaged, and the correction sets
    // textformenVeraltet() again.
    ASSERT_TRUE(m.zelleKorrigieren(2, 5, QStringLiteral("69")).istOk());
    HistorieModell::Textformen t = HistorieModell::textformenSchreiben();
    EXPECT_TRUE(t.geschrieben[0].grund.startsWith(QStringLiteral("Die Ziehung Nr. 1 in ")));
    // The second result is an error too, although the file was not tried; its old content below
    // proves that.
    EXPECT_TRUE(t.geschrieben[1].istFehler());
    const Ergebnis e = m.textformenUebernehmen(std::move(t));
    EXPECT_EQ(e.grund, QStringLiteral("Die Textdateien keno.txt und KENOsort.txt konnten nicht neu geschrieben werden."));
    EXPECT_EQ(e.titel, QStringLiteral("Fehler!"));
    EXPECT_TRUE(m.textformenVeraltet());
    EXPECT_EQ(testenv::readFile(path("KENOsort.txt")), "alt sortiert");
    // KENO.dat holds three draws by now, but the count stays at the 2 of the last successful
    // writing.
    EXPECT_EQ(AnzahlZiehungen, 2);
}
