// The KENO-type window under the offscreen platform: load, the fields' rules, a run on the
// worker thread cancelled and one completed, and a system applied.
#include "core/globals.h"
#include "platform/codec1252.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "mainwindow/frmMain.h"
#include "selection/frmKenoType.h"
#include "selection/frmZahlenauswahl.h"
#include "support/fenster.h"
#include "support/hauptfenster.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class KenoTypeWindowTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        TippDatei = path("TIPPS/liste.KENO");
        testenv::writeFile(TippDatei, {});
    }
    void TearDown() override
    {
        WahlFlags.fill(0);
        Wahlzahlen.assign(1, 0);
        WahlzahlenText.clear();
        ProgramFolderTest::TearDown();
    }
    static void waehle(int n)
    {
        WahlFlags.fill(0);
        QStringList t;
        for (int z = 1; z <= n; ++z) {
            WahlFlags[static_cast<size_t>(z)] = 1;
            t << QStringLiteral("%1").arg(z, 2, 10, QLatin1Char('0'));
        }
        WahlFlags[0] = static_cast<uint8_t>(n);
        WahlzahlenText = t.join(QLatin1Char(' '));
    }
    void vorbelegen()
    {
        std::vector<TippSatz> v(3, testenv::makeTipp({1, 2, 3}));
        testenv::writeFile(TippDatei, serialize(v));
    }
    static void tippe(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
};

} // namespace

TEST_F(KenoTypeWindowTest, LoadSetsMaximaBoundsAndLocksTypesAboveTheCount)
{
    waehle(5);
    frmKenoType w;
    w.show();
    EXPECT_EQ(w.N(), 5);
    EXPECT_EQ(w.Panel(2)->text(), QStringLiteral("5 Zahlen"));
    EXPECT_EQ(w.modell().MaxTipps[3], 1.0);     // C(5, 5)
    for (int i = 0; i < 9; ++i) {
        const bool aus = i + 2 > 5;
        EXPECT_EQ(w.chkTyp(i)->isEnabled(), !aus) << i;
        EXPECT_EQ(w.txtAnzTipps(i)->isReadOnly(), aus) << i;
        EXPECT_EQ(w.chkWiederholungen(i)->isEnabled(), !aus) << i;
    }
    EXPECT_EQ(w.EZMAX(3)->text(), QStringLiteral("1"));
    EXPECT_EQ(w.EZMAX(0)->text(), QStringLiteral("0"));
    EXPECT_EQ(w.DEKMAX(0)->text(), QStringLiteral("5"));
    // tip-sum captions: the standard ranges without settings, the ones the generators apply
    EXPECT_EQ(w.chkUseTippsumme(0)->text(), QStringLiteral("  37 - 105"));
    EXPECT_EQ(w.modell().TSBereich[8][0], 255);
    EXPECT_FALSE(w.sevProgressBar1()->isVisible());
    EXPECT_FALSE(w.cmdButton(3)->isEnabled());
}

// The window's first frame shows its background only; its parts (types, each filter frame,
// the systems, the button row, the status bar) are drawn after it, until every control is.
TEST_F(KenoTypeWindowTest, PartsAreDrawnAfterTheFirstFrameUntilEveryControlIs)
{
    waehle(12);
    frmKenoType w;
    for (int f = 7; f <= 10; ++f)
        EXPECT_FALSE(w.frameCheck(f)->parentWidget()->updatesEnabled()) << f;
    for (const QWidget* c : std::initializer_list<const QWidget*>{w.chkTyp(0), w.EZMIN(0), w.flbSysteme(), w.cmdButton(0), w.Panel(1)})
        EXPECT_FALSE(c->updatesEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w.updatesEnabled());
    w.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return testenv::ungezeichnet(w).isEmpty(); }))
        << testenv::ungezeichnet(w).join(QStringLiteral(", ")).left(300).toStdString();
}

// A decade whose ten numbers are all chosen shows its count whole, and the field takes it.
TEST_F(KenoTypeWindowTest, AFullDecadeShowsTenAndTakesTen)
{
    waehle(12);
    frmKenoType w;
    w.show();
    EXPECT_EQ(w.DEKMAX(0)->text(), QStringLiteral("10"));
    EXPECT_EQ(w.DEKMAX(1)->text(), QStringLiteral("2"));
    tippe(w.DEKMIN(0)->edit(), QStringLiteral("10"));
    EXPECT_EQ(w.DEKMIN(0)->text(), QStringLiteral("10"));
    tippe(w.DEKMIN(1)->edit(), QStringLiteral("10"));
    EXPECT_EQ(w.DEKMIN(1)->text(), QStringLiteral("2"));   // held at the decade's count
}

