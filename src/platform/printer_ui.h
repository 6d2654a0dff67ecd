#pragma once
// Choosing a printer, and painting play slips. In the program the print dialog asks (shown through the modal-window
// seam); tests install a chooser that answers with a PDF printer.
#include "platform/drucker.h"
#include "platform/langerbefehl_ui.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QPrinter;
class QString;
class QWidget;

namespace platform {

// The printer to print on, nullptr when the user cancelled.
std::unique_ptr<QPrinter> choosePrinter(QWidget* parent, const QString& title);

using PrinterChooser = std::function<std::unique_ptr<QPrinter>(QWidget* parent, const QString& title)>;
void setPrinterChooser(PrinterChooser chooser);   // empty: the print dialog again

// ---- Slip printing -------------------------------------------------------------------------
// Runs f, a call into the print system (platform/drucker.h), on the runner's worker so that the
// window keeps answering while the print system takes its time; right here without a runner.
template <typename F>
auto imDrucksystem(LangerBefehl* lauf, F f) -> decltype(f())
{
    if (!lauf)
        return f();
    return lauf->imHintergrund([&](const Progress&) { return f(); });
}

// Fills the bin-name list of a printer: each bin's name, with the driver's whole name as the
// entry's tool tip where the name is cut from it. The open list is as wide as its widest entry
// and shortens none; the list's own tool tip is the whole name of the bin chosen.
void Schachtliste(QComboBox* liste, const std::vector<Papierschacht>& schaechte);

// A play slip's page: the paper as it goes into the printer, breite across the feed and hoehe
// along it; the job asks for this paper and its document's page is exactly it. Orientation 1
// lays the page coordinates on the paper as it is; orientation 2 turns them a quarter (the
// landscape page of the printer): x runs up the paper from its bottom edge and y across it
// from its left edge, so in both the slip's length runs along x.
struct Scheinseite {
    QString drucker;                  // device name
    double breiteMm = 0;
    double hoeheMm = 0;
    int orientation = 1;
    std::optional<Papierschacht> schacht;
    QString titel = QStringLiteral("Spielschein");
    // The window's runner: the checks and sends run on its worker, and its cancel ends a send
    // the print system keeps waiting. nullptr: they run on the calling thread.
    LangerBefehl* lauf = nullptr;
};

// A slip job: every mark is painted in one font (DejaVu Sans, 10 pt) with the top-left corner of
// its character cell at its place, twips converted as floating point, from the top-left corner
// of the printer's printable area; red marks in pure red. Each dokumentEnde() ends one document
// (one slip) and sends it; the next mark opens the next document on the same page set-up.
class Scheinauftrag : public Markenziel {
public:
    // Fehler with the German reason (and no job) when the printer is not installed or does not
    // answer; nothing then goes to another printer.
    static ErgebnisMit<std::unique_ptr<Scheinauftrag>> oeffnen(const Scheinseite& seite);
    ~Scheinauftrag() override;

    void marke(int yTwips, int xTwips, const QString& text, bool rot) override;
    void dokumentEnde() override;
    // "", or the German reason of the first document that could not be made or sent.
    const QString& fehler() const { return fehler_; }

private:
    Scheinauftrag(const Scheinseite& seite, const Druckbereich& bereich);
    bool beginne();

    struct Zustand;
    std::unique_ptr<Zustand> z_;
    QString fehler_;
};

} // namespace platform
