#pragma once
// The start picture with its countdown, shown while the main window loads.
#include <QWidget>

class QLabel;

// The start picture: shown at once when it is created, without frame and task-bar entry,
// centred on the screen, with the countdown label lblCounter.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // Sets the countdown text and repaints the label at once (the start loop does not
    // let queued paint events run).
    void setCounter(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* lblCounter_ = nullptr;
};
