/*
 * Supplies the about window's contact lines, builds mail links and looks for an installed
 * system-information program. The search walks the candidates in order and returns the first path
 * found, using PATH unless g_pfade holds a folder list set beforehand.
 */
#include "mainwindow/modInfo.h"

#include <QStandardPaths>
#include <QUrl>

namespace tipplisten {

namespace {
// Without a value PATH is searched; a value, even an empty list, replaces it.
std::optional<QStringList> g_pfade;
}

QString ProgrammWebsite()
{
    return QStringLiteral("https://www.example.org/");
}

QString VertriebAdresse()
{
    return QStringLiteral("vertrieb@example.org");
}

QStringList Kontaktzeilen()
{
    // The order matters, because the mail address and web host are found by their position from
    // the end.
    return {
        QStringLiteral("Quotara-Software"),
        QStringLiteral("Verantwortlich: Max Mustermann"),
        QStringLiteral("Musterstraße 1"),
        QStringLiteral("12345 Musterstadt"),
        QStringLiteral("Telefon: 01234 567890"),
        QString(),
        VertriebAdresse(),
        QUrl(ProgrammWebsite()).host(),
    };
}

QString MailtoLink(const QString& adresse, const QString& betreff, const QString& text)
{
    // "@" is exempt from encoding so the address stays readable; in the other parts "a b&c"
    // becomes "a%20b%26c", which keeps "&" from starting a new field.
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(adresse, "@"))
         + QStringLiteral("?Subject=") + QString::fromLatin1(QUrl::toPercentEncoding(betreff))
         + QStringLiteral("&Body=") + QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QStringList SystemInfoKandidaten()
{
    return {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
            QStringLiteral("gnome-system-monitor"), QStringLiteral("mate-system-monitor"),
            QStringLiteral("xfce4-taskmanager")};
}

QString SystemInfoProgramm()
{
    for (const QString& name : SystemInfoKandidaten()) {
        // An empty list is handled here because findExecutable would take it as a request to
        // search PATH.
        const QString pfad = g_pfade ? (g_pfade->isEmpty() ? QString() : QStandardPaths::findExecutable(name, *g_pfade))
                                     : QStandardPaths::findExecutable(name);
        if (!pfad.isEmpty())
            return pfad;
    }
    return QString();
}

void setSystemInfoSuchpfade(const std::optional<QStringList>& pfade)
{
    g_pfade = pfade;
}

} // namespace tipplisten
