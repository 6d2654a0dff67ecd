#pragma once
// What the transfer runs share: where their status texts go, the servers of the settings
// file, and the transfer log TRANSFER.LOG.
//
// Status texts: the windows install their panels here. The main window's panel 3 takes the
// texts of the FTP layer and of the archive command; the draw-history window installs its
// panel 2 while it is visible, so the archive command writes there instead.
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>

using StatusZiel = std::function<void(const QString& text)>;

// Main window, panel 3 (installed by the main window; nothing shown without it).
void setHauptStatus(StatusZiel ziel);
void HauptStatus(const QString& text);
// Draw-history window, panel 2: installed while the window is visible, {} when it hides.
void setHistorienStatus(StatusZiel ziel);
bool HistorienStatusAktiv();
void HistorienStatus(const QString& text);
// The main window's progress bar (value; 0 hides it).
void setFortschrittsbalken(std::function<void(int wert)> balken);
void Fortschrittsbalken(int wert);

// Lets the windows repaint during a transfer step; user input waits until the run ends.
void TransferPause();

// Servers and account, section "Transfer" of the settings file.
QString WebServer();        // "WebServer", default "https://www.example.org", no final "/"
QString FtpServer();        // "FTPServer" (host, optionally ":port"), default "ftp.example.org"
QString FtpBenutzer();      // "FTPBenutzer", empty: anonymous, read-only login
QString FtpKennwort();      // "FTPKennwort"
// Stores one key of section "Transfer"; false when the settings file could not be written.
bool TransferEinstellungSchreiben(const QString& key, const QString& wert);

// The shipped addresses (archive, web and FTP server) are placeholders under example.org that
// lead to no server: a transfer to one of them is not tried. True for such an address (with
// or without scheme, user, port and path).
bool IstPlatzhalterAdresse(const QString& adresse);
// What a transfer says instead while its server is still the placeholder, and the box title.
QString KeinServerText();
QString KeinServerTitel();

// ---- TRANSFER.LOG in the program folder: Windows-1252, CR LF after every line.
QString TransferLogPfad();
// "Wahr" / "Falsch".
QString Wahrheitswert(bool wert);
// The program's name and version, "Quotara 1.0.0".
QString ProgrammKennung();

// Appends one line (opened, written, closed); a failure loses the line and nothing else.
void TransferLog_schreiben(const QString& Text);
// Deletes an old log and writes the heading lines in one opening; failures are ignored.
void TransferLog_Beginnen(const QStringList& kopf);

// The log an FTP run holds open from its start to its end.
class TransferLogDatei {
public:
    // Deletes an old log and opens a new one for appending. False when an old log cannot be
    // deleted (the run then ends at once); a log that cannot be opened only loses its lines.
    bool beginnen();
    void zeile(const QString& text);
    void schliessen();
    bool offen() const { return datei_.isOpen(); }

private:
    QFile datei_;
};
