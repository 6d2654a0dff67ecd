#pragma once
// Writes tip records to the end of a tip list, many at a time. A write that fails (full disk,
// lost file) leaves the list ending on the last whole record written before it.
#include "core/records.h"
#include "platform/ergebnis.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>

class TippListenSchreiber {
public:
    explicit TippListenSchreiber(const QString& path) : datei_(path) {}

    // Opens the list, creating it; leeren empties it first. Fehler with the German reason
    // when it cannot.
    Ergebnis oeffnen(bool leeren);
    // Appends anzahl records of 17 bytes each.
    bool schreibe(const char* saetze, int64_t anzahl);
    // Writes what platz() buffered, then closes the list. Fehler with the German reason of the
    // first failure, of any call since oeffnen().
    Ergebnis schliessen();
    // The records in the list.
    int64_t anzahl() const { return laenge_ / TippSatz::Size; }

    // Appending one record at a time: the 17 bytes of the next record, which the caller
    // fills completely. The records go to the list in blocks of about 1 MiB (schreibe).
    // nullptr after a failure.
    char* platz()
    {
        if (gepuffert_ >= blockSaetze() && !leeren())
            return nullptr;
        if (!block_)
            block_ = std::make_unique<char[]>(kBlockSaetze * TippSatz::Size);
        return block_.get() + (gepuffert_++) * TippSatz::Size;
    }
    // Up to gewuenscht consecutive records at once (at least one): their bytes, the count in
    // erhalten. nullptr after a failure.
    char* plaetze(int64_t gewuenscht, int64_t& erhalten)
    {
        char* p = platz();
        if (!p)
            return nullptr;
        erhalten = std::max<int64_t>(1, std::min<int64_t>(gewuenscht, blockSaetze() - gepuffert_ + 1));
        gepuffert_ += erhalten - 1;
        return p;
    }
    // Writes the buffered records; false on a failure (the buffered records are then dropped;
    // schliessen() names the reason).
    bool leeren();
    // The records of the list, those still buffered included.
    int64_t zeilen() const { return anzahl() + gepuffert_; }

    // Whether rows more records fit on the disk of the list at path: Ok when they do,
    // otherwise Fehler with the reason to show.
    static Ergebnis platzPruefen(const QString& path, int64_t rows);
    // The message after a failed append: the reason and the row the list really ends with.
    QString abbruchMeldung() const;

private:
    // A block ends where the list's record count is a multiple of 65,536, its length then a
    // multiple of 17 x 64 KiB: the first block is cut to get there, and every write after
    // it starts and ends on a page boundary of the file. Writes that cut pages in two cost
    // the system markedly more.
    static constexpr int64_t kBlockSaetze = 65536;
    int64_t blockSaetze() const { return kBlockSaetze - anzahl() % kBlockSaetze; }

    QFile datei_;
    qint64 laenge_ = 0;
    bool geoeffnet_ = false;
    QString fehler_;
    std::unique_ptr<char[]> block_;
    int64_t gepuffert_ = 0;
};
