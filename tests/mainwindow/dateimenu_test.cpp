// The File menu, "Sortieren" and "HTML-Report" of the main window, driven through the
// scripted dialogs, message boxes and modal windows.
#include "core/basINI.h"
#include "core/globals.h"
#include "core/modSchreibprobe.h"
#include "mainwindow/frmInfo.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/grid_ui.h"
#include "platform/fileerror.h"
#include "platform/filedialog.h"
#include "platform/htmlpreview_ui.h"
#include "platform/modal_ui.h"
#include "platform/msgbox.h"
#include "platform/printer_ui.h"
#include "platform/profile.h"
#include "platform/shell.h"
#include "selection/frmZahlenauswahl.h"
#include "support/hauptfenster.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>
#include <QTest>
#include <QMenuBar>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <functional>
#include <iostream>

using namespace platform;

namespace {

using Zahlen = std::vector<std::vector<int>>;

// Runs the main window's menu and button handlers with no user present. A test builds list files,
// opens a window with fenster() and queues the answers for file dialogs, message boxes and modal
// windows. It then calls a handler and compares the recorded dialogs, the global TippDatei, the
// grid and the bytes on disk. An answer must be queued before the command that asks for it, in the
// order of the questions. The records grow within a test until they are cleared, so an unchanged
// record also shows that no further box appeared.
class DateiMenu : public HauptfensterTest {
protected:
    // Forwards to tippliste; the path it returns is the string the tests queue as the chosen file
    // and later compare with TippDatei.
    QString liste(const QString& name, const std::vector<TippSatz>& recs) { return tippliste(name, recs); }
    // Collects the titles of the recorded boxes in the order shown. Comparing the whole list
    // checks three things at once: which boxes came, in what order, and that no other one did.
    static QStringList titel()
    {
        QStringList out;
        for (const ShownMessage& m : shownMessages())
            out << m.request.title;
        return out;
    }
};

} // namespace

// Goes through "Neu" with a taken name refused, then accepted, then with free names. Nothing is
// cleared between the first two rounds, which is why the later checks look at back() and not at
// the first entry.
TEST_F(DateiMenu, NeuAsksForATakenNameAndGivesNamesWithoutExtensionOne)
{
    const QString alt = liste("Tipp.KENO", {testenv::makeTipp({1, 2})});
    auto w = fenster();

    queueFileName(alt);
    // The answers are the Windows message box results: 7 is No, 6 is Yes. No to the taken name has
    // to end the command with no list open and no further window.
    queueMessageAnswer(7);
    // The index picks the menu entry. The tests use 0 for Neu, 1 for Öffnen, 2 for Schließen, 3
    // for Löschen, 5 for saving under a name and 8 for the export.
    w->mnuDatei_Click(0);
    EXPECT_EQ(TippDatei, "");
    EXPECT_TRUE(shownModals().empty());
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].request.title, alt + " - Datei bereits vorhanden");
    EXPECT_EQ(shownFileDialogs().back().title, "Neuer KENO-Tipp");
    // The proposed name is the date in eight digits without dots or extension, such as 24122024,
    // which is why a name of that form is tried further down.
    EXPECT_EQ(shownFileDialogs().back().fileName, QDate::currentDate().toString("ddMMyyyy"));

    // Leftover chosen numbers are put in on purpose: only with a non-empty text does the later
    // check show that a new list starts without the numbers of the one before.
    WahlzahlenText = "01 02";
    queueFileName(alt);
    queueMessageAnswer(6);            // use the name anyway
    queueMessageAnswer(6);            // tips through groups
    w->mnuDatei_Click(0);
    // Accepting a taken name does not overwrite the old list: a counter goes in front of the
    // extension, so Tipp.KENO becomes Tipp(1).KENO.
    EXPECT_EQ(TippDatei, path("TIPPS/Tipp(1).KENO"));
    EXPECT_EQ(WahlzahlenText, "");
    EXPECT_EQ(shownModals(), std::vector<QString>{"frmGruppenspiel"});
    EXPECT_EQ(titel().back(), "Abfrage zur geplanten Tipperstellung");
    EXPECT_TRUE(w->mnuDatei(3)->isEnabled());
    EXPECT_FALSE(QFile::exists(TippDatei));   // the windows that write rows create it

    // The proposed name has no extension: the list gets ".KENO" so the dialogs show it.
    WritePrivateProfileString("Programm", "AskGroup", "No", IniDatei);
    // With AskGroup set to No, the question about groups must not come and the number selection
    // opens directly. The record is cleared here so that an empty one proves it.
    clearMessages();
    queueFileName(path("TIPPS/24122024"));
    w->mnuDatei_Click(0);
    EXPECT_EQ(TippDatei, path("TIPPS/24122024.KENO"));
    EXPECT_TRUE(shownMessages().empty());
    EXPECT_EQ(shownModals().back(), "frmZahlenauswahl");
    // So does a name with a date's dots or a text file's extension, which would be read as a
    // text when opened; a ".keno" of other letter case is kept.
    const std::pair<QString, QString> namen[] = {
        {"TIPPS/24.12.2024", "TIPPS/24.12.2024.KENO"}, {"TIPPS/Liste.txt", "TIPPS/Liste.txt.KENO"},
        {"TIPPS/Liste.keno", "TIPPS/Liste.keno"}};
    for (const auto& [eingabe, ergebnis] : namen) {
        queueFileName(path(eingabe));
        w->mnuDatei_Click(0);
        EXPECT_EQ(TippDatei, path(ergebnis));
    }
}

TEST_F(DateiMenu, OeffnenTakesAListNamedLikeADateForAList)
{
    // Read as a file name, "24.12.2024" has the extension "2024". Öffnen must neither refuse it
    // nor import it as a text, but read its two rows as a list.
    const QString alt = liste("24.12.2024", {testenv::makeTipp({1, 2}), testenv::makeTipp({3, 4})});
    auto w = fenster();
    queueFileName(alt);
    w->mnuDatei_Click(1);
    EXPECT_EQ(TippDatei, alt);
    EXPECT_EQ(w->Grid1_Rows(), 2);
    EXPECT_TRUE(shownMessages().empty());
}

