#pragma once
// Writes tip records to the end of a tip list, many at a time. A write that fails (full disk,
// lost file) leaves the list ending on the last whole record written before it.
#include <QFile>
#include <QString>
#include <cstdint>

class TippListenSchreiber {
public:
    explicit TippListenSchreiber(const QString& path) : datei_(path) {}

    // Opens the list, creating it; leeren empties it first. False with fehler() on failure.
    bool oeffnen(bool leeren);
    // Appends anzahl records of 17 bytes each.
    bool schreibe(const char* saetze, int64_t anzahl);
    void schliessen() { datei_.close(); }
    // The records in the list.
    int64_t anzahl() const { return laenge_ / 17; }
    // German reason of the last failure.
    QString fehler() const { return fehler_; }

private:
    QFile datei_;
    qint64 laenge_ = 0;
    QString fehler_;
};