// At the window's smallest size (a low screen) every heading, box and field keeps the height its
// text needs: what does not fit scrolls, nothing is squeezed.
TEST_F(KenoTypeWindowTest, AtItsSmallestSizeNothingIsSqueezed)
{
    waehle(12);
    frmKenoType w;
    w.show();
    w.resize(w.width(), 1);                         // held at its minimum height
    QCoreApplication::processEvents();
    ASSERT_LT(w.height(), 600);
    for (int c = 1; c <= 4; ++c) {
        const QLabel* l = w.findChild<QLabel*>(QStringLiteral("roLabel%1").arg(c));
        ASSERT_TRUE(l);
        EXPECT_GE(l->height(), l->heightForWidth(l->width())) << c;
    }
    for (int i = 0; i < 9; ++i) {
        EXPECT_GE(w.txtAnzTipps(i)->height(), w.txtAnzTipps(i)->minimumSizeHint().height()) << i;
        EXPECT_GE(w.chkTyp(i)->height(), w.chkTyp(i)->minimumSizeHint().height()) << i;
    }
    for (int d = 0; d < 10; ++d)
        EXPECT_GE(w.EZMAX(d)->height(), w.EZMAX(d)->minimumSizeHint().height()) << d;
    // The compute button stays in view inside its frame.
    const QWidget* rahmen = w.findChild<QWidget*>(QStringLiteral("sevFrame1"));
    EXPECT_TRUE(rahmen->rect().contains(w.cmdButton(3)->geometry()));
}

TEST_F(KenoTypeWindowTest, TipSumCaptionsComeFromTheSettings)
{
    platform::WritePrivateProfileString(QStringLiteral("Tippsumme"), QStringLiteral("Von"),
                                        QStringLiteral("37 60 85 111 139 167 196 225 255"), IniDatei);
    platform::WritePrivateProfileString(QStringLiteral("Tippsumme"), QStringLiteral("Bis"),
                                        QStringLiteral("105 153 199 243 287 329 371 413 453"), IniDatei);
    waehle(12);
    frmKenoType w;
    EXPECT_EQ(w.chkUseTippsumme(0)->text(), QStringLiteral("  37 - 105"));
    EXPECT_EQ(w.chkUseTippsumme(8)->text(), QStringLiteral(" 255 - 453"));
    EXPECT_EQ(w.modell().TSBereich[4][1], 287);
}