// The slip numbers in use are collected while the list is checked, off the window's thread:
// the first row, a slip without number, gets the one number no other slip carries.
TEST_F(DateiMenu, OeffnenGivesAFreshSlipNumberNoOtherSlipCarries)
{
    // With one row to a slip, the row without a number cannot share the slip of a neighbour and
    // has to get a number of its own.
    TippsJeSchein = 1;
    std::vector<TippSatz> recs{testenv::makeTipp({1, 2})};
    // Uses up each number from 00001 to 99999 except 04711, padded to five digits as in 7 to
    // "00007". That makes 99998 slips besides the first row and leaves exactly one free number, so
    // the expected result does not depend on how the search runs.
    for (int nr = 1; nr <= 99999; ++nr)
        if (nr != 4711)
            recs.push_back(testenv::makeTipp({3, 4}, QString::number(nr).rightJustified(5, '0').toLatin1().constData()));
    const QString p = liste("Voll.KENO", recs);
    auto w = fenster();
    queueFileName(p);
    w->mnuDatei_Click(1);
    ASSERT_EQ(TippDatei, p);
    // cellText counts rows from 1, so this is the first row of the file. Grid and file are both
    // checked, because the new number has to be written back and not only shown.
    EXPECT_EQ(w->Grid1()->cellText(1, grid::SpScheinNr), "04711");
    EXPECT_EQ(readAllTipps(p).front().scheinNrText(), "04711");
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(DateiMenu, OeffnenConvertsOldListsAndTreatsMissingAndEmptyListsAsNew)
{
    // A list of the older ten-byte rows, last written before the new layout.
    QByteArray altDaten(30, '\0');
    // Three rows of ten bytes start at offsets 0, 10 and 20. The first holds 3, 1, 2, the second
    // only zeros, the third 70, 70, 5. Converted, the empty row is dropped and the repeated 70
    // kept once, which leaves {3, 1, 2} and {70, 5}.
    altDaten[0] = 3; altDaten[1] = 1; altDaten[2] = 2;          // row 2 stays empty
    altDaten[20] = 70; altDaten[21] = 70; altDaten[22] = 5;
    const QString alt = testenv::writeFile(path("TIPPS/Alt.KENO"), altDaten);
    {
        QFile f(alt);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The date is set after the data, because writing would move it to the present again.
        // QFile can set it only while the file is open, and the enclosing block closes the file
        // before the command reads it.
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2014, 5, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    // The chosen numbers of a list are kept in the settings under its full path; opening the list
    // has to bring them back into WahlzahlenText.
    WritePrivateProfileString("TIPPS", alt, "01 02 03 05 70", IniDatei);
    auto w = fenster();
    queueFileName(alt);
    w->mnuDatei_Click(1);
    EXPECT_EQ(TippDatei, alt);
    EXPECT_EQ(testenv::zahlenVon(readAllTipps(alt)), (Zahlen{{3, 1, 2}, {70, 5}}));
    // A row of the current layout takes 17 bytes, so the two rows that remain make 34 where the
    // old file had 30.
    EXPECT_EQ(QFileInfo(alt).size(), 2 * 17);
    EXPECT_EQ(w->Grid1_Rows(), 2);
    EXPECT_FALSE(w->Grid1()->isHidden());
    EXPECT_FALSE(w->picButtons()->isHidden());
    EXPECT_EQ(WahlzahlenText, "01 02 03 05 70");
    EXPECT_EQ(shownFileDialogs().back().title, "KENO-Tipp öffnen");
    EXPECT_EQ(shownFileDialogs().back().initialFolder, path("TIPPS"));

    // Cancelled: the open list is shown again.
    queueFileCancel();
    w->mnuDatei_Click(1);
    EXPECT_EQ(TippDatei, alt);
    EXPECT_EQ(w->Grid1_Rows(), 2);
    EXPECT_FALSE(w->Grid1()->isHidden());

    // A name that does not exist: asked, then the number selection for the new list.
    queueFileName(path("TIPPS/Fehlt.KENO"));
    // Yes to the question about the missing file makes it a new list: TippDatei takes the name and
    // the number selection opens, but no file is created yet.
    queueMessageAnswer(6);
    w->mnuDatei_Click(1);
    EXPECT_EQ(titel(), QStringList{"Datei nicht gefunden"});
    EXPECT_EQ(TippDatei, path("TIPPS/Fehlt.KENO"));
    EXPECT_EQ(shownModals(), std::vector<QString>{"frmZahlenauswahl"});
    EXPECT_FALSE(QFile::exists(TippDatei));

    // A list named without extension opens as a list.
    const QString ohne = liste("24122024", {testenv::makeTipp({4, 5}), testenv::makeTipp({6, 7})});
    queueFileName(ohne);
    w->mnuDatei_Click(1);
    EXPECT_EQ(TippDatei, ohne);
    EXPECT_EQ(w->Grid1_Rows(), 2);
    // The record still holds the one title from the missing file above, so opening this list added
    // no message.
    EXPECT_EQ(titel(), QStringList{"Datei nicht gefunden"});

    // A name typed without extension means the ".KENO" list: an existing one opens without a
    // question, a new one is created with the extension.
    liste("Samstag.KENO", {testenv::makeTipp({8, 9, 10})});
    queueFileName(path("TIPPS/Samstag"));
    w->mnuDatei_Click(1);
    EXPECT_EQ(TippDatei, path("TIPPS/Samstag.KENO"));
    EXPECT_EQ(w->Grid1_Rows(), 1);
    EXPECT_EQ(titel(), QStringList{"Datei nicht gefunden"});
    queueFileName(path("TIPPS/Sonntag"));
    queueMessageAnswer(6);
    w->mnuDatei_Click(1);
    EXPECT_EQ(TippDatei, path("TIPPS/Sonntag.KENO"));
    EXPECT_EQ(titel().back(), "Datei nicht gefunden");

    // An empty list: the notice, then the number selection with that list.
    const QString leer = testenv::writeFile(path("TIPPS/Leer.KENO"), {});
    queueFileName(leer);
    w->mnuDatei_Click(1);
    EXPECT_EQ(titel().back(), "Information zur Tippdatei");
    EXPECT_EQ(TippDatei, leer);
    EXPECT_EQ(shownModals().back(), "frmZahlenauswahl");
    // The notice and the cancelled selection must leave the file at 0 bytes; opening an empty list
    // writes nothing into it.
    EXPECT_EQ(QFileInfo(leer).size(), 0);
}

TEST_F(DateiMenu, OeffnenOfATextFileImportsItAndShowsItWhenNoListWasOpen)
{
    auto w = fenster();
    // The two lines use different separators, comma and blank, and both have to be read. The list
    // made from them lands in TIPPS under the name of the text, with .KENO as extension.
    queueFileName(testenv::writeFile(path("Textdateien/Liste.txt"), "05,17,03\r\n70 01\r\n"));
    w->mnuDatei_Click(1);
    EXPECT_EQ(TippDatei, path("TIPPS/Liste.KENO"));
    EXPECT_EQ(w->Grid1_Rows(), 2);
    // A failing import with no list open ends with its own message only.
    clearMessages();
    TippDatei.clear();
    // KENO numbers run from 1 to 70, so the 99 makes the import fail. As no list was open, neither
    // the number selection nor a second message may follow.
    queueFileName(testenv::writeFile(path("Textdateien/Fehler.txt"), "1,99\r\n"));
    w->mnuDatei_Click(1);
    EXPECT_EQ(titel(), QStringList{"Datenfehler"});
    EXPECT_EQ(TippDatei, "");
    EXPECT_TRUE(shownModals().empty());
}

TEST_F(DateiMenu, OeffnenOfATextFileWhileAnEmptyListIsOpenTakesTheListMadeFromIt)
{
    // The empty list open before is a new one not yet written, or a list file of 0 bytes.
    const QString leer = testenv::writeFile(path("TIPPS/Leer.KENO"), {});
    for (const QString& offen : {path("TIPPS/Neu.KENO"), leer}) {
        SCOPED_TRACE(offen.toStdString());
        // Both rounds import the same two texts, so the lists made in the first are removed; the
        // second then finds the names free again and can expect the same results.
        QDir(path("TIPPS")).remove("Liste.KENO");
        QDir(path("TIPPS")).remove("Titel.KENO");
        auto w = fenster();
        // Sets the global directly to get the state "an empty list is open" without going through
        // the dialogs, whose messages would end up in the record.
        TippDatei = offen;

        queueFileName(testenv::writeFile(path("Textdateien/Liste.txt"), "05,17,03\r\n70 01\r\n"));
        w->mnuDatei_Click(1);
        EXPECT_EQ(TippDatei, path("TIPPS/Liste.KENO"));
        EXPECT_EQ(w->Grid1_Rows(), 2);
        EXPECT_TRUE(w->windowTitle().contains("Liste.KENO")) << w->windowTitle().toStdString();
        EXPECT_TRUE(shownMessages().empty());
        EXPECT_TRUE(shownModals().empty());
        EXPECT_FALSE(w->picButtons()->isHidden());

        // A text without any tip makes an empty list: the notice and the number selection
        // name that list.
        TippDatei = offen;
        QString auswahl;
        // The number selection exists only while it is shown, so its tooltip with the list's path
        // is copied inside the handler and compared after the command. Rejected closes the window
        // as if it had been cancelled.
        queueModalHandler([&](QDialog* d) {
            if (auto* z = qobject_cast<frmZahlenauswahl*>(d))
                auswahl = z->Panel(1)->toolTip();
            return static_cast<int>(QDialog::Rejected);
        });
        queueFileName(testenv::writeFile(path("Textdateien/Titel.txt"), "Tipps\r\n"));
        w->mnuDatei_Click(1);
        const QString gemacht = path("TIPPS/Titel.KENO");
        EXPECT_EQ(TippDatei, gemacht);
        EXPECT_EQ(titel(), QStringList{"Information zur Tippdatei"});
        EXPECT_EQ(shownModals(), std::vector<QString>{"frmZahlenauswahl"});
        EXPECT_EQ(auswahl.toStdString(), gemacht.toStdString());
        EXPECT_TRUE(w->windowTitle().contains("Titel.KENO")) << w->windowTitle().toStdString();
    }
}

TEST_F(DateiMenu, SpeichernCopiesUnderAFreeNameOrExportsByExtension)
{
    const QString orig = liste("Orig.KENO", {testenv::makeTipp({5, 17, 3}, "12345", 200), testenv::makeTipp({9}), testenv::makeTipp({70, 1})});
    liste("Kopie.KENO", {testenv::makeTipp({1, 2})});
    WritePrivateProfileString("TIPPS", orig, "03 05 17", IniDatei);
    auto w = fenster(orig);
    // Read only after the window has opened the list, because showing a list can write missing
    // slip numbers and stakes into it. A copy of the bytes taken earlier might differ from what
    // gets saved.
    const QByteArray daten = testenv::readFile(orig);   // as the grid keeps it

    queueFileName(path("TIPPS/Kopie.KENO"));
    w->mnuDatei_Click(5);
    const QString kopie = path("TIPPS/Kopie(1).KENO");
    EXPECT_EQ(TippDatei, kopie);
    EXPECT_EQ(testenv::readFile(kopie), daten);
    EXPECT_EQ(testenv::readFile(orig), daten);
    // The chosen numbers hang on the path, so the copy needs an entry of its own in the settings,
    // or it would open without them.
    EXPECT_EQ(ReadINI("TIPPS", kopie, "", IniDatei), "03 05 17");
    EXPECT_EQ(w->Grid1()->caption(), kopie);
    EXPECT_TRUE(shownMessages().empty());

    // A text ending: the name chosen is the text file, asked for once; an existing file is
    // replaced only after a question whose default is "Nein". A name typed without extension
    // gets the chosen filter's.
    testenv::writeFile(path("Textdateien/Alt.kom"), "alt");
    // One case is the name typed, the filter chosen, the file expected, the answer to the
    // overwrite question (0 if none may come) and the content expected. The order counts: Alt.kom
    // must first survive a No as "alt" before the last case replaces it with a Yes.
    struct Fall { const char* name; int filter; const char* datei; int antwort; QByteArray text; };
    // The list has three rows but each text two lines: the row with the single number 9 is left
    // out. Numbers keep their order and get two digits, so 5, 17, 3 gives "05,17,03"; the .Gar
    // file puts blanks in place of the commas.
    for (const Fall& f : {Fall{"Text.TXT", 1, "Text.TXT", 0, "05,17,03\r\n70,01\r\n"},
                          Fall{"Text.Gar", 1, "Text.Gar", 0, "05 17 03\r\n70 01\r\n"},
                          Fall{"Liste", 4, "Liste.txt", 0, "05,17,03\r\n70,01\r\n"},
                          Fall{"Alt.kom", 1, "Alt.kom", 7, "alt"}, Fall{"Alt", 3, "Alt.kom", 6, "05,17,03\r\n70,01\r\n"}}) {
        SCOPED_TRACE(f.name);
        clearMessages();
        clearFileDialogs();
        queueFileName(path(QString("Textdateien/") + f.name), f.filter);
        if (f.antwort)
            queueMessageAnswer(f.antwort);
        w->mnuDatei_Click(5);
        EXPECT_EQ(testenv::readFile(path(QString("Textdateien/") + f.datei)), f.text);
        // The save dialog has already asked for the name, so the export must not open a second
        // one.
        EXPECT_EQ(shownFileDialogs().size(), 1u);
        EXPECT_EQ(titel(), f.antwort ? QStringList{"Datei bereits vorhanden"} : QStringList{});
        if (f.antwort) {
            // Button 7 is "Nein", so simply pressing Enter keeps the existing file.
            EXPECT_EQ(platform::defaultButton(shownMessages()[0].request.flags), 7);
        }
    }
    // The complete folder content is compared, so a stray file such as "Liste" without extension
    // would show up too.
    EXPECT_EQ(QDir(path("Textdateien")).entryList(QDir::Files), (QStringList{"Alt.kom", "Liste.txt", "Text.Gar", "Text.TXT"}));
    EXPECT_EQ(TippDatei, kopie);

    // Another ending, or another mix of letter cases: a message names the endings; nothing is
    // written.
    for (const char* name : {"Kopie.csv", "Kopie.tXt", "24.12.2024"}) {
        // Saving is stricter than Neu here: 24.12.2024 is refused and does not get .KENO appended.
        // The extensions .TXT, .txt, .kom and .Gar are accepted above, but the mixture .tXt is
        // not.
        clearMessages();
        queueFileName(path(QString("TIPPS/") + name));
        w->mnuDatei_Click(5);
        ASSERT_EQ(shownMessages().size(), 1u) << name;
        const QString text = shownMessages()[0].request.text;
        EXPECT_TRUE(text.startsWith(QString("Unter dem Namen ") + name + " kann die Tippliste nicht gespeichert werden."));
        for (const char* endung : {".KENO", ".TXT", ".KOM", ".GAR"})
            EXPECT_TRUE(text.contains(endung)) << name << endung;
    }
    EXPECT_EQ(QDir(path("TIPPS")).entryList(QDir::Files), (QStringList{"Kopie(1).KENO", "Kopie.KENO", "Orig.KENO"}));

    // A copy that fails is reported and the list stays open.
    clearMessages();
    // The folder does not exist, so the copy fails on its own, without write protection or a
    // simulated full disk.
    queueFileName(path("fehlt/Ordner/Neu.KENO"));
    w->mnuDatei_Click(5);
    EXPECT_EQ(titel(), QStringList{"Fehler beim Speichern"});
    EXPECT_EQ(TippDatei, kopie);
    EXPECT_EQ(w->Grid1_Rows(), 3);

    // On a full disk neither a copy nor a text file is left half written, and the box says why.
    struct Voll { const char* name; const char* titel; const char* text; };
    for (const Voll& f : {Voll{"TIPPS/Voll.KENO", "Fehler beim Speichern", "Die Tippliste konnte nicht unter "},
                          Voll{"Textdateien/Voll.TXT", "Exportfehler", "Der Tipp konnte leider nicht erfolgreich exportiert werden."}}) {
        SCOPED_TRACE(f.name);
        clearMessages();
        queueFileName(path(f.name));
        // Ten bytes are too few for both cases: the list needs 3 * 17 = 51 and its text 17.
        // Writing therefore starts to fail partway, and no file of that name may remain.
        platform::setDiskSpaceForTests(10);
        w->mnuDatei_Click(5);
        // -1 lifts the limit again before the checks and before the next case.
        platform::setDiskSpaceForTests(-1);
        EXPECT_EQ(titel(), QStringList{f.titel});
        ASSERT_EQ(shownMessages().size(), 1u);
        EXPECT_TRUE(shownMessages()[0].request.text.startsWith(f.text));
        EXPECT_TRUE(shownMessages()[0].request.text.contains(platform::datentraegerVollText()));
        EXPECT_FALSE(QFile::exists(path(f.name)));
        EXPECT_EQ(TippDatei, kopie);
    }
}

// Takes both ways to lose a whole list, the row delete on a list of one row and the menu's
// Löschen, and expects the same caution from each: a question, with No as its default.
TEST_F(DateiMenu, DeletingAWholeListAsksWithNeinAsDefault)
{
    const QString l = liste("Eine.KENO", {testenv::makeTipp({1, 2})});
    auto w = fenster(l);
    // the row delete on a list of one row would delete the list: it asks first
    queueMessageAnswer(7);
    w->cmdButton_Click(1);
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].request.title, "Löschen bestätigen");
    EXPECT_TRUE(shownMessages()[0].request.text.contains("nur diese eine Tippreihe"));
    EXPECT_TRUE(QFile::exists(l));
    EXPECT_EQ(TippDatei, l);
    queueMessageAnswer(7);
    w->mnuDatei_Click(3);
    // The record has not been cleared, so the loop covers the box of the row delete as well as
    // that of the menu.
    for (const auto& m : shownMessages())
        EXPECT_EQ(platform::defaultButton(m.request.flags), 7) << m.request.text.toStdString();
    queueMessageAnswer(6);
    w->cmdButton_Click(1);
    EXPECT_FALSE(QFile::exists(l));
    EXPECT_EQ(TippDatei, "");
}

