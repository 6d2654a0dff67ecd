/*
 * Operates the options window as a user would and checks where each setting lands: in the settings
 * file, in globals such as Farbschema, and in other windows that are open. The settings differ in
 * when they are stored. Colour scheme, tool bar and question boxes write on the click; row limit,
 * archive address and server fields wait until the window closes; tip-sum ranges are written when
 * the new standard is confirmed. Answers to message boxes come from a queue, so a test queues them
 * before the click that asks. Many tests open a second window to see that stored values are read
 * back.
 */
#include "core/basINI.h"
#include "core/globals.h"
#include "core/modOptionen.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmOptionen.h"
#include "platform/fileerror.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "selection/frmKenoType.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QLabel>
#include <QtTest/QTest>

// Starts each test with colour scheme 0 and an empty command line, and offers helpers that reach
// the settings file and the widgets. A widget that cannot be found is reported by its name.
class OptionenTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        farbschema_ = Farbschema;
        Farbschema = 0;
        // An empty list stands for a start without arguments, so the test runner's own arguments
        // play no part. TearDown passes nullopt to end this.
        SetKommandozeile(QStringList{});
    }
    void TearDown() override
    {
        Farbschema = farbschema_;
        SetKommandozeile(std::nullopt);
        ProgramFolderTest::TearDown();
    }
    // A key that is not in the file comes back as "<fehlt>". That keeps "never written" apart from
    // "stored empty", a difference several tests rely on.
    static QString ini(const QString& section, const QString& key)
    {
        return ReadINI(section, key, QStringLiteral("<fehlt>"), IniDatei);
    }
    // Writes past the window, straight into the file, so the tests call it before they build the
    // window that is to show the value.
    static void setIni(const QString& section, const QString& key, const QString& value)
    {
        platform::WritePrivateProfileString(section, key, value, IniDatei);
    }
    template <class T>
    static T* child(QWidget& w, const QString& name)
    {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // The boxes are numbered by KENO type minus 2: index 0 belongs to type 2 and index 8 to type
    // 10.
    static QLineEdit* von(QWidget& w, int i) { return child<QLineEdit>(w, QStringLiteral("txtTypVON(%1)").arg(i)); }
    static QLineEdit* bis(QWidget& w, int i) { return child<QLineEdit>(w, QStringLiteral("txtTypBIS(%1)").arg(i)); }
    // Types into a box as the user does and leaves it.
    static void eingeben(QLineEdit* box, const QString& text)
    {
        // The text goes in as key presses, so the box's filter for letters sees it; setText()
        // would pass that by.
        box->clear();
        QTest::keyClicks(box, text);
        // The event is sent directly, so the box is left even if the window never had the real
        // keyboard focus. Without a given reason it counts as an ordinary leaving, which sets off
        // clamping and the range check.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(box, &out);
    }
    int farbschema_ = 0;
};

