/*
 * Drives the information window and the gambling notice window through their real widgets, which
 * are found by object name, and checks what the user would see or set off. Messages and program
 * starts are read back from the lists in platform::shownMessages() and platform::shellCalls(), so
 * a test counts the entries before it looks into one. The fixture pins the version text and the
 * search folders for the system information program. The tests on placement and colours change
 * further globals, which the windows take up when they are built or shown, and put them back
 * themselves. Pixel values are worked out from twips with the screen's own resolution, so no fixed
 * DPI is assumed.
 */
#include "core/globals.h"
#include "mainwindow/frmInfo.h"
#include "mainwindow/frmSpielsucht.h"
#include "mainwindow/modInfo.h"
#include "platform/msgbox.h"
#include "platform/shell.h"
#include "support/testenv.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest/QTest>

using namespace tipplisten;

// Holds the two globals that would make results depend on the build or the machine: the version
// text, which ends up in the mail body and in a label, and the folders searched for a system
// information program.
class InfoTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        version_ = Version;
        Version = QStringLiteral("1.2.3");
        // With an empty list no program is found, whatever the machine has installed. A test that
        // wants a hit sets its own folder.
        setSystemInfoSuchpfade(QStringList{});
    }
    void TearDown() override
    {
        Version = version_;
        // Not an empty list here: that would itself be a setting, the one under which nothing is
        // found.
        setSystemInfoSuchpfade(std::nullopt);
        ProgramFolderTest::TearDown();
    }
    QString version_;
};

TEST(Mailto, SubjectAndBodyArePercentEncoded)
{
    // The body holds characters that would otherwise end or split the link: # becomes %23, =
    // becomes %3D and the line break %0D%0A. Letters outside ASCII are encoded byte by byte from
    // UTF-8, so ö gives %C3%B6. The @ of the address stays as it is.
    EXPECT_EQ(MailtoLink(QStringLiteral("vertrieb@example.org"), QString::fromUtf8("Größe & mehr?"),
                         QStringLiteral("a#b=c\r\nd/e")),
              QStringLiteral("mailto:vertrieb@example.org?Subject=Gr%C3%B6%C3%9Fe%20%26%20mehr%3F&Body=a%23b%3Dc%0D%0Ad%2Fe"));
}

TEST_F(InfoTest, EmailNeedsARecipientAndAnyListLinePicksTheAddress)
{
    frmInfo f;
    f.show();
    // No line of the list has been picked yet, so the button has no address to write to and must
    // answer with a message instead of a mail link.
    f.findChild<QPushButton*>(QStringLiteral("cmdButton(2)"))->click();
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.text, QString::fromUtf8("Wählen Sie zuerst Vertrieb oder Support"));
    EXPECT_EQ(platform::shownMessages()[0].request.flags, 0);
    EXPECT_EQ(platform::shownMessages()[0].request.title, QStringLiteral("Quotara"));
    EXPECT_TRUE(platform::shellCalls().empty());

    auto* liste = f.findChild<QListWidget*>(QStringLiteral("lstDisclaimerA"));
    ASSERT_EQ(liste->count(), 8);
    // Row 0 is not the address line, yet the selection has to end on row 6 and leave row 0
    // unmarked. The window is shown first because the click position comes from the laid out list.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(0)).center());
    EXPECT_EQ(liste->currentRow(), 6);
    EXPECT_TRUE(liste->item(6)->isSelected());
    EXPECT_FALSE(liste->item(0)->isSelected());
    EXPECT_EQ(f.EmailAdresse, QStringLiteral("vertrieb@example.org"));

    f.findChild<QPushButton*>(QStringLiteral("cmdButton(2)"))->click();
    ASSERT_EQ(platform::shellCalls().size(), 1u);
    EXPECT_EQ(platform::shellCalls()[0].verb, QStringLiteral("open"));
    // The 1.2.3 in the body comes from SetUp. The slash in the subject and the colon at the end of
    // the body are encoded too.
    EXPECT_EQ(platform::shellCalls()[0].target,
              QStringLiteral("mailto:vertrieb@example.org?Subject=Anregung%2FFrage%20zu%20Quotara"
                             "&Body=Ich%20bin%20im%20Besitz%20von%20Quotara%20Version%201.2.3."
                             "%20Ich%20habe%20folgende%20Anregung%20oder%20Frage%20zum%20Programm%3A"));
}

