#pragma once
// Progress and cancel of long loops: the one progress type of the program.
//
// How to use it:
//   - A loop takes `const platform::Progress& progress = {}` and reports `progress(done, total)`,
//     or `progress(done, total, text)` when it has a status text to show. A call on an empty
//     Progress does nothing and answers true. The answer is false when the user asked to cancel.
//   - The caller passes any callable taking (done, total) or (done, total, const QString& text):
//     a window's long-command runner (platform/langerbefehl_ui.h), nothing in a test.
//   - text is null (QString()) when the loop reports no new text: keep the one shown.
//   - A report with total 0 ends the display (bar hidden, status text emptied).
//   - ProgressThrottle wraps a Progress so a loop may report every row: it passes the calls on
//     at most once a frame, kMeldeTaktMs (always the first and the last).
// `Fortschritt` and `meldeFortschritt()` are the same type and call under their German names.
#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>
#include <concepts>
#include <functional>
#include <type_traits>

namespace platform {

// The pace of reports that reach a window: a frame. The window's long-command runner lets
// events through at this pace, so a window running a command never freezes for long.
inline constexpr int kMeldeTaktMs = 16;

class Progress {
public:
    using Fn = std::function<bool(qint64 done, qint64 total, const QString& text)>;

    Progress() = default;
    Progress(std::nullptr_t) {}
    template <typename F>
        requires(!std::same_as<std::remove_cvref_t<F>, Progress>
                 && std::is_invocable_r_v<bool, F&, qint64, qint64, const QString&>)
    Progress(F f) : fn_(std::move(f))
    {
    }
    template <typename F>
        requires(!std::same_as<std::remove_cvref_t<F>, Progress>
                 && !std::is_invocable_r_v<bool, F&, qint64, qint64, const QString&>
                 && std::is_invocable_r_v<bool, F&, qint64, qint64>)
    Progress(F f)
    {
        if constexpr (std::is_pointer_v<F> || std::is_same_v<F, std::function<bool(qint64, qint64)>>) {
            if (!static_cast<bool>(f))   // an empty std::function stays an empty Progress
                return;
        }
        fn_ = [f = std::move(f)](qint64 done, qint64 total, const QString&) mutable { return f(done, total); };
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }

    // false when the user asked to cancel; true without a receiver.
    bool operator()(qint64 done, qint64 total) const { return fn_ ? fn_(done, total, QString()) : true; }
    bool operator()(qint64 done, qint64 total, const QString& text) const
    {
        return fn_ ? fn_(done, total, text) : true;
    }

private:
    Fn fn_;
};

class ProgressThrottle {
public:
    explicit ProgressThrottle(Progress fn, int intervalMs = kMeldeTaktMs)
        : fn_(std::move(fn)), interval_(intervalMs)
    {
        timer_.start();
    }

    // false when the callback asked to cancel.
    bool operator()(qint64 done, qint64 total, const QString& text = QString())
    {
        if (!fn_)
            return true;
        if (done < total && (++calls_ & 0xFF) != 0 && !first_)
            return true;                       // look at the clock every 256 calls only
        if (done < total && !first_ && timer_.elapsed() < interval_)
            return true;
        first_ = false;
        timer_.restart();
        return fn_(done, total, text);
    }

    // For a loop of few but long steps: the clock is looked at on every call.
    bool step(qint64 done, qint64 total, const QString& text = QString())
    {
        if (!fn_)
            return true;
        if (done < total && !first_ && timer_.elapsed() < interval_)
            return true;
        first_ = false;
        timer_.restart();
        return fn_(done, total, text);
    }

private:
    Progress fn_;
    QElapsedTimer timer_;
    qint64 calls_ = 0;
    int interval_;
    bool first_ = true;
};

} // namespace platform

using Fortschritt = platform::Progress;

// Calls progress when there is one; true (go on) without one.
inline bool meldeFortschritt(const Fortschritt& progress, qint64 done, qint64 total, const QString& text)
{
    return progress(done, total, text);
}