// The options window shows the tip-sum range the KENO-type window's generators filter by, for
// every type and whatever the settings hold.
TEST_F(OptionenTest, TipSumRangeShownIsTheRangeTheGeneratorsUse)
{
    // typ is the KENO type itself, from 2 to 10; the loop takes 2 off to get the index of the box.
    struct Fall {
        const char* von;   // nullptr: key missing
        const char* bis;
        int typ, erwartetVon, erwartetBis;
    };
    // The stored lists hold one value per type from type 2 on, split at blanks. For type 3 the
    // second place counts: "40 70 90" and "100 150 190" give 70 to 150. Type 6 would need a fifth
    // place, so it falls back to 139 to 287. Two blanks in a row leave an empty second place, read
    // as 0; as the upper value is 150, the pair is kept, while 0 and 0 gives the standard. The
    // last row uses the widest range for type 10, from 1+2+...+10 = 55 to 61+62+...+70 = 655.
    const Fall faelle[] = {
        {nullptr, nullptr, 2, 37, 105},             // nothing stored: the standard ranges
        {nullptr, nullptr, 5, 111, 243},
        {nullptr, nullptr, 10, 255, 453},
        {"40 70 90", nullptr, 3, 60, 153},          // one key missing: standard for every type
        {"40 70 90", "100 150 190", 3, 70, 150},    // stored
        {"40 70 90", "100 150 190", 6, 139, 287},   // no value stored for the type
        {"40 0 90", "100 0 190", 3, 60, 153},       // both 0: standard
        {"40  90 1 2 3 4 5 6", "100 150 190 9 9 9 9 9 9", 3, 0, 150},   // an empty value reads as 0
        {"3 6 10 15 21 28 36 45 55", "139 207 274 340 405 469 532 594 655", 10, 55, 655},
    };
    // Elements 1 to 12 are marked and element 0 holds their count, 12. This is set before the
    // KENO-type windows are built and cleared again after the loop.
    WahlFlags.fill(0);
    for (int z = 1; z <= 12; ++z)
        WahlFlags[static_cast<size_t>(z)] = 1;
    WahlFlags[0] = 12;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << (f.von ? f.von : "-") << " / " << (f.bis ? f.bis : "-") << " type " << f.typ);
        // Emptying the file removes what the previous row stored, so a nullptr really means a
        // missing key.
        testenv::writeFile(IniDatei, {});
        if (f.von)
            setIni(QStringLiteral("Tippsumme"), QStringLiteral("Von"), QString::fromLatin1(f.von));
        if (f.bis)
            setIni(QStringLiteral("Tippsumme"), QStringLiteral("Bis"), QString::fromLatin1(f.bis));
        frmOptionen o;
        o.show();
        EXPECT_EQ(von(o, f.typ - 2)->text(), QString::number(f.erwartetVon));
        EXPECT_EQ(bis(o, f.typ - 2)->text(), QString::number(f.erwartetBis));
        // Built from the same file while the options window is still open. The test reads both its
        // model and its label, so a wrong range in either one shows.
        frmKenoType k;
        EXPECT_EQ(k.modell().TSBereich[f.typ - 2][0], f.erwartetVon);
        EXPECT_EQ(k.modell().TSBereich[f.typ - 2][1], f.erwartetBis);
        // Both numbers are padded to four places, so 37 and 105 read "  37 - 105".
        EXPECT_EQ(k.chkUseTippsumme(f.typ - 2)->text(),
                  QStringLiteral("%1 -%2").arg(f.erwartetVon, 4).arg(f.erwartetBis, 4));
    }
    WahlFlags.fill(0);
}

TEST_F(OptionenTest, FreshSettingsShowStandardRangesAndCloseStoresTheRowLimit)
{
    frmOptionen f;
    f.show();
    for (int i = 0; i < 9; ++i) {
        // Compared with the function that supplies the standards and not with fixed numbers; the
        // table test above holds the numbers themselves.
        const TippsummenGrenzen g = TippsummenGrenzenFuer(i + 2);
        EXPECT_EQ(von(f, i)->text(), QString::number(g.standardVon));
        EXPECT_EQ(bis(f, i)->text(), QString::number(g.standardBis));
    }
    EXPECT_TRUE(child<QRadioButton>(f, QStringLiteral("optFarbe(0)"))->isChecked());
    // The transfer settings are there for every player, the shipped placeholders shown.
    EXPECT_TRUE(child<QGroupBox>(f, QStringLiteral("sevFrame4"))->isVisibleTo(&f));
    EXPECT_EQ(child<QLineEdit>(f, QStringLiteral("txtWebServer"))->text(), QStringLiteral("https://www.example.org"));
    EXPECT_EQ(child<QLineEdit>(f, QStringLiteral("txtFTPServer"))->text(), QStringLiteral("ftp.example.org"));
    // Closing without any edit stores the row limit of 100 all the same, but no server, no tip-sum
    // range and no address file.
    f.close();
    EXPECT_EQ(ini(QStringLiteral("Transfer"), QStringLiteral("WebServer")), QStringLiteral("<fehlt>"));   // unchanged: not written
    EXPECT_EQ(ini(QStringLiteral("Programm"), QStringLiteral("MaxTippsLoad")), QStringLiteral("100"));
    EXPECT_EQ(ini(QStringLiteral("Tippsumme"), QStringLiteral("Von")), QStringLiteral("<fehlt>"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("kenoURL.txt"))));
}

