/*
 * Answers requests for a file name from a queue of prepared answers first and from the installed
 * back-end otherwise, and records each request as the dialog would see it. The queue, the recorded
 * requests, the back-end and the last filter index are state of the whole process, shared by all
 * callers. The filter helpers work on the Windows form of a filter string: they turn it into Qt
 * name filters, or take from it the extension that a save dialog adds to a bare name.
 */
#include "platform/filedialog.h"

#include <QFileInfo>
#include <deque>

namespace platform {
namespace {
FileDialogBackend g_backend;
struct Queued { bool cancel; FileDialogAnswer answer; };
int g_lastIndex = 1;
std::deque<Queued> g_queue;
std::vector<FileDialogRequest> g_shown;
} // namespace

namespace {

std::optional<FileDialogAnswer> ask(const FileDialogRequest& request)
{
    g_shown.push_back(request);
    // Set before the back-end runs, because a back-end reports the filter of a cancelled dialog
    // through setLastFilterIndex; set afterwards, this would overwrite it.
    g_lastIndex = request.filterIndex;
    std::optional<FileDialogAnswer> answer;
    if (!g_queue.empty()) {
        const Queued q = g_queue.front();
        g_queue.pop_front();
        if (q.cancel) {
            if (q.answer.filterIndex > 0)
                g_lastIndex = q.answer.filterIndex;
            return std::nullopt;
        }
        answer = q.answer;
    } else if (g_backend) {
        answer = g_backend(request);
    }
    if (answer)
        g_lastIndex = answer->filterIndex;
    return answer;
}

} // namespace

std::optional<FileDialogAnswer> showFileDialog(const FileDialogRequest& request)
{
    if (!request.save || !request.addFilterExtension)
        return ask(request);
    FileDialogRequest r = request;
    if (!r.fileName.isEmpty())
        r.fileName = withFilterExtension(r.fileName, r.filter, r.filterIndex);
    std::optional<FileDialogAnswer> answer = ask(r);
    // The extension follows the filter of the answer, not the one proposed: with "Text
    // (*.txt)|*.txt|CSV (*.csv)|*.csv", a typed "liste" and index 2 give "liste.csv".
    if (answer && !answer->path.isEmpty())
        answer->path = withFilterExtension(answer->path, r.filter, answer->filterIndex);
    return answer;
}

void setFileDialogBackend(FileDialogBackend backend) { g_backend = std::move(backend); }
void queueFileName(const QString& path, int filterIndex) { g_queue.push_back({false, FileDialogAnswer{path, filterIndex}}); }
void queueFileCancel(int filterIndex) { g_queue.push_back({true, FileDialogAnswer{QString(), filterIndex}}); }
int lastFilterIndex() { return g_lastIndex; }
void setLastFilterIndex(int filterIndex) { g_lastIndex = filterIndex; }
std::vector<FileDialogRequest>& shownFileDialogs() { return g_shown; }

void clearFileDialogs()
{
    g_queue.clear();
    g_shown.clear();
}

QStringList convertFilter(const QString& windowsFilter)
{
    QStringList out;
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    // Names and patterns alternate; a last name without a pattern after it is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const qsizetype paren = name.indexOf(QLatin1Char('('));
        if (paren >= 0)
            name = name.left(paren).trimmed();
        out << name + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out;
}

QString filterExtension(const QString& windowsFilter, int filterIndex)
{
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    // The pattern of index 2 is part 2 * 1 + 1 = 3. Index 0 would give -1, hence the lower bound
    // in the test below.
    const qsizetype i = 2 * (static_cast<qsizetype>(filterIndex) - 1) + 1;
    if (filterIndex < 1 || i >= parts.size())
        return QString();
    const QString pattern = parts[i].section(QLatin1Char(';'), 0, 0).trimmed();
    if (!pattern.startsWith(QLatin1String("*.")))
        return QString();
    const QString ext = pattern.mid(1);
    return ext.size() > 1 && !ext.contains(QLatin1Char('*')) && !ext.contains(QLatin1Char('?')) ? ext : QString();
}

QString withFilterExtension(const QString& path, const QString& windowsFilter, int filterIndex)
{
    // Only the last component of the path is searched, so the dot in "a.b/liste" does not keep the
    // name from getting its extension.
    if (QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + filterExtension(windowsFilter, filterIndex);
}

} // namespace platform
