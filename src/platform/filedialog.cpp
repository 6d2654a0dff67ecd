#include "platform/filedialog.h"

#include <deque>

namespace platform {
namespace {
FileDialogBackend g_backend;
struct Queued { bool cancel; FileDialogAnswer answer; };
std::deque<Queued> g_queue;
std::vector<FileDialogRequest> g_shown;
} // namespace

std::optional<FileDialogAnswer> showFileDialog(const FileDialogRequest& request)
{
    g_shown.push_back(request);
    if (!g_queue.empty()) {
        const Queued q = g_queue.front();
        g_queue.pop_front();
        if (q.cancel)
            return std::nullopt;
        return q.answer;
    }
    if (g_backend)
        return g_backend(request);
    return std::nullopt;
}

void setFileDialogBackend(FileDialogBackend backend) { g_backend = std::move(backend); }
void queueFileName(const QString& path, int filterIndex) { g_queue.push_back({false, FileDialogAnswer{path, filterIndex}}); }
void queueFileCancel() { g_queue.push_back({true, {}}); }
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

} // namespace platform
