#pragma once
// The printer as the slip printing sees it, without widgets: the one program-wide printer
// selection, the paper bins and the page of a printer (through libcups), whether a queue
// takes jobs, and handing a finished PDF document to a printer. The painting of a slip
// (QPrinter) lives in platform/printer_ui.h.
//
// How to use it:
//   platform::aktuellerDrucker().name = "Kyocera";                   // the program's printer
//   for (const platform::Papierschacht& s : *platform::EnumPaperBins("Kyocera")) s.nummer, s.name;
//   if (const auto seite = platform::DruckbereichVon("Kyocera")) seite->links;      // mm
//   else zeige(seite.grund);
// Bins are numbered 1..n in the driver's order (the PPD's InputSlot choices, or the queue's
// media-source values); a bin is handed to a job by its keyword (InputSlot=Manual). Since the
// numbers move when the driver's order changes, a caller that stored the bin's name finds it
// again with schachtFuer().
//
// Every call into the print system has a time limit: a question about a printer (its list, queue,
// bins, page) a few seconds, a send a minute; a send also ends as soon as its cancel question
// answers true while the print system keeps it waiting. Each failure comes back as Fehler with
// the German reason naming the cause: the print system not answering or not reachable, the queue not
// there, the job refused. The calls may run on any thread (a window's runner runs them on its
// worker so that the window keeps answering).
//
// Test seam: setTestdrucker() declares printers with their bins, page and margins; they stand
// in for every installed printer, and each job they get is a PDF file in their folder,
// recorded in druckauftraege() with its page, orientation, bin and options.
#include "platform/ergebnis.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

struct Druckerwahl {
    QString name;             // device name; "" = the system's default printer
    int orientation = 1;      // 1 portrait, 2 landscape
    int bin = 0;              // paper bin number (1..n), 0 = the printer's own choice
};

Druckerwahl& aktuellerDrucker();

struct Papierschacht {
    int nummer = 0;           // 1..n in the driver's order
    QString name;             // as the driver names it, at most 24 characters (Schachtname)
    QString schluessel;       // the keyword a job names it by (InputSlot or media-source)
    QString volltext;         // the driver's whole name when name is cut from it, else ""
};

// A bin name as the program lists and stores it: at most 24 characters, cut between whole
// characters (never inside a surrogate pair, never before a combining mark).
QString Schachtname(const QString& text);

// The installed printers in the system's order (or the declared test printers), and the
// system's default printer ("" when there is none).
ErgebnisMit<QStringList> installierteDrucker();
QString standardDrucker();

// The bins of a printer; none when it has none; Fehler (and none) when it does not answer.
ErgebnisMit<std::vector<Papierschacht>> EnumPaperBins(const QString& drucker);
std::vector<Papierschacht> PapierschaechteAusPpd(const QString& ppdDatei);
// The bin of that number, or of that name when the name is one of the printer's bins; none when
// neither is; Fehler (and none) when the printer does not answer.
ErgebnisMit<std::optional<Papierschacht>> schachtFuer(const QString& drucker, int nummer, const QString& name);

// The printer's default page and its printable area, millimetres.
struct Druckbereich {
    double breite = 0, hoehe = 0;                    // the paper
    double links = 0, oben = 0, rechts = 0, unten = 0; // the margins it cannot print on
};
ErgebnisMit<Druckbereich> DruckbereichVon(const QString& drucker);
std::optional<Druckbereich> DruckbereichAusPpd(const QString& ppdDatei);

// Ok when the queue exists, is not stopped and accepts jobs; else Fehler with the German reason.
Ergebnis DruckerBereit(const QString& drucker);

// What a job carries besides its document.
struct Auftragsangaben {
    QString titel;
    double breiteMm = 0, hoeheMm = 0;     // the paper as it goes into the printer
    int orientation = 1;
    std::optional<Papierschacht> schacht;
};
// The CUPS options of a job: the custom paper size and the bin.
QList<QPair<QString, QString>> auftragsOptionen(const Auftragsangaben& a);
// Sends a finished PDF file to the printer (test printers keep a copy of it); Fehler with the
// German reason of a failure. abbruch is asked while the print system keeps the send waiting.
Ergebnis PdfDrucken(const QString& drucker, const QString& pdfDatei, const Auftragsangaben& a,
                   const std::function<bool()>& abbruch = {});

// Test seam.
void setDrucksystemFristen(int pruefMs, int sendeMs);   // the limits of a question and of a send
struct Testdrucker {
    QString name;
    std::vector<Papierschacht> schaechte;
    Druckbereich seite{210, 297, 0, 0, 0, 0};
    QString ordner;           // where its jobs go as PDF files
    bool bereit = true;       // false: answers like a stopped queue
};
void setTestdrucker(std::vector<Testdrucker> drucker);   // empty: the system's printers again
const std::vector<Testdrucker>* testdrucker();           // nullptr when none are declared

struct Druckauftrag {
    QString drucker;
    QString datei;            // the PDF document
    Auftragsangaben angaben;
    QList<QPair<QString, QString>> optionen;
};
std::vector<Druckauftrag>& druckauftraege();

// Where the marks of a play slip go: a slip job (platform/printer_ui.h), or a recorder in tests.
// Positions are twips (1440 per inch) from the top-left corner of the printable area; the
// text's character cell has its top-left corner there.
class Markenziel {
public:
    virtual ~Markenziel() = default;
    virtual void marke(int yTwips, int xTwips, const QString& text, bool rot) = 0;
    virtual void dokumentEnde() = 0;    // the slip is complete: one document per slip
};

} // namespace platform
