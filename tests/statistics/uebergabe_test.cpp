// The hand-over from the ranking and the absent list to the number selection, started from
// the main window's menu: the window closes, then the number selection shows the numbers.
#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "platform/modal_ui.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "selection/frmZahlenauswahl.h"
#include "statistics/frmRangfolge.h"
#include "statistics/frmVorhersage.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <numeric>

namespace {

using testenv::makeZiehung;

class Uebergabe : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base class sets up first: the lines below already use path() and IniDatei.
        ProgramFolderTest::SetUp();
        // 21..40 drawn twice, 1..20 once: the ranking by number weight alone is 21..40 first.
        std::array<int, 20> a{}, b{};
        // a becomes 21..40 and b 1..20, so position p of a draw holds 20 + p or p. The absent list
        // test builds on this.
        std::iota(a.begin(), a.end(), 21);
        std::iota(b.begin(), b.end(), 1);
        testenv::writeFile(path("KENO.dat"), serialize(std::vector<ZiehungsSatz>{makeZiehung("01.01.2004", a),
                                                                                  makeZiehung("02.01.2004", b),
                                                                                  makeZiehung("03.01.2004", a)}));
        testenv::writeFile(path("TIPPS/Liste.KENO"), serialize(std::vector<TippSatz>{testenv::makeTipp({1, 2, 3})}));
        TippDatei = path("TIPPS/Liste.KENO");
        WahlzahlenText.clear();
        // With these weights 21..40 score 20 x 2 = 40 each, 1..20 score 20 and the rest 0. Ties go
        // by number, so rank r holds 20 + r for r up to 20.
        platform::WritePrivateProfileString("Programm", "Rangfolge", "20 0 0 0 0", IniDatei);
    }

    // Finds the number selection by its type among the top-level widgets. A closed window that
    // still exists is hidden and passed over; without a visible one the result is null.
    static frmZahlenauswahl* offeneAuswahl()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<frmZahlenauswahl*>(w); a && a->isVisible())
                return a;
        return nullptr;
    }
};

