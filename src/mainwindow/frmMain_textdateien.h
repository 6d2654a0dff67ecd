#pragma once
// The text commands of the main window's File menu: export of the open tip list as text,
// import of a text file as a tip list or as a system file, and the Import submenu. They are
// the window's side of these commands (file dialogs, questions, boxes) and run as plain
// procedures over the modules modTextImport and modTextExport, which return the reasons;
// what they need of the main window comes in through TippDateiUi.
#include "core/modDateien.h"   // TippsOrdner, TextOrdner, SystemOrdner, FreierDateiname
#include "platform/filedialog.h"
#include "platform/progress.h"

#include <QString>
#include <functional>

namespace tipplisten {

struct TippDateiUi {
    std::function<void(const QString&)> status;          // status panel 3
    platform::Progress progress;                         // progress bar; false = cancel
    std::function<void(bool)> hourglass;                 // busy mouse pointer on/off
    std::function<void()> gridClear;                     // empty the grid
    std::function<void(const QString&)> gridFill;       // show a list in the grid
    std::function<void(int)> mnuDatei;                   // run a File menu command
    // Runs the file work on the window's runner's worker thread, reporting to the progress it
    // is given; without it the work runs here and reports to progress.
    std::function<void(const std::function<void(const platform::Progress&)>&)> hintergrund;
};

// The main window's one file dialog: a setting made by one command stays for the next.
extern platform::FileDialogRequest CommonDialog1;

// Without ziel the save dialog asks for the text file's name once the text is made; a given
// ziel (the name chosen in File "Speichern") is written without a further question.
void Tipp_Exportieren(QChar separator, const TippDateiUi& ui, const QString& ziel = QString());
void Tipp_Importieren(const QString& path, const TippDateiUi& ui);
void System_Importieren(const QString& path, const TippDateiUi& ui);
void umnuImport_Click(int index, const TippDateiUi& ui);

} // namespace tipplisten
