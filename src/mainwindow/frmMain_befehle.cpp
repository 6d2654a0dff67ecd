// The commands of the main window's menus, tool bar and buttons that open a window or run a
// step of their own (the File menu and the list commands are in frmMain_datei.cpp). Each
// menu entry, tool-bar key and button is connected to one of them (frmMain.cpp).
#include "mainwindow/frmMain.h"

#include "core/globals.h"
#include "core/modDateien.h"
#include "core/modOptionen.h"
#include "core/modHilfe_ui.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen_ui.h"
#include "core/modZiehungen.h"
#include "history/frmHistory.h"
#include "history/modArchiv.h"
#include "history/modFTP.h"
#include "history/modTransfer.h"
#include "mainwindow/grid_ui.h"
#include "history/serverhinweis_ui.h"
#include "mainwindow/frmInfo.h"
#include "mainwindow/frmOptionen.h"
#include "mainwindow/frmSpielsucht.h"
#include "mainwindow/modInfo.h"
#include "platform/appdirs.h"
#include "platform/shell.h"
#include "selection/frmZahlenauswahl.h"
#include "slips/formOnlineTippAbgabe.h"
#include "slips/formScheinNrVergabe.h"
#include "slips/frmPrintX.h"
#include "slips/frmPrintersetup.h"
#include "statistics/formSystemauswertung.h"
#include "statistics/frmAuswertung.h"
#include "statistics/frmRangfolge.h"
#include "statistics/frmTippsummen.h"
#include "statistics/frmVorhersage.h"
#include "winnings/frmGewinne.h"

#include <QAction>
#include <QFileInfo>

using tipplisten::ProgrammWebsite;

// Builds the dialog W on the stack with this window as parent and returns what ShowModal()
// returns. ShowModal() blocks until the dialog closes and then runs Form_Activate(), so commands
// built on this need no refresh of their own; the dialog is destroyed on return, and no pointer to
// it may be kept. The template is defined in this source file, so other source files cannot
// instantiate it from the header alone.
template <typename W>
int frmMain::zeige()
{
    W fenster(this);
    return ShowModal(&fenster);
}

// ---- Edit

void frmMain::zahlenauswahl() { zeige<frmZahlenauswahl>(); }

// Takes the row last clicked in a number column from the model, whereas zeileOderListeLoeschen()
// takes the grid's current row; the two can differ.
void frmMain::tippreiheLoeschen() { Tippreihe_Loeschen(modell_.aktuelleZeile()); }

void frmMain::scheinNrVergabe() { zeige<FormScheinNrVergabe>(); }

void frmMain::hervorhebenUmschalten()
{
    // Tests the state before the switch below, so the explanation appears when highlighting is
    // being turned on and not when it is turned off.
    if (!modell_.hervorheben())
        ShowMsgBox(QStringLiteral("Die Gewinzahlen der zuletzt gespeicherten Ziehung werden\r\n"
                                  "in den geöffneten Tipplisten orange hinterlegt angezeigt.\r\n"
                                  "Das Hervorheben der Gewinnzahlen kann über das Menue\r\n"
                                  "BEARBEITEN aktiviert bzw. deaktiviert werden."),
                   vbInformation, QStringLiteral("Gewinnzahlen hervorheben"));
    // The switch returns an Ergebnis, which is handed on so that the outcome of storing the
    // setting is dealt with in one place.
    einstellungGespeichert(modell_.hervorhebenUmschalten());
    // Read back from the model instead of being inverted, so the tick matches the model whichever
    // way the command was started.
    mnuEdit(5)->setChecked(modell_.hervorheben());
    // The rows on screen take the new highlighting only through a refill; with no list open this
    // does nothing.
    Ansicht_Aktualisieren();
}

void frmMain::Ansicht_Aktualisieren()
{
    if (TippDatei.isEmpty())
        return;
    grid1Zeigen(true);
    Grid1_fill(TippDatei);
}

