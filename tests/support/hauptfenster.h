#pragma once
// The main window showing a tip list: the one fixture of the tests that drive the main
// window. Five rows a slip, a TIPPS folder in the fresh program folder, and the window as
// after its start, with the start's own messages, dialogs and shell calls forgotten.
#include "support/testenv.h"

#include <memory>
#include <vector>

class frmMain;

class HauptfensterTest : public ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window showing the list at pfad (TippDatei); none when pfad is empty.
    std::unique_ptr<frmMain> fenster(const QString& pfad = {});
    // A tip list TIPPS/name of these rows, with rest (bytes of no whole row) after them.
    QString tippliste(const QString& name, const std::vector<TippSatz>& recs, const QByteArray& rest = {});
};
