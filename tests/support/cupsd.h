#pragma once
// A CUPS scheduler of the test's own on 127.0.0.1: its own configuration, spool and port in a
// temporary folder, one queue with the given PPD, and a capture backend that keeps each job's
// options (job-N.options) and document (job-N.pdf) in ausgabe(). libcups of this process talks
// to it while it runs (cupsSetServer); the system's scheduler is never touched.
#include <QString>
#include <QTemporaryDir>

class QProcess;

class TestCupsd {
public:
    TestCupsd();
    ~TestCupsd();
    // Starts the scheduler with queue warteschlange using ppd; false with the reason in fehler().
    bool start(const QString& warteschlange, const QString& ppd);
    QString ausgabe() const;
    QString fehler() const { return fehler_; }
    QString server() const;   // "127.0.0.1:port"
    QString protokoll() const; // the scheduler's error log, for a failure message
    // Waits until n jobs have reached the backend.
    bool warteAufAuftraege(int n, int ms = 20000) const;

private:
    QTemporaryDir dir_;
    QProcess* prozess_ = nullptr;
    int port_ = 0;
    QString fehler_;
};
