#pragma once
// Progress of a long loop. A loop reports (done, total) through a Progress callback; the
// callback answers false when the user asked to cancel. ProgressThrottle passes the calls
// on at most every interval (and always for the last step), so a loop may call it for
// every row and the user interface still stays cheap to drive on millions of rows.
#include <QElapsedTimer>
#include <QtGlobal>
#include <functional>

namespace platform {

using Progress = std::function<bool(qint64 done, qint64 total)>;

class ProgressThrottle {
public:
    explicit ProgressThrottle(Progress fn, int intervalMs = 50)
        : fn_(std::move(fn)), interval_(intervalMs)
    {
        timer_.start();
    }

    // false when the callback asked to cancel.
    bool operator()(qint64 done, qint64 total)
    {
        if (!fn_)
            return true;
        if (done < total && (++calls_ & 0xFF) != 0 && !first_)
            return true;                       // look at the clock every 256 calls only
        if (done < total && !first_ && timer_.elapsed() < interval_)
            return true;
        first_ = false;
        timer_.restart();
        return fn_(done, total);
    }

    // For a loop of few but long steps: the clock is looked at on every call.
    bool step(qint64 done, qint64 total)
    {
        if (!fn_)
            return true;
        if (done < total && !first_ && timer_.elapsed() < interval_)
            return true;
        first_ = false;
        timer_.restart();
        return fn_(done, total);
    }

private:
    Progress fn_;
    QElapsedTimer timer_;
    qint64 calls_ = 0;
    int interval_;
    bool first_ = true;
};

} // namespace platform
