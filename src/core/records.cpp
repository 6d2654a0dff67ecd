/*
 * Converts records between their packed bytes in a file and their fields in memory, one at a time
 * or a whole file at once. The whole-file templates step through one buffer by the record's Size
 * and leave each record's layout to its fromBytes and toBytes. These two must therefore keep the
 * same offsets and touch exactly Size bytes, which the caller's buffer has to provide.
 */
#include "core/records.h"

#include <QFileInfo>
#include <cstring>

void TippSatz::fromBytes(const char* p)
{
    std::memcpy(z.data(), p, 10);
    std::memcpy(scheinNr.data(), p + 10, 5);
    // Through uint8_t because char may be signed, and a byte from 0x80 up would then spill into
    // the high half. Bytes 2C 01 give 0x012C = 300 cents.
    const auto lo = static_cast<uint8_t>(p[15]);
    const auto hi = static_cast<uint8_t>(p[16]);
    einsatz = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

void TippSatz::toBytes(char* p) const
{
    std::memcpy(p, z.data(), 10);
    std::memcpy(p + 10, scheinNr.data(), 5);
    const auto v = static_cast<uint16_t>(einsatz);
    p[15] = static_cast<char>(v & 0xFF);
    p[16] = static_cast<char>(v >> 8);
}

void TippSatz::setScheinNr(const QString& text)
{
    // Cut first, then padded, so exactly five bytes exist for the copy: "12" is stored with three
    // blanks behind it.
    const QByteArray b = text.toLatin1().left(5).leftJustified(5, ' ');
    std::memcpy(scheinNr.data(), b.constData(), 5);
}

void ZiehungsSatz::fromBytes(const char* p)
{
    std::memcpy(datum.data(), p, 10);
    std::memcpy(z.data(), p + 10, 20);
}

void ZiehungsSatz::toBytes(char* p) const
{
    std::memcpy(p, datum.data(), 10);
    std::memcpy(p + 10, z.data(), 20);
}

void ZiehungsSatz::setDatum(const QString& text)
{
    const QByteArray b = text.toLatin1().left(10).leftJustified(10, ' ');
    std::memcpy(datum.data(), b.constData(), 10);
}

namespace {
template <typename Rec>
std::vector<Rec> readAll(const QString& path)
{
    std::vector<Rec> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray data = f.readAll();
    // Whole records only: 65 bytes hold two draws, and the last 5 bytes are not read.
    const qsizetype n = data.size() / Rec::Size;
    out.resize(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        out[static_cast<size_t>(i)].fromBytes(data.constData() + i * Rec::Size);
    return out;
}

template <typename Rec>
QByteArray serializeAll(const std::vector<Rec>& recs)
{
    // Sized in full beforehand, since toBytes writes into existing bytes and does not append.
    QByteArray out(static_cast<qsizetype>(recs.size()) * Rec::Size, '\0');
    for (size_t i = 0; i < recs.size(); ++i)
        recs[i].toBytes(out.data() + static_cast<qsizetype>(i) * Rec::Size);
    return out;
}
} // namespace

std::vector<TippSatz> readAllTipps(const QString& path) { return readAll<TippSatz>(path); }
std::vector<ZiehungsSatz> readAllZiehungen(const QString& path) { return readAll<ZiehungsSatz>(path); }
// A missing file has size 0 here, hence 0 records; recordSize must not be 0.
qint64 recordCount(const QString& path, int recordSize) { return QFileInfo(path).size() / recordSize; }
QByteArray serialize(const std::vector<TippSatz>& recs) { return serializeAll(recs); }
QByteArray serialize(const std::vector<ZiehungsSatz>& recs) { return serializeAll(recs); }
