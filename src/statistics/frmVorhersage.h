#pragma once
// The number missing longest at each of the 20 draw positions; the list can be handed to
// the number selection.
#include <QDialog>
#include <QStringList>
#include <array>

class QListWidget;
class QPushButton;
namespace platform {
class Statusleiste;
}

class frmVorhersage : public QDialog {
    Q_OBJECT
public:
    explicit frmVorhersage(QWidget* parent = nullptr);

    QListWidget* List1() const { return List1_; }
    QPushButton* cmdButton(int i) const;   // 0, 2, 3

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Ausbleiber_berechnen();
    void Zahlenauswahl_uebergeben();

    QListWidget* List1_ = nullptr;
    QStringList liste_;   // the lines List1 shows
    QWidget* picButton_ = nullptr;
    std::array<QPushButton*, 4> cmdButton_{};
    platform::Statusleiste* StatusBar1_ = nullptr;
};