TEST_F(OptionenTest, LoadShowsStoredSettingsAndKeepsTheSuppressedNotice)
{
    // Set before the window is built, which has to tick the matching button and take on the silver
    // background.
    Farbschema = 2;
    setIni(QStringLiteral("Programm"), QStringLiteral("MaxBar"), QStringLiteral("1"));
    setIni(QStringLiteral("Programm"), QStringLiteral("Buttontitel"), QStringLiteral("1"));
    setIni(QStringLiteral("Programm"), QStringLiteral("AskAtClose"), QStringLiteral("No"));
    setIni(QStringLiteral("Programm"), QStringLiteral("AskGroup"), QStringLiteral("no"));   // compared exactly
    setIni(QStringLiteral("Programm"), QStringLiteral("MaxTippsLoad"), QStringLiteral("250"));
    setIni(QStringLiteral("Programm"), QStringLiteral("MaxTippShow"), QStringLiteral("No"));
    setIni(QStringLiteral("Tippsumme"), QStringLiteral("Von"), QStringLiteral("40 70 90"));
    setIni(QStringLiteral("Tippsumme"), QStringLiteral("Bis"), QStringLiteral("100 150 190"));

    frmOptionen f;
    f.show();
    EXPECT_TRUE(child<QRadioButton>(f, QStringLiteral("optFarbe(2)"))->isChecked());
    EXPECT_TRUE(child<QRadioButton>(f, QStringLiteral("optSymbolgröße(1)"))->isChecked());
    EXPECT_TRUE(child<QCheckBox>(f, QStringLiteral("chkButtontitel"))->isChecked());
    // The boxes are ticked for "No". AskGroup holds "no" in lower case, which does not match, so
    // its box stays empty.
    EXPECT_TRUE(child<QCheckBox>(f, QStringLiteral("chkOptionen"))->isChecked());
    EXPECT_FALSE(child<QCheckBox>(f, QStringLiteral("chkGruppenspiel"))->isChecked());
    EXPECT_EQ(child<QLineEdit>(f, QStringLiteral("txtMaxTippsLoad"))->text(), QStringLiteral("250"));
    // Index 1 is type 3, the second stored value; index 2 below is type 4, the third. Index 3 has
    // no stored value any more and shows the standard of type 5.
    EXPECT_EQ(von(f, 1)->text(), QStringLiteral("70"));
    EXPECT_EQ(bis(f, 2)->text(), QStringLiteral("190"));
    EXPECT_EQ(von(f, 3)->text(), QStringLiteral("111"));   // missing values: standard on showing
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(0xE0, 0xDF, 0xE3));
    f.close();
    // Filling the row-limit box on loading is no edit of the user's.
    EXPECT_EQ(ini(QStringLiteral("Programm"), QStringLiteral("MaxTippShow")), QStringLiteral("No"));
    EXPECT_EQ(ini(QStringLiteral("Programm"), QStringLiteral("MaxTippsLoad")), QStringLiteral("250"));

    frmOptionen g;
    auto* limit = child<QLineEdit>(g, QStringLiteral("txtMaxTippsLoad"));
    // The box starts with the stored 250. The x is refused with one beep and the 5 is added at the
    // end, giving 2505.
    QTest::keyClicks(limit, QStringLiteral("x5"));
    EXPECT_EQ(limit->text(), QStringLiteral("2505"));
    EXPECT_EQ(platform::playedSounds().count(QStringLiteral("Beep")), 1);
    // Typing by the user empties the key at once, before the window closes. A key that had been
    // removed would read "<fehlt>" here.
    EXPECT_EQ(ini(QStringLiteral("Programm"), QStringLiteral("MaxTippShow")), QString());
    // 0 is no usable row limit, so closing stores the standard of 100 instead.
    limit->setText(QStringLiteral("0"));
    g.close();
    EXPECT_EQ(ini(QStringLiteral("Programm"), QStringLiteral("MaxTippsLoad")), QStringLiteral("100"));
}

