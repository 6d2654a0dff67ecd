#pragma once
// What the transfer runs share: the servers of the settings file and the transfer log
// TRANSFER.LOG. Their status texts, progress and cancel come through the Progress the calling
// window passes to each run.
#include "platform/progress.h"

#include <QFile>
#include <QString>
#include <QStringList>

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

// The reports of a transfer run as a window shows them through anzeige: a report with a status
// text shows the text with the bar at 0, hidden between two transfers; a transfer's report (no
// text) shows its bytes of the size known so far. A cancel through anzeige ends the run.
platform::Progress TransferAnzeige(platform::Progress anzeige);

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
