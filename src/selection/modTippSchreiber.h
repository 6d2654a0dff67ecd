#pragma once
// The one writer through which the tip generators and the system files append rows to a tip
// list. It opens the list (creating it when missing), takes R = its whole records as the rows
// already there, and writes its rows as records R + 1, R + 2, ... in large blocks. Every
// block is counted against the free disk space; a failure ends the writing with a German
// reason, and the list then ends on a whole record.
#include "core/records.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstring>

class TipplistenSchreiber {
public:
    static constexpr qint64 BlockSaetze = 61681;   // 1,048,577 bytes per block

    TipplistenSchreiber() = default;
    ~TipplistenSchreiber();
    TipplistenSchreiber(const TipplistenSchreiber&) = delete;
    TipplistenSchreiber& operator=(const TipplistenSchreiber&) = delete;

    // Opens the list for appending; false with fehler() when it cannot be opened.
    bool oeffnen(const QString& pfad);
    qint64 vorher() const { return vorher_; }                 // R
    qint64 zeilen() const { return vorher_ + geschrieben_ + gepuffert_; }   // rows of the list
    qint64 neu() const { return geschrieben_ + gepuffert_; }  // rows added by this writer
    bool fehlgeschlagen() const { return !fehler_.isEmpty(); }
    QString fehler() const { return fehler_; }

    // The 17 bytes of the next record, to be filled completely by the caller; nullptr after
    // a failure. The record counts as written from here on.
    char* platz()
    {
        if (gepuffert_ == BlockSaetze && !leeren())
            return nullptr;
        return puffer_.data() + (gepuffert_++) * TippSatz::Size;
    }
    bool schreibe(const TippSatz& satz)
    {
        char* p = platz();
        if (!p)
            return false;
        satz.toBytes(p);
        return true;
    }
    // Writes what is buffered and closes the list; false with fehler() on a failure.
    bool schliessen();

    // Whether rows more records fit on the disk of the list at path; "" when they do,
    // otherwise the reason to show.
    static QString platzPruefen(const QString& pfad, qint64 rows);

private:
    bool leeren();

    QFile datei_;
    QByteArray puffer_;
    qint64 vorher_ = 0;
    qint64 geschrieben_ = 0;   // records on the disk
    qint64 gepuffert_ = 0;     // records in the buffer
    QString fehler_;
};