TEST_F(KenoTypeWindowTest, CountAndCheckValueFieldRules)
{
    waehle(12);
    frmKenoType w;
    w.show();
    // type 3, full system 220: typing 225 is cut to 220 with a message, and leaving the
    // field locks the options
    platform::queueMessageAnswer(1);
    tippe(w.txtAnzTipps(1), QStringLiteral("225"));
    EXPECT_EQ(w.txtAnzTipps(1)->text(), QStringLiteral("220"));
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.title, QStringLiteral("Eingabefehler"));
    EXPECT_TRUE(w.chkTyp(1)->isChecked());
    EXPECT_TRUE(w.cmdButton(3)->isEnabled());
    w.chkWiederholungen(1)->setChecked(true);
    w.txtAnzTipps(1)->setFocus();
    w.txtAnzTipps_LostFocus(1);
    EXPECT_FALSE(w.chkWiederholungen(1)->isEnabled());
    EXPECT_EQ(w.chkWiederholungen(1)->checkState(), Qt::PartiallyChecked);
    tippe(w.txtAnzTipps(1), QStringLiteral("219"));
    w.txtAnzTipps_LostFocus(1);
    EXPECT_TRUE(w.chkWiederholungen(1)->isEnabled());
    EXPECT_EQ(w.chkWiederholungen(1)->checkState(), Qt::Checked);   // the tick comes back

    // unticking keeps the count in the tag, ticking again brings it back
    w.chkTyp(1)->setChecked(false);
    EXPECT_EQ(w.txtAnzTipps(1)->text(), QStringLiteral("0"));
    w.chkTyp(1)->setChecked(true);
    EXPECT_EQ(w.txtAnzTipps(1)->text(), QStringLiteral("219"));

    // A key that leaves a count at 0 clears its type; the 0 stays selected, so the digits
    // typed next replace it (type 6 of 12 numbers: at most 924, three digits).
    QLineEdit* anzahl = w.txtAnzTipps(4);
    w.chkTyp(4)->setChecked(true);
    QTest::keyClick(anzahl, Qt::Key_Home);
    EXPECT_FALSE(w.chkTyp(4)->isChecked());
    QTest::keyClicks(anzahl, QStringLiteral("920"));
    EXPECT_EQ(anzahl->text(), QStringLiteral("920"));
    EXPECT_TRUE(w.chkTyp(4)->isChecked());

    // check value of type 7 (its rule: the model's test): 4 -> message, 5
    platform::clearMessages();
    w.txtDelemiter(5)->setText(QStringLiteral("4"));
    w.txtDelemiter_LostFocus(5);
    EXPECT_EQ(w.txtDelemiter(5)->text(), QStringLiteral("5"));
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.title, QStringLiteral("Eingabefehler"));
    EXPECT_FALSE(w.txtDelemiter(4)->isEnabled());    // type 6 keeps 6

    // filter fields: bounds and the caption click
    EXPECT_EQ(w.EZMAX(3)->obereGrenze(), 1);
    w.EZMAX(3)->setText(QStringLiteral("5"));
    EXPECT_EQ(w.EZMAX(3)->text(), QStringLiteral("1"));
    w.DEKMIN(0)->setText(QStringLiteral("2"));
    w.Filterfeld_CaptionClick(w.DEKMIN(0));
    EXPECT_EQ(w.DEKMIN(1)->text(), QStringLiteral("2"));
    EXPECT_EQ(w.DEKMIN(2)->text(), QStringLiteral("0"));      // no chosen number in 21-30
}

TEST_F(KenoTypeWindowTest, RunCancelledAndCompletedOnTheWorker)
{
    waehle(30);
    frmKenoType w;
    w.show();
    // the full system of type 8 out of 30 (5,852,925 rows), cancelled while it runs
    tippe(w.txtAnzTipps(6), QStringLiteral("5852925"));
    w.txtAnzTipps_LostFocus(6);
    // "Ab&brechen" as soon as the first rows are in the list
    bool gesperrt = false;
    QTimer wache;
    wache.setInterval(1);
    QObject::connect(&wache, &QTimer::timeout, &w, [&] {
        if (QFile(TippDatei).size() == 0)
            return;
        wache.stop();
        gesperrt = !w.cmdButton(0)->isEnabled() && !w.txtAnzTipps(0)->isEnabled() && w.cmdButton(1)->isEnabled()
                   && w.laeuft();
        QTest::mouseClick(w.cmdButton(1), Qt::LeftButton);
    });
    wache.start();
    w.cmdButton_Click(3);
    EXPECT_TRUE(gesperrt);
    const qint64 zeilen = QFile(TippDatei).size() / TippSatz::Size;
    EXPECT_GT(zeilen, 0);
    EXPECT_LE(zeilen, 5852925);      // on a busy machine the walk may end before the click
    EXPECT_EQ(QFile(TippDatei).size() % TippSatz::Size, 0);
    // A cancel is said as such, with the rows the list holds; never "FERTIG".
    EXPECT_EQ(w.Panel(3)->text(), (zeilen < 5852925 ? QStringLiteral("ABBRUCH: ") : QStringLiteral("FERTIG: "))
                                      + QLocale(QLocale::German).toString(zeilen) + QStringLiteral(" Tippreihen"));
    EXPECT_FALSE(w.cmdButton(3)->isEnabled());
    EXPECT_FALSE(w.cmdButton(1)->isEnabled());
    EXPECT_TRUE(w.cmdButton(0)->isEnabled());
    EXPECT_EQ(w.chkWiederholungen(6)->checkState(), Qt::PartiallyChecked);

    // a type whose filters admit no tip runs until "Ab&brechen": 5 numbers never touch 7 decades
    w.chkTyp(6)->setChecked(false);
    testenv::writeFile(TippDatei, {});
    w.frameCheck(10)->setChecked(true);
    w.DEKAnz(0)->setText(QStringLiteral("7"));
    tippe(w.txtAnzTipps(3), QStringLiteral("10"));
    QTimer::singleShot(50, &w, [&] { QTest::mouseClick(w.cmdButton(1), Qt::LeftButton); });
    w.cmdButton_Click(3);
    EXPECT_EQ(QFile(TippDatei).size(), 0);
    EXPECT_EQ(w.Panel(3)->text(), QStringLiteral("ABBRUCH: 0 Tippreihen"));
    w.frameCheck(10)->setChecked(false);
    vorbelegen();

    // types 5 (random-rank, tip-sum range) and 8 (even use): the question once, "&Löschen"
    w.chkTyp(6)->setChecked(false);
    tippe(w.txtAnzTipps(3), QStringLiteral("40"));
    w.chkUseTippsumme(3)->setChecked(true);
    tippe(w.txtAnzTipps(6), QStringLiteral("25"));
    w.txtAnzTipps_LostFocus(6);
    platform::clearMessages();
    platform::queueMessageAnswer(7);
    w.cmdButton_Click(3);
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.title, QStringLiteral("Tippliste ist nicht leer"));
    const auto r = readAllTipps(TippDatei);
    ASSERT_EQ(r.size(), 65u);
    for (size_t i = 0; i < r.size(); ++i) {
        const int k = i < 40 ? 5 : 8;
        int summe = 0, zahlen = 0;
        for (uint8_t z : r[i].z) {
            summe += z;
            zahlen += z != 0;
        }
        EXPECT_EQ(zahlen, k) << i;
        if (k == 5) {
            EXPECT_TRUE(summe >= w.modell().TSBereich[3][0] && summe <= w.modell().TSBereich[3][1]);
        }
    }
    EXPECT_EQ(w.Panel(3)->text(), QStringLiteral("FERTIG: 65 Tippreihen"));
}

