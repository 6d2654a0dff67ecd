// The File menu of the main window and the buttons "Sortieren" and "HTML-Report" beside
// the grid. The loops and file work run in modules (modTextImport, modTextExport, modSortieren,
// modTippReport, core/modTippliste); here they are tied to the window: status bar,
// progress bar, grid, dialogs and the windows the commands open.
#include "mainwindow/frmMain.h"

#include "core/modSubroutinen_ui.h"
#include "core/basINI.h"
#include "core/formate.h"
#include "core/globals.h"
#include "core/modDateien.h"
#include "core/modGrid.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modTippliste.h"
#include "core/tipplisteoeffnen_ui.h"
#include "history/archivmeldung_ui.h"
#include "history/frmHistory.h"
#include "history/modArchiv.h"
#include "history/modFTP.h"
#include "history/modTransfer.h"
#include "history/transfermeldung_ui.h"
#include "mainwindow/grid_ui.h"
#include "mainwindow/modSortieren.h"
#include "mainwindow/frmMain_textdateien.h"
#include "mainwindow/modTippReport.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/fileerror.h"
#include "platform/filedialog.h"
#include "platform/htmlpreview_ui.h"
#include "platform/langerbefehl_ui.h"
#include "platform/statusleiste_ui.h"
#include "platform/modal_ui.h"
#include "platform/profile.h"
#include "platform/transfer.h"
#include "selection/frmGruppenspiel.h"
#include "selection/frmZahlenauswahl.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <climits>

using namespace tipplisten;

namespace {

using platform::CRLF;

// A long command of the main window: its progress in the progress bar, Esc cancels, and
// menus, tool bar, buttons and the grid (with its context menu and the slip-number window)
// stay disabled meanwhile so that no other command runs into it. The grid keeps the
// keyboard, and a list shown by the command takes it, as always.
platform::LangerBefehlTeile hauptfensterTeile(frmMain& w)
{
    platform::LangerBefehlTeile t;
    t.fenster = &w;
    t.balken = w.sevProgressBar1();
    t.sperren = {w.menuBar(), w.Coolbar1(), w.picButtons(), w.Grid1()};
    t.fokus = w.Grid1();
    t.fokusZiel = w.Grid1()->view();
    return t;
}

// How a text command of the File menu reports under the window's runner: its status texts in
// panel 3, its file work on the runner's worker thread.
TextLauf textLauf(frmMain& w, platform::LangerBefehl& lauf)
{
    return {[&w](const QString& s) { w.Panel(3)->setText(s); }, lauf.progress(),
            [&lauf](const std::function<void(const Fortschritt&)>& arbeit) { lauf.imHintergrund(arbeit); }};
}

void wahlzahlenLeeren()
{
    WahlFlags.fill(0);
    Wahlzahlen.assign(1, 0);
}

void dialogVorbereiten()
{
    CommonDialog1.filter = QStringLiteral("KENO-Tippdatei (*.KENO)|*.KENO|GAR-Dateien (*.GAR)|*.GAR|"
                                          "KOM-Dateien (*.KOM)|*.kom|TEXT-Dateien (*.TXT)|*.txt");
    CommonDialog1.filterIndex = 1;
    CommonDialog1.initialFolder = TippsOrdner();
    CommonDialog1.defaultExtension.clear();
    CommonDialog1.confirmOverwrite = false;
}

// The name the user chose, "" when the dialog was cancelled.
QString dateiDialog(bool speichern, const QString& titel, const QString& vorschlag)
{
    CommonDialog1.save = speichern;
    CommonDialog1.mustExist = false;
    CommonDialog1.title = titel;
    CommonDialog1.fileName = vorschlag;
    const auto antwort = platform::showFileDialog(CommonDialog1);
    if (!antwort)
        return QString();
    CommonDialog1.filterIndex = antwort->filterIndex;
    return antwort->path;
}

const QString kTipps = QStringLiteral("TIPPS");

// A name without extension, or whose last dot is followed by digits only ("24.12.2024"), is
// taken for a list name: text files always carry a real extension.
bool ohneEchteEndung(const QString& name)
{
    const QString endung = QFileInfo(name).suffix();
    return std::all_of(endung.cbegin(), endung.cend(), [](QChar c) { return c.isDigit(); });
}

} // namespace

