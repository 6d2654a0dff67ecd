/*
 * Turns the open tip list into a text file, and a text file into a tip list or a system file. Each
 * command does its file work through dateiarbeit, either on a runner the window supplies or
 * directly, and afterwards reads a result object that tells success, cancel and error apart.
 * Export and system import write a work file first and give it its final name only when it is
 * complete. The commands share the global TippDatei, which export reads and a tip import may set,
 * and the one dialog request CommonDialog1, whose settings carry over from one command to the
 * next.
 */
#include "mainwindow/frmMain_textdateien.h"

#include "core/globals.h"
#include "core/modDateien.h"
#include "core/formate.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen_ui.h"
#include "mainwindow/modTextExport.h"
#include "mainwindow/modTextImport.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/fileerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <optional>

namespace tipplisten {

// Export and import both fill this request before they show a dialog, and a field one of them does
// not set keeps what the other left. Whoever adds a field for one command has to set or reset it
// for the other.
platform::FileDialogRequest CommonDialog1;

namespace {

using platform::CRLF;

void status(const TextLauf& ui, const QString& text)
{
    // The status callback may be empty. The progress callback is called without such a test, so a
    // caller has to supply it.
    if (ui.status)
        ui.status(text);
}

void hourglass(bool on) { Sanduhr(on); }

// The file work of a command, on the runner's worker thread when the window gives one.
void dateiarbeit(const TextLauf& ui, const std::function<void(const platform::Progress&)>& arbeit)
{
    // The callers capture local variables by reference and read the result directly after this
    // call, so hintergrund must not return before the work has finished.
    if (ui.hintergrund)
        ui.hintergrund(arbeit);
    else
        arbeit(ui.progress);
}

// Renames from to to, replacing an existing to in one step.
bool renameOver(const QString& from, const QString& to)
{
    // QFile::rename refuses when the new name exists, hence std::rename. Its one caller passes two
    // paths in the same folder, so the data never has to move to another file system.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The cause, when known, stands on a line of its own.
void exportFehler(const QString& grund = QString())
{
    ShowPlainMsgBox(platform::mitUrsache(QStringLiteral("Der Tipp konnte leider nicht erfolgreich exportiert werden."), grund),
                    vbExclamation, QStringLiteral("Exportfehler"));
}

} // namespace

// Converts the list to a work file in the text folder, settles the destination, then copies the
// work file there and deletes it. The conversion comes before the dialog, so a cancelled or failed
// conversion never asks for a name.
void Tipp_Exportieren(QChar separator, const TextLauf& ui, const QString& ziel)
{
    if (TippDatei.isEmpty()) {
        ShowPlainMsgBox(QStringLiteral("Sie müssen eine Tippdatei für den Export wählen."), vbInformation,
                        QStringLiteral("Exportfehler"));
        return;
    }
    const QString list = TippDatei;
    const QString folder = TextOrdner();
    // The replacement is case-sensitive: "Mai.KENO" gives "Mai.TMP", while "mai.keno" stays as it
    // is. In the second case a list kept in the text folder would be its own work file, which the
    // next test prevents by appending ".TMP".
    QString workName = QFileInfo(list).fileName().replace(QStringLiteral(".KENO"), QStringLiteral(".TMP"));
    QString work = folder + QLatin1Char('/') + workName;
    if (GleicheDatei(work, list)) {         // a list kept in the text folder under that name
        workName += QStringLiteral(".TMP");
        work += QStringLiteral(".TMP");
    }
    // Only the part before the first dot is proposed: "A.B.TMP" gives "A".
    const QString proposal = folder + QLatin1Char('/') + workName.section(QLatin1Char('.'), 0, 0);

    // n is used only for the two direct progress calls below. The division drops the remainder, so
    // a list of fewer than 17 bytes gives 0.
    const qint64 n = QFileInfo(list).size() / 17;
    ui.progress(1, n);
    status(ui, QStringLiteral("konvertiere Tipp zur Textdatei"));
    // The optional lets the lambda build the result in place, possibly on another thread. It is
    // dereferenced without a test, which relies on the work having run.
    std::optional<ErgebnisMit<TextExport>> ergebnis;
    dateiarbeit(ui, [&](const platform::Progress& p) { ergebnis.emplace(TippListeAlsText(list, work, separator, p)); });
    const ErgebnisMit<TextExport>& r = *ergebnis;
    // Called before the result is examined, so that success, cancel and error all pass through it.
    ui.progress(0, n);
    if (r.status() != Ergebnis::Ok) {
        // A cancel is the user's own wish: it removes the partial text and clears the status
        // without a box. An error shows the box with its cause.
        if (r.status() == Ergebnis::Abgebrochen) {
            QFile::remove(work);
            status(ui, QString());
            return;
        }
        exportFehler(r.grund);
        return;
    }
    status(ui, QStringLiteral("Tipp-Konvertierung abgeschlossen"));
    QString datei = ziel;                   // named before the export: no second dialog
    if (datei.isEmpty()) {
        ShowPlainMsgBox(QStringLiteral("Die Konvertierung des Tipps zur Textdatei ist fertig.") + CRLF
                            + QStringLiteral(" Wählen Sie nun den Ziel-Ordner der Datei"),
                        vbInformation, QStringLiteral("Export als Textdatei"));

        CommonDialog1.save = true;
        CommonDialog1.mustExist = false;
        CommonDialog1.initialFolder = folder;
        CommonDialog1.filter = QStringLiteral("Textdatei (*.TXT)|*.TXT|GAR-Dateien (*.GAR)|*.GAR|KOM-Dateien (*.KOM)|*.KOM");
        CommonDialog1.confirmOverwrite = true;
        CommonDialog1.title = QStringLiteral("KENO-Tipp als Textdatei speichern");
        CommonDialog1.fileName = proposal;
        // "Liste" becomes "Liste.TXT" (or the chosen filter's), so that the import takes it back.
        CommonDialog1.addFilterExtension = true;
        const auto answer = platform::showFileDialog(CommonDialog1);
        // Set back at once because the request is shared and umnuImport_Click does not set this
        // field itself.
        CommonDialog1.addFilterExtension = false;
        // Closing the dialog without a choice ends like an error, with the export box. The list
        // itself is refused as a destination because the copy would overwrite the source of the
        // export.
        if (!answer || answer->path.isEmpty() || GleicheDatei(answer->path, list)) {
            exportFehler();                 // the work file stays in the text folder
            return;
        }
        CommonDialog1.filterIndex = answer->filterIndex;
        datei = answer->path;
    }
    // When the chosen file is the work file, the text already stands where it should. Going on
    // would end in deleting it.
    if (GleicheDatei(datei, work))
        return;
    // The dialog's answer was checked against the list above; this test covers a name handed in as
    // ziel.
    if (GleicheDatei(datei, list)) {
        exportFehler();
        return;
    }
    Ergebnis kopie;
    dateiarbeit(ui, [&](const platform::Progress&) {
        kopie = platform::copyFileOver(work, datei);
        // The work file goes only after a successful copy, so a failed one leaves the converted
        // text in the text folder.
        if (kopie)
            QFile::remove(work);
    });
    if (!kopie)
        exportFehler(kopie.grund);
}

// Returns true only if the new list became the open one and has content. A successful import while
// another list is open returns false too, so false does not mean failure.
bool Tipp_Importieren(const QString& path, const TextLauf& ui)
{
    hourglass(false);
    const QString name = QFileInfo(path).fileName();
    // The last dot counts: "a.b.txt" has the extension ".txt". A name without a dot gets an empty
    // extension and is refused below.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot >= 0 ? name.mid(dot) : QString();
    const QString upper = ext.toUpper();
    if (upper != QLatin1String(".TXT") && upper != QLatin1String(".CSV") && upper != QLatin1String(".KOM")
        && upper != QLatin1String(".GAR")) {
        ShowMsgBox(QStringLiteral("Für den Import als Tippliste sind nur Textdateien (.TXT .CSV .KOM .GAR) zulässig!")
                       + CRLF + QStringLiteral("Das gewählte Dateiformat wird nicht unterstützt!"),
                   vbExclamation, QStringLiteral("IMPORTIEREN"));
        return false;
    }
    hourglass(true);
    // Uses ext in its own spelling, not upper, because the replacement is case-sensitive:
    // "Mai.txt" becomes "Mai.KENO". The check above guarantees that ext is not empty.
    QString target = TippsOrdner() + QLatin1Char('/') + QString(name).replace(ext, QStringLiteral(".KENO"));
    status(ui, QStringLiteral("importiere .../") + name + QStringLiteral(" als .../") + QFileInfo(target).fileName());
    ui.progress(1, QFileInfo(path).size());
    if (QFileInfo::exists(target))
        target = FreierDateiname(target);

    // Copied before the work starts, so that the lambda, which may run on another thread, does not
    // read the global.
    const int tippsJeSchein = TippsJeSchein;
    std::optional<ErgebnisMit<TippImport>> ergebnis;
    dateiarbeit(ui, [&](const platform::Progress& p) { ergebnis.emplace(TextAlsTippliste(path, target, tippsJeSchein, p)); });
    const ErgebnisMit<TippImport>& r = *ergebnis;
    ui.progress(0, 0);
    if (r.status() == Ergebnis::Abgebrochen) {
        status(ui, QString());
        hourglass(false);
        return false;
    }
    // An error with a reason shows that reason. One without falls through to the next block, which
    // blames the format or the range of the numbers.
    if (r.status() != Ergebnis::Ok && !r.grund.isEmpty()) {
        hourglass(false);
        status(ui, QString());
        ShowMsgBox(QStringLiteral("Beim Import ist ein Fehler aufgetreten.") + CRLF + r.grund, vbCritical,
                   QStringLiteral("IMPORTIEREN"));
        return false;
    }
    if (r.status() != Ergebnis::Ok) {
        hourglass(false);
        ShowMsgBox(QStringLiteral("Beim Import ist ein Fehler aufgetreten.") + CRLF
                       + QStringLiteral("Das Format der Textzeilen wird nicht unterstüzt,") + CRLF
                       + QStringLiteral("oder enthält Zahlen die nicht im Bereich von 1-70 liegen."),
                   vbCritical, QStringLiteral("Datenfehler"));
        return false;
    }
    bool zeigen = false;
    // An already open list stays open; the new one is then only named in the status text.
    if (TippDatei.isEmpty()) {
        TippDatei = target;
        zeigen = QFileInfo(TippDatei).size() > 0;
    }
    QString fertig = QStringLiteral("Fertig: Sie finden die Datei im Ordner ") + target;
    if (r->uebersprungen == 1)
        fertig += QStringLiteral(". 1 Zeile ohne Tippreihe wurde übersprungen.");
    else if (r->uebersprungen > 1)
        fertig += QStringLiteral(". %1 Zeilen ohne Tippreihe wurden übersprungen.").arg(formatAnzahl(r->uebersprungen));
    status(ui, fertig);
    hourglass(false);
    return zeigen;
}

// The system's final name depends on values found while reading the rows, so they go to a work
// file that is renamed at the end.
void System_Importieren(const QString& path, const TextLauf& ui)
{
    hourglass(true);
    const QString name = QFileInfo(path).fileName();
    const QString folder = SystemOrdner();
    // The normalised copy keeps the source's name (".txt" as ".TXT") when the user declines
    // to replace an existing system. The rows are first written to a work file of their own:
    // a file of the system folder under that name (a system, an earlier copy, the source
    // itself) is never deleted or overwritten by the import.
    const QString copy = folder + QLatin1Char('/') + QString(name).replace(QStringLiteral(".txt"), QStringLiteral(".TXT"));
    QString work = copy + QStringLiteral(".tmp");
    // For the copy name "X.TXT" this tries "X.TXT.tmp", then "X.TXT.1.tmp", "X.TXT.2.tmp" and so
    // on until a name is free.
    for (int i = 1; QFileInfo::exists(work); ++i)
        work = copy + QLatin1Char('.') + QString::number(i) + QStringLiteral(".tmp");
    status(ui, QStringLiteral("importiere .../") + name + QStringLiteral(" als System"));
    ui.progress(1, QFileInfo(path).size());

    std::optional<ErgebnisMit<SystemImport>> ergebnis;
    dateiarbeit(ui, [&](const platform::Progress& p) { ergebnis.emplace(TextAlsSystem(path, work, p)); });
    const ErgebnisMit<SystemImport>& r = *ergebnis;
    if (r.status() != Ergebnis::Ok) {
        hourglass(false);
        status(ui, QString());
        ui.progress(0, 0);
        // The result's data is read here although the status is not Ok. A data error has its own
        // box and is tested first, other errors get the general one, and a cancel gets none.
        if (r->datenfehler)
            ShowPlainMsgBox(QStringLiteral("Die Zahlen dieser Importdatei sind nicht fortlaufend!") + CRLF
                                + QStringLiteral("Die Datei kann nicht als System importiert werden.") + CRLF
                                + QStringLiteral("Importieren Sie die Datei statt dessen als Tipp."),
                            vbCritical, QStringLiteral("Fehler beim System-Import"));
        else if (r.status() == Ergebnis::Fehler)
            ShowMsgBox(QStringLiteral("Beim Import ist ein Fehler aufgetreten."), vbCritical,
                       QStringLiteral("Fehler beim System-Import"));
        return;
    }
    const QString systemName = SystemDateiName(r->tt, r->nn, r->rows);
    const QString target = folder + QLatin1Char('/') + systemName;
    if (QFileInfo::exists(target)) {
        const int a = ShowPlainMsgBox(QStringLiteral("Es existiert bereits eine Datei mit dem Namen") + CRLF
                                          + systemName + CRLF + QStringLiteral("im Systeme-Ordner von Quotara.")
                                          + CRLF + QStringLiteral("Möchten Sie das bisherige System überschreiben?"),
                                      vbYesNo + vbQuestion, QStringLiteral("System bereits vorhanden"));
        if (a != vbYes) {
            // The normalised copy stays in the system folder, unless that name is taken.
            if (QFileInfo::exists(copy) || !QFile::rename(work, copy))
                QFile::remove(work);
            hourglass(false);
            return;
        }
        status(ui, QString());
    }
    // An existing system is replaced only at this point, after the rows are complete and the user
    // has agreed.
    if (!renameOver(work, target)) {
        QFile::remove(work);
        hourglass(false);
        ui.progress(0, 0);
        ShowMsgBox(QStringLiteral("Beim Import ist ein Fehler aufgetreten."), vbCritical,
                   QStringLiteral("Fehler beim System-Import"));
        return;
    }
    ui.progress(0, 0);
    ShowMsgBox(QStringLiteral("Die Datei wurde erfolgreich als System importiert!") + CRLF
                   + QStringLiteral("Der neue Name des Systems lautet:") + CRLF + CRLF + systemName,
               vbInformation, QStringLiteral("System-Import"));
    status(ui, QStringLiteral("Fertig: Sie finden die Datei im Ordner ") + folder + QLatin1Char('/'));
    hourglass(false);
}

// Index 0 imports as tips, any other value as a system. Only the tip import can make the result
// true.
bool umnuImport_Click(int index, const TextLauf& ui)
{
    status(ui, QString());
    CommonDialog1.save = false;
    CommonDialog1.mustExist = true;
    CommonDialog1.initialFolder = TextOrdner();
    CommonDialog1.filter = QStringLiteral("Text-Datei (*.txt)|*.txt");
    CommonDialog1.title = index == 0 ? QStringLiteral("Textdatei als KENO-Tipp importieren")
                                     : QStringLiteral("Textdatei als KENO-System importieren");
    // An export leaves its proposed name in the shared request.
    CommonDialog1.fileName.clear();
    const auto answer = platform::showFileDialog(CommonDialog1);
    bool zeigen = false;
    if (answer && !answer->path.isEmpty()) {
        if (index == 0)
            zeigen = Tipp_Importieren(answer->path, ui);
        else
            System_Importieren(answer->path, ui);
    }
    // Runs after a cancelled dialog as well: the shared request is left pointing at the folder and
    // file type that match the chosen kind of import.
    if (index == 0) {
        CommonDialog1.initialFolder = TippsOrdner();
        CommonDialog1.filter = QStringLiteral("KENO-Tippdatei (*.KENO)|*.KENO");
    } else {
        CommonDialog1.initialFolder = SystemOrdner();
        CommonDialog1.filter = QStringLiteral("KENO-SYSTEM (*.TXT)|*.TXT");
    }
    return zeigen;
}

} // namespace tipplisten
