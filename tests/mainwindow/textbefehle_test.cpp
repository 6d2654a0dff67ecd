// The text commands of the File menu: export, tip import, system import, Import submenu.
#include "core/globals.h"
#include "mainwindow/frmMain_textdateien.h"
#include "platform/fileerror.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "support/testenv.h"

#include <QDir>

using namespace tipplisten;

using namespace platform;

namespace {

// Builds a list file's bytes with the numbers in the order given, so {5, 17, 3} stays unsorted and
// the tests can see whether a command reorders them. Slip number and stake are the same in each
// row. A row may have at most as many numbers as z has places.
QByteArray records(std::initializer_list<std::initializer_list<int>> rows)
{
    std::vector<TippSatz> recs;
    for (const auto& r : rows) {
        TippSatz t;
        size_t i = 0;
        for (int n : r)
            t.z[i++] = static_cast<uint8_t>(n);
        t.setScheinNr("00000");
        t.einsatz = 100;
        recs.push_back(t);
    }
    return serialize(recs);
}

QStringList titles()
{
    QStringList out;
    for (const ShownMessage& m : shownMessages())
        out << m.request.title;
    return out;
}

} // namespace

// Gives the commands a TextLauf that needs no window: status texts are collected, progress lets
// the run go on. The collection grows over the calls of one test, so a test on a later call clears
// it or looks at its end.
class TextBefehle : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        CommonDialog1 = {};
        ui.status = [this](const QString& s) { statusTexts << s; };
        ui.progress = [](qint64, qint64) { return true; };
    }
    TextLauf ui;
    QStringList statusTexts;
};

TEST_F(TextBefehle, ExportWritesTheChosenFileAndReportsACancel)
{
    const QByteArray data = records({{5, 17, 3}, {9}, {70, 1}});
    TippDatei = testenv::writeFile(path("TIPPS/Liste.KENO"), data);
    queueFileName(path("Textdateien/Liste.GAR"));
    Tipp_Exportieren(' ', ui);
    // {9} is missing from the text: a row with a single number is not exported. The others keep
    // their order of numbers, and each number gets two digits, 3 becomes 03.
    EXPECT_EQ(testenv::readFile(path("Textdateien/Liste.GAR")), "05 17 03\r\n70 01\r\n");
    EXPECT_EQ(QDir(path("Textdateien")).entryList(QDir::Files), QStringList{"Liste.GAR"});
    ASSERT_EQ(shownFileDialogs().size(), 1u);
    const FileDialogRequest& d = shownFileDialogs()[0];
    EXPECT_TRUE(d.save);
    EXPECT_TRUE(d.confirmOverwrite);
    EXPECT_EQ(d.title, "KENO-Tipp als Textdatei speichern");
    // What the dialog proposed, not what was chosen: the list's name with the extension of the
    // filter set when it opens.
    EXPECT_EQ(d.fileName, path("Textdateien/Liste.TXT"));
    EXPECT_EQ(titles(), QStringList{"Export als Textdatei"});
    EXPECT_EQ(statusTexts, (QStringList{"konvertiere Tipp zur Textdatei", "Tipp-Konvertierung abgeschlossen"}));

    // Over an existing file with ",", then a cancelled save dialog.
    queueFileName(path("Textdateien/Liste.GAR"));
    Tipp_Exportieren(',', ui);
    EXPECT_EQ(testenv::readFile(path("Textdateien/Liste.GAR")), "05,17,03\r\n70,01\r\n");
    clearMessages();
    queueFileCancel();
    Tipp_Exportieren(',', ui);
    ASSERT_EQ(shownMessages().size(), 2u);
    EXPECT_EQ(shownMessages()[1].request.text, "Der Tipp konnte leider nicht erfolgreich exportiert werden.");
    EXPECT_EQ(shownMessages()[1].request.flags, 48);
    // After a cancel the work file Liste.TMP is still in the folder, while the first finished
    // export left the target alone there.
    EXPECT_TRUE(QFile::exists(path("Textdateien/Liste.TMP")));
    EXPECT_EQ(testenv::readFile(TippDatei), data);
}

