#pragma once
// The two fixed-layout records of the program's data files, little-endian and byte-exact:
//   TippSatz      17 bytes: z1..z10 (unsigned byte, 0 = empty), scheinNr (5 ANSI chars),
//                           einsatz (signed 16-bit, euro cents)
//   ZiehungsSatz  30 bytes: datum (10 ANSI chars "dd.mm.yyyy"), 20 drawn numbers (bytes)
// Record files have no header; record n is counted from 1; the record count is the file
// length divided by the record size, rounded down (a torn tail is ignored).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

struct TippSatz {
    static constexpr int Size = 17;
    std::array<uint8_t, 10> z{};
    std::array<char, 5> scheinNr{'0', '0', '0', '0', '0'};
    int16_t einsatz = 0;

    void fromBytes(const char* p);
    void toBytes(char* p) const;
    QString scheinNrText() const { return QString::fromLatin1(scheinNr.data(), 5); }
    void setScheinNr(const QString& text);   // first five characters, padded with blanks
    bool operator==(const TippSatz&) const = default;
};

struct ZiehungsSatz {
    static constexpr int Size = 30;
    std::array<char, 10> datum{};
    std::array<uint8_t, 20> z{};

    void fromBytes(const char* p);
    void toBytes(char* p) const;
    QString datumText() const { return QString::fromLatin1(datum.data(), 10); }
    void setDatum(const QString& text);      // "dd.mm.yyyy", cut or blank-padded to ten
    bool operator==(const ZiehungsSatz&) const = default;
};

// Random access to a file of fixed-size records. Reads are done in blocks where a caller
// walks many records.
template <typename Rec>
class RecordFile {
public:
    explicit RecordFile(const QString& path) : file_(path) {}
    bool openRead() { return file_.open(QIODevice::ReadOnly); }
    // Read-write without truncation; creates the file when create is true.
    bool openReadWrite(bool create = true)
    {
        if (!create && !file_.exists())
            return false;
        return file_.open(QIODevice::ReadWrite);
    }
    void close() { file_.close(); }
    bool isOpen() const { return file_.isOpen(); }
    qint64 count() const { return (file_.isOpen() ? file_.size() : QFile(file_.fileName()).size()) / Rec::Size; }

    // Record n (from 1); false when beyond the end.
    bool read(qint64 n, Rec& rec)
    {
        char buf[Rec::Size];
        if (n < 1 || !file_.seek((n - 1) * Rec::Size) || file_.read(buf, Rec::Size) != Rec::Size)
            return false;
        rec.fromBytes(buf);
        return true;
    }
    // Up to count records from n on; returns how many were read.
    qint64 readBlock(qint64 n, qint64 count, std::vector<Rec>& out)
    {
        out.clear();
        if (n < 1 || count <= 0 || !file_.seek((n - 1) * Rec::Size))
            return 0;
        QByteArray buf = file_.read(count * Rec::Size);
        const qint64 got = buf.size() / Rec::Size;
        out.resize(static_cast<size_t>(got));
        for (qint64 i = 0; i < got; ++i)
            out[static_cast<size_t>(i)].fromBytes(buf.constData() + i * Rec::Size);
        return got;
    }
    // Writes record n (from 1) in place; n = count()+1 appends.
    bool write(qint64 n, const Rec& rec)
    {
        char buf[Rec::Size];
        rec.toBytes(buf);
        if (n < 1 || !file_.seek((n - 1) * Rec::Size))
            return false;
        return file_.write(buf, Rec::Size) == Rec::Size && file_.flush();
    }
    bool append(const Rec& rec) { return write(count() + 1, rec); }
    QFile& file() { return file_; }

private:
    QFile file_;
};

// Whole-file helpers; a missing file reads as empty and is never created.
std::vector<TippSatz> readAllTipps(const QString& path);
std::vector<ZiehungsSatz> readAllZiehungen(const QString& path);
qint64 recordCount(const QString& path, int recordSize);
QByteArray serialize(const std::vector<TippSatz>& recs);
QByteArray serialize(const std::vector<ZiehungsSatz>& recs);