TEST_F(DateiMenu, LoeschenSendsTheListToTheTrashAndDropsItsChosenNumbers)
{
    const QString l = liste("Weg.KENO", {testenv::makeTipp({1, 2})});
    WritePrivateProfileString("TIPPS", l, "01 02", IniDatei);
    // The entry of a second list, for which no file is needed, shows that deleting removes just
    // the key of the deleted list and not the whole section.
    WritePrivateProfileString("TIPPS", path("TIPPS/Bleibt.KENO"), "03 04", IniDatei);
    auto w = fenster(l);

    queueMessageAnswer(7);
    w->mnuDatei_Click(3);
    EXPECT_EQ(shownMessages().back().request.text, "Möchten Sie den Tipp " + l + " wirklich löschen?");
    EXPECT_TRUE(QFile::exists(l));

    queueMessageAnswer(6);
    w->mnuDatei_Click(3);
    ASSERT_FALSE(shellCalls().empty());
    // The file has to go through the shell's trash and not be removed directly, so the recorded
    // call is checked as well as the missing file.
    EXPECT_EQ(shellCalls().back().verb, "trash");
    EXPECT_EQ(shellCalls().back().target, l);
    EXPECT_FALSE(QFile::exists(l));
    EXPECT_EQ(GetProfileKeys("TIPPS", IniDatei), QStringList{path("TIPPS/Bleibt.KENO")});
    EXPECT_EQ(TippDatei, "");
    EXPECT_TRUE(w->windowTitle().endsWith("<kein Tipp geladen>"));
    EXPECT_TRUE(w->Grid1()->isHidden());
    EXPECT_TRUE(w->picButtons()->isHidden());
    EXPECT_FALSE(w->mnuDatei(3)->isEnabled());
    EXPECT_EQ(w->Panel(1)->text(), "FEHLER!");   // still the last draw (there is none here)
    EXPECT_EQ(w->Panel(2)->text(), "");

    // Schließen leaves file and settings alone.
    const QString zu = liste("Zu.KENO", {testenv::makeTipp({1, 2})});
    // The list was deleted above, so another is put in place by hand: the global first, then the
    // grid, without a file dialog.
    TippDatei = zu;
    w->Grid1_fill(zu);
    w->mnuDatei_Click(2);
    EXPECT_EQ(TippDatei, "");
    EXPECT_TRUE(QFile::exists(zu));
    EXPECT_FALSE(w->mnuDatei(2)->isEnabled());
}