// What every File entry does first: the status text emptied, a row being typed kept (it
// belongs to the list every entry works on), the file dialog set up; the menus follow the
// entry's outcome (not after a cancelled dialog).
void frmMain::dateiBefehl(bool (frmMain::*eintrag)())
{
    Panel(3)->setText(QString());
    neueZeileUebernehmen();
    dialogVorbereiten();
    if (!eintrag || (this->*eintrag)())
        Menues_Aktualisieren();
}

void frmMain::dateiNeu() { dateiBefehl(&frmMain::Datei_Neu); }
void frmMain::dateiOeffnen() { dateiBefehl(&frmMain::Datei_Oeffnen); }
void frmMain::dateiSchliessen() { dateiBefehl(&frmMain::Datei_Schliessen); }
void frmMain::dateiLoeschen() { dateiBefehl(&frmMain::Datei_Loeschen); }
void frmMain::dateiSpeichern() { dateiBefehl(&frmMain::Datei_Speichern); }
void frmMain::dateiExportieren() { dateiBefehl(&frmMain::Datei_Exportieren); }
// The Import submenu opening: the common part alone, its entries are commands of their own.
void frmMain::dateiImport() { dateiBefehl(nullptr); }

void frmMain::dateiBeenden() { dateiBefehl(&frmMain::Datei_Beenden); }

// Beenden: the window's closing path; the menus stay as they are.
bool frmMain::Datei_Beenden()
{
    close();
    return false;
}

