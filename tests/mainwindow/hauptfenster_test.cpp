// What the child windows ask of the main window through core/hauptfenster_ui.h: with the
// main window, and without one (a child window alone in a test).
#include "core/globals.h"
#include "core/hauptfenster_ui.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/grid_ui.h"
#include "platform/modal_ui.h"
#include "platform/msgbox.h"
#include "selection/frmZahlenauswahl.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTableView>

namespace {

// The number selection and the tip file are globals that outlive a single test, so the fixture
// resets them around each one.
class HauptfensterTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        WahlzahlenText.clear();
        WahlFlags.fill(0);
        Wahlzahlen.clear();
    }
    void TearDown() override
    {
        TippDatei.clear();
        ProgramFolderTest::TearDown();
    }
    // Searches the application's top-level widgets, because the selection window is opened by the
    // code under test and no pointer to it is handed back. The result is null when none is
    // visible, and the QPointer turns null by itself once the window is destroyed.
    static QPointer<frmZahlenauswahl> auswahlFenster()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* z = qobject_cast<frmZahlenauswahl*>(w); z && z->isVisible())
                return z;
        return nullptr;
    }
};

TEST_F(HauptfensterTest, WithoutMainWindowTheHandOverTakesTheNumbersAndTheDrawComesFromTheFile)
{
    // Everything below relies on the path without a main window, so the test stops here if one is
    // registered.
    ASSERT_EQ(hauptfenster::aktuell(), nullptr);
    WahlzahlenText = QStringLiteral(" 05 ");
    // Leftovers on purpose: the old text and flag 9 must both be gone after the hand-over.
    WahlFlags[9] = 1;
    hauptfenster::Zahlenauswahl_Zeigen({17, 3, 45});
    // Flags are indexed by the number itself, 1 to 70, hence 71 entries. Wahlzahlen likewise
    // starts at index 1 and keeps the order handed over, 17, 3, 45.
    std::array<uint8_t, 71> erwartet{};
    erwartet[17] = erwartet[3] = erwartet[45] = 1;
    EXPECT_EQ(WahlFlags, erwartet);                  // cleared first, count left at 0
    EXPECT_EQ(Wahlzahlen, (std::vector<int>{0, 17, 3, 45}));
    EXPECT_EQ(WahlzahlenText, QString());             // the remembered list yields to them
    EXPECT_EQ(auswahlFenster(), nullptr);

    // Asked before the test has written KENOsort.dat, the function answers with an error text
    // instead of a draw.
    EXPECT_EQ(hauptfenster::Get_LAST_RECORD(true), QStringLiteral("FEHLER!"));
    testenv::writeFile(path("KENOsort.dat"),
                       serialize(std::vector<ZiehungsSatz>{
                           testenv::makeZiehung("02.01.2024", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                                                17, 18, 19, 20}),
                           testenv::makeZiehung("03.01.2024", {5, 70, 3, 4, 1, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                                                17, 18, 19, 20})}));
    // The last record in the file wins. Its numbers keep their stored order, 05 70 03, and are
    // padded to two digits.
    EXPECT_EQ(hauptfenster::Get_LAST_RECORD(true),
              QStringLiteral("(03.01.2024) 05 70 03 04 01 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20"));
    EXPECT_FALSE(hauptfenster::Grid1_Sichtbar());
    hauptfenster::Grid1_ZeileOben(3);                // nothing to do, nothing breaks
}

TEST_F(HauptfensterTest, TheGridRowGoesToTheTopAndTheSelectionOpensAfterTheModalChild)
{
    // 200 rows leave 80 below row 120, enough for the view to scroll that row to the very top. The
    // numbers stay distinct and within range, since the first two reach at most 60 and 61 beside
    // the fixed 70.
    std::vector<TippSatz> reihen;
    for (int i = 0; i < 200; ++i)
        reihen.push_back(testenv::makeTipp({i % 60 + 1, i % 60 + 2, 70}));
    TippDatei = testenv::writeFile(path("TIPPS/Liste.KENO"), serialize(reihen));
    frmMain haupt;
    haupt.show();
    platform::clearMessages();
    haupt.Grid1_fill(TippDatei);
    EXPECT_TRUE(hauptfenster::Grid1_Sichtbar());
    hauptfenster::Grid1_ZeileOben(120);
    // The main window counts rows from 1 and the view from 0, so row 120 is view row 119.
    EXPECT_EQ(haupt.Grid1_CurrentRow(), 120);
    EXPECT_EQ(haupt.Grid1()->view()->rowAt(0), 119);
    hauptfenster::Grid1_ZeileOben(201);              // beyond the list: unchanged
    EXPECT_EQ(haupt.Grid1_CurrentRow(), 120);

    // A statistics window hands numbers over and closes; only then the selection opens.
    bool inDerZwischenzeit = true;
    // The queued handler stands in for the user while the dialog is modal. The flag starts as
    // true, so the check below also fails if the handler never runs.
    platform::queueModalHandler([&](QDialog*) {
        hauptfenster::Zahlenauswahl_Zeigen({12, 3});
        inDerZwischenzeit = auswahlFenster() != nullptr;
        return 0;
    });
    QDialog statistik;
    hauptfenster::ShowModal(&statistik);
    EXPECT_FALSE(inDerZwischenzeit);
    QPointer<frmZahlenauswahl> z = auswahlFenster();
    ASSERT_TRUE(z);
    EXPECT_FALSE(z->isModal());
    // Handed over as 12, 3, the numbers come back in ascending order.
    EXPECT_EQ(z->modell().gewaehlteZahlen(), (std::vector<int>{3, 12}));
    z->close();
    // Deletions requested with deleteLater wait for an event loop, and none is running here, so
    // they are carried out by hand while the main window still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    hauptfenster::Close4Replace();
    EXPECT_FALSE(hauptfenster::Grid1_Sichtbar());
}

} // namespace