TEST_F(DateiMenu, SortierenOrdersNumbersAndRowsAndShowsTheList)
{
    const QString l = liste("S.KENO", {testenv::makeTipp({12, 3}, "11111"), testenv::makeTipp({7}, "22222"), testenv::makeTipp({3, 2, 1}, "33333"),
                                       testenv::makeTipp({}, "44444"), testenv::makeTipp({45, 3, 12, 7}, "55555", 150)});
    auto w = fenster(l);
    w->cmdButton(3)->click();
    // Numbers are sorted within each row, then the rows among themselves. The row order is neither
    // by length nor by first number: {3, 12} stands before {1, 2, 3}, and {7} comes after the row
    // of four. The empty row comes first.
    EXPECT_EQ(testenv::zahlenVon(readAllTipps(l)), (Zahlen{{}, {3, 12}, {1, 2, 3}, {3, 7, 12, 45}, {7}}));
    for (const TippSatz& t : readAllTipps(l)) {
        // The empty row brought 44444 to the front, and all five rows now carry that number. The
        // stake is the same throughout too, so the 150 of one row is gone.
        EXPECT_EQ(t.scheinNrText(), "44444");   // one slip of five rows
        EXPECT_EQ(t.einsatz, 100);
    }
    EXPECT_EQ(w->Panel(3)->text(), "Tippliste sortiert");
    EXPECT_EQ(w->Grid1_Rows(), 5);
    EXPECT_FALSE(w->Grid1()->isHidden());
    EXPECT_TRUE(shownMessages().empty());
    // Sorting must not leave a temporary file beside the list.
    EXPECT_EQ(QDir(path("TIPPS")).entryList(QDir::Files), QStringList{"S.KENO"});
}