void frmMain::zeileOderListeLoeschen()
{
    // With 2 or more rows the current one is deleted and the list stays. With 1 row the question
    // concerns the whole file instead, and No is the default button, so a stray Enter keeps the
    // list.
    if (Grid1_Rows() >= 2)
        Tippreihe_Loeschen(Grid1_CurrentRow());
    else if (ShowMsgBox(QStringLiteral("Die Tippliste ") + TippDatei
                            + QStringLiteral(" enthält nur diese eine Tippreihe. Möchten Sie die ganze Tippliste löschen?"),
                        vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Löschen bestätigen"))
             == vbYes)
        Tippdatei_Loeschen();
}

// ---- analysis, print, online tip

void frmMain::ziehungsanalyse() { zeige<frmAuswertung>(); }
void frmMain::tippsummen() { zeige<frmTippsummen>(); }
void frmMain::rangfolge() { zeige<frmRangfolge>(); }
void frmMain::vorhersage() { zeige<frmVorhersage>(); }
void frmMain::systemauswertung() { zeige<formSystemauswertung>(); }
void frmMain::scheindruck() { zeige<frmPrintX>(); }
void frmMain::druckereinstellungen() { zeige<frmPrintersetup>(); }
void frmMain::onlineTippInfo() { URLGoTo(QStringLiteral("https://www.lotto.de/keno")); }
void frmMain::onlineTippVorschau() { zeige<formOnlineTippAbgabe>(); }

// ---- draws: each closes the list first

void frmMain::historieZeigen()
{
    // The list file must be closed before the history window opens; ShowModal() refills the grid
    // from TippDatei when that window closes.
    TippDatei_Schliessen();
    zeige<frmHistory>();
}

void frmMain::ziehungenDownloaden()
{
    TippDatei_Schliessen();
    // Checked before the hourglass goes on, so a missing server address ends the command without a
    // transfer being started.
    if (!ServerEingerichtet(KenoURL_lesen()))
        return;
    // On false the refresh is skipped, which leaves the status panels as the transfer left them.
    if (ziehungenHolen(1))
        Form_Activate();
}

void frmMain::ziehungenAktualisieren()
{
    TippDatei_Schliessen();
    // Index 2 updates without downloading, so no server check comes first.
    if (ziehungenHolen(2))
        Form_Activate();
}

// Download (1) then update, or the update alone (2), under the hourglass; whatever was imported
// counts at once, as after a start. False when the command ended before its final status step.
bool frmMain::ziehungenHolen(int Index)
{
    // A success message is requested only while the setting is 0; any other value passes false.
    const bool erfolgsMeldung = OnlineAktualisierung() == 0;
    Sanduhr(true);
    const bool weiter = Ziehungen_Holen(Index, erfolgsMeldung);
    Sanduhr(false);
    // Runs whatever the value of weiter, because draws may have been imported even when the
    // command ended early.
    Statistik_Neu_Laden();
    return weiter;
}

// The upload of the draw files (maintainers only).
void frmMain::ziehungenUploaden()
{
    TippDatei_Schliessen();
    if (!ServerEingerichtet(FtpServer()))
        return;
    Sanduhr(true);
    Upload_Senden();
    Sanduhr(false);
    // Upload_Senden() returns no result, so the window is refreshed after every upload that was
    // started.
    Form_Activate();
}

// ---- winnings, extras, help

void frmMain::gewinnermittlung()
{
    Sanduhr(true);
    // Disabled until zeige() returns, so the menu entry cannot start a second evaluation while the
    // first window is open.
    mnuWin(0)->setEnabled(false);
    zeige<frmGewinne>();
    mnuWin(0)->setEnabled(true);
    Sanduhr(false);
}

void frmMain::optionen() { zeige<frmOptionen>(); }

void frmMain::updateSuchen()
{
    // update.exe is a Windows program: it is fetched as before, but never started here.
    const QString programm = platform::inProgramFolder(QStringLiteral("update.exe"));
    // Records only that a download was attempted; it selects the wording below once the file is
    // known to exist.
    bool geholt = false;
    if (!QFileInfo(programm).isFile()) {
        if (!ServerEingerichtet(FtpServer()))
            return;
        Sanduhr(true);
        Update_Holen();
        Sanduhr(false);
        geholt = true;
    }
    // Update_Holen() reports nothing back, so the file is looked for again. If it was there from
    // the start, the download was skipped and this test leads straight to the second wording.
    if (QFileInfo(programm).isFile()) {
        ShowMsgBox((geholt ? QStringLiteral("Das Update-Programm 'update.exe' wurde in den Quotara-Ordner geladen.\r\n")
                           : QStringLiteral("Das Update-Programm 'update.exe' liegt im Quotara-Ordner.\r\n"))
                       + QStringLiteral("Es ist ein Windows-Programm und kann unter Linux nicht gestartet werden.\r\n\r\n"
                                        "Die neue Version von Quotara erhalten Sie auf unserer Website:\r\n")
                       + ProgrammWebsite(),
                   vbInformation, QStringLiteral("nach Update suchen"));
        return;
    }
    ShowMsgBox(QStringLiteral("Die Datei 'update.exe' ist nicht im Quotara-Ordner!\r\n"
                              "Diese Datei konnte auch nicht heruntergeladen werden.\r\n"
                              "Besuchen Sie unsere Website um die Datei herunterzuladen."),
               vbCritical, QStringLiteral("Fehler beim Updaten"));
}

void frmMain::hilfe() { HilfeAnzeigen(QString()); }

void frmMain::handbuch()
{
    const QString pfad = platform::inProgramFolder(QStringLiteral("Dokumente/quotara-handbuch-2025.pdf"));
    // A missing manual gets its own message here; a failure to open an existing one is reported by
    // OeffnenFehlerZeigen().
    if (QFileInfo(pfad).isFile())
        OeffnenFehlerZeigen(DateiOeffnen(pfad, QStringLiteral("Das Handbuch")));
    else
        ShowPlainMsgBox(QStringLiteral("Das Handbuch wurde im Dokumente-Ordner nicht gefunden."), vbCritical,
                        QStringLiteral("Fehlende Datei."));
}

void frmMain::programmImInternet() { URLGoTo(ProgrammWebsite()); }
void frmMain::info() { zeige<frmInfo>(); }
void frmMain::mnuSpielsucht_Click() { zeige<frmSpielsucht>(); }

// The web commands onlineTippInfo() and programmImInternet() both end here. The result of
// AdresseOeffnen() goes straight to OeffnenFehlerZeigen(), so callers learn nothing of a failure.
void frmMain::URLGoTo(const QString& url)
{
    Sanduhr(true);
    Sanduhr(false);   // before a message the opening may show
    OeffnenFehlerZeigen(AdresseOeffnen(url));
}
