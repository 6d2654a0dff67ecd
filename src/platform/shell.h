#pragma once
// The desktop shell: open a document or address with its associated program, move a file
// to the trash, start a program. Tests switch on recording: calls are then recorded and
// not performed.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform {

struct ShellCall {
    QString verb;        // "open", "trash", "start"
    QString target;
    QStringList arguments;
};

bool openDocument(const QString& path);        // file path
bool openUrl(const QString& url);              // http:, mailto:, ...
bool moveToTrash(const QString& path);         // false when the file could not be moved
bool startProgram(const QString& program, const QStringList& arguments = {});

// openDocument and openUrl answer false when no program could open the target; callers say
// so to the player.
void setShellRecording(bool on);
std::vector<ShellCall>& shellCalls();
// Test seam: while recording, opening a document or address fails (still recorded), as on a
// desktop without a program for it.
void setShellOpenFailing(bool failing);

// The user-interface library installs the opener (QDesktopServices lives in QtGui).
void setUrlOpener(std::function<bool(const QString& url, bool isFile)> opener);

} // namespace platform
