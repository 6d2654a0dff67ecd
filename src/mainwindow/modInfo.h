#pragma once
// What the about window needs besides its controls: the contact lines, the e-mail link and
// the system-information program.
#include <QString>
#include <QStringList>
#include <optional>

namespace tipplisten {

// The program's web site, the one address "Keno im Internet" opens and the about window
// names. A placeholder under example.org until the program has a domain of its own.
QString ProgrammWebsite();

// The eight contact lines; the line before the last (index size - 2) is the e-mail address,
// the last the web site.
QStringList Kontaktzeilen();
QString VertriebAdresse();

// "mailto:" + address + "?Subject=" + subject + "&Body=" + body, each part percent-encoded
// (UTF-8), so blanks, umlauts, "&", "?" and "#" reach the mail program intact.
QString MailtoLink(const QString& adresse, const QString& betreff, const QString& text);

// Programs that show the system's hardware and software, tried in this order.
QStringList SystemInfoKandidaten();
// The first candidate found on the search path; "" when none is installed.
QString SystemInfoProgramm();
// Test seam: search these folders instead of PATH (nullopt: PATH again).
void setSystemInfoSuchpfade(const std::optional<QStringList>& pfade);

} // namespace tipplisten