TEST_F(TextBefehle, ExportGivesANameWithoutExtensionTheChosenFiltersSoItCanBeImportedAgain)
{
    TippDatei = testenv::writeFile(path("TIPPS/Liste.KENO"), records({{5, 17, 3}, {70, 1}}));
    struct Fall { const char* getippt; int filter; const char* datei; };
    // The filter counts from 1, here TXT, GAR, KOM, and decides for names without an extension.
    const Fall faelle[] = {
        {"Liste", 1, "Liste.TXT"},
        {"Liste", 2, "Liste.GAR"},
        {"Woche", 3, "Woche.KOM"},
        {"Liste.TXT", 1, "Liste.TXT"},
        {"klein.txt", 2, "klein.txt"},      // an extension of its own is kept
        {"Tipps.csv", 1, "Tipps.csv"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        // Without this the files of earlier cases would be listed too; the command thus also
        // starts with the folder missing.
        QDir(path("Textdateien")).removeRecursively();
        queueFileName(path("Textdateien/") + f.getippt, f.filter);
        Tipp_Exportieren(',', ui);
        EXPECT_EQ(QDir(path("Textdateien")).entryList(QDir::Files), QStringList{f.datei});
    }
    EXPECT_FALSE(CommonDialog1.addFilterExtension);   // the File commands' dialog stays as it was

    // The proposal takes the filter the dialog opens with, the typed name the one chosen.
    const QString exportiert = path("Textdateien/Liste.TXT");
    QDir(path("Textdateien")).removeRecursively();
    // Filter 2 at opening proposes Liste.GAR, filter 1 at closing turns the typed Liste into
    // Liste.TXT.
    CommonDialog1.filterIndex = 2;
    queueFileName(path("Textdateien/Liste"), 1);
    Tipp_Exportieren(',', ui);
    EXPECT_EQ(shownFileDialogs().back().fileName, path("Textdateien/Liste.GAR"));
    // The import takes over TippDatei when no list is open; with the exported one still open,
    // TippDatei would keep naming that.
    TippDatei.clear();
    Tipp_Importieren(exportiert, ui);
    // TIPPS/Liste.KENO is still there as the source of the export, so the import moves on to
    // Liste(1).
    EXPECT_EQ(TippDatei, path("TIPPS/Liste(1).KENO"));
    EXPECT_EQ(testenv::zahlenVon(readAllTipps(TippDatei)), (std::vector<std::vector<int>>{{5, 17, 3}, {70, 1}}));
    EXPECT_EQ(titles().filter("IMPORTIEREN"), QStringList());
}

TEST_F(TextBefehle, ExportNeverWritesOverTheListItself)
{
    // Without list: the message (the main window's Open comes first, see DateiMenu).
    Tipp_Exportieren(',', ui);
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].request.text, "Sie müssen eine Tippdatei für den Export wählen.");

    // A list without ".KENO" kept in the text folder: its work file would be the list.
    const QByteArray data = records({{1, 2, 3}});
    TippDatei = testenv::writeFile(path("Textdateien/Liste"), data);
    queueFileName(path("Textdateien/Liste.txt"));
    Tipp_Exportieren(',', ui);
    EXPECT_EQ(testenv::readFile(TippDatei), data);
    EXPECT_EQ(testenv::readFile(path("Textdateien/Liste.txt")), "01,02,03\r\n");
    // The list's own name typed without extension names another file, the filter's.
    queueFileName(TippDatei);
    Tipp_Exportieren(',', ui);
    EXPECT_EQ(testenv::readFile(TippDatei), data);
    EXPECT_EQ(testenv::readFile(path("Textdateien/Liste.TXT")), "01,02,03\r\n");
    // Choosing the list itself as target is refused.
    TippDatei = testenv::writeFile(path("Textdateien/Alt.KENO"), data);
    clearMessages();
    queueFileName(TippDatei);
    Tipp_Exportieren(',', ui);
    EXPECT_EQ(testenv::readFile(TippDatei), data);
    // A finished export shows the first title as well; the refusal is told by the second.
    EXPECT_EQ(titles(), (QStringList{"Export als Textdatei", "Exportfehler"}));
}

