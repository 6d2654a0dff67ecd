// A new player's way through the number selection, from the main window's "Neu" to the
// KENO-type window, and back to the list's numbers when the list is opened again.
#include "core/globals.h"
#include "core/modCheck.h"
#include "core/modZiehungen.h"
#include "mainwindow/frmMain.h"
#include "platform/atomicfile.h"
#include "platform/filedialog.h"
#include "platform/modal_ui.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "selection/frmGruppenspiel.h"
#include "selection/frmKenoType.h"
#include "selection/frmZahlenauswahl.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace auswahl;

namespace {

// Gives each test a program folder with a known history of 30 draws and an empty selection, so
// that the weights and the "last drawn" message can be worked out by hand.
class SpielerTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        QDir().mkpath(path("TIPPS"));
        TippsJeSchein = 5;
        WahlzahlenText.clear();
        WahlFlags.fill(0);
        Wahlzahlen.clear();
        // 30 draws: draw 10 holds 41..60, yesterday's draw (30) 21..40, every other 3..20, 61, 62.
        std::vector<ZiehungsSatz> recs(30);
        for (int i = 0; i < 30; ++i) {
            recs[i].setDatum(QStringLiteral("%1.11.2026").arg(i + 1, 2, 10, QLatin1Char('0')));
            for (int k = 0; k < 20; ++k)
                recs[i].z[k] = static_cast<uint8_t>(i == 9 ? 41 + k : i == 29 ? 21 + k : k < 18 ? 3 + k : 61 + k - 18);
        }
        // Both files get the same bytes; within each record the twenty numbers already ascend.
        ASSERT_TRUE(platform::replaceFileContents(KenoDatPfad(), serialize(recs)));
        ASSERT_TRUE(platform::replaceFileContents(KenoSortDatPfad(), serialize(recs)));
        // The history is discarded after the files are written, so that draws held from an earlier
        // test do not stand in for these. AnzahlZiehungen has to match the 30 records.
        Ziehungshistorie::verwerfen();
        AnzahlZiehungen = 30;
    }
    void TearDown() override
    {
        TippDatei.clear();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(SpielerTest, NewListToTheKenoTypeWindowAndBack)
{
    frmMain haupt;
    haupt.show();
    // Leftover messages or dialog handlers would be taken for those of this test, so both queues
    // start empty.
    platform::clearMessages();
    platform::clearModals();

    const QString liste = path("TIPPS/Mein Tipp.KENO");
    // The name is queued without an extension; the list is expected under the same name with
    // ".KENO" added.
    platform::queueFileName(path("TIPPS/Mein Tipp"));
    platform::queueMessageAnswer(7);                 // no group play
    std::vector<int> zufall;
    QString kenoType;
    // The handlers and answers are queued in advance because the dialogs run inside mnuDatei_Click
    // below. The lambda captures local variables by reference, which works because that call
    // returns before they go out of scope.
    platform::queueModalHandler([&](QDialog* d) {
        auto* w = qobject_cast<frmZahlenauswahl*>(d);
        if (!w)
            return 0;
        Zahlenauswahl& m = w->modell();
        w->lblKugelziffer(1)->click();
        w->lblKugelziffer(2)->click();
        w->chkReihe(9)->click();                    // 64 .. 70
        EXPECT_EQ(w->cmbZiehung()->currentText(), QStringLiteral("30.11.2026"));
        w->cmdLastRecord()->click();                // yesterday: 21 .. 40
        // 1 and 2, the seven numbers 64 to 70 and the twenty of yesterday's draw do not overlap: 2
        // + 7 + 20 = 29.
        EXPECT_EQ(m.anzahlGewaehlt(), 29);
        QTest::keyClick(w, Qt::Key_A, Qt::NoModifier);
        EXPECT_TRUE(w->chkBlockeGruppe(0)->isChecked());
        // 70 numbers less the 29 chosen leaves 41.
        EXPECT_EQ(m.FreieZahlen, 41);

        w->optGewichtung(2)->click();               // "nach Ausbleibern"
        // 41 was last drawn in draw 10 of 30, which counts as 30 - 10 + 1 = 21 draws ago. The
        // division comes first and in integers: 999 / 31 = 32, so the weight is 21 * 32 = 672;
        // multiplying first would give 676.
        EXPECT_EQ(m.Zahlengewicht[41], 21 * (999 / 31));
        w->cmdZufall()->click();
        zufall = m.gewaehlteZahlen();
        for (int n : zufall) {
            EXPECT_NE(m.buchstabe(n), 0) << n;
            // A second click on a chosen number takes it out again, so the selection is empty
            // before 41 to 48 are clicked.
            w->lblKugelziffer(n)->click();
        }

        for (int n = 41; n <= 48; ++n)
            w->lblKugelziffer(n)->click();
        EXPECT_TRUE(w->cmdButton(4)->isEnabled());
        platform::queueMessageAnswer(6);            // keep the combination
        w->cmdButton(4)->click();
        // This inner handler must be queued before the click on button 0, since the window it
        // answers opens during that click. It notes the window's name and closes it with 0.
        platform::queueModalHandler([&](QDialog* k) {
            kenoType = k->objectName();
            return 0;
        });
        w->cmdButton(0)->click();
        return 0;
    });
    haupt.mnuDatei_Click(0);

    EXPECT_EQ(TippDatei, liste);
    EXPECT_EQ(zufall.size(), 12u);
    EXPECT_EQ(kenoType, QStringLiteral("frmKenoType"));
    bool gefragt = false;
    // Other messages may have been shown as well, so the whole log is searched for one that starts
    // with this text. The 21 is the same distance as in the weight above: all eight numbers were
    // last drawn in draw 10.
    for (const auto& s : platform::shownMessages())
        gefragt = gefragt
                  || s.request.text.startsWith(
                      QStringLiteral("8 Zahlen dieser 8er Zahlenkombination wurden zuletzt vor 21 Ziehungen gezogen."));
    EXPECT_TRUE(gefragt);
    const auto rows = readAllTipps(liste);
    // The row is read by index below, so a list without exactly one row ends the test here.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(testenv::zahlenVon(rows)[0], (std::vector<int>{41, 42, 43, 44, 45, 46, 47, 48}));
    EXPECT_EQ(rows[0].einsatz, 100);
    EXPECT_EQ(haupt.Tag, QStringLiteral("41 42 43 44 45 46 47 48"));
    // No Temp.ini may be left behind once the selection is done.
    EXPECT_FALSE(QFile::exists(path("Temp.ini")));

    // The list opened again: the selection lights the same numbers.
    platform::queueFileName(liste);
    haupt.mnuDatei_Click(1);
    std::vector<int> wieder;
    // If a different dialog opened, wieder would stay empty and the comparison below would fail.
    platform::queueModalHandler([&](QDialog* d) {
        if (auto* w = qobject_cast<frmZahlenauswahl*>(d))
            wieder = w->modell().gewaehlteZahlen();
        return 0;
    });
    haupt.mnuEdit_Click(0);
    EXPECT_EQ(wieder, (std::vector<int>{41, 42, 43, 44, 45, 46, 47, 48}));
}

// The fields that select their text on entry do so on a click too, wherever the click lands:
// the digits typed next replace the text instead of going in beside it.
TEST_F(SpielerTest, AClickIntoASelectingFieldLetsTheNextDigitsReplaceIt)
{
    TippDatei = path("TIPPS/liste.KENO");
    WahlFlags.fill(0);
    QStringList zahlen;
    for (int z = 1; z <= 10; ++z) {
        // The globals are filled before the two windows are constructed. Slot 0 of the flags holds
        // the count of chosen numbers, here 10, and the text lists the same numbers.
        WahlFlags[static_cast<size_t>(z)] = 1;
        zahlen << QStringLiteral("%1").arg(z, 2, 10, QLatin1Char('0'));
    }
    WahlFlags[0] = 10;
    WahlzahlenText = zahlen.join(QLatin1Char(' '));
    frmKenoType typen;
    frmGruppenspiel gruppen;
    enum Stelle { Links, Rechts, Mitte };
    struct Fall {
        QWidget* fenster;
        QLineEdit* feld;
        const char* vorher;
        Stelle stelle;
        const char* getippt;
        const char* erwartet;
    };
    // The order matters: the third case starts from the "20" the second one typed, and the last
    // needs the maximum of 2 set just before it, under which a minimum of 1 is valid. Type 8
    // allows at most 45 because there are 45 ways to take 8 out of 10.
    const Fall faelle[] = {
        {&typen, typen.txtAnzTipps(6), "0", Links, "10", "10"},     // type 8, at most 45
        {&typen, typen.txtAnzTipps(3), "0", Rechts, "20", "20"},    // type 5
        {&typen, typen.txtAnzTipps(3), "20", Mitte, "7", "7"},      // clicked again while it has the focus
        {&typen, typen.txtDelemiter(5), "7", Links, "6", "6"},
        {&gruppen, gruppen.txtMax(0), "3", Rechts, "2", "2"},
        {&gruppen, gruppen.txtMin(0), "0", Links, "1", "1"},      // a minimum above the maximum would be 0
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.feld->objectName().toStdString() + " " + f.vorher + " -> " + f.getippt);
        f.fenster->show();
        // The window has to be active before the click, otherwise the field might not get the
        // focus and the typed keys would prove nothing.
        QApplication::setActiveWindow(f.fenster);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.fenster));
        // The text is set just where it differs, so the third case clicks into a field that has
        // kept its text and focus untouched.
        if (f.feld->text() != QLatin1String(f.vorher))
            f.feld->setText(QString::fromLatin1(f.vorher));
        // Two pixels from the left edge, three from the right, or the middle. If the click merely
        // placed the cursor, typing "10" to the left of "0" would give "100", and "20" to its
        // right "020".
        const QPoint punkt(f.stelle == Links ? 2 : f.stelle == Rechts ? f.feld->width() - 3 : f.feld->width() / 2,
                           f.feld->height() / 2);
        QTest::mouseClick(f.feld, Qt::LeftButton, Qt::NoModifier, punkt);
        ASSERT_TRUE(f.feld->hasFocus());
        QTest::keyClicks(f.feld, QString::fromLatin1(f.getippt));
        EXPECT_EQ(f.feld->text(), QString::fromLatin1(f.erwartet));
    }
    typen.close();
    gruppen.close();
}

} // namespace
