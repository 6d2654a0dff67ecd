#include "platform/shell.h"

#include <QFile>
#include <QProcess>

namespace platform {
namespace {
bool g_recording = false;
std::vector<ShellCall> g_calls;
std::function<bool(const QString&, bool)> g_opener;
} // namespace

bool openDocument(const QString& path)
{
    if (g_recording) {
        g_calls.push_back({QStringLiteral("open"), path, {}});
        return true;
    }
    return g_opener ? g_opener(path, true) : false;
}

bool openUrl(const QString& url)
{
    if (g_recording) {
        g_calls.push_back({QStringLiteral("open"), url, {}});
        return true;
    }
    return g_opener ? g_opener(url, false) : false;
}

bool moveToTrash(const QString& path)
{
    if (g_recording) {
        g_calls.push_back({QStringLiteral("trash"), path, {}});
        return QFile::remove(path);
    }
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
std::vector<ShellCall>& shellCalls() { return g_calls; }
void setUrlOpener(std::function<bool(const QString&, bool)> opener) { g_opener = std::move(opener); }

} // namespace platform