TEST_F(KenoTypeWindowTest, SystemAppliedFromTheList)
{
    waehle(5);
    testenv::writeFile(path("Systeme/3_5_2.txt"), platform::toCp1252(QStringLiteral("1,2,3\r\n3;4;5\r\n")));
    platform::WritePrivateProfileString(QStringLiteral("Programm"), QStringLiteral("Systemauswahl_melden"), QStringLiteral("No"), IniDatei);
    frmKenoType w;
    w.show();
    ASSERT_EQ(w.flbSysteme()->count(), 1);
    EXPECT_EQ(w.flbSysteme()->item(0)->text(), QStringLiteral("03_05_00002.TXT"));
    w.flbSysteme()->setCurrentRow(0);
    w.flbSysteme_Click();
    EXPECT_EQ(w.lstInfo()->count(), 3);
    EXPECT_TRUE(w.cmdSystem()->isEnabled());
    w.cmdSystem_Click();
    EXPECT_FALSE(w.cmdSystem()->isEnabled());
    EXPECT_EQ(w.flbSysteme()->item(0)->text(), QStringLiteral("03_05_00002.txt"));
    EXPECT_EQ(testenv::zahlenVon(readAllTipps(TippDatei)), (std::vector<std::vector<int>>{{1, 2, 3}, {3, 4, 5}}));
    EXPECT_EQ(w.Panel(3)->text(), QStringLiteral("Status: 2 Tippreihen"));
}

class KenoTypeZurueck : public HauptfensterTest {};

// "&Zurück" goes through the main window: the number selection opens modeless, without owner,
// with the numbers it remembers, once the KENO-type window has closed.
TEST_F(KenoTypeZurueck, OpensTheNumberSelectionThroughTheMainWindow)
{
    const auto haupt = fenster(path("TIPPS/liste.KENO"));
    WahlzahlenText = QStringLiteral("03 17 45");
    auto auswahl = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* z = qobject_cast<frmZahlenauswahl*>(w); z && z->isVisible())
                return QPointer<frmZahlenauswahl>(z);
        return QPointer<frmZahlenauswahl>();
    };
    frmKenoType k(haupt.get());
    k.show();
    QTest::mouseClick(k.cmdButton(2), Qt::LeftButton);
    EXPECT_FALSE(k.isVisible());
    const QPointer<frmZahlenauswahl> z = auswahl();
    ASSERT_TRUE(z);
    EXPECT_FALSE(z->isModal());
    EXPECT_EQ(z->parentWidget(), nullptr);
    EXPECT_EQ(z->modell().gewaehlteZahlen(), (std::vector<int>{3, 17, 45}));
    z->close();
}
