#pragma once
// A CUPS scheduler of the test's own on 127.0.0.1: its own configuration, spool and port in a
// temporary folder, one queue with the given PPD, and a capture backend that keeps each job's
// options (job-N.options) and document (job-N.pdf) in ausgabe(). libcups of this process talks
// to it while it runs (cupsSetServer); the system's scheduler is never touched.
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class QProcess;

class TestCupsd {
public:
    TestCupsd();
    ~TestCupsd();
    // Starts the scheduler with queue warteschlange using ppd (taking jobs, or refusing them);
    // false with the reason in fehler(). Every thread of this process that starts afterwards
    // talks to it too (CUPS_SERVER), until this ends.
    bool start(const QString& warteschlange, const QString& ppd, bool nimmtAuftraege = true);
    // The queue "Schacht" of the test data's Schacht.ppd: three bins, A4 with margins of 5, 10,
    // 5 and 8 mm.
    bool startSchacht();
    // Stops the scheduler (SIGSTOP): it takes connections but answers nothing. A watchdog
    // continues it after wachhundMs at the latest, so a call that waits without a limit ends
    // anyway (wachhundGebellt() then says so); fortsetzen() and the destructor continue it.
    void anhalten(int wachhundMs = 30000);
    void fortsetzen();
    bool wachhundGebellt() const { return gebellt_; }
    void beenden();   // kills the scheduler at once (SIGKILL)
    QString ausgabe() const;
    QString fehler() const { return fehler_; }
    QString server() const;   // "127.0.0.1:port"
    QString protokoll() const; // the scheduler's error log, for a failure message
    // Waits until n jobs have reached the backend.
    bool warteAufAuftraege(int n, int ms = 20000) const;

private:
    void wachhundEnde();

    QTemporaryDir dir_;
    std::thread wachhund_;
    std::mutex m_;
    std::condition_variable weiter_;
    bool angehalten_ = false;
    std::atomic<bool> gebellt_{false};
    QProcess* prozess_ = nullptr;
    int port_ = 0;
    QString fehler_;
};
