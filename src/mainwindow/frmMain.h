#pragma once
#include <QMainWindow>

class QLabel;

// The main window: the hub of the program.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    static frmMain* instance();     // the one main window, nullptr before it is loaded

protected:
    void closeEvent(QCloseEvent* event) override;
};
