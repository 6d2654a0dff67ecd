// Test entry: one QApplication (offscreen unless the environment says otherwise) for all
// tests, so widget tests and module tests share one binary per subsystem.
#include "platform/shell.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    platform::setShellRecording(true);
    return RUN_ALL_TESTS();
}
