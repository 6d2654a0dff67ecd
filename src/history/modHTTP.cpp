#include "history/modHTTP.h"

#include "core/modCheck.h"
#include "history/modDatPruefung.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/transfer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

const QStringList kDatDateien = {QStringLiteral("keno.txt"), QStringLiteral("KENO.dat"), QStringLiteral("KENOsort.txt"),
                                 QStringLiteral("KENOsort.dat")};

bool endetMit(const QString& name, const char* klein)
{
    const QString e = name.right(4);
    const QString k = QString::fromLatin1(klein);
    return e == k || e == k.toUpper();
}

// The run's status text, with the files done of the four; false when the player cancelled.
bool melde(const platform::Progress& status, qint64 fertig, const QString& text)
{
    return status(fertig, kDatDateien.size(), text);
}

} // namespace

QString HTTP_Zielordner(const QString& Datei)
{
    const QString programm = platform::programFolder();
    if (endetMit(Datei, ".eur"))
        return platform::resolvePath(programm, QStringLiteral("DAT"));
    if (endetMit(Datei, ".ini") || endetMit(Datei, ".in0"))
        return platform::resolvePath(programm, QStringLiteral("INI"));
    return programm;
}

QString HTTP_Adresse(const QString& Datei) { return WebServer() + QStringLiteral("/zedivar/") + Datei; }

QString HTTP_Zielpfad(const QString& Datei) { return platform::resolvePath(HTTP_Zielordner(Datei), Datei); }

platform::TransferResult HTTP_Download(const QString& Datei, platform::AtomicFile& arbeit, modDatPruefung* pruefung,
                                       const platform::Progress& progress)
{
    QDir().mkpath(HTTP_Zielordner(Datei));
    // The check reads the bytes as they arrive, not the finished file once more.
    if (pruefung)
        pruefung->beginne(Datei);
    platform::TransferResult r = platform::fetchUrl(
        HTTP_Adresse(Datei), arbeit,
        pruefung ? platform::Mithoerer([pruefung](const char* d, qint64 n) { pruefung->weiter(d, n); }) : platform::Mithoerer(),
        progress);
    if (r.istOk() && pruefung) {
        if (const Ergebnis e = pruefung->beende(); !e) {
            arbeit.cancel();
            platform::scheitern(r, -1, e.grund);
        }
    }
    TransferLog_schreiben(Datei + (r.istOk() ? QStringLiteral(" = OK") : QStringLiteral(" = Fehler!")));
    return r;
}

namespace {

// The first old file ever stays in "Save"; a failure here costs the backup only. It stays
// there under a second name of the old file rather than as a copy: once the new file has
// taken its place, the old one is left to that name alone, and nothing was copied or waited
// for. Returns that second name, "" when there is none (nothing to keep, a backup there
// already, or a copy where no second name could be made).
QString sichern(const QString& Datei, const platform::AtomicFile& arbeit)
{
    const QString ziel = arbeit.target();
    const QFileInfo info(ziel);
    if (!info.isFile())
        return QString();
    const QString save = platform::resolvePath(HTTP_Zielordner(Datei), QStringLiteral("Save"));
    QDir().mkpath(save);
    const QString sicherung = platform::resolvePath(save, Datei);
    if (QFileInfo::exists(sicherung))
        return QString();
    if (::link(QFile::encodeName(info.canonicalFilePath()).constData(), QFile::encodeName(sicherung).constData()) == 0)
        return sicherung;
    platform::copyFileOver(ziel, sicherung);
    return QString();
}

// The old files stayed where they were: a backup that is a second name of one of them becomes
// a copy of its own, so that a later change of the file leaves the backup as it is.
void eigeneKopien(const std::vector<QString>& zweitnamen)
{
    for (const QString& s : zweitnamen)
        if (!s.isEmpty())
            platform::copyFileOver(s, s);
}

} // namespace

platform::TransferResult HTTP_GetFile(const QString& Datei, const platform::Progress& progress)
{
    return platform::fetchUrl(HTTP_Adresse(Datei), platform::inProgramFolder(Datei), progress);
}

Ergebnis HTTP_DatFilesDownload(const platform::Progress& status)
{
    TransferLog_Beginnen({QStringLiteral("Transfer-Protokoll"), ProgrammKennung(), QString(18, QLatin1Char('='))});
    TransferLog_schreiben(QStringLiteral("DATEIEN vom SERVER:"));
    TransferLog_schreiben(QString(19, QLatin1Char('=')));
    modDatPruefung pruefung;
    const QString programm = platform::programFolder() + QLatin1Char('/');
    // The four wait finished in their work files until all arrived; those not put in place
    // go with them.
    std::vector<std::unique_ptr<platform::AtomicFile>> arbeit;
    // A cancel between two files, or after the last, ends the run there: nothing is replaced.
    const auto abbrechen = [&] {
        arbeit.clear();
        melde(status, 0, QStringLiteral("Download abgebrochen"));
        return Ergebnis::abgebrochen();
    };
    for (const QString& datei : kDatDateien) {
        if (!melde(status, qint64(arbeit.size()), QStringLiteral("Download der Datei ") + datei + QStringLiteral(" läuft.")))
            return abbrechen();
        arbeit.push_back(std::make_unique<platform::AtomicFile>(HTTP_Zielpfad(datei)));
        const platform::TransferResult r = HTTP_Download(datei, *arbeit.back(), &pruefung, status);
        // "Abbrechen" while a file arrives ends the run as it does between two files.
        if (r->abgebrochen)
            return abbrechen();
        if (!r.istOk()) {
            arbeit.clear();
            melde(status, qint64(arbeit.size()), QStringLiteral("Beim Herunterladen ist ein Fehler aufgetreten"));
            return Ergebnis::fehler(QStringLiteral("Die Datei <") + datei + QStringLiteral("> konnte nicht heruntergeladen werden\r\n")
                                    + QStringLiteral("Bitte versuchen Sie es zu einem späteren Zeitpunkt erneut.")
                                    + QStringLiteral("\r\n\r\n") + r.grund
                                    + QStringLiteral("\r\nDie Ziehungsdateien sind unverändert."));
        }
        if (!melde(status, qint64(arbeit.size()), QStringLiteral("Download unter ") + programm + QStringLiteral(" gespeichert.")))
            return abbrechen();
    }
    // All four arrived and agree: now they take the old files' places, all four or none.
    std::vector<platform::AtomicFile*> dateien;
    std::vector<QString> zweitnamen;
    for (size_t i = 0; i < arbeit.size(); ++i) {
        zweitnamen.push_back(sichern(kDatDateien[qsizetype(i)], *arbeit[i]));
        dateien.push_back(arbeit[i].get());
    }
    const Ergebnis ersetzt = platform::replaceTargetsTogether(dateien);
    arbeit.clear();
    Ziehungshistorie::verwerfen();
    if (!ersetzt) {
        eigeneKopien(zweitnamen);
        melde(status, qint64(arbeit.size()), QStringLiteral("Beim Herunterladen ist ein Fehler aufgetreten"));
        return Ergebnis::fehler(ersetzt.grund + QStringLiteral("\r\nDie Ziehungsdateien sind unverändert."));
    }
    return Ergebnis::ok();
}
