#pragma once
// What every harness shares: a fresh program folder for the run, the input written into it as
// a file, and the check of an invariant, which ends the run like a crash (libFuzzer keeps the
// input that broke it).
//
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
//   {
//       fuzz::Programmordner ordner;                       // empty for every input
//       const QString pfad = ordner.datei("TIPPS/Fuzz.KENO", data, size);
//       ...the reader...
//       FUZZ_PRUEFEN(fuzz::lesen(pfad) == fuzz::bytes(data, size));   // unchanged on disk
//       return 0;
//   }
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// The run's program folder (platform::programFolder()), emptied when constructed, so every
// input starts from the same files.
class Programmordner {
public:
    Programmordner();
    QString pfad(const QString& name) const;       // the file's path; its folders are created
    QString datei(const QString& name, const uint8_t* data, size_t size) const;   // written
    QString datei(const QString& name, const QByteArray& inhalt) const;
};

QByteArray bytes(const uint8_t* data, size_t size);
QByteArray lesen(const QString& path);   // empty when missing
bool gibt(const QString& path);
qint64 groesse(const QString& path);     // -1 when missing

[[noreturn]] void verletzt(const char* bedingung, const char* datei, int zeile);

} // namespace fuzz

#define FUZZ_PRUEFEN(bedingung) \
    do { \
        if (!(bedingung)) \
            ::fuzz::verletzt(#bedingung, __FILE__, __LINE__); \
    } while (0)
