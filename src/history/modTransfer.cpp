/*
 * Looks up the transfer servers and account on demand and keeps the transfer log. Nothing is
 * cached here, so each getter asks the settings file again. The log has two writers on one path:
 * the free functions open and close it in each call, while TransferLogDatei holds it open between
 * beginnen and schliessen. Starting a log either way first deletes the old one.
 */
#include "history/modTransfer.h"

#include "core/basINI.h"
#include "core/globals.h"
#include "platform/appdirs.h"
#include "platform/codec1252.h"
#include "platform/profile.h"

#include <QFileInfo>

namespace {

const QString kTransfer = QStringLiteral("Transfer");

QString einstellung(const QString& key, const QString& vorgabe)
{
    return ReadINI(kTransfer, key, vorgabe, IniDatei, 2048).trimmed();
}

} // namespace

QString WebServer()
{
    QString s = einstellung(QStringLiteral("WebServer"), QStringLiteral("https://www.example.org"));
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}
QString FtpServer() { return einstellung(QStringLiteral("FTPServer"), QStringLiteral("ftp.example.org")); }
QString FtpBenutzer() { return einstellung(QStringLiteral("FTPBenutzer"), QString()); }
QString FtpKennwort() { return einstellung(QStringLiteral("FTPKennwort"), QString()); }

bool TransferEinstellungSchreiben(const QString& key, const QString& wert)
{
    return platform::WritePrivateProfileString(kTransfer, key, wert, IniDatei);
}

bool IstPlatzhalterAdresse(const QString& adresse)
{
    QString host = adresse.trimmed();
    if (const qsizetype schema = host.indexOf(QStringLiteral("://")); schema >= 0)
        host = host.mid(schema + 3);
    host = host.section(QLatin1Char('/'), 0, 0);
    host = host.section(QLatin1Char('@'), -1);
    host = host.section(QLatin1Char(':'), 0, 0).toLower();
    while (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    // The dot before the suffix keeps a host such as "myexample.org" out. An empty address is no
    // placeholder either.
    return host == QLatin1String("example.org") || host.endsWith(QLatin1String(".example.org"));
}

QString KeinServerText()
{
    return QStringLiteral("Für die Ziehungsdaten ist noch kein Server eingerichtet.\r\n\r\n"
                          "Tragen Sie unter Extras > Optionen die Adresse des Ziehungsarchivs, "
                          "den Webserver und den FTP-Server ein, die Sie für die Ziehungsdaten nutzen.");
}

QString KeinServerTitel() { return QStringLiteral("Kein Server eingerichtet"); }

platform::Progress TransferAnzeige(platform::Progress anzeige)
{
    return [anzeige = std::move(anzeige)](qint64 fertig, qint64 gesamt, const QString& text) {
        // Null, not empty, marks a byte report. The answer of anzeige is handed back, so a cancel
        // reaches the run.
        return text.isNull() ? anzeige(fertig, gesamt) : anzeige(0, 1, text);
    };
}

QString TransferLogPfad() { return platform::inProgramFolder(QStringLiteral("TRANSFER.LOG")); }
QString Wahrheitswert(bool wert) { return wert ? QStringLiteral("Wahr") : QStringLiteral("Falsch"); }
QString ProgrammKennung() { return platform::executableBaseName() + QLatin1Char(' ') + Version; }

void TransferLog_schreiben(const QString& Text)
{
    QFile f(TransferLogPfad());
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(platform::toCp1252(Text) + "\r\n");
}

void TransferLog_Beginnen(const QStringList& kopf)
{
    QFile::remove(TransferLogPfad());
    QFile f(TransferLogPfad());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    for (const QString& z : kopf)
        f.write(platform::toCp1252(z) + "\r\n");
}

bool TransferLogDatei::beginnen()
{
    // A log still open from an earlier run is closed first, since Windows does not delete a file
    // held open this way.
    schliessen();
    const QString pfad = TransferLogPfad();
    QFile::remove(pfad);
    // A failed remove may just mean there was no old log, so existence decides.
    if (QFileInfo::exists(pfad)) {
        // A write-protected log: made writable and deleted once more.
        QFile::setPermissions(pfad, QFile::permissions(pfad) | QFileDevice::WriteOwner);
        if (!QFile::remove(pfad))
            return false;
    }
    datei_.setFileName(pfad);
    datei_.open(QIODevice::WriteOnly | QIODevice::Append);
    return true;
}

void TransferLogDatei::zeile(const QString& text)
{
    if (datei_.isOpen()) {
        datei_.write(platform::toCp1252(text) + "\r\n");
        // Flushed line by line, so the log is readable up to the last step while the run goes on.
        datei_.flush();
    }
}

void TransferLogDatei::schliessen()
{
    if (datei_.isOpen())
        datei_.close();
}
