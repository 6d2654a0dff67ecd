#pragma once
// Shared test set-up: a fresh temporary program folder per test, the platform seams reset
// (message and file-dialog queues empty, shell calls recorded, not performed).
#include "core/records.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace testenv {

// Writes bytes to a file (creating folders); returns the full path.
QString writeFile(const QString& path, const QByteArray& data);
QByteArray readFile(const QString& path);

// A tip row from its numbers (the rest of the ten places empty).
TippSatz makeTipp(std::initializer_list<int> zahlen, const char* scheinNr = "00000", int einsatz = 100);
// A draw record from its date and its 20 numbers (as given, unsorted).
ZiehungsSatz makeZiehung(const char* datum, const std::array<int, 20>& zahlen);
// The non-empty numbers of every row, for comparing whole lists.
std::vector<std::vector<int>> zahlenVon(const std::vector<TippSatz>& recs);

// A real full disk for the writers, without a mount: while it lives, no file of this process
// grows beyond grenze bytes. A write across the limit is short and the next one fails, as on
// a disk that runs full (the system's reason is "file too large").
class Dateigrenze {
public:
    explicit Dateigrenze(qint64 grenze);
    ~Dateigrenze();
    Dateigrenze(const Dateigrenze&) = delete;
    Dateigrenze& operator=(const Dateigrenze&) = delete;

private:
    unsigned long long alt_;
};

} // namespace testenv

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Full path of name inside the temporary program folder.
    QString path(const QString& name) const;

    QTemporaryDir dir_;
    QString folder_;
};
