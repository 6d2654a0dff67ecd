// The calibration panel of the slip print dialog: steps of the four arrows, the held arrow's
// repeat, storing in the state's settings file, closing without storing.
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "slips/windrose_ui.h"
#include "support/testenv.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Works the calibration panel through its named buttons and compares the two count labels with the
// state's settings file. oeffnen() loads both counts from that file, an arrow click changes a
// label and shows the open safe, and a click on the open safe writes both counts back. Until then
// the changes exist in the labels alone, so closing drops them. The fixture builds a new panel for
// each test, and the tests must call oeffnen() before they click.
class WindroseTest : public ProgramFolderTest {
protected:
    QAbstractButton* knopf(const char* name) { return rose.findChild<QAbstractButton*>(QString::fromLatin1(name)); }
    void klick(const char* name) { QTest::mouseClick(knopf(name), Qt::LeftButton); }
    QString gespeichert(const char* key)
    {
        // The default "<fehlt>" tells an absent key from one stored with an empty value.
        return platform::GetPrivateProfileString("DRUCKER", QString::fromLatin1(key), "<fehlt>", landdatei());
    }
    QString landdatei() const { return path("INI/HAM.ini"); }
    QString oben() const { return rose.lblCountTop()->text(); }
    QString links() const { return rose.lblCountLeft()->text(); }

    PicWindrose rose;
};

TEST_F(WindroseTest, EachArrowStepsItsCountAndOpensTheSafe)
{
    testenv::writeFile(landdatei(), "[DRUCKER]\r\nBORDER_LEFT=5\r\nBORDER_TOP=-2\r\n");
    EXPECT_TRUE(rose.isHidden());
    rose.oeffnen(landdatei());
    EXPECT_TRUE(rose.isVisible());
    EXPECT_EQ(links(), "5");
    EXPECT_EQ(oben(), "-2");
    EXPECT_TRUE(rose.imgSafeOpen()->isHidden());

    struct Fall {
        const char* pfeil;
        const char* oben;
        const char* links;
    };
    // The clicks build on one another from 5 and -2: up gives -3, twice down gives -1, then left
    // gives 4 and twice right gives 6. The count of the other axis must not move.
    for (const Fall& c : {Fall{"imgTop", "-3", "5"}, Fall{"imgBottom", "-2", "5"}, Fall{"imgBottom", "-1", "5"},
                          Fall{"imgLeft", "-1", "4"}, Fall{"imgRight", "-1", "5"}, Fall{"imgRight", "-1", "6"}}) {
        SCOPED_TRACE(c.pfeil);
        klick(c.pfeil);
        EXPECT_EQ(oben(), c.oben);
        EXPECT_EQ(links(), c.links);
        EXPECT_TRUE(rose.imgSafeOpen()->isVisible());
    }
    // The open safe lies over the closed one and takes the click.
    const QPoint mitte = rose.imgSafeOpen()->geometry().center();
    EXPECT_EQ(rose.childAt(mitte), rose.imgSafeOpen());
    EXPECT_EQ(gespeichert("BORDER_LEFT"), "5");   // nothing stored before the safe is clicked
}

TEST_F(WindroseTest, AnEmptyCountStepsFromZero)
{
    rose.oeffnen(landdatei());   // no file: both counts empty
    EXPECT_EQ(links(), "");
    EXPECT_EQ(oben(), "");
    klick("imgLeft");
    // The left arrow fills its own count alone; the other one stays empty until an arrow of its
    // axis is clicked.
    EXPECT_EQ(links(), "-1");
    klick("imgBottom");
    EXPECT_EQ(oben(), "1");
}

