/*
 * Answers the platform layer's requests for message boxes, file dialogs, opened links and sounds
 * with Qt widgets. A request comes in as a plain struct, is turned into a modal dialog on the
 * stack, and the user's choice goes back as a number or path, so callers handle no Qt widget.
 * installUiBackends hands the functions over; after that control enters only through these
 * callbacks. They keep no state of their own, apart from the application-wide cursor stack and the
 * last filter index, which they change through calls.
 */
#include "platform/backends_ui.h"

#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/shell.h"
#include "platform/sound.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace platform {
namespace {

// The low four bits of flags choose the buttons, the next three the icon: 36 (0x24) gives 32, the
// question icon, and 4, Yes and No. The answer carries the ids listed here, not Qt's own button
// codes.
MessageAnswer showQtMessage(const MessageRequest& r)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(r.title);
    box.setText(QString(r.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    switch (r.flags & 0x70) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B { int id; QString text; QMessageBox::ButtonRole role; };
    std::vector<B> buttons;
    const QString yes = r.caption6.isEmpty() ? QStringLiteral("&Ja") : r.caption6;
    const QString no = r.caption7.isEmpty() ? QStringLiteral("&Nein") : r.caption7;
    // The roles matter beyond the layout: Qt lets Escape press the sole reject button, or failing
    // that the sole No button, so a changed role changes what Escape answers.
    switch (r.flags & 0x0F) {
    case 1: buttons = {{1, QStringLiteral("OK"), QMessageBox::AcceptRole}, {2, QStringLiteral("Abbrechen"), QMessageBox::RejectRole}}; break;
    case 2: buttons = {{3, QStringLiteral("&Abbrechen"), QMessageBox::RejectRole}, {4, QStringLiteral("&Wiederholen"), QMessageBox::AcceptRole}, {5, QStringLiteral("&Ignorieren"), QMessageBox::AcceptRole}}; break;
    case 3: buttons = {{6, yes, QMessageBox::YesRole}, {7, no, QMessageBox::NoRole}, {2, QStringLiteral("Abbrechen"), QMessageBox::RejectRole}}; break;
    case 4: buttons = {{6, yes, QMessageBox::YesRole}, {7, no, QMessageBox::NoRole}}; break;
    case 5: buttons = {{4, QStringLiteral("&Wiederholen"), QMessageBox::AcceptRole}, {2, QStringLiteral("Abbrechen"), QMessageBox::RejectRole}}; break;
    default: buttons = {{1, QStringLiteral("OK"), QMessageBox::AcceptRole}}; break;
    }
    // With custom buttons the result of exec() is opaque, so each button is remembered with its id
    // and looked up afterwards.
    std::vector<std::pair<QAbstractButton*, int>> map;
    const int def = defaultButton(r.flags);
    for (const B& b : buttons) {
        QPushButton* pb = box.addButton(b.text, b.role);
        map.emplace_back(pb, b.id);
        if (b.id == def)
            box.setDefaultButton(pb);
    }
    QCheckBox* check = nullptr;
    if (r.withCheckBox) {
        check = new QCheckBox(r.checkBoxText, &box);
        box.setCheckBox(check);
    }
    // The program's box puts the pointer back to the arrow for good (a long operation may
    // have left the hourglass); the other boxes show the arrow only while they are open.
    if (!r.plainSystemBox && !r.withCheckBox && r.caption6.isEmpty() && r.caption7.isEmpty()) {
        // Override cursors form a stack and one restore pops one entry, hence the loop.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        box.exec();
    } else {
        // Pushed and popped exactly once, so an hourglass set by the caller is back after the box.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        box.exec();
        QApplication::restoreOverrideCursor();
    }
    MessageAnswer a;
    // Stands when no button counts as clicked: the only button's id, else 2, even for sets without
    // a button 2.
    a.button = buttons.size() == 1 ? buttons.front().id : 2;
    for (const auto& [btn, id] : map)
        if (box.clickedButton() == btn)
            a.button = id;
    a.checked = check && check->isChecked();
    return a;
}

// Gives the first chosen path and the 1-based filter index, or nullopt when the user cancels.
std::optional<FileDialogAnswer> showQtFileDialog(const FileDialogRequest& r)
{
    QFileDialog dlg(QApplication::activeWindow(), r.title, r.initialFolder);
    dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(r.save || !r.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
    // Qt's own dialog: the desktops' native dialogs match name filters with regard to case,
    // and a list copied from Windows may be called "liste.keno".
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    const QStringList filters = convertFilter(r.filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        // The index counts from 1, so 3 selects filters[2]; one out of range leaves the dialog's
        // own choice.
        if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
            dlg.selectNameFilter(filters[r.filterIndex - 1]);
    }
    if (r.save && r.addFilterExtension) {
        // A name typed without extension gets the chosen filter's before the dialog checks
        // whether it exists.
        const auto endung = [&](const QString& nameFilter) {
            // An unknown filter gives -1 + 1 = 0. mid(1) drops the leading character, so ".txt"
            // becomes "txt".
            return filterExtension(r.filter, static_cast<int>(filters.indexOf(nameFilter)) + 1).mid(1);
        };
        dlg.setDefaultSuffix(endung(dlg.selectedNameFilter()));
        // The slot copies endung, which itself refers to r and filters, so it must not run after
        // this function ends.
        QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg,
                         [&dlg, endung](const QString& f) { dlg.setDefaultSuffix(endung(f)); });
    }
    // Windows filters match without regard to case: keep QDir::CaseSensitive off.
    dlg.setFilter(dlg.filter() & ~QDir::CaseSensitive);
    if (!r.fileName.isEmpty())
        dlg.selectFile(r.fileName);
    const bool gewaehlt = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
    FileDialogAnswer a;
    a.filterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
    // Without filters the lookup gives 0, which is raised to 1.
    if (a.filterIndex < 1)
        a.filterIndex = 1;
    if (!gewaehlt) {
        // nullopt has no room for the index, so a cancelled dialog records it here.
        setLastFilterIndex(a.filterIndex);
        return std::nullopt;
    }
    a.path = dlg.selectedFiles().front();
    return a;
}

void qtSound(const QString& alias)
{
    // The desktop has no Windows sound scheme; questions and warnings get the beep.
    if (alias == QLatin1String("Beep") || alias.startsWith(QLatin1String("System")))
        QApplication::beep();
}

} // namespace

void installUiBackends()
{
    setMessageBackend(showQtMessage);
    setFileDialogBackend(showQtFileDialog);
    // fromLocalFile keeps characters such as # as part of a path, where QUrl(target) would read a
    // fragment.
    setUrlOpener([](const QString& target, bool isFile) {
        return QDesktopServices::openUrl(isFile ? QUrl::fromLocalFile(target) : QUrl(target));
    });
    setSoundBackend(qtSound);
}

} // namespace platform