TEST_F(InfoTest, KeyboardUsersPickTheAddressByMovingThroughTheList)
{
    frmInfo f;
    f.show();
    auto* liste = f.findChild<QListWidget*>(QStringLiteral("lstDisclaimerA"));
    liste->setFocus();
    // A single key press is enough: from wherever the list starts, the move is led to row 6, and
    // the address is set as with a mouse click.
    QTest::keyClick(liste, Qt::Key_Down);
    EXPECT_EQ(liste->currentRow(), 6);
    EXPECT_EQ(f.EmailAdresse, QStringLiteral("vertrieb@example.org"));
    f.findChild<QPushButton*>(QStringLiteral("cmdButton(2)"))->click();
    EXPECT_TRUE(platform::shownMessages().empty());
    ASSERT_EQ(platform::shellCalls().size(), 1u);
    // The beginning of the link is enough here, since the mouse test compares the whole of it.
    EXPECT_TRUE(platform::shellCalls()[0].target.startsWith(QStringLiteral("mailto:vertrieb@example.org?")));
}

TEST_F(InfoTest, SystemButtonStartsAnInstalledProgramOrSaysThereIsNone)
{
    frmInfo f;
    auto* knopf = f.findChild<QPushButton*>(QStringLiteral("cmdButton(1)"));
    // SetUp left the search list empty, so this click must end in the message.
    knopf->click();
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.text, QString::fromUtf8("Systeminformationsprogramm zur Zeit nicht verfügbar."));
    EXPECT_EQ(platform::shownMessages()[0].request.flags, 0);
    EXPECT_EQ(platform::shownMessages()[0].request.title, QString());
    EXPECT_TRUE(platform::shellCalls().empty());

    const QString bin = path(QStringLiteral("bin"));
    const QString programm = testenv::writeFile(bin + QStringLiteral("/kinfocenter"), "#!/bin/sh\n");
    // The execute permission makes the script count as a program that can be started.
    QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Changed while the window is already open: the folders are searched on the click, not when
    // the window is built, so the same button now succeeds.
    setSystemInfoSuchpfade(QStringList{bin});
    knopf->click();
    ASSERT_EQ(platform::shellCalls().size(), 1u);
    EXPECT_EQ(platform::shellCalls()[0].verb, QStringLiteral("start"));
    EXPECT_EQ(platform::shellCalls()[0].target, programm);
    // Still the one message from the first click; the successful start adds none.
    EXPECT_EQ(platform::shownMessages().size(), 1u);
}

