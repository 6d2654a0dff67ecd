#pragma once
// The text commands of the main window's File menu: export of the open tip list as text,
// import of a text file as a tip list or as a system file, and the Import submenu. They are
// the window's side of these commands (file dialogs, questions, boxes) and run as plain
// procedures over the modules modTextImport and modTextExport, which return the reasons.
// They report through a TextLauf; what the window does afterwards (show a list made, open
// a list first) it learns from what they return.
#include "core/modDateien.h"   // TippsOrdner, TextOrdner, SystemOrdner, FreierDateiname
#include "platform/filedialog.h"
#include "platform/progress.h"

#include <QString>
#include <functional>

namespace tipplisten {

// Where a text command reports while it runs.
struct TextLauf {
    std::function<void(const QString&)> status;          // status panel 3
    platform::Progress progress;                         // progress bar; false = cancel
    // Runs the file work on the window's runner's worker thread, reporting to the progress it
    // is given; without it the work runs here and reports to progress.
    std::function<void(const std::function<void(const platform::Progress&)>&)> hintergrund;
};

// The main window's one file dialog: a setting made by one command stays for the next.
extern platform::FileDialogRequest CommonDialog1;

// Exports TippDatei (without one it says so: the window offers its Open first). Without ziel
// the save dialog asks for the text file's name once the text is made; a given ziel (the name
// chosen in File "Speichern") is written without a further question.
void Tipp_Exportieren(QChar separator, const TextLauf& lauf, const QString& ziel = QString());
// Makes a tip list of the text file path. When no list is open the new one becomes TippDatei;
// true when it did and has rows, for the window to show it.
bool Tipp_Importieren(const QString& path, const TextLauf& lauf);
void System_Importieren(const QString& path, const TextLauf& lauf);
// The Import submenu's entries: 0 as tips, 1 as a system. True as Tipp_Importieren.
bool umnuImport_Click(int index, const TextLauf& lauf);

} // namespace tipplisten