TEST_F(OptionenTest, EachControlWritesItsKeyAtOnce)
{
    // The main window has to exist before the options are clicked, because the test checks that
    // its tool bar follows straight away.
    frmMain haupt;
    frmOptionen f;
    f.show();
    // The scheme reaches this window and the main window at once.
    const QString blatt = haupt.Coolbar1()->styleSheet();
    child<QRadioButton>(f, QStringLiteral("optFarbe(2)"))->click();
    EXPECT_EQ(Farbschema, 2);
    EXPECT_EQ(ini(QStringLiteral("Layout"), QStringLiteral("Color")), QStringLiteral("2"));
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(0xE0, 0xDF, 0xE3));
    EXPECT_NE(haupt.Coolbar1()->styleSheet(), blatt);
    child<QRadioButton>(f, QStringLiteral("optFarbe(1)"))->click();
    EXPECT_EQ(Farbschema, 1);
    EXPECT_EQ(ini(QStringLiteral("Layout"), QStringLiteral("Color")), QStringLiteral("1"));
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(0xEC, 0xE9, 0xD8));

    struct Box {
        const char* name;
        const char* key;
    };
    // The boxes start empty because nothing is stored. The first click ticks a box and writes
    // "No", the second clears it and writes "Yes"; a different starting state would swap the two
    // results.
    for (const Box& b : {Box{"chkOptionen", "AskAtClose"}, Box{"chkSystemauswahl_melden", "Systemauswahl_melden"},
                         Box{"chkGruppenspiel", "AskGroup"}}) {
        auto* c = child<QCheckBox>(f, QLatin1String(b.name));
        c->click();
        EXPECT_EQ(ini(QStringLiteral("Programm"), QLatin1String(b.key)), QStringLiteral("No")) << b.name;
        c->click();
        EXPECT_EQ(ini(QStringLiteral("Programm"), QLatin1String(b.key)), QStringLiteral("Yes")) << b.name;
    }

    // The main window's tool bar follows at once.
    child<QRadioButton>(f, QStringLiteral("optSymbolgröße(2)"))->click();
    EXPECT_EQ(ini(QStringLiteral("Programm"), QStringLiteral("MaxBar")), QStringLiteral("2"));
    // Stored as 0 although the box for the titles has not been clicked yet; the tool bar therefore
    // shows icons without text until the click further down.
    EXPECT_EQ(ini(QStringLiteral("Programm"), QStringLiteral("Buttontitel")), QStringLiteral("0"));
    EXPECT_EQ(haupt.Coolbar1()->iconSize(), QSize(52, 52));
    EXPECT_EQ(haupt.Coolbar1()->font().pointSize(), 10);
    EXPECT_EQ(haupt.Coolbar1()->toolButtonStyle(), Qt::ToolButtonIconOnly);
    child<QCheckBox>(f, QStringLiteral("chkButtontitel"))->click();
    EXPECT_EQ(ini(QStringLiteral("Programm"), QStringLiteral("Buttontitel")), QStringLiteral("1"));
    EXPECT_EQ(haupt.Coolbar1()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    // "Abbrechen" does nothing in this window.
    child<QPushButton>(f, QStringLiteral("cmdButton(1)"))->click();
    EXPECT_TRUE(f.isVisible());
    // Button 0 is the one that closes the window; button 1 before it must leave it open.
    child<QPushButton>(f, QStringLiteral("cmdButton(0)"))->click();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(OptionenTest, TipSumBoxesAreClampedAndCheckedWhenLeft)
{
    frmOptionen f;
    f.show();
    struct Fall {
        int i;
        bool von;
        const char* typed;
        const char* result;
    };
    // Index 0 is type 2, whose sums run from 1+2 = 3 to 69+70 = 139; index 8 is type 10, from 55
    // to 655. A lower value outside the range becomes the smallest sum, even if it was too large:
    // 900 gives 3, not 139. An upper value of 999 gives 139. The limits themselves are accepted,
    // as 655 and 55 show.
    const Fall faelle[] = {
        {0, true, "2", "3"},      {0, false, "999", "139"}, {0, true, "900", "3"},
        {8, false, "655", "655"}, {8, true, "54", "55"},    {8, true, "55", "55"},
        {0, true, "1x5", "15"},   // letters are dropped
    };
    for (const Fall& c : faelle) {
        QLineEdit* box = c.von ? von(f, c.i) : bis(f, c.i);
        eingeben(box, QLatin1String(c.typed));
        EXPECT_EQ(box->text(), QLatin1String(c.result)) << c.typed;
        // Put the standard back so the range check stays quiet.
        f.findChild<QPushButton*>(QStringLiteral("cmdStandard(%1)").arg(c.i))->click();
    }
    EXPECT_TRUE(platform::shownMessages().empty());

    // Another window becoming active does not leave the box: nothing is clamped yet.
    QLineEdit* box = von(f, 0);
    // Typed without the helper, which would leave the box at once. The 2 stays below the minimum
    // of 3 so that any clamping would be visible.
    box->clear();
    QTest::keyClicks(box, QStringLiteral("2"));
    for (const Qt::FocusReason grund : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent weg(QEvent::FocusOut, grund);
        QCoreApplication::sendEvent(box, &weg);
        EXPECT_EQ(box->text(), QStringLiteral("2"));
    }
    // Moving on with Tab is a real leaving, so the pending 2 now becomes 3.
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &tab);
    EXPECT_EQ(box->text(), QStringLiteral("3"));
    f.findChild<QPushButton*>(QStringLiteral("cmdStandard(0)"))->click();

    // Equal values are a valid range.
    eingeben(von(f, 1), QStringLiteral("100"));
    eingeben(bis(f, 1), QStringLiteral("100"));
    EXPECT_TRUE(platform::shownMessages().empty());

    // Back to 60 and 153. The 120 typed next is therefore still valid, and it takes the 110 in the
    // other box to turn the range round.
    child<QPushButton>(f, QStringLiteral("cmdStandard(1)"))->click();
    eingeben(von(f, 1), QStringLiteral("120"));
    EXPECT_TRUE(platform::shownMessages().empty());
    eingeben(bis(f, 1), QStringLiteral("110"));
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    const auto& m = platform::shownMessages()[0].request;
    EXPECT_EQ(m.text, QString::fromUtf8("Die Eingaben für den Kenotyp 3 sind falsch!\r\n"
                                        "Die Werte für diesen KenoTyp werden nun auf den Standard zurückgesetzt\r\n"
                                        "Achten Sie bei der Zahleneingabe darauf, daß der Minimalwert nicht größer "
                                        "als der Maximalwert sein darf."));
    EXPECT_EQ(m.flags, 64);
    EXPECT_EQ(m.title, QStringLiteral("Eingabefehler"));
    // Both boxes go back to the standard, not just the one that was left last.
    EXPECT_EQ(von(f, 1)->text(), QStringLiteral("60"));
    EXPECT_EQ(bis(f, 1)->text(), QStringLiteral("153"));
    // Nothing of it is stored.
    f.close();
    EXPECT_EQ(ini(QStringLiteral("Tippsumme"), QStringLiteral("Von")), QStringLiteral("<fehlt>"));
}

