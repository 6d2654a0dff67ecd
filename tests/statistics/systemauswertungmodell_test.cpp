/*
 * Drives the model behind the system evaluation without any window. The model holds the chosen
 * numbers, the opened system file with its row count, and the temporary lists made from text
 * files; auswerten() takes no arguments and works on that state. The usual path is dialogVorgabe,
 * oeffnen, choosing numbers by hand or from a draw, auswertenPruefen and then auswerten. Folder
 * and filter of the file dialog are kept in the settings file between calls.
 */
#include "statistics/modSystemauswertungModell.h"

#include "core/basINI.h"
#include "platform/profile.h"
#include "support/testenv.h"

#include <QDir>
#include <QFileInfo>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace statistik;
using testenv::makeTipp;

namespace {

class SystemauswertungModellTest : public ProgramFolderTest {
protected:
    // The base class sets up first, then the TIPPS folder is made below it. The dialog test
    // depends on that folder being there under this exact spelling.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        QDir().mkpath(path(QStringLiteral("TIPPS")));
    }
    QString liste(const QString& name, const std::vector<TippSatz>& rows)
    {
        return testenv::writeFile(path(QStringLiteral("TIPPS/") + name), serialize(rows));
    }
};

// Whether evaluating is offered does not follow from the count alone. Ten numbers allow it and
// nine do not, but zero allows it at the start and after ziehungLaden, and forbids it after
// loeschen().
TEST_F(SystemauswertungModellTest, ChosenNumbersAndWhenEvaluatingIsOffered)
{
    SystemauswertungModell m;
    EXPECT_TRUE(m.auswertenBereit());   // from the start
    // 9 goes in first to show that the text comes out in ascending order, not in the order of
    // choosing.
    for (int n : {9, 1, 2, 3, 4, 5, 6, 7, 8})
        m.zahlSetzen(n, true);
    EXPECT_FALSE(m.auswertenBereit());
    EXPECT_EQ(m.Auswahlzahlen(), QStringLiteral("01 02 03 04 05 06 07 08 09"));
    m.zahlSetzen(70, true);
    EXPECT_TRUE(m.auswertenBereit());
    EXPECT_EQ(m.anzahlGewaehlt(), 10);
    EXPECT_EQ(m.Auswahlzahlen(), QStringLiteral("01 02 03 04 05 06 07 08 09 70"));
    m.zahlSetzen(70, false);
    EXPECT_FALSE(m.auswertenBereit());

    // The newest draw replaces the numbers; a text without ")" (no draw) chooses none.
    struct Fall {
        QString text;
        QString zahlen;
        int anzahl;
    };
    const Fall faelle[] = {
        {QStringLiteral("(02.01.2024) 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30"),
         QStringLiteral("11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30"), 20},
        {QStringLiteral("FEHLER!"), QString(), 0},
    };
    // Both texts go into the same model, so the second must also clear the twenty numbers of the
    // first. The same holds for the number 1, still chosen by hand when the loop begins.
    for (const Fall& f : faelle) {
        m.ziehungLaden(f.text);
        EXPECT_EQ(m.Auswahlzahlen(), f.zahlen);
        EXPECT_EQ(m.anzahlGewaehlt(), f.anzahl);
        EXPECT_EQ(m.gewaehlt(11), f.anzahl > 0);
        EXPECT_FALSE(m.gewaehlt(1));
        EXPECT_TRUE(m.auswertenBereit());
    }

    // The count is already 0 from the last text, so what changes here is the offer to evaluate,
    // which goes from true to false.
    m.loeschen();
    EXPECT_EQ(m.Auswahlzahlen(), QString());
    EXPECT_FALSE(m.auswertenBereit());
}

