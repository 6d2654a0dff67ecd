#pragma once
// The "Info zu Quotara" window of the Help menu.
#include "platform/knopfleiste_ui.h"

#include <QDialog>
#include <QStringList>

#include <array>

class QLabel;
class QListWidget;
class QPushButton;
class QTextBrowser;

// "Info": title, version, the licence text, the contact lines; starts a system-information
// program and prepares an e-mail to sales and support.
class frmInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmInfo(QWidget* parent = nullptr);

    QString EmailAdresse;   // the chosen recipient, empty until the user picks one

    void SendeeMail(const QString& eMail, const QString& subject, const QString& body);
    void StartSysInfo();
    void EmailSenden();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void emailZeileWaehlen();

    QLabel* picIcon_ = nullptr;
    std::array<QLabel*, 2> lblTitle_{};
    std::array<QLabel*, 2> lblSubTitel_{};
    std::array<QLabel*, 2> lblVersion_{};
    std::array<QLabel*, 2> Label4_{};
    QListWidget* lstDisclaimerA_ = nullptr;
    QStringList kontaktzeilen_;   // what lstDisclaimerA shows
    QTextBrowser* rtbLizenz_ = nullptr;
    QWidget* picButtons_ = nullptr;
    platform::Knopfleiste cmdButtons_;
};
