// Test entry: one QApplication (offscreen unless the environment says otherwise) for all
// tests, so widget tests and module tests share one binary per subsystem.
#include "platform/htmlpreview_ui.h"
#include "platform/modal_ui.h"
#include "platform/shell.h"

#include <QCoreApplication>
#include <QDialog>

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    const platform::PreviewPagesAtExit seiten;
    platform::setShellRecording(true);
    // A modal window nobody scripted is shown, given a moment, and closed as by the user.
    platform::setModalFallback([](QDialog* d) {
        QCoreApplication::processEvents();
        d->reject();
        return static_cast<int>(QDialog::Rejected);
    });
    return RUN_ALL_TESTS();
}