TEST_F(OptionenTest, NewStandardWritesVonAndBisOnlyWhenConfirmed)
{
    frmOptionen f;
    f.show();
    auto* knopf = child<QPushButton>(f, QStringLiteral("cmdNewStandard"));
    // Queued before the click, since the question is asked and answered within it. Answer 7 stores
    // nothing, answer 6 stores both lists.
    platform::queueMessageAnswer(7);
    knopf->click();
    EXPECT_EQ(MsgAntwort, QStringLiteral("7"));
    EXPECT_EQ(ini(QStringLiteral("Tippsumme"), QStringLiteral("Von")), QStringLiteral("<fehlt>"));

    // Drops the first question, so that entries 0 and 1 below are the question and the
    // confirmation of the second click.
    platform::clearMessages();
    platform::queueMessageAnswer(6);
    knopf->click();
    // One value per type from 2 to 10, separated by single blanks. It is the same form that
    // loading splits again, so the number and order of the values must not change.
    EXPECT_EQ(ini(QStringLiteral("Tippsumme"), QStringLiteral("Von")), QStringLiteral("37 60 85 111 139 167 196 225 255"));
    EXPECT_EQ(ini(QStringLiteral("Tippsumme"), QStringLiteral("Bis")), QStringLiteral("105 153 199 243 287 329 371 413 453"));
    ASSERT_EQ(platform::shownMessages().size(), 2u);
    EXPECT_EQ(platform::shownMessages()[0].request.flags, 36);
    EXPECT_EQ(platform::shownMessages()[0].request.title, QStringLiteral("neuen Standard setzen"));
    EXPECT_EQ(platform::shownMessages()[1].request.text, QStringLiteral("Die neuen Werte wurden als Standard gespeichert"));
    EXPECT_EQ(platform::shownMessages()[1].request.title, QStringLiteral("neuen Standard festlegen"));

    // The next window shows the stored ranges.
    eingeben(von(f, 0), QStringLiteral("50"));
    platform::queueMessageAnswer(6);
    knopf->click();
    f.close();
    frmOptionen g;
    g.show();
    EXPECT_EQ(von(g, 0)->text(), QStringLiteral("50"));
}

