/*
 * Keeps the program folder in one variable shared by the whole program and finds names below it
 * whatever their letter case.
 */
#include "platform/appdirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {
QString g_folder;
}

QString programFolder()
{
    // Before the application object exists the result is empty and is not kept, so a later call
    // can still fetch the folder.
    if (g_folder.isEmpty() && QCoreApplication::instance())
        g_folder = QCoreApplication::applicationDirPath();
    return g_folder;
}

void setProgramFolder(const QString& folder)
{
    QString f = QDir::fromNativeSeparators(folder);
    // A lone "/" stays, so the root folder remains a valid path.
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    g_folder = f;
}

QString executableBaseName()
{
    return QStringLiteral("Quotara");
}

QString resolvePath(const QString& folder, const QString& name)
{
    QString current = folder;
    const QStringList parts = QDir::fromNativeSeparators(name).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QString candidate = current + QLatin1Char('/') + part;
        // An exact match wins without listing the folder; otherwise "report" finds an existing
        // "Report".
        if (!QFileInfo::exists(candidate)) {
            const QDir dir(current);
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    candidate = current + QLatin1Char('/') + e;
                    break;
                }
            }
        }
        current = candidate;
    }
    return current;
}

} // namespace platform
