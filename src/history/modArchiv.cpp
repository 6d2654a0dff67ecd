/*
 * Fetches a zip of draws into the program folder and imports the draw text inside it, as two
 * commands that can run apart. Both begin with archivName(), which turns the first line of
 * kenoURL.txt into a plain file name; that name in the program folder is the link between them, as
 * the download writes it and the update looks for it. Status texts go out through the progress
 * callback while messages travel back in an ArchivSchritt, so nothing here opens a window. The
 * update unpacks into a temporary file first and touches the draw files only once that has
 * succeeded.
 */
#include "history/modArchiv.h"

#include "core/basINI.h"
#include "core/globals.h"
#include "core/modCheck.h"
#include "core/modOptionen.h"
#include "core/modSubroutinen.h"
#include "core/modZiehungen.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/transfer.h"
#include "platform/unzip.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

namespace {

using platform::CRLF;
const QString kAbgebrochen = QStringLiteral("Aktualisierung abgebrochen");
const QString kFehlend = QStringLiteral("Fehlende Programmdatei");

// The largest draw text taken from an archive.
constexpr qint64 kMaxText = 64LL * 1024 * 1024;

QString fehlendKurz(const QString& datei)
{
    return QStringLiteral("Die Datei \"") + datei + QStringLiteral("\" ist nicht im Keno-Ordner.") + CRLF + CRLF
           + QStringLiteral("Die Aktualisierung wurde abgebrochen.");
}

QString fehlendLang(const QString& archiv)
{
    return QStringLiteral("Die Datei \"") + archiv + QStringLiteral("\" ist nicht im Keno-Ordner.") + CRLF
           + QStringLiteral("Die Datei kann deshalb nicht entpackt werden.") + CRLF + CRLF
           + QStringLiteral("Die Aktualisierung wurde abgebrochen.");
}

// Used both for an empty first line and for an address ArchivName() refuses; the text quotes the
// address, or "(leer)" when there is none.
QString adresseUngueltig(const QString& adresse)
{
    return QStringLiteral("Die erste Zeile der Datei \"kenoURL.txt\" nennt keine Archivdatei:") + CRLF
           + (adresse.isEmpty() ? QStringLiteral("(leer)") : adresse) + CRLF + CRLF
           + QStringLiteral("Tragen Sie dort die Adresse des Ziehungsarchivs ein, zum Beispiel") + CRLF
           + QStringLiteral("https://www.example.org/zedivar/kenoarchiv.zip") + CRLF + CRLF
           + QStringLiteral("Die Aktualisierung wurde abgebrochen.");
}

// A failed step with its message under its title.
ErgebnisMit<ArchivSchritt> fehlschritt(const QString& text, const QString& titel, bool bisZumEnde)
{
    // The Fehler still carries a filled ArchivSchritt, because the caller has to read bisZumEnde
    // from a failed step as well.
    ArchivSchritt s;
    s.bisZumEnde = bisZumEnde;
    return {Ergebnis::fehler(text, titel), std::move(s)};
}

// A step that ends the command before its final status step, with its message.
ErgebnisMit<ArchivSchritt> ende(const QString& text, const QString& titel)
{
    return fehlschritt(text, titel, false);
}

// A status text of the command, with the progress bar at wert of 100 (0 hides it).
void melde(const platform::Progress& status, const QString& text, qint64 wert = 0) { status(wert, 100, text); }

// Reads the archive's name from kenoURL.txt into name; a missing file or a bad address ends
// the command with its message.
ErgebnisMit<ArchivSchritt> archivName(QString* adresse, QString* name, const platform::Progress& status)
{
    // The address is handed out before the check, so on a failure *adresse holds whatever value
    // came with it and *name is left as it was.
    const ErgebnisMit<QString> url = KenoUrlLesen();
    *adresse = url.wert;
    if (!url) {
        melde(status, kAbgebrochen);
        return ende(fehlendKurz(QStringLiteral("kenoURL.txt")), kFehlend);
    }
    *name = ArchivName(*adresse);
    if (name->isEmpty()) {
        melde(status, kAbgebrochen);
        return ende(adresseUngueltig(*adresse), QStringLiteral("Fehlerhafte Archivadresse"));
    }
    // Ok here means only that both names are set; the callers drop this empty step and build their
    // own.
    return ArchivSchritt();
}

// Downloads the archive, its bytes reported to status; the old copy stays until a complete,
// readable archive arrived.
platform::TransferResult archivLaden(const QString& adresse, const QString& ziel, const platform::Progress& status)
{
    // The bytes go to the work file of archiv, not to ziel. Each return before replaceTarget()
    // therefore leaves the earlier archive in place.
    platform::AtomicFile archiv(ziel);
    platform::TransferResult r = platform::fetchUrl(adresse, archiv, {}, status);
    if (!r.istOk())
        return r;
    // The check opens the work file, before the replacement: a transfer can succeed and still
    // bring something that is no zip, such as an error page. The file name of ziel is passed along
    // because the work file has another path.
    platform::ZipReader pruefung(archiv.workFilePath(), QFileInfo(ziel).fileName());
    if (const Ergebnis offen = pruefung.open(); !offen)
        platform::scheitern(r, -1, offen.grund);
    else if (!archiv.replaceTarget())
        platform::scheitern(r, -1, QStringLiteral("Die Datei %1 konnte nicht ersetzt werden (%2).").arg(ziel, archiv.errorString()));
    return r;
}

} // namespace