// Neu: a new list, named by the player, filled by the number selection or the group play.
bool frmMain::Datei_Neu()
{
    QString name = dateiDialog(false, QStringLiteral("Neuer KENO-Tipp"),
                               QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
    if (name.isEmpty())
        return false;
    // A list named otherwise would be missing from every "*.KENO" dialog, and one named like
    // a text file would later be read as a text.
    if (!kenoEndung(name))
        name += QStringLiteral(".KENO");
    if (FileExists(name)) {
        const int a = ShowMsgBox(QStringLiteral("Es existiert bereits eine Tippliste mit dem gewählten Dateinamen.") + CRLF
                                     + QStringLiteral("Möchten Sie den Dateinamen dennoch verwenden?") + CRLF
                                     + QStringLiteral("Der Dateinamen wird dadurch enumeriert, d.h. dem Dateinamen") + CRLF
                                     + QStringLiteral("wird eine fortlaufende Nummer in Klammern hinzugefügt."),
                                 vbYesNo + vbQuestion, name + QStringLiteral(" - Datei bereits vorhanden"));
        if (a != vbYes)
            return false;
        name = FreierDateiname(name);
    }
    Close4Replace();
    wahlzahlenLeeren();
    TippDatei = name;
    WahlzahlenText.clear();
    setWindowTitle(Get_Caption(TippDatei, true));
    if (ReadINI(QStringLiteral("Programm"), QStringLiteral("AskGroup"), QString(), IniDatei) != QLatin1String("No")
        && ShowMsgBox(QStringLiteral("Möchten Sie die Tipps über Gruppen erstellen?"), vbYesNo + vbQuestion,
                      QStringLiteral("Abfrage zur geplanten Tipperstellung")) == vbYes) {
        frmGruppenspiel fenster(this);
        ShowModal(&fenster);
    } else {
        frmZahlenauswahl fenster(this);
        ShowModal(&fenster);
    }
    return true;
}

// Öffnen: a tip list, or a text file taken in as one.
bool frmMain::Datei_Oeffnen()
{
    const auto flags = WahlFlags;
    const auto zahlen = Wahlzahlen;
    TippDatei_Schliessen();
    wahlzahlenLeeren();
    QString name = dateiDialog(false, QStringLiteral("KENO-Tipp öffnen"), QString()).trimmed();
    // A name that names no file means the list "<name>.KENO": it is opened when it exists,
    // and a new list gets the extension, so every list dialog shows it.
    if (!name.isEmpty() && !FileExists(name) && !kenoEndung(name))
        name += QStringLiteral(".KENO");
    // Nothing chosen, or a foreign file not to be opened: the list that is still open is
    // shown again as it was.
    auto bisherigeListe = [&] {
        WahlFlags = flags;
        Wahlzahlen = zahlen;
        if (!TippDatei.isEmpty() && GetFileLen(TippDatei) > 0)
            Grid1_fill(TippDatei);
    };
    if (name.isEmpty()) {
        bisherigeListe();
        return false;
    }
    // Lists named without extension (as "Neu" once made them) open as lists, too.
    const bool listenName = kenoEndung(name) || ohneEchteEndung(name);
    // A file that is no tip list is opened only when the player wants it; it is never
    // converted or repaired without that answer. An old list is converted first.
    const platform::LangerBefehlTeile pruefTeile = hauptfensterTeile(*this);
    grid::ScheinNrVorrat vorrat;   // collected with the check, for the list's first screen
    if (FileExists(name) && listenName
        && !TipplisteAnnehmen(
            name,
            [this](const QString& liste) {
                platform::LangerBefehl lauf(hauptfensterTeile(*this));
                Sanduhr(true);
                return lauf.imHintergrund(
                    [&](const Fortschritt& p) { return Tippliste_konvertieren(liste, p); }, Panel(4));
            },
            &pruefTeile, &vorrat)) {
        bisherigeListe();
        return false;
    }
    if (!FileExists(name)) {
        const int a = ShowMsgBox(QStringLiteral("Eine Datei mit diesem Namen existiert nicht.") + CRLF
                                     + QStringLiteral("Möchten Sie eine neue Tippdatei mit diesem Namen erstellen?"),
                                 vbYesNo + vbQuestion, QStringLiteral("Datei nicht gefunden"));
        if (a == vbYes) {
            Close4Replace();
            wahlzahlenLeeren();
            TippDatei = name;
            setWindowTitle(Get_Caption(TippDatei, true));
            frmZahlenauswahl fenster(this);
            ShowModal(&fenster);
        }
    } else {
        if (!listenName) {
            // An empty list (a new one not written yet, or one without rows) is not kept
            // open beside the import: the list made from the text takes its place, as it
            // does when no list is open, and the caption, the messages and the number
            // selection name that list.
            const QString bisher = TippDatei;
            if (GetFileLen(TippDatei) <= 0)
                TippDatei.clear();
            platform::LangerBefehl lauf(hauptfensterTeile(*this));
            Tipp_Importieren(name, textLauf(*this, lauf));
            if (TippDatei.isEmpty()) {   // the import failed or was cancelled
                TippDatei = bisher;
                return true;
            }
        } else {
            TippDatei = name;
        }
        WahlzahlenText = ReadINI(kTipps, TippDatei, QString(), IniDatei);
        setWindowTitle(Get_Caption(QFileInfo(TippDatei).fileName(), true));
        if (GetFileLen(TippDatei) > 0) {
            Grid1_fill(TippDatei, &vorrat);
        } else {
            ShowMsgBox(QStringLiteral("Die gewählte Tippdatei enthält keine Tippreihen!") + CRLF
                           + QStringLiteral("Die Datei wird daher als NEU behandelt"),
                       vbInformation, QStringLiteral("Information zur Tippdatei"));
            frmZahlenauswahl fenster(this);
            ShowModal(&fenster);
        }
    }
    picButtons()->setVisible(!TippDatei.isEmpty());
    return true;
}

// Schließen.
bool frmMain::Datei_Schliessen()
{
    Close4Replace();
    TippDatei.clear();
    picButtons()->setVisible(false);
    setWindowTitle(Get_Caption(QStringLiteral("kein Tipp geladen"), true));
    mnuDatei(2)->setEnabled(false);
    return true;
}

// Löschen: the list to the trash, when the player confirms it.
bool frmMain::Datei_Loeschen()
{
    if (ShowMsgBox(QStringLiteral("Möchten Sie den Tipp ") + TippDatei + QStringLiteral(" wirklich löschen?"),
                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Löschen bestätigen"))
        == vbYes)
        Tippdatei_Loeschen();
    return true;
}

// Export: the list as a text file; without a list open, Öffnen comes first.
bool frmMain::Datei_Exportieren()
{
    if (TippDatei.isEmpty())
        dateiOeffnen();
    platform::LangerBefehl lauf(hauptfensterTeile(*this));
    Tipp_Exportieren(QLatin1Char(','), textLauf(*this, lauf));
    return true;
}

// Speichern unter: a copy of the list (.KENO) or a text file (.TXT, .KOM, .GAR).
bool frmMain::Datei_Speichern()
{
    // A name typed without extension gets the chosen filter's, as in the export.
    CommonDialog1.addFilterExtension = true;
    const QString name = dateiDialog(true, QStringLiteral("KENO-Tipp speichern unter"), QString());
    CommonDialog1.addFilterExtension = false;
    if (name.isEmpty())
        return false;
    const QString ende = name.right(4);
    static const QStringList komma = {".TXT", ".txt", ".Txt", ".KOM", ".kom", ".Kom"};
    static const QStringList blank = {".GAR", ".gar", ".Gar"};
    if (ende == QLatin1String("KENO")) {
        CommonDialog1.initialFolder = TippsOrdner();
        const QString ziel = FileExists(name) ? FreierDateiname(name) : name;
        TippDatei_Schliessen();
        // A copy cut off by a full disk never stands under the new name. The copy is made on
        // the runner's worker thread, so a long list does not hold the window.
        Ergebnis kopie;
        {
            const QString quelle = TippDatei;
            platform::LangerBefehl lauf(hauptfensterTeile(*this));
            kopie = lauf.imHintergrund([&](const Fortschritt&) { return platform::copyFileOver(quelle, ziel); });
        }
        if (!kopie) {
            ShowMsgBox(platform::mitUrsache(QStringLiteral("Die Tippliste konnte nicht unter ") + ziel
                                                + QStringLiteral(" gespeichert werden."),
                                            kopie.grund)
                           + CRLF + QStringLiteral("Die bisherige Tippliste bleibt geöffnet."),
                       vbExclamation, QStringLiteral("Fehler beim Speichern"));
            if (GetFileLen(TippDatei) > 0)
                Grid1_fill(TippDatei);
            return true;
        }
        WahlzahlenText = ReadINI(kTipps, TippDatei, QString(), IniDatei);
        platform::WritePrivateProfileString(kTipps, ziel, WahlzahlenText, IniDatei);
        TippDatei = ziel;
        if (GetFileLen(TippDatei) > 0)
            Grid1_fill(TippDatei);
        setWindowTitle(Get_Caption(TippDatei, true));
    } else if (komma.contains(ende) || blank.contains(ende)) {
        CommonDialog1.initialFolder = TextOrdner();
        // The name chosen here is the text file: the export asks for none of its own. A
        // file of that name is replaced only when the player wants it.
        if (FileExists(name)
            && ShowMsgBox(QStringLiteral("Die Datei ") + name + QStringLiteral(" existiert bereits.") + CRLF
                              + QStringLiteral("Möchten Sie sie ersetzen?"),
                          vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Datei bereits vorhanden"))
                   != vbYes)
            return true;
        platform::LangerBefehl lauf(hauptfensterTeile(*this));
        Tipp_Exportieren(komma.contains(ende) ? QLatin1Char(',') : QLatin1Char(' '), textLauf(*this, lauf), name);
    } else {
        ShowMsgBox(QStringLiteral("Unter dem Namen ") + QFileInfo(name).fileName()
                       + QStringLiteral(" kann die Tippliste nicht gespeichert werden.") + CRLF + CRLF
                       + QStringLiteral("Wählen Sie eine dieser Endungen:") + CRLF
                       + QStringLiteral(".KENO  - eine Kopie der Tippliste") + CRLF
                       + QStringLiteral(".TXT oder .KOM  - eine Textdatei, die Zahlen durch Kommas getrennt") + CRLF
                       + QStringLiteral(".GAR  - eine Textdatei, die Zahlen durch Leerzeichen getrennt") + CRLF + CRLF
                       + QStringLiteral("Die Endungen der Textdateien dürfen auch klein oder mit großem "
                                        "Anfangsbuchstaben geschrieben sein (.txt, .Txt)."),
                   vbExclamation, QStringLiteral("KENO-Tipp speichern unter"));
        return false;
    }
    return true;
}

// Import > "Textdatei als Keno-Tipp": a list made from the text is shown when it became the
// list open.
void frmMain::tippsImportieren()
{
    bool zeigen = false;
    {
        platform::LangerBefehl lauf(hauptfensterTeile(*this));
        zeigen = tipplisten::umnuImport_Click(0, textLauf(*this, lauf));
    }
    if (zeigen) {
        TippDatei_Schliessen();
        Grid1_fill(TippDatei);
    }
}

void frmMain::systemImportieren()
{
    platform::LangerBefehl lauf(hauptfensterTeile(*this));
    tipplisten::umnuImport_Click(1, textLauf(*this, lauf));
}

void frmMain::Tippdatei_Loeschen()
{
    Close4Replace();
    if (!TippDatei.isEmpty()) {
        if (DeleteToRecycleBin(TippDatei, true, false) == 0 || !FileExists(TippDatei)) {
            Panels_Zuruecksetzen();   // the last draw stays in panel 1
            platform::DeleteProfileKey(kTipps, TippDatei, IniDatei);
        } else {
            // The list stays where it is, so do its chosen numbers.
            ShowMsgBox(QStringLiteral("Die Tippliste ") + TippDatei
                           + QStringLiteral(" konnte nicht in den Papierkorb verschoben werden."),
                       vbExclamation, QStringLiteral("Löschen"));
        }
    }
    grid1Zeigen(false);
    setWindowTitle(Get_Caption(QStringLiteral("kein Tipp geladen"), true));
    TippDatei.clear();
    picButtons()->setVisible(false);
}

void frmMain::Tippreihe_Loeschen(qint64 row)
{
    if (row <= 0 || TippDatei.isEmpty())
        return;
    TippDatei_Schliessen();
    if (QFileInfo::exists(TippDatei)) {
        // The list is written anew on the runner's worker thread (the list is closed
        // meanwhile), so a long list does not hold the window.
        const QString datei = TippDatei;
        const int tippsJeSchein = TippsJeSchein;
        Ergebnis geloescht;
        {
            platform::LangerBefehl lauf(hauptfensterTeile(*this));
            geloescht = lauf.imHintergrund(
                [&](const Fortschritt& p) { return grid::zeileLoeschen(datei, row, tippsJeSchein, p); });
        }
        if (!geloescht)
            ShowMsgBox(platform::mitUrsache(QStringLiteral("Die Tippreihe konnte nicht gelöscht werden."), geloescht.grund)
                           + QStringLiteral("\r\nDie Tippliste bleibt unverändert."),
                       vbExclamation, QStringLiteral("Fehler!"));
    }
    Grid1_fill(TippDatei);
    panelText(2, formatAnzahl(Grid1_->liste().anzahl()) + QStringLiteral(" Reihen"));
}

void frmMain::Sortieren_Click()
{
    if (TippDatei.isEmpty())
        return;
    TippDatei_Schliessen();
    {
        platform::LangerBefehl lauf(hauptfensterTeile(*this));
        Sanduhr(true);
        // Both steps run on the runner's worker thread: the list is closed meanwhile, and the
        // window stays responsive while the file is read, sorted and written.
        const QString datei = TippDatei;
        const int tippsJeSchein = TippsJeSchein;
        // The rows are put in order only after the numbers inside them: a list whose
        // numbers could not be sorted is left as it is, and the player learns why.
        const Ergebnis zahlen =
            lauf.imHintergrund([&](const Fortschritt& p) { return Tippdatei_sortieren(datei, p); }, Panel(3));
        if (!zahlen) {
            Sanduhr(false);
            Panel(3)->setText(QString());
            if (zahlen.istFehler())
                ShowMsgBox(platform::mitUrsache(QStringLiteral("Die Tippliste konnte leider nicht sortiert werden."),
                                                zahlen.grund),
                           vbInformation, QStringLiteral("Fehler"));
        } else if (FileExists(TippDatei)) {
            Panel(3)->setText(QStringLiteral("Sortierung läuft, bitte warten..."));
            const Ergebnis s = lauf.imHintergrund(
                [&](const Fortschritt& p) {
                    bool speichern = false;
                    return TippListeSortieren(datei, tippsJeSchein, [&](qint64 v, qint64 m) {
                        if (!speichern && 2 * v > m) {
                            speichern = true;
                            return p(v, m, QStringLiteral("Sortierung wird gespeichert, bitte warten..."));
                        }
                        return p(v, m);
                    });
                },
                Panel(3));
            Sanduhr(false);
            if (s == Ergebnis::Ok) {
                Panel(3)->setText(QStringLiteral("Tippliste sortiert"));
            } else {
                Panel(3)->setText(QString());
                if (s == Ergebnis::Fehler)
                    ShowMsgBox(platform::mitUrsache(QStringLiteral("Die Tippliste konnte leider nicht sortiert werden."),
                                                    s.grund),
                               vbInformation, QStringLiteral("Fehler"));
            }
        }
    }
    Grid1_fill(TippDatei);
}

void frmMain::HTML_Report()
{
    if (TippDatei.isEmpty())
        return;
    neueZeileUebernehmen();   // the report shows every row the grid shows
    TippGrid* m = Grid1();
    const bool gezeigt = m->liste().offen() && m->liste().pfad() == TippDatei;
    const qint64 zeilen = gezeigt ? m->liste().anzahl() : GetFileLen(TippDatei) / TippSatz::Size;

    Ergebnis status;
    platform::HtmlPages seiten;
    {
        platform::LangerBefehl lauf(hauptfensterTeile(*this));
        Sanduhr(true);
        lauf(1, zeilen);   // bar and hourglass show at once
        // A folder that cannot be made fails the report, with the reason why.
        const Ergebnis ordner = platform::ordnerAnlegen(QFileInfo(ReportDatei()).absolutePath());
        const QString datei = TippDatei;
        const QDate heute = QDate::currentDate();
        grid::TippListe* liste = gezeigt ? &m->liste() : nullptr;
        // On the runner's worker thread, rows the grid must repair included (the grid's list
        // lets the window's thread show rows meanwhile).
        if (ordner)
            status = lauf.imHintergrund([&](const Fortschritt& p) {
                return TippReportSchreiben(ReportDatei(), datei, zeilen, heute, liste, &seiten, p);
            });
        else
            status = ordner;
    }
    if (status == Ergebnis::Ok) {
        platform::HtmlPreview vorschau(seiten, this);
        vorschau.setCloseQuestion([] {
            return ShowPlainMsgBox(QStringLiteral("Web-Report wirklich schließen?"), vbYesNo + vbQuestion, QStringLiteral("Beenden")) == vbYes;
        });
        platform::execModal(&vorschau);
        OeffnenFehlerZeigen(DateiOeffnen(ReportDatei(), QStringLiteral("Der Report")));
    } else if (status == Ergebnis::Fehler) {
        Panel(3)->setText(QStringLiteral("Der Report konnte nicht geschrieben werden."));
        ShowMsgBox(platform::mitUrsache(QStringLiteral("Der Report ") + ReportDatei()
                                            + QStringLiteral(" konnte nicht geschrieben werden."),
                                        status.grund),
                   vbExclamation, QStringLiteral("HTML-Report"));
    }
}

// The draw archive's download (Index 1) and import under the window's runner: the download
// runs on its worker, so Esc ends it at once and the draw files stay as they were; Esc while
// the archive is unpacked ends that. The steps' status texts go to panel 3, the update's to
// the history window's panel 2 while that is visible; the bar shows the transfer and the
// unpacking. The steps' messages are shown here. False when the command ended before its
// final status step.
bool frmMain::Ziehungen_Holen(int Index, bool erfolgsMeldung)
{
    platform::LangerBefehl lauf(hauptfensterTeile(*this));
    if (Index == 1) {
        const ErgebnisMit<ArchivSchritt> d = lauf.imHintergrund(
            [](const platform::Progress& p) { return Ziehungen_Downloaden(p); },
            [this](const QString& text) { panelText(3, text); });
        if (!d.istOk()) {
            const int antwort = ShowMsgBox(d.grund, vbCritical, d.titel);
            if (!d->bisZumEnde)
                return false;
            MsgAntwort = QString::number(antwort);
            if (antwort == vbOK)
                panelText(3, QString());
            return true;
        }
        if (erfolgsMeldung)
            ShowMsgBox(QStringLiteral("Download erfolgreich ausgeführt!"), vbInformation, QStringLiteral("Download der Ziehungsdaten"));
        panelText(3, QString());
    }
    const ErgebnisMit<ArchivSchritt> a = Ziehungen_Aktualisieren([this, &lauf](qint64 wert, qint64 max, const QString& text) {
        if (!text.isNull()) {
            if (frmHistory* historie = frmHistory::sichtbar())
                historie->StatusBar1()->panelText(2, text);
            else
                panelText(3, text);
        }
        return lauf(wert, max);
    });
    ArchivMeldungZeigen(a);
    if (!a->bisZumEnde)
        return false;
    // The final status step: the texts emptied.
    if (frmHistory* historie = frmHistory::sichtbar())
        historie->StatusBar1()->panelText(2, QString());
    panelText(3, QString());
    return true;
}

// The FTP update run on the worker of the window's runner, as the archive download: Esc ends a
// transfer at once, and the run before its next file. Its texts go to panel 3, the bar shows
// the bytes of each transfer.
void frmMain::Update_Holen()
{
    platform::LangerBefehl lauf(hauptfensterTeile(*this));
    UpdateMeldungZeigen(lauf.imHintergrund([](const platform::Progress& p) { return DATFILESDOWNLOADEN(-1, TransferAnzeige(p)); },
                                           [this](const QString& text) { panelText(3, text); }));
}

// The FTP upload run under the window's runner, as the update run.
void frmMain::Upload_Senden()
{
    platform::LangerBefehl lauf(hauptfensterTeile(*this));
    UploadMeldungZeigen(lauf.imHintergrund([](const platform::Progress& p) { return DATFILESUPLOADEN(TransferAnzeige(p)); },
                                           [this](const QString& text) { panelText(3, text); }));
}