TEST_F(SystemauswertungModellTest, OpensTipListsAndTextSystemsAndNamesThem)
{
    liste(QStringLiteral("a.KENO"), {makeTipp({1, 2}), makeTipp({3, 4, 5}), makeTipp({6, 7})});
    const QString txt = testenv::writeFile(path(QStringLiteral("TIPPS/b.TXT")), "01,02,03\n04,05\n");
    const QString keno = testenv::writeFile(path(QStringLiteral("TIPPS/c.keno")), "7 8 9\r\n");
    const QString leer = testenv::writeFile(path(QStringLiteral("TIPPS/leer.TXT")), "");
    struct Fall {
        QString pfad;
        QString systemDatei, anzeige, reihen;
        bool ok;
    };
    // A tip list is used as it is, while a text is converted into a list beside it, with .tmp
    // added to its full name: b.TXT gives b.TXT.tmp. If the conversion fails, SystemDatei stays
    // the text itself with 0 rows. An empty path counts as success and shows a placeholder name.
    const Fall faelle[] = {
        {path(QStringLiteral("TIPPS/a.KENO")), path(QStringLiteral("TIPPS/a.KENO")), QStringLiteral("a.KENO"),
         QStringLiteral("3 Reihen"), true},
        {txt, txt + QStringLiteral(".tmp"), QStringLiteral("b.TXT"), QStringLiteral("2 Reihen"), true},
        {keno, keno + QStringLiteral(".tmp"), QStringLiteral("c.keno"), QStringLiteral("1 Reihe"), true},   // read as text
        {leer, leer, QStringLiteral("leer.TXT"), QStringLiteral("0 Reihen"), false},
        {QString(), QString(), QStringLiteral("kein Tipp gewählt.KENO"), QStringLiteral("0 Reihen"), true},
    };
    SystemauswertungModell m;
    EXPECT_EQ(m.tabellenTitel(), QStringLiteral("Treffer des Systemes"));
    // One model takes all files in turn, so each case also shows that name, row count and title of
    // the file before are replaced.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.anzeige.toStdString());
        const Ergebnis e = m.oeffnen(f.pfad);
        EXPECT_EQ(e.istOk(), f.ok);
        EXPECT_EQ(m.SystemDatei(), f.systemDatei);
        EXPECT_EQ(m.anzeigeName(), f.anzeige);
        EXPECT_EQ(m.reihenText(), f.reihen);
        EXPECT_EQ(m.tabellenTitel(), QStringLiteral("Treffer-Auswertung nach Keno-Typen für die Datei:  ...") + f.anzeige);
        if (!f.ok) {
            EXPECT_TRUE(e.grund.startsWith(QStringLiteral("während der Konvertierung trat ein Fehler auf\r\n\r\n")));
            EXPECT_TRUE(e.grund.contains(QStringLiteral("enthält keine Zeile")));
            EXPECT_EQ(e.titel, QStringLiteral("Konvertierung"));
            EXPECT_FALSE(QFileInfo::exists(f.pfad + QStringLiteral(".tmp")));
        }
    }
    // The empty path opened last leaves this value alone. It still names the target of the failed
    // conversion, although no such file exists, so it is no proof of a file on disk.
    EXPECT_EQ(m.TempDatei(), leer + QStringLiteral(".tmp"));

    // Every temporary list made goes with the model.
    EXPECT_TRUE(QFileInfo::exists(txt + QStringLiteral(".tmp")));
    // Both lists go in one call, so the model has to remember every list it made and not just the
    // latest.
    m.tempDateienLoeschen();
    EXPECT_FALSE(QFileInfo::exists(txt + QStringLiteral(".tmp")));
    EXPECT_FALSE(QFileInfo::exists(keno + QStringLiteral(".tmp")));
    {
        // The inner block ends the life of this second model. The list was deleted just before, so
        // the one checked afterwards was made by this model and removed by its destructor.
        SystemauswertungModell n;
        ASSERT_TRUE(n.oeffnen(txt).istOk());
    }
    EXPECT_FALSE(QFileInfo::exists(txt + QStringLiteral(".tmp")));
}

TEST_F(SystemauswertungModellTest, TheDialogStartsWhereTheLastOneEnded)
{
    const QString ini = path(QStringLiteral("Quotara.ini"));
    SystemauswertungModell m;
    liste(QStringLiteral("a.KENO"), {makeTipp({1, 2})});
    m.oeffnen(path(QStringLiteral("TIPPS/a.KENO")));
    // Asking for the dialog's start values also closes the open system: path and row count are
    // reset. Whoever still needs them has to read them before this call.
    SystemauswertungModell::DialogVorgabe v = m.dialogVorgabe(ini);
    EXPECT_EQ(v.ordner, path(QStringLiteral("TIPPS")));   // "Tipps" finds TIPPS
    EXPECT_EQ(v.filterIndex, 1);
    EXPECT_EQ(m.SystemDatei(), QString());   // the file open before is forgotten
    EXPECT_EQ(m.AnzahlReihen(), 0);

    // The folder is not created in this test, yet it is stored and handed back unchanged, so no
    // check for its existence stands in between.
    m.dialogBeendet(ini, path(QStringLiteral("anderswo")), 3);
    EXPECT_EQ(ReadINI(QStringLiteral("SYSTEMAUSWERTUNG"), QStringLiteral("LASTDIR"), QString(), ini), path(QStringLiteral("anderswo")));
    v = m.dialogVorgabe(ini);
    EXPECT_EQ(v.ordner, path(QStringLiteral("anderswo")));
    EXPECT_EQ(v.filterIndex, 3);
    // Filter positions count from 1, so a stored 0 falls back to 1.
    platform::WritePrivateProfileString(QStringLiteral("SYSTEMAUSWERTUNG"), QStringLiteral("LASTINDEX"), QStringLiteral("0"), ini);
    EXPECT_EQ(m.dialogVorgabe(ini).filterIndex, 1);
}

TEST_F(SystemauswertungModellTest, EvaluatesTheFileAgainstTheChosenNumbers)
{
    SystemauswertungModell m;
    const Ergebnis ohne = m.auswertenPruefen();
    EXPECT_EQ(ohne.grund, QStringLiteral("Sie haben noch kein System geöffnet"));
    EXPECT_EQ(ohne.titel, QStringLiteral("Fehler"));

    // {9} has one number and is type 1, so it appears in the row total of 4 but in no type. {1,
    // 50} and {5, 5, 7} make up the two tips of type 2.
    liste(QStringLiteral("sys.KENO"), {makeTipp({1, 50}), makeTipp({5, 5, 7}), makeTipp({1, 2, 3, 4, 5}), makeTipp({9})});
    m.oeffnen(path(QStringLiteral("TIPPS/sys.KENO")));
    // Passes before any number is chosen: this check asks for an opened system, while the numbers
    // are the business of auswertenBereit.
    EXPECT_TRUE(m.auswertenPruefen().istOk());
    // Five numbers are enough for auswerten() itself; the demand for ten belongs to the offer, not
    // to the calculation.
    for (int n : {1, 2, 3, 4, 5})
        m.zahlSetzen(n, true);
    const ErgebnisMit<SystemTreffer> t = m.auswerten();
    ASSERT_TRUE(t.istOk());
    EXPECT_EQ(t->reihen, 4);
    EXPECT_EQ(t->tippsJeTyp[2], 2);
    EXPECT_EQ(t->treffer[2][1], 1);   // 1 and 50
    EXPECT_EQ(t->treffer[2][2], 1);   // 5, 5 and 7: type 2, two hits
    EXPECT_EQ(t->treffer[5][5], 1);
}

} // namespace