QString KenoUrlPfad() { return platform::inProgramFolder(QStringLiteral("kenoURL.txt")); }

ErgebnisMit<QString> KenoUrlLesen()
{
    // A folder of that name counts as missing too. The Fehler has no text of its own; archivName()
    // supplies it.
    if (!QFileInfo(KenoUrlPfad()).isFile())
        return Ergebnis::fehler();
    return KenoURL_lesen();
}

// The result becomes a file in the program folder that a download overwrites, so anything that
// could lead out of the folder or hit a program file gives "". A path /a/b.zip with the query ?v=2
// gives "b.zip"; a path ending in "/" gives "", and so does a bare "b.zip" without any "/".
QString ArchivName(const QString& adresse)
{
    const QUrl url(adresse.trimmed());
    // Decoding comes before the split and the checks, so an escaped "/" or "\" is seen as the
    // character it stands for: "a%2Fb.zip" after the last slash ends up as "b.zip".
    const QString pfad = url.isValid() ? url.path(QUrl::FullyDecoded) : adresse.trimmed();
    const qsizetype schnitt = pfad.lastIndexOf(QLatin1Char('/'));
    if (schnitt < 0)
        return QString();
    const QString name = pfad.mid(schnitt + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')))
        return QString();
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QString();
    // Never one of the program's own files.
    for (const QString& eigen : {QStringLiteral("KENO.dat"), QStringLiteral("KENOsort.dat"), QStringLiteral("keno.txt"),
                                 QStringLiteral("KENOsort.txt"), QStringLiteral("kenoURL.txt"), QStringLiteral("TRANSFER.LOG"),
                                 QStringLiteral("keno_bw.txt"), QFileInfo(IniDatei).fileName(), platform::executableBaseName()})
        if (!eigen.isEmpty() && name.compare(eigen, Qt::CaseInsensitive) == 0)
            return QString();
    return name;
}

int OnlineAktualisierung()
{
    const QString text = ReadINI(QStringLiteral("Programm"), QStringLiteral("OnlineAktualisierung"), QString(), IniDatei, 2048);
    return ValInt16(text);
}

Ergebnis Zip_Unzip(const QString& sZipFile, const QString& arbeitsdatei, const platform::Progress& progress)
{
    platform::ZipReader zip(sZipFile);
    if (const Ergebnis offen = zip.open(); !offen)
        return offen;
    const QString archiv = QFileInfo(sZipFile).fileName();
    // The first match wins, so the order matters when an archive holds several texts. The second
    // try drops only the last extension: "a.b.zip" looks for "a.b.txt".
    int eintrag = zip.findFile(QStringLiteral("keno_bw.txt"));
    if (eintrag < 0)
        eintrag = zip.findFile(QFileInfo(sZipFile).completeBaseName() + QStringLiteral(".txt"));
    if (eintrag < 0)
        eintrag = zip.findFile(QStringLiteral("keno.txt"));
    if (eintrag < 0)
        return Ergebnis::fehler(QStringLiteral("Das Archiv %1 enthält keine Ziehungsdaten (keno_bw.txt, %2.txt oder keno.txt).")
                                    .arg(archiv, QFileInfo(sZipFile).completeBaseName()));
    const Ergebnis entpackt = zip.extract(eintrag, arbeitsdatei, kMaxText, [&progress](qint64 done, qint64 total) {
        // 0 would hide the bar, so the percentage is held at 1 or more: 1 of 300 bytes gives 0 by
        // whole-number division and is reported as 1. An unknown total also reports 1. The
        // callback's answer is passed on, which is how a cancel reaches extract().
        return progress(total > 0 ? std::max<qint64>(1, done * 100 / total) : 1, 100);
    });
    // Runs after a failed or cancelled unpacking too; its answer is ignored, since the outcome is
    // already settled in entpackt.
    progress(0, 100);
    return entpackt;
}

ErgebnisMit<ArchivSchritt> Ziehungen_Downloaden(const platform::Progress& status)
{
    QString adresse, name;
    if (const ErgebnisMit<ArchivSchritt> e = archivName(&adresse, &name, status); !e.istOk())
        return e;
    const QString ziel = platform::inProgramFolder(name);
    melde(status, QStringLiteral("Download läuft...,Bitte warten"));
    const platform::TransferResult r = archivLaden(adresse, ziel, status);
    if (!r.istOk()) {
        // Set before either return, so a cancel and a failed transfer leave the same status text
        // and differ only in their message.
        melde(status, QStringLiteral("Download abgebrochen"));
        // Ended by the player's Esc: the message says so, as the unpacking's does, and does
        // not send the player off to try again later.
        if (r->abgebrochen)
            return fehlschritt(r.grund + CRLF + CRLF + QStringLiteral("Die Ziehungsdaten sind unverändert."),
                               QStringLiteral("Fehler beim Download der Ziehungsdaten"), true);
        return fehlschritt(QStringLiteral("Die angeforderte Datei ist zur Zeit nicht verfügbar.") + CRLF
                               + QStringLiteral("Bitte laden Sie die Datei zu einem späteren Zeitpunkt herunter.")
                               + CRLF + CRLF + r.grund,
                           QStringLiteral("Fehler beim Download der Ziehungsdaten"), true);
    }
    return ArchivSchritt();
}

ErgebnisMit<ArchivSchritt> Ziehungen_Aktualisieren(const platform::Progress& status)
{
    melde(status, QStringLiteral("Aktualisierung läuft...,Bitte warten"));
    QString adresse, name;
    if (const ErgebnisMit<ArchivSchritt> e = archivName(&adresse, &name, status); !e.istOk())
        return e;
    const QString archiv = platform::inProgramFolder(name);
    // Only the presence of the file is checked, not its age: an archive left by an earlier
    // download is imported just as well.
    if (!QFileInfo(archiv).isFile()) {
        melde(status, kAbgebrochen);
        return ende(fehlendLang(name), kFehlend);
    }
    melde(status, QStringLiteral("Archivdatei wird entpackt..."), 1);

    // The draw text goes into a work file of the program's own name, never the entry's.
    QTemporaryFile arbeit(platform::programFolder() + QLatin1Char('/') + ArchivTextVorlage());
    // Opening creates the file and fixes its unique name. A failure is kept in e instead of
    // returned, so that it takes the same way out as a failed unpacking.
    Ergebnis e = arbeit.open() ? Ergebnis::ok()
                               : Ergebnis::fehler(QStringLiteral("Im Keno-Ordner kann keine Arbeitsdatei angelegt werden (%1).")
                                                      .arg(arbeit.errorString()));
    // Closed but not deleted: Zip_Unzip() writes to the file by its name, and arbeit still owns
    // it.
    arbeit.close();
    if (e)
        e = Zip_Unzip(archiv, arbeit.fileName(), status);
    // Zip_Unzip() returns early for an unreadable archive or one without a draw text, without
    // resetting the bar; this hides it on those ways too, after the 1 reported above.
    status(0, 100);
    ErgebnisMit<ArchivSchritt> schritt = ArchivSchritt();
    if (!e) {
        melde(status, kAbgebrochen);
        schritt = fehlschritt(e.grund + CRLF + CRLF + QStringLiteral("Die Ziehungsdaten sind unverändert."),
                              QStringLiteral("Fehler beim Entpacken der Ziehungsdaten"), true);
    } else {
        // A program folder without any draw file (a first start) takes the archive as its
        // whole history; with only one of the two files the import reports the missing one.
        if (!QFileInfo::exists(KenoDatPfad()) && !QFileInfo::exists(KenoSortDatPfad()))
            for (const QString& leer : {KenoDatPfad(), KenoSortDatPfad()})
                platform::replaceFileContents(leer, QByteArray());
        // The import's outcome is stored inside the step and does not turn the step into a Fehler.
        // A caller that tests only the step would miss a failed import and must look at import as
        // well.
        schritt->import = Ziehungen_Importieren(arbeit.fileName());
        if (schritt->import.istOk() && schritt->import->neu > 0) {
            // The draws are in; a text form that could not follow is said, not passed over.
            QStringList fehlend;
            // Both forms are tried even if the first fails, so textformen holds the unsorted
            // result at index 0 and the sorted one at index 1. It stays empty when the import
            // failed or brought nothing new.
            for (const int sortiert : {0, 1}) {
                schritt->textformen.push_back(Ziehungen_Exportieren(sortiert));
                if (!schritt->textformen.back())
                    fehlend << QFileInfo(sortiert ? KenoSortTxtPfad() : KenoTxtPfad()).fileName();
            }
            // One failed form is enough to leave out TextformenNachgefuehrt(); the hint then names
            // each file that could not be written, joined by " und ".
            if (fehlend.isEmpty())
                TextformenNachgefuehrt();
            else
                schritt->hinweis = QStringLiteral("Die neuen Ziehungen wurden übernommen, aber %1 konnte nicht geschrieben werden.\r\n"
                                                  "Die Textform der Ziehungen ist nicht auf dem neuesten Stand.")
                                       .arg(fehlend.join(QStringLiteral(" und ")));
        }
        // Called after every import attempt, even one that failed or added no draw, because the
        // draw files may have been created just before. After a failed unpacking it is not needed:
        // no draw file was touched.
        Ziehungshistorie::verwerfen();
    }
    arbeit.remove();
    return schritt;
}

