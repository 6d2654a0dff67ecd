// The Qt back-ends of the message box and file dialogs: what the user sees for a flag word or
// a filter, and what comes back.
#include "platform/backends_ui.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "support/testenv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs act on the modal window as soon as it is up (the back-end's exec() is waiting).
void whenModal(std::function<void(QWidget*)> act)
{
    // The caller starts this before the blocking call, so the window does not exist yet: the timer
    // looks for it every 10 ms from inside the dialog's own event loop. It has no parent and frees
    // itself once it has found a window.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            // Stopped before act runs, because act may process events itself (a wait for the file
            // list, a question box on accept) and a running timer would then call it a second
            // time. Deletion is deferred since this lambda belongs to the timer's connection.
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

// Compares the full text including the mnemonic's ampersand, so "&Ja" is found and "Ja" is not.
// Gives null when no button matches.
QAbstractButton* buttonNamed(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

class UiBackendTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        platform::installUiBackends();
    }
    void TearDown() override
    {
        // The back-ends are set through free functions and not held by the fixture, so each one
        // that the tests installed has to be taken out here or it would outlast the test.
        platform::setMessageBackend(nullptr);
        platform::setFileDialogBackend(nullptr);
        platform::setUrlOpener(nullptr);
        platform::setSoundBackend(nullptr);
        ProgramFolderTest::TearDown();
    }
};

TEST_F(UiBackendTest, MessageBoxShowsTheButtonsAndIconOfItsFlags)
{
    struct Case {
        // A sum of independent parts: 0 to 5 picks the set of buttons, 16, 32, 48 or 64 the icon,
        // 256 or 512 makes the second or third button the default. So 3 + 32 + 512 is
        // Ja/Nein/Abbrechen with a question icon and Abbrechen as default.
        int flags;
        // Compared without regard to the layout order in the box. The ampersand sorts before
        // letters, which is why "&Nein" stands ahead of "Abbrechen".
        QStringList buttons;           // sorted
        QMessageBox::Icon icon;
        QString defaultButton;
        QString press;                 // a button's text, or "Esc"
        int result;
    };
    // Esc is tried with and without a cancel button: with Abbrechen present it answers 2, while a
    // plain Ja/Nein box (4 + 32) answers 7, as if Nein had been pressed.
    const Case cases[] = {
        {0, {"OK"}, QMessageBox::NoIcon, "OK", "OK", 1},
        {1 + 48, {"Abbrechen", "OK"}, QMessageBox::Warning, "OK", "Abbrechen", 2},
        {2 + 16, {"&Abbrechen", "&Ignorieren", "&Wiederholen"}, QMessageBox::Critical, "&Abbrechen", "&Ignorieren", 5},
        {3 + 32, {"&Ja", "&Nein", "Abbrechen"}, QMessageBox::Question, "&Ja", "&Nein", 7},
        {3 + 32 + 512, {"&Ja", "&Nein", "Abbrechen"}, QMessageBox::Question, "Abbrechen", "Esc", 2},
        {4 + 64 + 256, {"&Ja", "&Nein"}, QMessageBox::Information, "&Nein", "&Ja", 6},
        {4 + 32, {"&Ja", "&Nein"}, QMessageBox::Question, "&Ja", "Esc", 7},
        {5, {"&Wiederholen", "Abbrechen"}, QMessageBox::NoIcon, "&Wiederholen", "&Wiederholen", 4},
    };
    for (const Case& c : cases) {
        QStringList seen;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString def, title, text;
        // Registered before showMessage, which blocks. The captured locals are still alive when
        // this runs, as the box closes before the loop body goes on.
        whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons())
                seen << b->text();
            seen.sort();
            icon = box->icon();
            def = box->defaultButton() ? box->defaultButton()->text() : QString();
            title = box->windowTitle();
            text = box->text();
            // If the expected button is absent the box is rejected, so exec() returns and the
            // comparisons below report the difference.
            if (c.press == "Esc")
                QTest::keyClick(box, Qt::Key_Escape);
            else if (QAbstractButton* b = buttonNamed(box, c.press))
                b->click();
            else
                box->reject();
        });
        platform::MessageRequest r;
        r.text = "Zeile 1\r\nZeile 2";
        r.flags = c.flags;
        r.title = "Titel";
        // Returns only after the lambda has closed the box, so seen, icon, def, title and text are
        // filled from here on.
        EXPECT_EQ(platform::showMessage(r).button, c.result) << c.flags;
        EXPECT_EQ(seen, c.buttons) << c.flags;
        EXPECT_EQ(icon, c.icon) << c.flags;
        EXPECT_EQ(def, c.defaultButton) << c.flags;
        EXPECT_EQ(title, "Titel");
        // The request's CR LF arrives in the box as a single LF.
        EXPECT_EQ(text, "Zeile 1\nZeile 2");
    }
}