TEST_F(Uebergabe, RankingHandsTheChartedNumbersToTheNumberSelection)
{
    frmMain haupt;
    haupt.show();
    platform::clearModals();
    bool zuWaehrendOffen = false;
    // Queued before the menu action, because the dialog runs inside trigger(). A dialog of another
    // type is answered with 0 and no click, so no hand-over takes place.
    platform::queueModalHandler([&](QDialog* d) {
        auto* w = qobject_cast<frmRangfolge*>(d);
        if (!w)
            return 0;
        // Ranks 3 to 7 of 21, 22, 23, ... are the numbers 23 to 27.
        w->cmbVon()->setCurrentText("3");
        w->cmbBis()->setCurrentText("7");
        w->cmdButton(1)->click();
        w->cmdButton(4)->click();
        zuWaehrendOffen = offeneAuswahl() != nullptr;   // not yet, while the modal window runs
        return w->result();
    });
    haupt.mnuAnalyse(2)->trigger();
    QCoreApplication::processEvents();

    EXPECT_FALSE(zuWaehrendOffen);
    // The numbers start at index 1. The 0 in front is a filler and must not set flag 0.
    EXPECT_EQ(Wahlzahlen, (std::vector<int>{0, 23, 24, 25, 26, 27}));
    EXPECT_EQ(WahlFlags[0], 0);
    frmZahlenauswahl* auswahl = offeneAuswahl();
    ASSERT_NE(auswahl, nullptr);
    EXPECT_FALSE(auswahl->isModal());
    EXPECT_EQ(auswahl->modell().gewaehlteZahlen(), (std::vector<int>{23, 24, 25, 26, 27}));
    auswahl->close();
    // Delivers a pending deleteLater at once, so a window that deletes itself on closing is gone
    // before the next search. The pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Uebergabe, AbsentListHandsItsTwentyNumbersOn)
{
    frmMain haupt;
    haupt.show();
    platform::clearModals();
    std::vector<int> erwartet{0};
    platform::queueModalHandler([&](QDialog* d) {
        auto* w = qobject_cast<frmVorhersage*>(d);
        if (!w)
            return 0;
        w->cmdButton(2)->click();
        // Rows 0 and 1 are headings. In "Zhg-Pos  1:  2  4 " the first number takes columns 12 and
        // 13, here " 2".
        for (int i = 2; i < w->List1()->count(); ++i)
            erwartet.push_back(w->List1()->item(i)->text().mid(12, 2).trimmed().toInt());
        w->cmdButton(3)->click();
        return w->result();
    });
    haupt.mnuAnalyse(3)->trigger();
    QCoreApplication::processEvents();

    ASSERT_EQ(erwartet.size(), 21u);
    EXPECT_EQ(Wahlzahlen, erwartet);
    EXPECT_EQ(erwartet[1], 2);   // position 1 saw 21 and 1; 2 comes first of those missing
    frmZahlenauswahl* auswahl = offeneAuswahl();
    ASSERT_NE(auswahl, nullptr);
    // The list may repeat numbers: position 2 saw 22 and 2 and gives 1, as do positions 3 to 20.
    // The flags name a number once and in ascending order, the form the window is compared with.
    std::vector<int> geflaggt;
    for (int z = 1; z <= 70; ++z)
        if (WahlFlags[z])
            geflaggt.push_back(z);
    EXPECT_EQ(auswahl->modell().gewaehlteZahlen(), geflaggt);
    auswahl->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A hand-over shows exactly its numbers, also while the number selection remembers a list of
// its own, and in a window of its own: modeless and without owner. A second hand-over after
// it shows its own numbers, not those of the first.
TEST_F(Uebergabe, AHandOverShowsExactlyItsNumbersInAWindowWithoutOwner)
{
    frmMain haupt;
    haupt.show();
    WahlzahlenText = QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12");   // remembered
    platform::clearModals();
    platform::queueModalHandler([](QDialog* d) {
        auto* w = qobject_cast<frmRangfolge*>(d);
        if (!w)
            return 0;
        // Only the upper bound is set. The expected 21..30 are ranks 1 to 10, so the lower bound
        // has to stand at 1 by itself.
        w->cmbBis()->setCurrentText("10");
        w->cmdButton(1)->click();
        w->cmdButton(4)->click();
        return w->result();
    });
    std::vector<int> abwesend;
    // Queued second because the loop below triggers menu entry 2 before entry 3; the order of
    // handlers and cases must match.
    platform::queueModalHandler([&](QDialog* d) {
        auto* w = qobject_cast<frmVorhersage*>(d);
        if (!w)
            return 0;
        w->cmdButton(2)->click();
        w->cmdButton(3)->click();
        for (int z = 1; z <= 70; ++z)
            if (WahlFlags[z])
                abwesend.push_back(z);
        return w->result();
    });
    struct Fall {
        int menue;
        // A function and not a value, since abwesend is still empty when the table is built and is
        // filled only while entry 3 runs.
        std::function<std::vector<int>()> erwartet;   // ascending
    };
    const Fall faelle[] = {
        {2, [] { return std::vector<int>{21, 22, 23, 24, 25, 26, 27, 28, 29, 30}; }},
        {3, [&] { return abwesend; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.menue);
        haupt.mnuAnalyse(f.menue)->trigger();
        QCoreApplication::processEvents();
        frmZahlenauswahl* auswahl = offeneAuswahl();
        ASSERT_NE(auswahl, nullptr);
        EXPECT_EQ(auswahl->parentWidget(), nullptr);
        EXPECT_FALSE(auswahl->isModal());
        // If the handler met the wrong dialog, abwesend would be empty and could match an empty
        // window.
        ASSERT_FALSE(f.erwartet().empty());
        EXPECT_EQ(auswahl->modell().gewaehlteZahlen(), f.erwartet());
        auswahl->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Were both lists equal, a second window still showing the first numbers would go unnoticed.
    EXPECT_NE(abwesend, (std::vector<int>{21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
}

} // namespace
