/*
 * Compares the versions of the libraries in use with those the program was built for and composes
 * the log text. SevTools_pruefen without arguments passes Komponentenliste to the overload with a
 * list, which judges the entries through SevTool_pruefen and VersionAusreichend. That overload
 * stores the text in g_text and then writes the log file. LadefehlerText returns the stored text,
 * which is empty before the first check and replaced by each later one.
 */
#include "core/modSevProof.h"

#include "core/globals.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"

#include <QLibraryInfo>
#include <QRegularExpression>
#include <QStringList>

#include <curl/curl.h>
#include <zip.h>

namespace {

QString g_text;

std::vector<int> versionNumbers(const QString& v)
{
    // Takes only the leading dotted digits: "8.5.0-DEV" gives 8, 5, 0, and text that starts with a
    // letter gives an empty list.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)*)"));
    std::vector<int> out;
    const auto m = re.match(v);
    if (!m.hasMatch())
        return out;
    for (const QString& part : m.captured(1).split(QLatin1Char('.')))
        out.push_back(part.toInt());
    return out;
}

// Checks one library; a failing one adds its line to the log.
bool SevTool_pruefen(const Komponente& k, QStringList& log)
{
    // Has to come before the version comparison, which also fails for an empty version and would
    // log the library as too old instead of absent.
    if (k.version.trimmed().isEmpty()) {
        log << QStringLiteral("Die Bibliothek ") + k.name.toUpper()
                   + QStringLiteral(" ist auf diesem System nicht vorhanden!");
        return false;
    }
    if (!VersionAusreichend(k.version, k.minVersion)) {
        log << QStringLiteral("Die Bibliothek ") + k.name.toUpper() + QStringLiteral(" (") + k.version.trimmed()
                   + QStringLiteral(") ist älter als die Version ") + k.minVersion;
        return false;
    }
    return true;
}

} // namespace

bool VersionAusreichend(const QString& version, const QString& minVersion)
{
    const std::vector<int> have = versionNumbers(version);
    const std::vector<int> need = versionNumbers(minVersion);
    // A version without a leading number never suffices, even when minVersion has none either.
    if (have.empty())
        return false;
    // Compares number by number, with missing places as 0: 8.10 is above 8.9, and 8.5 equals
    // 8.5.0. The first difference decides.
    for (size_t i = 0; i < std::max(have.size(), need.size()); ++i) {
        const int a = i < have.size() ? have[i] : 0;
        const int b = i < need.size() ? need[i] : 0;
        if (a != b)
            return a > b;
    }
    return true;
}

std::vector<Komponente> Komponentenliste()
{
    // The functions report the library loaded at run time, the macros the one present at build
    // time. A null answer becomes an empty version, which the check treats as absent.
    const curl_version_info_data* curl = curl_version_info(CURLVERSION_NOW);
    const char* zipVersion = zip_libzip_version();
    return {
        {QStringLiteral("Qt"), QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR)},
        {QStringLiteral("libcurl"), curl && curl->version ? QString::fromLatin1(curl->version) : QString(),
         QStringLiteral(LIBCURL_VERSION)},
        {QStringLiteral("libzip"), zipVersion ? QString::fromLatin1(zipVersion) : QString(),
         QStringLiteral(LIBZIP_VERSION)},
    };
}

QString Systemordner_ermitteln()
{
    QString folder = QLibraryInfo::path(QLibraryInfo::LibrariesPath).trimmed();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool SevTools_pruefen()
{
    return SevTools_pruefen(Komponentenliste());
}

bool SevTools_pruefen(const std::vector<Komponente>& liste)
{
    bool ok = true;
    const QString n = platform::executableBaseName();
    const QString logFile = platform::inProgramFolder(QStringLiteral("LADEFEHLER.LOG"));
    // The introduction is added first because SevTool_pruefen appends its lines below it.
    QStringList log;
    log << QStringLiteral("Diverse Komponenten fehlen bzw. sind veraltet")
        << n + QStringLiteral(" kann in dieser Version auf diesem PC nicht ausgeführt werden!")
        << QStringLiteral("Diese Version benötigt neuere Programmbibliotheken, die auf diesem System")
        << QStringLiteral("installiert sein müssen.")
        << QStringLiteral("Am einfachsten beheben Sie das Problem, wenn Sie ") + n + QStringLiteral(" mit einer")
        << QStringLiteral("Version ") + Version + QStringLiteral(" oder höher neu einrichten und die unten genannten")
        << QStringLiteral("Bibliotheken mit der Paketverwaltung Ihres Systems aktualisieren.")
        << QStringLiteral("Dazu sind Administratorrechte (root) erforderlich.")
        << QStringLiteral("Ihre persönliche Einstellungen und Ihre bisherigen Tipps bleiben unberührt.")
        << QString()
        << QStringLiteral("Folgende Bibliotheken fehlen oder sind veraltet:");
    // The list is checked only when the executable's base name is QUOTARA, in any letter case;
    // under another name ok stays true.
    if (n.toUpper() == QLatin1String("QUOTARA")) {
        // The call stands to the left of &&, so that after a first failure the remaining libraries
        // are still checked and logged.
        for (const Komponente& k : liste)
            ok = SevTool_pruefen(k, log) && ok;
    }
    if (!ok) {
        log << QString()
            << QStringLiteral("Systemplattform: ") + (sizeof(void*) == 8 ? QStringLiteral("64 Bit") : QStringLiteral("32 Bit"))
            << QStringLiteral("System-Ordner: ") + Systemordner_ermitteln()
            << QString()
            << QStringLiteral("Den Text-Inhalt dieser Meldung finden Sie in der Datei:")
            << logFile;
    }
    // Stored before the file is written, so LadefehlerText works even if writing fails. The return
    // value depends on the libraries alone.
    g_text = log.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    platform::replaceFileContents(logFile, platform::toCp1252(g_text));
    return ok;
}

QString LadefehlerText()
{
    return g_text;
}
