// The File menu of the main window and the buttons "Sortieren" and "HTML-Report" beside
// the grid. Only the frame of the commands is here yet; the commands themselves follow.
#include "mainwindow/frmMain.h"

#include "selection/frmZahlenauswahl.h"

void frmMain::mnuDatei_Click(int Index)
{
    switch (Index) {
    case 0: {   // Neu: the number selection starts a new list
        frmZahlenauswahl fenster(this);
        ShowModal(&fenster);
        break;
    }
    case 11:    // Beenden: the window's closing path
        close();
        break;
    default:    // Öffnen, Schließen, Löschen, Speichern, Export: not yet
        break;
    }
}

void frmMain::umnuImport_Click(int /*Index*/) {}

void frmMain::Tippdatei_Loeschen() {}

void frmMain::HTML_Report() {}

void frmMain::Sortieren_Click() {}