TEST_F(TextBefehle, TipImportMakesANewListAndOpensItOnlyWhenNoneIsOpen)
{
    // Three lines, two rows: 8 alone is no tip row and is counted as skipped, while 4,4,9 is taken
    // despite the number given twice. Blanks around the semicolons make no difference.
    const QString src = testenv::writeFile(path("Textdateien/Liste.txt"), "3; 7;12 ;  45\r\n8\r\n4,4,9\r\n");
    EXPECT_TRUE(Tipp_Importieren(src, ui));    // to be shown
    EXPECT_EQ(TippDatei, path("TIPPS/Liste.KENO"));
    EXPECT_EQ(readAllTipps(TippDatei).size(), 2u);
    EXPECT_EQ(statusTexts.front(), "importiere .../Liste.txt als .../Liste.KENO");
    EXPECT_EQ(statusTexts.back(), "Fertig: Sie finden die Datei im Ordner " + path("TIPPS/Liste.KENO")
                                      + ". 1 Zeile ohne Tippreihe wurde übersprungen.");

    EXPECT_FALSE(Tipp_Importieren(src, ui));   // the name is taken: a free one, list stays open
    EXPECT_TRUE(QFile::exists(path("TIPPS/Liste(1).KENO")));
    EXPECT_EQ(TippDatei, path("TIPPS/Liste.KENO"));
    EXPECT_TRUE(shownMessages().empty());

    Tipp_Importieren(testenv::writeFile(path("Liste.doc"), "1,2"), ui);
    testenv::writeFile(src, "1,2\r\n5,71\r\n");
    Tipp_Importieren(src, ui);
    EXPECT_EQ(titles(), (QStringList{"IMPORTIEREN", "Datenfehler"}));
    EXPECT_EQ(shownMessages()[1].request.flags, 16);
    EXPECT_EQ(QDir(path("TIPPS")).entryList(QDir::Files), (QStringList{"Liste(1).KENO", "Liste.KENO"}));
}

TEST_F(TextBefehle, TipImportClosingTextCountsTheSkippedLines)
{
    struct Fall { QByteArray text; QString satz; };
    // The title, the note and the lone 7 make the 3 skipped lines of the last case; one skipped
    // line takes the singular sentence, none takes no sentence.
    const Fall faelle[] = {
        {"1,2\r\n\r\n3 4\r\n", ""},                                  // empty lines are no skipped lines
        {"Meine Tipps\r\n1,2\r\n", ". 1 Zeile ohne Tippreihe wurde übersprungen."},
        {"Titel\r\nNotiz: gut\r\n7\r\n1,2\r\n", ". 3 Zeilen ohne Tippreihe wurden übersprungen."},
    };
    for (const Fall& f : faelle) {
        // Frees the name; otherwise the next import would go to Liste(1).KENO and the text would
        // name that.
        QFile::remove(path("TIPPS/Liste.KENO"));
        statusTexts.clear();
        Tipp_Importieren(testenv::writeFile(path("Textdateien/Liste.txt"), f.text), ui);
        EXPECT_EQ(statusTexts.back(), "Fertig: Sie finden die Datei im Ordner " + path("TIPPS/Liste.KENO") + f.satz);
    }
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(TextBefehle, TipImportNamesAFullDiskInsteadOfAFormatError)
{
    const QString src = testenv::writeFile(path("Textdateien/Liste.txt"), "3; 7;12 ;  45\r\n8,9\r\n");
    platform::setDiskSpaceForTests(10);
    Tipp_Importieren(src, ui);
    // Put back before the first ASSERT, which leaves the test when it fails and would hand the
    // small limit on to later tests.
    platform::setDiskSpaceForTests(-1);
    ASSERT_EQ(titles(), QStringList{"IMPORTIEREN"});
    EXPECT_TRUE(shownMessages()[0].request.text.contains(platform::datentraegerVollText()))
        << shownMessages()[0].request.text.toStdString();
    EXPECT_FALSE(shownMessages()[0].request.text.contains("Format"));
    // A failed import leaves neither a partly written list nor an open one.
    EXPECT_EQ(QDir(path("TIPPS")).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(TippDatei.isEmpty());
}

TEST_F(TextBefehle, SystemImportThroughTheSubmenuAsksBeforeReplacingASystem)
{
    const QString src = testenv::writeFile(path("Textdateien/sys.txt"), "1,2,3\r\n2,3,4\r\n1,3,4\r\n\r\n");
    queueFileName(src);
    umnuImport_Click(1, ui);
    EXPECT_EQ(shownFileDialogs().back().title, "Textdatei als KENO-System importieren");
    // The empty line at the end is dropped. 3 numbers per row, numbers 1 to 4 and 3 rows give the
    // name.
    EXPECT_EQ(testenv::readFile(path("Systeme/03_04_00003.TXT")), "1,2,3\r\n2,3,4\r\n1,3,4\r\n");
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].request.text,
              "Die Datei wurde erfolgreich als System importiert!\r\nDer neue Name des Systems lautet:\r\n\r\n03_04_00003.TXT");
    EXPECT_EQ(CommonDialog1.filter, "KENO-SYSTEM (*.TXT)|*.TXT");
    EXPECT_EQ(CommonDialog1.initialFolder, path("Systeme"));

    // Again: the question; No leaves the system and the normalised copy, Yes replaces.
    testenv::writeFile(src, "1 2 3\r\n3 2 4\r\n4 3 2\r\n");
    queueMessageAnswer(7);
    System_Importieren(src, ui);
    EXPECT_EQ(shownMessages().back().request.title, "System bereits vorhanden");
    EXPECT_EQ(testenv::readFile(path("Systeme/03_04_00003.TXT")), "1,2,3\r\n2,3,4\r\n1,3,4\r\n");
    EXPECT_TRUE(QFile::exists(path("Systeme/sys.TXT")));
    queueMessageAnswer(6);
    System_Importieren(src, ui);
    EXPECT_EQ(testenv::readFile(path("Systeme/03_04_00003.TXT")), "1,2,3\r\n3,2,4\r\n4,3,2\r\n");
    EXPECT_EQ(QDir(path("Systeme")).entryList(QDir::Files), (QStringList{"03_04_00003.TXT", "sys.TXT"}));

    // A source in the system folder under the work file's own name stays intact.
    const QString inside = testenv::writeFile(path("Systeme/neu.TXT"), "1,2\r\n");
    System_Importieren(inside, ui);
    EXPECT_EQ(testenv::readFile(inside), "1,2\r\n");
    EXPECT_EQ(testenv::readFile(path("Systeme/02_02_00001.TXT")), "1,2\r\n");

    clearMessages();
    // The rows use 1, 2, 3 and 5; with 4 left out the numbers have a gap, and such a file is
    // refused as a system.
    System_Importieren(testenv::writeFile(path("gap.txt"), "1 2 3\r\n2 3 5\r\n"), ui);
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].request.title, "Fehler beim System-Import");
    EXPECT_TRUE(shownMessages()[0].request.plainSystemBox);
    EXPECT_FALSE(QFile::exists(path("Systeme/gap.txt")));
}