TEST_F(OptionenTest, TextPastedByTheContextMenuOrDroppedKeepsOnlyDigits)
{
    frmOptionen f;
    f.show();
    // "Einfügen" of the context menu: a blank would split the stored list and shift the
    // ranges of every later type.
    QLineEdit* box = von(f, 1);
    box->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("1 2"));
    // paste() does not go through key presses, so a filter on keys alone would let the blank in.
    // "1 2" has to become 12.
    box->paste();
    EXPECT_EQ(box->text(), QStringLiteral("12"));

    QLineEdit* zeilen = child<QLineEdit>(f, QStringLiteral("txtMaxTippsLoad"));
    QMimeData text;
    text.setText(QStringLiteral("2x5"));
    const QPoint mitte = zeilen->rect().center();
    // A drop is played as Qt delivers it: enter, move, then drop, each sent to the box itself.
    // Dropped text also bypasses the keyboard, and 2x5 must arrive as 25.
    QDragEnterEvent hinein(mitte, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zeilen, &hinein);
    QDragMoveEvent ueber(mitte, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zeilen, &ueber);
    QDropEvent ab(QPointF(mitte), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zeilen, &ab);
    EXPECT_EQ(zeilen->text(), QStringLiteral("25"));

    platform::queueMessageAnswer(6);
    child<QPushButton>(f, QStringLiteral("cmdNewStandard"))->click();
    // The pasted 12 stands in second place and the list still has nine values, so the ranges of
    // types 4 to 10 keep their places.
    EXPECT_EQ(ini(QStringLiteral("Tippsumme"), QStringLiteral("Von")), QStringLiteral("37 12 85 111 139 167 196 225 255"));
    f.close();
    EXPECT_EQ(ini(QStringLiteral("Programm"), QStringLiteral("MaxTippsLoad")), QStringLiteral("25"));
}

TEST_F(OptionenTest, ArchiveAddressKeepsOnlyItsFirstLineOnClose)
{
    // Blanks around the address and two further lines, to show what loading leaves out and what
    // closing writes back.
    testenv::writeFile(path(QStringLiteral("kenoURL.txt")), "  https://example.org/keno.zip  \r\nzweite\r\ndritte\r\n");
    SetKommandozeile(QStringList{QStringLiteral("DATA")});
    {
        // Each window lives in its own block and is gone before the file is checked or the next
        // window reads it.
        frmOptionen f;
        f.show();
        EXPECT_TRUE(child<QGroupBox>(f, QStringLiteral("sevFrame4"))->isVisible());
        EXPECT_EQ(child<QLineEdit>(f, QStringLiteral("txtURL"))->text(), QStringLiteral("https://example.org/keno.zip"));
        f.close();
    }
    // The file is rewritten with the trimmed first line and one line end; the other lines are not
    // kept.
    EXPECT_EQ(testenv::readFile(path(QStringLiteral("kenoURL.txt"))), "https://example.org/keno.zip\r\n");

    {
        frmOptionen f;
        auto* url = child<QLineEdit>(f, QStringLiteral("txtURL"));
        url->setText(QString::fromUtf8("https://example.org/zahlen-ä.zip"));
        f.reject();   // Escape closes as well
    }
    // The ä is stored as the single byte E4, not as the two bytes C3 A4 it has in UTF-8.
    EXPECT_EQ(testenv::readFile(path(QStringLiteral("kenoURL.txt"))), "https://example.org/zahlen-\xE4.zip\r\n");

    {
        frmOptionen f;
        child<QLineEdit>(f, QStringLiteral("txtURL"))->clear();
        f.close();   // an empty address leaves the file alone
    }
    EXPECT_EQ(testenv::readFile(path(QStringLiteral("kenoURL.txt"))), "https://example.org/zahlen-\xE4.zip\r\n");

    // Saved as UTF-8 by an editor: the mark is no part of the address.
    testenv::writeFile(path(QStringLiteral("kenoURL.txt")), "\xEF\xBB\xBFhttps://example.org/zahlen-\xC3\xA4.zip\n");
    frmOptionen f;
    EXPECT_EQ(child<QLineEdit>(f, QStringLiteral("txtURL"))->text(), QString::fromUtf8("https://example.org/zahlen-ä.zip"));
}

