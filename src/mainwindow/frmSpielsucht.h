#pragma once
// The "Spielsucht" notice of the menu bar.
#include <QDialog>

class QTextBrowser;

// The notice on prevention of gambling addiction, protection of minors and winning
// chances, shown over the whole work area of the desktop.
class frmSpielsucht : public QDialog {
    Q_OBJECT
public:
    explicit frmSpielsucht(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTextBrowser* WebBrowser1_ = nullptr;
};
