/*
 * Appends blocks of records behind laenge_, the byte length of the whole records in the list.
 * oeffnen sets it, and schreibe advances it after write and flush have both succeeded. A failed
 * write cuts the file back to it.
 */
#include "selection/modTippSchreiber.h"

#include "core/records.h"
#include "platform/fileerror.h"

bool TippListenSchreiber::oeffnen(bool leeren)
{
    if (!datei_.open(QIODevice::ReadWrite | (leeren ? QIODevice::Truncate : QIODevice::OpenModeFlag{}))) {
        fehler_ = platform::dateifehlerText(datei_);
        return false;
    }
    // A torn last record of an earlier writer is not ours to keep.
    laenge_ = datei_.size() / TippSatz::Size * TippSatz::Size;
    // The whole-number division drops the remainder: with 17 bytes a record, 40 bytes give 34.
    if (laenge_ != datei_.size() && !datei_.resize(laenge_)) {
        fehler_ = platform::dateifehlerText(datei_);
        datei_.close();
        return false;
    }
    return true;
}

bool TippListenSchreiber::schreibe(const char* saetze, int64_t anzahl)
{
    const qint64 len = anzahl * TippSatz::Size;
    if (len <= 0)
        return true;
    if (!datei_.isOpen()) {
        fehler_ = platform::dateifehlerText(QFileDevice::WriteError, QString());
        return false;
    }
    if (platform::takeDiskSpace(len) < len) {
        fehler_ = platform::datentraegerVollText();
        datei_.resize(laenge_);
        return false;
    }
    // QFile buffers, so a full disk may show up no earlier than the flush.
    if (!datei_.seek(laenge_) || datei_.write(saetze, len) != len || !datei_.flush()) {
        fehler_ = platform::dateifehlerText(datei_);
        datei_.resize(laenge_);
        return false;
    }
    laenge_ += len;
    return true;
}