TEST_F(OptionenTest, TheServersOfTheDrawDataAreSetHereAndStoredOnClose)
{
    {
        frmOptionen f;
        f.show();
        auto* kennwort = child<QLineEdit>(f, QStringLiteral("txtFTPKennwort"));
        // The password is hidden on the screen, but the check below finds it in the settings file
        // exactly as it was typed.
        EXPECT_EQ(kennwort->echoMode(), QLineEdit::Password);
        child<QLineEdit>(f, QStringLiteral("txtURL"))->setText(QStringLiteral("http://127.0.0.1:8080/zedivar/kenoarchiv.zip"));
        child<QLineEdit>(f, QStringLiteral("txtWebServer"))->setText(QStringLiteral("http://127.0.0.1:8080"));
        child<QLineEdit>(f, QStringLiteral("txtFTPServer"))->setText(QStringLiteral("127.0.0.1:2121"));
        child<QLineEdit>(f, QStringLiteral("txtFTPBenutzer"))->setText(QStringLiteral("spieler"));
        kennwort->setText(QStringLiteral("geheim"));
        f.close();
    }
    // The archive address goes to its own file, while the four server fields go to the Transfer
    // section of the settings.
    EXPECT_EQ(testenv::readFile(path(QStringLiteral("kenoURL.txt"))), "http://127.0.0.1:8080/zedivar/kenoarchiv.zip\r\n");
    EXPECT_EQ(ini(QStringLiteral("Transfer"), QStringLiteral("WebServer")), QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(ini(QStringLiteral("Transfer"), QStringLiteral("FTPServer")), QStringLiteral("127.0.0.1:2121"));
    EXPECT_EQ(ini(QStringLiteral("Transfer"), QStringLiteral("FTPBenutzer")), QStringLiteral("spieler"));
    EXPECT_EQ(ini(QStringLiteral("Transfer"), QStringLiteral("FTPKennwort")), QStringLiteral("geheim"));
    // A new window reads the file again, so this shows that the stored server is also loaded.
    frmOptionen f;
    EXPECT_EQ(child<QLineEdit>(f, QStringLiteral("txtFTPServer"))->text(), QStringLiteral("127.0.0.1:2121"));
}

TEST_F(OptionenTest, SettingsThatCannotBeStoredAreReportedByTheCommandsThatStoreThem)
{
    frmOptionen f;
    f.show();
    // From here on writing the settings fails. The limit stays in force for both commands, the new
    // standard and the closing.
    platform::setDiskSpaceForTests(0);   // the settings file cannot be written
    platform::queueMessageAnswer(6);
    child<QPushButton>(f, QStringLiteral("cmdNewStandard"))->click();
    // The first message is the question, answered with 6; the second reports the failure and names
    // the file, in place of the usual confirmation.
    ASSERT_EQ(platform::shownMessages().size(), 2u);
    EXPECT_TRUE(platform::shownMessages()[1].request.text.startsWith(
        QStringLiteral("Die neuen Werte konnten nicht als Standard gespeichert werden.\r\nDie Datei ") + IniDatei))
        << platform::shownMessages()[1].request.text.toStdString();
    EXPECT_EQ(platform::shownMessages()[1].request.flags, 16);

    platform::clearMessages();
    child<QPushButton>(f, QStringLiteral("cmdButton(0)"))->click();   // Schließen
    // Lifted before the checks, because an ASSERT that fails leaves the test at once and the limit
    // would stay for the tests after it.
    platform::setDiskSpaceForTests(-1);
    // One message for the whole closing, however many settings it tried to store.
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_TRUE(platform::shownMessages()[0].request.text.startsWith(
        QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.")));
    EXPECT_EQ(ini(QStringLiteral("Programm"), QStringLiteral("MaxTippsLoad")), QStringLiteral("<fehlt>"));

    // A window that was never shown (closed at the program's end) stays silent.
    platform::clearMessages();
    platform::setDiskSpaceForTests(0);
    {
        // Never shown, so there is no user waiting at it: the same failing write must not bring up
        // a message.
        frmOptionen versteckt;
        versteckt.close();
    }
    platform::setDiskSpaceForTests(-1);
    EXPECT_TRUE(platform::shownMessages().empty());
}