// The preview is modal, so everything done in it runs in the queued handler while the button's
// click is still under way. The checks after the click therefore see the finished printout, the
// two close questions and the opened report.
TEST_F(DateiMenu, HtmlReportShowsPreviewPrintsAsksAndOpensTheReport)
{
    std::vector<TippSatz> recs;
    for (int i = 1; i <= 120; ++i)
        recs.push_back(testenv::makeTipp({i % 70 + 1, 70}, "04711"));
    const QString l = liste("Meine.KENO", recs);
    auto w = fenster(l);

    const QString pdf = path("druck.pdf");
    // Replaces the choice of a printer with one that prints into a PDF file, so that the print
    // button leaves something to check. The lambda refers to the local variable pdf and is
    // therefore taken out again after the click.
    setPrinterChooser([&](QWidget*, const QString&) {
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    // Shows that the handler ran at all; without it, a preview that never opened would skip the
    // checks inside unnoticed.
    bool gesehen = false;
    queueModalHandler([&](QDialog* d) {
        auto* v = qobject_cast<HtmlPreview*>(d);
        EXPECT_TRUE(v);
        if (!v)
            return 0;
        gesehen = true;
        EXPECT_EQ(v->pageCount(), 3);
        // The page text may be read only once the page has been loaded, so this has to come before
        // toPlainText.
        v->waitForPage();
        EXPECT_TRUE(v->browser()->toPlainText().contains("Seite 1 von 3"));
        v->printButton()->click();
        // The close button asks first. No has to keep the preview open, and only the Yes to the
        // second click closes it, which explains the two "Beenden" titles expected below.
        queueMessageAnswer(7);
        v->closeButton()->click();
        EXPECT_TRUE(v->isVisible());
        queueMessageAnswer(6);
        v->closeButton()->click();
        EXPECT_FALSE(v->isVisible());
        return static_cast<int>(QDialog::Rejected);
    });
    w->cmdButton(2)->click();
    setPrinterChooser({});
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(testenv::readFile(pdf).startsWith("%PDF"));
    EXPECT_EQ(titel(), (QStringList{"Beenden", "Beenden"}));
    EXPECT_EQ(shownMessages()[0].request.text, "Web-Report wirklich schließen?");
    // 36 is 32 for the question mark plus 4 for Yes and No. Without the 256 for the second button,
    // Yes is the default here, unlike in the questions about deleting.
    EXPECT_EQ(shownMessages()[0].request.flags, 36);
    ASSERT_FALSE(shellCalls().empty());
    EXPECT_EQ(shellCalls().back().verb, "open");
    EXPECT_EQ(shellCalls().back().target, path("Report/report.htm"));
    const QByteArray html = testenv::readFile(path("Report/report.htm"));
    EXPECT_TRUE(html.contains("Tippreihen-Protokoll: &nbsp;Meine.KENO"));
    EXPECT_TRUE(html.contains("Stand: " + QDate::currentDate().toString("dd.MM.yyyy").toLatin1()));
    // Each row counts 1 towards the sum, so 120 rows give 120, and the subtotal of 100 is the
    // running sum after 100 rows.
    EXPECT_TRUE(html.contains("<td>Anzahl Tippreihen: 120</td><td class=\"r\">Endsumme: 120</td>"));
    EXPECT_TRUE(html.contains("<td class=\"r\">Zwischensumme: 100</td>"));
    EXPECT_EQ(w->sevProgressBar1()->value(), 0);
}

TEST_F(DateiMenu, HtmlReportShowsTheRowsAsTheGridShowsThem)
{
    // Rows without slip number or stake beyond the first screen: the grid gives them theirs
    // as it shows them, and so does the report, writing them back as the grid does.
    std::vector<TippSatz> recs;
    // Only the first five rows come with slip number and stake; the other 895 have "00000" and 0.
    // The first number runs through 1 to 69, since 68 % 69 + 1 is 69 and 69 % 69 + 1 is 1, so it
    // never meets the 70 beside it.
    for (int i = 1; i <= 900; ++i)
        recs.push_back(testenv::makeTipp({i % 69 + 1, 70}, i <= 5 ? "04711" : "00000", i <= 5 ? 100 : 0));
    const QString l = liste("Neu.KENO", recs);
    auto w = fenster(l);
    queueModalHandler([](QDialog*) { return static_cast<int>(QDialog::Rejected); });
    w->cmdButton(2)->click();
    const QByteArray html = testenv::readFile(path("Report/report.htm"));
    ASSERT_TRUE(html.contains("<td>Anzahl Tippreihen: 900</td>"));
    EXPECT_FALSE(html.contains(">00000<"));
    EXPECT_FALSE(html.contains(">0</td></tr>"));
    for (const TippSatz& t : readAllTipps(l)) {
        EXPECT_NE(t.scheinNrText(), "00000");
        // The list is read again after the report was made, so each number in the file must also
        // appear in the HTML. Had the report filled in numbers without saving them, the two would
        // differ.
        EXPECT_TRUE(html.contains(">" + t.scheinNrText().toLatin1() + "</td><td class=\"r\">100</td></tr>"));
    }
}

namespace {

// Makes a folder write-protected (as root, whom the permission bits do not stop, by the
// immutable flag); false where the system allows neither.
bool schreibschuetzen(const QString& ordner)
{
    // The execute bit stays, because without it the files in the folder could no longer be
    // reached, not even for reading.
    QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Tries a real write instead of reading the permission bits, which say nothing about root. The
    // trial file is removed again, so the folder looks as before.
    auto geschuetzt = [&] {
        QFile probe(ordner + "/probe");
        const bool ok = probe.open(QIODevice::WriteOnly);
        probe.remove();
        return !ok;
    };
    if (geschuetzt())
        return true;
    QProcess::execute("chattr", {"+i", ordner});
    // The result of chattr is not relied on: the program may be missing or the file system may not
    // know the flag, so the write is tried once more.
    return geschuetzt();
}

void schutzAufheben(const QString& ordner)
{
    // The flag has to go first, because permissions of an immutable folder cannot be changed. If
    // it was never set, the call does no harm.
    QProcess::execute("chattr", {"-i", ordner});
    QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

TEST_F(DateiMenu, AReportThatCannotBeWrittenSaysWhyInABox)
{
    const QString l = liste("Meine.KENO", {testenv::makeTipp({1, 2}), testenv::makeTipp({3, 4})});
    const QString report = path("Report/report.htm");
    // One reason why the report cannot be written: the folder to protect, empty for the full disk,
    // and the sentence the box must give as the cause.
    struct Fall {
        const char* name;
        QString geschuetzt;    // folder made write-protected, or ""
        QString ursache;
    };
    const Fall faelle[] = {
        {"full disk", "", datentraegerVollText()},
        {"write-protected report folder", path("Report"), "Der Ordner " + path("Report") + " ist schreibgeschützt."},
        {"write-protected program folder", folder_, "Der Ordner " + folder_ + " ist schreibgeschützt."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto w = fenster(l);
        // Each case starts without the report folder. An old report is then put in place, except
        // when the program folder is protected: there the missing Report folder itself cannot be
        // created.
        QDir(path("Report")).removeRecursively();
        if (f.geschuetzt != folder_)
            testenv::writeFile(report, "alt");
        if (f.geschuetzt.isEmpty()) {
            platform::setDiskSpaceForTests(100);
        } else if (!schreibschuetzen(f.geschuetzt)) {
            // Needed although protecting failed, since the permission bits have been changed by
            // then. The case is reported as not checked and does not count as an error.
            schutzAufheben(f.geschuetzt);
            std::cout << "not checked here: " << f.name << " (folders cannot be write-protected)\n";
            continue;
        }
        w->cmdButton(2)->click();
        // Limit and protection are undone before the first ASSERT: that macro leaves the test when
        // it fails, and a folder still protected could not be cleaned up.
        platform::setDiskSpaceForTests(-1);
        if (!f.geschuetzt.isEmpty())
            schutzAufheben(f.geschuetzt);

        ASSERT_EQ(shownMessages().size(), 1u);
        EXPECT_EQ(shownMessages()[0].request.title, "HTML-Report");
        EXPECT_EQ(shownMessages()[0].request.text.toStdString(),
                  ("Der Report " + report + " konnte nicht geschrieben werden.\r\n" + f.ursache).toStdString());
        EXPECT_TRUE(shownModals().empty());
        EXPECT_TRUE(shellCalls().empty());
        // The old report must survive the failed attempt whole. In the program folder case there
        // was none, and reading the missing file gives empty bytes.
        EXPECT_EQ(testenv::readFile(report), f.geschuetzt != folder_ ? QByteArray("alt") : QByteArray());
        EXPECT_EQ(w->sevProgressBar1()->value(), 0);
    }
}

TEST_F(DateiMenu, WhatNoProgramCanOpenIsNamedInAMessage)
{
    const QString l = liste("Meine.KENO", {testenv::makeTipp({1, 2})});
    // The manual has to exist, so that the message can only be about the missing program and not
    // about a missing file.
    const QString handbuch = testenv::writeFile(path("Dokumente/quotara-handbuch-2025.pdf"), "%PDF");
    auto w = fenster(l);
    frmInfo info;
    info.EmailAdresse = "support@example.org";
    const QString kKeinProgramm = "\r\nEs ist kein Programm eingerichtet, das diese Datei öffnet.";
    // A case pairs a command with the start and end of its message. The commands refer to the
    // window and to info above, so both must outlive the table.
    struct Fall {
        const char* name;
        std::function<void()> befehl;
        QString anfang;
        QString ende;
    };
    const Fall faelle[] = {
        {"report", [&] { queueModalHandler([](QDialog*) { return 0; }); w->cmdButton(2)->click(); },
         "Der Report konnte nicht geöffnet werden:\r\n" + path("Report/report.htm") + "\r\n", kKeinProgramm},
        {"manual", [&] { w->mnuHelp(2)->trigger(); },
         "Das Handbuch konnte nicht geöffnet werden:\r\n" + handbuch + "\r\n", kKeinProgramm},
        {"web site", [&] { w->mnuHelp(3)->trigger(); }, "Die Internetseite konnte nicht geöffnet werden:\r\nhttps://",
         "\r\n\r\nEs ist kein Webbrowser eingerichtet."},
        {"e-mail", [&] { info.EmailSenden(); },
         "Die E-Mail konnte nicht geöffnet werden:\r\nsupport@example.org\r\n",
         "\r\nEs ist kein E-Mail-Programm eingerichtet."},
    };
    platform::setShellOpenFailing(true);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        clearMessages();
        // Cleared for each case, so that the count below proves that the command tried to open its
        // target exactly once.
        shellCalls().clear();
        f.befehl();
        EXPECT_EQ(shellCalls().size(), 1u);
        // (the report's preview asks before it closes)
        ASSERT_EQ(titel().filter("Öffnen nicht möglich").size(), 1);
        EXPECT_EQ(titel().back(), "Öffnen nicht möglich");
        const QString text = shownMessages().back().request.text;
        EXPECT_TRUE(text.startsWith(f.anfang) && text.endsWith(f.ende)) << text.toStdString();
    }
}

TEST_F(DateiMenu, AFullDiskLeavesTheListAsItWasOnSortAndRowDelete)
{
    const std::vector<TippSatz> recs = {testenv::makeTipp({12, 3}, "11111"), testenv::makeTipp({7}, "11111"),
                                        testenv::makeTipp({3, 2, 1}, "11111")};
    const QString l = liste("S.KENO", recs);
    const QByteArray vorher = testenv::readFile(l);
    auto w = fenster(l);
    // 20 bytes take one row of 17 and 3 bytes of the next, while the three rows need 51.
    // Overwriting the list in place would damage it, so unchanged bytes show that the old file is
    // given up only after the new one is complete.
    platform::setDiskSpaceForTests(20);   // room for a part of the list only

    w->cmdButton(3)->click();                 // Sortieren
    EXPECT_EQ(testenv::readFile(l), vorher);
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].request.text.startsWith("Die Tippliste konnte leider nicht sortiert werden.\r\n"));
    EXPECT_TRUE(shownMessages()[0].request.text.endsWith(datentraegerVollText()))
        << shownMessages()[0].request.text.toStdString();
    EXPECT_EQ(w->Grid1_Rows(), 3);

    clearMessages();
    // The list has three rows, so this deletes a single row and the question for a list of one row
    // does not come. The disk limit still holds from above.
    w->Grid1_SetCurrentRow(2);
    w->cmdButton(1)->click();                 // Löschen
    EXPECT_EQ(testenv::readFile(l), vorher);
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].request.text, "Die Tippreihe konnte nicht gelöscht werden.\r\n" + datentraegerVollText()
                                                   + "\r\nDie Tippliste bleibt unverändert.");
    EXPECT_EQ(w->Grid1_Rows(), 3);
    EXPECT_EQ(QDir(path("TIPPS")).entryList(QDir::Files), QStringList{"S.KENO"});
}