TEST_F(UiBackendTest, MessageBoxWithCheckBoxAndOwnCaptions)
{
    whenModal([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->checkBox(), nullptr);
        EXPECT_EQ(box->checkBox()->text(), "Diese Meldung nicht erneut anzeigen");
        // Ticked before the click, since the click ends the box and the answer is taken from its
        // state.
        box->checkBox()->setChecked(true);
        ASSERT_NE(buttonNamed(box, "Zur\u00fcck"), nullptr);
        buttonNamed(box, "Beenden")->click();
    });
    platform::MessageRequest r;
    r.text = "Wirklich beenden?";
    // 4 + 32, a Ja/Nein question. caption6 and caption7 go by the result numbers: they rename the
    // buttons that answer 6 and 7, so pressing "Beenden" still gives 6.
    r.flags = 36;
    r.title = "Ende";
    r.withCheckBox = true;
    r.checkBoxText = "Diese Meldung nicht erneut anzeigen";
    r.caption6 = "Beenden";
    r.caption7 = QString::fromUtf8("Zurück");
    const platform::MessageAnswer a = platform::showMessage(r);
    EXPECT_EQ(a.button, 6);
    EXPECT_TRUE(a.checked);
}

TEST_F(UiBackendTest, FileDialogConvertsTheFilterAndMatchesWithoutRegardToCase)
{
    for (const char* name : {"liste.keno", "Zwei.KENO", "notiz.txt", "Daten.CSV"})
        testenv::writeFile(path(name), "");
    // Label and pattern alternate between the bars, three pairs in all. Qt wants one string per
    // filter with blanks between patterns, so "*.txt;*.csv" becomes "*.txt *.csv".
    const QString filter = "Tippdateien (*.KENO)|*.KENO|Textdateien (*.txt;*.csv)|*.txt;*.csv|Alle Dateien (*.*)|*.*";
    EXPECT_EQ(platform::convertFilter(filter),
              (QStringList{"Tippdateien (*.KENO)", "Textdateien (*.txt *.csv)", "Alle Dateien (*.*)"}));

    // The names the dialog lists under the selected filter (its model fills in the background).
    const auto listed = [this](QFileDialog* dlg) {
        auto* model = dlg->findChild<QFileSystemModel*>();
        QStringList names;
        QElapsedTimer t;
        t.start();
        // Both cases expect two names, so the wait ends at two. If fewer turn up, it gives up
        // after 5 seconds and the comparison of the names fails. The list is rebuilt each round
        // because the model may have changed in between.
        while (t.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            const QModelIndex root = model->index(folder_);
            names.clear();
            for (int i = 0; i < model->rowCount(root); ++i)
                names << model->index(i, 0, root).data().toString();
            if (names.size() >= 2)
                break;
        }
        names.sort(Qt::CaseInsensitive);
        return names;
    };

    struct Case { int filterIndex; QStringList names; const char* choose; };
    const Case cases[] = {
        {1, {"liste.keno", "Zwei.KENO"}, "liste.keno"},
        {2, {"Daten.CSV", "notiz.txt"}, "Daten.CSV"},
    };
    for (const Case& c : cases) {
        QStringList names;
        whenModal([&](QWidget* w) {
            auto* dlg = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            // The model and the line edit looked up below are child widgets and objects of Qt's
            // own dialog; a native one would not offer them.
            EXPECT_TRUE(dlg->testOption(QFileDialog::DontUseNativeDialog));
            // filterIndex counts from 1 and the converted list from 0: index 2 is entry [1], the
            // text files.
            EXPECT_EQ(dlg->selectedNameFilter(), platform::convertFilter(filter)[c.filterIndex - 1]);
            names = listed(dlg);
            auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr);
            edit->setText(c.choose);           // typed as the user would
            // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the
            // call through the base still runs the file dialog's own checks.
            static_cast<QDialog*>(dlg)->accept();
        });
        platform::FileDialogRequest r;
        r.title = QString::fromUtf8("Tippliste öffnen");
        r.initialFolder = folder_;
        r.filter = filter;
        r.filterIndex = c.filterIndex;
        const auto answer = platform::showFileDialog(r);
        EXPECT_EQ(names.join(",").toStdString(), c.names.join(",").toStdString()) << c.filterIndex;
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->path, path(c.choose));
        EXPECT_EQ(answer->filterIndex, c.filterIndex);
    }

    // A cancel after the user picked another filter reports that filter.
    whenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        // Entry [2] is "Alle Dateien", reported below as 3. A cancelled dialog returns no answer
        // that could carry the index, hence lastFilterIndex().
        dlg->selectNameFilter(platform::convertFilter(filter)[2]);
        static_cast<QDialog*>(dlg)->reject();
    });
    platform::FileDialogRequest r;
    r.filter = filter;
    r.initialFolder = folder_;
    EXPECT_FALSE(platform::showFileDialog(r).has_value());
    EXPECT_EQ(platform::lastFilterIndex(), 3);
}