TEST_F(InfoTest, LicenceTextAndPlacementInTheWorkArea)
{
    QDir().mkpath(path(QStringLiteral("DOKUMENTE")));
    QFile::copy(QStringLiteral(QUOTARA_DIST "/Dokumente/Lizenztext.rtf"), path(QStringLiteral("DOKUMENTE/Lizenztext.rtf")));
    // The three globals describe the work area in twips. They are kept here and put back once both
    // placements are checked.
    const int breite = FensterBreite, oben = FensterTop, hoehe = FensterHoehe;
    // A twip is 1/1440 inch. At 96 dpi that makes 15 twips a pixel, so the window's 14760 twips
    // are 984 pixels.
    const double proTwip = QGuiApplication::primaryScreen()->logicalDotsPerInchX() / 1440.0;
    const double proTwipY = QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 1440.0;
    const QRect verfuegbar = QGuiApplication::primaryScreen()->availableGeometry();
    // Narrower than the window's 14760 twips: centring gives (12000 - 14760) / 2 = -1380 twips,
    // which is 92 pixels left of the edge at 96 dpi.
    FensterBreite = 12000;
    {
        frmInfo f;
        // Checked before show(), so the text has to be loaded while the window is being built.
        EXPECT_TRUE(f.findChild<QTextBrowser*>(QStringLiteral("rtbLizenz"))->toPlainText().contains(
            QString::fromUtf8("Lizenzvereinbarung für Quotara")));
        f.show();
        // The frame geometry includes borders that the window system adds, so it is read after the
        // window has appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        // Centred on a narrower work area it would start left of the screen: moved onto it.
        EXPECT_EQ(f.frameGeometry().x(), verfuegbar.x());
        EXPECT_EQ(f.frameGeometry().width(), std::min(qRound(14760 * proTwip), verfuegbar.width()));
    }
    // Centred the same way, the whole window (borders included) fills the work area's
    // height and does not reach below it; kept inside the screen's available area.
    FensterBreite = 20000;
    FensterTop = 1500;
    FensterHoehe = 7200;
    {
        frmInfo f;
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        const int b = qRound(14760 * proTwip);
        // The left edge is (20000 - 14760) / 2 = 2620 twips. At 96 dpi the wanted rectangle is x
        // 175, y 100, 984 wide and 480 high.
        const QRect gewuenscht(qRound(2620 * proTwip), qRound(1500 * proTwipY), b, qRound(7200 * proTwipY));
        EXPECT_TRUE(verfuegbar.contains(f.frameGeometry()));
        EXPECT_EQ(f.frameGeometry().top(), gewuenscht.top());
        EXPECT_EQ(f.frameGeometry().height(), gewuenscht.height());
        EXPECT_EQ(f.frameGeometry().width(), std::min(b, verfuegbar.width()));
        // On a screen too small for the wanted rectangle the window is moved or narrowed, so the
        // exact comparison holds just where it fits.
        if (verfuegbar.contains(gewuenscht)) {
            EXPECT_EQ(f.frameGeometry(), gewuenscht);
        }
        EXPECT_LT(f.height(), f.frameGeometry().height());
    }
    FensterBreite = breite;
    FensterTop = oben;
    FensterHoehe = hoehe;
    QFile::remove(path(QStringLiteral("DOKUMENTE/Lizenztext.rtf")));
    // Without the licence file the window still opens, with an empty box and no message.
    frmInfo leer;
    EXPECT_TRUE(leer.findChild<QTextBrowser*>(QStringLiteral("rtbLizenz"))->toPlainText().isEmpty());
    EXPECT_TRUE(platform::shownMessages().empty());
}

