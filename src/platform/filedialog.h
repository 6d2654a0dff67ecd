#pragma once
// File-open and file-save dialogs. A back-end (QFileDialog) answers in the program; tests
// queue the next file name or a cancel and read back every dialog requested.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

struct FileDialogRequest {
    bool save = false;
    QString title;
    QString initialFolder;
    QString fileName;            // proposed name
    QString filter;              // Windows form: "Name (*.KENO)|*.KENO|Alle (*.*)|*.*"
    int filterIndex = 1;         // 1-based, as on Windows
    QString defaultExtension;    // without dot; appended by the caller's rules, not here
    bool mustExist = true;       // open dialog: only existing files (false: any name)
    bool confirmOverwrite = false; // save dialog: ask before an existing file is chosen
    // Save dialog: a proposed or typed name without extension gets the extension of the
    // filter chosen (the overwrite question then concerns that name).
    bool addFilterExtension = false;
};

struct FileDialogAnswer {
    QString path;                // empty: cancelled
    int filterIndex = 1;
};

// Returns nullopt when the user cancelled.
std::optional<FileDialogAnswer> showFileDialog(const FileDialogRequest& request);
// The filter index the last dialog ended with, a cancelled dialog included.
int lastFilterIndex();
// For a back-end: the filter index a cancelled dialog ended with.
void setLastFilterIndex(int filterIndex);

using FileDialogBackend = std::function<std::optional<FileDialogAnswer>(const FileDialogRequest&)>;
void setFileDialogBackend(FileDialogBackend backend);

// Test seam: without a queued answer and without back-end, a dialog counts as cancelled.
void queueFileName(const QString& path, int filterIndex = 1);
// A cancel after the user chose the filter filterIndex (0: the filter the dialog started with).
void queueFileCancel(int filterIndex = 0);
std::vector<FileDialogRequest>& shownFileDialogs();
void clearFileDialogs();

// "Name (*.KENO)|*.KENO|Text (*.txt;*.csv)|*.txt;*.csv" -> Qt name filters
// {"Name (*.KENO)", "Text (*.txt *.csv)"}; the pattern part is what counts.
QStringList convertFilter(const QString& windowsFilter);

// The extension of entry filterIndex (from 1) of a Windows filter, from its first pattern:
// ".TXT" for "Text (*.TXT)|*.TXT"; "" for "*.*", "*" or an index outside the filter.
QString filterExtension(const QString& windowsFilter, int filterIndex);
// path with that extension appended when its file name has no "." at all.
QString withFilterExtension(const QString& path, const QString& windowsFilter, int filterIndex);

} // namespace platform