TEST_F(UiBackendTest, SaveDialogGivesATypedNameTheChosenFiltersExtensionBeforeItAsksToReplace)
{
    testenv::writeFile(path("Liste.TXT"), "alt");
    platform::FileDialogRequest r;
    r.save = true;
    r.mustExist = false;
    r.confirmOverwrite = true;
    r.addFilterExtension = true;
    r.initialFolder = folder_;
    r.filter = "Textdatei (*.TXT)|*.TXT|GAR-Dateien (*.GAR)|*.GAR";

    // Typed under the filter the dialog opens with.
    r.filterIndex = 2;
    // No Liste.GAR exists, so the name is completed and accepted without a question; mustExist is
    // off to allow a new file.
    whenModal([](QWidget* w) {
        w->findChild<QLineEdit*>("fileNameEdit")->setText("Liste");
        static_cast<QDialog*>(w)->accept();
    });
    auto answer = platform::showFileDialog(r);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->path, path("Liste.GAR"));

    // The user switches to the text filter: "Liste" is the existing Liste.TXT, and the dialog
    // asks before it is chosen.
    QString frage;
    whenModal([&frage](QWidget* w) {
        auto* typ = w->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(typ, nullptr);
        // Setting the index from code does not emit activated or textActivated, which Qt keeps for
        // a user's choice, so both are emitted by hand.
        typ->setCurrentIndex(0);
        emit typ->activated(0);
        emit typ->textActivated(typ->itemText(0));
        w->findChild<QLineEdit*>("fileNameEdit")->setText("Liste");
        // Its timer can first fire inside the loop that accept() opens for the question, when the
        // box and no longer the file dialog is the active modal window.
        whenModal([&frage](QWidget* box) {
            auto* m = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(m, nullptr);
            frage = m->text();
            m->button(QMessageBox::Yes)->click();
        });
        static_cast<QDialog*>(w)->accept();
    });
    answer = platform::showFileDialog(r);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->path, path("Liste.TXT"));
    // The request still says 2, so the 1 comes from the switch in the combo box.
    EXPECT_EQ(answer->filterIndex, 1);
    EXPECT_TRUE(frage.contains("Liste.TXT")) << frage.toStdString();
}