TEST_F(InfoTest, SchemeTwoGivesSilverLabelsWithBlackCopiesUpAndLeft)
{
    const int schema = Farbschema;
    Farbschema = 2;
    frmInfo f;
    f.show();
    // The window has taken its colours by now, so the global can go back before the first check
    // that might end the test.
    Farbschema = schema;
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(0xE0, 0xDF, 0xE3));
    // The shadow's offset follows the text size: 60 twips for the 48-point title, in proportion
    // (at least a pixel) for the 12-point subtitle and the 14.25-point version.
    const double proTwip = QGuiApplication::primaryScreen()->logicalDotsPerInchX() / 1440.0;
    // At 96 dpi: 60 twips are 4 pixels, 15 twips are 1, and 60 * 14.25 / 48 = 17.8 twips round to
    // 1. The lower bound of 1 keeps the copy from covering its label exactly at low resolutions.
    const struct {
        const char* name;
        int versatz;
    } schatten[] = {{"lblTitle", qRound(60 * proTwip)},
                    {"lblSubTitel", std::max(1, qRound(15 * proTwip))},
                    {"lblVersion", std::max(1, qRound(60 * 14.25 / 48 * proTwip))}};
    for (const auto& [name, versatz] : schatten) {
        SCOPED_TRACE(name);
        // Index 0 is the silver label, index 1 its black copy, of the same size but moved up and
        // left.
        auto* unten = f.findChild<QLabel*>(QStringLiteral("%1(0)").arg(QLatin1String(name)));
        auto* oben = f.findChild<QLabel*>(QStringLiteral("%1(1)").arg(QLatin1String(name)));
        ASSERT_TRUE(unten && oben);
        EXPECT_FALSE(unten->text().isEmpty());
        EXPECT_EQ(oben->text(), unten->text());
        EXPECT_EQ(oben->geometry(), unten->geometry().translated(-versatz, -versatz));
        EXPECT_EQ(unten->palette().color(QPalette::WindowText), QColor(0xC0, 0xC0, 0xC0));
        EXPECT_EQ(oben->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblVersion(0)"))->text(), QStringLiteral("Version 1.2.3"));
}

TEST_F(InfoTest, NoticeShowsTheShippedPageOverTheWorkArea)
{
    // The page has to be in place before the window is built, because its text is read without
    // showing the window.
    QDir().mkpath(path(QStringLiteral("Dokumente")));
    QFile::copy(QStringLiteral(QUOTARA_DIST "/Dokumente/Spielsucht.htm"), path(QStringLiteral("Dokumente/Spielsucht.htm")));
    frmSpielsucht f;
    EXPECT_EQ(f.windowTitle(),
              QString::fromUtf8("Quotara - Informationen zur Spielsucht-Prävention, Jugendschutz und Gewinnwahrscheinlichkeiten"));
    const QString text = f.findChild<QTextBrowser*>(QStringLiteral("WebBrowser1"))->toPlainText();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Glücksspiel kann süchtig machen")));
    EXPECT_TRUE(text.contains(QStringLiteral("1 : 2.147.180,74")));
    // The whole window, title bar and borders included, covers the work area.
    f.show();
    EXPECT_EQ(f.frameGeometry(), QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_LT(f.height(), f.frameGeometry().height());
}

TEST_F(InfoTest, NoticeOpensItsWebAddressesInTheBrowserAndKeepsAnchorsInThePage)
{
    QDir().mkpath(path(QStringLiteral("Dokumente")));
    QFile::copy(QStringLiteral(QUOTARA_DIST "/Dokumente/Spielsucht.htm"), path(QStringLiteral("Dokumente/Spielsucht.htm")));
    frmSpielsucht f;
    f.show();
    auto* browser = f.findChild<QTextBrowser*>(QStringLiteral("WebBrowser1"));
    // Clicks the middle of a text shown on the page.
    const auto klicken = [browser](const QString& text) {
        const QTextCursor fund = browser->document()->find(text);
        EXPECT_FALSE(fund.isNull()) << text.toStdString();
        QTextCursor mitte(browser->document());
        // Halfway between the ends of the match, so the click lands inside the link and not on its
        // border.
        mitte.setPosition((fund.selectionStart() + fund.selectionEnd()) / 2);
        browser->setTextCursor(mitte);
        // Scroll first: cursorRect() gives viewport coordinates, which are only right for the
        // click once the text is in view.
        browser->ensureCursorVisible();
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(mitte).center());
    };
    for (const char* adresse : {"www.check-dein-spiel.de", "www.spielen-mit-verantwortung.de", "www.dhs.de"}) {
        SCOPED_TRACE(adresse);
        platform::shellCalls().clear();
        klicken(QLatin1String(adresse));
        ASSERT_EQ(platform::shellCalls().size(), 1u);
        EXPECT_EQ(platform::shellCalls()[0].target, QStringLiteral("https://") + QLatin1String(adresse));
    }
    platform::shellCalls().clear();
    // The clicks before may have left the page scrolled down, so the check for a position above 0
    // starts from the top.
    browser->verticalScrollBar()->setValue(0);
    klicken(QStringLiteral("Hilfe und Beratung"));
    EXPECT_TRUE(platform::shellCalls().empty());
    EXPECT_GT(browser->verticalScrollBar()->value(), 0);
    // The page is still the loaded one: neither the web links nor the anchor replaced it.
    // toLocalFile() leaves out the anchor part of the address.
    EXPECT_TRUE(browser->source().toLocalFile().endsWith(QStringLiteral("Dokumente/Spielsucht.htm")));
}