TEST_F(WindroseTest, TheOpenSafeStoresBothCountsAndCloses)
{
    // BORDER_TOP is absent, so the top count starts empty and its first step up stores -1. The
    // foreign section is there to show that saving leaves it alone.
    testenv::writeFile(landdatei(), "[SCHEINNUMMER]\r\nOBEN=60\r\n[DRUCKER]\r\nBORDER_LEFT=5\r\n");
    rose.oeffnen(landdatei());
    klick("imgRight");
    klick("imgTop");
    klick("imgSafeOpen");
    EXPECT_EQ(gespeichert("BORDER_LEFT"), "6");
    EXPECT_EQ(gespeichert("BORDER_TOP"), "-1");
    EXPECT_EQ(platform::GetPrivateProfileString("SCHEINNUMMER", "OBEN", "", landdatei()), "60");
    // Saving puts the closed safe back but leaves the panel open for further steps.
    EXPECT_TRUE(rose.imgSafeOpen()->isHidden());
    EXPECT_TRUE(rose.isVisible());

    // The INI folder is made when it is missing.
    PicWindrose neu;
    const QString anderes = path("INI2/SRL.ini");
    neu.oeffnen(anderes);
    QTest::mouseClick(neu.findChild<QAbstractButton*>("imgLeft"), Qt::LeftButton);
    QTest::mouseClick(neu.imgSafeOpen(), Qt::LeftButton);
    EXPECT_EQ(platform::GetPrivateProfileString("DRUCKER", "BORDER_LEFT", "", anderes), "-1");
    // The top count was not touched, so it is stored as an empty value: the key exists, otherwise
    // "<fehlt>" would come back.
    EXPECT_EQ(platform::GetPrivateProfileString("DRUCKER", "BORDER_TOP", "<fehlt>", anderes), "");
}

TEST_F(WindroseTest, ClosingWithoutSavingKeepsTheStoredCalibration)
{
    testenv::writeFile(landdatei(), "[DRUCKER]\r\nBORDER_LEFT=5\r\nBORDER_TOP=7\r\n");
    const QByteArray vorher = testenv::readFile(landdatei());
    rose.oeffnen(landdatei());
    klick("imgLeft");
    klick("imgBottom");
    QTest::mouseClick(rose.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_TRUE(rose.isHidden());
    // Compared as bytes, so even a rewrite with equal values in another form would show.
    EXPECT_EQ(testenv::readFile(landdatei()), vorher);
    // Opening reads the file again: the unsaved 4 and 8 are gone.
    rose.oeffnen(landdatei());
    EXPECT_EQ(links(), "5");
    EXPECT_EQ(oben(), "7");
}

TEST_F(WindroseTest, AHeldArrowRepeatsWithTheSafeClosedAndTheReleaseStepsOnceMore)
{
    QAbstractButton* rechts = knopf("imgRight");
    EXPECT_EQ(rechts->autoRepeatDelay(), 400);
    EXPECT_EQ(rechts->autoRepeatInterval(), 400);
    // Shortens the repeat from 400 ms so that the test need not hold the button for seconds.
    rose.setWiederholIntervall(20);
    rose.oeffnen(landdatei());
    QTest::mousePress(rechts, Qt::LeftButton);
    // Waits in the event loop for the repeat timer. The count starts empty, so 3 can be reached
    // only by repeated steps, as the button is not released yet.
    QTRY_VERIFY(links().toInt() >= 3);
    EXPECT_TRUE(rose.imgSafeOpen()->isHidden());
    // Read directly before the release, so that the release can be seen to add exactly one step.
    const int gehalten = links().toInt();
    QTest::mouseRelease(rechts, Qt::LeftButton);
    EXPECT_EQ(links().toInt(), gehalten + 1);
    EXPECT_TRUE(rose.imgSafeOpen()->isVisible());
    // 100 ms is five of the shortened intervals, enough for a timer still running to show itself.
    QTest::qWait(100);   // released: no further steps
    EXPECT_EQ(links().toInt(), gehalten + 1);
}

TEST_F(WindroseTest, AFailedSaveIsReportedAndTheSafeStaysOpen)
{
    // A plain file takes the name of the folder, so the folder for the settings cannot be made and
    // the save has to fail.
    testenv::writeFile(path("belegt"), "kein Ordner");
    const QString ziel = path("belegt/HAM.ini");   // its folder is a file
    rose.oeffnen(ziel);
    klick("imgTop");
    klick("imgSafeOpen");
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.title, "Justierung nicht gespeichert");
    EXPECT_TRUE(platform::shownMessages()[0].request.text.contains(ziel));
    // The unsaved step is still there and the safe still takes a click, so the save can be tried
    // again.
    EXPECT_TRUE(rose.imgSafeOpen()->isVisible());
    EXPECT_EQ(oben(), "-1");
}
