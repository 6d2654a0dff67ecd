#pragma once
// Shared test set-up: a fresh temporary program folder per test, the platform seams reset
// (message and file-dialog queues empty, shell calls recorded, not performed).
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testenv {

// Writes bytes to a file (creating folders); returns the full path.
QString writeFile(const QString& path, const QByteArray& data);
QByteArray readFile(const QString& path);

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