TEST_F(TextBefehle, SystemImportNeverReplacesASystemWithoutTheQuestion)
{
    // Sources named like systems already in the folder: the copy's name (the source's) is
    // taken, yet nothing there is deleted or overwritten without the question.
    const QByteArray alt = "1,2,3\r\n2,3,4\r\n1,3,4\r\n";
    testenv::writeFile(path("Systeme/03_04_00003.TXT"), alt);
    testenv::writeFile(path("Systeme/02_02_00001.TXT"), "1,2\r\n");

    // The content names the system, not the source: two rows of two numbers give 02_02_00002
    // though the source is called 03_04_00003. 1 2 and 2 1 count as two rows.
    System_Importieren(testenv::writeFile(path("Textdateien/03_04_00003.TXT"), "1 2\r\n2 1\r\n"), ui);
    EXPECT_EQ(testenv::readFile(path("Systeme/03_04_00003.TXT")), alt);
    EXPECT_EQ(testenv::readFile(path("Systeme/02_02_00002.TXT")), "1,2\r\n2,1\r\n");

    queueMessageAnswer(7);
    // Here the name from the content equals that of the source and of a system in the folder, so
    // the question comes; No keeps the old 1,2.
    System_Importieren(testenv::writeFile(path("Textdateien/02_02_00001.TXT"), "2 1\r\n"), ui);
    EXPECT_EQ(titles(), (QStringList{"System-Import", "System bereits vorhanden"}));
    EXPECT_EQ(testenv::readFile(path("Systeme/02_02_00001.TXT")), "1,2\r\n");
    // No copy under a further name is left behind by either import.
    EXPECT_EQ(QDir(path("Systeme")).entryList(QDir::Files),
              (QStringList{"02_02_00001.TXT", "02_02_00002.TXT", "03_04_00003.TXT"}));
}