TEST_F(DateiMenu, OeffnenAsksBeforeShowingAFileThatIsNoTipListAndNeverRepairsIt)
{
    const QString bisher = liste("Bisher.KENO", {testenv::makeTipp({1, 2}, "12345", 100)});
    // Gives a file the date of an old list, as the conversion looks at when it was last written.
    // It has to be called after the content is written.
    auto alt = [](const QString& pfad) {
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        EXPECT_TRUE(f.setFileTime(QDateTime(QDate(2014, 5, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    };
    QByteArray zahlen200 = serialize({testenv::makeTipp({5, 6}, "00000", 0)});
    // Put straight into the serialized bytes. 200 is beyond KENO's highest number, 70, so only the
    // content gives this file away: doubled, it has 34 bytes, which is a whole number of rows.
    zahlen200[3] = static_cast<char>(200);
    QByteArray doppelt = serialize({testenv::makeTipp({5, 6, 5}, "00000", 0)});
    QByteArray textSchein = serialize({testenv::makeTipp({5, 6}, "ab,cd", 0)});
    struct Fall {
        const char* name;
        QByteArray inhalt;
        bool altesDatum;
    };
    const Fall faelle[] = {
        {"Text.KENO", "1,2,3,4,5\r\n6,7,8\r\n", false},          // 19 bytes
        {"Zahl200.KENO", zahlen200 + zahlen200, false},
        {"Doppelt.KENO", doppelt, false},
        {"Schein.KENO", textSchein, false},
        {"AltFremd.KENO", QByteArray("Hallo Welt, ich bin kein Tipp.\r\n"), true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = testenv::writeFile(path(QStringLiteral("TIPPS/") + f.name), f.inhalt);
        if (f.altesDatum)
            alt(pfad);
        auto w = fenster(bisher);

        // No: nothing changes, the list open before is shown again.
        queueFileName(pfad);
        // The window had the valid list open. After No, that list and its one row must be back,
        // and the foreign file must not have changed by a byte.
        queueMessageAnswer(7);
        w->mnuDatei_Click(1);
        ASSERT_EQ(titel(), QStringList{"Keine gültige Tippliste"});
        // 256 added to the question's 36 makes the second button the default, so Enter means No.
        EXPECT_EQ(shownMessages()[0].request.flags, 36 + 256);
        EXPECT_TRUE(shownMessages()[0].request.text.contains(pfad));
        EXPECT_EQ(TippDatei, bisher);
        EXPECT_EQ(w->Grid1_Rows(), 1);
        EXPECT_EQ(testenv::readFile(pfad), f.inhalt);

        if (f.altesDatum)
            continue;   // a Yes converts it, as every old list
        // Yes: shown, and showing its rows writes nothing into them.
        clearMessages();
        queueFileName(pfad);
        queueMessageAnswer(6);
        w->mnuDatei_Click(1);
        EXPECT_EQ(TippDatei, pfad);
        EXPECT_FALSE(w->Grid1()->isHidden());
        // The grid fills in missing slip numbers as rows are shown, so each row is read here to
        // bring that about. Without the loop the unchanged file would prove little. The model
        // counts columns from 0, the constant from 1, hence the - 1.
        for (int r = 0; r < w->Grid1_Rows(); ++r)
            w->Grid1()->model()->index(r, grid::SpScheinNr - 1).data();
        EXPECT_EQ(testenv::readFile(pfad), f.inhalt);
    }

    // A current list that kept an old date is not taken for an old one; a real list with
    // missing slip numbers and stakes is repaired without a question.
    const QString kopie = liste("Kopie.KENO", {testenv::makeTipp({1, 2, 3}, "11111", 200), testenv::makeTipp({4}, "11111", 1000)});
    const QByteArray kopieInhalt = testenv::readFile(kopie);
    alt(kopie);
    const QString reparieren = liste("Reparieren.KENO", {testenv::makeTipp({7, 8}, "00000", 0)});
    auto w = fenster(bisher);
    queueFileName(kopie);
    w->mnuDatei_Click(1);
    queueFileName(reparieren);
    // Both lists are opened before the message check, so the empty record covers the two of them.
    w->mnuDatei_Click(1);
    EXPECT_TRUE(shownMessages().empty());
    EXPECT_EQ(testenv::readFile(kopie), kopieInhalt);
    EXPECT_EQ(TippDatei, reparieren);
    const auto repariert = readAllTipps(reparieren);
    ASSERT_EQ(repariert.size(), 1u);
    EXPECT_NE(repariert[0].scheinNrText(), "00000");
    EXPECT_EQ(repariert[0].einsatz, 100);
}

// Runs one long command after another, each with an Escape already waiting or a write made to
// fail, and compares the same full state after each. A new long command can be added the same way:
// escape(), the command, then unveraendert().
TEST_F(DateiMenu, EscapeOrAFailureInALongCommandLeavesEveryFileAsItWas)
{
    const QString bisher = liste("Bisher.KENO", {testenv::makeTipp({1, 2}, "12345"), testenv::makeTipp({9, 3}, "12345")});
    const QByteArray bisherDaten = testenv::readFile(bisher);
    // An old list of ten-byte rows with mostly empty slots: read as 17-byte rows, its zero
    // bytes would pass for missing slip numbers, which the grid writes in.
    QByteArray altDaten(10 * 40, '\0');
    // Each of the 40 rows gets one number, 1 to 40, in its first byte; the other nine stay zero.
    // Converted, the 400 bytes have to become 40 * 17 = 680.
    for (int i = 0; i < 40; ++i)
        altDaten[i * 10] = static_cast<char>(i + 1);
    const QString alt = testenv::writeFile(path("TIPPS/Alt.KENO"), altDaten);
    {
        QFile f(alt);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2014, 5, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    testenv::writeFile(path("Textdateien/Neu.txt"), "1,2,3\r\n4 5\r\n");
    auto w = fenster(bisher);
    auto escape = [&] {
        // Posted and not sent: the key press waits in the queue until the running command
        // processes events, while a sent one would arrive before the command begins. Qt deletes a
        // posted event itself, so it has to come from new.
        QCoreApplication::postEvent(w.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    // The state expected after each cancelled or failed command: files, folders, open list, grid,
    // progress bar and menu as before. The name passed in appears in the failure output and tells
    // which command it was.
    auto unveraendert = [&](const char* befehl) {
        SCOPED_TRACE(befehl);
        EXPECT_EQ(testenv::readFile(alt), altDaten);
        EXPECT_EQ(testenv::readFile(bisher), bisherDaten);
        EXPECT_EQ(QDir(path("TIPPS")).entryList(QDir::Files), (QStringList{"Alt.KENO", "Bisher.KENO"}));
        EXPECT_TRUE(QDir(path("Textdateien")).entryList(QDir::Files) == QStringList{"Neu.txt"});
        EXPECT_FALSE(QFile::exists(path("Report/report.htm")));
        EXPECT_EQ(TippDatei, bisher);
        EXPECT_EQ(w->Grid1_Rows(), 2);
        EXPECT_FALSE(w->Grid1()->isHidden());
        EXPECT_EQ(w->sevProgressBar1()->value(), 0);
        EXPECT_TRUE(w->menuBar()->isEnabled());
        EXPECT_FALSE(w->menuBar()->isHidden());   // the Escape went to the command
        EXPECT_TRUE(shownModals().empty());
    };

    escape();
    queueFileName(alt);
    w->mnuDatei_Click(1);                   // Öffnen: conversion cancelled
    EXPECT_TRUE(shownMessages().empty());
    unveraendert("Öffnen");

    // The probe is asked with the name of the place about to write; true makes that write fail. It
    // stays set until it is replaced, so it is taken out right after the command.
    setSchreibprobe([](const char* stelle) { return QByteArray(stelle) == "Tippliste"; });
    queueFileName(alt);
    w->mnuDatei_Click(1);                   // Öffnen: conversion failed
    setSchreibprobe({});
    EXPECT_EQ(titel(), QStringList{"Fehler beim Konvertieren der Tippliste"});
    unveraendert("Öffnen mit Fehler");
    clearMessages();

    escape();
    w->cmdButton(3)->click();               // Sortieren
    EXPECT_NE(w->Panel(3)->text(), "Tippliste sortiert");
    unveraendert("Sortieren");

    const size_t dialoge = shownFileDialogs().size();
    escape();
    w->mnuDatei_Click(8);                   // Export
    unveraendert("Export");
    // Escape has to take effect before the name is asked for, so the number of dialogs is compared
    // with the one from before the command.
    EXPECT_EQ(shownFileDialogs().size(), dialoge);   // no save dialog

    escape();
    queueFileName(path("Textdateien/Neu.txt"));
    w->umnuImport_Click(0);                 // Import as tips
    unveraendert("Import");

    escape();
    w->cmdButton(2)->click();               // HTML-Report
    unveraendert("HTML-Report");
    EXPECT_TRUE(shownMessages().empty());

    // Without Escape the old list is converted and shown.
    queueFileName(alt);
    w->mnuDatei_Click(1);
    EXPECT_EQ(TippDatei, alt);
    // Also shows that the cancelled and the failed attempt left the file recognisable as an old
    // list, date included.
    EXPECT_EQ(QFileInfo(alt).size(), 40 * 17);
    EXPECT_EQ(w->Grid1_Rows(), 40);
}

TEST_F(DateiMenu, ALongCommandLocksGridAndCommandsUntilItEndsAndGivesTheKeysBack)
{
    const QString l = liste("L.KENO", {testenv::makeTipp({1, 2}), testenv::makeTipp({3, 4})});
    auto w = fenster(l);
    w->activateWindow();
    // A widget reports focus only in the active window, so the test waits for activation before
    // setting it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->Grid1()->view()->setFocus();
    ASSERT_TRUE(w->Grid1()->view()->hasFocus());
    // The defaults are the opposite of what is expected: if the timer never fires, gesehen stays
    // false and the test stops there, so the untouched values cannot pass for a result.
    struct Zustand {
        bool gesehen = false, grid = true, menue = true, knoepfe = true;
    } mitten;
    // Runs when the command lets the window process its events.
    QTimer::singleShot(0, w.get(), [&] {
        mitten = {true, w->Grid1()->isEnabled(), w->menuBar()->isEnabled(), w->cmdButton(1)->isEnabled()};
    });
    queueFileName(path("Textdateien/L.TXT"));
    w->mnuDatei_Click(8);                   // Export
    ASSERT_TRUE(mitten.gesehen);
    EXPECT_FALSE(mitten.grid);              // no context menu, no slip-number window meanwhile
    EXPECT_FALSE(mitten.menue);
    EXPECT_FALSE(mitten.knoepfe);
    EXPECT_EQ(testenv::readFile(path("Textdateien/L.TXT")), "01,02\r\n03,04\r\n");
    EXPECT_TRUE(w->Grid1()->isEnabled());
    EXPECT_TRUE(w->menuBar()->isEnabled());
    EXPECT_TRUE(w->cmdButton(1)->isEnabled());
    // Qt takes the focus from a widget that is disabled, so unlocking is not enough: the command
    // has to give the focus back, or the arrow keys would no longer reach the grid.
    EXPECT_TRUE(w->Grid1()->view()->hasFocus());
}

TEST_F(DateiMenu, ClosingTheWindowDuringALongCommandCancelsItAndThenAsksAsUsual)
{
    const QString l = liste("L.KENO", {testenv::makeTipp({1, 2}), testenv::makeTipp({3, 4})});
    auto w = fenster(l);
    w->showMaximized();                     // no question about the window's size
    // Handles the events left over from showing the window, so that the timer set below fires
    // inside the export.
    QCoreApplication::processEvents();
    const QByteArray daten = testenv::readFile(l);
    // Starts as true, so that a false afterwards proves that close() was called and refused.
    bool zu = true;
    QTimer::singleShot(0, w.get(), [&] { zu = w->close(); });
    w->mnuDatei_Click(8);                   // Export, closed as it starts
    EXPECT_FALSE(zu);                       // not in the middle of the command
    EXPECT_TRUE(QDir(path("Textdateien")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(shownMessages().empty());
    // Then the usual closing path: answered No, the window stays with its list.
    queueMessageAnswer(7);
    // The close put off by the command comes through the event loop, so the answer has to be
    // queued before the events are processed.
    QCoreApplication::processEvents();
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages().back().request.text, "Möchten Sie Quotara wirklich beenden?");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(TippDatei, l);
    EXPECT_EQ(testenv::readFile(l), daten);
}

TEST_F(DateiMenu, SortierenStopsAndSaysWhyWhenTheNumbersCannotBeSorted)
{
    // The numbers cannot be written sorted: the rows are not put in order either, and the
    // command never reports "Tippliste sortiert".
    const QString l = liste("S.KENO", {testenv::makeTipp({12, 3}, "11111"), testenv::makeTipp({2, 1}, "22222")});
    const QByteArray vorher = testenv::readFile(l);
    auto w = fenster(l);
    // Lets the writing of the list fail, here at the first step of sorting, the numbers within the
    // rows.
    setSchreibprobe([](const char* stelle) { return QByteArray(stelle) == "Tippliste"; });
    w->cmdButton(3)->click();
    setSchreibprobe({});
    EXPECT_NE(w->Panel(3)->text(), "Tippliste sortiert");
    // Exactly one box: the step that failed ends the command, so no later step can add a message
    // of its own.
    ASSERT_EQ(titel(), QStringList{"Fehler"});
    EXPECT_EQ(shownMessages()[0].request.text, "Die Tippliste konnte leider nicht sortiert werden.\r\nDie sortierte Tippliste "
                                                   + l + " konnte nicht geschrieben werden.");
    EXPECT_EQ(testenv::readFile(l), vorher);
    EXPECT_EQ(w->Grid1_Rows(), 2);
    EXPECT_EQ(QDir(path("TIPPS")).entryList(QDir::Files), QStringList{"S.KENO"});
}

TEST_F(DateiMenu, ExportWithoutAListOffersOeffnenFirst)
{
    const QString l = liste("L.KENO", {testenv::makeTipp({1, 2}), testenv::makeTipp({3, 4})});
    auto w = fenster();
    queueFileCancel();                      // nothing chosen: the message
    w->mnuDatei_Click(8);
    // A single dialog shows that the export stopped after the cancelled Öffnen and did not go on
    // to ask for a target name.
    ASSERT_EQ(shownFileDialogs().size(), 1u);
    EXPECT_EQ(shownFileDialogs()[0].title, "KENO-Tipp öffnen");
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].request.text, "Sie müssen eine Tippdatei für den Export wählen.");

    queueFileName(l);                       // a list chosen: it is exported
    // The names are taken in the order queued: the first answers Öffnen, the second the save
    // dialog of the export that follows.
    queueFileName(path("Textdateien/L.TXT"));
    w->mnuDatei_Click(8);
    EXPECT_EQ(TippDatei, l);
    EXPECT_EQ(testenv::readFile(path("Textdateien/L.TXT")), "01,02\r\n03,04\r\n");
}
