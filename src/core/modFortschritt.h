#pragma once
// Progress and cancel of long loops. A loop reports how far it is (done of total) and the
// status text to show; the caller decides how (status-bar panel and progress bar of a window,
// nothing in a test). The callback returns false when the user asked to cancel.
// A report with total 0 and an empty text ends the display (bar hidden, panel emptied).
#include <QString>
#include <QtGlobal>
#include <functional>

using Fortschritt = std::function<bool(qint64 done, qint64 total, const QString& text)>;

// Calls progress when there is one; true (go on) without one.
inline bool meldeFortschritt(const Fortschritt& progress, qint64 done, qint64 total, const QString& text)
{
    return progress ? progress(done, total, text) : true;
}
