#include "platform/shell.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace platform {
namespace {
bool g_recording = false;
bool g_openFailing = false;
std::vector<ShellCall> g_calls;
std::function<bool(const QString&, bool)> g_opener;
} // namespace

bool openDocument(const QString& path)
{
    if (g_recording) {
        g_calls.push_back({QStringLiteral("open"), path, {}});
        return !g_openFailing;
    }
    return g_opener ? g_opener(path, true) : false;
}

bool openUrl(const QString& url)
{
    if (g_recording) {
        g_calls.push_back({QStringLiteral("open"), url, {}});
        return !g_openFailing;
    }
    return g_opener ? g_opener(url, false) : false;
}

bool moveToTrash(const QString& path)
{
    if (g_recording) {
        g_calls.push_back({QStringLiteral("trash"), path, {}});
        return QFile::remove(path);
    }
    // The trash lives in the user's data folder. Where that folder does not exist yet, the
    // trash is looked for elsewhere and the file may end up in a folder nobody looks at:
    // the folder is created first, as a desktop would have done.
    const QString daten = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!daten.isEmpty())
        QDir().mkpath(daten);
    return QFile::moveToTrash(path);
}

bool startProgram(const QString& program, const QStringList& arguments)
{
    if (g_recording) {
        g_calls.push_back({QStringLiteral("start"), program, arguments});
        return true;
    }
    return QProcess::startDetached(program, arguments);
}

void setShellRecording(bool on) { g_recording = on; }
void setShellOpenFailing(bool failing) { g_openFailing = failing; }
std::vector<ShellCall>& shellCalls() { return g_calls; }
void setUrlOpener(std::function<bool(const QString&, bool)> opener) { g_opener = std::move(opener); }

} // namespace platform
