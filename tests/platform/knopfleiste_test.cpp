// A window's button row: built from its table, each button calling its own slot, the bar
// following the button clicked, and the runner's parts for the row's commands.
#include "platform/knopfleiste_ui.h"

#include "platform/langerbefehl_ui.h"
#include "platform/twips_ui.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window holding the row's frame and a bar. The table uses the numbers 0, 3 and 7, so a lookup
// by number cannot pass for one by position. Each slot given notes its number in geklickt.
struct Zeile {
    QWidget fenster;
    QWidget* streifen = new QWidget(&fenster);     // the row stands in a frame of its own
    QProgressBar* balken = new QProgressBar(&fenster);
    platform::Knopfleiste knoepfe;
    std::vector<int> geklickt;

    Zeile()
    {
        fenster.resize(600, 300);
        streifen->setGeometry(40, 200, 500, 60);
        balken->setGeometry(0, 150, 100, 20);
        // Row 3 has no title, and row 7 has neither title, tip nor slot. The slots hold this, so
        // they must not outlive the Zeile.
        knoepfe.bauen(streifen, {
            {0, QStringLiteral("&Schließen"), QStringLiteral("Schließen"), QStringLiteral("das Fenster"), [this] { geklickt.push_back(0); }},
            {3, QStringLiteral("&Rechnen"), {}, QStringLiteral("alle Reihen"), [this] { geklickt.push_back(3); }},
            {7, QStringLiteral("Ab&brechen")},
        });
        knoepfe[0]->setGeometry(10, 20, 100, 30);
        knoepfe[3]->setGeometry(150, 20, 100, 30);
        knoepfe[7]->setGeometry(300, 20, 100, 30);
    }
};

} // namespace

TEST(Knopfleiste, BuildsEachButtonFromItsRowAndCallsItsOwnSlot)
{
    Zeile z;
    ASSERT_EQ(z.knoepfe.alle().size(), 3u);
    EXPECT_EQ(z.knoepfe[3]->objectName(), "cmdButton(3)");
    EXPECT_EQ(z.knoepfe[3]->text(), "&Rechnen");
    EXPECT_EQ(z.knoepfe[3]->parentWidget(), z.streifen);
    EXPECT_FALSE(z.knoepfe[3]->autoDefault());
    // With a title the tip is the title in bold, a break and the text, otherwise the text alone.
    EXPECT_EQ(z.knoepfe[0]->toolTip(), "<b>Schließen</b><br>das Fenster");
    EXPECT_EQ(z.knoepfe[3]->toolTip(), "alle Reihen");
    EXPECT_EQ(z.knoepfe[7]->toolTip(), "");
    EXPECT_EQ(z.knoepfe[1], nullptr);
    z.knoepfe[3]->click();
    z.knoepfe[7]->click();   // no slot of its own
    z.knoepfe[0]->click();
    EXPECT_EQ(z.geklickt, (std::vector<int>{3, 0}));
}

TEST(Knopfleiste, TheBarFollowsTheButtonClickedBeforeItsSlotRuns)
{
    struct Fall {
        platform::Knopfleiste::BalkenLage lage;
        int knopf;
        QPoint erwartet;   // in the window: the row at (40,200), the buttons at y 20, height of the bar 20
    };
    // Converted at run time, since the pixels depend on the screen: at 96 dots per inch it is 60 *
    // 96 / 1440 = 4.
    const int abstand = platform::twipsToPixelsY(60, nullptr);
    // Spalte takes the button's x and keeps the bar's y of 150: 40 + 150 = 190 for button 3, 40 +
    // 10 = 50 for button 0. Darueber also sets y: the button's top at 200 + 20 = 220, less the
    // bar's height and the gap.
    for (const Fall& f : {Fall{platform::Knopfleiste::BalkenLage::Spalte, 3, {190, 150}},
                          Fall{platform::Knopfleiste::BalkenLage::Spalte, 0, {50, 150}},
                          Fall{platform::Knopfleiste::BalkenLage::Darueber, 3, {190, 220 - 20 - abstand}}}) {
        Zeile z;
        z.knoepfe.balkenFolgt(z.balken, f.lage);
        // Filled during the click itself, so a move put off to the event loop would show the old
        // position (0, 150).
        QPoint imSlot;
        QObject::connect(z.knoepfe[f.knopf], &QPushButton::clicked, [&] { imSlot = z.balken->pos(); });
        z.knoepfe[f.knopf]->click();
        EXPECT_EQ(z.balken->pos(), f.erwartet) << f.knopf;
        EXPECT_EQ(imSlot, f.erwartet) << "the bar was not in place when the slot ran";
    }
}

TEST(Knopfleiste, TheRunnersPartsLockTheRowButItsAbbrechenAndTheRunnerAnswersBusy)
{
    Zeile z;
    z.knoepfe.balkenFolgt(z.balken);
    // Declared after z, so it is destroyed first and leaves its parent; the window would otherwise
    // delete an object on the stack.
    QWidget anderes(&z.fenster);
    z.fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&z.fenster));
    EXPECT_FALSE(platform::LangerBefehl::laeuft(&z.fenster));
    {
        // Number 7 stays usable as the way to cancel, the list adds widgets outside the row to the
        // lock, and the bar comes from balkenFolgt.
        platform::LangerBefehl lauf(z.knoepfe.teile(&z.fenster, 7, {&anderes}));
        EXPECT_FALSE(z.knoepfe[0]->isEnabled());
        EXPECT_FALSE(z.knoepfe[3]->isEnabled());
        EXPECT_TRUE(z.knoepfe[7]->isEnabled());
        EXPECT_FALSE(anderes.isEnabled());
        EXPECT_EQ(platform::LangerBefehl::laufIn(&z.fenster), &lauf);
        {
            // Runs may nest: the inner one answers for the window until its scope ends, then the
            // outer one does again.
            platform::LangerBefehl innen(z.knoepfe.teile(&z.fenster));
            EXPECT_EQ(platform::LangerBefehl::laufIn(&z.fenster), &innen);   // the innermost one
        }
        EXPECT_EQ(platform::LangerBefehl::laufIn(&z.fenster), &lauf);
        EXPECT_FALSE(platform::LangerBefehl::laeuft(&anderes));          // another window is not busy
        z.knoepfe[7]->click();
        EXPECT_TRUE(lauf.abgebrochen());
        lauf(1, 2);
        EXPECT_EQ(z.balken->value(), 1);
    }
    EXPECT_FALSE(platform::LangerBefehl::laeuft(&z.fenster));
    EXPECT_EQ(platform::LangerBefehl::laufIn(nullptr), nullptr);
    EXPECT_TRUE(z.knoepfe[0]->isEnabled());
    EXPECT_TRUE(anderes.isEnabled());
}
